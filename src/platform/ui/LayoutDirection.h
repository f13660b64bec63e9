#pragma once

// The reading direction of the whole UI, one for the process: the game switches it with its
// language. In a right-to-left layout every rectangle sits mirrored in its parent, texts aligned
// to Start line up on the right, and horizontal Filled images grow from the right; a rectangle
// with keepChildrenLeftToRight keeps its subtree as authored.

namespace tarnwick::engine {

class LayoutDirection {
public:
    static bool IsRightToLeft();
    // Switches the direction; every rectangle of the loaded scenes is placed again.
    static void SetRightToLeft(bool rightToLeft);
};

}  // namespace tarnwick::engine
