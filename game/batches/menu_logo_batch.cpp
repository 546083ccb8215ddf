// The title logo.
#include "game/batches/menu_logo_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/batches/ui_components.hpp"

using namespace VOREN;

namespace DY {

// AddInstance copies the entity's matrix and animation values into members, and Render draws the
// same quad twice from them. The first draw shows the logo and the second lays the sweep over it,
// so their order matters. There is room for one logo; a later entity replaces the matrix.
DYMenuLogoBatch::DYMenuLogoBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "logo_vs.glsl")),
      logoFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "logo_fs.glsl")),
      sweepFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "logo_transparent_fs.glsl")),
      textures(LoadTextureArray(paths)) {
    vertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

void DYMenuLogoBatch::AddInstance(EntityID entity) {
    modelMat = EntityModelMatrix(entity);
    // An entity without the component changes only the matrix; the alphas and sweep values stay as
    // they were.
    if (const DYLogoComponent* logo = GetComponent<DYLogoComponent>(entity)) {
        realLogoAlpha = logo->lit;
        uvCounter = logo->sweep;
        transparentAlpha = logo->glow;
        // The cap trails the sweep by a fixed 0.2: a sweep of 0.7 gives 0.5, and one of 0.1 gives
        // -0.1, as nothing clamps it.
        softUVCap = logo->sweep - 0.2f;
    }
}

void DYMenuLogoBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    vertexArray->Bind();
    BindBatchTextures(textures.get());
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    quad.elements->Bind();

    vertexProgram->Use(pipeline);
    logoFragment->Use(pipeline);
    vertexProgram->SetMat3("modelMat", modelMat);
    logoFragment->SetInt("uTextureArray", 0);
    logoFragment->SetFloat("realLogoAlpha", realLogoAlpha);
    DrawQuad();

    // The sweep in front of the logo; the entity's own depth is left alone.
    mat3 front = modelMat;
    front[2][2] = 0.5f;
    vertexProgram->SetMat3("modelMat", front);
    // The vertex program stays attached, so the matrix just set applies to this second draw.
    sweepFragment->Use(pipeline);
    // Sampler uniforms belong to a program, so setting unit 0 on logoFragment does not cover this
    // one.
    sweepFragment->SetInt("uTextureArray", 0);
    sweepFragment->SetFloat("uvCounter", uvCounter);
    sweepFragment->SetFloat("transparentAlpha", transparentAlpha);
    sweepFragment->SetFloat("softUVCap", softUVCap);
    DrawQuad();

    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
