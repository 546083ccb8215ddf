// Run-time text.
#include "game/batches/text_batch.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/render/draw_state.hpp"
#include "engine/render/quad_draw.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Queues glyph boxes on the CPU during the frame and uploads them only in Render, which draws them
// in one instanced call and empties the queue. Two parallel vectors hold the queue: placed has the
// boxes and looks the colour, glow and depth, and entry i of one belongs to entry i of the other.
// Strings and rectangles share that queue and its limit, so they are drawn in the order they were
// added.
constexpr std::uint32_t kFloatsPerGlyph = 14;
}

DYTextBatch::DYTextBatch(const std::string& picture, const std::string& metricsFile)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "text_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "text_fs.glsl")),
      atlas(LoadTextureArray({picture})) {
    metrics.Load(metricsFile);
    vertexArray = CreateQuadVertexArray();
    // 4 + 4 + 4 + 2 floats make the 14 of kFloatsPerGlyph; this layout, the row built in Render
    // and the shader's inputs must change together.
    vertexArray->AddLayout({{0, 4}, {0, 4}, {0, 4}, {0, 2}}, 1);
    VNVertexArray::Unbind();
    glyphs = CreateInstanceBuffer(1, kGlyphSlots, kFloatsPerGlyph);
    placed.reserve(kGlyphSlots);
    looks.reserve(kGlyphSlots);
}

void DYTextBatch::Add(std::string_view text, vec2 position, const DYTextStyle& style) {
    const bool whole = metrics.Layout(text, position.x, position.y, style.height, style.align, placed, kGlyphSlots);
    // resize fills only the new entries, so earlier strings keep their own look: with 10 glyphs
    // queued and 5 added, entries 10 to 14 get this style.
    looks.resize(placed.size(), Look{style.colour, style.glow, style.depth});
    if (!whole && !clippedOnce) {
        clippedOnce = true;
        std::fprintf(stderr, "Text batch: more than %u glyphs in one frame; the rest is not drawn\n", kGlyphSlots);
    }
    if (!placed.empty() && instanceCount == 0) instanceCount = 1;
}

void DYTextBatch::AddCentred(std::string_view text, vec2 position, const DYTextStyle& style) {
    // The baseline drops by half the cap height: caps 0.06 tall centred on y = 0.5 stand on 0.47.
    Add(text, vec2(position.x, position.y - metrics.CapHeight(style.height) * 0.5f), style);
}

void DYTextBatch::AddRect(float x0, float y0, float x1, float y1, const DYTextStyle& style) {
    const DYGlyph* solid = metrics.Solid();
    if (solid == nullptr) return;
    if (placed.size() >= kGlyphSlots) {
        if (!clippedOnce) {
            clippedOnce = true;
            std::fprintf(stderr, "Text batch: more than %u glyphs in one frame; the rest is not drawn\n", kGlyphSlots);
        }
        return;
    }
    // Inside the patch, clear of its filtered edge.
    const float w = static_cast<float>(metrics.atlasWidth), h = static_cast<float>(metrics.atlasHeight);
    // Each side moves in by 4 texels, and v is flipped because the metrics count rows from the
    // top: a patch at y = 100, 16 high, in a 512-high atlas gives v0 = 1 - 112 / 512 = 0.78125 and
    // v1 = 1 - 104 / 512 = 0.796875.
    DYPlacedGlyph p{x0,
                    y0,
                    x1,
                    y1,
                    (solid->x + 4) / w,
                    1.0f - (solid->y + solid->height - 4) / h,
                    (solid->x + solid->width - 4) / w,
                    1.0f - (solid->y + 4) / h};
    placed.push_back(p);
    looks.push_back(Look{style.colour, style.glow, style.depth});
    if (instanceCount == 0) instanceCount = 1;
}

// Both vectors are emptied together to keep their indices paired.
void DYTextBatch::Clear() {
    placed.clear();
    looks.clear();
}

void DYTextBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    const std::size_t count = std::min<std::size_t>(placed.size(), kGlyphSlots);
    if (count > 0 && glyphs && atlas) {
        float* out = glyphs.As<float>();
        for (std::size_t i = 0; i < count; ++i) {
            const DYPlacedGlyph& p = placed[i];
            const Look& l = looks[i];
            const float slot[kFloatsPerGlyph] = {p.x0, p.y0,       p.x1,       p.y1,       p.u0,       p.v0,   p.u1,
                                                 p.v1, l.colour.x, l.colour.y, l.colour.z, l.colour.w, l.glow, l.depth};
            std::memcpy(out + i * kFloatsPerGlyph, slot, sizeof slot);
        }
        UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, atlas.get());
        BindCamera(cameraBuffer);
        // Letters blend over one another instead of hiding each other's edges.
        SetDepthWrites(false);
        vertexArray->Bind();
        vertexArray->BindVertexBuffer(*quad.vertices);
        vertexArray->BindVertexBuffer(*glyphs.buffer);
        quad.elements->Bind();
        DrawQuadInstances(static_cast<std::uint32_t>(count));
        quad.elements->Unbind();
        VNVertexArray::Unbind();
        // Depth writes go back on for the batches drawn after this one.
        SetDepthWrites(true);
    }
    // Runs even when nothing could be drawn, so text never carries over into the next frame.
    Clear();
}

} // namespace DY
