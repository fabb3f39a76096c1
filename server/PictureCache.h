#pragma once
// Encoded avatar pictures kept by what decides their pixels (the name that picks the colour, and
// the size), so that a picture is drawn and compressed once and every later request for it is a copy
// of bytes. Bounded in bytes: the oldest entries go first when it is full. Thread-safe.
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
    explicit PictureCache(size_t maxBytes = 32 * 1024 * 1024) : _maxBytes(maxBytes) {}

    // The PNG of the avatar of this size with this disc colour; key names what picked the colour.
    std::shared_ptr<const std::string> picture(const std::string& key, int width, int height,
                                               AvatarPainter::Colour disc);

    size_t bytes() const;

private:
    using Entry = std::pair<std::string, std::shared_ptr<const std::string>>;

    size_t _maxBytes;
    mutable std::mutex _mutex;
    std::list<Entry> _order;  // oldest first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    size_t _bytes = 0;
};

}  // namespace hcserver
