#pragma once
// CBattleActiveSkillInfo: the active-skill information box, a bar that slides in with the acting
// card's active skill (icon, the first effect's buff mark, description, the side's end cap) and
// out again; the battle panel shows and hides it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenPosition;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Card;

class CBattleActiveSkillInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleActiveSkillInfo, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_strCapUser = "infoBar_left_cap_blue";
    static constexpr const char* c_strCapRival = "infoBar_left_cap_org";

    // Showing needs a card with an active skill; hiding leaves a box that is still sliding in.
    void SetShow(bool bShow, Card* CardInfo);

    brask::Ref<zunda::TweenPosition> TwPos;
    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UISprite> SprEff;
    brask::Ref<zunda::UILabel> LabelDec;
    brask::Ref<zunda::UISprite> SprCap;
};
} // namespace game
