/*
 * Turns mission records into data objects for a scrolling panel and binds the panel's rows to
 * them. Each CreateMissionList calls its base, resets the panel, adds one data object per mission,
 * then runs Init and starts RefreshPanelPosition; it returns 1 when a reward waits.
 * UpdateScrollItem later reads the data object of its row and fills the widgets according to its
 * kind. The data objects hold copies, so a change in the shop state reaches the rows only when the
 * objects are patched or the list is built again.
 */
#include "game/shop/SponsorMissionLists.h"

#include <algorithm>

#include "game/core/GameActions.h" // GameObjectAction
#include "game/dbmanager/DBManager.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionReplies.h" // kMissionComplete
#include "game/shop/MissionRewardMsg.h"
#include "game/shop/SponsorManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The panel emptied, stopped and put back to its origin before a list is added.
void Restart(UIDraggablePanel2* panel)
{
    if (!brask::IsAlive(panel))
        return;
    // Momentum left from an earlier drag would carry the new list away from its origin.
    panel->set_currentMomentum(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
    panel->ResetPositionOrigin();
}

// Reads a table column that may be missing or shorter than the type column; such an entry counts
// as 0 and the mission is still listed.
int32_t At(brask::Array<int32_t>* values, int32_t i)
{
    return values != nullptr && i < static_cast<int32_t>(values->Length()) ? (*values)[i] : 0;
}
} // namespace

// Copies the three values out of the record, so the object stays valid when the shop state's
// vector is sorted or changed.
CMissionItemListData* CMissionItemListData::New(const BasicChainMission& record)
{
    auto* data = brask::NewObject<CMissionItemListData>();
    data->mission_id = record.mission_id;
    data->status = record.status;
    data->val = record.val;
    return data;
}

std::vector<SMissionItemListData*> SponsorListData(SMission* row, const BasicSponsorMission& record)
{
    std::vector<SMissionItemListData*> entries;
    // The type column decides which entries exist; without a row or that column the list is empty.
    brask::Array<int32_t>* types = row != nullptr ? row->get_arMissionType() : nullptr;
    if (types == nullptr)
        return entries;
    brask::Array<int32_t>* targets = row->get_arMissionTarget();
    brask::Array<int32_t>* rewardTypes = row->get_arMissionRewardType();
    brask::Array<int32_t>* rewardRates = row->get_arMissionRewardRate();
    // The record is read up to the same index as the table row, so the count is capped at the
    // number of entries a record holds. A row of 20 types gives 18, one of 5 gives 5.
    const int32_t count = std::min<int32_t>(SponsorManager::c_nSponsorEntries, static_cast<int32_t>(types->Length()));
    for (int32_t i = 0; i < count; ++i)
    {
        if ((*types)[i] == static_cast<int32_t>(eMissionType::NONE))
            continue;
        auto* data = brask::NewObject<SMissionItemListData>();
        data->mission_id = row->get_mission_id();
        data->type = (*types)[i];
        data->target = At(targets, i);
        data->rewardtype = At(rewardTypes, i);
        data->rewardrate = At(rewardRates, i);
        data->value = record.val[i];
        data->status = record.status[i];
        // The position in the set is stored before sorting, because the row's place in the list no
        // longer tells it. Progress updates find their entry by this number.
        data->index = static_cast<uint8_t>(i);
        entries.push_back(data);
    }
    // Take four entries with statuses 2, 0, 1, 0 where entry 1 is of type NONE: entries 0, 2 and 3
    // remain and come out as 2, 3, 0.
    std::stable_sort(entries.begin(), entries.end(), [](const SMissionItemListData* a, const SMissionItemListData* b) {
        const int32_t ra = SponsorListRank(a->status);
        const int32_t rb = SponsorListRank(b->status);
        return ra != rb ? ra < rb : a->index < b->index;
    });
    return entries;
}

int32_t CMissionItemList::CreateMissionList(int32_t SelectId)
{
    MissionItemList::CreateMissionList(SelectId);
    Restart(ItemListPanel.Get());
    std::vector<BasicChainMission>& records = SponsorManager::CMissionList();
    // The sort works on the live vector, so the shop state itself keeps this order afterwards.
    SortChainMissionList(records);
    // Without a panel nothing can be listed, but the caller still learns whether a reward waits.
    if (!brask::IsAlive(ItemListPanel.Get()))
        return ChainRewardWaiting(records);
    for (const BasicChainMission& record : records)
        ItemListPanel->AddDataObject(CMissionItemListData::New(record));
    // Init comes after the data objects are added, so that it finds the whole list. The callback
    // is given by name, which must match the name in Register.
    ItemListPanel->Init(nullptr, GameObjectAction::Create(this, "AddClaimSender"));
    StartCoroutine(RefreshPanelPosition());
    return ChainRewardWaiting(records);
}

// Chain rows get the chain's own claim component; the sponsor list below adds a different one, so
// each claim goes out as the right kind.
void CMissionItemList::AddClaimSender(KestoEngine::GameObject* item)
{
    item->AddComponent<MissionRewardMsgChain>();
}

