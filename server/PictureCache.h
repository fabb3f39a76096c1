#pragma once
// Encoded avatar pictures kept by what decides their pixels (the name that picks the colour, and
// the size), so that a picture is drawn and compressed once and every later request for it is a copy
// of bytes. Bounded in bytes, counting all it holds for an entry (the file's bytes, the key and the
// bookkeeping around them): the oldest entries go first when it is full. Thread-safe.
//
// Drawing takes memory of its own (a compressor, rows, the growing file) on whichever thread draws,
// and the allocator keeps what those threads freed for their next use. Once a burst of drawing is
// over (nothing is being drawn and enough has been drawn since the last time), that memory is given
// back to the system.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/AvatarPainter.h"

namespace hcserver {

class PictureCache {
public:
    static constexpr size_t kDefaultMaxBytes = 32 * 1024 * 1024;

    explicit PictureCache(size_t maxBytes = kDefaultMaxBytes) : _maxBytes(maxBytes) {}

    // The PNG of the avatar of this size with this disc colour; key names what picked the colour.
    std::shared_ptr<const std::string> picture(const std::string& key, int width, int height,
                                               AvatarPainter::Colour disc);
    // The same if it is kept, without drawing it.
    std::shared_ptr<const std::string> find(const std::string& key, int width, int height) const;

    // What the entries hold, by the measure of the bound.
    size_t bytes() const;

private:
    using Entry = std::pair<std::string, std::shared_ptr<const std::string>>;

    static std::string fullKey(const std::string& key, int width, int height);
    static size_t costOf(const Entry& entry);
    void drawn(size_t pixelBytes);

    size_t _maxBytes;
    mutable std::mutex _mutex;
    std::list<Entry> _order;  // oldest first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    size_t _bytes = 0;
    int _drawing = 0;
    size_t _drawnSinceTrim = 0;
};

}  // namespace hcserver
