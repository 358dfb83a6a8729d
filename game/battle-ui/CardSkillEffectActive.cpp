/*
 * Fills the mark's two sprites from a skill effect entry: the icon through the skill's table row,
 * the buff mark through the effect's kind.
 */
#include "game/battle-ui/CardSkillEffectActive.h"

#include "game/resources/ResourceManager.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/TableHolders.h"
#include "zunda/UISprite.h"

namespace game
{
void CardSkillEffectActive::SetEffect(SKCardEffect* effect)
{
    // Stored before the checks, so a null entry is recorded too, while the sprites keep their last
    // look.
    m_Effect = effect;
    ResourceManager* resources = ResourceManager::get_Instance();
    if (effect == nullptr || resources == nullptr)
        return;
    if (Skill* row = TableHolders::GetSkill(effect->SkillId); row != nullptr && SprIcon.Get() != nullptr)
        resources->SetSkillIconSpr(SprIcon.Get(), row->get_Sk_icon());
    // Independent of the skill row, so the buff mark is set even when the skill isn't found.
    if (SprEff.Get() != nullptr)
        SprEff->set_spriteName(resources->GetBuffIconName(effect->eSkillEffect));
}

void CardSkillEffectActive::Register(brask::ClassBuilder<CardSkillEffectActive>& c)
{
    using Self = CardSkillEffectActive;
    c.Name("", "CardSkillEffectActive")
        .Field("SprIcon", &Self::SprIcon)
        .Field("SprEff", &Self::SprEff)
        .Method("SetEffect", &Self::SetEffect);
}
} // namespace game
