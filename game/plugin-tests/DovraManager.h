#pragma once
// DovraManager: the account test application's account, in its first scene (the first copy
// survives scene loads, later copies destroy themselves). Its start initialises the account
// platform's plugin and registers the device; the answer sends a bound account to
// "TitleUserScene" and a guest, with the guest id of the preference "guestuid", to
// "TitleGuestScene". Also the JSON helpers its screens share.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class DovraManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DovraManager, KestoEngine::ZedaDurerurod)
public:
    enum class State : int32_t
    {
        GUEST = 0,
        BINDED = 1,
    };
    static constexpr const char* c_GuestUidKey = "guestuid";

    static DovraManager* get_Instance();
    static void ResetForTests();

    bool loggedin;
    brask::Ref<brask::String> uid;
    brask::Ref<brask::String> country;
    State state;
    brask::Ref<brask::String> guestuid;

    void Awake();
    void Start();
    void DeviceRegisterdCallback(brask::String* json);
    // "STATE : …", "LOGIN : …" and the uid or the guest id, as the debug window shows them.
    brask::String* GetCurrentInformation();

    // A reply's text with the value of its "sessionkey" member left out (the text itself when it
    // is no JSON object), for the debug window.
    static brask::String* WithoutSessionKey(brask::String* json);
    // The reply's "error_code" (a code of its own when the reply is no object with one).
    static int32_t ErrorCode(brask::String* json);
    // The text (or the number's digits) of member `name`, or null.
    static brask::String* Member(brask::String* json, const char* name);

private:
    static inline brask::StaticRef<DovraManager> _instance;
};
} // namespace game
BRASK_ENUM(game::DovraManager::State)
