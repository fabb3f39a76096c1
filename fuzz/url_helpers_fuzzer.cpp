// The URL helpers: package-file URL text ("app:/...") and relative paths, query strings built from
// variables, and the service addresses of the packaged settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "data/PackageFile.h"
#include "net/UrlVariables.h"
#include "services/ServiceLoader.h"
#include "support/FuzzHarness.h"

namespace {

// A path the package accepts stays inside the application folder: no step climbs or stands still.
void expectInside(const rt::PackageFile& file) {
    if (file.isRefused()) {
        FUZZ_EXPECT(file.relativePath().empty());
        return;
    }
    const std::string& path = file.relativePath();
    FUZZ_EXPECT(path.find('\\') == std::string::npos && path.find('\0') == std::string::npos);
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view step(path.data() + start, end - start);
        FUZZ_EXPECT(!step.empty() && step != "." && step != "..");
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    FuzzedDataProvider input(data, size);
    std::string first = input.ConsumeRandomLengthString(256);
    std::string second = input.ConsumeRandomLengthString(256);

    rt::PackageFile file(first);
    expectInside(file);
    if (!file.isRefused()) {
        // The URL text of a file names the same file.
        FUZZ_EXPECT(rt::PackageFile(file.url()).relativePath() == file.relativePath());
        (void)file.name();
        (void)file.extension();
        (void)file.isHidden();
    }
    rt::PackageFile child = rt::PackageFile("assets/themes").resolvePath(second);
    expectInside(child);
    expectInside(child.parent());

    rt::UrlVariables variables;
    while (input.remaining_bytes() > 0 && variables.size() < 16) {
        std::string name = input.ConsumeRandomLengthString(32);
        std::string value = input.ConsumeRandomLengthString(64);
        if (input.ConsumeBool()) {
            variables.add(std::move(name), std::move(value));
        } else {
            variables.set(std::move(name), std::move(value));
        }
    }
    std::string query = variables.toQueryString();
    FUZZ_EXPECT(query.find_first_of(" #?") == std::string::npos);
    std::string url = variables.appendTo(first);
    if (variables.empty()) FUZZ_EXPECT(url == first);
    if (!variables.empty()) FUZZ_EXPECT(url.find(query) != std::string::npos);

    std::string address = ServiceLoader::withScheme(second, "https");
    FUZZ_EXPECT(address.find("://") != std::string::npos);
    return 0;
}
