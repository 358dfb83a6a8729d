/*
 * Carries the engine's scripting calls over to the brask runtime. Most functions cast an opaque
 * handle to the runtime's type, make one runtime call and cast the result back, passing null on
 * unchecked unless they test for it. Lookups by assembly name and of builtin classes go through
 * the MonoManager instead, so they depend on it existing. Methods travel as small structs around a
 * runtime pointer, while the other handles are the runtime pointers themselves. The method search,
 * the string conversion and the array addressing have logic of their own.
 */
#include "Runtime/Scripting/Scripting_Brask.h"

#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Utilities/UTF8.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/brask/BraskApi.h"

// The method search returns this when nothing matches. Its value comes from the struct's member
// defaults, so changing those changes what a failed search looks like.
const ScriptingMethodBrask ScriptingMethodBrask::Null;

namespace
{
// The engine's handles are the runtime's objects under opaque names.
inline BraskClass* B(ScriptingClass* c)
{
    // B goes from engine handle to runtime pointer and S goes back, with the overload picked by
    // the pointer type. The casts keep the address and check nothing, so null stays null and a
    // handle of the wrong kind passes unnoticed.
    return reinterpret_cast<BraskClass*>(c);
}
inline ScriptingClass* S(BraskClass* c)
{
    return reinterpret_cast<ScriptingClass*>(c);
}
inline BraskObject* B(ScriptingObject* o)
{
    return reinterpret_cast<BraskObject*>(o);
}
inline ScriptingObject* S(BraskObject* o)
{
    return reinterpret_cast<ScriptingObject*>(o);
}
inline BraskType* B(ScriptingType* t)
{
    return reinterpret_cast<BraskType*>(t);
}
inline ScriptingType* S(BraskType* t)
{
    return reinterpret_cast<ScriptingType*>(t);
}
inline BraskImage* B(ScriptingImage* i)
{
    return reinterpret_cast<BraskImage*>(i);
}
inline ScriptingImage* S(BraskImage* i)
{
    return reinterpret_cast<ScriptingImage*>(i);
}
inline BraskClassField* B(ScriptingField* f)
{
    return reinterpret_cast<BraskClassField*>(f);
}
inline ScriptingField* S(BraskClassField* f)
{
    return reinterpret_cast<ScriptingField*>(f);
}
inline BraskString* B(ScriptingString* s)
{
    return reinterpret_cast<BraskString*>(s);
}
[[maybe_unused]] inline ScriptingString* S(BraskString* s)
{
    return reinterpret_cast<ScriptingString*>(s);
}
inline BraskArray* B(ScriptingArray* a)
{
    return reinterpret_cast<BraskArray*>(a);
}
inline ScriptingArray* S(BraskArray* a)
{
    return reinterpret_cast<ScriptingArray*>(a);
}
inline BraskDomain* B(ScriptingDomain* d)
{
    return reinterpret_cast<BraskDomain*>(d);
}
inline ScriptingDomain* S(BraskDomain* d)
{
    return reinterpret_cast<ScriptingDomain*>(d);
}

// The array header of the runtime: four pointer-sized words before the elements.
constexpr size_t kArrayHeaderSize = 4 * sizeof(void*);

} // namespace

