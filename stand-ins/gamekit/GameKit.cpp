/*
 * Simulates the GameKit services in memory, with a scenario supplying the data and the faults. A
 * request records itself, looks up its fault and hands a closure to Complete, which runs it at
 * once, posts it to the main queue or holds it for CompleteOnThreads. The fault is fixed when the
 * request is made, not when its completion runs. One recursive mutex guards the scenario, the
 * request list and the held completions while these functions work on them.
 */
#include "stand-ins/gamekit/GameKit.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "stand-ins/uikit/RunLoop.h"

// Gathers the access to the m_ members of players and leaderboards; the rest of the code here goes
// through it.
struct GameKitAccess
{
    static void SetPhoto(GKPlayer& player, const gamekit::PlayerData& data)
    {
        player.m_PhotoSide = data.photoSize;
        std::copy(data.photoColour, data.photoColour + 4, player.m_PhotoColour);
    }
    // Fills in only the size and colour, which is all that Photo reads. A side of zero or less
    // means that no photo was set, and the empty result sends loadPhotoForSize to look the player
    // up by id.
    static std::optional<gamekit::PlayerData> PhotoOf(const GKPlayer& player)
    {
        if (player.m_PhotoSide <= 0)
            return std::nullopt;
        gamekit::PlayerData data;
        data.photoSize = player.m_PhotoSide;
        std::copy(player.m_PhotoColour, player.m_PhotoColour + 4, data.photoColour);
        return data;
    }
    static void SetAuthenticated(GKLocalPlayer& player, bool on) { player.m_Authenticated = on; }
    static void SetLoading(GKLeaderboard& board, bool on) { board.m_Loading = on; }
};

namespace gamekit
{
namespace
{
void SignOutForTests()
{
    GameKitAccess::SetAuthenticated(*GKLocalPlayer::localPlayer(), false);
}

// Recursive because locked code calls functions that lock again: ResetForTests holds it while
// localPlayer() takes it. Like the other singletons below, it is never destroyed, so code that
// runs during exit can still use it.
std::recursive_mutex& Mutex()
{
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

Scenario& TheScenario()
{
    static auto* scenario = new Scenario();
    return *scenario;
}

std::vector<Request>& RequestList()
{
    static auto* list = new std::vector<Request>();
    return *list;
}

std::vector<std::function<void()>>& Held()
{
    static auto* held = new std::vector<std::function<void()>>();
    return *held;
}

// A weak reference, so remembering the screen does not keep it alive after its owners let go.
std::weak_ptr<UIViewController>& LastScreen()
{
    static auto* screen = new std::weak_ptr<UIViewController>();
    return *screen;
}

void Record(Kind kind, std::string detail = {})
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    RequestList().push_back(Request{kind, std::move(detail)});
}

// A kind with no entry in the scenario's faults succeeds.
Fault FaultOf(Kind kind)
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    auto found = TheScenario().faults.find(kind);
    return found != TheScenario().faults.end() ? found->second : Fault::None;
}

// The domain and code are the same for every kind; only the description tells the requests apart.
NSErrorPtr ErrorFor(Kind kind)
{
    auto error = std::make_shared<NSError>();
    error->domain = "GKErrorDomain";
    error->code = 3;
    error->userInfo["NSLocalizedDescription"] =
        std::string("The request of kind ") + std::to_string(static_cast<int>(kind)) + " failed.";
    return error;
}

// Runs a completion as the scenario delivers them.
void Complete(std::function<void()> completion)
{
    Delivery delivery;
    {
        // This scope ends before the completion is posted or called, so the lock taken here is not
        // held while a handler runs. Holding a completion happens under the same lock as reading
        // the delivery mode.
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        delivery = TheScenario().delivery;
        if (delivery == Delivery::Threads)
        {
            Held().push_back(std::move(completion));
            return;
        }
    }
    // Any remaining mode calls the completion inside the request itself, so the handler has
    // finished before the request method returns. Callers must set up their state before they call
    // Complete.
    if (delivery == Delivery::MainQueue)
        DispatchAsyncMain(std::move(completion));
    else
        completion();
}

// A square image of one colour, four bytes a pixel: a side of 16 gives 16 * 16 * 4 = 1024 bytes. A
// side below 1 is raised to 1, so the image is never empty.
UIImagePtr Photo(const PlayerData& player)
{
    const int side = std::max(1, player.photoSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::copy(player.photoColour, player.photoColour + 4, pixels.begin() + static_cast<long>(i));
    return UIImage::imageWithRGBA(side, side, std::move(pixels));
}

// {"a", "b"} gives "a,b"; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& t : texts)
        joined += (joined.empty() ? "" : ",") + t;
    return joined;
}

// Rounds to whole seconds: 1.6 gives "2".
std::string DateText(double seconds)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return text;
}

