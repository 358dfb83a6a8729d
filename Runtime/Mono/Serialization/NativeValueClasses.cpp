/*
 * Carries script fields that hold curves, gradients, rect offsets and GUI styles through native
 * copies, singly or as collections. GetNativeValueClassOperation picks a Run function by transfer
 * code, field kind and element flag. Run makes a native value or a NativeBuffer, hands it to the
 * class's own Transfer, and uses the converters to copy between it and the script objects. When
 * writing, the copy is filled before Transfer; when reading, it is copied back afterwards;
 * remapping does both, and type trees touch no script object. For collections a replaced array is
 * reported through the ArrayInfo, not stored in the field here.
 */
#include "Runtime/Mono/Serialization/NativeValueClasses.h"

#include <cstring>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/Serialization/TransferPPtrToMonoObject.h"
#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/bindings/ScriptingObjects.h"

// ---------------------------------------------------------------------------------------------
// Helpers

ScriptingObject* NewConstructedNativeValueObject(ScriptingClass* klass)
{
    // Without a class there is no object; the converters then find no native value and copy
    // nothing.
    if (klass == nullptr)
        return nullptr;
    ScriptingObject* object = scripting_object_new(klass);
    Scripting::RuntimeObjectInitLogException(object);
    return object;
}

void* NativeBufferElementAddress(ScriptingArray* array, int32_t index, int elementSize)
{
    return scripting_array_element_ptr(array, (uintptr_t)index, elementSize);
}

ScriptingArray* NativeBufferNewArray(ScriptingClass* elementClass, int32_t n)
{
    return scripting_array_new(elementClass, scripting_class_array_element_size(elementClass),
                               (uintptr_t)(n < 0 ? 0 : n));
}

