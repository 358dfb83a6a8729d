// Building, caching and running the command queues of script classes.
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
std::atomic<uint64_t> g_ReflectionCalls{0};

int TypeCodeOfClass(ScriptingClass* klass)
{
    return klass != nullptr ? scripting_type_get_type(scripting_class_get_type(klass)) : 0;
}

// ShouldTransferField applies this to fields and to array elements: a short field and a short[]
// are both dropped, while int, byte and float pass this test.
bool IsRefusedPrimitive(int typeCode)
{
    switch (typeCode)
    {
        case kScriptTypeChar:
        case kScriptTypeI2:
        case kScriptTypeU2:
        case kScriptTypeU4:
        case kScriptTypeI8:
        case kScriptTypeU8: return true;
        default: return false;
    }
}

// A null on either side counts as "not derived", so a base class absent from the common table
// switches its rule off.
bool DerivesFrom(ScriptingClass* klass, ScriptingClass* base)
{
    return klass != nullptr && base != nullptr && scripting_class_is_subclass_of(klass, base);
}

// A class Foo in namespace Game gives "Game::Foo"; without a namespace the result is just "Foo".
std::string QualifiedClassName(ScriptingClass* klass)
{
    const char* nameSpace = scripting_class_get_namespace(klass);
    const char* name = scripting_class_get_name(klass);
    if (nameSpace != nullptr && nameSpace[0] != '\0')
        return std::string(nameSpace) + "::" + name;
    return name;
}

void ReportDepthLimit(ScriptingClass* klass)
{
    std::string message = "Serialization depth limit exceeded at '" + QualifiedClassName(klass) +
                          "'. There may be an object composition cycle in one or more of your serialized classes.";
    // The script asset lookup walks the main thread's registry; other threads give no context.
    int context = 0;
    if (Thread::CurrentThreadIsMainThread())
    {
        if (ScriptingManager* manager = GetScriptingManager())
            if (MonoScript* script = manager->GetMonoScriptManager().FindRuntimeScript(klass))
                context = script->GetInstanceID();
    }
    DebugStringToFile(message, 0, "", 67, kError, context);
}

// Any command counts, callback commands included, so a nested class whose only commands are
// callbacks still stays in a references-only queue.
bool HasDataCommands(const SerializationCommandQueue& commands)
{
    return !commands.empty();
}

// Decides whether a struct or class without its own operation may be walked field by field. It
// needs the 0x2000 class flag, a concrete type and an image that the manager has indexed; core
// library types are refused. Without a manager nothing nests.
bool CanTransferTypeAsNestedObject(ScriptingClass* klass)
{
    if (klass == nullptr)
        return false;
    if ((scripting_class_get_flags(klass) & 0x2000) == 0)
        return false;
    if (scripting_class_is_abstract(klass) || scripting_class_is_interface(klass))
        return false;
    ScriptingImage* image = scripting_class_get_image(klass);
    if (image == scripting_get_corlib())
        return false;
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && manager->GetAssemblyIndexFromImage(image) != -1;
}

void Append(SerializationCommandQueueBuilder& builder, const SerializationCommandQueue& commands)
{
    for (const SerializationCommand& command : commands)
        builder.commands.push_back(command);
}

// Adds one callback command when klass implements iface; a null method or interface adds nothing.
// The implementation is looked up here, at build time, so running the queue needs no further
// lookup. Type tree queues get the command too, bound to an operation that does nothing.
void EmitInvokeInterfaceMethodCommandIfRequired(ScriptingMethod method, ScriptingClass* iface, ScriptingClass* klass,
                                                SerializationCommandQueueBuilder& builder, uint8_t transferCode,
                                                bool afterDeserialize, bool beforeSerialize)
{
    if (method.IsNull() || iface == nullptr || !scripting_class_is_subclass_of(klass, iface))
        return;
    // The implementation is resolved on an instance made without a constructor; the collector
    // reclaims it.
    ScriptingObject* probe = scripting_object_new(klass);
    ScriptingMethod implementation = scripting_object_get_virtual_method(probe, method);
    if (implementation.IsNull())
        return;
    SerializationCommand command;
    command.operation = GetInvokeMethodOperation(transferCode);
    command.args.method = implementation;
    command.args.afterDeserialize = afterDeserialize;
    command.args.beforeSerialize = beforeSerialize;
    builder.commands.push_back(command);
}

