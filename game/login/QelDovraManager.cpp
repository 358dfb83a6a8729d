/*
 * Runs the account side of the game: device registration at start-up, guest and member login,
 * binding a guest to an account, logout, social requests and web pages. A request goes to the
 * shared plugin with this object and the name of a callback method; when it is accepted, the wait
 * indicator usually goes up and the caller's completion is stored. The reply arrives later as JSON
 * text in that callback, which updates the uids, device id, session key and login flag, hides the
 * indicator and runs the completion. Failures of start-up, guest login and member login are left
 * in m_DovraErrorCode for the login screen. JSONObject keeps a reply as text and reads members
 * from it on demand.
 */
#include "game/login/QelDovraManager.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <string>

#include "game/core/OptionManager.h"
#include "game/login/QelActiveUserPlugin.h"
#include "game/login/QelDovra.h"
#include "game/login/ExportText.h" // AllDigits
#include "game/login/QelPushManager.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/boxes/LogMsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h" // SystemInfo
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
using QelDovra2Plugin::ErrorCode;
using QelDovra2Plugin::QelDovra;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// Null becomes the empty text, so callers can join and compare without a null check; the two cases
// look alike afterwards.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// Gives either an object or a JSON null, so a lookup with find is valid on any result and simply
// finds nothing on the null.
nlohmann::json ParseObject(brask::String* text)
{
    if (text == nullptr)
        return nlohmann::json();
    // The last argument turns exceptions off: malformed text gives a discarded value, which fails
    // the object test below.
    nlohmann::json doc = nlohmann::json::parse(text->ToUTF8(), nullptr, false);
    return doc.is_object() ? doc : nlohmann::json();
}

// The engine log's debug line.
void DebugLog(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// The in-app log's debug line.
void AddLog(const std::string& line)
{
    LogMsgBoxManager::get_Instance()->AddLog(brask::String::New(line));
}

// A reply as the log may show it: without the session key's value.
std::string WithoutSessionKey(brask::String* strJSON)
{
    nlohmann::json doc = ParseObject(strJSON);
    // Text that is no JSON object cannot have the member removed, so it is shown as it is when the
    // word does not occur in it and replaced by a fixed note when it does.
    if (!doc.is_object())
        return Text(strJSON).find("sessionkey") == std::string::npos ? Text(strJSON) : "(a reply that is not JSON)";
    // Erasing an absent key does nothing, so replies without a session key take this path too.
    doc.erase("sessionkey");
    return doc.dump();
}

// The wait indicator without a wait id.
void Wait(bool on)
{
    ServerLink::TurnOnWaitUI(on, eWaitID::NONE);
}

// Runs a stored completion once: the field is emptied first, so a completion that starts a new
// request of the same kind keeps the new one.
void RunOnce(brask::Ref<System::Action>& field)
{
    // The local reference keeps the action alive once the field no longer holds it.
    brask::Ref<System::Action> action = field.Get();
    field = nullptr;
    if (action != nullptr)
        action->Invoke();
}
} // namespace

// ---- JSONObject -------------------------------------------------------------------------------
namespace
{
// One member of a reply's top-level object, as written: numbers keep their text, so an id longer
// than any integer type keeps every digit.
struct Field
{
    enum Kind
    {
        // The default: the name was not found. It differs from Null, where the member is there
        // with the value null.
        Missing,
        Null,
        Flag,
        Number,
        Text,
        Other, // an array or an object
    } kind = Missing;
    std::string text; // the number's digits, the text, "true"/"false"
};

// Reads a text as a stream of events and keeps one member of the top-level object, found by depth.
// With "uid" wanted, {"a":{"uid":4},"uid":7} gives 7, since the inner uid is met at depth 2. No
// document tree is built.
class TopLevelFields : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit TopLevelFields(const char* wanted) : m_Wanted(wanted) {}

