#pragma once

// Reads a whole file the cheap way: its size first, then one read into a buffer of that size
// (going on after short reads and interruptions, and taking whatever a growing file adds). A
// stream iterator copies the bytes one at a time and costs forty times as much on a font.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::engine::file_reads {

// The bytes of `file`; nothing when it cannot be opened or read, or is not a regular file.
std::optional<std::string> ReadText(const std::filesystem::path& file);
std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file);

}  // namespace tarnwick::engine::file_reads
