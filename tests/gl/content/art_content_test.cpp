// Content check for the generated pictures: every picture the catalog and the
// game's code name is in the build's resources folder, decodes, and has the
// canvas its texture arrays need; the art direction's hard rules hold (tinted
// sprites are grey, sky layers opaque, upper layers see-through, scrolling
// layers wrap without a seam).
#include "tools/assetgen/art/catalog.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using assetgen::art::kImages;
using assetgen::art::kTextureArrays;

fs::path ResourcePath(std::string_view file) { return fs::path(DYADRA_RESOURCE_DIR) / std::string(file); }

struct Info {
    int width = 0, height = 0, channels = 0;
};

bool ReadInfo(std::string_view file, Info& info) {
    return stbi_info(ResourcePath(file).string().c_str(), &info.width, &info.height, &info.channels) != 0;
}

struct Pixels {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const { return data.get() + (static_cast<size_t>(y) * width + x) * channels; }
};

Pixels Decode(std::string_view file) {
    Pixels p;
    p.data.reset(stbi_load(ResourcePath(file).string().c_str(), &p.width, &p.height, &p.channels, 0));
    return p;
}

TEST(ArtContent, EveryCataloguedPictureExistsWithItsCanvas) {
    for (const auto& image : kImages) {
        SCOPED_TRACE(std::string(image.file));
        Info info;
        ASSERT_TRUE(ReadInfo(image.file, info)) << "missing or not a PNG: " << ResourcePath(image.file);
        EXPECT_EQ(info.width, image.canvas.width);
        EXPECT_EQ(info.height, image.canvas.height);
        EXPECT_EQ(info.channels, image.canvas.channels);
        // Texture arrays always get six mipmap levels: the larger side must
        // be at least 32 pixels or the storage call is refused.
        EXPECT_GE(std::max(info.width, info.height), 32);
    }
}

TEST(ArtContent, EachTextureArraySharesSizeAndChannels) {
    std::set<std::string_view> catalogued;
    for (const auto& image : kImages) catalogued.insert(image.file);
    std::set<std::string_view> used;
    for (const auto& array : kTextureArrays) {
        SCOPED_TRACE(std::string(array.user));
        ASSERT_FALSE(array.files.empty());
        Info first;
        ASSERT_TRUE(ReadInfo(array.files[0], first)) << array.files[0];
        for (const auto& file : array.files) {
            EXPECT_TRUE(catalogued.count(file)) << file << " is in an array but not in the catalog";
            used.insert(file);
            Info info;
            ASSERT_TRUE(ReadInfo(file, info)) << file;
            EXPECT_EQ(info.width, first.width) << file;
            EXPECT_EQ(info.height, first.height) << file;
            EXPECT_EQ(info.channels, first.channels) << file;
        }
    }
    for (const auto& file : catalogued) EXPECT_TRUE(used.count(file)) << file << " belongs to no texture array";
}

// Every "resources/....png" the engine and game sources mention must be a
// catalogued picture that the build produced.
TEST(ArtContent, EveryPictureTheCodeNamesIsGenerated) {
    std::set<std::string> catalogued;
    for (const auto& image : kImages) catalogued.emplace(image.file);
    // The window icons, drawn by the icon tool beside the desktop icons.
    for (const char* icon : {"Icon_32.png", "Icon_48.png", "Icon_256.png"}) catalogued.emplace(icon);
    const std::regex name(R"(resources/([A-Za-z0-9_\-]+\.png))");
    int mentions = 0;
    for (const char* dir : {"engine", "game", "main.cpp"}) {
        const fs::path root = fs::path(DYADRA_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        std::vector<fs::path> files;
        if (fs::is_regular_file(root)) {
            files.push_back(root);
        } else {
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) files.push_back(e.path());
        }
        for (const auto& path : files) {
            const auto ext = path.extension().string();
            if (ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), name), end; it != end; ++it) {
                const std::string file = (*it)[1].str();
                ++mentions;
                EXPECT_TRUE(catalogued.count(file)) << path << " names " << file << ", which is not drawn";
                EXPECT_TRUE(fs::exists(ResourcePath(file))) << path << " names " << file << ", missing after build";
            }
        }
    }
    RecordProperty("mentions", mentions);
}

