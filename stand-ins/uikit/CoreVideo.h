#pragma once
// CoreVideo and CoreMedia, headless: media times, pixel buffers (32-bit BGRA memory with lock
// counts and the attributes they were made with), sample buffers holding one image buffer and its
// presentation time, and the texture caches that make textures of pixel buffers.
//
// There is no zero-copy path on Mesa: a GLES texture cache fills a GL texture of its context with
// one upload per texture made, reusing its texture names and objects, and its textures' rows run
// top first as the buffer's (never flipped). A Metal texture cache records what it wraps.
// Objects are counted references: Retain/Release as the platform's CFRetain/CFRelease.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class EAGLContext;

typedef int32_t CVReturn;
constexpr CVReturn kCVReturnSuccess = 0;
constexpr CVReturn kCVReturnInvalidArgument = -6661;
constexpr CVReturn kCVReturnAllocationFailed = -6662;
constexpr CVReturn kCVReturnPixelBufferNotOpenGLCompatible = -6683;
constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241; // 'BGRA'
constexpr uint64_t kCVPixelBufferLock_ReadOnly = 1;

// A media time: value / timescale seconds; a time without the valid flag is "invalid".
struct CMTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0; // 1 valid
};
CMTime CMTimeMake(int64_t value, int32_t timescale);
inline CMTime kCMTimeZero()
{
    return CMTimeMake(0, 1);
}
inline bool CMTIME_IS_VALID(const CMTime& t)
{
    return (t.flags & 1u) != 0;
}
double CMTimeGetSeconds(const CMTime& t);
// -1, 0, 1 as a is before, equal to or after b (invalid times sort first).
int CMTimeCompare(const CMTime& a, const CMTime& b);

// Every counted object of this layer.
class CVObject
{
public:
    virtual ~CVObject() = default;
    int retainCount() const { return m_Count; }

protected:
    friend void CFRetain(const CVObject*);
    friend void CFRelease(const CVObject*);
    // The last release: deletes by default; pooled objects go back to their pool.
    virtual void lastRelease() { delete this; }
    mutable int m_Count = 1;
};
void CFRetain(const CVObject* object);
void CFRelease(const CVObject* object);

// The attributes a pixel buffer is made with.
struct CVPixelBufferAttributes
{
    uint32_t pixelFormat = kCVPixelFormatType_32BGRA;
    int width = 0;
    int height = 0;
    bool openGLESCompatibility = false;
    bool metalCompatibility = false;
    // The surface-properties dictionary is there (even empty): the buffer is backed by a
    // shareable surface.
    bool hasSurfaceProperties = false;
};

class CVPixelBuffer : public CVObject
{
public:
    int width = 0;
    int height = 0;
    size_t bytesPerRow = 0;
    CVPixelBufferAttributes attributes;
    std::vector<uint8_t> bytes; // height * bytesPerRow, rows top first
    int lockCount = 0;
};
typedef CVPixelBuffer* CVPixelBufferRef;
typedef CVPixelBuffer* CVImageBufferRef;

// A buffer of width x height BGRA pixels, rows of width * 4 bytes (null and an error for sizes
// below 1 or a format other than BGRA).
CVReturn CVPixelBufferCreate(int width, int height, uint32_t format, const CVPixelBufferAttributes& attributes,
                             CVPixelBufferRef* out);
CVReturn CVPixelBufferLockBaseAddress(CVPixelBufferRef buffer, uint64_t flags);
CVReturn CVPixelBufferUnlockBaseAddress(CVPixelBufferRef buffer, uint64_t flags);
// Null while the buffer is not locked.
void* CVPixelBufferGetBaseAddress(CVPixelBufferRef buffer);
size_t CVPixelBufferGetBytesPerRow(CVPixelBufferRef buffer);
size_t CVPixelBufferGetWidth(CVPixelBufferRef buffer);
size_t CVPixelBufferGetHeight(CVPixelBufferRef buffer);
// Pixel buffers made and not yet freed (tests check nothing leaks).
int CVPixelBufferLiveCount();

// One sampled frame: its image buffer (retained) and presentation time.
class CMSampleBuffer : public CVObject
{
public:
    ~CMSampleBuffer() override;
    CVImageBufferRef imageBuffer = nullptr;
    CMTime presentationTime;
};
typedef CMSampleBuffer* CMSampleBufferRef;
// A sample of the image buffer (retained by the sample).
CMSampleBufferRef CMSampleBufferCreateForImageBuffer(CVImageBufferRef image, CMTime presentationTime);
CVImageBufferRef CMSampleBufferGetImageBuffer(CMSampleBufferRef sample);
CMTime CMSampleBufferGetPresentationTimeStamp(CMSampleBufferRef sample);

