#pragma once
// Script field serialization: the command model.
//
// For each script class and transfer function a flat queue of commands is compiled once: one
// command per serialized field, every nested serializable object inlined as a span of further
// commands (its count stored in the command that owns the span), and one callback command before
// and one after the fields for ISerializationCallbackReceiver. The four queues of a class (read,
// write, type tree, remap) are built together on first use and published into the class's
// MonoScriptCache by one compare-and-swap. Running a queue calls each command's operation with
// the field's precomputed offset, so no reflection runs per value.
//
// Which operation serves a field is decided by its kind (ScriptFieldKind, chosen by
// Helper<...>::SerializationFunctionFor) and the transfer; each transfer's operations are found
// through the Get*Operation functions at the end of this header.
#include <cstdint>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"
#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Utilities/dynamic_array.h"

template <bool kSwap> class StreamedBinaryRead;
template <bool kSwap> class StreamedBinaryWrite;
class ProxyTransfer;
class RemapPPtrTransfer;
class MonoScriptCache;
struct CommonScriptingClasses;

// Size of the script runtime's object header; field offsets count it.
constexpr int kScriptObjectHeaderSize = 16;

// Script type codes (ECMA-335 element types) the field rules and the kind table test.
enum ScriptTypeCode
{
    kScriptTypeBoolean = 2,
    kScriptTypeChar = 3,
    kScriptTypeI1 = 4,
    kScriptTypeU1 = 5,
    kScriptTypeI2 = 6,
    kScriptTypeU2 = 7,
    kScriptTypeI4 = 8,
    kScriptTypeU4 = 9,
    kScriptTypeI8 = 10,
    kScriptTypeU8 = 11,
    kScriptTypeR4 = 12,
    kScriptTypeR8 = 13,
    kScriptTypeString = 14,
    kScriptTypeValueType = 17,
    kScriptTypeClass = 18,
    kScriptTypeSZArray = 29,
};

// Meta flags every accepted script field carries.
constexpr TransferMetaFlags kScriptFieldMetaFlags = 0x800;

// ---------------------------------------------------------------------------------------------
// Requests

// The code of each transfer function in a request signature.
enum TransferCode : uint8_t
{
    kTransferCodeRead = 1,     // StreamedBinaryRead<false>
    kTransferCodeWrite = 3,    // StreamedBinaryWrite<false>
    kTransferCodeTypeTree = 6, // ProxyTransfer
    kTransferCodeRemap = 7,    // RemapPPtrTransfer
};

// The key of a queue: the transfer code and the references-only flag (1 for remapping only).
struct TransferRequestSignature
{
    uint8_t transferCode = 0;
    uint8_t referencesOnly = 0;

    bool operator==(const TransferRequestSignature& o) const
    {
        return transferCode == o.transferCode && referencesOnly == o.referencesOnly;
    }
};

// The signature of transfer T: read (1,0), write (3,0), type tree (6,0), remap (7,1).
template <class T> struct TransferTraitsFor;
template <> struct TransferTraitsFor<StreamedBinaryRead<false>>
{
    static constexpr TransferRequestSignature kSignature{kTransferCodeRead, 0};
};
template <> struct TransferTraitsFor<StreamedBinaryWrite<false>>
{
    static constexpr TransferRequestSignature kSignature{kTransferCodeWrite, 0};
};
template <> struct TransferTraitsFor<ProxyTransfer>
{
    static constexpr TransferRequestSignature kSignature{kTransferCodeTypeTree, 0};
};
template <> struct TransferTraitsFor<RemapPPtrTransfer>
{
    static constexpr TransferRequestSignature kSignature{kTransferCodeRemap, 1};
};

