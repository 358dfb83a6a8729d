// Type-tree operations of script fields: each command describes its field as TypeTree nodes
// through the ProxyTransfer of the running queue. Native value classes are described in
// NativeValueClasses.cpp.
#include "Runtime/Mono/Serialization/SerializationTypeTree.h"

#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"

std::string CalculateMonoPPtrTypeString(ScriptingClass* klass)
{
    const char* name = klass != nullptr ? scripting_class_get_name(klass) : nullptr;
    std::string text = "PPtr<$";
    text += name != nullptr ? name : "";
    text += '>';
    return text;
}

namespace
{
// Meta flag of structure nodes written as one compact mapping (vectors and quaternions).
constexpr TransferMetaFlags kFlowMappingFlag = 0x200000;
// Meta flag of the bits of a layer mask.
constexpr TransferMetaFlags kLayerMaskBitsFlag = 0x400000;

void Leaf(ProxyTransfer& transfer, const char* name, const char* type, SInt32 size, TransferMetaFlags flags = 0)
{
    transfer.BeginTransfer(name, type, nullptr, flags);
    transfer.GetActiveNode()->m_ByteSize = size;
    transfer.EndTransfer();
}

void Floats(ProxyTransfer& transfer, const char* const* names, int count, TransferMetaFlags flags = 0)
{
    for (int i = 0; i < count; ++i)
        Leaf(transfer, names[i], "float", 4, flags);
}

void Vector3Node(ProxyTransfer& transfer, const char* name)
{
    static const char* const kXYZ[] = {"x", "y", "z"};
    transfer.BeginTransfer(name, "Vector3f", nullptr, kFlowMappingFlag);
    Floats(transfer, kXYZ, 3);
    transfer.EndTransfer();
}

// 1- and 2-byte kinds are followed by an alignment.
bool IsSmallKind(ScriptFieldKind kind)
{
    switch (kind)
    {
        case kKindBool:
        case kKindChar:
        case kKindSByte:
        case kKindByte:
        case kKindShort:
        case kKindUShort: return true;
        default: return false;
    }
}

// Byte-sized unsigned kinds (bool, byte and byte-based enums) also align inside a collection node.
bool IsUInt8Kind(ScriptFieldKind kind)
{
    return kind == kKindBool || kind == kKindByte;
}

// The "string" node: an "Array" (meta flag 1) of "char", aligned inside the node.
void DescribeString(ProxyTransfer& transfer, const char* name, char* data, TransferMetaFlags flags)
{
    transfer.BeginTransfer(name, "string", data, flags);
    SInt32 size = 0;
    transfer.BeginArrayTransfer("Array", "Array", size, kHideInEditorMask);
    Leaf(transfer, "data", "char", 1);
    transfer.EndArrayTransfer();
    transfer.Align();
    transfer.EndTransfer();
}

// One node of a plain kind (everything but nested objects and native value classes) with its
// children; the alignment after small kinds is the caller's.
void DescribeKind(ProxyTransfer& transfer, ScriptFieldKind kind, const char* name, char* data, TransferMetaFlags flags,
                  ScriptingClass* klass)
{
    static const char* const kXY[] = {"x", "y"};
    static const char* const kXYZW[] = {"x", "y", "z", "w"};
    static const char* const kRect[] = {"x", "y", "width", "height"};
    static const char* const kRGBA[] = {"r", "g", "b", "a"};
    static const char* const kMatrix[] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                          "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
    const char* type = nullptr;
    SInt32 size = 0;
    switch (kind)
    {
        case kKindBool:
        case kKindByte:
            type = "UInt8";
            size = 1;
            break;
        case kKindSByte:
            type = "SInt8";
            size = 1;
            break;
        case kKindShort:
            type = "SInt16";
            size = 2;
            break;
        case kKindChar:
        case kKindUShort:
            type = "UInt16";
            size = 2;
            break;
        case kKindInt:
            type = "int";
            size = 4;
            break;
        case kKindUInt:
            type = "unsigned int";
            size = 4;
            break;
        case kKindLong:
            type = "SInt64";
            size = 8;
            break;
        case kKindULong:
            type = "UInt64";
            size = 8;
            break;
        case kKindFloat:
            type = "float";
            size = 4;
            break;
        case kKindDouble:
            type = "double";
            size = 8;
            break;
        case kKindString: DescribeString(transfer, name, data, flags); return;
        case kKindEngineObject:
        {
            const std::string typeName = CalculateMonoPPtrTypeString(klass);
            transfer.BeginTransfer(name, typeName.c_str(), data, flags);
            transfer.TransferPPtrFields();
            transfer.EndTransfer();
            return;
        }
        case kKindVector2:
            transfer.BeginTransfer(name, "Vector2f", data, flags | kFlowMappingFlag);
            Floats(transfer, kXY, 2);
            transfer.EndTransfer();
            return;
        case kKindVector3:
        {
            static const char* const kXYZ[] = {"x", "y", "z"};
            transfer.BeginTransfer(name, "Vector3f", data, flags | kFlowMappingFlag);
            Floats(transfer, kXYZ, 3);
            transfer.EndTransfer();
            return;
        }
        case kKindVector4:
            transfer.BeginTransfer(name, "Vector4f", data, flags | kFlowMappingFlag);
            Floats(transfer, kXYZW, 4);
            transfer.EndTransfer();
            return;
        case kKindQuaternion:
            transfer.BeginTransfer(name, "Quaternionf", data, flags | kFlowMappingFlag);
            Floats(transfer, kXYZW, 4);
            transfer.EndTransfer();
            return;
        case kKindRect:
            transfer.BeginTransfer(name, "Rectf", data, flags);
            transfer.SetVersion(2);
            Floats(transfer, kRect, 4);
            transfer.EndTransfer();
            return;
        case kKindMatrix4x4:
            transfer.BeginTransfer(name, "Matrix4x4f", data, flags);
            Floats(transfer, kMatrix, 16);
            transfer.EndTransfer();
            return;
        case kKindBounds:
            transfer.BeginTransfer(name, "AABB", data, flags);
            Vector3Node(transfer, "m_Center");
            Vector3Node(transfer, "m_Extent");
            transfer.EndTransfer();
            return;
        case kKindColor:
            transfer.BeginTransfer(name, "ColorRGBA", data, flags);
            Floats(transfer, kRGBA, 4, kHideInEditorMask);
            transfer.EndTransfer();
            return;
        case kKindColor32:
            transfer.BeginTransfer(name, "ColorRGBA", data, flags);
            transfer.SetVersion(2);
            Leaf(transfer, "rgba", "unsigned int", 4, kHideInEditorMask);
            transfer.EndTransfer();
            return;
        case kKindLayerMask:
            transfer.BeginTransfer(name, "BitField", data, flags);
            transfer.SetVersion(2);
            Leaf(transfer, "m_Bits", "unsigned int", 4, kLayerMaskBitsFlag);
            transfer.EndTransfer();
            return;
        default: return;
    }
    transfer.BeginTransfer(name, type, data, flags);
    transfer.GetActiveNode()->m_ByteSize = size;
    transfer.EndTransfer();
}

char* FieldData(const SerializationCommandArguments& args, const RuntimeSerializationCommandInfo& info)
{
    return info.target.data != nullptr ? info.target.FieldAddress(args.staticInfo.offset) : nullptr;
}

SInt32 DescribedCount(const RuntimeSerializationCommandInfo& info)
{
    return info.arrayInfo != nullptr && info.arrayInfo->count > 0 ? info.arrayInfo->count : 0;
}

// Single field of a plain kind: its node, then the alignment mark of small kinds at this level.
template <ScriptFieldKind kind>
void DescribeField(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
    DescribeKind(transfer, kind, args.staticInfo.fieldName, FieldData(args, info), args.staticInfo.metaFlags,
                 args.staticInfo.classToTransfer);
    if (IsSmallKind(kind))
        transfer.Align();
}

// Array or list of a plain kind: "vector" / "Array" / one "data" element, whatever the collection holds.
template <ScriptFieldKind kind>
void DescribeCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
    transfer.BeginTransfer(args.staticInfo.fieldName, "vector", FieldData(args, info), args.staticInfo.metaFlags);
    SInt32 size = DescribedCount(info);
    transfer.BeginArrayTransfer("Array", "Array", size, kNoTransferFlags);
    DescribeKind(transfer, kind, "data", nullptr, kNoTransferFlags, args.staticInfo.classToTransfer);
    transfer.EndArrayTransfer();
    if (IsUInt8Kind(kind))
        transfer.Align();
    transfer.EndTransfer();
    if (IsSmallKind(kind))
        transfer.Align();
}

