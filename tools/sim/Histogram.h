#pragma once

// The picture of a run's game lengths: one band per outcome (won, then the losses to patients,
// money and public opinion, top to bottom), each a bar per day, all bands on one count scale so
// their sizes compare. Day ticks run under every band (a short one every 10 days, a long one
// every 50, a marker at the day the balance targets watch); a legend of the outcome colours in
// the same order sits at the top left. The picture has no text.

#include "Summary.h"

#include <filesystem>

namespace tarnwick::engine {
class Bitmap;
}

namespace tarnwick::sim {

engine::Bitmap DrawHistogram(const Summary& summary);
// std::runtime_error when the file cannot be written.
void SaveHistogram(const Summary& summary, const std::filesystem::path& file);

}  // namespace tarnwick::sim
