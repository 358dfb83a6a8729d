// Script side of Shader and Material: overloads and the fixed property names on one internal call
// per engine operation, resolved on first use.
#include "scripting-api/rendering/Material.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using Str = brask::String*;

// Defines one slot that starts with a null function pointer and holds the full name to resolve.
// Adjacent literals join, so "Shader::Find(string)" becomes "KestoEngine.Shader::Find(string)".
// The macro supplies the semicolon, which is why the uses below have none.
#define KESTO_MATERIAL_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// The function type has to agree with the native body in MaterialBindings.cpp, because the call
// goes through a plain pointer. For an instance method the handle comes first in the type but is
// absent from the text, as in get_shader(); the static INTERNAL_CALL and Internal_Create forms
// list it in both. A trailing & in the text goes with a pointer in the type.
KESTO_MATERIAL_ICALL(s_ShaderFind, Handle (*)(Str), "Shader::Find(string)")
KESTO_MATERIAL_ICALL(s_SetGlobalLOD, void (*)(int32_t), "Shader::set_globalMaximumLOD(int)")
KESTO_MATERIAL_ICALL(s_PropertyToID, int32_t (*)(Str), "Shader::PropertyToID(string)")
KESTO_MATERIAL_ICALL(s_CreateWithShader, void (*)(Handle, Handle),
                     "Material::Internal_CreateWithShader(KestoEngine.Material,KestoEngine.Shader)")
KESTO_MATERIAL_ICALL(s_CreateWithMaterial, void (*)(Handle, Handle),
                     "Material::Internal_CreateWithMaterial(KestoEngine.Material,KestoEngine.Material)")
KESTO_MATERIAL_ICALL(s_GetShader, Handle (*)(Handle), "Material::get_shader()")
KESTO_MATERIAL_ICALL(s_SetShader, void (*)(Handle, Handle), "Material::set_shader(KestoEngine.Shader)")
KESTO_MATERIAL_ICALL(s_SetColor, void (*)(Handle, int32_t, Color*),
                     "Material::INTERNAL_CALL_SetColor(KestoEngine.Material,int,KestoEngine.Color&)")
KESTO_MATERIAL_ICALL(s_GetColor, Color (*)(Handle, int32_t), "Material::GetColor(int)")
KESTO_MATERIAL_ICALL(s_SetTexture, void (*)(Handle, int32_t, Handle), "Material::SetTexture(int,KestoEngine.Texture)")
KESTO_MATERIAL_ICALL(s_GetTexture, Handle (*)(Handle, int32_t), "Material::GetTexture(int)")
KESTO_MATERIAL_ICALL(s_SetTextureOffset, void (*)(Handle, Str, Vector2*),
                     "Material::INTERNAL_CALL_SetTextureOffset(KestoEngine.Material,string,KestoEngine.Vector2&)")
KESTO_MATERIAL_ICALL(s_SetTextureScale, void (*)(Handle, Str, Vector2*),
                     "Material::INTERNAL_CALL_SetTextureScale(KestoEngine.Material,string,KestoEngine.Vector2&)")
KESTO_MATERIAL_ICALL(s_SetFloat, void (*)(Handle, int32_t, float), "Material::SetFloat(int,single)")
KESTO_MATERIAL_ICALL(s_HasProperty, bool (*)(Handle, int32_t), "Material::HasProperty(int)")
KESTO_MATERIAL_ICALL(s_CopyProperties, void (*)(Handle, Handle),
                     "Material::CopyPropertiesFromMaterial(KestoEngine.Material)")
#undef KESTO_MATERIAL_ICALL

// The fixed names of Material.color and mainTexture; made once, kept alive as globals.
Str ColorName()
{
    // A function-local static is initialised on the first call, so no script string is created
    // while the library's globals are being set up. C++ also guarantees that two threads arriving
    // together create it once.
    static Str name = brask::String::New("_Color");
    return name;
}
Str MainTexName()
{
    // Used for the texture itself and for its offset and scale, so the three always address the
    // same property.
    static Str name = brask::String::New("_MainTex");
    return name;
}
} // namespace

// ---- Shader ----
Shader* Shader::Find(brask::String* name)
{
    // The cast is unchecked and relies on the native body returning a Shader handle or null. Null
    // comes back, for instance, when the engine has no script mapper yet.
    return static_cast<Shader*>(s_ShaderFind.Get()(name));
}
void Shader::set_globalMaximumLOD(int32_t value)
{
    s_SetGlobalLOD.Get()(value);
}
// Nothing is cached on this side, so every access by name pays for this extra internal call. Code
// that touches one property often can ask for the id once and use the int32_t overloads.
int32_t Shader::PropertyToID(brask::String* name)
{
    return s_PropertyToID.Get()(name);
}

