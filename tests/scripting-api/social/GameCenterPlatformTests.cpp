// The Game Center platform over the Game Center bridge and the GameKit stand-in: one platform,
// made on first use; signed out, the passed callback answered at once and nothing asked of the
// service; the sign-in filling the local user; friends answers of one size sharing one array;
// players' images out of range or missing; a second request taking the first one's answers; the
// loading state of a board's first load; empty description answers; a leaderboard's load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "External/GameKit/GameCenter.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/PlayerScripting.h"

// The shell's root view controller as this program has it: one, for the screens.
std::shared_ptr<UIViewController> g_RootController = std::make_shared<UIViewController>();
UIViewController* KestoGetGLViewController()
{
    // Ownership stays with g_RootController: callers borrow the raw pointer, which stays valid as
    // long as that shared pointer is not reassigned.
    return g_RootController.get();
}

namespace gamecenterplatformtest
{
using namespace KestoEngine::SocialPlatforms;
using namespace KestoEngine::SocialPlatforms::GameCenter;

// What a callback received.
struct Answer
{
    std::string callback; // the probe's name
    bool value = false;
    // Left empty by OnBool. ArrayOf turns the handle's target back into a typed array.
    brask::GCHandle array; // the array answered, for the array callbacks
};
std::vector<Answer>& Answers()
{
    // Made on the first call and never deleted, so neither the vector nor the handles in it are
    // destroyed at program exit. Tests empty it with clear() and keep using the same vector.
    static auto* answers = new std::vector<Answer>();
    return *answers;
}

// A script object whose methods are the callbacks.
class SocialProbe : public brask::Object
{
    BRASK_CLASS(SocialProbe, brask::Object)
public:
    brask::Ref<brask::String> m_Name;
    // The name is copied to UTF-8 when the callback runs, so the record does not depend on the
    // probe afterwards.
    void OnBool(bool value) { Answers().push_back(Answer{m_Name->ToUTF8(), value, {}}); }
    void OnArray(brask::ArrayBase* array)
    {
        // The value is stored as false here and says nothing about success; tests of array
        // callbacks look at the array instead.
        Answers().push_back(Answer{m_Name->ToUTF8(), false, brask::GCHandle(array)});
    }
};
void SocialProbe::Register(brask::ClassBuilder<SocialProbe>& c)
{
    // The method names registered here are the strings the OnBool and OnArray helpers below pass
    // to Create, so a rename has to be made in both places.
    c.Name("", "SocialCallbackProbe")
        .Field("m_Name", &SocialProbe::m_Name)
        .Method("OnBool", &SocialProbe::OnBool)
        .Method("OnArray", &SocialProbe::OnArray);
}

// A leaderboard of another class than Leaderboard.
class ILeaderboardProbe : public ILeaderboard
{
    BRASK_CLASS(ILeaderboardProbe, ILeaderboard)
};
void ILeaderboardProbe::Register(brask::ClassBuilder<ILeaderboardProbe>& c)
{
    // In C++ the probe derives from ILeaderboard, but its script class has Object as parent and
    // ILeaderboard as an implemented interface. It can therefore be passed as an ILeaderboard
    // without being an Impl::Leaderboard.
    c.Name("", "OtherLeaderboard").Parent(brask::ClassOf<brask::Object>()).Implements(ILeaderboard::StaticClass());
}

namespace
{
using brask::Ref;
using brask::String;

String* S(const char* text)
{
    return String::New(text);
}

SocialProbe* Probe(const char* name)
{
    SocialProbe* probe = brask::NewObject<SocialProbe>();
    probe->m_Name = S(name);
    return probe;
}

BoolCallback* OnBool(const char* name)
{
    // Each call makes a new probe, so the name in an Answer tells which callback object was
    // invoked. That is how a test tells "first" from "second" when both have the same type.
    return BoolCallback::Create(Probe(name), "OnBool");
}

// One probe method serves the different array callback types because it takes the base ArrayBase;
// the caller picks the delegate type as the template argument.
template <class Callback> Callback* OnArray(const char* name)
{
    return Callback::Create(Probe(name), "OnArray");
}

template <class T> brask::Array<T>* ArrayOf(const Answer& answer)
{
    // The casts are unchecked, so T has to fit the array really answered. Tests that need just the
    // length, the class or the address pass brask::Object*.
    return static_cast<brask::Array<T>*>(static_cast<brask::ArrayBase*>(answer.array.Target()));
}

class GameCenterPlatformFlow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartPlayerScriptingOnce(); }
    void SetUp() override
    {
        uikit::ResetShell(uikit::DeviceProfile());
        gamekit::ResetForTests();
        ::GameCenter::ResetForTests();
        GameCenterPlatform::ResetForTests();
        ActivePlatform::ResetForTests();
        Answers().clear();
    }
    void TearDown() override
    {
        // The boards' native leaderboards are released here, not left to the next test's SetUp:
        // the last test's would outlive the program, their only owner being a collected object.
        GameCenterPlatform::ResetForTests();
        ::GameCenter::ResetForTests();
        gamekit::ResetForTests();
    }
    static GameCenterPlatform* Platform()
    {
        // The cast is unchecked and relies on the active platform being a GameCenterPlatform,
        // which the first test verifies. The first call in a test also creates the platform.
        return static_cast<GameCenterPlatform*>(KestoEngine::Social::get_Active());
    }
    static void Drain()
    {
        // Repeats until the queue is empty, so callbacks queued while others run are delivered
        // too. A request still pending has queued nothing yet: under Delivery::Threads,
        // CompleteAllOnThreads has to come first.
        while (::GameCenter::QueuedCallbacksForTests() > 0)
            ::GameCenter::ExecuteGameCenterCallbacks();
    }
    // Signed in through Social.localUser, the answers delivered; the answers and requests
    // start empty afterwards.
    static void SignIn()
    {
        KestoEngine::Social::get_localUser()->Authenticate(OnBool("signIn"));
        Drain();
        // A fatal assertion leaves just this helper, not the test that called it, which is why
        // callers wrap SignIn in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(KestoEngine::Social::get_localUser()->get_authenticated());
        Answers().clear();
    }
    // Players are kept in the order added, so a test can change one later by index. Adding a
    // player does not put the id in the scenario's friends list; the friends test fills that
    // separately.
    static void AddPlayer(const char* id, const char* alias)
    {
        gamekit::PlayerData p;
        p.playerID = id;
        p.alias = alias;
        p.isFriend = true;
        gamekit::CurrentScenario().players.push_back(p);
    }
    static size_t RequestsOf(gamekit::Kind kind)
    {
        size_t n = 0;
        for (const gamekit::Request& r : gamekit::Requests())
            n += r.kind == kind ? 1 : 0;
        return n;
    }
};

