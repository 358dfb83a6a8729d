#pragma once
// KestoEngine.Material: the script handle of a material. Scripts create materials from a shader
// or another material, choose the shader, and read and write colour, texture, float and
// texture-placement properties. Members taking a property name turn it into an id with
// Shader.PropertyToID first (the placement members pass the name on); "_Color" and "_MainTex"
// are the names of color and mainTexture.
#include "scripting-api/math/Shapes.h" // Color
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
class Material : public Object
{
    BRASK_CLASS(Material, Object)
public:
    // `new Material(shader)` and `new Material(source)`: a null or destroyed argument raises
    // System.NullReferenceException.
    void Ctor(Shader* shader) { Internal_CreateWithShader(this, shader); }
    void Ctor(Material* source) { Internal_CreateWithMaterial(this, source); }
    static Material* New(Shader* shader);
    static Material* New(Material* source);
    static void Internal_CreateWithShader(Material* self, Shader* shader);
    static void Internal_CreateWithMaterial(Material* self, Material* source);

    // The material's shader, or the engine's default shader when it has none.
    Shader* get_shader();
    void set_shader(Shader* value);
    Color get_color();
    void set_color(Color value);
    Texture* get_mainTexture();
    void set_mainTexture(Texture* value);
    void set_mainTextureOffset(Vector2 value);
    void set_mainTextureScale(Vector2 value);

    Color GetColor(brask::String* propertyName);
    Color GetColor(int32_t nameID);
    void SetColor(brask::String* propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    // Stored as SetColor stores the colour of the four components.
    void SetVector(brask::String* propertyName, Vector4 vector);
    // Null when the material has no texture of that property.
    Texture* GetTexture(brask::String* propertyName);
    Texture* GetTexture(int32_t nameID);
    void SetTexture(brask::String* propertyName, Texture* texture);
    void SetTexture(int32_t nameID, Texture* texture);
    void SetTextureOffset(brask::String* propertyName, Vector2 offset);
    void SetTextureScale(brask::String* propertyName, Vector2 scale);
    void SetFloat(brask::String* propertyName, float value);
    void SetFloat(int32_t nameID, float value);
    void SetInt(brask::String* propertyName, int32_t value);
    bool HasProperty(brask::String* propertyName);
    bool HasProperty(int32_t nameID);
    // A null source logs "Trying to copy properties from null material." and changes nothing.
    void CopyPropertiesFromMaterial(Material* mat);

    static void INTERNAL_CALL_SetColor(Material* self, int32_t nameID, Color* color);
    static void INTERNAL_CALL_SetTextureOffset(Material* self, brask::String* propertyName, Vector2* offset);
    static void INTERNAL_CALL_SetTextureScale(Material* self, brask::String* propertyName, Vector2* scale);
};

// The native bodies of Shader's and Material's internal calls.
void RegisterMaterialInternalCalls();
} // namespace KestoEngine
