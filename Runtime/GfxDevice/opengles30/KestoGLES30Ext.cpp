/*
 * Fills the table of entry points that shared OpenGL ES code reaches through gExtFuncGLES, then
 * sets the capabilities that come with a 3.0 context. InitCommonExtensionsGLES3 does both, table
 * first.
 */
#include "Runtime/GfxDevice/opengles30/KestoGLES30Ext.h"

#include <algorithm> // min

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"

ExtFuncGLES gExtFuncGLES3;

namespace
{
// Programs of this back end bind at most this many vertex attributes.
const int kMaxVertexAttributesGLES3 = 11;
} // namespace

void ExtFuncGLES3_InitExt()
{
    ExtFuncGLES& table = gExtFuncGLES3;
    ExtFuncGLES_InitCommonExt(&table);
    // These are core in OpenGL ES 3.0, so no extension is queried. The pointers are copied, so gGL
    // must be loaded beforehand.
    table.glGenQueries = gGL.GenQueries;
    table.glDeleteQueries = gGL.DeleteQueries;
    table.glBeginQuery = gGL.BeginQuery;
    table.glEndQuery = gGL.EndQuery;
    table.glGetQueryObjectuiv = gGL.GetQueryObjectuiv;
    table.glGetProgramBinary = gGL.GetProgramBinary;
    table.glProgramBinary = gGL.ProgramBinary;
    table.glGetActiveUniformBlockiv = gGL.GetActiveUniformBlockiv;
    table.glGetActiveUniformBlockName = gGL.GetActiveUniformBlockName;
    table.glUniformBlockBinding = gGL.UniformBlockBinding;
    table.glGetActiveUniformsiv = gGL.GetActiveUniformsiv;
    table.glBindBufferBase = gGL.BindBufferBase;
    table.glMapBufferRange = gGL.MapBufferRange;
    table.glFlushMappedBufferRange = gGL.FlushMappedBufferRange;
    table.glUnmapBuffer = gGL.UnmapBuffer;
    table.glRenderbufferStorageMultisample = gGL.RenderbufferStorageMultisample;
    // The table has static lifetime, so the published pointer stays valid.
    gExtFuncGLES = &table;
}

void InitCommonExtensionsGLES3(GraphicsCaps* caps)
{
    GraphicsCaps::GLES& gles = caps->gles;
    ExtFuncGLES3_InitExt();
    gles.hasMSAA = true;
    caps->hasMultiSample = true;
    InitCapsCommonGLES(caps);
    // A driver reporting 16 is cut to 11, while one reporting 8 keeps 8. ImmediateEnd relies on
    // this limit when it hands out texture coordinate locations.
    gles.maxAttributes = std::min(gles.maxAttributes, kMaxVertexAttributesGLES3);
    gles.halfFloatPixelType = GL_HALF_FLOAT;
    gles.hasBinaryShaders = InitBinaryShadersSupportGLES();
    gles.isES3 = true;
    // Uniform blocks are core in OpenGL ES 3.0: programs' blocks are reflected into buffers.
    gles.hasUniformBuffers = true;
    gles.hasHighpFragment = true;
}
