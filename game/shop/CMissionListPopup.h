#pragma once
// The match mission popup: the three missions of a match as rows with their claim buttons, a
// claim-all button that asks for every waiting reward, and a continue button that proceeds with
// the match as a touch on its list item would (or opens the stamina shop when stamina is short).
// The lobby holds it unopened: the screen that shows it gives the match and the touched item.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class CMissionListItem;
class MenuMatchListItem;

class CMissionListPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMissionListPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nMissionCount = 3;
    using MissionArray = brask::Array<brask::Ref<CMissionListItem>>;

    brask::Ref<MissionArray> arMission;
    brask::Ref<KestoEngine::Transform> m_transform;
    int32_t m_nMatchId;
    brask::Ref<MenuMatchListItem> m_MatchListItem;

    void Ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    void SetMissionListPopup(int32_t nMatchId, MenuMatchListItem* Item);
    void RefreshMission(int32_t nMatchId) { SetMissionListPopup(nMatchId, nullptr); }
    void ContinueBtnClick();
    void AllReceiveBtnClick();
    void CloseBtnClick();
    void MsgBoxShopST();
    void AppBackButtonClick() { CloseBtnClick(); }
};
} // namespace game