    bool null() override { return Take(Field::Null, ""); }
    bool boolean(bool value) override { return Take(Field::Flag, value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Take(Field::Number, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Take(Field::Number, std::to_string(value)); }
    // Integers too large for 64 bits arrive here as well. Keeping the source text instead of the
    // rounded double leaves 99999999999999999999 with all its digits.
    bool number_float(number_float_t, const string_t& text) override { return Take(Field::Number, text); }
    bool string(string_t& value) override { return Take(Field::Text, value); }
    bool binary(binary_t&) override { return Take(Field::Other, ""); }
    bool start_object(std::size_t) override { return Open(true); }
    // Names inside nested objects are passed over, so m_Key is always a name of the top level.
    bool key(string_t& name) override
    {
        if (m_Depth == 1)
            m_Key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    // Returning false stops the parser. The mark also voids a member already found, so a text that
    // breaks off or has extra characters after its closing brace yields nothing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        m_Broken = true;
        return false;
    }

    bool IsObject() const { return m_TopIsObject && !m_Broken; }
    // Meaningful after the parse has ended; a broken text or a top level that is no object gives a
    // Missing field.
    Field Found() const { return IsObject() ? m_Found : Field(); }

private:
    // Depth 1 means the value belongs directly to the top-level container. A name that occurs
    // twice keeps its last value, and a null m_Wanted matches nothing, which serves a pure check
    // of the shape.
    bool Take(Field::Kind kind, const std::string& text)
    {
        if (m_Depth == 1 && m_Wanted != nullptr && m_Key == m_Wanted)
            m_Found = Field{kind, text};
        return true;
    }
    // The first container decides whether the text is an object. A later one is itself a member's
    // value, so it is offered as Other before the depth rises; after the increment Take would see
    // depth 2 and the member would count as missing.
    bool Open(bool isObject)
    {
        if (m_Depth == 0)
            m_TopIsObject = isObject;
        else
            Take(Field::Other, "");
        ++m_Depth;
        return true;
    }
    bool Close()
    {
        --m_Depth;
        return true;
    }

    // Borrowed, not copied: the name must outlive the parse.
    const char* m_Wanted;
    std::string m_Key;
    Field m_Found;
    // 0 before the first bracket, 1 directly inside the top-level container, more inside nested
    // ones.
    int m_Depth = 0;
    bool m_TopIsObject = false;
    bool m_Broken = false;
};

// The member `name` of the top-level object of `text`; Missing when the text is not one object.
Field TopField(brask::String* text, const char* name, bool* isObject = nullptr)
{
    // The whole text is parsed again for each lookup, which suits short replies with a few members
    // read.
    TopLevelFields fields(name);
    if (text != nullptr)
    {
        const std::string utf8 = text->ToUTF8();
        // The returned flag is not needed, because parse_error has recorded any failure in the
        // handler.
        nlohmann::json::sax_parse(utf8, &fields);
    }
    if (isObject != nullptr)
        *isObject = text != nullptr && fields.IsObject();
    return fields.Found();
}
} // namespace

// Checks the shape with no member wanted and returns null for a null text, malformed JSON, or a
// top level that is an array or a plain value. A non-null result therefore holds one well-formed
// object.
JSONObject* JSONObject::Parse(brask::String* text)
{
    bool isObject = false;
    TopField(text, nullptr, &isObject);
    if (!isObject)
        return nullptr;
    JSONObject* json = brask::NewObject<JSONObject>();
    // The original text is kept rather than a parsed tree, so long ids can still be read digit for
    // digit.
    json->m_Text = text;
    return json;
}

// A member whose value is null counts as present, though GetString returns null for it.
bool JSONObject::HasField(const char* name)
{
    return TopField(m_Text, name).kind != Field::Missing;
}

brask::String* JSONObject::GetString(const char* name)
{
    // A number stands for its digits: the platform writes some ids as numbers.
    const Field field = TopField(m_Text, name);
    // Null, flags, arrays and objects give a null result, as a missing member does. An empty JSON
    // string gives an empty string instead, so callers can tell it from absence.
    if (field.kind != Field::Text && field.kind != Field::Number)
        return nullptr;
    return brask::String::New(field.text);
}

// The result is a list in every case: a missing member, one that is not an array, or unreadable
// text gives an empty one.
JSONObject::ObjectList* JSONObject::GetObjectArray(const char* name)
{
    ObjectList* list = ObjectList::New();
    if (m_Text == nullptr)
        return list;
    const nlohmann::json doc = nlohmann::json::parse(m_Text->ToUTF8(), nullptr, false);
    if (!doc.is_object())
        return list;
    const auto field = doc.find(name);
    if (field == doc.end() || !field->is_array())
        return list;
    // Elements that are not objects are skipped: [{"a":1},5,{"b":2}] gives two entries. Each entry
    // is written out to its own text, so it does not depend on this object.
    for (const nlohmann::json& element : *field)
        if (element.is_object())
            if (JSONObject* object = Parse(brask::String::New(element.dump())))
                list->Add(object);
    return list;
}

// A missing member, null or any string, even "true", gives false.
bool JSONObject::GetBool(const char* name)
{
    const Field field = TopField(m_Text, name);
    if (field.kind == Field::Flag)
        return field.text == "true";
    // 0 and 1 stand for the flag too.
    return field.kind == Field::Number && field.text != "0";
}

// A null object gives INVALID_JSON, so callers pass the result of Parse straight in. The callbacks
// build on this: a code of 0 proves the object is not null, and they use it afterwards without a
// check.
int32_t JSONObjectExt::GetErrorCode(JSONObject* json)
{
    if (json == nullptr)
        return ErrorCode::INVALID_JSON;
    const nlohmann::json doc = ParseObject(json->m_Text);
    const auto it = doc.find("error_code");
    // The code must be a JSON integer; a missing one, or "0" written as a string, is an error and
    // not a success.
    if (it == doc.end() || !it->is_number_integer())
        return ErrorCode::INVALID_JSON;
    // Read at 64 bits so the range can be tested before narrowing: 4294967296 cut to 32 bits would
    // be 0, which means success.
    const int64_t code = it->get<int64_t>();
    // A code beyond 32 bits is no code of the platform's: it still counts as an error.
    if (code < INT32_MIN || code > INT32_MAX)
        return ErrorCode::INVALID_JSON;
    return static_cast<int32_t>(code);
}

void JSONObject::Register(brask::ClassBuilder<JSONObject>& c)
{
    c.Name("", "JSONObject").Field("m_Text", &JSONObject::m_Text).Method("get_Text", &JSONObject::get_Text);
}

void JSONObjectExt::Register(brask::ClassBuilder<JSONObjectExt>& c)
{
    c.Name("", "JSONObjectExt")
        .Method("GetErrorCode", &JSONObjectExt::GetErrorCode)
        .Method("IsErrorCodeSuccess", &JSONObjectExt::IsErrorCodeSuccess);
}

void QelDovraManager::OnRecvFBInvitationList::Invoke(JSONObject* json)
{
    // One slot, for the single parameter that Create asks for when it looks up the method.
    void* args[] = {json};
    DynamicInvoke(args);
}

// Binds by name to a method of the target's class that takes one parameter. The target must not be
// null, since its class is read first.
QelDovraManager::OnRecvFBInvitationList* QelDovraManager::OnRecvFBInvitationList::Create(brask::Object* target,
                                                                                         const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnRecvFBInvitationList*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void QelDovraManager::OnRecvFBInvitationList::Register(brask::ClassBuilder<OnRecvFBInvitationList>& c)
{
    c.Name("", "QelDovraManager/OnRecvFBInvitationList");
}

// ---- State ------------------------------------------------------------------------------------
void QelDovraManager::Ctor()
{
    // The fields are set directly. Going through set_GuestUID would write an empty uid over the
    // one stored by an earlier run, which DeviceRegisterdCallback still has to load.
    m_CurState = State::GUEST;
    m_GuestUID = brask::String::Empty();
    m_CandidateUID = brask::String::Empty();
    m_DovraUID = brask::String::Empty();
    m_SessionKey = brask::String::Empty();
    m_DID = brask::String::Empty();
    m_MacAddress = brask::String::Empty();
}

// True once AcquireUidCallback has stored a non-empty uid for GuestBind to use.
bool QelDovraManager::get_IsAcquiredCandidateUID()
{
    return !Text(m_CandidateUID).empty();
}

// Writes the uid to PlayerPrefs along with the field, so that a later start can log the same guest
// in again. Null is stored as the empty text, which SendGuestRequest takes as no guest yet.
void QelDovraManager::set_GuestUID(brask::String* value)
{
    m_GuestUID = value != nullptr ? value : brask::String::Empty();
    KestoEngine::PlayerPrefs::SetString(S(c_GuestUIDKey), m_GuestUID);
}

// Entering BINDED also wipes the guest uid, in the field and in PlayerPrefs, so a later guest
// login would create a new guest. Other states leave it alone.
void QelDovraManager::set_CurState(State value)
{
    m_CurState = value;
    if (value == State::BINDED)
        set_GuestUID(brask::String::Empty());
}

// Collects what the game server's login needs. Whether the guest uid or get_UID is sent follows
// the IsGuest flag of the player's asset info, not m_CurState.
LoginFill QelDovraManager::MakeLoginFill(brask::String* gameVersion)
{
    const bool guest = PlayerAssetManager::get_Instance().AssetInfo().IsGuest;
    LoginFill fill{};
    fill.uid = guest ? get_GuestUID() : get_UID();
    fill.did = m_DID;
    fill.sessionKey = m_SessionKey;
    fill.gameIndex = QelDovra::get_GAME_INDEX();
    fill.isGuest = guest;
    fill.profileJson = nullptr;
    fill.macAddress = m_MacAddress;
    fill.language = OptionManager::get_Instance()->get_KnownLanguage();
    fill.systemLanguage = KestoEngine::Application::get_systemLanguage();
    fill.deviceModel = KestoEngine::SystemInfo::get_deviceModel();
    fill.operatingSystem = KestoEngine::SystemInfo::get_operatingSystem();
    fill.gameVersion = gameVersion;
    return fill;
}

// ---- Start-up ---------------------------------------------------------------------------------
brask::Enumerator QelDovraManager::Start()
{
    // The indicator goes up here and stays up after this coroutine ends: the registration reply
    // takes it down, or the login screen does after an error.
    Wait(true);
    // Replies find their target by object name and method name, so this object's name goes with
    // each callback.
    brask::String* name = get_gameObject()->get_name();
    m_ActiveUser = QelActiveUserPlugin::New();
    m_ActiveUser->setLogged(false);
    m_ActiveUser->setActiveUserCallback(name, S("ActiveUserCallback"));
    m_ActiveUser->setUserAgreeCallback(name, S("UserAgreeCallback"));
    m_ActiveUser->setEnableUserAgreeUI(QelActiveUserPluginInterface::USER_AGREE_COLOR_TYPE_BLACK);
    co_yield nullptr;
    // Started after the callbacks are in place and one yield later, so no message can come before
    // there is a method to receive it.
    m_ActiveUser->start();
    co_yield nullptr;
    // Polls for the device id on each fixed update. A null id is turned into the empty text and
    // keeps the loop going, so the platform is not initialized and no registration request is sent
    // before an id exists.
    while (Text(m_DID).empty())
    {
        co_yield KestoEngine::WaitForFixedUpdate::New();
        brask::String* did = m_ActiveUser->getDID();
        m_DID = did != nullptr ? did : brask::String::Empty();
    }
    QelDovra::get_plugin()->Initialize();
    // Reset before the request goes out; afterwards it would wipe the code of a refusal.
    m_DovraErrorCode = 0;
    m_IsLoggedin = false;
    // The method name must match the name given in Register letter for letter, its spelling
    // included.
    const int32_t result = QelDovra::get_plugin()->AsyncRequest(S("device/registered"), nullptr, get_gameObject(),
                                                                S("DeviceRegisterdCallback"));
    if (result != ErrorCode::SUCCESS)
    {
        // A refused request never replies: the code goes to the login screen at once, which
        // reports it and hides the wait indicator.
        DebugLog("The platform refused the device registration (" + std::to_string(result) + ")");
        m_DovraErrorCode = result;
    }
}

// Ends the start-up: decides between a bound device and a guest, then lets the waiting caller go
// on. An error stores its code and leaves the completion unrun and m_IsDeviceRegistered untouched.
void QelDovraManager::DeviceRegisterdCallback(brask::String* strJSON)
{
    DebugLog("DeviceRegisterdCallback=" + Text(strJSON));
    JSONObject* json = JSONObject::Parse(strJSON);
    const int32_t code = JSONObjectExt::GetErrorCode(json);
    if (code != 0)
    {
        // The object may be null here, since unreadable JSON also ends in this branch.
        brask::String* message = json != nullptr ? json->GetString("error_msg") : nullptr;
        DebugLog("Device Registered Error.\nErrorCode : " + std::to_string(code) + "\nErrorMsg : " + Text(message));
        m_DovraErrorCode = code;
        return;
    }
    if (json->GetBool("is_registered"))
    {
        // The setter is used for its side effect: a bound device has no further use for a stored
        // guest uid.
        set_CurState(State::BINDED);
    }
    else
    {
        m_CurState = State::GUEST;
        // Empty when no guest was ever stored, which makes the next guest login a "guest/create"
        // instead of a "guest/auth".
        m_GuestUID = KestoEngine::PlayerPrefs::GetString(S(c_GuestUIDKey), brask::String::Empty());
    }
    m_IsDeviceRegistered = true;
    QelPushManager::get_Instance()->Init();
    // Hidden before the completion runs, so a completion that starts a request can show it again.
    Wait(false);
    RunOnce(OnDeviceRegisteredFunc);
}

void QelDovraManager::ActiveUserCallback(brask::String* msg)
{
    AddLog("ActiveUserCallback msg : " + Text(msg));
    // An empty message and "1" change nothing; any other text means reading the device id again.
    if (msg == nullptr || Text(msg).empty() || Text(msg) == "1")
        return;
    // The plugin object is made in Start, so it can still be null here.
    if (m_ActiveUser == nullptr)
        return;
    brask::String* did = m_ActiveUser->getDID();
    m_DID = did != nullptr ? did : brask::String::Empty();
    AddLog("ActiveUser DID : " + Text(m_DID));
}

void QelDovraManager::UserAgreeCallback(brask::String* msg)
{
    AddLog("UserAgreeCallback msg : " + Text(msg));
}

void QelDovraManager::OnApplicationPause(bool isPause)
{
    // The engine can report a pause before Start has made the plugin object.
    if (m_ActiveUser == nullptr)
        return;
    if (isPause)
        m_ActiveUser->onApplicationPaused();
    else
        m_ActiveUser->onApplicationResumed();
}

// ---- Guest login ------------------------------------------------------------------------------
int32_t QelDovraManager::SendGuestRequest(bool& refusedHere)
{
    // Asks for a new guest when no uid is stored and logs the stored one in otherwise. refusedHere
    // separates a request stopped in this method from one the platform refused, since both return
    // a nonzero code.
    refusedHere = false;
    const std::string uid = Text(m_GuestUID);
    if (uid.empty())
        return QelDovra::get_plugin()->AsyncRequest(S("guest/create"), S(""), get_gameObject(), S("GuestCallback"));
    DebugLog("guestuid = " + uid);
    // The uid goes out as a JSON number written digit for digit (it may exceed every integer
    // type); a stored text that is not all digits would change the request, so it is never sent.
    if (!AllDigits(uid))
    {
        DebugLog("The stored guest uid is not a number; the guest request is not sent");
        refusedHere = true;
        return ErrorCode::INVALID_JSON;
    }
    // A stored uid of 12345 goes out as {"guest_uid":12345}, without quotes.
    return QelDovra::get_plugin()->AsyncRequest(S("guest/auth"), brask::String::New("{\"guest_uid\":" + uid + "}"),
                                                get_gameObject(), S("GuestCallback"));
}

// Starts a guest login, after a logout if asked. The previous completion and error code are
// dropped first. When the player is already logged in, nothing is sent and the new completion is
// not run.
void QelDovraManager::GuestLogin(System::Action* onGuestLoggedinFunc, bool logout)
{
    m_OnGuestLoggedinFunc = nullptr;
    m_DovraErrorCode = 0;
    if (m_IsLoggedin)
        return;
    if (logout)
    {
        // Kept in the field during the logout, because LogoutGuestLogin takes no parameters and
        // picks it up from there.
        m_OnGuestLoggedinFunc = onGuestLoggedinFunc;
        // Bound by name with no parameters, so LogoutGuestLogin has to stay in the method table of
        // Register.
        System::Action* next = static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(QelDovraManager::StaticClass(), "LogoutGuestLogin", 0)));
        DovraLogout(next);
        return;
    }
    m_OnGuestLoggedinFunc = onGuestLoggedinFunc;
    LogoutGuestLogin();
}

