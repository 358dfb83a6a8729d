#pragma once
// EAGL on Mesa's EGL, surfaceless: contexts of API 2 or 3 (the API asked for is what the context
// answers, whatever version the driver gives), share groups, one current context per thread, and
// the CAEAGLLayer whose storage backs the system colour renderbuffer. Presenting reads the
// renderbuffer back (rows from the top), counts the frame and can write it as a PNG file; a layer
// may have the read-back wait until the frame is asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

typedef unsigned int GLenum;

enum EAGLRenderingAPI : unsigned long
{
    kEAGLRenderingAPIOpenGLES1 = 1,
    kEAGLRenderingAPIOpenGLES2 = 2,
    kEAGLRenderingAPIOpenGLES3 = 3,
};

extern const char* const kEAGLDrawablePropertyRetainedBacking;
extern const char* const kEAGLDrawablePropertyColorFormat;
extern const char* const kEAGLColorFormatRGBA8;
extern const char* const kEAGLColorFormatRGB565;

class EAGLContext;

class CAEAGLLayer : public CALayer
{
    KESTO_OBJC_CLASS(CAEAGLLayer, CALayer)
public:
    // kEAGLDrawablePropertyColorFormat (kEAGLColorFormatRGBA8 by default, or kEAGLColorFormatRGB565)
    // and kEAGLDrawablePropertyRetainedBacking (bool).
    const NSDictionary& drawableProperties() const { return m_Properties; }
    void setDrawableProperties(NSDictionary properties) { m_Properties = std::move(properties); }

    // A presented frame: RGBA, 8 bits per channel, first row at the top; an opaque layer's
    // (setOpaque) alpha all 255, as the screen shows it.
    struct Frame
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        // Pixel (x, y) counted from the top-left corner.
        const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    };
    // Reads back a frame presented but not read yet first (see setReadsBackLate). A frame whose
    // draws were skipped (uikit::SetUnwrittenFramesDrawn(false)) was never drawn: reading it is a
    // fault of the caller, which ends the program with a message rather than hand back stale pixels.
    const Frame& lastPresentedFrame() const;
    uint64_t presentedFrameCount() const { return m_PresentedFrames; }

    // Off (the default): presenting reads the frame back at once, waiting for the driver to
    // finish drawing it. On: presenting only hands the frame to the driver, and the frame is read
    // back from the renderbuffer when it is asked for, or before the renderbuffer's storage
    // changes. Such a layer's owner asks between frames: once it draws into the renderbuffer
    // again, the unread frame is that drawing; once the presenting context is gone, the frame
    // last read stays. Frames written as PNG files are read back at present either way.
    void setReadsBackLate(bool late) { m_ReadsBackLate = late; }
    // Reads back the presented frame if it is not read yet (nothing when it is). Needs a context
    // of the presenting one's share group current on this thread, or the presenting context free
    // to be made current here for the moment; otherwise the frame stays unread.
    void finishPresenting() const;

    // The storage the layer gave a renderbuffer (0 when none).
    int storageWidth() const { return m_StorageWidth; }
    int storageHeight() const { return m_StorageHeight; }
    GLenum storageFormat() const { return m_StorageFormat; }

private:
    friend class EAGLContext;
    NSDictionary m_Properties;
    mutable Frame m_LastFrame;
    // A frame presented and not read back yet: the context that presented it and the
    // renderbuffer that holds it (null: none).
    mutable EAGLContext* m_UnreadPresenter = nullptr;
    mutable unsigned m_UnreadRenderbuffer = 0;
    bool m_ReadsBackLate = false;
    // False once a frame whose draws were skipped is presented (it is not read back).
    bool m_LastFrameDrawn = true;
    uint64_t m_PresentedFrames = 0;
    int m_StorageWidth = 0;
    int m_StorageHeight = 0;
    GLenum m_StorageFormat = 0;
};

class EAGLSharegroup : public objc::Object
{
    KESTO_OBJC_CLASS(EAGLSharegroup, objc::Object)
public:
    EAGLSharegroup();
    ~EAGLSharegroup() override;
    struct State;
    State& state() { return *m_State; }

private:
    std::unique_ptr<State> m_State;
};

