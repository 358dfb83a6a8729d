// The default GUI skin of the built-in resources and the flat colours of its textures.
#include "tools/builders/DefaultSkin.h"

#include <cstring>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/ScriptClasses.h"

namespace builders
{
namespace
{
constexpr SInt32 kSkinPathID = 11000;
// Each texture is one flat colour, so 4 × 4 = 16 pixels show as much as a larger image would.
constexpr int kSkinTextureSide = 4;
// The text colour of the skin's controls.
const ColorRGBAf kText(0.9F, 0.9F, 0.9F, 1.0F);

// One row of the colour table. The name is the lookup key and is compared whole, so case, spaces
// and the folder prefix all count.
struct SkinTexture
{
    const char* name;
    ColorRGBAf colour;
};
// Rows are found by name, so their order has no effect. A name missing here raises no error: its
// texture is filled with opaque black. Button, toggle and slider thumb share one orange for their
// active state, (0.85, 0.5, 0.15).
const SkinTexture kSkinTextures[] = {
    {"GameSkin/box.png", {0.25F, 0.25F, 0.28F, 0.85F}},
    {"GameSkin/button active.png", {0.85F, 0.5F, 0.15F, 1.0F}},
    {"GameSkin/button hover.png", {0.4F, 0.5F, 0.7F, 1.0F}},
    {"GameSkin/button on hover.png", {0.35F, 0.7F, 0.4F, 1.0F}},
    {"GameSkin/button on.png", {0.25F, 0.6F, 0.3F, 1.0F}},
    {"GameSkin/button.png", {0.3F, 0.35F, 0.55F, 1.0F}},
    {"GameSkin/horizontal scrollbar thumb.png", {0.55F, 0.55F, 0.6F, 1.0F}},
    {"GameSkin/horizontal scrollbar.png", {0.2F, 0.2F, 0.22F, 1.0F}},
    {"GameSkin/horizontalslider.png", {0.2F, 0.2F, 0.22F, 1.0F}},
    {"GameSkin/slider thumb active.png", {0.85F, 0.5F, 0.15F, 1.0F}},
    {"GameSkin/slider thumb.png", {0.55F, 0.55F, 0.6F, 1.0F}},
    {"GameSkin/slidert humb hover.png", {0.65F, 0.65F, 0.7F, 1.0F}},
    {"GameSkin/toggle active.png", {0.85F, 0.5F, 0.15F, 1.0F}},
    {"GameSkin/toggle hover.png", {0.4F, 0.5F, 0.7F, 1.0F}},
    {"GameSkin/toggle on hover.png", {0.35F, 0.7F, 0.4F, 1.0F}},
    {"GameSkin/toggle on.png", {0.25F, 0.6F, 0.3F, 1.0F}},
    {"GameSkin/toggle on active.png", {0.85F, 0.6F, 0.25F, 1.0F}},
    {"GameSkin/toggle.png", {0.3F, 0.35F, 0.55F, 1.0F}},
    {"GameSkin/vertical scrollbar thumb.png", {0.55F, 0.55F, 0.6F, 1.0F}},
    {"GameSkin/vertical scrollbar.png", {0.2F, 0.2F, 0.22F, 1.0F}},
    {"GameSkin/verticalslider.png", {0.2F, 0.2F, 0.22F, 1.0F}},
    {"GameSkin/window on.png", {0.18F, 0.2F, 0.3F, 1.0F}},
    {"GameSkin/window.png", {0.12F, 0.14F, 0.2F, 1.0F}},
    {"GameSkin/textfield.png", {0.1F, 0.1F, 0.1F, 1.0F}},
    {"GameSkin/textfield on.png", {0.15F, 0.15F, 0.2F, 1.0F}},
    {"GameSkin/textfield hover.png", {0.12F, 0.12F, 0.15F, 1.0F}},
};

namespace K = KestoEngine;

// The build's skin texture of that name, as a script handle; null when the build has none.
K::Texture2D* SkinTextureHandle(FileBuild& build, const char* name)
{
    // Takes the first texture whose name matches; objects of other types fail the cast and are
    // passed over. The walk is repeated for each texture a style names.
    for (const auto& [pathID, object] : build.Objects())
        if (auto* texture = dynamic_cast<Texture2D*>(object);
            texture != nullptr && texture->GetName() == std::string(name))
            return reinterpret_cast<K::Texture2D*>(Scripting::ScriptingWrapperFor(texture));
    return nullptr;
}

// What a style sets beyond the defaults below. The five texture names come first so that a spec
// can be written as a positional list: normal, hover, active, onNormal, onHover. Reordering them
// would silently move textures to other states. A nullptr skips a state, as in the window spec,
// whose fourth entry is its onNormal texture.
struct StyleSpec
{
    const char* normal = nullptr;
    const char* hover = nullptr;
    const char* active = nullptr;
    const char* onNormal = nullptr;
    const char* onHover = nullptr;
    RectOffset border, padding, margin;
    int alignment = 0;
    bool wordWrap = false;
    float fixedWidth = 0, fixedHeight = 0;
    bool stretchWidth = true;
    float contentOffsetY = 0;
    ColorRGBAf text = kText;
};

// Turns a spec into a new script-side style. Backgrounds and text colours go through the script
// properties of each state, while the layout values are written straight into the native style
// behind it.
K::GUIStyle* MakeStyle(FileBuild& build, const StyleSpec& spec)
{
    K::GUIStyle* style = K::GUIStyle::New();
    const std::pair<const char*, K::GUIStyleState*> states[] = {
        {spec.normal, style->get_normal()},   {spec.hover, style->get_hover()},
        {spec.active, style->get_active()},   {spec.onNormal, style->get_onNormal()},
        {spec.onHover, style->get_onHover()},
    };
    for (const auto& [texture, state] : states)
    {
        // A state without a texture name keeps the background it was created with. A name the
        // build does not have sets a null background instead, with no error.
        if (texture != nullptr)
            state->set_background(SkinTextureHandle(build, texture));
        // Outside the condition on purpose of the text: all five states get the colour, so a
        // label, which names no texture, still has it.
        state->set_textColor(K::Color(spec.text.r, spec.text.g, spec.text.b, spec.text.a));
    }
    ::GUIStyle& native = *reinterpret_cast<::GUIStyle*>(style->m_Ptr);
    // The leading :: picks the engine's own GUIStyle; K::GUIStyle is only the script object whose
    // m_Ptr leads to it. Writes from here on change the style that the script object already
    // refers to.
    native.m_Border = spec.border;
    native.m_Padding = spec.padding;
    native.m_Margin = spec.margin;
    native.m_Alignment = spec.alignment;
    native.m_WordWrap = spec.wordWrap;
    native.m_FixedWidth = spec.fixedWidth;
    native.m_FixedHeight = spec.fixedHeight;
    native.m_StretchWidth = spec.stretchWidth;
    native.m_ContentOffset = Vector2f(0.0F, spec.contentOffsetY);
    return style;
}

// The order is left, right, top, bottom, so Edges(8, 8, 20, 5) means 20 at the top and 5 at the
// bottom.
RectOffset Edges(int left, int right, int top, int bottom)
{
    RectOffset o;
    o.left = left;
    o.right = right;
    o.top = top;
    o.bottom = bottom;
    return o;
}
} // namespace

ColorRGBAf DefaultSkinTextureColour(const std::string& name)
{
    for (const SkinTexture& t : kSkinTextures)
        if (name == t.name)
            return t.colour;
    return ColorRGBAf(0.0F, 0.0F, 0.0F, 1.0F);
}

void FillDefaultSkinTexture(Texture2D& texture)
{
    // The storage has to exist before pixels can be set; when it cannot be made, the texture gets
    // neither wrap mode nor colour.
    if (!texture.InitTexture(kSkinTextureSide, kSkinTextureSide, kTexFormatRGBA32, 0, 1))
        return;
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    // The colour is looked up by the texture's own name, so the name must be set before this
    // function is called.
    const ColorRGBAf colour = DefaultSkinTextureColour(texture.GetName());
    for (int y = 0; y < kSkinTextureSide; ++y)
        for (int x = 0; x < kSkinTextureSide; ++x)
            texture.SetPixel(0, x, y, colour);
}

void BuildDefaultSkin(FileBuild& build, MonoScript* script)
{
    if (script == nullptr || brask_domain_get() == nullptr)
        return;
    // The transfer is installed and the script rebuilt from the GUISkin class before the object is
    // produced and given that script.
    InstallZedaDurerurodTransfer();
    ScriptingClass* klass = ScriptClassOf<K::GUISkin>();
    script->Rebuild(klass);
    auto* behaviour = build.Produce<ZedaDurerurod>(kSkinPathID);
    behaviour->SetName("GameSkin");
    behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
    // The cast relies on the script having been rebuilt from K::GUISkin above; with another class
    // the field writes below would land in the wrong object layout.
    auto* skin = reinterpret_cast<K::GUISkin*>(behaviour->GetInstance());
    if (skin == nullptr)
        return;

    // Alignments: 0 upper left, 1 upper centre, 4 middle centre.
    StyleSpec box{"GameSkin/box.png"};
    box.border = Edges(6, 6, 6, 6), box.padding = Edges(6, 6, 4, 4), box.margin = Edges(4, 4, 4, 4);
    box.alignment = 1;
    StyleSpec button{"GameSkin/button.png", "GameSkin/button hover.png", "GameSkin/button active.png",
                     "GameSkin/button on.png", "GameSkin/button on hover.png"};
    button.border = Edges(6, 6, 6, 6), button.padding = Edges(8, 8, 4, 4), button.margin = Edges(4, 4, 4, 4);
    button.alignment = 4;
    StyleSpec toggle{"GameSkin/toggle.png", "GameSkin/toggle hover.png", "GameSkin/toggle active.png",
                     "GameSkin/toggle on.png", "GameSkin/toggle on hover.png"};
    // The left border keeps 14 pixels unstretched for the tick box, and the left padding of 15
    // starts the caption one pixel after it.
    toggle.border = Edges(14, 0, 14, 0), toggle.padding = Edges(15, 0, 3, 0), toggle.margin = Edges(4, 4, 4, 4);
    StyleSpec label;
    label.padding = Edges(6, 6, 4, 4), label.margin = Edges(4, 4, 4, 4);
    StyleSpec window{"GameSkin/window.png", nullptr, nullptr, "GameSkin/window on.png"};
    // The top padding of 20 keeps the contents below the title bar. The title itself is moved up
    // by 18, so it starts 20 - 18 = 2 pixels below the window's top edge.
    window.border = Edges(8, 8, 18, 8), window.padding = Edges(8, 8, 20, 5), window.alignment = 1;
    window.contentOffsetY = -18, window.text = ColorRGBAf(1, 1, 1, 1);
    StyleSpec field{"GameSkin/textfield.png", "GameSkin/textfield hover.png", nullptr, "GameSkin/textfield on.png"};
    field.border = Edges(3, 3, 3, 3), field.padding = Edges(3, 3, 3, 3), field.margin = Edges(4, 4, 4, 4);
    // The copy is taken after the field is complete, so a change to the field's values above
    // reaches the text area too; only the wrapping differs.
    StyleSpec area = field;
    area.wordWrap = true;
    StyleSpec hSlider{"GameSkin/horizontalslider.png"};
    // The height of 12 equals that of the thumb below, so the thumb covers the track from top to
    // bottom.
    hSlider.border = Edges(3, 3, 0, 0), hSlider.margin = Edges(4, 4, 4, 4), hSlider.fixedHeight = 12;
    StyleSpec hThumb{"GameSkin/slider thumb.png", "GameSkin/slidert humb hover.png",
                     "GameSkin/slider thumb active.png"};
    hThumb.fixedWidth = 10, hThumb.fixedHeight = 12;
    StyleSpec vSlider{"GameSkin/verticalslider.png"};
    vSlider.border = Edges(0, 0, 3, 3), vSlider.margin = Edges(4, 4, 4, 4), vSlider.fixedWidth = 12;
    vSlider.stretchWidth = false;
    // Same textures as the horizontal thumb with the sides exchanged: 10 × 12 becomes 12 × 10, its
    // width matching the vertical track's 12.
    StyleSpec vThumb = hThumb;
    vThumb.fixedWidth = 12, vThumb.fixedHeight = 10;
    StyleSpec hBar{"GameSkin/horizontal scrollbar.png"};
    hBar.border = Edges(9, 9, 0, 0), hBar.margin = Edges(4, 4, 1, 4), hBar.fixedHeight = 15;
    StyleSpec hBarThumb{"GameSkin/horizontal scrollbar thumb.png"};
    hBarThumb.border = Edges(6, 6, 6, 6), hBarThumb.padding = Edges(6, 6, 0, 0), hBarThumb.fixedHeight = 13;
    StyleSpec vBar{"GameSkin/vertical scrollbar.png"};
    // Mirrors the horizontal bar: the borders of 9 move to top and bottom, the margin of 1 from
    // the top to the left, and the fixed 15 from height to width.
    vBar.border = Edges(0, 0, 9, 9), vBar.margin = Edges(1, 4, 4, 4), vBar.fixedWidth = 15, vBar.stretchWidth = false;
    StyleSpec vBarThumb{"GameSkin/vertical scrollbar thumb.png"};
    vBarThumb.border = Edges(6, 6, 6, 6), vBarThumb.padding = Edges(0, 0, 6, 6), vBarThumb.fixedWidth = 15;
    const StyleSpec arrow; // the scrollbars have no arrow buttons

    // The textures must be in the build by now, since each call looks its backgrounds up at once.
    // Each call also makes a separate style object, so no two controls share one.
    skin->m_box = MakeStyle(build, box);
    skin->m_button = MakeStyle(build, button);
    skin->m_toggle = MakeStyle(build, toggle);
    skin->m_label = MakeStyle(build, label);
    skin->m_textField = MakeStyle(build, field);
    skin->m_textArea = MakeStyle(build, area);
    skin->m_window = MakeStyle(build, window);
    skin->m_horizontalSlider = MakeStyle(build, hSlider);
    skin->m_horizontalSliderThumb = MakeStyle(build, hThumb);
    skin->m_verticalSlider = MakeStyle(build, vSlider);
    skin->m_verticalSliderThumb = MakeStyle(build, vThumb);
    skin->m_horizontalScrollbar = MakeStyle(build, hBar);
    skin->m_horizontalScrollbarThumb = MakeStyle(build, hBarThumb);
    // Built from the empty spec, the arrow styles have no background and no fixed size, but the
    // fields still hold a style and not null.
    skin->m_horizontalScrollbarLeftButton = MakeStyle(build, arrow);
    skin->m_horizontalScrollbarRightButton = MakeStyle(build, arrow);
    skin->m_verticalScrollbar = MakeStyle(build, vBar);
    skin->m_verticalScrollbarThumb = MakeStyle(build, vBarThumb);
    skin->m_verticalScrollbarUpButton = MakeStyle(build, arrow);
    skin->m_verticalScrollbarDownButton = MakeStyle(build, arrow);
    skin->m_ScrollView = MakeStyle(build, StyleSpec{});
    // An array of length zero, so code that walks the custom styles finds an array and not null.
    skin->m_CustomStyles = brask::Array<brask::Ref<K::GUIStyle>>::New(0);
}
} // namespace builders
