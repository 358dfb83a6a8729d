/*
 * Stores shader property values as two flat arrays: small descriptors, and one float buffer that
 * descriptors index by offset. The Add methods reach Append, which reserves room, writes a
 * descriptor and returns zeroed floats to fill. The Replace methods look a name up first,
 * overwrite its floats in place when the shape matches, and add an entry when the name is absent.
 * Colours are converted to linear on the way in and back to gamma in GetColor when the active
 * colour space is linear. Either array may be borrowed from a caller until growth replaces it with
 * one the block owns.
 */
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm> // copy_n, fill_n
#include <cstring>   // memcpy

#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kDifferentProperty[] = "The material property is different from already stored property.";

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Copies the bit pattern instead of converting the number. A numeric conversion would round large
// ids: 16777217 would become 16777216 and name another texture.
float TextureSlot(TextureID id)
{
    // The device id holds a sign-extended 32-bit counter; the block keeps its low 32 bits.
    const int32_t bits = static_cast<int32_t>(id.m_ID);
    float slot;
    std::memcpy(&slot, &bits, sizeof(slot));
    return slot;
}
} // namespace

// Wraps the caller's arrays without copying, so they must outlive their use here. Capacity equals
// count, so the first added property moves the descriptors to owned storage, while Replace calls
// on existing entries write into the caller's buffer.
MaterialPropertyBlock::MaterialPropertyBlock(Property* properties, size_t propertyCount, float* buffer,
                                             size_t bufferCount)
    : m_Properties(properties), m_PropertyCount(propertyCount), m_PropertyCapacity(propertyCount), m_Buffer(buffer),
      m_BufferCount(bufferCount), m_BufferCapacity(bufferCount), m_OwnsProperties(false), m_OwnsBuffer(false)
{
}

MaterialPropertyBlock::MaterialPropertyBlock(const MaterialPropertyBlock& other)
{
    *this = other;
}

MaterialPropertyBlock& MaterialPropertyBlock::operator=(const MaterialPropertyBlock& other)
{
    // Without this check, Clear would zero the counts of the source as well and the contents would
    // be lost.
    if (this == &other)
        return *this;
    // Emptying first means that growth below has no old entries to carry over. Storage that is
    // already large enough is reused.
    Clear();
    ReserveProperties(other.m_PropertyCount);
    ReserveBuffer(other.m_BufferCount);
    std::copy_n(other.m_Properties, other.m_PropertyCount, m_Properties);
    // Offsets are indices into the buffer, not pointers, so the copied descriptors fit the copied
    // floats unchanged.
    std::copy_n(other.m_Buffer, other.m_BufferCount, m_Buffer);
    m_PropertyCount = other.m_PropertyCount;
    m_BufferCount = other.m_BufferCount;
    return *this;
}

MaterialPropertyBlock::~MaterialPropertyBlock()
{
    Release();
}

void MaterialPropertyBlock::Release()
{
    if (m_OwnsProperties)
        delete[] m_Properties;
    if (m_OwnsBuffer)
        delete[] m_Buffer;
}

// Keeps both arrays and their capacities, so refilling needs no allocation until the old capacity
// is exceeded.
void MaterialPropertyBlock::Clear()
{
    m_PropertyCount = 0;
    m_BufferCount = 0;
}

void MaterialPropertyBlock::ReserveProperties(size_t capacity)
{
    if (capacity <= m_PropertyCapacity)
        return;
    Property* grown = new Property[capacity];
    // Only the entries in use are copied, and this must happen before the old array is freed. A
    // borrowed array is left to its owner.
    std::copy_n(m_Properties, m_PropertyCount, grown);
    if (m_OwnsProperties)
        delete[] m_Properties;
    m_Properties = grown;
    m_PropertyCapacity = capacity;
    m_OwnsProperties = true;
}

void MaterialPropertyBlock::ReserveBuffer(size_t capacity)
{
    if (capacity <= m_BufferCapacity)
        return;
    float* grown = new float[capacity];
    std::copy_n(m_Buffer, m_BufferCount, grown);
    if (m_OwnsBuffer)
        delete[] m_Buffer;
    m_Buffer = grown;
    m_BufferCapacity = capacity;
    m_OwnsBuffer = true;
}

// Adds a descriptor without looking for an existing one of that name. The returned pointer holds
// only until the buffer next grows.
float* MaterialPropertyBlock::Append(Fennic::FastPropertyName name, uint8_t rows, uint8_t cols, size_t arraySize)
{
    // Capacity doubles from one: 0, 1, 2, 4, 8.
    if (m_PropertyCount == m_PropertyCapacity)
        ReserveProperties(m_PropertyCapacity == 0 ? 1 : m_PropertyCapacity * 2);
    const size_t floats = arraySize * rows * cols;
    // The buffer grows to exactly what is needed.
    ReserveBuffer(m_BufferCount + floats);
    Property& property = m_Properties[m_PropertyCount++];
    // Blocks are hashed as raw bytes: the padding after texDim is zeroed too.
    std::memset(&property, 0, sizeof(property));
    property.name = name.index;
    property.rows = rows;
    property.cols = cols;
    property.texDim = 0;
    property.arraySize = static_cast<int32_t>(arraySize);
    // The offset is the float count before this entry is added. After a single 1x4 vector, a 4x4
    // matrix gets offset 4 and the count becomes 20.
    property.offset = static_cast<int32_t>(m_BufferCount);
    float* values = m_Buffer + m_BufferCount;
    std::fill_n(values, floats, 0.0F);
    m_BufferCount += floats;
    return values;
}

