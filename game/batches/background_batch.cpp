// Scrolling background layers and still pictures.
#include "game/batches/background_batch.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/clock.hpp"
#include "engine/render/draw_state.hpp"
#include "engine/render/quad_draw.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/renderer.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Scrolling layers are drawn near their pictures' size: at a render scale of
// one half or less that is half their size at most, held halved (the 2 x 2
// mean, the first mip level); at three quarters, layers no wider than the
// screen are held at three quarters of their size (ScaledImage) and read
// texel for texel, where the whole picture would be read at every 1 1/3
// texels. Anything else is held at its size.
float StoredScaleAt(const VNRenderQuality& quality, bool scroll, bool mipmapped) {
    if (!scroll || quality.scale > 0.75f) return 1.0f;
    if (quality.scale <= 0.5f) return 0.5f;
    return mipmapped ? 1.0f : 0.75f;
}

// A scrolling layer spans the screen's width. Its picture no wider than the
// game's logical screen is then never drawn smaller than itself at full
// scale, and at 75 % the first level is the nearest; at one half it is held
// halved. No level below the first is ever read: no mipmaps, a quarter less
// memory and the same pixels. Anything else (a still picture, or a wider
// one) keeps them.
bool MipmappedAt(const std::vector<std::string>& paths, bool scroll) {
    if (!scroll || paths.empty() || !rendererSystem.Initialised()) return true;
    DecodeImages(paths);
    const VNImage& first = LoadImage(paths.front());
    return first.width > rendererSystem.width;
}

// What a layer's picture covers. Scrolling layers are drawn near their own
// size, where a read reaches at most a few texels around; a still picture
// may be drawn at any size, so it keeps its whole quad.
DYLayerCover CoverOf(const std::string& path, bool scroll, bool mipmapped) {
    DYLayerCover whole;
    whole.rects.push_back({});
    if (!scroll) return whole;
    const VNImage& image = LoadImage(path);
    if (!image.pixels) return whole;
    // Held near its size (whole, at three quarters or halved), a layer's
    // texel reaches the screen within 4 texels of itself: the bilinear read
    // and the reduction's filter. A smaller mip level reaches further. Bands
    // of 128 texels at most pack into pages lower than the picture.
    if (mipmapped) return MeasureLayerCover(image.pixels.get(), image.width, image.height, image.channels, 16, 16);
    return MeasureLayerCover(image.pixels.get(), image.width, image.height, image.channels, 8, 4, 128);
}

// Mipmapped layers stay whole, as their smaller levels would blend across
// the pieces' borders. A piece read from a page may land a hair apart from
// the whole picture's read (a step of 1/255 on a rare pixel, as the pieces'
// edges already show there), at every quality, Full too.
bool PackedAt(bool scroll, bool mipmapped, bool packs) { return packs && scroll && !mipmapped; }

} // namespace

DYBackgroundBatch::DYBackgroundBatch(const std::vector<std::string>& paths, bool scroll_)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "bgscroll_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "bgscroll_fs.glsl")),
      scroll(scroll_),
      layerCount(static_cast<float>(paths.size())),
      paths(paths),
      mipmapped(MipmappedAt(paths, scroll_)) {
    instanceCapacity = kSlots;
    std::size_t mostRects = 1;
    covers.reserve(paths.size());
    for (const std::string& path : paths) {
        covers.push_back(CoverOf(path, scroll, mipmapped));
        mostRects = std::max(mostRects, covers.back().rects.size());
    }
    MakeTextures(CurrentRenderQuality());
    if (!textures) covers.clear();
    tileCapacity = static_cast<std::uint32_t>(kSlots * 2 * mostRects);
    vertexArray = CreateInstancedQuadVertexArray({1, 4, 1, 1, 4});
    models = CreateModelMatrixBuffer(tileCapacity);
    layers = CreateInstanceBuffer(2, tileCapacity, 1);
    rects = CreateInstanceBuffer(3, tileCapacity, 4);
    wraps = CreateInstanceBuffer(4, tileCapacity, 1);
    pages = CreateInstanceBuffer(5, tileCapacity, 1);
    maps = CreateInstanceBuffer(6, tileCapacity, 4);
}

void DYBackgroundBatch::KeepTexturesForQuality() {
    const VNRenderQuality quality = CurrentRenderQuality();
    if (!textures ||
        (StoredScaleAt(quality, scroll, mipmapped) == storedScale && PackedAt(scroll, mipmapped, packs) == packWanted))
        return;
    // Remade once when the scale the pictures are held at changes, as the
    // renderer's targets are; the pictures are decoded again and not kept.
    MakeTextures(quality);
    ReleaseImages(paths);
}