// Each call makes a new object. It carries its own photo size and colour, so a later photo request
// does not depend on the scenario still listing the player.
std::shared_ptr<GKPlayer> MakePlayer(const PlayerData& data)
{
    auto player = std::make_shared<GKPlayer>();
    player->playerID = data.playerID;
    player->alias = data.alias;
    player->isFriend = data.isFriend;
    GameKitAccess::SetPhoto(*player, data);
    return player;
}

// The photo a player's id answers: the local player's or a known player's.
std::optional<PlayerData> PlayerById(const OptionalText& id)
{
    // The result is a copy, so the caller can use it after the lock is gone and the scenario has
    // changed. The local player is tried first and wins over a listed player with the same id.
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    const Scenario& s = TheScenario();
    if (id == s.local.playerID)
        return s.local;
    for (const PlayerData& p : s.players)
        if (p.playerID == id)
            return p;
    return std::nullopt;
}
} // namespace

// Hands out the live object, not a copy, so an edit takes effect on the next request.
// ResetForTests assigns into the same object, which keeps a reference held by a caller valid.
Scenario& CurrentScenario()
{
    return TheScenario();
}

std::vector<Request> Requests()
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return RequestList();
}

size_t HeldCompletions()
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Held().size();
}

// Runs the held completions in the given order, then those it left out. With three held, {2, 0}
// runs 2, 0, 1 and returns 3, and an empty order runs 0, 1, 2. Indices that are out of range or
// repeated are skipped.
size_t CompleteOnThreads(const std::vector<size_t>& order)
{
    std::vector<std::function<void()>> batch;
    {
        // Swapping the list out frees the lock before anything runs. A completion that makes a new
        // request under thread delivery adds to the now empty list, for the next call, and leaves
        // this batch and its indices unchanged.
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        batch.swap(Held());
    }
    std::vector<size_t> sequence = order;
    if (sequence.empty())
        for (size_t i = 0; i < batch.size(); ++i)
            sequence.push_back(i);
    size_t ran = 0;
    std::vector<bool> done(batch.size(), false);
    auto runOne = [&](size_t i) {
        if (i >= batch.size() || done[i])
            return;
        done[i] = true;
        // Each completion gets a thread of its own, but the immediate join lets only one run at a
        // time, so the order is exact. The caller must not hold the mutex: a worker that needs it
        // would wait forever, and so would the join.
        std::thread worker(batch[i]);
        worker.join();
        ++ran;
    };
    for (size_t i : sequence)
        runOne(i);
    // Any the order left out run after it, as held.
    for (size_t i = 0; i < batch.size(); ++i)
        runOne(i);
    return ran;
}

// Repeats because a completion may make further requests that are held in turn. The total counts
// those as well, and the loop ends only once a round leaves nothing held.
size_t CompleteAllOnThreads()
{
    size_t ran = 0;
    while (HeldCompletions() > 0)
        ran += CompleteOnThreads();
    return ran;
}

// Gives null when no screen was noted, when it has been destroyed or when nothing presents it. The
// pointer carries no ownership, so it is good only while others keep the screen alive.
UIViewController* PresentedScreen()
{
    std::shared_ptr<UIViewController> screen = LastScreen().lock();
    return screen != nullptr && screen->presentingViewController() != nullptr ? screen.get() : nullptr;
}

