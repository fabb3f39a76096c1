#include "data/FileSource.h"

#include <algorithm>
#include <vector>

#include "data/PackageFileSource.h"

namespace rt {
namespace {
thread_local std::vector<FileSource*> installed;
}

FileSource::~FileSource() {
    uninstall(*this);
}

FileSource& FileSource::current() {
    if (!installed.empty()) return *installed.back();
    static PackageFileSource disk;
    return disk;
}

void FileSource::install(FileSource& source) {
    uninstall(source);
    installed.push_back(&source);
}

void FileSource::uninstall(FileSource& source) {
    std::erase(installed, &source);
}

}  // namespace rt
