#pragma once
// The Metal framework as the shell and the engine's Metal back end call it. Nothing is
// rasterised: devices make command queues, buffers, textures, samplers, depth-stencil and
// pipeline states and libraries; command buffers hand out render and blit encoders that log and
// validate what they are asked; the stand-in records everything. Textures live in host memory,
// so the effects that need no shading happen on their bytes: a pass's load action Clear, its
// multisample resolve (the first sample is copied), blit copies between textures, mip generation
// (a box filter) and CPU reads and writes of regions. Libraries are never compiled: they find
// functions by name in the text ("vertex <type> <name>(", "fragment <type> <name>(").
//
// A committed buffer's handlers run on the framework's completion thread, in commit order. The
// framework's symbol "MTLCreateSystemDefaultDevice" and its classes are visible once the "Metal"
// framework bundle is loaded (the device profile decides whether it exists). Objects are the shell
// runtime's objects, held by shared pointers; everything but completion handlers runs on the main
// thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

class CAMetalLayer;
struct NSError;

enum MTLPixelFormat : unsigned long
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm = 1,
    MTLPixelFormatR8Unorm = 10,
    MTLPixelFormatR8Unorm_sRGB = 11,
    MTLPixelFormatR16Unorm = 20,
    MTLPixelFormatR16Float = 25,
    MTLPixelFormatB5G6R5Unorm = 40,
    MTLPixelFormatA1BGR5Unorm = 41,
    MTLPixelFormatABGR4Unorm = 42,
    MTLPixelFormatR32Uint = 53,
    MTLPixelFormatR32Float = 55,
    MTLPixelFormatRG16Float = 65,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatRGB10A2Unorm = 90,
    MTLPixelFormatRG11B10Float = 92,
    MTLPixelFormatRG32Uint = 103,
    MTLPixelFormatRG32Float = 105,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Uint = 123,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatPVRTC_RGB_2BPP = 160,
    MTLPixelFormatPVRTC_RGB_2BPP_sRGB = 161,
    MTLPixelFormatPVRTC_RGBA_2BPP = 162,
    MTLPixelFormatPVRTC_RGBA_2BPP_sRGB = 163,
    MTLPixelFormatPVRTC_RGB_4BPP = 164,
    MTLPixelFormatPVRTC_RGB_4BPP_sRGB = 165,
    MTLPixelFormatPVRTC_RGBA_4BPP = 166,
    MTLPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    MTLPixelFormatEAC_R11Unorm = 170,
    MTLPixelFormatEAC_R11Snorm = 172,
    MTLPixelFormatEAC_RG11Unorm = 174,
    MTLPixelFormatEAC_RG11Snorm = 176,
    MTLPixelFormatEAC_RGBA8 = 178,
    MTLPixelFormatEAC_RGBA8_sRGB = 179,
    MTLPixelFormatETC2_RGB8 = 180,
    MTLPixelFormatETC2_RGB8_sRGB = 181,
    MTLPixelFormatETC2_RGB8A1 = 182,
    MTLPixelFormatETC2_RGB8A1_sRGB = 183,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};

enum MTLTextureType : unsigned long
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureType3D = 7,
};

