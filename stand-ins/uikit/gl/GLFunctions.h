#pragma once
// The one table through which all OpenGL ES calls of the project go. The driver's entry points are
// loaded once; tests may wrap the table to count calls or to fake the driver's strings, and code
// always calls through `gGL`, so such wrappers see every call.
#include <GLES3/gl3.h>
#include <cstddef>
#include <cstdint>
#include <string> // FakeGLDriver
#include <utility>
#include <vector>

#include "stand-ins/uikit/gl/GLFunctionList.h"

// Extension entry points, each with the OpenGL ES version that made it core (0: never) and the
// extensions that offer it (space-separated). The driver filling resolves one only when the
// context's version has it as core or one of its extensions is listed, so a missing entry point
// reads null; check the entry (or the extension) before calling it.
typedef void(GL_APIENTRY* KestoGLDebugProc)(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                            const GLchar* message, const void* userParam);
using KestoPFNGLDISCARDFRAMEBUFFEREXTPROC = void(GL_APIENTRYP)(GLenum target, GLsizei numAttachments,
                                                               const GLenum* attachments);
using KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC = void(GL_APIENTRYP)(GLenum target, GLsizei samples,
                                                                        GLenum internalformat, GLsizei width,
                                                                        GLsizei height);
using KestoPFNGLVOIDPROC = void(GL_APIENTRYP)(void);
using KestoPFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEPROC = void(GL_APIENTRYP)(GLenum target, GLenum attachment,
                                                                         GLenum textarget, GLuint texture, GLint level,
                                                                         GLsizei samples);
using KestoPFNGLPUSHGROUPMARKEREXTPROC = void(GL_APIENTRYP)(GLsizei length, const GLchar* marker);
using KestoPFNGLALPHAFUNCQCOMPROC = void(GL_APIENTRYP)(GLenum func, GLclampf ref);
using KestoPFNGLQUERYCOUNTERPROC = void(GL_APIENTRYP)(GLuint id, GLenum target);
using KestoPFNGLGETQUERYOBJECTUI64VPROC = void(GL_APIENTRYP)(GLuint id, GLenum pname, GLuint64* params);
using KestoPFNGLDEBUGMESSAGECONTROLPROC = void(GL_APIENTRYP)(GLenum source, GLenum type, GLenum severity, GLsizei count,
                                                             const GLuint* ids, GLboolean enabled);
using KestoPFNGLDEBUGMESSAGECALLBACKPROC = void(GL_APIENTRYP)(KestoGLDebugProc callback, const void* userParam);
using KestoPFNGLMAPBUFFEROESPROC = void*(GL_APIENTRYP)(GLenum target, GLenum access);

