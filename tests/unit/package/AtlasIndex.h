#pragma once

#include <map>
#include <string>
#include <vector>

#include "PackageDir.h"

namespace hctest {

struct AtlasRegion {
    std::string atlas;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Every TextureAtlas document of one package folder, with its page size and its regions by name.
// Whatever would keep the runtime from building the atlases is collected in problems().
class AtlasIndex {
public:
    AtlasIndex(const PackageDir& package, const std::string& folder);

    const std::map<std::string, AtlasRegion>& regions() const { return _regions; }
    const std::map<std::string, PixelSize>& pages() const { return _pages; }
    const std::vector<std::string>& problems() const { return _problems; }
    const AtlasRegion* find(const std::string& name) const;

private:
    void addAtlas(const PackageDir& package, const std::string& file, const pugi::xml_node& root);

    std::map<std::string, AtlasRegion> _regions;
    std::map<std::string, PixelSize> _pages;
    std::vector<std::string> _problems;
};

// The base name the asset queue gives a packaged file: the run of name characters after the folder.
std::string assetName(const std::string& fileName);

} // namespace hctest
