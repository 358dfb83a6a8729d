/*
 * Gives device calls a number in the command stream and, where a call has several arguments, a
 * plain struct that holds them in a fixed layout. The client writes the id, then the struct, then
 * any block of variable length whose size the struct carries; the reader goes through the same
 * steps in the same order. The asserted sizes matter because a struct that grew on one side alone
 * would shift whatever the reader takes after it. Pointers travel as plain addresses, so what they
 * point to has to stay alive until the worker has run the command.
 */
#pragma once
// The device command stream shared by the threaded client (the writer) and the worker (the reader):
// the command ids and the fixed records some commands carry. Every value sits at the next offset
// that is a multiple of its alignment; a command is its 32-bit id followed by its payload. The
// stream has no lengths of its own, so writer and reader take every size from these records and
// the counts inside them.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID

// The values are written out and have gaps, so adding a command leaves the others where they are.
// kGfxCmd_First repeats the value of the first command and kGfxCmd_Last that of the final one; a
// command added past the end has to move kGfxCmd_Last too.
enum GfxCommand : uint32_t
{
    kGfxCmd_First = 10001,
    kGfxCmd_InvalidateState = 10001,
    kGfxCmd_SetMaxBufferedFrames = 10003,
    kGfxCmd_Clear = 10004,
    kGfxCmd_SetUserBackfaceMode = 10005,
    kGfxCmd_SetInvertProjectionMatrix = 10006,
    kGfxCmd_CreateBlendState = 10008,
    kGfxCmd_CreateDepthState = 10009,
    kGfxCmd_CreateStencilState = 10010,
    kGfxCmd_CreateRasterState = 10011,
    kGfxCmd_SetBlendState = 10012,
    kGfxCmd_SetDepthState = 10013,
    kGfxCmd_SetStencilState = 10014,
    kGfxCmd_SetRasterState = 10015,
    kGfxCmd_SetSRGBWrite = 10016,
    kGfxCmd_SetWorldMatrix = 10017,
    kGfxCmd_SetViewMatrix = 10018,
    kGfxCmd_SetProjectionMatrix = 10019,
    kGfxCmd_SetInverseScale = 10020,
    kGfxCmd_SetNormalizationBackface = 10021,
    kGfxCmd_SetFFLighting = 10022,
    kGfxCmd_SetMaterial = 10023,
    kGfxCmd_SetColor = 10024,
    kGfxCmd_SetViewport = 10025,
    kGfxCmd_SetScissorRect = 10026,
    kGfxCmd_DisableScissor = 10027,
    kGfxCmd_CreateTextureCombiners = 10028,
    kGfxCmd_DeleteTextureCombiners = 10029,
    kGfxCmd_SetTextureCombiners = 10030,
    kGfxCmd_SetTexture = 10031,
    kGfxCmd_SetTextureParams = 10032,
    kGfxCmd_SetTextureTransform = 10033,
    kGfxCmd_SetTextureName = 10034,
    kGfxCmd_SetMaterialProperties = 10035,
    kGfxCmd_CreateGpuProgram = 10036,
    kGfxCmd_SetShaders = 10037,
    kGfxCmd_CreateShaderParameters = 10038,
    kGfxCmd_DestroySubProgram = 10039,
    kGfxCmd_SetConstantBufferInfo = 10040,
    kGfxCmd_DisableLights = 10041,
    kGfxCmd_SetLight = 10042,
    kGfxCmd_SetAmbient = 10043,
    kGfxCmd_EnableFog = 10044,
    kGfxCmd_DisableFog = 10045,
    kGfxCmd_BeginSkinning = 10046,
    kGfxCmd_SkinMesh = 10047,
    kGfxCmd_EndSkinning = 10048,
    kGfxCmd_BeginStaticBatching = 10049,
    kGfxCmd_StaticBatchMesh = 10050,
    kGfxCmd_EndStaticBatching = 10051,
    kGfxCmd_BeginDynamicBatching = 10052,
    kGfxCmd_DynamicBatchMesh = 10053,
    kGfxCmd_DynamicBatchSprite = 10054,
    kGfxCmd_EndDynamicBatching = 10055,
    kGfxCmd_AddBatchingStats = 10056,
    kGfxCmd_CreateRenderColorSurface = 10057,
    kGfxCmd_CreateRenderDepthSurface = 10058,
    kGfxCmd_DestroyRenderSurface = 10059,
    kGfxCmd_DiscardContents = 10060,
    kGfxCmd_SetRenderTargets = 10061,
    kGfxCmd_SetRenderTargetsWithFlags = 10062,
    kGfxCmd_ResolveColorSurface = 10063,
    kGfxCmd_ResolveDepthIntoTexture = 10064,
    kGfxCmd_SetSurfaceFlags = 10065,
    kGfxCmd_UploadTexture2D = 10066,
    kGfxCmd_UploadTextureSubData2D = 10067,
    kGfxCmd_UploadTextureCube = 10068,
    kGfxCmd_UploadTexture3D = 10069,
    kGfxCmd_DeleteTexture = 10070,
    kGfxCmd_CreateSparseTexture = 10071,
    kGfxCmd_UploadSparseTextureTile = 10072,
    kGfxCmd_BeginFrame = 10073,
    kGfxCmd_EndFrame = 10074,
    kGfxCmd_PresentFrame = 10075,
    kGfxCmd_HandleInvalidState = 10076,
    kGfxCmd_FinishRendering = 10077,
    kGfxCmd_InsertCPUFence = 10078,
    kGfxCmd_ImmediateVertex = 10079,
    kGfxCmd_ImmediateNormal = 10080,
    kGfxCmd_ImmediateColor = 10081,
    kGfxCmd_ImmediateTexCoordAll = 10082,
    kGfxCmd_ImmediateTexCoord = 10083,
    kGfxCmd_ImmediateBegin = 10084,
    kGfxCmd_ImmediateEnd = 10085,
    kGfxCmd_CaptureScreenshot = 10086,
    kGfxCmd_ReadbackImage = 10087,
    kGfxCmd_GrabIntoRenderTexture = 10088,
    kGfxCmd_SetActiveContext = 10089,
    kGfxCmd_ResetFrameStats = 10090,
    kGfxCmd_BeginFrameStats = 10091,
    kGfxCmd_EndFrameStats = 10092,
    kGfxCmd_SaveDrawStats = 10093,
    kGfxCmd_RestoreDrawStats = 10094,
    kGfxCmd_SynchronizeStats = 10095,
    kGfxCmd_SetWireframe = 10097,
    kGfxCmd_Quit = 10099,
    kGfxCmd_VBO_UpdateVertexData = 10100,
    kGfxCmd_VBO_UpdateIndexData = 10101,
    kGfxCmd_VBO_Draw = 10102,
    kGfxCmd_VBO_DrawCustomIndexed = 10103,
    kGfxCmd_VBO_Recreate = 10104,
    kGfxCmd_VBO_MapVertexStream = 10105,
    kGfxCmd_VBO_SetVertexStreamMode = 10107,
    kGfxCmd_VBO_SetIndicesDynamic = 10108,
    kGfxCmd_CreateVBO = 10113,
    kGfxCmd_DeleteVBO = 10114,
    kGfxCmd_VBO_UseAsStreamOutput = 10115,
    kGfxCmd_DynVBO_Chunk = 10116,
    kGfxCmd_DynVBO_DrawChunk = 10117,
    kGfxCmd_DisplayList_Call = 10118,
    kGfxCmd_DisplayList_End = 10119,
    kGfxCmd_AcquireThreadOwnership = 10126, // the worker takes the device back
    kGfxCmd_ReleaseThreadOwnership = 10127, // the worker gives the device up
    kGfxCmd_InsertCustomMarker = 10137,
    kGfxCmd_SetComputeBufferData = 10138,
    kGfxCmd_GetComputeBufferData = 10139,
    kGfxCmd_CopyComputeBufferCount = 10140,
    kGfxCmd_SetRandomWriteTargetTexture = 10141,
    kGfxCmd_SetRandomWriteTargetBuffer = 10142,
    kGfxCmd_ClearRandomWriteTargets = 10143,
    kGfxCmd_CreateComputeProgram = 10144,
    kGfxCmd_DestroyComputeProgram = 10145,
    kGfxCmd_CreateComputeConstantBuffers = 10146,
    kGfxCmd_DestroyComputeConstantBuffers = 10147,
    kGfxCmd_CreateComputeBuffer = 10148,
    kGfxCmd_DestroyComputeBuffer = 10149,
    kGfxCmd_UpdateComputeConstantBuffers = 10150,
    kGfxCmd_UpdateComputeResources = 10151,
    kGfxCmd_DispatchComputeProgram = 10152,
    kGfxCmd_DrawNullGeometry = 10153,
    kGfxCmd_DrawNullGeometryIndirect = 10154,
    kGfxCmd_QueryGraphicsCaps = 10155,
    kGfxCmd_DeleteGPUSkinningInfo = 10157,
    kGfxCmd_SkinOnGPU = 10158,
    kGfxCmd_UpdateSkinSourceData = 10159,
    kGfxCmd_UpdateSkinBonePoses = 10160,
    kGfxCmd_SetStereoTarget = 10162,
    kGfxCmd_SetDisplayTarget = 10163,
    kGfxCmd_Last = 10163,
};

