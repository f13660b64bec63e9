#pragma once

// With partial redraw on, the frame is kept between frames (a render target for a window, the
// surface itself for a software renderer) and only the rectangle where this frame's quads differ
// from the last frame's is drawn again, clipped to it; a window then gets the kept frame copied
// in and presented. The pixels are the same as a whole redraw's: every SDL drawing path the
// renderer uses gives a pixel the same value whether it is clipped or not, except the software
// renderer's scaled copy, whose sampling shifts when its destination is cut, so the renderer
// widens the rectangle to hold every such copy it touches.

#include "platform/math/Color.h"
#include "platform/render/PixelArea.h"
#include "platform/render/SdlHandles.h"

#include <functional>
#include <vector>

namespace tarnwick::engine {

struct DrawnQuad;

class KeptFrame {
public:
    // The frame drawn by `renderer` (not owned, outliving this); a software renderer's surface
    // keeps its pixels itself, any other renderer needs a render target to keep them in.
    // `enabled`: whether partial redraw is on at first.
    KeptFrame(SDL_Renderer* renderer, bool software, bool enabled);
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The kept frame is no longer to be trusted: the next frame is drawn whole.
    void Invalidate() { wholeFrameNext_ = true; }

    // The pixels to draw so that an output of `width` × `height` shows `quads` over `background`.
    // The whole output, unless partial redraw is on, the frame can be kept, and the last frame
    // was drawn at this size over this background without an invalidation since: then the part
    // where `quads` differ from the last frame's, as `widen` grows it. Takes `quads` (leaving
    // the last frame's in their place) and `background` as the last frame's.
    PixelArea AreaToRedraw(std::vector<DrawnQuad>& quads, Color background, int width, int height,
                           const std::function<PixelArea(PixelArea)>& widen);

    // Whether frames are drawn into the kept texture (a window keeping its frame).
    bool drawsIntoTexture() const { return enabled_ && texture_ != nullptr; }
    // Makes the kept texture the renderer's target.
    void Target() const;
    // Makes the window the renderer's target again.
    void Untarget() const;
    // Makes the window the target again and copies the kept frame into it.
    void CopyToWindow() const;

private:
    // Whether the frame can be kept at this size (making or remaking the window's target).
    bool Keep(int width, int height);

    SDL_Renderer* renderer_;
    bool software_;
    bool enabled_;
    bool wholeFrameNext_ = true;
    SdlTexturePtr texture_;  // a window's frame between frames
    int width_ = 0;
    int height_ = 0;
    std::vector<DrawnQuad> lastQuads_;
    Color lastBackground_;
};

}  // namespace tarnwick::engine