void DYBackgroundBatch::MakeTextures(const VNRenderQuality& quality) {
    const float scale = StoredScaleAt(quality, scroll, mipmapped);
    const bool pack = PackedAt(scroll, mipmapped, packs);
    std::unique_ptr<VNTexture2DArray> made;
    if (pack || (scale != 1.0f && scale != 0.5f)) {
        // Pictures of the batch's own: packed, or at three quarters.
        std::vector<VNImage> resized;
        const std::vector<DYLayerPicture> pictures = StoredPictures(scale, resized);
        if (!pictures.empty() && pack) made = MakePacked(pictures);
        if (!pictures.empty() && !made) {
            std::vector<VNPixelsView> views;
            for (const DYLayerPicture& p : pictures) views.push_back({p.pixels, p.width, p.height, p.channels});
            made = CreateTextureArray(views, paths.front(), mipmapped);
            if (made) pieces.clear();
        }
    }
    if (!made) {
        made = LoadTextureArray(paths, scale == 0.5f, mipmapped);
        if (made) pieces.clear();
    }
    if (!made) return; // what it had stays, with the state it was made in
    textures = std::move(made);
    storedScale = scale;
    halved = scale == 0.5f;
    packWanted = pack;
    mipsBlended = true;
}

std::vector<DYLayerPicture> DYBackgroundBatch::StoredPictures(float scale, std::vector<VNImage>& resized) {
    if (paths.empty()) return {};
    DecodeImages(paths);
    resized.clear();
    resized.reserve(paths.size());
    std::vector<DYLayerPicture> pictures;
    const VNImage& first = LoadImage(paths.front());
    for (const std::string& path : paths) {
        const VNImage* image = &LoadImage(path);
        // One that cannot be read, or of another size or channel count than
        // the first: LoadTextureArray refuses the set and names the file.
        if (!image->pixels || image->width != first.width || image->height != first.height ||
            image->channels != first.channels)
            return {};
        if (scale == 0.5f) {
            resized.push_back(HalvedImage(*image));
        } else if (scale != 1.0f) {
            resized.push_back(ScaledImage(*image, static_cast<int>(std::lround(image->width * scale)),
                                          static_cast<int>(std::lround(image->height * scale))));
        }
        if (scale != 1.0f) {
            image = &resized.back();
            if (!image->pixels) return {};
        }
        pictures.push_back({image->pixels.get(), image->width, image->height, image->channels});
    }
    return pictures;
}

std::unique_ptr<VNTexture2DArray> DYBackgroundBatch::MakePacked(const std::vector<DYLayerPicture>& pictures) {
    DYPackedLayers packed = PackLayers(pictures, covers);
    // Held whole where packing would not take fewer texels.
    const auto texels = [](std::size_t layers, int width, int height) {
        return layers * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    };
    if (packed.pages.empty() || texels(packed.pages.size(), packed.pageWidth, packed.pageHeight) >=
                                    texels(pictures.size(), pictures.front().width, pictures.front().height))
        return nullptr;
    std::vector<VNPixelsView> views;
    for (const auto& page : packed.pages)
        views.push_back({page.data(), packed.pageWidth, packed.pageHeight, packed.channels});
    auto texture = CreateTextureArray(views, paths.front(), false);
    if (!texture) return nullptr;
    pieces = std::move(packed.pieces);
    storedWidth = pictures.front().width;
    storedHeight = pictures.front().height;
    pageWidth = packed.pageWidth;
    pageHeight = packed.pageHeight;
    return texture;
}

