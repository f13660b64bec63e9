#include "platform/device/FileReads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick::engine::file_reads {
namespace {

// Closes the descriptor when the read is over, however it ends.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& file) {
    const OpenFile opened(file);
    struct stat status {};
    if (opened.descriptor() < 0 || ::fstat(opened.descriptor(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // One byte more than the size, so the read that finds the end needs no bigger buffer.
    Buffer buffer;
    buffer.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == buffer.size()) {
            buffer.resize(buffer.size() + buffer.size() / 2);  // the file grew since its size
        }
        const ssize_t count =
            ::read(opened.descriptor(), buffer.data() + filled, buffer.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    buffer.resize(filled);
    return buffer;
}

}  // namespace

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    return ReadWhole<std::string>(file);
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file) {
    return ReadWhole<std::vector<unsigned char>>(file);
}

}  // namespace tarnwick::engine::file_reads
