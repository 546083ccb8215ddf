// Textures, the image cache and texture-array assembly.
#include "engine/render/texture.hpp"

#include <epoxy/gl.h>

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>

namespace VOREN {

// Picks GL formats, decodes PNG files into a cache kept for the whole process, and builds textures
// from them. LoadTextureArray drives most of it: DecodeImages fills the cache on several threads,
// LoadImage hands out references into it, the pictures are checked against each other and the
// driver's limits, and only then is a GL texture made and filled. The cache has no lock, so the
// functions that touch it must not run at the same time; worker threads only write to their own
// result slots. References from LoadImage last until ClearImageCache or ReleaseImages drops the
// entry.
VNTexture::VNTexture(GLenum type, int channels) : pixelType(type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
        switch (channels) {
        case 1:
            internalFormat = GL_R8;
            pixelFormat = GL_RED;
            break;
        case 2:
            internalFormat = GL_RG8;
            pixelFormat = GL_RG;
            break;
        case 3:
            internalFormat = GL_RGB8;
            pixelFormat = GL_RGB;
            break;
        default:
            internalFormat = GL_RGBA8;
            pixelFormat = GL_RGBA;
            break;
        }
        break;
    case GL_UNSIGNED_SHORT:
        switch (channels) {
        case 2:
            internalFormat = GL_RG16;
            pixelFormat = GL_RG;
            break;
        case 4:
            internalFormat = GL_RGBA16;
            pixelFormat = GL_RGBA;
            break;
        default:
            internalFormat = GL_R16;
            pixelFormat = GL_RED;
            break;
        }
        break;
    // The channel count plays no part here: float textures have a single red channel.
    case GL_FLOAT:
        internalFormat = GL_R16F;
        pixelFormat = GL_RED;
        break;
    // An unknown type is replaced in pixelType as well, so that the type and the two formats still
    // describe the same pixels.
    default:
        pixelType = GL_UNSIGNED_BYTE;
        internalFormat = GL_RGBA8;
        pixelFormat = GL_RGBA;
        break;
    }
}

VNTexture::~VNTexture() {
    if (id != 0) glDeleteTextures(1, &id);
}

// Halved fills its pixels with std::malloc and hands them to this same deleter, which works
// because stb_image is built with its default allocator. A different allocator for either one has
// to be matched in the other.
void VNImage::PixelFree::operator()(unsigned char* p) const { stbi_image_free(p); }

