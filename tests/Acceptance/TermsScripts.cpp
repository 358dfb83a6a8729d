// Test-only script class of the terms acceptance test, run by the real player.
#include "tests/Acceptance/TermsScripts.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
// Both callbacks append here, so the order between the two methods is kept. Nothing clears it: a
// test that wants only new results compares against an earlier count.
std::vector<std::string> gResults;

class AccountManagerReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AccountManagerReceiver, KestoEngine::ZedaDurerurod)
public:
    void UserAgreeCallback(brask::String* text) { Keep("UserAgreeCallback", text); }
    void ActiveUserCallback(brask::String* text) { Keep("ActiveUserCallback", text); }

private:
    static void Keep(const char* method, brask::String* text)
    {
        // A null text is kept as an empty one, so the call still counts; "0" sent to
        // UserAgreeCallback becomes "UserAgreeCallback=0".
        gResults.push_back(std::string(method) + "=" + (text != nullptr ? text->ToUTF8() : std::string()));
    }
};

void AccountManagerReceiver::Register(brask::ClassBuilder<AccountManagerReceiver>& c)
{
    // These strings must equal the class name given to AddComponent and the method names the test
    // hands to the module as callbacks.
    c.Name("", "AccountManagerReceiver")
        .Method("UserAgreeCallback", &AccountManagerReceiver::UserAgreeCallback)
        .Method("ActiveUserCallback", &AccountManagerReceiver::ActiveUserCallback);
}

brask::Ref<KestoEngine::GameObject> gAccountManager;
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::AccountManagerReceiver::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::AccountManagerReceiver::StaticClass()));
}

bool AddAccountManagerReceiver()
{
    game::gAccountManager = KestoEngine::GameObject::New(brask::String::New("QelDovraManager"));
    // The object's name is the callback target the test gives the module, so it must exist before
    // the module starts sending.
    return game::gAccountManager.Get() != nullptr &&
           game::gAccountManager.Get()->AddComponent(brask::String::New("AccountManagerReceiver")) != nullptr;
}

std::vector<std::string> AccountManagerResults()
{
    // Returns a copy, so a list already taken does not grow with later deliveries.
    return game::gResults;
}
} // namespace accept
