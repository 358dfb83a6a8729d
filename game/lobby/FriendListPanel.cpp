/*
 * Drives the friend screen in its three uses (managing friends, selecting one, choosing a mail's
 * receiver), with the state and sub-state deciding which friends are kept and which parts are
 * shown. Open is the entry for showing, hiding and changing tabs; list views go on to
 * OnResponseFriendList, which filters the friends into m_FriendInfoList and hands over to
 * SetCurPage and RenderList. A search goes to the server and its single hit comes back through the
 * same path. Closing plays the come-out parts backwards through their setClose, and the end of the
 * first part's closing unloads the sub-scene. FriendListPanelExt::OpenSafe loads that sub-scene
 * first when the main menu holds no such screen yet.
 */
#include "game/lobby/FriendListPanel.h"

#include <cmath>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/core/ScreenBasics.h"
#include "game/lobby/InvitePageBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/social/FriendMessages.h"
#include "game/subscenes/SubSceneCards.h" // SubSceneCard::OpenFunc
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace game
{
namespace
{
// How far the list must be dragged sideways, in the panel's local units, before letting go turns
// the page.
constexpr float kPageDragDistance = 50.0f;

// The label of an object's child (named `child`, or the first label under it).
zunda::UILabel* ChildLabel(KestoEngine::GameObject* go, const char* child)
{
    if (!brask::IsAlive(go))
        return nullptr;
    if (child != nullptr)
    {
        brask::Ref<KestoEngine::Transform> tr = go->get_transform()->Find(S(child));
        return tr != nullptr ? tr->GetComponent<zunda::UILabel>() : nullptr;
    }
    return go->GetComponentInChildren<zunda::UILabel>();
}

void ShowBoxes(const ReplyOutcomes& out)
{
    // Building a request and applying a reply only collect their message boxes in ReplyOutcomes;
    // the panel shows them here afterwards.
    for (const ReplyOutcomes::Box& box : out.boxes)
        boxes::Notice(box.title.c_str(), box.text.c_str());
}
} // namespace

const char* FriendListPanel::StateName(eState state)
{
    switch (state)
    {
        case eState::NONE: return "NONE";
        case eState::MANAGEMENT: return "MANAGEMENT";
        case eState::SELECTION: return "SELECTION";
        case eState::WRITE_MAIL: return "WRITE_MAIL";
    }
    return "";
}

// Selecting and mail writing ignore the sub-state. The other states filter by tab, and the find
// tab falls through to true, which lets a search hit through whatever its relation to the player.
bool FriendListPanel::Keeps(eState state, eSubState subState, FriendState relation)
{
    switch (state)
    {
        case eState::SELECTION: return relation == FriendState::ADVENTURER || relation == FriendState::ALREADY_FRIEND;
        case eState::WRITE_MAIL: return relation == FriendState::ALREADY_FRIEND;
        default: break;
    }
    if (subState == eSubState::LIST)
        return relation == FriendState::ALREADY_FRIEND;
    if (subState == eSubState::REQ)
        return relation == FriendState::REQUEST;
    return true;
}

brask::String* FriendListPanel::FriendCounterText(int32_t friends, int32_t cap)
{
    // The bracketed tags colour the friend count alone: 12 friends of 50 give "[9CD800]12[-] /
    // 50".
    return S("[9CD800]" + std::to_string(friends) + "[-] / " + std::to_string(cap));
}

void FriendListPanel::Ctor()
{
    // Both lists exist from construction on; ClearListContents and OnResponseFriendList use
    // m_FriendInfoList without a null check.
    m_ComeOutObjList = ComeOutList::New();
    m_FriendInfoList = InfoList::New();
    m_CurPage = 1;
}

void FriendListPanel::Init()
{
    // Open calls this each time, so the flag keeps the handlers from being set up again.
    if (m_IsInit)
        return;
    m_IsInit = true;
    // The handlers are bound by name, so these strings must stay equal to the names given in
    // Register, including the spelling of "OnStateChnageFriendInvite".
    const std::pair<zunda::UICheckbox*, const char*> tabs[] = {
        {m_FriendListRadioBtn.Get(), "OnStateChangeFriendList"},
        {m_FriendReqRadioBtn.Get(), "OnStateChangeFriendReq"},
        {m_FriendFindRadioBtn.Get(), "OnStateChangeFriendFind"},
        {m_FriendInviteRadioBtn.Get(), "OnStateChnageFriendInvite"}};
    for (const auto& [tab, handler] : tabs)
        if (brask::IsAlive(tab))
            tab->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, handler);
    // Only the first part carries the end-of-closing call, so the sub-scene is unloaded once and
    // not once per part. The order of m_ComeOutObjList therefore matters: its first part should
    // not finish before the others.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0 && m_ComeOutObjList->get_Item(0) != nullptr)
        m_ComeOutObjList->get_Item(0)->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "UnloadSubScene"));
    if (brask::IsAlive(m_ListPanel.Get()))
        m_ScrollPanel = m_ListPanel->GetComponent<zunda::UIDraggablePanel>();
    if (brask::IsAlive(m_ScrollPanel.Get()))
        m_ScrollPanel->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnDragFinished");
}

