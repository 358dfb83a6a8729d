#pragma once
// The small summary each content tile shows under its "UnLockGroup": the base MatchButtonInfo
// (Reset does nothing) and one member per mode. The same tile stands on the lobby's content page
// and in the information panel beside an open list (m_IsGameListInfo), where the normal member's
// story-mode buttons and the all-star member's match button show. Owners refresh it with Reset.
//   - NORMAL: missions, best score and the story-mode progress with its three mode buttons.
//   - SPECIAL: the number of open special chapters and the guerrilla mark.
//   - COLOSSEUM: the rank and the season's remaining time (stored from the last visit when the
//     colosseum's information has not come yet).
//   - LEAGUE: the player-versus-player league, its score and emblem.
//   - ALLSTAR: the state of the player's own all-star room, asked of the server on every Reset.
#include <cstdint>
#include <optional>

#include "game/player/MatchManager.h" // eSTORYMODE
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIButton;
class UICheckbox;
class UILabel;
class UISprite;
class UISpriteAnimation;
class UITweener;
} // namespace zunda

namespace game
{
class Chapter;
class SChapter;

class MatchButtonInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchButtonInfo, KestoEngine::ZedaDurerurod)
public:
    virtual void Reset() {}
};

class MatchButtonInfoNORMAL : public MatchButtonInfo
{
    BRASK_CLASS(MatchButtonInfoNORMAL, MatchButtonInfo)
public:
    using ModeButtons = brask::Array<brask::Ref<zunda::UICheckbox>>;
    static constexpr int32_t c_nModeCount = 3;

    brask::Ref<zunda::UILabel> m_SubTitleLabel;
    brask::Ref<zunda::UILabel> m_BestScoreValLabel;
    brask::Ref<zunda::UILabel> m_MissionClearValLabel;
    // Children "NORMAL", "CHALLENGE", "HELL": the current mode's shows.
    brask::Ref<KestoEngine::Transform> m_ParentGameListInfoCtrls;
    // NORMAL, CHALLENGE, HELL; each with a "BackgroundCtrls" child (the lock cover).
    brask::Ref<ModeButtons> m_arModeRadioBtns;
    brask::Ref<KestoEngine::GameObject> m_GameContentCtrlsObj;
    brask::Ref<KestoEngine::GameObject> m_GameListInfoCtrlsObj;
    bool m_IsGameListInfo;
    bool m_IsInit;

    void Ctor();
    void Awake();
    void Reset() override;
    void OnActivateNormalMode(bool isActive) { OnActivateMode(eSTORYMODE::NORMAL, isActive); }
    void OnActivateChallengeMode(bool isActive) { OnActivateMode(eSTORYMODE::CHALLENGE, isActive); }
    void OnActivateHellMode(bool isActive) { OnActivateMode(eSTORYMODE::HELL, isActive); }
    void RefreshGameListInfo();
    void InvaildChallengeBtnClick();
    void InvaildHellBtnClick();

private:
    void OnActivateMode(eSTORYMODE mode, bool isActive);
};

class MatchButtonInfoSPECIAL : public MatchButtonInfo
{
    BRASK_CLASS(MatchButtonInfoSPECIAL, MatchButtonInfo)
public:
    brask::Ref<zunda::UILabel> m_SubTitleLabel;
    brask::Ref<zunda::UITweener> m_GuerrillaLabelTw;
    bool IsExistGuerrilla;
    int32_t SpecialMatchChapterCnt;

    void Reset() override;
    void RenderData();
    void CalcSpecialMatchChapterCnt();
    void CheckChapter(SChapter* chapter, System::DateTime nowTime);
};

class MatchButtonInfoCOLOSSEUM : public MatchButtonInfo
{
    BRASK_CLASS(MatchButtonInfoCOLOSSEUM, MatchButtonInfo)
public:
    brask::Ref<KestoEngine::GameObject> m_RankObj;
    brask::Ref<zunda::UILabel> m_RankLabel;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;

    void Reset() override;
    void SetRank(int32_t rank);
    void SetRemainTime();
    // "yyyy-MM-dd HH:mm:ss" as the colosseum stores its season's end; none for any other text.
    static std::optional<System::DateTime> ParseStoredDate(const std::string& text);
};

class MatchButtonInfoLEAGUE : public MatchButtonInfo
{
    BRASK_CLASS(MatchButtonInfoLEAGUE, MatchButtonInfo)
public:
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UILabel> LabelScore;
    brask::Ref<zunda::UISprite> SprLeague;

    void Reset() override;
};

class MatchButtonInfoALLSTAR : public MatchButtonInfo
{
    BRASK_CLASS(MatchButtonInfoALLSTAR, MatchButtonInfo)
public:
    // A room with more joined players than this lets the match start (its effect shows).
    static constexpr int32_t c_nMatchStartJoinCnt = 9;

    brask::Ref<KestoEngine::GameObject> m_AllCtrlsObj;
    brask::Ref<KestoEngine::GameObject> m_CanCreateRoomCtrlsObj;
    brask::Ref<KestoEngine::GameObject> m_CreatedRoomCtrlsObj;
    brask::Ref<KestoEngine::GameObject> m_HideIfMatchBtnOnCtrlsObj;
    brask::Ref<zunda::UISprite> m_MainIcon;
    brask::Ref<zunda::UISpriteAnimation> m_AllStarMainIconAni;
    brask::Ref<zunda::UILabel> m_TimeLabel;
    brask::Ref<zunda::UILabel> m_CurJoinCntLabel;
    brask::Ref<zunda::UILabel> m_TeamCntValLabel;
    brask::Ref<zunda::UIButton> m_MatchBtn;
    brask::Ref<KestoEngine::GameObject> m_MatchStartEffCtrlsObj;
    bool m_IsGameListInfo;

    void Reset() override;
    void OnRecvData();
    void UpdateTime();
    void FixedUpdate();
    void OnClickMatchBtn();
    // The countdown text of a remaining time: hours of the day, minutes, seconds ("2:05:09").
    static brask::String* RemainTimeText(System::TimeSpan remaining);
};
} // namespace game