// Sends the guest request, either directly from GuestLogin or as the completion of the logout it
// asked for.
void QelDovraManager::LogoutGuestLogin()
{
    bool refusedHere = false;
    const int32_t result = SendGuestRequest(refusedHere);
    if (result == ErrorCode::SUCCESS)
    {
        Wait(true);
    }
    else if (refusedHere)
    {
        // As a failed reply would: the code for the login screen, which reports it once.
        m_DovraErrorCode = result;
        // No reply will come for a request that was never sent, so the completion is run here.
        RunOnce(m_OnGuestLoggedinFunc);
    }
}

// The completion runs after success and failure alike; its owner tells them apart by
// m_DovraErrorCode and m_IsLoggedin.
void QelDovraManager::GuestCallback(brask::String* strJSON)
{
    DebugLog("Guest Callback Json : " + Text(strJSON) + "\n");
    JSONObject* json = JSONObject::Parse(strJSON);
    const int32_t code = JSONObjectExt::GetErrorCode(json);
    if (code != 0)
    {
        Wait(false);
        m_DovraErrorCode = code;
    }
    else
    {
        // The reply names the request it answers. A created guest brings a new uid to store, while
        // an authenticated one keeps the uid it was sent with.
        const std::string type = Text(json->GetString("type"));
        if (type == "guest/create")
        {
            set_GuestUID(json->GetString("guest_uid"));
            m_IsLoggedin = true;
        }
        else if (type == "guest/auth")
        {
            m_IsLoggedin = true;
        }
        // The device id is replaced by the reply's, or by the empty text if the reply has none.
        brask::String* did = json->GetString("did");
        m_DID = did != nullptr ? did : brask::String::Empty();
        Wait(false);
    }
    RunOnce(m_OnGuestLoggedinFunc);
}