namespace {
// A std::map does not move its elements when others are added, so the references LoadImage returns
// and the pointers LoadTextureArray collects stay valid while more images are cached.
std::map<std::string, VNImage>& ImageCache() {
    static std::map<std::string, VNImage> cache;
    return cache;
}

// Every picture of the game is a PNG. The decoder guesses the format from the
// bytes, and some of its other readers never end on a truncated file, so
// anything that does not begin with the PNG signature is refused unread.
bool StartsWithPngSignature(std::FILE* file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[sizeof kSignature] = {};
    const bool png =
        std::fread(head, 1, sizeof head, file) == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
    // The check has consumed eight bytes and the decoder starts at the current position, so the
    // file is rewound first. A file shorter than the signature fails the read count and is
    // refused.
    return std::fseek(file, 0, SEEK_SET) == 0 && png;
}

// Grey pictures are stored as one (grey) or two (grey, alpha) channels; read
// as they are they would show red, or red and green.
void SwizzleGrey(GLuint texture, int channels) {
    // One channel reads as (grey, grey, grey, 1). With two, a stored pair (200, 128) reads as
    // (200, 200, 200, 128). Three and four channels keep GL's default order.
    if (channels == 1) {
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTextureParameteriv(texture, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else if (channels == 2) {
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
        glTextureParameteriv(texture, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

// Runs on worker threads, so it must touch neither the cache nor GL. The last argument to the
// decoder, 0, keeps the file's own channel count, which later selects the texture format.
VNImage DecodeImage(const std::string& path) {
    VNImage image;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        if (StartsWithPngSignature(file))
            image.pixels.reset(stbi_load_from_file(file, &image.width, &image.height, &image.channels, 0));
        std::fclose(file);
    }
    // A null pixel pointer thus comes with zero sizes, whatever the decoder wrote before it
    // failed.
    if (!image.pixels) image.width = image.height = image.channels = 0;
    return image;
}
} // namespace

const VNImage& LoadImage(const std::string& path) {
    auto& cache = ImageCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A failed decode is cached too, as an image with null pixels, so a bad path is not tried
    // again until its entry is released or the cache is cleared.
    return cache.emplace(path, DecodeImage(path)).first->second;
}

void DecodeImages(const std::vector<std::string>& paths) {
    auto& cache = ImageCache();
    std::vector<std::string> missing;
    // Repeated paths are dropped as well as cached ones, so that no file is decoded twice in one
    // call.
    for (const std::string& path : paths)
        if (!cache.contains(path) && std::find(missing.begin(), missing.end(), path) == missing.end())
            missing.push_back(path);
    if (missing.size() < 2) return; // LoadImage does one as quickly

    // Sized before any thread starts, so the vector never reallocates and each thread can write
    // its own elements without a lock.
    std::vector<VNImage> decoded(missing.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // fetch_add gives each index to one thread only. With three files the threads draw 0, 1
        // and 2 between them, and a thread that draws 3 or more stops.
        for (std::size_t i; (i = next.fetch_add(1)) < missing.size();) decoded[i] = DecodeImage(missing[i]);
    };
    // hardware_concurrency may return 0 when the count is unknown; at least one core is assumed,
    // which keeps the subtraction below from wrapping around.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread counts as one of the decoders, hence the minus one: 20 files on 16 cores
    // give 7 extra threads, and two files on one core give none.
    const std::size_t workers = std::min<std::size_t>({missing.size(), cores, 8}) - 1;
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(work);
    work(); // the main thread decodes too
    // The results may be read only after every worker has finished; the cache is then filled by
    // the calling thread alone.
    for (std::thread& t : pool) t.join();
    for (std::size_t i = 0; i < missing.size(); ++i) cache.emplace(missing[i], std::move(decoded[i]));
}

void ClearImageCache() { ImageCache().clear(); }

// Paths that are not cached are ignored. Any reference or pointer to a released image is invalid
// afterwards.
void ReleaseImages(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) ImageCache().erase(path);
}

namespace {
// `in` (width × height × channels) at half its width and height into `out`,
// each texel the rounded mean of the 2 x 2 it stands for; an odd last row or
// column is averaged with its own copy.
void HalvePixels(const unsigned char* in, int width, int height, int channels, unsigned char* out) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    const std::size_t c = static_cast<std::size_t>(channels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * c;
    for (int y = 0; y < halfHeight; ++y) {
        const unsigned char* row0 = in + static_cast<std::size_t>(std::min(2 * y, height - 1)) * rowBytes;
        const unsigned char* row1 = in + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * rowBytes;
        unsigned char* dst = out + static_cast<std::size_t>(y) * halfWidth * c;
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t x0 = static_cast<std::size_t>(std::min(2 * x, width - 1)) * c;
            const std::size_t x1 = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * c;
            for (std::size_t k = 0; k < c; ++k)
                dst[static_cast<std::size_t>(x) * c + k] =
                    static_cast<unsigned char>((row0[x0 + k] + row0[x1 + k] + row1[x0 + k] + row1[x1 + k] + 2) / 4);
        }
    }
}
} // namespace

VNImage HalvedImage(const VNImage& image) {
    VNImage half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.channels = image.channels;
    auto* out = static_cast<unsigned char*>(
        std::malloc(static_cast<std::size_t>(half.width) * half.height * static_cast<std::size_t>(image.channels)));
    if (out == nullptr) return VNImage{};
    HalvePixels(image.pixels.get(), image.width, image.height, image.channels, out);
    half.pixels.reset(out);
    return half;
}

namespace {
// For each texel of a row (or column) of `to` texels made from `from`: the
// first texel it reads and the weights of those from there, adding up to 1.
// Catmull-Rom's cubic stretched over the texels each new one stands for (as
// an image editor's bicubic reduction): a box filter left the layers
// visibly softer than reading the whole picture. Past the edges the edge
// texel repeats.
struct VNCoverage {
    int first = 0;
    std::vector<float> weights;
};
std::vector<VNCoverage> DownscaleWeights(int from, int to) {
    const auto cubic = [](double x) {
        x = std::abs(x);
        if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
        if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
        return 0.0;
    };
    std::vector<VNCoverage> cover(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * step;
        const int k0 = static_cast<int>(std::floor(centre - 2.0 * step));
        const int k1 = static_cast<int>(std::ceil(centre + 2.0 * step));
        const int first = std::clamp(k0, 0, from - 1), last = std::clamp(k1, 0, from - 1);
        std::vector<double> w(static_cast<std::size_t>(last - first + 1), 0.0);
        double total = 0.0;
        for (int k = k0; k <= k1; ++k) {
            const double weight = cubic((k + 0.5 - centre) / step);
            w[static_cast<std::size_t>(std::clamp(k, 0, from - 1) - first)] += weight;
            total += weight;
        }
        VNCoverage& c = cover[static_cast<std::size_t>(i)];
        c.first = first;
        for (double weight : w) c.weights.push_back(static_cast<float>(weight / total));
    }
    return cover;
}
} // namespace

VNImage ScaledImage(const VNImage& image, int width, int height) {
    if (!image.pixels || width <= 0 || height <= 0 || width > image.width || height > image.height) return VNImage{};
    const std::size_t c = static_cast<std::size_t>(image.channels);
    const std::vector<VNCoverage> across = DownscaleWeights(image.width, width),
                                  down = DownscaleWeights(image.height, height);
    // Across first, into floats, then down.
    std::vector<float> rows(static_cast<std::size_t>(width) * image.height * c);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* in = image.pixels.get() + static_cast<std::size_t>(y) * image.width * c;
        float* out = rows.data() + static_cast<std::size_t>(y) * width * c;
        for (int x = 0; x < width; ++x) {
            const VNCoverage& cover = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < c; ++k) {
                float sum = 0.0f;
                for (std::size_t j = 0; j < cover.weights.size(); ++j)
                    sum += cover.weights[j] * in[(static_cast<std::size_t>(cover.first) + j) * c + k];
                out[static_cast<std::size_t>(x) * c + k] = sum;
            }
        }
    }
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * c));
    if (out == nullptr) return VNImage{};
    for (int y = 0; y < height; ++y) {
        const VNCoverage& cover = down[static_cast<std::size_t>(y)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * c; ++i) {
            float sum = 0.0f;
            for (std::size_t j = 0; j < cover.weights.size(); ++j)
                sum += cover.weights[j] * rows[(static_cast<std::size_t>(cover.first) + j) * width * c + i];
            out[static_cast<std::size_t>(y) * width * c + i] =
                static_cast<unsigned char>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    VNImage scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.channels = image.channels;
    scaled.pixels.reset(out);
    return scaled;
}

int TextureArrayLevels(int width, int height) {
    int levels = 1;
    // Follows the longer side. At 64 the count reaches six while size is 4 and the cap ends the
    // loop; 8x2 passes 8, 4 and 2 and gets four levels; 1x1 gets one.
    for (int size = width > height ? width : height; size > 1 && levels < 6; size /= 2) ++levels;
    return levels;
}

std::unique_ptr<VNTexture2DArray> LoadTextureArray(const std::vector<std::string>& paths, bool halved, bool mipmapped) {
    if (paths.empty()) {
        std::cerr << "Texture array not built: no image files given\n";
        return nullptr;
    }
    DecodeImages(paths);
    std::vector<const VNImage*> images;
    images.reserve(paths.size());
    for (const std::string& path : paths) {
        const VNImage& image = LoadImage(path);
        if (!image.pixels) {
            std::cerr << "Texture array not built: could not open or decode image file " << path << '\n';
            return nullptr;
        }
        const VNImage* first = images.empty() ? &image : images.front();
        if (image.width != first->width || image.height != first->height || image.channels != first->channels) {
            std::cerr << "Texture array not built: image file " << path << " is " << image.width << "x" << image.height
                      << " with " << image.channels << " channels, but " << paths.front() << " is " << first->width
                      << "x" << first->height << " with " << first->channels << '\n';
            return nullptr;
        }
        images.push_back(&image);
    }
    std::vector<VNImage> halves;
    if (halved) {
        halves.reserve(images.size());
        for (const VNImage* image : images) {
            halves.push_back(HalvedImage(*image));
            if (!halves.back().pixels) {
                std::cerr << "Texture array not built: out of memory halving image file " << paths.front() << '\n';
                return nullptr;
            }
        }
        for (std::size_t i = 0; i < images.size(); ++i) images[i] = &halves[i];
    }

    // Past the layer limit, the file that would not fit is the one to name.
    GLint maxLayers = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    if (images.size() > static_cast<std::size_t>(maxLayers)) {
        std::cerr << "Texture array not built: image file " << paths[static_cast<std::size_t>(maxLayers)]
                  << " would be layer " << maxLayers + 1 << ", past this GPU's limit of " << maxLayers << " layers\n";
        return nullptr;
    }
    std::vector<VNPixelsView> layers;
    layers.reserve(images.size());
    for (const VNImage* image : images)
        layers.push_back({image->pixels.get(), image->width, image->height, image->channels});
    return CreateTextureArray(layers, paths.front(), mipmapped);
}

std::unique_ptr<VNTexture2DArray> CreateTextureArray(const std::vector<VNPixelsView>& layers, const std::string& name,
                                                     bool mipmapped) {
    if (layers.empty()) return nullptr;
    // Beyond the driver's limits GL only raises an error that names no file.
    GLint maxSize = 0, maxLayers = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    const VNPixelsView& first = layers.front();
    for (const VNPixelsView& layer : layers)
        if (!layer.pixels || layer.width != first.width || layer.height != first.height ||
            layer.channels != first.channels) {
            std::cerr << "Texture array not built: the layers made from " << name << " differ in size or channels\n";
            return nullptr;
        }
    if (first.width > maxSize || first.height > maxSize) {
        std::cerr << "Texture array not built: image file " << name << " is " << first.width << "x" << first.height
                  << ", larger than this GPU's limit of " << maxSize << "x" << maxSize << '\n';
        return nullptr;
    }
    if (layers.size() > static_cast<std::size_t>(maxLayers)) {
        std::cerr << "Texture array not built: " << name << " and the pictures after it would need " << layers.size()
                  << " layers, past this GPU's limit of " << maxLayers << " layers\n";
        return nullptr;
    }

    auto texture = std::make_unique<VNTexture2DArray>(GL_UNSIGNED_BYTE, first.channels);
    glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &texture->id);
    // Six levels always, unless the picture is too small for them: asking
    // for more levels than a 1x1 texture has is an error and leaves no storage.
    texture->levels = mipmapped ? TextureArrayLevels(first.width, first.height) : 1;
    glTextureStorage3D(texture->id, texture->levels, texture->internalFormat, first.width, first.height,
                       static_cast<GLsizei>(layers.size()));
    texture->layerCount = static_cast<std::uint32_t>(layers.size());

    // Rows of 1-, 2- and 3-channel pictures are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t layer = 0; layer < layers.size(); ++layer)
        glTextureSubImage3D(texture->id, 0, 0, 0, static_cast<GLint>(layer), first.width, first.height, 1,
                            texture->pixelFormat, texture->pixelType, layers[layer].pixels);

    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // One level: minified reads are the same bilinear reads of it, without
    // the software renderer working out a level for every fragment.
    glTextureParameteri(texture->id, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTextureParameteri(texture->id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SwizzleGrey(texture->id, first.channels);
    // The smaller levels are made here, each from the one above as the 2 x 2
    // mean of its texels, rather than by glGenerateTextureMipmap: the
    // software renderer keeps a texture whose levels it made itself (and
    // the programs it made them with) long after the texture is deleted,
    // 5.7 MB for the main menu's buttons held all through the next scene.
    std::vector<unsigned char> above, below;
    for (std::size_t layer = 0; layer < layers.size() && texture->levels > 1; ++layer) {
        const int c = first.channels;
        int w = first.width, h = first.height;
        const unsigned char* source = layers[layer].pixels;
        for (int level = 1; level < texture->levels; ++level) {
            const int halfWidth = std::max(1, w / 2), halfHeight = std::max(1, h / 2);
            below.resize(static_cast<std::size_t>(halfWidth) * halfHeight * static_cast<std::size_t>(c));
            HalvePixels(source, w, h, c, below.data());
            glTextureSubImage3D(texture->id, level, 0, 0, static_cast<GLint>(layer), halfWidth, halfHeight, 1,
                                texture->pixelFormat, texture->pixelType, below.data());
            std::swap(above, below);
            source = above.data();
            w = halfWidth;
            h = halfHeight;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

void SetMipBlending(const VNTexture2DArray& texture, bool blend) {
    // A single-level texture keeps the plain linear filter it was given when built.
    if (texture.levels <= 1) return;
    glTextureParameteri(texture.id, GL_TEXTURE_MIN_FILTER, blend ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

std::unique_ptr<VNTexture2D> CreateScreenTexture(int width, int height) {
    // Three 8-bit channels make the constructor choose GL_RGB8, the same format the storage below
    // is given.
    auto texture = std::make_unique<VNTexture2D>(GL_UNSIGNED_BYTE, 3);
    glCreateTextures(GL_TEXTURE_2D, 1, &texture->id);
    glTextureStorage2D(texture->id, 1, GL_RGB8, width, height);
    glTextureParameteri(texture->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTextureParameteri(texture->id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Reads beyond the edges return the border colour instead of wrapping round to the opposite
    // side.
    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    return texture;
}

} // namespace VOREN
