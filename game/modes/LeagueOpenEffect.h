#pragma once
// The full-screen animation of a newly opened story league (LEAGUE) or special quest (QUEST): the
// banner over the hill, then the chapter bar scaling in and shaking while its icon turns over, then
// the flash, the stars and the fragments. Midway it makes its list scroll to the new chapter and
// show its row. At its end it removes itself, may offer the one-time review prompt and tells once
// per mode that a harder story mode opened. While it exists the lobby stays covered and the back
// key waits.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenRotation;
class TweenScale;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CListTween;
class GameListNORMAL;
class GameListSPECIAL;

class LeagueOpenEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LeagueOpenEffect, KestoEngine::ZedaDurerurod)
public:
    enum class eOpenType : int32_t
    {
        LEAGUE = 0,
        QUEST = 1,
    };
    static constexpr const char* c_strSaveReview = "ReviewReward";
    // The chapter started last after which the review prompt is offered.
    static constexpr int32_t c_nReviewChapterId = 1003;
    // The league chapter indexes at which the next story mode opens.
    static constexpr int32_t c_nChallengeOpenIndex = 30;
    static constexpr int32_t c_nHellOpenIndex = 76;
    // The setting that holds the review page's whole address.
    static constexpr const char* c_ReviewUrlSetting = "ReviewRewardUrl";

    brask::Ref<KestoEngine::Transform> m_ParentStage0;
    brask::Ref<KestoEngine::Transform> m_ParentStage1;
    brask::Ref<KestoEngine::Transform> m_ParentStage2;
    brask::Ref<CListTween> m_ListTweenEffectHill;
    brask::Ref<zunda::UISprite> m_SprText0;
    brask::Ref<CListTween> m_ListTWeenScaleChapter;
    brask::Ref<zunda::UISprite> m_SprChapterItem;
    brask::Ref<zunda::UISprite> m_SprChapterItemIcon;
    brask::Ref<zunda::UISprite> m_SprChapterFlash;
    brask::Ref<zunda::UISprite> m_SprChapterItemIcon2;
    brask::Ref<zunda::UISprite> m_SprChapterFlash2;
    brask::Ref<zunda::UISprite> m_SprFlash2;
    brask::Ref<KestoEngine::GameObject> m_StarSpread;
    brask::Ref<KestoEngine::GameObject> m_GroupFragments;
    brask::Ref<zunda::TweenScale> m_TwScaleFragment;
    brask::Ref<zunda::TweenRotation> m_TwRotationIcon;
    brask::Ref<System::Action> m_ActionEndLeagueOpenEffect;
    brask::Ref<GameListNORMAL> m_LeagueOpenGameList;
    brask::Ref<GameListSPECIAL> m_QuestOpenGameList;
    eOpenType m_Type = eOpenType::LEAGUE;
    bool IsShowing = false;

    bool get_IsShowing() { return IsShowing; }
    void PlayLeagueOpenEffect(GameListNORMAL* LeagueOpenGameList, System::Action* EndLeagueOpenEffect);
    void PlayQuestOpenEffect(GameListSPECIAL* OpenGameList, System::Action* EndOpenEffect);
    void Update();

    void InitStage0();
    void InitStage1();
    void InitStage2();
    void EndEffectHillListTween(CListTween* listTween);
    void EndScaleChapterListTween(CListTween* listTween);
    void EndChapterRotate();
    void EndChapterItemIconScale1(zunda::UITweener* tween);
    void EndChapterItemIconRotation1(zunda::UITweener* tween);
    void EndChapterItemIconRotation2(zunda::UITweener* tween);
    void EndChapterItemIconScale2(zunda::UITweener* tween);
    void EndChapterItemIcon2Alpha(zunda::UITweener* tween) {}
    void EndTwScaleFragment(zunda::UITweener* tween);
    // The review prompt's yes: remembered, then the review page opened. Static: the prompt outlives
    // the effect, which is gone when the player answers.
    static void OkMsgBoxYN();

private:
    void Play(System::Action* end);
    // The list of the effect's kind scrolls to the new chapter, or shows its row.
    void MoveListGrid();
    void ShowListChapter();
    void OfferReview();
    void NoticeHarderMode();
};
} // namespace game