namespace
{
// Text up to its first zero byte.
std::string UpToFirstZero(const std::string& text)
{
    // "ab", a zero byte and "cd" give "ab"; text that starts with a zero byte becomes empty.
    const size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

// A usable element count for vectors and loops. Null arrays and the count -1 come out as 0; cast
// to size_t, -1 would ask for an enormous vector.
int32_t StagedCount(const ArrayInfo& info)
{
    return info.array != nullptr && info.count > 0 ? info.count : 0;
}

// Compares with the count in use, not with the array's capacity. A list of 3 in an array of 8
// keeps that array when 3 values come in, while 4 values get a new array of exactly 4. No values
// for an absent array (-1) make an empty array, so the collection is no longer null.
void EnsureArrayOfCount(ArrayInfo& info, ScriptingClass* elementClass, int32_t n)
{
    if (info.count != n || info.array == nullptr)
    {
        info.array = NativeBufferNewArray(elementClass, n);
        info.count = n;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Converters of the native value classes

template <class C> void Converter_SimpleNativeClass<C>::ScriptingToNative(ScriptingObject*& slot, C& native) const
{
    // The slot is a reference, so the caller decides whether a created object lasts: the
    // single-field operations below pass a local copy of the field and write it back only when the
    // field should change.
    if (slot == nullptr)
        slot = NewConstructedNativeValueObject(klass);
    // If the object has no native value attached, `native` keeps what it held before the call.
    if (const C* value = GetNativeValueOfScriptObject<C>(slot))
        native = *value;
}

template <class C> void Converter_SimpleNativeClass<C>::NativeToScripting(const C& native, ScriptingObject*& slot) const
{
    if (slot == nullptr)
        slot = NewConstructedNativeValueObject(klass);
    // Copies into the value the object already points to, so the object keeps its identity and
    // other fields that hold it see the new contents.
    if (C* value = GetNativeValueOfScriptObject<C>(slot))
        *value = native;
}

// A script curve may share its engine curve with others (copy-on-write): the read never goes into
// the shared one. It goes into the curve's own copy (whose storage serves again), or leaves a
// shared curve that already holds what was read as it is.
template <>
void Converter_SimpleNativeClass<AnimationCurveTpl<float>>::NativeToScripting(const AnimationCurveTpl<float>& native,
                                                                              ScriptingObject*& slot) const
{
    if (slot == nullptr)
        slot = NewConstructedNativeValueObject(klass);
    if (GetNativeValueOfScriptObject<AnimationCurveTpl<float>>(slot) != nullptr)
        AnimationCurve_Assign(reinterpret_cast<BraskObject*>(slot), native);
}

// The converter bodies are defined in this source file, not in the header, so these instantiations
// give other files something to link to. The curve's specialization has to be declared above its
// instantiation, or the program is ill-formed.
template struct Converter_SimpleNativeClass<AnimationCurveTpl<float>>;
template struct Converter_SimpleNativeClass<GradientNEW>;
template struct Converter_SimpleNativeClass<RectOffset>;
template struct Converter_SimpleNativeClass<GUIStyle>;

template <>
void ClassSpecificAfterDeserializeCallback<Converter_SimpleNativeClass<GUIStyle>>(
    const Converter_SimpleNativeClass<GUIStyle>& converter, ScriptingObject* object)
{
    if (object == nullptr || converter.klass == nullptr)
        return;
    // Looked up on every call: the method is optional and costs one search.
    ScriptingMethod method = Scripting::GetMethodWithSearchOptions(converter.klass, "InternalOnAfterDeserialize",
                                                                   ScriptingMethodFiltering::kInstanceMethodsOnly);
    if (method.IsNull())
        return;
    // Runs with the object as its target and without arguments. The operations below come here
    // after the native data is in place, so the method sees the final values.
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = object;
    invocation.Invoke();
}

void Converter_String::ScriptingToNative(ScriptingString* string, std::string& native)
{
    // A null string and an empty one give the same native text, so the difference is lost once it
    // is staged.
    native = string != nullptr ? UpToFirstZero(scripting_cpp_string_for(string)) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Staging buffers

template <class C> struct NativeBufferOps
{
    static void SetupForWriting(NativeBuffer<Converter_SimpleNativeClass<C>>& buffer, const ArrayInfo& info)
    {
        const int32_t n = StagedCount(info);
        buffer.values.assign((size_t)n, C());
        for (int32_t i = 0; i < n; ++i)
        {
            // A null element keeps the default value and creates no object.
            ScriptingObject* element = Scripting::GetScriptingArrayObjectElementNoRefImpl(info.array, i);
            if (element != nullptr)
                buffer.converter.ScriptingToNative(element, buffer.values[(size_t)i]);
        }
    }
    static void ProcessAfterReading(NativeBuffer<Converter_SimpleNativeClass<C>>& buffer, ArrayInfo& info,
                                    ScriptingClass* elementClass)
    {
        const int32_t n = (int32_t)buffer.values.size();
        EnsureArrayOfCount(info, elementClass, n);
        for (int32_t i = 0; i < n; ++i)
        {
            // An element that already has an object is filled in place. If two elements hold the
            // same object, both show the later value: [A, A] filled with v0 and v1 shows v1 twice.
            ScriptingObject* slot = Scripting::GetScriptingArrayObjectElementNoRefImpl(info.array, i);
            // Noted beforehand, because NativeToScripting replaces a null slot. Just the newly
            // created objects need storing; the others are in the array already.
            const bool wasNull = slot == nullptr;
            buffer.converter.NativeToScripting(buffer.values[(size_t)i], slot);
            if (wasNull)
                Scripting::SetScriptingArrayObjectElementImpl(info.array, i, slot);
        }
    }
};

// The header declares these members as specializations per class, so each class needs definitions
// of its own; the macro forwards them to NativeBufferOps, where the shared code stands once.
#define KESTO_NATIVE_BUFFER_OF_CLASS(C) \
    template <> void NativeBuffer<Converter_SimpleNativeClass<C>>::SetupForWriting(const ArrayInfo& info) \
    { \
        NativeBufferOps<C>::SetupForWriting(*this, info); \
    } \
    template <> \
    void NativeBuffer<Converter_SimpleNativeClass<C>>::ProcessAfterReading(ArrayInfo& info, \
                                                                           ScriptingClass* elementClass) \
    { \
        NativeBufferOps<C>::ProcessAfterReading(*this, info, elementClass); \
    }
KESTO_NATIVE_BUFFER_OF_CLASS(AnimationCurveTpl<float>)
KESTO_NATIVE_BUFFER_OF_CLASS(GradientNEW)
KESTO_NATIVE_BUFFER_OF_CLASS(RectOffset)
KESTO_NATIVE_BUFFER_OF_CLASS(GUIStyle)
#undef KESTO_NATIVE_BUFFER_OF_CLASS

template <> void NativeBuffer<Converter_String>::SetupForWriting(const ArrayInfo& info)
{
    const int32_t n = StagedCount(info);
    values.assign((size_t)n, std::string());
    for (int32_t i = 0; i < n; ++i)
        Converter_String::ScriptingToNative(Scripting::GetScriptingArrayStringElementNoRefImpl(info.array, i),
                                            values[(size_t)i]);
}

template <> void NativeBuffer<Converter_String>::ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass)
{
    const int32_t n = (int32_t)values.size();
    EnsureArrayOfCount(info, elementClass, n);
    for (int32_t i = 0; i < n; ++i)
    {
        // Cut here as well as in ScriptingToNative, because values read from a stream can contain
        // zero bytes too.
        const std::string text = UpToFirstZero(values[(size_t)i]);
        // Every element gets a new string, since script strings cannot be changed in place. An
        // element that was staged from null comes back as an empty string.
        Scripting::SetScriptingArrayStringElementImpl(
            info.array, i, reinterpret_cast<ScriptingString*>(scripting_string_new(text.data(), text.size())));
    }
}

template <> void NativeBuffer<Converter_KestoEngineObject>::SetupForWriting(const ArrayInfo& info)
{
    const int32_t n = StagedCount(info);
    values.assign((size_t)n, 0);
    for (int32_t i = 0; i < n; ++i)
        values[(size_t)i] = Scripting::GetInstanceIDFromScriptingWrapper(
            reinterpret_cast<BraskObject*>(Scripting::GetScriptingArrayObjectElementNoRefImpl(info.array, i)));
}

template <>
void NativeBuffer<Converter_KestoEngineObject>::ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass)
{
    const int32_t n = (int32_t)values.size();
    EnsureArrayOfCount(info, elementClass, n);
    // Stored for every element, even one whose id did not change: the id is the only thing staged,
    // so the object has to be obtained from it again.
    for (int32_t i = 0; i < n; ++i)
        Scripting::SetScriptingArrayObjectElementImpl(
            info.array, i, TransferPPtrToMonoObject(values[(size_t)i], converter.klass, nullptr, converter.flags));
}

// ---------------------------------------------------------------------------------------------
// Transfer_SimpleNativeClass

namespace
{
// Adds meta flags to a node and everything below it, as if its Transfer had passed them.
void MarkSubtree(TypeTree& node, TransferMetaFlags flags)
{
    node.m_MetaFlag |= flags;
    for (TypeTree& child : node.m_Children)
        MarkSubtree(child, flags);
}

// The native classes whose nodes carry kHideInEditorMask on every direct child.
template <class C> void MarkNativeChildren(TypeTree&) {}
// The node itself is left unmarked and keeps the flags it was given; its children are marked down
// to the leaves.
template <> void MarkNativeChildren<AnimationCurveTpl<float>>(TypeTree& node)
{
    for (TypeTree& child : node.m_Children)
        MarkSubtree(child, kHideInEditorMask);
}
template <> void MarkNativeChildren<GradientNEW>(TypeTree& node)
{
    for (TypeTree& child : node.m_Children)
        MarkSubtree(child, kHideInEditorMask);
}

ScriptingObject** FieldSlot(const SerializationCommandArguments& args, const RuntimeSerializationCommandInfo& info)
{
    if (info.target.data == nullptr)
        return nullptr;
    return reinterpret_cast<ScriptingObject**>(info.target.FieldAddress(args.staticInfo.offset));
}

// One described native value: its node with the children the native Transfer gives.
template <class C> void DescribeNative(ProxyTransfer& transfer, const char* name, char* data, TransferMetaFlags flags)
{
    // A default value is enough, because the tree is built from the names and types that Transfer
    // reports, not from the contents.
    C native{};
    transfer.BeginTransfer(name, SerializeTraits<C>::GetTypeString(&native), data, flags);
    SerializeTraits<C>::Transfer(native, transfer);
    // Has to stand between the native Transfer and EndTransfer: the children exist only after the
    // first, and after the second the active node is no longer this one.
    MarkNativeChildren<C>(*transfer.GetActiveNode());
    transfer.EndTransfer();
}

// T is the kind of transfer, C the native class; `element` is true when the command handles a
// collection through info.arrayInfo. There is no general body, so a transfer without its own
// specialization fails to compile.
template <class T, class C, bool element> struct SimpleNativeClassOp;

// The native value a single field passes through lives for one transfer. A curve's keys are taken
// from the memory manager's kept blocks and given back to them, so that the next field's curve
// reuses them (copying into the field's own curve keeps that curve's storage).
template <class C> void KeepFreedBlocks(C&) {}
template <> void KeepFreedBlocks(AnimationCurveTpl<float>& curve)
{
    curve.GetKeys().keep_freed_blocks();
}

// Reading: the native value is read, then put into the field's object (a null field gets a new one).
template <class C> struct SimpleNativeClassOp<StreamedBinaryRead<false>, C, false>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        StreamedBinaryRead<false>& transfer = info.Transfer<StreamedBinaryRead<false>>();
        C native{};
        KeepFreedBlocks(native);
        // Comes before the check of the field, so the stream moves past this value even when there
        // is no object to receive it.
        SerializeTraits<C>::Transfer(native, transfer);
        ScriptingObject** field = FieldSlot(args, info);
        if (field == nullptr)
            return;
        Converter_SimpleNativeClass<C> converter(args.staticInfo.classToTransfer);
        ScriptingObject* slot = *field;
        converter.NativeToScripting(native, slot);
        *field = slot;
        ClassSpecificAfterDeserializeCallback(converter, slot);
    }
};

template <class C> struct SimpleNativeClassOp<StreamedBinaryRead<false>, C, true>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        StreamedBinaryRead<false>& transfer = info.Transfer<StreamedBinaryRead<false>>();
        Converter_SimpleNativeClass<C> converter(args.staticInfo.classToTransfer);
        NativeBuffer<Converter_SimpleNativeClass<C>> buffer(converter);
        // Read before the check below, as with a single value: the stream has to end up behind the
        // collection even if the result is dropped.
        transfer.TransferSTLStyleArray(buffer.values);
        if (info.arrayInfo == nullptr)
            return;
        buffer.ProcessAfterReading(*info.arrayInfo, args.staticInfo.classToTransfer);
        // A second pass, so a style's callback runs when the whole array has been filled. The
        // count is now the number of values read.
        for (int32_t i = 0; i < info.arrayInfo->count; ++i)
            ClassSpecificAfterDeserializeCallback(
                converter, Scripting::GetScriptingArrayObjectElementNoRefImpl(info.arrayInfo->array, i));
    }
};

