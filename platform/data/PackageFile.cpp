/*
 * Turns URL text or a relative path into one normalised path below the application directory and
 * answers questions about the disk entry it names. Text goes through scheme check, decoding and
 * normalising once, on construction; the disk is read only when a query asks, and the native path
 * is built anew each time. A later change of the application directory therefore also redirects
 * objects that exist already. The override directory is shared by the whole process and guarded by
 * a mutex.
 */
#include "data/PackageFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "core/PercentText.h"
#include "core/Trace.h"

namespace rt {
namespace {

constexpr std::string_view kScheme = "app:";

std::mutex& dirMutex() {
    static std::mutex m;
    return m;
}

// Hold dirMutex() while using the returned reference; callers copy the path out before the lock
// ends. An empty path means that no override is set.
std::filesystem::path& overrideDir() {
    static std::filesystem::path dir;
    return dir;
}

// %XX escapes of URL text back to bytes; anything else (a malformed escape too) stays.
std::string decodeUrlPath(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test leaves a cut-off escape such as "a%2" as it is. For "%20" the digits
        // give 2 * 16 + 0 = 32, a space. The text is decoded once only: "%2520" becomes "%20".
        if (text[i] == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 &&
            hexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Besides ASCII letters and digits, what a URL path carries as it is (RFC 3986 pchar, and '/').
constexpr std::string_view kPathMarks = "-._~/!$&'()*+,;=:@";

// Only the text is lowered, so kScheme itself must stay lower-case. "APP:/x" counts as a URL too.
bool isUrl(std::string_view text) {
    if (text.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path PackageFile::applicationDirectory() {
    {
        std::lock_guard lock(dirMutex());
        if (!overrideDir().empty()) return overrideDir();
    }
    if (const char* env = std::getenv("HC_PACKAGE_DIR"); env && *env) return env;
    return HC_PACKAGE_DIR;
}

void PackageFile::setApplicationDirectory(std::filesystem::path dir) {
    std::lock_guard lock(dirMutex());
    overrideDir() = std::move(dir);
}

PackageFile::PackageFile() = default;

// Makes a refused object without tracing, so resolving below a refused path does not report it
// again.
PackageFile::PackageFile(Refused) : _refused(true) {}

PackageFile::PackageFile(std::string_view urlOrPath) {
    // Decoding comes before normalise, so a ".." or a separator written as escapes is judged like
    // a plain one. A plain path is not decoded: "%20" in it stays three characters.
    std::string path =
        isUrl(urlOrPath) ? decodeUrlPath(urlOrPath.substr(kScheme.size())) : std::string(urlOrPath);
    bool escaped = false;
    _relative = normalise(path, escaped);
    if (!escaped) return;
    // An empty _relative alone would mean the application directory, which is why the queries test
    // _refused first.
    _relative.clear();
    _refused = true;
    trace("PackageFile: refused a path outside the application directory: " + std::string(urlOrPath),
          TraceLevel::Warning);
}

// Keeps a stack of segments: "/a//b/../c" pushes a and b, drops b at "..", pushes c and gives
// "a/c". A ".." with nothing left to drop sets escaped, even if later segments would lead back in.
// A NUL byte is refused as well, since system calls would end the path there.
std::string PackageFile::normalise(std::string_view path, bool& escaped) {
    escaped = path.find('\0') != std::string_view::npos;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
            continue;
        }
        if (parts.empty()) {
            escaped = true;
            continue;
        }
        parts.pop_back();
    }
    std::string out;
    for (auto part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::string PackageFile::url() const {
    return "app:/" + percentEncodeExcept(_relative, kPathMarks);
}

std::filesystem::path PackageFile::nativePath() const {
    if (_refused) return {};
    auto root = applicationDirectory();
    // _relative never starts with "/", otherwise operator/ would discard root and yield an
    // absolute path.
    return _relative.empty() ? root : root / std::filesystem::path(_relative);
}

std::string PackageFile::name() const {
    size_t slash = _relative.rfind('/');
    return slash == std::string::npos ? _relative : _relative.substr(slash + 1);
}

std::string PackageFile::extension() const {
    std::string n = name();
    size_t dot = n.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string ext = n.substr(dot + 1);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool PackageFile::exists() const {
    if (_refused) return false;
    std::error_code ec;
    // With the error_code overload a failing lookup reads as false instead of throwing.
    return std::filesystem::exists(nativePath(), ec);
}

bool PackageFile::isDirectory() const {
    if (_refused) return false;
    std::error_code ec;
    return std::filesystem::is_directory(nativePath(), ec);
}

bool PackageFile::isHidden() const {
    std::string n = name();
    return !n.empty() && n.front() == '.';
}

std::vector<PackageFile> PackageFile::getDirectoryListing() const {
    std::vector<PackageFile> entries;
    if (!isDirectory()) return entries;
    std::error_code ec;
    std::vector<std::string> names;
    // An error while stepping ends the loop, and the names gathered so far are still returned.
    for (std::filesystem::directory_iterator it(nativePath(), ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        // The path is set directly, not through the constructor, so a name on disk that happens to
        // start with "app:" is not taken for a URL.
        PackageFile child;
        child._relative = _relative.empty() ? n : _relative + "/" + n;
        entries.push_back(std::move(child));
    }
    return entries;
}

PackageFile PackageFile::resolvePath(std::string_view child) const {
    if (_refused) return PackageFile(Refused{});
    // URL text is resolved from the application directory, whatever this object points to.
    if (isUrl(child)) return PackageFile(child);
    return PackageFile(_relative.empty() ? std::string(child) : _relative + "/" + std::string(child));
}

PackageFile PackageFile::parent() const {
    // Also covers a refused object, whose path is empty: its parent is refused too.
    if (_relative.empty()) return *this;
    return resolvePath("..");
}

}  // namespace rt