int32_t SMissionItemList::CreateMissionList(int32_t SelectId)
{
    MissionItemList::CreateMissionList(SelectId);
    // This check has to come before the record is dereferenced below, as GetSMission answers none
    // for a sponsor that is not held.
    if (!IsValidMission(SelectId))
        return 0;
    Restart(ItemListPanel.Get());
    // The record is a temporary copy that lives until this statement ends; the entries keep only
    // values taken from it.
    const std::vector<SMissionItemListData*> entries =
        SponsorListData(TableHolders::GetSMission(SelectId), *SponsorManager::GetSMission(SelectId));
    // Tested on the listed entries and not on the raw record, so a status standing at a NONE entry
    // raises no mark.
    const bool waiting = std::any_of(entries.begin(), entries.end(),
                                     [](const SMissionItemListData* e) { return e->status == kMissionComplete; });
    if (brask::IsAlive(ItemListPanel.Get()))
    {
        for (SMissionItemListData* entry : entries)
            ItemListPanel->AddDataObject(entry);
        ItemListPanel->Init(nullptr, GameObjectAction::Create(this, "AddClaimSender"));
        StartCoroutine(RefreshPanelPosition());
    }
    return waiting ? 1 : 0;
}

void SMissionItemList::AddClaimSender(KestoEngine::GameObject* item)
{
    item->AddComponent<MissionRewardMsgSponsor>();
}

void UIScrollListMissionItem::UpdateScrollItem()
{
    CMissionListItem* row = GetComponent<CMissionListItem>();
    // The row's widgets are filled through this component; an object without it is left alone.
    if (!brask::IsAlive(row))
        return;
    // The two kinds are told apart by the object's class. A null or foreign data object matches
    // neither branch and leaves the row as it is.
    if (auto* chain = MissionDataAs<CMissionItemListData>(get_dataObject()))
    {
        CMission* mission = DBManager::get_Instance()->GetCMission(chain->mission_id);
        // A chain record whose mission is not in the tables leaves the row's earlier contents in
        // place.
        if (mission == nullptr)
            return;
        row->SetTitleDescInfo(mission->get_cmission_type1(), mission->get_cmission_target1(), chain->val, chain->status,
                              mission->get_cmission_na_id1_Symbol());
        row->SetRewardInfo(mission->get_cmission_reword1(), mission->get_cmission_rewordrate1());
        // The last argument differs by kind: a chain row passes its index in the list, a sponsor
        // row further down passes the entry's position in the set.
        row->SetMissionListStatus(chain->status, mission->get_cmission_id(), get_Index());
        return;
    }
    if (auto* entry = MissionDataAs<SMissionItemListData>(get_dataObject()))
    {
        // The data object stores type and reward type as plain integers, so they are cast back to
        // their enums here.
        row->SetTitleDescInfo(static_cast<eMissionType>(entry->type), entry->target, entry->value, entry->mission_id,
                              entry->index, entry->status);
        row->SetRewardInfo(static_cast<eMissionRewardType>(entry->rewardtype), entry->rewardrate);
        row->SetMissionListStatus(entry->status, entry->mission_id, entry->index);
    }
}

void CMissionItemListData::Register(brask::ClassBuilder<CMissionItemListData>& c)
{
    using Self = CMissionItemListData;
    c.Name("", "CMissionItemListData")
        .Field("mission_id", &Self::mission_id)
        .Field("status", &Self::status)
        .Field("val", &Self::val);
}

void SMissionItemListData::Register(brask::ClassBuilder<SMissionItemListData>& c)
{
    using Self = SMissionItemListData;
    c.Name("", "SMissionItemListData")
        .Field("mission_id", &Self::mission_id)
        .Field("type", &Self::type)
        .Field("target", &Self::target)
        .Field("rewardtype", &Self::rewardtype)
        .Field("rewardrate", &Self::rewardrate)
        .Field("value", &Self::value)
        .Field("status", &Self::status)
        .Field("index", &Self::index);
}

void CMissionItemList::Register(brask::ClassBuilder<CMissionItemList>& c)
{
    // AddClaimSender is listed because CreateMissionList names it as a string; renaming one
    // without the other would break the link.
    c.Name("", "CMissionItemList")
        .Method("OnDisable", &CMissionItemList::OnDisable)
        .Method("AddClaimSender", &CMissionItemList::AddClaimSender);
}

void SMissionItemList::Register(brask::ClassBuilder<SMissionItemList>& c)
{
    c.Name("", "SMissionItemList")
        .Method("OnDisable", &SMissionItemList::OnDisable)
        .Method("AddClaimSender", &SMissionItemList::AddClaimSender);
}

void UIScrollListMissionItem::Register(brask::ClassBuilder<UIScrollListMissionItem>& c)
{
    c.Name("", "UIScrollListMissionItem");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSponsorMissionListsClasses()
{
    // The data classes are registered along with the lists; MissionDataAs asks for their class
    // objects when it compares kinds.
    brask::ClassOf<CMissionItemListData>();
    brask::ClassOf<SMissionItemListData>();
    brask::ClassOf<CMissionItemList>();
    brask::ClassOf<SMissionItemList>();
    brask::ClassOf<UIScrollListMissionItem>();
}
} // namespace game
