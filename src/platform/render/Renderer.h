#pragma once

#include "platform/math/Color.h"
#include "platform/render/PixelArea.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace tarnwick::engine {

class DrawList;
class Texture;
struct DrawnQuad;
struct UiVertex;

// Draws the UI through SDL_Renderer: the window's renderer, or a software renderer into an
// offscreen surface for headless runs and screenshots. Each canvas layer's triangles are mapped
// from canvas space to pixels and drawn batch by batch. GPU copies of textures are kept by
// texture id and re-uploaded when a texture's version changes; copies of textures that no
// longer exist are released after each frame. The software renderer stretches a scaled picture
// into a scratch surface at every copy; for a picture that keeps its pixels and its size on
// screen the stretched copy is made once and blitted from then on (the same pixels: the same
// stretch, then the same blend), and dropped after the first whole frame that does not draw it.
//
// With partial redraw on, the frame is kept between frames (a render target for a window, the
// surface itself offscreen) and only the rectangle where this frame's quads differ from the last
// frame's is drawn again, clipped to it; a window then gets the kept frame copied in and
// presented. The pixels are the same as a whole redraw's: every SDL drawing path used here gives
// a pixel the same value whether it is clipped or not, except the software renderer's scaled
// copy, whose sampling shifts when its destination is cut, so the rectangle grows to hold every
// such copy it touches.
class Renderer {
public:
    // Draws into the window's renderer (not owned).
    explicit Renderer(SDL_Renderer* windowRenderer);
    // A software renderer into a surface of that size; throws std::runtime_error on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int outputWidth() const;
    int outputHeight() const;
    bool isOffscreen() const { return surface_ != nullptr; }

    // Lays out and draws every UI layer (the changed part only, with partial redraw); presents
    // when drawing to a window.
    void DrawFrame(Color background);
    // On by default for a window whose renderer can draw into textures, off offscreen.
    void SetPartialRedraw(bool enabled);
    bool partialRedraw() const { return partialRedraw_; }
    // The kept frame is no longer to be trusted (the GPU lost its render targets): the next frame
    // is drawn whole.
    void InvalidateFrame() { wholeFrameNext_ = true; }
    // The pixels the last frame drew: the whole output, a part of it, or nothing.
    const PixelArea& lastRedrawnArea() const { return lastRedrawn_; }
    // The pixels last drawn, top row first.
    std::shared_ptr<Texture> ReadPixels() const;
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Triangles drawn in the last frame.
    std::size_t lastTriangleCount() const { return lastTriangles_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Scaled pictures kept stretched for the next frame.
    std::size_t stretchedCopyCount() const { return stretched_.size(); }

private:
    // Which part of which texture, at which version, stretched to which size.
    struct StretchKey {
        std::uint64_t textureId = 0;
        std::uint64_t version = 0;
        std::array<int, 6> rects{};  // region x, y, w, h; drawn width, height
        bool operator==(const StretchKey& other) const = default;
    };
    struct StretchKeyHash {
        std::size_t operator()(const StretchKey& key) const;
    };
    struct Stretched {
        SDL_Texture* texture = nullptr;
        bool drawnThisFrame = false;
    };

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
        // Every pixel fully opaque, found at each upload: drawn at full alpha it needs no blending.
        bool opaque = false;
        // Every pixel the same (a plain white square, say): drawn as a filled rectangle.
        bool uniform = false;
        std::array<std::uint8_t, 4> uniformPixel{};
        // The frame (framesDrawn_) in which the pixels were last uploaded.
        std::uint64_t uploadedInFrame = 0;
    };

    // A quad of a draw list: its batch and the index of its first vertex.
    struct QuadPosition {
        std::size_t batch = 0;
        std::size_t vertex = 0;
    };

    // Where a plain rectangle's texels come from and where they go, in whole pixels.
    struct RectanglePlacement;

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    // Fills one draw list per UI layer.
    void BuildLayerLists();
    // Every quad of this frame's lists, as drawn.
    std::vector<DrawnQuad> CollectDrawnQuads() const;
    // Whether the frame can be kept at this size (making or remaking the window's target).
    bool KeepFrame(int width, int height);
    // The pixels this frame must draw.
    PixelArea AreaToRedraw(std::vector<DrawnQuad>& quads, Color background, int width, int height);
    // `area`, grown until each software-scaled copy it touches lies wholly inside it; `quads`
    // are this frame's, as CollectDrawnQuads gave them.
    PixelArea GrowOverScaledCopies(PixelArea area, const std::vector<DrawnQuad>& quads,
                                   const PixelArea& whole) const;
    // Whether the software renderer would draw the quad with its own scaled copy.
    bool IsSoftwareScaledCopy(const Texture* source, const SDL_Vertex* quad) const;
    void DrawLayers(Color background, const PixelArea& area, const PixelArea& whole);
    // Copies the kept frame to the window.
    void ShowKeptFrame();
    SDL_Texture* Bind(const std::shared_ptr<const Texture>& texture);
    // The four corners in output pixels, their colours in bytes.
    void ToScreenQuad(const UiVertex* corners, float scale, SDL_Vertex* quad) const;
    // Whether the quad paints every pixel of the output with an opaque colour.
    bool CoversOutputOpaquely(const Texture* source, const SDL_Vertex* quad) const;
    // The last quad of the list that covers the output opaquely: nothing before it can show.
    std::optional<QuadPosition> LastOpaqueCover(const DrawList& list, float scale);
    // Draws the list's quads, from the given one on, leaving out those outside `only` if given.
    void DrawBatches(const DrawList& list, float scale, std::optional<QuadPosition> from,
                     const PixelArea* only);
    void DrawRectangle(SDL_Texture* texture, const Texture* source, const SDL_Vertex* quad);
    // nullopt when the quad covers no whole pixel or no texel.
    static std::optional<RectanglePlacement> PlaceRectangle(const Texture& source,
                                                            const SDL_Vertex* quad);
    // Whether the software renderer's scaled copy would be replaced by a kept stretched copy.
    bool TakesStretchedCopy(const CachedTexture& cached, const Texture& source,
                            const RectanglePlacement& placement) const;
    void ReleaseDeadTextures();
    // The stretched copy of `region` of `source` at `size`, or nullptr where the software
    // renderer's own stretch must draw it (a picture that changes, is sampled by nearest texel or
    // reaches past the output's edge, or any picture on a GPU renderer).
    SDL_Texture* StretchedCopy(const CachedTexture& cached, const Texture& source,
                               const SDL_Rect& region, const SDL_Rect& target);
    void ReleaseUndrawnStretches();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    bool software_ = false;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<StretchKey, Stretched, StretchKeyHash> stretched_;
    std::size_t lastTriangles_ = 0;
    std::uint64_t framesDrawn_ = 0;

    // Partial redraw.
    bool partialRedraw_ = false;
    bool wholeFrameNext_ = true;
    SDL_Texture* keptFrame_ = nullptr;  // a window's frame between frames
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    std::vector<DrawList> layerLists_;
    std::vector<float> layerScales_;
    std::vector<DrawnQuad> lastQuads_;
    Color lastBackground_;
    PixelArea lastRedrawn_;
};

}  // namespace tarnwick::engine