// Nested objects are stored flat: one header command, then the commands of the nested class, with
// the header's count telling how many follow. A struct of two ints gives a header with count 2. If
// that struct sits beside one int in another class, the outer count is 1 + 3 = 4, because inner
// headers count as well.
void EmitSerializationCommandsForManagedObjectField(const TransferField_Info& info, StaticTransferFieldInfo staticInfo,
                                                    SerializationCommandQueueBuilder& builder)
{
    if (!CanTransferTypeAsNestedObject(info.fieldClass))
        return;
    BuildSerializationCommandQueueArgs args;
    args.klass = info.fieldClass;
    args.buildClass = info.fieldClass;
    args.common = info.common;
    // Each nesting level adds one; ShouldTransferField compares this depth with the limit, which
    // is what ends a composition cycle.
    args.depth = info.depth + 1;
    args.signature = info.signature;
    SerializationCommandQueueBuilder nested;
    // The flag travels into the nested build and back out, so a chain of nested objects reports
    // the depth limit once rather than at each level.
    nested.depthErrorReported = builder.depthErrorReported;
    BuildSerializationCommandQueueFor(args, nested, false);
    builder.depthErrorReported = builder.depthErrorReported || nested.depthErrorReported;
    // The header goes too when nothing follows it: a class holding just ints leaves no trace in a
    // references-only queue.
    if (info.signature.referencesOnly && !HasDataCommands(nested.commands))
        return;
    SerializationCommand command;
    // The Helper found no kind and so left this unset; the header has to name it itself.
    staticInfo.kind = kKindManagedObject;
    command.operation = GetScriptFieldOperation(info.signature.transferCode, kKindManagedObject, false);
    command.args.staticInfo = staticInfo;
    command.args.nestedCommandCount = static_cast<int32_t>(nested.commands.size());
    builder.commands.push_back(command);
    Append(builder, nested.commands);
}

// Takes the half-filled collection command by value, completes it for nested elements and appends
// the element class's commands after it. The nested commands are stored once, whatever the length
// of the collection, and their count covers one element.
void EmitSerializationCommandsForLinearCollectionOfManagedObjectsField(const TransferArrayField_Info& info,
                                                                       SerializationCommand command,
                                                                       SerializationCommandQueueBuilder& builder)
{
    if (!CanTransferTypeAsNestedObject(info.elementClass))
        return;
    BuildSerializationCommandQueueArgs args;
    args.klass = info.elementClass;
    args.buildClass = info.elementClass;
    args.common = info.common;
    // The caller has already raised the depth by one for the collection, so it is not raised
    // again: a field at depth 2 builds its element class at depth 3.
    args.depth = info.depth;
    args.signature = info.signature;
    // Each collection of nested objects reports its own depth-limit message.
    SerializationCommandQueueBuilder nested;
    BuildSerializationCommandQueueFor(args, nested, false);
    if (info.signature.referencesOnly && !HasDataCommands(nested.commands))
        return;
    command.args.staticInfo.kind = kKindManagedObject;
    command.args.elementOperation = GetScriptFieldOperation(info.signature.transferCode, kKindManagedObject, true);
    command.args.nestedCommandCount = static_cast<int32_t>(nested.commands.size());
    command.args.elementTypeName = scripting_class_get_name(info.elementClass);
    builder.commands.push_back(command);
    Append(builder, nested.commands);
}

