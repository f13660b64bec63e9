#pragma once

// Recent layouts of one engine, keyed by the whole request (text, sizes, field, alignment,
// direction, spacing, best-fit range), so an unchanged field costs one hash and one comparison.
// What is cached is the finished TextLayout: line breaks, positioned glyphs and the best-fit size.
// Glyph bitmaps are cached separately, by the GlyphAtlas. The font stack of an engine never
// changes, so entries never go stale; the least recently used one is dropped when full.

#include "platform/text/LayoutRequest.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextLayoutEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tarnwick::engine {

class TextLayoutCache {
public:
    explicit TextLayoutCache(std::shared_ptr<const TextLayoutEngine> engine,
                             std::size_t capacity = 256);

    // The layout for the request, laid out now only when it is not cached.
    std::shared_ptr<const TextLayout> Get(const LayoutRequest& request);
    void Clear();

    const TextLayoutEngine& engine() const { return *engine_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    struct Entry {
        std::shared_ptr<const TextLayout> layout;
        std::uint64_t lastUse = 0;
    };

    std::shared_ptr<const TextLayoutEngine> engine_;
    std::size_t capacity_;
    std::unordered_map<LayoutRequest, Entry> entries_;
    std::uint64_t clock_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace tarnwick::engine
