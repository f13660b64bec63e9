// Requests compare and hash by value; the cache lays out a request once and keeps the most
// recently used layouts.

#include "TextTestSupport.h"
#include "platform/text/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarnwick::engine::testing {
namespace {

// Exercises the layout request as a cache key and then the cache built on it. Requests come from
// the support header's Request helper. SharedEngine builds one engine on first use and hands the
// same one to each cache, so a cached layout can be compared with one laid out directly.
std::shared_ptr<const TextLayoutEngine> SharedEngine() {
    static const auto engine = std::make_shared<const TextLayoutEngine>(TestFonts());
    return engine;
}

TEST(TextLayoutCacheTest, EveryFieldOfARequestTellsRequestsApart) {
    const LayoutRequest base = Request("Hello", 200.0f);
    // Ten copies of base, each changed in one field to a value base does not have: Request gives
    // size 20, so 21 differs. A field added to the request needs an entry here and a higher count.
    std::vector<LayoutRequest> changed(10, base);
    changed[0].text = "Hellp";
    changed[1].fontSize = 21.0f;
    changed[2].width = 201.0f;
    changed[3].height = 50.0f;
    changed[4].wrap = false;
    changed[5].horizontalAlignment = HorizontalAlignment::Center;
    changed[6].verticalAlignment = VerticalAlignment::Bottom;
    changed[7].direction = ParagraphDirection::RightToLeft;
    changed[8].lineSpacing = 1.2f;
    changed[9].bestFit = FontSizeRange{8.0f, 20.0f};
    const std::hash<LayoutRequest> hash;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(changed[i] == base);
        EXPECT_NE(hash(changed[i]), hash(base));
    }
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    LayoutRequest copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_EQ(hash(copy), hash(base));
}

TEST(TextLayoutCacheTest, AnUnchangedRequestIsLaidOutOnce) {
    TextLayoutCache cache(SharedEngine());
    const LayoutRequest request = Request("السلام عليكم", 100.0f);
    const auto first = cache.Get(request);
    const auto second = cache.Get(request);
    // Compares the handles, not the contents: the second Get must return the very object of the
    // first.
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(first->lines.size(), SharedEngine()->Layout(request).lines.size());

    LayoutRequest wider = request;
    wider.width = 400.0f;
    EXPECT_NE(cache.Get(wider), first);
    EXPECT_EQ(cache.misses(), 2u);
}

TEST(TextLayoutCacheTest, TheLeastRecentlyUsedLayoutIsDroppedWhenFull) {
    TextLayoutCache cache(SharedEngine(), 2);
    const LayoutRequest a = Request("a");
    const LayoutRequest b = Request("b");
    const LayoutRequest c = Request("c");
    const auto kept = cache.Get(a);
    cache.Get(b);
    cache.Get(a);  // a is now more recent than b
    cache.Get(c);  // full: b goes
    EXPECT_EQ(cache.size(), 2u);
    // The count is 3 by now, one miss each for a, b and c. Looking up a must leave it there, and
    // b, dropped before, must raise it to 4.
    const auto misses = cache.misses();
    EXPECT_EQ(cache.Get(a), kept);
    EXPECT_EQ(cache.misses(), misses);
    cache.Get(b);
    EXPECT_EQ(cache.misses(), misses + 1);
}

}  // namespace
}  // namespace tarnwick::engine::testing