enum MTLLoadAction : unsigned long
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};
enum MTLStoreAction : unsigned long
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};
enum MTLPrimitiveType : unsigned long
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine = 1,
    MTLPrimitiveTypeLineStrip = 2,
    MTLPrimitiveTypeTriangle = 3,
    MTLPrimitiveTypeTriangleStrip = 4,
};
enum MTLIndexType : unsigned long
{
    MTLIndexTypeUInt16 = 0,
    MTLIndexTypeUInt32 = 1,
};
enum MTLCullMode : unsigned long
{
    MTLCullModeNone = 0,
    MTLCullModeFront = 1,
    MTLCullModeBack = 2,
};
enum MTLWinding : unsigned long
{
    MTLWindingClockwise = 0,
    MTLWindingCounterClockwise = 1,
};
enum MTLTriangleFillMode : unsigned long
{
    MTLTriangleFillModeFill = 0,
    MTLTriangleFillModeLines = 1,
};
enum MTLCompareFunction : unsigned long
{
    MTLCompareFunctionNever = 0,
    MTLCompareFunctionLess = 1,
    MTLCompareFunctionEqual = 2,
    MTLCompareFunctionLessEqual = 3,
    MTLCompareFunctionGreater = 4,
    MTLCompareFunctionNotEqual = 5,
    MTLCompareFunctionGreaterEqual = 6,
    MTLCompareFunctionAlways = 7,
};
enum MTLStencilOperation : unsigned long
{
    MTLStencilOperationKeep = 0,
    MTLStencilOperationZero = 1,
    MTLStencilOperationReplace = 2,
    MTLStencilOperationIncrementClamp = 3,
    MTLStencilOperationDecrementClamp = 4,
    MTLStencilOperationInvert = 5,
    MTLStencilOperationIncrementWrap = 6,
    MTLStencilOperationDecrementWrap = 7,
};
enum MTLBlendFactor : unsigned long
{
    MTLBlendFactorZero = 0,
    MTLBlendFactorOne = 1,
    MTLBlendFactorSourceColor = 2,
    MTLBlendFactorOneMinusSourceColor = 3,
    MTLBlendFactorSourceAlpha = 4,
    MTLBlendFactorOneMinusSourceAlpha = 5,
    MTLBlendFactorDestinationColor = 6,
    MTLBlendFactorOneMinusDestinationColor = 7,
    MTLBlendFactorDestinationAlpha = 8,
    MTLBlendFactorOneMinusDestinationAlpha = 9,
    MTLBlendFactorSourceAlphaSaturated = 10,
};
enum MTLBlendOperation : unsigned long
{
    MTLBlendOperationAdd = 0,
    MTLBlendOperationSubtract = 1,
    MTLBlendOperationReverseSubtract = 2,
    MTLBlendOperationMin = 3,
    MTLBlendOperationMax = 4,
};
enum MTLColorWriteMask : unsigned long
{
    MTLColorWriteMaskNone = 0,
    MTLColorWriteMaskAll = 15,
};
enum MTLSamplerMinMagFilter : unsigned long
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};
enum MTLSamplerMipFilter : unsigned long
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};
enum MTLSamplerAddressMode : unsigned long
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeRepeat = 2,
};
enum MTLVertexFormat : unsigned long
{
    MTLVertexFormatInvalid = 0,
    MTLVertexFormatUChar2 = 1,
    MTLVertexFormatUChar3 = 2,
    MTLVertexFormatUChar4 = 3,
    MTLVertexFormatUChar4Normalized = 9,
    MTLVertexFormatHalf2 = 25,
    MTLVertexFormatHalf3 = 26,
    MTLVertexFormatHalf4 = 27,
    MTLVertexFormatFloat = 28,
    MTLVertexFormatFloat2 = 29,
    MTLVertexFormatFloat3 = 30,
    MTLVertexFormatFloat4 = 31,
};
enum MTLVertexStepFunction : unsigned long
{
    MTLVertexStepFunctionConstant = 0,
    MTLVertexStepFunctionPerVertex = 1,
};

struct MTLOrigin
{
    unsigned long x = 0, y = 0, z = 0;
};
struct MTLSize
{
    unsigned long width = 0, height = 0, depth = 0;
};
struct MTLRegion
{
    MTLOrigin origin;
    MTLSize size;
};
inline MTLRegion MTLRegionMake2D(unsigned long x, unsigned long y, unsigned long width, unsigned long height)
{
    return {{x, y, 0}, {width, height, 1}};
}
struct MTLClearColor
{
    double red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0;
};
struct MTLViewport
{
    double originX = 0.0, originY = 0.0, width = 0.0, height = 0.0, znear = 0.0, zfar = 1.0;
};
struct MTLScissorRect
{
    unsigned long x = 0, y = 0, width = 0, height = 0;
};

// Bytes a texel (or, for block-compressed formats, the bytes of a width × height image) takes.
// 0 for a format the stand-in does not know.
unsigned long MTLPixelFormatBytesPerPixel(MTLPixelFormat format);
size_t MTLPixelFormatImageBytes(MTLPixelFormat format, unsigned long width, unsigned long height);
bool MTLPixelFormatIsDepthOrStencil(MTLPixelFormat format);

