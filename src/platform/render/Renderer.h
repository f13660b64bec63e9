#pragma once

#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/PixelArea.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/StretchedCopyCache.h"
#include "platform/render/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Rect;
struct SDL_Vertex;

namespace tarnwick::engine {

class Texture;
struct DrawnQuad;

// Draws the draw lists it is handed (the application's UI, one list per canvas layer) through
// SDL_Renderer: the window's renderer, or a software renderer into an offscreen surface for
// headless runs and screenshots. Each list's triangles are mapped from canvas space to pixels at
// the list's pixels per unit and drawn batch by batch, axis-aligned quads of one colour as
// (scaled) copies or filled rectangles, which every SDL backend draws much faster than general
// triangles. Textures reach the GPU through the texture cache; the software renderer's scaled
// copies of pictures that keep their pixels come from the stretched-copy cache; with partial
// redraw the frame is kept between frames and only its changed part is drawn (see KeptFrame).
// A texture's copy is let go of once the texture has gone undrawn for undrawnFramesKept() frames
// (hidden under an opaque full-screen picture counts as undrawn): a window keeps it a while, so
// that a picture shown again soon is not decoded again; offscreen, where a frame is drawn only
// when asked, only what the last frame drew is kept.
class Renderer {
public:
    // Draws into the window's renderer (not owned).
    explicit Renderer(SDL_Renderer* windowRenderer);
    // A software renderer into a surface of that size; throws std::runtime_error on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int outputWidth() const;
    int outputHeight() const;
    bool isOffscreen() const { return surface_ != nullptr; }