ScriptingClass* scripting_class_from_name(ScriptingImage* image, const char* nameSpace, const char* name)
{
    return S(brask_class_from_name(B(image), nameSpace, name));
}
ScriptingClass* scripting_class_from_fullname(const char* assembly, const char* nameSpace, const char* name)
{
    // Before the manager exists every name gives null, just as an unknown class may. A class table
    // rebuilt at that point would therefore hold nothing but nulls.
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->GetScriptingClass(assembly, nameSpace, name) : nullptr;
}
ScriptingClass* GetBuiltinScriptingClass(const char* name, bool optional)
{
    return GetBuiltinScriptingClass("KestoEngine", name, optional);
}
ScriptingClass* GetBuiltinScriptingClass(const char* nameSpace, const char* name, bool optional)
{
    // The optional flag is for the manager to judge. With no manager it is not looked at, and even
    // a required class comes back null.
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->GetBuiltinMonoClass(nameSpace, name, optional) : nullptr;
}
const char* scripting_class_get_name(ScriptingClass* c)
{
    return brask_class_get_name(B(c));
}
const char* scripting_class_get_namespace(ScriptingClass* c)
{
    return brask_class_get_namespace(B(c));
}
const char* scripting_class_get_assemblyname(ScriptingClass* c)
{
    return brask_class_get_assemblyname(B(c));
}
ScriptingClass* scripting_class_get_parent(ScriptingClass* c)
{
    return S(brask_class_get_parent(B(c)));
}
ScriptingImage* scripting_class_get_image(ScriptingClass* c)
{
    return S(brask_class_get_image(B(c)));
}
uint32_t scripting_class_get_flags(ScriptingClass* c)
{
    return brask_class_get_flags(B(c));
}
bool scripting_class_is_valuetype(ScriptingClass* c)
{
    return brask_class_is_valuetype(B(c));
}
bool scripting_class_is_enum(ScriptingClass* c)
{
    return brask_class_is_enum(B(c));
}
bool scripting_class_is_abstract(ScriptingClass* c)
{
    return brask_class_is_abstract(B(c));
}
bool scripting_class_is_interface(ScriptingClass* c)
{
    return brask_class_is_interface(B(c));
}
bool scripting_class_is_generic(ScriptingClass* c)
{
    return brask_class_is_generic(B(c));
}
bool scripting_class_is_subclass_of(ScriptingClass* c, ScriptingClass* base)
{
    return brask_class_is_subclass_of(B(c), B(base), true);
}
int scripting_class_instance_size(ScriptingClass* c)
{
    return brask_class_instance_size(B(c));
}
ScriptingType* scripting_class_enum_basetype(ScriptingClass* c)
{
    return S(brask_class_enum_basetype(B(c)));
}
int scripting_class_array_element_size(ScriptingClass* c)
{
    return brask_class_array_element_size(B(c));
}
int scripting_array_element_size(ScriptingClass* c)
{
    return brask_array_element_size(B(c));
}
ScriptingType* scripting_class_get_type(ScriptingClass* c)
{
    return S(brask_class_get_type(B(c)));
}
ScriptingObject* scripting_class_get_object(ScriptingClass* c)
{
    if (c == nullptr)
        return nullptr;
    // Goes from the class to its type and from there to the type's object in the current domain,
    // giving null if there is no type. scripting_class_from_systemtypeinstance is the way back.
    BraskType* type = brask_class_get_type(B(c));
    return type != nullptr ? S(brask_type_get_object(brask_domain_get(), type)) : nullptr;
}
ScriptingClass* scripting_class_from_systemtypeinstance(ScriptingObject* typeObject)
{
    return typeObject != nullptr ? S(brask_class_from_system_type(B(typeObject))) : nullptr;
}
void scripting_class_get_methods(ScriptingClass* c, std::vector<ScriptingMethod>& methods)
{
    // The runtime keeps its place in iter, which must start as null, and ends the walk with a null
    // method. Results are appended, so whatever the caller's vector already held stays in front.
    void* iter = nullptr;
    while (BraskMethod* method = brask_class_get_methods(B(c), &iter))
        methods.push_back(scripting_produce_method_from_backend(method));
}
void scripting_class_get_fields(ScriptingClass* c, std::vector<ScriptingField*>& fields)
{
    void* iter = nullptr;
    while (BraskClassField* field = brask_class_get_fields(B(c), &iter))
        fields.push_back(S(field));
}
ScriptingField* scripting_class_get_field_from_name(ScriptingClass* c, const char* name)
{
    return S(brask_class_get_field_from_name(B(c), name));
}
ScriptingMethod scripting_class_get_method_from_name(ScriptingClass* c, const char* name, int argCount)
{
    // A filter of 0 lacks the kSearchOnlyThisClass bit, so base classes are searched too.
    return scripting_class_get_method_from_name_filter(c, name, argCount, 0);
}
ScriptingMethod scripting_class_get_method_from_name_filter(ScriptingClass* c, const char* name, int argCount,
                                                            int filter)
{
    // The walk starts at the class itself and climbs, so a method declared nearer hides one of the
    // same name and count in a base. Within one class the first match in the runtime's order wins.
    for (BraskClass* klass = B(c); klass != nullptr; klass = brask_class_get_parent(klass))
    {
        // The position belongs to one class's method list, so each class in the chain starts with
        // a fresh one.
        void* iter = nullptr;
        while (BraskMethod* method = brask_class_get_methods(klass, &iter))
        {
            if (std::strcmp(brask_method_get_name(method), name) != 0)
                continue;
            const int parameterCount = brask_method_get_param_count(method);
            // An argCount of -1 takes any number of parameters. With argCount 1, a method without
            // parameters is passed over and an overload with one is accepted; with -1 whichever of
            // the two is listed first is returned.
            if (argCount != -1 && argCount != parameterCount)
                continue;
            // A generic definition has no type arguments yet and cannot be invoked, so the search
            // goes on to another overload or a base class.
            if (brask_method_is_generic_definition(method))
                continue;
            // This check is on top of the count check: the filter is given the method's real
            // parameter count, even when the caller passed -1.
            if (ScriptingMethodFiltering::FilterOnSignature(filter) &&
                !ScriptingMethodFiltering::MethodDescriptionMatchesSearchFilter(
                    filter, brask_method_is_instance(method), parameterCount))
                continue;
            return scripting_produce_method_from_backend(method);
        }
        // Tested after the whole class has been scanned, so the starting class is searched in full
        // whatever the filter says.
        if (filter & ScriptingMethodFiltering::kSearchOnlyThisClass)
            break;
    }
    return ScriptingMethodBrask::Null;
}
bool scripting_class_has_attribute(ScriptingClass* c, ScriptingClass* attribute)
{
    return brask_class_has_attribute(B(c), B(attribute));
}
ScriptingImage* scripting_get_corlib()
{
    return S(brask_get_corlib());
}

