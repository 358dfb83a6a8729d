#pragma once
// The one table through which all OpenGL ES calls of the project go. The driver's entry points are
// loaded once; tests may wrap the table to count calls or to fake the driver's strings, and code
// always calls through `gGL`, so such wrappers see every call.
#include <GLES3/gl3.h>
#include <cstddef>
#include <cstdint>

#include "stand-ins/uikit/gl/GLFunctionList.h"

// Extension entry points used by rendering code. They are looked up by name and may be null, or
// present without the extension being offered: check the extension string before calling them.
typedef void(GL_APIENTRYP KestoPFNGLDISCARDFRAMEBUFFEREXTPROC)(GLenum target, GLsizei numAttachments,
                                                               const GLenum* attachments);
typedef void(GL_APIENTRYP KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC)(GLenum target, GLsizei samples,
                                                                             GLenum internalformat, GLsizei width,
                                                                             GLsizei height);
typedef void(GL_APIENTRYP KestoPFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC)(void);

#define KESTO_GL_EXT_FUNCTIONS(X) \
    X(DiscardFramebufferEXT, KestoPFNGLDISCARDFRAMEBUFFEREXTPROC) \
    X(RenderbufferStorageMultisampleAPPLE, KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC) \
    X(ResolveMultisampleFramebufferAPPLE, KestoPFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC)

// Members are named after the GL function without its "gl" prefix: gGL.Clear(GL_COLOR_BUFFER_BIT).
struct GLFunctions
{
#define KESTO_GL_CORE_MEMBER(Name) decltype(&::gl##Name) Name = nullptr;
    KESTO_GL_CORE_FUNCTIONS(KESTO_GL_CORE_MEMBER)
#undef KESTO_GL_CORE_MEMBER
#define KESTO_GL_EXT_MEMBER(Name, Type) Type Name = nullptr;
    KESTO_GL_EXT_FUNCTIONS(KESTO_GL_EXT_MEMBER)
#undef KESTO_GL_EXT_MEMBER
};

// Index of each entry, for the call counters.
enum GLFunctionIndex
{
#define KESTO_GL_CORE_INDEX(Name) kGL_##Name,
    KESTO_GL_CORE_FUNCTIONS(KESTO_GL_CORE_INDEX)
#undef KESTO_GL_CORE_INDEX
#define KESTO_GL_EXT_INDEX(Name, Type) kGL_##Name,
        KESTO_GL_EXT_FUNCTIONS(KESTO_GL_EXT_INDEX)
#undef KESTO_GL_EXT_INDEX
            kGLFunctionCount
};

// The table every caller uses. Filled by LoadGLFunctions(); all null before.
extern GLFunctions gGL;

// Fills gGL with the driver's entry points (core functions from the GLES library, extensions by
// name through EGL). Idempotent; a later call also drops any wrappers installed below.
void LoadGLFunctions();

// The driver's own entry points, whatever wrappers gGL currently holds.
const GLFunctions& GetDriverGLFunctions();

// Wraps every entry of gGL in a counter (the wrapped entries are those in gGL at the time of the
// call, so an override installed before is counted too). Off restores the entries wrapped.
void SetGLCallCounting(bool enabled);
uint64_t GetGLCallCount(GLFunctionIndex function);
void ResetGLCallCounts();

// Makes gGL.GetString answer `value` for `name` (GL_VENDOR, GL_RENDERER, GL_VERSION,
// GL_EXTENSIONS, ...); a null value removes the override. Other names reach the driver.
void SetGLStringOverride(GLenum name, const char* value);

// Back to the plain driver table: no counting, no string overrides.
void RestoreGLFunctions();
