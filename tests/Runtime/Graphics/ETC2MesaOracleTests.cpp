// The ETC2 decoder against Mesa's: 64 × 64 images of pseudo-random blocks (every mode occurs)
// are uploaded to an OpenGL ES 3.0 context, drawn texel for texel into an RGBA8 framebuffer with
// texelFetch, read back and compared with the software decoder byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Graphics/S3Decompression.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Compares the software ETC2 decoder with Mesa's on the same random blocks. For each format the
// test fills the data, uses ColourMode to make sure each possible mode occurs, decodes once in
// software and once through DecodeWithMesa, and compares the RGBA bytes. The GL helpers need a
// current context with its functions loaded, which the test sets up first. The side must stay a
// multiple of 4, the width of a block; 64 gives 16 * 16 = 256 blocks.
constexpr int kSide = 64;

// Needs no vertex buffer: ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), and so positions
// (-1,-1), (3,-1) and (-1,3). The version line must be the very first text in the string, hence no
// line break after the opening bracket.
const char* const kVertexShader = R"(#version 300 es
void main()
{
    // One triangle that covers the viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// Fragment centres lie at .5, so truncating the coordinate gives the texel of the same column and
// row. texelFetch does no filtering or wrapping, so the decoded value arrives unmixed.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D image;
out vec4 colour;
void main()
{
    colour = texelFetch(image, ivec2(gl_FragCoord.xy), 0);
})";

// The null length makes GL read the text up to its terminator. A shader that fails to compile
// shows up when the program is linked, where the status is checked. The caller deletes the shader.
GLuint Compile(GLenum type, const char* text)
{
    const GLuint shader = gGL.CreateShader(type);
    gGL.ShaderSource(shader, 1, &text, nullptr);
    gGL.CompileShader(shader);
    return shader;
}

// Mesa's decoding of one image, rows in the order of the data.
std::vector<uint8_t> DecodeWithMesa(GLenum internalFormat, const std::vector<uint8_t>& data)
{
    GLuint texture = 0, framebuffer = 0, renderbuffer = 0;
    gGL.GenTextures(1, &texture);
    gGL.BindTexture(GL_TEXTURE_2D, texture);
    gGL.CompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, kSide, kSide, 0, GLsizei(data.size()), data.data());
    // The default minifying filter expects mip levels. With one level uploaded, the texture would
    // be incomplete and the fetch would not give its texels.
    gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gGL.GenRenderbuffers(1, &renderbuffer);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Eight bits per channel hold the decoded bytes without loss.
    gGL.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kSide);
    gGL.GenFramebuffers(1, &framebuffer);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the pixels.
    EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gGL.CheckFramebufferStatus(GL_FRAMEBUFFER));

    const GLuint program = gGL.CreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    gGL.AttachShader(program, vertex);
    gGL.AttachShader(program, fragment);
    gGL.LinkProgram(program);
    GLint linked = 0;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(GL_TRUE, linked);
    // Uniform1i writes to the program in use, so this comes first. The 0 it sets is the texture
    // unit, the default one, to which the texture was bound above.
    gGL.UseProgram(program);
    gGL.Uniform1i(gGL.GetUniformLocation(program, "image"), 0);
    gGL.Viewport(0, 0, kSide, kSide);
    gGL.Disable(GL_BLEND);
    gGL.DrawArrays(GL_TRIANGLES, 0, 3);

    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Row 0 of the framebuffer was drawn from row 0 of the texture and is also the first one read,
    // so the rows need no flipping.
    gGL.ReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL.GetError());

    gGL.DeleteProgram(program);
    gGL.DeleteShader(vertex);
    gGL.DeleteShader(fragment);
    gGL.DeleteFramebuffers(1, &framebuffer);
    gGL.DeleteRenderbuffers(1, &renderbuffer);
    gGL.DeleteTextures(1, &texture);
    return pixels;
}

