#include "PlatformDependent/iPhonePlayer/SystemBlitGLES.h"

#include <cstdlib> // atoi
#include <cstring> // strncmp, strlen

#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
const char* const kVertexShader = "attribute vec2 a_position;\n"
                                  "varying vec2 v_uv;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    v_uv = a_position * 0.5 + 0.5;\n"
                                  "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
                                  "}\n";
const char* const kFragmentShader = "precision mediump float;\n"
                                    "uniform sampler2D u_texture;\n"
                                    "varying vec2 v_uv;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    gl_FragColor = texture2D(u_texture, v_uv);\n"
                                    "}\n";
const GLuint kPositionAttribute = 0;

GLuint s_Program = 0;

GLuint CompileShader(GLenum type, const char* source)
{
    const GLuint shader = gGL.CreateShader(type);
    gGL.ShaderSource(shader, 1, &source, nullptr);
    gGL.CompileShader(shader);
    GLint compiled = 0;
    gGL.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0)
    {
        gGL.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// The quad's program, made once per context: a program name the current context does not know
// (a new context after a lost one) is made again.
GLuint QuadProgram()
{
    if (s_Program != 0 && gGL.IsProgram(s_Program) == GL_TRUE)
        return s_Program;
    s_Program = 0;
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0)
    {
        ErrorString("The system frame buffer copy's shaders do not compile; the frame stays without the image");
        gGL.DeleteShader(vertex);
        gGL.DeleteShader(fragment);
        return 0;
    }
    const GLuint program = gGL.CreateProgram();
    gGL.AttachShader(program, vertex);
    gGL.AttachShader(program, fragment);
    gGL.BindAttribLocation(program, kPositionAttribute, "a_position");
    gGL.LinkProgram(program);
    // The program keeps what it was linked from.
    gGL.DeleteShader(vertex);
    gGL.DeleteShader(fragment);
    GLint linked = 0;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        ErrorString("The system frame buffer copy's program does not link; the frame stays without the image");
        gGL.DeleteProgram(program);
        return 0;
    }
    gGL.UseProgram(program);
    gGL.Uniform1i(gGL.GetUniformLocation(program, "u_texture"), 0);
    s_Program = program;
    return program;
}
} // namespace

bool CurrentContextCanBlitGLES()
{
    if (gGL.GetString == nullptr || gGL.BlitFramebuffer == nullptr)
        return false;
    // "OpenGL ES N.M ...": glBlitFramebuffer is core from 3.0 on.
    const char* version = reinterpret_cast<const char*>(gGL.GetString(GL_VERSION));
    const char* const prefix = "OpenGL ES ";
    if (version == nullptr || std::strncmp(version, prefix, std::strlen(prefix)) != 0)
        return false;
    return std::atoi(version + std::strlen(prefix)) >= 3;
}

bool DrawTextureQuadGLES(unsigned texture)
{
    const GLuint program = QuadProgram();
    if (program == 0)
        return false;
    static const GLfloat kCorners[8] = {-1.0F, -1.0F, 1.0F, -1.0F, -1.0F, 1.0F, 1.0F, 1.0F};
    gGL.Disable(GL_DEPTH_TEST);
    gGL.DepthMask(GL_FALSE);
    gGL.Disable(GL_BLEND);
    gGL.Disable(GL_CULL_FACE);
    gGL.Disable(GL_SCISSOR_TEST);
    gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gGL.UseProgram(program);
    gGL.ActiveTexture(GL_TEXTURE0);
    gGL.BindTexture(GL_TEXTURE_2D, texture);
    gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The corners are read from client memory, which only the default vertex array may do.
    if (gGL.BindVertexArray != nullptr)
        gGL.BindVertexArray(0);
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL.EnableVertexAttribArray(kPositionAttribute);
    gGL.VertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    gGL.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gGL.DisableVertexAttribArray(kPositionAttribute);
    gGL.BindTexture(GL_TEXTURE_2D, 0);
    gGL.UseProgram(0);
    return true;
}
