#pragma once
// The lobby's game-mode lists: one GameList component per content kind on the child of the lobby's
// gameList object named after the kind ("NORMAL", "SPECIAL", ...). A list walks one road: the
// chapters, the matches of one chapter, the match information sub-scene, the friend selection and
// the hand-over to the pre-match view; which of the five views shows follows from its fields
// (CreateItemList). GameListData records one entry of a recycling chapter list; GameListInfo is the
// information panel beside a list.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Chapter.h"         // eCONTENT, eCHAPTER
#include "game/messages/Records.gen.h" // BasicAllStarRoomInfo
#include "game/player/MatchManager.h"  // eNORMALMATCH, eSTORYMODE
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h" // UITweener::OnFinished

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class Chapter;
class Match;
class FriendInfo;
class EndlessScrollerManager;
class UIDraggablePanel2;
class MenuContent;
class MenuChapterListItem;
class MenuMatchListItem;
class MenuFriendListItem;
class SubScene;

// One entry of a recycling chapter list.
class GameListData : public brask::Object
{
    BRASK_CLASS(GameListData, brask::Object)
public:
    int32_t get_nIndex() { return m_nIndex; }
    void set_nIndex(int32_t value) { m_nIndex = value; }
    KestoEngine::Transform* get_Parent() { return m_Parent.Get(); }
    void set_Parent(KestoEngine::Transform* value) { m_Parent = value; }
    eCONTENT get_eContent() { return m_eContent; }
    void set_eContent(eCONTENT value) { m_eContent = value; }
    eCHAPTER get_eChapter() { return m_eChapter; }
    void set_eChapter(eCHAPTER value) { m_eChapter = value; }
    Chapter* get_ChapterData() { return m_ChapterData.Get(); }
    void set_ChapterData(Chapter* value) { m_ChapterData = value; }
    // Empty for an untimed chapter.
    std::optional<System::DateTime> get_EndTime() { return m_HasEndTime ? std::optional(m_EndTime) : std::nullopt; }
    void set_EndTime(std::optional<System::DateTime> value)
    {
        m_HasEndTime = value.has_value();
        m_EndTime = value.value_or(System::DateTime());
    }
    System::Action* get_ActCreate() { return m_ActCreate.Get(); }
    void set_ActCreate(System::Action* value) { m_ActCreate = value; }

protected:
    // The seven properties in order.
    void Set(int32_t count, KestoEngine::Transform* parent, eCONTENT content, eCHAPTER chapter, Chapter* chapterData,
             std::optional<System::DateTime> endTime, System::Action* actCreate);

private:
    int32_t m_nIndex;
    brask::Ref<KestoEngine::Transform> m_Parent;
    eCONTENT m_eContent;
    eCHAPTER m_eChapter;
    brask::Ref<Chapter> m_ChapterData;
    bool m_HasEndTime;
    System::DateTime m_EndTime;
    brask::Ref<System::Action> m_ActCreate;
};

class GameListNORMALData : public GameListData
{
    BRASK_CLASS(GameListNORMALData, GameListData)
public:
    static GameListNORMALData* New(int32_t _Count, KestoEngine::Transform* _Parent, eCONTENT _Content,
                                   eCHAPTER _Chapter, Chapter* _ChapterData, std::optional<System::DateTime> _EndTime,
                                   System::Action* _ActCreate);
};

class GameListSPECIALData : public GameListData
{
    BRASK_CLASS(GameListSPECIALData, GameListData)
public:
    static GameListSPECIALData* New(int32_t _Count, KestoEngine::Transform* _Parent, eCONTENT _Content,
                                    eCHAPTER _Chapter, Chapter* _ChapterData, std::optional<System::DateTime> _EndTime,
                                    System::Action* _ActCreate);
};