void Shader::Register(brask::ClassBuilder<Shader>& c)
{
    // The strings are the names the runtime knows these members by; renaming a C++ function leaves
    // them as they are, and they have to be changed separately.
    c.Name("KestoEngine", "Shader", brask::kEngineImage)
        .Method("Find", &Shader::Find)
        .Method("set_globalMaximumLOD", &Shader::set_globalMaximumLOD)
        .Method("PropertyToID", &Shader::PropertyToID);
}

// ---- Material ----
Material* Material::New(Shader* shader)
{
    // Two steps in a fixed order: the bare handle first, then Ctor, which has the engine build a
    // material and connect it to that handle. If Ctor raises, the handle is not returned.
    Material* m = brask::NewObject<Material>();
    m->Ctor(shader);
    return m;
}
Material* Material::New(Material* source)
{
    // The static type of the argument picks between the two New overloads. A literal nullptr fits
    // both and does not compile without a cast.
    Material* m = brask::NewObject<Material>();
    m->Ctor(source);
    return m;
}
void Material::Internal_CreateWithShader(Material* self, Shader* shader)
{
    s_CreateWithShader.Get()(self, shader);
}
void Material::Internal_CreateWithMaterial(Material* self, Material* source)
{
    s_CreateWithMaterial.Get()(self, source);
}
Shader* Material::get_shader()
{
    return static_cast<Shader*>(s_GetShader.Get()(this));
}
// Null is accepted here, unlike in the constructor: the native body passes a null or destroyed
// shader to the engine as a null pointer.
void Material::set_shader(Shader* value)
{
    s_SetShader.Get()(this, value);
}
// Takes the route by name, so one read costs two internal calls: PropertyToID for "_Color", then
// GetColor with the id.
Color Material::get_color()
{
    return GetColor(ColorName());
}
void Material::set_color(Color value)
{
    SetColor(ColorName(), value);
}
Texture* Material::get_mainTexture()
{
    return GetTexture(MainTexName());
}
void Material::set_mainTexture(Texture* value)
{
    SetTexture(MainTexName(), value);
}
void Material::set_mainTextureOffset(Vector2 value)
{
    // The parameter is a local copy, so its address stays valid until the call returns; the native
    // body reads x and y out of it before then. The name goes along as a string and becomes an id
    // on the native side.
    INTERNAL_CALL_SetTextureOffset(this, MainTexName(), &value);
}
void Material::set_mainTextureScale(Vector2 value)
{
    INTERNAL_CALL_SetTextureScale(this, MainTexName(), &value);
}
Color Material::GetColor(brask::String* propertyName)
{
    return GetColor(Shader::PropertyToID(propertyName));
}
// The colour returns by value through the function pointer, so both sides must be built with the
// same layout of Color.
Color Material::GetColor(int32_t nameID)
{
    return s_GetColor.Get()(this, nameID);
}
void Material::SetColor(brask::String* propertyName, Color color)
{
    // Goes straight to the by-reference call instead of through the int32_t overload; the result
    // is the same.
    INTERNAL_CALL_SetColor(this, Shader::PropertyToID(propertyName), &color);
}
void Material::SetColor(int32_t nameID, Color color)
{
    INTERNAL_CALL_SetColor(this, nameID, &color);
}
// Components map in order: x to r, y to g, z to b, w to a. A vector (1, 2, 3, 4) is handed on as r
// 1, g 2, b 3, a 4, with no clamping on this side.
void Material::SetVector(brask::String* propertyName, Vector4 vector)
{
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}
Texture* Material::GetTexture(brask::String* propertyName)
{
    return GetTexture(Shader::PropertyToID(propertyName));
}
Texture* Material::GetTexture(int32_t nameID)
{
    return static_cast<Texture*>(s_GetTexture.Get()(this, nameID));
}
void Material::SetTexture(brask::String* propertyName, Texture* texture)
{
    SetTexture(Shader::PropertyToID(propertyName), texture);
}
// A null or destroyed texture reaches the engine as a null pointer and raises nothing; a null or
// destroyed material does raise.
void Material::SetTexture(int32_t nameID, Texture* texture)
{
    s_SetTexture.Get()(this, nameID, texture);
}
void Material::SetTextureOffset(brask::String* propertyName, Vector2 offset)
{
    INTERNAL_CALL_SetTextureOffset(this, propertyName, &offset);
}
void Material::SetTextureScale(brask::String* propertyName, Vector2 scale)
{
    INTERNAL_CALL_SetTextureScale(this, propertyName, &scale);
}
void Material::SetFloat(brask::String* propertyName, float value)
{
    SetFloat(Shader::PropertyToID(propertyName), value);
}
void Material::SetFloat(int32_t nameID, float value)
{
    s_SetFloat.Get()(this, nameID, value);
}
void Material::SetInt(brask::String* propertyName, int32_t value)
{
    // The value is stored as a float, which is exact for whole numbers up to 16777216. Beyond that
    // neighbours merge: 16777217 arrives as 16777216.
    SetFloat(propertyName, static_cast<float>(value));
}
bool Material::HasProperty(brask::String* propertyName)
{
    return HasProperty(Shader::PropertyToID(propertyName));
}
bool Material::HasProperty(int32_t nameID)
{
    return s_HasProperty.Get()(this, nameID);
}
void Material::CopyPropertiesFromMaterial(Material* mat)
{
    s_CopyProperties.Get()(this, mat);
}
// Both SetColor overloads end here. The pointer is needed only during the call, since the native
// body copies the four channels into the engine's colour type.
void Material::INTERNAL_CALL_SetColor(Material* self, int32_t nameID, Color* color)
{
    s_SetColor.Get()(self, nameID, color);
}
void Material::INTERNAL_CALL_SetTextureOffset(Material* self, brask::String* propertyName, Vector2* offset)
{
    s_SetTextureOffset.Get()(self, propertyName, offset);
}
void Material::INTERNAL_CALL_SetTextureScale(Material* self, brask::String* propertyName, Vector2* scale)
{
    s_SetTextureScale.Get()(self, propertyName, scale);
}