// The mode of an ETC2 colour block: 0 individual, 1 differential, 2 T, 3 H, 4 planar.
int ColourMode(const uint8_t* block, bool punchThrough)
{
    // Bit 1 of byte 3 chooses between individual and differential colours. In the punch-through
    // format that bit speaks of opacity instead, so the individual mode does not exist there.
    if (!punchThrough && (block[3] & 2) == 0)
        return 0;
    // Adds the signed 3-bit difference in the low bits to the 5-bit base in the high bits. 0xFF
    // gives 31 - 1 = 30, which is in range; 0x04 gives 0 - 4 = -4, which is not and so selects
    // another mode.
    auto sum = [](uint8_t byte) {
        const int base = byte >> 3, delta = byte & 7;
        return base + (delta >= 4 ? delta - 8 : delta);
    };
    // The order matters: red is looked at first, then green, then blue, and the first sum outside
    // 0 to 31 decides the mode whatever the later ones are.
    if (sum(block[0]) < 0 || sum(block[0]) > 31)
        return 2;
    if (sum(block[1]) < 0 || sum(block[1]) > 31)
        return 3;
    if (sum(block[2]) < 0 || sum(block[2]) > 31)
        return 4;
    return 1;
}
} // namespace

TEST(ETC2MesaOracle, EveryModeDecodesToMesasPixels)
{
    std::shared_ptr<EAGLContext> context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(context) << "no OpenGL ES 3 context from EGL";
    EAGLContext::setCurrentContext(context);
    // Follows setCurrentContext, so that the functions are loaded with the context current.
    LoadGLFunctions();

    struct Case
    {
        const char* name;
        TextureFormat format;
        GLenum internalFormat;
        int blockBytes;
    };
    const Case cases[] = {
        {"ETC2_RGB", kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2, 8},
        {"ETC2_RGBA1", kTexFormatETC2_RGBA1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 8},
        {"ETC2_RGBA8", kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC, 16},
    };
    // The fixed seed makes each run use the same blocks. One generator runs through all the
    // formats, so reordering the cases changes their data.
    std::mt19937 random(20260417);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int blocks = (kSide / 4) * (kSide / 4);
        std::vector<uint8_t> data(size_t(blocks) * c.blockBytes);
        for (uint8_t& byte : data)
            byte = uint8_t(random());
        int modes[5] = {};
        // The colour block is the last 8 bytes of a block: at offset 8 in the 16-byte format,
        // after the alpha part, and at offset 0 in the 8-byte ones.
        for (int b = 0; b < blocks; ++b)
            ++modes[ColourMode(&data[size_t(b) * c.blockBytes + c.blockBytes - 8], c.format == kTexFormatETC2_RGBA1)];
        // Starts at 1 for the punch-through format, which has no individual mode. A mode that
        // never occurred would leave the comparison saying nothing about it.
        for (int m = c.format == kTexFormatETC2_RGBA1 ? 1 : 0; m < 5; ++m)
            EXPECT_LT(0, modes[m]) << "mode " << m << " is not covered";

        std::vector<uint8_t> ours(size_t(kSide) * kSide * 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, kSide, kSide, data.data(), kSide, kSide, ours.data()));
        const std::vector<uint8_t> mesa = DecodeWithMesa(c.internalFormat, data);
        int differing = 0;
        // The counter moves on for each differing pixel, but details are printed for the first
        // eight alone. Byte offset 1040, for example, is pixel 260, reported as 4,4.
        for (size_t i = 0; i < ours.size(); i += 4)
            if (std::memcmp(&ours[i], &mesa[i], 4) != 0 && differing++ < 8)
                ADD_FAILURE() << "pixel " << i / 4 % kSide << "," << i / 4 / kSide << ": ours " << int(ours[i]) << " "
                              << int(ours[i + 1]) << " " << int(ours[i + 2]) << " " << int(ours[i + 3]) << ", Mesa "
                              << int(mesa[i]) << " " << int(mesa[i + 1]) << " " << int(mesa[i + 2]) << " "
                              << int(mesa[i + 3]);
        EXPECT_EQ(0, differing);
    }
    EAGLContext::setCurrentContext(nullptr);
}
