// Test-only script class of the sign-in acceptance test, run by the real player.
#include "tests/Acceptance/SigninScripts.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
// Records what the platform module's replies deliver to a script behaviour, so a test can read it
// back. Each callback passes its own name and text to one shared helper, which appends them to
// this list in order of arrival. The accept functions register the class, make its script, and put
// the behaviour on an object. Nothing here empties the list, so entries from earlier replies stay
// in it.
std::vector<accept::DeliveredReply> gDelivered;

class PlatformReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PlatformReceiver, KestoEngine::ZedaDurerurod)
public:
    void AuthCallback(brask::String* text) { Keep("AuthCallback", text); }
    void GuestCallback(brask::String* text) { Keep("GuestCallback", text); }
    void AcquireUidCallback(brask::String* text) { Keep("AcquireUidCallback", text); }
    void DeviceRegisterdCallback(brask::String* text) { Keep("DeviceRegisterdCallback", text); }
    void SocialCallback(brask::String* text) { Keep("SocialCallback", text); }
    void LogoutCallback(brask::String* text) { Keep("LogoutCallback", text); }

private:
    static void Keep(const char* method, brask::String* text)
    {
        // A null text is stored as an empty string, so the two look alike to the reader.
        gDelivered.push_back({method, text != nullptr ? text->ToUTF8() : std::string()});
    }
};

void PlatformReceiver::Register(brask::ClassBuilder<PlatformReceiver>& c)
{
    // AddPlatformReceiver finds the class by this name, so both strings must change together.
    c.Name("", "PlatformReceiver")
        .Method("AuthCallback", &PlatformReceiver::AuthCallback)
        .Method("GuestCallback", &PlatformReceiver::GuestCallback)
        .Method("AcquireUidCallback", &PlatformReceiver::AcquireUidCallback)
        .Method("DeviceRegisterdCallback", &PlatformReceiver::DeviceRegisterdCallback)
        .Method("SocialCallback", &PlatformReceiver::SocialCallback)
        .Method("LogoutCallback", &PlatformReceiver::LogoutCallback);
}

brask::Ref<KestoEngine::GameObject> gReceiver;
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::PlatformReceiver::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::PlatformReceiver::StaticClass()));
}

bool AddPlatformReceiver()
{
    game::gReceiver = KestoEngine::GameObject::New(brask::String::New("PM"));
    // The null check comes first, so a failed creation returns false without calling AddComponent.
    return game::gReceiver.Get() != nullptr &&
           game::gReceiver.Get()->AddComponent(brask::String::New("PlatformReceiver")) != nullptr;
}

// Returns a copy: replies arriving later appear only in a new call.
std::vector<DeliveredReply> DeliveredReplies()
{
    return game::gDelivered;
}
} // namespace accept
