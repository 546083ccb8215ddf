// The batch that draws the layered backdrop (one entity per layer, scrolling
// with parallax) and full-screen pictures that stand still.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_types.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/background_cover.hpp"
#include "game/batches/background_pack.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYBackgroundBatch final : public VOREN::VNRenderingBatch {
public:
    // Layer entities drawn in one frame at most.
    static constexpr std::uint32_t kSlots = 16;

    // Layer 0 is the farthest picture. With scroll false nothing ever moves.
    DYBackgroundBatch(const std::vector<std::string>& paths, bool scroll);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // bgscroll_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // bgscroll_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    // Each layer entity is drawn as its picture's cover rectangles, twice
    // (the picture scrolls around: once where it starts, once wrapped in
    // from the right), one instance per rectangle and copy; or, at full
    // quality and for pictures that cover everything, as its whole quad.
    std::vector<DYLayerCover> covers; // per texture layer
    std::uint32_t tileCapacity = 0;
    std::uint32_t tileCount = 0;
    std::uint32_t opaqueTiles = 0;                       // leading tiles of opaque layers, drawn without blending
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models; // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layers; // binding 2, location 7
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> rects;  // binding 3, location 8: u0 v0 u1 v1
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> wraps;  // binding 4, location 9: 0 or 1
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> pages;  // binding 5, location 10: the texture layer read
    // binding 6, location 11: from the picture's coordinates to the page's,
    // page = picture * xy + zw; (1, 1, 0, 0) where the layer is held whole.
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> maps;
    bool scroll = false;
    float layerCount = 0.0f;
    bool mipsBlended = true; // the texture array's reads between its levels
    // Scrolling layers drawn at half size or less (Low) never read their
    // pictures' full size: the array then holds them halved, and is remade
    // when the render scale crosses that line.
    std::vector<std::string> paths;
    bool halved = false;
    // The fraction of its pictures' size the array holds them at: 1, 3/4
    // (Medium) or 1/2 (Low); see StoredScaleAt.
    float storedScale = 1.0f;
    // Sparse scrolling layers without mipmaps are held packed
    // (DYPackedLayers): only their cover rectangles, in fewer texels than
    // the whole pictures. With `packs` false they are held whole (what the
    // packed ones are measured against). `pieces` is empty while the layers
    // are held whole.
    bool mipmapped = true;
    bool packs = true;
    bool packWanted = false; // whether the array was made to be packed
    std::vector<std::vector<DYPackedPiece>> pieces;
    int storedWidth = 0, storedHeight = 0, pageWidth = 0, pageHeight = 0;

private:
    // Remakes the texture array when the render quality has moved past what
    // it was made for (the scale its pictures are held at), or `packs` has
    // changed.
    void KeepTexturesForQuality();
    // (Re)makes the texture array for this quality; keeps what it had when
    // that fails.
    void MakeTextures(const VOREN::VNRenderQuality& quality);
    // The decoded pictures at `scale` of their size (`resized` holds the
    // copies made for it); empty when one cannot be read.
    std::vector<DYLayerPicture> StoredPictures(float scale, std::vector<VOREN::VNImage>& resized);
    // The pictures packed into fewer layers; null when packing saves none.
    std::unique_ptr<VOREN::VNTexture2DArray> MakePacked(const std::vector<DYLayerPicture>& pictures);
};

} // namespace DY
