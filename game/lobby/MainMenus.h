#pragma once
// MainMenus: one page's group of menu buttons, slid up into view when its page opens and down
// (then deactivated) when it closes, and the marker that a mission reward waits to be collected.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class MainMenus : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMenus, KestoEngine::ZedaDurerurod)
public:
    // May be unset: then there is no marker.
    brask::Ref<KestoEngine::Transform> m_ParentNewMissionReward;

    void setUp();
    void setDown();
    void Move(bool bUp);
    void Start() { SetEnableNewMissionReward(); }
    void OnEnable() { SetEnableNewMissionReward(); }
    // On while a chain or sponsor mission stands complete with its reward waiting.
    void SetEnableNewMissionReward();
    // The end of a slide down.
    void OnMoveDownFinished(zunda::UITweener* tween);
};
} // namespace game
