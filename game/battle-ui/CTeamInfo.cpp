/*
 * Shows or hides the team-information button and opens or closes its popup. Both methods let a
 * hide or close through at any time but drop a show or open while the normal tutorial is in
 * progress, so something already visible can still be put away.
 */
#include "game/battle-ui/CTeamInfo.h"

#include "game/battle-ui/PopupPanelManager.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"

namespace game
{
void CTeamInfo::Awake()
{
    m_transform = get_transform();
}

bool CTeamInfo::get_ValidTeamInfo()
{
    return !TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}

void CTeamInfo::ShowBtn(bool bShow)
{
    if (!get_ValidTeamInfo() && bShow)
        return;
    get_gameObject()->SetActive(bShow);
}

void CTeamInfo::ShowPopup(bool bShow)
{
    if (!get_ValidTeamInfo() && bShow)
        return;
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    if (bShow)
    {
        if (m_TwPosTeamInfoShow != nullptr)
        {
            // The tween is played forward and then put at its start, so the panel slides in from
            // the beginning each time it opens.
            m_TwPosTeamInfoShow->Play(true);
            m_TwPosTeamInfoShow->Reset();
        }
        popups->ShowPresentSituationPopup(true);
        return;
    }
    if (m_TwPosTeamInfoShow != nullptr)
    {
        // Stopped before the position is set, since a running tween would move the panel again.
        // The panel jumps back to the slide's start without an animation.
        m_TwPosTeamInfoShow->set_enabled(false);
        get_transform()->set_localPosition(m_TwPosTeamInfoShow->from);
    }
    popups->ShowPresentSituationPopup(false);
}

void CTeamInfo::Register(brask::ClassBuilder<CTeamInfo>& c)
{
    using Self = CTeamInfo;
    c.Name("", "CTeamInfo")
        .Field("m_transform", &Self::m_transform)
        .Field("m_TwPosTeamInfoShow", &Self::m_TwPosTeamInfoShow)
        .Method("Awake", &Self::Awake)
        .Method("ShowBtn", &Self::ShowBtn)
        .Method("ShowPopup", &Self::ShowPopup);
}
} // namespace game
