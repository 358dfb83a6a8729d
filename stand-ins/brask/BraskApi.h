#pragma once
// The script runtime's C interface, used by the engine's scripting adapter. Every handle is
// opaque to the engine. Lookups of unknown classes, methods and fields answer null, never throw;
// no C++ exception leaves brask_runtime_invoke and its relatives.
#include <cstddef>
#include <cstdint>

struct BraskClass;
struct BraskMethod;
struct BraskClassField;
struct BraskType;
struct BraskImage;
struct BraskAssembly;
struct BraskDomain;
struct BraskThread;
namespace brask
{
class Object;
class String;
class ArrayBase;
} // namespace brask
typedef brask::Object BraskObject;
typedef brask::String BraskString;
typedef brask::ArrayBase BraskArray;
typedef brask::Object BraskException;

// Script type codes (ECMA-335 element types) as brask_type_get_type reports them.
enum BraskTypeCode
{
    BRASK_TYPE_VOID = 0x01,
    BRASK_TYPE_BOOLEAN = 0x02,
    BRASK_TYPE_CHAR = 0x03,
    BRASK_TYPE_I1 = 0x04,
    BRASK_TYPE_U1 = 0x05,
    BRASK_TYPE_I2 = 0x06,
    BRASK_TYPE_U2 = 0x07,
    BRASK_TYPE_I4 = 0x08,
    BRASK_TYPE_U4 = 0x09,
    BRASK_TYPE_I8 = 0x0a,
    BRASK_TYPE_U8 = 0x0b,
    BRASK_TYPE_R4 = 0x0c,
    BRASK_TYPE_R8 = 0x0d,
    BRASK_TYPE_STRING = 0x0e,
    BRASK_TYPE_VALUETYPE = 0x11,
    BRASK_TYPE_CLASS = 0x12,
    BRASK_TYPE_GENERICINST = 0x15,
    BRASK_TYPE_I = 0x18,
    BRASK_TYPE_U = 0x19,
    BRASK_TYPE_OBJECT = 0x1c,
    BRASK_TYPE_SZARRAY = 0x1d,
};

// Field attribute bits.
enum : uint32_t
{
    BRASK_FIELD_PRIVATE = 0x0001,
    BRASK_FIELD_FAMILY = 0x0004,
    BRASK_FIELD_PUBLIC = 0x0006,
    BRASK_FIELD_ACCESS_MASK = 0x0007,
    BRASK_FIELD_STATIC = 0x0010,
    BRASK_FIELD_INIT_ONLY = 0x0020,
    BRASK_FIELD_LITERAL = 0x0040,
    BRASK_FIELD_NOT_SERIALIZED = 0x0080,
    BRASK_FIELD_SPECIAL_NAME = 0x0200,
    BRASK_FIELD_RT_SPECIAL_NAME = 0x0400,
};

// Class attribute bits.
enum : uint32_t
{
    BRASK_CLASS_PUBLIC = 0x0001,
    BRASK_CLASS_INTERFACE = 0x0020,
    BRASK_CLASS_ABSTRACT = 0x0080,
    BRASK_CLASS_SEALED = 0x0100,
    BRASK_CLASS_SERIALIZABLE = 0x2000,
};

// Method attribute bits.
enum : uint32_t
{
    BRASK_METHOD_PUBLIC = 0x0006,
    BRASK_METHOD_STATIC = 0x0010,
    BRASK_METHOD_VIRTUAL = 0x0040,
    BRASK_METHOD_ABSTRACT = 0x0400,
    BRASK_METHOD_SPECIAL_NAME = 0x0800,
};

// Size of the header every object starts with: vtable pointer and class pointer.
inline constexpr int kBraskObjectHeaderSize = 16;
// Size of an array's header: the object header, bounds and length.
inline constexpr int kBraskArrayHeaderSize = 32;

// Start-up and configuration.
void brask_set_config_dir(const char* folder);
void brask_set_data_dir(const char* folder);
void brask_set_commandline_arguments(int argc, const char* argv[], const char* baseDir);
BraskDomain* brask_init(const char* rootDomainName);
void brask_runtime_unhandled_exception_policy_set(int policy);
void brask_add_internal_call(const char* name, const void* function);
const void* brask_lookup_internal_call(const char* name);
void brask_free(void* text);

// Domain, assemblies and images. Images are "mscorlib.dll", "KestoEngine.dll" and the game's.
BraskDomain* brask_domain_get();
BraskAssembly* brask_domain_assembly_open(BraskDomain* domain, const char* name);
BraskImage* brask_assembly_get_image(BraskAssembly* assembly);
BraskImage* brask_get_corlib();
const char* brask_image_get_name(BraskImage* image);

