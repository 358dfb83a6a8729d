#pragma once
// Property sheets and the draw-time property lookup.
//
// A PropertySheet holds the values shader passes read by property name: floats, vectors (colours
// as r, g, b, a), runs of floats (matrices are 16), textures with their placement, and compute
// buffers. Every texture property carries two vectors of the sheet (or of the device's built-in
// values): "<name>_ST", its placement (scale x * uv scale x, scale y * uv scale y, offset x, offset
// y), and "<name>_TexelSize" (texel size x, y, device width, height). They are reached through
// stored pointers, so vector entries keep their address while others are added.
//
// shaderprops looks a name up for a draw: the device's built-in values for a tagged name, then the
// drawn material's sheet, then the global sheet (Fennic::g_GlobalProperties), then a default.
#include <map>
#include <memory> // unique_ptr
#include <set>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Threads/ThreadSharedObject.h"

class Material;
class Texture;

namespace Fennic
{
class PropertySheet : public ThreadSharedObject
{
public:
    struct ValueProperty
    {
        uint32_t offset = 0; // first float in the value buffer
        int32_t count = 0;
    };
    struct TextureProperty
    {
        std::unique_ptr<TexEnv> texEnv;
        Vector4f* scaleOffset = nullptr;
        Vector4f* texelSize = nullptr;
    };
    typedef std::map<FastPropertyName, float> Floats;
    typedef std::map<FastPropertyName, Vector4f> Vectors;
    typedef std::map<FastPropertyName, ValueProperty> ValueProperties;
    typedef std::map<FastPropertyName, TextureProperty> TextureProperties;
    typedef std::map<FastPropertyName, ComputeBufferID> ComputeBuffers;

    static const float defaultFloat;
    static const Vector4f defaultColor;
    static const ComputeBufferID defaultBuffer;

    PropertySheet() = default;
    // A deep copy: own texture environments showing the same textures, placement pointers into
    // this sheet (or the device's built-in values); no owner.
    PropertySheet(const PropertySheet& other);

    void SetFloat(FastPropertyName name, float value) { m_Floats[name] = value; }
    void SetVector(FastPropertyName name, const float value[4]) { m_Vectors[name] = Vector4f(value); }
    void SetVector(FastPropertyName name, float x, float y, float z, float w)
    {
        m_Vectors[name] = Vector4f(x, y, z, w);
    }
    // One component (0-3); a missing vector starts as (0, 0, 0, 0).
    void SetVectorIndexed(FastPropertyName name, int component, float value);
    // Stores count floats. A name holding fewer gets fresh room at the buffer's end (its old floats
    // stay unreferenced); one holding at least as many is overwritten in place.
    void SetValueProp(FastPropertyName name, int count, const float* values);

    void SetTexture(FastPropertyName name, Texture* texture);
    void SetTextureWithPlacement(FastPropertyName name, Texture* texture, Vector2f scale, Vector2f offset);
    // A render target known only by its device id (0: none).
    void SetRectTextureID(FastPropertyName name, TextureID id, int width, int height, float texelSizeX,
                          float texelSizeY, float uvScaleX, float uvScaleY);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    // index 0 scale x, 1 scale y, 2 offset x, 3 offset y; other indices are ignored.
    void SetTextureScaleAndOffsetIndexed(FastPropertyName name, int index, float value);

    TextureProperty* GetOrCreateTextureProperty(FastPropertyName name);
    // Points the unset placement pointers at "<name>_ST" and "<name>_TexelSize".
    void SetupTextureProperties(FastPropertyName name, TextureProperty& property);
    TexEnv* GetTexEnv(FastPropertyName name) const;
    TextureProperty* GetTextureProperty(FastPropertyName name);

    // The stored value, else the shared default.
    const float* GetFloat(FastPropertyName name) const;
    const Vector4f* GetVector(FastPropertyName name) const;
    // The first stored float and the count; null when missing.
    const float* GetValueProp(FastPropertyName name, int* count) const;
    const ComputeBufferID* GetComputeBuffer(FastPropertyName name) const;

    void SetColorTag(FastPropertyName name) { m_ColorTags.insert(name); }
    bool GetColorTag(FastPropertyName name) const { return m_ColorTags.count(name) != 0; }
    bool HasProperty(FastPropertyName name) const;
    int GetMemoryUsage() const;

    Material* GetOwner() const { return m_Owner; }
    void SetOwner(Material* owner) { m_Owner = owner; }

    const Floats& GetFloatsMap() const { return m_Floats; }
    const Vectors& GetVectorMap() const { return m_Vectors; }
    const ValueProperties& GetValuePropsMap() const { return m_ValueProps; }
    const std::vector<float>& GetValueBuffer() const { return m_ValueBuffer; }
    const TextureProperties& GetTexEnvsMap() const { return m_Textures; }

protected:
    ~PropertySheet() override = default;

private:
    // Writes "_ST" from the environment's placement and its texture's UV scale.
    static void UpdateScaleOffset(TextureProperty& property);

    Floats m_Floats;
    Vectors m_Vectors;
    ValueProperties m_ValueProps;
    std::vector<float> m_ValueBuffer;
    TextureProperties m_Textures;
    std::set<FastPropertyName> m_ColorTags;
    ComputeBuffers m_ComputeBuffers;
    Material* m_Owner = nullptr;
};

namespace shaderprops
{
enum PropertyLocation
{
    kLocalProperty = 0,   // the given sheet
    kGlobalProperty = 1,  // the global sheet
    kBuiltinProperty = 2, // the device's built-in values
    kUninitialized = 3,   // the name was unset
    kNotFound = 4,        // a default was returned
};

const float* GetFloat(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where);
const Vector4f* GetVector(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where);
// A stored run with fewer floats than a wanted count of 16 or less is passed over (matrices read
// as the identity then).
const float* GetValueProp(const PropertySheet* sheet, FastPropertyName name, int wantedCount, int* count,
                          PropertyLocation& where);
// Never null: the default environment of the wanted dimension when nothing fits.
TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension wanted, PropertyLocation& where);
// -1 for both when no environment is found.
void GetTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, TextureDimension& dimension, TexGenMode& texGen);
const ComputeBufferID* GetComputeBuffer(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where);
} // namespace shaderprops
} // namespace Fennic