// ---- descriptors: plain records, classes of the "Metal" bundle -------------------------------

// What a texture is made from.
class MTLTextureDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLTextureDescriptor, objc::Object, "Metal")
public:
    static std::shared_ptr<MTLTextureDescriptor> texture2DDescriptorWithPixelFormat(MTLPixelFormat format,
                                                                                    unsigned long width,
                                                                                    unsigned long height,
                                                                                    bool mipmapped);
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatBGRA8Unorm;
    unsigned long width = 1, height = 1, depth = 1;
    unsigned long mipmapLevelCount = 1;
    unsigned long sampleCount = 1;
    unsigned long arrayLength = 1;
};

class MTLSamplerDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLSamplerDescriptor, objc::Object, "Metal")
public:
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    unsigned long maxAnisotropy = 1;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
    std::string label;
};

class MTLStencilDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLStencilDescriptor, objc::Object, "Metal")
public:
    MTLCompareFunction stencilCompareFunction = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthStencilPassOperation = MTLStencilOperationKeep;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

class MTLDepthStencilDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLDepthStencilDescriptor, objc::Object, "Metal")
public:
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    std::shared_ptr<MTLStencilDescriptor> frontFaceStencil; // null: no stencil test on that face
    std::shared_ptr<MTLStencilDescriptor> backFaceStencil;
    std::string label;
};

class MTLVertexAttributeDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLVertexAttributeDescriptor, objc::Object, "Metal")
public:
    MTLVertexFormat format = MTLVertexFormatInvalid;
    unsigned long offset = 0;
    unsigned long bufferIndex = 0;
};

class MTLVertexBufferLayoutDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLVertexBufferLayoutDescriptor, objc::Object, "Metal")
public:
    unsigned long stride = 0;
    MTLVertexStepFunction stepFunction = MTLVertexStepFunctionPerVertex;
    unsigned long stepRate = 1;
};

class MTLVertexDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLVertexDescriptor, objc::Object, "Metal")
public:
    enum
    {
        kMaxAttributes = 31,
        kMaxLayouts = 31,
    };
    // Null entries are unused.
    std::shared_ptr<MTLVertexAttributeDescriptor> attributes[kMaxAttributes];
    std::shared_ptr<MTLVertexBufferLayoutDescriptor> layouts[kMaxLayouts];
};

class MTLFunction;

class MTLRenderPipelineColorAttachmentDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderPipelineColorAttachmentDescriptor, objc::Object, "Metal")
public:
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    MTLBlendOperation rgbBlendOperation = MTLBlendOperationAdd;
    MTLBlendOperation alphaBlendOperation = MTLBlendOperationAdd;
    MTLBlendFactor sourceRGBBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor sourceAlphaBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationRGBBlendFactor = MTLBlendFactorZero;
    MTLBlendFactor destinationAlphaBlendFactor = MTLBlendFactorZero;
    unsigned long writeMask = MTLColorWriteMaskAll;
};

class MTLRenderPipelineDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderPipelineDescriptor, objc::Object, "Metal")
public:
    enum
    {
        kMaxColorAttachments = 4
    };
    std::shared_ptr<MTLFunction> vertexFunction;
    std::shared_ptr<MTLFunction> fragmentFunction;
    std::shared_ptr<MTLVertexDescriptor> vertexDescriptor;
    std::shared_ptr<MTLRenderPipelineColorAttachmentDescriptor> colorAttachments[kMaxColorAttachments];
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    unsigned long sampleCount = 1;
};

class MTLTexture;

class MTLRenderPassAttachmentDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderPassAttachmentDescriptor, objc::Object, "Metal")
public:
    std::shared_ptr<MTLTexture> texture;
    unsigned long level = 0;
    unsigned long slice = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
    std::shared_ptr<MTLTexture> resolveTexture;
};

class MTLRenderPassColorAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
    KESTO_OBJC_CLASS_IN(MTLRenderPassColorAttachmentDescriptor, MTLRenderPassAttachmentDescriptor, "Metal")
public:
    MTLClearColor clearColor{0.0, 0.0, 0.0, 1.0};
};

class MTLRenderPassDepthAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
    KESTO_OBJC_CLASS_IN(MTLRenderPassDepthAttachmentDescriptor, MTLRenderPassAttachmentDescriptor, "Metal")
public:
    double clearDepth = 1.0;
};

class MTLRenderPassStencilAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
    KESTO_OBJC_CLASS_IN(MTLRenderPassStencilAttachmentDescriptor, MTLRenderPassAttachmentDescriptor, "Metal")
public:
    uint32_t clearStencil = 0;
};

class MTLRenderPassDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderPassDescriptor, objc::Object, "Metal")
public:
    enum
    {
        kMaxColorAttachments = 4
    };
    std::shared_ptr<MTLRenderPassColorAttachmentDescriptor> colorAttachments[kMaxColorAttachments];
    std::shared_ptr<MTLRenderPassDepthAttachmentDescriptor> depthAttachment;
    std::shared_ptr<MTLRenderPassStencilAttachmentDescriptor> stencilAttachment;
};

// ---- resources -------------------------------------------------------------------------------

// A texture in host memory: one image per level and slice (cube faces and array slices; a 3D
// level holds its depth images one after another). A multisampled texture keeps one sample.
class MTLTexture : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLTexture, objc::Object, "Metal")
public:
    MTLTextureType textureType() const { return m_Type; }
    MTLPixelFormat pixelFormat() const { return m_Format; }
    unsigned long width() const { return m_Width; }
    unsigned long height() const { return m_Height; }
    unsigned long depth() const { return m_Depth; }
    unsigned long sampleCount() const { return m_Samples; }
    unsigned long mipmapLevelCount() const { return m_Mips; }
    unsigned long arrayLength() const { return m_Slices; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label) { m_Label = label; }
    // Whether a layer's drawable owns it.
    bool isDrawableTexture() const { return m_Drawable; }

    // Region writes and reads; a region outside the level, a slice or level past the texture and
    // block-compressed formats with a region other than the whole level are validation errors
    // (nothing is written). bytesPerRow 0 means tightly packed rows.
    void replaceRegion(const MTLRegion& region, unsigned long level, unsigned long slice, const void* bytes,
                       unsigned long bytesPerRow, unsigned long bytesPerImage);
    void replaceRegion(const MTLRegion& region, unsigned long level, const void* bytes, unsigned long bytesPerRow)
    {
        replaceRegion(region, level, 0, bytes, bytesPerRow, 0);
    }
    void getBytes(void* out, unsigned long bytesPerRow, const MTLRegion& region, unsigned long level) const;

    // The stand-in's own access for tests and the framework's effects: the image of a level and
    // slice (empty until first written: reads as zero bytes).
    std::vector<uint8_t>& image(unsigned long level, unsigned long slice);
    unsigned long levelWidth(unsigned long level) const;
    unsigned long levelHeight(unsigned long level) const;
    unsigned long levelDepth(unsigned long level) const;

private:
    friend struct MetalAccess;
    MTLTextureType m_Type = MTLTextureType2D;
    MTLPixelFormat m_Format = MTLPixelFormatBGRA8Unorm;
    unsigned long m_Width = 0, m_Height = 0, m_Depth = 1, m_Samples = 1, m_Mips = 1, m_Slices = 1;
    std::string m_Label;
    bool m_Drawable = false;
    std::vector<std::vector<uint8_t>> m_Images; // level * slices + slice
};

// Shared CPU/GPU memory of a fixed length.
class MTLBuffer : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLBuffer, objc::Object, "Metal")
public:
    unsigned long length() const { return m_Length; }
    void* contents() { return m_Bytes.get(); }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label) { m_Label = label; }

private:
    friend struct MetalAccess;
    // Zero-filled from calloc: large buffers take zero pages as they are touched.
    struct Free
    {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, Free> m_Bytes;
    unsigned long m_Length = 0;
    std::string m_Label;
};

class MTLSamplerState : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLSamplerState, objc::Object, "Metal")
public:
    MTLSamplerDescriptor descriptor; // a copy of what it was made from
};

class MTLDepthStencilState : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLDepthStencilState, objc::Object, "Metal")
public:
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    bool hasFrontStencil = false, hasBackStencil = false;
    MTLStencilDescriptor front, back;
    std::string label;
};