TEST_F(GameCenterPlatformFlow, TheActivePlatformIsMadeOnFirstUseAndKept)
{
    // Reads the field itself, because get_Active would create the platform and the check for null
    // could not hold.
    EXPECT_EQ(ActivePlatform::_active.Get(), nullptr);
    ISocialPlatform* first = KestoEngine::Social::get_Active();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClass(), GameCenterPlatform::StaticClass());
    EXPECT_EQ(KestoEngine::Social::get_Active(), first);
    EXPECT_EQ(ActivePlatform::get_Instance(), first);
}

TEST_F(GameCenterPlatformFlow, SignedOutRequestsAnswerThePassedCallbackAtOnceAndAskNothing)
{
    BoolCallback* earlier = OnBool("earlier");
    // Planted in the slot so that the check further down can show that a signed-out request leaves
    // the slot alone, not merely empty.
    GameCenterPlatform::s_ScoreCallback = earlier;
    {
        ConsoleCapture console;
        KestoEngine::Social::ReportScore(5, S("board"), OnBool("score"));
        EXPECT_EQ(console.Count("Must authenticate first"), 1);
    }
    // There is no Drain before this check: the callback has to have run inside ReportScore.
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].callback, "score");
    EXPECT_FALSE(Answers()[0].value);
    EXPECT_EQ(GameCenterPlatform::s_ScoreCallback.Get(), earlier) << "the slot is kept";

    Platform()->LoadAchievements(OnArray<AchievementsCallback>("achievements"));
    Platform()->LoadAchievementDescriptions(OnArray<DescriptionsCallback>("descriptions"));
    Platform()->LoadScores(S("board"), OnArray<ScoresCallback>("scores"));
    Platform()->LoadUsers(StringArray::New(0), OnArray<UsersCallback>("users"));
    struct Case
    {
        const char* callback;
        BraskClass* element;
    };
    // Listed in the order of the four calls above. Answers()[0] is the score's answer, so case i
    // is compared with entry i + 1: "achievements" with entry 1, "users" with entry 4.
    const Case cases[] = {{"achievements", Impl::Achievement::StaticClass()},
                          {"descriptions", Impl::AchievementDescription::StaticClass()},
                          {"scores", Impl::Score::StaticClass()},
                          {"users", Impl::UserProfile::StaticClass()}};
    ASSERT_EQ(Answers().size(), 5u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].callback);
        EXPECT_EQ(Answers()[i + 1].callback, cases[i].callback);
        brask::ArrayBase* array = ArrayOf<brask::Object*>(Answers()[i + 1]);
        ASSERT_NE(array, nullptr) << "an empty array, not null";
        EXPECT_EQ(array->Length(), 0u);
        // The length alone would also accept an empty array of some other type; the element class
        // shows that each request answers with its own kind of array.
        EXPECT_EQ(array->GetClass()->elementClass, cases[i].element);
    }
    Ref<Impl::Leaderboard> board = Impl::Leaderboard::New();
    // This overload takes a board and answers with a bool, so its result is a sixth entry, read
    // from the back.
    Platform()->LoadScores(board, OnBool("board"));
    EXPECT_FALSE(Answers().back().value);
    EXPECT_FALSE(Platform()->GetLoading(board));
    EXPECT_TRUE(gamekit::Requests().empty()) << "nothing reached the service";
    // An empty queue shows that the answers above were direct calls and that none is still waiting
    // in the bridge.
    EXPECT_EQ(::GameCenter::QueuedCallbacksForTests(), 0u);
}