void MaterialPropertyBlock::AddProperty(Fennic::FastPropertyName name, const float* data, uint8_t rows, uint8_t cols,
                                        size_t arraySize)
{
    float* values = Append(name, rows, cols, arraySize);
    // With null data the entry keeps the zeros written by Append.
    if (data != nullptr)
        std::copy_n(data, arraySize * rows * cols, values);
}

void MaterialPropertyBlock::AddPropertyFloat(Fennic::FastPropertyName name, float value)
{
    AddProperty(name, &value, 1, 1, 1);
}

void MaterialPropertyBlock::AddPropertyVector(Fennic::FastPropertyName name, const Vector4f& value)
{
    AddProperty(name, value.GetPtr(), 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyColor(Fennic::FastPropertyName name, const ColorRGBAf& value)
{
    float color[4] = {value.r, value.g, value.b, value.a};
    // Alpha is not a colour channel and is stored as given.
    if (IsLinear())
        for (int i = 0; i < 3; ++i)
            color[i] = GammaToLinearSpace(color[i]);
    AddProperty(name, color, 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyMatrix(Fennic::FastPropertyName name, const Matrix4x4f& value)
{
    AddProperty(name, value.m_Data, 4, 4, 1);
}

void MaterialPropertyBlock::AddPropertyTexture(Fennic::FastPropertyName name, TextureDimension dimension, TextureID id)
{
    const float slot = TextureSlot(id);
    AddProperty(name, &slot, 1, 1, 1);
    // Append has just zeroed the dimension, so it can be set only now, on the last entry.
    m_Properties[m_PropertyCount - 1].texDim = static_cast<uint8_t>(dimension);
}

// With duplicate names the earliest entry wins, so the Replace methods leave later ones untouched.
MaterialPropertyBlock::Property* MaterialPropertyBlock::FindFirst(Fennic::FastPropertyName name)
{
    for (size_t i = 0; i < m_PropertyCount; ++i)
        if (m_Properties[i].name == name.index)
            return &m_Properties[i];
    return nullptr;
}

namespace
{
bool IsKind(const MaterialPropertyBlock::Property& property, uint8_t cols)
{
    return property.rows == 1 && property.cols == cols && property.arraySize == 1;
}
} // namespace

void MaterialPropertyBlock::ReplacePropertyFloat(Fennic::FastPropertyName name, float value)
{
    ReplacePartialFloatProperty(name, value, 1, 0);
}

void MaterialPropertyBlock::ReplacePropertyVector(Fennic::FastPropertyName name, const Vector4f& value)
{
    Property* found = FindFirst(name);
    if (found == nullptr)
    {
        AddPropertyVector(name, value);
        return;
    }
    // An entry of another shape is reported and left as it was; writing four floats into a smaller
    // one would spill into its neighbour.
    if (!IsKind(*found, 4))
    {
        ErrorString(kDifferentProperty);
        return;
    }
    std::copy_n(value.GetPtr(), 4, m_Buffer + found->offset);
}

void MaterialPropertyBlock::ReplacePropertyTexture(Fennic::FastPropertyName name, TextureDimension dimension,
                                                   TextureID id)
{
    Property* found = FindFirst(name);
    if (found == nullptr)
    {
        AddPropertyTexture(name, dimension, id);
        return;
    }
    if (!IsKind(*found, 1))
    {
        ErrorString(kDifferentProperty);
        return;
    }
    m_Buffer[found->offset] = TextureSlot(id);
    // The new texture may have another dimension, so id and dimension change together.
    found->texDim = static_cast<uint8_t>(dimension);
}

void MaterialPropertyBlock::ReplacePartialFloatProperty(Fennic::FastPropertyName name, float value, uint8_t cols,
                                                        uint8_t component)
{
    // Outside the block's layout: nothing to write.
    if (cols < 1 || cols > 4 || component >= cols)
        return;
    Property* found = FindFirst(name);
    if (found == nullptr)
    {
        // The other components stay zero: component 2 of a new four-column entry gives 0, 0,
        // value, 0.
        Append(name, 1, cols, 1)[component] = value;
        return;
    }
    if (!IsKind(*found, cols))
    {
        ErrorString(kDifferentProperty);
        return;
    }
    // Only this float changes. With offset 4 and component 2, it is buffer index 6.
    m_Buffer[found->offset + component] = value;
}

void MaterialPropertyBlock::ReplacePartialFloatColorProperty(Fennic::FastPropertyName name, float value, uint8_t cols,
                                                             uint8_t component)
{
    ReplacePartialFloatProperty(name, IsLinear() ? GammaToLinearSpace(value) : value, cols, component);
}

const float* MaterialPropertyBlock::Find(Fennic::FastPropertyName name, uint8_t rows, uint8_t cols, size_t) const
{
    for (size_t i = 0; i < m_PropertyCount; ++i)
    {
        const Property& property = m_Properties[i];
        // The shape is part of the match, so an entry with the same name but other rows or columns
        // is passed over and the search goes on.
        if (property.name == name.index && property.rows == rows && property.cols == cols)
            return m_Buffer + property.offset;
    }
    return nullptr;
}

// Returns false and leaves the output untouched when no vector is found. Otherwise it undoes the
// conversion made by AddPropertyColor, again without touching alpha.
bool MaterialPropertyBlock::GetColor(Fennic::FastPropertyName name, ColorRGBAf& out) const
{
    const float* values = FindVector(name);
    if (values == nullptr)
        return false;
    out = ColorRGBAf(values[0], values[1], values[2], values[3]);
    if (IsLinear())
    {
        out.r = LinearToGammaSpace(out.r);
        out.g = LinearToGammaSpace(out.g);
        out.b = LinearToGammaSpace(out.b);
    }
    return true;
}
