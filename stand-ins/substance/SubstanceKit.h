#pragma once
// The procedural-texture kit: a context holding the engine's callbacks, a linker that joins graph
// packages into one linked package holding exactly the outputs asked for, and handles that
// evaluate a linked package on the processor. Every call answers 0 or an error code.
//
// Packages are the project's own small graph format (written by tools/builders'
// SubstancePackageBuilder): named graphs with typed inputs and outputs of a flat colour, a
// gradient, a checker, noise or an image passed through, sized by "$outputsize" (log2 of width
// and height), seeded by "$randomseed" and shifted by "$time". Outputs are produced as RGBA32 or
// PVRTC 4 bpp (one colour per block, exact for flat pictures).
//
// Output callbacks come on the calling thread inside substanceHandleStart; result buffers come
// from the context's allocation callback and belong to whoever took them with
// substanceHandleGetOutputs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SubstanceContext;
struct SubstanceHandle;
struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;

// The kit's error codes.
enum SubstanceError
{
    kSubstanceOk = 0,
    kSubstanceErrorInvalidArgument = 1,
    kSubstanceErrorInvalidData = 2,
    kSubstanceErrorUnknownIdentifier = 3,
    kSubstanceErrorNothingToDo = 4,
    kSubstanceErrorOutOfMemory = 5,
    kSubstanceErrorForced = 99, // a failure the test hooks asked for
};

// Pixel formats of outputs and image inputs (kit numbering).
enum
{
    kSubstancePixelRGBA = 0,
    kSubstancePixelPVRTC4 = 7,
};

// One computed texture: pixels of all mip levels, level 0 first (16 bytes).
struct SubstanceTexture_
{
    void* buffer;
    uint16_t level0Width;
    uint16_t level0Height;
    uint8_t pixelFormat;
    uint8_t channelsOrder;
    uint8_t mipmapCount; // 0: the full chain
    uint8_t spare;
};

// An image input's record: the pixels the engine supplies, and what the kit wants (32 bytes).
struct SubstanceTextureInput_
{
    SubstanceTexture_ mTexture;
    uint32_t level0Width;
    uint32_t level0Height;
    uint8_t pixelFormat;
    uint8_t mipmapCount;
    uint8_t spare[6];
};
static_assert(sizeof(SubstanceTexture_) == 16, "texture record layout");
static_assert(sizeof(SubstanceTextureInput_) == 32, "image input record layout");

struct SubstanceOutputDesc
{
    uint32_t outputId; // first field: the output's identifier
    uint32_t level0Width;
    uint32_t level0Height;
    uint32_t pixelFormat;
    uint32_t mipmapCount;
};

struct SubstanceInputDesc
{
    uint32_t inputId; // first field: the input's identifier
    uint32_t inputType;
    const char* name;
};

// A linker output's channels: red, green, blue, alpha, each from a source output's channel, with
// levels for source values 0 and 1 applied when levelsFlag is 1.
struct SubstanceLinkerChannel
{
    uint32_t sourceOutputId;
    uint32_t sourceChannel;
    float levelMin;
    float levelMax;
};
struct SubstanceLinkerOutputLayout
{
    SubstanceLinkerChannel channels[4];
    uint32_t levelsFlag;
};

// Context callback ids.
enum
{
    kSubstanceCallbackOutputCompleted = 2,
    kSubstanceCallbackOutOfMemory = 3,
    kSubstanceCallbackMalloc = 5,
    kSubstanceCallbackFree = 6,
    kSubstanceCallbackInputImageLock = 9,
    kSubstanceCallbackInputImageUnlock = 10,
};
typedef void (*SubstanceOutputCompletedCallback)(SubstanceHandle* handle, unsigned outputIndex, size_t userData);
typedef void (*SubstanceOutOfMemoryCallback)(SubstanceHandle* handle, int code);
typedef void* (*SubstanceMallocCallback)(size_t bytes, size_t alignment);
typedef void (*SubstanceFreeCallback)(void* buffer);
typedef void (*SubstanceInputImageLockCallback)(SubstanceHandle* handle, size_t userData, unsigned inputIndex,
                                                SubstanceTextureInput_** current,
                                                const SubstanceTextureInput_* preferred);