// ---- Binding ----------------------------------------------------------------------------------
bool QelDovraManager::GuestAcquireUid(System::Action* onGuestAcquiredUidFunc)
{
    // First step of binding. The old completion is dropped, and the new one is stored after the
    // request is accepted; that is early enough because replies come later through the message
    // queue. False means refused: no indicator and no completion.
    m_OnGuestAcquiredUidFunc = nullptr;
    if (QelDovra::get_plugin()->GuestAcquireUid(get_gameObject(), S("AcquireUidCallback")) != ErrorCode::SUCCESS)
        return false;
    m_OnGuestAcquiredUidFunc = onGuestAcquiredUidFunc;
    Wait(true);
    return true;
}

void QelDovraManager::AcquireUidCallback(brask::String* strJSON)
{
    DebugLog("AcquireUid Callback Json : " + Text(strJSON) + "\n");
    JSONObject* json = JSONObject::Parse(strJSON);
    // Success is judged by the presence of "uid", not by the error code. Without it the earlier
    // candidate stays and the completion is not run.
    brask::String* uid = json != nullptr ? json->GetString("uid") : nullptr;
    Wait(false);
    if (uid == nullptr)
        return;
    m_CandidateUID = uid;
    RunOnce(m_OnGuestAcquiredUidFunc);
}

