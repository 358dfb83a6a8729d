#pragma once
// QelDovraManager: the game's one door to the account platform. A component singleton on its own
// game object "QelDovraManager", which survives scene loads; the platform addresses its replies to
// that object by name. At start-up it starts the active-user and terms module, waits for the
// device id and registers the device ("device/registered"). It keeps the platform state the rest
// of the game reads (guest or bound account, guest uid mirrored in the preference "guestuid",
// member uid, device id, session key, the last platform error) and offers the platform operations
// as requests whose replies run one stored completion each.
#include <cstdint>

#include "game/core/Singleton.h"
#include "game/messages/LoginRules.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class QelActiveUserPlugin;

// A platform reply, parsed: its JSON text, read field by field.
class JSONObject : public brask::Object
{
    BRASK_CLASS(JSONObject, brask::Object)
public:
    // Null when the text is not one JSON object.
    static JSONObject* Parse(brask::String* text);
    brask::String* get_Text() { return m_Text; }
    bool HasField(const char* name);
    // The text of a field; null when absent or not a text.
    brask::String* GetString(const char* name);
    // The flag of a field; false when absent or not a flag.
    bool GetBool(const char* name);
    // The objects of an array field, in order (others in it skipped); empty when absent or not an
    // array.
    using ObjectList = System::Collections::Generic::List<brask::Ref<JSONObject>>;
    ObjectList* GetObjectArray(const char* name);

    brask::Ref<brask::String> m_Text;
};

// Helpers over a parsed platform reply.
class JSONObjectExt : public brask::Object
{
    BRASK_CLASS(JSONObjectExt, brask::Object)
public:
    // "error_code" as a 32-bit integer; a reply that is not a JSON object or has no integer
    // "error_code" counts as the platform's invalid-JSON error.
    static int32_t GetErrorCode(JSONObject* json);
    static bool IsErrorCodeSuccess(JSONObject* json) { return GetErrorCode(json) == 0; }
};

class QelDovraManager : public SingletonBehaviour<QelDovraManager>
{
    BRASK_CLASS(QelDovraManager, SingletonBehaviour<QelDovraManager>)
public:
    enum class State : int32_t
    {
        GUEST = 0,
        BINDED = 1,
    };

    // The receiver of the Facebook invitation list: it gets the parsed reply.
    class OnRecvFBInvitationList : public System::MulticastDelegate
    {
        BRASK_CLASS(OnRecvFBInvitationList, System::MulticastDelegate)
    public:
        void Invoke(JSONObject* json);
        // A receiver calling `methodName` (one argument) on `target`.
        static OnRecvFBInvitationList* Create(brask::Object* target, const char* methodName);
    };

    // The preference that keeps the guest uid between runs.
    static constexpr const char* c_GuestUIDKey = "guestuid";

    static QelDovraManager* get_Instance() { return SingletonBehaviour<QelDovraManager>::get_Instance(); }

    // Start-up, once per instance: the active-user module, the device id, the platform's
    // initialization and the device registration. The wait indicator stays on until its reply.
    brask::Enumerator Start();
    void OnApplicationPause(bool isPause);

    // ---- Requests: each goes to the platform plugin with this object and one reply method.
    // Creates ("guest/create") or authenticates ("guest/auth") the device's guest account; with
    // logout, a platform logout runs first. Does nothing while a platform user is logged in.
    void GuestLogin(System::Action* onGuestLoggedinFunc, bool logout = false);
    // The guest request of GuestLogin alone; the completion GuestLogin stored stays.
    void LogoutGuestLogin();
    // The platform asks the player for the member account to bind the guest to. False when the
    // platform refused the request at once (no completion follows).
    bool GuestAcquireUid(System::Action* onGuestAcquiredUidFunc);
    // Binds the guest uid to the candidate member uid. False when refused at once.
    bool GuestBind(System::Action* onGuestBindedFunc);
    // The platform's member login page.
    void DovraAuth(System::Action* onDovraAuthedFunc, System::Action* onDovraFailFunc = nullptr);
    void DovraLogout(System::Action* onDovraLogout);
    void RequestFBInvitationList(OnRecvFBInvitationList* onRecvFBInvitationListFunc = nullptr);
    void RequestFBAppInvitation(brask::String* uid);
    // The platform's web page for the path ("game", "home", "inquiry").
    void OpenDialog(brask::String* path);
    void OpenDialogMoreGame();
    void OpenDialogHome();
    void OpenDialogInquiry();
    void ShowUserAgreeTerms();
    void ShowUserAgreeTerms(brask::String* url);

