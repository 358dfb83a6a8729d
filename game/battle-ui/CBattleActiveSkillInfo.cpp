/*
 * Fills the skill box from a card and slides it in or out. To show it, SetShow first checks the
 * card, its data and its active skill; if one is missing it returns before touching anything, so
 * the box stays as it was. Hiding ignores the card.
 */
#include "game/player/HeldCards.h"
#include "game/battle-ui/CBattleActiveSkillInfo.h"

#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CBattleActiveSkillInfo::SetShow(bool bShow, Card* CardInfo)
{
    brask::Ref<zunda::TweenPosition> slide = TwPos;
    if (!bShow)
    {
        // A box still sliding in stays; one that has moved at all slides back.
        if (slide->get_enabled())
            return;
        // A factor of 0 means the box is already at its start and has nothing to slide back; a
        // fully open one stands at 1 and plays in reverse.
        if (slide->get_tweenFactor() > 0.0f)
            slide->Play(false);
        return;
    }
    if (CardInfo == nullptr)
        return;
    InvenCard* card = RawOf(CardInfo->data);
    Skill* skill = card != nullptr ? card->get_ActiveSkill() : nullptr;
    if (skill == nullptr)
        return;
    slide->Play(true);
    ResourceManager* resources = ResourceManager::get_Instance();
    resources->SetSkillIconSpr(SprIcon.Get(), skill->get_Sk_icon());
    // The effect list may be null or empty. Then first is null, and kind falls back to the enum's
    // zero value for the icon lookup.
    SkEffectInfo* first = skill->get_SkEffectInfoList() != nullptr && skill->get_SkEffectInfoList()->Length() > 0
                              ? skill->get_SkEffectInfoList()->Data()[0].Get()
                              : nullptr;
    const eSKEFFECT kind = first != nullptr ? static_cast<eSKEFFECT>(first->get_Sk_Effect()) : eSKEFFECT{};
    SprEff->set_spriteName(resources->GetBuffIconName(kind));
    SprCap->set_spriteName(brask::String::New(CardInfo->IsUserPlayerCard() ? c_strCapUser : c_strCapRival));
    // The description is built from the card's level and main skill level, so two cards with the
    // same skill can show different text.
    LabelDec->set_text(skill->GetDescStr(card->get_Lv(), card->get_MainSkLv()));
}

void CBattleActiveSkillInfo::Register(brask::ClassBuilder<CBattleActiveSkillInfo>& c)
{
    using Self = CBattleActiveSkillInfo;
    c.Name("", "CBattleActiveSkillInfo")
        .Field("TwPos", &Self::TwPos)
        .Field("SprIcon", &Self::SprIcon)
        .Field("SprEff", &Self::SprEff)
        .Field("LabelDec", &Self::LabelDec)
        .Field("SprCap", &Self::SprCap)
        .Method("SetShow", &Self::SetShow);
}
} // namespace game
