#pragma once
// The saved form of a material's property values: floats, colours (every vector property is saved
// as a colour) and textures with their placement, by property name and independent of the shader.
// A material's run-time sheet is built from its shader's declared defaults overlaid with these
// values; names the current shader does not declare stay here, so switching shaders loses nothing.
//
// Files list the properties of each map in the byte order of their names' texts, whatever values
// the names were interned with; reading keeps the first occurrence of a name.
#include <map>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Texture;
namespace Fennic
{
class PropertySheet;
}

// A property name in a file: its text as "name", then alignment to 4 bytes.
template <> struct SerializeTraits<Fennic::FastPropertyName>
{
    static const char* GetTypeString(const Fennic::FastPropertyName*) { return "FastPropertyName"; }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinimumStreamedSize() { return 4; }
    template <class TransferFunction> static void Transfer(Fennic::FastPropertyName& data, TransferFunction& transfer)
    {
        std::string text;
        if (!transfer.IsReading())
            text = data.GetName();
        transfer.Transfer(text, "name");
        transfer.Align();
        if (transfer.IsReading())
            data.Init(text.c_str());
    }
};

class KestoPropertySheet
{
public:
    struct KestoTexEnv
    {
        Vector2f m_Scale = Vector2f(1, 1);
        Vector2f m_Offset = Vector2f(0, 0);
        PPtr<Texture> m_Texture;

        static const char* GetTypeString() { return "KestoTexEnv"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };

    typedef std::map<Fennic::FastPropertyName, KestoTexEnv> TexEnvMap;
    typedef std::map<Fennic::FastPropertyName, float> FloatMap;
    typedef std::map<Fennic::FastPropertyName, ColorRGBAf> ColorMap;

    static const char* GetTypeString() { return "KestoPropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Adds the declared properties of the shader's default sheet that are missing here (texture
    // placement vectors excluded); true when anything was added.
    bool AddNewFennicProps(const Fennic::PropertySheet& defaults);
    // Gives every property `sheet` holds its saved value; saved names the sheet lacks stay as they are.
    void AssignDefinedPropertiesTo(Fennic::PropertySheet& sheet) const;
    // Copies in every property of `other` that this sheet lacks.
    void AddNewSerializedProps(const KestoPropertySheet& other);

    void Clear()
    {
        m_TexEnvs.clear();
        m_Floats.clear();
        m_Colors.clear();
    }

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

template <class TransferFunction> void KestoPropertySheet::KestoTexEnv::Transfer(TransferFunction& transfer)
{
    // The placement vectors are written in flow style; the flag only travels with the type tree.
    const TransferMetaFlags kFlowMappingStyle = 0x200000;
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale", kFlowMappingStyle);
    transfer.Transfer(m_Offset, "m_Offset", kFlowMappingStyle);
}

namespace kestopropertysheet
{
// Orders names by their texts, byte-wise: the order maps are written in.
struct NameTextLess
{
    bool operator()(Fennic::FastPropertyName a, Fennic::FastPropertyName b) const;
};

// Writes a copy of the map sorted by name text; reads, describes and remaps the map itself
// (reading keeps the first element of a name, as the map's insert does).
template <class Map, class TransferFunction>
void TransferNamedMap(Map& map, const char* name, TransferFunction& transfer)
{
    if (transfer.IsWriting())
    {
        std::map<Fennic::FastPropertyName, typename Map::mapped_type, NameTextLess> sorted(map.begin(), map.end());
        transfer.Transfer(sorted, name);
    }
    else
        transfer.Transfer(map, name);
}
} // namespace kestopropertysheet

template <class TransferFunction> void KestoPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
    {
        for (auto& [name, texEnv] : m_TexEnvs)
            transfer.Transfer(texEnv.m_Texture, "m_Texture");
        return;
    }
    kestopropertysheet::TransferNamedMap(m_TexEnvs, "m_TexEnvs", transfer);
    kestopropertysheet::TransferNamedMap(m_Floats, "m_Floats", transfer);
    kestopropertysheet::TransferNamedMap(m_Colors, "m_Colors", transfer);
}