// Classes.
BraskClass* brask_class_from_name(BraskImage* image, const char* nameSpace, const char* name);
const char* brask_class_get_name(BraskClass* klass);
const char* brask_class_get_namespace(BraskClass* klass);
const char* brask_class_get_assemblyname(BraskClass* klass);
BraskClass* brask_class_get_parent(BraskClass* klass);
BraskImage* brask_class_get_image(BraskClass* klass);
uint32_t brask_class_get_flags(BraskClass* klass);
bool brask_class_is_valuetype(BraskClass* klass);
bool brask_class_is_enum(BraskClass* klass);
bool brask_class_is_abstract(BraskClass* klass);
bool brask_class_is_interface(BraskClass* klass);
bool brask_class_is_generic(BraskClass* klass);
bool brask_class_is_subclass_of(BraskClass* klass, BraskClass* base, bool checkInterfaces);
int32_t brask_class_instance_size(BraskClass* klass);
BraskType* brask_class_enum_basetype(BraskClass* klass);
int32_t brask_class_array_element_size(BraskClass* klass);
int32_t brask_array_element_size(BraskClass* arrayClass);
BraskType* brask_class_get_type(BraskClass* klass);
BraskClass* brask_class_from_type(BraskType* type);
BraskObject* brask_type_get_object(BraskDomain* domain, BraskType* type);
BraskClass* brask_class_from_system_type(BraskObject* typeObject);
// Iterators: start with *iter == nullptr; null at the end. Declared order.
BraskMethod* brask_class_get_methods(BraskClass* klass, void** iter);
BraskClassField* brask_class_get_fields(BraskClass* klass, void** iter);
BraskClass* brask_class_get_interfaces(BraskClass* klass, void** iter);
BraskClassField* brask_class_get_field_from_name(BraskClass* klass, const char* name);
// First method of the class or its ancestors with the name and parameter count (-1: any).
BraskMethod* brask_class_get_method_from_name(BraskClass* klass, const char* name, int paramCount);
bool brask_class_has_attribute(BraskClass* klass, BraskClass* attribute);
BraskClass* brask_class_get_generic_argument(BraskClass* klass, int index);

// Methods.
const char* brask_method_get_name(BraskMethod* method);
BraskClass* brask_method_get_class(BraskMethod* method);
BraskType* brask_method_get_return_type(BraskMethod* method);
int brask_method_get_param_count(BraskMethod* method);
BraskType* brask_method_get_param(BraskMethod* method, int index);
uint32_t brask_method_get_flags(BraskMethod* method);
bool brask_method_is_instance(BraskMethod* method);
bool brask_method_is_generic_definition(BraskMethod* method);
bool brask_method_has_attribute(BraskMethod* method, BraskClass* attribute);
BraskMethod* brask_object_get_virtual_method(BraskObject* object, BraskMethod* method);

// Fields. Instance offsets count from the start of the (boxed) object, header included.
const char* brask_field_get_name(BraskClassField* field);
uint32_t brask_field_get_flags(BraskClassField* field);
BraskClass* brask_field_get_parent(BraskClassField* field);
int32_t brask_field_get_offset(BraskClassField* field);
BraskType* brask_field_get_type(BraskClassField* field);
bool brask_field_has_attribute(BraskClassField* field, BraskClass* attribute);
void brask_field_get_value(BraskObject* object, BraskClassField* field, void* value);
void brask_field_set_value(BraskObject* object, BraskClassField* field, const void* value);
void* brask_field_static_address(BraskClassField* field);

// Types.
int brask_type_get_type(BraskType* type);
char* brask_type_get_name(BraskType* type); // free with brask_free
BraskClass* brask_type_get_class_or_element_class(BraskType* type);

// Objects and invocation.
BraskObject* brask_object_new(BraskClass* klass); // zeroed, no constructor run
BraskClass* brask_object_get_class(BraskObject* object);
void* brask_object_unbox(BraskObject* object);
BraskObject* brask_value_box(BraskClass* klass, const void* value);
void brask_runtime_object_init_exception(BraskObject* object, BraskObject** exception);
// Arguments: for bool, int, float and structures the address of the value; for strings,
// objects and arrays the reference itself. A raised exception lands in *exception (when given).
BraskObject* brask_runtime_invoke(BraskMethod* method, void* object, void** params, BraskObject** exception);
// A method's thunk: calls the C++ function behind it with the target and the argument block.
using BraskInvoker = BraskObject* (*)(const BraskMethod* method, void* self, void** args);
// For a method called again and again on objects of its class (a behaviour's update methods):
// the thunk brask_runtime_invoke would take for any non-null target, found once, or null when
// each call must look again (a static or abstract method, a value type's method). The method
// table it comes from stays as it is while its class lives.
BraskInvoker brask_method_get_instance_invoker(BraskMethod* method);
// brask_runtime_invoke with that thunk on a non-null target: the same call frame and the same
// exception delivery, without the method's checks.
BraskObject* brask_runtime_invoke_instance(BraskInvoker invoker, BraskMethod* method, void* object, void** params,
                                           BraskObject** exception);
