/*
 * Fills a buff icon from a live skill effect through steps that the compact and the detailed entry
 * share. BeginFill blanks the counts and sets the mark, FormOf picks one of the icon forms,
 * ShowIcon switches the sprites to that form, and FinishFill writes the counts and may restart the
 * fades. The steps have to run in that order, because FinishFill writes counts only in some cases
 * and relies on the labels being blank. The widgets travel as raw pointers in BuffIconParts, and a
 * missing widget is skipped, so a prefab may leave some of them out.
 */
#include "game/battle-ui/BattleBuffSkillIcon.h"

#include <string>

#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace bufficon
{
namespace
{
void Show(zunda::UISprite* sprite, bool shown)
{
    if (sprite != nullptr)
        sprite->get_gameObject()->SetActive(shown);
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->set_text(brask::String::New(text));
}

// Rewinds the alpha tween on the widget's object and starts it again from factor 0. A missing
// widget or an object without such a tween is passed over.
void RestartFade(KestoEngine::Component* part)
{
    if (part == nullptr)
        return;
    if (auto* fade = part->get_gameObject()->GetComponent<zunda::TweenAlpha>())
    {
        fade->Reset();
        fade->set_tweenFactor(0.0f);
        fade->set_enabled(true);
    }
}

ResourceManager* Resources()
{
    return ResourceManager::get_Instance();
}
} // namespace

// Follows the effect to its owner card, that card's held data and the skill held under the
// effect's id. A gap anywhere in this chain gives null, which FormOf reads as "not the owner's own
// skill".
Skill* OwnerSkillOf(SKCardEffect* effect)
{
    Card* owner = effect != nullptr ? effect->EffectOwnCard.Get() : nullptr;
    InvenCard* held = owner != nullptr ? RawOf(owner->data) : nullptr;
    return held != nullptr ? held->GetHaveSkill(effect->SkillId) : nullptr;
}

BuffIconForm FormOf(SKCardEffect* effect, Skill* skill)
{
    // Tested first, so the other forms guarantee a skill row and ShowIcon can read the skill's
    // icon without a null check.
    if (skill == nullptr)
        return BuffIconForm::None;
    // Ownership is tested before the type, so a system or item skill held by the owner card gets
    // OwnSkill and not System or Item.
    if (OwnerSkillOf(effect) != nullptr)
        return BuffIconForm::OwnSkill;
    if (skill->get_Sk_Type() == eSkType::system)
        return BuffIconForm::System;
    if (skill->get_Sk_Type() == eSkType::item)
        return BuffIconForm::Item;
    return BuffIconForm::Skill;
}

// A count of 2 with a maximum of 5 gives "2[C4C4C4]/5".
brask::String* ActiveCountText(int32_t count, int32_t max)
{
    return brask::String::New(FormatValues(c_strActiveCountColor, count, max));
}

bool BeginFill(const BuffIconParts& parts, SKCardEffect* effect)
{
    // An icon object is reused for different effects. Without this, an effect that has no counts
    // would keep showing those of the effect before it.
    SetText(parts.LabelAddCount, "");
    SetText(parts.LabelActiveCount, "");
    const bool bBuff = BattleSkillManager::IsSkillEffectBuff(effect->eSkillEffect);
    if (parts.SprBuffIcon != nullptr)
        parts.SprBuffIcon->set_spriteName(Resources()->GetBuffIconName(effect->eSkillEffect));
    return bBuff;
}

void ShowIcon(const BuffIconParts& parts, BuffIconForm form, SKCardEffect* effect, Skill* skill)
{
    // The framed background and the skill sprite go together for both skill forms. All four
    // sprites are set on every call, so a sprite left on by an earlier form is switched off; None
    // hides them all.
    const bool skillIcon = form == BuffIconForm::OwnSkill || form == BuffIconForm::Skill;
    Show(parts.SprBG, skillIcon);
    Show(parts.SprSkillIcon, skillIcon);
    Show(parts.SprSystemIcon, form == BuffIconForm::System);
    Show(parts.SprItemIcon, form == BuffIconForm::Item);
    switch (form)
    {
        case BuffIconForm::OwnSkill:
        case BuffIconForm::Skill:
            if (parts.SprSkillIcon != nullptr)
                Resources()->SetSkillIconSpr(parts.SprSkillIcon, skill->get_Sk_icon());
            break;
        case BuffIconForm::System:
            if (zunda::UISprite* icon = parts.SprSystemIcon)
            {
                Resources()->SetSkillIconSpr(icon, skill->get_Sk_icon());
                icon->MakePixelPerfect();
                icon->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.1f));
            }
            break;
        case BuffIconForm::Item:
            // A missing item row leaves the sprite as it was.
            if (Item* item = TableHolders::GetItem(effect->ItemID); item != nullptr && parts.SprItemIcon != nullptr)
                parts.SprItemIcon->set_spriteName(item->get_It_Icon_image());
            break;
        case BuffIconForm::None: break;
    }
}