// Acts as the player closing the screen, by telling the delegate that belongs to the screen's
// type. Without a living screen or a delegate it does nothing.
void FinishScreen()
{
    // This strong reference keeps the screen alive through the delegate call, even if the delegate
    // drops the last other one.
    std::shared_ptr<UIViewController> screen = LastScreen().lock();
    if (screen == nullptr)
        return;
    if (auto* achievements = dynamic_cast<GKAchievementViewController*>(screen.get()))
    {
        if (achievements->achievementDelegate != nullptr)
            achievements->achievementDelegate->achievementViewControllerDidFinish(achievements);
    }
    else if (auto* board = dynamic_cast<GKLeaderboardViewController*>(screen.get()))
    {
        if (board->leaderboardDelegate != nullptr)
            board->leaderboardDelegate->leaderboardViewControllerDidFinish(board);
    }
}

// Held completions are dropped without being run, so their handlers are never called.
void ResetForTests()
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    TheScenario() = Scenario();
    RequestList().clear();
    Held().clear();
    LastScreen().reset();
    // Comes after the scenario is replaced, because localPlayer() also copies the id and alias
    // from it; the local player thus ends with the fresh scenario's values.
    SignOutForTests();
}

// Clears only the signed-in flag; the scenario, the recorded requests and the held completions
// stay.
void SignOut()
{
    SignOutForTests();
}

void NoteScreen(const std::shared_ptr<UIViewController>& screen)
{
    LastScreen() = screen;
}

// Names the same classes as the registration lines at the end of the file; keep the two lists in
// step.
void RegisterGameKitClasses()
{
    GKPlayer::StaticClass();
    GKLocalPlayer::StaticClass();
    GKAchievementDescription::StaticClass();
    GKAchievement::StaticClass();
    GKScore::StaticClass();
    GKLeaderboard::StaticClass();
    GKAchievementViewController::StaticClass();
    GKLeaderboardViewController::StaticClass();
}
} // namespace gamekit

using gamekit::Fault;
using gamekit::Kind;

// ---- players -------------------------------------------------------------------------------

void GKPlayer::loadPhotoForSize(int size, PhotoHandler handler) const
{
    // The requested size goes only into the record, as "id size"; the image takes its side from
    // the player's data.
    gamekit::Record(Kind::Photo, playerID.value_or("") + " " + std::to_string(size));
    const Fault fault = gamekit::FaultOf(Kind::Photo);
    // A player the service made carries its photo; the local player's is the scenario's.
    std::optional<gamekit::PlayerData> data = GameKitAccess::PhotoOf(*this);
    if (!data)
        data = gamekit::PlayerById(playerID);
    // An unknown player is answered like an absent photo: neither image nor error. The data was
    // copied above, so later scenario changes do not alter this answer.
    gamekit::Complete([handler, fault, data] {
        if (fault == Fault::Error)
            handler(nullptr, gamekit::ErrorFor(Kind::Photo));
        else if (fault == Fault::Absent || !data)
            handler(nullptr, nullptr);
        else
            handler(gamekit::Photo(*data), nullptr);
    });
}

void GKPlayer::loadPlayersForIdentifiers(const std::vector<std::string>& identifiers, PlayersHandler handler)
{
    gamekit::Record(Kind::Players, gamekit::Joined(identifiers));
    const Fault fault = gamekit::FaultOf(Kind::Players);
    std::vector<std::shared_ptr<GKPlayer>> players;
    {
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        // The map points into the scenario's player list, so it must not outlive this lock. If two
        // players share an id, emplace keeps the first.
        std::unordered_map<std::string, const gamekit::PlayerData*> known;
        for (const gamekit::PlayerData& p : gamekit::TheScenario().players)
            if (p.playerID)
                known.emplace(*p.playerID, &p);
        // The answer follows the order asked for and leaves out unknown ids: with A and B known,
        // {B, X, A} gives B, A. An id asked for twice gives two separate objects.
        for (const std::string& id : identifiers)
            if (auto found = known.find(id); found != known.end())
                players.push_back(gamekit::MakePlayer(*found->second));
    }
    // Handlers must tell three outcomes apart: an error with no list, no list and no error, and a
    // list that may be empty. The other list requests answer in the same way.
    gamekit::Complete([handler, fault, players] {
        if (fault == Fault::Error)
            handler(std::nullopt, gamekit::ErrorFor(Kind::Players));
        else if (fault == Fault::Absent)
            handler(std::nullopt, nullptr);
        else
            handler(players, nullptr);
    });
}

