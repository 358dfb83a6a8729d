#pragma once
// The pre-match team view: the component of the "team_preview" sub-scene that shows the player's
// line-up (ten own cards in four lines plus the support card) and, on a toggle, the rival's; lets
// the player switch between the five stored teams, swap cards within a line and move the support
// card to another outfield line; and starts the match.
//
//   opening       SetView (normal, special, colosseum, all-star: a match row and a partner),
//                 SetPVPView (league and arena: the rival from the PvP manager)
//   line-up       SetUserPlayerCardObject and its thumbnails, the drag handling of Update, the
//                 remembered support place (per team while the view is up, and for PvP in the
//                 player preferences "SavePvPSupportCardPos{team}" / "...Index{team}")
//   rival         SetRivalPlayerCardObject (thumbnails) and the battle-card builders
//                 SetRivalPlayerCards, SetChampColosseumRivalPlayerCards, SetPVPRivalPlayerCards
//   start         StartBtnClick: checks, both sides into BattleInfo, the optional opening story,
//                 StartBattlePlay (the mode's request and a one-second lock); OnGameStart when the
//                 server accepts
//
// Screens reach the view through MainBattleTeamFormationViewExt (declared with the boxes' seam in
// NeighbourScreens.h), whose operations load the sub-scene first when it is not up.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/battle-ui/BattleInfo.h" // FormationType, MatchCardList
#include "game/core/Chapter.h"         // eCONTENT, eCHAPTER
#include "game/player/InvenCard.h"
#include "game/tables/MatchesRows.gen.h" // Match, eWEATHER
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace zunda
{
class UICheckbox;
class UILabel;
class UISprite;
class TweenPosition;
} // namespace zunda

namespace game
{
class Chapter;
class FriendInfo;
class MatchWeather;
class MenuCardThumbBase;
class MenuCardThumbFriend;
class TeamFormation;

// An arrangement left behind by a team switch: the working copy and the support card's place.
class TeamFormationViewBackupData
{
public:
    TeamFormationViewBackupData();
    void SetData(const TeamFormation& team, int32_t friendPos, int32_t friendIndex);
    const TeamFormation& get_TeamFormation() const { return *m_TeamFormation; }
    int32_t FriendPos = -1;
    int32_t FriendIndex = -1;

private:
    std::shared_ptr<TeamFormation> m_TeamFormation;
};

class MainBattleTeamFormationView : public SimpleComeOutBehaviour
{
    BRASK_CLASS(MainBattleTeamFormationView, SimpleComeOutBehaviour)
public:
    using CardLine = InvenCard::CardList;
    using CardLines = brask::Array<brask::Ref<CardLine>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    enum class ePLAYER : int32_t
    {
        PLAYER_USER = 0,
        PLAYER_RIVAL = 1,
    };

    static constexpr uint16_t c_nUserExtraLevel = 5;
    static constexpr int32_t c_nMaxCardCount = 11;
    static constexpr float c_fCardItemWidth = 100.0f;
    static constexpr float c_fCardSpace = 10.0f;
    static constexpr float c_fMoveDistance = 40.0f;
    static constexpr float c_fMoveTime = 0.3f;
    static constexpr float c_fThumbMoveTime = 0.2f;
    // Two home places further apart than this never swap.
    static constexpr float c_fMaxSwapDistance = 200.0f;
    static constexpr const char* c_strSavePvPSupportCardPos = "SavePvPSupportCardPos";
    static constexpr const char* c_strSavePvPSupportCardIndex = "SavePvPSupportCardIndex";
    // The lines of the player's own cards: forwards, midfielders, defenders, goalkeeper.
    static constexpr int32_t c_LineSizes[4] = {3, 3, 3, 1};
    // The start lock, on the view's clock.
    static constexpr float c_fStartLockSeconds = 1.0f;

    void Ctor();

