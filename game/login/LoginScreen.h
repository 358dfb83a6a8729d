#pragma once
// The login screen as the layers below it reach it. LoginManager lives in a library above the
// network and data-table libraries whose code calls it (the notice bridge and the reply handlers
// of the game server's login), so its class fills these slots when it registers; each call asks
// for the live screen and does nothing while no title scene is loaded.
#include <cstdint>

namespace game
{
struct LoginScreenSlots
{
    // Whether the title scene's LoginManager is loaded.
    bool (*exists)() = nullptr;
    void (*setPellowOpened)(bool value) = nullptr;
    void (*setPellowClosed)(bool value) = nullptr;
    void (*onClickScreen)() = nullptr;
    void (*openInputBox)() = nullptr;
    void (*openErrorBox)(int32_t result) = nullptr;
    // Shows the full-screen tap button again (after an accepted nickname).
    void (*showScreenButton)() = nullptr;
};

class LoginScreen
{
public:
    static LoginScreenSlots& Slots();

    static bool Exists() { return Slots().exists != nullptr && Slots().exists(); }
    static void SetPellowOpened(bool value);
    static void SetPellowClosed(bool value);
    static void OnClickScreen();
    static void OpenInputBox();
    static void OpenErrorBox(int32_t result);
    static void ShowScreenButton();
};
} // namespace game