// Nested object: a node of the field's class holding the nodes of the nested span.
void DescribeManagedObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
    GeneralMonoObject nested = GeneralMonoObjectToTransferFor(args.staticInfo, info);
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    const char* typeName = args.staticInfo.fieldClass != nullptr ? scripting_class_get_name(args.staticInfo.fieldClass)
                                                                 : args.staticInfo.typeName;
    transfer.BeginTransfer(args.staticInfo.fieldName, typeName != nullptr ? typeName : "", FieldData(args, info),
                           args.staticInfo.metaFlags);
    ExecuteSerializationCommands(span, info.transfer, info.transferCode, nested);
    transfer.EndTransfer();
}

// Collection of nested objects: a node named after the field, of the element class's name, with one
// "Generic Mono" element described on a target without data; the elements are never visited.
void DescribeManagedObjectCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    const char* typeName = args.elementTypeName;
    if (typeName == nullptr && args.staticInfo.classToTransfer != nullptr)
        typeName = scripting_class_get_name(args.staticInfo.classToTransfer);
    transfer.BeginTransfer(args.staticInfo.fieldName, typeName != nullptr ? typeName : "", FieldData(args, info),
                           args.staticInfo.metaFlags);
    SInt32 size = DescribedCount(info);
    transfer.BeginArrayTransfer("Array", "Array", size, kNoTransferFlags);
    transfer.BeginTransfer("data", "Generic Mono", nullptr, kNoTransferFlags);
    GeneralMonoObject none;
    none.isObject = true;
    ExecuteSerializationCommands(span, info.transfer, info.transferCode, none);
    transfer.EndTransfer();
    transfer.EndArrayTransfer();
    transfer.EndTransfer();
}

