// Textures: the window-sized render target of the bloom pass and 2-D texture
// arrays assembled from PNG files, plus the process-wide cache of decoded
// images (each file decoded at most once per run).
#pragma once

#include "engine/render/gl_types.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VOREN {

class VNTexture {
public:
    VNGLuint id = 0;
    // Set by the constructor for every pixel type it is given.
    VNGLenum pixelType = 0;
    VNGLenum internalFormat = 0;
    VNGLenum pixelFormat = 0;

    // Chooses the storage and source formats for a pixel type and channel count.
    VNTexture(VNGLenum pixelType, int channels);
    virtual ~VNTexture();
    VNTexture(const VNTexture&) = delete;
    VNTexture& operator=(const VNTexture&) = delete;
};

class VNTexture2D : public VNTexture {
public:
    using VNTexture::VNTexture;
};

class VNTexture2DArray : public VNTexture {
public:
    using VNTexture::VNTexture;
    std::uint32_t layerCount = 0;
    int levels = 1; // mipmap levels
};

// One decoded image, 8 bits per sample, first row in memory = bottom row of
// the picture. `pixels` is null when the file could not be opened or decoded.
struct VNImage {
    struct PixelFree {
        void operator()(unsigned char* p) const;
    };
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, PixelFree> pixels;
};

// The cached image for `path`, decoded on the first request only.
const VNImage& LoadImage(const std::string& path);
// Decodes the files of `paths` not in the cache yet on worker threads (one
// per core, at most 8) and caches them, so that LoadImage then finds them.
// Only decoding runs off the main thread; GL is never called there.
void DecodeImages(const std::vector<std::string>& paths);
// Frees every cached image (program shutdown, and after each scene's load:
// by then the pictures are in GL textures).
void ClearImageCache();
// Frees the cached images of these files only (a texture remade mid-scene).
void ReleaseImages(const std::vector<std::string>& paths);

// A texture array with layer i holding paths[i], or null. All images must
// share width, height and channel count; an image that cannot be read or a
// mismatch gives no texture and one line naming the file.
// With halved, every picture is first averaged down to half its width and
// height (2 x 2 texels to one, as the first mip level is made): for a texture
// never drawn larger than half its pictures' size, whose largest level would
// never be read, at a quarter of the memory.
// Without mipmaps the array holds its pictures' size only (a quarter less
// memory): for a texture never drawn smaller than its pictures, where no
// level below the first would be read (nor with mip blending, which is then
// a no-op).
std::unique_ptr<VNTexture2DArray> LoadTextureArray(const std::vector<std::string>& paths, bool halved = false,
                                                   bool mipmapped = true);

// Pixels a texture array layer is made from: rows from the bottom, 8 bits a
// sample, not owned.
struct VNPixelsView {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0, channels = 0;
};
// A texture array of these layers (all of the first one's size and channel
// count), or null with one line naming `name` when the driver cannot hold it.
std::unique_ptr<VNTexture2DArray> CreateTextureArray(const std::vector<VNPixelsView>& layers, const std::string& name,
                                                     bool mipmapped);
// The picture at half its width and height (rounded down, at least 1), each
// texel the rounded mean of the 2 x 2 it stands for, as the first mip level
// is made; no pixels when memory runs out.
VNImage HalvedImage(const VNImage& image);
// The picture reduced to width × height (no larger than it) with a bicubic
// filter; no pixels when memory runs out or the size is larger.
VNImage ScaledImage(const VNImage& image, int width, int height);

// Number of mipmap levels a texture array of this size gets: 6, fewer only
// for images too small to have that many.
int TextureArrayLevels(int width, int height);

// Whether reads of a mipmapped texture between two of its levels blend both
// (trilinear, the default of LoadTextureArray) or take the nearer level's
// bilinear read alone: half the texel reads, the same picture where a
// texture is drawn at a whole power of two of its size.
void SetMipBlending(const VNTexture2DArray& texture, bool blend);

// An RGB8 render target of the window's logical size (or the given size):
// one level, linear filtering, clamped to the border.
std::unique_ptr<VNTexture2D> CreateScreenTexture();
std::unique_ptr<VNTexture2D> CreateScreenTexture(int width, int height);

} // namespace VOREN