TEST_F(GameCenterPlatformFlow, MisuseRaisesTheRuntimesExceptions)
{
    // Signed out, the passed callback is called without a check.
    EXPECT_THROW(Platform()->ReportProgress(S("ach"), 100.0, nullptr), brask::ScriptException);
    EXPECT_THROW(Platform()->LoadAchievements(nullptr), brask::ScriptException);
    // A description numbered outside the cache.
    GameCenterPlatform::ClearAchievementDescriptions(1);
    GcAchievementDescriptionData description{};
    description.m_Identifier = S("ach.goal");
    // The cache was just cleared to one entry, so 0 is the valid number, and 1 and -1 are its
    // nearest neighbours on either side.
    EXPECT_THROW(GameCenterPlatform::SetAchievementDescription(description, 1), brask::ScriptException);
    EXPECT_THROW(GameCenterPlatform::SetAchievementDescription(description, -1), brask::ScriptException);
    // The valid number still works after the two failed calls, so the exceptions leave the cache
    // usable.
    GameCenterPlatform::SetAchievementDescription(description, 0);
    EXPECT_EQ(GameCenterPlatform::s_adCache->Data()[0]->get_id()->ToUTF8(), "ach.goal");
}

TEST_F(GameCenterPlatformFlow, ASignInAnswerOrAFriendsEndBeforeAnyLocalUserRaises)
{
    // The precondition of the test, read from the field because asking Social for the local user
    // could supply one.
    ASSERT_EQ(GameCenterPlatform::m_LocalUser.Get(), nullptr);
    GameCenterPlatform::s_AuthenticateCallback = OnBool("signIn");
    EXPECT_THROW(GameCenterPlatform::AuthenticateCallbackWrapper(1), brask::ScriptException);
    EXPECT_THROW(GameCenterPlatform::TriggerFriendsCallbackWrapper(1), brask::ScriptException);
    // A callback was set, yet it received nothing: the exception comes before the callback is
    // invoked.
    EXPECT_TRUE(Answers().empty());
}

