#include "game/login/LoginScreen.h"

namespace game
{
namespace
{
// Runs a slot on the live screen; without a screen (or before its class registered) nothing.
template <class F, class... A> void OnScreen(F slot, A... args)
{
    if (slot != nullptr && LoginScreen::Exists())
        slot(args...);
}
} // namespace

LoginScreenSlots& LoginScreen::Slots()
{
    static LoginScreenSlots slots;
    return slots;
}

void LoginScreen::SetPellowOpened(bool value)
{
    OnScreen(Slots().setPellowOpened, value);
}

void LoginScreen::SetPellowClosed(bool value)
{
    OnScreen(Slots().setPellowClosed, value);
}

void LoginScreen::OnClickScreen()
{
    OnScreen(Slots().onClickScreen);
}

void LoginScreen::OpenInputBox()
{
    OnScreen(Slots().openInputBox);
}

void LoginScreen::OpenErrorBox(int32_t result)
{
    OnScreen(Slots().openErrorBox, result);
}

void LoginScreen::ShowScreenButton()
{
    OnScreen(Slots().showScreenButton);
}
} // namespace game