// ---------------------------------------------------------------------------------------------
// Field kinds: which operation a field (or a collection element) gets. The order follows the kind
// table; enums based on int use kKindInt, enums based on byte kKindByte.
enum ScriptFieldKind : uint8_t
{
    kKindNone = 0,
    kKindBool,           // Transfer_Builtin_Align<unsigned char>, meta bit 0x100
    kKindChar,           // Transfer_Builtin_Align<unsigned short>
    kKindSByte,          // Transfer_Builtin_Align<signed char>
    kKindByte,           // Transfer_Builtin_Align<unsigned char>
    kKindShort,          // Transfer_Builtin_Align<short>
    kKindUShort,         // Transfer_Builtin_Align<unsigned short>
    kKindInt,            // Transfer_Builtin<int>
    kKindUInt,           // Transfer_Builtin<unsigned int>
    kKindLong,           // Transfer_Builtin<long long>
    kKindULong,          // Transfer_Builtin<unsigned long long>
    kKindFloat,          // Transfer_Builtin<float>
    kKindDouble,         // Transfer_Builtin<double>
    kKindString,         // Transfer_String
    kKindVector3,        // Transfer_Builtin<Vector3f>
    kKindVector2,        // Transfer_Builtin<Vector2f>
    kKindVector4,        // Transfer_Builtin<Vector4f>
    kKindRect,           // Transfer_Builtin<RectT<float>>
    kKindQuaternion,     // Transfer_Builtin<Quaternionf>
    kKindMatrix4x4,      // Transfer_Builtin<Matrix4x4f>
    kKindBounds,         // Transfer_Builtin<AABB>
    kKindColor,          // Transfer_Builtin<ColorRGBAf>
    kKindColor32,        // Transfer_Builtin<ColorRGBA32>
    kKindLayerMask,      // Transfer_Builtin<BitField>
    kKindAnimationCurve, // Transfer_SimpleNativeClass<AnimationCurveTpl<float>>
    kKindGradient,       // Transfer_SimpleNativeClass<GradientNEW>
    kKindRectOffset,     // Transfer_SimpleNativeClass<RectOffset>
    kKindGUIStyle,       // Transfer_SimpleNativeClass<GUIStyle> (holds references)
    kKindEngineObject,   // Transfer_KestoEngineObject (holds references)
    // Not chosen by the kind table: the operations of nested objects and of the collection command.
    kKindManagedObject,    // Transfer_ManagedObject<T, false> / <T, true>
    kKindLinearCollection, // TransferField_LinearCollection<T> (single form only)
    kScriptFieldKindCount
};

// Byte size in the stream and in memory of the plain kinds (bool to LayerMask); 0 for the others.
int ScriptFieldKindValueSize(ScriptFieldKind kind);
// Whether the kind's single value is followed by an alignment (1- and 2-byte kinds).
bool ScriptFieldKindAligns(ScriptFieldKind kind);
// Whether the kind is one of the four native value classes.
inline bool IsNativeValueClassKind(ScriptFieldKind kind)
{
    return kind >= kKindAnimationCurve && kind <= kKindGUIStyle;
}

// ---------------------------------------------------------------------------------------------
// Build-time description of a field.
struct TransferField_Info
{
    ScriptingField* field = nullptr;
    ScriptingClass* fieldClass = nullptr; // class of the field's type
    ScriptingType* fieldType = nullptr;
    int typeCode = 0;
    uint32_t attributes = 0;
    const char* name = nullptr;
    TransferRequestSignature signature;
    TransferMetaFlags metaFlags = 0;
    int depth = 0;
    const CommonScriptingClasses* common = nullptr;
};

struct TransferArrayField_Info : TransferField_Info
{
    ScriptingClass* elementClass = nullptr;
    int elementTypeCode = 0;
};

// What a command knows of its field, filled once when the queue is built.
struct StaticTransferFieldInfo
{
    ScriptingField* field = nullptr;
    const char* fieldName = nullptr;
    const char* typeName = nullptr; // the name of the field's class
    ScriptingClass* fieldClass = nullptr;
    int typeCode = 0;
    int32_t offset = 0; // from the start of a boxed object, header included
    TransferMetaFlags metaFlags = 0;
    ScriptingClass* classToTransfer = nullptr; // the field's class, or the element class
    int typeCodeToTransfer = 0;
    ScriptFieldKind kind = kKindNone; // the kind of the field, or of the element

    void SetField(const TransferField_Info& info, int32_t fieldOffset);
};

struct RuntimeSerializationCommandInfo;
struct SerializationCommandArguments;

// An operation: runs one command against the runtime state.
typedef void (*SerializationOperation)(const SerializationCommandArguments& args,
                                       RuntimeSerializationCommandInfo& info);