const char* scripting_method_get_name(ScriptingMethod m)
{
    // Here and in the accessors below the inner pointer goes straight to the runtime. A handle
    // that came from a search should be tested for a match first.
    return brask_method_get_name(m.method);
}
ScriptingClass* scripting_method_get_class(ScriptingMethod m)
{
    return S(brask_method_get_class(m.method));
}
ScriptingType* scripting_method_get_returntype(ScriptingMethod m)
{
    return S(brask_method_get_return_type(m.method));
}
int scripting_method_get_argument_count(ScriptingMethod m)
{
    return brask_method_get_param_count(m.method);
}
ScriptingType* scripting_method_get_nth_argumenttype(ScriptingMethod m, int index)
{
    return S(brask_method_get_param(m.method, index));
}
bool scripting_method_is_instance(ScriptingMethod m)
{
    return brask_method_is_instance(m.method);
}
bool scripting_method_has_attribute(ScriptingMethod m, ScriptingClass* attribute)
{
    return brask_method_has_attribute(m.method, B(attribute));
}
ScriptingMethod scripting_produce_method_from_backend(BraskMethod* method)
{
    // Wraps any pointer, null included: a virtual lookup that finds nothing still yields a handle,
    // with a null method inside. The flag starts out false for every handle built here.
    ScriptingMethodBrask handle;
    handle.method = method;
    handle.flag = false;
    return handle;
}
ScriptingMethod scripting_object_get_virtual_method(ScriptingObject* object, ScriptingMethod method)
{
    return scripting_produce_method_from_backend(brask_object_get_virtual_method(B(object), method.method));
}
const char* scripting_field_get_name(ScriptingField* f)
{
    return brask_field_get_name(B(f));
}
uint32_t scripting_field_get_flags(ScriptingField* f)
{
    return brask_field_get_flags(B(f));
}
ScriptingClass* scripting_field_get_parent(ScriptingField* f)
{
    return S(brask_field_get_parent(B(f)));
}
int scripting_field_get_offset(ScriptingField* f)
{
    return brask_field_get_offset(B(f));
}
ScriptingType* scripting_field_get_type(ScriptingField* f)
{
    return S(brask_field_get_type(B(f)));
}
bool scripting_field_has_attribute(ScriptingClass*, ScriptingField* f, ScriptingClass* attribute)
{
    // The field handle is enough to find the attribute, so the class argument plays no part.
    return brask_field_has_attribute(B(f), B(attribute));
}
int scripting_type_get_type(ScriptingType* t)
{
    return brask_type_get_type(B(t));
}
std::string scripting_type_get_name(ScriptingType* t)
{
    // The runtime hands over the memory of the name. It has to be copied into the result before
    // brask_free, and a null name becomes an empty string.
    char* name = brask_type_get_name(B(t));
    std::string result = name != nullptr ? name : "";
    brask_free(name);
    return result;
}
ScriptingClass* scripting_type_get_class_or_element_class(ScriptingType* t)
{
    return S(brask_type_get_class_or_element_class(B(t)));
}
ScriptingClass* scripting_class_from_type(ScriptingType* t)
{
    return S(brask_class_from_type(B(t)));
}

