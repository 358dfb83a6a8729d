/*
 * Tries out the notice plugin from a grid of buttons. Start adds the plugin to the scene's game
 * object and configures it, OnGUI sends the show and view-information requests, and
 * OnApplicationPause passes pause and resume on. Plugin and receivers are static, so they are
 * shared by all copies of the component. Results come back through PellowCB and PellowCBWithData.
 */
#include "game/plugin-tests/PellowSample.h"

#include <string>

#include "game/plugin-tests/SampleButtons.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

// These references outlast the component; a later Start replaces all three.
brask::Ref<QelPellowPlugin> PellowSample::pellowPlugin;
brask::Ref<PellowCB> PellowSample::pellowCB;
brask::Ref<PellowCBWithData> PellowSample::pellowCBWithData;

void PellowCB::onPellowResult(int32_t result)
{
    Log("Result : " + std::to_string(result));
}

void PellowCBWithData::onPellowResultWithData(int32_t result, brask::String* jsonData)
{
    Log("Result : " + std::to_string(result));
    // A null jsonData is logged as empty text, so both messages appear for each result.
    Log("JsonData : " + (jsonData != nullptr ? jsonData->ToUTF8() : std::string()));
}

void PellowSample::Start()
{
    pellowCB = brask::NewObject<PellowCB>();
    pellowCBWithData = brask::NewObject<PellowCBWithData>();
    pellowPlugin = get_gameObject()->AddComponent<QelPellowPlugin>();
    // The plugin is created before it is configured, and all of it happens in Start, so that a
    // click finds the log, callback, staging and uid settings already made.
    pellowPlugin->createPlugin();
    pellowPlugin->setLog(true);
    pellowPlugin->setCallback(pellowCB);
    pellowPlugin->setIsUsingStaging(true);
    pellowPlugin->setUid(S(c_TestUid));
}

void PellowSample::OnGUI()
{
    QelPellowPlugin* plugin = pellowPlugin.Get();
    if (plugin == nullptr)
        return;
    struct Show
    {
        const char* caption;
        const char* click;
        int32_t type;
    };
    // Each row ties a button's caption and log text to the type passed to pellowShowEx. A new row
    // needs no other change, as the two fixed buttons are counted from the end.
    static constexpr Show kShows[] = {
        {"Show Notice Top Button", "I'm your Show Notice Top Button click!", IPellowPlugin::PELLOW_SHOW_NOTICE_TOP},
        {"Forced Show Notice Top Button", "I'm your Forced Show Notice Top Button click!",
         IPellowPlugin::PELLOW_SHOW_FORCED_NOTICE_TOP},
        {"Only Notice", "I'm your Only Notice Button click!", IPellowPlugin::PELLOW_SHOW_NOTICE_ONLY},
        {"Forced Only Notice", "I'm your Forced Only Notice Button click!",
         IPellowPlugin::PELLOW_SHOW_FORCED_NOTICE_ONLY},
        {"Forced Show Event Button", "I'm your Forced Show Event Button click!", IPellowPlugin::PELLOW_SHOW_EVENT},
    };
    // Five rows and two fixed buttons make 7. With btnNum at 6, index 6 (Exit) gives 6 / 6 = 1 and
    // 6 % 6 = 0, so it opens a second column.
    const int32_t buttons = static_cast<int32_t>(std::size(kShows)) + 2;
    for (int32_t i = 0; i < buttons; ++i)
    {
        const SampleButtons column{btnX + static_cast<float>(i / btnNum) * btnWidth, btnY, btnHeight, btnWidth,
                                   btnHeight};
        // The index is compared with the table's size first, so kShows[i] is not read for the
        // fixed buttons, 5 and 6.
        const char* caption = i < static_cast<int32_t>(std::size(kShows)) ? kShows[i].caption
                              : i == buttons - 2                          ? "Get Custom View Info"
                                                                          : "Exit";
        if (!column.Button(i % btnNum, caption))
            continue;
        if (i < static_cast<int32_t>(std::size(kShows)))
        {
            Log(kShows[i].click);
            plugin->pellowShowEx(S(c_TestUid), kShows[i].type, S(c_AdditionalInfo));
        }
        else if (i == buttons - 2)
        {
            Log("I'm your Get Custom View Info Button click!");
            // This call brings its own receiver, as the one set in Start takes no data.
            plugin->pellowGetCustomViewInfo(S(c_TestUid), IPellowPlugin::PELLOW_SHOW_NOTICE_ONLY, pellowCBWithData);
        }
        else
        {
            Log("I'm your Exit Button click!");
            KestoEngine::Application::Quit();
        }
    }
}

void PellowSample::OnApplicationPause(bool isPause)
{
    // A pause event that comes before Start has added the plugin is dropped.
    if (pellowPlugin == nullptr)
        return;
    if (isPause)
        pellowPlugin->setPaused();
    else
        pellowPlugin->setResumed();
}

void PellowCB::Register(brask::ClassBuilder<PellowCB>& c)
{
    // The callback type is a base class in C++ but an interface to the runtime, so it is given
    // under Implements and not as the parent.
    c.Name("", "PellowCB")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IPellowCallback::StaticClass())
        .Method("onPellowResult", &PellowCB::onPellowResult);
}

void PellowCBWithData::Register(brask::ClassBuilder<PellowCBWithData>& c)
{
    c.Name("", "PellowCBWithData")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IPellowCallbackWithData::StaticClass())
        .Method("onPellowResultWithData", &PellowCBWithData::onPellowResultWithData);
}

void PellowSample::Register(brask::ClassBuilder<PellowSample>& c)
{
    using Self = PellowSample;
    c.Name("", "PellowSample")
        .StaticField("btnWidth", &PellowSample::btnWidth)
        .StaticField("btnHeight", &PellowSample::btnHeight)
        .StaticField("pellowPlugin", &PellowSample::pellowPlugin)
        .StaticField("pellowCB", &PellowSample::pellowCB)
        .StaticField("pellowCBWithData", &PellowSample::pellowCBWithData)
        .Field("btnX", &Self::btnX)
        .Field("btnY", &Self::btnY)
        .Method("Start", &Self::Start)
        .Method("OnGUI", &Self::OnGUI)
        .Method("OnApplicationPause", &Self::OnApplicationPause);
}
} // namespace game
