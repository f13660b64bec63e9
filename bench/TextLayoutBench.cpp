// Cost of laying out a 200-word paragraph in English and in Arabic (wrapped to a 900-unit field
// at size 24), of the same with best fit, of asking the cache for an unchanged request, and of
// loading the Latin and Arabic fonts a start loads (reading each file and making its faces).

#include "platform/text/Font.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextLayoutEngine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace tarnwick::engine;

// The first call loads both fonts and builds the engine in the static's initializer; later calls
// only hand out another shared pointer to it, so the benches share one engine.
std::shared_ptr<const TextLayoutEngine> Engine() {
    static const auto engine = [] {
        const std::string dir = TARNWICK_BENCH_FONT_DIR;
        auto fonts = std::make_shared<const FontStack>(FontStack::LoadFiles(
            {dir + "/NotoSans-Regular.ttf", dir + "/NotoSansArabicUI-Regular.ttf"}));
        return std::make_shared<const TextLayoutEngine>(std::move(fonts));
    }();
    return engine;
}

// Cycles through the words until `count` are written, separated by single spaces. Both lists below
// hold 23 words, so 200 means eight full passes and the first 16 words of a ninth. `words` must
// not be empty, as its size is the divisor.
std::string Paragraph(const std::vector<std::string>& words, int count) {
    std::ostringstream text;
    for (int i = 0; i < count; ++i) {
        text << (i > 0 ? " " : "") << words[static_cast<std::size_t>(i) % words.size()];
    }
    return text.str();
}

const std::string& English() {
    static const std::string text =
        Paragraph({"The",     "council", "asks",     "every", "district", "to",   "report", "new",
                   "cases",   "each",    "morning,", "keep",  "clinics",  "open", "late",   "and",
                   "explain", "the",     "measures", "to",    "people",   "they", "serve."},
                  200);
    return text;
}

// The same word count as the English text, so the two layouts can be compared. The digits in the
// last word put left-to-right characters among the right-to-left ones.
const std::string& Arabic() {
    static const std::string text = Paragraph(
        {"يطلب",    "المجلس",  "من",    "كل",    "حي",        "أن",    "يبلغ",     "عن",
         "الحالات", "الجديدة", "كل",    "صباح،", "وأن",       "يبقي",  "العيادات", "مفتوحة",
         "حتى",     "وقت",     "متأخر", "ويشرح", "الإجراءات", "للناس", "2024."},
        200);
    return text;
}

// The field that the benches share; best fit changes the height and adds a size range on top of
// it.
LayoutRequest Request(const std::string& text) {
    LayoutRequest request;
    request.text = text;
    request.fontSize = 24.0f;
    request.width = 900.0f;
    request.height = 1000.0f;
    return request;
}

// Asks the engine directly, without the cache, so each iteration pays for a whole layout. The line
// count is the last iteration's, which stands for all because the request never changes.
void Run(benchmark::State& state, const LayoutRequest& request) {
    std::size_t lines = 0;
    for (auto _ : state) {
        const TextLayout layout = Engine()->Layout(request);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_LayoutEnglish200Words(benchmark::State& state) {
    Run(state, Request(English()));
}
void BM_LayoutArabic200Words(benchmark::State& state) {
    Run(state, Request(Arabic()));
}

// Less than half the usual height, and a range of sizes from 10 to 40 in place of the single size
// 24, so the time includes the search for a size.
void BM_BestFitArabic200Words(benchmark::State& state) {
    LayoutRequest request = Request(Arabic());
    request.height = 400.0f;
    request.bestFit = FontSizeRange{10.0f, 40.0f};
    Run(state, request);
}

void BM_CachedRequest(benchmark::State& state) {
    TextLayoutCache cache(Engine());
    const LayoutRequest request = Request(Arabic());
    // Fills the cache before timing starts, so that even the first measured request is a repeated
    // one.
    cache.Get(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get(request));
    }
}

// What a text field does each frame before it asks for a layout: compare with the last request.
void BM_UnchangedRequestComparison(benchmark::State& state) {
    // Built separately but equal in every field, so the comparison finds no early difference to
    // stop at.
    const LayoutRequest last = Request(Arabic());
    const LayoutRequest current = Request(Arabic());
    for (auto _ : state) {
        benchmark::DoNotOptimize(last == current);
    }
}

// Each iteration loads all four files, so the reported time is for the set and not for one font.
// These are loaded apart from the engine's own two.
void BM_LoadStartFonts(benchmark::State& state) {
    const std::string dir = TARNWICK_BENCH_FONT_DIR;
    for (auto _ : state) {
        for (const char* file : {"/NotoSans-Regular.ttf", "/NotoSans-Bold.ttf",
                                 "/NotoSansArabicUI-Regular.ttf", "/NotoSansArabicUI-Bold.ttf"}) {
            benchmark::DoNotOptimize(Font::LoadFile(dir + file));
        }
    }
}

BENCHMARK(BM_LayoutEnglish200Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutArabic200Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestFitArabic200Words)->Unit(benchmark::kMicrosecond);
// Reported in nanoseconds, unlike the layouts above: divide by 1000 before setting them side by
// side.
BENCHMARK(BM_CachedRequest)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UnchangedRequestComparison)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LoadStartFonts)->Unit(benchmark::kMicrosecond);

}  // namespace
