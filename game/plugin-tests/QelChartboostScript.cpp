/*
 * Exercises the ad plugin from one scene. Start creates and installs the plugin and tells it where
 * to report; after that, button presses and application pauses are passed on to it. What comes
 * back, through ChartboostCallback or from the enable switch, lands in the shared message string
 * that OnGUI shows. The plugin reference is null until Start has run, so the other methods check
 * it before use.
 */
#include "game/plugin-tests/QelChartboostScript.h"

#include <string>

#include "game/login/QelChartboostManager.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

void QelChartboostScript::Ctor()
{
    // With these values the button tops from computePosY are 100, 210, 320 and 430: each row is
    // 100 high plus a gap of 10.
    startPosY = 100;
    offsetY = 10;
    height = 100;
    width = 320;
    message = S("Enable Chartboost!");
    isEnable = true;
}

void QelChartboostScript::Start()
{
    chartboost = brask::NewObject<QelChartboostPlugin>();
    chartboost->setLog(true);
    KestoEngine::Debug::Log(S("ver : " + std::to_string(chartboost->getVersion())));
    chartboost->install(appID, appSignature);
    // The method is given as text, so c_ReceiverMethod has to equal the name under which Register
    // lists ChartboostCallback; renaming one means renaming the other.
    chartboost->setNotifier(S(c_ReceiverObject), S(c_ReceiverMethod));
}

void QelChartboostScript::OnGUI()
{
    using KestoEngine::GUI;
    using KestoEngine::Rect;
    if (GUI::Button(Rect(0, computePosY(0), width, height), S("Enable or Disable")))
    {
        // The switch and its message change even without a plugin; only the call is skipped.
        isEnable = !isEnable;
        if (chartboost != nullptr)
            chartboost->setEnable(isEnable);
        message = S(std::string("isEnable : ") + (isEnable ? "True" : "False"));
    }
    // The button is tested before the plugin on purpose of order: GUI::Button also draws, so with
    // the null check first the button would vanish when there is no plugin.
    if (GUI::Button(Rect(0, computePosY(1), width, height), S("Load Chartboost")) && chartboost != nullptr)
        chartboost->loadInterstitial();
    if (GUI::Button(Rect(0, computePosY(2), width, height), S("Show Chartboost")) && chartboost != nullptr)
        chartboost->showInterstitial();
    if (GUI::Button(Rect(0, computePosY(3), width, height), S("Exit")))
        KestoEngine::Application::Quit();
    // Fills the column to the right of the buttons: x is 320 + 10 = 330 and the height is 540 -
    // 100 = 440, which covers the four rows with their gaps. The returned text is stored, so
    // typing in the area changes the message.
    message = GUI::TextArea(Rect(width + offsetY, startPosY, width, computePosY(4) - startPosY), message);
}

void QelChartboostScript::OnApplicationPause(bool isPause)
{
    KestoEngine::Debug::Log(S(std::string("isPause : ") + (isPause ? "True" : "False")));
    if (chartboost == nullptr)
        return;
    if (isPause)
        chartboost->pause();
    else
        chartboost->resume();
}

void QelChartboostScript::ChartboostCallback(brask::String* callbackMsg)
{
    // An empty result leaves the previous message on show; only a reported code replaces it.
    if (const std::optional<int32_t> code = QelChartboostManager::ReportCallback(callbackMsg))
        message = S(QelChartboostPluginInterface::CodeName(*code));
}

void QelChartboostScript::Register(brask::ClassBuilder<QelChartboostScript>& c)
{
    using Self = QelChartboostScript;
    c.Name("", "QelChartboostScript")
        .Constructor(&Self::Ctor)
        .Field("startPosY", &Self::startPosY)
        .Field("offsetY", &Self::offsetY)
        .Field("height", &Self::height)
        .Field("width", &Self::width)
        .Field("message", &Self::message)
        .Field("isEnable", &Self::isEnable)
        .Field("chartboost", &Self::chartboost)
        .Field("appID", &Self::appID)
        .Field("appSignature", &Self::appSignature)
        .Method("Start", &Self::Start)
        .Method("OnGUI", &Self::OnGUI)
        .Method("OnApplicationPause", &Self::OnApplicationPause)
        .Method("ChartboostCallback", &Self::ChartboostCallback)
        .Method("computePosY", &Self::computePosY);
}
} // namespace game