// Returns the same object each time, so the signed-in flag lasts between calls. The id and alias
// are refreshed from the scenario here, so a change to them shows only after the next call.
std::shared_ptr<GKLocalPlayer> GKLocalPlayer::localPlayer()
{
    static auto* player = new std::shared_ptr<GKLocalPlayer>(std::make_shared<GKLocalPlayer>());
    std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
    (*player)->playerID = gamekit::TheScenario().local.playerID;
    (*player)->alias = gamekit::TheScenario().local.alias;
    return *player;
}

bool GKLocalPlayer::isUnderage() const
{
    std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
    return gamekit::TheScenario().underage;
}

void GKLocalPlayer::authenticateWithCompletionHandler(ErrorHandler handler)
{
    gamekit::Record(Kind::Authenticate);
    const Fault fault = gamekit::FaultOf(Kind::Authenticate);
    bool accepts;
    {
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        // Sign-in needs both a willing scenario and no fault of any kind.
        accepts = gamekit::TheScenario().acceptsSignIn && fault == Fault::None;
    }
    // Keeps the player alive while the completion waits. It needs an object already owned by a
    // shared_ptr, as the one from localPlayer() is.
    std::shared_ptr<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
    gamekit::Complete([self, handler, accepts, fault] {
        // Set before the handler runs, so the handler sees the new state. A failed attempt also
        // clears an earlier sign-in.
        GameKitAccess::SetAuthenticated(*self, accepts);
        // A null error does not prove success: if the scenario refuses sign-in without an Error
        // fault, the flag is false and the error is null. Handlers must check the flag.
        handler(accepts || fault != Fault::Error ? nullptr : gamekit::ErrorFor(Kind::Authenticate));
    });
}

void GKLocalPlayer::loadFriendsWithCompletionHandler(IdentifiersHandler handler)
{
    gamekit::Record(Kind::Friends);
    const Fault fault = gamekit::FaultOf(Kind::Friends);
    std::vector<std::string> friends;
    {
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        friends = gamekit::TheScenario().friends;
    }
    gamekit::Complete([handler, fault, friends] {
        if (fault == Fault::Error)
            handler(std::nullopt, gamekit::ErrorFor(Kind::Friends));
        else if (fault == Fault::Absent)
            handler(std::nullopt, nullptr);
        else
            handler(friends, nullptr);
    });
}

// ---- achievements --------------------------------------------------------------------------

void GKAchievementDescription::loadImageWithCompletionHandler(ImageHandler handler) const
{
    gamekit::Record(Kind::DescriptionImage, identifier.value_or(""));
    const Fault fault = gamekit::FaultOf(Kind::DescriptionImage);
    gamekit::Complete([handler, fault] {
        if (fault == Fault::Error)
            handler(nullptr, gamekit::ErrorFor(Kind::DescriptionImage));
        else if (fault == Fault::Absent)
            handler(nullptr, nullptr);
        else
        {
            // The image does not depend on the achievement: each description gets a 16 by 16
            // square in the default colour.
            gamekit::PlayerData look;
            look.photoSize = 16;
            handler(gamekit::Photo(look), nullptr);
        }
    });
}

void GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(DescriptionsHandler handler)
{
    gamekit::Record(Kind::Descriptions);
    const Fault fault = gamekit::FaultOf(Kind::Descriptions);
    std::vector<std::shared_ptr<GKAchievementDescription>> descriptions;
    {
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        // Copies the list but shares its objects, so the handler receives the scenario's own
        // descriptions, unlike loadAchievementsWithCompletionHandler, which copies each one.
        descriptions = gamekit::TheScenario().descriptions;
    }
    gamekit::Complete([handler, fault, descriptions] {
        if (fault == Fault::Error)
            handler(std::nullopt, gamekit::ErrorFor(Kind::Descriptions));
        else if (fault == Fault::Absent)
            handler(std::nullopt, nullptr);
        else
            handler(descriptions, nullptr);
    });
}

// The new achievement is unknown to the scenario until a report of it succeeds.
std::shared_ptr<GKAchievement> GKAchievement::initWithIdentifier(const std::string& identifier)
{
    auto achievement = std::make_shared<GKAchievement>();
    achievement->identifier = identifier;
    return achievement;
}