enum MTLFunctionType : unsigned long
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
    MTLFunctionTypeKernel = 3,
};

class MTLFunction : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLFunction, objc::Object, "Metal")
public:
    const std::string& name() const { return m_Name; }
    MTLFunctionType functionType() const { return m_Type; }

private:
    friend struct MetalAccess;
    std::string m_Name;
    MTLFunctionType m_Type = MTLFunctionTypeVertex;
};

// The functions a source text declares, found by name.
class MTLLibrary : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLLibrary, objc::Object, "Metal")
public:
    // Null when the text declares no function of that name.
    std::shared_ptr<MTLFunction> newFunctionWithName(const std::string& name) const;
    std::vector<std::string> functionNames() const;

private:
    friend struct MetalAccess;
    std::vector<std::pair<std::string, MTLFunctionType>> m_Functions;
};

class MTLRenderPipelineState : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderPipelineState, objc::Object, "Metal")
public:
    // What the state was made with.
    MTLPixelFormat colorFormats[MTLRenderPipelineDescriptor::kMaxColorAttachments] = {};
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[MTLRenderPipelineDescriptor::kMaxColorAttachments];
    MTLPixelFormat depthFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilFormat = MTLPixelFormatInvalid;
    unsigned long sampleCount = 1;
    std::shared_ptr<MTLFunction> vertexFunction, fragmentFunction;
    std::shared_ptr<MTLVertexDescriptor> vertexDescriptor;
};

// ---- encoders and command buffers ------------------------------------------------------------

class MTLCommandBuffer;

// Logs every call; validates calls after endEncoding, draws without a pipeline or with a pipeline
// whose formats differ from the pass, and buffer ranges past a buffer's length.
class MTLRenderCommandEncoder : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLRenderCommandEncoder, objc::Object, "Metal")
public:
    void setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state);
    void setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(MTLCullMode mode);
    void setFrontFacingWinding(MTLWinding winding);
    void setDepthBias(float bias, float slopeScale, float clamp);
    void setTriangleFillMode(MTLTriangleFillMode mode);
    void setViewport(const MTLViewport& viewport);
    void setScissorRect(const MTLScissorRect& rect);
    void setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, unsigned long offset, unsigned long index);
    void setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, unsigned long offset, unsigned long index);
    void setVertexTexture(const std::shared_ptr<MTLTexture>& texture, unsigned long index);
    void setFragmentTexture(const std::shared_ptr<MTLTexture>& texture, unsigned long index);
    void setVertexSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, unsigned long index);
    void setFragmentSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, unsigned long index);
    void drawPrimitives(MTLPrimitiveType type, unsigned long vertexStart, unsigned long vertexCount);
    void drawIndexedPrimitives(MTLPrimitiveType type, unsigned long indexCount, MTLIndexType indexType,
                               const std::shared_ptr<MTLBuffer>& indexBuffer, unsigned long indexBufferOffset);
    // Stores (and resolves) the pass's attachments.
    void endEncoding();

    // What the encoder holds now (tests).
    const std::shared_ptr<MTLRenderPipelineState>& renderPipelineState() const { return m_Pipeline; }
    const std::shared_ptr<MTLBuffer>& vertexBuffer(unsigned long index) const { return m_VertexBuffers[index]; }
    unsigned long vertexBufferOffset(unsigned long index) const { return m_VertexOffsets[index]; }
    const std::shared_ptr<MTLBuffer>& fragmentBuffer(unsigned long index) const { return m_FragmentBuffers[index]; }
    unsigned long fragmentBufferOffset(unsigned long index) const { return m_FragmentOffsets[index]; }
    const MTLRenderPassDescriptor& passDescriptor() const { return m_Pass; }
    bool isEnded() const { return m_Ended; }

    enum
    {
        kMaxBufferIndex = 31
    };

