#pragma once
// BattleClearCardContent: one card row of the result popup's team panel: the card as it was
// before the match, its "+{0}" experience label (hidden until the row's performance starts), an
// experience gauge that fills from the old to the new experience in 0.75 s once the label has
// faded in, and a level-up mark shown at the end of the gauge when the card gained a level.
#include <cstdint>

#include "game/tables/CharactersRows.gen.h" // eChPosition
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISlider;
class UITweener;
} // namespace zunda

namespace game
{
class CardListUIContent;
class InvenCard;

class BattleClearCardContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleClearCardContent, KestoEngine::ZedaDurerurod)
public:
    static constexpr float GaugeIncTime = 0.75f;
    static constexpr float c_fGaugeWait = 0.1f;

    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<zunda::UILabel> m_ExpLabel;
    brask::Ref<zunda::UISlider> m_ExpProgressBar;
    brask::Ref<KestoEngine::GameObject> m_LvUpObj;
    brask::Ref<KestoEngine::GameObject> m_LightSpr;
    float m_StartTime;
    int32_t m_prevExp;
    int32_t m_targetExp;
    bool m_IsLvUp;

    // The label's fade-in starts the gauge.
    void Awake();
    // The row's copy of the card taken back to before the match (unless at its maximum level or a
    // placeholder), the gauge, the gain label (hidden).
    void SetData(InvenCard* card, int32_t exp, eChPosition pos);
    // Shows the gain label, which fades in, unless the row holds a placeholder.
    void StartPerform();
    void StartGaugeInc();
    void StartGaugeIncByTween(zunda::UITweener* tw) { StartGaugeInc(); }
    void StartLvUpPerform();
    brask::Enumerator GaugeIncRoutine();
};
} // namespace game
