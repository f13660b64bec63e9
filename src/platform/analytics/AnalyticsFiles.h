#pragma once

// File helpers of the analytics service: whole-file reads, crash-safe replacement (a temporary
// file in the same folder, flushed with fsync, renamed over the old one) and appends. Each change
// is handed to DataFolder::Persist, so the web build keeps it in IndexedDB.
//
// No helper follows a link or waits on a named pipe: these files are the game's own and it never
// makes a link among them, so a link found there was planted. Reading one gives nothing, a
// temporary is unlinked and created afresh before it is written, and an outbox that is a link is
// replaced by a file of the game's own; what a link points to is never read or written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::engine::analytics_files {

// The file's bytes; none when it is missing, unreadable or not a regular file.
std::optional<std::string> Read(const std::filesystem::path& file);
// False, leaving the old file in place, when the new text cannot be written.
bool Replace(const std::filesystem::path& file, std::string_view text);
// Appends `text`, first ending an unterminated last line; false when the file cannot be written.
bool Append(const std::filesystem::path& file, std::string_view text);
// Removes the file; true when it is gone afterwards.
bool Remove(const std::filesystem::path& file);

}  // namespace tarnwick::engine::analytics_files
