#pragma once
// Shared set-up of the asset tests: a temporary application directory, a manual-clock loop with a
// display engine that has its rendering context, a verbose manager that records its trace, and
// writers of small pictures, sounds and documents.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/RecordingSoundManager.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "support/TempDir.h"
#include "utils/AssetManager.h"

namespace assettest {

using Bytes = std::vector<std::uint8_t>;

// Exposes the queue, which the game reaches only through the queue-once manager.
class QueueingAssetManager : public AssetManager {
public:
    using AssetManager::enqueue;
};

using TempDir = testutil::TempDir;

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A PNG of one colour (0xRRGGBB), encoded by SDL_image.
inline Bytes pngBytes(int width, int height, std::uint32_t rgb = 0x3366CC) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    TempDir scratch{"hc-assets"};
    auto file = scratch.path() / "picture.png";
    int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    return rc == 0 ? readFile(file) : Bytes{};
}

// A short PCM WAV tone; SDL_mixer tells formats by their content, so it also decodes from a ".mp3".
inline Bytes wavBytes(double ms = 50) {
    const std::uint32_t rate = 22050;
    auto frames = static_cast<std::uint32_t>(std::lround(ms * rate / 1000.0));
    Bytes out;
    out.reserve(44 + frames * 2);
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v & 0xFFFF));
        put16(static_cast<std::uint16_t>(v >> 16));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * 440 * i / rate))));
    }
    return out;
}

struct Region {
    std::string name;
    int x, y, width, height;
};

inline std::string atlasXml(const std::string& imagePath, const std::vector<Region>& regions) {
    std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">";
    for (const auto& r : regions) {
        xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" +
               std::to_string(r.y) + "\" width=\"" + std::to_string(r.width) + "\" height=\"" +
               std::to_string(r.height) + "\"/>";
    }
    return xml + "</TextureAtlas>";
}

// A one-glyph ("A") BMFont document whose page is file.
inline std::string fontXml(const std::string& face, const std::string& file, int pages = 1) {
    std::string xml =
        "<font><info face=\"" + face + "\" size=\"16\"/><common lineHeight=\"16\" base=\"13\"/><pages>";
    for (int i = 0; i < pages; ++i) xml += "<page id=\"" + std::to_string(i) + "\" file=\"" + file + "\"/>";
    return xml +
           "</pages><chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
           "xoffset=\"0\" "
           "yoffset=\"0\" xadvance=\"9\" page=\"0\"/></chars></font>";
}

class AssetFixture : public ::testing::Test {
protected:
    AssetFixture() {
        loop.makeCurrent();
        root.notifyContextCreated();
        rt::PackageFile::setApplicationDirectory(dir.path());
        assets.init(1, false);
        assets.setVerbose(true);
        assets.setSoundManager(&sounds);
    }
    ~AssetFixture() override { rt::PackageFile::setApplicationDirectory({}); }

    void write(const std::string& relative, const Bytes& bytes) {
        auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& relative, const std::string& text) {
        write(relative, Bytes(text.begin(), text.end()));
    }

    // Starts a load and runs the loop until it has finished or stopped; the reported values. What the
    // stop callback heard is added to stops.
    std::vector<double> loadAll(AssetManager& manager) {
        std::vector<double> reported;
        manager.loadQueue([&reported](double value) { reported.push_back(value); },
                          [this](const AssetManager::LoadError& error) { stops.push_back(error); });
        runWhileLoading(manager);
        return reported;
    }
    void runWhileLoading(AssetManager& manager) {
        for (int frame = 0; frame < 10000 && manager.isLoading(); ++frame) loop.advance(1);
    }

    // The verbose log lines, without their "[AssetManager] " tag, in order.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        const std::string tag = "[AssetManager] ";
        for (const auto& line : traces.lines()) {
            if (line.rfind(tag, 0) == 0) out.push_back(line.substr(tag.size()));
        }
        return out;
    }

    TempDir dir{"hc-assets"};
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::DisplayRoot root{loop, 480, 800};
    rt::TraceCapture traces;
    rt::RecordingSoundManager sounds;
    QueueingAssetManager assets;
    std::vector<AssetManager::LoadError> stops;
};

}  // namespace assettest