// Shows or hides the screen; the tab handlers also come through here with flag true. The state is
// stored even on closing, and the sub-state is used on opening only.
void FriendListPanel::Open(bool flag, eState state, eSubState subState)
{
    Init();
    m_State = state;
    SetActive(m_NoFriendObject.Get(), false);
    const int32_t parts = m_ComeOutObjList != nullptr ? m_ComeOutObjList->get_Count() : 0;
    if (!flag)
    {
        for (int32_t i = 0; i < parts; ++i)
            if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
                part->setClose();
        // Lets the title bar come out again at the next opening, since OnResponseFriendList skips
        // it while this is set.
        m_IsOpened = false;
        // This looks at the state passed in, which has just replaced the former one, so a
        // management screen must be closed with MANAGEMENT to leave the back button's list.
        if (state == eState::MANAGEMENT)
            if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); back != nullptr)
                back->RemoveObject(this);
        return;
    }
    get_gameObject()->SetActive(true);
    const bool management = m_State == eState::MANAGEMENT;
    // The title bar is left out for mail writing, while the tabs and the background belong to
    // management alone.
    SetActive(m_TitleBarObj.Get(), m_State != eState::WRITE_MAIL);
    for (zunda::UICheckbox* tab : {m_FriendListRadioBtn.Get(), m_FriendReqRadioBtn.Get(), m_FriendFindRadioBtn.Get(),
                                   m_FriendInviteRadioBtn.Get()})
        SetActive(ObjectOf(tab), management);
    SetActive(m_BgObj.Get(), management);

    bool showList = false;
    // Management without a sub-state means the list tab. Where that tab is not yet checked or
    // started, checking it leads to a nested Open with LIST; otherwise the list is opened directly
    // below.
    if (management && subState == eSubState::NONE)
    {
        zunda::UICheckbox* listTab = m_FriendListRadioBtn.Get();
        if (brask::IsAlive(listTab) && (!listTab->get_isChecked() || !listTab->get_isStarted()))
        {
            // The list tab's handler opens the list (a tab not started yet reports the change
            // when it starts).
            listTab->set_isChecked(true);
            // The nested Open does the rest, including the entry in the back button's list, so
            // going on here would fill the list twice.
            return;
        }
        m_SubState = eSubState::LIST;
        ClearListContents();
        showList = true;
    }
    else
    {
        m_SubState = subState;
        // Empties the rows before the new tab is drawn, so the former tab's friends do not stay
        // behind the find box or the invite page.
        ClearListContents();
        if (m_SubState == eSubState::INVITE)
        {
            SetActive(m_FindBoxObj.Get(), false);
            // The page shows itself once the server's count has come.
            if (brask::IsAlive(m_InviteObj.Get()))
                if (InvitePageBehaviour* page = m_InviteObj->GetComponent<InvitePageBehaviour>(); brask::IsAlive(page))
                    page->Open();
            return;
        }
        if (m_SubState == eSubState::FIND)
        {
            SetActive(m_InviteObj.Get(), false);
            SetActive(m_FindBoxObj.Get(), true);
            if (brask::IsAlive(m_FindInput.Get()))
                m_FindInput->set_text(brask::String::Empty());
            // The notice text is a format that takes the player's own nickname.
            boxes::SetLabel(m_MyNameLabel.Get(), S(FormatValues(boxes::Text(S("ui_friend_searchnotice2"))->ToUTF8(),
                                                                PlayerAssetManager::get_Instance().get_NickName())));
            return;
        }
        showList = true;
    }
    // Null stands for the friend manager's own lists rather than a search result.
    if (showList)
        OnResponseFriendList(nullptr);
    if (management)
        if (AppBackButtonManager* back = AppBackButtonManager::get_Instance();
            back != nullptr && !back->IsHaveObject(this))
            back->AddObject(this);
}