#define KESTO_GL_TIMER_QUERY_EXTENSIONS "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query"
#define KESTO_GL_EXT_FUNCTIONS(X) \
    X(DiscardFramebufferEXT, KestoPFNGLDISCARDFRAMEBUFFEREXTPROC, 0, "GL_EXT_discard_framebuffer") \
    X(RenderbufferStorageMultisampleAPPLE, KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, 0, \
      "GL_APPLE_framebuffer_multisample") \
    X(ResolveMultisampleFramebufferAPPLE, KestoPFNGLVOIDPROC, 0, "GL_APPLE_framebuffer_multisample") \
    X(RenderbufferStorageMultisampleIMG, KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, 0, \
      "GL_IMG_multisampled_render_to_texture") \
    X(FramebufferTexture2DMultisampleIMG, KestoPFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEPROC, 0, \
      "GL_IMG_multisampled_render_to_texture") \
    X(RenderbufferStorageMultisampleEXT, KestoPFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, 0, \
      "GL_EXT_multisampled_render_to_texture") \
    X(FramebufferTexture2DMultisampleEXT, KestoPFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEPROC, 0, \
      "GL_EXT_multisampled_render_to_texture") \
    X(PushGroupMarkerEXT, KestoPFNGLPUSHGROUPMARKEREXTPROC, 0, "GL_EXT_debug_marker") \
    X(PopGroupMarkerEXT, KestoPFNGLVOIDPROC, 0, "GL_EXT_debug_marker") \
    X(AlphaFuncQCOM, KestoPFNGLALPHAFUNCQCOMPROC, 0, "GL_QCOM_alpha_test") \
    X(QueryCounterEXT, KestoPFNGLQUERYCOUNTERPROC, 0, "GL_EXT_disjoint_timer_query") \
    X(GetQueryObjectui64vEXT, KestoPFNGLGETQUERYOBJECTUI64VPROC, 0, "GL_EXT_disjoint_timer_query") \
    X(DebugMessageControlKHR, KestoPFNGLDEBUGMESSAGECONTROLPROC, 0, "GL_KHR_debug") \
    X(DebugMessageCallbackKHR, KestoPFNGLDEBUGMESSAGECALLBACKPROC, 0, "GL_KHR_debug") \
    X(DebugMessageControl, KestoPFNGLDEBUGMESSAGECONTROLPROC, 32, "") \
    X(DebugMessageCallback, KestoPFNGLDEBUGMESSAGECALLBACKPROC, 32, "") \
    X(GenQueriesEXT, decltype(&::glGenQueries), 0, KESTO_GL_TIMER_QUERY_EXTENSIONS) \
    X(DeleteQueriesEXT, decltype(&::glDeleteQueries), 0, KESTO_GL_TIMER_QUERY_EXTENSIONS) \
    X(BeginQueryEXT, decltype(&::glBeginQuery), 0, KESTO_GL_TIMER_QUERY_EXTENSIONS) \
    X(EndQueryEXT, decltype(&::glEndQuery), 0, KESTO_GL_TIMER_QUERY_EXTENSIONS) \
    X(GetQueryObjectuivEXT, decltype(&::glGetQueryObjectuiv), 0, KESTO_GL_TIMER_QUERY_EXTENSIONS) \
    X(GetProgramBinaryOES, decltype(&::glGetProgramBinary), 0, "GL_OES_get_program_binary") \
    X(ProgramBinaryOES, decltype(&::glProgramBinary), 0, "GL_OES_get_program_binary") \
    X(MapBufferRangeEXT, decltype(&::glMapBufferRange), 0, "GL_EXT_map_buffer_range") \
    X(FlushMappedBufferRangeEXT, decltype(&::glFlushMappedBufferRange), 0, "GL_EXT_map_buffer_range") \
    X(MapBufferOES, KestoPFNGLMAPBUFFEROESPROC, 0, "GL_OES_mapbuffer") \
    X(UnmapBufferOES, decltype(&::glUnmapBuffer), 0, "GL_OES_mapbuffer") \
    X(DrawBuffersNV, decltype(&::glDrawBuffers), 0, "GL_NV_draw_buffers")

// Members are named after the GL function without its "gl" prefix: gGL.Clear(GL_COLOR_BUFFER_BIT).
struct GLFunctions
{
#define KESTO_GL_CORE_MEMBER(Name) decltype(&::gl##Name) Name = nullptr;
    KESTO_GL_CORE_FUNCTIONS(KESTO_GL_CORE_MEMBER)
#undef KESTO_GL_CORE_MEMBER
#define KESTO_GL_EXT_MEMBER(Name, Type, Core, Extensions) Type Name = nullptr;
    KESTO_GL_EXT_FUNCTIONS(KESTO_GL_EXT_MEMBER)
#undef KESTO_GL_EXT_MEMBER
};

// Index of each entry, for the call counters.
enum GLFunctionIndex
{
#define KESTO_GL_CORE_INDEX(Name) kGL_##Name,
    KESTO_GL_CORE_FUNCTIONS(KESTO_GL_CORE_INDEX)
#undef KESTO_GL_CORE_INDEX
#define KESTO_GL_EXT_INDEX(Name, Type, Core, Extensions) kGL_##Name,
        KESTO_GL_EXT_FUNCTIONS(KESTO_GL_EXT_INDEX)
#undef KESTO_GL_EXT_INDEX
            kGLFunctionCount
};

// The table every caller uses. Filled by LoadGLFunctions(); all null before.
extern GLFunctions gGL;

