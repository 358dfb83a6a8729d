/*
 * Turns the script side's calls into calls of the module's C exports and converts values at that
 * border: bools become 1 or 0, script strings go out through ExportText, and C texts come back as
 * brask strings. Apart from the two getters, the methods return nothing, so a caller learns a
 * result only through the callbacks it registered. The Register functions at the end describe the
 * classes to the runtime by name and signature.
 */
#include "game/login/QelActiveUserPlugin.h"

#include <cstdlib>

#include "Classes/KestoExports.h"
#include "game/login/ExportText.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"

namespace game
{
QelActiveUserPlugin* QelActiveUserPlugin::New()
{
    return brask::NewObject<QelActiveUserPlugin>();
}

void QelActiveUserPlugin::useTestServer()
{
    // The argument is fixed at 1; this class has no call that passes 0 to switch the test server
    // off again.
    Qel_ActiveUserUseTestServer(1);
}

void QelActiveUserPlugin::start()
{
    Qel_ActiveUserStart();
}

brask::String* QelActiveUserPlugin::getVersion()
{
    // This export hands its text over to the caller, so it is freed here, and only after
    // String::New has read it. A null text gives an empty version, and free accepts the null.
    char* text = Qel_ActiveUserKestoGetVersion();
    brask::String* version = brask::String::New(text != nullptr ? text : "");
    std::free(text);
    return version;
}

void QelActiveUserPlugin::setLogged(bool isLogged)
{
    Qel_ActiveUserSetLogged(isLogged ? 1 : 0);
}

brask::String* QelActiveUserPlugin::getDID()
{
    // Unlike the version text, this one is const and stays the module's: it must not be freed
    // here.
    const char* did = Qel_ActiveUserGetDID();
    return brask::String::New(did != nullptr ? did : "");
}

void QelActiveUserPlugin::setUserAgreeCallback(brask::String* kestoObjName, brask::String* kestoFuncName)
{
    // ExportText's results are temporaries that last until the end of this statement, so the
    // pointers are good only during the call. Object name comes first, method name second; both
    // have the same type, so swapping them would still compile.
    Qel_UserAgreeKestoSetCallback(ExportText(kestoObjName).c_str(), ExportText(kestoFuncName).c_str());
}

void QelActiveUserPlugin::setActiveUserCallback(brask::String* kestoObjName, brask::String* kestoFuncName)
{
    Qel_ActiveUserKestoSetCallback(ExportText(kestoObjName).c_str(), ExportText(kestoFuncName).c_str());
}

void QelActiveUserPlugin::setEnableUserAgreeUI()
{
    Qel_UserAgreeKestoShowUI();
}

void QelActiveUserPlugin::setEnableUserAgreeUI(int32_t colorType)
{
    // The colour is passed on unchanged and unchecked.
    Qel_UserAgreeKestoShowUIEx(colorType);
}

void QelActiveUserPlugin::showUserAgreeTerms()
{
    Qel_UserAgreeKestoShowTermsUI();
}

void QelActiveUserPlugin::showUserAgreeTerms(brask::String* url)
{
    Qel_UserAgreeKestoShowTermsUIEx(ExportText(url).c_str());
}

void QelActiveUserPlugin::resetUserAgree()
{
    Qel_UserAgreeReset();
}

// The leading :: in the body selects the module's global export. Without it the name would find
// this static method first, which would then call itself without end.
void QelCommonPluginInterface::Qel_SetModuleView()
{
    ::Qel_SetModuleView();
}

void QelActiveUserPluginInterface::Register(brask::ClassBuilder<QelActiveUserPluginInterface>& c)
{
    using S = brask::String*;
    // Signatures are written out because two names, setEnableUserAgreeUI and showUserAgreeTerms,
    // each stand for two methods that differ only in their parameters.
    c.Name("", "QelActiveUserPluginInterface")
        .Flags(BRASK_CLASS_ABSTRACT)
        .Abstract<void()>("useTestServer")
        .Abstract<void()>("start")
        .Abstract<S()>("getVersion")
        .Abstract<void(bool)>("setLogged")
        .Abstract<S()>("getDID")
        .Abstract<void(S, S)>("setUserAgreeCallback")
        .Abstract<void(S, S)>("setActiveUserCallback")
        .Abstract<void()>("setEnableUserAgreeUI")
        .Abstract<void(int32_t)>("setEnableUserAgreeUI")
        .Abstract<void()>("showUserAgreeTerms")
        .Abstract<void(S)>("showUserAgreeTerms")
        .Abstract<void()>("resetUserAgree")
        .Abstract<void()>("onApplicationResumed")
        .Abstract<void()>("onApplicationPaused");
}

void QelActiveUserPlugin::Register(brask::ClassBuilder<QelActiveUserPlugin>& c)
{
    using P = QelActiveUserPlugin;
    // Overload picks one member of each pair that shares a name; a bare &P::setEnableUserAgreeUI
    // would be ambiguous to the compiler.
    c.Name("", "QelActiveUserPlugin")
        .Method("useTestServer", &P::useTestServer)
        .Method("start", &P::start)
        .Method("getVersion", &P::getVersion)
        .Method("setLogged", &P::setLogged)
        .Method("getDID", &P::getDID)
        .Method("setUserAgreeCallback", &P::setUserAgreeCallback)
        .Method("setActiveUserCallback", &P::setActiveUserCallback)
        .Method("setEnableUserAgreeUI", brask::Overload<void()>(&P::setEnableUserAgreeUI))
        .Method("setEnableUserAgreeUI", brask::Overload<void(int32_t)>(&P::setEnableUserAgreeUI))
        .Method("showUserAgreeTerms", brask::Overload<void()>(&P::showUserAgreeTerms))
        .Method("showUserAgreeTerms", brask::Overload<void(brask::String*)>(&P::showUserAgreeTerms))
        .Method("resetUserAgree", &P::resetUserAgree)
        .Method("onApplicationResumed", &P::onApplicationResumed)
        .Method("onApplicationPaused", &P::onApplicationPaused);
}

void QelCommonPluginInterface::Register(brask::ClassBuilder<QelCommonPluginInterface>& c)
{
    c.Name("", "QelCommonPluginInterface").Method("Qel_SetModuleView", &QelCommonPluginInterface::Qel_SetModuleView);
}
} // namespace game
