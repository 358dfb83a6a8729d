#include "game/player/ScreenServices.h"

namespace game
{
namespace
{
MenuMain* s_MenuMain = nullptr;
CardInfoScreen* s_CardInfoScreen = nullptr;
TutorialManager* s_Tutorial = nullptr;
bool s_MatchSceneLoaded = false;
} // namespace

MenuMain* MenuMain::get_Instance()
{
    return s_MenuMain;
}

void MenuMain::set_Instance(MenuMain* menu)
{
    s_MenuMain = menu;
}

KestoEngine::ZedaDurerurod* MenuMain::GetScreen(const std::string& property) const
{
    for (const auto& [name, screen] : m_Screens)
        if (name == property)
            return screen;
    return nullptr;
}

void MenuMain::SetScreen(const std::string& property, KestoEngine::ZedaDurerurod* screen)
{
    for (auto& [name, held] : m_Screens)
        if (name == property)
        {
            held = screen;
            return;
        }
    m_Screens.emplace_back(property, screen);
}

CardInfoScreen* CardInfoScreen::get_Instance()
{
    return s_CardInfoScreen;
}

void CardInfoScreen::set_Instance(CardInfoScreen* popup)
{
    s_CardInfoScreen = popup;
}

TutorialManager& TutorialManager::Instance()
{
    if (s_Tutorial == nullptr)
        s_Tutorial = new TutorialManager();
    return *s_Tutorial;
}

void TutorialState::ShowState(bool show)
{
    TutorialManager& tutorial = TutorialManager::Instance();
    tutorial.RecordViewCall(show ? "ShowState true" : "ShowState false");
    tutorial.SetActiveCurrentObject(show);
}

void TutorialManager::SetActiveCurrentObject(bool bActive)
{
    m_ViewCalls.emplace_back(bActive ? "SetActiveCurrentObject true" : "SetActiveCurrentObject false");
}

void TutorialManager::ResetForTests()
{
    Instance() = TutorialManager();
    EndTutorialNormal = false;
    st_nEventChapterId = -1;
}

bool IsMatchSceneLoaded()
{
    return s_MatchSceneLoaded;
}

void SetMatchSceneLoaded(bool match)
{
    s_MatchSceneLoaded = match;
}

void ResetScreenServicesForTests()
{
    s_MatchSceneLoaded = false;
    s_MenuMain = nullptr;
    s_CardInfoScreen = nullptr;
    TutorialManager::ResetForTests();
}
} // namespace game
