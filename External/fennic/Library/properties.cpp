/*
 * Stores named shader values in property sheets and resolves a name to the value a draw should
 * read. The setters change one sheet's maps; a texture also carries two derived vectors, its scale
 * and offset and its texel size, reached by pointers into the sheet's vector map or the built-in
 * values. Those pointers require that the vector map keeps its elements in place as it grows. The
 * lookups in shaderprops send tagged names to the built-in tables and search for others in the
 * given sheet, then in g_GlobalProperties. They end in a default and report through `where` which
 * place answered.
 */
#include "External/fennic/Library/properties.h"

#include <algorithm> // min
#include <atomic>
#include <memory> // construct_at, destroy_at
#include <string>

#include "External/fennic/Library/fennic.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace Fennic
{
// The lookups hand out the addresses of these defaults for missing names, so their callers get a
// readable value without a null check.
const float PropertySheet::defaultFloat = 0.0F;
const Vector4f PropertySheet::defaultColor(0.0F, 0.0F, 0.0F, 0.0F);
const ComputeBufferID PropertySheet::defaultBuffer = 0;

namespace
{
// Scale lies in x and y, offset in z and w: full size, not moved.
const Vector4f kDefaultScaleOffset(1.0F, 1.0F, 0.0F, 0.0F);
const Vector4f kDefaultTexelSize(1.0F, 1.0F, 1.0F, 1.0F);

// Texel size goes to x and y, width and height to z and w, the same layout SetRectTextureID
// writes.
Vector4f TexelSizeOf(const Texture& texture)
{
    return Vector4f(texture.GetTexelSizeX(), texture.GetTexelSizeY(), static_cast<float>(texture.GetGLWidth()),
                    static_cast<float>(texture.GetGLHeight()));
}

// Only reports: the texture has been assigned by then and stays so. A property declared for any
// dimension accepts all of them.
void ReportDimensionMismatch(const Texture& texture, const TexEnv& env, FastPropertyName name)
{
    if (env.GetDeclaredDim() == kTexDimAny || env.GetDeclaredDim() == texture.GetDimension())
        return;
    ErrorString(Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                       GetTextureDimensionName(texture.GetDimension()), GetTextureDimensionName(env.GetDeclaredDim()),
                       name.GetName()));
}
} // namespace

