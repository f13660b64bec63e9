/*
 * Decides how much of a frame must be drawn again and holds a window's pixels between frames.
 * AreaToRedraw comes first in a frame, as it may make the texture that Target and CopyToWindow
 * then use.
 */
#include "platform/render/KeptFrame.h"

#include "platform/log/Log.h"
#include "platform/render/FrameChanges.h"

#include <SDL.h>

namespace tarnwick::engine {

KeptFrame::KeptFrame(SDL_Renderer* renderer, bool software, bool enabled)
    : renderer_(renderer), software_(software), enabled_(enabled) {}

KeptFrame::~KeptFrame() = default;

void KeptFrame::SetEnabled(bool enabled) {
    enabled_ = enabled;
    wholeFrameNext_ = true;
}

bool KeptFrame::Keep(int width, int height) {
    const bool sameSize = width_ == width && height_ == height;
    if (!sameSize) {
        wholeFrameNext_ = true;
        width_ = width;
        height_ = height;
    }
    if (software_) {
        return true;  // the surface drawn into (offscreen, or the window's) keeps its pixels
    }
    if (texture_ != nullptr && sameSize) {
        return true;
    }
    texture_.reset();  // the old size's texture goes before the new one is made
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height));
    if (texture_ == nullptr) {
        Log::Warning("Cannot keep the frame in a {}x{} texture ({}): every frame is drawn whole",
                     width, height, SDL_GetError());
        // Turned off here, keeping is not tried again on later frames until SetEnabled turns it
        // on.
        enabled_ = false;
        return false;
    }
    // Without blending, the copy replaces the window's pixels whatever alpha the kept ones have.
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    return true;
}

PixelArea KeptFrame::AreaToRedraw(std::vector<DrawnQuad>& quads, Color background, int width,
                                  int height, const std::function<PixelArea(PixelArea)>& widen) {
    const PixelArea whole = PixelArea::Whole(width, height);
    // Keep has to run before wholeFrameNext_ is read below, since a new size sets it.
    const bool keeps = enabled_ && Keep(width, height);
    PixelArea area = whole;
    if (keeps && !wholeFrameNext_ && background == lastBackground_) {
        // `widen` runs before the swap below, while `quads` still holds this frame's quads for a
        // caller that reads them through its own reference.
        area = widen(ChangedArea(lastQuads_, quads, whole));
    }
    // A frame that was not kept leaves no pixels to build on, so the one after it is whole as
    // well.
    wholeFrameNext_ = !keeps;
    lastBackground_ = background;
    lastQuads_.swap(quads);
    return area;
}

void KeptFrame::Target() const {
    SDL_SetRenderTarget(renderer_, texture_.get());
}

void KeptFrame::Untarget() const {
    SDL_SetRenderTarget(renderer_, nullptr);
}

void KeptFrame::CopyToWindow() const {
    Untarget();
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
}

}  // namespace tarnwick::engine
