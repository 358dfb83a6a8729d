/*
 * Builds a throwaway program through gGL and gathers the logs of the steps that failed into one
 * string, so a context must be current and the GL table loaded before the call.
 */
#include "tests/Runtime/GfxDevice/opengles/GLESShaderCompile.h"

#include "stand-ins/uikit/gl/GLFunctions.h"

std::string CompileAndLinkGLES(const std::string& vertex, const std::string& fragment)
{
    std::string errors;
    // Returns the shader even when it failed to compile, so linking is still tried and its log
    // follows the compile log.
    auto compile = [&](GLenum type, const std::string& text) {
        const GLuint shader = gGL.CreateShader(type);
        const char* source = text.c_str();
        gGL.ShaderSource(shader, 1, &source, nullptr);
        gGL.CompileShader(shader);
        GLint ok = 0;
        gGL.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            // Zero-filled, so it reads as an empty string if the driver writes no log; longer logs
            // are cut to fit.
            char log[2048] = {};
            gGL.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
            errors += log;
        }
        return shader;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = gGL.CreateProgram();
    gGL.AttachShader(program, vs);
    gGL.AttachShader(program, fs);
    gGL.LinkProgram(program);
    GLint linked = 0;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[2048] = {};
        gGL.GetProgramInfoLog(program, sizeof(log), nullptr, log);
        errors += "link failed: ";
        errors += log;
    }
    gGL.DeleteProgram(program);
    gGL.DeleteShader(vs);
    gGL.DeleteShader(fs);
    return errors;
}