ScriptingObject* scripting_object_new(ScriptingClass* c)
{
    return S(brask_object_new(B(c)));
}
void scripting_object_invoke_default_constructor(ScriptingObject* object, ScriptingException** exception)
{
    // Second step of making an object, after scripting_object_new has allocated it.
    // ScriptingException is one more opaque name for a runtime object, so the address of the
    // caller's pointer can be cast as a whole.
    brask_runtime_object_init_exception(B(object), reinterpret_cast<BraskObject**>(exception));
}
ScriptingClass* scripting_object_get_class(ScriptingObject* object)
{
    return S(brask_object_get_class(B(object)));
}
ScriptingObject* scripting_method_invoke(ScriptingMethod method, ScriptingObject* object, void** arguments,
                                         ScriptingException** exception)
{
    return S(brask_runtime_invoke(method.method, B(object), arguments, reinterpret_cast<BraskObject**>(exception)));
}
ScriptingObject* brask_invoke_method(ScriptingMethod method, ScriptingObject* object, void** arguments, int count,
                                     ScriptingException** exception, bool convertArguments)
{
    BraskObject** out = reinterpret_cast<BraskObject**>(exception);
    // The count matters to the converting call alone. On the direct path nothing compares it with
    // the method, so the arguments must already have the number and form that the method's
    // parameters need.
    if (convertArguments)
        return S(brask_runtime_invoke_convert_args(method.method, B(object), arguments, count, out));
    return S(brask_runtime_invoke(method.method, B(object), arguments, out));
}
std::string scripting_cpp_string_for(ScriptingString* string)
{
    std::string result;
    scripting_cpp_string_for(string, result);
    return result;
}
void scripting_cpp_string_for(ScriptingString* string, std::string& out)
{
    // Clearing first makes null, empty and failed conversions all end as an empty text. The string
    // keeps its storage, which lets a reused one take the in-place path below.
    out.clear();
    if (string == nullptr)
        return;
    const int32_t length = brask_string_length(B(string));
    if (length <= 0)
        return;
    // UTF-16 never needs more than four UTF-8 bytes a unit. A text with that room already (a kept
    // one) converts in place; otherwise through the frame's temporary memory, so that a short
    // result still fits the string's own storage without a heap call.
    const size_t capacity = size_t(length) * 4;
    const uint16_t* chars = brask_string_chars(B(string));
    int converted = 0;
    // With a capacity of 15 bytes, 3 units need at most 12 and convert in place, while 4 units
    // could need 16 and take the temporary buffer, even if the text turns out to be 4 plain
    // letters.
    if (capacity <= out.capacity())
    {
        // The converter writes raw bytes, so the string must first be as long as the worst case.
        // This stays within the capacity and moves nothing; the second resize cuts it to the bytes
        // written.
        out.resize(capacity);
        ConvertUTF16toUTF8(chars, length, out.data(), converted);
        out.resize(size_t(converted));
        return;
    }
    char* buffer = static_cast<char*>(KESTO_MALLOC(kMemTempAlloc, capacity));
    if (buffer == nullptr)
        return;
    ConvertUTF16toUTF8(chars, length, buffer, converted);
    // The length is given explicitly, so the buffer needs no terminator. The copy must come before
    // the buffer is freed.
    out.assign(buffer, size_t(converted));
    KESTO_FREE(kMemTempAlloc, buffer);
}
ScriptingArray* scripting_array_new(ScriptingClass* elementClass, int, uintptr_t length)
{
    // The middle argument is ignored; the element class and the length alone describe the new
    // array.
    return S(brask_array_new(B(elementClass), length));
}
ScriptingClass* scripting_array_class_get(ScriptingClass* elementClass, int rank)
{
    return S(brask_array_class_get(B(elementClass), rank));
}
uintptr_t scripting_array_length(ScriptingArray* array)
{
    return brask_array_length(B(array));
}
uintptr_t GetScriptingArraySize(ScriptingArray* array)
{
    // Unlike scripting_array_length, which hands its pointer straight on, this one accepts null
    // and counts it as empty.
    return array != nullptr ? brask_array_length(B(array)) : 0;
}
void* scripting_array_element_ptr(ScriptingArray* array, uintptr_t index, int elementSize)
{
    // With 8-byte pointers the header takes 32 bytes, so element 3 of 4-byte elements lies at 32 +
    // 12 = 44. Neither the index nor the size is checked: the index must be below the array's
    // length and elementSize must be the array's real element size.
    return reinterpret_cast<char*>(array) + kArrayHeaderSize + index * static_cast<uintptr_t>(elementSize);
}
ScriptingArray* scripting_cast_object_to_array(ScriptingObject* object)
{
    // A plain relabelling without a type check. The caller must know that the object is an array,
    // or the length and element functions will read other data as an array header.
    return reinterpret_cast<ScriptingArray*>(object);
}

