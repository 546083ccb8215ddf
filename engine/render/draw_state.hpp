// The fixed-function state a batch changes around its own draws: blending,
// the depth test and depth writes. The frame runs with all three on
// (ApplyFixedGLState); a batch that turns one off turns it back on after its
// draw, so the next batch finds the frame's state.
#pragma once

#include <cstdint>

#include "engine/render/texture.hpp"

namespace VOREN {

bool BlendingEnabled();
void SetBlending(bool on);
void SetDepthTest(bool on);
void SetDepthWrites(bool on);
// Empties the depth buffer of the bound frame buffer, so what follows draws
// over everything drawn so far.
void ClearDepth();

// The texture array every "uTextureArray" sampler reads (unit 0); null
// unbinds it.
void BindTextureArrayUnit(const VNTexture2DArray* textures);

// `commandCount` indexed draws of the unit quad from the bound indirect
// buffer, with the bound vertex array and element buffer.
void DrawQuadsIndirect(std::uint64_t commandCount);

} // namespace VOREN
