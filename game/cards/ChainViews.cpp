/*
 * Turns a chain effect into text, colours and icons for the chain screens. The effect's enum name
 * is the shared link: EffectText puts it into a text key, and ShowEffectIcons uses it to find the
 * grid child to light. For a new card the grid needs ClearEffectIcons first and ShowEffectIcons
 * second, as the second only switches icons on.
 */
#include "game/cards/ChainViews.h"

#include "game/cards/CardScreenServices.h"
#include "game/player/InvenCard.h"
#include "game/tables/ChainsRows.gen.h" // EffectDB
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game::chainviews
{
namespace
{
struct EffectColours
{
    eCnEffect effect;
    KestoEngine::Color label;
    KestoEngine::Color outline;
};
constexpr KestoEngine::Color Rgb(int r, int g, int b)
{
    // Channels run from 0 to 255 and alpha is fully opaque; 253 becomes about 0.992.
    return KestoEngine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                              static_cast<float>(b) / 255.0f, 1.0f);
}
// The label and outline colours of each chain effect.
const EffectColours kEffectColours[] = {
    {eCnEffect::AFF, Rgb(253, 88, 139), Rgb(134, 6, 46)},
    {eCnEffect::FRI, Rgb(254, 238, 63), Rgb(116, 60, 10)},
    {eCnEffect::RIV, Rgb(110, 187, 254), Rgb(31, 68, 107)},
    {eCnEffect::FOE, Rgb(216, 101, 254), Rgb(76, 6, 134)},
};

} // namespace

std::string KeyText(const std::string& key)
{
    brask::Ref<brask::String> text = TableHolders::GetText(S(key));
    return text != nullptr ? text->ToUTF8() : key;
}

// "{0}" of the format replaced by the value.
std::string Fill(std::string format, const std::string& value)
{
    // With the value 7, "+{0}%" becomes "+7%"; a later {0} stays, and a format without one comes
    // back unchanged.
    const size_t at = format.find("{0}");
    if (at != std::string::npos)
        format.replace(at, 3, value);
    return format;
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(S(text));
}

// A null onFinished removes the callback of an earlier run. Play comes before Reset so that the
// direction is set when the tween is rewound to its start.
void PlayFromStart(zunda::UITweener* tween, bool forward, zunda::UITweener::OnFinished* onFinished)
{
    if (!brask::IsAlive(tween))
        return;
    tween->onFinished = onFinished;
    tween->Play(forward);
    tween->Reset();
}

void EffectIcon(zunda::UISprite* sprite, eCnEffect effect, bool completed, bool small)
{
    // While the service slot is empty, the sprite keeps the icon it had.
    if (brask::IsAlive(sprite) && CardScreens().chainEffIcon != nullptr)
        sprite->set_spriteName(CardScreens().chainEffIcon(effect, completed, small));
}

void ColourByEffect(zunda::UILabel* label, eCnEffect effect)
{
    if (!brask::IsAlive(label))
        return;
    // An effect outside the table leaves the label's colours as they were.
    for (const EffectColours& colours : kEffectColours)
        if (colours.effect == effect)
        {
            label->set_color(colours.label);
            label->set_effectColor(colours.outline);
        }
}

std::string EffectText(const char* keyFormat, eCnEffect effect)
{
    return KeyText(Fill(keyFormat, EnumName(effect)));
}

void ClearEffectIcons(zunda::UIGrid* grid)
{
    if (!brask::IsAlive(grid))
        return;
    brask::Ref<KestoEngine::Transform> at = grid->get_transform();
    // The grid is not laid out again here; ShowEffectIcons does that once the new icons are on.
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Transform>(at->GetChild(i))->get_gameObject())
            ->SetActive(false);
}

void ShowEffectIcons(zunda::UIGrid* grid, InvenCard* card)
{
    if (!brask::IsAlive(grid) || card == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> at = grid->get_transform();
    if (InvenCard::EffectList* effects = card->get_ChainEffList())
        for (int32_t i = 0; i < effects->get_Count(); ++i)
        {
            EffectDB* effect = effects->get_Item(i).Get();
            const char* name = effect != nullptr ? EnumName(effect->get_Effect_Type()) : nullptr;
            if (name == nullptr)
                continue;
            // An effect without a child of its name is skipped; one listed twice just activates
            // the same child again.
            brask::Ref<KestoEngine::Transform> icon = at->Find(S(name));
            if (icon != nullptr)
                brask::Ref<KestoEngine::GameObject>(icon->get_gameObject())->SetActive(true);
        }
    // Laid out after all the switching, and also when the card has no effect list.
    grid->Reposition();
}
} // namespace game::chainviews
