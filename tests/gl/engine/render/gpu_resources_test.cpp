// GPU resource wrappers on a real context: shader files, uniform cache,
// vertex layouts, texture arrays from PNG files, frame-buffer attachments.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/file_io.hpp"
#include "engine/render/framebuffer.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/vertex_array.hpp"
#include "support/gl_context.hpp"

using namespace VOREN;
using DYTest::GLTest;
using DYTest::RGBA8;

namespace {

// The stage of a shader file comes from the end of its name (before
// ".glsl"), case-insensitively: "vs" vertex, "fs" fragment, "gs" geometry,
// "cs" or "compute" compute. So "trail_vs.glsl", "testVS.glsl" and
// "exhaust_compute.glsl" all say what they are; a file that follows none of
// these is reported as a failure, so new shaders must keep to the rule.
GLenum StageFromFileName(const std::filesystem::path& path) {
    // stem() drops the last extension, so "testVS.glsl" becomes "testVS" here and "testvs" after
    // the next line.
    std::string stem = path.stem().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    // The length is compared first because size() is unsigned: for a one-letter stem and the
    // suffix "vs", 1 - 2 would wrap to a huge position and compare would throw.
    auto endsWith = [&](const std::string& suffix) {
        return stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // No name can end in two of these suffixes at once, so the order of the tests does not matter.
    if (endsWith("compute") || endsWith("cs")) return GL_COMPUTE_SHADER;
    if (endsWith("vs")) return GL_VERTEX_SHADER;
    if (endsWith("fs")) return GL_FRAGMENT_SHADER;
    if (endsWith("gs")) return GL_GEOMETRY_SHADER;
    // 0 is not a GL shader type, so the caller can use it to mean that the name gave no stage.
    return 0;
}

// The output depends on tint, which keeps the uniform active. A linker may drop an unused uniform,
// and its location would then be -1 like that of an undeclared name.
constexpr const char* kUniformFS = R"(#version 450 core
layout(location = 0) out vec4 fragColor;
uniform vec4 tint;
void main() { fragColor = tint; }
)";

} // namespace

TEST_F(GLTest, EveryShaderFileCompilesAndLinksAsItsStage) {
    const std::filesystem::path dir = std::filesystem::path(DYADRA_SOURCE_DIR) / "resources" / "Shaders";
    int checked = 0;
    // The iterator does not go down into subdirectories, so a shader kept in one is not checked
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".glsl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const GLenum stage = StageFromFileName(entry.path());
        // This check stands before the capture starts because a failing ASSERT leaves the function
        // at once and would leave stdout captured. It also ends the whole loop, while the EXPECT
        // on linking goes on to the next file.
        ASSERT_NE(stage, 0u) << "cannot tell the stage from the file name";
        // The compile and link log goes to stdout. Capturing it per file keeps the run quiet and
        // lets a failure show just the log of its own shader.
        testing::internal::CaptureStdout();
        VNShaderProgram program(stage, {ReadFileToString(entry.path().string())}, entry.path().string());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(program.Linked()) << out;
        ++checked;
    }
    // Without this, an empty or moved directory would let the test pass with nothing checked.
    EXPECT_GT(checked, 0) << "no shader files found in " << dir;
}

// A missing file reads as an empty string, which is then built like any source. So one call gives
// two reports: the reader's on stderr and the link failure on stdout. The object returned is not
// null, and it has to take uniform calls without a linked program behind it.
TEST_F(GLTest, MissingShaderFileGivesBothMessagesAndAHarmlessProgram) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto program = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/no_such_file_fs.glsl");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("File was not successfully read: resources/Shaders/no_such_file_fs.glsl\n"), std::string::npos)
        << err;
    // rfind with start position 0 can match just at the beginning, so this asks whether the output
    // starts with the message and not merely contains it.
    EXPECT_EQ(out.rfind("ERROR::SHADER::PROGRAM::LINKING_FAILED\n", 0), 0u) << out;
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->Linked());
    EXPECT_EQ(program->GetUniformLocation("tint"), -1);
    program->SetVec4("tint", vec4(1, 0, 0, 1)); // ignored, no crash
    DYTest::GLContext::Get().ClearErrors();     // the failed compile itself may be reported
}

