/*
 * Passes the game's calls to the notice module's exports and brings the module's answers back to a
 * receiver. Outgoing texts go through ExportText; answers arrive as text at the game object whose
 * name setCallback or pellowGetCustomViewInfo handed over. The two entry points parse that text
 * and pass the number on to the static receivers. PellowCallback, the receiver the manager
 * installs, lets the login go on and frees the manager for the next page.
 */
#include "game/login/QelPellowPlugin.h"

#include <optional>
#include <string>

#include "game/login/ExportText.h"
#include "game/login/LoginScreen.h"
#include "game/login/QelPellowManager.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/LogMsgBoxManager.h"
#include "platform/services/QelPellow.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
// Shared by all plugin instances: setting a receiver replaces the one before, whichever instance
// set it.
brask::Ref<IPellowCallback> QelPellowPlugin::pellowCB;
brask::Ref<IPellowCallbackWithData> QelPellowPlugin::pellowCBWithData;

namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
} // namespace

void QelPellowPlugin::setCallback(IPellowCallback* cb)
{
    // Stored before the module learns where to send, so that an early result finds its receiver.
    pellowCB = cb;
    Qel_PellowKestoSetCallback(ExportText(get_gameObject()->get_name()).c_str());
}

void QelPellowPlugin::setLog(bool isLog)
{
    Qel_PellowSetLog(isLog ? 1 : 0);
}

void QelPellowPlugin::setIsUsingStaging(bool isUsingStaging)
{
    Qel_PellowSetIsUsingStaging(isUsingStaging ? 1 : 0);
}

void QelPellowPlugin::setUid(S uid)
{
    Qel_PellowSetUid(ExportText(uid).c_str());
}

void QelPellowPlugin::pellowShowEx(S uid, int32_t pellowShowType, S additionalInfo)
{
    Qel_PellowShowEx(ExportText(uid).c_str(), pellowShowType, ExportText(additionalInfo).c_str());
}

void QelPellowPlugin::pellowGetCustomViewInfo(S uid, int32_t viewID, IPellowCallbackWithData* customViewCallback)
{
    // One slot serves every request: a second one made before the first answer replaces the
    // receiver, and both answers then go to the later one.
    pellowCBWithData = customViewCallback;
    Qel_PellowGetCustomViewInfoKesto(ExportText(uid).c_str(), viewID, ExportText(get_gameObject()->get_name()).c_str());
}

int32_t QelPellowPlugin::pellowShowReviewPopup(S uid, S vid, S did)
{
    return Qel_PellowShowReviewPopup(ExportText(uid).c_str(), ExportText(vid).c_str(), ExportText(did).c_str());
}

int32_t QelPellowPlugin::pellowShowMoregamesPopup(S uid, S vid, S did)
{
    return Qel_PellowShowMoregamesPopup(ExportText(uid).c_str(), ExportText(vid).c_str(), ExportText(did).c_str());
}

void QelPellowPlugin::pellowGetBadge(int32_t showType)
{
    Qel_PellowGetBadge(showType);
}

// This show and the three after it bypass QelPellowManager::Show, so they do not set its
// IsPellowOpened.
void QelPellowPlugin::showForNotice(S uid)
{
    Qel_PellowShowForNotice(ExportText(uid).c_str());
}

void QelPellowPlugin::forcedShowForNotice(S uid)
{
    Qel_PellowForcedShowForNotice(ExportText(uid).c_str());
}

void QelPellowPlugin::showForEvent(S uid)
{
    Qel_PellowShowForEvent(ExportText(uid).c_str());
}

void QelPellowPlugin::forcedShowForEvent(S uid)
{
    Qel_PellowForcedShowForEvent(ExportText(uid).c_str());
}

void QelPellowPlugin::setPellowCallback(S strResult)
{
    const std::string text = strResult ? strResult->ToUTF8() : std::string();
    const std::optional<int32_t> result = ParseModuleResult(text);
    if (!result)
    {
        Log("Pellow result is not a number: " + text);
        return;
    }
    // With no receiver set, the result is dropped without a log line.
    if (brask::Ref<IPellowCallback> cb = pellowCB.Get())
        cb->onPellowResult(*result);
}