private:
    friend struct MetalAccess;
    bool Check(const char* call);
    bool CheckDraw(const char* call);
    MTLCommandBuffer* m_Buffer = nullptr;
    int m_Number = 0;
    bool m_Ended = false;
    MTLRenderPassDescriptor m_Pass;
    std::shared_ptr<MTLRenderPipelineState> m_Pipeline;
    std::shared_ptr<MTLBuffer> m_VertexBuffers[kMaxBufferIndex];
    unsigned long m_VertexOffsets[kMaxBufferIndex] = {};
    std::shared_ptr<MTLBuffer> m_FragmentBuffers[kMaxBufferIndex];
    unsigned long m_FragmentOffsets[kMaxBufferIndex] = {};
};

class MTLBlitCommandEncoder : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLBlitCommandEncoder, objc::Object, "Metal")
public:
    // Copies a region between textures of one pixel format (another format is a validation
    // error).
    void copyFromTexture(const std::shared_ptr<MTLTexture>& source, unsigned long sourceSlice,
                         unsigned long sourceLevel, MTLOrigin sourceOrigin, MTLSize sourceSize,
                         const std::shared_ptr<MTLTexture>& destination, unsigned long destinationSlice,
                         unsigned long destinationLevel, MTLOrigin destinationOrigin);
    // Fills levels 1 onwards of every slice from level 0 by averaging 2 × 2 texels (4-byte
    // formats; other formats take the top-left texel).
    void generateMipmapsForTexture(const std::shared_ptr<MTLTexture>& texture);
    void endEncoding();
    bool isEnded() const { return m_Ended; }

private:
    friend struct MetalAccess;
    bool Check(const char* call);
    MTLCommandBuffer* m_Buffer = nullptr;
    int m_Number = 0;
    bool m_Ended = false;
};

class CAMetalDrawable;
using MTLCommandBufferHandler = std::function<void(MTLCommandBuffer* buffer)>;

class MTLCommandBuffer : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLCommandBuffer, objc::Object, "Metal")
public:
    enum Status
    {
        kNotEnqueued = 0,
        kCommitted = 2,
        kCompleted = 4,
    };
    // One encoder at a time: a second while one is open is a validation error (and still made).
    // The pass's Clear load actions run at once on the attachments' bytes.
    std::shared_ptr<MTLRenderCommandEncoder> renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass);
    std::shared_ptr<MTLBlitCommandEncoder> blitCommandEncoder();
    // The drawable is presented once the buffer completed.
    void presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable);
    // Handlers added after commit are refused (a platform assertion).
    void addCompletedHandler(MTLCommandBufferHandler handler);
    // Hands the buffer to the completion thread; a second commit is refused (a platform
    // assertion), committing with an open encoder is a validation error.
    void commit();
    // Waits until the completion thread has run this buffer's handlers.
    void waitUntilCompleted();
    Status status() const;

private:
    friend struct MetalAccess;
    friend class MTLRenderCommandEncoder;
    friend class MTLBlitCommandEncoder;
    std::vector<std::shared_ptr<CAMetalDrawable>> m_Present;
    std::vector<MTLCommandBufferHandler> m_Handlers;
    int m_Status = kNotEnqueued; // guarded by the stand-in's lock
    bool m_EncoderOpen = false;
};

class MTLCommandQueue : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLCommandQueue, objc::Object, "Metal")
public:
    std::shared_ptr<MTLCommandBuffer> commandBuffer();
};

class MTLDevice : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLDevice, objc::Object, "Metal")
public:
    const std::string& name() const { return m_Name; }
    std::shared_ptr<MTLCommandQueue> newCommandQueue();
    // Null for a descriptor of size 0, of a sample count above 1 on a type that is not
    // multisampled, or of a format the stand-in does not know.
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    // Options are always the default (shared storage). Zero-filled when no bytes are given.
    std::shared_ptr<MTLBuffer> newBufferWithBytes(const void* bytes, unsigned long length, unsigned long options);
    std::shared_ptr<MTLBuffer> newBufferWithLength(unsigned long length, unsigned long options);
    std::shared_ptr<MTLSamplerState> newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor);
    std::shared_ptr<MTLDepthStencilState>
    newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor);
    // Null with an error for a descriptor without vertex function or with an attachment format
    // that cannot be one (unknown, a depth or stencil format as colour, a colour format as depth).
    std::shared_ptr<MTLRenderPipelineState>
    newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor,
                                         std::shared_ptr<NSError>* error);
    // Finds the text's vertex, fragment and kernel functions; a text declaring none gives null
    // and an error.
    std::shared_ptr<MTLLibrary> newLibraryWithSource(const std::string& source, const void* options,
                                                     std::shared_ptr<NSError>* error);

