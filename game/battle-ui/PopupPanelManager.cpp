#include "game/battle-ui/PopupPanelManager.h"

#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
PopupPanelManager* PopupPanelManager::get_Instance()
{
    if (s_Instance == nullptr)
    {
        KestoEngine::GameObject* owner = KestoEngine::GameObject::New(brask::String::New("PopupPanelManager"));
        // Awake makes the new component the instance.
        owner->AddComponent<PopupPanelManager>();
    }
    return s_Instance.Get();
}

void PopupPanelManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

std::vector<std::string>& PopupPanelManager::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

void PopupPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    Calls().clear();
    SkillInfoPopupBehaviour::Calls().clear();
    BattlePresentSituationPopup::Calls().clear();
}

void PopupPanelManager::ShowBattleCardInfoPopup(bool bShow)
{
    m_bShowBattleCardInfo = bShow;
    Calls().push_back(std::string("ShowBattleCardInfoPopup ") + (bShow ? "true" : "false"));
}

void PopupPanelManager::SetBattleCardInfoPopup(Card* CardInfo)
{
    m_BattleCardInfo = CardInfo;
    Calls().emplace_back("SetBattleCardInfoPopup");
}

void PopupPanelManager::ShowSkillInfoUsePopup()
{
    Calls().emplace_back("ShowSkillInfoUsePopup");
    if (TransformSkillInfoUse == nullptr)
    {
        KestoEngine::GameObject* popup = KestoEngine::GameObject::New(brask::String::New("SkillInfoUsePopup"));
        popup->get_transform()->SetParent(get_transform(), false);
        popup->AddComponent<SkillInfoPopupBehaviour>();
        TransformSkillInfoUse = popup->get_transform();
    }
    TransformSkillInfoUse->get_gameObject()->SetActive(true);
}

bool PopupPanelManager::CreatedObjectMenu()
{
    return TransformMenu != nullptr;
}

void PopupPanelManager::ShowMenuPopup(bool bShow)
{
    m_bShowMenuPopup = bShow;
    Record("ShowMenuPopup", bShow);
}

BattlePresentSituationPopup* PopupPanelManager::get_PresentSituationPopup()
{
    if (PresentSituationPopup == nullptr)
        PresentSituationPopup = BattlePresentSituationPopup::New();
    return PresentSituationPopup.Get();
}

void PopupPanelManager::Register(brask::ClassBuilder<PopupPanelManager>& c)
{
    using Self = PopupPanelManager;
    c.Name("", "PopupPanelManager")
        .Field("m_bShowBattleCardInfo", &Self::m_bShowBattleCardInfo)
        .Field("TransformBattleCardInfo", &Self::TransformBattleCardInfo)
        .Field("MsgBoxNotice", &Self::MsgBoxNotice)
        .Field("TransformSkillInfoUse", &Self::TransformSkillInfoUse)
        .Field("TransformMenu", &Self::TransformMenu)
        .Field("m_bShowMenuPopup", &Self::m_bShowMenuPopup)
        .Field("PresentSituationPopup", &Self::PresentSituationPopup)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("ShowBattleCardInfoPopup", &Self::ShowBattleCardInfoPopup)
        .Method("get_IsShowBattleCardInfo", &Self::get_IsShowBattleCardInfo)
        .Method("ShowSkillInfoUsePopup", &Self::ShowSkillInfoUsePopup)
        .Method("ShowMenuPopup", &Self::ShowMenuPopup)
        .Method("ShowResultPopup", &Self::ShowResultPopup);
}
} // namespace game