// Second step of binding: joins the guest uid to the candidate that GuestAcquireUid fetched, so
// that step has to be finished first. The completion is handled as it is there.
bool QelDovraManager::GuestBind(System::Action* onGuestBindedFunc)
{
    m_OnGuestBindedFunc = nullptr;
    if (QelDovra::get_plugin()->GuestBind(m_GuestUID, m_CandidateUID, get_gameObject(), S("GuestBindCallback")) !=
        ErrorCode::SUCCESS)
        return false;
    m_OnGuestBindedFunc = onGuestBindedFunc;
    Wait(true);
    return true;
}

void QelDovraManager::GuestBindCallback(brask::String* strJSON)
{
    DebugLog("GuestBind Callback Json : " + WithoutSessionKey(strJSON) + "\n");
    JSONObject* json = JSONObject::Parse(strJSON);
    if (JSONObjectExt::GetErrorCode(json) != 0)
    {
        // A failed bind leaves the guest's state and uid as they were; the completion is not run.
        Wait(false);
        return;
    }
    // From here on the player is a member, and the setter erases the guest uid that was just
    // bound.
    set_CurState(State::BINDED);
    m_IsLoggedin = true;
    brask::String* uid = json->GetString("uid");
    brask::String* did = json->GetString("did");
    brask::String* key = json->GetString("sessionkey");
    // Absent members become empty texts, so no value of an earlier session stays behind.
    m_DovraUID = uid != nullptr ? uid : brask::String::Empty();
    m_DID = did != nullptr ? did : brask::String::Empty();
    m_SessionKey = key != nullptr ? key : brask::String::Empty();
    Wait(false);
    RunOnce(m_OnGuestBindedFunc);
}

