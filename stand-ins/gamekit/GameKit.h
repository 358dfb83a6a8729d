#pragma once
// GameKit as the Game Center bridge uses it: the eight classes of the "GameKit" framework bundle
// (found by name once the bundle is loaded, which the device profile allows unless it names the
// framework absent): the local player and other players with their photos, achievement
// descriptions with their images, achievements and their reports, scores and leaderboards, and
// the two screens, presented over a view controller and finished by the scenario.
//
// Nothing leaves the machine: the scenario (gamekit::Scenario) holds the local data, accepts or
// declines the sign-in, runs completion handlers inline, on the main queue or on threads of its
// own in the order a test sets, fails the requests of a kind on demand, and records every
// request. Texts the platform may lack are optional.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/UIKit.h"

using NSErrorPtr = std::shared_ptr<NSError>;
using UIImagePtr = std::shared_ptr<UIImage>;
using OptionalText = std::optional<std::string>;

class GKPlayer : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GKPlayer, objc::Object, "GameKit")
public:
    using PhotoHandler = std::function<void(UIImagePtr photo, NSErrorPtr error)>;
    using PlayersHandler =
        std::function<void(std::optional<std::vector<std::shared_ptr<GKPlayer>>> players, NSErrorPtr error)>;

    OptionalText playerID;
    OptionalText alias;
    bool isFriend = false;

    // Size 0 is the small photo.
    void loadPhotoForSize(int size, PhotoHandler handler) const;
    static void loadPlayersForIdentifiers(const std::vector<std::string>& identifiers, PlayersHandler handler);

private:
    friend struct GameKitAccess;
    // The photo's side and colour, from the scenario's player when the service made this one.
    int m_PhotoSide = 0;
    uint8_t m_PhotoColour[4] = {0, 0, 0, 0};
};

class GKLocalPlayer : public GKPlayer
{
    KESTO_OBJC_CLASS_IN(GKLocalPlayer, GKPlayer, "GameKit")
public:
    using ErrorHandler = std::function<void(NSErrorPtr error)>;
    using IdentifiersHandler = std::function<void(std::optional<std::vector<std::string>> ids, NSErrorPtr error)>;

    static std::shared_ptr<GKLocalPlayer> localPlayer();
    bool isAuthenticated() const { return m_Authenticated; }
    bool isUnderage() const;
    void authenticateWithCompletionHandler(ErrorHandler handler);
    void loadFriendsWithCompletionHandler(IdentifiersHandler handler);

private:
    friend struct GameKitAccess;
    bool m_Authenticated = false;
};

class GKAchievementDescription : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GKAchievementDescription, objc::Object, "GameKit")
public:
    using ImageHandler = std::function<void(UIImagePtr image, NSErrorPtr error)>;
    using DescriptionsHandler = std::function<void(
        std::optional<std::vector<std::shared_ptr<GKAchievementDescription>>> descriptions, NSErrorPtr error)>;

    OptionalText identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;

    void loadImageWithCompletionHandler(ImageHandler handler) const;
    static void loadAchievementDescriptionsWithCompletionHandler(DescriptionsHandler handler);
};

class GKAchievement : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GKAchievement, objc::Object, "GameKit")
public:
    using ErrorHandler = std::function<void(NSErrorPtr error)>;
    using AchievementsHandler =
        std::function<void(std::optional<std::vector<std::shared_ptr<GKAchievement>>> achievements, NSErrorPtr error)>;

    static std::shared_ptr<GKAchievement> initWithIdentifier(const std::string& identifier);
    OptionalText identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    double lastReportedDate = 0.0; // seconds since 1970-01-01
    bool showsCompletionBanner = false;
    bool completed() const { return percentComplete >= 100.0; }
    // "<date in seconds>", the date's description the bridge logs.
    std::string lastReportedDateDescription() const;

    void reportAchievementWithCompletionHandler(ErrorHandler handler);
    static void loadAchievementsWithCompletionHandler(AchievementsHandler handler);
    static void resetAchievementsWithCompletionHandler(ErrorHandler handler);
};

class GKScore : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GKScore, objc::Object, "GameKit")
public:
    using ErrorHandler = std::function<void(NSErrorPtr error)>;

    static std::shared_ptr<GKScore> initWithCategory(const std::string& category);
    OptionalText category;
    int64_t value = 0;
    double date = 0.0; // seconds since 1970-01-01
    OptionalText formattedValue;
    OptionalText playerID;
    long rank = 0;
    std::string dateDescription() const;

    void reportScoreWithCompletionHandler(ErrorHandler handler);
};

struct NSRange
{
    unsigned long location = 1, length = 25;
};