std::string GKAchievement::lastReportedDateDescription() const
{
    return gamekit::DateText(lastReportedDate);
}

void GKAchievement::reportAchievementWithCompletionHandler(ErrorHandler handler)
{
    char percent[32];
    // %g drops trailing zeros, so 50.0 for "a" with a banner is recorded as "a 50 banner".
    std::snprintf(percent, sizeof percent, "%g", percentComplete);
    gamekit::Record(Kind::ReportAchievement,
                    identifier.value_or("") + " " + percent + (showsCompletionBanner ? " banner" : ""));
    const Fault fault = gamekit::FaultOf(Kind::ReportAchievement);
    std::shared_ptr<GKAchievement> self = std::static_pointer_cast<GKAchievement>(shared_from_this());
    gamekit::Complete([self, handler, fault] {
        // Any fault, Absent included, becomes an error here, since the handler has no other result
        // to receive.
        if (fault != Fault::None)
        {
            handler(gamekit::ErrorFor(Kind::ReportAchievement));
            return;
        }
        // The service keeps what was reported: a later load answers it.
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        gamekit::Scenario& s = gamekit::TheScenario();
        self->lastReportedDate = s.now;
        auto stored = std::find_if(s.achievements.begin(), s.achievements.end(),
                                   [&](const auto& a) { return a->identifier == self->identifier; });
        // The first report stores the caller's own object, so reporting it again finds that same
        // object and has nothing to merge. A different object with the same identifier can only
        // raise the progress: 80 stored and 50 reported stays 80, but the date still moves on.
        if (stored == s.achievements.end())
            s.achievements.push_back(self);
        else if (stored->get() != self.get())
        {
            (*stored)->percentComplete = std::max((*stored)->percentComplete, self->percentComplete);
            (*stored)->lastReportedDate = s.now;
        }
        handler(nullptr);
    });
}

void GKAchievement::loadAchievementsWithCompletionHandler(AchievementsHandler handler)
{
    gamekit::Record(Kind::Achievements);
    const Fault fault = gamekit::FaultOf(Kind::Achievements);
    std::vector<std::shared_ptr<GKAchievement>> copies;
    {
        // The answer holds objects of its own, as a fresh load does.
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        // Copied when the request is made, so a report that completes later is not in this answer.
        // Changing a copy does not touch the stored achievement until the copy is reported.
        for (const auto& a : gamekit::TheScenario().achievements)
            copies.push_back(std::make_shared<GKAchievement>(*a));
    }
    gamekit::Complete([handler, fault, copies] {
        if (fault == Fault::Error)
            handler(std::nullopt, gamekit::ErrorFor(Kind::Achievements));
        else if (fault == Fault::Absent)
            handler(std::nullopt, nullptr);
        else
            handler(copies, nullptr);
    });
}

void GKAchievement::resetAchievementsWithCompletionHandler(ErrorHandler handler)
{
    gamekit::Record(Kind::ResetAchievements);
    const Fault fault = gamekit::FaultOf(Kind::ResetAchievements);
    gamekit::Complete([handler, fault] {
        if (fault != Fault::None)
        {
            handler(gamekit::ErrorFor(Kind::ResetAchievements));
            return;
        }
        {
            // The list is cleared when the completion runs, so a held reset leaves the
            // achievements in place until then. The inner scope frees the lock before the handler
            // is called.
            std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
            gamekit::TheScenario().achievements.clear();
        }
        handler(nullptr);
    });
}

// ---- scores and leaderboards ---------------------------------------------------------------

std::shared_ptr<GKScore> GKScore::initWithCategory(const std::string& category)
{
    auto score = std::make_shared<GKScore>();
    score->category = category;
    return score;
}

std::string GKScore::dateDescription() const
{
    return gamekit::DateText(date);
}

// The score goes only into the request record; the scenario's boards do not change, so a later
// load does not show it. The closure uses nothing of the score, so it need not keep it alive.
void GKScore::reportScoreWithCompletionHandler(ErrorHandler handler)
{
    gamekit::Record(Kind::ReportScore, category.value_or("") + " " + std::to_string(value));
    const Fault fault = gamekit::FaultOf(Kind::ReportScore);
    gamekit::Complete(
        [handler, fault] { handler(fault != Fault::None ? gamekit::ErrorFor(Kind::ReportScore) : nullptr); });
}