// Writing: the field's object (or, for a null field, a new object stored nowhere) gives the value.
template <class C> struct SimpleNativeClassOp<StreamedBinaryWrite<false>, C, false>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        StreamedBinaryWrite<false>& transfer = info.Transfer<StreamedBinaryWrite<false>>();
        C native{};
        KeepFreedBlocks(native);
        // Without a target the default value is still written, so the stream keeps its layout.
        if (ScriptingObject** field = FieldSlot(args, info))
        {
            ScriptingObject* slot = *field;
            Converter_SimpleNativeClass<C>(args.staticInfo.classToTransfer).ScriptingToNative(slot, native);
        }
        SerializeTraits<C>::Transfer(native, transfer);
    }
};

template <class C> struct SimpleNativeClassOp<StreamedBinaryWrite<false>, C, true>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        StreamedBinaryWrite<false>& transfer = info.Transfer<StreamedBinaryWrite<false>>();
        NativeBuffer<Converter_SimpleNativeClass<C>> buffer{
            Converter_SimpleNativeClass<C>(args.staticInfo.classToTransfer)};
        // Without collection info the buffer stays empty and an array of no elements is written.
        // Null elements go out as default values, and reading them back makes objects of them.
        if (info.arrayInfo != nullptr)
            buffer.SetupForWriting(*info.arrayInfo);
        transfer.TransferSTLStyleArray(buffer.values);
    }
};

