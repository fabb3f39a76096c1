#include "data/FileSource.h"

#include <type_traits>

#include "data/PackageFileSource.h"

namespace rt {
namespace {
// Installed sources of this thread, the newest current. Nothing to destroy, so a source owned by a
// static may be installed or go at any time, also while the program's statics are destroyed.
constinit thread_local LiveRegistry<FileSource> installed;
static_assert(std::is_trivially_destructible_v<LiveRegistry<FileSource>>);
}  // namespace

FileSource::~FileSource() {
    uninstall(*this);
}

FileSource& FileSource::current() {
    if (FileSource* source = installed.newest()) return *source;
    // Never destroyed: a reader held by a static may still open files after every static has gone.
    static PackageFileSource& disk = *new PackageFileSource;
    return disk;
}

void FileSource::install(FileSource& source) {
    installed.append(source._installation);
}

void FileSource::uninstall(FileSource& source) {
    installed.remove(source._installation);
}

}  // namespace rt
