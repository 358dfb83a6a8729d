/*
 * Shared behaviour for lists of missions shown in a recycling scroll panel: emptying the panel,
 * testing whether a sponsor mission can be shown, and returning the view to its start. Derived
 * lists override CreateMissionList; RefreshPanelPosition is then run as a coroutine after a
 * rebuild.
 */
#include "game/shop/MissionItemList.h"

#include "game/shop/SponsorManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void MissionItemList::Awake()
{
    m_transform = get_transform();
}

int32_t MissionItemList::CreateMissionList(int32_t SelectId)
{
    (void)SelectId;
    ClearMissionItemList();
    return 0;
}

void MissionItemList::ClearMissionItemList()
{
    // A list without a panel has nothing to clear, so the call is harmless before the panel is
    // assigned.
    if (ItemListPanel != nullptr)
        ItemListPanel->OnDestroy();
}

bool MissionItemList::IsValidMission(int32_t nMissionId)
{
    // The table is asked first; for an id it does not know, the player's missions are not
    // searched.
    return TableHolders::GetSMission(nMissionId) != nullptr && SponsorManager::GetSMission(nMissionId).has_value();
}

brask::Enumerator MissionItemList::RefreshPanelPosition()
{
    // Waits one frame, and the panel is tested after the wait because it may have changed in the
    // meantime.
    co_yield nullptr;
    if (ItemListPanel == nullptr)
        co_return;
    // Momentum goes first, otherwise a scroll still in motion would carry the view away from its
    // start again.
    ItemListPanel->set_currentMomentum(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
    ItemListPanel->ResetPositionOrigin();
    ItemListPanel->SetDragAmount(0.0f, 0.0f, false);
    ItemListPanel->SetDragAmount(0.0f, 0.0f, true);
}

void MissionItemList::Register(brask::ClassBuilder<MissionItemList>& c)
{
    using Self = MissionItemList;
    c.Name("", "MissionItemList")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_FAMILY)
        .Field("ItemListPanel", &Self::ItemListPanel)
        .Method("Awake", &Self::Awake)
        .Method("ClearMissionItemList", &Self::ClearMissionItemList)
        .Method("IsValidMission", &Self::IsValidMission)
        .Method("RefreshPanelPosition", &Self::RefreshPanelPosition);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMissionItemListClasses()
{
    brask::ClassOf<MissionItemList>();
}
} // namespace game
