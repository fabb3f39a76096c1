#pragma once
// A gzip stream of zeros that never ends by itself: each 1 MB of zeros, flushed in full, compresses to
// the same kilobyte or so, which can be sent again and again -- a couple of megabytes on the wire
// inflate to gigabytes.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testutil {

struct GzipBomb {
    std::string header;  // the gzip header and the first block
    std::string block;   // every later block

    GzipBomb() {
        std::vector<unsigned char> zeros(1 << 20, 0);
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        header = deflateBlock(z, zeros);
        block = deflateBlock(z, zeros);
        deflateEnd(&z);
    }

    // The inflated size of the header and n blocks.
    static std::uint64_t inflated(std::uint64_t blocks) { return (blocks + 1) << 20; }

    // The whole of text as one gzip member, for answers that are compressed and end.
    static std::string compress(const std::string& text) {
        std::string packed(compressBound(static_cast<uLong>(text.size())) + 32, '\0');
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = static_cast<uInt>(packed.size());
        const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
        packed.resize(done ? z.total_out : 0);
        deflateEnd(&z);
        return packed;
    }

private:
    static std::string deflateBlock(z_stream& z, std::vector<unsigned char>& input) {
        std::string out;
        std::vector<unsigned char> buffer(1 << 16);
        z.next_in = input.data();
        z.avail_in = static_cast<uInt>(input.size());
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, Z_FULL_FLUSH);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        return out;
    }
};

}  // namespace testutil
