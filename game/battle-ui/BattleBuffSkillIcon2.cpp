/*
 * Fills the detailed entry of a skill effect, adding a name and a description to the icon, mark
 * and counts made by the shared bufficon steps. The icon form decides which skill row governs the
 * description, and that row's buff check decides between live values and the levels stored in the
 * effect. Live values are computed into an array field and handed to the skill's text builder.
 * Name and description are written on each fill, if only as empty text, so a reused entry doesn't
 * keep words from another effect.
 */
#include "game/battle-ui/BattleBuffSkillIcon2.h"

#include "game/match/Card.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The description builder is called with elements 0 to 4, so the array must hold at least five
// values.
constexpr int kEffectValues = 5;
} // namespace

BuffIconParts BattleBuffSkillIcon2::Parts()
{
    return {SprBG.Get(),         SprBuffIcon.Get(),   SprSkillIcon.Get(),    SprItemIcon.Get(),
            SprSystemIcon.Get(), LabelAddCount.Get(), LabelActiveCount.Get()};
}

brask::Array<float>* BattleBuffSkillIcon2::LiveValues(Card* CardInfo, SKCardEffect* effect)
{
    // A new array replaces the previous one on each call. If the skill manager or the card is
    // missing it is returned as created, so callers can index it without a null check.
    arEffectValue = brask::Array<float>::New(kEffectValues);
    if (BattleSkillManager* skills = BattleSkillManager::get_Instance(); skills != nullptr && CardInfo != nullptr)
        skills->SetSkillEffectValue(CardInfo, effect, arEffectValue.Get());
    return arEffectValue.Get();
}

// CheckSkillData only decides which kind of text is made, while SkillData supplies the text
// itself. They differ for the owner's own skill, where the held row decides and the table row
// provides the wording.
brask::String* BattleBuffSkillIcon2::GetSkillDescByBuffCheck(Skill* CheckSkillData, Skill* SkillData, Card* CardInfo,
                                                             SKCardEffect* _CardEffectInfo)
{
    if (CheckSkillData == nullptr || SkillData == nullptr || _CardEffectInfo == nullptr)
        return brask::String::New("");
    switch (CheckSkillData->get_Sk_buff_check())
    {
        case 0:
        {
            // Here the values are worked out from the card as it stands now, so the text can
            // change between refreshes; case 1 depends on levels kept in the effect.
            brask::Array<float>* v = LiveValues(CardInfo, _CardEffectInfo);
            return SkillData->GetDescStrBySKCardEffect((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]);
        }
        case 1: return SkillData->GetDescStr(_CardEffectInfo->EffectCardLevel, _CardEffectInfo->EffectSkillLevel);
        default: return brask::String::New("");
    }
}

void BattleBuffSkillIcon2::SetBattleBuffSkillIcon(Card* CardInfo, SKCardEffect* CardEffectInfo, bool realtime)
{
    // 1.
    m_CardInfo = CardInfo;
    // The card has already been stored by now, so a call with a null effect still changes
    // m_CardInfo while the widgets stay as they were.
    if (CardEffectInfo == nullptr)
        return;
    const BuffIconParts parts = Parts();
    // 2.
    Skill* skill = TableHolders::GetSkill(CardEffectInfo->SkillId);
    // Has to come before the colours, which depend on the returned buff flag, and before
    // FinishFill, which expects blank count labels.
    const bool bBuff = bufficon::BeginFill(parts, CardEffectInfo);
    // 3.
    ResourceManager* resources = ResourceManager::get_Instance();
    if (LabelName.Get() != nullptr)
        LabelName->set_effectColor(resources->GetBuffTypeOutLineColor(bBuff));
    if (LabelDesc.Get() != nullptr)
    {
        LabelDesc->set_effectColor(resources->GetBuffTypeOutLineColor(bBuff));
        LabelDesc->set_color(resources->GetBuffTypeTextColor(bBuff));
    }
    // 4. An effect without its skill row has no name and no description.
    if (LabelName.Get() != nullptr)
        LabelName->set_text(skill != nullptr
                                ? UIUtil::GetRemoveEncode(TableHolders::GetText(skill->get_Sk_na_id_Symbol()))
                                : brask::String::New(""));
    // 5.
    const BuffIconForm form = bufficon::FormOf(CardEffectInfo, skill);
    bufficon::ShowIcon(parts, form, CardEffectInfo, skill);
    // Starts empty so that the None form, which has no skill row to describe, clears the label
    // below.
    brask::String* desc = brask::String::New("");
    switch (form)
    {
        case BuffIconForm::OwnSkill:
            // OwnSkill is chosen only when OwnerSkillOf finds a row, so the same lookup gives the
            // deciding skill here.
            desc = GetSkillDescByBuffCheck(bufficon::OwnerSkillOf(CardEffectInfo), skill, m_CardInfo.Get(),
                                           CardEffectInfo);
            break;
        case BuffIconForm::System:
        case BuffIconForm::Skill: desc = GetSkillDescByBuffCheck(skill, skill, m_CardInfo.Get(), CardEffectInfo); break;
        case BuffIconForm::Item:
        {
            // An item effect takes its live values directly, whatever the skill's buff check says.
            // The skill can be used without a test because FormOf returns None when it is null.
            brask::Array<float>* v = LiveValues(m_CardInfo.Get(), CardEffectInfo);
            desc = skill->GetDescStrBySKCardEffect((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]);
            break;
        }
        case BuffIconForm::None: break;
    }
    if (LabelDesc.Get() != nullptr)
        LabelDesc->set_text(desc);
    // 6.
    bufficon::FinishFill(parts, CardEffectInfo, skill, bBuff, realtime);
}

void BattleBuffSkillIcon2::Register(brask::ClassBuilder<BattleBuffSkillIcon2>& c)
{
    using Self = BattleBuffSkillIcon2;
    // The description method is bound next to the fill method; LiveValues and Parts are not bound
    // and serve only as helpers within the class.
    c.Name("", "BattleBuffSkillIcon2")
        .Field("SprBG", &Self::SprBG)
        .Field("SprBuffIcon", &Self::SprBuffIcon)
        .Field("SprSkillIcon", &Self::SprSkillIcon)
        .Field("SprItemIcon", &Self::SprItemIcon)
        .Field("SprSystemIcon", &Self::SprSystemIcon)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("LabelAddCount", &Self::LabelAddCount)
        .Field("LabelActiveCount", &Self::LabelActiveCount)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("arEffectValue", &Self::arEffectValue)
        .Method("SetBattleBuffSkillIcon", &Self::SetBattleBuffSkillIcon)
        .Method("GetSkillDescByBuffCheck", &Self::GetSkillDescByBuffCheck);
}
} // namespace game