TEST_F(GameCenterPlatformFlow, TheSignInFillsTheLocalUserFromTheService)
{
    ILocalUser* user = KestoEngine::Social::get_localUser();
    EXPECT_FALSE(user->get_authenticated());
    user->Authenticate(OnBool("signIn"));
    EXPECT_TRUE(Answers().empty()) << "the answer comes through the queue";
    Drain();
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].value);
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(user->get_userName()->ToUTF8(), "Kesto Keeper");
    EXPECT_EQ(user->get_id()->ToUTF8(), "G:1000");
    EXPECT_EQ(KestoEngine::Social::get_localUser(), user);

    // The service and the bridge are reset but the platform is not, so the same user object goes
    // through a second sign-in and its authenticated state has to change from true to false.
    gamekit::ResetForTests();
    ::GameCenter::ResetForTests();
    gamekit::CurrentScenario().acceptsSignIn = false;
    user->Authenticate(OnBool("declined"));
    Drain();
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_FALSE(Answers()[1].value);
    EXPECT_FALSE(user->get_authenticated());
}

TEST_F(GameCenterPlatformFlow, TwoFriendsAnswersOfOneSizeShareOneArrayWithTheSecondsProfiles)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    AddPlayer("G:1", "Anna");
    AddPlayer("G:2", "Ben");
    // The ids have to match those of the players added above, from which the aliases come.
    gamekit::CurrentScenario().friends = {"G:1", "G:2"};
    Ref<Impl::LocalUser> user = static_cast<Impl::LocalUser*>(KestoEngine::Social::get_localUser());

    Platform()->LoadFriends(user, OnBool("first"));
    Drain();
    // Kept to compare addresses after the second load. The players are then renamed, Anna to Cleo
    // and Ben to Dora, so the names read through this pointer show whether its entries were
    // replaced.
    ProfileCache* first = GameCenterPlatform::s_friends.Get();
    gamekit::CurrentScenario().players[0].alias = "Cleo";
    gamekit::CurrentScenario().players[1].alias = "Dora";
    Platform()->LoadFriends(user, OnBool("second"));
    Drain();

    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_TRUE(Answers()[0].value);
    EXPECT_TRUE(Answers()[1].value);
    EXPECT_EQ(GameCenterPlatform::s_friends.Get(), first) << "the array of the first answer stays";
    // The user holds this same array, so the second answer's profiles show up in the user's
    // friends as well. The casts to ArrayBase let two differently typed array pointers be
    // compared.
    EXPECT_EQ(static_cast<brask::ArrayBase*>(user->m_Friends.Get()), static_cast<brask::ArrayBase*>(first));
    ASSERT_EQ(first->Length(), 2u);
    EXPECT_EQ(first->Data()[0]->get_userName()->ToUTF8(), "Cleo");
    EXPECT_EQ(first->Data()[1]->get_userName()->ToUTF8(), "Dora");
    EXPECT_TRUE(first->Data()[1]->get_isFriend());
}

TEST_F(GameCenterPlatformFlow, SignedOutFriendsEndAtOnceWithFalse)
{
    Ref<Impl::LocalUser> user = static_cast<Impl::LocalUser*>(KestoEngine::Social::get_localUser());
    Platform()->LoadFriends(user, OnBool("friends"));
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(Answers()[0].value);
    // Even without an answer from the service the friends are an empty array rather than null,
    // since the length is read through it.
    EXPECT_EQ(user->m_Friends->Length(), 0u);
}