    // ---- Opening and closing
    void SetView(eCONTENT gameType, eCHAPTER ChapterType, Chapter* chapter, Match* match, FriendInfo* friendInfo,
                 TeamFormation* team, bool isForCreateAllStarMatch, brask::String* _Background);
    void SetPVPView(brask::String* _Background);
    void setOpen() override;
    void setClose() override;
    void OnEndCloseTeamPreview();
    void PrevBtnClick();
    void AppBackButtonClick() { PrevBtnClick(); }

    // ---- Toggles, team switch, panels
    void OnUserTeamCheckBtn(bool bState);
    void OnRivalTeamCheckBtn(bool bState);
    void TeamChangeLeftBtnClick() { TeamChangeBtnClick(-1); }
    void TeamChangeRightBtnClick() { TeamChangeBtnClick(1); }
    void SetTeamChange(int32_t _TeamIndex);
    void EndThumbsMoveOut();
    brask::Enumerator CreateSameFriendLineTweenPosition();
    void BackupFormationData();
    bool LoadBackupFormationData(TeamFormation& outTeam);
    bool LoadBackupFormationData(int32_t& friendPos, int32_t& friendIndex);
    void UpdateTeamIndexLabel();
    void UpdateTeamCapacity(CardLines* lists);
    void SetTeamRank(bool bUserTeam, CardLines* lists);
    void UpdateBackGround(ePLAYER player);
    void SetPanel(KestoEngine::Transform* Parent, InvenCard* InvenCardInfo, std::optional<eHELPCARD> HelpCard,
                  FriendInfo* _FriendInfo);
    void SetRivalPanel(KestoEngine::Transform* Parent, int32_t nAceId);
    void SetWeatherEffect();
    void SetRevisionMatch();
    void SetRestrictMatch();
    void WeatherDetailClick();
    void RevisionMatchBtnClick();

    // ---- Line-up thumbnails and support placement
    void SetUserPlayerCardObject();
    void CreateUserPlayerCards();
    void CreatePVPUserPlayerCards();
    KestoEngine::GameObject* CreateCardThumbnail(InvenCard* InvenCardData, KestoEngine::Transform* Parent);
    KestoEngine::GameObject* CreateCardThumbnailFriend(InvenCard* InvenCardData, KestoEngine::Transform* Parent);
    void SaveSupportCardPosIndex();
    void Update();
    bool CheckMovModifiedPosY();
    void MoveThumbPosY(int32_t from, int32_t to);
    void ResetMovThumbDragObject();
    void FriendThumbUnPress();
    void RefreshUserPlayerCardImg(int32_t card_base_id);
    void ClearCardObjects(KestoEngine::Transform* ParentCards);
    int32_t get_ThumbFriendCardPos();
    int32_t get_ThumbFriendCardIndex();
    KestoEngine::GameObject* get_MovingThumbObject();
    int32_t get_MovingThumbCardPos();
    int32_t get_MovingThumbCardIndex();

    // ---- Rival
    void SetRivalPlayerCardObject();
    void CreateRivalPlayerCards();
    void CreatePVPRivalPlayerCards();
    void SetRivalPlayerCards(bool bSetBattleInfo);
    void SetChampColosseumRivalPlayerCards(bool bSetBattleInfo);
    void SetPVPRivalPlayerCards(bool bSetBattleInfo);

    // ---- Start
    void StartBtnClick();
    void StartBattlePlay();
    brask::Enumerator InitStartBtnClick();
    void SetUserPlayerCards();
    void OnGameStart();

