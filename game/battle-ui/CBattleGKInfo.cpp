/*
 * Fills the goalkeeper box from a card and runs its slide in both directions on one tween. Opening
 * clears the tween's end handler, while closing sets one that deactivates the object when the
 * slide has finished. SetGKInfo does not itself activate the object, so after a close the caller
 * has to do that.
 */
#include "game/battle-ui/CBattleGKInfo.h"

#include <cmath>
#include <string>

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
void CBattleGKInfo::Ctor()
{
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndCloseGKInfo"});
}

// The card and its character row must exist, as both are used without a null check.
void CBattleGKInfo::SetGKInfo(Card* EnemyGKInfo)
{
    brask::Ref<Card> keeper = EnemyGKInfo;
    Character* row = brask::Ref<Character>(CharInfoOf(keeper->data)).Get();
    const eChElement element = row->get_Ch_Element();
    ResourceManager* resources = ResourceManager::get_Instance();
    SprGKIcon->set_spriteName(resources->GetGKElementIconName(element));
    // A keeper with any HP left shows at least 1.
    LabelHP->set_text(brask::String::New(std::to_string(static_cast<int32_t>(std::ceil(keeper->get_HP()))).c_str()));
    ProgressHP->set_sliderValue(keeper->get_HPRate());
    resources->SetCharThumbnailImgSpr(SprGKCard.Get(), RawOf(keeper->data), true, nullptr);
    brask::Ref<zunda::TweenPosition> slide = TwPosGKInfo;
    slide->Play(true);
    slide->Reset();
    // Drops the handler of a close that may still be under way; otherwise the end of this opening
    // slide would hide the box.
    slide->onFinished = nullptr;
}

void CBattleGKInfo::CloseGKInfo()
{
    if (!get_gameObject()->get_activeSelf())
        return;
    brask::Ref<zunda::TweenPosition> slide = TwPosGKInfo;
    slide->Play(false);
    slide->Reset();
    // Set anew at each close, because both SetGKInfo and EndCloseGKInfo clear it. The name must
    // match the one given to MakeNow in Ctor.
    slide->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndCloseGKInfo");
}

void CBattleGKInfo::EndCloseGKInfo(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener>(tween)->onFinished = nullptr;
    get_gameObject()->SetActive(false);
}

void CBattleGKInfo::Register(brask::ClassBuilder<CBattleGKInfo>& c)
{
    using Self = CBattleGKInfo;
    c.Name("", "CBattleGKInfo")
        .Constructor(&Self::Ctor)
        .Field("SprGKIcon", &Self::SprGKIcon)
        .Field("LabelHP", &Self::LabelHP)
        .Field("ProgressHP", &Self::ProgressHP)
        .Field("SprGKCard", &Self::SprGKCard)
        .Field("TwPosGKInfo", &Self::TwPosGKInfo)
        .Method("SetGKInfo", &Self::SetGKInfo)
        .Method("CloseGKInfo", &Self::CloseGKInfo)
        .Method("EndCloseGKInfo", &Self::EndCloseGKInfo);
}
} // namespace game
