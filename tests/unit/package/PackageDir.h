#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace hctest {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The packaged application directory under test: the folder named by HC_PACKAGE_DIR.
class PackageDir {
public:
    PackageDir();

    const std::filesystem::path& root() const { return _root; }
    std::filesystem::path path(const std::string& relative) const { return _root / relative; }
    bool exists(const std::string& relative) const;

    static std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);
    // Parses a document; on failure the description says why (empty on success).
    static bool parse(const std::filesystem::path& file, pugi::xml_document& doc, std::string& description);
    // Picture sizes read from the headers (PNG IHDR, JPEG start-of-frame); none when unreadable.
    static std::optional<PixelSize> pngSize(const std::filesystem::path& file);
    static std::optional<PixelSize> jpegSize(const std::filesystem::path& file);
    // Every regular file below dir, relative to the package root, sorted.
    std::vector<std::string> filesBelow(const std::string& dir) const;

private:
    std::filesystem::path _root;
};

// A number written the way layout files write them: the whole text must be a finite decimal.
std::optional<double> parseNumber(const char* text);

} // namespace hctest
