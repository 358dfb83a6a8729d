#pragma once
// The maker's ad-network wrapper: the plugin interface with its result codes (nine operations in
// slot order), the plugin, and the manager with the by-name entry point for ad results. Nothing in
// the game makes the plugin: the shell's application delegate starts the ad network's library on
// this platform, and every plugin operation does nothing (the version is -1). The test scene of
// the ad network drives it.
#include <cstdint>
#include <optional>

#include "game/core/Singleton.h"

namespace game
{
class QelChartboostPluginInterface : public brask::Object
{
    BRASK_CLASS(QelChartboostPluginInterface, brask::Object)
public:
    static constexpr int32_t CB_REQUEST = 0;
    static constexpr int32_t CB_CANCEL_SUCCESS = 1;
    static constexpr int32_t CB_CANCEL_FAILED = 2;
    static constexpr int32_t CB_LOAD_SUCCESS = 3;
    static constexpr int32_t CB_LOAD_FAILED = 4;
    static constexpr int32_t CB_CLOSE = 5;
    static constexpr int32_t CB_CLICK = 6;

    // The name of a result code ("CB_LOAD_SUCCESS"), or the empty text outside 0 to 6.
    static const char* CodeName(int32_t code);

    // Abstract: only the plugin below has instances; these bodies only let the runtime lay the
    // class out.
    using S = brask::String*;
    virtual int32_t getVersion() { return -1; }
    virtual void setLog(bool isLog) {}
    virtual void setEnable(bool isEnable) {}
    virtual void setNotifier(S kestoObjName, S kestoFuncName) {}
    virtual void install(S appID, S appSignature) {}
    virtual void loadInterstitial() {}
    virtual void showInterstitial() {}
    virtual void pause() {}
    virtual void resume() {}
};

class QelChartboostPlugin : public QelChartboostPluginInterface
{
    BRASK_CLASS(QelChartboostPlugin, QelChartboostPluginInterface)
public:
    int32_t getVersion() override { return -1; }
    void setLog(bool) override {}
    void setEnable(bool) override {}
    void setNotifier(S, S) override {}
    void install(S, S) override {}
    void loadInterstitial() override {}
    void showInterstitial() override {}
    void pause() override {}
    void resume() override {}
};

class QelChartboostManager : public SingletonBehaviour<QelChartboostManager>
{
    BRASK_CLASS(QelChartboostManager, SingletonBehaviour<QelChartboostManager>)
public:
    static QelChartboostManager* get_Instance() { return SingletonBehaviour<QelChartboostManager>::get_Instance(); }

    brask::Ref<QelChartboostPlugin> ChartboostPlugin;

    QelChartboostPlugin* get_ChartboostPlugin() { return ChartboostPlugin.Get(); }
    void set_ChartboostPlugin(QelChartboostPlugin* plugin) { ChartboostPlugin = plugin; }
    void Start() {}
    void OnApplicationPause(bool isPause);
    // The ad network's result in decimal: logged with its code's name; any other text is logged and
    // ignored.
    void ChartboostCallback(brask::String* callbackMsg);
    // ChartboostCallback's reading and log lines, which the ad network's test scene shares: the
    // code, or nothing for a text that is no decimal number.
    static std::optional<int32_t> ReportCallback(brask::String* callbackMsg);
};
} // namespace game
