// KestoEngine.GUILayout: labels, buttons, spaces, groups and the option factories.
#include "scripting-api/imgui/GUILayout.h"

#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"

namespace KestoEngine
{
namespace
{
// The stretch weight of a flexible space: it takes nearly all free room from entries of weight 1.
constexpr int32_t kFlexibleSpaceWeight = 10000;

// Raises on a missing skin, so callers can chain a style getter onto the result without a test of
// their own.
GUISkin* Skin()
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        brask::RaiseNullReference();
    return skin;
}
// EnsureStatics has to come first, since `current` is one of the statics read on the next line.
bool CurrentGroupIsVertical()
{
    GUILayoutUtility::EnsureStatics();
    return GUILayoutUtility::current->topLevel->isVertical;
}
} // namespace

void GUILayout::Label(Texture* image, Options* options)
{
    DoLabel(GUIContent::Temp(image), Skin()->get_label(), options);
}
void GUILayout::Label(brask::String* text, Options* options)
{
    DoLabel(GUIContent::Temp(text), Skin()->get_label(), options);
}
// The same content and style are used for measuring and drawing, so the rectangle fits what is
// shown. The content may be the shared temporary and must not be refilled between the two calls.
void GUILayout::DoLabel(GUIContent* content, GUIStyle* style, Options* options)
{
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::Button(brask::String* text, Options* options)
{
    return DoButton(GUIContent::Temp(text), Skin()->get_button(), options);
}
bool GUILayout::DoButton(GUIContent* content, GUIStyle* style, Options* options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

// The space has a size only along the stacking direction: Space(8) asks for 0 by 8 in a vertical
// group and 8 by 0 in a horizontal one. The space style is what lets the group recognise the entry
// and give it no margins.
void GUILayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    if (CurrentGroupIsVertical())
        GUILayoutUtility::GetRect(0, pixels, GUILayoutUtility::get_spaceStyle(), LayoutOptions(Height(pixels)));
    else
        GUILayoutUtility::GetRect(pixels, 0, GUILayoutUtility::get_spaceStyle(), LayoutOptions(Width(pixels)));
}

void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    GUILayoutOption* option = CurrentGroupIsVertical() ? ExpandHeight(true) : ExpandWidth(true);
    // The factory's weight of 1 is replaced on the option it just made. With 100 units free beside
    // one entry of weight 1, the space gets 100 / 10001 * 10000, about 99.99.
    option->value = GUILayoutOption::BoxInt(kFlexibleSpaceWeight);
    GUILayoutUtility::GetRect(0, 0, GUILayoutUtility::get_spaceStyle(), LayoutOptions(option));
}

void GUILayout::BeginHorizontal(Options* options)
{
    BeginHorizontal(GUIContent::get_none(), GUIStyle::get_none(), options);
}
void GUILayout::BeginHorizontal(GUIStyle* style, Options* options)
{
    BeginHorizontal(GUIContent::get_none(), style, options);
}
void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, Options* options)
{
    GUILayoutGroup* g = GUILayoutUtility::BeginLayoutGroup(style, options, GUILayoutGroup::StaticClass());
    // A new group starts out vertical, so the direction must be set before children are laid out.
    g->isVertical = false;
    // Both tests compare object identity: a separately made empty content is not the shared none
    // and does get a box. The box is drawn before the children, so they appear on top of it.
    if (style != GUIStyle::get_none() || content != GUIContent::get_none())
        GUI::Box(g->rect, content, style);
}
void GUILayout::EndHorizontal()
{
    GUILayoutUtility::EndLayoutGroup();
}
void GUILayout::BeginVertical(Options* options)
{
    BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), options);
}
void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, Options* options)
{
    GUILayoutGroup* g = GUILayoutUtility::BeginLayoutGroup(style, options, GUILayoutGroup::StaticClass());
    g->isVertical = true;
    // Here the style alone decides whether a box is drawn.
    if (style != GUIStyle::get_none())
        GUI::Box(g->rect, content, style);
}
// Neither End call passes a direction, so matching each one with its Begin is up to the caller.
void GUILayout::EndVertical()
{
    GUILayoutUtility::EndLayoutGroup();
}

GUILayoutOption* GUILayout::Width(float width)
{
    return GUILayoutOption::New(GUILayoutOption::Type::fixedWidth, GUILayoutOption::BoxFloat(width));
}
GUILayoutOption* GUILayout::Height(float height)
{
    return GUILayoutOption::New(GUILayoutOption::Type::fixedHeight, GUILayoutOption::BoxFloat(height));
}
// The flag becomes an integer stretch weight, 1 or 0, whereas Width and Height box a float size.
GUILayoutOption* GUILayout::ExpandWidth(bool expand)
{
    return GUILayoutOption::New(GUILayoutOption::Type::stretchWidth, GUILayoutOption::BoxInt(expand ? 1 : 0));
}
GUILayoutOption* GUILayout::ExpandHeight(bool expand)
{
    return GUILayoutOption::New(GUILayoutOption::Type::stretchHeight, GUILayoutOption::BoxInt(expand ? 1 : 0));
}

void GUILayout::Register(brask::ClassBuilder<GUILayout>& c)
{
    c.Name("KestoEngine", "GUILayout", brask::kEngineImage)
        .Method("Space", &GUILayout::Space)
        .Method("FlexibleSpace", &GUILayout::FlexibleSpace)
        .Method("EndHorizontal", &GUILayout::EndHorizontal)
        .Method("EndVertical", &GUILayout::EndVertical)
        .Method("Width", &GUILayout::Width)
        .Method("Height", &GUILayout::Height)
        .Method("ExpandWidth", &GUILayout::ExpandWidth)
        .Method("ExpandHeight", &GUILayout::ExpandHeight);
}
} // namespace KestoEngine
