#pragma once
// PackageNoticeBehaviour: the package notice of the lobby's main page. An animated bubble shows the
// monthly and the bonus package while they are on offer, switching between the two every few
// seconds, beside a separate one-year package object; touching the bubble opens the box of the
// package shown. On the review server a plain list of package buttons takes its place
// (PackageNoticeForReviewBehaviour). Its data is the shop state's, refreshed by the server's
// package list (CS_DefaultPackage).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class TweenScale;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class PackageNoticeForReviewBehaviour;

// A package is on offer while its id is set, purchases are left and its end time has not passed.
bool IsPackageOnOffer(int32_t id, double endTime, int32_t remainCnt);

class PackageNoticeBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PackageNoticeBehaviour, KestoEngine::ZedaDurerurod)
public:
    // How long one bubble shows before the switch.
    static constexpr float kPerformWait = 3.5f;

    brask::Ref<KestoEngine::GameObject> m_RotateEffObj;
    brask::Ref<zunda::TweenScale> m_TwMonthlyPack;
    brask::Ref<zunda::TweenScale> m_TwBonusPack;
    brask::Ref<zunda::UISprite> m_MonthlyIcon;
    brask::Ref<zunda::UILabel> m_MonthlyLabel;
    brask::Ref<KestoEngine::GameObject> m_1YearPackObj;
    brask::Ref<PackageNoticeForReviewBehaviour> m_PackageNoticeForReview;

    void Refresh();
    void Stop(bool bInclude1YearPack = false);
    // Stops; then refreshes again after 0.1 s, or (with bCompleteCoolTm) asks the server for fresh
    // package data, whose reply refreshes the notices.
    void StopAndReqInfo(bool bCompleteCoolTm);
    void OnClickBtn();
    void StartPerform(zunda::UITweener* tween);
    void SwitchPack(zunda::UITweener* tween);
    brask::Enumerator PerformRoutine();
    // Deactivating the notice's object stops its coroutines: the next StartPerform starts one.
    void OnDisable();

    zunda::TweenScale* CurPack() { return m_CurPack.Get(); }
    zunda::TweenScale* NextPack() { return m_NextPack.Get(); }

private:
    brask::Ref<zunda::TweenScale> m_CurPack;
    brask::Ref<zunda::TweenScale> m_NextPack;
    // The bubbles' finish calls, made once: the notice switches its bubbles every few seconds for
    // as long as the lobby stands (not script fields; the collector scans the object whole).
    brask::Ref<zunda::UITweener::OnFinished> m_SwitchPackCall;
    brask::Ref<zunda::UITweener::OnFinished> m_StartPerformCall;
    // The perform coroutine stays after a switch's start, waiting for the next bubble's tween to
    // finish, so that a standing lobby starts no coroutine (and allocates nothing) each switch.
    // Whether one waits, whether StartPerform asked it, and the number of the latest started.
    bool m_PerformWaiting = false;
    bool m_PerformAsked = false;
    int32_t m_PerformLoop = 0;
};
} // namespace game