std::shared_ptr<GKLeaderboard> GKLeaderboard::initWithPlayerIDs(const std::vector<std::string>& playerIDs)
{
    auto board = std::make_shared<GKLeaderboard>();
    board->playerIDs = playerIDs;
    return board;
}

void GKLeaderboard::loadScoresWithCompletionHandler(ScoresHandler handler)
{
    // The scopes and the range serve only the record. The answer holds all the scores the scenario
    // lists for the category, in their order there.
    gamekit::Record(Kind::LoadScores, category.value_or("") + " " + std::to_string(timeScope) + " " +
                                          std::to_string(playerScope) + " " + std::to_string(range.location) + " " +
                                          std::to_string(range.length));
    const Fault fault = gamekit::FaultOf(Kind::LoadScores);
    std::optional<gamekit::BoardData> board;
    {
        std::lock_guard<std::recursive_mutex> lock(gamekit::Mutex());
        auto found = gamekit::TheScenario().boards.find(category.value_or(""));
        if (found != gamekit::TheScenario().boards.end())
            board = found->second;
    }
    // Must come before Complete: with immediate delivery the completion clears the flag inside
    // that call, and setting it afterwards would leave the board loading for good.
    GameKitAccess::SetLoading(*this, true);
    std::shared_ptr<GKLeaderboard> self = std::static_pointer_cast<GKLeaderboard>(shared_from_this());
    gamekit::Complete([self, handler, fault, board] {
        // Cleared first, on every outcome, so a handler already sees the board idle and may start
        // another load.
        GameKitAccess::SetLoading(*self, false);
        if (fault == Fault::Error)
        {
            handler(std::nullopt, gamekit::ErrorFor(Kind::LoadScores));
            return;
        }
        // A category without a board is answered like an absent result. On this path and the error
        // path, the local score, range and title keep the values of an earlier load.
        if (fault == Fault::Absent || !board)
        {
            handler(std::nullopt, nullptr);
            return;
        }
        // Builds a score from the scenario's data, with the category the board has when the
        // completion runs.
        auto toScore = [&](const gamekit::ScoreData& d) {
            auto score = GKScore::initWithCategory(self->category.value_or(""));
            score->playerID = d.playerID;
            score->value = d.value;
            score->date = d.date;
            score->formattedValue = d.formattedValue;
            score->rank = d.rank;
            return score;
        };
        std::vector<std::shared_ptr<GKScore>> scores;
        for (const gamekit::ScoreData& d : board->scores)
            scores.push_back(toScore(d));
        // A board without a local score resets this to null, so one from an earlier load does not
        // linger. All three fields are set before the handler, which may read them.
        self->localPlayerScore = board->localPlayerScore ? toScore(*board->localPlayerScore) : nullptr;
        self->maxRange = board->maxRange;
        self->title = board->title;
        handler(scores, nullptr);
    });
}

// ---- screens -------------------------------------------------------------------------------

void GKAchievementViewController::viewDidLoad()
{
    // Loading the view is what makes this the screen that PresentedScreen and FinishScreen act on;
    // the newest one replaces the one before. The screen must be owned by a shared_ptr by then.
    gamekit::NoteScreen(std::static_pointer_cast<UIViewController>(shared_from_this()));
}

void GKLeaderboardViewController::viewDidLoad()
{
    gamekit::NoteScreen(std::static_pointer_cast<UIViewController>(shared_from_this()));
}

// The framework's classes exist from the start, found by name once the bundle is loaded.
KESTO_REGISTER_CLASS(GKPlayer);
KESTO_REGISTER_CLASS(GKLocalPlayer);
KESTO_REGISTER_CLASS(GKAchievementDescription);
KESTO_REGISTER_CLASS(GKAchievement);
KESTO_REGISTER_CLASS(GKScore);
KESTO_REGISTER_CLASS(GKLeaderboard);
KESTO_REGISTER_CLASS(GKAchievementViewController);
KESTO_REGISTER_CLASS(GKLeaderboardViewController);