// The page size is the number of row objects set in the layout, so adding rows there changes the
// paging without a change in code.
int32_t FriendListPanel::FriendCntPerPage() const
{
    return m_FriendListItems != nullptr ? m_FriendListItems->Length() : 0;
}

int32_t FriendListPanel::MaxPage() const
{
    const int32_t size = FriendCntPerPage();
    const int32_t count = m_FriendInfoList != nullptr ? m_FriendInfoList->get_Count() : 0;
    if (size <= 0)
        return 0;
    // Rounds up: with 10 rows, 23 friends make 3 pages and 20 make 2. No friends make 0 pages,
    // which SetCurPage turns into page 1.
    return count / size + (count % size != 0 ? 1 : 0);
}

void FriendListPanel::SetCurPage(int32_t page)
{
    const int32_t last = MaxPage();
    // The upper bound is applied first and the lower one last, so an empty list (last page 0)
    // still ends on page 1. Pages count from 1, and RenderList relies on that.
    m_CurPage = std::max(std::min(page, last), 1);
    UIButtonExt::SetEnableWithOtherWidgets(m_PrevBtn.Get(), m_CurPage > 1, true);
    // On an empty list 1 < 0 is false, so both buttons are disabled.
    UIButtonExt::SetEnableWithOtherWidgets(m_NextBtn.Get(), m_CurPage < last, true);
    RenderList();
}

void FriendListPanel::RenderList()
{
    // Loaded asset bundles are dropped at each redraw, but not while a card info popup exists.
    if (CardInfoPopup::get_Instance() == nullptr)
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->DestroyAllBundles();
    const int32_t size = FriendCntPerPage();
    const int32_t count = m_FriendInfoList != nullptr ? m_FriendInfoList->get_Count() : 0;
    for (int32_t i = 0; i < size; ++i)
    {
        MenuFriendListItem* row = (*m_FriendListItems)[i].Get();
        if (!brask::IsAlive(row))
            continue;
        // With 10 rows, row 3 of page 2 shows friend 10 * (2 - 1) + 3 = 13.
        const int32_t index = size * (m_CurPage - 1) + i;
        game::FriendInfo* player = index >= 0 && index < count ? m_FriendInfoList->get_Item(index).Get() : nullptr;
        row->get_gameObject()->SetActive(player != nullptr);
        // Rows past the end of the list are hidden and still get init with null, so the row's init
        // has to accept it.
        row->init(player);
    }
}

void FriendListPanel::SetShownPageButtons(bool shown)
{
    SetActive(ObjectOf(m_PrevBtn.Get()), shown);
    SetActive(ObjectOf(m_NextBtn.Get()), shown);
}

