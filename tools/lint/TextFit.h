#pragma once

// Whether a text fits its field, measured with the engine's own layout: the field's rectangle
// as laid out at the 1920x1080 reference (a root canvas takes the reference size, as its scaler
// gives it on a 16:9 screen), its font size, or the minimum size for a best-fit field, in the
// font family and paragraph direction the language is shown in, with the fallback families the
// game hands the engine. A field whose size a layout group sets, or that stretches with a parent
// nobody can know, is not measured.

#include <optional>
#include <string>
#include <vector>

namespace tarnwick::engine {
class GameObject;
class Text;
}  // namespace tarnwick::engine

namespace tarnwick::lint {

// One language the way the game shows its texts.
struct ShownLanguage {
    std::string languageId;
    // The font family its texts try first (LanguageFonts).
    std::string fontFamily;
    bool rightToLeft = false;
};

// Gives every root canvas under `root` its scaler's reference size for the current layout
// variant (1920x1080 without a scaler).
void SizeRootCanvases(engine::GameObject& root);

// True when the field's width and height follow from authored values alone.
bool SizeIsKnown(const engine::GameObject& object);

// Why `text` does not fit `field` in `language`, or none when it fits. "%n%" is a line break.
std::optional<std::string> Overflow(const engine::Text& field, const std::string& text,
                                    const ShownLanguage& language);

}  // namespace tarnwick::lint
