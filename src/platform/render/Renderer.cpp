/*
 * Draws a frame's draw lists through SDL, redrawing only the changed part where it can. DrawFrame
 * stores the lists in layers_, turns them into quads in output pixels, has the kept frame say
 * which area changed, and draws the layers into that area. Plain rectangles go out as fills or
 * copies, other quads as triangles, and whatever lies under an opaque full-screen quad is skipped.
 * After drawing, the same lists tell which uploaded textures and stretched copies are still shown,
 * so layers_ is emptied only after that. framesDrawn_ is the clock by which uploads and releases
 * are timed.
 */
#include "platform/render/Renderer.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/PngIo.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarnwick::engine {
namespace {
// 0.5 becomes 128. An alpha below 1/510 becomes 0, which IsInvisible and ShowsAnything both take
// as not shown.
Uint8 ToByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to [0, 1], where + 0.5 rounds right
    return static_cast<Uint8>(clamped * 255.0f + 0.5f);
}

// A second of drawn frames at 60 a second: a window lets go of a picture's copy only once it has
// been out of sight that long (a still screen draws no frames and lets go of nothing).
constexpr std::uint64_t UNDRAWN_FRAMES_KEPT_IN_A_WINDOW = 60;

// A renderer whose information cannot be read counts as not software.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

// Partial redraw starts on only where the renderer can draw into a texture, which is how a window
// that is not drawn in software keeps its frame.
Renderer::Renderer(SDL_Renderer* windowRenderer)
    : Renderer(windowRenderer, nullptr, nullptr, IsSoftware(windowRenderer),
               SDL_RenderTargetSupported(windowRenderer) == SDL_TRUE) {}

// The surface tells the two kinds apart: with one, no undrawn frames are allowed for; without one,
// 60 are. The member is tested rather than the parameter, which has been moved from by then.
Renderer::Renderer(SDL_Renderer* renderer, SdlRendererPtr ownedRenderer, SdlSurfacePtr surface,
                   bool software, bool partialRedraw)
    : surface_(std::move(surface)),
      ownedRenderer_(std::move(ownedRenderer)),
      renderer_(renderer),
      software_(software),
      textures_(renderer),
      stretched_(renderer),
      kept_(renderer, software, partialRedraw),
      undrawnFramesKept_(surface_ ? 0 : UNDRAWN_FRAMES_KEPT_IN_A_WINDOW) {}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) {
        throw std::runtime_error(std::string("cannot make an offscreen surface: ") +
                                 SDL_GetError());
    }
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (renderer == nullptr) {
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    // The plain pointer is taken first because the owning one is moved from in the same argument
    // list as it is passed.
    SDL_Renderer* drawing = renderer.get();
    return std::unique_ptr<Renderer>(
        new Renderer(drawing, std::move(renderer), std::move(surface), true, false));
}

// SDL is asked on each call, so a resized window shows up in the next frame without anyone
// reporting it. The size stays 0 if SDL cannot tell.
int Renderer::outputWidth() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return width;
}

int Renderer::outputHeight() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return height;
}

// Passes the current frame's number, the same count that TakesStretchedCopy compares with an
// entry's uploadedInFrame.
SDL_Texture* Renderer::Bind(const std::shared_ptr<const Texture>& texture) {
    return textures_.Bind(texture, framesDrawn_);
}

