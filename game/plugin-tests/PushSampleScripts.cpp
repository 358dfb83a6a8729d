/*
 * Drives the push plugin by hand and writes the outcome to the debug log. Start makes the receiver
 * and adds the plugin component to the scene's own object; OnGUI then turns button presses into
 * plugin calls and draws nothing while there is no plugin. The receiver is handed to the plugin
 * only when its button is pressed, and repeated presses pass the same object.
 */
#include "game/plugin-tests/PushSampleScripts.h"

#include <string>

#include "game/plugin-tests/SampleButtons.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

// The two receiver methods differ only in the prefix they log, which is what tells the kinds of
// push apart in the log.
void PushCallback::onReceivedGCMPush(int32_t pushID, int32_t remainPushCallback)
{
    Log("onReceivedGCMPush pushID : " + std::to_string(pushID) +
        ", remainPushCallback : " + std::to_string(remainPushCallback));
}

void PushCallback::onReceivedLocalPush(int32_t pushID, int32_t remainPushCallback)
{
    Log("onReceivedLocalPush pushID : " + std::to_string(pushID) +
        ", remainPushCallback : " + std::to_string(remainPushCallback));
}

void PushSampleScripts::Start()
{
    // Kept in a field so that the register button has one lasting object to pass, however often it
    // is pressed.
    pushCallback = brask::NewObject<PushCallback>();
    pushPlugin = get_gameObject()->AddComponent<QelPushPlugin>();
    Log("Push version : " + pushPlugin->getVersion()->ToUTF8());
}

void PushSampleScripts::SetOperationLocalPushOnRunning()
{
    Log(std::string("testOperationOnRunningFlag : ") + Flag(testOperationOnRunningFlag));
    // The old value is logged before the flip. The constructor sets the flag to true, so the first
    // press logs "True" and sends false, and the second logs "False" and sends true. The flip
    // happens even without a plugin.
    testOperationOnRunningFlag = !testOperationOnRunningFlag;
    if (pushPlugin == nullptr)
        return;
    pushPlugin->setOperationLocalPushOnRunning(testOperationOnRunningFlag);
    // Reads the settings back from the plugin instead of echoing the flag, so a setter without
    // effect shows up as a difference in the log.
    Log(std::string("getOperationLocalPushOnRunning : ") + Flag(pushPlugin->getOperationLocalPushOnRunning()));
    Log(std::string("getOperationGCMPushOnRunning : ") + Flag(pushPlugin->getOperationGCMPushOnRunning()));
}

void PushSampleScripts::OnGUI()
{
    // The step between buttons equals their height, so they touch: with btnY 20 and height 50 the
    // tops are at 20, 70, 120 and so on.
    const SampleButtons column{btnX, btnY, btnHeight, btnWidth, btnHeight};
    QelPushPlugin* plugin = pushPlugin.Get();
    if (plugin == nullptr)
        return;
    // The position in this list is the case number in the switch below, and the list needs btnNum
    // entries; a new button means changing all three together.
    const char* captions[] = {"registerLocalpush",
                              "unRegisterLocalpush",
                              "registerKestoCallbackHandler",
                              "unRegisterKestoCallbackHandler",
                              "setOperationLocalPushOnRunning",
                              "Exit"};
    for (int32_t i = 0; i < btnNum; ++i)
    {
        if (!column.Button(i, captions[i]))
            continue;
        // Only the four direct plugin calls log their caption here. Button 4 writes its own lines
        // in SetOperationLocalPushOnRunning, and Exit logs nothing.
        if (i < 4)
            Log(captions[i]);
        switch (i)
        {
            case 0: plugin->registerLocalpushJson(brask::String::New(R"({"pushID":1})")); break;
            // Takes back the id that button 0 registers in its JSON, so the two must keep the same
            // number.
            case 1: plugin->unRegisterLocalpush(1); break;
            case 2: plugin->registerKestoCallbackHandler(pushCallback); break;
            case 3: plugin->unRegisterKestoCallbackHandler(); break;
            case 4: SetOperationLocalPushOnRunning(); break;
            default: KestoEngine::Application::Quit(); break;
        }
    }
}

void PushCallback::Register(brask::ClassBuilder<PushCallback>& c)
{
    c.Name("", "PushCallback")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(QelPushCallback::StaticClass())
        .Method("onReceivedGCMPush", &PushCallback::onReceivedGCMPush)
        .Method("onReceivedLocalPush", &PushCallback::onReceivedLocalPush);
}

void PushSampleScripts::Register(brask::ClassBuilder<PushSampleScripts>& c)
{
    using Self = PushSampleScripts;
    c.Name("", "PushSampleScripts")
        .Constructor(&Self::Ctor)
        .StaticField("btnWidth", &PushSampleScripts::btnWidth)
        .StaticField("btnHeight", &PushSampleScripts::btnHeight)
        .Field("btnX", &Self::btnX)
        .Field("btnY", &Self::btnY)
        .Field("pushPlugin", &Self::pushPlugin)
        .Field("pushCallback", &Self::pushCallback)
        .Field("testOperationOnRunningFlag", &Self::testOperationOnRunningFlag)
        .Method("Start", &Self::Start)
        .Method("OnGUI", &Self::OnGUI)
        .Method("SetOperationLocalPushOnRunning", &Self::SetOperationLocalPushOnRunning);
}
} // namespace game
