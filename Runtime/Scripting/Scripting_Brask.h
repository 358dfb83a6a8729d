#pragma once
// The engine's only way to the script runtime: thin forwards to the runtime's C interface.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

// Start-up: see BraskLoader.h.

// Classes.
ScriptingClass* scripting_class_from_name(ScriptingImage* image, const char* nameSpace, const char* name);
ScriptingClass* scripting_class_from_fullname(const char* assembly, const char* nameSpace, const char* name);
ScriptingClass* GetBuiltinScriptingClass(const char* name, bool optional = false);
ScriptingClass* GetBuiltinScriptingClass(const char* nameSpace, const char* name, bool optional);
const char* scripting_class_get_name(ScriptingClass* klass);
const char* scripting_class_get_namespace(ScriptingClass* klass);
const char* scripting_class_get_assemblyname(ScriptingClass* klass);
ScriptingClass* scripting_class_get_parent(ScriptingClass* klass);
ScriptingImage* scripting_class_get_image(ScriptingClass* klass);
uint32_t scripting_class_get_flags(ScriptingClass* klass);
bool scripting_class_is_valuetype(ScriptingClass* klass);
bool scripting_class_is_enum(ScriptingClass* klass);
bool scripting_class_is_abstract(ScriptingClass* klass);
bool scripting_class_is_interface(ScriptingClass* klass);
bool scripting_class_is_generic(ScriptingClass* klass);
bool scripting_class_is_subclass_of(ScriptingClass* klass, ScriptingClass* base);
int scripting_class_instance_size(ScriptingClass* klass);
ScriptingType* scripting_class_enum_basetype(ScriptingClass* klass);
int scripting_class_array_element_size(ScriptingClass* klass);
int scripting_array_element_size(ScriptingClass* arrayClass);
ScriptingType* scripting_class_get_type(ScriptingClass* klass);
ScriptingObject* scripting_class_get_object(ScriptingClass* klass);
ScriptingClass* scripting_class_from_systemtypeinstance(ScriptingObject* typeObject);
void scripting_class_get_methods(ScriptingClass* klass, std::vector<ScriptingMethod>& methods);
void scripting_class_get_fields(ScriptingClass* klass, std::vector<ScriptingField*>& fields);
ScriptingField* scripting_class_get_field_from_name(ScriptingClass* klass, const char* name);
ScriptingMethod scripting_class_get_method_from_name(ScriptingClass* klass, const char* name, int argCount);
ScriptingMethod scripting_class_get_method_from_name_filter(ScriptingClass* klass, const char* name, int argCount,
                                                            int filter);
bool scripting_class_has_attribute(ScriptingClass* klass, ScriptingClass* attribute);
ScriptingImage* scripting_get_corlib();

// Methods, fields and types.
const char* scripting_method_get_name(ScriptingMethod method);
ScriptingClass* scripting_method_get_class(ScriptingMethod method);
ScriptingType* scripting_method_get_returntype(ScriptingMethod method);
int scripting_method_get_argument_count(ScriptingMethod method);
ScriptingType* scripting_method_get_nth_argumenttype(ScriptingMethod method, int index);
bool scripting_method_is_instance(ScriptingMethod method);
bool scripting_method_has_attribute(ScriptingMethod method, ScriptingClass* attribute);
ScriptingMethod scripting_produce_method_from_backend(BraskMethod* method);
ScriptingMethod scripting_object_get_virtual_method(ScriptingObject* object, ScriptingMethod method);
const char* scripting_field_get_name(ScriptingField* field);
uint32_t scripting_field_get_flags(ScriptingField* field);
ScriptingClass* scripting_field_get_parent(ScriptingField* field);
int scripting_field_get_offset(ScriptingField* field);
ScriptingType* scripting_field_get_type(ScriptingField* field);
bool scripting_field_has_attribute(ScriptingClass* klass, ScriptingField* field, ScriptingClass* attribute);
int scripting_type_get_type(ScriptingType* type);
std::string scripting_type_get_name(ScriptingType* type);
ScriptingClass* scripting_type_get_class_or_element_class(ScriptingType* type);
ScriptingClass* scripting_class_from_type(ScriptingType* type);

// Objects, invocation, strings and arrays.
ScriptingObject* scripting_object_new(ScriptingClass* klass);
void scripting_object_invoke_default_constructor(ScriptingObject* object, ScriptingException** exception);
ScriptingClass* scripting_object_get_class(ScriptingObject* object);
ScriptingObject* scripting_method_invoke(ScriptingMethod method, ScriptingObject* object, void** arguments,
                                         ScriptingException** exception);
ScriptingObject* brask_invoke_method(ScriptingMethod method, ScriptingObject* object, void** arguments, int count,
                                     ScriptingException** exception, bool convertArguments);
std::string scripting_cpp_string_for(ScriptingString* string);
// The same into `out`, whose room is kept (no heap call once it is large enough).
void scripting_cpp_string_for(ScriptingString* string, std::string& out);
ScriptingArray* scripting_array_new(ScriptingClass* elementClass, int elementSize, uintptr_t length);
ScriptingClass* scripting_array_class_get(ScriptingClass* elementClass, int rank);
uintptr_t scripting_array_length(ScriptingArray* array);
uintptr_t GetScriptingArraySize(ScriptingArray* array);
void* scripting_array_element_ptr(ScriptingArray* array, uintptr_t index, int elementSize);
ScriptingArray* scripting_cast_object_to_array(ScriptingObject* object);

// Collector, domain and threads.
uint32_t scripting_gchandle_new(ScriptingObject* object);
void scripting_gchandle_free(uint32_t handle);
ScriptingObject* scripting_gchandle_get_target(uint32_t handle);
int scripting_gc_maxgeneration();
void scripting_gc_collect(int generation);
// Runs the finalizers of the objects the collector found unreachable since the last call; answers
// how many ran.
int scripting_gc_invoke_finalizers();
ScriptingDomain* scripting_domain_get();
ScriptingImage* scripting_assembly_open_image(ScriptingDomain* domain, const char* name);
ScriptingThread* scripting_thread_attach(ScriptingDomain* domain);
void scripting_thread_detach(ScriptingThread* thread);
// Runs `wait` (a wait that touches no script object) without holding up the collections that come
// meanwhile: they do not stop the calling thread.
void scripting_thread_blocking_wait(void (*wait)(void* data), void* data);
struct BraskLivenessState;
typedef void (*ScriptingLivenessCallback)(ScriptingObject** objects, int count, void* userData);
BraskLivenessState* scripting_liveness_calculation_begin(ScriptingClass* filter, int maxCount,
                                                         ScriptingLivenessCallback callback, void* userData);
void scripting_liveness_calculation_end(BraskLivenessState* state);
void scripting_liveness_calculation_from_root(ScriptingObject* root, BraskLivenessState* state);
void scripting_liveness_calculation_from_statics(BraskLivenessState* state);

namespace Scripting
{
inline bool IsFieldFlagsPublic(uint32_t flags)
{
    return (flags & 0xF) == 6;
}
ScriptingObject* ScriptingObjectNULL(ScriptingClass*);
} // namespace Scripting
