/*
 * Moves values between the saved property maps and a shader's run-time sheet. Names the shader
 * declares are first taken in from its defaults, and saved values are then written over the
 * sheet's. Inserting into a map never replaces an entry, which is what lets a saved value win over
 * a default. Saved colours stay as they were set; conversion to linear space happens only on the
 * way into the sheet.
 */
#include "Runtime/Shaders/KestoPropertySheet.h"

#include <cstring>

#include "External/fennic/Library/properties.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/ColorSpaceConversion.h"

namespace kestopropertysheet
{
bool NameTextLess::operator()(Fennic::FastPropertyName a, Fennic::FastPropertyName b) const
{
    // Equal values are settled without comparing texts; a name must never order before itself.
    if (a == b)
        return false;
    const int order = std::strcmp(a.GetName(), b.GetName());
    // Two values of one text (a built-in synonym) still order, by value.
    return order != 0 ? order < 0 : a < b;
}
} // namespace kestopropertysheet

bool KestoPropertySheet::AddNewFennicProps(const Fennic::PropertySheet& defaults)
{
    bool added = false;
    // insert reports true only for a name that was missing, so a saved float keeps its value and
    // does not count as added.
    for (const auto& [name, value] : defaults.GetFloatsMap())
        added |= m_Floats.insert({name, value}).second;

    const Fennic::PropertySheet::TextureProperties& textures = defaults.GetTexEnvsMap();
    for (const auto& [name, value] : defaults.GetVectorMap())
    {
        // A texture's "_ST" and "_TexelSize" vectors are its placement, saved with the texture.
        bool placement = false;
        // Recognised by address: a texture entry points at its vectors inside this same map. The
        // loop must therefore bind value by reference, as the address of a copy would never match.
        for (const auto& [textureName, texture] : textures)
            if (texture.scaleOffset == &value || texture.texelSize == &value)
                placement = true;
        if (!placement)
            added |= m_Colors.insert({name, ColorRGBAf(value.x, value.y, value.z, value.w)}).second;
    }

    for (const auto& [name, texture] : textures)
    {
        if (m_TexEnvs.count(name) != 0)
            continue;
        // Only the placement is taken from the default; the texture reference stays empty.
        KestoTexEnv saved;
        // Scale sits on the diagonal and offset in the last column: 2 at (0,0) and 0.5 at (0,3)
        // give a scale x of 2 and an offset x of 0.5.
        const Matrix4x4f& matrix = texture.texEnv.GetMatrix();
        saved.m_Scale = Vector2f(matrix.Get(0, 0), matrix.Get(1, 1));
        saved.m_Offset = Vector2f(matrix.Get(0, 3), matrix.Get(1, 3));
        m_TexEnvs.insert({name, saved});
        added = true;
    }
    return added;
}

void KestoPropertySheet::AssignDefinedPropertiesTo(Fennic::PropertySheet& sheet) const
{
    // Copies of the name lists: setting values may add entries to the sheet's maps.
    std::vector<Fennic::FastPropertyName> names;
    for (const auto& entry : sheet.GetFloatsMap())
        names.push_back(entry.first);
    for (Fennic::FastPropertyName name : names)
    {
        auto saved = m_Floats.find(name);
        if (saved != m_Floats.end())
            sheet.SetFloat(name, saved->second);
    }

    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    names.clear();
    for (const auto& entry : sheet.GetVectorMap())
        names.push_back(entry.first);
    for (Fennic::FastPropertyName name : names)
    {
        auto saved = m_Colors.find(name);
        if (saved == m_Colors.end())
            continue;
        // Works on a copy, so the saved colour is not converted a second time on the next call.
        ColorRGBAf c = saved->second;
        // Only vectors tagged as colours are converted; other vectors, and alpha, pass through
        // unchanged.
        if (linear && sheet.GetColorTag(name))
            c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
        sheet.SetVector(name, c.r, c.g, c.b, c.a);
    }

    names.clear();
    for (const auto& entry : sheet.GetTexEnvsMap())
        names.push_back(entry.first);
    for (Fennic::FastPropertyName name : names)
    {
        auto saved = m_TexEnvs.find(name);
        // Texture, scale and offset are set together, which is why the "_ST" vectors need no saved
        // entry of their own.
        if (saved != m_TexEnvs.end())
            sheet.SetTextureWithPlacement(name, saved->second.m_Texture.Resolve(), saved->second.m_Scale,
                                          saved->second.m_Offset);
    }
}

void KestoPropertySheet::AddNewSerializedProps(const KestoPropertySheet& other)
{
    // Existing entries win: a float saved as 1 here stays 1 when other holds 2.
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
}
