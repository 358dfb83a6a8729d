/*
 * Writes the box's tick to the preferences at each change and holds the close action from
 * ShowLosePopup until the close button runs it.
 */
#include "game/battle-ui/BattleLosePopup.h"

#include "game/battle-ui/PopupPanelManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"

namespace game
{
void BattleLosePopup::Awake()
{
    // The box starts unticked whatever was stored earlier; the stored value is not read here.
    if (m_DontShowBtn != nullptr)
        m_DontShowBtn->set_isChecked(false);
}

void BattleLosePopup::ShowLosePopup(System::Action* ActionClose)
{
    m_ActClose = ActionClose;
}

void BattleLosePopup::OnActivate()
{
    // A popup without a box counts as unticked and stores 0.
    const bool ticked = m_DontShowBtn != nullptr && m_DontShowBtn->get_isChecked();
    KestoEngine::PlayerPrefs::SetInt(brask::String::New(PopupPanelManager::c_SaveLosePopup), ticked ? 1 : 0);
}

void BattleLosePopup::CloseBtnClick()
{
    // Hidden before the action runs, so whatever the action opens does not appear beneath this
    // popup.
    get_gameObject()->SetActive(false);
    if (m_ActClose != nullptr)
        brask::Ref<System::Action>(m_ActClose)->Invoke();
}

void BattleLosePopup::Register(brask::ClassBuilder<BattleLosePopup>& c)
{
    using Self = BattleLosePopup;
    c.Name("", "BattleLosePopup")
        .Field("m_DontShowBtn", &Self::m_DontShowBtn)
        .Field("m_ActClose", &Self::m_ActClose)
        .Method("Awake", &Self::Awake)
        .Method("OnActivate", &Self::OnActivate)
        .Method("CloseBtnClick", &Self::CloseBtnClick);
}
} // namespace game