// Emits one command for an array or list, carrying the operation for the collection and a second
// one for its elements. Elements that have no operation of their own go on to the nested-object
// variant.
void EmitSerializationCommandsForLinearCollectionField(const TransferField_Info& info,
                                                       SerializationCommandQueueBuilder& builder)
{
    // Only the types are asked for while building, so an empty target is enough and no instance is
    // needed.
    GeneralMonoObject noData;
    LinearCollectionField collection(noData, info.field);
    ScriptingClass* elementClass = collection.GetElementClass();
    // A collection whose element class or backing array field cannot be found is left out of the
    // queue.
    if (elementClass == nullptr || collection.GetArrayField() == nullptr)
        return;
    TransferArrayField_Info arrayInfo;
    // Copies the shared part of the field's description and leaves the element members to the next
    // lines. fieldClass therefore still names the collection, while the Helper's element form
    // reads elementClass.
    static_cast<TransferField_Info&>(arrayInfo) = info;
    arrayInfo.elementClass = elementClass;
    arrayInfo.elementTypeCode = TypeCodeOfClass(elementClass);
    arrayInfo.depth = info.depth + 1;

    SerializationCommand command;
    command.operation = GetScriptFieldOperation(info.signature.transferCode, kKindLinearCollection, false);
    command.args.staticInfo.SetField(info, scripting_field_get_offset(info.field));
    command.args.staticInfo.metaFlags = info.metaFlags;
    // SetField recorded the collection as fieldClass; this member holds the element class, which
    // ManagedObjectElementTarget uses to create missing elements.
    command.args.staticInfo.classToTransfer = elementClass;
    command.args.staticInfo.typeCodeToTransfer = arrayInfo.elementTypeCode;
    command.args.arrayField = collection.GetArrayField();
    command.args.arrayFieldOffset = scripting_field_get_offset(command.args.arrayField);
    command.args.isArray = collection.IsArray();
    // Fixed at build time so that the run can step through the array without asking the runtime
    // for the size again.
    command.args.elementSize = ScriptArrayElementSize(elementClass);
    command.args.elementIsValueType = scripting_class_is_valuetype(elementClass);

    bool hasReferences = false;
    SerializationOperation elementOperation = nullptr;
    // The transfer is known here only as a run-time code, while the Helper needs it as a type, so
    // the switch maps one to the other. Any code not listed is handled as a remap.
    switch (info.signature.transferCode)
    {
        case kTransferCodeRead:
            elementOperation =
                Helper<StreamedBinaryRead<false>, TransferArrayField_Info, true>::SerializationFunctionFor(
                    arrayInfo, command.args.staticInfo, hasReferences);
            break;
        case kTransferCodeWrite:
            elementOperation =
                Helper<StreamedBinaryWrite<false>, TransferArrayField_Info, true>::SerializationFunctionFor(
                    arrayInfo, command.args.staticInfo, hasReferences);
            break;
        case kTransferCodeTypeTree:
            elementOperation = Helper<ProxyTransfer, TransferArrayField_Info, true>::SerializationFunctionFor(
                arrayInfo, command.args.staticInfo, hasReferences);
            break;
        default:
            elementOperation = Helper<RemapPPtrTransfer, TransferArrayField_Info, true>::SerializationFunctionFor(
                arrayInfo, command.args.staticInfo, hasReferences);
            break;
    }
    // The Helper has by now written the element's kind and extra flags into the command's
    // staticInfo, so a bool[] carries the added bool flag.
    if (elementOperation != nullptr)
    {
        // An int[] has an operation but no references, so it is left out of a references-only
        // queue; an array of engine objects stays.
        if (info.signature.referencesOnly && !hasReferences)
            return;
        command.args.elementOperation = elementOperation;
        builder.commands.push_back(command);
        return;
    }
    // Other element types are dropped without a message. In an int[][], for example, the element
    // is itself an array, which has no kind and is neither a value type nor a class here.
    if (arrayInfo.elementTypeCode == kScriptTypeValueType || arrayInfo.elementTypeCode == kScriptTypeClass)
        EmitSerializationCommandsForLinearCollectionOfManagedObjectsField(arrayInfo, command, builder);
}

// Tries three routes in order: collection, an operation of its own, then nested object. Fields
// that fit none add no command.
void EmitSerializationCommandsForField(const TransferField_Info& info, SerializationCommandQueueBuilder& builder)
{
    // Collections have to be caught first, because the kind table has no answer for an array or
    // list and the field would otherwise be lost.
    if (info.typeCode == kScriptTypeSZArray || IsLinearCollection(info.fieldClass))
    {
        EmitSerializationCommandsForLinearCollectionField(info, builder);
        return;
    }
    StaticTransferFieldInfo staticInfo;
    staticInfo.SetField(info, scripting_field_get_offset(info.field));
    staticInfo.metaFlags = info.metaFlags;
    staticInfo.classToTransfer = info.fieldClass;
    staticInfo.typeCodeToTransfer = info.typeCode;

    bool hasReferences = false;
    SerializationOperation operation = nullptr;
    switch (info.signature.transferCode)
    {
        case kTransferCodeRead:
            operation = Helper<StreamedBinaryRead<false>, TransferField_Info, false>::SerializationFunctionFor(
                info, staticInfo, hasReferences);
            break;
        case kTransferCodeWrite:
            operation = Helper<StreamedBinaryWrite<false>, TransferField_Info, false>::SerializationFunctionFor(
                info, staticInfo, hasReferences);
            break;
        case kTransferCodeTypeTree:
            operation = Helper<ProxyTransfer, TransferField_Info, false>::SerializationFunctionFor(info, staticInfo,
                                                                                                   hasReferences);
            break;
        default:
            // The default case serves the remap and any unlisted code, as in the collection
            // switch; the two switches should change together.
            operation = Helper<RemapPPtrTransfer, TransferField_Info, false>::SerializationFunctionFor(info, staticInfo,
                                                                                                       hasReferences);
            break;
    }
    if (operation != nullptr)
    {
        // A plain value such as a float has nothing to contribute to a references-only queue.
        if (info.signature.referencesOnly && !hasReferences)
            return;
        SerializationCommand command;
        command.operation = operation;
        command.args.staticInfo = staticInfo;
        builder.commands.push_back(command);
        return;
    }
    // Structs and classes without an operation of their own become nested objects; generic types
    // other than lists, System.Object, pointers and native integers are dropped.
    if (info.typeCode == kScriptTypeValueType || info.typeCode == kScriptTypeClass)
        EmitSerializationCommandsForManagedObjectField(info, staticInfo, builder);
}

