/*
 * Shows an element's sprite on a child icon and blinks it from the fixed step. SetElement picks
 * the sprite name and arms the blink, and FixedUpdate then counts time and switches until the tick
 * limit disarms it. Awake must have run first, since SetElement uses the icon it finds.
 */
#include "game/battle-ui/CBattleElementSmall.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/CardPanelManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "zunda/UISprite.h"

namespace game
{
void CBattleElementSmall::Awake()
{
    SprIcon = steps::RequiredChild(get_transform(), "Icon")->get_gameObject()->GetComponent<zunda::UISprite>();
    steps::SetActive(SprIcon.Get(), false);
}

void CBattleElementSmall::SetElement(eChElement element)
{
    steps::SetActive(SprIcon.Get(), true);
    m_strIcon = CardPanelManager::GetBattleElement(element);
    SprIcon->set_spriteName(m_strIcon.Get());
    bEnable = true;
    m_fTickTime = 0.0f;
}

void CBattleElementSmall::FixedUpdate()
{
    if (!bEnable)
        return;
    // Reached when SetElement arms an icon whose ticks are already used up: one fixed step
    // restores the plain sprite and disarms it.
    if (m_nTickCount >= c_nMaxTick)
    {
        SprIcon->set_spriteName(m_strIcon.Get());
        bEnable = false;
        m_fTickTime = 0.0f;
        return;
    }
    m_fTickTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fTickTime < c_fTickTime)
        return;
    // The time past 0.08 s is dropped, so with a 0.03 s fixed step a switch comes after 0.09 s.
    m_fTickTime = 0.0f;
    const bool wasOn = bSwitch;
    bSwitch = !bSwitch;
    ++m_nTickCount;
    // The old switch value chooses the sprite, so tick 1 keeps the plain one and tick 2 shows
    // "_s".
    SprIcon->set_spriteName(wasOn ? brask::String::New(m_strIcon->ToUTF8() + "_s") : m_strIcon.Get());
    if (m_nTickCount >= c_nMaxTick)
    {
        SprIcon->set_spriteName(m_strIcon.Get());
        bEnable = false;
        m_fTickTime = 0.0f;
    }
}

void CBattleElementSmall::Register(brask::ClassBuilder<CBattleElementSmall>& c)
{
    using Self = CBattleElementSmall;
    c.Name("", "CBattleElementSmall")
        .Field("bEnable", &Self::bEnable)
        .Field("bSwitch", &Self::bSwitch)
        .Field("m_fTickTime", &Self::m_fTickTime)
        .Field("m_nTickCount", &Self::m_nTickCount)
        .Field("m_strIcon", &Self::m_strIcon)
        .Field("SprIcon", &Self::SprIcon)
        .Method("Awake", &Self::Awake)
        .Method("SetElement", &Self::SetElement)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game