// Streamed blocks travel in chunks of this many bytes; the capabilities reply in one chunk of the
// second size; its fixed part of the capability record is the third.
enum
{
    // A block of 10,000 bytes sent this way takes chunks of 4096, 4096 and 1808 bytes.
    kGfxStreamChunkSize = 4096,
    // Room reserved for one round of a reply. A round that comes back shorter than this ends the
    // exchange, so a 288-byte reply needs one round.
    kGfxCapsReadbackChunk = 16384,
    kGfxCapsReplySize = 288,
};

// The fixed records, laid out as the stream carries them.
struct GfxCmdClear
{
    uint32_t clearFlags;
    float color[4];
    float depth;
    int32_t stencil;
};
// 4 bytes of flags, 16 of colour, 4 of depth and 4 of stencil, with no gap. Alignment 4 lets the
// record follow its 32-bit id directly.
static_assert(sizeof(GfxCmdClear) == 28 && alignof(GfxCmdClear) == 4);

struct GfxCmdNormalizationBackface
{
    int32_t mode;
    uint8_t backface;
    // Named padding takes the flag byte to the next 4-byte boundary, so the record has no hidden
    // bytes.
    uint8_t padding[3];
};
static_assert(sizeof(GfxCmdNormalizationBackface) == 8);

struct GfxCmdFFLighting
{
    uint8_t on;
    uint8_t separateSpecular;
    uint8_t padding[2];
    int32_t colorMaterial;
};
static_assert(sizeof(GfxCmdFFLighting) == 8);