namespace {
// A quad whose four corners are fully transparent draws nothing.
bool IsInvisible(const SDL_Vertex* v) {
    return v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 && v[3].color.a == 0;
}

// Whether any quad of the batch shows (a picture faded out to nothing shows none): a batch
// that shows nothing is neither uploaded nor counted as drawn.
bool ShowsAnything(const DrawList::Batch& batch) {
    return std::any_of(batch.vertices.begin(), batch.vertices.end(),
                       [](const UiVertex& vertex) { return ToByte(vertex.color.a) > 0; });
}

// An axis-aligned quad of one colour with unflipped texture coordinates: drawn as a (scaled)
// copy, which every SDL backend does much faster than general triangles.
bool IsPlainRectangle(const SDL_Vertex* v) {
    const auto sameColour = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // Corners: bottom-left, top-left, top-right, bottom-right (screen y grows down).
    return v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
           v[1].position.y == v[2].position.y && v[0].position.y == v[3].position.y &&
           v[0].position.x < v[2].position.x && v[1].position.y < v[0].position.y &&
           v[0].tex_coord.x == v[1].tex_coord.x && v[2].tex_coord.x == v[3].tex_coord.x &&
           v[1].tex_coord.y == v[2].tex_coord.y && v[0].tex_coord.y == v[3].tex_coord.y &&
           v[0].tex_coord.x <= v[2].tex_coord.x && v[1].tex_coord.y <= v[0].tex_coord.y &&
           sameColour(v[0].color, v[1].color) && sameColour(v[0].color, v[2].color) &&
           sameColour(v[0].color, v[3].color);
}
}  // namespace

// `region` is in the texture's own pixels, `target` in output pixels.
struct Renderer::RectanglePlacement {
    SDL_Rect region;
    SDL_Rect target;
};

std::optional<Renderer::RectanglePlacement> Renderer::PlaceRectangle(const Texture& source,
                                                                     const SDL_Vertex* v) {
    // Rounds the edges as DrawRectangle does, so the target matches what is drawn: edges at 10.4
    // and 20.6 become 10 and 21, a width of 11, and a neighbour starting at 20.6 starts at 21 too.
    const float left = std::round(v[1].position.x);
    const float top = std::round(v[1].position.y);
    const float right = std::round(v[2].position.x);
    const float bottom = std::round(v[0].position.y);
    const auto width = static_cast<float>(source.width());
    const auto height = static_cast<float>(source.height());
    // Texture coordinates from 0.25 to 0.75 across a texture 64 pixels wide give a region starting
    // at 16 and 32 wide.
    const SDL_Rect region{
        static_cast<int>(std::lround(v[1].tex_coord.x * width)),
        static_cast<int>(std::lround(v[1].tex_coord.y * height)),
        static_cast<int>(std::lround((v[2].tex_coord.x - v[1].tex_coord.x) * width)),
        static_cast<int>(std::lround((v[0].tex_coord.y - v[1].tex_coord.y) * height))};
    // A rectangle that rounds away to nothing, on screen or in the texture, has no placement, and
    // the callers then skip it.
    if (right <= left || bottom <= top || region.w <= 0 || region.h <= 0) {
        return std::nullopt;
    }
    return RectanglePlacement{region,
                              {static_cast<int>(left), static_cast<int>(top),
                               static_cast<int>(right - left), static_cast<int>(bottom - top)}};
}

