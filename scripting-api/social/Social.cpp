#include "scripting-api/social/Social.h"

#include <deque>

#include "Runtime/Misc/PlayerLoop.h"               // gPlayerLoopServices.runGameCenterCallbacks
#include "scripting-api/bindings/EngineServices.h" // Scripting::LogException

namespace social
{
namespace
{
// An answer on its way to its callback.
struct Answer
{
    enum class Kind
    {
        SignIn,
        Report,
    } kind;
    bool result;
    brask::GCHandle callback; // the BoolAction, or empty
};

std::deque<Answer>& Answers()
{
    static auto* answers = new std::deque<Answer>();
    return *answers;
}

void Queue(Answer::Kind kind, bool result, KestoEngine::BoolAction* callback)
{
    InstallLoopStep();
    Answers().push_back(Answer{kind, result, brask::GCHandle(callback)});
}

// The step the loop had before this service took it (the Game Center bridge's queue): it runs on.
PlayerLoopServices::Callback s_PreviousStep = nullptr;

void RunLoopStep()
{
    DeliverOneAnswer();
    if (s_PreviousStep != nullptr)
        s_PreviousStep();
}

void SwitchBanner(bool value)
{
    GameService& service = Service();
    Request request{"ShowBanner"};
    request.value = value;
    service.requests.push_back(request);
    service.completionBanner = value;
}

// The banner switch of GameCenterPlatform reaches this service.
[[maybe_unused]] const bool s_BannerHooked = [] {
    gamecenter_record::SetBannerSwitch(&SwitchBanner);
    return true;
}();
} // namespace

GameService& Service()
{
    static auto* service = new GameService();
    return *service;
}

size_t PendingAnswers()
{
    return Answers().size();
}

bool DeliverOneAnswer()
{
    if (Answers().empty())
        return false;
    // Taken off the queue first: a callback that asks again queues behind the others.
    Answer answer = std::move(Answers().front());
    Answers().pop_front();
    if (answer.kind == Answer::Kind::SignIn)
        Service().authenticated = answer.result;
    if (auto* callback = static_cast<KestoEngine::BoolAction*>(answer.callback.Target()))
    {
        try
        {
            callback->Invoke(answer.result);
        }
        catch (const brask::ScriptException& e)
        {
            Scripting::LogException(reinterpret_cast<BraskObject*>(e.Exception()), 0);
        }
    }
    return true;
}

void InstallLoopStep()
{
    if (gPlayerLoopServices.runGameCenterCallbacks == &RunLoopStep)
        return;
    s_PreviousStep = gPlayerLoopServices.runGameCenterCallbacks;
    gPlayerLoopServices.runGameCenterCallbacks = &RunLoopStep;
}

void ResetForTests()
{
    Service() = GameService();
    Answers().clear();
}
} // namespace social

namespace KestoEngine
{
namespace
{
constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
} // namespace

void BoolAction::Invoke(bool value)
{
    void* args[] = {&value};
    DynamicInvoke(args);
}

BoolAction* BoolAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<BoolAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

BoolAction* BoolAction::CreateStatic(BraskClass* klass, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(klass, methodName, 1);
    return static_cast<BoolAction*>(System::MulticastDelegate::Create(StaticClass(), nullptr, method));
}

void BoolAction::Register(brask::ClassBuilder<BoolAction>& c)
{
    c.Name("System", "Action`1").GenericArgument(brask::ClassOf<bool>()).Method("Invoke", &BoolAction::Invoke);
}
BRASK_REGISTER_AT_STARTUP(BoolAction)

bool LocalUser::get_authenticated()
{
    return social::Service().authenticated;
}

void LocalUser::Authenticate(BoolAction* callback)
{
    social::GameService& service = social::Service();
    service.requests.push_back(social::Request{"Authenticate"});
    social::Queue(social::Answer::Kind::SignIn, service.signInSucceeds, callback);
}

void LocalUser::Register(brask::ClassBuilder<LocalUser>& c)
{
    c.Name("KestoEngine.SocialPlatforms", "LocalUser", brask::kEngineImage)
        .Method("get_authenticated", &LocalUser::get_authenticated)
        .Method("Authenticate", &LocalUser::Authenticate);
}
BRASK_REGISTER_AT_STARTUP(LocalUser)

namespace
{
// The one local player, kept for the life of the process.
brask::StaticRef<LocalUser> s_LocalUser;
} // namespace

LocalUser* Social::get_localUser()
{
    if (s_LocalUser.Get() == nullptr)
        s_LocalUser = brask::NewObject<LocalUser>();
    return s_LocalUser.Get();
}

void Social::ReportProgress(brask::String* achievementID, double progress, BoolAction* callback)
{
    social::GameService& service = social::Service();
    social::Request request{"ReportProgress", achievementID != nullptr ? achievementID->ToUTF8() : std::string()};
    request.progress = progress;
    service.requests.push_back(request);
    // The service refuses reports of a player who is not signed in.
    social::Queue(social::Answer::Kind::Report, service.authenticated && !service.reportsFail, callback);
}

void Social::ReportScore(int64_t score, brask::String* board, BoolAction* callback)
{
    social::GameService& service = social::Service();
    social::Request request{"ReportScore", board != nullptr ? board->ToUTF8() : std::string()};
    request.score = score;
    service.requests.push_back(request);
    social::Queue(social::Answer::Kind::Report, service.authenticated && !service.reportsFail, callback);
}

void Social::Register(brask::ClassBuilder<Social>& c)
{
    c.Name("KestoEngine", "Social", brask::kEngineImage)
        .Method("get_localUser", &Social::get_localUser, kStatic)
        .Method("ReportProgress", &Social::ReportProgress, kStatic)
        .Method("ReportScore", &Social::ReportScore, kStatic);
}
BRASK_REGISTER_AT_STARTUP(Social)

} // namespace KestoEngine
