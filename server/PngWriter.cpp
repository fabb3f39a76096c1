#include "server/PngWriter.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace hcserver {

namespace {

void putU32(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// A chunk: its length, type and data, and the CRC of type and data.
void putChunk(std::string& out, const char type[4], const std::string& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    putU32(out, static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt),
                                                   static_cast<uInt>(out.size() - typeAt))));
}

// The image data as one zlib stream, deflated a row at a time. The pictures are flat discs and
// figures, which deflate to a small part of their raw size; level 6 is zlib's own balance of time
// against size.
class RowDeflater {
public:
    RowDeflater() {
        if (deflateInit(&_z, 6) != Z_OK) throw std::runtime_error("cannot compress the picture");
    }
    ~RowDeflater() { deflateEnd(&_z); }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;

    void add(const std::uint8_t* data, size_t size, bool last) {
        _z.next_in = const_cast<Bytef*>(data);
        _z.avail_in = static_cast<uInt>(size);
        int rc = Z_OK;
        do {
            _z.next_out = _buffer.data();
            _z.avail_out = static_cast<uInt>(_buffer.size());
            rc = deflate(&_z, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) throw std::runtime_error("cannot compress the picture");
            _out.append(reinterpret_cast<const char*>(_buffer.data()), _buffer.size() - _z.avail_out);
        } while (_z.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    const std::string& out() const { return _out; }

private:
    z_stream _z{};
    std::vector<Bytef> _buffer = std::vector<Bytef>(16 * 1024);
    std::string _out;
};

}  // namespace

std::string PngWriter::encode(int width, int height, const RowSource& rows) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("picture size below 1");
    std::string ihdr;
    putU32(ihdr, static_cast<std::uint32_t>(width));
    putU32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += static_cast<char>(8);  // bit depth
    ihdr += static_cast<char>(6);  // colour type: RGBA
    ihdr += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

    RowDeflater deflater;
    // Each row starts with filter type 0 (none).
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 4 + 1, 0);
    for (int y = 0; y < height; ++y) {
        row[0] = 0;
        rows(y, row.data() + 1);
        deflater.add(row.data(), row.size(), y + 1 == height);
    }

    // Signature, IHDR, IDAT and IEND: the file's size is known before it is written.
    std::string png;
    png.reserve(8 + (12 + ihdr.size()) + (12 + deflater.out().size()) + 12);
    png.append("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", deflater.out());
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace hcserver
