/*
 * Draws how long games lasted as a bitmap of bar charts, one band per outcome, and writes it as a
 * PNG. The lengths are first turned into one row of counts per outcome, indexed by day, while the
 * highest count over all rows is found. Only then are the bands drawn, each scaled against that
 * shared peak.
 */
#include "Histogram.h"

#include "platform/render/Bitmap.h"
#include "platform/render/PngIo.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::sim {
namespace {

using engine::Bitmap;
using engine::Color;

constexpr int BAR_WIDTH = 6;
constexpr int MARGIN = 24;
constexpr int LEGEND_HEIGHT = 40;
constexpr int BAND_HEIGHT = 140;
// Has to stay larger than TICK_LONG, since the ticks hang from the baseline into this gap and
// would otherwise run into the band below.
constexpr int BAND_GAP = 28;
constexpr int TICK_SHORT = 6;
constexpr int TICK_LONG = 14;

const Color PAPER = Color::FromBytes(0xf4, 0xec, 0xd8);
const Color INK = Color::FromBytes(0x22, 0x22, 0x22);

Color OutcomeColor(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return Color::FromBytes(0x00, 0xa6, 0xa6);
        case Outcome::LostPatients:
            return Color::FromBytes(0xff, 0x5a, 0x5f);
        case Outcome::LostMoney:
            return Color::FromBytes(0xff, 0xc1, 0x45);
        case Outcome::LostPublicOpinion:
            return Color::FromBytes(0x1d, 0x2b, 0x53);
    }
    return INK;
}

// Fills the rectangle whose top-left pixel is (left, top), rows counted from the top edge.
void FillRect(Bitmap& bitmap, int left, int top, int width, int height, Color color) {
    for (int row = top; row < top + height; ++row) {
        for (int column = left; column < left + width; ++column) {
            bitmap.SetPixel(column, row + 1, color);
        }
    }
}

// A length outside 0 to days - 1 is dropped, so the result has exactly `days` entries, with 0 for
// a length no game had.
std::vector<int> CountsPerDay(const LengthCounts& lengths, int days) {
    std::vector<int> counts(static_cast<std::size_t>(days), 0);
    for (const auto& [length, games] : lengths) {
        if (length >= 0 && length < days) {
            counts[static_cast<std::size_t>(length)] = static_cast<int>(games);
        }
    }
    return counts;
}

void DrawBand(Bitmap& bitmap, const std::vector<int>& counts, int peak, int top, Color color) {
    const int baseline = top + BAND_HEIGHT;
    for (std::size_t day = 0; day < counts.size(); ++day) {
        // Integer division would flatten a rare length to nothing: 1 game against a peak of 500
        // gives 140 / 500 = 0, so a nonzero count gets at least one pixel. 30 games against a peak
        // of 40 give 105.
        const int height =
            counts[day] == 0 ? 0 : std::max(1, counts[day] * BAND_HEIGHT / std::max(peak, 1));
        FillRect(bitmap, MARGIN + static_cast<int>(day) * BAR_WIDTH, baseline - height,
                 BAR_WIDTH - 1, height, color);
    }
    const int width = static_cast<int>(counts.size()) * BAR_WIDTH;
    FillRect(bitmap, MARGIN, baseline, width, 1, INK);
    for (std::size_t day = 0; day < counts.size(); day += 10) {
        const int x = MARGIN + static_cast<int>(day) * BAR_WIDTH;
        FillRect(bitmap, x, baseline, 1, day % 50 == 0 ? TICK_LONG : TICK_SHORT, INK);
    }
    const int limitX = MARGIN + LONG_GAME_DAY * BAR_WIDTH;
    if (limitX < MARGIN + width) {
        FillRect(bitmap, limitX, top, 1, BAND_HEIGHT, Color::FromBytes(0xff, 0x5a, 0x5f, 0x80));
    }
}

}  // namespace

Bitmap DrawHistogram(const Summary& summary) {
    const LengthCounts all = summary.AllLengths();
    const int longest = all.empty() ? 0 : all.rbegin()->first;
    // The last column is ten days past the longest game or LONG_GAME_DAY, whichever is later, so
    // the marker in DrawBand falls inside the band even when there were no games.
    const int days = std::max(longest, LONG_GAME_DAY) + 11;
    const int bands = static_cast<int>(std::size(ALL_OUTCOMES));
    Bitmap bitmap(2 * MARGIN + days * BAR_WIDTH,
                  MARGIN + LEGEND_HEIGHT + bands * (BAND_HEIGHT + BAND_GAP) + MARGIN, PAPER);

    std::vector<std::vector<int>> counts;
    // Starts at 1 so that a run without games still has a scale to divide by.
    int peak = 1;
    for (const Outcome outcome : ALL_OUTCOMES) {
        counts.push_back(CountsPerDay(summary.LengthsOf(outcome), days));
        peak = std::max(peak, *std::max_element(counts.back().begin(), counts.back().end()));
    }
    for (int band = 0; band < bands; ++band) {
        const Color color = OutcomeColor(ALL_OUTCOMES[band]);
        FillRect(bitmap, MARGIN + band * 40, MARGIN, 24, 24, color);
        // Band tops start at 64 and are 168 pixels apart: 64, 232, 400 and so on.
        const int top = MARGIN + LEGEND_HEIGHT + band * (BAND_HEIGHT + BAND_GAP);
        DrawBand(bitmap, counts[static_cast<std::size_t>(band)], peak, top, color);
    }
    return bitmap;
}

void SaveHistogram(const Summary& summary, const std::filesystem::path& file) {
    const Bitmap bitmap = DrawHistogram(summary);
    if (!engine::SavePngTexture(*bitmap.texture(), file)) {
        throw std::runtime_error("cannot write the histogram to " + file.string());
    }
}

}  // namespace tarnwick::sim