// A display list patches these fields in place, so RecordSetMaterial depends on their order and
// offsets as much as SetMaterial does.
struct GfxCmdMaterial
{
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emissive[4];
    float shininess;
};
static_assert(sizeof(GfxCmdMaterial) == 68);

// Follows the address of the client's combiner record. CreateTextureCombiners puts
// hasVertexColorOrLighting in flag1 and usesAddSpecular in flag2.
struct GfxCmdCreateTextureCombiners
{
    int32_t count;
    uint8_t flag1;
    uint8_t flag2;
    uint8_t padding[2];
};
static_assert(sizeof(GfxCmdCreateTextureCombiners) == 8);

struct GfxCmdSetTexture
{
    int32_t shaderType;
    int32_t unit;
    int32_t samplerUnit;
    // The three values above end at offset 12; this brings the 8-byte texture id to offset 16.
    int32_t padding;
    TextureID texture;
    int32_t dim;
    float bias;
};
static_assert(sizeof(GfxCmdSetTexture) == 32 && alignof(GfxCmdSetTexture) == 8);

struct GfxCmdSetTextureParams
{
    TextureID texture;
    int32_t texDim;
    int32_t filter;
    int32_t wrap;
    int32_t anisoLevel;
    uint8_t hasMipMap;
    uint8_t padding[3];
    int32_t colorSpace;
};
static_assert(sizeof(GfxCmdSetTextureParams) == 32);

