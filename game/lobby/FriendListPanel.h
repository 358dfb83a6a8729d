#pragma once
// The friend screen of the "friend" sub-scene: one page of players at a time from the friend
// lists of FriendListManager, in four uses (managing friends with tabs for the list, received
// requests, a search by nickname and invitations; choosing a match partner; choosing a mail's
// recipient; the bare list). Its rows are MenuFriendListItem views; the screen gives each one
// player or none. The only request it sends itself is the search. FriendListPanelExt.OpenSafe
// opens or closes it, loading its sub-scene first when it is not there.
#include <cstdint>

#include "game/lobby/MenuFriendListItem.h"
#include "game/messages/Messages.gen.h"
#include "game/player/FriendInfo.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIButton;
class UICheckbox;
class UIGrid;
class UIInput;
class UILabel;
class UIPanel;
class UIDraggablePanel;
} // namespace zunda

namespace game
{
class SimpleComeOutBehaviour;

class FriendListPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FriendListPanel, KestoEngine::ZedaDurerurod)
public:
    enum class eState : int32_t
    {
        NONE = 0,
        MANAGEMENT = 1,
        SELECTION = 2,
        WRITE_MAIL = 3,
    };
    enum class eSubState : int32_t
    {
        NONE = 0,
        LIST = 1,
        REQ = 2,
        FIND = 3,
        INVITE = 4,
    };
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using ItemArray = brask::Array<brask::Ref<MenuFriendListItem>>;
    using InfoList = System::Collections::Generic::List<brask::Ref<game::FriendInfo>>;

    // The value name of a state: the names of the rows' state blocks.
    static const char* StateName(eState state);
    // The players a state and tab keep, in the source's order.
    static bool Keeps(eState state, eSubState subState, FriendState relation);
    // The friend counter: "[9CD800]{0}[-] / {1}".
    static brask::String* FriendCounterText(int32_t friends, int32_t cap);

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<zunda::UIPanel> m_ListPanel;
    brask::Ref<zunda::UIDraggablePanel> m_ScrollPanel;
    brask::Ref<KestoEngine::GameObject> m_TitleBarObj;
    brask::Ref<KestoEngine::GameObject> m_SelectionTitleObj;
    brask::Ref<zunda::UICheckbox> m_FriendListRadioBtn;
    brask::Ref<zunda::UICheckbox> m_FriendReqRadioBtn;
    brask::Ref<zunda::UICheckbox> m_FriendFindRadioBtn;
    brask::Ref<zunda::UICheckbox> m_FriendInviteRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_ReqCounterObj;
    brask::Ref<KestoEngine::GameObject> m_FriendCounterObj;
    brask::Ref<KestoEngine::GameObject> m_BgObj;
    brask::Ref<KestoEngine::GameObject> m_FindBoxObj;
    brask::Ref<zunda::UIInput> m_FindInput;
    brask::Ref<zunda::UILabel> m_MyNameLabel;
    brask::Ref<KestoEngine::GameObject> m_InviteObj;
    brask::Ref<KestoEngine::GameObject> m_NoFriendObject;
    brask::Ref<zunda::UIButton> m_PrevBtn;
    brask::Ref<zunda::UIButton> m_NextBtn;
    brask::Ref<ItemArray> m_FriendListItems;
    brask::Ref<InfoList> m_FriendInfoList;
    int32_t m_CurPage;
    eState m_State;
    eSubState m_SubState;
    bool m_IsInit;
    bool m_IsOpened;

    void Ctor();
    void Init();
    // Shows the screen in a use and tab, or closes it.
    void Open(bool flag, eState state, eSubState subState);

    eState CurState() const { return m_State; }
    void SetCurState(eState state) { m_State = state; }
    eSubState CurSubState() const { return m_SubState; }
    void SetCurSubState(eSubState subState) { m_SubState = subState; }
    int32_t CurPage() const { return m_CurPage; }
    // Clamped to 1..MaxPage (1 for an empty list); sets the page buttons and draws the page.
    void SetCurPage(int32_t page);
    int32_t MaxPage() const;
    int32_t FriendCntPerPage() const;
    int32_t StartIdx() const { return FriendCntPerPage() * (m_CurPage - 1); }
    void ResetPage() { SetCurPage(1); }

    void RenderList();
    // Fills the list from the given players (the manager's list when null) and shows it.
    void OnResponseFriendList(InfoList* friendList);
    void ClearListContents();

    void OnStateChangeFriendList(bool state);
    void OnStateChangeFriendReq(bool state);
    void OnStateChangeFriendFind(bool state);
    void OnStateChnageFriendInvite(bool state);
    void OnClickPrevBtn() { OnChangePage(-1); }
    void OnClickNextBtn() { OnChangePage(+1); }
    void OnChangePage(int32_t diff);
    void OnDragFinished();
    void OnClickFindBtn();
    void OnRecv_SC_FriendFind(SC_FriendFind* msg, int32_t attachedInfoStartOffset);
    void AppBackButtonClick();
    // The end of the first part's closing.
    void UnloadSubScene();

private:
    void SetShownPageButtons(bool shown);
};

struct FriendListPanelExt
{
    // The lobby's friend screen opened or closed in the state; without the screen, its sub-scene
    // is loaded under the lobby's scene root and the screen opened (or closed) once it is in.
    static void OpenSafe(bool flag, FriendListPanel::eState state, FriendListPanel::eSubState subState);
};
} // namespace game

BRASK_ENUM(game::FriendListPanel::eState)
BRASK_ENUM(game::FriendListPanel::eSubState)
