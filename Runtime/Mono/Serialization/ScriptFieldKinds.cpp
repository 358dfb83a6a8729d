// The kind table: which operation serves a field or a collection element.
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A null entry matches nothing, not even a null klass, so a class the common table lacks cannot
// claim a kind by accident.
bool Is(ScriptingClass* klass, ScriptingClass* entry)
{
    return entry != nullptr && klass == entry;
}

int TypeCodeOf(ScriptingType* type)
{
    return type != nullptr ? scripting_type_get_type(type) : 0;
}

// With element set, info must really be a TransferArrayField_Info, since the downcast is
// unchecked. Casting through TransferField_Info first lets the same body compile for both Info
// types.
template <class Info> ScriptingClass* KindClass(const Info& info, bool element)
{
    if (element)
        return static_cast<const TransferArrayField_Info&>(static_cast<const TransferField_Info&>(info)).elementClass;
    return info.fieldClass;
}

// Serves a kind that a transfer passes over (the remap of plain values, for one).
void NoOperation(const SerializationCommandArguments&, RuntimeSerializationCommandInfo&) {}

template <class Info> int KindTypeCode(const Info& info, bool element)
{
    if (element)
        return static_cast<const TransferArrayField_Info&>(static_cast<const TransferField_Info&>(info))
            .elementTypeCode;
    return info.typeCode;
}
} // namespace

// Size in bytes of one value; 0 means the kind has no plain value size here, as for kKindString or
// kKindEngineObject.
int ScriptFieldKindValueSize(ScriptFieldKind kind)
{
    switch (kind)
    {
        case kKindBool:
        case kKindSByte:
        case kKindByte: return 1;
        case kKindChar:
        case kKindShort:
        case kKindUShort: return 2;
        case kKindInt:
        case kKindUInt:
        case kKindFloat:
        case kKindColor32:
        case kKindLayerMask: return 4;
        case kKindLong:
        case kKindULong:
        case kKindDouble:
        case kKindVector2: return 8;
        case kKindVector3: return 12;
        case kKindVector4:
        case kKindRect:
        case kKindQuaternion:
        case kKindColor: return 16;
        case kKindBounds: return 24;
        case kKindMatrix4x4: return 64;
        default: return 0;
    }
}

// True just for the one- and two-byte kinds: kKindShort gives 2 and aligns, kKindColor32 gives 4
// and does not. Kinds of size 0 do not align either.
bool ScriptFieldKindAligns(ScriptFieldKind kind)
{
    const int size = ScriptFieldKindValueSize(kind);
    return size == 1 || size == 2;
}