// Type trees: a default native value is described; the field is not touched.
template <class C> struct SimpleNativeClassOp<ProxyTransfer, C, false>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
        ScriptingObject** field = FieldSlot(args, info);
        DescribeNative<C>(transfer, args.staticInfo.fieldName, reinterpret_cast<char*>(field),
                          args.staticInfo.metaFlags);
    }
};

template <class C> struct SimpleNativeClassOp<ProxyTransfer, C, true>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        ProxyTransfer& transfer = info.Transfer<ProxyTransfer>();
        ScriptingObject** field = FieldSlot(args, info);
        // Builds three levels: a "vector" node named after the field, an "Array" node inside it
        // and a "data" node for the element type. The field's flags go on the outermost one.
        transfer.BeginTransfer(args.staticInfo.fieldName, "vector", reinterpret_cast<char*>(field),
                               args.staticInfo.metaFlags);
        SInt32 size = info.arrayInfo != nullptr && info.arrayInfo->count > 0 ? info.arrayInfo->count : 0;
        transfer.BeginArrayTransfer("Array", "Array", size, kNoTransferFlags);
        // Described once whatever the size: three curves and none at all both give one "data"
        // node. There is no single element address to pass, hence null.
        DescribeNative<C>(transfer, "data", nullptr, kNoTransferFlags);
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
};