void Renderer::DrawRectangle(SDL_Texture* texture, const Texture* source, const SDL_Vertex* v) {
    // Edges are rounded to whole pixels before the size is taken, so rectangles that share an
    // edge (the slices of a panel) meet exactly: a backend that cuts the position and the size
    // separately would otherwise leave a pixel column between them.
    const float left = std::round(v[1].position.x);
    const float top = std::round(v[1].position.y);
    const float right = std::round(v[2].position.x);
    const float bottom = std::round(v[0].position.y);
    if (right <= left || bottom <= top) {
        return;
    }
    const SDL_FRect destination{left, top, right - left, bottom - top};
    const SDL_Color& colour = v[0].color;
    const TextureCache::Entry* cached = source != nullptr ? textures_.Find(source->id()) : nullptr;
    if (texture == nullptr || (cached != nullptr && cached->uniform)) {
        // A plain colour: the texture's one pixel tinted by the vertex colour, filled directly
        // (stretching a tiny texture over the screen is far slower in the software renderer).
        std::array<std::uint8_t, 4> pixel{255, 255, 255, 255};
        if (texture != nullptr) {
            // `cached` cannot be null here: with a texture, this branch is entered only through a
            // uniform entry.
            pixel = cached->uniformPixel;
        }
        // Multiplies two channels as fractions of 255, rounded: 128 by 128 gives 64. A 255 leaves
        // the other value as it was, so the white pixel used for untextured quads gives exactly
        // the vertex colour.
        const auto tint = [](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>((a * b + 127) / 255);
        };
        const std::uint8_t alpha = tint(pixel[3], colour.a);
        SDL_SetRenderDrawBlendMode(renderer_,
                                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint(pixel[0], colour.r), tint(pixel[1], colour.g),
                               tint(pixel[2], colour.b), alpha);
        SDL_RenderFillRectF(renderer_, &destination);
        return;
    }
    const std::optional<RectanglePlacement> placement = PlaceRectangle(*source, v);
    if (!placement) {
        return;
    }
    const SDL_Rect& region = placement->region;
    // Without a cache entry, or when a stretched copy does not suit, this is nullptr and SDL
    // scales the region itself in the copy below.
    SDL_Texture* stretched =
        cached != nullptr ? StretchedCopy(*cached, *source, texture, region, placement->target)
                          : nullptr;
    SDL_Texture* drawn = stretched != nullptr ? stretched : texture;
    // SDL keeps these settings on the texture between draws, so both are set for each rectangle,
    // even for plain white; otherwise the tint of an earlier quad would carry over.
    SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(drawn, colour.a);
    // An opaque picture at full alpha is copied, not blended: the same pixels, far cheaper in
    // the software renderer (the full-screen sky).
    const bool opaque = colour.a == 255 && cached != nullptr && cached->opaque;
    SDL_SetTextureBlendMode(drawn, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A stretched copy holds just the region, already at the target's size, so it is copied whole,
    // while the uploaded texture needs the region picked out.
    SDL_RenderCopyF(renderer_, drawn, stretched != nullptr ? nullptr : &region, &destination);
}

// IsSoftwareScaledCopy asks this too, so that the widening of the redrawn area and the drawing
// itself go by one rule. A change to the conditions here reaches both.
bool Renderer::TakesStretchedCopy(const TextureCache::Entry& cached, const Texture& source,
                                  const RectanglePlacement& placement) const {
    const SDL_Rect& region = placement.region;
    const SDL_Rect& target = placement.target;
    const bool scaled = region.w != target.w || region.h != target.h;
    const bool inside = target.x >= 0 && target.y >= 0 && target.x + target.w <= outputWidth() &&
                        target.y + target.h <= outputHeight();
    // A picture uploaded in this frame is likely to change again in the next one (the chart
    // while it animates): stretching it into a copy would only add work.
    const bool still = cached.uploadedInFrame < framesDrawn_;
    return software_ && scaled && inside && still && source.filterMode == FilterMode::Linear;
}

SDL_Texture* Renderer::StretchedCopy(const TextureCache::Entry& cached, const Texture& source,
                                     SDL_Texture* uploaded, const SDL_Rect& region,
                                     const SDL_Rect& target) {
    if (!TakesStretchedCopy(cached, source, {region, target})) {
        return nullptr;
    }
    return stretched_.CopyOf(source, uploaded, region, target.w, target.h);
}

// Canvas y grows up and screen y grows down, so y is taken from the output's height. With a scale
// of 2, a height of 600 and the view at (10, 0), the point (50, 100) lands at (80, 400). `corners`
// must point at four vertices.
void Renderer::ToScreenQuad(const UiVertex* corners, float scale, SDL_Vertex* quad) const {
    const float height = static_cast<float>(outputHeight());
    const Vector2 view = Camera::ViewOffset();
    for (std::size_t i = 0; i < 4; ++i) {
        const UiVertex& vertex = corners[i];
        quad[i] = {
            {(vertex.position.x - view.x) * scale, height - (vertex.position.y - view.y) * scale},
            {ToByte(vertex.color.r), ToByte(vertex.color.g), ToByte(vertex.color.b),
             ToByte(vertex.color.a)},
            {vertex.uv.x, vertex.uv.y}};
    }
}

bool Renderer::CoversOutputOpaquely(const Texture* source, const SDL_Vertex* quad) const {
    // The edges are rounded as they are when drawn: a quad from -0.3 to 799.7 fills an output 800
    // wide and so counts as covering it.
    if (!IsPlainRectangle(quad) || quad[0].color.a != 255 ||
        std::round(quad[1].position.x) > 0.0f || std::round(quad[1].position.y) > 0.0f ||
        std::round(quad[2].position.x) < static_cast<float>(outputWidth()) ||
        std::round(quad[0].position.y) < static_cast<float>(outputHeight())) {
        return false;
    }
    if (source == nullptr) {
        return true;
    }
    // A copy behind the picture's pixels tells nothing of them.
    const TextureCache::Entry* cached = textures_.Find(source->id());
    // With no entry, or one of another version, the picture's opacity is unknown and the quad
    // counts as see-through. That costs some drawing, whereas guessing opaque could hide what
    // should be seen.
    return cached != nullptr && cached->version == source->version() &&
           (cached->uniform ? cached->uniformPixel[3] == 255 : cached->opaque);
}

// Searches from the top down, since the last cover hides the most. With CoverLookup::Bind each
// shown texture met on the way is bound first, so its cache entry can be judged, and a batch that
// cannot be bound is passed over just as DrawBatches passes over it. With KeptOnly nothing is
// uploaded and the cache is taken as it is.
std::optional<Renderer::QuadPosition> Renderer::LastOpaqueCover(const DrawList& list, float scale,
                                                                CoverLookup lookup) {
    const auto& batches = list.batches();
    // The test comes before the decrement, so three batches are visited as 2, 1, 0 and an empty
    // list is not entered; an unsigned index could not be tested for falling below zero.
    for (std::size_t index = batches.size(); index-- > 0;) {
        const DrawList::Batch& batch = batches[index];
        if (!ShowsAnything(batch) ||
            (batch.texture && lookup == CoverLookup::Bind && Bind(batch.texture) == nullptr)) {
            continue;
        }
        // Dividing and multiplying by 4 drops an incomplete quad at the end: 10 vertices give 8,
        // and the quads at 4 and 0 are looked at.
        for (std::size_t first = batch.vertices.size() / 4 * 4; first >= 4;) {
            first -= 4;
            SDL_Vertex quad[4];
            ToScreenQuad(&batch.vertices[first], scale, quad);
            if (CoversOutputOpaquely(batch.texture.get(), quad)) {
                return QuadPosition{index, first};
            }
        }
    }
    return std::nullopt;
}

// The result has one entry for each layer, in the order of layers_; GrowOverScaledCopies and
// ReleaseLongUndrawn index it by layer.
std::vector<std::optional<Renderer::QuadPosition>> Renderer::KeptOpaqueCovers() {
    std::vector<std::optional<QuadPosition>> covers;
    covers.reserve(layers_.size());
    for (const DrawList& list : layers_) {
        covers.push_back(LastOpaqueCover(list, list.pixelsPerUnit(), CoverLookup::KeptOnly));
    }
    return covers;
}

void Renderer::ReleaseLongUndrawn(const std::vector<std::optional<QuadPosition>>& covers) {
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        const auto& batches = layers_[layer].batches();
        // Batches below the cover's are not marked as drawn, so a picture hidden for long enough
        // can be let go even though it is still in the lists. Shown batches are marked even when
        // they lie outside the area just redrawn.
        for (std::size_t index = covers[layer] ? covers[layer]->batch : 0; index < batches.size();
             ++index) {
            if (batches[index].texture && ShowsAnything(batches[index])) {
                textures_.MarkDrawn(batches[index].texture->id(), framesDrawn_);
            }
        }
    }
    // The test keeps the unsigned subtraction from wrapping: in a window, nothing is released up
    // to frame 60, and frame 61 passes 1.
    if (framesDrawn_ > undrawnFramesKept_) {
        textures_.ReleaseUndrawnSince(framesDrawn_ - undrawnFramesKept_);
    }
}

