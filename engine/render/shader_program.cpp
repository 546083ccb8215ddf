// Single-stage separable shader programs with a cache of uniform locations.
#include "engine/render/shader_program.hpp"

#include <epoxy/gl.h>

#include <iostream>
#include <string>

#include "engine/io/file_io.hpp"

namespace VOREN {

// Programs built from the same text share one GL program. The software
// renderer keeps about a megabyte of compiler state per linked program, and
// a stage builds the same few programs for many batches (five dialog batches,
// the pause menu's, the overlay's...). Sharing is sound because every batch
// writes each uniform it reads before it draws; no value is left over from
// construction. Each shared program is labelled in its context, so that one
// of a context that has gone (whose name a new context may reuse) is never
// handed out again.
struct VNSharedProgram {
    GLuint id = 0;
    GLenum stage = 0;
    std::vector<std::string> sources;
    bool linked = false;
    std::string log;
    std::string label;
    bool orphaned = false; // its context is gone: nothing to delete

    VNSharedProgram() = default;
    ~VNSharedProgram() {
        if (id != 0 && !orphaned) glDeleteProgram(id);
    }
    VNSharedProgram(const VNSharedProgram&) = delete;
    VNSharedProgram& operator=(const VNSharedProgram&) = delete;
};

namespace {

std::vector<std::weak_ptr<VNSharedProgram>>& SharedPrograms() {
    static std::vector<std::weak_ptr<VNSharedProgram>> programs;
    return programs;
}

bool LiveInThisContext(const VNSharedProgram& shared) {
    if (shared.id == 0 || glIsProgram(shared.id) != GL_TRUE) return false;
    char label[64] = {};
    GLsizei length = 0;
    glGetObjectLabel(GL_PROGRAM, shared.id, sizeof label, &length, label);
    return std::string_view(label, static_cast<std::size_t>(length)) == shared.label;
}

std::shared_ptr<VNSharedProgram> BuildShared(GLenum stage, const std::vector<std::string>& sources) {
    static unsigned serial = 0;
    auto shared = std::make_shared<VNSharedProgram>();
    shared->stage = stage;
    shared->sources = sources;
    std::vector<const char*> texts;
    texts.reserve(sources.size());
    for (const std::string& s : sources) texts.push_back(s.c_str());
    shared->id = glCreateShaderProgramv(stage, static_cast<GLsizei>(texts.size()), texts.data());

    GLint status = GL_FALSE;
    if (shared->id != 0) glGetProgramiv(shared->id, GL_LINK_STATUS, &status);
    shared->linked = status == GL_TRUE;
    if (!shared->linked && shared->id != 0) {
        char log[512] = {};
        GLsizei length = 0;
        glGetProgramInfoLog(shared->id, sizeof log, &length, log);
        shared->log.assign(log, static_cast<std::size_t>(length));
    }
    if (shared->id != 0) {
        shared->label = "shared program " + std::to_string(++serial);
        glObjectLabel(GL_PROGRAM, shared->id, static_cast<GLsizei>(shared->label.size()), shared->label.c_str());
    }
    return shared;
}

std::shared_ptr<VNSharedProgram> AcquireShared(GLenum stage, const std::vector<std::string>& sources) {
    auto& programs = SharedPrograms();
    for (auto it = programs.begin(); it != programs.end();) {
        std::shared_ptr<VNSharedProgram> shared = it->lock();
        if (!shared) {
            it = programs.erase(it);
            continue;
        }
        if (shared->stage != stage || shared->sources != sources) {
            ++it;
            continue;
        }
        if (LiveInThisContext(*shared)) return shared;
        shared->orphaned = true;
        it = programs.erase(it);
    }
    std::shared_ptr<VNSharedProgram> shared = BuildShared(stage, sources);
    programs.push_back(shared);
    return shared;
}

} // namespace

VNShaderProgram::VNShaderProgram(GLenum stage_, const std::vector<std::string>& sources, std::string_view origin)
    : stage(stage_), shared(AcquireShared(stage_, sources)) {
    id = shared->id;
    linked = shared->linked;
    if (!linked) {
        std::cout << "ERROR::SHADER::PROGRAM::LINKING_FAILED\n" << shared->log << '\n';
        if (!origin.empty()) std::cout << "  in shader file " << origin << '\n';
    }
}

VNShaderProgram::~VNShaderProgram() = default;

GLint VNShaderProgram::GetUniformLocation(std::string_view name) {
    if (auto it = uniformLocations.find(name); it != uniformLocations.end()) return it->second;
    std::string key(name);
    ++uniformQueries;
    GLint location = linked ? glGetUniformLocation(id, key.c_str()) : -1;
    uniformLocations.emplace(std::move(key), location);
    return location;
}

GLbitfield VNShaderProgram::StageBit(GLenum stage) {
    switch (stage) {
    case GL_VERTEX_SHADER: return GL_VERTEX_SHADER_BIT;
    case GL_FRAGMENT_SHADER: return GL_FRAGMENT_SHADER_BIT;
    case GL_GEOMETRY_SHADER: return GL_GEOMETRY_SHADER_BIT;
    case GL_COMPUTE_SHADER: return GL_COMPUTE_SHADER_BIT;
    default: return GL_ALL_SHADER_BITS;
    }
}

void VNShaderProgram::Use(GLuint pipeline) const { glUseProgramStages(pipeline, StageBit(stage), id); }

// A location of -1 is ignored by GL, so writes to missing names are harmless.
void VNShaderProgram::SetInt(std::string_view name, int value) {
    glProgramUniform1i(id, GetUniformLocation(name), value);
}
void VNShaderProgram::SetFloat(std::string_view name, float value) {
    glProgramUniform1f(id, GetUniformLocation(name), value);
}
void VNShaderProgram::SetVec2(std::string_view name, vec2 value) {
    glProgramUniform2fv(id, GetUniformLocation(name), 1, &value.x);
}
void VNShaderProgram::SetVec3(std::string_view name, vec3 value) {
    glProgramUniform3fv(id, GetUniformLocation(name), 1, &value.x);
}
void VNShaderProgram::SetVec4(std::string_view name, vec4 value) {
    glProgramUniform4fv(id, GetUniformLocation(name), 1, &value.x);
}
void VNShaderProgram::SetMat3(std::string_view name, const mat3& value) {
    glProgramUniformMatrix3fv(id, GetUniformLocation(name), 1, GL_FALSE, value.data());
}
void VNShaderProgram::SetMat4(std::string_view name, const mat4& value) {
    glProgramUniformMatrix4fv(id, GetUniformLocation(name), 1, GL_FALSE, value.data());
}

std::unique_ptr<VNShaderProgram> LoadShaderProgram(GLenum stage, const std::string& path) {
    return std::make_unique<VNShaderProgram>(stage, std::vector<std::string>{ReadFileToString(path)}, path);
}

} // namespace VOREN
