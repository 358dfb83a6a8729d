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
#include <cstddef>
#include <cstdint>
#include <cstring> // memcmp
#include <map>
#include <set>
#include <utility>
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
// The map of one kind of property: entries in a std::map (their addresses never change while
// others are added, which the texture placement pointers rely on, and walks go in name order),
// found through an open-addressed table of the 32-bit names beside it. A search of the map's nodes
// misses the cache at every level once a sheet outgrows it; the table answers in one or two probes
// of a compact array whatever the sheet's size. Entries are only ever added.
template <class V> class PropertyMap
{
public:
    using Map = std::map<FastPropertyName, V>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;
    using value_type = typename Map::value_type;

    PropertyMap() = default;
    PropertyMap(const PropertyMap& other) : m_Map(other.m_Map) { Reindex(); }
    PropertyMap& operator=(const PropertyMap& other)
    {
        if (this != &other)
        {
            m_Map = other.m_Map;
            Reindex();
        }
        return *this;
    }

    V& operator[](FastPropertyName name) { return try_emplace(name).first->second; }
    template <class... Args> std::pair<iterator, bool> try_emplace(FastPropertyName name, Args&&... args)
    {
        if (const Slot* slot = FindSlot(name))
            return {slot->at, false};
        const iterator added = m_Map.try_emplace(name, std::forward<Args>(args)...).first;
        m_Entries.push_back(added);
        if ((m_Entries.size() * 2) > m_Slots.size())
            Rehash(m_Slots.empty() ? 16 : m_Slots.size() * 2);
        else
            Place(name.index, static_cast<uint32_t>(m_Entries.size() - 1), added);
        return {added, true};
    }
    template <class Value> std::pair<iterator, bool> emplace(FastPropertyName name, Value&& value)
    {
        return try_emplace(name, std::forward<Value>(value));
    }

    iterator find(FastPropertyName name)
    {
        const Slot* slot = FindSlot(name);
        return slot != nullptr ? slot->at : m_Map.end();
    }
    const_iterator find(FastPropertyName name) const
    {
        const Slot* slot = FindSlot(name);
        return slot != nullptr ? const_iterator(slot->at) : m_Map.end();
    }
    size_t count(FastPropertyName name) const { return FindSlot(name) != nullptr ? 1 : 0; }
    const V& at(FastPropertyName name) const
    {
        const Slot* slot = FindSlot(name);
        if (slot == nullptr)
            return m_Map.at(name); // throws std::out_of_range, as a map does
        return slot->at->second;
    }

    iterator begin() { return m_Map.begin(); }
    iterator end() { return m_Map.end(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }
    size_t size() const { return m_Map.size(); }
    bool empty() const { return m_Map.empty(); }

private:
    static constexpr uint32_t kFree = 0xFFFFFFFFu;
    // A slot holds its entry's node as well as the entry's index, so a search reaches the value
    // from the slot it probes without reading the list of entries on the way.
    struct Slot
    {
        int name;
        uint32_t entry; // index into m_Entries; kFree for an empty slot
        iterator at;    // the entry's node
    };

    size_t Home(int name) const
    {
        // The high bits of a multiplicative hash: interned names are consecutive numbers.
        const uint64_t hash = static_cast<uint64_t>(static_cast<uint32_t>(name)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(hash >> 40) & (m_Slots.size() - 1);
    }
    const Slot* FindSlot(FastPropertyName name) const
    {
        if (m_Slots.empty())
            return nullptr;
        const size_t mask = m_Slots.size() - 1;
        for (size_t at = Home(name.index);; at = (at + 1) & mask)
        {
            const Slot& slot = m_Slots[at];
            if (slot.entry == kFree)
                return nullptr;
            if (slot.name == name.index)
                return &slot;
        }
    }
    void Place(int name, uint32_t entry, iterator node)
    {
        const size_t mask = m_Slots.size() - 1;
        size_t at = Home(name);
        while (m_Slots[at].entry != kFree)
            at = (at + 1) & mask;
        m_Slots[at] = Slot{name, entry, node};
    }
    void Rehash(size_t slots)
    {
        m_Slots.assign(slots, Slot{0, kFree, m_Map.end()});
        for (size_t i = 0; i < m_Entries.size(); ++i)
            Place(m_Entries[i]->first.index, static_cast<uint32_t>(i), m_Entries[i]);
    }
    void Reindex()
    {
        m_Entries.clear();
        m_Slots.clear();
        m_Entries.reserve(m_Map.size());
        for (iterator it = m_Map.begin(); it != m_Map.end(); ++it)
            m_Entries.push_back(it);
        size_t slots = 16;
        while (slots < m_Entries.size() * 2)
            slots *= 2;
        if (!m_Entries.empty())
            Rehash(slots);
    }

    Map m_Map;
    std::vector<iterator> m_Entries; // every entry, in the order added
    std::vector<Slot> m_Slots;       // a power of two, at most half full; empty while the map is
};

class PropertySheet : public ThreadSharedObject
{
public:
    struct ValueProperty
    {
        uint32_t offset = 0; // first float in the value buffer
        int32_t count = 0;
    };
    // The environment lives in the entry itself: a draw's lookup reaches it in the map node it
    // probes, with no further pointer to follow. Entries never move, so neither does it. As when
    // it was owned through a pointer, a const sheet hands it out for change (a draw resolves its
    // default texture in it).
    struct TextureProperty
    {
        TextureProperty() : texEnv(kTexDimNone, kTexDimAny) {}
        explicit TextureProperty(const TexEnv& source) : texEnv(source) {}
        explicit TextureProperty(const ParserTextureProperty& declared) : texEnv(declared) {}
        TextureProperty(const TextureProperty&) = delete;
        TextureProperty& operator=(const TextureProperty&) = delete;

        mutable TexEnv texEnv;
        Vector4f* scaleOffset = nullptr;
        Vector4f* texelSize = nullptr;
    };
    typedef PropertyMap<float> Floats;
    typedef PropertyMap<Vector4f> Vectors;
    typedef PropertyMap<ValueProperty> ValueProperties;
    typedef PropertyMap<TextureProperty> TextureProperties;
    typedef PropertyMap<ComputeBufferID> ComputeBuffers;

    static const float defaultFloat;
    static const Vector4f defaultColor;
    static const ComputeBufferID defaultBuffer;

    PropertySheet() = default;
    // A deep copy: own texture environments showing the same textures, placement pointers into
    // this sheet (or the device's built-in values); no owner.
    PropertySheet(const PropertySheet& other);

    void SetFloat(FastPropertyName name, float value)
    {
        // Setting the value a float already holds (bit for bit) keeps the stamp.
        const auto [at, added] = m_Floats.try_emplace(name, value);
        if (!added && std::memcmp(&at->second, &value, sizeof(value)) == 0)
            return;
        at->second = value;
        m_FloatsStamp = NextFloatsStamp();
        m_ValuesStamp = m_FloatsStamp;
    }
    void SetVector(FastPropertyName name, const float value[4])
    {
        m_Vectors[name] = Vector4f(value);
        NoteValuesChanged();
    }
    void SetVector(FastPropertyName name, float x, float y, float z, float w)
    {
        m_Vectors[name] = Vector4f(x, y, z, w);
        NoteValuesChanged();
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
    // The property with a fresh environment as the shader declares it (its default texture,
    // dimension, texture generation and matrix name); an existing one's environment is replaced.
    TextureProperty* DeclareTextureProperty(FastPropertyName name, const ParserTextureProperty& declared);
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
    // Taken anew whenever a float is set, from one count for all sheets: a sheet's floats are
    // unchanged while its stamp is, and no two sheets (nor one sheet before and after a change)
    // share one, even at the same address.
    uint64_t GetFloatsStamp() const { return m_FloatsStamp; }
    // The same for every value a draw reads from the sheet: floats, vectors, runs of floats and
    // texture environments (their textures, placement, generation and matrices). Taken anew by
    // every setter, by each hand-out of a texture property for change and by a change of an
    // environment the sheet owns.
    uint64_t GetValuesStamp() const { return m_ValuesStamp; }
    void NoteValuesChanged() const { m_ValuesStamp = NextFloatsStamp(); }

    // The program value blocks pass set-ups last prepared from this sheet, kept with what they
    // were prepared from (GraphicsHelper::SetShaders): the set-up of the same programs takes them
    // as they stand while this sheet's values stamp, and the global sheet's when a block read from
    // it, have not moved. Blocks with a built-in value are never kept.
    struct PreparedProgramValues
    {
        uint64_t layouts[kShaderTypeCount] = {}; // each program's parameter layout stamp, 0 for none
        uint64_t sheetStamp = 0;
        bool readsGlobals = false; // whether the global sheet's stamp and place count too
        uint64_t globalsStamp = 0;
        const PropertySheet* globals = nullptr;
        uint32_t offsets[kShaderTypeCount] = {};
        std::vector<unsigned char> bytes;
    };
    static const int kPreparedProgramValuesCount = 2;
    PreparedProgramValues* GetPreparedProgramValues() const { return m_PreparedValues; }
    // The entry to fill next, in turn.
    int TakePreparedProgramValuesSlot() const
    {
        const int slot = m_NextPreparedValues;
        m_NextPreparedValues = (slot + 1) % kPreparedProgramValuesCount;
        return slot;
    }
    const Vectors& GetVectorMap() const { return m_Vectors; }
    const ValueProperties& GetValuePropsMap() const { return m_ValueProps; }
    const std::vector<float>& GetValueBuffer() const { return m_ValueBuffer; }
    const TextureProperties& GetTexEnvsMap() const { return m_Textures; }

protected:
    ~PropertySheet() override = default;

private:
    // Writes "_ST" from the environment's placement and its texture's UV scale.
    static void UpdateScaleOffset(TextureProperty& property);
    static uint64_t NextFloatsStamp();

    Floats m_Floats;
    uint64_t m_FloatsStamp = NextFloatsStamp();
    mutable uint64_t m_ValuesStamp = m_FloatsStamp;
    mutable PreparedProgramValues m_PreparedValues[kPreparedProgramValuesCount];
    mutable int m_NextPreparedValues = 0;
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