// Plain rectangles are drawn at once, while other quads of a batch pile up and go out in one call.
// `from` is where to start, past what a cover hides, and nullptr for `only` means that no quad is
// skipped for its place.
void Renderer::DrawBatches(const DrawList& list, float scale, std::optional<QuadPosition> from,
                           const PixelArea* only) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto& batches = list.batches();
    for (std::size_t index = from ? from->batch : 0; index < batches.size(); ++index) {
        const DrawList::Batch& batch = batches[index];
        if (!ShowsAnything(batch)) {
            continue;
        }
        SDL_Texture* texture = Bind(batch.texture);
        // SDL takes a null texture to mean vertex colours alone, so a picture that could not be
        // bound is skipped rather than drawn as a coloured block.
        if (batch.texture && texture == nullptr) {
            continue;
        }
        vertices.clear();
        indices.clear();
        // Every quad is four vertices and six indices, in the order the draw list adds them.
        const std::size_t start = from && from->batch == index ? from->vertex : 0;
        for (std::size_t first = start; first + 4 <= batch.vertices.size(); first += 4) {
            SDL_Vertex quad[4];
            ToScreenQuad(&batch.vertices[first], scale, quad);
            if (IsInvisible(quad) || (only != nullptr && !only->Overlaps(QuadBounds(quad)))) {
                continue;
            }
            lastTriangles_ += 2;
            if (IsPlainRectangle(quad)) {
                // The triangles waiting so far come earlier in drawing order, so they go out
                // before the rectangle that may lie over them. The indices then start from 0 again
                // with the emptied vertices.
                if (!vertices.empty()) {
                    SDL_RenderGeometry(renderer_, texture, vertices.data(),
                                       static_cast<int>(vertices.size()), indices.data(),
                                       static_cast<int>(indices.size()));
                    vertices.clear();
                    indices.clear();
                }
                DrawRectangle(texture, batch.texture.get(), quad);
                continue;
            }
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), quad, quad + 4);
            for (const int offset : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + offset);
            }
        }
        if (!vertices.empty()) {
            SDL_RenderGeometry(renderer_, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    }
}