void Material::Register(brask::ClassBuilder<Material>& c)
{
    using Self = Material;
    using S = brask::String*;
    // Overload names the wanted signature, because the address of an overloaded member is
    // ambiguous on its own. Both versions are registered under one name and differ in their
    // parameters. The INTERNAL_CALL and Internal_Create helpers are not listed, so they are not
    // registered as members.
    c.Name("KestoEngine", "Material", brask::kEngineImage)
        .Constructor(brask::Overload<void(Shader*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(Material*)>(&Self::Ctor))
        .Method("get_shader", &Self::get_shader)
        .Method("set_shader", &Self::set_shader)
        .Method("get_color", &Self::get_color)
        .Method("set_color", &Self::set_color)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("set_mainTexture", &Self::set_mainTexture)
        .Method("set_mainTextureOffset", &Self::set_mainTextureOffset)
        .Method("set_mainTextureScale", &Self::set_mainTextureScale)
        .Method("GetColor", brask::Overload<Color(S)>(&Self::GetColor))
        .Method("GetColor", brask::Overload<Color(int32_t)>(&Self::GetColor))
        .Method("SetColor", brask::Overload<void(S, Color)>(&Self::SetColor))
        .Method("SetColor", brask::Overload<void(int32_t, Color)>(&Self::SetColor))
        .Method("SetVector", &Self::SetVector)
        .Method("GetTexture", brask::Overload<Texture*(S)>(&Self::GetTexture))
        .Method("GetTexture", brask::Overload<Texture*(int32_t)>(&Self::GetTexture))
        .Method("SetTexture", brask::Overload<void(S, Texture*)>(&Self::SetTexture))
        .Method("SetTexture", brask::Overload<void(int32_t, Texture*)>(&Self::SetTexture))
        .Method("SetTextureOffset", &Self::SetTextureOffset)
        .Method("SetTextureScale", &Self::SetTextureScale)
        .Method("SetFloat", brask::Overload<void(S, float)>(&Self::SetFloat))
        .Method("SetFloat", brask::Overload<void(int32_t, float)>(&Self::SetFloat))
        .Method("SetInt", &Self::SetInt)
        .Method("HasProperty", brask::Overload<bool(S)>(&Self::HasProperty))
        .Method("HasProperty", brask::Overload<bool(int32_t)>(&Self::HasProperty))
        .Method("CopyPropertiesFromMaterial", &Self::CopyPropertiesFromMaterial);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterMaterialClasses()
{
    // The results are dropped; the calls are made for their effect. A class added above needs its
    // own line here.
    brask::ClassOf<Shader>();
    brask::ClassOf<Material>();
}
} // namespace KestoEngine