// InvokeMethod<T>: which callbacks run for which transfer.
void InvokeCallback(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    // Without an instance there is nothing to call the method on, so the callback is skipped.
    if (info.target.data == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(args.method);
    // A struct's method runs on its storage inside the owner: the runtime finds a value type's
    // fields one object header past the address it is given.
    char* self = static_cast<char*>(info.target.data) - (info.target.isObject ? 0 : kScriptObjectHeaderSize);
    invocation.object = reinterpret_cast<ScriptingObject*>(self);
    invocation.Invoke();
}
// Both callback commands sit in the queue for a read, but only the after-deserialize one acts; the
// before-serialize one passes through here without effect.
void InvokeMethod_Read(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (args.afterDeserialize)
        InvokeCallback(args, info);
}
// The mirror of the read: only the before-serialize command acts, so a write leaves the
// after-deserialize command idle.
void InvokeMethod_Write(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    if (args.beforeSerialize)
        InvokeCallback(args, info);
}
void InvokeMethod_Remap(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    // After-deserialize callbacks run only when the remap writes new ids back.
    if (args.beforeSerialize || info.Transfer<RemapPPtrTransfer>().IsReadingPPtr())
        InvokeCallback(args, info);
}
// Describing a type must not run script code, so both callback commands do nothing here.
void InvokeMethod_TypeTree(const SerializationCommandArguments&, RuntimeSerializationCommandInfo&) {}

// Record pointers are stored in the script class cache as void*.
std::atomic<void*>& RecordSlot(MonoScriptCache* cache)
{
    return cache->serializationRecord;
}

// Gives the cache a deleter for a pointer it knows only as void*. The slot must therefore hold
// nothing but records made by FindCommandsInCache.
void DeletePublishedRecord(void* record)
{
    DeleteCachedSerializationData(static_cast<CachedSerializationData*>(record));
}

// The queues are built and stored in this order, one record entry each, so the record needs a slot
// for every signature listed. Lookups compare signatures and do not depend on the order.
const TransferRequestSignature kQueueOrder[4] = {
    TransferTraitsFor<StreamedBinaryRead<false>>::kSignature, TransferTraitsFor<StreamedBinaryWrite<false>>::kSignature,
    TransferTraitsFor<ProxyTransfer>::kSignature, TransferTraitsFor<RemapPPtrTransfer>::kSignature};
} // namespace

// ---------------------------------------------------------------------------------------------

void StaticTransferFieldInfo::SetField(const TransferField_Info& info, int32_t fieldOffset)
{
    // Fills in just the field's own identity and place. Kind, meta flags and the class and type
    // code to transfer are left to the emitters, since for a collection they describe the element.
    field = info.field;
    fieldName = info.name;
    fieldClass = info.fieldClass;
    typeName = info.fieldClass != nullptr ? scripting_class_get_name(info.fieldClass) : "";
    typeCode = info.typeCode;
    offset = fieldOffset;
}

// Cuts off the next n commands as a provider of their own and moves this one past them, so the
// caller's loop goes on behind the nested block. With 5 commands left, n = 3 gives a span of 3 and
// leaves 2; n = 9 is cut to 5 and leaves none; a negative n gives an empty span.
SerializationCommandProvider SerializationCommandProvider::TakeSpan(int32_t n)
{
    int32_t available = static_cast<int32_t>(end - current);
    if (n > available)
        n = available;
    if (n < 0)
        n = 0;
    SerializationCommandProvider span(current, n);
    current += n;
    remaining = static_cast<int32_t>(end - current);
    return span;
}