void DYBackgroundBatch::AddInstance(EntityID entity) {
    if (instanceCount == 0) {
        tileCount = opaqueTiles = 0;
        // The instances are laid out for the array as it will be drawn.
        KeepTexturesForQuality();
    }
    if (!models || !layers || !rects || !wraps || !pages || !maps) return;
    const float layer = EntitySpriteLayer(entity);
    const auto index = static_cast<std::size_t>(std::max(layer, 0.0f));
    if (index >= covers.size()) return;
    const DYLayerCover& cover = covers[index];
    const bool leadingOpaque = cover.opaque && opaqueTiles == tileCount;
    // Held whole, a layer is read where it stands: its own texture layer,
    // the picture's coordinates unchanged (exactly: times 1, plus 0).
    const auto add =
        [&](const DYCoverRect& rect, float wrap, float page = -1.0f, const vec4& map = vec4(1.0f, 1.0f, 0.0f, 0.0f)) {
        if (tileCount >= tileCapacity) return;
        WriteModelMatrix(models, tileCount, entity);
        layers.As<float>()[tileCount] = layer;
        float* r = rects.As<float>() + static_cast<std::size_t>(tileCount) * 4;
        r[0] = rect.u0, r[1] = rect.v0, r[2] = rect.u1, r[3] = rect.v1;
        wraps.As<float>()[tileCount] = wrap;
        pages.As<float>()[tileCount] = page < 0.0f ? layer : page;
        float* m = maps.As<float>() + static_cast<std::size_t>(tileCount) * 4;
        m[0] = map.x, m[1] = map.y, m[2] = map.z, m[3] = map.w;
        ++tileCount;
        if (leadingOpaque) ++opaqueTiles;
    };
    if (!pieces.empty()) {
        // Packed: every rectangle, whole pictures too, is read from its
        // piece. The fragment stage's picture coordinate (the wrapped copy's
        // one more than the picture's) becomes the page's.
        if (index >= pieces.size()) return;
        const float sx = static_cast<float>(storedWidth) / static_cast<float>(pageWidth);
        const float sy = static_cast<float>(storedHeight) / static_cast<float>(pageHeight);
        for (float copy : {0.0f, 1.0f})
            for (std::size_t i = 0; i < cover.rects.size() && i < pieces[index].size(); ++i) {
                const DYPackedPiece& piece = pieces[index][i];
                if (piece.width == 0 || piece.height == 0) continue;
                const float shiftX =
                    static_cast<float>(piece.pageX - piece.x) / static_cast<float>(pageWidth) - copy * sx;
                const float shiftY = static_cast<float>(piece.pageY - piece.y) / static_cast<float>(pageHeight);
                add(cover.rects[i], copy, static_cast<float>(piece.page), vec4(sx, sy, shiftX, shiftY));
            }
        return;
    }
    // Held whole: the rectangles' edges interpolate the picture's coordinates
    // a hair differently from the whole quad's (a step of 1/255 on a rare
    // pixel), so at full quality such a layer keeps its whole quad; so does a
    // picture that is one whole rectangle anyway.
    const bool whole = cover.rects.size() == 1 && cover.rects.front() == DYCoverRect{};
    if (whole || CurrentRenderQuality().bloom == VNBloomKind::Full) {
        add({}, -1.0f);
        return;
    }
    for (float copy : {0.0f, 1.0f})
        for (const DYCoverRect& rect : cover.rects) add(rect, copy);
}

void DYBackgroundBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || tileCount == 0) return;
    // Below the full quality the layers are read from the nearer mip level
    // alone: drawn at half size (Low) they sit on level 1, where a blend with
    // level 2 only doubles the texel reads (a third of the batch's time on a
    // software renderer), and at 75 % the sharper level 0 is closer to the
    // full picture than a blend. Full keeps its reads and its picture.
    const VNRenderQuality quality = CurrentRenderQuality();
    const bool blend = quality.bloom == VNBloomKind::Full;
    if (textures && blend != mipsBlended) {
        SetMipBlending(*textures, blend);
        mipsBlended = blend;
    }
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, textures.get());
    fragmentProgram->SetFloat("numBGs", layerCount);
    vertexProgram->SetFloat("numBGs", layerCount);
    vertexProgram->SetFloat("elapsedTime", scroll ? gameTime : 0.0f);
    BindCamera(cameraBuffer);

    vertexArray->Bind();
    vertexArray->BindVertexBuffer(*quad.vertices);
    for (const auto* buffer : {models.buffer.get(), layers.buffer.get(), rects.buffer.get(), wraps.buffer.get(),
                               pages.buffer.get(), maps.buffer.get()})
        vertexArray->BindVertexBuffer(*buffer);
    quad.elements->Bind();
    const auto draw = [&](std::uint32_t first, std::uint32_t count) {
        if (count == 0) return;
        DrawQuadInstances(count, first);
    };
    // An opaque picture drawn first replaces what is under it: blending it
    // would read the targets only to multiply them by zero.
    if (opaqueTiles > 0 && BlendingEnabled()) {
        SetBlending(false);
        draw(0, opaqueTiles);
        SetBlending(true);
    } else {
        draw(0, opaqueTiles);
    }
    draw(opaqueTiles, tileCount - opaqueTiles);
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
