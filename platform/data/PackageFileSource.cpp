#include "data/PackageFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/PackageFile.h"

namespace rt {
namespace {

class DiskStream : public FileStream {
public:
    DiskStream(int fd, std::uint64_t size) : _fd(fd), _size(size) {}
    ~DiskStream() override { ::close(_fd); }
    DiskStream(const DiskStream&) = delete;
    DiskStream& operator=(const DiskStream&) = delete;

    std::uint64_t size() const override { return _size; }

    Status read(std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error) override {
        // No more room than the file has left: the buffer outlives the read (a sound keeps its
        // file's bytes), and a chunk's spare capacity would stay with it. Past the size the file
        // had when opened, a full chunk finds out whether it grew.
        if (_offset < _size)
            maxBytes = static_cast<size_t>(std::min<std::uint64_t>(maxBytes, _size - _offset));
        size_t old = out.size();
        out.resize(old + maxBytes);
        ssize_t n;
        do {
            n = ::read(_fd, out.data() + old, maxBytes);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            error = std::strerror(errno);
            out.resize(old);
            return Status::Error;
        }
        out.resize(old + static_cast<size_t>(n));
        _offset += static_cast<std::uint64_t>(n);
        return n == 0 ? Status::End : Status::Data;
    }

private:
    int _fd;
    std::uint64_t _size;
    std::uint64_t _offset = 0;
};

}  // namespace

std::unique_ptr<FileStream> PackageFileSource::open(const PackageFile& file, int& errorID,
                                                    std::string& error) {
    if (file.isRefused()) {
        errorID = ENOENT;
        error = "File not found: " + file.url();
        return nullptr;
    }
    int fd = ::open(file.nativePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errorID = errno;
        error = (errno == ENOENT ? "File not found: " : "File could not be opened: ") + file.url();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        errorID = S_ISDIR(st.st_mode) ? EISDIR : errno;
        error = "Not a readable file: " + file.url();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<DiskStream>(fd, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace rt