// One counter serves all sheets, so two sheets never get the same stamp. fetch_add returns the old
// value, hence the + 1: the first stamp is 1 and 0 is never handed out. Relaxed order is enough,
// as only the uniqueness of the number matters.
uint64_t PropertySheet::NextFloatsStamp()
{
    static std::atomic<uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Textures are left out of the member copies because their two pointers lead into the other
// sheet's vectors. The loop makes each entry anew and points it at this sheet's own.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(other), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_ValueProps(other.m_ValueProps),
      m_ValueBuffer(other.m_ValueBuffer), m_ColorTags(other.m_ColorTags), m_ComputeBuffers(other.m_ComputeBuffers)
{
    for (const auto& [name, source] : other.m_Textures)
    {
        TextureProperty& copy = m_Textures.try_emplace(name, source.texEnv).first->second;
        copy.texEnv.SetOwnerSheet(this);
        // Needs m_Vectors copied already, so that it finds the existing placement vectors instead
        // of adding defaults.
        SetupTextureProperties(name, copy);
        if (source.scaleOffset != nullptr)
            *copy.scaleOffset = *source.scaleOffset;
        if (source.texelSize != nullptr)
            *copy.texelSize = *source.texelSize;
    }
}

// Creates the vector if the sheet lacks it. A component outside 0 to 3 changes nothing, not even
// the change mark.
void PropertySheet::SetVectorIndexed(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    m_Vectors[name][component] = value;
    NoteValuesChanged();
}

// Keeps all arrays back to back in one buffer, each known by offset and count. `values` must not
// point into that buffer, as the result of GetValueProp does, because growing it can move the
// contents.
void PropertySheet::SetValueProp(FastPropertyName name, int count, const float* values)
{
    // A null pointer is accepted along with count 0, where nothing is read.
    if (count < 0 || (count > 0 && values == nullptr))
        return;
    NoteValuesChanged();
    auto found = m_ValueProps.find(name);
    // A new or longer array goes to the end of the buffer and its old place stays unused. Going
    // from 4 to 16 values in a buffer of 4 gives offset 4 and a buffer of 20.
    if (found == m_ValueProps.end() || found->second.count < count)
    {
        ValueProperty& property = m_ValueProps[name];
        property.offset = static_cast<uint32_t>(m_ValueBuffer.size());
        // Raise the capacity to exactly what is needed when short.
        if (m_ValueBuffer.capacity() < m_ValueBuffer.size() + count)
            m_ValueBuffer.reserve(m_ValueBuffer.size() + count);
        m_ValueBuffer.insert(m_ValueBuffer.end(), values, values + count);
        property.count = count;
        return;
    }
    std::copy(values, values + count, m_ValueBuffer.begin() + found->second.offset);
    // The former length is forgotten: after 16 values and then 4, setting 16 again appends a new
    // run.
    found->second.count = count;
}

// Never returns null, and both vector pointers of the result are set, which the texture setters
// rely on when they write through them.
PropertySheet::TextureProperty* PropertySheet::GetOrCreateTextureProperty(FastPropertyName name)
{
    // The property goes out for change.
    NoteValuesChanged();
    auto found = m_Textures.find(name);
    if (found != m_Textures.end())
        return &found->second;
    TextureProperty& property = m_Textures.try_emplace(name).first->second;
    property.texEnv.SetOwnerSheet(this);
    SetupTextureProperties(name, property);
    return &property;
}

PropertySheet::TextureProperty* PropertySheet::DeclareTextureProperty(FastPropertyName name,
                                                                      const ParserTextureProperty& declared)
{
    NoteValuesChanged();
    // Builds the entry from the declaration only if the name is new; otherwise it is left as it
    // was and `added` is false.
    const auto [at, added] = m_Textures.try_emplace(name, declared);
    TextureProperty& property = at->second;
    if (!added)
    {
        // The old environment leaves its texture's users as it goes; the placement stays.
        std::destroy_at(&property.texEnv);
        std::construct_at(&property.texEnv, declared);
    }
    // An environment built anew does not know its sheet yet, whichever branch made it.
    property.texEnv.SetOwnerSheet(this);
    SetupTextureProperties(name, property);
    return &property;
}

// Gives a texture property its two vectors. For a property _Foo they are named _Foo_ST and
// _Foo_TexelSize. Pointers already set are kept, so calling it again for the same property does no
// harm.
void PropertySheet::SetupTextureProperties(FastPropertyName name, TextureProperty& property)
{
    const std::string text = name.GetName();
    auto point = [this, &text](Vector4f*& target, const char* suffix, const Vector4f& initial) {
        if (target != nullptr)
            return;
        const std::string full = text + suffix;
        int builtin = 0;
        // A name the engine provides itself leads to the common built-in value, so writing through
        // the pointer then changes it for all sheets, not for this one alone.
        if (IsVectorBuiltinParam(full.c_str(), &builtin))
        {
            target = &GetBuiltinShaderParamValues().GetWritableVectorParam(builtin);
            return;
        }
        // An existing value stays.
        target = &m_Vectors.try_emplace(FastPropertyName(full.c_str()), initial).first->second;
    };
    point(property.scaleOffset, "_ST", kDefaultScaleOffset);
    point(property.texelSize, "_TexelSize", kDefaultTexelSize);
}

// Derives the vector the shader reads from the placement that was set: a scale of 2 with a UV
// scale of 0.5 gives 1. The offset passes unchanged. It has to run again whenever the placement or
// the UV scale changes.
void PropertySheet::UpdateScaleOffset(TextureProperty& property)
{
    const TexEnv& env = property.texEnv;
    const Vector4f& placement = env.GetScaleOffset();
    property.scaleOffset->Set(placement.x * env.GetUVScaleX(), placement.y * env.GetUVScaleY(), placement.z,
                              placement.w);
}

// Changes the texture but not the scale and offset set before. Null empties the slot and puts the
// texel size back to its default.
void PropertySheet::SetTexture(FastPropertyName name, Texture* texture)
{
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    TexEnv& env = property.texEnv;
    if (texture != nullptr)
    {
        env.SetTextureInfo(texture->GetUnscaledTextureID(), static_cast<TextureDimension>(texture->GetDimension()),
                           texture, property.scaleOffset);
        *property.texelSize = TexelSizeOf(*texture);
        ReportDimensionMismatch(*texture, env, name);
    }
    else
    {
        env.SetTextureInfo(TextureID(), kTexDimNone, nullptr, property.scaleOffset);
        *property.texelSize = kDefaultTexelSize;
    }
    // Recomputed after the assignment, from the kept placement and the UV scale the environment
    // has by now.
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureWithPlacement(FastPropertyName name, Texture* texture, Vector2f scale, Vector2f offset)
{
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    TexEnv& env = property.texEnv;
    if (texture != nullptr)
        env.SetTextureInfo(texture->GetUnscaledTextureID(), static_cast<TextureDimension>(texture->GetDimension()),
                           texture, property.scaleOffset);
    else
        env.SetTextureInfo(TextureID(), kTexDimNone, nullptr, property.scaleOffset);
    // Offset and scale go into the environment first, because UpdateScaleOffset reads them back
    // from there.
    env.SetTextureOffset(offset.x, offset.y);
    env.SetTextureScale(scale.x, scale.y);
    UpdateScaleOffset(property);
    *property.texelSize = texture != nullptr ? TexelSizeOf(*texture) : kDefaultTexelSize;
    if (texture != nullptr)
        ReportDimensionMismatch(*texture, env, name);
}

// Takes a bare texture id without a Texture object, so size, texel size and UV scale must come
// from the caller.
void PropertySheet::SetRectTextureID(FastPropertyName name, TextureID id, int width, int height, float texelSizeX,
                                     float texelSizeY, float uvScaleX, float uvScaleY)
{
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    TexEnv& env = property.texEnv;
    if (id.IsValid())
    {
        env.SetTextureInfo(id, kTexDim2D, nullptr, property.scaleOffset);
        // Must precede the UpdateScaleOffset below, which multiplies the scale by these factors.
        env.TextureUVScaleChanged(uvScaleX, uvScaleY);
        property.texelSize->Set(texelSizeX, texelSizeY, static_cast<float>(width), static_cast<float>(height));
    }
    else
    {
        env.SetTextureInfo(TextureID(), kTexDimNone, nullptr, property.scaleOffset);
        *property.texelSize = kDefaultTexelSize;
    }
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    property.texEnv.SetTextureOffset(x, y);
    // The offset is not subject to the UV scale, so it is written directly, and the scale in x and
    // y need not be recomputed.
    property.scaleOffset->z = x;
    property.scaleOffset->w = y;
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    property.texEnv.SetTextureScale(x, y);
    // The environment keeps the plain scale, while the shader's vector gets it multiplied, just as
    // UpdateScaleOffset would do.
    property.scaleOffset->x = property.texEnv.GetUVScaleX() * x;
    property.scaleOffset->y = property.texEnv.GetUVScaleY() * y;
}

// Sets one of the four numbers: index 0 and 1 are the scale, 2 and 3 the offset. An index outside
// that range is ignored before the property could be created.
void PropertySheet::SetTextureScaleAndOffsetIndexed(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    TextureProperty& property = *GetOrCreateTextureProperty(name);
    property.texEnv.SetTextureScaleAndOffsetIndexed(index, value);
    // Only the scale components are multiplied: with a UV scale of 0.5 in y, the value 3 at index
    // 1 is stored as 1.5, but at index 2 as 3.
    const float uvScale = index == 0   ? property.texEnv.GetUVScaleX()
                          : index == 1 ? property.texEnv.GetUVScaleY()
                                       : 1.0F;
    (*property.scaleOffset)[index] = value * uvScale;
}

// Null if the sheet has no such texture; nothing is added.
TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? &found->second.texEnv : nullptr;
}

PropertySheet::TextureProperty* PropertySheet::GetTextureProperty(FastPropertyName name)
{
    // The property goes out for change.
    NoteValuesChanged();
    const auto found = m_Textures.find(name);
    return found != m_Textures.end() ? &found->second : nullptr;
}

// A missing name and a stored 0 read the same; only the returned address tells them apart.
const float* PropertySheet::GetFloat(FastPropertyName name) const
{
    const auto found = m_Floats.find(name);
    return found != m_Floats.end() ? &found->second : &defaultFloat;
}

const Vector4f* PropertySheet::GetVector(FastPropertyName name) const
{
    const auto found = m_Vectors.find(name);
    return found != m_Vectors.end() ? &found->second : &defaultColor;
}

// Returns null for a missing name and then leaves `count` untouched. The pointer leads into the
// common buffer, so it holds only until a SetValueProp call makes that buffer grow.
const float* PropertySheet::GetValueProp(FastPropertyName name, int* count) const
{
    const auto found = m_ValueProps.find(name);
    if (found == m_ValueProps.end())
        return nullptr;
    *count = found->second.count;
    return m_ValueBuffer.data() + found->second.offset;
}

// Not null even for a missing name: the result then points at the default, 0, which is why
// shaderprops tests the value too.
const ComputeBufferID* PropertySheet::GetComputeBuffer(FastPropertyName name) const
{
    const auto found = m_ComputeBuffers.find(name);
    return found != m_ComputeBuffers.end() ? &found->second : &defaultBuffer;
}

// Colour tags are not asked. The scale and texel size vectors made for a texture do count as
// properties of their own, unless they are built-in.
bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.count(name) != 0 || m_Vectors.count(name) != 0 || m_ValueProps.count(name) != 0 ||
           m_Textures.count(name) != 0 || m_ComputeBuffers.count(name) != 0;
}