TEST_F(GameCenterPlatformFlow, PlayersImagesOutOfRangeOnlyLogAndMissingOnesBecomeBlank)
{
    // Makes room for users 0 and 1, so 2 is the first number out of range.
    GameCenterPlatform::ClearUsers(2);
    GcUserProfileData data{};
    data.userName = S("Anna");
    data.userID = S("G:1");
    GameCenterPlatform::SetUser(data, 0);
    GameCenterPlatform::SetUser(data, 1);
    Ref<KestoEngine::Texture2D> photo = KestoEngine::Texture2D::New(8, 8);
    {
        ConsoleCapture console;
        // A valid image with a bad number, then a null image with a good number: each call can
        // trigger just one of the two messages, and the paired checks show that the other stays
        // silent.
        GameCenterPlatform::SetUserImage(photo, 2);
        EXPECT_EQ(console.Count("User number out of bounds when setting image"), 1);
        EXPECT_FALSE(console.Contains("Invalid texture"));
    }
    {
        ConsoleCapture console;
        GameCenterPlatform::SetUserImage(nullptr, 1);
        EXPECT_EQ(console.Count("Invalid texture when setting user image"), 1);
        EXPECT_FALSE(console.Contains("out of bounds"));
    }
    Ref<Impl::UserProfile> second = GameCenterPlatform::s_users->Data()[1];
    ASSERT_NE(second->m_Image.Get(), nullptr);
    // The blank image measures 76 × 76 while the photo is 8 × 8, so the size already tells them
    // apart.
    EXPECT_EQ(second->m_Image->get_width(), 76);
    EXPECT_EQ(second->m_Image->get_height(), 76);
    EXPECT_NE(second->m_Image.Get(), photo.Get());
}

TEST_F(GameCenterPlatformFlow, ASecondRequestBeforeTheFirstAnswerTakesBothAnswers)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    // Both requests go out before anything is drained. The platform has a single score slot,
    // s_ScoreCallback, which holds the second callback by the time the answers arrive, so "first"
    // is never called.
    KestoEngine::Social::ReportScore(10, S("board"), OnBool("first"));
    KestoEngine::Social::ReportScore(20, S("board"), OnBool("second"));
    EXPECT_EQ(RequestsOf(gamekit::Kind::ReportScore), 2u);
    Drain();
    ASSERT_EQ(Answers().size(), 2u);
    for (const Answer& a : Answers())
    {
        EXPECT_EQ(a.callback, "second");
        EXPECT_TRUE(a.value);
    }
}

TEST_F(GameCenterPlatformFlow, ALeaderboardLoadFillsTheBoardAndItsFirstLoadAnswersTheLoadingState)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    gamekit::BoardData data;
    for (int i = 1; i <= 3; ++i)
    {
        gamekit::ScoreData s;
        s.playerID = "G:" + std::to_string(i);
        // Gives 99, 98 and 97 for ranks 1 to 3; the last is the 97 checked at index 2 below.
        s.value = 100 - i;
        s.rank = i;
        data.scores.push_back(s);
    }
    gamekit::ScoreData own;
    own.playerID = "G:1000";
    own.value = 5;
    // Rank 9 lies outside the three scores listed, so the local score on the board has to come
    // from localPlayerScore and not from the list.
    own.rank = 9;
    data.localPlayerScore = own;
    data.maxRange = 250;
    data.title = "Top keepers";
    gamekit::CurrentScenario().boards["board"] = data;
    // Answers are held back until CompleteAllOnThreads, which gives the test a moment in which the
    // board is still loading.
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;

    Ref<Impl::Leaderboard> board = Impl::Leaderboard::New();
    board->set_id(S("board"));
    board->set_range(Range::New(1, 3));
    board->set_userScope(UserScope::FriendsOnly);
    board->set_timeScope(TimeScope::Week);
    Ref<Impl::Leaderboard> never = Impl::Leaderboard::New();
    EXPECT_FALSE(Platform()->GetLoading(never));

    Platform()->LoadScores(board, OnBool("first"));
    EXPECT_TRUE(Platform()->GetLoading(board));
    EXPECT_EQ(gamekit::Requests().back().detail, "board 1 1 1 3") << "time scope, player scope, range";
    gamekit::CompleteAllOnThreads();
    // Completing the requests fills the board and ends the loading state before the queue is
    // drained; just the script callback waits for Drain.
    EXPECT_FALSE(Platform()->GetLoading(board));
    ASSERT_EQ(board->m_Scores->Length(), 3u);
    EXPECT_EQ(brask::Cast<Impl::Score>(board->m_Scores->Data()[2].Get())->get_value(), 97);
    EXPECT_EQ(brask::Cast<Impl::Score>(board->m_LocalUserScore.Get())->get_value(), 5);
    EXPECT_EQ(board->m_MaxRange, 250u);
    EXPECT_EQ(board->m_Title->ToUTF8(), "Top keepers");
    EXPECT_TRUE(Answers().empty()) << "the answer waits for the queue";
    Drain();
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].value);

    Platform()->LoadScores(board, OnBool("second"));
    // The second load adds another wrapper for the same board, hence the count of 2 below. The
    // loading state is taken from the first one, which has finished, so it reads false although
    // the new load is pending.
    EXPECT_FALSE(Platform()->GetLoading(board)) << "the first load answers";
    EXPECT_EQ(GameCenterPlatform::m_GcBoards->get_Count(), 2);
    // Finishes the second load, so that none is pending when TearDown releases the native boards.
    gamekit::CompleteAllOnThreads();
    Drain();
}

