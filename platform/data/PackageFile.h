#pragma once
// A file or folder of the application directory (the packaged data), addressed by URL text
// "app:/assets/x.png" or by a path relative to the directory ("assets/x.png").
//
// The application directory is, in order of precedence: the one given to setApplicationDirectory(),
// the environment variable HC_PACKAGE_DIR, the package/ folder the build was configured with.
//
// Paths are resolved lexically ("." and empty segments drop out, "\" separates like "/"); a path
// that climbs out of the application directory with ".." is refused: it is traced once and reads as
// a file that does not exist (no native path, no listing).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class PackageFile {
public:
    // The application directory itself ("app:/").
    PackageFile();
    explicit PackageFile(std::string_view urlOrPath);

    static std::filesystem::path applicationDirectory();
    // An empty path goes back to the environment variable or the built-in default.
    static void setApplicationDirectory(std::filesystem::path dir);

    // "app:/" + the relative path, percent-encoded where a URL needs it ("chip%20pack.png").
    std::string url() const;
    // The relative path inside the application directory, "/"-separated; empty for the directory.
    const std::string& relativePath() const { return _relative; }
    // Empty when the path was refused.
    std::filesystem::path nativePath() const;
    bool isRefused() const { return _refused; }

    // The last path segment ("x.png"); empty for the application directory.
    std::string name() const;
    // Lower-case text after the name's last dot, without the dot; empty when there is none (a name
    // that only starts with a dot, like ".hidden", has none).
    std::string extension() const;

    bool exists() const;
    bool isDirectory() const;
    // Whether the name starts with "." (the application directory itself is not hidden).
    bool isHidden() const;

    // The entries of a folder, sorted by name; empty for a file or a missing folder.
    std::vector<PackageFile> getDirectoryListing() const;
    // A path relative to this one ("sub/file.xml", or "../x" within the application directory).
    PackageFile resolvePath(std::string_view child) const;
    // The folder holding this entry; the application directory is its own parent.
    PackageFile parent() const;

private:
    struct Refused {};
    explicit PackageFile(Refused);
    static std::string normalise(std::string_view path, bool& escaped);

    std::string _relative;
    bool _refused = false;
};

}  // namespace rt