// Arguments as objects: value-type parameters are boxed and are unboxed before the call.
BraskObject* brask_runtime_invoke_convert_args(BraskMethod* method, void* object, void** params, int count,
                                               BraskObject** exception);

// Strings (UTF-16 inside; UTF-8 in and out).
BraskString* brask_string_new_wrapper(const char* text);
BraskString* brask_string_new_len(const char* text, uint32_t length);
BraskString* brask_string_new_shared(const char* text); // String::NewShared
BraskString* brask_string_new_utf16(const uint16_t* units, int32_t length);
int32_t brask_string_length(BraskString* string);
uint16_t* brask_string_chars(BraskString* string);
char* brask_string_to_utf8(BraskString* string); // free with brask_free

// Arrays (rank 1).
BraskArray* brask_array_new(BraskClass* elementClass, uintptr_t length);
BraskClass* brask_array_class_get(BraskClass* elementClass, uint32_t rank);
uintptr_t brask_array_length(BraskArray* array);
char* brask_array_addr_with_size(BraskArray* array, int elementSize, uintptr_t index);

// Exceptions.
BraskObject* brask_exception_from_name_msg(BraskImage* image, const char* nameSpace, const char* name,
                                           const char* message);
[[noreturn]] void brask_raise_exception(BraskObject* exception);
BraskString* brask_exception_get_message(BraskObject* exception);
BraskString* brask_exception_get_stack_trace(BraskObject* exception);
char* brask_stack_trace_current(); // the shadow call stack as text; free with brask_free
// The same text in a buffer the calling thread keeps, valid until its next call.
const char* brask_stack_trace_current_kept();

// Collector. Strong handles live in an uncollectable slot table; weak ones are disappearing links.
uint32_t brask_gchandle_new(BraskObject* object, bool pinned);
uint32_t brask_gchandle_new_weakref(BraskObject* object, bool trackResurrection);
void brask_gchandle_free(uint32_t handle);
BraskObject* brask_gchandle_get_target(uint32_t handle);
void brask_gc_collect(int generation);
int brask_gc_max_generation();
// Finalizers run only here, on the calling thread (the player loop's point for them).
int brask_gc_invoke_finalizers();
int64_t brask_gc_get_heap_size();
// Holds collections off until as many releases (from any thread) as holds: allocation goes on,
// and a collection asked for meanwhile does nothing. For a time when another thread loads
// libraries: a collection scans the loaded libraries' data, which the loader is then writing.
// A hold sets the runtime up first, if nothing has yet.
void brask_gc_hold_collections();
void brask_gc_release_collections();
// Empties every static script reference (brask::StaticRef): part of the quit clean-up, after which
// a collection can reclaim what they held.
void brask_kesto_release_static_references();
// Hands the calling thread's own free lists back to the collector (the thread stays registered and
// allocates on): part of the quit clean-up, before its last collection.
void brask_kesto_release_thread_free_lists();

// Threads: attaching registers the calling thread with the collector.
BraskThread* brask_thread_attach(BraskDomain* domain);
void brask_thread_detach(BraskThread* thread);
BraskThread* brask_thread_current();
// Runs `wait` (which must neither touch nor allocate script objects: a wait on a semaphore or a
// lock) with the calling thread marked as blocked: a collection meanwhile scans its stack as it was
// at the call and does not stop the thread, so it does not wait for the thread to be scheduled. A
// thread leaving the wait during a collection waits for its end. An unregistered thread just waits.
void brask_thread_blocking_wait(void (*wait)(void* data), void* data);

// Reachability walk used to find assets that nothing references. The callback receives batches of
// at most maxCount objects whose class derives from the filter class.
typedef void (*BraskLivenessCallback)(BraskObject** objects, int count, void* userData);
struct BraskLivenessState;
BraskLivenessState* brask_kesto_liveness_calculation_begin(BraskClass* filter, int maxCount,
                                                           BraskLivenessCallback callback, void* userData);
void brask_kesto_liveness_calculation_end(BraskLivenessState* state);
void brask_kesto_liveness_calculation_from_root(BraskObject* root, BraskLivenessState* state);
void brask_kesto_liveness_calculation_from_statics(BraskLivenessState* state);

// Engine objects follow the engine's equality. References to objects of classes derived from
// `baseClass` compare through `equals` (brask::Ref ==, != and its null tests): `equals(o, null)`
// answers whether `o` counts as null (its engine object destroyed or never connected), and
// `equals(a, b)` whether two such references stand for the same engine object. `equals` must
// accept a null on either side. Null clears the hook.
typedef bool (*BraskEngineEqualityHook)(BraskObject* lhs, BraskObject* rhs);
void brask_set_engine_equality_hook(BraskClass* baseClass, BraskEngineEqualityHook equals);