// Fills the list from a given result or, for null, from the friend manager, then opens the parts
// and sets the counters. The argument must not be m_FriendInfoList itself, which is cleared before
// the argument is read.
void FriendListPanel::OnResponseFriendList(InfoList* friendList)
{
    SetActive(m_FindBoxObj.Get(), false);
    SetActive(m_InviteObj.Get(), false);
    SetActive(m_SelectionTitleObj.Get(), m_State == eState::SELECTION);
    FriendListManager& manager = FriendListManager::Instance();
    m_FriendInfoList->Clear();
    auto keep = [&](game::FriendInfo* player) {
        if (player != nullptr && Keeps(m_State, m_SubState, player->State))
            m_FriendInfoList->Add(player);
    };
    if (friendList != nullptr)
        for (int32_t i = 0; i < friendList->get_Count(); ++i)
            keep(friendList->get_Item(i).Get());
    else
        for (const brask::Ref<game::FriendInfo>& player :
             m_State == eState::SELECTION ? manager.get_RecommendFriendList() : manager.get_FriendList())
            keep(player.Get());
    // Shown first and hidden again below if the filter kept nobody.
    SetShownPageButtons(true);
    SetCurPage(1);
    const int32_t parts = m_ComeOutObjList != nullptr ? m_ComeOutObjList->get_Count() : 0;
    for (int32_t i = 0; i < parts; ++i)
    {
        SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get();
        if (!brask::IsAlive(part))
            continue;
        // On a change of tab the other parts come out anew, while the title bar stays as it is.
        if (m_IsOpened && part->get_gameObject() == m_TitleBarObj.Get())
            continue;
        part->setOpen();
    }
    // The counters are refreshed for the friend and request tabs only. The request badge is hidden
    // at 0 instead of showing a zero.
    if (m_SubState == eSubState::LIST || m_SubState == eSubState::REQ)
    {
        const int32_t requests = manager.get_FriendReqCnt();
        SetActive(m_ReqCounterObj.Get(), requests > 0);
        if (requests > 0)
            boxes::SetLabel(ChildLabel(m_ReqCounterObj.Get(), nullptr), S(std::to_string(requests)));
        boxes::SetLabel(
            ChildLabel(m_FriendCounterObj.Get(), nullptr),
            FriendCounterText(manager.GetFriendCnt(), PlayerAssetManager::get_Instance().AssetInfo().MaxFriend));
    }
    // Must follow the loop over the parts; set earlier, it would keep the title bar from coming
    // out at the first opening.
    m_IsOpened = true;
    SetActive(m_NoFriendObject.Get(), false);
    if (m_FriendInfoList->get_Count() > 0)
        return;
    SetShownPageButtons(false);
    SetActive(m_NoFriendObject.Get(), true);
    // Selection and mail writing share the friend tab's text. A management view other than the
    // friend and request tabs leaves the label as it was.
    const char* text = nullptr;
    if (m_State != eState::MANAGEMENT || m_SubState == eSubState::LIST)
        text = "ui_friend_none";
    else if (m_SubState == eSubState::REQ)
        text = "ui_friend_apply_none";
    if (text != nullptr)
        boxes::SetLabel(ChildLabel(m_NoFriendObject.Get(), "Label"), boxes::Text(S(text)));
}

void FriendListPanel::ClearListContents()
{
    m_FriendInfoList->Clear();
    // The page is reset before drawing. RenderList then finds no friends and hides each row, and
    // the page buttons are hidden rather than disabled.
    m_CurPage = 1;
    RenderList();
    SetShownPageButtons(false);
}

void FriendListPanel::OnStateChangeFriendList(bool state)
{
    // A tab reports being switched off as well as on; only the one switched on opens its view. The
    // state is passed on unchanged.
    if (state)
        Open(true, m_State, eSubState::LIST);
}

void FriendListPanel::OnStateChangeFriendReq(bool state)
{
    if (state)
        Open(true, m_State, eSubState::REQ);
}

void FriendListPanel::OnStateChangeFriendFind(bool state)
{
    if (state)
        Open(true, m_State, eSubState::FIND);
}

void FriendListPanel::OnStateChnageFriendInvite(bool state)
{
    if (state)
        Open(true, m_State, eSubState::INVITE);
}

// Turns the page by diff, +1 or -1, and slides the new page in from the side it comes from.
// SetCurPage has already drawn the new rows when the slide starts.
void FriendListPanel::OnChangePage(int32_t diff)
{
    const int32_t before = m_CurPage;
    SetCurPage(m_CurPage + diff);
    // At the first or last page the clamp leaves the page as it was, and nothing should slide.
    if (m_CurPage == before || !brask::IsAlive(m_ScrollPanel.Get()))
        return;
    KestoEngine::GameObject* scroll = m_ScrollPanel->get_gameObject();
    if (zunda::TweenPosition* slide = scroll->GetComponent<zunda::TweenPosition>(); brask::IsAlive(slide))
    {
        // The absolute value drops the sign left by the turn before: a start of 800 becomes -800
        // for diff -1 and 800 again for +1.
        slide->from.x = static_cast<float>(diff) * std::fabs(slide->from.x);
        slide->Reset();
        slide->Play(true);
    }
    if (TweenAlphaGroup* fade = scroll->GetComponent<TweenAlphaGroup>(); brask::IsAlive(fade))
    {
        fade->Reset();
        fade->Play(true);
    }
    m_ScrollPanel->ResetClipRangeOrigin();
}

