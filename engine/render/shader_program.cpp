// Single-stage separable shader programs with a cache of uniform locations.
#include "engine/render/shader_program.hpp"

#include <epoxy/gl.h>

#include <iostream>

#include "engine/io/file_io.hpp"

namespace VOREN {

VNShaderProgram::VNShaderProgram(GLenum stage_, const std::vector<std::string>& sources, std::string_view origin)
    : stage(stage_) {
    std::vector<const char*> texts;
    texts.reserve(sources.size());
    for (const std::string& s : sources) texts.push_back(s.c_str());
    id = glCreateShaderProgramv(stage, static_cast<GLsizei>(texts.size()), texts.data());

    GLint status = GL_FALSE;
    if (id != 0) glGetProgramiv(id, GL_LINK_STATUS, &status);
    linked = status == GL_TRUE;
    if (!linked) {
        char log[512] = {};
        GLsizei length = 0;
        if (id != 0) glGetProgramInfoLog(id, sizeof log, &length, log);
        std::cout << "ERROR::SHADER::PROGRAM::LINKING_FAILED\n" << std::string_view(log, length) << '\n';
        if (!origin.empty()) std::cout << "  in shader file " << origin << '\n';
    }
}

VNShaderProgram::~VNShaderProgram() {
    if (id != 0) glDeleteProgram(id);
}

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
