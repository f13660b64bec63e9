/*
 * Tells whether a text still shows whole in its field when laid out in a given language.
 * SizeRootCanvases gives the topmost canvases a size, from which stretched fields below derive
 * theirs, so it belongs before the measuring. SizeIsKnown tells whether a field's size can be
 * worked out from anchors alone, and Overflow lays the text out and describes what does not fit,
 * or returns nothing when it does.
 */
#include "TextFit.h"

#include "platform/core/GameObject.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSystem.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::lint {
namespace {

// The size given to a root canvas that has no scaler to name one.
const engine::Vector2 REFERENCE_SIZE{1920.0f, 1080.0f};

// Takes null and returns null for it, so a missing parent can be passed straight in.
const engine::RectTransform* RectOf(const engine::GameObject* object) {
    return object != nullptr ? dynamic_cast<const engine::RectTransform*>(&object->transform())
                             : nullptr;
}

// Whether the requested axes of `object`'s size are known; an axis anchored at one point is
// known from the object itself, an axis with anchors apart needs the parent's.
bool AxesKnown(const engine::GameObject& object, bool width, bool height) {
    const engine::RectTransform* rect = RectOf(&object);
    if (rect == nullptr) {
        return false;
    }
    const engine::GameObject* parent = object.parent();
    // A layout group sizes its children itself, so the child's own anchors do not tell its size.
    if (parent != nullptr && parent->GetComponent<engine::LayoutGroup>() != nullptr) {
        return false;
    }
    // Just the stretched axes are asked of the parent. For a field stretched in width with a fixed
    // height, the parent's height is never looked at.
    const bool needWidth = width && rect->anchorMin().x != rect->anchorMax().x;
    const bool needHeight = height && rect->anchorMin().y != rect->anchorMax().y;
    if (!needWidth && !needHeight) {
        return true;
    }
    // The chain of rects ends here with an axis still open. A canvas at this point gets its size
    // from SizeRootCanvases; another object has nothing to stretch against.
    if (RectOf(parent) == nullptr) {
        return object.GetComponent<engine::Canvas>() != nullptr;
    }
    return AxesKnown(*parent, needWidth, needHeight);
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty string is found at each position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Units(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

// The lines the field's height holds; every field holds one, since a one-line label may sit in a
// box lower than the font's line height and still shows whole.
std::size_t LinesWithRoom(const engine::TextLayout& layout, float height) {
    const float lineHeight = layout.lines.empty() ? 0.0f : layout.lines.front().height;
    // The cast drops the fraction: a height of 100 with lines of 30 has room for 3. A height of 20
    // gives 0, as does a layout without lines, and both are raised to 1.
    const auto room = lineHeight > 0.0f ? static_cast<std::size_t>(height / lineHeight) : 0;
    return std::max<std::size_t>(room, 1);
}

bool WithinWidth(const engine::TextLayout& layout, float width) {
    // Absorbs rounding in the measured widths: a line of 200.4 passes in a field of 200, one of
    // 200.6 does not.
    constexpr float TOLERANCE = 0.5f;
    return std::all_of(layout.lines.begin(), layout.lines.end(),
                       [width](const auto& line) { return line.width <= width + TOLERANCE; });
}

}  // namespace

// Sizes a canvas only when its parent has no rect, so canvases nested under another rect keep
// their own size. The walk goes on below a canvas and also through objects that are none.
void SizeRootCanvases(engine::GameObject& root) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&root.transform());
    const bool underRect = RectOf(root.parent()) != nullptr;
    if (rect != nullptr && !underRect && root.GetComponent<engine::Canvas>() != nullptr) {
        const auto* scaler = root.GetComponent<engine::CanvasScaler>();
        rect->SetSize(scaler != nullptr ? scaler->ActiveReferenceResolution() : REFERENCE_SIZE);
    }
    for (const auto& child : root.children()) {
        SizeRootCanvases(*child);
    }
}

bool SizeIsKnown(const engine::GameObject& object) {
    return AxesKnown(object, true, true);
}

std::optional<std::string> Overflow(const engine::Text& field, const std::string& text,
                                    const ShownLanguage& language) {
    engine::LayoutRequest request = field.MakeRequest();
    request.text = text;
    ReplaceAll(request.text, "%n%", "\n");
    if (language.rightToLeft) {
        ReplaceAll(request.text, "\r", "");
    }
    request.direction = language.rightToLeft ? engine::ParagraphDirection::RightToLeft
                                             : engine::ParagraphDirection::Auto;
    // A best-fit field may shrink its text, so it is judged at its smallest size; text that
    // overflows there has no smaller size left. The minimum has to be read before the reset
    // discards it.
    if (request.bestFit) {
        request.fontSize = request.bestFit->min;
        request.bestFit.reset();
    }
    engine::TextLayoutCache* layouts =
        engine::TextSystem::Instance().Layouts(field.bold, language.fontFamily);
    // Reported as an overflow, since returning nothing would count the text as fitting.
    if (layouts == nullptr) {
        return "no font to lay it out with";
    }
    const auto layout = layouts->Get(request);
    if (layout->fits) {
        return std::nullopt;
    }
    const std::string box =
        Units(request.width) + "x" + Units(request.height) + " at size " + Units(request.fontSize);
    const std::size_t lines = layout->lines.size();
    const std::size_t room = LinesWithRoom(*layout, request.height);
    // Line count is judged before width: three lines of 30 in a height of 70 give "3 lines where 2
    // fit", even if one of them is too wide as well.
    if (lines > room) {
        return std::to_string(lines) + " lines where " + std::to_string(room) + " fit (" + box +
               ")";
    }
    if (layout->size.y > request.height && WithinWidth(*layout, request.width)) {
        return std::nullopt;  // one line in a box lower than its line height still shows
    }
    return "a word or line is wider than the field (" + box + ")";
}

}  // namespace tarnwick::lint
