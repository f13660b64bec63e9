#pragma once

#include <string>

namespace tarnwick::engine {

class GameObject;

// A readable listing of a live object tree: each object with its active flag, each component
// with its enabled flag and every declared field's current value. For debugging and tests.
std::string DumpObjectTree(const GameObject& root);

}  // namespace tarnwick::engine
