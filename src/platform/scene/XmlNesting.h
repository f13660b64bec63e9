#pragma once

// The XML readers of scenes, templates and content walk their trees recursively (objects within
// objects, groups within groups, requirement groups within groups), and so do the trees they
// build. pugixml itself parses and frees any depth without recursing, so each reader refuses a
// file nested deeper than MAX_XML_NESTING before walking it: a stack overflow becomes a load
// error. Authored files nest about a dozen levels.

#include <pugixml.hpp>

namespace tarnwick::engine {

inline constexpr int MAX_XML_NESTING = 256;

// The first element, in document order, below `node` that lies more than `maxDepth` elements
// deep (the root element of a document lies at depth 1); an empty node when there is none.
// Walks the tree without recursion.
pugi::xml_node FindTooDeepElement(const pugi::xml_node& node, int maxDepth = MAX_XML_NESTING);

}  // namespace tarnwick::engine