    // Draws `layers` in order over `background` (the changed part only, with partial redraw);
    // presents when drawing to a window. The lists are let go of once drawn, so that the copies
    // of textures nobody holds any more are released.
    void DrawFrame(std::vector<DrawList> layers, Color background);
    // How many frames in a row a texture may go undrawn before its copy is let go of (0: it goes
    // after the first frame that does not draw it).
    std::uint64_t undrawnFramesKept() const { return undrawnFramesKept_; }
    void SetUndrawnFramesKept(std::uint64_t frames) { undrawnFramesKept_ = frames; }
    // On by default for a window whose renderer can draw into textures, off offscreen.
    void SetPartialRedraw(bool enabled) { kept_.SetEnabled(enabled); }
    bool partialRedraw() const { return kept_.enabled(); }
    // The kept frame is no longer to be trusted (the GPU lost its render targets): the next frame
    // is drawn whole.
    void InvalidateFrame() { kept_.Invalidate(); }
    // The pixels the last frame drew: the whole output, a part of it, or nothing.
    const PixelArea& lastRedrawnArea() const { return lastRedrawn_; }
    // The pixels last drawn, top row first.
    std::shared_ptr<Texture> ReadPixels() const;
    // Writes the pixels last drawn to `file` as a PNG (see SavePngTexture); offscreen, straight
    // from the surface drawn into, without reading them into a texture first.
    bool SavePixels(const std::filesystem::path& file) const;
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Triangles drawn in the last frame.
    std::size_t lastTriangleCount() const { return lastTriangles_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Scaled pictures kept stretched for the next frame.
    std::size_t stretchedCopyCount() const { return stretched_.size(); }

private:
    // A quad of a draw list: its batch and the index of its first vertex.
    struct QuadPosition {
        std::size_t batch = 0;
        std::size_t vertex = 0;
    };

    // Where a plain rectangle's texels come from and where they go, in whole pixels.
    struct RectanglePlacement;

    // Whether finding the last opaque cover may upload the textures it looks at, or must do with
    // the copies already kept.
    enum class CoverLookup { Bind, KeptOnly };

    // Draws into `renderer`, owning it and `surface` when they are given as owned.
    Renderer(SDL_Renderer* renderer, SdlRendererPtr ownedRenderer, SdlSurfacePtr surface,
             bool software, bool partialRedraw);
    // Each list's last opaque cover, from the copies already kept.
    std::vector<std::optional<QuadPosition>> KeptOpaqueCovers();
    // Notes the textures of this frame's lists that `covers` leave visible as drawn, then lets go
    // of the copies undrawn for longer than undrawnFramesKept().
    void ReleaseLongUndrawn(const std::vector<std::optional<QuadPosition>>& covers);
    // Every quad of this frame's lists, as drawn.
    std::vector<DrawnQuad> CollectDrawnQuads() const;
    // `area`, grown until each software-scaled copy it touches lies wholly inside it (a cut copy
    // samples other texels); `quads` are this frame's, as CollectDrawnQuads gave them, and the
    // quads before a list's cover in `covers` are hidden and left out.
    PixelArea GrowOverScaledCopies(PixelArea area, const std::vector<DrawnQuad>& quads,
                                   const std::vector<std::optional<QuadPosition>>& covers,
                                   const PixelArea& whole) const;
    // Whether the software renderer would draw the quad with its own scaled copy.
    bool IsSoftwareScaledCopy(const Texture* source, const SDL_Vertex* quad) const;
    void DrawLayers(Color background, const PixelArea& area, const PixelArea& whole);
    SDL_Texture* Bind(const std::shared_ptr<const Texture>& texture);
    // The four corners in output pixels, their colours in bytes.
    void ToScreenQuad(const UiVertex* corners, float scale, SDL_Vertex* quad) const;
    // Whether the quad paints every pixel of the output with an opaque colour.
    bool CoversOutputOpaquely(const Texture* source, const SDL_Vertex* quad) const;
    // The last quad of the list that covers the output opaquely: nothing before it can show.
    // Only the textures from that quad on are looked at (and, with CoverLookup::Bind, uploaded),
    // so a picture hidden under it is not made again.
    std::optional<QuadPosition> LastOpaqueCover(const DrawList& list, float scale,
                                                CoverLookup lookup);
    // Draws the list's quads, from the given one on, leaving out those outside `only` if given.
    void DrawBatches(const DrawList& list, float scale, std::optional<QuadPosition> from,
                     const PixelArea* only);
    void DrawRectangle(SDL_Texture* texture, const Texture* source, const SDL_Vertex* quad);
    // nullopt when the quad covers no whole pixel or no texel.
    static std::optional<RectanglePlacement> PlaceRectangle(const Texture& source,
                                                            const SDL_Vertex* quad);
    // Whether the software renderer's scaled copy would be replaced by a kept stretched copy.
    bool TakesStretchedCopy(const TextureCache::Entry& cached, const Texture& source,
                            const RectanglePlacement& placement) const;
    // Marks the stretched copies of this frame's pictures as still shown: in a frame redrawn in
    // part, those outside the redrawn part stay on screen without being drawn.
    void KeepStretchedCopiesShown();
    // The stretched copy of `region` of `source` at the target's size, or nullptr where the
    // software renderer's own stretch must draw it (a picture that changes, is sampled by nearest
    // texel or reaches past the output's edge, or any picture on a GPU renderer).
    SDL_Texture* StretchedCopy(const TextureCache::Entry& cached, const Texture& source,
                               SDL_Texture* uploaded, const SDL_Rect& region,
                               const SDL_Rect& target);

    // Declared first so that they go last, after every texture made on them: the renderer, then
    // the surface it draws into.
    SdlSurfacePtr surface_;  // offscreen only
    SdlRendererPtr ownedRenderer_;
    SDL_Renderer* renderer_;
    bool software_;
    TextureCache textures_;
    StretchedCopyCache stretched_;
    KeptFrame kept_;
    std::vector<DrawList> layers_;  // this frame's, while it is drawn
    std::size_t lastTriangles_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t undrawnFramesKept_;
    PixelArea lastRedrawn_;
};

}  // namespace tarnwick::engine
