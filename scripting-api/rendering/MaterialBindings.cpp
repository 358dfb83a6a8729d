// Native bodies of KestoEngine.Shader and KestoEngine.Material: they unwrap the handles, turn
// property names into ids and call the engine's shader and material operations.
#include <string>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Graphics/ScriptingPropertyName.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Material.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;
using Name = Fennic::FastPropertyName;

// Resolves by reference, so a null or destroyed handle raises the script's null reference error
// and the caller never sees a null. Where none is a legal value, the bodies below use GetPtr
// instead.
Material& MaterialOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<Material>(self).GetReference();
}
// A null object gives a null handle, which is how GetTexture reports that there is no texture.
Handle WrapperOf(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}
// Script property ids are the engine's property-name values.
Name NameOfID(int32_t id)
{
    // The index is set directly and no text is looked up. The id is not checked, so whatever
    // number the script passes becomes the index.
    Name name;
    name.index = id;
    return name;
}
// The property id of a script string: -1 for null, else the value of its UTF-8 text.
int32_t PropertyIDOf(BraskString* name)
{
    // The cast changes only the pointer's type: both names stand for the same script string
    // object.
    return ScriptingStringToProperty(reinterpret_cast<ScriptingString*>(name));
}

// ---- Shader ----
Handle Shader_CUSTOM_Find(BraskString* name)
{
    // Without a mapper there is nothing to search, so Find answers null just as a script would see
    // a missing shader.
    ScriptMapper* mapper = GetScriptMapperPtr();
    if (mapper == nullptr)
        return nullptr;
    // Converted into a kept text: shader names are mostly longer than a string's own storage, and
    // the game looks shaders up while it plays.
    thread_local std::string text;
    // One buffer per thread needs no lock. Its text holds only until the same thread's next Find,
    // so no pointer into it may be kept.
    scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(name), text);
    return WrapperOf(mapper->FindShader(text));
}
void Shader_Set_Custom_PropGlobalMaximumLOD(int32_t value)
{
    Shader::SetGLobalMaximumShaderLOD(value);
}
int32_t Shader_CUSTOM_PropertyToID(BraskString* name)
{
    return PropertyIDOf(name);
}

// ---- Material ----
// The handle being built gets the new material; a null handle is a script error like any other.
void ConnectNewMaterial(Handle self, Material* made)
{
    // Last step of both constructors. From here on MaterialOf finds the new material through the
    // handle.
    Scripting::ConnectScriptingWrapperToObject(self, made);
}
void Material_CUSTOM_Internal_CreateWithShader(Handle self, Handle shader)
{
    // Tested before CreateMaterial runs, so that a null handle does not leave behind a material
    // that no handle refers to.
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    // A null or destroyed shader raises here, before anything is created.
    Shader& source = ReadOnlyScriptingObjectOfType<Shader>(shader).GetReference();
    ConnectNewMaterial(self, Material::CreateMaterial(source, 0));
}
void Material_CUSTOM_Internal_CreateWithMaterial(Handle self, Handle source)
{
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    // The type of the argument selects the CreateMaterial overload: a shader above, a material to
    // copy from here.
    const Material& from = MaterialOf(source);
    ConnectNewMaterial(self, Material::CreateMaterial(from, 0));
}
Handle Material_Get_Custom_PropShader(Handle self)
{
    return WrapperOf(MaterialOf(self).GetShader());
}
void Material_Set_Custom_PropShader(Handle self, Handle value)
{
    // The two handles are resolved differently on purpose of their roles: the material must exist,
    // while the shader may be null.
    MaterialOf(self).SetShader(ReadOnlyScriptingObjectOfType<Shader>(value).GetPtr());
}
void Material_CUSTOM_INTERNAL_CALL_SetColor(Handle self, int32_t id, const K::Color* color)
{
    // Script colour and engine colour are separate types, so the channels are copied one by one;
    // GetColor does the reverse.
    MaterialOf(self).SetColor(NameOfID(id), ColorRGBAf(color->r, color->g, color->b, color->a));
}
K::Color Material_CUSTOM_GetColor(Handle self, int32_t id)
{
    const ColorRGBAf c = MaterialOf(self).GetColor(NameOfID(id));
    return K::Color(c.r, c.g, c.b, c.a);
}
void Material_CUSTOM_SetTexture(Handle self, int32_t id, Handle texture)
{
    MaterialOf(self).SetTexture(NameOfID(id), ReadOnlyScriptingObjectOfType<Texture>(texture).GetPtr());
}
Handle Material_CUSTOM_GetTexture(Handle self, int32_t id)
{
    return WrapperOf(MaterialOf(self).GetTexture(NameOfID(id)));
}
void Material_CUSTOM_INTERNAL_CALL_SetTextureOffset(Handle self, BraskString* name, const K::Vector2* offset)
{
    // The name becomes an id here, not on the script side. A null name gives -1 from PropertyIDOf,
    // and NameOfID then carries index -1 into the engine call.
    MaterialOf(self).SetTextureOffset(NameOfID(PropertyIDOf(name)), Vector2f(offset->x, offset->y));
}
void Material_CUSTOM_INTERNAL_CALL_SetTextureScale(Handle self, BraskString* name, const K::Vector2* scale)
{
    MaterialOf(self).SetTextureScale(NameOfID(PropertyIDOf(name)), Vector2f(scale->x, scale->y));
}
void Material_CUSTOM_SetFloat(Handle self, int32_t id, float value)
{
    // SetInt on the script side ends here as well: SetInt with 3 arrives as the value 3.0.
    MaterialOf(self).SetFloat(NameOfID(id), value);
}
bool Material_CUSTOM_HasProperty(Handle self, int32_t id)
{
    return MaterialOf(self).HasProperty(NameOfID(id));
}
void Material_CUSTOM_CopyPropertiesFromMaterial(Handle self, Handle source)
{
    // The target is resolved first, so a null target raises even when the source is null too. The
    // source uses GetPtr because a null source is to be logged, not raised.
    Material& material = MaterialOf(self);
    Material* from = ReadOnlyScriptingObjectOfType<Material>(source).GetPtr();
    if (from == nullptr)
    {
        // The target material goes along as the object the message is about.
        ErrorStringObject("Trying to copy properties from null material.", &material);
        return;
    }
    material.CopyPropertiesFromMaterial(*from);
}
} // namespace