// Searches the filled entries only. Null means no queue has this signature, in which case
// TransferScriptingObject builds one for the single call.
const SerializationCommandQueue* CachedSerializationData::Get(TransferRequestSignature signature) const
{
    for (int32_t i = 0; i < used; ++i)
        if (entries[i].signature == signature)
            return entries[i].commands;
    return nullptr;
}

void DeleteCachedSerializationData(CachedSerializationData* record)
{
    if (record == nullptr)
        return;
    // Walks all slots, not just the used ones, so an unfilled slot has to hold null.
    for (int i = CachedSerializationData::kSlotCount - 1; i >= 0; --i)
    {
        delete record->entries[i].commands;
        record->entries[i].commands = nullptr;
    }
    // Pairs with the KESTO_NEW in FindCommandsInCache; both must name the same memory label.
    KESTO_DELETE(record, kMemMono);
}

SerializationCommandQueueBuilder::SerializationCommandQueueBuilder() : commands(kMemMono) {}

bool IsLinearCollection(ScriptingClass* klass)
{
    if (klass == nullptr)
        return false;
    return TypeCodeOfClass(klass) == kScriptTypeSZArray || Scripting::IsSystemCollectionsGenericList(klass);
}

// Decides whether a field is part of the serialized data. klass is the class being walked, which
// for inherited fields is the base class that declares them. Besides the answer, the method fills
// in info.metaFlags and may report the depth limit. Type tests come first and attribute lookups
// last.
bool ShouldTransferField(SerializationCommandQueueBuilder& builder, ScriptingClass* klass, int depth,
                         TransferField_Info& info, const CommonScriptingClasses& common)
{
    info.metaFlags = kScriptFieldMetaFlags;
    // This comes before the visibility tests, so a serialize attribute cannot bring such a field
    // back.
    if (info.attributes & (0x10 | 0x20 | 0x80))
        return false;
    if (IsRefusedPrimitive(info.typeCode))
        return false;
    // The element is tested as well: a long[] is refused just as a long is.
    if (info.typeCode == kScriptTypeSZArray)
    {
        ScriptingClass* element = scripting_type_get_class_or_element_class(info.fieldType);
        if (IsRefusedPrimitive(TypeCodeOfClass(element)))
            return false;
    }
    // Engine object classes may hold their own type because such a field is a reference and does
    // not nest. Only direct self-holding is caught here: if A holds B and B holds A, the walk goes
    // on until the depth limit.
    if (info.typeCode == kScriptTypeClass)
    {
        if (DerivesFrom(info.fieldClass, common.multicastDelegate))
            return false;
        // A class holding itself directly would nest without end.
        if (info.fieldClass == scripting_field_get_parent(info.field) &&
            !DerivesFrom(info.fieldClass, common.monoObject))
            return false;
    }
    // At the limit, everything that could nest further is dropped: classes, arrays and lists.
    // Primitives and structs still pass; a struct cannot contain itself by value, so it cannot
    // continue a cycle on its own.
    if (depth >= kMaxSerializationDepth && (info.typeCode == kScriptTypeClass || info.typeCode == kScriptTypeSZArray ||
                                            IsLinearCollection(info.fieldClass)))
    {
        // One report per builder is enough, as a deep cycle can reach the limit through many
        // fields.
        if (!builder.depthErrorReported)
        {
            ReportDepthLimit(klass);
            builder.depthErrorReported = true;
        }
        return false;
    }
    // A name containing a dot is refused, as is a missing one.
    if (info.name == nullptr || std::strchr(info.name, '.') != nullptr)
        return false;
    // Public fields need no attribute. Others need one on their class, which admits all its
    // remaining fields, or one on the field itself.
    if (Scripting::IsFieldFlagsPublic(info.attributes))
        return true;
    if (common.serializePrivateVariables != nullptr &&
        scripting_class_has_attribute(klass, common.serializePrivateVariables))
        return true;
    return common.serializeField != nullptr && scripting_field_has_attribute(klass, info.field, common.serializeField);
}

// A transferred field's former names (its FormerlySerializedAs attributes) join the engine's name
// conversions under its declaring class's name, as renamed fields of engine classes do, so a reader
// that meets the field stored under an older name takes it for this one. Queues are built on the
// loading thread too: the additions are serialized, and the names are kept for the table.
static void RegisterFormerNames(const TransferField_Info& info, const CommonScriptingClasses& common)
{
    AllowNameConversions* table = GetAllowNameConversions();
    if (table == nullptr || common.formerlySerializedAsAttribute == nullptr)
        return;
    auto* field = reinterpret_cast<BraskClassField*>(info.field);
    const std::vector<BraskObject*> attributes =
        brask_field_get_attribute_objects(field, reinterpret_cast<BraskClass*>(common.formerlySerializedAsAttribute));
    if (attributes.empty())
        return;
    static std::mutex mutex;
    static std::set<std::string>* names = new std::set<std::string>; // outlives the table
    const char* type = scripting_class_get_name(scripting_field_get_parent(info.field));
    // The lock covers both the set and the table, because queue builds on different threads can
    // arrive here together. Reading the attributes above needs no lock.
    std::lock_guard<std::mutex> lock(mutex);
    for (BraskObject* attribute : attributes)
    {
        BraskClassField* oldNameField = brask_class_get_field_from_name(brask_object_get_class(attribute), "m_oldName");
        BraskString* oldName = nullptr;
        if (oldNameField != nullptr)
            brask_field_get_value(attribute, oldNameField, &oldName);
        // An attribute without the expected field, or with a null name in it, adds no conversion.
        if (oldName == nullptr)
            continue;
        char* utf8 = brask_string_to_utf8(oldName);
        // The set copies the text, and its elements do not move when others are added, so
        // kept.c_str() stays valid for the table. A name already present reuses the stored string.
        const std::string& kept = *names->insert(utf8 != nullptr ? utf8 : "").first;
        brask_free(utf8);
        // A failed conversion and an empty name both end up as an empty string, which must not
        // become a conversion.
        if (!kept.empty())
            table->Add(type, kept.c_str(), info.name);
    }
}

// Walks a class and its bases and appends their commands in the order in which they will run,
// which is also the order of the data. For C deriving from B deriving from MonoBehaviour that is:
// before-serialize callback of C, fields of B, fields of C, after-deserialize callback of C.
// Changing this order for one transfer alone would put it out of step with the others.
void BuildSerializationCommandQueueFor(const BuildSerializationCommandQueueArgs& args,
                                       SerializationCommandQueueBuilder& builder, bool isBaseClass)
{
    const CommonScriptingClasses& common = *args.common;
    const uint8_t transferCode = args.signature.transferCode;
    // Base classes skip the callbacks, so each object gets them once, resolved on its most derived
    // class.
    if (!isBaseClass)
        EmitInvokeInterfaceMethodCommandIfRequired(common.beforeSerialize, common.iSerializationCallbackReceiver,
                                                   args.klass, builder, transferCode, false, true);

    ScriptingClass* parent = scripting_class_get_parent(args.klass);
    // The walk stops below the engine bases and System.Object, whose own fields are not part of
    // the script's data.
    if (parent != nullptr && parent != common.monoBehaviour && parent != common.scriptableObject &&
        parent != common.systemObject)
    {
        // Depth, signature and builder carry over unchanged: inherited fields belong to the same
        // object, so a long inheritance chain does not use up nesting depth.
        BuildSerializationCommandQueueArgs parentArgs = args;
        parentArgs.klass = parent;
        BuildSerializationCommandQueueFor(parentArgs, builder, true);
    }

    std::vector<ScriptingField*> fields;
    scripting_class_get_fields(args.klass, fields);
    // Counted once per class walked, base and nested classes included. Running a cached queue does
    // not come through here, so it leaves the count alone.
    CountSerializationReflectionCall();
    for (ScriptingField* field : fields)
    {
        TransferField_Info info;
        info.field = field;
        info.fieldType = scripting_field_get_type(field);
        info.typeCode = scripting_type_get_type(info.fieldType);
        info.fieldClass = scripting_class_from_type(info.fieldType);
        info.attributes = scripting_field_get_flags(field);
        info.name = scripting_field_get_name(field);
        info.signature = args.signature;
        info.depth = args.depth;
        info.common = args.common;
        // The test also sets info.metaFlags, which the emitters copy into the commands, so it has
        // to run before them.
        if (ShouldTransferField(builder, args.klass, args.depth, info, common))
        {
            RegisterFormerNames(info, common);
            EmitSerializationCommandsForField(info, builder);
        }
    }

    // Emitted last so that the callback sees all fields of the object in place, inherited ones
    // included.
    if (!isBaseClass)
        EmitInvokeInterfaceMethodCommandIfRequired(common.afterDeserialize, common.iSerializationCallbackReceiver,
                                                   args.klass, builder, transferCode, true, false);
}

// Returns the queue for one signature, building the class's whole record on first use. Null means
// there is no cache or no queue for the signature. The result belongs to the cache and must not be
// freed by the caller.
const SerializationCommandQueue* FindCommandsInCache(MonoScriptCache* cache, TransferRequestSignature signature,
                                                     bool& depthErrorReported)
{
    if (cache == nullptr)
        return nullptr;
    for (;;)
    {
        // The acquire load pairs with the publishing exchange below, so a thread that sees the
        // pointer also sees the finished queues behind it.
        void* published = RecordSlot(cache).load(std::memory_order_acquire);
        if (published != nullptr)
            return static_cast<CachedSerializationData*>(published)->Get(signature);

        // Built privately, then published with one compare-and-swap; a thread that loses frees
        // its record and uses the published one. The cache frees the published one when it goes.
        SetMonoScriptCacheRecordDeleter(&DeletePublishedRecord);
        CachedSerializationData* record = KESTO_NEW(CachedSerializationData, kMemMono)();
        const CommonScriptingClasses& common = GetCommonScriptingClasses();
        // All queues are built together, whichever one was asked for, because a published record
        // is not extended later.
        for (const TransferRequestSignature& queueSignature : kQueueOrder)
        {
            BuildSerializationCommandQueueArgs args;
            args.klass = cache->klass;
            args.buildClass = cache->klass;
            args.common = &common;
            args.depth = 0;
            args.signature = queueSignature;
            SerializationCommandQueueBuilder builder;
            // Passing the flag from one build to the next keeps the queues of one class from
            // repeating the same depth message.
            builder.depthErrorReported = depthErrorReported;
            BuildSerializationCommandQueueFor(args, builder, false);
            CachedSerializationData::Entry& entry = record->entries[record->used++];
            entry.signature = queueSignature;
            entry.commands = new SerializationCommandQueue(kMemMono);
            entry.commands->assign(builder.commands.begin(), builder.commands.end());
            depthErrorReported = depthErrorReported || builder.depthErrorReported;
        }
        void* expected = nullptr;
        // The exchange succeeds only while the slot is still empty. On failure another thread has
        // published, so after the delete the loop loads that thread's record and returns from it.
        if (RecordSlot(cache).compare_exchange_strong(expected, record, std::memory_order_seq_cst))
            return record->Get(signature);
        DeleteCachedSerializationData(record);
    }
}

// Entry point for one object. It uses the cached queue when there is one and otherwise builds the
// same commands on the spot; both ways end in ExecuteSerializationCommands.
template <class T>
void TransferScriptingObject(T& transfer, ScriptingObject* object, ScriptingClass* klass, MonoScriptCache* cache)
{
    const TransferRequestSignature signature = TransferTraitsFor<T>::kSignature;
    // Only a type tree may describe a class without an instance to read from or write to.
    if (klass == nullptr || (object == nullptr && signature.transferCode != kTransferCodeTypeTree))
        return;
    bool depthErrorReported = false;
    GeneralMonoObject target;
    target.isObject = true;
    target.data = object;
    target.klass = klass;
    if (const SerializationCommandQueue* commands = FindCommandsInCache(cache, signature, depthErrorReported))
    {
        ExecuteSerializationCommands(*commands, &transfer, signature.transferCode, target);
        return;
    }
    // Without a cache the queue is built for this call only.
    BuildSerializationCommandQueueArgs args;
    args.klass = klass;
    args.buildClass = klass;
    args.common = &GetCommonScriptingClasses();
    args.depth = 0;
    args.signature = signature;
    SerializationCommandQueueBuilder builder;
    // This repeats the whole reflection walk on each call, so callers that transfer often should
    // pass a cache.
    BuildSerializationCommandQueueFor(args, builder, false);
    ExecuteSerializationCommands(builder.commands, &transfer, signature.transferCode, target);
}

template void TransferScriptingObject<StreamedBinaryRead<false>>(StreamedBinaryRead<false>&, ScriptingObject*,
                                                                 ScriptingClass*, MonoScriptCache*);
template void TransferScriptingObject<StreamedBinaryWrite<false>>(StreamedBinaryWrite<false>&, ScriptingObject*,
                                                                  ScriptingClass*, MonoScriptCache*);
template void TransferScriptingObject<ProxyTransfer>(ProxyTransfer&, ScriptingObject*, ScriptingClass*,
                                                     MonoScriptCache*);