    MatchCardList* get_CurRivalCardList() { return m_arRivalCardList.Get(); }
    InvenCard* get_CurFriendCard();
    TeamFormation* get_CurUserTeamFormation();
    TeamFormation* get_TeamFormation() { return m_TeamFormation; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    // A view destroyed before it woke gets no OnDestroy: its native state goes when the view is
    // collected.
    void Finalize();

    // Scene references.
    brask::Ref<KestoEngine::Transform> m_ParentBack;
    brask::Ref<KestoEngine::Transform> m_ParentUserCards;
    brask::Ref<KestoEngine::Transform> m_ParentRivalCards;
    brask::Ref<KestoEngine::Transform> m_ParentTopInfo;
    brask::Ref<KestoEngine::Transform> m_ParentLeftPanel;
    brask::Ref<KestoEngine::Transform> m_ParentRightPanel;
    brask::Ref<KestoEngine::Transform> m_ParentCapacity;
    brask::Ref<zunda::UICheckbox> m_BtnCheckUserTeam;
    brask::Ref<zunda::UICheckbox> m_BtnCheckRivalTeam;
    brask::Ref<MatchWeather> m_MatchWeather;
    brask::Ref<MatchWeather> m_MatchWeatherInfoDetail;
    brask::Ref<zunda::TweenPosition> TwPosWeatherDetail;
    brask::Ref<zunda::UILabel> LabelWeatherEffect;
    brask::Ref<KestoEngine::Transform> m_ParentRevisionMatch;
    brask::Ref<zunda::UISprite> SprStart;
    brask::Ref<KestoEngine::Transform> ParentRestrict;
    brask::Ref<zunda::UILabel> LabelRestrictMatch;

    // State.
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<CardLines> m_UserPosInvenCardList;
    brask::Ref<ObjectList> m_UserCardObjectList;
    brask::Ref<CardLines> m_RivalPosInvenCardList;
    brask::Ref<ObjectList> m_RivalCardObjectList;
    brask::Ref<MatchCardList> m_arUserCardList;
    brask::Ref<MatchCardList> m_arRivalCardList;
    ePLAYER m_ShowPlayer;
    eCONTENT m_eGameType;
    eCHAPTER m_eChapterType;
    brask::Ref<Chapter> m_Chapter;
    brask::Ref<Match> m_Match;
    brask::Ref<FriendInfo> m_Friend;
    brask::Ref<InvenCard> m_PVPSupport;
    FormationType m_eFormationType;
    eWEATHER m_eWeather;
    brask::Ref<brask::String> m_Background;
    int32_t m_nTeamIndex;
    bool m_IsForCreateAllStarMatch;
    brask::Ref<MenuCardThumbFriend> m_ThumbFriend;
    bool m_CreateCompleteThumbnail;
    bool m_StartBtnClick;

    // The backup entry of a team index, or null.
    const TeamFormationViewBackupData* BackupOf(int32_t teamIndex) const;

private:
    // The shown formation as the team manager (or the caller) holds it, the working copy, and the
    // arrangements left by team switches: native state in rooted storage (the formations live
    // there too), released by OnDestroy or the finalizer, whichever comes first.
    struct Formations
    {
        TeamFormation* shown = nullptr;
        std::shared_ptr<TeamFormation> copy;
        std::map<int32_t, TeamFormationViewBackupData> backups;
    };
    Formations& State();
    void ReleaseState();
    // The opening's shared steps: the flags and the player's toggle; the weather with its effect
    // and the comeback badge; the pitch, the slide-in and the lobby's background.
    void BeginOpening();
    void ShowWeather();
    void FinishOpening();
    void TeamChangeBtnClick(int32_t step);
    CardLines* NewLines();
    InvenCard* AceOf(TeamFormation* team);
    brask::Ref<InvenCard::CardList> RivalInvenCards();
    void PlaceThumbnails(CardLines* lines, KestoEngine::Transform* parent, bool user, InvenCard* support,
                         InvenCard* ace, int64_t aceHandle, int32_t aceCharId, bool forum);
    void ReleaseStartLock() { m_StartBtnClick = false; }

    TeamFormation* m_TeamFormation;
    Formations* m_Formations;
};
} // namespace game
BRASK_ENUM(game::MainBattleTeamFormationView::ePLAYER)