namespace KestoEngine
{
void RegisterMaterialInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    // The cast to const void* drops each function's type, so the compiler cannot compare a body
    // with its slot in Material.cpp. A changed parameter has to be changed in both places. The
    // name must equal the slot's text up to the opening bracket: "KestoEngine.Shader::Find" serves
    // "KestoEngine.Shader::Find(string)".
    static const Entry kEntries[] = {
        {"KestoEngine.Shader::Find", (const void*)&Shader_CUSTOM_Find},
        {"KestoEngine.Shader::set_globalMaximumLOD", (const void*)&Shader_Set_Custom_PropGlobalMaximumLOD},
        {"KestoEngine.Shader::PropertyToID", (const void*)&Shader_CUSTOM_PropertyToID},
        {"KestoEngine.Material::Internal_CreateWithShader", (const void*)&Material_CUSTOM_Internal_CreateWithShader},
        {"KestoEngine.Material::Internal_CreateWithMaterial",
         (const void*)&Material_CUSTOM_Internal_CreateWithMaterial},
        {"KestoEngine.Material::get_shader", (const void*)&Material_Get_Custom_PropShader},
        {"KestoEngine.Material::set_shader", (const void*)&Material_Set_Custom_PropShader},
        {"KestoEngine.Material::INTERNAL_CALL_SetColor", (const void*)&Material_CUSTOM_INTERNAL_CALL_SetColor},
        {"KestoEngine.Material::GetColor", (const void*)&Material_CUSTOM_GetColor},
        {"KestoEngine.Material::SetTexture", (const void*)&Material_CUSTOM_SetTexture},
        {"KestoEngine.Material::GetTexture", (const void*)&Material_CUSTOM_GetTexture},
        {"KestoEngine.Material::INTERNAL_CALL_SetTextureOffset",
         (const void*)&Material_CUSTOM_INTERNAL_CALL_SetTextureOffset},
        {"KestoEngine.Material::INTERNAL_CALL_SetTextureScale",
         (const void*)&Material_CUSTOM_INTERNAL_CALL_SetTextureScale},
        {"KestoEngine.Material::SetFloat", (const void*)&Material_CUSTOM_SetFloat},
        {"KestoEngine.Material::HasProperty", (const void*)&Material_CUSTOM_HasProperty},
        {"KestoEngine.Material::CopyPropertiesFromMaterial", (const void*)&Material_CUSTOM_CopyPropertiesFromMaterial},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine
