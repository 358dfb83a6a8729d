/*
 * Drives the Game Center bridge from inside the player's loop and records what comes back. A test
 * leaves a request on the probe, whose next Update passes it to the bridge. Calls the recorder
 * sees reach Observe, which stores them as text with their pass and thread, and platform log lines
 * go to a second list. AddProbe must have run before Ask, and PrepareScenario before calls or log
 * lines can be collected.
 */
#include "tests/Acceptance/GameCenterEngineSide.h"

#include <mutex>
#include <thread>

#include "External/GameKit/GameCenter.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Threads/Thread.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "tests/Support/GameCenterRecorder.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/Foundation.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace gamecenteraccept
{
// Makes the bridge's requests from its Update, as a game script would.
class GameCenterProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameCenterProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t request; // 0: none, else Request + 1
    void Update();
};

namespace
{
std::mutex g_Mutex;
std::vector<Received> g_Received;
std::vector<std::string> g_Log;
int g_PassOfRequest = 0;
brask::Ref<KestoEngine::GameObject> g_ProbeObject;
brask::Ref<GameCenterProbe> g_Probe;

std::string LineOf(const gamecenter_record::Call& call)
{
    // Two arguments "8x8" and "1" for SetFriendImage give "SetFriendImage(8x8, 1)"; no arguments
    // leave "()".
    std::string line = call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        line += (i > 0 ? ", " : "") + call.args[i];
    return line + ")";
}

void Observe(const gamecenter_record::Call& call)
{
    // The thread check has to run here, on the calling thread, and the pass is read before any
    // wait for the lock.
    Received r{LineOf(call), accept::PassCount(), Thread::CurrentThreadIsMainThread(), call.attached};
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Received.push_back(r);
}
} // namespace

void GameCenterProbe::Update()
{
    if (request == 0)
        return;
    const auto asked = static_cast<Request>(request - 1);
    // Cleared before the call, so one Ask makes one request and not one in every later Update.
    request = 0;
    g_PassOfRequest = accept::PassCount();
    switch (asked)
    {
        case Request::Authenticate: GameCenter::GcLocalUser::GetInstance()->Authenticate(); break;
        case Request::FriendsThenUsers:
        {
            // Both loads start in the same Update, so they share one request pass.
            GameCenter::GcLocalUser::GetInstance()->LoadFriends();
            GameCenter::PlayerWrapper::LoadUsers({"G:21", "G:22"});
            break;
        }
        case Request::Descriptions: GameCenter::GcAchievementDescription::LoadAchievementDescriptions(); break;
    }
}

void GameCenterProbe::Register(brask::ClassBuilder<GameCenterProbe>& c)
{
    c.Name("", "GameCenterAcceptanceProbe")
        .Field("request", &GameCenterProbe::request)
        .Method("Update", &GameCenterProbe::Update);
}
} // namespace gamecenteraccept

namespace accept
{
void RegisterTestScripts()
{
    gamecenteraccept::GameCenterProbe::StaticClass();
    KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform::StaticClass();
    gamecenter_record::Install();
}
} // namespace accept

namespace gamecenteraccept
{
bool LoopStepIsTheBridgesQueue()
{
    // Compares the function's address, so a different callback in the slot gives false too.
    return gPlayerLoopServices.runGameCenterCallbacks == &GameCenter::ExecuteGameCenterCallbacks;
}

void PrepareScenario()
{
    gamekit::Scenario& s = gamekit::CurrentScenario();
    s.delivery = gamekit::Delivery::Threads;
    auto player = [](const char* id, const char* alias, bool isFriend) {
        gamekit::PlayerData p;
        p.playerID = id;
        p.alias = alias;
        p.isFriend = isFriend;
        return p;
    };
    // The isFriend flags agree with the friends list below. They show up in the recorded lines:
    // Cleo as "Cleo/G:13/1/null", Emil as "Emil/G:22/0/null".
    s.players = {player("G:11", "Anna", true), player("G:12", "Ben", true), player("G:13", "Cleo", true),
                 player("G:21", "Dora", false), player("G:22", "Emil", false)};
    s.friends = {"G:11", "G:12", "G:13"};
    for (const char* id : {"ach.goal", "ach.save"})
    {
        auto d = std::make_shared<GKAchievementDescription>();
        d->identifier = id;
        // Appends, whereas players and friends are replaced, so a second call on the same scenario
        // would add the two descriptions again.
        s.descriptions.push_back(d);
    }
    gamecenter_record::SetObserver(&Observe);
    SetNSLogSink([](const std::string& line) {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Log.push_back(line);
    });
}

void FailDescriptions()
{
    gamekit::CurrentScenario().faults[gamekit::Kind::Descriptions] = gamekit::Fault::Error;
}

void AddProbe()
{
    g_ProbeObject = KestoEngine::GameObject::New(brask::String::New("GameCenterProbe"));
    g_Probe = g_ProbeObject->AddComponent<GameCenterProbe>();
}

void Ask(Request request)
{
    // The added 1 keeps Authenticate, whose value is 0, apart from "none"; Descriptions is stored
    // as 3. A second Ask before the next Update replaces the first.
    g_Probe->request = static_cast<int32_t>(request) + 1;
}

int PassOfRequest()
{
    return g_PassOfRequest;
}

size_t HeldCompletions()
{
    return gamekit::HeldCompletions();
}

void CompleteOnThreads()
{
    gamekit::CompleteAllOnThreads();
}

std::vector<Received> ReceivedCalls()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Returns a copy made under the lock, so a caller can walk it while more calls arrive.
    return g_Received;
}

void ClearReceived()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Received.clear();
    // The log goes too, so read PlatformLog before clearing.
    g_Log.clear();
}

bool SignedIn()
{
    return GameCenter::GcLocalUser::GetInstance()->GetAuthenticated();
}

void SignOut()
{
    gamekit::SignOut();
}

std::string UserName()
{
    return GameCenter::GcLocalUser::GetInstance()->GetUserName();
}

std::string UserID()
{
    return GameCenter::GcLocalUser::GetInstance()->GetUserID();
}

int AttachedThreads()
{
    return thread_attach_for_tests::EntriesInUse();
}

std::vector<std::string> PlatformLog()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Log;
}
} // namespace gamecenteraccept
