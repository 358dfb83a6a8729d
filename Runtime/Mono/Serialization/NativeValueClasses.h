#pragma once
// Native value classes in script fields, and the staging of script collections in native vectors.
//
// KestoEngine.AnimationCurve, KestoEngine.Gradient, KestoEngine.RectOffset and KestoEngine.GUIStyle
// keep their data in a native value whose address is the script object's first field (right after
// the runtime's object header). A field of one of these classes is serialized through a native
// copy: converted to native, transferred with the native class's own Transfer, converted back.
// Collections of any non-nested kind are staged the same way in a NativeBuffer.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/SerializationCommands.h"

class GUIStyle;
class GradientNEW;
struct RectOffset;
template <class T> class AnimationCurveTpl;

// The native value a script object of a native value class points to; null for a null object or
// one whose constructor attached none.
template <class C> inline C* GetNativeValueOfScriptObject(ScriptingObject* object)
{
    if (object == nullptr)
        return nullptr;
    return *reinterpret_cast<C**>(reinterpret_cast<char*>(object) + kScriptObjectHeaderSize);
}

// A new object of the class with its parameterless constructor run; a thrown exception is logged and
// the object is used as constructed.
ScriptingObject* NewConstructedNativeValueObject(ScriptingClass* klass);

// Converts between a script object of a native value class and a native value C
// (AnimationCurveTpl<float>, GradientNEW, RectOffset, GUIStyle). A null slot first receives a new
// constructed object of the converter's class.
template <class C> struct Converter_SimpleNativeClass
{
    typedef C NativeType;
    ScriptingClass* klass = nullptr;

    explicit Converter_SimpleNativeClass(ScriptingClass* scriptClass) : klass(scriptClass) {}
    void ScriptingToNative(ScriptingObject*& slot, C& native) const;
    void NativeToScripting(const C& native, ScriptingObject*& slot) const;
};

// Plain values and value types, copied as bytes.
template <class T> struct Converter_Primitive
{
    typedef T NativeType;
};

// Script strings as UTF-8 text.
struct Converter_String
{
    typedef std::string NativeType;
    static void ScriptingToNative(ScriptingString* string, std::string& native);
};

// References to engine objects as instance ids; turned back into script objects of the element
// class (or a derived one) through TransferPPtrToMonoObject.
struct Converter_KestoEngineObject
{
    typedef int32_t NativeType;
    ScriptingClass* klass = nullptr;
    TransferInstructionFlags flags = kNoTransferInstructionFlags;
};

// Storage of element i of a script array whose elements are `elementSize` bytes.
void* NativeBufferElementAddress(ScriptingArray* array, int32_t index, int elementSize);
// A new zeroed script array of n elements of the class.
ScriptingArray* NativeBufferNewArray(ScriptingClass* elementClass, int32_t n);

// A native vector of the converter's element type, and the converter.
template <class Converter> struct NativeBuffer
{
    typedef typename Converter::NativeType NativeType;
    std::vector<NativeType> values;
    Converter converter;

    explicit NativeBuffer(const Converter& c = Converter()) : converter(c) {}
    // Stages the first `count` elements of the collection (a list's count, not its capacity); a
    // collection of count -1 or without an array stages nothing.
    void SetupForWriting(const ArrayInfo& info);
    // Puts the staged values into the collection: a new array of the element class when the count
    // differs (including -1), else the same array; element i of the array receives value i.
    void ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass);
};

// Plain values: the bytes of each element are copied.
template <class T> struct NativeBuffer<Converter_Primitive<T>>
{
    typedef T NativeType;
    std::vector<T> values;
    Converter_Primitive<T> converter;

    explicit NativeBuffer(const Converter_Primitive<T>& c = Converter_Primitive<T>()) : converter(c) {}
    void SetupForWriting(const ArrayInfo& info)
    {
        const int32_t n = info.array != nullptr && info.count > 0 ? info.count : 0;
        values.assign((size_t)n, T());
        for (int32_t i = 0; i < n; ++i)
            std::memcpy(&values[(size_t)i], NativeBufferElementAddress(info.array, i, (int)sizeof(T)), sizeof(T));
    }
    void ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass)
    {
        const int32_t n = (int32_t)values.size();
        if (info.count != n || info.array == nullptr)
        {
            info.array = NativeBufferNewArray(elementClass, n);
            info.count = n;
        }
        for (int32_t i = 0; i < n; ++i)
            std::memcpy(NativeBufferElementAddress(info.array, i, (int)sizeof(T)), &values[(size_t)i], sizeof(T));
    }
};

// The staging of strings, references and native value classes (NativeValueClasses.cpp).
template <> void NativeBuffer<Converter_String>::SetupForWriting(const ArrayInfo& info);
template <> void NativeBuffer<Converter_String>::ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass);
template <> void NativeBuffer<Converter_KestoEngineObject>::SetupForWriting(const ArrayInfo& info);
template <>
void NativeBuffer<Converter_KestoEngineObject>::ProcessAfterReading(ArrayInfo& info, ScriptingClass* elementClass);
#define KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS(C) \
    template <> void NativeBuffer<Converter_SimpleNativeClass<C>>::SetupForWriting(const ArrayInfo& info); \
    template <> \
    void NativeBuffer<Converter_SimpleNativeClass<C>>::ProcessAfterReading(ArrayInfo& info, \
                                                                           ScriptingClass* elementClass);
KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS(AnimationCurveTpl<float>)
KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS(GradientNEW)
KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS(RectOffset)
KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS(GUIStyle)
#undef KESTO_DECLARE_NATIVE_BUFFER_OF_CLASS

// Runs the class's after-fill callback: "InternalOnAfterDeserialize" on a KestoEngine.GUIStyle object,
// nothing for the other classes.
template <class Converter> void ClassSpecificAfterDeserializeCallback(const Converter&, ScriptingObject*) {}
template <>
void ClassSpecificAfterDeserializeCallback<Converter_SimpleNativeClass<GUIStyle>>(
    const Converter_SimpleNativeClass<GUIStyle>& converter, ScriptingObject* object);