template void TransferScriptingObject<RemapPPtrTransfer>(RemapPPtrTransfer&, ScriptingObject*, ScriptingClass*,
                                                         MonoScriptCache*);

// The provider is built on the queue's own storage, so the queue must not change or go away while
// its commands run.
void ExecuteSerializationCommands(const SerializationCommandQueue& commands, void* transfer, uint8_t transferCode,
                                  const GeneralMonoObject& target)
{
    SerializationCommandProvider provider(commands.data(), static_cast<int32_t>(commands.size()));
    ExecuteSerializationCommands(provider, transfer, transferCode, target);
}

// Runs commands until the provider is empty. Operations receive the provider through info, so a
// nested object can take its own commands out of the stream and run them against another target.
void ExecuteSerializationCommands(SerializationCommandProvider& provider, void* transfer, uint8_t transferCode,
                                  const GeneralMonoObject& target)
{
    RuntimeSerializationCommandInfo info;
    info.target = target;
    info.provider = &provider;
    info.transfer = transfer;
    info.transferCode = transferCode;
    while (provider.current != provider.end)
    {
        // The step forward comes before the call, so an operation that takes a span starts at the
        // command after its own. The loop compares current with end afresh each round because the
        // call may have moved it.
        const SerializationCommand* command = provider.current++;
        provider.remaining = static_cast<int32_t>(provider.end - provider.current);
        if (command->operation != nullptr)
            command->operation(command->args, info);
    }
}

// Finds what a nested object's commands should work on. A struct is addressed in place inside its
// owner, so changes land there directly; a class is reached through the reference stored in the
// field.
GeneralMonoObject GeneralMonoObjectToTransferFor(const StaticTransferFieldInfo& staticInfo,
                                                 const RuntimeSerializationCommandInfo& info)
{
    GeneralMonoObject result;
    if (info.target.data != nullptr)
    {
        if (staticInfo.typeCodeToTransfer == kScriptTypeValueType)
        {
            result.isObject = false;
            result.data = info.target.FieldAddress(staticInfo.offset);
            result.klass = staticInfo.fieldClass;
            return result;
        }
        return GetOrCreateObjectStoredInField(staticInfo.offset, staticInfo.fieldClass, info.target, true);
    }
    // The one element a type tree describes: nothing to read from, nowhere to store.
    result.isObject = true;
    result.klass = staticInfo.fieldClass;
    // A class gets a temporary instance that is stored in no field, while no instance is made for
    // a struct.
    if (staticInfo.typeCodeToTransfer != kScriptTypeValueType)
        result.data = brask_object_new(reinterpret_cast<BraskClass*>(staticInfo.fieldClass));
    return result;
}

// The same choice for one collection element: a struct is worked on in place in the array, a class
// through the reference in its slot.
GeneralMonoObject ManagedObjectElementTarget(const ArrayInfo& arrayInfo, int32_t index,
                                             const SerializationCommandArguments& args)
{
    GeneralMonoObject result;
    result.klass = args.staticInfo.classToTransfer;
    void* address = scripting_array_element_ptr(arrayInfo.array, static_cast<uintptr_t>(index), args.elementSize);
    if (args.elementIsValueType)
    {
        result.isObject = false;
        result.data = address;
        return result;
    }
    // The reference binds to the array's own slot, so an object made for a null element is stored
    // in the array and found again by later transfers.
    ScriptingObject*& slot = *static_cast<ScriptingObject**>(address);
    if (slot == nullptr)
        slot = CreateConstructedScriptObject(result.klass);
    result.isObject = true;
    result.data = slot;
    return result;
}

// Does not return null, so callback commands have an operation for any code; unlisted codes share
// the type tree's empty one.
SerializationOperation GetInvokeMethodOperation(uint8_t transferCode)
{
    switch (transferCode)
    {
        case kTransferCodeRead: return &InvokeMethod_Read;
        case kTransferCodeWrite: return &InvokeMethod_Write;
        case kTransferCodeRemap: return &InvokeMethod_Remap;
        default: return &InvokeMethod_TypeTree;
    }
}

void CountSerializationReflectionCall()
{
    // Relaxed order suffices because the number guards no other data; being atomic keeps counts
    // from different threads from getting lost.
    g_ReflectionCalls.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GetSerializationReflectionCallCount()
{
    return g_ReflectionCalls.load(std::memory_order_relaxed);
}