// The collection command: gathers the collection (none on a target without data) and describes it
// through the element operation.
void DescribeLinearCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (args.elementOperation == nullptr)
        return;
    ArrayInfo arrayInfo;
    if (info.target.data != nullptr)
        arrayInfo = LinearCollectionField(info.target, args).GetArray();
    RuntimeSerializationCommandInfo collection = info;
    collection.arrayInfo = &arrayInfo;
    args.elementOperation(args, collection);
}

template <ScriptFieldKind kind> SerializationOperation PlainOperation(bool element)
{
    return element ? &DescribeCollection<kind> : &DescribeField<kind>;
}
} // namespace

SerializationOperation GetTypeTreeOperation(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
        case kKindBool: return PlainOperation<kKindBool>(element);
        case kKindChar: return PlainOperation<kKindChar>(element);
        case kKindSByte: return PlainOperation<kKindSByte>(element);
        case kKindByte: return PlainOperation<kKindByte>(element);
        case kKindShort: return PlainOperation<kKindShort>(element);
        case kKindUShort: return PlainOperation<kKindUShort>(element);
        case kKindInt: return PlainOperation<kKindInt>(element);
        case kKindUInt: return PlainOperation<kKindUInt>(element);
        case kKindLong: return PlainOperation<kKindLong>(element);
        case kKindULong: return PlainOperation<kKindULong>(element);
        case kKindFloat: return PlainOperation<kKindFloat>(element);
        case kKindDouble: return PlainOperation<kKindDouble>(element);
        case kKindString: return PlainOperation<kKindString>(element);
        case kKindVector3: return PlainOperation<kKindVector3>(element);
        case kKindVector2: return PlainOperation<kKindVector2>(element);
        case kKindVector4: return PlainOperation<kKindVector4>(element);
        case kKindRect: return PlainOperation<kKindRect>(element);
        case kKindQuaternion: return PlainOperation<kKindQuaternion>(element);
        case kKindMatrix4x4: return PlainOperation<kKindMatrix4x4>(element);
        case kKindBounds: return PlainOperation<kKindBounds>(element);
        case kKindColor: return PlainOperation<kKindColor>(element);
        case kKindColor32: return PlainOperation<kKindColor32>(element);
        case kKindLayerMask: return PlainOperation<kKindLayerMask>(element);
        case kKindEngineObject: return PlainOperation<kKindEngineObject>(element);
        case kKindManagedObject: return element ? &DescribeManagedObjectCollection : &DescribeManagedObject;
        case kKindLinearCollection: return element ? nullptr : &DescribeLinearCollection;
        default: return nullptr;
    }
}
