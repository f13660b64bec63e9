#pragma once

// The low-level steps every file the game writes is made with, so that saves, the analytics
// files and pictures share one way of doing them: a file is created afresh where a stale one (or
// a planted link) stood, never opened through a link, and written whole. Each step reports
// failure with errno set, for the caller to word.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace tarnwick::engine::file_writes {

// Removes what stands at `file`: a link goes, never what it points to. True when nothing is
// left there (ENOENT counts as done).
bool RemoveStale(const std::filesystem::path& file);

// A new regular file at `file`, opened for writing; -1 when one already stands there or `file`
// is a link (O_CREAT | O_EXCL | O_NOFOLLOW).
int CreateExclusive(const std::filesystem::path& file, mode_t mode);

// Writes all of `bytes` to `descriptor`, going on after interruptions.
bool WriteAll(int descriptor, std::string_view bytes);

}  // namespace tarnwick::engine::file_writes
