/*
 * Compares the number of cards held with the inventory limit and, when it is exceeded, hands a
 * title, a warning and three button entries to the base box, which wires and shows them. A click
 * comes back through the base's OnClickBtn to one of the OnClick methods here; upgrade and sell
 * then share MoveToCardManage. The base runs OnClose before hiding the box, which undoes the
 * bringing forward done in Open. Open calls Init first, because both of those steps use the
 * position and root that Init records.
 */
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/SubScenes.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/LimitBoxParts.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UIRoot.h"
#include "zunda/ZundaTools.h"

namespace game
{
using brask::String;

// Runs its body once; later calls return at the flag. get_Instance stays null until this or
// set_Instance has run.
void MsgBoxLodgeLimitOver::Init()
{
    if (m_IsInit)
        return;
    // The first box to get here keeps the instance; a second one still sets up its own fields.
    if (s_Instance.Get() == nullptr)
        s_Instance = this;
    // Must run before BringForward first moves the object. Recording again while the object is
    // raised would make the raised position the one PutBack returns to.
    limitbox::Remember(m_TopObj.Get(), get_gameObject(), m_TopObjOriginPos, m_Root);
    m_IsInit = true;
}

// Can be called again while the box shows: the count is read afresh, and the box is either filled
// anew or closed.
bool MsgBoxLodgeLimitOver::Open()
{
    Init();
    const int32_t count = PlayerState::Instance().inventory.CurCardCnt();
    const int32_t limit = Inventory::MaxCardCnt();
    // The limit itself still fits: 300 cards of 300 return false, 301 of 300 show the box.
    if (count <= limit)
    {
        // Closing with true runs OnClose, so the object in front goes back to its place too.
        if (IsShown())
            Close(true);
        return false;
    }
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->SetPopupMenuUnShow(true);
    limitbox::BringForward(m_TopObj.Get(), m_TopObjOriginPos, m_Root.Get(), get_gameObject());
    // The order must match the layout's button list, since the base pairs entry and button by
    // index. The last argument says whether a click closes the box: false for expansion, so the
    // player can still choose another way if the purchase is dropped.
    InfoArray* buttons = InfoArray::New(3);
    buttons->Data()[0] = BtnInfo::New(boxes::Text(String::New("ui_error_limitover_expansion")),
                                      boxes::ActionOf(this, StaticClass(), "OnClickExpansionBtn"), false);
    buttons->Data()[1] = BtnInfo::New(boxes::Text(String::New("ui_error_limitover_upgrade")),
                                      boxes::ActionOf(this, StaticClass(), "OnClickEnchantBtn"), true);
    buttons->Data()[2] = BtnInfo::New(boxes::Text(String::New("ui_error_limitover_sell")),
                                      boxes::ActionOf(this, StaticClass(), "OnClickSellBtn"), true);
    MsgBoxMultiBtnBahviour::Open(boxes::Text(String::New("ui_error_limitover_title")),
                                 boxes::Text(String::New("ui_error_limitover_warning")),
                                 boxes::ActionOf(this, StaticClass(), "OnClose"), buttons);
    if (m_CurLimitLabel != nullptr)
    {
        m_CurLimitLabel->set_color(count > limit ? LimitOverColor() : LimitNotOverColor());
        m_CurLimitLabel->set_text(String::New(limitbox::LimitLine(count, limit)));
    }
    if (m_CloseBtnObj != nullptr)
    {
        // In the lobby the box can be closed only on its main page or over the transfer market.
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        const bool inLobby = LoadSceneManager::get_Instance()->eLoadScene == eSCENE::MAIN;
        // For example, page 3 of the lobby with the transfer market hidden takes the close button
        // away, while page 1 keeps it. Outside the MAIN scene, or without a lobby screen, the
        // button stays.
        const bool locked = inLobby && lobby != nullptr && lobby->CurPage != 1 && !lobby->get_TransferMarketShown();
        m_CloseBtnObj->SetActive(!locked);
    }
    return true;
}

// Passed to the base as the close action, so it runs for the close button and for the two buttons
// that close the box.
void MsgBoxLodgeLimitOver::OnClose()
{
    limitbox::PutBack(m_TopObj.Get(), m_TopObjOriginPos);
}

void MsgBoxLodgeLimitOver::OnClickExpansionBtn()
{
    // A limit of 509 still leads to the shop; at 510 the notice opens instead. A missing box makes
    // the click do nothing.
    if (Inventory::MaxCardCnt() < c_AbsoluteMaxCardCnt)
    {
        if (MsgBoxYN_Shop != nullptr)
            MsgBoxYN_Shop->OpenBuyOther(eShopCategory::INVENTORY);
        return;
    }
    if (MsgBoxNotice != nullptr)
        MsgBoxNotice->Open(nullptr, String::New("ui_error_limitover_expansion"), String::New("ui_error_limitover_max"));
}

void MsgBoxLodgeLimitOver::OnClickEnchantBtn()
{
    // The message is left before the screen is loaded, so that it is already waiting when card
    // management starts.
    MsgOverScenesManager::get_Instance()->PutMsg(String::New("SelectEnchant"));
    MoveToCardManage();
}

void MsgBoxLodgeLimitOver::OnClickSellBtn()
{
    MsgOverScenesManager::get_Instance()->PutMsg(String::New("SelectSell"));
    MoveToCardManage();
}

// Static and free of box state, so it can be called without a box. Does nothing when there is no
// SubScenes instance.
void MsgBoxLodgeLimitOver::MoveToCardManage()
{
    SubScenes* subScenes = SubScenes::get_Instance();
    if (subScenes == nullptr)
        return;
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    brask::Ref<KestoEngine::ZedaDurerurod> gacha = subScenes->GetLoadedSubScene(eSUBSCENE::GACHA);
    // A gacha screen that is loaded but inactive is left alone. An active one is unloaded and
    // switched off before card management loads.
    if (gacha != nullptr && gacha->get_gameObject()->get_activeSelf())
    {
        if (GachaScenePanel* screen = GachaScenePanel::get_Instance())
            screen->OnUnload();
        gacha->get_gameObject()->SetActive(false);
        // Music is started again only when a gacha screen was really left: that of the lobby's
        // current page, or of page 1 without a lobby.
        brask::Ref<CSoundManager> sound = CSoundManager::get_Instance();
        if (sound != nullptr)
            sound->PlayBGM(lobby != nullptr ? lobby->CurPage : 1);
    }
    subScenes->LoadSubScene(eSUBSCENE::CARDMANAGE, lobby != nullptr ? lobby->get_AnchorTrans() : nullptr, nullptr,
                            lobby != nullptr ? lobby->SceneRoot : nullptr);
}

// Leaves by way of the base's Close, which does nothing on a hidden box, so a repeated click
// cannot run OnClose twice.
void MsgBoxLodgeLimitOver::CloseBtnClick()
{
    Close(true);
}

void MsgBoxLodgeLimitOver::AppBackButtonClick()
{
    limitbox::IgnoreBackKey();
}

// Paired with OnDisable: the box holds its place among the back key's receivers only while it is
// enabled.
void MsgBoxLodgeLimitOver::OnEnable()
{
    limitbox::JoinBackKeyStack(this);
}

void MsgBoxLodgeLimitOver::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxLodgeLimitOver::OnDestroy()
{
    // Only the box that holds the instance clears it; destroying a second one leaves the first
    // reachable.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void MsgBoxLodgeLimitOver::Register(brask::ClassBuilder<MsgBoxLodgeLimitOver>& c)
{
    using Self = MsgBoxLodgeLimitOver;
    // The names given as strings to boxes::ActionOf in Open are registered here, so renaming a
    // handler means changing both places.
    c.Name("", "MsgBoxLodgeLimitOver")
        .Field("m_CurLimitLabel", &Self::m_CurLimitLabel)
        .Field("m_TopObj", &Self::m_TopObj)
        .Field("m_CloseBtnObj", &Self::m_CloseBtnObj)
        .Field("MsgBoxNotice", &Self::MsgBoxNotice)
        .Field("MsgBoxYN", &Self::MsgBoxYN)
        .Field("MsgBoxYN_Shop", &Self::MsgBoxYN_Shop)
        .Field("m_TopObjOriginPos", &Self::m_TopObjOriginPos, BRASK_FIELD_PRIVATE)
        .Field("m_Root", &Self::m_Root, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Method("Init", &Self::Init)
        .Method("Open", &Self::Open)
        .Method("OnClose", &Self::OnClose)
        .Method("OnClickExpansionBtn", &Self::OnClickExpansionBtn)
        .Method("OnClickEnchantBtn", &Self::OnClickEnchantBtn)
        .Method("OnClickSellBtn", &Self::OnClickSellBtn)
        .Method("MoveToCardManage", &Self::MoveToCardManage, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxLodgeLimitOverClasses()
{
    brask::ClassOf<MsgBoxLodgeLimitOver>();
}
} // namespace game