    // ---- Replies, invoked by name with the platform's JSON text.
    void DeviceRegisterdCallback(brask::String* strJSON);
    void GuestCallback(brask::String* strJSON);
    void AcquireUidCallback(brask::String* strJSON);
    void GuestBindCallback(brask::String* strJSON);
    void AuthCallback(brask::String* strJSON);
    void LogoutCallback(brask::String* strJSON);
    void InvitationListCallback(brask::String* strJSON);
    void AppInvitationCallback(brask::String* strJSON);
    void DialogCloseCallback(brask::String* strJSON);
    // The active-user module's results (decimal texts).
    void ActiveUserCallback(brask::String* msg);
    void UserAgreeCallback(brask::String* msg);

    // ---- State
    bool get_IsGuest() { return m_CurState == State::GUEST; }
    // The guest uid while a guest, else the member uid.
    brask::String* get_UID() { return get_IsGuest() ? m_GuestUID.Get() : m_DovraUID.Get(); }
    bool get_IsAcquiredCandidateUID();
    brask::String* get_GuestUID() { return m_GuestUID; }
    // Also stores the value under "guestuid".
    void set_GuestUID(brask::String* value);
    brask::String* get_CandidateUID() { return m_CandidateUID; }
    brask::String* get_DovraUID() { return m_DovraUID; }
    brask::String* get_SessionKey() { return m_SessionKey; }
    brask::String* get_DID() { return m_DID; }
    brask::String* get_MacAddress() { return m_MacAddress; }
    void GetMacAddress() {}
    State get_CurState() { return m_CurState; }
    // BINDED also forgets the guest uid (the empty text under "guestuid").
    void set_CurState(State value);
    // The last platform error (0 = none); its reader resets it after reporting it.
    int32_t get_DovraErrorCode() { return m_DovraErrorCode; }
    void set_DovraErrorCode(int32_t value) { m_DovraErrorCode = value; }
    bool get_IsLoggedin() { return m_IsLoggedin; }
    void set_IsLoggedin(bool value) { m_IsLoggedin = value; }
    // Whether the device registration has been answered without error.
    bool get_IsDeviceRegistered() { return m_IsDeviceRegistered; }
    // What runs once when the device registration ends without error (the login screen that
    // exists then marks its registration done); a later screen's receiver never runs, as the
    // registration is not repeated.
    void set_OnDeviceRegisteredFunc(System::Action* value) { OnDeviceRegisteredFunc = value; }

    // The game server login's inputs: the account id (the guest uid when the account record says
    // guest, else UID), the device id, session key, MAC address and game index, the options' known
    // language, the device's language, model and system, and the given patch data version.
    LoginFill MakeLoginFill(brask::String* gameVersion);

    // Forgets the instance (and the platform settings), as a fresh process would (tests).
    static void ResetForTests();

    brask::Ref<QelActiveUserPlugin> m_ActiveUser;
    State m_CurState;
    brask::Ref<brask::String> m_GuestUID;
    brask::Ref<brask::String> m_CandidateUID;
    brask::Ref<brask::String> m_DovraUID;
    brask::Ref<brask::String> m_SessionKey;
    brask::Ref<brask::String> m_DID;
    brask::Ref<brask::String> m_MacAddress;
    brask::Ref<System::Action> m_OnGuestLoggedinFunc;
    brask::Ref<System::Action> m_OnGuestAcquiredUidFunc;
    brask::Ref<System::Action> m_OnGuestBindedFunc;
    brask::Ref<System::Action> m_OnDovraAuthedFunc;
    brask::Ref<System::Action> m_OnDovraLogout;
    brask::Ref<System::Action> m_OnDovraFailFunc;
    int32_t m_DovraErrorCode;
    bool m_IsLoggedin;
    bool m_IsDeviceRegistered;
    brask::Ref<OnRecvFBInvitationList> OnRecvFBInvitationListFunc;
    brask::Ref<System::Action> OnDeviceRegisteredFunc;

    void Ctor();

private:
    // Sends "guest/create" or "guest/auth"; the plugin's result, or the invalid-JSON code with
    // refusedHere set when the stored guest uid is not all digits (it is then never sent).
    int32_t SendGuestRequest(bool& refusedHere);
};
} // namespace game

BRASK_ENUM(game::QelDovraManager::State)
