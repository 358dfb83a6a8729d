/*
 * Drives the offerwall plugin by hand through a grid of ten buttons and logs what comes back.
 * Start creates the two receivers and adds the plugin to the scene's own game object; OnGUI then
 * turns a click into one action, chosen by the button's index. The receivers are handed over with
 * the initialize calls, and only the Ex variants pass the reward receiver.
 */
#include "game/plugin-tests/OfferwallSampleScripts.h"

#include <string>

#include "game/plugin-tests/SampleButtons.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

void OfferwallRewardCallback::onOfferwallRewardCallback(int32_t error, brask::String* errorMessage, int32_t result,
                                                        brask::String* eventID, brask::String* assetCode,
                                                        int32_t assetAmount)
{
    // This preset stays for a result that no case matches: 9, say, logs "Not defined state", and
    // the number itself follows in the second message.
    const char* name = "Not defined state";
    switch (result)
    {
        case QelOfferwallPlugin::OFFERWALL_REWARD_CANCEL: name = "OFFERWALL_REWARD_CANCEL"; break;
        case QelOfferwallPlugin::OFFERWALL_REWARD_FINISH: name = "OFFERWALL_REWARD_FINISH"; break;
        case QelOfferwallPlugin::OFFERWALL_REWARD_IN_PROGRESS: name = "OFFERWALL_REWARD_IN_PROGRESS"; break;
        case QelOfferwallPlugin::OFFERWALL_REWARD_SUCCESS: name = "OFFERWALL_REWARD_SUCCESS"; break;
        default: break;
    }
    Log(std::string("onOfferwallRewardCallback result : ") + name);
    Log("\n error: " + std::to_string(error) + "\n errorMessage: " + U(errorMessage) +
        "\n result: " + std::to_string(result) + "\n eventID: " + U(eventID) + "\n assetCode: " + U(assetCode) +
        "\n assetAmount: " + std::to_string(assetAmount));
}

void OfferwallSampleScripts::Start()
{
    // The fields hold the receivers, so the same two objects serve every later initialize click.
    offerwallCallback = brask::NewObject<OfferwallCallback>();
    offerwallRewardCallback = brask::NewObject<OfferwallRewardCallback>();
    offerwallPlugin = get_gameObject()->AddComponent<QelOfferwallPlugin>();
    Log("Offerwall version : " + U(offerwallPlugin->getVersion()));
}

void OfferwallSampleScripts::OnGUI()
{
    // Null until Start has added the component.
    QelOfferwallPlugin* plugin = offerwallPlugin.Get();
    if (plugin == nullptr)
        return;
    // The position in this list is the case number in the switch below, so the two must change
    // together. Exit has to stay last: it is handled by default, which would also take any other
    // index without a case, and quit.
    const char* captions[] = {"initialize_Live_Server",
                              "initialize_Test_Server",
                              "initializeEx_Live_Server",
                              "initializeEx_Test_Server",
                              "rewardFinish",
                              "show",
                              "showEx",
                              "getOfferwallState",
                              "destroy",
                              "Exit"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(captions)); ++i)
    {
        // btnNum buttons a column, the columns side by side.
        const SampleButtons column{btnX + static_cast<float>(i / btnNum) * btnWidth, btnY, btnHeight, btnWidth,
                                   btnHeight};
        if (!column.Button(i % btnNum, captions[i]))
            continue;
        Log(captions[i]);
        switch (i)
        {
            case 0: plugin->initialize(S("0"), false, offerwallCallback); break;
            case 1: plugin->initialize(S("0"), true, offerwallCallback); break;
            case 2: plugin->initializeEx(S("0"), false, offerwallCallback, offerwallRewardCallback); break;
            case 3: plugin->initializeEx(S("0"), true, offerwallCallback, offerwallRewardCallback); break;
            case 4: plugin->rewardFinish(); break;
            case 5: plugin->show(); break;
            case 6: plugin->showEx(S(R"({"server":1})")); break;
            case 7: Log("getOfferwallState, result : " + std::to_string(plugin->getOfferwallState())); break;
            case 8: plugin->destroy(); break;
            default: KestoEngine::Application::Quit(); break;
        }
    }
}

void OfferwallRewardCallback::Register(brask::ClassBuilder<OfferwallRewardCallback>& c)
{
    // In C++ the class derives from QelOfferwallRewardCallback; to the runtime its parent is the
    // plain object class, and the callback type is an interface it implements.
    c.Name("", "OfferwallRewardCallback")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(QelOfferwallRewardCallback::StaticClass())
        .Method("onOfferwallRewardCallback", &OfferwallRewardCallback::onOfferwallRewardCallback);
}

void OfferwallSampleScripts::Register(brask::ClassBuilder<OfferwallSampleScripts>& c)
{
    using Self = OfferwallSampleScripts;
    // btnNum is a compile-time constant and is not registered, unlike the two button sizes, which
    // are ordinary statics and can change at run time.
    c.Name("", "OfferwallSampleScripts")
        .StaticField("btnWidth", &OfferwallSampleScripts::btnWidth)
        .StaticField("btnHeight", &OfferwallSampleScripts::btnHeight)
        .Field("btnX", &Self::btnX)
        .Field("btnY", &Self::btnY)
        .Field("offerwallPlugin", &Self::offerwallPlugin)
        .Field("offerwallCallback", &Self::offerwallCallback)
        .Field("offerwallRewardCallback", &Self::offerwallRewardCallback)
        .Method("Start", &Self::Start)
        .Method("OnGUI", &Self::OnGUI);
}
} // namespace game