// This is a plain TEST because reading files needs no GL context.
TEST(FileIo, ReadsWholeFileAndReportsMissingOnes) {
    const std::string dir = DYTest::ScratchDir("file_io");
    const std::string path = dir + "/text.txt";
    {
        // Binary mode keeps "\n" as one byte on platforms that translate line ends, so the text
        // read back can be compared exactly.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("line one\nline two\n", f);
        // Closing flushes the buffered text to disk; the read below opens the file again by its
        // path.
        std::fclose(f);
    }
    EXPECT_EQ(ReadFileToString(path), "line one\nline two\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadFileToString(dir + "/absent.txt"), "");
    // The whole of stderr is compared, so a second message or a changed ending fails too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "File was not successfully read: " + dir + "/absent.txt\n");
}

// Two different names cost two queries. The loop then makes nine more lookups, three of them
// through SetFloat, and the count must still be 2. This fails if a cached -1 is taken to mean "not
// asked yet", since notDeclared would then be queried again on each lookup.
TEST_F(GLTest, UniformLocationsAreAskedOnceAndMissingNamesCacheMinusOne) {
    VNShaderProgram program(GL_FRAGMENT_SHADER, {kUniformFS});
    ASSERT_TRUE(program.Linked());
    const GLint tint = program.GetUniformLocation("tint");
    EXPECT_GE(tint, 0);
    EXPECT_EQ(program.GetUniformLocation("notDeclared"), -1);
    EXPECT_EQ(program.UniformQueries(), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(program.GetUniformLocation("tint"), tint);
        EXPECT_EQ(program.GetUniformLocation("notDeclared"), -1);
        program.SetFloat("notDeclared", 1.0f);
    }
    EXPECT_EQ(program.UniformQueries(), 2u);

    // This test binds no program or pipeline first, so the setter has to write to the program
    // object itself, which is where glGetUniformfv reads it back.
    program.SetVec4("tint", vec4(0.25f, 0.5f, 0.75f, 1.0f));
    GLfloat value[4] = {};
    glGetUniformfv(program.id, tint, value);
    EXPECT_FLOAT_EQ(value[1], 0.5f);
}

// Same stage as kUniformFS but different text, so a program built from it must not be shared with
// one built from the other.
constexpr const char* kOtherFS = R"(#version 450 core
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Wrappers with the same stage and text hold one GL program between them. The two sharers are kept
// in unique_ptr so that the test can destroy them one at a time and look at the GL name after
// each.
TEST_F(GLTest, ProgramsOfTheSameTextShareOneGLProgramUntilTheLastGoes) {
    auto first = std::make_unique<VNShaderProgram>(GL_FRAGMENT_SHADER, std::vector<std::string>{kUniformFS});
    auto second = std::make_unique<VNShaderProgram>(GL_FRAGMENT_SHADER, std::vector<std::string>{kUniformFS});
    VNShaderProgram other(GL_FRAGMENT_SHADER, {kOtherFS});
    VNShaderProgram otherStage(GL_COMPUTE_SHADER,
                               {"#version 450 core\nlayout(local_size_x = 1) in;\nvoid main() {}\n"});
    ASSERT_TRUE(first->Linked() && second->Linked() && other.Linked());
    EXPECT_EQ(first->id, second->id);
    EXPECT_NE(first->id, other.id);
    EXPECT_NE(otherStage.id, first->id);

    // The name is copied because both wrappers that hold it are gone by the last check.
    const GLuint shared = first->id;
    first.reset();
    EXPECT_TRUE(glIsProgram(shared)) << "still used by the second";
    // Setting and reading a uniform shows that the program still works for the remaining user,
    // beyond its name merely existing.
    second->SetVec4("tint", vec4(0.0f, 1.0f, 0.0f, 1.0f));
    GLfloat value[4] = {};
    glGetUniformfv(second->id, second->GetUniformLocation("tint"), value);
    EXPECT_FLOAT_EQ(value[1], 1.0f);
    second.reset();
    // The program is not current and belongs to no pipeline here, so its deletion takes effect at
    // once and GL stops knowing the name.
    EXPECT_FALSE(glIsProgram(shared));
}

// The program is deleted behind the back of its wrapper, and then its text is asked for again. A
// lookup that trusted the remembered name would hand out a dead program, or the one that has taken
// over the name since.
TEST_F(GLTest, ASharedProgramWhoseNameWentIsNeverHandedOutAgain) {
    // As after a context is lost: the name is gone (and may be reused) while
    // a wrapper still holds it.
    auto stale = std::make_unique<VNShaderProgram>(GL_FRAGMENT_SHADER, std::vector<std::string>{kUniformFS});
    glDeleteProgram(stale->id);
    // This one is built before fresh so that GL can give it the name just freed. fresh then asks
    // for the text of stale while that name may already belong to a different program.
    VNShaderProgram reuser(GL_FRAGMENT_SHADER, {kOtherFS});
    VNShaderProgram fresh(GL_FRAGMENT_SHADER, {kUniformFS});
    ASSERT_TRUE(fresh.Linked());
    // If the old entry for kUniformFS were still believed and its name had been reused, these two
    // would be equal.
    EXPECT_NE(fresh.id, reuser.id);
    EXPECT_TRUE(glIsProgram(fresh.id));
    stale.reset(); // must not delete what now holds its old name
    EXPECT_TRUE(glIsProgram(fresh.id));
    EXPECT_TRUE(glIsProgram(reuser.id));
    testing::internal::CaptureStdout();
    // Both wrappers have the same broken text but different file names. The second must report
    // under its own name, even though the same text has already failed once.
    VNShaderProgram broken(GL_FRAGMENT_SHADER, {"not glsl"}, "first.glsl");
    VNShaderProgram brokenAgain(GL_FRAGMENT_SHADER, {"not glsl"}, "second.glsl");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("in shader file first.glsl"), std::string::npos) << out;
    EXPECT_NE(out.find("in shader file second.glsl"), std::string::npos) << "each user hears of the failure";
    DYTest::GLContext::Get().ClearErrors();
}

