/*
 * Shows a gauge loss and leaves its movement to the valuepopup helpers. Ctor prepares the
 * tween-end callbacks, SetEffect writes the number and starts the pop-up, and the two End methods
 * pass the tween ends on to the helpers.
 */
#include "game/battle-ui/CEffectByBlock.h"

#include <string>

#include "game/battle-ui/ValuePopUp.h"
#include "zunda/UILabel.h"

namespace game
{
void CEffectByBlock::Ctor()
{
    // Done at construction, so the ends exist before SetEffect can start a tween.
    valuepopup::MakeEnds(this);
}

void CEffectByBlock::SetEffect(int32_t nDecATB)
{
    m_nDecATB = nDecATB;
    // The text is set before the start, so the pop-up doesn't open with the previous number.
    if (LabelATB != nullptr)
        LabelATB->set_text(brask::String::New(std::to_string(nDecATB).c_str()));
    valuepopup::Start(this);
}

void CEffectByBlock::EndDownToCenter(zunda::UITweener* /*tween*/)
{
    valuepopup::Away(this);
}

void CEffectByBlock::EndCenterToUp(zunda::UITweener* tween)
{
    valuepopup::End(this, tween);
}

void CEffectByBlock::Register(brask::ClassBuilder<CEffectByBlock>& c)
{
    using Self = CEffectByBlock;
    c.Name("", "CEffectByBlock")
        .Constructor(&Self::Ctor)
        .Field("DownToCenterTwPos", &Self::DownToCenterTwPos)
        .Field("CenterToUpTwPos", &Self::CenterToUpTwPos)
        .Field("DownToCenterTwAlpha", &Self::DownToCenterTwAlpha)
        .Field("CenterToUpTwAlpha", &Self::CenterToUpTwAlpha)
        .Field("LabelATB", &Self::LabelATB)
        .Method("SetEffect", &Self::SetEffect)
        .Method("EndDownToCenter", &Self::EndDownToCenter)
        .Method("EndCenterToUp", &Self::EndCenterToUp);
}
} // namespace game