// ---- Member login and logout ------------------------------------------------------------------
void QelDovraManager::DovraAuth(System::Action* onDovraAuthedFunc, System::Action* onDovraFailFunc)
{
    // Member login with one completion for success and one for failure. If the platform refuses
    // the request, neither is stored, neither runs and the indicator stays down.
    m_DovraErrorCode = 0;
    m_OnDovraAuthedFunc = nullptr;
    m_OnDovraFailFunc = nullptr;
    if (QelDovra::get_plugin()->Auth(get_gameObject(), S("AuthCallback")) != ErrorCode::SUCCESS)
        return;
    m_OnDovraAuthedFunc = onDovraAuthedFunc;
    m_OnDovraFailFunc = onDovraFailFunc;
    Wait(true);
}

void QelDovraManager::AuthCallback(brask::String* strJSON)
{
    DebugLog("AuthCallback Json : " + WithoutSessionKey(strJSON) + "\n");
    JSONObject* json = JSONObject::Parse(strJSON);
    const int32_t code = JSONObjectExt::GetErrorCode(json);
    if (code != 0)
    {
        m_DovraErrorCode = code;
        Wait(false);
        // The unused completion is dropped before the other runs. That one may call DovraAuth
        // again and store a new pair, which a later clearing would destroy.
        m_OnDovraAuthedFunc = nullptr;
        RunOnce(m_OnDovraFailFunc);
        return;
    }
    m_IsLoggedin = true;
    // A member login also clears a stored guest uid, through the setter.
    set_CurState(State::BINDED);
    brask::String* uid = json->GetString("uid");
    brask::String* did = json->GetString("did");
    brask::String* key = json->GetString("sessionkey");
    m_DovraUID = uid != nullptr ? uid : brask::String::Empty();
    m_DID = did != nullptr ? did : brask::String::Empty();
    m_SessionKey = key != nullptr ? key : brask::String::Empty();
    Wait(false);
    // Same order as in the failure branch, for the same reason.
    m_OnDovraFailFunc = nullptr;
    RunOnce(m_OnDovraAuthedFunc);
}

// Shows no indicator. The completion is stored after the call, which relies on the reply coming
// later through the queue and not during Logout itself.
void QelDovraManager::DovraLogout(System::Action* onDovraLogout)
{
    m_OnDovraLogout = nullptr;
    QelDovra::get_plugin()->Logout(get_gameObject(), S("LogoutCallback"));
    m_OnDovraLogout = onDovraLogout;
}

// The reply's error code is not examined: any reply ends the login and runs the completion. The
// uid and session key fields keep their values.
void QelDovraManager::LogoutCallback(brask::String* strJSON)
{
    DebugLog("LogoutCallback Json : " + Text(strJSON) + "\n");
    m_IsLoggedin = false;
    RunOnce(m_OnDovraLogout);
}

// ---- Social requests and web pages ------------------------------------------------------------
void QelDovraManager::RequestFBInvitationList(OnRecvFBInvitationList* onRecvFBInvitationListFunc)
{
    // Replaces a receiver still waiting from an earlier request, so one list request is served at
    // a time.
    OnRecvFBInvitationListFunc = onRecvFBInvitationListFunc;
    const char* service = QelDovra2Plugin::SocialService::Facebook;
    const char* request = QelDovra2Plugin::SocialRequestType::InvitationList;
    const int32_t result = QelDovra::get_plugin()->SocialRequest(S(service), S(request), nullptr, get_gameObject(),
                                                                 S("InvitationListCallback"));
    if (result != ErrorCode::SUCCESS)
    {
        DebugLog(std::string("SocialAction : ") + service + ":" + request + ": ret = " + std::to_string(result));
        return;
    }
    Wait(true);
}