// Fills gGL with the driver's entry points: core functions from the GLES library, extensions by
// name through EGL when the current context offers them (see GetGLProcAddress), null otherwise.
// A later call resolves the extensions again for the context then current and drops any wrappers
// or fillings installed below.
void LoadGLFunctions();

// The entry point of that name ("glGenQueriesEXT") in the current filling, or null. With the
// driver: a name of the table that is core for the current context's version, or whose extension
// the context lists (Mesa answers every name itself, even invented ones). With a fake driver:
// exactly the names it exports.
void* GetGLProcAddress(const char* name);

// Whether name is a whole word of the space-separated list: an occurrence at the list's start or
// after a space, followed by a space or the end. Never for a null or empty name, a name with a
// space, or a null list.
bool FindGLExtension(const char* extensions, const char* name);

// The driver's own entry points, whatever wrappers gGL currently holds.
const GLFunctions& GetDriverGLFunctions();

// Wraps every entry of gGL in a counter (the wrapped entries are those in gGL at the time of the
// call, so an override installed before is counted too). Off restores the entries wrapped.
void SetGLCallCounting(bool enabled);
uint64_t GetGLCallCount(GLFunctionIndex function);

// Times the driver's drawing on each calling thread: the draws, clears, blits, invalidations,
// read-backs, flushes and finishes of gGL (the entries in gGL at the time of the call), in thread
// CPU time. A software driver does part of each draw on the calling thread (its vertex work and
// binning, which a device's graphics processor does), so this tells that part apart from the
// caller's own work. Off restores the entries timed.
void SetGLDrawingTiming(bool enabled);
// While set, the timed entries that make pixels (draws, clears, blits) are timed and counted but do
// not reach the driver: every other call, state included, still does. For measuring the caller's
// own work alone: a software driver's work for a draw on the calling thread leaves the thread's
// caches holding its memory rather than the caller's, which a device's graphics processor does
// not. Nothing is drawn meanwhile. Has effect only while the drawing is timed.
void SetGLDrawingLeftUndone(bool undone);
// The calling thread's CPU time inside those entries while timed, in seconds, since it started.
double GetGLDrawingSeconds();
// How many of those calls the calling thread made while timed, since it started. Each is timed by
// two reads of the thread's CPU clock, and part of each read falls outside the time it measures:
// a caller that subtracts the drawing time from a span of its own can take that cost off too.
uint64_t GetGLDrawingCalls();
void ResetGLCallCounts();

// Makes gGL.GetString answer `value` for `name` (GL_VENDOR, GL_RENDERER, GL_VERSION,
// GL_EXTENSIONS, ...); a null value removes the override. Other names reach the driver.
void SetGLStringOverride(GLenum name, const char* value);

// Every entry does nothing and returns zero (null strings): for benchmarks of the code above the
// driver. RestoreGLFunctions or LoadGLFunctions return to the driver.
void SetGLNoOpFunctions();

// A driver that exists only in the table: its strings (null reads as null), its integer limits
// (GetIntegerv of another name leaves the value alone), the entry points it exports by name and
// the framebuffer status it answers; every other call does nothing. For tests of capability
// detection on GPUs this machine does not have.
struct FakeGLDriver
{
    const char* renderer = nullptr;
    const char* vendor = nullptr;
    const char* version = nullptr;
    const char* extensions = nullptr;
    std::vector<std::pair<GLenum, GLint>> integers;
    std::vector<std::string> entryPoints;
    GLenum framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
};
void InstallFakeGLDriver(const FakeGLDriver& driver);
// The names GetGLProcAddress was asked for since the fake driver was installed, in order.
const std::vector<std::string>& GetFakeGLDriverLookups();

// While set, each call that makes pixels (the draws, Clear and BlitFramebuffer) asks `skip` first
// and does not reach the driver when it answers true; every other call, state included, still
// does. The skip sits right above the driver, beneath counting and timing (which still see the
// call), and stays through LoadGLFunctions and RestoreGLFunctions; null removes it. `skip` runs on
// the drawing thread with that thread's context current.
void SetGLDrawSkip(bool (*skip)());

// Back to the plain driver table: no counting, no string overrides, no fake driver (a draw skip
// of SetGLDrawSkip stays).
void RestoreGLFunctions();