// The character batch multiplies its sprites by the polarity colour, so they
// must be drawn in greys: any hue of their own would muddy the tint.
TEST(ArtContent, TintedSpritesAreGrey) {
    for (const auto& file : assetgen::art::layers::kCharacter) {
        SCOPED_TRACE(std::string(file));
        const Pixels p = Decode(file);
        ASSERT_TRUE(p.data);
        ASSERT_EQ(p.channels, 4);
        int coloured = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* px = p.At(x, y);
                if (px[3] < 16) continue;
                const int spread = std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
                if (spread > 6) ++coloured;
            }
        }
        EXPECT_EQ(coloured, 0);
    }
}

// Background layers: the sky (layer 0) is opaque so nothing shows through,
// upper layers are mostly see-through, and every scrolling layer's right
// edge runs on into its left edge.
TEST(ArtContent, BackgroundLayersStackAndWrap) {
    using namespace assetgen::art::layers;
    for (const auto& stage :
         {std::span<const std::string_view>(kStage1Background), std::span<const std::string_view>(kStage2Background),
          std::span<const std::string_view>(kStage3Background)}) {
        for (size_t layer = 0; layer < stage.size(); ++layer) {
            SCOPED_TRACE(std::string(stage[layer]));
            const Pixels p = Decode(stage[layer]);
            ASSERT_TRUE(p.data);
            ASSERT_EQ(p.channels, 4);
            size_t clear = 0, opaque = 0;
            double seam = 0, beside = 0;
            const int w = p.width;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int a = p.At(x, y)[3];
                    clear += a == 0;
                    opaque += a == 255;
                }
                // Compared as seen: colour weighted by alpha.
                auto seen = [&](int x, int c) {
                    const unsigned char* px = p.At(x, y);
                    return c == 3 ? px[3] : px[c] * px[3] / 255.0;
                };
                for (int c = 0; c < 4; ++c) {
                    seam += std::abs(seen(w - 1, c) - seen(0, c));
                    beside += std::max(std::abs(seen(w - 2, c) - seen(w - 1, c)), std::abs(seen(0, c) - seen(1, c)));
                }
            }
            const double pixels = static_cast<double>(p.width) * p.height;
            if (layer == 0) {
                EXPECT_EQ(opaque, static_cast<size_t>(pixels)) << "the sky layer must be opaque";
            } else {
                EXPECT_GT(clear / pixels, 0.3) << "an upper layer must leave the layers behind it visible";
            }
            // Across the wrap the picture changes no more than between the
            // columns either side of it: a seam would stand out from both.
            EXPECT_LE(seam / p.height, 1.5 * beside / p.height + 1.0) << "visible seam where the layer repeats";
        }
    }
}

// The how-to-play page shows the bullets of each polarity in the shape they
// have in play, so it reads without its colours: the circle example's
// bullets are round, the square example's square. A point on a bullet's
// diagonal, inside the square's light body but past the round body's edge,
// is as bright as a point as far out on its axis for a square bullet and
// far darker (the bolt's dark rim) for a round one.
TEST(ArtContent, HowToPlayBulletsHaveTheirPolarityShape) {
    // Page coordinates (1944 x 1134, see tools/assetgen/art/play_pages.cpp):
    // three bullets 62 apart from x = 1290, stepping 14 down, 56 across.
    struct Example {
        const char* polarity;
        double y;
        bool square;
    };
    const Example examples[] = {{"circle", 520, false}, {"square", 700, true}};
    for (const char* file : {"HowToPlay.png", "HowToPlay_Keyless.png"}) {
        const Pixels p = Decode(file);
        ASSERT_TRUE(p.data) << file;
        const double scale = p.width / 1944.0;
        auto grey = [&](double x, double y) {
            const unsigned char* px =
                p.At(static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(y * scale)));
            return (px[0] + px[1] + px[2]) / 3.0;
        };
        for (const Example& e : examples) {
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(std::string(file) + ", " + e.polarity + " bullet " + std::to_string(i));
                const double cx = 1290 + i * 62, cy = e.y + (i - 1) * 14;
                const double d = 9.5; // the light body reaches 11.8 from the centre
                double axis = 0, diagonal = 0;
                for (int sx : {-1, 1}) {
                    for (int sy : {-1, 1}) {
                        diagonal += grey(cx + sx * d, cy + sy * d) / 4;
                        axis += (sx < 0 ? grey(cx + sy * d, cy) : grey(cx, cy + sy * d)) / 4;
                    }
                }
                ASSERT_GT(axis, 60) << "no light bullet body at the example";
                if (e.square) EXPECT_GT(diagonal, 0.8 * axis) << "the square example's bullet is not square";
                else EXPECT_LT(diagonal, 0.5 * axis) << "the circle example's bullet is not round";
            }
        }
    }
}

} // namespace
