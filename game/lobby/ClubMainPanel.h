#pragma once
// ClubMainPanel: the club screen (sub-scene "club"), opened from the lobby. Two tabs: the club list
// (recommended clubs, a search's results or the player's own applications, with the selected
// club's summary card and the join and cancel actions) and my club (the player's club, or an
// invitation to found one). Every tab switch asks for the club information first and draws the
// tab when it arrives; only a club change (joining, leaving) makes the next opening draw at once.
// The list, join and cancel replies reach the open screen through ClubScreen (ClubManager.h).
#include <vector>

#include "game/messages/Messages.gen.h" // BasicClub
#include "game/player/ClubManager.h"    // eClubTabType
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UICheckbox;
class UIInput;
class UILabel;
} // namespace zunda

namespace game
{
class ClubBuildPanel;
class ClubCreate;
class ClubInfoBehaviour;
class ClubListItem;
class ClubRankUpEffect;
class ClubBoardPanel;
class ClubMainInfoBehaviour;
class ClubMemeberHisPanel;
class ClubNoticePopup;
class MsgBoxYN_ClubMsgBehaviour;
class MyInClub;
class SimpleComeOutBehaviour;

class ClubMainPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubMainPanel, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using RowList = System::Collections::Generic::List<brask::Ref<ClubListItem>>;

    static constexpr const char* c_strSaveClubRank = "SaveClubRank";

    static ClubMainPanel* get_Instance() { return s_Instance.Get(); }

    // Opens or closes the screen; MAX lets the screen choose the tab (my club when in a club and
    // no search is handed in). `clubSearch`: a club id (int) and a club name (string).
    void Open(bool flag, eClubTabType tabType, ObjectList* clubSearch);
    void ReOpen();
    void Show();

    // Reply entry points (the connection's handlers, while Instance is set).
    void OpenClubList(const std::vector<BasicClub>& list);
    void SetJoinClubList(const std::vector<BasicClub>& list);
    void SetSearchClubList(const std::vector<BasicClub>& list);
    void RecvJoinMsg(int32_t sid, bool invite);
    void RecvJoinCancelMsg();
    void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg);

    // Widget handlers.
    void OnStateChangeClubList(bool state);
    void OnStateChangeMyClub(bool state);
    void OnStateJoinClubList(bool state);
    void OnSubmitName(brask::String* text);
    void OnClickRecommendRefresh();
    void OnClickSearch();
    void OnClickSearchClose();
    void OnClickCreateClub();
    void OnClickClubNotice();
    void OnClickClubMemberHis(const BasicClub& club);
    void OnClickClubBoard(const BasicClub& club);
    void OnClickChat();
    void AppBackButtonClick();
    void SelectItemList(KestoEngine::GameObject* row);
    void ReqJoinClub(KestoEngine::GameObject* row);
    void ReqCancelJoinClub(KestoEngine::GameObject* row);
    void ReloadJoinList();
    void SendRecommendList();
    void SendJoin();
    void OpenChatPopup();
    void UnloadSubScene();

    // Lifecycle.
    void Ctor();
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UICheckbox> m_ClubListRadioBtn;
    brask::Ref<zunda::UICheckbox> m_MyClubRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_ClubListContentsObj;
    brask::Ref<KestoEngine::GameObject> m_MyClubCntsObj;
    brask::Ref<ClubMainInfoBehaviour> m_ClubMainInfo;
    brask::Ref<RowList> m_ClubListItems;
    brask::Ref<KestoEngine::GameObject> m_SearchList;
    brask::Ref<KestoEngine::GameObject> m_EmptyList;
    brask::Ref<zunda::UICheckbox> m_JoiningCheck;
    brask::Ref<zunda::UILabel> m_JoiningCheckable;
    brask::Ref<zunda::UIInput> m_SearchInput;
    brask::Ref<zunda::UILabel> m_SearchResult;
    brask::Ref<ClubBuildPanel> m_ClubBuildPanel;
    brask::Ref<MyInClub> m_MyInClubPanel;
    brask::Ref<ClubCreate> m_ClubCreate;
    brask::Ref<MsgBoxYN_ClubMsgBehaviour> m_ClubMsg;
    brask::Ref<ClubInfoBehaviour> m_MyClubNotice;
    brask::Ref<ClubNoticePopup> m_ClubNoticePopup;
    brask::Ref<ClubMemeberHisPanel> m_ClubMemberHisPanel;
    brask::Ref<ClubBoardPanel> m_ClubBoardPanel;
    brask::Ref<ClubRankUpEffect> m_ClubRankUpEffect;
    brask::Ref<KestoEngine::GameObject> m_ChatBrokenState;
    eClubTabType m_CurType;
    bool m_IsInit;
    bool m_IsOpen;
    bool m_IsReady;
    int32_t m_ClubSid;
    bool m_JoinWaiting;
    brask::Ref<brask::String> m_SearchTxt;
    KestoEngine::Color HasJoin;
    KestoEngine::Color HasJoinEff;
    KestoEngine::Color NoJoin;
    KestoEngine::Color NoJoinEff;
    brask::Ref<ObjectList> m_tempSearch;
    brask::Ref<System::Action> m_OnChatReady;

private:
    void Init();
    void SetDefaultClubMainInfo();
    void ShowInoutClub(KestoEngine::GameObject* obj);
    void ShowMyClub();
    void ShowList();
    void HideRows();
    // Fills the rows from `first` on with the clubs; the rest hide. An empty list shows the empty
    // notice with `emptyText`.
    void FillRows(const std::vector<BasicClub>& clubs, int32_t first, bool join, bool joining, bool ranking,
                  const char* emptyText);
    static brask::Array<uint8_t>* Pack(const std::vector<BasicClub>& clubs);
    static std::vector<BasicClub> Unpack(brask::Array<uint8_t>* bytes);
    void ShowRecClubList();
    void ShowJoinClubList();
    void ShowSearchClubList();
    void SetJoinCheckColour(bool hasJoin);
    static void SendClubInfo();

public:
    // The last lists, each the records' bytes one after the other (a collected array keeps the
    // fields trivially destructible), and the pending join confirmation's club.
    brask::Ref<brask::Array<uint8_t>> m_RecClubList;
    brask::Ref<brask::Array<uint8_t>> m_JoiningClubList;
    brask::Ref<brask::Array<uint8_t>> m_SearchClubList;
    BasicClub m_JoinReqClub;

private:
    static brask::Ref<ClubMainPanel> s_Instance;
};
} // namespace game