// Hidden and invisible quads are collected too: GrowOverScaledCopies steps through this list in
// time with layers_, and leaving any out would pair the later quads with the wrong batches.
std::vector<DrawnQuad> Renderer::CollectDrawnQuads() const {
    std::size_t count = 0;
    for (const DrawList& list : layers_) {
        count += list.vertexCount() / 4;
    }
    std::vector<DrawnQuad> quads;
    quads.reserve(count);
    for (const DrawList& list : layers_) {
        for (const DrawList::Batch& batch : list.batches()) {
            const std::uint64_t id = batch.texture ? batch.texture->id() : 0;
            const std::uint64_t version = batch.texture ? batch.texture->version() : 0;
            for (std::size_t first = 0; first + 4 <= batch.vertices.size(); first += 4) {
                DrawnQuad& quad = quads.emplace_back(DrawnQuad{id, version, {}});
                ToScreenQuad(&batch.vertices[first], list.pixelsPerUnit(), quad.corners.data());
            }
        }
    }
    return quads;
}

// Does not look at software_ itself: DrawFrame reaches it only for a software renderer.
bool Renderer::IsSoftwareScaledCopy(const Texture* source, const SDL_Vertex* quad) const {
    if (source == nullptr || !IsPlainRectangle(quad)) {
        return false;
    }
    const TextureCache::Entry* cached = textures_.Find(source->id());
    if (cached != nullptr && cached->uniform) {
        return false;  // filled, not copied
    }
    const std::optional<RectanglePlacement> placement = PlaceRectangle(*source, quad);
    if (!placement) {
        return false;
    }
    const bool scaled =
        placement->region.w != placement->target.w || placement->region.h != placement->target.h;
    // A picture with no entry yet would be uploaded in this very frame, which rules out a
    // stretched copy, so it counts as scaled directly.
    return scaled && (cached == nullptr || !TakesStretchedCopy(*cached, *source, *placement));
}

