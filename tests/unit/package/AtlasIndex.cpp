/*
 * Reads the XML files below a package folder and indexes the texture atlases among them: page
 * sizes by atlas name and regions by region name. The constructor does all the work, passing each
 * atlas document to addAtlas, which measures the picture and checks the regions against it. Faults
 * are gathered as text instead of stopping the scan, so one run reports them all.
 */
#include "AtlasIndex.h"

#include <cctype>
#include <filesystem>

namespace hctest {

namespace fs = std::filesystem;

std::string assetName(const std::string& fileName)
{
    // With no separator the search gives npos, and adding 1 wraps it to 0, so the whole name is
    // kept.
    std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
    std::string out;
    // Stops at the first other character: "img/cards-1.png" gives "cards-1".
    for (const char c : base) {
        // std::isalnum is undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0 && c != '_' && c != '-' && std::isspace(u) == 0) {
            break;
        }
        out += c;
    }
    return out;
}

AtlasIndex::AtlasIndex(const PackageDir& package, const std::string& folder)
{
    for (const auto& file : package.filesBelow(folder)) {
        if (fs::path(file).extension() != ".xml") {
            continue;
        }
        pugi::xml_document doc;
        std::string why;
        if (!PackageDir::parse(package.path(file), doc, why)) {
            _problems.push_back(file + ": " + why);
            continue;
        }
        if (std::string(doc.document_element().name()) == "TextureAtlas") {
            addAtlas(package, file, doc.document_element());
        }
    }
}

void AtlasIndex::addAtlas(const PackageDir& package, const std::string& file, const pugi::xml_node& root)
{
    const std::string image = root.attribute("imagePath").as_string();
    const fs::path picture = package.path(file).parent_path() / image;
    const auto size = PackageDir::pngSize(picture);
    const std::string atlas = assetName(image);
    if (!size) {
        _problems.push_back(file + ": its picture '" + image + "' is missing or not a PNG");
        return;
    }
    if (_pages.count(atlas) != 0) {
        _problems.push_back(file + ": a second atlas named '" + atlas + "'");
        return;
    }
    _pages[atlas] = *size;
    for (const auto& sub : root.children("SubTexture")) {
        // A missing attribute reads as -1 and so fails the range check below.
        AtlasRegion r{atlas, sub.attribute("x").as_int(-1), sub.attribute("y").as_int(-1), sub.attribute("width").as_int(-1),
                      sub.attribute("height").as_int(-1)};
        const std::string name = sub.attribute("name").as_string();
        if (name.empty()) {
            _problems.push_back(file + ": a region without a name");
            continue;
        }
        // On a page 100 wide, x 60 with width 40 just fits; width 41 does not.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > size->width || r.y + r.height > size->height) {
            _problems.push_back(file + ": region '" + name + "' does not lie inside its " + std::to_string(size->width) + " x " +
                                std::to_string(size->height) + " picture");
        }
        // emplace keeps the first region of a name, so the message can tell which atlas holds it.
        if (!_regions.emplace(name, r).second) {
            _problems.push_back(file + ": region '" + name + "' is also in atlas '" + _regions[name].atlas + "'");
        }
    }
}

const AtlasRegion* AtlasIndex::find(const std::string& name) const
{
    // The pointer leads into the map and is valid as long as the index lives.
    const auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : &it->second;
}

} // namespace hctest
