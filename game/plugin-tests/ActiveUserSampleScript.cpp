/*
 * A sample screen that starts the active-user plugin, offers one button for the agreement terms
 * and one to quit, and logs what the callbacks receive. Start creates and configures the plugin,
 * while OnGUI and the pause handler check for it first because they also have to work without one.
 */
#include "game/plugin-tests/ActiveUserSampleScript.h"

#include <string>

#include "game/login/QelActiveUserPlugin.h"
#include "game/plugin-tests/SampleButtons.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

void ActiveUserSampleScript::Ctor()
{
    offsetY = 10;
    height = 70;
    width = 320;
    message = S("");
}

void ActiveUserSampleScript::Start()
{
    // The cast comes before the division, so the fraction is kept: a height of 750 gives 187.5. It
    // is computed once, so a later change of screen size does not move the column.
    startPosY = static_cast<float>(KestoEngine::Screen::get_height()) / 4;
    activeUser = brask::NewObject<QelActiveUserPlugin>();
    message = S("ActiveUser Version : " + U(activeUser->getVersion()));
    activeUser->setLogged(true);
    // The callbacks are passed as text, so the method names have to match those given in Register;
    // renaming one side alone would break the link.
    activeUser->setUserAgreeCallback(S("Main Camera"), S("UserAgreeCallback"));
    activeUser->setActiveUserCallback(S("Main Camera"), S("ActiveUserCallback"));
    activeUser->setEnableUserAgreeUI(QelActiveUserPluginInterface::USER_AGREE_COLOR_TYPE_WHITE);
    // Starting comes last, so the plugin already has its login state, both callbacks and the
    // colour type when it begins.
    activeUser->start();
}

void ActiveUserSampleScript::OnGUI()
{
    // With the constructor's values height + offsetY is 80, which is 10 more than a button's own
    // height of 70.
    const SampleButtons column{0, startPosY, height + offsetY, width, height};
    // The button is tested before the pointer, so it is still drawn while there is no plugin; a
    // press then does nothing.
    if (column.Button(0, "showUserAgreeTerms()") && activeUser != nullptr)
        activeUser->showUserAgreeTerms();
    if (column.Button(1, "Exit"))
        KestoEngine::Application::Quit();
    KestoEngine::GUI::Label(KestoEngine::Rect(0, column.computePosY(2), width, height), message);
}

void ActiveUserSampleScript::UserAgreeCallback(brask::String* msg)
{
    Log("UserAgreeCallback msg : " + U(msg));
}

void ActiveUserSampleScript::ActiveUserCallback(brask::String* msg)
{
    Log("ActiveUserCallback msg : " + U(msg));
    Log("ActiveUser DID : " + (activeUser != nullptr ? U(activeUser->getDID()) : std::string()));
}

void ActiveUserSampleScript::OnApplicationPause(bool isPause)
{
    // Logging comes before the null check, so a pause that arrives before Start has made the
    // plugin still leaves a line.
    Log(std::string("isPause : ") + (isPause ? "True" : "False"));
    if (activeUser == nullptr)
        return;
    if (isPause)
        activeUser->onApplicationPaused();
    else
        activeUser->onApplicationResumed();
}

void ActiveUserSampleScript::Register(brask::ClassBuilder<ActiveUserSampleScript>& c)
{
    using Self = ActiveUserSampleScript;
    c.Name("", "ActiveUserSampleScript")
        .Constructor(&Self::Ctor)
        .Field("startPosY", &Self::startPosY)
        .Field("offsetY", &Self::offsetY)
        .Field("height", &Self::height)
        .Field("width", &Self::width)
        .Field("message", &Self::message)
        .Field("activeUser", &Self::activeUser)
        .Method("Start", &Self::Start)
        .Method("OnGUI", &Self::OnGUI)
        .Method("UserAgreeCallback", &Self::UserAgreeCallback)
        .Method("ActiveUserCallback", &Self::ActiveUserCallback)
        .Method("OnApplicationPause", &Self::OnApplicationPause);
}
} // namespace game
