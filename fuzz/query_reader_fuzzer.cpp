// The service's reading of a request target: the split into path and query, the decoding of the
// variables and every check of the query reader. Nothing thrown but the service's own refusal, and a
// text the reader accepts is clean UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/HttpMessage.h"
#include "server/QueryReader.h"
#include "server/ServiceError.h"
#include "support/FuzzHarness.h"
#include "support/Utf8Check.h"

namespace {

template <typename Read>
void refusedOrRead(Read read) {
    try {
        read();
    } catch (const hcserver::ServiceError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string target(fuzz::asText(data, size));
    const auto [path, query] = hcserver::splitTarget(target);
    FUZZ_EXPECT(path.size() + query.size() <= target.size());
    const hcserver::QueryReader reader(hcserver::parseQuery(query));
    for (const auto& variable : reader.variables()) {
        const std::string& name = variable.first;
        const std::string& value = variable.second;
        if (hcserver::QueryReader::isCleanUtf8(value)) FUZZ_EXPECT(fuzz::isWellFormedUtf8(value));
        refusedOrRead([&] { FUZZ_EXPECT(reader.id(name) > 0); });
        refusedOrRead([&] { FUZZ_EXPECT(reader.amount(name, 1'000'000) <= 1'000'000); });
        refusedOrRead([&] {
            const std::string text = reader.text(name, 64);
            FUZZ_EXPECT(!text.empty() && text.size() <= 64 && hcserver::QueryReader::isCleanUtf8(text));
        });
        refusedOrRead([&] { FUZZ_EXPECT(reader.token(name, 64).size() <= 64); });
    }
    return 0;
}