// StageBit is called without any program object or GL context, so a plain TEST is enough.
TEST(ShaderStageBits, EachKnownStageAndAllForUnknown) {
    // Tessellation control is a real GL stage, yet it is expected to give all bits, just like a
    // value that is no stage at all.
    const struct {
        GLenum stage;
        GLbitfield bits;
    } cases[] = {
        {GL_VERTEX_SHADER, GL_VERTEX_SHADER_BIT},     {GL_FRAGMENT_SHADER, GL_FRAGMENT_SHADER_BIT},
        {GL_GEOMETRY_SHADER, GL_GEOMETRY_SHADER_BIT}, {GL_COMPUTE_SHADER, GL_COMPUTE_SHADER_BIT},
        {GL_TESS_CONTROL_SHADER, GL_ALL_SHADER_BITS}, {0x1234, GL_ALL_SHADER_BITS},
    };
    // The stage is printed in hex, the way GL headers write their constants.
    for (const auto& c : cases) EXPECT_EQ(VNShaderProgram::StageBit(c.stage), c.bits) << std::hex << c.stage;
}

// The quad array comes with binding 0 and four attributes. Each AddLayout call opens the next
// binding and goes on numbering locations where the last one stopped. Its last argument comes back
// below as the divisor, so a value of 1 makes the attributes advance once per instance.
TEST_F(GLTest, LayoutsContinueLocationsAcrossBindingsWithPackedStrides) {
    auto vertexArray = CreateQuadVertexArray();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    ASSERT_EQ(vertexArray->bindings.size(), 3u);
    // Strides are sums of packed floats: 3 + 3 + 4 + 2 = 12 floats are 48 bytes, three vec3 are 36
    // and a single float is 4. Locations add up the same way: 4 + 3 + 1 = 8.
    EXPECT_EQ(vertexArray->bindings[0].stride, 48);
    EXPECT_EQ(vertexArray->bindings[1].stride, 36);
    EXPECT_EQ(vertexArray->bindings[2].stride, 4);
    EXPECT_EQ(vertexArray->nextLocation, 8);

    // location -> (binding, components, relative offset, divisor of its binding)
    const struct {
        GLuint location;
        GLint binding, size, offset, divisor;
    } expected[] = {
        {0, 0, 3, 0, 0}, {1, 0, 3, 12, 0}, {2, 0, 4, 24, 0}, {3, 0, 2, 40, 0},
        {4, 1, 3, 0, 1}, {5, 1, 3, 12, 1}, {6, 1, 3, 24, 1}, {7, 2, 1, 0, 1},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.location);
        // The start values differ from the expected ones, so a query that fails and writes nothing
        // cannot pass by chance.
        GLint binding = -1, size = 0, offset = -1, enabled = 0, divisor = -1;
        // This query names no object and reads the currently bound vertex array, unlike those
        // below, which take an id. The test binds nothing itself, so it relies on the array being
        // left bound by its creation or by AddLayout.
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_BINDING, &binding);
        glGetVertexArrayIndexediv(vertexArray->id, e.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexArrayIndexediv(vertexArray->id, e.location, GL_VERTEX_ATTRIB_RELATIVE_OFFSET, &offset);
        glGetVertexArrayIndexediv(vertexArray->id, e.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexArrayIndexediv(vertexArray->id, e.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
        EXPECT_EQ(binding, e.binding);
        EXPECT_EQ(size, e.size);
        EXPECT_EQ(offset, e.offset);
        EXPECT_EQ(enabled, GL_TRUE);
        EXPECT_EQ(divisor, e.divisor);
    }
    // The context is shared state, so no array is left bound behind this test.
    VNVertexArray::Unbind();
}

TEST_F(GLTest, UnitQuadBuffersHoldTheDocumentedCornersAndIndices) {
    auto vertices = CreateQuadVertexBuffer(1.0f);
    auto elements = CreateQuadElementBuffer();
    // 192 bytes are 4 vertices of 48 bytes, the stride that the layout test expects for binding 0.
    EXPECT_EQ(vertices->size, 192);
    EXPECT_EQ(vertices->count, 4u);
    EXPECT_EQ(vertices->bindingIndex, 0);
    EXPECT_EQ(elements->indexCount, 6u);
    VNQuadVertex v[4];
    // The bytes are read straight into the C++ struct, so this also depends on VNQuadVertex having
    // no padding. A larger struct would ask for more than the buffer holds, which is a GL error.
    glGetNamedBufferSubData(vertices->id, 0, sizeof v, v);
    // Columns are x, y, u, v. An edge length of 1 puts the corners at plus and minus 0.5, in the
    // order top left, bottom left, bottom right, top right, with v = 1 at the top.
    const float expected[4][4] = {{-0.5f, 0.5f, 0, 1}, {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position, vec3(expected[i][0], expected[i][1], 0));
        EXPECT_EQ(v[i].texCoord, vec2(expected[i][2], expected[i][3]));
        EXPECT_EQ(v[i].color, vec4(1, 1, 1, 1));
    }
    std::uint32_t indices[6] = {};
    glGetNamedBufferSubData(elements->id, 0, sizeof indices, indices);
    // The triangles 0-1-3 and 1-2-3 share the diagonal from bottom left to top right, and both run
    // counter-clockwise. The parentheses around the expected vector keep the macro from splitting
    // it at its commas.
    EXPECT_EQ(std::vector<std::uint32_t>(indices, indices + 6), (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
}

TEST_F(GLTest, MappedBufferWritesReachTheGpuWithoutUnmapping) {
    auto mapped = CreateMappedStorageBuffer(64, 0);
    ASSERT_TRUE(mapped);
    GLint flags = 0, isMapped = 0;
    glGetNamedBufferParameteriv(mapped.buffer->id, GL_BUFFER_STORAGE_FLAGS, &flags);
    glGetNamedBufferParameteriv(mapped.buffer->id, GL_BUFFER_MAPPED, &isMapped);
    // 0xC2 is 0x02 + 0x40 + 0x80, the GL storage bits for write, persistent and coherent mapping.
    // Persistent allows GL to use the buffer while it stays mapped; coherent makes writes visible
    // without an explicit flush.
    EXPECT_EQ(flags, 0xC2);
    EXPECT_EQ(isMapped, GL_TRUE);
    // 16 floats of 4 bytes fill the 64 bytes asked for exactly.
    for (int i = 0; i < 16; ++i) mapped.As<float>()[i] = float(i);
    glFinish();
    float back[16] = {};
    // GL refuses this read on a mapped buffer unless the mapping is persistent, so the call itself
    // depends on the flags checked above.
    glGetNamedBufferSubData(mapped.buffer->id, 0, sizeof back, back);
    EXPECT_EQ(back[15], 15.0f);
}

namespace {
// Writes single-colour test pictures into one directory and gives back their paths, which the
// tests pass to the loader and look for in its messages.
struct ArrayFiles {
    std::string dir;
    std::string Write(const std::string& name, int w, int h, int channels, std::array<std::uint8_t, 4> rgba) {
        std::string path = dir + "/" + name;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so does not compile
        // in a function that returns a string.
        EXPECT_TRUE(DYTest::WriteSolidPNG(path, w, h, channels, rgba.data()));
        return path;
    }
};

// Reads one layer of level 0 as RGBA. This gives the stored texels without the texture's swizzle,
// and GL fills absent channels with 0 and absent alpha with 255. A one-channel 90 therefore reads
// as {90, 0, 0, 255} here, though a shader may see it as grey.
std::vector<RGBA8> ReadLayer(GLuint texture, int layer, int w, int h) {
    std::vector<RGBA8> pixels(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The layer goes in as the z offset with a depth of 1. The buffer size is passed along so that
    // GL raises an error instead of writing past the vector.
    glGetTextureSubImage(texture, 0, 0, 0, layer, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                         static_cast<GLsizei>(pixels.size() * 4), pixels.data());
    return pixels;
}
} // namespace

TEST_F(GLTest, TextureArrayHasOneLayerPerFileInOrderAndSixLevels) {
    ArrayFiles files{DYTest::ScratchDir("texture_array_order")};
    const std::vector<std::string> paths = {
        files.Write("red.png", 64, 32, 4, {255, 0, 0, 255}),
        files.Write("green.png", 64, 32, 4, {0, 255, 0, 128}),
        files.Write("blue.png", 64, 32, 4, {0, 0, 255, 255}),
    };
    auto texture = LoadTextureArray(paths);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->layerCount, 3u);
    EXPECT_EQ(texture->internalFormat, static_cast<GLenum>(GL_RGBA8));
    GLint levels = 0, depth = 0, wrap = 0, minFilter = 0;
    glGetTextureParameteriv(texture->id, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_DEPTH, &depth);
    glGetTextureParameteriv(texture->id, GL_TEXTURE_WRAP_S, &wrap);
    glGetTextureParameteriv(texture->id, GL_TEXTURE_MIN_FILTER, &minFilter);
    // A full chain for 64 x 32 would have 7 levels (64, 32, 16, 8, 4, 2, 1), so the 6 seen here is
    // a cap. Smaller pictures stay below it: 16 x 8 gives 5 and 1 x 1 gives 1.
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    const RGBA8 expected[3] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}};
    for (int layer = 0; layer < 3; ++layer) {
        const auto pixels = ReadLayer(texture->id, layer, 64, 32);
        // The first and last texels lie in opposite corners, so the check reaches both ends of the
        // layer.
        EXPECT_EQ(pixels.front(), expected[layer]) << "layer " << layer;
        EXPECT_EQ(pixels.back(), expected[layer]) << "layer " << layer;
    }
}

// The smaller levels are made from the one above, each texel the mean of the
// 2 x 2 it stands for, every layer from its own picture; and a reduced
// picture keeps flat parts flat and ramps straight.
TEST_F(GLTest, SmallerLevelsAreTheMeansOfTheLevelAboveAndReducedPicturesKeepTheirShape) {
    ArrayFiles files{DYTest::ScratchDir("texture_levels")};
    // A checker of 0 and 200 (level 1: 100 everywhere) and a flat 60.
    std::vector<unsigned char> checker(16 * 8);
    // Every 2 x 2 block holds two texels of 0 and two of 200, so its mean is 400 / 4 = 100, and
    // the levels below average equal values.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) checker[static_cast<std::size_t>(y) * 16 + x] = (x + y) % 2 ? 200 : 0;
    const std::string a = files.dir + "/checker.png";
    ASSERT_NE(stbi_write_png(a.c_str(), 16, 8, 1, checker.data(), 16), 0);
    auto texture = LoadTextureArray({a, files.Write("flat.png", 16, 8, 1, {60, 0, 0, 0})});
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->levels, 5); // 16 x 8 down to 1 x 1
    // Sizes halve per level and stop at 1: level 2 of 16 x 8 is 4 x 2, and level 4 is 1 x 1
    // although 8 halved four times would be 0.
    for (const auto& [level, width, height] : {std::array<int, 3>{1, 8, 4}, {2, 4, 2}, {4, 1, 1}}) {
        // One byte per texel, times the two layers that are read together.
        std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height * 2);
        // With GL's default alignment of 4, the one-byte rows of level 4 would be padded and the
        // two layers would no longer fit in two bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTextureSubImage(texture->id, level, 0, 0, 0, width, height, 2, GL_RED, GL_UNSIGNED_BYTE,
                             static_cast<GLsizei>(texels.size()), texels.data());
        // Layers follow one another in memory, so the first half belongs to the checker and the
        // second to the flat picture.
        for (std::size_t i = 0; i < texels.size(); ++i)
            EXPECT_EQ(texels[i], i < texels.size() / 2 ? 100 : 60) << "level " << level << " texel " << i;
    }

    // Builds a one-row, one-channel picture that owns its own copy of the given bytes.
    const auto image = [](std::vector<unsigned char> row) {
        VNImage picture;
        picture.width = static_cast<int>(row.size());
        picture.height = 1;
        picture.channels = 1;
        picture.pixels.reset(static_cast<unsigned char*>(std::malloc(row.size())));
        std::copy(row.begin(), row.end(), picture.pixels.get());
        return picture;
    };
    // Reduced, a flat picture stays flat and a ramp stays a ramp inside its
    // ends (the cubic's weights add up to 1 and keep straight lines).
    const VNImage flat = ScaledImage(image({90, 90, 90, 90, 90, 90, 90, 90}), 6, 1);
    ASSERT_NE(flat.pixels, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(flat.pixels.get(), flat.pixels.get() + 6), std::vector<unsigned char>(6, 90));
    const VNImage ramp = ScaledImage(image({0, 30, 60, 90, 120, 150, 180, 210}), 6, 1);
    ASSERT_NE(ramp.pixels, nullptr);
    for (int i = 1; i < 6; ++i) EXPECT_GT(ramp.pixels.get()[i], ramp.pixels.get()[i - 1]) << i;
    // Texel centres are mapped from 6 to 8 texels: (2 + 0.5) x 8 / 6 - 0.5 = 2.83, and the ramp
    // rises by 30 per texel, which gives 85. Leaving out the half-texel shifts would give 2 x 8 /
    // 6 x 30 = 80.
    EXPECT_EQ(ramp.pixels.get()[2], 85) << "at the new texel's centre, 2.5 texels in: 30 x 2.83";
    EXPECT_EQ(ScaledImage(image({7, 7, 7, 7}), 5, 1).pixels, nullptr) << "only ever smaller";

    // Layers made by the game (packed, reduced) that do not match the first
    // are refused with a line, never read past their end.
    const VNImage four = image({1, 2, 3, 4}), three = image({1, 2, 3});
    testing::internal::CaptureStderr();
    // The layers are raw pointers with width, height and channels, so the pictures need to outlive
    // the call. Taking the first layer's width for both would read 4 bytes from a row of 3.
    EXPECT_EQ(CreateTextureArray({{four.pixels.get(), 4, 1, 1}, {three.pixels.get(), 3, 1, 1}}, "made.png", true),
              nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("made.png"), std::string::npos) << err;
}