void FriendListPanel::OnDragFinished()
{
    if (!brask::IsAlive(m_ScrollPanel.Get()))
        return;
    // The offset from the resting position; it is negative when the list was dragged to the left.
    const float dx = m_ScrollPanel->get_transform()->get_localPosition().x - m_ScrollPanel->get_OriginPos().x;
    // The distance must be exceeded: -60 on page 1 of 3 goes to page 2, while -50 springs back.
    if (std::fabs(dx) > kPageDragDistance)
    {
        if (dx < 0 && m_CurPage < MaxPage())
        {
            OnChangePage(+1);
            return;
        }
        if (dx >= 0 && m_CurPage > 1)
        {
            OnChangePage(-1);
            return;
        }
    }
    // Reached after a short drag, or a long one with no page on that side; the list returns to its
    // resting place.
    m_ScrollPanel->ResetPositionOrigin();
}

void FriendListPanel::OnClickFindBtn()
{
    brask::String* typed = brask::IsAlive(m_FindInput.Get()) ? m_FindInput->get_text() : nullptr;
    ReplyOutcomes out;
    CS_FriendFind* msg = BuildFriendFind(typed, PlayerAssetManager::get_Instance().get_NickName(), out);
    ShowBoxes(out);
    // No message was built, so nothing is sent and no receiver is left registered.
    if (msg == nullptr)
        return;
    // Registered before sending, so the panel is already in place when the reply arrives.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_FIND), this);
    ServerLink::ReqSendMsg(msg, false);
}

void FriendListPanel::OnRecv_SC_FriendFind(SC_FriendFind* msg, int32_t attachedInfoStartOffset)
{
    // One registration serves one reply; the next search registers again.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_FIND), this);
    size_t length = 0;
    const uint8_t* buffer = ServerLink::RecvBuf(length);
    // The offset points just behind the packed message, so going back by its size gives the start
    // of the frame. With an offset of 100 and a size of 40, for example, that is 60.
    const int64_t frameStart = static_cast<int64_t>(attachedInfoStartOffset) - SC_FriendFind::kPackedSize;
    // A start before the buffer or at its end or beyond is passed on as null with length 0.
    const bool inside = buffer != nullptr && frameStart >= 0 && static_cast<size_t>(frameStart) < length;
    ReplyOutcomes out;
    game::FriendInfo* found = ApplyFriendFind(*msg, inside ? buffer + frameStart : nullptr,
                                              inside ? length - static_cast<size_t>(frameStart) : 0, out);
    ShowBoxes(out);
    if (found == nullptr)
    {
        // Without a hit the find box stays open, emptied for another try.
        if (brask::IsAlive(m_FindInput.Get()))
            m_FindInput->set_text(brask::String::Empty());
        return;
    }
    ClearListContents();
    // The hit travels in a list of its own, because null would bring up the player's whole friend
    // list. The sub-state is still FIND, so the filter keeps it.
    InfoList* list = InfoList::New();
    list->Add(found);
    OnResponseFriendList(list);
}

void FriendListPanel::AppBackButtonClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

// Bound by name in Init as the end-of-closing call of the first come-out part.
void FriendListPanel::UnloadSubScene()
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::FRIEND, false);
}

