// Trails: point history, aging, and the one-call strip batch.
#include "engine/render/trail.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/ecs/physics.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/vertex_array.hpp"

namespace VOREN {

VNTrailSystem trailSystem;

VNTrailComponent* AddTrail(EntityID entity, float interval, float lifeDecay, float width, vec4 color, vec4 colorDecay) {
    return AddComponent<VNTrailComponent>(entity, interval, lifeDecay, width, color, colorDecay);
}

void AddTrailPoint(VNTrailComponent& trail, vec2 position, vec2 velocity) {
    if (velocity.x == 0.0f && velocity.y == 0.0f) return;
    const vec2 n = normalize(vec2(velocity.y, -velocity.x));
    VNTrailPoint point;
    point.position = position;
    point.edgeA = position + n * trail.width;
    point.edgeB = position - n * trail.width;
    point.life = 1.0f;
    point.color = trail.color;
    trail.points.push_front(point);
}

void UpdateTrailPoint(VNTrailPoint& point, float dt, float lifeDecay, vec4 colorDecay) {
    if (point.life > 0.0f) {
        point.drawA = mix(point.position, point.edgeA, point.life);
        point.drawB = mix(point.position, point.edgeB, point.life);
        point.life -= dt * lifeDecay;
    }
    if (point.life < 0.0f) point.life = 0.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        const float step = Clamp(dt * colorDecay[k], -100.0f, 100.0f);
        point.color[k] = std::min(point.color[k] - step, 100.0f);
    }
}

void UpdateTrail(VNTrailComponent& trail, float dt, vec2 position, vec2 velocity) {
    if (trail.emitting) {
        trail.timer -= dt;
        if (trail.timer <= 0.0f) {
            AddTrailPoint(trail, position, velocity);
            trail.timer = trail.interval;
        }
    }
    for (VNTrailPoint& point : trail.points) UpdateTrailPoint(point, dt, trail.lifeDecay, trail.colorDecay);
    if (!trail.points.empty()) {
        const VNTrailPoint& oldest = trail.points.back();
        if (oldest.life <= 0.0f || oldest.color.w <= -0.5f) trail.points.pop_back();
    }
}

void VNTrailSystem::Update(float dt) {
    for (VNTrailComponent& trail : GetComponentPool<VNTrailComponent>().dense) {
        vec2 position, velocity;
        if (const auto* transform = GetComponent<VNTransformComponent>(trail.owner)) position = transform->position;
        if (const auto* physics = GetComponent<VNPhysicsComponent>(trail.owner)) velocity = physics->velocity;
        UpdateTrail(trail, dt, position, velocity);
    }
}

VNTrailBatch::VNTrailBatch() {
    vertexProgram = LoadShaderProgram(GL_VERTEX_SHADER, "resources/Shaders/trail_vs.glsl");
    fragmentProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/trail_fs.glsl");
    vertexArray = std::make_unique<VNVertexArray>();
    vertexArray->Bind();
    vertexArray->AddLayout({{0, 2}, {0, 4}}, 0);
    VNVertexArray::Unbind();
    vertices = CreateMappedVertexBuffer(0, kMaxVertices * sizeof(Vertex), kMaxVertices);
    indices = CreateMappedElementBuffer(kMaxIndices);
}

void VNTrailBatch::AddInstance(EntityID entity) {
    if (!vertices || !indices) return;
    auto* vertexOut = vertices.As<Vertex>();
    auto* indexOut = indices.As<std::uint32_t>();
    if (const auto* trail = GetComponent<VNTrailComponent>(entity)) {
        for (const VNTrailPoint& point : trail->points) {
            // Two vertices and two indices per point, one index kept for the restart.
            if (vertexCursor + 2 > kMaxVertices || indexCursor + 3 > kMaxIndices) break;
            for (const vec2 edge : {point.drawA, point.drawB}) {
                vertexOut[vertexCursor] = Vertex{edge, point.color};
                indexOut[indexCursor++] = vertexCursor++;
            }
        }
    }
    if (indexCursor < kMaxIndices) indexOut[indexCursor++] = kRestartIndex;
}

void VNTrailBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (indexCursor == 0) return;
    if (vertexProgram->Linked() && fragmentProgram->Linked()) {
        vertexArray->Bind();
        vertexProgram->Use(pipeline);
        fragmentProgram->Use(pipeline);
        BindCamera(cameraBuffer);
        vertexArray->BindVertexBuffer(*vertices.buffer);
        glEnable(GL_PRIMITIVE_RESTART);
        glPrimitiveRestartIndex(kRestartIndex);
        indices.buffer->Bind();
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(std::min(indices.buffer->indexCount, indexCursor)),
                       GL_UNSIGNED_INT, nullptr);
        indices.buffer->Unbind();
        glDisable(GL_PRIMITIVE_RESTART);
        VNVertexArray::Unbind();
    }
    vertexCursor = 0;
    indexCursor = 0;
}

} // namespace VOREN
