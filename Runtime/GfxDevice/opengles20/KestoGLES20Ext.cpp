/*
 * Looks up the OpenGL ES 2.0 extension functions into one shared table and derives capability
 * flags from what was found. InitCommonExtensionsGLES2 drives it: the table is filled first, then
 * the multisampling entries, then the common capabilities. The multisampling step relies on the
 * fill having nulled its entries, and it publishes a path only when that path's functions were all
 * found, so a set flag means callable pointers.
 */
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"

#include <GLES2/gl2ext.h> // GL_MAX_SAMPLES_APPLE, _IMG, _EXT, GL_HALF_FLOAT_OES

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"

ExtFuncGLES2 gExtFuncGLES2;

namespace
{
// The pointer type is deduced from the table entry, so the cast always matches the field being
// filled.
template <class F> void LoadWithSuffixes(F& entry, const char* name)
{
    entry = reinterpret_cast<F>(GetGLExtProcAddressWithSuffixes(name));
}

// For names that must match exactly, where the vendor suffix decides which function is meant.
template <class F> void Load(F& entry, const char* name)
{
    entry = reinterpret_cast<F>(GetGLExtProcAddress(name));
}
} // namespace

void ExtFuncGLES2_InitExt()
{
    ExtFuncGLES2& table = gExtFuncGLES2;
    ExtFuncGLES_InitCommonExt(&table);
    LoadWithSuffixes(table.glGenQueries, "glGenQueries");
    LoadWithSuffixes(table.glDeleteQueries, "glDeleteQueries");
    LoadWithSuffixes(table.glBeginQuery, "glBeginQuery");
    LoadWithSuffixes(table.glEndQuery, "glEndQuery");
    LoadWithSuffixes(table.glGetQueryObjectuiv, "glGetQueryObjectuiv");
    Load(table.glGetProgramBinary, "glGetProgramBinaryOES");
    Load(table.glProgramBinary, "glProgramBinaryOES");
    LoadWithSuffixes(table.glMapBufferRange, "glMapBufferRange");
    LoadWithSuffixes(table.glFlushMappedBufferRange, "glFlushMappedBufferRange");
    LoadWithSuffixes(table.glUnmapBuffer, "glUnmapBuffer");
    // Uniform blocks are not part of OpenGL ES 2.0, so these entries are cleared, not looked up.
    table.glGetActiveUniformBlockiv = nullptr;
    table.glGetActiveUniformBlockName = nullptr;
    table.glUniformBlockBinding = nullptr;
    table.glGetActiveUniformsiv = nullptr;
    table.glBindBufferBase = nullptr;
    gExtFuncGLES = &table;
    LoadWithSuffixes(table.glDiscardFramebuffer, "glDiscardFramebufferEXT");
    LoadWithSuffixes(table.glMapBuffer, "glMapBufferOES");
    LoadWithSuffixes(table.glDrawBuffers, "glDrawBuffersNV");
    // Cleared on every run, so a path that ExtFuncGLES2_InitMSAASupport does not find stays null
    // for the tests made before use.
    table.glRenderbufferStorageMultisample = nullptr;
    table.glResolveMultisampleFramebufferAPPLE = nullptr;
    table.glFramebufferTexture2DMultisample = nullptr;
}

// Both paths use the one glRenderbufferStorageMultisample entry. With both available,
// render-to-texture comes last and wins the entry and the sample query, while the APPLE flag stays
// true.
void ExtFuncGLES2_InitMSAASupport(bool* appleMultisample, bool* renderToTextureMultisample, int* maxSamplesQuery)
{
    ExtFuncGLES2& table = gExtFuncGLES2;
    const bool apple = QueryExtension("GL_APPLE_framebuffer_multisample");
    const bool img = QueryExtension("GL_IMG_multisampled_render_to_texture");
    const bool ext = QueryExtension("GL_EXT_multisampled_render_to_texture");
    if (apple)
    {
        Load(table.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
        Load(table.glResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
        if (table.glRenderbufferStorageMultisample != nullptr && table.glResolveMultisampleFramebufferAPPLE != nullptr)
        {
            *appleMultisample = true;
            *maxSamplesQuery = GL_MAX_SAMPLES_APPLE;
        }
        else
        {
            // Half a path is of no use, so both entries go back to null.
            table.glRenderbufferStorageMultisample = nullptr;
            table.glResolveMultisampleFramebufferAPPLE = nullptr;
        }
    }
    if (img || ext)
    {
        // Kept so that a failed render-to-texture lookup can hand the APPLE storage function back.
        const auto appleStorage = table.glRenderbufferStorageMultisample;
        Load(table.glRenderbufferStorageMultisample,
             img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        Load(table.glFramebufferTexture2DMultisample,
             img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        if (table.glRenderbufferStorageMultisample != nullptr && table.glFramebufferTexture2DMultisample != nullptr)
        {
            *renderToTextureMultisample = true;
            *maxSamplesQuery = img ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES_EXT;
        }
        else
        {
            table.glFramebufferTexture2DMultisample = nullptr;
            table.glRenderbufferStorageMultisample = appleStorage;
        }
    }
}

void InitCommonExtensionsGLES2(GraphicsCaps* caps)
{
    GraphicsCaps::GLES& gles = caps->gles;
    ExtFuncGLES2_InitExt();
    // Seeded with the current enumerant, which therefore survives when no multisampling path is
    // found.
    int maxSamplesQuery = static_cast<int>(gles.maxSamplesEnum);
    ExtFuncGLES2_InitMSAASupport(&gles.hasAppleMSAA, &gles.hasMSRenderToTexture, &maxSamplesQuery);
    gles.maxSamplesEnum = static_cast<unsigned>(maxSamplesQuery);
    gles.msaaAutoResolve = gles.hasMSRenderToTexture;
    caps->hasMultiSampleAutoResolve = gles.hasMSRenderToTexture;
    gles.hasMSAA = gles.hasAppleMSAA || gles.hasMSRenderToTexture;
    caps->hasMultiSample = gles.hasMSAA;
    InitCapsCommonGLES(caps);
    // Set after InitCapsCommonGLES so that this value stands.
    gles.halfFloatPixelType = GL_HALF_FLOAT_OES;
    // The support routine runs only when the extension is present.
    gles.hasBinaryShaders = QueryExtension("GL_OES_get_program_binary") && InitBinaryShadersSupportGLES();
    gles.isES3 = false;
    gles.hasHighpFragment = gles.isTegraGpu || gles.isAdrenoGpu;
}
