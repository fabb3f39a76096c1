#include "server/PictureCache.h"

#include "server/PngWriter.h"

namespace hcserver {

std::shared_ptr<const std::string> PictureCache::picture(const std::string& key, int width, int height,
                                                         AvatarPainter::Colour disc) {
    const std::string full = key + "/" + std::to_string(width) + "x" + std::to_string(height);
    {
        std::lock_guard lock(_mutex);
        if (auto it = _index.find(full); it != _index.end()) return it->second->second;
    }
    // Drawn outside the lock: two threads asking for the same new picture at once both draw it,
    // which costs less than making every other picture wait behind one large drawing.
    const AvatarPainter::Colour figure{240, 236, 228};
    auto png = std::make_shared<const std::string>(
        PngWriter::encode(width, height, AvatarPainter::paint(width, height, disc, figure)));
    std::lock_guard lock(_mutex);
    if (auto it = _index.find(full); it != _index.end()) return it->second->second;
    if (png->size() > _maxBytes) return png;
    _order.emplace_back(full, png);
    _index.emplace(full, std::prev(_order.end()));
    _bytes += png->size();
    while (_bytes > _maxBytes && !_order.empty()) {
        _bytes -= _order.front().second->size();
        _index.erase(_order.front().first);
        _order.pop_front();
    }
    return png;
}

size_t PictureCache::bytes() const {
    std::lock_guard lock(_mutex);
    return _bytes;
}

}  // namespace hcserver
