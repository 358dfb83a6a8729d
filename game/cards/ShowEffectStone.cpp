#include "game/cards/ShowEffectStone.h"

#include "game/ui-widgets/controls/EffectParts.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VornStoneBehaviour.h" // the rune colours
#include "game/tables/ItemsRows.gen.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using effectparts::Child;
using effectparts::SetShown;

} // namespace

void ShowEffectStone::Ctor()
{
    ShowEffectPanel::Ctor();
    m_WidthPerStar = kWidthPerStar;
}

void ShowEffectStone::Start()
{
    if (!m_bStarted)
        StartStars(kWidthPerStar);
}

KestoEngine::Color ShowEffectStone::GetRuneColor(eChElement element)
{
    return VornStoneBehaviour::GetRuneColor(element);
}

void ShowEffectStone::ResetRuneColorsForTests()
{
    VornStoneBehaviour::ResetRuneColorsForTests();
}

void ShowEffectStone::set_StoneInfo(VornStone* value)
{
    m_StoneInfo = value;
    SetShown(get_gameObject(), value != nullptr);
    if (value != nullptr)
        Render();
}

void ShowEffectStone::Render()
{
    brask::Ref<Item> item = m_StoneInfo->get_ItemInfo();
    if (item == nullptr)
    {
        // A stone of an unknown item: nothing to draw but no stars either.
        SetRarityStar(0);
        return;
    }
    if (brask::IsAlive(m_StoneSpr.Get()))
        m_StoneSpr->set_spriteName(item->get_It_Icon_image());
    brask::Ref<brask::String> rune = item->get_It_Icon_word_Name();
    const bool hasRune = rune != nullptr && rune->Length() > 0;
    if (brask::IsAlive(m_RuneSpr.Get()))
    {
        SetShown(m_RuneSpr->get_gameObject(), hasRune);
        if (hasRune)
        {
            m_RuneSpr->set_spriteName(rune.Get());
            m_RuneSpr->set_color(GetRuneColor(item->get_It_Element()));
        }
    }
    if (m_RarityElementObj != nullptr)
    {
        KestoEngine::GameObject* icon = Child(m_RarityElementObj.Get(), "ElementIcon");
        if (zunda::UISprite* sprite = effectparts::TweenOf<zunda::UISprite>(icon); brask::IsAlive(sprite))
            if (ResourceManager* names = ResourceManager::get_Instance(); brask::IsAlive(names))
                sprite->set_spriteName(names->GetElementIconSprName(item->get_It_Element()));
        KestoEngine::GameObject* rarity = Child(m_RarityElementObj.Get(), "RarityLabel");
        if (zunda::UILabel* label = effectparts::TweenOf<zunda::UILabel>(rarity); brask::IsAlive(label))
            label->set_text(services::GetText(item->get_RarityTxtID()));
    }
    SetRarityStar(item->get_It_Value());
}

void ShowEffectStone::SetRarityStar(int32_t rarity)
{
    if (!brask::IsAlive(m_RarityStars.Get()))
        return;
    PrepareStars(rarity, nullptr);
}

void ShowEffectStone::Register(brask::ClassBuilder<ShowEffectStone>& c)
{
    using Self = ShowEffectStone;
    c.Name("", "ShowEffectStone")
        .Constructor(&Self::Ctor)
        .Field("m_StoneSpr", &Self::m_StoneSpr)
        .Field("m_RuneSpr", &Self::m_RuneSpr)
        .Field("m_RarityStars", &Self::m_RarityStars)
        .Field("m_RarityElementObj", &Self::m_RarityElementObj)
        .Field("m_StoneInfo", &Self::m_StoneInfo)
        .Method("Start", &Self::Start)
        .Method("get_StoneInfo", &Self::get_StoneInfo)
        .Method("set_StoneInfo", &Self::set_StoneInfo)
        .Method("SetRarityStar", &Self::SetRarityStar);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShowEffectStoneClasses()
{
    brask::ClassOf<ShowEffectStone>();
}
} // namespace game
