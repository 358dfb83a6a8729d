/*
 * Runs the social calls inside the engine and hands what came back to the test as plain C++
 * values. Ask only stores a number in the probe; the probe's next Update turns it into a platform
 * call, and the callbacks append to file-level vectors that the getters copy out. The board
 * getters read the Leaderboard object the probe handed to the platform, so they mean something
 * once its load has completed. AddProbe has to run before Ask and the board getters, which all go
 * through g_Probe.
 */
#include "tests/Acceptance/SocialLeaderboardEngineSide.h"

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"
#include "stand-ins/gamekit/GameKit.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace leaderboardaccept
{
using namespace KestoEngine::SocialPlatforms;

// The test behaviour: makes the asked request from its Update, reads the board's loading state
// each pass after the load, and receives the answers.
class LeaderboardProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LeaderboardProbe, KestoEngine::ZedaDurerurod)
public:
    // The offset keeps SignIn, whose enum value is 0, apart from no request: Ask(LoadBoard) stores
    // 2 and Update casts 2 - 1 back.
    int32_t request; // 0: none, else Request + 1
    // Set by LoadBoard and not cleared afterwards, so Update goes on recording the loading state
    // to the end of the run.
    brask::Ref<Impl::Leaderboard> m_Board;
    void Update();
    void Make(leaderboardaccept::Request asked);
    void OnSignIn(bool value);
    void OnBoard(bool value);
};

namespace
{
// Overwritten by every request, so read it before asking for the next one.
int g_PassOfRequest = 0;
std::vector<Answered> g_SignIn, g_Board;
std::vector<std::pair<int, bool>> g_Loading;
brask::Ref<KestoEngine::GameObject> g_ProbeObject;
brask::Ref<LeaderboardProbe> g_Probe;

GameCenter::GameCenterPlatform* Platform()
{
    // An unchecked downcast: it holds only while the active platform is the Game Center one.
    return static_cast<GameCenter::GameCenterPlatform*>(KestoEngine::Social::get_Active());
}

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "(null)";
}
} // namespace

void LeaderboardProbe::Update()
{
    // The request comes before the reading, so the pass that starts the load already records a
    // loading state.
    if (request != 0)
        Make(static_cast<leaderboardaccept::Request>(request - 1));
    if (m_Board.Get() != nullptr)
        g_Loading.emplace_back(accept::PassCount(), Platform()->GetLoading(m_Board));
}

void LeaderboardProbe::Make(leaderboardaccept::Request asked)
{
    // Cleared so that one Ask makes one call; left set, Update would repeat it every pass.
    request = 0;
    g_PassOfRequest = accept::PassCount();
    switch (asked)
    {
        case leaderboardaccept::Request::SignIn:
            // The callback method is given by name, as Register lists it; a rename has to change
            // both.
            KestoEngine::Social::get_localUser()->Authenticate(BoolCallback::Create(this, "OnSignIn"));
            break;
        case leaderboardaccept::Request::LoadBoard:
        {
            Impl::Leaderboard* board = Impl::Leaderboard::New();
            board->set_id(brask::String::New("board"));
            board->set_range(Range::New(1, 3));
            board->set_userScope(UserScope::FriendsOnly);
            board->set_timeScope(TimeScope::Week);
            // Kept before LoadScores starts, so the probe already refers to the board while the
            // load runs.
            m_Board = board;
            Platform()->LoadScores(static_cast<ILeaderboard*>(board), BoolCallback::Create(this, "OnBoard"));
            break;
        }
        case leaderboardaccept::Request::ShowBoard:
            GameCenter::GameCenterPlatform::ShowLeaderboardUI(brask::String::New("board"), TimeScope::Week);
            break;
    }
}

void LeaderboardProbe::OnSignIn(bool value)
{
    g_SignIn.push_back(Answered{value, accept::PassCount()});
}

void LeaderboardProbe::OnBoard(bool value)
{
    g_Board.push_back(Answered{value, accept::PassCount()});
}

void LeaderboardProbe::Register(brask::ClassBuilder<LeaderboardProbe>& c)
{
    c.Name("", "LeaderboardAcceptanceProbe")
        .Field("request", &LeaderboardProbe::request)
        .Field("m_Board", &LeaderboardProbe::m_Board)
        .Method("Update", &LeaderboardProbe::Update)
        .Method("OnSignIn", &LeaderboardProbe::OnSignIn)
        .Method("OnBoard", &LeaderboardProbe::OnBoard);
}
} // namespace leaderboardaccept

namespace accept
{
void RegisterTestScripts()
{
    leaderboardaccept::LeaderboardProbe::StaticClass();
}
} // namespace accept

namespace leaderboardaccept
{
void PrepareScenario()
{
    gamekit::Scenario& s = gamekit::CurrentScenario();
    s.delivery = gamekit::Delivery::Threads;
    gamekit::BoardData board;
    for (int rank = 1; rank <= 3; ++rank)
    {
        gamekit::ScoreData score;
        // Rank 1 becomes player "G:11" with value 900, and rank 3 "G:13" with 700, so BoardScores
        // starts with "1:900:G:11".
        score.playerID = "G:1" + std::to_string(rank);
        score.value = 1000 - rank * 100;
        score.rank = rank;
        board.scores.push_back(score);
    }
    gamekit::ScoreData own;
    own.playerID = "G:1000";
    own.value = 450;
    // Outside the requested ranks 1 to 3, so the local score is not one of the listed scores.
    own.rank = 7;
    board.localPlayerScore = own;
    board.maxRange = 40;
    board.title = "Weekly keepers";
    // The key must equal the id that Make sets on the board.
    s.boards["board"] = board;
}

void AddProbe()
{
    g_ProbeObject = KestoEngine::GameObject::New(brask::String::New("LeaderboardProbe"));
    g_Probe = g_ProbeObject->AddComponent<LeaderboardProbe>();
}

void Ask(Request request)
{
    // A second Ask before the next Update replaces the first.
    g_Probe->request = static_cast<int32_t>(request) + 1;
}

int PassOfRequest()
{
    return g_PassOfRequest;
}

void CompleteOnThreads()
{
    gamekit::CompleteAllOnThreads();
}

std::vector<Answered> SignInAnswers()
{
    return g_SignIn;
}

std::vector<Answered> BoardAnswers()
{
    return g_Board;
}

std::vector<std::pair<int, bool>> LoadingStates()
{
    return g_Loading;
}

std::vector<std::string> BoardScores()
{
    std::vector<std::string> lines;
    Impl::Leaderboard* board = g_Probe->m_Board.Get();
    // Empty both before LoadBoard was made and while the board has no score array.
    if (board == nullptr || board->m_Scores.Get() == nullptr)
        return lines;
    for (uintptr_t i = 0; i < board->m_Scores->Length(); ++i)
    {
        auto* score = brask::Cast<Impl::Score>(board->m_Scores->Data()[i].Get());
        lines.push_back(std::to_string(score->m_Rank) + ":" + std::to_string(score->get_value()) + ":" +
                        Text(score->m_UserID));
    }
    return lines;
}

long long LocalScore()
{
    // Needs a board loaded with a local score; there is no fallback value as in BoardScores.
    return brask::Cast<Impl::Score>(g_Probe->m_Board->m_LocalUserScore.Get())->get_value();
}

unsigned MaxRange()
{
    return g_Probe->m_Board->m_MaxRange;
}

std::string Title()
{
    return Text(g_Probe->m_Board->m_Title);
}

std::string ShownLeaderboard()
{
    // The cast gives null for no screen and for a screen of another type, so both read as "".
    auto* screen = dynamic_cast<GKLeaderboardViewController*>(gamekit::PresentedScreen());
    if (screen == nullptr)
        return "";
    return screen->category.value_or("(none)") + " " + std::to_string(screen->timeScope);
}
} // namespace leaderboardaccept