uint32_t scripting_gchandle_new(ScriptingObject* object)
{
    // The handle keeps the object reachable for the collector until scripting_gchandle_free, so
    // each one made here needs a matching free.
    return brask_gchandle_new(B(object), true);
}
void scripting_gchandle_free(uint32_t handle)
{
    brask_gchandle_free(handle);
}
ScriptingObject* scripting_gchandle_get_target(uint32_t handle)
{
    return S(brask_gchandle_get_target(handle));
}
int scripting_gc_maxgeneration()
{
    // Generation 0 is reported as the highest, so a caller that collects up to the maximum passes
    // 0 to scripting_gc_collect.
    return 0;
}
void scripting_gc_collect(int generation)
{
    brask_gc_collect(generation);
}
int scripting_gc_invoke_finalizers()
{
    return brask_gc_invoke_finalizers();
}
ScriptingDomain* scripting_domain_get()
{
    return S(brask_domain_get());
}
ScriptingImage* scripting_assembly_open_image(ScriptingDomain* domain, const char* name)
{
    BraskAssembly* assembly = brask_domain_assembly_open(B(domain), name);
    // An assembly that does not open gives null here, so the runtime is not asked for the image of
    // a null assembly.
    return assembly != nullptr ? S(brask_assembly_get_image(assembly)) : nullptr;
}
ScriptingThread* scripting_thread_attach(ScriptingDomain* domain)
{
    // The result must be kept, since scripting_thread_detach takes it back. The attach table
    // stores it in the thread's entry and detaches when the nesting count reaches zero.
    return reinterpret_cast<ScriptingThread*>(brask_thread_attach(B(domain)));
}
void scripting_thread_detach(ScriptingThread* thread)
{
    brask_thread_detach(reinterpret_cast<BraskThread*>(thread));
}
void scripting_thread_blocking_wait(void (*wait)(void* data), void* data)
{
    brask_thread_blocking_wait(wait, data);
}
BraskLivenessState* scripting_liveness_calculation_begin(ScriptingClass* filter, int maxCount,
                                                         ScriptingLivenessCallback callback, void* userData)
{
    // The state returned here is passed to the from_root and from_statics calls and finally to the
    // end call, after which it must not be used. The callback cast silences the compiler, so both
    // callback signatures have to be kept matching by hand.
    return brask_kesto_liveness_calculation_begin(B(filter), maxCount,
                                                  reinterpret_cast<BraskLivenessCallback>(callback), userData);
}
void scripting_liveness_calculation_end(BraskLivenessState* state)
{
    brask_kesto_liveness_calculation_end(state);
}
void scripting_liveness_calculation_from_root(ScriptingObject* root, BraskLivenessState* state)
{
    brask_kesto_liveness_calculation_from_root(B(root), state);
}
void scripting_liveness_calculation_from_statics(BraskLivenessState* state)
{
    brask_kesto_liveness_calculation_from_statics(state);
}

namespace Scripting
{
ScriptingObject* ScriptingObjectNULL(ScriptingClass*)
{
    // Null looks the same for every class, so the argument makes no difference.
    return nullptr;
}
} // namespace Scripting
