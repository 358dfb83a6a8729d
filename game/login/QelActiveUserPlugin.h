#pragma once
// The script side of the maker's active-user and terms module: each operation calls one of the
// module's exports. The module reports its results as decimal texts ("0", "1") to the script
// object and method last registered for them, through the engine's send-message queue.
// QelCommonPluginInterface declares the shell's export that hands the engine's view to the module.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class QelActiveUserPluginInterface : public brask::Object
{
    BRASK_CLASS(QelActiveUserPluginInterface, brask::Object)
public:
    static constexpr int32_t USER_AGREE_SUCCESS = 0;
    static constexpr int32_t USER_AGREE_TERMS_CLOSE = 1;
    static constexpr int32_t ACTIVE_USER_GETDID_SUCCESS = 0;
    static constexpr int32_t ACTIVE_USER_GETDID_FAIL = 1;
    static constexpr int32_t USER_AGREE_COLOR_TYPE_WHITE = 0;
    static constexpr int32_t USER_AGREE_COLOR_TYPE_BLACK = 1;

    // Abstract: only the module's plugin below has instances; these bodies only let the runtime
    // lay the class out.
    virtual void useTestServer() {}
    virtual void start() {}
    virtual brask::String* getVersion() { return nullptr; }
    virtual void setLogged(bool isLogged) {}
    virtual brask::String* getDID() { return nullptr; }
    virtual void setUserAgreeCallback(brask::String* kestoObjName, brask::String* kestoFuncName) {}
    virtual void setActiveUserCallback(brask::String* kestoObjName, brask::String* kestoFuncName) {}
    virtual void setEnableUserAgreeUI() {}
    virtual void setEnableUserAgreeUI(int32_t colorType) {}
    virtual void showUserAgreeTerms() {}
    virtual void showUserAgreeTerms(brask::String* url) {}
    virtual void resetUserAgree() {}
    virtual void onApplicationResumed() {}
    virtual void onApplicationPaused() {}
};

class QelActiveUserPlugin : public QelActiveUserPluginInterface
{
    BRASK_CLASS(QelActiveUserPlugin, QelActiveUserPluginInterface)
public:
    static QelActiveUserPlugin* New();

    void useTestServer() override;
    void start() override;
    // The module's version text ("2.4.4").
    brask::String* getVersion() override;
    void setLogged(bool isLogged) override;
    // The device id, "0" while the module knows none.
    brask::String* getDID() override;
    void setUserAgreeCallback(brask::String* kestoObjName, brask::String* kestoFuncName) override;
    void setActiveUserCallback(brask::String* kestoObjName, brask::String* kestoFuncName) override;
    void setEnableUserAgreeUI() override;
    // The colour is not used on this platform: the same as the form without argument.
    void setEnableUserAgreeUI(int32_t colorType) override;
    void showUserAgreeTerms() override;
    void showUserAgreeTerms(brask::String* url) override;
    void resetUserAgree() override;
    void onApplicationResumed() override {}
    void onApplicationPaused() override {}
};

class QelCommonPluginInterface : public brask::Object
{
    BRASK_CLASS(QelCommonPluginInterface, brask::Object)
public:
    static void Qel_SetModuleView();
};
} // namespace game
