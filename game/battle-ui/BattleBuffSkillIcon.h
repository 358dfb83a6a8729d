#pragma once
// BattleBuffSkillIcon: the compact entry of a live skill effect on a match card (the card info
// popup's icon row): the buff or debuff mark, the icon of the skill, system skill or stone item
// that made the effect, its stack count and, for count-limited skills, its activation count
// against the skill's maximum. The icon form (shared with the detailed entry, BattleBuffSkillIcon2)
// is chosen by BuffIconFormOf: the owner card's own skill shows framed even for system and item
// types; a system skill shows unframed, pixel-perfect at z 0.1; an item shows the stone item's icon.
// An effect without a skill row shows only its buff mark.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class SKCardEffect;
class Skill;

enum class BuffIconForm
{
    None,     // no skill row
    OwnSkill, // the owner card holds the skill
    System,
    Item,
    Skill,
};

// The sprites and labels both entries fill the same way.
struct BuffIconParts
{
    zunda::UISprite* SprBG;
    zunda::UISprite* SprBuffIcon;
    zunda::UISprite* SprSkillIcon;
    zunda::UISprite* SprItemIcon;
    zunda::UISprite* SprSystemIcon;
    zunda::UILabel* LabelAddCount;
    zunda::UILabel* LabelActiveCount;
};

namespace bufficon
{
// "{0}[C4C4C4]/{1}": the activation count and the maximum, the maximum in grey.
inline constexpr const char* c_strActiveCountColor = "{0}[C4C4C4]/{1}";
BuffIconForm FormOf(SKCardEffect* effect, Skill* skill);
// The skill row the effect's owner card holds under the effect's skill id, or null.
Skill* OwnerSkillOf(SKCardEffect* effect);
// Empties the counts and sets the buff mark; returns whether the effect is a buff.
bool BeginFill(const BuffIconParts& parts, SKCardEffect* effect);
// Shows and hides the icon sprites for the form and sets the shown icon.
void ShowIcon(const BuffIconParts& parts, BuffIconForm form, SKCardEffect* effect, Skill* skill);
// The stack count, the activation count and, unless `realtime`, the restarted fades.
void FinishFill(const BuffIconParts& parts, SKCardEffect* effect, Skill* skill, bool bBuff, bool realtime);
// The activation-count text: "<count>[C4C4C4]/<max>".
brask::String* ActiveCountText(int32_t count, int32_t max);
} // namespace bufficon

class BattleBuffSkillIcon : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleBuffSkillIcon, KestoEngine::ZedaDurerurod)
public:
    void SetBattleBuffSkillIcon(SKCardEffect* CardEffectInfo, bool realtime);

    brask::Ref<zunda::UISprite> SprBG;
    brask::Ref<zunda::UISprite> SprBuffIcon;
    brask::Ref<zunda::UISprite> SprSkillIcon;
    brask::Ref<zunda::UISprite> SprItemIcon;
    brask::Ref<zunda::UISprite> SprSystemIcon;
    brask::Ref<zunda::UILabel> LabelAddCount;
    brask::Ref<zunda::UILabel> LabelActiveCount;

private:
    BuffIconParts Parts();
};
} // namespace game
