#pragma once

// Which arrangement of the UI the screen's shape asks for: the landscape layout the scenes and
// templates are authored in, or their portrait arrangement for a screen held upright. One
// variant holds for the whole process; it is chosen from the screen's size at each layout pass
// and a change re-places every rectangle that has a portrait arrangement (PortraitRect) and
// resizes every root canvas for its scaler's portrait reference resolution. Nothing is reloaded:
// the same objects move, so a screen keeps its state across a turn of the phone.

namespace tarnwick::engine {

enum class LayoutVariant { Landscape, Portrait };

class LayoutVariants {
public:
    // A screen must be this much taller than wide to turn portrait, and this much wider than
    // tall to turn back, so a window dragged near square does not flicker between the two.
    static constexpr float HYSTERESIS = 1.05f;

    static LayoutVariant Current();
    // The variant for a screen of that size, given the one shown now.
    static LayoutVariant ChooseFor(int width, int height, LayoutVariant shown);
    // Chooses the variant for a screen of that size and switches to it; true when it changed.
    static bool Update(int width, int height);
    // Switches to a variant whatever the screen (the linter measures both arrangements).
    static void Set(LayoutVariant variant);
};

}  // namespace tarnwick::engine
