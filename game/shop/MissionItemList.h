#pragma once
// MissionItemList: the base of the chain-mission and sponsor-mission lists. It owns the recycling
// scroll list of the missions and gives its lists the clearing of the list, the building of the
// list of a mission group (virtual), the test of a sponsor mission and the coroutine that puts the
// view back to its start one frame after the list was rebuilt.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class UIDraggablePanel2;

class MissionItemList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MissionItemList, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fRefreshTime = 0.02f;

protected:
    brask::Ref<KestoEngine::Transform> m_transform;

public:
    brask::Ref<UIDraggablePanel2> ItemListPanel;

    void Awake();
    // The base clears the list and returns 0; a list builds the missions of group `SelectId`.
    virtual int32_t CreateMissionList(int32_t SelectId);
    // The scroll list's own teardown: its items go, the list object stays to be filled again.
    void ClearMissionItemList();
    // True when the sponsor-mission table has the id and the player holds that mission.
    bool IsValidMission(int32_t nMissionId);
    // One frame later: no momentum, the view at its start and the scroll bars following.
    brask::Enumerator RefreshPanelPosition();
};
} // namespace game