class GameList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameList, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using OnFinished = zunda::UITweener::OnFinished;

    static constexpr float c_fStartPosX = 760.0f;
    static constexpr float c_fGameItemSizeY = 100.0f;
    static constexpr float c_fFriendItemSizeY = 110.0f;
    static constexpr float c_fMoveDefaultDelay = 0.1f;
    static constexpr float c_fMoveDelay = 0.05f;
    static constexpr float c_fMoveOutDuration = 0.12f;
    // Delay of the rows below the visible area when they slide out.
    static constexpr float c_fMoveOutBelowDelay = 0.25f;

    brask::Ref<KestoEngine::Transform> m_transform;
    // The clipped scroll panel; its child "Grid" holds the entry objects.
    brask::Ref<KestoEngine::GameObject> PanelObject;
    // The information panel beside the list (a GameListInfo and a TweenPosition); may be unset.
    brask::Ref<KestoEngine::GameObject> GameListInfoObject;
    brask::Ref<EndlessScrollerManager> ScrollManager;
    brask::Ref<UIDraggablePanel2> DragPanel;
    brask::Ref<Chapter> ChapterInfo;
    brask::Ref<Match> MatchInfo;
    bool LoadedMainMatchInfo;
    brask::Ref<game::FriendInfo> FriendInfo;
    eCHAPTER ChapterType;
    eNORMALMATCH MatchType;
    bool NewChapter;
    bool BackBtnClick;
    // The clicked match row.
    brask::Ref<MenuMatchListItem> MatchListItem;
    brask::Ref<brask::String> Background;
    int32_t LastPlayFindIndex;
    brask::Ref<ObjectList> m_ItemList;
    KestoEngine::Vector3 m_PanelOriginPos;
    KestoEngine::Vector4 m_PanelOriginClipRange;

    void Ctor();
    // Records m_transform and the panel's authored position and clip range.
    void Awake();

    // ---- The virtual slots, in order
    virtual eCONTENT get_ContentType() { return eCONTENT::NORMAL; }
    virtual void DeleteItemList();
    virtual void InitGameList();
    virtual void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter);
    virtual void CreateItemList();
    virtual void ItemClick(MenuMatchListItem* ListItem, brask::String* _Background);
    virtual void ItemClick(MenuChapterListItem* ListItem, brask::String* _Background);
    virtual void FriendClick(MenuFriendListItem* FriendItem);
    virtual std::optional<System::DateTime> GetEndTime(int32_t chpaterID) { return std::nullopt; }
    virtual void SetGameListInfo();
    virtual void MainBackBtnClick();
    virtual void ListInsertChapterItem();
    virtual void SetLastPlayFindIndex();
    virtual void ClearItemList(OnFinished* DelegateEndMove, float DelelteItemSizeY);
    virtual void LoadMainMatchInfo(zunda::UITweener* tween);
    virtual void MainMatchInfoLoadComplete(SubScene* SubSceneMono);
    virtual void ShowBattleMatch(zunda::UITweener* Tween, brask::String* _Background);
    virtual void ExcuteContentNothing() {}
    virtual void UpdatePanelLastPlayPosition();

    // ---- Further operations
    // The friend as the row's tap reports it (the friend panel's rows call this).
    void FriendClickWith(game::FriendInfo* friendInfo);
    int32_t GetChapterId();
    static int32_t DescendingChapter(int32_t a, int32_t b);
    void ShowFriendList(bool flag);
    void ListInsertMatchItem();
    void SetChapterItemSlideMove();
    // The completions of the slide-out, as its tween calls them.
    void OnSlideOutToChapters(zunda::UITweener* tween) { ListInsertChapterItem(); }
    void OnSlideOutToMatches(zunda::UITweener* tween) { ListInsertMatchItem(); }
    void OnSlideOutToFriends(zunda::UITweener* tween) { ShowFriendList(true); }

    static KestoEngine::GameObject* CreateChapterItemObject(int32_t idx, KestoEngine::Transform* parent,
                                                            eCONTENT ContentType, eCHAPTER ChapterType,
                                                            Chapter* chapter, int32_t nMaxItemCountClippingRect,
                                                            std::optional<System::DateTime> endTime);
    static KestoEngine::GameObject* CreateNewChapterItemObject(int32_t idx, KestoEngine::Transform* Parent,
                                                               eCONTENT ContentType, eCHAPTER ChapterType,
                                                               Chapter* chapter,
                                                               std::optional<System::DateTime> endTime);
    static KestoEngine::GameObject* CreateMatchItemObject(int32_t idx, KestoEngine::Transform* parent,
                                                          eCONTENT ContentType, Chapter* chapter, Match* match,
                                                          eCHAPTER ChapterType, eNORMALMATCH MatchType,
                                                          int32_t nMaxItemCountClippingRect, int32_t nStatus);

