#pragma once
// Where FileReader gets the bytes of packaged files: the application directory on disk by default.
// A test installs its own source (FakeFileSource) to decide what each read sees and when.
#include <memory>
#include <string>

#include "core/LiveRegistry.h"
#include "data/FileStream.h"

namespace rt {

class PackageFile;

class FileSource {
public:
    FileSource() = default;
    virtual ~FileSource();
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // The most recently installed source that is still alive, else the package on disk.
    static FileSource& current();
    // Makes source the current one until it is uninstalled or destroyed.
    static void install(FileSource& source);
    static void uninstall(FileSource& source);

    // Opens file; nullptr with an error number (errno style) and text when it cannot.
    virtual std::unique_ptr<FileStream> open(const PackageFile& file, int& errorID, std::string& error) = 0;

private:
    LiveRegistry<FileSource>::Link _installation{*this};
};

}  // namespace rt
