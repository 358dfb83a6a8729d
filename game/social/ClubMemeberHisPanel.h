#pragma once
// ClubMemeberHisPanel: the club screen's panel for the people and the history of one club. For any
// club it lists the members ranked by their club points; for another club its second tab shows the
// club's introduction, for the player's own club the history, page by page. A master of a club
// joined by approval also sees the join requests above the members, with accept and refuse, and
// sets the join type and the club introduction. A tapped row opens the member popup, a child of
// the panel. Lists are requested, their replies collected, and the rows rebuilt in the next Update.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicClub, the club messages
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UICheckbox;
class UIInput;
class UILabel;
class UITable;
} // namespace zunda

namespace game
{
class ClubHistory;
class ClubMember;
class ClubMemberInfoPopup;
class EmblemBehaviour;
class SimpleComeOutBehaviour;

class ClubMemeberHisPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubMemeberHisPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using CheckboxList = System::Collections::Generic::List<brask::Ref<zunda::UICheckbox>>;
    using MemberList = System::Collections::Generic::List<brask::Ref<ClubMember>>;
    using HistoryList = System::Collections::Generic::List<brask::Ref<ClubHistory>>;
    using ItemMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<KestoEngine::GameObject>>;

    void Ctor();

    // Opens the panel for the club (flag true and a club), else closes it; memberF asks for the
    // members tab.
    void Open(bool flag, const BasicClub* club, bool memberF);
    // Asks for the player's club again; its reply refreshes the own club's panel.
    void ReloadAll();
    void OnClickMember(KestoEngine::GameObject* row);
    void OnClickHistory(KestoEngine::GameObject* row);
    void OnClickConfirmBtn(ClubMember* r);
    void OnClickRejectBtn(ClubMember* r);
    void SendJoinConfirm();
    void SendJoinReject();
    void CloseAllSubPopup();
    void AppBackButtonClick() { Open(false, nullptr, false); }
    void OnEnable();
    void OnDisable();
    void Update();

    // ---- Replies
    void OnRecv_SC_Club_Mem_List(SC_Club_Mem_List* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_Club_Mst_Join_List(SC_Club_Mst_Join_List* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_Club_History_List(SC_Club_History_List* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_Club_Mst_Join_Accept(SC_Club_Mst_Join_Accept* msg);
    void OnRecv_SC_Club_Mst_Join_Refusal(SC_Club_Mst_Join_Refusal* msg);
    void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg);
    void OnRecv_SC_Club_Mst_JoinType_Update(SC_Club_Mst_JoinType_Update* msg);
    void OnRecv_SC_Club_Mst_Introduce_Update(SC_Club_Mst_Introduce_Update* msg);

    // ---- The master's settings
    void OnClickJoinType();
    void OnStateJoinFree(bool state);
    void OnStateJoinInvite(bool state);
    void OnClickYesBtn();
    void OnClickNoBtn();
    void OnClickIntroWriteBtn();
    void OnSubmitIntro(brask::String* chatMsg);

    // ---- Tabs and steps
    void OnStateChangeMember(bool state) { OnTab(state, true); }
    void OnStateChangeHistory(bool state) { OnTab(state, false); }
    void OnEndClose();
    void Init();
    void SetTitle();
    void ShowIntroduce();
    void ClearList();
    void ReqMemberItem();
    void ReqHistoryItem();
    void ReloadMemberList();
    void ReloadHistoryList();
    void ArrangeMemberContentList();
    void ArrangeHistoryContentList();
    KestoEngine::GameObject* CreateNewMemberItem(int32_t key);
    KestoEngine::GameObject* CreateNewHistoryItem(int32_t key);
    KestoEngine::GameObject* CreateNewIntroduceItem(int32_t key);

    // Fields in order.
    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UICheckbox> m_ClubMemberRadioBtn;
    brask::Ref<zunda::UICheckbox> m_ClubHistoryRadioBtn;
    brask::Ref<zunda::UICheckbox> m_MasterObject;
    brask::Ref<CheckboxList> m_JoinTypeMaster;
    brask::Ref<zunda::UITable> m_DragTable;
    brask::Ref<KestoEngine::GameObject> m_MemberItemPrefab;
    brask::Ref<KestoEngine::GameObject> m_HistoryItemPrefab;
    brask::Ref<zunda::UILabel> m_ClubIntroLabel;
    brask::Ref<zunda::UIInput> m_ClubIntroWrite;
    brask::Ref<EmblemBehaviour> m_MsgEmblem;
    brask::Ref<KestoEngine::GameObject> m_JoinTypeMsgBox;
    brask::Ref<KestoEngine::GameObject> m_JoinTypeWarning;
    brask::Ref<zunda::UICheckbox> m_JoinFree;
    brask::Ref<zunda::UICheckbox> m_JoinInvite;
    brask::Ref<KestoEngine::GameObject> m_MyClub;
    brask::Ref<ClubMemberInfoPopup> m_MemberInfoPopup;
    brask::Ref<KestoEngine::GameObject> m_LinePrefab;
    brask::Ref<zunda::UILabel> m_ClubHistoryRadioLabel;
    brask::Ref<zunda::UILabel> m_ClubMemberRadioLabel;
    brask::Ref<MemberList> m_ClubJoinContents;
    brask::Ref<MemberList> m_ClubMemberContents;
    brask::Ref<HistoryList> m_ClubHistoryContents;
    bool m_IsInit;
    BasicClub m_ClubInfo;
    bool m_Waiting;
    bool m_LoadedList;
    int32_t m_ContentCnt;
    brask::Ref<ClubHistory> m_more;
    brask::Ref<ItemMap> m_ContectItems;
    brask::Ref<CS_Club_Mst_JoinType_Update> m_JoinTypeMsg;
    bool m_MyClubF;

private:
    bool IsLeader() const;
    void OnTab(bool state, bool members);
    // The join request whose accept or refuse box is open.
    brask::Ref<ClubMember> m_PendingJoin;
    void OpenJoinBox(ClubMember* r, const char* yesMethod, const char* title, const char* content,
                     const char* yesCaption);
    void JoinReplyBox(uint8_t result, const char* title, const char* errorPrefix);
    KestoEngine::GameObject* RowAt(int32_t key, bool history);
};
} // namespace game
