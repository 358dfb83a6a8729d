/*
 * Makes the player deal with too many stones by offering to combine or sell them. Open compares
 * the count with the limit, and either closes a shown box or brings it forward and hands its two
 * button actions and OnClose to the base box. Both buttons first leave the current page through
 * LeaveForStones and then open the stone screen in their own mode. The position kept by Init is
 * what OnClose uses to put the box's top object back.
 */
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"

#include "game/core/ScreenCall.h"
#include "game/player/ScreenServices.h" // LobbyScreen, eMAINPAGE
#include "game/player/VornStone.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/LimitBoxParts.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // VornStoneScreen
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UIRoot.h"

namespace game
{
using brask::String;

namespace
{
bool InMainScene()
{
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    return scenes != nullptr && scenes->eLoadScene == eSCENE::MAIN;
}

// Without a lobby this answers MAIN, so Open then leaves the close button visible.
int32_t LobbyPage()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    return lobby != nullptr ? lobby->CurPage : static_cast<int32_t>(eMAINPAGE::MAIN);
}
} // namespace

void MsgBoxVornStoneLimitOver::Init()
{
    // Runs once per box. The remembered position must be the one from before BringForward is first
    // called, because OnClose hands it to PutBack; remembering again on a later Open could record
    // a place that is not the original.
    if (m_IsInit)
        return;
    limitbox::Remember(m_TopObj.Get(), get_gameObject(), m_TopObjOriginPos, m_Root);
    m_IsInit = true;
}

bool MsgBoxVornStoneLimitOver::Open()
{
    Init();
    const int32_t count = VornStoneInventory::get_Instance()->get_CurVornStoneCnt();
    const int32_t limit = VornStoneInventory::get_MaxVornStoneCnt();
    // A count equal to the limit is still allowed: with a limit of 100, 100 stones take this
    // branch and return false, while 101 go on to show the box.
    if (count <= limit)
    {
        // Only a box that is active gets closed, so calling Open within the limit while it is
        // hidden changes nothing on screen.
        if (brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeSelf())
            Close(true);
        return false;
    }
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->SetPopupMenuUnShow(true);
    limitbox::BringForward(m_TopObj.Get(), m_TopObjOriginPos, m_Root.Get(), get_gameObject());
    // Slot 0 is combine and slot 1 is sell. The actions are named by string, and the strings must
    // match the method names given in Register.
    InfoArray* buttons = InfoArray::New(2);
    buttons->Data()[0] = BtnInfo::New(boxes::Text(String::New("ui_item_combine")),
                                      boxes::ActionOf(this, StaticClass(), "OnClickCombineBtn"), true);
    buttons->Data()[1] = BtnInfo::New(boxes::Text(String::New("ui_ch_menu_sell")),
                                      boxes::ActionOf(this, StaticClass(), "OnClickSellBtn"), true);
    MsgBoxMultiBtnBahviour::Open(boxes::Text(String::New("ui_item_have_excess")),
                                 boxes::Text(String::New("ui_item_have_exc_caution")),
                                 boxes::ActionOf(this, StaticClass(), "OnClose"), buttons);
    if (brask::IsAlive(m_CurLimitLabel.Get()))
        m_CurLimitLabel->set_text(String::New(limitbox::LimitLine(count, limit)));
    // Over the lobby's battle and management pages the player must choose combine or sell.
    if (brask::IsAlive(m_CloseBtnObj.Get()))
        m_CloseBtnObj->SetActive(!InMainScene() || LobbyPage() == static_cast<int32_t>(eMAINPAGE::MAIN));
    return true;
}

void MsgBoxVornStoneLimitOver::OnClose()
{
    limitbox::PutBack(m_TopObj.Get(), m_TopObjOriginPos);
}

void MsgBoxVornStoneLimitOver::LeaveForStones()
{
    // The lobby is tested before its page is read because there may be none. Without a lobby,
    // outside the main scene or on a page other than BATTLE, the box closes instead of moving the
    // lobby.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (InMainScene() && lobby != nullptr && lobby->CurPage == static_cast<int32_t>(eMAINPAGE::BATTLE))
        CarryOutScreenCall({ScreenCallKind::MenuMain_RightArrowClick});
    else
        Close(true);
}

// Leaves the page first and opens the stone screen last. If there is no stone screen, only the
// leaving happens. The sell button differs just in the first and fourth arguments.
void MsgBoxVornStoneLimitOver::OnClickCombineBtn()
{
    LeaveForStones();
    if (VornStoneScreen* stones = VornStoneScreen::get_Instance())
        stones->Open(false, nullptr, std::nullopt, true, false);
}

void MsgBoxVornStoneLimitOver::OnClickSellBtn()
{
    LeaveForStones();
    if (VornStoneScreen* stones = VornStoneScreen::get_Instance())
        stones->Open(true, nullptr, std::nullopt, false, false);
}

void MsgBoxVornStoneLimitOver::CloseBtnClick()
{
    Close(true);
}

// The press goes to IgnoreBackKey and not to CloseBtnClick, so a player on a page without the
// close button cannot use the key to get round the choice.
void MsgBoxVornStoneLimitOver::AppBackButtonClick()
{
    limitbox::IgnoreBackKey();
}

void MsgBoxVornStoneLimitOver::OnEnable()
{
    limitbox::JoinBackKeyStack(this);
}

void MsgBoxVornStoneLimitOver::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// OnClose, OnClickCombineBtn and OnClickSellBtn are asked for by name in Open, so renaming one
// means changing both places. LeaveForStones is called only from C++ and is not registered.
void MsgBoxVornStoneLimitOver::Register(brask::ClassBuilder<MsgBoxVornStoneLimitOver>& c)
{
    using Self = MsgBoxVornStoneLimitOver;
    c.Name("", "MsgBoxVornStoneLimitOver")
        .Constructor(&Self::Ctor)
        .Field("m_CurLimitLabel", &Self::m_CurLimitLabel)
        .Field("m_TopObj", &Self::m_TopObj)
        .Field("m_CloseBtnObj", &Self::m_CloseBtnObj)
        .Field("m_TopObjOriginPos", &Self::m_TopObjOriginPos, BRASK_FIELD_PRIVATE)
        .Field("m_Root", &Self::m_Root, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Method("Init", &Self::Init)
        .Method("Open", &Self::Open)
        .Method("OnClose", &Self::OnClose)
        .Method("OnClickCombineBtn", &Self::OnClickCombineBtn)
        .Method("OnClickSellBtn", &Self::OnClickSellBtn)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxVornStoneLimitOverClasses()
{
    brask::ClassOf<MsgBoxVornStoneLimitOver>();
}
} // namespace game
