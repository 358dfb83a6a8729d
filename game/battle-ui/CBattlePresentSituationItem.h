#pragma once
// CBattlePresentSituationItem: one card of the present-situation popup's line-up: its thumbnail,
// ATB bar, sort badge (its place among the next actors) and a clock of the remaining skill cool
// time or, for a dead card, of the time until it returns (a full red ring is two match minutes).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class Card;

class CBattlePresentSituationItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattlePresentSituationItem, KestoEngine::ZedaDurerurod)
public:
    Card* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(Card* value);
    void SetItemInfo();
    void UpdateItemInfo(bool bEnable, int32_t nSort);
    void InitTeamInfoByLineMove(bool bEnable, int32_t nSort);
    // Places a number label and its unit side by side, centred, the unit 10 units lower.
    static void PlaceSideBySide(zunda::UILabel* number, zunda::UILabel* unit);

    brask::Ref<zunda::UILabel> LabelTime;
    brask::Ref<zunda::UILabel> LabelTimeType;
    brask::Ref<zunda::UISlider> ProgressATB;
    brask::Ref<KestoEngine::Transform> ParentDeath;
    brask::Ref<zunda::UILabel> LabelDeathTime;
    brask::Ref<zunda::UILabel> LabelDeathTimeType;
    brask::Ref<zunda::UISprite> SprDeathRed;
    brask::Ref<KestoEngine::Transform> ParentMinuteHand;
    brask::Ref<KestoEngine::Transform> ParentSort;
    brask::Ref<zunda::UILabel> LabelSort;
    brask::Ref<zunda::UISprite> SprRoundBox;
    brask::Ref<zunda::UISprite> SprThumbnail;
    brask::Ref<Card> m_CardInfo;
};
} // namespace game