void QelPellowPlugin::setPellowCallbackWithData(S strResult)
{
    const std::string text = strResult ? strResult->ToUTF8() : std::string();
    const size_t tab = text.find('\t');
    // With no tab, tab is npos and substr takes the whole text, so a bare number still parses and
    // the data stays empty.
    const std::string head = text.substr(0, tab);
    std::string data;
    // The data ends at a second tab or at the end of the text. For "0", tab, "abc", tab, "x" the
    // tabs are at 1 and 5, so substr(2, 3) gives "abc"; without the second tab the length is huge
    // and substr stops at the end.
    if (tab != std::string::npos)
        data = text.substr(tab + 1, text.find('\t', tab + 1) - tab - 1);
    const std::optional<int32_t> result = ParseModuleResult(head);
    if (!result)
    {
        Log("Pellow result is not a number: " + text);
        return;
    }
    if (brask::Ref<IPellowCallbackWithData> cb = pellowCBWithData.Get())
        cb->onPellowResultWithData(*result, brask::String::New(data));
}

void PellowCallback::onPellowResult(int32_t result)
{
    LogMsgBoxManager::get_Instance()->AddLog(brask::String::New("PellowCallback Result : " + std::to_string(result)),
                                             false);
    // Only these three codes, -7, -9 and -19, end the page; PELLOW_OPEN (-6), for one, is just
    // logged.
    if (result == IPellowPlugin::PELLOW_CLOSE || result == IPellowPlugin::PELLOW_FORCED_CLOSE ||
        result == IPellowPlugin::PELLOW_NETWORK_DISCONNECT)
    {
        // The page over the login screen ended: the login goes on towards the main menu.
        if (LoginScreen::Exists())
        {
            // The page is marked closed and the indicator that Show turned on under the same id is
            // taken off first, so OnClickScreen runs after both.
            LoginScreen::SetPellowClosed(true);
            ServerLink::TurnOnWaitUI(false, eWaitID::QEL_PELLOW);
            LoginScreen::OnClickScreen();
        }
        // Done with or without a login screen; until then Show ignores new requests.
        QelPellowManager::get_Instance()->set_IsPellowOpened(false);
    }
}

void IPellowCallback::Register(brask::ClassBuilder<IPellowCallback>& c)
{
    c.Name("", "IPellowCallback").Interface().Abstract<void(int32_t)>("onPellowResult");
}

void IPellowCallbackWithData::Register(brask::ClassBuilder<IPellowCallbackWithData>& c)
{
    c.Name("", "IPellowCallbackWithData").Interface().Abstract<void(int32_t, brask::String*)>("onPellowResultWithData");
}

void IPellowPlugin::Register(brask::ClassBuilder<IPellowPlugin>& c)
{
    c.Name("", "IPellowPlugin").Flags(BRASK_CLASS_ABSTRACT);
}

void QelPellowPlugin::Register(brask::ClassBuilder<QelPellowPlugin>& c)
{
    using P = QelPellowPlugin;
    // The module sends to "setPellowCallback" and "setPellowCallbackWithData" by name, so these
    // two strings have to stay as they are.
    c.Name("", "QelPellowPlugin")
        .StaticField("pellowCB", &P::pellowCB)
        .StaticField("pellowCBWithData", &P::pellowCBWithData)
        .Method("createPlugin", &P::createPlugin)
        .Method("setCallback", &P::setCallback)
        .Method("setLog", &P::setLog)
        .Method("setIsUsingStaging", &P::setIsUsingStaging)
        .Method("setUid", &P::setUid)
        .Method("setResumed", &P::setResumed)
        .Method("setPaused", &P::setPaused)
        .Method("pellowShowEx", &P::pellowShowEx)
        .Method("pellowGetCustomViewInfo", &P::pellowGetCustomViewInfo)
        .Method("pellowShowReviewPopup", &P::pellowShowReviewPopup)
        .Method("pellowShowMoregamesPopup", &P::pellowShowMoregamesPopup)
        .Method("pellowGetBadge", &P::pellowGetBadge)
        .Method("showForNotice", &P::showForNotice)
        .Method("forcedShowForNotice", &P::forcedShowForNotice)
        .Method("showForEvent", &P::showForEvent)
        .Method("forcedShowForEvent", &P::forcedShowForEvent)
        .Method("setPellowCallback", &P::setPellowCallback)
        .Method("setPellowCallbackWithData", &P::setPellowCallbackWithData);
}

void PellowCallback::Register(brask::ClassBuilder<PellowCallback>& c)
{
    // In C++ the class derives from IPellowCallback, but that one is registered as an interface,
    // so the parent is given as Object and the interface is listed apart.
    c.Name("", "PellowCallback")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IPellowCallback::StaticClass())
        .Method("onPellowResult", &PellowCallback::onPellowResult);
}
} // namespace game
