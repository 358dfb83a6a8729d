// Remap operations of script fields: every reference to an engine object that a script object holds
// is handed to the remap transfer's functor, under the field's meta flags, and, when the transfer
// writes back, replaced by the functor's answer. Native value classes (GUIStyle) are remapped in
// NativeValueClasses.cpp.
#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/NativeValueClasses.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Mono/Serialization/TransferPPtrToMonoObject.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
// Pushes the field's meta flags for the life of the scope (nothing for 0).
class ScopedMetaFlags
{
public:
    ScopedMetaFlags(RemapPPtrTransfer& transfer, TransferMetaFlags flags) : m_Transfer(transfer), m_Pushed(flags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(flags);
    }
    ~ScopedMetaFlags()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    ScopedMetaFlags(const ScopedMetaFlags&) = delete;
    ScopedMetaFlags& operator=(const ScopedMetaFlags&) = delete;

private:
    RemapPPtrTransfer& m_Transfer;
    bool m_Pushed;
};

// Values, strings and the other kinds without references: nothing to visit.
void RemapNothing(const SerializationCommandArguments&, RuntimeSerializationCommandInfo&) {}

// One reference field. The field is re-set also without write-back: it then receives the script
// object of the id it held. An object whose class does not fit the field's class gives null.
void RemapReference(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (info.target.data == nullptr)
        return;
    RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
    ScriptingObject** field = reinterpret_cast<ScriptingObject**>(info.target.FieldAddress(args.staticInfo.offset));
    const int oldID = Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(*field));
    int newID;
    {
        ScopedMetaFlags scope(transfer, args.staticInfo.metaFlags);
        newID = transfer.RemapInstanceID(oldID);
    }
    *field = TransferPPtrToMonoObject(newID, args.staticInfo.classToTransfer, nullptr,
                                      (TransferInstructionFlags)transfer.GetFlags());
}

// An array or list of references: staged as ids, remapped element by element under one push of the
// field's meta flags, and put back into the same array (the count does not change).
void RemapReferenceCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (info.arrayInfo == nullptr)
        return;
    RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
    Converter_KestoEngineObject converter;
    converter.klass = args.staticInfo.classToTransfer;
    converter.flags = (TransferInstructionFlags)transfer.GetFlags();
    NativeBuffer<Converter_KestoEngineObject> buffer(converter);
    buffer.SetupForWriting(*info.arrayInfo);
    {
        ScopedMetaFlags scope(transfer, args.staticInfo.metaFlags);
        for (int32_t& id : buffer.values)
            id = transfer.RemapInstanceID(id);
    }
    buffer.ProcessAfterReading(*info.arrayInfo, args.staticInfo.classToTransfer);
}

// Nested object: its span runs on the nested object (a null class field gets a new object) under
// the field's meta flags.
void RemapManagedObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
    GeneralMonoObject nested = GeneralMonoObjectToTransferFor(args.staticInfo, info);
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    ScopedMetaFlags scope(transfer, args.staticInfo.metaFlags);
    ExecuteSerializationCommands(span, info.transfer, info.transferCode, nested);
}

// Collection of nested objects: the element span runs on each element from the first; a null class
// element gets a new object stored into the array.
void RemapManagedObjectCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
    const SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    if (info.arrayInfo == nullptr || info.arrayInfo->array == nullptr)
        return;
    ScopedMetaFlags scope(transfer, args.staticInfo.metaFlags);
    for (int32_t i = 0; i < info.arrayInfo->count; ++i)
    {
        GeneralMonoObject element = ManagedObjectElementTarget(*info.arrayInfo, i, args);
        SerializationCommandProvider elementSpan(span.begin, span.total);
        ExecuteSerializationCommands(elementSpan, info.transfer, info.transferCode, element);
    }
}

// The collection command. A field without a collection is remapped as an empty one; with write-back
// the result is stored, so a null array or list field becomes an empty one, and stays null without.
void RemapLinearCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (args.elementOperation == nullptr)
        return;
    RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
    const bool hasData = info.target.data != nullptr;
    LinearCollectionField collection(info.target, args);
    ArrayInfo arrayInfo;
    if (hasData)
        arrayInfo = collection.GetArray();
    if (!hasData || arrayInfo.count == -1 || arrayInfo.array == nullptr)
    {
        arrayInfo.array = NewScriptArray(args.staticInfo.classToTransfer, 0);
        arrayInfo.count = 0;
    }
    RuntimeSerializationCommandInfo running = info;
    running.arrayInfo = &arrayInfo;
    args.elementOperation(args, running);
    if (transfer.IsReadingPPtr() && hasData && arrayInfo.count != -1)
        collection.SetArray(arrayInfo);
}
} // namespace

SerializationOperation GetRemapOperation(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
        case kKindEngineObject: return element ? &RemapReferenceCollection : &RemapReference;
        case kKindManagedObject: return element ? &RemapManagedObjectCollection : &RemapManagedObject;
        case kKindLinearCollection: return element ? nullptr : &RemapLinearCollection;
        case kKindNone:
        case kScriptFieldKindCount: return nullptr;
        default:
            // Plain values and strings hold no references; native value classes are served by
            // GetNativeValueClassOperation.
            return IsNativeValueClassKind(kind) ? nullptr : &RemapNothing;
    }
}