// Remapping: a style's nine references are visited under the field's meta flags,
// then the style goes back into the field's object (a null field gets a new one).
template <class C> struct SimpleNativeClassOp<RemapPPtrTransfer, C, false>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
        ScriptingObject** field = FieldSlot(args, info);
        if (field == nullptr)
            return;
        Converter_SimpleNativeClass<C> converter(args.staticInfo.classToTransfer);
        C native{};
        // A local copy: an object made here for a null field supplies the starting values and is
        // not stored. `slot` below is loaded from the field again and gets the object that stays.
        ScriptingObject* copy = *field;
        converter.ScriptingToNative(copy, native);
        const TransferMetaFlags flags = args.staticInfo.metaFlags;
        // Pushed and popped under the same test, which keeps the flag stack balanced; zero flags
        // push nothing.
        if (flags != 0)
            transfer.PushMetaFlag(flags);
        SerializeTraits<C>::Transfer(native, transfer);
        if (flags != 0)
            transfer.PopMetaFlag();
        ScriptingObject* slot = *field;
        converter.NativeToScripting(native, slot);
        *field = slot;
        ClassSpecificAfterDeserializeCallback(converter, slot);
    }
};

template <class C> struct SimpleNativeClassOp<RemapPPtrTransfer, C, true>
{
    static void Run(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
    {
        if (info.arrayInfo == nullptr)
            return;
        RemapPPtrTransfer& transfer = info.Transfer<RemapPPtrTransfer>();
        Converter_SimpleNativeClass<C> converter(args.staticInfo.classToTransfer);
        NativeBuffer<Converter_SimpleNativeClass<C>> buffer(converter);
        buffer.SetupForWriting(*info.arrayInfo);
        const TransferMetaFlags flags = args.staticInfo.metaFlags;
        if (flags != 0)
            transfer.PushMetaFlag(flags);
        // Taken by reference, so remapped references land in the staged values that are put back
        // below.
        for (C& native : buffer.values)
            SerializeTraits<C>::Transfer(native, transfer);
        if (flags != 0)
            transfer.PopMetaFlag();
        // The staged count equals a present collection's count, so its array is kept and its
        // objects are updated in place. Null elements receive new objects, and an absent array
        // becomes an empty one in the ArrayInfo.
        buffer.ProcessAfterReading(*info.arrayInfo, args.staticInfo.classToTransfer);
        for (int32_t i = 0; i < info.arrayInfo->count; ++i)
            ClassSpecificAfterDeserializeCallback(
                converter, Scripting::GetScriptingArrayObjectElementNoRefImpl(info.arrayInfo->array, i));
    }
};

template <class T> SerializationOperation NativeOperationFor(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
        case kKindAnimationCurve:
            return element ? &SimpleNativeClassOp<T, AnimationCurveTpl<float>, true>::Run
                           : &SimpleNativeClassOp<T, AnimationCurveTpl<float>, false>::Run;
        case kKindGradient:
            return element ? &SimpleNativeClassOp<T, GradientNEW, true>::Run
                           : &SimpleNativeClassOp<T, GradientNEW, false>::Run;
        case kKindRectOffset:
            return element ? &SimpleNativeClassOp<T, RectOffset, true>::Run
                           : &SimpleNativeClassOp<T, RectOffset, false>::Run;
        case kKindGUIStyle:
            return element ? &SimpleNativeClassOp<T, GUIStyle, true>::Run
                           : &SimpleNativeClassOp<T, GUIStyle, false>::Run;
        default: return nullptr;
    }
}
} // namespace

// The transfer code selects the transfer type first, then the kind selects the class: a read of a
// style collection yields SimpleNativeClassOp<StreamedBinaryRead<false>, GUIStyle, true>::Run. An
// unknown code, or a kind outside the four classes, gives null, so callers have to test the
// result.
SerializationOperation GetNativeValueClassOperation(uint8_t transferCode, ScriptFieldKind kind, bool element)
{
    switch (transferCode)
    {
        case kTransferCodeRead: return NativeOperationFor<StreamedBinaryRead<false>>(kind, element);
        case kTransferCodeWrite: return NativeOperationFor<StreamedBinaryWrite<false>>(kind, element);
        case kTransferCodeTypeTree: return NativeOperationFor<ProxyTransfer>(kind, element);
        case kTransferCodeRemap:
            // Only styles hold references, so only they get remap commands; the other three convert
            // to native and back, which leaves their values as they are.
            return NativeOperationFor<RemapPPtrTransfer>(kind, element);
        default: return nullptr;
    }
}
