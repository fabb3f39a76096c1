/*
 * Finds files in the package folder and extracts what the tests need from them: raw bytes, parsed
 * XML, picture sizes and numbers. Relative names are resolved against one root chosen in the
 * constructor, and filesBelow returns names in that same relative form, so they can be passed back
 * to path(). The size readers load the whole file through readBytes and decode header fields with
 * bigEndian. An unreadable file yields no bytes and therefore no size, so callers have to check
 * the optional.
 */
#include "PackageDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace hctest {

namespace fs = std::filesystem;

// The environment variable wins. The compiled-in folder, if defined, replaces an unset or empty
// variable, and "package" relative to the working directory is the last resort.
PackageDir::PackageDir()
{
    const char* env = std::getenv("HC_PACKAGE_DIR");
#ifdef HC_PACKAGE_DIR
    if (env == nullptr || *env == '\0') {
        env = HC_PACKAGE_DIR;
    }
#endif
    _root = env != nullptr ? fs::path(env) : fs::path("package");
}

bool PackageDir::exists(const std::string& relative) const
{
    return fs::is_regular_file(path(relative));
}

std::vector<std::uint8_t> PackageDir::readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PackageDir::parse(const fs::path& file, pugi::xml_document& doc, std::string& description)
{
    const pugi::xml_parse_result result = doc.load_file(file.c_str());
    description = result ? std::string() : std::string(result.description()) + " at offset " + std::to_string(result.offset);
    return static_cast<bool>(result);
}

namespace {

// Does no bounds check, so the caller must ensure that at + bytes lies within the data. The bytes
// 0x03 0x20 give 3 * 256 + 32 = 800.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

} // namespace

std::optional<PixelSize> PackageDir::pngSize(const fs::path& file)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto b = readBytes(file);
    // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), the width (4)
    // and the height (4), so the reads below stay in range.
    if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin())) {
        return std::nullopt;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(bigEndian(b, 16, 4)), static_cast<int>(bigEndian(b, 20, 4))};
}

std::optional<PixelSize> PackageDir::jpegSize(const fs::path& file)
{
    const auto b = readBytes(file);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // The furthest byte read in a pass is at + 8, the low byte of the width, so this bound covers
    // every access.
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = bigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the start-of-frame range but mark other segments, which carry no
        // picture size.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // JPEG stores the height before the width, hence the offsets 7 and then 5.
            return PixelSize{static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2))};
        }
        // The length counts its own two bytes but not the two marker bytes. A segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::vector<std::string> PackageDir::filesBelow(const std::string& dir) const
{
    std::vector<std::string> out;
    const fs::path base = path(dir);
    if (!fs::is_directory(base)) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (entry.is_regular_file()) {
            out.push_back(fs::relative(entry.path(), _root).generic_string());
        }
    }
    // Directory iteration has no specified order; sorting makes failure lists repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<double> parseNumber(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Rejects text with no number, text with a tail such as "12px", and infinities or NaN,
    // including overflow such as "1e999".
    if (end == text || *end != '\0' || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

} // namespace hctest