int PropertySheet::GetMemoryUsage() const
{
    return static_cast<int>(344 + 8 * (m_Floats.size() + m_ColorTags.size()) + 20 * m_Vectors.size() +
                            12 * (m_ValueProps.size() + m_ComputeBuffers.size()) + 28 * m_Textures.size() +
                            m_ValueBuffer.size());
}

namespace shaderprops
{
namespace
{
// A tagged name of the given kind whose index lies inside that kind's table. A tagged name of
// another kind, or past the table's end, is answered as not found.
bool IsBuiltinOf(FastPropertyName name, uint32_t tag, int tableSize)
{
    return name.IsValid() && name.Tag() == tag && name.BuiltinIndex() < tableSize;
}

const float* FindValues(const PropertySheet* sheet, FastPropertyName name, int wanted, int* count)
{
    if (sheet == nullptr)
        return nullptr;
    int stored = 0;
    const float* values = sheet->GetValueProp(name, &stored);
    // Up to 16 values a short array is no match: with 16 wanted and 4 stored the search goes on.
    // Above 16 a partial array is accepted and `count` tells how much there is, so 64 wanted and
    // 32 stored gives 32.
    if (values == nullptr || (wanted <= 16 && stored < wanted))
        return nullptr;
    *count = std::min(stored, wanted);
    return values;
}

// Has an explicit texture of the wanted dimension (or any, for 5).
bool Fits(const TexEnv* env, TextureDimension wanted)
{
    return env != nullptr && env->GetTextureID().IsValid() && (wanted == kTexDimAny || env->GetTexDim() == wanted);
}
} // namespace

// The float and vector lookups share one order; only the maps and defaults differ.
template <class T, class Map>
const T* LookupValue(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where,
                     const Map& (PropertySheet::*map)() const, const T* defaultValue, const T* (*builtin)(int))
{
    if (!name.IsValid())
    {
        where = kUninitialized;
        return defaultValue;
    }
    if (name.IsBuiltin())
    {
        // Floats use the vector tag as well, since a built-in float is read out of a built-in
        // vector.
        if (!IsBuiltinOf(name, FastPropertyName::kVectorTag, kShaderVecCount))
        {
            where = kNotFound;
            return defaultValue;
        }
        where = kBuiltinProperty;
        return builtin(name.BuiltinIndex());
    }
    // The given sheet comes first and so hides a global value of the same name. If the given sheet
    // is the global one itself, the value is reported as local.
    for (const PropertySheet* candidate : {sheet, static_cast<const PropertySheet*>(g_GlobalProperties)})
    {
        if (candidate == nullptr)
            continue;
        const auto found = (candidate->*map)().find(name);
        if (found != (candidate->*map)().end())
        {
            where = candidate == sheet ? kLocalProperty : kGlobalProperty;
            return &found->second;
        }
    }
    where = kNotFound;
    return defaultValue;
}

// A built-in float is the x component of the built-in vector with that index. The plus sign turns
// the lambda into the plain function pointer that LookupValue takes.
const float* GetFloat(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where)
{
    return LookupValue<float>(
        sheet, name, where, &PropertySheet::GetFloatsMap, &PropertySheet::defaultFloat,
        +[](int index) { return &GetBuiltinShaderParamValues().GetVectorParam(index).x; });
}

const Vector4f* GetVector(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where)
{
    return LookupValue<Vector4f>(
        sheet, name, where, &PropertySheet::GetVectorMap, &PropertySheet::defaultColor,
        +[](int index) { return &GetBuiltinShaderParamValues().GetVectorParam(index); });
}

const float* GetValueProp(const PropertySheet* sheet, FastPropertyName name, int wantedCount, int* count,
                          PropertyLocation& where)
{
    // The fallback is one matrix of 16 floats, so no larger count may be reported with it: a
    // missing array of 64 answers 16.
    const int capped = std::min(wantedCount, 16);
    if (!name.IsValid())
    {
        where = kUninitialized;
        *count = capped;
        return Matrix4x4f::identity.m_Data;
    }
    if (name.IsBuiltin())
    {
        *count = capped;
        // A tagged name ends here either way; sheets are not searched for it.
        if (!IsBuiltinOf(name, FastPropertyName::kMatrixTag, kShaderMatCount))
        {
            where = kNotFound;
            return Matrix4x4f::identity.m_Data;
        }
        where = kBuiltinProperty;
        return GetBuiltinShaderParamValues().GetMatrixParam(name.BuiltinIndex()).m_Data;
    }
    // Passes the full count, not the capped one, so arrays longer than a matrix can be found.
    if (const float* values = FindValues(sheet, name, wantedCount, count))
    {
        where = kLocalProperty;
        return values;
    }
    if (const float* values = FindValues(g_GlobalProperties, name, wantedCount, count))
    {
        where = kGlobalProperty;
        return values;
    }
    where = kNotFound;
    *count = capped;
    return Matrix4x4f::identity.m_Data;
}

// Unlike the value lookups, finding the name is not enough: the texture must be valid and of the
// wanted dimension, or the search goes on. `where` is set ahead of each test and overwritten by
// the next step, so it is right only on return. The result is not null.
TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension wanted, PropertyLocation& where)
{
    if (IsBuiltinOf(name, FastPropertyName::kTexEnvTag, kShaderTexEnvCount))
    {
        where = kBuiltinProperty;
        TexEnv* env = &GetBuiltinShaderParamValues().GetTexEnvParam(name.BuiltinIndex());
        if (Fits(env, wanted))
            return env;
    }
    // If the sheet holds a 2D texture and a cube is wanted, the property's declared default is
    // tried next, then the global sheet, and finally the default environment for cubes.
    if (TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr)
    {
        where = kLocalProperty;
        if (Fits(env, wanted))
            return env;
        // The texture the shader declared as the property's default.
        const FastPropertyName defaultName = env->GetDefaultName();
        TexEnv* fallback = nullptr;
        // A tagged default of another kind, or past the table's end, leaves the fallback null,
        // which Fits turns down.
        if (defaultName.IsBuiltin())
        {
            if (IsBuiltinOf(defaultName, FastPropertyName::kTexEnvTag, kShaderTexEnvCount))
            {
                where = kBuiltinProperty;
                fallback = &GetBuiltinShaderParamValues().GetTexEnvParam(defaultName.BuiltinIndex());
            }
        }
        else if (g_GlobalProperties != nullptr)
        {
            where = kGlobalProperty;
            fallback = g_GlobalProperties->GetTexEnv(defaultName);
        }
        if (Fits(fallback, wanted))
            return fallback;
    }
    if (TexEnv* env = g_GlobalProperties != nullptr ? g_GlobalProperties->GetTexEnv(name) : nullptr)
    {
        where = kGlobalProperty;
        if (Fits(env, wanted))
            return env;
    }
    where = kNotFound;
    return &GetDefaultTexEnv(wanted);
}