struct SerializationCommandArguments
{
    StaticTransferFieldInfo staticInfo;
    const char* elementTypeName = nullptr;             // collection of nested objects
    SerializationOperation elementOperation = nullptr; // collection command
    int32_t nestedCommandCount = 0;                    // nested object / collection of nested objects
    ScriptingMethod method;                            // callback command
    bool afterDeserialize = false;
    bool beforeSerialize = false;
    // Collection command, filled when the queue is built so that running it needs no reflection:
    // the field that holds the element array (the field itself, or the list's item-array field)
    // with its offset, the storage size of one element, and whether elements are value types.
    ScriptingField* arrayField = nullptr;
    int32_t arrayFieldOffset = 0;
    int32_t elementSize = 0;
    bool isArray = true;
    bool elementIsValueType = false;
};

struct SerializationCommand
{
    SerializationOperation operation = nullptr;
    SerializationCommandArguments args;
};

typedef dynamic_array<SerializationCommand> SerializationCommandQueue;

// ---------------------------------------------------------------------------------------------
// Running state.

// The object a command works on. isObject: data is a script object (header included); otherwise
// data is a value type stored unboxed inside an object or an array.
struct GeneralMonoObject
{
    bool isObject = true;
    void* data = nullptr;
    ScriptingClass* klass = nullptr;

    // Address of the field with reported offset `offset`.
    char* FieldAddress(int32_t offset) const
    {
        return static_cast<char*>(data) + offset - (isObject ? 0 : kScriptObjectHeaderSize);
    }
};

// The collection a collection command works on; count -1: the field holds no collection.
struct ArrayInfo
{
    ScriptingArray* array = nullptr;
    int32_t count = -1;
};

struct SerializationCommandProvider
{
    const SerializationCommand* begin = nullptr;
    const SerializationCommand* current = nullptr;
    const SerializationCommand* end = nullptr;
    int32_t remaining = 0;
    int32_t total = 0;

    SerializationCommandProvider() = default;
    SerializationCommandProvider(const SerializationCommand* first, int32_t count)
        : begin(first), current(first), end(first + count), remaining(count), total(count)
    {
    }
    // The n commands at the current position as a provider of their own; this one moves past them.
    SerializationCommandProvider TakeSpan(int32_t n);
};

struct RuntimeSerializationCommandInfo
{
    GeneralMonoObject target;
    SerializationCommandProvider* provider = nullptr;
    void* transfer = nullptr; // the transfer function of the running queue
    uint8_t transferCode = 0;
    ArrayInfo* arrayInfo = nullptr; // while a collection command runs

    template <class T> T& Transfer() const { return *static_cast<T*>(transfer); }
};

// ---------------------------------------------------------------------------------------------
// Cache record: one per script class cache, four of its seven slots filled.
struct CachedSerializationData
{
    static constexpr int kSlotCount = 7;
    struct Entry
    {
        TransferRequestSignature signature;
        SerializationCommandQueue* commands = nullptr;
    };
    int32_t used = 0;
    Entry entries[kSlotCount];

    // Linear search over the used entries; null when none has the signature.
    const SerializationCommandQueue* Get(TransferRequestSignature signature) const;
};
void DeleteCachedSerializationData(CachedSerializationData* record);

// ---------------------------------------------------------------------------------------------
// Building.

struct BuildSerializationCommandQueueArgs
{
    ScriptingClass* klass = nullptr;      // whose fields are listed
    ScriptingClass* buildClass = nullptr; // the class the build started with
    const CommonScriptingClasses* common = nullptr;
    int32_t depth = 0;
    TransferRequestSignature signature;
};

struct SerializationCommandQueueBuilder
{
    SerializationCommandQueue commands;
    bool depthErrorReported = false;
    SerializationCommandQueueBuilder();
};

// Depth at which class-typed and collection fields are refused.
constexpr int kMaxSerializationDepth = 8;

void BuildSerializationCommandQueueFor(const BuildSerializationCommandQueueArgs& args,
                                       SerializationCommandQueueBuilder& builder, bool isBaseClass);
bool ShouldTransferField(SerializationCommandQueueBuilder& builder, ScriptingClass* klass, int depth,
                         TransferField_Info& info, const CommonScriptingClasses& common);
