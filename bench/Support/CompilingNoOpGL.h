#pragma once
// The no-op GL table with names and compile results filled in: generated and created objects get
// fresh names, and every shader compiles and every program links, so the devices make and use GLSL
// programs as on a driver while nothing is drawn.
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace compilingnoop
{
inline GLuint gNextName = 1;
inline void GL_APIENTRY NamedGen(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        names[i] = gNextName++;
}
inline GLuint GL_APIENTRY NamedCreateShader(GLenum)
{
    return gNextName++;
}
inline GLuint GL_APIENTRY NamedCreateProgram()
{
    return gNextName++;
}
inline void GL_APIENTRY Succeeding(GLuint, GLenum, GLint* value)
{
    *value = GL_TRUE;
}
} // namespace compilingnoop

// SetGLNoOpFunctions, then the names and results above; RestoreGLFunctions undoes both.
inline void SetGLCompilingNoOpFunctions()
{
    using namespace compilingnoop;
    SetGLNoOpFunctions();
    gGL.GenBuffers = gGL.GenTextures = gGL.GenVertexArrays = gGL.GenTransformFeedbacks = &NamedGen;
    gGL.CreateShader = &NamedCreateShader;
    gGL.CreateProgram = &NamedCreateProgram;
    gGL.GetShaderiv = gGL.GetProgramiv = &Succeeding;
}