// The matrix is held as 16 plain floats, which keeps the alignment at 4: 12 bytes of integers, 4
// of flag and padding, then 64 of matrix give 80.
struct GfxCmdSetTextureTransform
{
    int32_t unit;
    int32_t dim;
    int32_t texGen;
    uint8_t identity;
    uint8_t padding[3];
    float matrix[16];
};
static_assert(sizeof(GfxCmdSetTextureTransform) == 80 && alignof(GfxCmdSetTextureTransform) == 4);

// The characters follow with alignment 1, nameLength of them; the alignment of the next command id
// skips what is left of the last word.
struct GfxCmdSetTextureName
{
    TextureID texture;
    int32_t nameLength; // with the terminating zero
    int32_t padding;
};
static_assert(sizeof(GfxCmdSetTextureName) == 16);

// Followed by propertyCount property entries and then floatCount floats, both starting on a 4-byte
// boundary.
struct GfxCmdMaterialPropertiesCounts
{
    int32_t propertyCount;
    int32_t floatCount;
};

// The output and the result slot are memory of the calling thread. That is sound because
// CreateGpuProgram stays blocked until the worker has signalled.
struct GfxCmdCreateGpuProgram
{
    const char* source;
    void* output;     // CreateGpuProgramOutput*
    void* resultSlot; // GpuProgram**
};
static_assert(sizeof(GfxCmdCreateGpuProgram) == 24);

// One entry per shader stage; a stage without a program holds null and size 0. After the record
// come the value blocks of the stages whose paramsBufferSize is above zero, in stage order and
// with alignment 1. Sizes of 64, 0 and 32 for the first three stages mean 64 bytes for stage 0
// followed at once by 32 for stage 2.
struct GfxCmdSetShaders
{
    void* programs[6];
    const void* params[6];
    int32_t paramsBufferSize[6];
};
static_assert(sizeof(GfxCmdSetShaders) == 120);

struct GfxCmdCreateShaderParameters
{
    void* subProgram;
    int32_t fogMode;
    int32_t padding;
};
static_assert(sizeof(GfxCmdCreateShaderParameters) == 16);

struct GfxCmdEndStaticBatching
{
    void* vbo; // ClientDeviceVBO*
    float matrix[16];
    int32_t transformType;
    int32_t sourceChannels;
};
static_assert(sizeof(GfxCmdEndStaticBatching) == 80);

struct GfxCmdCreateColorSurface
{
    TextureID texture;
    int32_t width, height, samples, depth, dim, format;
    uint32_t createFlags;
    int32_t padding;
};
static_assert(sizeof(GfxCmdCreateColorSurface) == 40);

struct GfxCmdCreateDepthSurface
{
    TextureID texture;
    int32_t width, height, samples, dim, depthFormat;
    uint32_t createFlags;
};
static_assert(sizeof(GfxCmdCreateDepthSurface) == 32);

// Entries from count on stay null. SetRenderTargetsWithFlags sends this same record with a 32-bit
// flags word after it.
struct GfxCmdSetRenderTargets
{
    void* colors[4]; // ClientDeviceRenderSurface*
    void* depth;
    int32_t count;
    int32_t mipLevel;
    int32_t face;
    int32_t padding;
};
static_assert(sizeof(GfxCmdSetRenderTargets) == 56);