TEST_F(GameCenterPlatformFlow, AWrapperWithoutItsNativeBoardIsNotLoadingAndReleasesOnce)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    Ref<Impl::Leaderboard> board = Impl::Leaderboard::New();
    // Built directly instead of through LoadScores, so no native leaderboard stands behind it and
    // Loading has to cope with that.
    Ref<GcLeaderboard> unloaded = GcLeaderboard::New(board);
    EXPECT_FALSE(unloaded->Loading());
    EXPECT_TRUE(unloaded->Contains(board));
    EXPECT_FALSE(unloaded->Contains(Impl::Leaderboard::New()));

    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
    Platform()->LoadScores(board, OnBool("board"));
    // SetUp emptied the platform's boards, so item 0 is the wrapper made by the load just above.
    Ref<GcLeaderboard> loading = GameCenterPlatform::m_GcBoards->get_Item(0);
    ASSERT_NE(loading->m_InternalLeaderboard, 0);
    EXPECT_TRUE(loading->Loading());
    gamekit::CompleteAllOnThreads();
    Drain();
    // Dispose sets the native handle to 0. That makes Loading answer false, as for the wrapper
    // never loaded, and marks the release as done for the second call.
    loading->Dispose();
    EXPECT_EQ(loading->m_InternalLeaderboard, 0);
    EXPECT_FALSE(loading->Loading());
    loading->Dispose(); // the finalizer's release after Dispose does nothing
}

TEST_F(GameCenterPlatformFlow, ABoardOfAnotherClassRaises)
{
    // Needed to reach the class check: signed out, the request would be answered with false at
    // once, as an earlier test shows.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ILeaderboard* other = brask::NewObject<ILeaderboardProbe>();
    EXPECT_THROW(Platform()->LoadScores(other, OnBool("board")), brask::ScriptException);
}

TEST_F(GameCenterPlatformFlow, AnEmptyDescriptionsAnswerLogsAndStillCallsBack)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    // Capturing starts after the sign-in, so the count covers just this load. The scenario is
    // given no descriptions, which makes the answer empty.
    ConsoleCapture console;
    Platform()->LoadAchievementDescriptions(OnArray<DescriptionsCallback>("descriptions"));
    Drain();
    EXPECT_EQ(console.Count("No achivevement descriptions returned"), 1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(ArrayOf<brask::Object*>(Answers()[0])->Length(), 0u);
    EXPECT_EQ(static_cast<brask::ArrayBase*>(ArrayOf<brask::Object*>(Answers()[0])),
              static_cast<brask::ArrayBase*>(GameCenterPlatform::s_adCache.Get()))
        << "the cache itself";
}

TEST_F(GameCenterPlatformFlow, TheSpecificLeaderboardScreenOpensOnItsCategoryAndScope)
{
    GameCenterPlatform::ShowLeaderboardUI(S("board"), TimeScope::Week);
    // The cast gives null both when no screen is presented and when a screen of another class is,
    // so the assertion below covers the two cases.
    auto* screen = dynamic_cast<GKLeaderboardViewController*>(gamekit::PresentedScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->category, std::optional<std::string>("board"));
    // TimeScope::Week reaches GameKit as 1, the same number the board request's detail starts with
    // in the leaderboard test.
    EXPECT_EQ(screen->timeScope, 1);
    gamekit::FinishScreen();
}
} // namespace
} // namespace gamecenterplatformtest
