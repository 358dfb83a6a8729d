/*
 * Carries offerwall results from the platform module into the game's callbacks. The module hands
 * its results over as text; the plugin component parses that text and passes numbers and strings
 * to whichever callback object it holds. The manager creates the plugin and a logging callback in
 * Init and passes application pauses on to the plugin, so nothing reaches the plugin through it
 * before Init has run. The Register functions at the end describe these classes to the class
 * library by name.
 */
#include "game/login/QelOfferwallManager.h"

#include <string>
#include <vector>

#include "game/login/ExportText.h"
#include "game/login/QelDovraManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// A null text becomes the empty string, so the bridges below can parse or split their argument
// without a null check of their own.
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

// Keeps empty pieces, so each piece stays at its fixed position: "a\t\tb" gives "a", "" and "b".
// The result has one piece more than the text has tabs, hence a single empty piece for an empty
// text.
std::vector<std::string> SplitAtTabs(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start))
    {
        pieces.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
} // namespace

brask::String* QelOfferwallPlugin::getVersion()
{
    return brask::String::New("");
}

// Text that does not parse is logged and dropped, so the callback receives only real numbers.
// Without a callback, a valid result is ignored silently.
void QelOfferwallPlugin::offerwallCallbackBridge(S resultStr)
{
    const std::string text = Utf8(resultStr);
    const std::optional<int32_t> result = ParseModuleResult(text);
    if (!result)
    {
        Log("Offerwall result is not a number: " + text);
        return;
    }
    if (offercallbackCB != nullptr)
        offercallbackCB->onOfferwallCallback(*result);
}

// The pieces are, in order, error, text, result, text, text, amount. For example
// "0\tA\t1\tB\tC\t50" is split into 0, "A", 1, "B", "C" and 50; pieces after the sixth are
// ignored.
void QelOfferwallPlugin::offerwallRewardCallbackBridge(S rewardInfoString)
{
    const std::vector<std::string> pieces = SplitAtTabs(Utf8(rewardInfoString));
    Log("strTokens.Length : " + std::to_string(pieces.size()));
    // This check guards the fixed indexes below, the highest being 5, so c_RewardPieces must not
    // drop under 6.
    if (pieces.size() < c_RewardPieces)
        return;
    const std::optional<int32_t> error = ParseModuleResult(pieces[0]);
    const std::optional<int32_t> result = ParseModuleResult(pieces[2]);
    const std::optional<int32_t> amount = ParseModuleResult(pieces[5]);
    // Tests whether the numbers are present, not their values: a 0 passes. One bad number drops
    // the whole reward, so the callback never sees half of one.
    if (!error || !result || !amount)
    {
        Log("Offerwall reward has a piece that is not a number; it is dropped");
        return;
    }
    if (offerwallRewardCallbackCB != nullptr)
        offerwallRewardCallbackCB->onOfferwallRewardCallback(*error, brask::String::New(pieces[1]), *result,
                                                             brask::String::New(pieces[3]),
                                                             brask::String::New(pieces[4]), *amount);
}

void OfferwallCallback::onOfferwallCallback(int32_t result)
{
    // Stays in place for a code outside the four cases, which is then logged as "error " followed
    // by its number.
    const char* name = "error ";
    switch (result)
    {
        case QelOfferwallPlugin::OFFERWALL_OPEN: name = "OFFERWALL_OPEN "; break;
        case QelOfferwallPlugin::OFFERWALL_CLOSE: name = "OFFERWALL_CLOSE "; break;
        case QelOfferwallPlugin::OFFERWALL_ACTIVATION: name = "OFFERWALL_ACTIVATION"; break;
        case QelOfferwallPlugin::OFFERWALL_DEACTIVATION: name = "OFFERWALL_DEACTIVATION"; break;
        default: break;
    }
    Log(std::string("onOfferwallCallback result : ") + name + std::to_string(result));
}

