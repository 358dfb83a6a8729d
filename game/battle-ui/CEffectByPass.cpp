/*
 * Shows the two gains of a pass and leaves the movement to the valuepopup helpers. Ctor prepares
 * the tween-end callbacks, SetEffect writes both texts and starts the pop-up, and the End methods
 * hand the tween ends on.
 */
#include "game/battle-ui/CEffectByPass.h"

#include <string>

#include "game/battle-ui/ValuePopUp.h"
#include "game/core/UIValues.h" // KeptName
#include "zunda/UILabel.h"

namespace game
{
void CEffectByPass::Ctor()
{
    valuepopup::MakeEnds(this);
}

void CEffectByPass::SetEffect(int32_t nIncAG, int32_t nIncATK)
{
    // The first gain is kept under the ATB name, though the parameter and its label say AG.
    m_nIncATB = nIncAG;
    m_nIncATK = nIncATK;
    // A gain of 15 reads "+15". The labels are checked one by one, so a pop-up with a single label
    // still works.
    if (LabelAG != nullptr)
        LabelAG->set_text(uivalues::KeptName("+" + std::to_string(nIncAG)));
    if (LabelATK != nullptr)
        LabelATK->set_text(uivalues::KeptName("+" + std::to_string(nIncATK)));
    valuepopup::Start(this);
}

// The rise into place is over; the helper starts the way out.
void CEffectByPass::EndDownToCenter(zunda::UITweener* /*tween*/)
{
    valuepopup::Away(this);
}

void CEffectByPass::EndCenterToUp(zunda::UITweener* tween)
{
    valuepopup::End(this, tween);
}

void CEffectByPass::Register(brask::ClassBuilder<CEffectByPass>& c)
{
    using Self = CEffectByPass;
    c.Name("", "CEffectByPass")
        .Constructor(&Self::Ctor)
        .Field("DownToCenterTwPos", &Self::DownToCenterTwPos)
        .Field("CenterToUpTwPos", &Self::CenterToUpTwPos)
        .Field("DownToCenterTwAlpha", &Self::DownToCenterTwAlpha)
        .Field("CenterToUpTwAlpha", &Self::CenterToUpTwAlpha)
        .Field("LabelATK", &Self::LabelATK)
        .Field("LabelAG", &Self::LabelAG)
        .Method("SetEffect", &Self::SetEffect)
        .Method("EndDownToCenter", &Self::EndDownToCenter)
        .Method("EndCenterToUp", &Self::EndCenterToUp);
}
} // namespace game
