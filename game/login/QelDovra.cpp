/*
 * Holds the app's platform identity and the one shared plugin in globals that are filled on first
 * use, and turns plugin calls into calls of the module's exports. Callers fetch the plugin from
 * QelDovra; its iOS form converts the callback object to a name and the script strings to C text,
 * calls the export and returns the result as it came. Initialize reads the identity back through
 * the QelDovra getters, so it sees the values current at that moment. The Register functions
 * describe these types to the script runtime.
 */
#include "game/login/QelDovra.h"

#include "game/core/UpdatePatchManager.h" // the version built into the game
#include "game/login/ExportText.h"
#include "platform/smeld/QelDovra2Kesto.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace QelDovra2Plugin
{
namespace
{
// The fields of QelDovra; globals, so the collector sees them.
brask::StaticRef<brask::String> s_BundleVersion;
brask::StaticRef<brask::String> s_AppId;
// The one identity field with a setter; it keeps "2590" until set_GAME_INDEX replaces it.
brask::StaticRef<brask::String> s_GameIndex;
bool s_UseTestServer = false;
// Typed as the interface, so a test's plugin can take the place of the module's.
brask::StaticRef<IQelDovra2Plugin> s_Plugin;
bool s_Constructed = false;

// The app's bundle identifier on the platform.
constexpr const char* c_AppId = "com.velmora.kestofootball";

// Fills the globals on the first call and returns at once afterwards. The flag is a plain bool
// with no lock, which relies on the main-thread rule for these calls.
void EnsureConstructed()
{
    if (s_Constructed)
        return;
    // Set before the fields are filled, so a call that came back here during the filling would
    // return instead of starting it again.
    s_Constructed = true;
    s_BundleVersion = brask::String::New(game::UpdatePatchManager::c_BundleVersion);
    s_AppId = brask::String::New(c_AppId);
    s_GameIndex = brask::String::New("2590");
    s_UseTestServer = false;
    s_Plugin = brask::NewObject<QelDovra2PluginiOS>();
}

// The callback object goes by its game-object name; like the script, a null object raises.
game::ExportText NameOf(KestoEngine::GameObject* callbackObject)
{
    // The text is returned by value: the temporary lives to the end of the caller's full
    // expression, so the pointer from c_str() stays valid while the export runs.
    return game::ExportText(brask::Ref<KestoEngine::GameObject>(callbackObject)->get_name());
}
} // namespace

// A game index set after this call does not reach the module until the next Initialize.
int32_t QelDovra2PluginiOS::Initialize()
{
    return Qel_kesto_dovraInitialize(game::ExportText(QelDovra::get_APP_ID()).c_str(),
                                     game::ExportText(QelDovra::get_GAME_INDEX()).c_str(),
                                     QelDovra::get_USE_TEST_SERVER());
}

int32_t QelDovra2PluginiOS::Uninitialize()
{
    return Qel_kesto_dovraUninitialize();
}

// The arguments are built before the export is entered, so a null callback object raises here and
// the module never sees the request. The other operations with a callback object work the same
// way.
int32_t QelDovra2PluginiOS::Auth(GameObject* callbackObject, brask::String* callbackFunction)
{
    return Qel_kesto_dovraAuth(NameOf(callbackObject).c_str(), game::ExportText(callbackFunction).c_str());
}

int32_t QelDovra2PluginiOS::Logout(GameObject* callbackObject, brask::String* callbackFunction)
{
    return Qel_kesto_dovraLogout(NameOf(callbackObject).c_str(), game::ExportText(callbackFunction).c_str());
}

int32_t QelDovra2PluginiOS::GuestAcquireUid(GameObject* callbackObject, brask::String* callbackFunction)
{
    return Qel_kesto_dovraGuestAcquireUid(NameOf(callbackObject).c_str(), game::ExportText(callbackFunction).c_str());
}

// Both uids are plain strings, so the compiler would not notice a swap: the guest's own uid comes
// first, the acquired candidate second.
int32_t QelDovra2PluginiOS::GuestBind(brask::String* guestUid, brask::String* candidateUid, GameObject* callbackObject,
                                      brask::String* callbackFunction)
{
    return Qel_kesto_dovraGuestBind(game::ExportText(guestUid).c_str(), game::ExportText(candidateUid).c_str(),
                                    NameOf(callbackObject).c_str(), game::ExportText(callbackFunction).c_str());
}

int32_t QelDovra2PluginiOS::ShowDialog(brask::String* relativePath, GameObject* callbackObject,
                                       brask::String* callbackFunction)
{
    return Qel_kesto_dovraShowDialog(game::ExportText(relativePath).c_str(), NameOf(callbackObject).c_str(),
                                     game::ExportText(callbackFunction).c_str());
}

// The manager passes a null param for "device/registered" and an empty one for "guest/create", so
// ExportText meets both cases here.
int32_t QelDovra2PluginiOS::AsyncRequest(brask::String* requestName, brask::String* param, GameObject* callbackObject,
                                         brask::String* callbackFunction)
{
    return Qel_kesto_dovraAsyncRequest(game::ExportText(requestName).c_str(), game::ExportText(param).c_str(),
                                       NameOf(callbackObject).c_str(), game::ExportText(callbackFunction).c_str());
}

// Three strings in a row: service, request name, then parameters, in the order the export takes
// them.
int32_t QelDovra2PluginiOS::SocialRequest(brask::String* socialService, brask::String* requestName,
                                          brask::String* param, GameObject* callbackObject,
                                          brask::String* callbackFunction)
{
    return Qel_kesto_dovraSocialRequest(game::ExportText(socialService).c_str(), game::ExportText(requestName).c_str(),
                                        game::ExportText(param).c_str(), NameOf(callbackObject).c_str(),
                                        game::ExportText(callbackFunction).c_str());
}

brask::String* QelDovra::get_BUNDLE_VERSION()
{
    EnsureConstructed();
    return s_BundleVersion;
}

brask::String* QelDovra::get_APP_ID()
{
    EnsureConstructed();
    return s_AppId;
}

brask::String* QelDovra::get_GAME_INDEX()
{
    EnsureConstructed();
    return s_GameIndex;
}

// The fill has to come first. Without it, the next getter would find the class unfilled and put
// "2590" over the value set here.
void QelDovra::set_GAME_INDEX(brask::String* value)
{
    EnsureConstructed();
    s_GameIndex = value;
}

bool QelDovra::get_USE_TEST_SERVER()
{
    EnsureConstructed();
    return s_UseTestServer;
}

IQelDovra2Plugin* QelDovra::get_plugin()
{
    EnsureConstructed();
    return s_Plugin;
}

// Clearing the flag makes the fill run again, which also makes a new iOS plugin and so drops one
// set by SetPluginForTests.
void QelDovra::ResetForTests()
{
    s_Constructed = false;
    EnsureConstructed();
}

// As in set_GAME_INDEX, filling first keeps a later first use from replacing the test's plugin.
void QelDovra::SetPluginForTests(IQelDovra2Plugin* plugin)
{
    EnsureConstructed();
    s_Plugin = plugin;
}

// The entries follow the order of the virtual functions in the class, and the signatures repeat
// their parameters: (S, S, G, S) for GuestBind is two uids, the callback object and the method
// name.
void IQelDovra2Plugin::Register(brask::ClassBuilder<IQelDovra2Plugin>& c)
{
    using G = KestoEngine::GameObject*;
    using S = brask::String*;
    c.Name("QelDovra2Plugin", "IQelDovra2Plugin")
        .Interface()
        .Abstract<int32_t()>("Initialize")
        .Abstract<int32_t()>("Uninitialize")
        .Abstract<int32_t(G, S)>("Auth")
        .Abstract<int32_t(G, S)>("Logout")
        .Abstract<int32_t(G, S)>("GuestAcquireUid")
        .Abstract<int32_t(S, S, G, S)>("GuestBind")
        .Abstract<int32_t(S, G, S)>("ShowDialog")
        .Abstract<int32_t(S, S, G, S)>("AsyncRequest")
        .Abstract<int32_t(S, S, S, G, S)>("SocialRequest")
        .Abstract<int32_t(G, S)>("PgsLoginProc")
        .Abstract<int32_t()>("GetIsPGS")
        .Abstract<int32_t(S, S)>("SetOption");
}

// One method table for both plugins, so they cannot drift apart. The runtime parent is Object and
// the interface is attached with Implements, although in C++ the plugins derive from the interface
// class.
template <class P> static void RegisterPlugin(brask::ClassBuilder<P>& c, const char* name)
{
    c.Name("QelDovra2Plugin", name)
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(IQelDovra2Plugin::StaticClass())
        .Method("Initialize", &P::Initialize)
        .Method("Uninitialize", &P::Uninitialize)
        .Method("Auth", &P::Auth)
        .Method("Logout", &P::Logout)
        .Method("GuestAcquireUid", &P::GuestAcquireUid)
        .Method("GuestBind", &P::GuestBind)
        .Method("ShowDialog", &P::ShowDialog)
        .Method("AsyncRequest", &P::AsyncRequest)
        .Method("SocialRequest", &P::SocialRequest)
        .Method("PgsLoginProc", &P::PgsLoginProc)
        .Method("GetIsPGS", &P::GetIsPGS)
        .Method("SetOption", &P::SetOption);
}

void QelDovra2PluginiOS::Register(brask::ClassBuilder<QelDovra2PluginiOS>& c)
{
    RegisterPlugin(c, "QelDovra2PluginiOS");
}

void QelDovra2PluginDummy::Register(brask::ClassBuilder<QelDovra2PluginDummy>& c)
{
    RegisterPlugin(c, "QelDovra2PluginDummy");
}

// Registers the getters; set_GAME_INDEX and the two test functions are left out of the table.
void QelDovra::Register(brask::ClassBuilder<QelDovra>& c)
{
    c.Name("QelDovra2Plugin", "QelDovra")
        .Method("get_BUNDLE_VERSION", &QelDovra::get_BUNDLE_VERSION)
        .Method("get_APP_ID", &QelDovra::get_APP_ID)
        .Method("get_GAME_INDEX", &QelDovra::get_GAME_INDEX)
        .Method("get_USE_TEST_SERVER", &QelDovra::get_USE_TEST_SERVER)
        .Method("get_plugin", &QelDovra::get_plugin);
}
} // namespace QelDovra2Plugin