private:
    std::string m_Name = "Kesto stand-in GPU";
};

// One frame's image of a Metal layer.
class CAMetalDrawable : public objc::Object
{
    KESTO_OBJC_CLASS_IN(CAMetalDrawable, objc::Object, "QuartzCore")
public:
    const std::shared_ptr<MTLTexture>& texture() const { return m_Texture; }
    CAMetalLayer* layer() const { return m_Layer; }

private:
    friend struct MetalAccess;
    std::shared_ptr<MTLTexture> m_Texture;
    CAMetalLayer* m_Layer = nullptr;
};

// The system's default device. The shell reaches it only by looking the symbol up after loading
// the framework bundle.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
using MTLCreateSystemDefaultDeviceFunction = std::shared_ptr<MTLDevice> (*)();

// The layer's next drawable ([layer nextDrawable]): a texture of the layer's drawable size (its
// bounds in pixels when none was set) and pixel format; null when the layer has no device or
// drawables are held back (metal::SetDrawablesAvailable).
std::shared_ptr<CAMetalDrawable> CAMetalLayerNextDrawable(CAMetalLayer& layer);

namespace metal
{
// One logged encoder call: its name (a literal), the encoder's number (counted from 1 since the
// last reset; render and blit encoders share the count), the object it passed (a state, buffer or
// texture) and its numeric arguments in the order of the call.
struct EncoderCall
{
    const char* name = "";
    int encoder = 0;
    const void* object = nullptr;
    int64_t args[4] = {};
    double values[6] = {};
};

// A render pass as an encoder was opened with.
struct PassRecord
{
    int encoder = 0;
    int colorCount = 0; // attachments with a texture
    const void* colorTextures[4] = {};
    const void* resolveTextures[4] = {};
    MTLPixelFormat colorFormats[4] = {};
    MTLLoadAction colorLoad[4] = {};
    MTLStoreAction colorStore[4] = {};
    MTLClearColor clearColor[4];
    unsigned long level = 0, slice = 0;
    const void* depthTexture = nullptr;
    MTLLoadAction depthLoad = MTLLoadActionDontCare;
    MTLStoreAction depthStore = MTLStoreActionDontCare;
    double clearDepth = 1.0;
    const void* stencilTexture = nullptr;
    MTLLoadAction stencilLoad = MTLLoadActionDontCare;
    MTLStoreAction stencilStore = MTLStoreActionDontCare;
};

// What the framework was asked, counted since the last ResetRecording. In counting-only mode the
// log, the passes and the error texts are not kept (nothing is allocated per call); the counts
// are.
struct Recording
{
    int devicesMade = 0;
    int texturesMade = 0;
    int buffersMade = 0;
    int samplerStatesMade = 0;
    int depthStencilStatesMade = 0;
    int pipelineStatesMade = 0;
    int pipelineErrors = 0;
    int librariesMade = 0;
    int drawablesHandedOut = 0;
    int commandBuffersMade = 0;
    int commandBuffersCommitted = 0;
    int drawablesPresented = 0;
    int buffersCompleted = 0;
    int renderEncoders = 0;
    int blitEncoders = 0;
    int encoderCalls = 0;
    int draws = 0;
    int validationErrorCount = 0;
    std::vector<EncoderCall> log;
    std::vector<PassRecord> passes;
    std::vector<std::string> validationErrors;

    // The logged calls of that name, in order.
    std::vector<EncoderCall> Calls(const std::string& name) const;
};
Recording GetRecording();
// Waits for the committed buffers first, then clears the counts and the log and makes drawables
// available.
void ResetRecording();
void SetCountingOnly(bool countingOnly);
// While false, every layer answers no drawable.
void SetDrawablesAvailable(bool available);
// While true, the completion thread holds every committed buffer back (its handlers do not run)
// until it is set false again.
void SetCompletionHeld(bool held);
// Waits until every committed buffer has completed.
void WaitForCompletedBuffers();
} // namespace metal