void QelDovraManager::InvitationListCallback(brask::String* strJSON)
{
    DebugLog(Text(strJSON));
    JSONObject* json = JSONObject::Parse(strJSON);
    // After an error the receiver is not called and stays stored until the next request replaces
    // it.
    if (JSONObjectExt::GetErrorCode(json) == 0 && OnRecvFBInvitationListFunc != nullptr)
    {
        // Taken out of the field before the call, as in RunOnce, so the receiver can ask for
        // another list and keep its new registration.
        brask::Ref<OnRecvFBInvitationList> receiver = OnRecvFBInvitationListFunc.Get();
        OnRecvFBInvitationListFunc = nullptr;
        receiver->Invoke(json);
    }
    Wait(false);
}

void QelDovraManager::RequestFBAppInvitation(brask::String* uid)
{
    std::string message = Text(ResourceManager::get_Instance()->GetAppInviteMsg());
    // Line breaks in the localized invitation become spaces, which makes the message a single
    // line.
    for (char& c : message)
        if (c == '\n')
            c = ' ';
    // Built by the JSON library so that quotes and backslashes in the message are escaped. The uid
    // goes out as a JSON string here, unlike the number in "guest/auth".
    const nlohmann::json parameters = {{"to", Text(uid)}, {"message", message}};
    const char* service = QelDovra2Plugin::SocialService::Facebook;
    const char* request = QelDovra2Plugin::SocialRequestType::AppInvitation;
    const int32_t result = QelDovra::get_plugin()->SocialRequest(
        S(service), S(request), brask::String::New(parameters.dump()), get_gameObject(), S("AppInvitationCallback"));
    if (result != ErrorCode::SUCCESS)
    {
        DebugLog(std::string("SocialAction : ") + service + ":" + request + ": ret = " + std::to_string(result));
        return;
    }
    Wait(true);
}

void QelDovraManager::AppInvitationCallback(brask::String* strJSON)
{
    DebugLog(Text(strJSON));
    const nlohmann::json doc = ParseObject(strJSON);
    // The notice belongs to the lobby, so a reply that arrives when no lobby exists just hides the
    // indicator.
    if (JSONObjectExt::GetErrorCode(JSONObject::Parse(strJSON)) == 0 && LobbyScreen::get_Instance() != nullptr)
    {
        bool invited = false;
        const auto receivers = doc.find("receivers");
        // One real receiver is enough. Both a JSON null and the text "null" stand for nobody:
        // [null,"null"] shows no notice, [null,"123"] does.
        if (receivers != doc.end() && receivers->is_array())
            for (const nlohmann::json& receiver : *receivers)
                if (!receiver.is_null() && !(receiver.is_string() && receiver.get<std::string>() == "null"))
                    invited = true;
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (invited && boxes != nullptr && boxes->MsgBoxNotice != nullptr)
            boxes->MsgBoxNotice->Open(nullptr, S("friend_invitation_main"), S("friend_invitation_invite_send"));
    }
    Wait(false);
}

// Opens a page of the platform by its relative path, such as "home". The indicator stays up behind
// it until DialogCloseCallback; a refused call never raises it.
void QelDovraManager::OpenDialog(brask::String* path)
{
    if (QelDovra::get_plugin()->ShowDialog(path, get_gameObject(), S("DialogCloseCallback")) == ErrorCode::SUCCESS)
        Wait(true);
}

void QelDovraManager::OpenDialogMoreGame()
{
    OpenDialog(S("game"));
}

void QelDovraManager::OpenDialogHome()
{
    OpenDialog(S("home"));
}

void QelDovraManager::OpenDialogInquiry()
{
    OpenDialog(S("inquiry"));
}

// The result is only logged: however the page ended, the indicator has to go.
void QelDovraManager::DialogCloseCallback(brask::String* strJSON)
{
    DebugLog(Text(strJSON));
    Wait(false);
}

// Does nothing before Start has made the plugin object; the overload with a URL behaves the same.
void QelDovraManager::ShowUserAgreeTerms()
{
    if (m_ActiveUser != nullptr)
        m_ActiveUser->showUserAgreeTerms();
}

void QelDovraManager::ShowUserAgreeTerms(brask::String* url)
{
    if (m_ActiveUser != nullptr)
        m_ActiveUser->showUserAgreeTerms(url);
}

} // namespace game

// The macro stands at global scope, so namespace game is closed above it and opened again below.
BRASK_ENUM_REGISTER(game::QelDovraManager::State)
{
    c.Name("", "QelDovraManager/State").EnumOf<int32_t>();
}

