#pragma once
// What the two OpenGL ES back ends share of the driver: the table of entry points called through
// pointers (filled once per device creation by the back end's table set-up, which starts with the
// common entries here), the lookup of an entry point by name, and the capabilities common to both
// versions (driver strings, limits, GPU family, debug features).
#include "stand-ins/uikit/gl/GLFunctions.h" // the entry point types

#include <initializer_list>
#include <string>

struct GraphicsCaps;

// Entry points that are not called directly; each null when the driver does not offer it.
struct ExtFuncGLES
{
    KestoPFNGLPUSHGROUPMARKEREXTPROC glPushGroupMarkerEXT = nullptr;
    KestoPFNGLVOIDPROC glPopGroupMarkerEXT = nullptr;
    decltype(&::glGenQueries) glGenQueries = nullptr;
    decltype(&::glDeleteQueries) glDeleteQueries = nullptr;
    decltype(&::glBeginQuery) glBeginQuery = nullptr;
    decltype(&::glEndQuery) glEndQuery = nullptr;
    decltype(&::glGetQueryObjectuiv) glGetQueryObjectuiv = nullptr;
    decltype(&::glGetProgramBinary) glGetProgramBinary = nullptr;
    decltype(&::glProgramBinary) glProgramBinary = nullptr;
    decltype(&::glGetActiveUniformBlockiv) glGetActiveUniformBlockiv = nullptr;
    decltype(&::glGetActiveUniformBlockName) glGetActiveUniformBlockName = nullptr;
    decltype(&::glUniformBlockBinding) glUniformBlockBinding = nullptr;
    decltype(&::glGetActiveUniformsiv) glGetActiveUniformsiv = nullptr;
    decltype(&::glBindBufferBase) glBindBufferBase = nullptr;
    decltype(&::glMapBufferRange) glMapBufferRange = nullptr;
    decltype(&::glUnmapBuffer) glUnmapBuffer = nullptr;
    decltype(&::glFlushMappedBufferRange) glFlushMappedBufferRange = nullptr;
    KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC glRenderbufferStorageMultisample = nullptr;
    KestoPFNGLALPHAFUNCQCOMPROC glAlphaFuncQCOM = nullptr;
    KestoPFNGLDEBUGMESSAGECONTROLPROC glDebugMessageControl = nullptr;
    KestoPFNGLDEBUGMESSAGECALLBACKPROC glDebugMessageCallback = nullptr;
    KestoPFNGLQUERYCOUNTERPROC glQueryCounter = nullptr;
    KestoPFNGLGETQUERYOBJECTUI64VPROC glGetQueryObjectui64v = nullptr;
};

// The table of the back end in use; all shared code calls through it.
extern ExtFuncGLES* gExtFuncGLES;

// The address of the named entry point in the current GL filling, or null.
void* GetGLExtProcAddress(const char* name);

// The first non-null of name, then name followed by "KHR", "OES", "EXT" and "NV".
void* GetGLExtProcAddressWithSuffixes(const std::string& name);

// Fills the entries every back end looks up the same way (group markers, the Qualcomm alpha
// test, timer queries, debug output).
void ExtFuncGLES_InitCommonExt(ExtFuncGLES* table);

// Fills the capabilities common to OpenGL ES 2.0 and 3.0 from the current context.
void InitCapsCommonGLES(GraphicsCaps* caps);

// The driver's own text in a GL_VERSION string "OpenGL ES <version> <driver...>": everything
// after the third word's following space; "n/a" when the words do not read so.
std::string DriverVersionFromGLESVersion(const char* version);

// The video memory the capabilities report for this much physical memory: the next power of two,
// a quarter of it.
float VideoMemoryMBFromPhysicalMemory(int physicalMemoryMB);

// Whether the context lists any of the extensions (the first found ends the search).
bool QueryAnyExtension(std::initializer_list<const char*> names);

// What both versions decide alike: shader level 30, 4 vertex lights, anisotropy, and the texture
// units (the driver's combined count, or 32 when it does not answer, clamped to 1..32).
void InitCapsTextureUnitsGLES(GraphicsCaps& caps);
// The compressed and BGRA texture formats both versions take from the extension list.
void InitCapsCompressedFormatsGLES(GraphicsCaps& caps);
