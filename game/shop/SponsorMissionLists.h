#pragma once
// The sponsor screen's two mission lists on the recycling scroll list: the chain list (the chain
// sponsor's missions, the shop state's chain records in the screen's order) and a sponsor's list
// (the entries of its set that are missions, with the record's progress, in the screen's order);
// their data objects and the scroll item that binds a row to either kind. Each row's object gets
// the claim sender of its list when the panel makes it.
#include <cstdint>
#include <vector>

#include "game/messages/Records.gen.h"
#include "game/shop/MissionItemList.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class SMission;

// One chain record as the list holds it.
class CMissionItemListData : public brask::Object
{
    BRASK_CLASS(CMissionItemListData, brask::Object)
public:
    int32_t mission_id;
    uint8_t status;
    int32_t val;
    static CMissionItemListData* New(const BasicChainMission& record);
};

// One entry of a sponsor's set as the list holds it.
class SMissionItemListData : public brask::Object
{
    BRASK_CLASS(SMissionItemListData, brask::Object)
public:
    int32_t mission_id; // the sponsor id
    int32_t type;       // eMissionType
    int32_t target;
    int32_t rewardtype; // eMissionRewardType
    int32_t rewardrate;
    int32_t value;
    uint8_t status;
    uint8_t index; // the entry's position 0..17 in the sponsor's set
};

// A list item's data as a T when it is one, else null: the panel holds the chain's and the
// sponsor's kinds, and a row of one kind is no row of the other.
template <class T> T* MissionDataAs(brask::Object* data)
{
    return data != nullptr && brask_class_is_subclass_of(data->GetClass(), brask::ClassOf<T>(), true)
               ? static_cast<T*>(data)
               : nullptr;
}

// The entries of `row`'s set that are missions (type not NONE), with `record`'s progress and
// status, in the list's order: waiting rewards first, taken ones last, by position within.
std::vector<SMissionItemListData*> SponsorListData(SMission* row, const BasicSponsorMission& record);

class CMissionItemList : public MissionItemList
{
    BRASK_CLASS(CMissionItemList, MissionItemList)
public:
    // Lists the chain records (sorted in place in the shop state); 1 when a reward waits.
    int32_t CreateMissionList(int32_t SelectId) override;
    void OnDisable() { ClearMissionItemList(); }
    void AddClaimSender(KestoEngine::GameObject* item);
};

class SMissionItemList : public MissionItemList
{
    BRASK_CLASS(SMissionItemList, MissionItemList)
public:
    // Lists sponsor SelectId's missions; 0 and an empty list without its row or record.
    int32_t CreateMissionList(int32_t SelectId) override;
    void OnDisable() { ClearMissionItemList(); }
    void AddClaimSender(KestoEngine::GameObject* item);
};

class UIScrollListMissionItem : public UIScrollListItemBase
{
    BRASK_CLASS(UIScrollListMissionItem, UIScrollListItemBase)
public:
    void UpdateScrollItem() override;
};
} // namespace game
