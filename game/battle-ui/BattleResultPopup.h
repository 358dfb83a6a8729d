#pragma once
// BattleResultPopup: the first screen after a match. It shows win, draw or lose, the MVP's entrance
// (the mark flies in, the card flashes, then the mark lands in its side's block) and, for both
// sides, the best card, the goals, the time and MVP bonuses and the total, which counts up once the
// panel has slid in. Its close (or the back key) frees the assets no longer needed, opens the clear
// screen, hides the match HUD and destroys the popup.
//
// BattleRankingPopup: a small popup with only a close button; no scene of the match makes it.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class Card;
class User;

class BattleResultPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleResultPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fDelayTime = 0.2f;
    // The totals' count-up: they stay at 0 for kTotalDelay, then reach the total at kTotalTime.
    static constexpr float kTotalTime = 0.8f;
    static constexpr float kTotalDelay = 0.3f;

    void OnEnable();
    void OnDisable();
    void Awake();
    void Start();
    void SetStaticText();
    void ShowSymbolResult();
    void ShowResult();
    void ShowPVPDrawPopup();
    void ShowWinEffect();
    void ShowMVPEffect();
    void ShowMVPRingEffect();
    void HideMVPRingEffect();
    // The MVP mark in the MVP side's block, hidden in the other.
    void ShowMVPMark();
    // One side's block: its best card, time bonus, name, goals, MVP bonus and a total of "0".
    static void SetLabelData(KestoEngine::Transform* Parent, User* player, Card* HighPointCard);
    void SetPopupMove(bool bMove);
    void EndMovePopup();
    void EndMovePopupByTween(zunda::UITweener* /*tween*/) { EndMovePopup(); }
    brask::Enumerator ProcEffectReslut();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> ParentPVPDrawPopup;
    brask::Ref<Card> m_MVPCard;
    int32_t m_nMVPPoint;
    brask::Ref<Card> m_UserHighPointCard;
    brask::Ref<Card> m_RivalHighPointCard;
    brask::Ref<User> m_MVPUser;
};

class BattleRankingPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleRankingPopup, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void CloseBtnClick();

    brask::Ref<KestoEngine::Transform> m_transform;
};
} // namespace game