protected:
    // m_ItemList, made when missing.
    ObjectList* Items();
    // A row made from the lobby's prefab under `parent`, named, at unit scale and flying in to row
    // idx (the rows from nMaxItemCountClippingRect on start together); null without a prefab.
    static KestoEngine::GameObject* NewFlyingRow(KestoEngine::GameObject* prefab, KestoEngine::Transform* parent,
                                                 const std::string& name, int32_t idx,
                                                 int32_t nMaxItemCountClippingRect);
    // The device back key's wait released.
    static void ReleaseBackKeyWait();
    // The object's TweenPosition played forward or backward.
    static void PlayPositionTween(KestoEngine::GameObject* obj, bool forward);
    // The lobby's event banner opened or closed.
    static void SetEventBannerOpen(bool open);
    // The "Grid" child of PanelObject, or null.
    KestoEngine::Transform* Grid();
    // The clip height of PanelObject's panel (0 without one).
    float ClipHeight();
    // Rows that fit in the clip, plus one.
    int32_t MaxItemCountClippingRect();
    void RestorePanel();
    // Slides out, then runs the named completion.
    void SlideOutThen(const char* completion);
    // The pre-match view closed and this list shown again.
    void ClosePreMatchView();
    // The list on (once) or off the device back key's stack.
    void AddToBackKey();
    void RemoveFromBackKey();
    // The lobby's background and sub-contents background behind the list.
    static void ShowLobbyBackground();
    // The lobby back on no content: its sub-contents background closed, its tiles, background
    // strip and left menus as on the main page.
    static void LeaveForLobby();

public:
    // LeaveForLobby, then the lobby's background and sub-contents background shown.
    static void ReturnToLobby()
    {
        LeaveForLobby();
        ShowLobbyBackground();
    }
};

// The information panel beside a list.
class GameListInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameListInfo, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<MenuContent> m_Content;

    void SetGameListInfo(eCONTENT ContentType);
};

// The normal story's list: the chapters of the current story mode, newest first, in the recycling
// list (one record per reached chapter, a few row objects). A league chapter opens the league view
// (its three matches, the win reward and the ranking button), a free chapter the free-play view.
// When a new league chapter was reached, its row waits hidden for the league opening effect.
class GameListNORMAL : public GameList
{
    BRASK_CLASS(GameListNORMAL, GameList)
public:
    static constexpr int32_t c_nMaxListItemCount = 3;
    static constexpr float c_fGridMoveTime = 0.25f;

    // The chapter view: "NormalMatchInfo" (its "Free" and "Normal" children) and "ListPanel".
    brask::Ref<KestoEngine::Transform> m_ParentGroupMatch;
    KestoEngine::Vector3 m_GridOriginPos;
    eSTORYMODE m_eStoryMode = eSTORYMODE::NORMAL;

    eCONTENT get_ContentType() override { return eCONTENT::NORMAL; }
    void Awake();
    void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override;
    void CreateItemList() override;
    void ListInsertChapterItem() override;
    void SetLastPlayFindIndex() override;
    void ExcuteContentNothing() override;
    void UpdatePanelLastPlayPosition() override;

    void SetStaticTextNormalMatchInfo();
    void InvokeClearAndCreate();
    void ListInsertNormalMatchItem(zunda::UITweener* tween);
    void ListInsertFreeMatchItem(zunda::UITweener* tween);
    void CreateNormalMatchItemList();
    // The league's win-reward line; null for a kind without one.
    static brask::String* GetLeagueWinRewardString(eMissionRewardType rewardType, int32_t rewardRate);
    void RankBtnClick();
    // Called by the league opening effect.
    void MoveGridByMCNewLeague();
    void EndGridMove(zunda::UITweener* tween);
    void ShowNewChapterByMCNewLeague();
    void AppBackButtonClick() { MainBackBtnClick(); }

private:
    // The chapter view's part at the chain of child names, or null.
    KestoEngine::Transform* ViewPart(std::initializer_list<const char*> names);
    // The recycling list's first row object, or null.
    KestoEngine::GameObject* FirstLiveItem();
    void ShowScrollBar(bool shown);
};

