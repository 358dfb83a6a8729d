#pragma once
// CTeamInfo: the HUD's team-information button; its panel slides in with a position tween and
// opens the present-situation popup through the popup manager. During the normal tutorial the
// button can be hidden but neither shown nor opened.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
}

namespace game
{
class CTeamInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CTeamInfo, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    bool get_ValidTeamInfo();
    void ShowBtn(bool bShow);
    void ShowPopup(bool bShow);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::TweenPosition> m_TwPosTeamInfoShow;
};
} // namespace game
