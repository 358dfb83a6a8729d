/*
 * Fills the three mission rows of one match and carries out the popup's buttons.
 * SetMissionListPopup must succeed first: it stores the match id that the claim-all button sends
 * and the list item that the continue button works with. RefreshMission runs the same filling
 * again without touching the item. Continuing ends either in the lobby's match list or, when
 * stamina is short, in a notice whose action leads to the stamina shop.
 */
#include "game/shop/CMissionListPopup.h"

#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionRewardMsg.h"
#include "game/shop/MissionViews.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace mv = missionviews;

// Sizes the row array to c_nMissionCount, the same bound the loops in SetMissionListPopup use to
// index it.
void CMissionListPopup::Ctor()
{
    arMission = MissionArray::New(c_nMissionCount);
}

void CMissionListPopup::Awake()
{
    // The labels are found by child path below this transform, so renaming or moving LabelTitle or
    // either button's Label in the prefab must be matched here.
    m_transform = get_transform();
    mv::SetText(mv::LabelOf(m_transform.Get(), "LabelTitle"), mv::Text("ms_ui_mission"));
    mv::SetText(mv::LabelOf(m_transform.Get(), "BtnAllReceive/Label"), mv::Text("ms_ui_takeall"));
    mv::SetText(mv::LabelOf(m_transform.Get(), "BtnContinue/Label"), mv::Text("ui_match_ui_continue"));
}

void CMissionListPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void CMissionListPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// Joins two sources by index: the player's progress from PlayerState and the mission's definition
// from DBManager. For i = 1, the second row takes type, target and reward from entry 1 of the
// definition's arrays, and value and status from entry 1 of sMission. Both sides therefore need at
// least c_nMissionCount entries in the same order.
void CMissionListPopup::SetMissionListPopup(int32_t nMatchId, MenuMatchListItem* Item)
{
    // A null Item means refresh: the item from the earlier opening stays, so the continue button
    // still has its match.
    if (Item != nullptr)
        m_MatchListItem = Item;
    const BasicMatch* info = PlayerState::Instance().matches.GetMatchInfo(nMatchId);
    DBManager* db = DBManager::get_Instance();
    Mission* mission = brask::IsAlive(db) ? db->GetMission(nMatchId) : nullptr;
    // Without both halves no row can be filled, so the popup hides itself and m_nMatchId keeps its
    // earlier value.
    if (info == nullptr || mission == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    m_nMatchId = nMatchId;
    for (int32_t i = 0; i < c_nMissionCount; ++i)
    {
        CMissionListItem* row = arMission != nullptr && i < static_cast<int32_t>(arMission->Length())
                                    ? arMission->Data()[i].Get()
                                    : nullptr;
        // A missing or destroyed row is passed over while the index still advances, so the later
        // rows keep their own missions.
        if (!brask::IsAlive(row))
            continue;
        row->SetTitleDescInfo(static_cast<eMissionType>((*mission->get_arMissionType())[i]),
                              (*mission->get_arMissionTarget())[i], info->sMission.Value[i],
                              info->sMission.MissionStatus[i]);
        row->SetRewardInfo(static_cast<eMissionRewardType>((*mission->get_arMissionRewardType())[i]),
                           (*mission->get_arMissionRewardRate())[i]);
        row->SetMissionListStatus(info->MatchId, info->sMission.MissionId, info->sMission.MissionStatus[i], i);
    }
    for (int32_t i = 0; i < c_nMissionCount; ++i)
        if (CMissionListItem* row = arMission->Data()[i].Get(); brask::IsAlive(row))
            brask::Ref<KestoEngine::GameObject>(row->get_gameObject())->AddComponent(mv::S("MissionRewardMsgNormal"));
}

void CMissionListPopup::ContinueBtnClick()
{
    if (m_MatchListItem == nullptr || m_MatchListItem->get_MatchInfo() == nullptr)
        return;
    // Having exactly the required stamina is enough: with 5 required, 5 goes on and 4 opens the
    // notice.
    if (PlayerState::Instance().assets.AssetInfo().Stamina < m_MatchListItem->get_MatchInfo()->get_match_req_st())
    {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        // The action names its method by string, so "MsgBoxShopST" has to stay equal to the name
        // given in Register.
        if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
            boxes->MsgBoxNotice->Open(boxes::ActionOf(this, GetClass(), "MsgBoxShopST"),
                                      mv::S("ui_n_error_shortage_st_title"), mv::S("ui_n_error_req_st"));
        return;
    }
    // The popup is hidden before the lobby is looked up, so if the lobby, its normal list or the
    // GameList component is missing, the press just closes the popup.
    get_gameObject()->SetActive(false);
    MenuMain* lobby = MenuMain::instance.Get();
    KestoEngine::GameObject* normal = brask::IsAlive(lobby) ? lobby->GameListChild(eCONTENT::NORMAL) : nullptr;
    GameList* list = brask::IsAlive(normal) ? normal->GetComponent<GameList>() : nullptr;
    if (brask::IsAlive(list))
        list->ItemClick(m_MatchListItem.Get(), mv::S(""));
}

void CMissionListPopup::AllReceiveBtnClick()
{
    SendMissionRewardAll(m_nMatchId);
}

void CMissionListPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
}

void CMissionListPopup::MsgBoxShopST()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxYN_Shop != nullptr)
        boxes->MsgBoxYN_Shop->OpenBuyOther(eShopCategory::ST);
}

void CMissionListPopup::Register(brask::ClassBuilder<CMissionListPopup>& c)
{
    using Self = CMissionListPopup;
    c.Name("", "CMissionListPopup")
        .Constructor(&Self::Ctor)
        .Field("arMission", &Self::arMission)
        .Field("m_transform", &Self::m_transform)
        .Field("m_nMatchId", &Self::m_nMatchId)
        .Field("m_MatchListItem", &Self::m_MatchListItem)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SetMissionListPopup", &Self::SetMissionListPopup)
        .Method("RefreshMission", &Self::RefreshMission)
        .Method("ContinueBtnClick", &Self::ContinueBtnClick)
        .Method("AllReceiveBtnClick", &Self::AllReceiveBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("MsgBoxShopST", &Self::MsgBoxShopST)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCMissionListPopupClasses()
{
    brask::ClassOf<CMissionListPopup>();
}
} // namespace game