// The special-match list: the special chapters the server sent a match of, by kind (the kinds of
// type_order first, in its order, the others after) and newest first within a kind, each with its
// end time. A chapter opens the view of its kind's description with its matches. When quests newly
// appeared, the newest row waits hidden for the quest opening effect.
class GameListSPECIAL : public GameList
{
    BRASK_CLASS(GameListSPECIAL, GameList)
public:
    static constexpr float c_fGridMoveTime = 0.25f;

    // The chapter view: "SpecialMatchInfo" with one child per chapter kind (its "LabelDesc").
    brask::Ref<KestoEngine::Transform> m_ParentGroupSpecial;
    // The grid of the chapter view's match rows.
    brask::Ref<KestoEngine::Transform> m_ParentGroupGrid;
    KestoEngine::Vector3 m_GridOriginPos;

    // The display order of the chapter kinds (eSPECIALCHAPTER values); EVENT is not in it.
    static const std::vector<int32_t>& type_order();

    eCONTENT get_ContentType() override { return eCONTENT::SPECIAL; }
    void Awake();
    void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override;
    void CreateItemList() override;
    std::optional<System::DateTime> GetEndTime(int32_t chpaterID) override;
    void ListInsertChapterItem() override;
    void SetLastPlayFindIndex() override;
    void ExcuteContentNothing() override;

    // New special matches arrived while the list is open: back to the chapter list.
    void OnRefreshChapter();
    void InvokeClearAndCreate();
    void ClearGroupGridItems();
    // Negative when a comes first: the kind's rank, then the larger id first; 0 for the same chapter.
    static int32_t DescendingSpecialChapter(Chapter* a, Chapter* b);
    void ListInsertSpecialMatchItem(zunda::UITweener* tween);
    void ShowSpecialInfo(Chapter* ChapterData);
    // Called by the quest opening effect.
    void MoveGridByMCNewLeague();
    void EndGridMove(zunda::UITweener* tween);
    void ShowNewChapterByMCNewLeague();
    void AppBackButtonClick() { MainBackBtnClick(); }
};

class SC_ColosseumInfo;
class SC_ColosseumChangeRankPage;
struct BasicColosseumRank;
class TweenAlphaGroup;
class SC_ColosseumReset;
class SC_ColosseumReward;

// The colosseum's panel: the title bar with the player's currencies, the next battle with its
// start button, the ranking tabs and the season (rank, runs, scores, remaining time, reset and the
// previous season's reward). Every number comes from ColosseumManager.
class GameListColosseumInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameListColosseumInfo, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nMaxCountOnePage = 5;
    static constexpr int32_t c_nMaxPage = 20;
    static constexpr int32_t c_nExceptionShowRank = 100;
    static constexpr int32_t c_nHighFontSize = 30;
    static constexpr int32_t c_nNorFontSize = 24;

    brask::Ref<KestoEngine::Transform> ParentBattleInfo;
    brask::Ref<KestoEngine::Transform> ParentRanking;
    brask::Ref<KestoEngine::Transform> ParentKrBtnsRank;
    brask::Ref<KestoEngine::Transform> ParentGlobalBtnsRank;
    brask::Ref<KestoEngine::Transform> ParentSeasonInfo;
    brask::Ref<KestoEngine::Transform> ParentTitleBar;
    brask::Ref<KestoEngine::GameObject> SprChampionBG;
    brask::Ref<TweenAlphaGroup> BtnPrevSeasonRewardTw;
    int32_t CurPage = 0;
    int32_t TabPage = 0;
    int32_t CurMaxList = 0;
    // A reset request is under way: the start button does nothing meanwhile.
    bool RequestInfo = false;
    brask::Ref<KestoEngine::GameObject> BtnHighRankBackground;
    brask::Ref<KestoEngine::GameObject> BtnFriendRankBackground;
    brask::Ref<KestoEngine::GameObject> BtnGlobalRankBackground;

    void Show();
    void ShowColosseumInfo();
    void UnShow();
    void SetTitleBarInfo();
    void SetShowSlideAnim();
    void SetBattleInfo();
    void SetSeasonInfo();
    void SetRewardStateType();
    void SetRemainDate();
    void SetChampionBG(zunda::UITweener* tween);
    void RefreshInfo();
    void SetRankingInfo();
    // ---- The ranking: pages of five rows, at most 100 entries, under the high-rank, friends' and
    // (global servers) global tabs.
    void SetRankBtn(int32_t nTabPage);
    void UpdateRankPage(int32_t nPage);
    void UpdateHighRankPage(int32_t nPage);
    void UpdateFriendRankPage(int32_t nPage);
    void UpdatePageLabel();
    int32_t GetTotalRankCount();
    // The index of the last page.
    int32_t GetTotalPage();
    void HighRankBtnClick();
    void FriendRankBtnClick();
    void GlobalRankBtnClick();
    void LeftPageBtnClick();
    void RightPageBtnClick();
    void OnRecv_SC_ColosseumChangeRankPage(SC_ColosseumChangeRankPage* msg);
    static void SetRankItem(KestoEngine::Transform* ParentRankItem, const BasicColosseumRank& ColoRank, int32_t nRank,
                            int32_t index);
    static void SetRankItemMe(KestoEngine::Transform* ParentRankItem, int32_t index, int32_t Rank);
    void PrevSeasonRewardBtnClick();
    void OnRecv_SC_ColosseumReward(SC_ColosseumReward* msg);
    void ResetBtnClick();
    void OkColosseumInfoReset();
    void OnRecv_SC_ColosseumReset(SC_ColosseumReset* msg);
    void OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset);
    void RestoreLPBtnClick();
    // The value of a match's rival team: POW + TEC + PHY + SPD of its cards, each at nLevel when
    // that is not 0, else at its own level.
    static int32_t GetCMatchTeamCapacity(Match* MatchData, int32_t nLevel);
    bool IsValidStart() { return !RequestInfo; }
    static bool IsEnd(Match* CMatchData);