class EAGLContext : public objc::Object
{
    KESTO_OBJC_CLASS(EAGLContext, objc::Object)
public:
    // initWithAPI: / initWithAPI:sharegroup: — null when the context cannot be made (API 1, or
    // the driver refuses).
    static std::shared_ptr<EAGLContext> create(EAGLRenderingAPI api,
                                               std::shared_ptr<EAGLSharegroup> sharegroup = nullptr);
    EAGLContext();
    ~EAGLContext() override;

    EAGLRenderingAPI API() const { return m_API; }
    EAGLSharegroup* sharegroup() const { return m_Sharegroup.get(); }
    const std::shared_ptr<EAGLSharegroup>& sharegroupShared() const { return m_Sharegroup; }

    // Makes the context current on the calling thread (null: none). Fails when the context is
    // current on another thread.
    static bool setCurrentContext(const std::shared_ptr<EAGLContext>& context);
    static EAGLContext* currentContext();
    static std::shared_ptr<EAGLContext> currentContextShared();

    // renderbufferStorage:fromDrawable: — gives the renderbuffer bound to GL_RENDERBUFFER in
    // this (current) context the layer's storage: GL_RGBA8 or GL_RGB565 at bounds × scale; a null
    // layer gives the storage back. Answers false when this context is not current or no
    // renderbuffer is bound.
    bool renderbufferStorage(GLenum target, CAEAGLLayer* drawable);
    // presentRenderbuffer: — reads back the bound renderbuffer that has layer storage (or, for a
    // layer that reads back late, hands it to the driver and reads it back later).
    bool presentRenderbuffer(GLenum target);

    // The driver's own version text (e.g. "OpenGL ES 3.2 Mesa ...").
    std::string driverVersion() const;

private:
    friend class CAEAGLLayer;
    // Reads the renderbuffer's frame into the layer's last frame; this context is current.
    void readBack(CAEAGLLayer& layer, unsigned renderbuffer);
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    EAGLRenderingAPI m_API = kEAGLRenderingAPIOpenGLES2;
    std::shared_ptr<EAGLSharegroup> m_Sharegroup;
};

namespace uikit
{
// Folder for PNG files of presented frames ("frame-000001.png", numbered by the process-wide
// presented count); empty: no files.
void SetFrameOutputFolder(const std::string& folder);
// Only every `every`-th presented frame goes to that folder (the first, then every `every` after
// it; 1, the default, writes them all): a long run keeps its frames' files few.
void SetFrameOutputEvery(uint64_t every);
// Off (the default: on): a frame that will not be written to the frame folder (every frame while
// no folder is set) is not drawn on a layer's renderbuffer. Its draws and clears there reach no
// driver; render textures and every other offscreen target are still drawn, and all GL state
// still changes, so the frames that are written come out as they would. For long runs on a
// software driver, where drawing every frame costs most of the run. Such a frame is not read back
// either, and reading it (CAEAGLLayer::lastPresentedFrame) ends the program with a message.
void SetUnwrittenFramesDrawn(bool drawn);
// Frames presented by every layer since the last reset.
uint64_t TotalPresentedFrames();
// Counts a frame presented by another kind of layer (a Metal layer's drawable) in the total.
void CountPresentedFrame();
// Makes contexts of the APIs in the mask (bit 1 << api) fail to be made (tests of fallbacks).
void SetUnavailableEAGLAPIs(unsigned mask);
// Whether EGL could be set up at all (a surfaceless Mesa display).
bool IsEGLAvailable();
// Starts setting EGL up on a thread of its own (once a process): the driver's libraries load and
// initialise while the caller goes on, and the first context waits for them only if they are not
// ready yet. `whenDone`, when given, runs on that thread once the set-up has ended. The environment
// must not change while the thread runs (the driver reads it, and setenv is not safe beside
// another thread's getenv).
void StartEGLSetUp(void (*whenDone)() = nullptr);
// Waits until the set-up thread (when one was started) has ended, its whenDone run. A process must
// not exit before: exit runs the static destructors of the libraries loaded so far (the latest
// first) under the thread still setting them up, which then hangs or crashes.
void WaitForEGLSetUp();
// Writes RGBA rows (first row at the top) as an 8-bit RGBA PNG file.
bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba);
// No context current on this thread, counters and the PNG folder cleared, unwritten frames drawn
// again (tests).
void ResetEAGL();
} // namespace uikit