TEST_F(GLTest, OddSizedFewChannelImagesUploadWithoutRowSkew) {
    // 5 pixels of 3 or 1 bytes are not 4-byte rows: a wrong unpack alignment
    // shears the picture.
    ArrayFiles files{DYTest::ScratchDir("texture_array_align")};
    // Rows of 5 pixels take 15 or 5 bytes. With an unpack alignment of 4, GL would step 16 or 8
    // bytes per row and start the second row 1 or 3 bytes too far on.
    const struct {
        int channels;
        std::array<std::uint8_t, 4> colour;
        RGBA8 read;
    } cases[] = {
        {3, {10, 200, 30, 255}, {10, 200, 30, 255}},
        {1, {90, 0, 0, 0}, {90, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        auto texture =
            LoadTextureArray({files.Write("odd" + std::to_string(c.channels) + ".png", 5, 7, c.channels, c.colour)});
        ASSERT_NE(texture, nullptr);
        // ASSERT stops at the first wrong texel, where EXPECT could print the same failure for all
        // 35.
        for (const RGBA8& p : ReadLayer(texture->id, 0, 5, 7)) ASSERT_EQ(p, c.read);
    }
    // Too small for six levels: gets the levels it can have, and no GL error.
    auto tiny = LoadTextureArray({files.Write("tiny.png", 1, 1, 4, {1, 2, 3, 4})});
    ASSERT_NE(tiny, nullptr);
    GLint levels = 0;
    glGetTextureParameteriv(tiny->id, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    // Asking GL for more levels than a 1 x 1 picture can have is an error and would leave the
    // texture without storage, so the count has to follow the size.
    EXPECT_EQ(levels, 1);
}

// The first file sets the size and channel count for the rest. A file that differs or cannot be
// read makes the whole load return null, with one line on stderr that names the file at fault.
TEST_F(GLTest, TextureArrayOfMismatchedOrUnreadableFilesIsNotBuilt) {
    ArrayFiles files{DYTest::ScratchDir("texture_array_bad")};
    const std::string first = files.Write("first.png", 32, 32, 4, {255, 255, 255, 255});
    const std::string larger = files.Write("larger.png", 64, 32, 4, {255, 255, 255, 255});
    // Same size as the first file, so the channel count alone is what differs.
    const std::string rgb = files.Write("rgb.png", 32, 32, 3, {255, 255, 255, 255});
    const std::string notPng = files.dir + "/not_a_picture.png";
    {
        std::FILE* f = std::fopen(notPng.c_str(), "wb");
        std::fputs("hello", f);
        std::fclose(f);
    }
    // In the last case the unreadable file comes first, so the message must name that one and not
    // the good picture after it.
    const struct {
        const char* what;
        std::vector<std::string> paths;
        std::string named;
    } cases[] = {
        {"second file larger", {first, larger}, larger},
        {"channel count differs", {first, rgb}, rgb},
        {"file missing", {first, files.dir + "/missing.png"}, files.dir + "/missing.png"},
        {"file not a picture", {notPng, first}, notPng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadTextureArray(c.paths), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        // Counting line ends shows that the failure is reported once, with no follow-up messages.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

namespace {
// Makes one triangle from the vertex number alone: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
// which covers the whole viewport. gl_PerVertex is declared again because the program is used as a
// separate stage in a pipeline.
constexpr const char* kCoverVS = R"(#version 450 core
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0); }
)";
// texelFetch leaves out filtering and wrapping but still goes through the texture's swizzle, so
// the colour drawn is texel (0, 0) of layer 0 as a shader sees it. Binding 0 matches the texture
// unit used in the test.
constexpr const char* kLayerZeroFS = R"(#version 450 core
layout(binding = 0) uniform sampler2DArray pictures;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texelFetch(pictures, ivec3(0, 0, 0), 0); }
)";
} // namespace

// Draws each picture into a small target and reads a pixel back, since the swizzle that turns one
// or two channels into grey shows when sampling and not in a plain texture read.
TEST_F(GLTest, GreyPicturesAreSampledGreyAsAViewerShowsThem) {
    ArrayFiles files{DYTest::ScratchDir("texture_grey")};
    VNShaderProgram vs(GL_VERTEX_SHADER, {kCoverVS});
    VNShaderProgram fs(GL_FRAGMENT_SHADER, {kLayerZeroFS});
    ASSERT_TRUE(vs.Linked() && fs.Linked());
    GLuint pipeline = 0, vertexArray = 0;
    glCreateProgramPipelines(1, &pipeline);
    // The array stays empty because the shader needs no attributes, but the core profile still
    // demands a bound vertex array for a draw.
    glCreateVertexArrays(1, &vertexArray);
    vs.Use(pipeline);
    fs.Use(pipeline);
    DYTest::TestTarget target(4, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, 4, 4);
    // Blending would mix the alpha of 128 or 40 with what is in the target, and the stored values
    // could not be compared exactly.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindProgramPipeline(pipeline);
    glBindVertexArray(vertexArray);

    // With one channel the value is repeated into red, green and blue with full alpha. With two,
    // the second channel is the alpha: stored 90, 128 is seen as {90, 90, 90, 128}. Three and four
    // channels come through unchanged.
    const struct {
        int channels;
        std::array<std::uint8_t, 4> stored;
        RGBA8 seen;
    } cases[] = {
        {1, {90, 0, 0, 0}, {90, 90, 90, 255}},
        {2, {90, 128, 0, 0}, {90, 90, 90, 128}},
        {3, {10, 20, 30, 0}, {10, 20, 30, 255}},
        {4, {10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        auto texture =
            LoadTextureArray({files.Write("grey" + std::to_string(c.channels) + ".png", 8, 8, c.channels, c.stored)});
        ASSERT_NE(texture, nullptr);
        glBindTextureUnit(0, texture->id);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The triangle gives the whole target one colour, so a single inner pixel is enough.
        EXPECT_EQ(target.At(2, 2), c.seen);
    }

    // The bindings are cleared, and blending and depth testing switched back on, so that later
    // tests on the same context do not inherit this setup.
    glBindVertexArray(0);
    glBindProgramPipeline(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgramPipelines(1, &pipeline);
}

TEST_F(GLTest, PicturesBeyondTheGpuLimitsAreRefusedByName) {
    ArrayFiles files{DYTest::ScratchDir("texture_limits")};
    GLint maxSize = 0, maxLayers = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    ASSERT_GT(maxSize, 0);
    ASSERT_GT(maxLayers, 0);
    // The limits are asked of the running GPU, and each strip is one texel over in one direction
    // and one texel thick in the other, which keeps the files small.
    const std::string wide = files.Write("wide.png", maxSize + 1, 1, 1, {200, 0, 0, 0});
    const std::string tall = files.Write("tall.png", 1, maxSize + 1, 1, {200, 0, 0, 0});
    const std::string layer = files.Write("layer.png", 2, 2, 4, {1, 2, 3, 4});
    const std::string last = files.Write("one_too_many.png", 2, 2, 4, {1, 2, 3, 4});
    // One small file repeated fills the array up to the limit. The extra layer has its own file
    // name, so the message can be checked for naming the layer that went over.
    std::vector<std::string> tooMany(static_cast<std::size_t>(maxLayers), layer);
    tooMany.push_back(last);
    const struct {
        const char* what;
        std::vector<std::string> paths;
        std::string named;
    } cases[] = {
        {"too wide", {wide}, wide},
        {"too tall", {tall}, tall},
        {"one layer too many", tooMany, last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadTextureArray(c.paths), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // At the limit itself the array is built.
    tooMany.pop_back();
    // With the extra path removed the list has exactly maxLayers entries, which catches a limit
    // check that is off by one.
    EXPECT_NE(LoadTextureArray(tooMany), nullptr);
}

TEST_F(GLTest, OnlyFilesWithThePngSignatureAreDecoded) {
    // A truncated Radiance HDR picture kept the decoder in its run-length loop
    // for good; a picture of another format is refused before any decoding.
    ArrayFiles files{DYTest::ScratchDir("texture_signature")};
    const std::string png = files.Write("real.png", 4, 4, 4, {1, 2, 3, 255});
    // Writes by length and not as a C string, so zero bytes inside the data reach the file and an
    // empty string makes an empty file.
    const auto writeBytes = [&](const std::string& name, const std::string& bytes) {
        std::string path = files.dir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    };
    std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8 +X 64\n";
    // The length is given because the bytes contain a zero, at which the plain constructor would
    // stop.
    hdr += std::string("\x02\x02\x00\x40", 4); // a run-length scan line, cut short
    const std::string bmp = std::string("BM") + std::string(60, '\0');
    // A full PNG signature has eight bytes, so this file ends halfway through it; the check has to
    // cope with files shorter than what it compares.
    std::string shortPng = "\x89PNG";
    // All the files are called .png, so the refusal has to come from their contents.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"truncated HDR", writeBytes("hdr.png", hdr)},
        {"BMP header", writeBytes("bmp.png", bmp)},
        {"four bytes of a PNG signature", writeBytes("short.png", shortPng)},
        {"empty file", writeBytes("empty.png", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadImage(c.path).pixels, nullptr);
        testing::internal::CaptureStderr();
        // The path has already failed once through LoadImage above. The array loader must still
        // report it by name, whether or not that failure was remembered.
        EXPECT_EQ(LoadTextureArray({c.path}), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not open or decode image file " + c.path), std::string::npos) << err;
    }
    // The counterpart: a real PNG still loads, so the refusals above do not come from turning
    // everything away.
    EXPECT_NE(LoadImage(png).pixels, nullptr);
}

TEST_F(GLTest, ImagePathIsDecodedOnceForTheWholeRun) {
    ArrayFiles files{DYTest::ScratchDir("image_cache")};
    const std::string path = files.Write("cached.png", 16, 8, 4, {1, 2, 3, 255});
    // LoadImage returns a reference, and the first one must stay valid after the later request,
    // since both are compared and used below.
    const VNImage& image = LoadImage(path);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 16);
    // Replace the file: a second request must not read it again.
    files.Write("cached.png", 4, 4, 3, {9, 9, 9, 255});
    const VNImage& again = LoadImage(path);
    // The same address means that the second call returned the stored picture and not an equal
    // copy; size and channels confirm that the new file was not read.
    EXPECT_EQ(&again, &image);
    EXPECT_EQ(again.width, 16);
    EXPECT_EQ(again.channels, 4);
    // A path given twice still makes two layers, both from the cached picture. Layer 1 has the old
    // colour at the old size of 16 x 8, although the file on disk is now 4 x 4.
    auto texture = LoadTextureArray({path, path});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(ReadLayer(texture->id, 1, 16, 8)[0], (RGBA8{1, 2, 3, 255}));
}

TEST_F(GLTest, ImageRowsAreStoredBottomFirst) {
    // A picture whose top row is red and the rest blue: with the flip on, the
    // first row in memory is blue.
    const std::string path = DYTest::ScratchDir("image_flip") + "/flip.png";
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
    for (int i = 0; i < 16; ++i) {
        // PNG rows are written top first, so pixels 0 to 3 are the top row and get red (offset 0);
        // the others get blue (offset 2).
        rgba[i * 4 + (i < 4 ? 0 : 2)] = 255;
        rgba[i * 4 + 3] = 255;
    }
    ASSERT_TRUE(stbi_write_png(path.c_str(), 4, 4, 4, rgba.data(), 16));
    const VNImage& image = LoadImage(path);
    ASSERT_NE(image.pixels, nullptr);
    // GL takes the first row of an upload as the bottom of the texture, hence the flip. Byte 2 is
    // the blue of the first pixel in memory; byte (3 x 4) x 4 = 48 is the red of the first pixel
    // in the fourth row.
    EXPECT_EQ(image.pixels.get()[2], 255);               // bottom row: blue
    EXPECT_EQ(image.pixels.get()[(3 * 4) * 4 + 0], 255); // top row: red
}

TEST_F(GLTest, ScreenTextureIsOneLevelOfRgb8ClampedToBorder) {
    auto texture = CreateScreenTexture(96, 54);
    GLint format = 0, width = 0, levels = 0, wrap = 0;
    glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_WIDTH, &width);
    glGetTextureParameteriv(texture->id, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    glGetTextureParameteriv(texture->id, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(format, GL_RGB8);
    EXPECT_EQ(width, 96);
    // This value is 0 for a texture without immutable storage, so a 1 also shows that its size and
    // format were fixed when it was made.
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(wrap, GL_CLAMP_TO_BORDER);
}

// Numbers 1 to 8 go to the attachment of the same number, with no shift by one. The cases 0, 9 and
// -1 sit just outside that range or on the negative side, and fall back to attachment 0.
TEST_F(GLTest, ColorAttachmentOutsideOneToEightGoesToAttachmentZero) {
    const struct {
        int n;
        GLenum attachment;
    } cases[] = {
        {0, GL_COLOR_ATTACHMENT0}, {9, GL_COLOR_ATTACHMENT0}, {-1, GL_COLOR_ATTACHMENT0},
        {1, GL_COLOR_ATTACHMENT1}, {3, GL_COLOR_ATTACHMENT3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // A new framebuffer for each case keeps an attachment made by an earlier case from
        // satisfying a later check.
        VNFramebuffer framebuffer;
        auto texture = CreateScreenTexture(8, 8);
        framebuffer.AttachColorTexture(*texture, c.n);
        GLint name = 0;
        glGetNamedFramebufferAttachmentParameteriv(framebuffer.id, c.attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                                   &name);
        // name starts at 0, which no created texture has, so a failed query cannot pass.
        EXPECT_EQ(static_cast<GLuint>(name), texture->id);
    }
}

TEST_F(GLTest, FixtureCatchesGlErrors) {
    // Every "no GL error" check in these tests rests on the debug callback.
    glBindBuffer(0x1234, 0);
    // Waits until GL has dealt with the bad call before the collected errors are looked at.
    glFinish();
    EXPECT_FALSE(DYTest::GLContext::Get().TakeErrors().empty());
}