private:
    // The page request of the tab shown (tabs 0 and 2).
    void RequestRankPage();
};

// The colosseum page of the lobby's game list: no chapters, one panel on GameListObject. Its start
// button walks the base list's road (match information, then the pre-match view) with the match's
// hero card as the partner.
class GameListCOLOSSEUM : public GameList
{
    BRASK_CLASS(GameListCOLOSSEUM, GameList)
public:
    enum class eSTEP : int32_t
    {
        COLOSSEUMINFO = 0,
        MATCHINFO = 1,
        TEAMFORMATION = 2,
    };

    // Carries the GameListColosseumInfo.
    brask::Ref<KestoEngine::GameObject> GameListObject;
    // The season reward table popup, inactive until asked for.
    brask::Ref<KestoEngine::GameObject> SeasonRewardPopup;
    eSTEP ColosseumStep = eSTEP::COLOSSEUMINFO;

    eCONTENT get_ContentType() override { return eCONTENT::COLOSSEUM; }
    void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override;
    void ItemClick(MenuMatchListItem* ListItem, brask::String* _Background) override;
    void MainBackBtnClick() override;
    std::optional<System::DateTime> GetEndTime(int32_t chpaterID) override;
    void ExcuteContentNothing() override;

    void OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset);
    void StartBtnClick();
    // The panel's back button: leaves the colosseum for the lobby.
    void BackBtnClick();
    void SeasonRewardBtnClick();
    void MsgBoxShopBP();
    void AppBackButtonClick();

private:
    GameListColosseumInfo* Panel();
};

// The league list, under the child "PVP".
class SC_GalaxyInfo;
class SC_ArenaInfo;
class SC_ArenaTargetInfo;
class SC_GalaxyMatchTarget;

// The PvP list: it builds no entries of its own but walks the player through three screens shown
// by other components: the arena or league information (the PvP sub-scene's GameListLEAGUEInfo),
// the chosen opponent's match information, and the pre-match view from which the match starts.
class GameListLEAGUE : public GameList
{
    BRASK_CLASS(GameListLEAGUE, GameList)
public:
    enum class eSTEP : int32_t
    {
        ARENAINFO = 0,
        LEAGUEINFO = 1,
        MATCHINFO = 2,
        TEAMFORMATION = 3,
    };

    brask::Ref<KestoEngine::GameObject> GameListObject;
    eSTEP eLeagueStep;

    void Ctor();
    eCONTENT get_ContentType() override { return eCONTENT::PVP; }
    void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override;
    void ItemClick(MenuMatchListItem* ListItem, brask::String* _Background) override;
    void MainBackBtnClick() override;
    void LoadMainMatchInfo(zunda::UITweener* tween) override;
    void MainMatchInfoLoadComplete(SubScene* SubSceneMono) override;
    void ShowBattleMatch(zunda::UITweener* Tween, brask::String* _Background) override;
    void ExcuteContentNothing() override;

