#pragma once

#include "platform/math/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace tarnwick::engine {

class DrawList;
class Texture;

// Draws the UI through SDL_Renderer: the window's renderer, or a software renderer into an
// offscreen surface for headless runs and screenshots. Each canvas layer's triangles are mapped
// from canvas space to pixels and drawn batch by batch. GPU copies of textures are kept by
// texture id and re-uploaded when a texture's version changes; copies of textures that no
// longer exist are released after each frame.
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

    // Clears, lays out and draws every UI layer; presents when drawing to a window.
    void DrawFrame(Color background);
    // The pixels last drawn, top row first.
    std::shared_ptr<Texture> ReadPixels() const;
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Triangles drawn in the last frame.
    std::size_t lastTriangleCount() const { return lastTriangles_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
        // Every pixel fully opaque, found at each upload: drawn at full alpha it needs no blending.
        bool opaque = false;
        // Every pixel the same (a plain white square, say): drawn as a filled rectangle.
        bool uniform = false;
        std::array<std::uint8_t, 4> uniformPixel{};
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* Bind(const std::shared_ptr<const Texture>& texture);
    void DrawBatches(const DrawList& list, float scale);
    void DrawRectangle(SDL_Texture* texture, const Texture* source, const SDL_Vertex* quad);
    void ReleaseDeadTextures();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::size_t lastTriangles_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace tarnwick::engine
