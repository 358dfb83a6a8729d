/*
 * Passes the application's pause and resume on to the plugin held in ChartboostPlugin, and turns
 * the module's callback texts into log lines. A callback enters at ChartboostCallback, is parsed
 * in ReportCallback, and its number is named by CodeName for the log. The Register functions
 * describe the interface, the plugin and the manager to the runtime.
 */
#include "game/login/QelChartboostManager.h"

#include <string>

#include "game/login/ExportText.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
} // namespace

// The code is the index into the table, so the order of the names is the mapping: 3 gives
// CB_LOAD_SUCCESS, while -1 and 7 give an empty text. The result is never null, which lets callers
// append it to a std::string.
const char* QelChartboostPluginInterface::CodeName(int32_t code)
{
    static constexpr const char* kNames[] = {"CB_REQUEST",      "CB_CANCEL_SUCCESS", "CB_CANCEL_FAILED",
                                             "CB_LOAD_SUCCESS", "CB_LOAD_FAILED",    "CB_CLOSE",
                                             "CB_CLICK"};
    return code >= 0 && code < static_cast<int32_t>(std::size(kNames)) ? kNames[code] : "";
}

void QelChartboostManager::OnApplicationPause(bool isPause)
{
    // Until a plugin is set, a pause change passes without a call or a log line.
    if (ChartboostPlugin == nullptr)
        return;
    Log(std::string("ChartboostPlugin is Pause : ") + (isPause ? "True" : "False"));
    if (isPause)
        ChartboostPlugin->pause();
    else
        ChartboostPlugin->resume();
}

// Returns the parsed code, or nullopt when the text is not a number; a null message is treated as
// an empty text. A number outside the name table is still returned, only its logged name is empty.
std::optional<int32_t> QelChartboostManager::ReportCallback(brask::String* callbackMsg)
{
    const std::string text = callbackMsg != nullptr ? callbackMsg->ToUTF8() : std::string();
    const std::optional<int32_t> code = ParseModuleResult(text);
    // Tests whether a number was read, not its value: code 0 is valid and means CB_REQUEST.
    if (!code)
    {
        Log("ChartboostCallback is not a number, ignored: " + text);
        return std::nullopt;
    }
    Log("ChartboostCallback : " + std::to_string(*code));
    Log(std::string("ChartboostCallback message : ") + QelChartboostPluginInterface::CodeName(*code));
    return code;
}

void QelChartboostManager::ChartboostCallback(brask::String* callbackMsg)
{
    // The code is dropped here, so a callback arriving this way has no effect beyond the log.
    ReportCallback(callbackMsg);
}

void QelChartboostPluginInterface::Register(brask::ClassBuilder<QelChartboostPluginInterface>& c)
{
    using S = brask::String*;
    c.Name("", "QelChartboostPluginInterface")
        .Flags(BRASK_CLASS_ABSTRACT)
        .Abstract<int32_t()>("getVersion")
        .Abstract<void(bool)>("setLog")
        .Abstract<void(bool)>("setEnable")
        .Abstract<void(S, S)>("setNotifier")
        .Abstract<void(S, S)>("install")
        .Abstract<void()>("loadInterstitial")
        .Abstract<void()>("showInterstitial")
        .Abstract<void()>("pause")
        .Abstract<void()>("resume");
}

void QelChartboostPlugin::Register(brask::ClassBuilder<QelChartboostPlugin>& c)
{
    using P = QelChartboostPlugin;
    c.Name("", "QelChartboostPlugin")
        .Method("getVersion", &P::getVersion)
        .Method("setLog", &P::setLog)
        .Method("setEnable", &P::setEnable)
        .Method("setNotifier", &P::setNotifier)
        .Method("install", &P::install)
        .Method("loadInterstitial", &P::loadInterstitial)
        .Method("showInterstitial", &P::showInterstitial)
        .Method("pause", &P::pause)
        .Method("resume", &P::resume);
}

void QelChartboostManager::Register(brask::ClassBuilder<QelChartboostManager>& c)
{
    using Self = QelChartboostManager;
    // ReportCallback is not registered, so by name the runtime finds only ChartboostCallback, the
    // form without a result.
    c.Name("", "QelChartboostManager")
        .Field("ChartboostPlugin", &Self::ChartboostPlugin)
        .Method("Start", &Self::Start)
        .Method("OnApplicationPause", &Self::OnApplicationPause)
        .Method("ChartboostCallback", &Self::ChartboostCallback)
        .Method("get_ChartboostPlugin", &Self::get_ChartboostPlugin)
        .Method("set_ChartboostPlugin", &Self::set_ChartboostPlugin);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterQelChartboostManagerClasses()
{
    brask::ClassOf<QelChartboostPluginInterface>();
    brask::ClassOf<QelChartboostPlugin>();
    brask::ClassOf<QelChartboostManager>();
}
} // namespace game