PixelArea Renderer::GrowOverScaledCopies(PixelArea area, const std::vector<DrawnQuad>& quads,
                                         const std::vector<std::optional<QuadPosition>>& covers,
                                         const PixelArea& whole) const {
    bool grown = true;
    // Each widening can reach another scaled copy, so the quads are gone through again until
    // nothing changes. An area from 0 to 10 that touches a copy from 5 to 30 grows to 30, and then
    // takes in one from 25 to 50. It ends because the area only grows and stays within `whole`.
    while (grown && !area.empty() && area != whole) {
        grown = false;
        // The quads were collected from the lists in this same order.
        std::size_t next = 0;
        for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
            const auto& batches = layers_[layer].batches();
            const QuadPosition cover = covers[layer].value_or(QuadPosition{});
            for (std::size_t index = 0; index < batches.size(); ++index) {
                const DrawList::Batch& batch = batches[index];
                for (std::size_t first = 0; first + 4 <= batch.vertices.size(); first += 4) {
                    // `next` moves on for hidden quads as well, before any of them is skipped, to
                    // stay in step with the batches.
                    const SDL_Vertex* quad = quads[next++].corners.data();
                    const bool hidden = index < cover.batch ||
                                        (index == cover.batch && first < cover.vertex) ||
                                        IsInvisible(quad);
                    if (hidden) {
                        continue;
                    }
                    const PixelArea bounds = QuadBounds(quad).Intersection(whole);
                    // A copy wholly inside the area is not cut by the clip, and one wholly outside
                    // is not drawn, so only those crossing its edge widen it.
                    if (area.Overlaps(bounds) && !area.Contains(bounds) &&
                        IsSoftwareScaledCopy(batch.texture.get(), quad)) {
                        area = area.Union(bounds);
                        grown = true;
                    }
                }
            }
        }
    }
    return area;
}

