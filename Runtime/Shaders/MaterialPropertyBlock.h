#pragma once
// A flat list of property values that override a material's for one draw: an array of entries
// and an array of floats, so a block can live in memory the caller provides, be hashed as raw
// bytes and be handed to the device as is. Entries are appended in order and found by a linear
// walk (blocks hold few entries). When an array outgrows external storage its contents move to
// storage the block owns; the caller's storage is never freed.
#include <cstddef> // size_t
#include <cstdint>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class MaterialPropertyBlock
{
public:
    struct Property
    {
        int32_t name;   // the property name's value
        uint8_t rows;   // 4 for matrices, else 1
        uint8_t cols;   // 1 floats and textures, 4 vectors, colours and matrices, 1-4 partial vectors
        uint8_t texDim; // the TextureDimension of a texture entry, else 0
        int32_t arraySize;
        int32_t offset; // first float in the buffer
    };

    MaterialPropertyBlock() = default;
    // A block holding exactly these entries and floats, in the caller's storage.
    MaterialPropertyBlock(Property* properties, size_t propertyCount, float* buffer, size_t bufferCount);
    MaterialPropertyBlock(const MaterialPropertyBlock& other);
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other);
    ~MaterialPropertyBlock();

    // Appends an entry of rows x cols x arraySize floats, whatever entries the name already has.
    void AddProperty(Fennic::FastPropertyName name, const float* data, uint8_t rows, uint8_t cols, size_t arraySize);
    void AddPropertyFloat(Fennic::FastPropertyName name, float value);
    void AddPropertyVector(Fennic::FastPropertyName name, const Vector4f& value);
    // r, g, b go in linear space when the active colour space is linear.
    void AddPropertyColor(Fennic::FastPropertyName name, const ColorRGBAf& value);
    void AddPropertyMatrix(Fennic::FastPropertyName name, const Matrix4x4f& value);
    // The id's low 32 bits are stored as the entry's one float slot.
    void AddPropertyTexture(Fennic::FastPropertyName name, TextureDimension dimension, TextureID id);

    // Overwrite the first entry of the name, or append one. An entry of another kind is reported
    // ("The material property is different from already stored property.") and left unchanged.
    void ReplacePropertyFloat(Fennic::FastPropertyName name, float value);
    void ReplacePropertyVector(Fennic::FastPropertyName name, const Vector4f& value);
    void ReplacePropertyTexture(Fennic::FastPropertyName name, TextureDimension dimension, TextureID id);
    // One component of a vector of cols floats (1-4); a missing entry is added with the other
    // components 0. cols outside 1-4 or a component not below cols is ignored.
    void ReplacePartialFloatProperty(Fennic::FastPropertyName name, float value, uint8_t cols, uint8_t component);
    // As above, the value converted to linear space (alpha too) when the active colour space is linear.
    void ReplacePartialFloatColorProperty(Fennic::FastPropertyName name, float value, uint8_t cols, uint8_t component);

    // The values of the first entry with this name, rows and cols; null when none.
    const float* Find(Fennic::FastPropertyName name, uint8_t rows, uint8_t cols, size_t arraySize) const;
    const float* FindFloat(Fennic::FastPropertyName name) const { return Find(name, 1, 1, 1); }
    const float* FindVector(Fennic::FastPropertyName name) const { return Find(name, 1, 4, 1); }
    // The vector as a colour, r, g, b back in gamma space when the active colour space is linear.
    bool GetColor(Fennic::FastPropertyName name, ColorRGBAf& out) const;

    // Forgets every entry and float, keeping the storage.
    void Clear();

    const Property* GetPropertiesBegin() const { return m_Properties; }
    const Property* GetPropertiesEnd() const { return m_Properties + m_PropertyCount; }
    size_t GetPropertyCount() const { return m_PropertyCount; }
    size_t GetPropertyCapacity() const { return m_PropertyCapacity; }
    const float* GetBufferBegin() const { return m_Buffer; }
    size_t GetBufferCount() const { return m_BufferCount; }
    size_t GetBufferCapacity() const { return m_BufferCapacity; }
    bool OwnsProperties() const { return m_OwnsProperties; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }

private:
    Property* FindFirst(Fennic::FastPropertyName name);
    // Appends an entry and room for its floats (zeroed); returns the entry's first float.
    float* Append(Fennic::FastPropertyName name, uint8_t rows, uint8_t cols, size_t arraySize);
    void ReserveProperties(size_t capacity);
    void ReserveBuffer(size_t capacity);
    void Release();

    Property* m_Properties = nullptr;
    size_t m_PropertyCount = 0;
    size_t m_PropertyCapacity = 0;
    float* m_Buffer = nullptr;
    size_t m_BufferCount = 0;
    size_t m_BufferCapacity = 0;
    bool m_OwnsProperties = true;
    bool m_OwnsBuffer = true;
};
