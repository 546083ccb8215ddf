// The batch that draws run-time text: strings queued during the frame by any
// scene (Add), in world units like the rest of the interface, each with its
// em height, colour, alignment and optional glow, drawn from the glyph atlas
// in one instanced call at the batch's place in the draw order.
//
// No entity stands behind a string: Add counts the batch as holding an
// instance, so the renderer draws it; the queue empties when it is drawn.
// Everything queued past kGlyphSlots glyphs in one frame is left out, with
// one message for the batch's life.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"
#include "game/data/glyph_metrics.hpp"

namespace DY {

struct DYTextStyle {
    float height = 0.08f; // em size in world units; caps are about 0.73 of it
    VOREN::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    DYTextAlign align = DYTextAlign::Left;
    float glow = 0.0f;  // 0: no glow; 1: the text's colour at full strength
    float depth = 2.0f; // z: in front of the play field and the panels
};

class DYTextBatch final : public VOREN::VNRenderingBatch {
public:
    static constexpr std::uint32_t kGlyphSlots = 4096;

    explicit DYTextBatch(const std::string& picture = kGlyphAtlasPicture,
                         const std::string& metricsFile = kGlyphAtlasMetrics);

    // Queues text for this frame, its first baseline at `position`.
    void Add(std::string_view text, VOREN::vec2 position, const DYTextStyle& style);
    // Same, centred on `position` vertically by the caps' height.
    void AddCentred(std::string_view text, VOREN::vec2 position, const DYTextStyle& style);
    float Measure(std::string_view text, float height) const { return metrics.Measure(text, height); }
    // A filled rectangle from (x0, y0) to (x1, y1) in the style's colour,
    // glow and depth (bars, their marks and backings).
    void AddRect(float x0, float y0, float x1, float y1, const DYTextStyle& style);
    // Drops what was queued and not yet drawn.
    void Clear();

    std::size_t QueuedGlyphs() const { return placed.size(); }
    bool Clipped() const { return clippedOnce; }

    // Fed through Add, never by entities.
    void AddInstance(VOREN::EntityID) override {}
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    DYGlyphMetrics metrics;
    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // text_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // text_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> atlas;
    // Per glyph: box (x0, y0, x1, y1), atlas box (u0, v0, u1, v1), colour,
    // then glow and depth: 14 floats at binding 1, locations 4-7.
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> glyphs;

private:
    struct Look {
        VOREN::vec4 colour;
        float glow, depth;
    };
    std::vector<DYPlacedGlyph> placed; // written into `glyphs` when drawn, after the frame fence
    std::vector<Look> looks;           // one per placed glyph
    bool clippedOnce = false;
};

} // namespace DY
