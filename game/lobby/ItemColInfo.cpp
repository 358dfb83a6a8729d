/*
 * Binds one collection slot to an item: setting the item feeds the stone view and, for the glowing
 * rarity, starts a glow whose finish schedules its own restart. A tap hands the stored item to a
 * delegate that is set separately from it. Until both are there, a tap does nothing.
 */
#include "game/lobby/ItemColInfo.h"

#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISprite.h"

namespace game
{
void ItemColInfo::set_ItemInfo(Item* value)
{
    // Stored ahead of the early returns, so a slot without a living stone view still has its item
    // for a tap.
    m_Item = value;
    if (!brask::IsAlive(m_VornStone.Get()))
        return;
    if (value == nullptr)
    {
        m_VornStone->set_StoneInfo(nullptr);
        return;
    }
    m_VornStone->set_StoneInfo(VornStone::New(0, value->get_Key(), 1, false));
    if (value->get_It_rare() != kGlowRarity || !brask::IsAlive(m_GlowAni.Get()))
        return;
    m_GlowAni->set_enabled(true);
    zunda::UISprite* glow =
        brask::Ref<KestoEngine::GameObject>(m_GlowAni->get_gameObject())->GetComponent<zunda::UISprite>();
    if (brask::IsAlive(glow))
        glow->set_alpha(kGlowAlpha);
    // The handler is bound by name, so this string must match the one registered for ReplayGlow.
    // Each finish leads there, and its delayed Reset after kGlowRest closes the loop.
    m_GlowAni->set_OnFinished(boxes::ActionOf(this, StaticClass(), "ReplayGlow"));
}

void ItemColInfo::ReplayGlow()
{
    if (brask::IsAlive(m_GlowAni.Get()))
        m_GlowAni->Invoke(brask::String::New("Reset"), kGlowRest);
}

void ItemColInfo::OnClickItemCollection()
{
    if (m_PopupOpenAction == nullptr || m_Item == nullptr)
        return;
    brask::InvokeDelegate<void, Item*>(m_PopupOpenAction.Get(), m_Item.Get());
}

void ItemColInfo::Register(brask::ClassBuilder<ItemColInfo>& c)
{
    using Self = ItemColInfo;
    c.Name("", "ItemColInfo")
        .Field("m_VornStone", &Self::m_VornStone)
        .Field("m_GlowAni", &Self::m_GlowAni)
        .Field("m_Item", &Self::m_Item)
        .Field("m_PopupOpenAction", &Self::m_PopupOpenAction)
        .Method("get_ItemInfo", &Self::get_ItemInfo)
        .Method("set_ItemInfo", &Self::set_ItemInfo)
        .Method("OnClickItemCollection", &Self::OnClickItemCollection)
        .Method("ReplayGlow", &Self::ReplayGlow);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterItemColInfoClasses()
{
    brask::ClassOf<ItemColInfo>();
}
} // namespace game
