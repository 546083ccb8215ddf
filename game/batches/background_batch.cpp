// Scrolling background layers and still pictures.
#include "game/batches/background_batch.hpp"

#include <epoxy/gl.h>

#include <algorithm>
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
// one half or less that is half their size at most.
bool HalvedAt(const VNRenderQuality& quality, bool scroll) { return scroll && quality.scale <= 0.5f; }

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
DYLayerCover CoverOf(const std::string& path, bool scroll) {
    DYLayerCover whole;
    whole.rects.push_back({});
    if (!scroll) return whole;
    const VNImage& image = LoadImage(path);
    if (!image.pixels) return whole;
    return MeasureLayerCover(image.pixels.get(), image.width, image.height, image.channels);
}

} // namespace

DYBackgroundBatch::DYBackgroundBatch(const std::vector<std::string>& paths, bool scroll_)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "bgscroll_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "bgscroll_fs.glsl")),
      textures(LoadTextureArray(paths, HalvedAt(CurrentRenderQuality(), scroll_), MipmappedAt(paths, scroll_))),
      scroll(scroll_),
      layerCount(static_cast<float>(paths.size())),
      paths(paths),
      halved(HalvedAt(CurrentRenderQuality(), scroll_)) {
    instanceCapacity = kSlots;
    std::size_t mostRects = 1;
    if (textures) {
        covers.reserve(paths.size());
        for (const std::string& path : paths) {
            covers.push_back(CoverOf(path, scroll));
            mostRects = std::max(mostRects, covers.back().rects.size());
        }
    }
    tileCapacity = static_cast<std::uint32_t>(kSlots * 2 * mostRects);
    vertexArray = CreateInstancedQuadVertexArray({1, 4, 1});
    models = CreateModelMatrixBuffer(tileCapacity);
    layers = CreateInstanceBuffer(2, tileCapacity, 1);
    rects = CreateInstanceBuffer(3, tileCapacity, 4);
    wraps = CreateInstanceBuffer(4, tileCapacity, 1);
}

void DYBackgroundBatch::AddInstance(EntityID entity) {
    if (instanceCount == 0) tileCount = opaqueTiles = 0;
    if (!models || !layers || !rects || !wraps) return;
    const float layer = EntitySpriteLayer(entity);
    const auto index = static_cast<std::size_t>(std::max(layer, 0.0f));
    if (index >= covers.size()) return;
    const DYLayerCover& cover = covers[index];
    const bool leadingOpaque = cover.opaque && opaqueTiles == tileCount;
    const auto add = [&](const DYCoverRect& rect, float wrap) {
        if (tileCount >= tileCapacity) return;
        WriteModelMatrix(models, tileCount, entity);
        layers.As<float>()[tileCount] = layer;
        float* r = rects.As<float>() + static_cast<std::size_t>(tileCount) * 4;
        r[0] = rect.u0, r[1] = rect.v0, r[2] = rect.u1, r[3] = rect.v1;
        wraps.As<float>()[tileCount] = wrap;
        ++tileCount;
        if (leadingOpaque) ++opaqueTiles;
    };
    // The pieces' edges interpolate the picture's coordinates a hair
    // differently from the whole quad's (a step of 1/255 on a rare pixel), so
    // the full-quality picture keeps whole quads; so does a picture that is
    // one whole rectangle anyway.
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
    if (textures && HalvedAt(quality, scroll) != halved) {
        // Remade once when the scale changes, as the renderer's targets are;
        // the pictures are decoded again and not kept.
        halved = !halved;
        if (auto remade = LoadTextureArray(paths, halved, MipmappedAt(paths, scroll))) {
            textures = std::move(remade);
            mipsBlended = true;
        }
        ReleaseImages(paths);
    }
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
    for (const auto* buffer : {models.buffer.get(), layers.buffer.get(), rects.buffer.get(), wraps.buffer.get()})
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
