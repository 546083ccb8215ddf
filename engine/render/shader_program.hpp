// Single-stage separable shader programs with a cache of uniform locations.
// Programs are combined on the renderer's one program pipeline with Use();
// uniforms are always written to the program object itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"

namespace VOREN {

struct VNSharedProgram;

class VNShaderProgram {
public:
    VNGLuint id = 0;
    VNGLenum stage = 0;

    // Compiles and links a separable program of one stage from the given
    // sources (the system always passes the whole text of one file); while
    // a program of the same stage and text lives in this context, that GL
    // program is shared instead, uniforms and all. A
    // program that does not link prints "ERROR::SHADER::PROGRAM::LINKING_FAILED"
    // with its log; it stays usable, every uniform location is -1. `origin`
    // names the source file in that message when known.
    VNShaderProgram(VNGLenum stage, const std::vector<std::string>& sources, std::string_view origin = {});
    ~VNShaderProgram();
    VNShaderProgram(const VNShaderProgram&) = delete;
    VNShaderProgram& operator=(const VNShaderProgram&) = delete;

    // Location of a uniform; asked of GL once per name (also for names the
    // program lacks, which stay -1), then served from the cache.
    VNGLint GetUniformLocation(std::string_view name);

    // Attaches this program to `pipeline` for its own stage (all stages for an
    // unknown stage value).
    void Use(VNGLuint pipeline) const;

    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetVec2(std::string_view name, vec2 value);
    void SetVec3(std::string_view name, vec3 value);
    void SetVec4(std::string_view name, vec4 value);
    void SetMat3(std::string_view name, const mat3& value);
    void SetMat4(std::string_view name, const mat4& value);

    bool Linked() const { return linked; }
    // How many times GL was asked for a location (cache misses).
    std::size_t UniformQueries() const { return uniformQueries; }

    static VNGLbitfield StageBit(VNGLenum stage);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, VNGLint, NameHash, std::equal_to<>> uniformLocations;
    std::size_t uniformQueries = 0;
    bool linked = false;
    std::shared_ptr<VNSharedProgram> shared;
};

// Reads one shader file with ReadFileToString and builds its program.
std::unique_ptr<VNShaderProgram> LoadShaderProgram(VNGLenum stage, const std::string& path);

} // namespace VOREN