void Renderer::DrawLayers(Color background, const PixelArea& area, const PixelArea& whole) {
    const bool partial = area != whole;
    const SDL_Rect clip{area.left, area.top, area.width(), area.height()};
    if (partial) {
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    bool cleared = false;
    const auto clear = [&] {
        SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g),
                               ToByte(background.b), 255);
        if (partial) {
            // Clearing ignores the clip rectangle.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &clip);
        } else {
            SDL_RenderClear(renderer_);
        }
        cleared = true;
    };
    for (const DrawList& list : layers_) {
        // Whatever an opaque full-screen picture (the sky) hides is not drawn, nor the
        // background under it when it belongs to the first layer.
        const std::optional<QuadPosition> cover =
            LastOpaqueCover(list, list.pixelsPerUnit(), CoverLookup::Bind);
        // Only the first layer can bring about the clearing here. The flag is set after it even
        // when a cover made clearing needless, since clearing at a later layer would wipe out the
        // layers already drawn.
        if (!cleared && !cover) {
            clear();
        }
        cleared = true;
        DrawBatches(list, list.pixelsPerUnit(), cover, partial ? &area : nullptr);
    }
    // With no layers at all, the background is still drawn.
    if (!cleared) {
        clear();
    }
    // The clip rectangle stays on the renderer until it is taken off, and would cut a later frame
    // that is drawn whole.
    if (partial) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void Renderer::DrawFrame(std::vector<DrawList> layers, Color background) {
    lastTriangles_ = 0;
    // Counted up before anything is bound, so that this frame's uploads carry its own number.
    ++framesDrawn_;
    layers_ = std::move(layers);
    const int width = outputWidth();
    const int height = outputHeight();
    const PixelArea whole = PixelArea::Whole(width, height);
    // With partial redraw off, AreaToRedraw answers with the whole output without looking at the
    // quads, so collecting them would be wasted work.
    std::vector<DrawnQuad> quads = kept_.enabled() ? CollectDrawnQuads() : std::vector<DrawnQuad>{};
    // Found before this frame uploads anything, a cover may come later in drawing; what it hides
    // is hidden all the same.
    const std::vector<std::optional<QuadPosition>> keptCovers = KeptOpaqueCovers();
    const PixelArea area =
        kept_.AreaToRedraw(quads, background, width, height, [&](PixelArea changed) {
            return software_ ? GrowOverScaledCopies(changed, quads, keptCovers, whole) : changed;
        });
    // Asked only after AreaToRedraw, which may have made the texture or given up keeping the
    // frame.
    const bool throughKeptFrame = kept_.drawsIntoTexture();
    if (throughKeptFrame) {
        kept_.Target();
    }
    // An unchanged frame draws nothing, but a window is still presented, with the kept frame
    // copied into it first where there is one.
    if (!area.empty()) {
        DrawLayers(background, area, whole);
    }
    if (throughKeptFrame) {
        kept_.CopyToWindow();
    }
    if (!isOffscreen()) {
        SDL_RenderPresent(renderer_);
    }
    lastRedrawn_ = area;
    // A partial redraw asks for no stretched copy outside its area. Those still on screen are
    // marked here, before ReleaseUndrawn below, or they would have to be stretched again when next
    // drawn.
    if (software_ && area != whole) {
        KeepStretchedCopiesShown();
    }
    stretched_.ReleaseUndrawn();
    // The covers are looked up again because this frame's uploads may have shown a picture to be
    // opaque that was unknown before drawing.
    ReleaseLongUndrawn(KeptOpaqueCovers());
    // The lists let go of their textures, so that those nobody holds any more are released.
    layers_.clear();
    textures_.ReleaseDead();
}

void Renderer::KeepStretchedCopiesShown() {
    for (const DrawList& list : layers_) {
        for (const DrawList::Batch& batch : list.batches()) {
            if (!batch.texture) {
                continue;
            }
            for (std::size_t first = 0; first + 4 <= batch.vertices.size(); first += 4) {
                SDL_Vertex quad[4];
                ToScreenQuad(&batch.vertices[first], list.pixelsPerUnit(), quad);
                if (!IsPlainRectangle(quad)) {
                    continue;
                }
                // Placed just as DrawRectangle places it, so the region and size are the ones the
                // copy was asked for with.
                if (const auto placement = PlaceRectangle(*batch.texture, quad)) {
                    stretched_.Keep(*batch.texture, placement->region, placement->target.w,
                                    placement->target.h);
                }
            }
        }
    }
}

std::shared_ptr<Texture> Renderer::ReadPixels() const {
    const int width = outputWidth();
    const int height = outputHeight();
    auto image = std::make_shared<Texture>(width, height, Color::Black());
    // A window's presented buffer is not to be read back; the kept frame holds the same pixels.
    const bool fromKeptFrame = kept_.drawsIntoTexture();
    if (fromKeptFrame) {
        kept_.Target();
    }
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->mutablePixels().data(),
                         width * 4);
    // The window has to be the target again before anyone draws to it or presents it, so reading
    // leaves the renderer as DrawFrame left it.
    if (fromKeptFrame) {
        kept_.Untarget();
    }
    image->MarkChanged();
    return image;
}

bool Renderer::SavePixels(const std::filesystem::path& file) const {
    // A window's pixels have to be read back into a texture first, whereas an offscreen frame is
    // written straight from its own surface without that copy.
    if (!isOffscreen()) {
        return SavePngTexture(*ReadPixels(), file);
    }
    // Drawing is queued; the surface holds the whole frame once the queue has run.
    SDL_RenderFlush(renderer_);
    return SavePngSurface(*surface_, file);
}

}  // namespace tarnwick::engine