void FriendListPanelExt::OpenSafe(bool flag, FriendListPanel::eState state, FriendListPanel::eSubState subState)
{
    MenuMain* menu = MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
        return;
    // The main menu's slot tells whether a screen is already there; if so, it is used at once and
    // nothing is loaded.
    if (KestoEngine::ZedaDurerurod* screen = menu->Slot("FriendListPanel"))
    {
        // Another screen in the friend screen's slot is shown or hidden as the lobby's screens are.
        if (!brask_class_is_subclass_of(screen->GetClass(), brask::ClassOf<FriendListPanel>(), true))
            screen->get_gameObject()->SetActive(flag);
        else
            static_cast<FriendListPanel*>(screen)->Open(flag, state, subState);
        return;
    }
    // The sub-scene's card hands its panel to the main menu and runs this once it has loaded.
    SubSceneCard::OpenFunc(eSUBSCENE::FRIEND) = [flag, state, subState](KestoEngine::ZedaDurerurod* screen) {
        // Runs after OpenSafe has returned, which is why the arguments are captured by value.
        if (FriendListPanel* panel = brask::Cast<FriendListPanel>(screen); brask::IsAlive(panel))
            panel->Open(flag, state, subState);
    };
    // Loading starts only after the function above is in place, so the card finds it however soon
    // the load ends.
    menu->LoadSubScene(eSUBSCENE::FRIEND, menu->MainSceneRootTrans.Get());
}

// The method names here are the ones that Init and the message receiver look up, so renaming one
// means changing its string in both places.
void FriendListPanel::Register(brask::ClassBuilder<FriendListPanel>& c)
{
    using Self = FriendListPanel;
    c.Name("", "FriendListPanel")
        .Constructor(&Self::Ctor)
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_ListPanel", &Self::m_ListPanel)
        .Field("m_ScrollPanel", &Self::m_ScrollPanel)
        .Field("m_TitleBarObj", &Self::m_TitleBarObj)
        .Field("m_SelectionTitleObj", &Self::m_SelectionTitleObj)
        .Field("m_FriendListRadioBtn", &Self::m_FriendListRadioBtn)
        .Field("m_FriendReqRadioBtn", &Self::m_FriendReqRadioBtn)
        .Field("m_FriendFindRadioBtn", &Self::m_FriendFindRadioBtn)
        .Field("m_FriendInviteRadioBtn", &Self::m_FriendInviteRadioBtn)
        .Field("m_ReqCounterObj", &Self::m_ReqCounterObj)
        .Field("m_FriendCounterObj", &Self::m_FriendCounterObj)
        .Field("m_BgObj", &Self::m_BgObj)
        .Field("m_FindBoxObj", &Self::m_FindBoxObj)
        .Field("m_FindInput", &Self::m_FindInput)
        .Field("m_MyNameLabel", &Self::m_MyNameLabel)
        .Field("m_InviteObj", &Self::m_InviteObj)
        .Field("m_NoFriendObject", &Self::m_NoFriendObject)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("m_NextBtn", &Self::m_NextBtn)
        .Field("m_FriendListItems", &Self::m_FriendListItems)
        .Field("m_FriendInfoList", &Self::m_FriendInfoList, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_State", &Self::m_State, BRASK_FIELD_PRIVATE)
        .Field("m_SubState", &Self::m_SubState, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_IsOpened", &Self::m_IsOpened, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnStateChangeFriendList", &Self::OnStateChangeFriendList)
        .Method("OnStateChangeFriendReq", &Self::OnStateChangeFriendReq)
        .Method("OnStateChangeFriendFind", &Self::OnStateChangeFriendFind)
        .Method("OnStateChnageFriendInvite", &Self::OnStateChnageFriendInvite)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("OnClickNextBtn", &Self::OnClickNextBtn)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnClickFindBtn", &Self::OnClickFindBtn)
        .Method("OnRecv_SC_FriendFind", &Self::OnRecv_SC_FriendFind)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("UnloadSubScene", &Self::UnloadSubScene);
}
} // namespace game

BRASK_ENUM_REGISTER(game::FriendListPanel::eState)
{
    // The plus sign is the runtime's way of writing a nested type: eState inside FriendListPanel.
    c.Name("", "FriendListPanel+eState").EnumOf<int32_t>();
}

BRASK_ENUM_REGISTER(game::FriendListPanel::eSubState)
{
    c.Name("", "FriendListPanel+eSubState").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFriendListPanelClasses()
{
    brask::ClassOf<FriendListPanel>();
}
} // namespace game
