// KestoEngine.GUIContent and its conversion into the engine's content record.
#include "scripting-api/imgui/GUIContent.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
// Builds script-side contents and keeps four shared ones: the empty content and three temporaries
// that are refilled in place. InitStatics creates all four on first use, so Temp, ClearStaticCache
// and get_none call it before they touch them. A temporary is one object handed out again and
// again, so its fields must be used before the next Temp of that kind replaces them. The native
// conversion works the same way, copying a content into a single reused record.
brask::StaticRef<GUIContent> GUIContent::none;

namespace
{
brask::StaticRef<GUIContent> s_Text;
brask::StaticRef<GUIContent> s_Image;
brask::StaticRef<GUIContent> s_TextImage;

// The class initialization: the shared empty content and the three temporaries.
void InitStatics()
{
    // `none` doubles as the "already initialized" mark, which makes every later call a cheap early
    // return.
    if (GUIContent::none.Get() != nullptr)
        return;
    GUIContent::none = GUIContent::New(brask::String::Empty());
    s_Text = GUIContent::New();
    s_Image = GUIContent::New();
    s_TextImage = GUIContent::New();
}

// Assigned into the text's own storage: a pass that shows texts no longer than before allocates
// nothing.
void AssignU16(std::u16string& to, brask::String* s)
{
    // Null and empty text give the same native result. The length is passed explicitly, so a zero
    // character inside the text does not cut it short.
    if (s == nullptr)
        to.clear();
    else
        to.assign(reinterpret_cast<const char16_t*>(s->Chars()), static_cast<size_t>(s->Length()));
}
} // namespace

GUIContent* GUIContent::New()
{
    GUIContent* c = brask::NewObject<GUIContent>();
    c->Ctor();
    return c;
}
GUIContent* GUIContent::New(brask::String* text)
{
    GUIContent* c = brask::NewObject<GUIContent>();
    c->CtorText(text);
    return c;
}
GUIContent* GUIContent::New(GUIContent* src)
{
    GUIContent* c = brask::NewObject<GUIContent>();
    c->CtorCopy(src);
    return c;
}
void GUIContent::Ctor()
{
    m_Text = brask::String::Empty();
    m_Tooltip = brask::String::Empty();
}
// Ctor runs first so that the tooltip is an empty string; a null `text` is stored as null.
void GUIContent::CtorText(brask::String* text)
{
    Ctor();
    m_Text = text;
}
// The copy refers to the same strings and texture as `src`, but setting a field on one content
// later does not change the other.
void GUIContent::CtorCopy(GUIContent* src)
{
    Ctor();
    if (src == nullptr)
        brask::RaiseNullReference();
    m_Text = src->m_Text;
    m_Image = src->m_Image;
    m_Tooltip = src->m_Tooltip;
}

// Only the text is replaced. Two results held at once are the same object: after Temp("A") and
// Temp("B"), both show "B".
GUIContent* GUIContent::Temp(brask::String* t)
{
    InitStatics();
    s_Text->m_Text = t;
    return s_Text;
}
GUIContent* GUIContent::Temp(Texture* i)
{
    InitStatics();
    s_Image->m_Image = i;
    return s_Image;
}
// Drops the references to the last text and image so that the cache no longer holds them. The
// temporaries themselves stay and are refilled by Temp.
void GUIContent::ClearStaticCache()
{
    InitStatics();
    s_Text->m_Text = nullptr;
    s_Image->m_Image = nullptr;
    s_TextImage->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}
GUIContent* GUIContent::get_none()
{
    InitStatics();
    return none;
}

::GUIContent& MonoGUIContentToTempNative(GUIContent* content)
{
    static ::GUIContent temp;
    // The record is emptied before the null test, because it still holds the previous call's
    // content and a null argument must yield an empty one.
    temp.m_Text.clear();
    temp.m_Tooltip.clear();
    temp.m_Image = 0;
    if (content == nullptr)
        return temp;
    AssignU16(temp.m_Text, content->m_Text);
    AssignU16(temp.m_Tooltip, content->m_Tooltip);
    // The native record names its image by instance ID, not by pointer; without an image the 0 set
    // above stays.
    if (content->m_Image.Get() != nullptr)
        temp.m_Image =
            Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(content->m_Image.Get()));
    return temp;
}

void GUIContent::Register(brask::ClassBuilder<GUIContent>& c)
{
    c.Name("KestoEngine", "GUIContent", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Text", &GUIContent::m_Text, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Image", &GUIContent::m_Image, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Tooltip", &GUIContent::m_Tooltip, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&GUIContent::Ctor)
        .Method("get_text", &GUIContent::get_text)
        .Method("set_text", &GUIContent::set_text)
        .Method("get_image", &GUIContent::get_image)
        .Method("set_image", &GUIContent::set_image)
        .Method("get_tooltip", &GUIContent::get_tooltip)
        .Method("set_tooltip", &GUIContent::set_tooltip)
        .Method("get_none", &GUIContent::get_none)
        .Method("ClearStaticCache", &GUIContent::ClearStaticCache);
}
} // namespace KestoEngine
