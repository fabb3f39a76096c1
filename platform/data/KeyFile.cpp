/*
 * Loads a fixed-size key from a file, or creates the file when there is none. Reading comes first,
 * and only a missing file leads to creation, so a damaged or unreadable key file is reported and
 * left alone. Creation writes a temporary file completely before giving it the final name, so
 * other processes never see a partial key there.
 */
#include "data/KeyFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/Trace.h"

namespace rt {
namespace {

using Key = KeyFile::Key;

std::string errnoText() {
    return std::strerror(errno);
}

// write() may accept fewer bytes than asked, so this loops over the remainder and retries when a
// signal interrupts it.
bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Gives up the descriptor before closing, so the destructor cannot close it a second time. The
    // result matters because close() can report a write error that came late.
    bool closeNow() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// The key of an existing key file; nullopt (traced) when it is unreadable or of the wrong size.
std::optional<Key> readKeyFile(const std::filesystem::path& path, const std::string& owner, bool& missing) {
    missing = false;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        missing = errno == ENOENT;
        if (!missing)
            trace(owner + ": the key file could not be read (" + errnoText() + ")", TraceLevel::Error);
        return std::nullopt;
    }
    Key key{};
    unsigned char extra = 0;
    size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd.get(), key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Probes for one byte past the key. A 33-byte file fills the key but gives more == 1, a
    // 31-byte file stops at got == 31, and both are refused.
    ssize_t more = ::read(fd.get(), &extra, 1);
    if (got != key.size() || more != 0) {
        sodium_memzero(key.data(), key.size());
        trace(owner + ": the key file has the wrong size", TraceLevel::Error);
        return std::nullopt;
    }
    return key;
}

// Writes a new key to a temporary file and links it into place; never replaces an existing key file.
// nullopt when it could not be made; raced is true when another key file appeared meanwhile.
std::optional<Key> createKeyFile(const std::filesystem::path& path, const std::string& owner, bool& raced) {
    raced = false;
    Key key{};
    randombytes_buf(key.data(), key.size());
    unsigned char suffix[8];
    randombytes_buf(suffix, sizeof suffix);
    char hex[sizeof suffix * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, suffix, sizeof suffix);
    // The temporary file sits in the key file's own directory because link and rename work only
    // within one file system. The random suffix keeps processes that create the key at the same
    // time apart.
    std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + "." + std::string(hex));

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        trace(owner + ": the key file could not be created (" + errnoText() + ")", TraceLevel::Error);
        return std::nullopt;
    }
    // The bytes are flushed to storage before the file gets its final name, so a crash should not
    // leave that name on an incomplete key.
    bool written = writeAll(fd.get(), key.data(), key.size()) && ::fsync(fd.get()) == 0;
    if (!fd.closeNow() || !written) {
        ::unlink(temp.c_str());
        trace(owner + ": the key file could not be written", TraceLevel::Error);
        return std::nullopt;
    }
    // link() fails with EEXIST when the name is taken, where rename() would replace the file. Its
    // errno is saved because the calls below can change it.
    int linked = ::link(temp.c_str(), path.c_str());
    int linkErrno = errno;
    if (linked != 0 && linkErrno != EEXIST) {
        // A file system without hard links: rename, which is atomic too, once no key file is there.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT && ::rename(temp.c_str(), path.c_str()) == 0) {
            return key;
        }
    }
    ::unlink(temp.c_str());
    if (linked == 0) return key;
    sodium_memzero(key.data(), key.size());
    raced = linkErrno == EEXIST;
    if (!raced)
        trace(owner + ": the key file could not be stored (" + std::string(std::strerror(linkErrno)) + ")",
              TraceLevel::Error);
    return std::nullopt;
}

std::optional<Key> loadOrCreateKey(const std::filesystem::path& path, const std::string& owner) {
    // A second pass serves the loser of a race: its creation finds another key file in place, so
    // it reads that one and both processes end up with the same key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool missing = false;
        auto key = readKeyFile(path, owner, missing);
        if (key || !missing) return key;
        bool raced = false;
        key = createKeyFile(path, owner, raced);
        if (key || !raced) return key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFile::loadOrCreate(const std::filesystem::path& path, std::string_view owner) {
    // Must come before the random bytes are drawn. It returns 1 when the library is already
    // initialised, so only a negative result is a failure.
    if (sodium_init() < 0) {
        trace(std::string(owner) + ": the crypto library could not be initialised", TraceLevel::Error);
        return std::nullopt;
    }
    return loadOrCreateKey(path, std::string(owner));
}

}  // namespace rt
