#include "game/player/ScreenServices.h"

namespace game
{
namespace
{
LobbyScreen* s_Lobby = nullptr;
CardInfoScreen* s_CardInfoScreen = nullptr;
FormationScreen* s_FormationScreen = nullptr;
EvolutionScreen* s_EvolutionScreen = nullptr;
EnchantScreen* s_EnchantScreen = nullptr;
SellScreen* s_SellScreen = nullptr;
UpgradeScreen* s_UpgradeScreen = nullptr;
bool s_MatchSceneLoaded = false;
} // namespace

LobbyScreen* LobbyScreen::get_Instance()
{
    return s_Lobby;
}

void LobbyScreen::set_Instance(LobbyScreen* menu)
{
    s_Lobby = menu;
}

KestoEngine::ZedaDurerurod* LobbyScreen::GetScreen(const std::string& property) const
{
    for (const auto& [name, screen] : m_Screens)
        if (name == property)
            return screen;
    return nullptr;
}

void LobbyScreen::SetScreen(const std::string& property, KestoEngine::ZedaDurerurod* screen)
{
    for (auto& [name, held] : m_Screens)
        if (name == property)
        {
            held = screen;
            return;
        }
    m_Screens.emplace_back(property, screen);
}

FormationScreen* FormationScreen::get_Instance()
{
    return s_FormationScreen;
}

void FormationScreen::set_Instance(FormationScreen* tab)
{
    s_FormationScreen = tab;
}

CardInfoScreen* CardInfoScreen::get_Instance()
{
    return s_CardInfoScreen;
}

void CardInfoScreen::set_Instance(CardInfoScreen* popup)
{
    s_CardInfoScreen = popup;
}

EvolutionScreen* EvolutionScreen::get_Instance()
{
    return s_EvolutionScreen;
}

void EvolutionScreen::set_Instance(EvolutionScreen* popup)
{
    s_EvolutionScreen = popup;
}

EnchantScreen* EnchantScreen::get_Instance()
{
    return s_EnchantScreen;
}

void EnchantScreen::set_Instance(EnchantScreen* tab)
{
    s_EnchantScreen = tab;
}

SellScreen* SellScreen::get_Instance()
{
    return s_SellScreen;
}

void SellScreen::set_Instance(SellScreen* tab)
{
    s_SellScreen = tab;
}

UpgradeScreen* UpgradeScreen::get_Instance()
{
    return s_UpgradeScreen;
}

void UpgradeScreen::set_Instance(UpgradeScreen* tab)
{
    s_UpgradeScreen = tab;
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
    s_Lobby = nullptr;
    s_CardInfoScreen = nullptr;
    s_FormationScreen = nullptr;
    s_EvolutionScreen = nullptr;
    s_EnchantScreen = nullptr;
    s_SellScreen = nullptr;
    s_UpgradeScreen = nullptr;
    TutorialService::ResetForTests();
}
} // namespace game
