#include "server/PictureCache.h"

#include <malloc.h>

#include "server/PngWriter.h"

namespace hcserver {

namespace {

// Pixels drawn since the memory was last given back after which the end of a burst gives it back
// again: a few large pictures' worth, so that pictures drawn one at a time do not each pay for it.
constexpr size_t kTrimAfterPixelBytes = 16 * 1024 * 1024;

// An entry's share of the bookkeeping: its list node, its index node and bucket, and the shared
// text's control block, as the standard library lays them out (rounded up).
constexpr size_t kEntryOverhead = 256;

}  // namespace

std::string PictureCache::fullKey(const std::string& key, int width, int height) {
    return key + "/" + std::to_string(width) + "x" + std::to_string(height);
}

size_t PictureCache::costOf(const Entry& entry) {
    // The key is held twice: in the list and in the index.
    return entry.second->capacity() + 2 * entry.first.capacity() + kEntryOverhead;
}

std::shared_ptr<const std::string> PictureCache::find(const std::string& key, int width, int height) const {
    const std::string full = fullKey(key, width, height);
    std::lock_guard lock(_mutex);
    auto it = _index.find(full);
    return it == _index.end() ? nullptr : it->second->second;
}

std::shared_ptr<const std::string> PictureCache::picture(const std::string& key, int width, int height,
                                                         AvatarPainter::Colour disc) {
    std::string full = fullKey(key, width, height);
    {
        std::lock_guard lock(_mutex);
        if (auto it = _index.find(full); it != _index.end()) return it->second->second;
        ++_drawing;
    }
    // Drawn outside the lock: two threads asking for the same new picture at once both draw it,
    // which costs less than making every other picture wait behind one large drawing.
    const AvatarPainter::Colour figure{240, 236, 228};
    std::shared_ptr<const std::string> png;
    try {
        png = std::make_shared<const std::string>(PngWriter::encode(
            width, height,
            [&](int y, std::uint8_t* row) { AvatarPainter::paintRow(width, height, y, disc, figure, row); }));
    } catch (...) {
        drawn(0);
        throw;
    }
    drawn(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);

    std::lock_guard lock(_mutex);
    if (auto it = _index.find(full); it != _index.end()) return it->second->second;
    _order.emplace_back(std::move(full), png);
    const size_t cost = costOf(_order.back());
    if (cost > _maxBytes) {
        _order.pop_back();
        return png;
    }
    _index.emplace(_order.back().first, std::prev(_order.end()));
    _bytes += cost;
    while (_bytes > _maxBytes && !_order.empty()) {
        _bytes -= costOf(_order.front());
        _index.erase(_order.front().first);
        _order.pop_front();
    }
    return png;
}

void PictureCache::drawn(size_t pixelBytes) {
    bool trim = false;
    {
        std::lock_guard lock(_mutex);
        --_drawing;
        _drawnSinceTrim += pixelBytes;
        if (_drawing == 0 && _drawnSinceTrim >= kTrimAfterPixelBytes) {
            trim = true;
            _drawnSinceTrim = 0;
        }
    }
    if (trim) malloc_trim(0);
}

size_t PictureCache::bytes() const {
    std::lock_guard lock(_mutex);
    return _bytes;
}

}  // namespace hcserver