// Takes the first environment found without checking for a valid texture, so an empty entry in the
// sheet still hides the global one. It does not follow the declared default either.
void GetTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, TextureDimension& dimension, TexGenMode& texGen)
{
    const TexEnv* env = nullptr;
    if (IsBuiltinOf(name, FastPropertyName::kTexEnvTag, kShaderTexEnvCount))
        env = &GetBuiltinShaderParamValues().GetTexEnvParam(name.BuiltinIndex());
    else if (!name.IsBuiltin())
    {
        env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
        if (env == nullptr && g_GlobalProperties != nullptr)
            env = g_GlobalProperties->GetTexEnv(name);
    }
    // Reached with null for a missing name and for a tagged name that is no valid texture entry.
    dimension = env != nullptr ? env->GetTexDim() : kTexDimUnknown;
    texGen = env != nullptr ? env->GetTexGen() : kTexGenUnknown;
}

const ComputeBufferID* GetComputeBuffer(const PropertySheet* sheet, FastPropertyName name, PropertyLocation& where)
{
    if (!name.IsValid())
    {
        where = kUninitialized;
        return &PropertySheet::defaultBuffer;
    }
    for (const PropertySheet* candidate : {sheet, static_cast<const PropertySheet*>(g_GlobalProperties)})
    {
        const ComputeBufferID* buffer = candidate != nullptr ? candidate->GetComputeBuffer(name) : nullptr;
        // A buffer of 0 counts as unset, stored or not, so a sheet holding 0 lets the global value
        // through.
        if (buffer != nullptr && *buffer != 0)
        {
            where = candidate == sheet ? kLocalProperty : kGlobalProperty;
            return buffer;
        }
    }
    where = kNotFound;
    return &PropertySheet::defaultBuffer;
}
} // namespace shaderprops
} // namespace Fennic

BuiltinShaderParamValues& GetBuiltinShaderParamValues()
{
    // Built once, at the first call, even if several threads arrive together. It stays at one
    // address, which the vector pointers kept in texture properties depend on.
    static BuiltinShaderParamValues s_Values;
    return s_Values;
}