void FinishFill(const BuffIconParts& parts, SKCardEffect* effect, Skill* skill, bool bBuff, bool realtime)
{
    // Leaves before the fades as well, so an effect without a skill row keeps the blank counts
    // from BeginFill and no fade restarts.
    if (skill == nullptr)
        return;
    if (skill->get_Sk_skill_addon() == 1 && parts.LabelAddCount != nullptr)
    {
        parts.LabelAddCount->set_effectColor(Resources()->GetBuffTypeOutLineColor(bBuff));
        SetText(parts.LabelAddCount, std::to_string(effect->AddOnCount));
    }
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // The activation count appears for skills that the manager reports as count-maintained or
    // count-executed. Without a manager the label stays blank.
    if (skills != nullptr &&
        (skills->IsEffectActiveCountMaintainSkill(skill) || skills->IsEffectActiveCountExecuteSkill(skill)) &&
        parts.LabelActiveCount != nullptr)
        parts.LabelActiveCount->set_text(ActiveCountText(effect->EffectCount, skill->get_Sk_Count()));
    // A live refresh comes again and again while the popup is open; restarting the fades on each
    // one would hold them at their beginning.
    if (!realtime)
    {
        RestartFade(parts.SprBuffIcon);
        RestartFade(parts.LabelAddCount);
        RestartFade(parts.LabelActiveCount);
    }
}
} // namespace bufficon

BuffIconParts BattleBuffSkillIcon::Parts()
{
    // The values are matched by position with the members of BuffIconParts. Five neighbours share
    // one type, so a swapped pair would still compile and put an icon on the wrong sprite.
    return {SprBG.Get(),         SprBuffIcon.Get(),   SprSkillIcon.Get(),    SprItemIcon.Get(),
            SprSystemIcon.Get(), LabelAddCount.Get(), LabelActiveCount.Get()};
}

void BattleBuffSkillIcon::SetBattleBuffSkillIcon(SKCardEffect* CardEffectInfo, bool realtime)
{
    // A null effect changes nothing, so the icon keeps its former look; hiding it is left to the
    // caller.
    if (CardEffectInfo == nullptr)
        return;
    const BuffIconParts parts = Parts();
    Skill* skill = TableHolders::GetSkill(CardEffectInfo->SkillId);
    const bool bBuff = bufficon::BeginFill(parts, CardEffectInfo);
    bufficon::ShowIcon(parts, bufficon::FormOf(CardEffectInfo, skill), CardEffectInfo, skill);
    bufficon::FinishFill(parts, CardEffectInfo, skill, bBuff, realtime);
}

void BattleBuffSkillIcon::Register(brask::ClassBuilder<BattleBuffSkillIcon>& c)
{
    using Self = BattleBuffSkillIcon;
    c.Name("", "BattleBuffSkillIcon")
        .Field("SprBG", &Self::SprBG)
        .Field("SprBuffIcon", &Self::SprBuffIcon)
        .Field("SprSkillIcon", &Self::SprSkillIcon)
        .Field("SprItemIcon", &Self::SprItemIcon)
        .Field("SprSystemIcon", &Self::SprSystemIcon)
        .Field("LabelAddCount", &Self::LabelAddCount)
        .Field("LabelActiveCount", &Self::LabelActiveCount)
        .Method("SetBattleBuffSkillIcon", &Self::SetBattleBuffSkillIcon);
}
} // namespace game