    // The mode information replies to the PvP tile's request: they open the information screen.
    void OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg);
    void OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset);
    // The opponent replies: they go on to the match information.
    void OnRecv_SC_ArenaTargetInfo(SC_ArenaTargetInfo* msg);
    void OnRecv_SC_GalaxyMatchTarget(SC_GalaxyMatchTarget* msg);
    void LoadCompletePVPScene(SubScene* SubSceneMono);
    void SetLeagueStep(int32_t nStep) { eLeagueStep = static_cast<eSTEP>(nStep); }
    void AppBackButtonClick();

private:
    // The PvP list in the lobby (with the lobby background shown again when asked), the
    // sub-contents background away, the PvP sub-scene loaded under the list.
    void OpenInformationScreen(bool showBackground);
    // Back to the information screen of the selected mode (the step by PVPType).
    void ReopenInformationScreen();
    // Away from the information screen to the match information of `chapterType`.
    void GoToMatchInfo(eCHAPTER chapterType);
};
} // namespace game
BRASK_ENUM(game::GameListLEAGUE::eSTEP)
namespace game
{

class MenuAllStarRoomListItem;
class SC_EnterRoom;
class TeamFormation;

// The all-star rooms of other players, one entry each in the order the server sent them. A chosen
// open room is joined in the lobby's all-star room panel; the match button enters the player's own
// room (the pre-match view with the joined cards) or, with an enemy offered and no room, opens the
// panel to create one. Which view shows follows from MatchInfo (own room) and RoomInfo (room to
// join); with neither the list shows.
class GameListALLSTAR : public GameList
{
    BRASK_CLASS(GameListALLSTAR, GameList)
public:
    // The cards that joined the player's own room, from its entry reply; null before one came.
    TeamFormation* TeamInfo;

    void Ctor();
    eCONTENT get_ContentType() override { return eCONTENT::ALLSTAR; }
    void SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override;
    void CreateItemList() override;
    void MainBackBtnClick() override;
    void ShowBattleMatch(zunda::UITweener* Tween, brask::String* _Background) override;
    void ExcuteContentNothing() override;

    void Awake() { GameList::Awake(); }
    void RefreshGameListInfo();
    void ShowRoom(bool flag);
    static KestoEngine::GameObject* CreateRoomItemObject(int32_t idx, KestoEngine::Transform* parent,
                                                         const BasicAllStarRoomInfo& roomInfo,
                                                         int32_t nMaxItemCountClippingRect);
    void ListInsertRoomItem(zunda::UITweener* Tween);
    void ItemClick(MenuAllStarRoomListItem* listItem);
    void OnClickMatchBtn();
    void OnRecv_SC_EnterRoom(SC_EnterRoom* msg, int32_t attachedInfoStartOffset);
    void OnRefreshRoom();
    void AppBackButtonClick() { MainBackBtnClick(); }
    // The completions of the slide-out, as its tween calls them.
    void OnSlideOutToRoomList(zunda::UITweener* tween) { ListInsertRoomItem(tween); }
    void OnSlideOutToOwnRoom(zunda::UITweener* tween) { ShowBattleMatch(tween, Background.Get()); }
    void OnSlideOutToRoom(zunda::UITweener* tween) { ShowRoom(true); }

    // The room chosen to join; none in the room list and the own room.
    std::optional<BasicAllStarRoomInfo> get_RoomInfo() const
    {
        return m_HasRoomInfo ? std::optional(m_RoomInfo) : std::nullopt;
    }
    void set_RoomInfo(std::optional<BasicAllStarRoomInfo> value)
    {
        m_HasRoomInfo = value.has_value();
        m_RoomInfo = value.value_or(BasicAllStarRoomInfo{});
    }

private:
    bool m_HasRoomInfo;
    BasicAllStarRoomInfo m_RoomInfo;
};

// The story list: the base list's road, opened by nothing yet.
class GameListSTORY : public GameList
{
    BRASK_CLASS(GameListSTORY, GameList)
};

// The list shown while no content is open: the base list, whose back step returns to the main page.
class GameListNOTHING : public GameList
{
    BRASK_CLASS(GameListNOTHING, GameList)
public:
    void MainBackBtnClick() override;
};
} // namespace game
