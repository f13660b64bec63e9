/*
 * Finds the first element past a depth limit with a loop and a depth counter, climbing back
 * through parent links instead of keeping a stack.
 */
#include "platform/scene/XmlNesting.h"

namespace tarnwick::engine {

pugi::xml_node FindTooDeepElement(const pugi::xml_node& node, int maxDepth) {
    // Depth first, keeping the depth of the current node; only elements hold children.
    int depth = 1;
    for (pugi::xml_node current = node.first_child(); current;) {
        if (current.type() == pugi::node_element) {
            // With maxDepth 2, a/b/c stops at c, where depth is 3.
            if (depth > maxDepth) {
                return current;
            }
            if (const pugi::xml_node child = current.first_child()) {
                current = child;
                ++depth;
                continue;
            }
        }
        // Each climb lowers depth, and reaching `node` itself ends the search.
        while (!current.next_sibling()) {
            current = current.parent();
            --depth;
            if (current == node) {
                return {};
            }
        }
        current = current.next_sibling();
    }
    return {};
}

}  // namespace tarnwick::engine
