#pragma once

namespace tarnwick::engine {

class ComponentRegistry;

// Registers the engine's own component types (transforms, the UI, the camera, animation and
// audio) under their class names; a second call does nothing. It sits above every folder whose
// components it names, so the registry itself knows none of them.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace tarnwick::engine
