#pragma once
// An open file that FileReader pulls chunks from, one call per frame.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class FileStream {
public:
    enum class Status {
        Data,     // bytes were appended
        Pending,  // nothing yet: ask again on a later frame
        End,      // the whole file has been read
        Error,    // reading failed; error holds the reason
    };

    virtual ~FileStream() = default;
    // The size expected when the file was opened (0 when unknown).
    virtual std::uint64_t size() const = 0;
    // Appends up to maxBytes to out.
    virtual Status read(std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error) = 0;
};

}  // namespace rt
