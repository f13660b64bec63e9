/*
 * Serves repeated requests from a map and runs the engine on a miss, stamping entries with a
 * counter that rises on each Get so the smallest stamp marks the least recently used one.
 */
#include "platform/text/TextLayoutCache.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarnwick::engine {

TextLayoutCache::TextLayoutCache(std::shared_ptr<const TextLayoutEngine> engine,
                                 std::size_t capacity)
    : engine_(std::move(engine)), capacity_(std::max<std::size_t>(capacity, 1)) {
    if (!engine_) {
        throw std::invalid_argument("a text layout cache needs an engine");
    }
}

std::shared_ptr<const TextLayout> TextLayoutCache::Get(const LayoutRequest& request) {
    ++clock_;
    if (auto found = entries_.find(request); found != entries_.end()) {
        ++hits_;
        found->second.lastUse = clock_;
        return found->second.layout;
    }
    ++misses_;
    // Laying out comes before eviction, so if the engine throws, the stored entries are untouched.
    auto layout = std::make_shared<const TextLayout>(engine_->Layout(request));
    if (entries_.size() >= capacity_) {
        // Full: a linear scan for the oldest entry is cheap beside the layout just made.
        auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        entries_.erase(oldest);
    }
    entries_.emplace(request, Entry{layout, clock_});
    // The caller shares ownership, so its layout outlives eviction and Clear.
    return layout;
}

void TextLayoutCache::Clear() {
    entries_.clear();
}

}  // namespace tarnwick::engine
