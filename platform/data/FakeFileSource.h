#pragma once
// A file source for tests: files exist only when the test declares them, and their bytes arrive as
// the test feeds them, so a test decides every progress step of a read. Installed as the current
// source while it lives.
//
//   FakeFileSource files;
//   files.declare("assets/a.png", 100);     // opens; reads wait for bytes
//   files.feed("assets/a.png", first40);    // the next frame's read gets them: progress(40, 100)
//   files.feed("assets/a.png", rest);
//   files.finish("assets/a.png");           // then "complete"
//   files.setContent("b.xml", bytes);       // whole and finished at once
//   files.fail("assets/a.png", "disk on fire");  // the next read ends in "ioError"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileSource.h"

namespace rt {

class FakeFileSource : public FileSource {
public:
    FakeFileSource();
    ~FakeFileSource() override;

    // Paths are relative paths of the application directory ("assets/a.png"), as PackageFile gives.
    void declare(std::string_view path, std::uint64_t size);
    void setContent(std::string_view path, std::vector<std::uint8_t> bytes);
    void setContent(std::string_view path, std::string_view text);
    void feed(std::string_view path, const std::vector<std::uint8_t>& bytes);
    void finish(std::string_view path);
    void fail(std::string_view path, std::string error);
    void remove(std::string_view path);

    // Relative paths in the order they were opened.
    const std::vector<std::string>& opened() const { return _opened; }

    std::unique_ptr<FileStream> open(const PackageFile& file, int& errorID, std::string& error) override;

private:
    struct FileState {
        std::uint64_t size = 0;
        std::vector<std::uint8_t> waiting;  // fed, not read yet
        bool finished = false;
        std::string error;
    };
    std::shared_ptr<FileState> state(std::string_view path);

    std::map<std::string, std::shared_ptr<FileState>, std::less<>> _files;
    std::vector<std::string> _opened;
};

}  // namespace rt
