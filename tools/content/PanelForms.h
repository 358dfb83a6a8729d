#pragma once
// The screens' rounded panel ("panel", rims of 12 pixels) and its forms with narrower rims: a
// sliced sprite draws its rims whole, so a widget thinner than two of them would be drawn past its
// rectangle; it takes the form of the widest rims that fit instead.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace content
{
constexpr int kPanelRim = 12;

struct SmallPanelForm
{
    const char* name;
    int border;
};
inline constexpr SmallPanelForm kSmallPanels[] = {{"panel_r8", 8}, {"panel_r4", 4}, {"panel_r2", 2}};

// The rounded panel's picture for a widget of that size.
inline const char* PanelFor(float width, float height)
{
    const float thinnest = std::min(std::fabs(width), std::fabs(height));
    if (thinnest >= 2.0f * static_cast<float>(kPanelRim))
        return "panel";
    for (const SmallPanelForm& form : kSmallPanels)
        if (thinnest >= 2.0f * static_cast<float>(form.border))
            return form.name;
    return kSmallPanels[std::size(kSmallPanels) - 1].name;
}

inline bool IsSmallPanel(const char* name)
{
    return std::any_of(std::begin(kSmallPanels), std::end(kSmallPanels),
                       [name](const SmallPanelForm& form) { return std::strcmp(name, form.name) == 0; });
}

// A "panel" sprite drawn `width` x `height` given the form that fits, where its atlas has it (the
// screens' atlas; a test's own atlas keeps the panel as it is).
inline void FitPanel(zunda::UISprite* sprite, float width, float height)
{
    zunda::UIAtlas* atlas = sprite->mAtlas.Get();
    if (atlas == nullptr || sprite->mSpriteName.Get() == nullptr || sprite->mSpriteName->ToUTF8() != "panel")
        return;
    brask::String* form = brask::String::New(PanelFor(width, height));
    if (atlas->GetSprite(form) != nullptr)
        sprite->mSpriteName = form;
}
} // namespace content