// GLES texture cache.
class CVOpenGLESTextureCache;
class CVOpenGLESTexture : public CVObject
{
public:
    unsigned name = 0;
    unsigned target = 0x0DE1; // GL_TEXTURE_2D
    int width = 0;
    int height = 0;
    CVPixelBufferRef buffer = nullptr; // retained while the texture lives

protected:
    void lastRelease() override;

private:
    friend class CVOpenGLESTextureCache;
    friend CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache*, CVImageBufferRef, unsigned,
                                                                 int, int, int, unsigned, unsigned, size_t,
                                                                 CVOpenGLESTexture**);
    CVOpenGLESTextureCache* m_Cache = nullptr;
};
typedef CVOpenGLESTexture* CVOpenGLESTextureRef;

class CVOpenGLESTextureCache : public CVObject
{
public:
    ~CVOpenGLESTextureCache() override;
    std::shared_ptr<EAGLContext> context;
    // Uploads made (one per texture made).
    int uploadCount = 0;
    int flushCount = 0;

private:
    friend class CVOpenGLESTexture;
    friend CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache*, CVImageBufferRef, unsigned,
                                                                 int, int, int, unsigned, unsigned, size_t,
                                                                 CVOpenGLESTextureRef*);
    friend void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCache*, uint64_t);
    void giveBack(CVOpenGLESTexture* texture);
    std::vector<std::unique_ptr<CVOpenGLESTexture>> m_Owned;
    std::vector<CVOpenGLESTexture*> m_Free;
    // Frames the context cannot take as BGRA go through this RGBA copy (kept between frames).
    std::vector<uint8_t> m_Swizzled;
    int m_BGRAUploads = -1; // -1 not tried, 0 no, 1 yes
};
typedef CVOpenGLESTextureCache* CVOpenGLESTextureCacheRef;

// A cache on the context (an error without one, or the code the scenario set).
CVReturn CVOpenGLESTextureCacheCreate(const std::shared_ptr<EAGLContext>& context, CVOpenGLESTextureCacheRef* out);
// A texture of plane 0 of the buffer: internal format RGBA, source BGRA (0x80E1), unsigned bytes;
// width and height must be the buffer's.
CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCacheRef cache, CVImageBufferRef image,
                                                      unsigned target, int internalFormat, int width, int height,
                                                      unsigned format, unsigned type, size_t plane,
                                                      CVOpenGLESTextureRef* out);
void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCacheRef cache, uint64_t options);
unsigned CVOpenGLESTextureGetName(CVOpenGLESTextureRef texture);
unsigned CVOpenGLESTextureGetTarget(CVOpenGLESTextureRef texture);
bool CVOpenGLESTextureIsFlipped(CVOpenGLESTextureRef texture);

// Metal texture cache: records the buffer each texture wraps.
class CVMetalTexture : public CVObject
{
public:
    ~CVMetalTexture() override;
    CVPixelBufferRef buffer = nullptr;
    int pixelFormat = 0;
    int width = 0;
    int height = 0;
    uint64_t texture = 0; // a distinct value per texture
};
typedef CVMetalTexture* CVMetalTextureRef;
class CVMetalTextureCache : public CVObject
{
public:
    void* device = nullptr;
    int flushCount = 0;
};
typedef CVMetalTextureCache* CVMetalTextureCacheRef;
CVReturn CVMetalTextureCacheCreate(void* device, CVMetalTextureCacheRef* out);
CVReturn CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCacheRef cache, CVImageBufferRef image,
                                                   int pixelFormat, int width, int height, size_t plane,
                                                   CVMetalTextureRef* out);
void CVMetalTextureCacheFlush(CVMetalTextureCacheRef cache, uint64_t options);
uint64_t CVMetalTextureGetTexture(CVMetalTextureRef texture);
bool CVMetalTextureIsFlipped(CVMetalTextureRef texture);

namespace uikit
{
// Scenario: the next texture-cache creations answer this code (0: they succeed).
void SetTextureCacheCreateFailure(CVReturn code);
// Scenario: the next textures made from images answer this code (0: they succeed).
void SetTextureFromImageFailure(CVReturn code);
void ResetCoreVideo();
} // namespace uikit