bool IsLinearCollection(ScriptingClass* klass);

// The queue of the signature from the cache, building and publishing the record on first use;
// null without a cache.
const SerializationCommandQueue* FindCommandsInCache(MonoScriptCache* cache, TransferRequestSignature signature,
                                                     bool& depthErrorReported);

// Serializes the script fields of `object` (of class `klass`) with transfer T. T is one of
// StreamedBinaryRead<false>, StreamedBinaryWrite<false>, ProxyTransfer, RemapPPtrTransfer.
template <class T>
void TransferScriptingObject(T& transfer, ScriptingObject* object, ScriptingClass* klass, MonoScriptCache* cache);

// Runs a queue (or the remaining commands of a provider) on a target.
void ExecuteSerializationCommands(const SerializationCommandQueue& commands, void* transfer, uint8_t transferCode,
                                  const GeneralMonoObject& target);
void ExecuteSerializationCommands(SerializationCommandProvider& provider, void* transfer, uint8_t transferCode,
                                  const GeneralMonoObject& target);

// The target of a nested-object command: a struct in place, or the object of a class field (a new
// constructed object stored into a null field); on a target without data, (object, null or a new
// unstored object of the field's class, the class).
GeneralMonoObject GeneralMonoObjectToTransferFor(const StaticTransferFieldInfo& staticInfo,
                                                 const RuntimeSerializationCommandInfo& info);

// Element i of a collection of nested objects: a struct in place in the array's storage, or the
// class object at i (a null element gets a new constructed object stored into the array). The
// element layout comes from the collection command, so no reflection runs.
GeneralMonoObject ManagedObjectElementTarget(const ArrayInfo& arrayInfo, int32_t index,
                                             const SerializationCommandArguments& args);

// The callback operation of transfer code `transferCode` (InvokeMethod<T>).
SerializationOperation GetInvokeMethodOperation(uint8_t transferCode);

// Test and benchmark support: how many reflection look-ups the serialization has made (a class's
// fields listed, a field's type and offset looked up). Running a cached queue of reads or writes
// makes none.
uint64_t GetSerializationReflectionCallCount();
void CountSerializationReflectionCall();

// ---------------------------------------------------------------------------------------------
// Operations of each transfer. Each returns null for a kind it does not serve; `element` selects
// the collection variant (a whole array or list of that kind; for kKindManagedObject the variant
// that runs the element span per element).
//
// Binary reading and writing of every kind except the native value classes (SerializationRead.cpp,
// SerializationWrite.cpp).
SerializationOperation GetReadOperation(ScriptFieldKind kind, bool element);
SerializationOperation GetWriteOperation(ScriptFieldKind kind, bool element);
// Type trees and remapping of every kind except the native value classes.
SerializationOperation GetTypeTreeOperation(ScriptFieldKind kind, bool element);
SerializationOperation GetRemapOperation(ScriptFieldKind kind, bool element);
// The native value classes (AnimationCurve, Gradient, RectOffset, GUIStyle) for every transfer.
SerializationOperation GetNativeValueClassOperation(uint8_t transferCode, ScriptFieldKind kind, bool element);

// Dispatch over the functions above.
SerializationOperation GetScriptFieldOperation(uint8_t transferCode, ScriptFieldKind kind, bool element);

// The kind table: the kind of a field (or collection element) of class `klass` and type code
// `typeCode`, with the meta bits it adds and whether it can hold references to engine objects.
// Reports the unsupported-enum message for an enum of another base type (kKindNone then).
ScriptFieldKind ScriptFieldKindFor(ScriptingClass* klass, int typeCode, const TransferField_Info& info,
                                   TransferMetaFlags& addedMetaFlags, bool& hasReferences);

// Helper<T, Info, IsArray>::SerializationFunctionFor: the operation for a field (IsArray false) or
// the element operation of a collection (true); adds meta bits to staticInfo and sets its kind.
template <class T, class Info, bool IsArray> struct Helper
{
    static SerializationOperation SerializationFunctionFor(const Info& info, StaticTransferFieldInfo& staticInfo,
                                                           bool& hasReferences);
};