typedef void (*SubstanceInputImageUnlockCallback)(SubstanceHandle* handle, size_t userData, unsigned inputIndex,
                                                  SubstanceTextureInput_* current);
// Linker collision callback (id 4): type 0 output, 1 input.
typedef void (*SubstanceLinkerUIDCollisionCallback)(SubstanceLinkerHandle* linker, int type, unsigned previous,
                                                    unsigned replacement);

// -- Context ---------------------------------------------------------------------------------------
int substanceContextInitImpl(SubstanceContext** context, void* device, unsigned version, unsigned flags);
int substanceContextSetCallback(SubstanceContext* context, int id, void* function);
int substanceContextRelease(SubstanceContext* context);

// -- Handles ---------------------------------------------------------------------------------------
int substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size,
                        void* unused);
int substanceHandleRelease(SubstanceHandle* handle);
int substanceHandleGetInputDesc(SubstanceHandle* handle, unsigned index, SubstanceInputDesc* description);
int substanceHandleGetOutputDesc(SubstanceHandle* handle, unsigned index, SubstanceOutputDesc* description);
// flags 0: a value (4 floats for types 0-3, 4 ints for 4 and 8-10, a SubstanceTextureInput_ for 5);
// 0x800: a hint (no value).
int substanceHandlePushSetInput(SubstanceHandle* handle, unsigned flags, unsigned index, unsigned type,
                                const void* value, void* unused);
// flags 2 outputs to compute, 0x802 as a hint.
int substanceHandlePushOutputs(SubstanceHandle* handle, unsigned flags, const unsigned* identifiers, unsigned count,
                               size_t userData);
int substanceHandleStart(SubstanceHandle* handle, unsigned flags);
int substanceHandleFlush(SubstanceHandle* handle);
int substanceHandleGetOutputs(SubstanceHandle* handle, unsigned flags, unsigned identifier, unsigned count,
                              SubstanceTexture_* results);
int substanceHandleSwitchHard(SubstanceHandle* handle, unsigned flags, const void* budget, void* unused,
                              unsigned unused2);

// -- Linker ----------------------------------------------------------------------------------------
int substanceLinkerContextInit(SubstanceLinkerContext** context, unsigned version, unsigned platform);
int substanceLinkerContextSetCallback(SubstanceLinkerContext* context, int id, void* function);
int substanceLinkerContextRelease(SubstanceLinkerContext* context);
int substanceLinkerHandleInit(SubstanceLinkerHandle** linker, SubstanceLinkerContext* context);
int substanceLinkerHandleRelease(SubstanceLinkerHandle* linker);
int substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* linker, const void* data, size_t size);
int substanceLinkerHandleCreateOutput(SubstanceLinkerHandle* linker, unsigned* identifier, unsigned format,
                                      unsigned mipmaps, unsigned flags, const SubstanceLinkerOutputLayout* layout);
int substanceLinkerConstifyInput(SubstanceLinkerHandle* linker, unsigned identifier, const int values[4]);
// operation 2: nothing selected; 1: select the outputs built from the source output `identifier`.
int substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* linker, unsigned operation, unsigned identifier);
// The linked package; it belongs to the linker until the linker is released.
int substanceLinkerHandleLink(SubstanceLinkerHandle* linker, const void** data, size_t* size);

// -- Test hooks ------------------------------------------------------------------------------------
namespace substancekit
{
// Every call made, in order ("substanceHandleStart", "compute 7", "collision 0 5 9", ...); a start
// with no output to compute is logged as "substanceHandleStart idle".
std::vector<std::string> CallLog();
void ClearCallLog();
// Each generation (each output computed by substanceHandleStart) sleeps this long first.
void SetGenerationDelay(double seconds);
// The next `count` calls of the named kit function fail with kSubstanceErrorForced.
void FailCall(const std::string& function, int count = 1);
// No log, no delay, no forced failures.
void ResetTestHooks();
// The number of live contexts, handles and linkers (leaks).
int LiveObjectCount();
} // namespace substancekit