class GKLeaderboard : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GKLeaderboard, objc::Object, "GameKit")
public:
    using ScoresHandler =
        std::function<void(std::optional<std::vector<std::shared_ptr<GKScore>>> scores, NSErrorPtr error)>;

    static std::shared_ptr<GKLeaderboard> initWithPlayerIDs(const std::vector<std::string>& playerIDs);
    OptionalText category;
    int timeScope = 2;
    int playerScope = 0;
    NSRange range;
    std::vector<std::string> playerIDs;
    // Known after a load: the local player's score (null without), the board's range and title.
    std::shared_ptr<GKScore> localPlayerScore;
    unsigned long maxRange = 0;
    OptionalText title;
    bool isLoading() const { return m_Loading; }

    void loadScoresWithCompletionHandler(ScoresHandler handler);

private:
    friend struct GameKitAccess;
    bool m_Loading = false;
};

class GKAchievementViewController;
class GKLeaderboardViewController;
class GKAchievementViewControllerDelegate
{
public:
    virtual ~GKAchievementViewControllerDelegate() = default;
    virtual void achievementViewControllerDidFinish(GKAchievementViewController* controller) = 0;
};
class GKLeaderboardViewControllerDelegate
{
public:
    virtual ~GKLeaderboardViewControllerDelegate() = default;
    virtual void leaderboardViewControllerDidFinish(GKLeaderboardViewController* controller) = 0;
};

class GKAchievementViewController : public UIViewController
{
    KESTO_OBJC_CLASS_IN(GKAchievementViewController, UIViewController, "GameKit")
public:
    GKAchievementViewControllerDelegate* achievementDelegate = nullptr;
    // Shown: the scenario's screen to finish.
    void viewDidLoad() override;
};

class GKLeaderboardViewController : public UIViewController
{
    KESTO_OBJC_CLASS_IN(GKLeaderboardViewController, UIViewController, "GameKit")
public:
    GKLeaderboardViewControllerDelegate* leaderboardDelegate = nullptr;
    OptionalText category;
    int timeScope = 2;
    void viewDidLoad() override;
};

namespace gamekit
{
// How completion handlers run.
enum class Delivery
{
    Inline,    // within the request
    MainQueue, // on the main dispatch queue, when the run loop next runs it
    Threads,   // held until CompleteOnThreads, then each on a thread of its own
};

// The request kinds, each with its fault mode.
enum class Kind
{
    Authenticate,
    Photo,
    Friends,
    Players,
    Descriptions,
    DescriptionImage,
    Achievements,
    ReportAchievement,
    ResetAchievements,
    ReportScore,
    LoadScores,
};
enum class Fault
{
    None,
    Error,  // an error, and no result
    Absent, // no error, and no result
};

struct PlayerData
{
    OptionalText playerID, alias;
    bool isFriend = false;
    // The photo's size in pixels and colour (RGBA).
    int photoSize = 8;
    uint8_t photoColour[4] = {40, 160, 90, 255};
};

struct ScoreData
{
    OptionalText playerID;
    int64_t value = 0;
    double date = 0.0;
    OptionalText formattedValue;
    long rank = 0;
};

struct BoardData
{
    std::vector<ScoreData> scores;
    std::optional<ScoreData> localPlayerScore;
    unsigned long maxRange = 0;
    OptionalText title;
};

struct Request
{
    Kind kind;
    std::string detail; // the identifiers, category or value the request named
};

struct Scenario
{
    PlayerData local{std::string("G:1000"), std::string("Kesto Keeper")};
    bool underage = false;
    bool acceptsSignIn = true;
    // Players known by id, and the local player's friends (their ids, in order).
    std::vector<PlayerData> players;
    std::vector<std::string> friends;
    std::vector<std::shared_ptr<GKAchievementDescription>> descriptions;
    std::vector<std::shared_ptr<GKAchievement>> achievements;
    std::map<std::string, BoardData> boards; // by category
    Delivery delivery = Delivery::Inline;
    std::map<Kind, Fault> faults;
    // The date a report stamps (seconds since 1970-01-01).
    double now = 1700000000.0;
};

// The scenario in force; a test changes it before its requests.
Scenario& CurrentScenario();
// Every request since the last reset, in order.
std::vector<Request> Requests();
// Completions held for Delivery::Threads.
size_t HeldCompletions();
// Runs the held completions (those held when called), each on a thread of its own, one after the
// other, in `order` (positions in the held list; empty: as held); completions those queue are held
// for the next call. Answers how many ran.
size_t CompleteOnThreads(const std::vector<size_t>& order = {});
// CompleteOnThreads until nothing is held.
size_t CompleteAllOnThreads();
// The screen presented last (null when none shows) and its finish, as the player would close it.
UIViewController* PresentedScreen();
void FinishScreen();
// The local player signs out (the scenario stays).
void SignOut();
// A fresh scenario: signed out, nothing recorded or held, no screen.
void ResetForTests();
// Registers the eight classes (the shell's built-in classes do this for GameKit too).
void RegisterGameKitClasses();
} // namespace gamekit
