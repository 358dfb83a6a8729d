/*
 * Turns a rarity number into visible and hidden star sprites and runs the effect star laid over
 * one of them. SetValue decides the whole row from scratch and ends any running effect; StartEff
 * then hides a single star and puts the effect in its place, so a later SetValue is what brings
 * that star back. Alpha works apart from both, over a widget list gathered on first use and kept
 * from then on.
 */
#include "game/cards/RarityStarsBehaviour.h"

#include "game/cards/CardScreenServices.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* StarName(bool isBig, int32_t evolStep)
{
    // The sprite name comes from a hook that may be unset, in which case the stars get an empty
    // name.
    if (CardScreens().starSpriteName == nullptr)
        return brask::String::New("");
    return CardScreens().starSpriteName(isBig, evolStep);
}

void Show(zunda::UIWidget* widget, bool shown)
{
    if (brask::IsAlive(widget))
        brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->SetActive(shown);
}
} // namespace

void RarityStarsBehaviour::SetValue(int32_t value, int32_t evolStep)
{
    // One name serves all the small stars, so it is fetched once and held for both branches.
    brask::Ref<brask::String> small = StarName(false, evolStep);
    const int32_t count = m_Stars != nullptr ? m_Stars->get_Count() : 0;
    if (value >= 5)
    {
        if (m_BigStar != nullptr)
        {
            m_BigStar->set_spriteName(StarName(true, evolStep));
            Show(m_BigStar.Get(), true);
        }
        // Slot 0 gives way to the big star, so it is hidden and the loop starts at 1.
        if (count > 0)
            Show(m_Stars->get_Item(0).Get(), false);
        for (int32_t i = 1; i < count; ++i)
        {
            zunda::UISprite* star = m_Stars->get_Item(i).Get();
            if (!brask::IsAlive(star))
                continue;
            star->set_spriteName(small.Get());
            // The big star counts for five, leaving value - 5 small ones from slot 1: value 7
            // shows slots 1 and 2, value 5 shows none.
            Show(star, i < value - 4);
        }
    }
    else
    {
        Show(m_BigStar.Get(), false);
        for (int32_t i = 0; i < count; ++i)
        {
            zunda::UISprite* star = m_Stars->get_Item(i).Get();
            if (!brask::IsAlive(star))
                continue;
            star->set_spriteName(small.Get());
            Show(star, i < value);
        }
    }
    StopEff();
}

// Ends the effect without showing the star that StartEff hid; SetValue does that, as it sets every
// living star's visibility before calling here.
void RarityStarsBehaviour::StopEff()
{
    if (m_StarEff == nullptr)
        return;
    m_StarEff->set_enabled(false);
    m_StarEff->set_alpha(0.0f);
    brask::Ref<KestoEngine::GameObject>(m_StarEff->get_gameObject())->SetActive(false);
}

void RarityStarsBehaviour::StartEff(int32_t idx)
{
    if (m_StarEff == nullptr)
        return;
    zunda::UISprite* target = nullptr;
    if (idx == 4)
        target = m_BigStar.Get();
    else
    {
        // The index counts stars from zero, matching SetValue's layout: 0 to 3 are slots 0 to 3, 4
        // is the big star, and 5 is slot 1, the sixth star.
        const int32_t i = idx > 4 ? idx - 4 : idx;
        if (m_Stars != nullptr && i >= 0 && i < m_Stars->get_Count())
            target = m_Stars->get_Item(i).Get();
    }
    // With no living star at the index, nothing is touched and an effect already running goes on.
    if (!brask::IsAlive(target))
        return;
    brask::Ref<KestoEngine::GameObject> effObj = m_StarEff->get_gameObject();
    if (zunda::UISprite* effSprite = effObj->GetComponent<zunda::UISprite>())
    {
        effSprite->set_spriteName(target->get_spriteName());
        effSprite->set_depth(target->get_depth());
    }
    brask::Ref<KestoEngine::Transform> from = target->get_transform();
    brask::Ref<KestoEngine::Transform> to = effObj->get_transform();
    // Scale and position are copied as local values, so the effect covers the star only while both
    // have the same parent space.
    to->set_localScale(from->get_localScale());
    to->set_localPosition(from->get_localPosition());
    Show(target, false);
    effObj->SetActive(true);
    m_StarEff->Reset();
    m_StarEff->set_enabled(true);
    m_StarEff->Play(true);
}

// Replaces the list on each call. Widgets added under the row after the first Alpha access are
// left out of fades until this runs again.
void RarityStarsBehaviour::ConstructWidgetList()
{
    m_Widgets = WidgetList::New();
    brask::Ref<brask::Array<brask::Ref<zunda::UIWidget>>> widgets =
        brask::Ref<KestoEngine::GameObject>(get_gameObject())->GetComponentsInChildren<zunda::UIWidget>(true);
    for (int32_t i = 0; i < static_cast<int32_t>(widgets->Length()); ++i)
        m_Widgets->Add((*widgets)[i]);
}

float RarityStarsBehaviour::get_Alpha()
{
    if (m_Widgets == nullptr)
        ConstructWidgetList();
    return m_Widgets->get_Count() > 0 ? m_Widgets->get_Item(0)->get_alpha() : 0.0f;
}

void RarityStarsBehaviour::set_Alpha(float value)
{
    if (m_Widgets == nullptr)
        ConstructWidgetList();
    // Destroyed widgets stay in the cached list, so each one is checked before it is written.
    for (int32_t i = 0; i < m_Widgets->get_Count(); ++i)
        if (brask::IsAlive(m_Widgets->get_Item(i).Get()))
            m_Widgets->get_Item(i)->set_alpha(value);
}

void RarityStarsBehaviour::Register(brask::ClassBuilder<RarityStarsBehaviour>& c)
{
    using Self = RarityStarsBehaviour;
    c.Name("", "RarityStarsBehaviour")
        .Field("m_Stars", &Self::m_Stars)
        .Field("m_BigStar", &Self::m_BigStar)
        .Field("m_StarEff", &Self::m_StarEff)
        .Field("m_Widgets", &Self::m_Widgets, BRASK_FIELD_PRIVATE)
        .Method("SetValue", &Self::SetValue)
        .Method("StartEff", &Self::StartEff)
        .Method("StopEff", &Self::StopEff)
        .Method("ConstructWidgetList", &Self::ConstructWidgetList)
        .Method("get_Alpha", &Self::get_Alpha)
        .Method("set_Alpha", &Self::set_Alpha);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRarityStarsBehaviourClasses()
{
    brask::ClassOf<RarityStarsBehaviour>();
}
} // namespace game