// Primitives and strings are settled by type code alone, then structs, enums and classes by klass.
// Both out parameters are reset on entry, so callers may pass them uninitialised.
ScriptFieldKind ScriptFieldKindFor(ScriptingClass* klass, int typeCode, const TransferField_Info& info,
                                   TransferMetaFlags& addedMetaFlags, bool& hasReferences)
{
    addedMetaFlags = 0;
    hasReferences = false;
    switch (typeCode)
    {
        // Bool is the one kind that adds a meta flag; the Helper ORs it into the flags the field
        // already has.
        case kScriptTypeBoolean: addedMetaFlags = 0x100; return kKindBool;
        case kScriptTypeChar: return kKindChar;
        case kScriptTypeI1: return kKindSByte;
        case kScriptTypeU1: return kKindByte;
        case kScriptTypeI2: return kKindShort;
        case kScriptTypeU2: return kKindUShort;
        case kScriptTypeI4: return kKindInt;
        case kScriptTypeU4: return kKindUInt;
        case kScriptTypeI8: return kKindLong;
        case kScriptTypeU8: return kKindULong;
        case kScriptTypeR4: return kKindFloat;
        case kScriptTypeR8: return kKindDouble;
        case kScriptTypeString: return kKindString;
        default: break;
    }
    // The kinds above need neither klass nor the common table; everything below compares against
    // both.
    if (klass == nullptr || info.common == nullptr)
        return kKindNone;
    const CommonScriptingClasses& common = *info.common;
    // These are exact identity tests, so a type that merely resembles an engine struct falls
    // through to kKindNone and may become a nested object.
    if (Is(klass, common.vector3))
        return kKindVector3;
    if (Is(klass, common.vector2))
        return kKindVector2;
    if (Is(klass, common.vector4))
        return kKindVector4;
    if (Is(klass, common.rect))
        return kKindRect;
    if (Is(klass, common.quaternion))
        return kKindQuaternion;
    if (Is(klass, common.matrix4x4))
        return kKindMatrix4x4;
    if (Is(klass, common.bounds))
        return kKindBounds;
    if (Is(klass, common.color))
        return kKindColor;
    if (Is(klass, common.color32))
        return kKindColor32;
    if (Is(klass, common.layerMask))
        return kKindLayerMask;
    // An enum is transferred as its underlying integer: an int-backed enum becomes kKindInt and a
    // byte-backed one kKindByte. A short-backed enum is reported and gets no kind.
    if (typeCode == kScriptTypeValueType && scripting_class_is_enum(klass))
    {
        const int baseType = TypeCodeOf(scripting_class_enum_basetype(klass));
        if (baseType == kScriptTypeI4)
            return kKindInt;
        if (baseType == kScriptTypeU1)
            return kKindByte;
        // For a collection element, info.field is still the collection's field. The message is
        // logged on each queue build, so building the four cached queues can repeat it.
        DebugStringToFile(Scripting::ErrorMessageForUnsupportedEnumField(info.field), 0, "", 190, kError, 0);
        return kKindNone;
    }
    if (Is(klass, common.animationCurve))
        return kKindAnimationCurve;
    if (Is(klass, common.gradient))
        return kKindGradient;
    if (Is(klass, common.rectOffset))
        return kKindRectOffset;
    if (Is(klass, common.guiStyle))
    {
        // In a references-only queue the emitters drop fields that leave this flag false.
        hasReferences = true;
        return kKindGUIStyle;
    }
    // This must be caught before the final return: kKindNone would send the field down the
    // nested-object path and not treat it as a reference.
    if (typeCode == kScriptTypeClass && common.monoObject != nullptr &&
        scripting_class_is_subclass_of(klass, common.monoObject))
    {
        hasReferences = true;
        return kKindEngineObject;
    }
    // Not an error: the emitters then try value types and classes as nested objects, and drop the
    // rest.
    return kKindNone;
}

// Native value-class kinds are picked out first because they have their own table for all
// transfers. For other kinds an unknown transfer code gives null.
SerializationOperation GetScriptFieldOperation(uint8_t transferCode, ScriptFieldKind kind, bool element)
{
    if (IsNativeValueClassKind(kind))
        return GetNativeValueClassOperation(transferCode, kind, element);
    switch (transferCode)
    {
        case kTransferCodeRead: return GetReadOperation(kind, element);
        case kTransferCodeWrite: return GetWriteOperation(kind, element);
        case kTransferCodeTypeTree: return GetTypeTreeOperation(kind, element);
        case kTransferCodeRemap: return GetRemapOperation(kind, element);
        default: return nullptr;
    }
}

template <class T, class Info, bool IsArray>
SerializationOperation Helper<T, Info, IsArray>::SerializationFunctionFor(const Info& info,
                                                                          StaticTransferFieldInfo& staticInfo,
                                                                          bool& hasReferences)
{
    TransferMetaFlags added = 0;
    const ScriptFieldKind kind =
        ScriptFieldKindFor(KindClass(info, IsArray), KindTypeCode(info, IsArray), info, added, hasReferences);
    if (kind == kKindNone)
        return nullptr;
    SerializationOperation operation =
        GetScriptFieldOperation(TransferTraitsFor<T>::kSignature.transferCode, kind, IsArray);
    if (operation == nullptr)
        operation = &NoOperation;
    // The caller's flags are kept and only added to. When no kind is found, staticInfo stays as
    // the caller set it.
    staticInfo.metaFlags |= added;
    staticInfo.kind = kind;
    return operation;
}

// The Helper body lives in this source file, so the command queue links against these
// instantiations. A new transfer type needs both its field and its element form here.
template struct Helper<StreamedBinaryRead<false>, TransferField_Info, false>;
template struct Helper<StreamedBinaryRead<false>, TransferArrayField_Info, true>;
template struct Helper<StreamedBinaryWrite<false>, TransferField_Info, false>;
template struct Helper<StreamedBinaryWrite<false>, TransferArrayField_Info, true>;
template struct Helper<ProxyTransfer, TransferField_Info, false>;
template struct Helper<ProxyTransfer, TransferArrayField_Info, true>;
template struct Helper<RemapPPtrTransfer, TransferField_Info, false>;
template struct Helper<RemapPPtrTransfer, TransferArrayField_Info, true>;
