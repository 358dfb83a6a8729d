#include "scripting-api/ui/graphics/FontData.h"

#include "scripting-api/events/SerializationCallbackReceiver.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
int32_t ClampSize(int32_t size)
{
    return size < 0 ? 0 : (size > FontData::kMaxFontSize ? FontData::kMaxFontSize : size);
}
} // namespace

FontData* FontData::get_defaultFontData()
{
    FontData* data = brask::NewObject<FontData>();
    data->m_FontSize = 14;
    data->m_LineSpacing = 1.0f;
    data->m_FontStyle = FontStyle::Normal;
    data->m_BestFit = false;
    data->m_MinSize = 10;
    data->m_MaxSize = 40;
    data->m_Alignment = TextAnchor::UpperLeft;
    data->m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    data->m_VerticalOverflow = VerticalWrapMode::Truncate;
    data->m_RichText = true;
    return data;
}

void FontData::OnAfterDeserialize()
{
    m_FontSize = ClampSize(m_FontSize);
    m_MinSize = ClampSize(m_MinSize);
    m_MaxSize = ClampSize(m_MaxSize);
}

void FontData::Register(brask::ClassBuilder<FontData>& c)
{
    using Self = FontData;
    const uint32_t kPrivate = BRASK_FIELD_PRIVATE;
    c.Name("KestoEngine.UI", "FontData", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Implements(ISerializationCallbackReceiver::StaticClass())
        .Field("m_Font", &Self::m_Font, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FontSize", &Self::m_FontSize, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FontStyle", &Self::m_FontStyle, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_BestFit", &Self::m_BestFit, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MinSize", &Self::m_MinSize, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MaxSize", &Self::m_MaxSize, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Alignment", &Self::m_Alignment, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_RichText", &Self::m_RichText, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HorizontalOverflow", &Self::m_HorizontalOverflow, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_VerticalOverflow", &Self::m_VerticalOverflow, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_LineSpacing", &Self::m_LineSpacing, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_defaultFontData", &Self::get_defaultFontData)
        .Method("get_font", &Self::get_font)
        .Method("set_font", &Self::set_font)
        .Method("get_fontSize", &Self::get_fontSize)
        .Method("set_fontSize", &Self::set_fontSize)
        .Method("get_fontStyle", &Self::get_fontStyle)
        .Method("set_fontStyle", &Self::set_fontStyle)
        .Method("get_bestFit", &Self::get_bestFit)
        .Method("set_bestFit", &Self::set_bestFit)
        .Method("get_minSize", &Self::get_minSize)
        .Method("set_minSize", &Self::set_minSize)
        .Method("get_maxSize", &Self::get_maxSize)
        .Method("set_maxSize", &Self::set_maxSize)
        .Method("get_alignment", &Self::get_alignment)
        .Method("set_alignment", &Self::set_alignment)
        .Method("get_richText", &Self::get_richText)
        .Method("set_richText", &Self::set_richText)
        .Method("get_horizontalOverflow", &Self::get_horizontalOverflow)
        .Method("set_horizontalOverflow", &Self::set_horizontalOverflow)
        .Method("get_verticalOverflow", &Self::get_verticalOverflow)
        .Method("set_verticalOverflow", &Self::set_verticalOverflow)
        .Method("get_lineSpacing", &Self::get_lineSpacing)
        .Method("set_lineSpacing", &Self::set_lineSpacing)
        .Method("OnBeforeSerialize", &Self::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &Self::OnAfterDeserialize);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterFontDataClasses()
{
    brask::ClassOf<FontData>();
}
} // namespace KestoEngine::UI