namespace game
{
// ---- Registration -----------------------------------------------------------------------------
void QelDovraManager::ResetForTests()
{
    // The object goes with the instance, so the next instance's object is the one found by name.
    if (s_Instance != nullptr)
    {
        // Fetched while s_Instance is still set, since the reset below ends the access to it. The
        // reference keeps the object valid through its destruction.
        brask::Ref<KestoEngine::GameObject> owner = s_Instance->get_gameObject();
        if (owner != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(owner.Get()));
    }
    SingletonBehaviour<QelDovraManager>::ResetForTests();
    QelPushManager::ResetForTests();
    // Also puts the module's own plugin back if a test had replaced it.
    QelDovra::ResetForTests();
}

// The method names here are what replies and name lookups are matched against. A callback renamed
// in this table but not where its request is sent, or the reverse, would still compile, yet its
// replies would no longer find it.
void QelDovraManager::Register(brask::ClassBuilder<QelDovraManager>& c)
{
    using Self = QelDovraManager;
    c.Name("", "QelDovraManager")
        .Constructor(&Self::Ctor)
        .Field("m_ActiveUser", &Self::m_ActiveUser)
        .Field("m_CurState", &Self::m_CurState)
        .Field("m_GuestUID", &Self::m_GuestUID)
        .Field("m_CandidateUID", &Self::m_CandidateUID)
        .Field("m_DovraUID", &Self::m_DovraUID)
        .Field("m_SessionKey", &Self::m_SessionKey)
        .Field("m_DID", &Self::m_DID)
        .Field("m_MacAddress", &Self::m_MacAddress)
        .Field("m_OnGuestLoggedinFunc", &Self::m_OnGuestLoggedinFunc)
        .Field("m_OnGuestAcquiredUidFunc", &Self::m_OnGuestAcquiredUidFunc)
        .Field("m_OnGuestBindedFunc", &Self::m_OnGuestBindedFunc)
        .Field("m_OnDovraAuthedFunc", &Self::m_OnDovraAuthedFunc)
        .Field("m_OnDovraLogout", &Self::m_OnDovraLogout)
        .Field("m_OnDovraFailFunc", &Self::m_OnDovraFailFunc)
        .Field("m_DovraErrorCode", &Self::m_DovraErrorCode)
        .Field("m_IsLoggedin", &Self::m_IsLoggedin)
        .Field("m_IsDeviceRegistered", &Self::m_IsDeviceRegistered)
        .Field("OnRecvFBInvitationListFunc", &Self::OnRecvFBInvitationListFunc)
        .Field("OnDeviceRegisteredFunc", &Self::OnDeviceRegisteredFunc)
        .Method("Start", &Self::Start)
        .Method("OnApplicationPause", &Self::OnApplicationPause)
        .Method("GuestLogin", &Self::GuestLogin)
        .Method("LogoutGuestLogin", &Self::LogoutGuestLogin)
        .Method("GuestAcquireUid", &Self::GuestAcquireUid)
        .Method("GuestBind", &Self::GuestBind)
        .Method("DovraAuth", &Self::DovraAuth)
        .Method("DovraLogout", &Self::DovraLogout)
        .Method("RequestFBInvitationList", &Self::RequestFBInvitationList)
        .Method("RequestFBAppInvitation", &Self::RequestFBAppInvitation)
        .Method("OpenDialog", &Self::OpenDialog)
        .Method("OpenDialogMoreGame", &Self::OpenDialogMoreGame)
        .Method("OpenDialogHome", &Self::OpenDialogHome)
        .Method("OpenDialogInquiry", &Self::OpenDialogInquiry)
        .Method("DeviceRegisterdCallback", &Self::DeviceRegisterdCallback)
        .Method("GuestCallback", &Self::GuestCallback)
        .Method("AcquireUidCallback", &Self::AcquireUidCallback)
        .Method("GuestBindCallback", &Self::GuestBindCallback)
        .Method("AuthCallback", &Self::AuthCallback)
        .Method("LogoutCallback", &Self::LogoutCallback)
        .Method("InvitationListCallback", &Self::InvitationListCallback)
        .Method("AppInvitationCallback", &Self::AppInvitationCallback)
        .Method("DialogCloseCallback", &Self::DialogCloseCallback)
        .Method("ActiveUserCallback", &Self::ActiveUserCallback)
        .Method("UserAgreeCallback", &Self::UserAgreeCallback)
        .Method("get_IsGuest", &Self::get_IsGuest)
        .Method("get_UID", &Self::get_UID)
        .Method("get_IsAcquiredCandidateUID", &Self::get_IsAcquiredCandidateUID)
        .Method("get_GuestUID", &Self::get_GuestUID)
        .Method("set_GuestUID", &Self::set_GuestUID)
        .Method("get_CandidateUID", &Self::get_CandidateUID)
        .Method("get_DovraUID", &Self::get_DovraUID)
        .Method("get_SessionKey", &Self::get_SessionKey)
        .Method("get_DID", &Self::get_DID)
        .Method("get_MacAddress", &Self::get_MacAddress)
        .Method("get_DovraErrorCode", &Self::get_DovraErrorCode)
        .Method("set_DovraErrorCode", &Self::set_DovraErrorCode)
        .Method("get_IsLoggedin", &Self::get_IsLoggedin)
        .Method("set_IsLoggedin", &Self::set_IsLoggedin)
        .Method("set_OnDeviceRegisteredFunc", &Self::set_OnDeviceRegisteredFunc);
}
} // namespace game
