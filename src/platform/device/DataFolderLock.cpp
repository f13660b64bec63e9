#include "platform/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tarnwick::engine {

#ifdef __EMSCRIPTEN__
// A page has its own in-memory file system: another tab never sees this page's locks, and the
// page's IndexedDB folder is copied whole, so a lock file would guard nothing. The page guards
// the folder instead: it takes a Web Lock before mounting it (web/pre.js), so the game never
// starts in a second tab while the first runs. It is a no-op here.
DataFolderLock::DataFolderLock(const std::filesystem::path& /*folder*/) {}
#else
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    // O_NOFOLLOW: a planted link never makes the game create or lock another file; O_CLOEXEC:
    // a program the game starts (a browser for a link) never inherits the lock and keeps it.
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " +
                                 Reason(errno));
    }
    int result = 0;
    do {
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return;
    }
    const int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    if (error == EWOULDBLOCK) {
        throw DataFolderInUse("another Tarnwick is already running on the data folder " +
                              folder.string() +
                              "; close it first, or give this one another folder with --data-dir");
    }
    throw std::runtime_error("cannot lock the data folder " + folder.string() + ": " +
                             Reason(error));
}
#endif

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace tarnwick::engine
