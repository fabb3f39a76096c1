#pragma once
// Packaged files read from the application directory on disk.
#include "data/FileSource.h"

namespace rt {

class PackageFileSource : public FileSource {
public:
    std::unique_ptr<FileStream> open(const PackageFile& file, int& errorID, std::string& error) override;
};

}  // namespace rt