void QelOfferwallManager::Init()
{
    // Makes repeated calls harmless: a second one would otherwise add another plugin component to
    // the same game object.
    if (OfferwallPlugin != nullptr)
        return;
    OfferwallCb = brask::NewObject<OfferwallCallback>();
    OfferwallPlugin = get_gameObject()->AddComponent<QelOfferwallPlugin>();
    // The account id is read once, here: the guest uid while the player is a guest, else the
    // member uid. A later account change does not reach the plugin through Init, which returns
    // early from then on.
    OfferwallPlugin->initialize(QelDovraManager::get_Instance()->get_UID(), false, OfferwallCb.Get());
}

void QelOfferwallManager::OnApplicationPause(bool isPause)
{
    // A pause or resume that comes before Init is dropped, not kept for later.
    if (OfferwallPlugin == nullptr)
        return;
    if (isPause)
        OfferwallPlugin->onActivityPaused();
    else
        OfferwallPlugin->onActivityResumed();
}

void QelOfferwallCallback::Register(brask::ClassBuilder<QelOfferwallCallback>& c)
{
    c.Name("", "QelOfferwallCallback").Interface().Abstract<void(int32_t)>("onOfferwallCallback");
}

void QelOfferwallRewardCallback::Register(brask::ClassBuilder<QelOfferwallRewardCallback>& c)
{
    c.Name("", "QelOfferwallRewardCallback")
        .Interface()
        .Abstract<void(int32_t, brask::String*, int32_t, brask::String*, brask::String*, int32_t)>(
            "onOfferwallRewardCallback");
}

void QelOfferwallPlugin::Register(brask::ClassBuilder<QelOfferwallPlugin>& c)
{
    using P = QelOfferwallPlugin;
    c.Name("", "QelOfferwallPlugin")
        .Field("offercallbackCB", &P::offercallbackCB)
        .Field("offerwallRewardCallbackCB", &P::offerwallRewardCallbackCB)
        .Method("createPlugin", &P::createPlugin)
        .Method("initialize", &P::initialize)
        .Method("initializeEx", &P::initializeEx)
        .Method("show", &P::show)
        .Method("showEx", &P::showEx)
        .Method("getOfferwallState", &P::getOfferwallState)
        .Method("setLogged", &P::setLogged)
        .Method("getVersion", &P::getVersion)
        .Method("onActivityResumed", &P::onActivityResumed)
        .Method("onActivityPaused", &P::onActivityPaused)
        .Method("destroy", &P::destroy)
        .Method("rewardFinish", &P::rewardFinish)
        .Method("offerwallCallbackBridge", &P::offerwallCallbackBridge)
        .Method("offerwallRewardCallbackBridge", &P::offerwallRewardCallbackBridge);
}

void OfferwallCallback::Register(brask::ClassBuilder<OfferwallCallback>& c)
{
    // The method's name and signature match the abstract method declared by the
    // QelOfferwallCallback interface; change them together.
    c.Name("", "OfferwallCallback")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(QelOfferwallCallback::StaticClass())
        .Method("onOfferwallCallback", &OfferwallCallback::onOfferwallCallback);
}

void QelOfferwallManager::Register(brask::ClassBuilder<QelOfferwallManager>& c)
{
    using Self = QelOfferwallManager;
    c.Name("", "QelOfferwallManager")
        .Field("OfferwallPlugin", &Self::OfferwallPlugin)
        .Field("OfferwallCb", &Self::OfferwallCb)
        .Method("Init", &Self::Init)
        .Method("OnApplicationPause", &Self::OnApplicationPause)
        .Method("get_OfferwallPlugin", &Self::get_OfferwallPlugin)
        .Method("get_OfferwallCb", &Self::get_OfferwallCb);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterQelOfferwallManagerClasses()
{
    brask::ClassOf<QelOfferwallCallback>();
    brask::ClassOf<QelOfferwallRewardCallback>();
    brask::ClassOf<QelOfferwallPlugin>();
    brask::ClassOf<OfferwallCallback>();
}
} // namespace game