struct GfxCmdSurfaceFlags
{
    void* surface;
    uint32_t flags;
    uint32_t keepFlags;
};
static_assert(sizeof(GfxCmdSurfaceFlags) == 16);

// dataSize bytes of pixels follow through WriteBufferData. Whether they come whole or in chunks
// depends on dataSize, so the reader has to work from this value.
struct GfxCmdUploadTexture2D
{
    TextureID texture;
    int32_t dim, dataSize, width, height, format, mipCount;
    uint32_t uploadFlags;
    int32_t skipMipLevels, usageMode, colorSpace;
};
static_assert(sizeof(GfxCmdUploadTexture2D) == 48);

struct GfxCmdUploadTextureSubData2D
{
    TextureID texture;
    int32_t dataSize, mipLevel, x, y, width, height, format, colorSpace;
};
static_assert(sizeof(GfxCmdUploadTextureSubData2D) == 40);

struct GfxCmdUploadTextureCube
{
    TextureID texture;
    int32_t dataSize, faceDataSize, size, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    int32_t padding;
};
static_assert(sizeof(GfxCmdUploadTextureCube) == 40);

struct GfxCmdUploadTexture3D
{
    TextureID texture;
    int32_t dataSize, width, height, depth, format, mipCount;
    uint32_t uploadFlags;
    int32_t padding;
};
static_assert(sizeof(GfxCmdUploadTexture3D) == 40);

struct GfxCmdCreateSparseTexture
{
    TextureID texture;
    int32_t width, height, format, mipCount, colorSpace, padding;
    // Points at a local of CreateSparseTexture, which waits for the worker before it reads the
    // tile size back.
    void* resultSlot; // GfxDevice::SparseTileSize*
};
static_assert(sizeof(GfxCmdCreateSparseTexture) == 40);

// A dataSize of 0 means that no block follows the record.
struct GfxCmdUploadSparseTextureTile
{
    TextureID texture;
    int32_t tileX, tileY, mip, dataSize, srcPitch, padding;
};
static_assert(sizeof(GfxCmdUploadSparseTextureTile) == 32);

// hasChannels says whether a ChannelAssigns value follows. signalPresent is 1 on the first present
// since the last BeginFrame, which waits for one such event, and presentIndex counts the queued
// presents.
struct GfxCmdPresentFrame
{
    uint8_t signalPresent;
    uint8_t hasChannels;
    uint8_t padding[2];
    uint32_t presentIndex;
};
static_assert(sizeof(GfxCmdPresentFrame) == 8);

// rgba32 and result are addresses the worker writes through while the caller waits.
struct GfxCmdCaptureScreenshot
{
    int32_t left, bottom, width, height;
    unsigned char* rgba32;
    bool* result;
};
static_assert(sizeof(GfxCmdCaptureScreenshot) == 32);

struct GfxCmdReadbackImage
{
    void* image; // ImageReference*
    int32_t left, bottom, width, height, destX, destY;
    bool* result;
};
static_assert(sizeof(GfxCmdReadbackImage) == 40);

struct GfxCmdGrabIntoRenderTexture
{
    void* color;
    void* depth;
    int32_t x, y, width, height;
};
static_assert(sizeof(GfxCmdGrabIntoRenderTexture) == 32);

struct GfxCmdVBOStream
{
    void* vbo; // ClientDeviceVBO*
    uint32_t stream;
    uint32_t value; // byte count (10105) or stream mode (10107)
};
static_assert(sizeof(GfxCmdVBOStream) == 16);

struct GfxCmdDynamicChunk
{
    uint32_t channelMask, stride, vertexCount, indexCount;
    int32_t renderMode;
};
static_assert(sizeof(GfxCmdDynamicChunk) == 20);
