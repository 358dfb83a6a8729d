// The road to a match in the running player (engine side).
#include "tests/Acceptance/FullMatchRoad.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/dbmanager/DBManager.h"
#include "game/login/LoginScreen.h"
#include "game/login/screen/LoginManager.h"
#include "game/login/loading/Loading.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/states/BattleState.h"
#include "game/network/NetworkManager.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/core/OptionManager.h"
#include "game/core/TutorialService.h"
#include "game/player/CashPriceManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/behaviours/Behaviours.h" // AsyncOperation
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldPlayers.h"
#include "tools/servers/CommerceWorld.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/AccountAnswers.h"
#include "tools/servers/CardWorld.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/SpecialMatchWorld.h"
#include "tools/servers/FrameDigest.h"
#include "tools/servers/WorldDatabase.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Messages.gen.h" // SC_RecallInfo
#include "tests/Support/WorldAddress.h"

namespace fullmatchroad
{
namespace
{
namespace fixture = content::matchfixture;

// A person's taps come this far apart (virtual seconds), and a box or popup is tapped once it has
// stood this long (its scale-in or slide over).
constexpr double kTapSeconds = 0.5;
// What a pass of the login and of the battle's loading waits (wall time) before it runs: far more
// than a loopback answer or a small file read takes, also with two players side by side on a busy
// machine.
constexpr int kAnswerMilliseconds = 100;
// The loading thread's work of one pass, waited for at most this long (wall time).
constexpr double kSettleSeconds = 30.0;
// The loading scene holds the level at this progress until it lets it activate.
constexpr float kLoadHeld = 0.9f;

template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

bool Present(BraskClass* klass)
{
    return KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOfClass(klass)) != nullptr;
}

game::MsgBoxYNBehaviour* ShownNotice()
{
    game::MsgBoxYNBehaviour* notice = Find<game::MsgBoxYNBehaviour>();
    return notice != nullptr && notice->IsShown() ? notice : nullptr;
}

// When a person taps a control that comes and goes: once it has stood kTapSeconds, and again
// each kTapSeconds it stays.
class TapPace
{
public:
    // Whether a tap is due now, the control shown or not.
    bool Due(bool shown)
    {
        const double now = KestoEngine::Time::get_time();
        if (!shown)
        {
            m_Since = -1.0;
            return false;
        }
        if (m_Since < 0.0)
            m_Since = now;
        if (now - m_Since < kTapSeconds || now - m_Last < kTapSeconds)
            return false;
        m_Last = now;
        return true;
    }

private:
    double m_Since = -1.0;
    double m_Last = -kTapSeconds;
};

bool LoggedIn()
{
    game::NetworkManager* network = game::NetworkManager::get_Instance();
    return network != nullptr && network->IsConnected() && network->get_IsFormalLogined() &&
           network->GetWaitResponseMsgListCount() == 0;
}

std::vector<game::InvenCard*> HeldTeam()
{
    std::vector<game::InvenCard*> cards;
    for (int32_t handle = 1; handle <= fixture::kCardCount; ++handle)
        cards.push_back(game::PlayerState::Instance().inventory.GetCard(handle));
    return cards;
}

// Waits until the level the loading scene asked for has been read on the loading thread as far as
// it goes before its activation, so that the pass that activates it is the same on any machine.
// The loading scene's other waits (pictures, unloads) move with the passes themselves.
void SettleTheLoadingThread()
{
    game::Loading* loading = Find<game::Loading>();
    KestoEngine::AsyncOperation* level = loading != nullptr ? loading->m_AsyncLoad.Get() : nullptr;
    if (level == nullptr)
        return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleSeconds);
    while (level->get_progress() < kLoadHeld && !level->get_isDone() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
// The server's present time (the loopback game server's clock, DateTime.Now of this process) and
// a start text of the same moment.
struct ServerNow
{
    System::DateTime at;
    std::string text;
};
ServerNow TheServersNow()
{
    ServerNow now{System::DateTime::get_Now(), {}};
    char text[20];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.at.get_Year(), now.at.get_Month(),
                  now.at.get_Day(), now.at.get_Hour(), now.at.get_Minute(), now.at.get_Second());
    now.text = text;
    return now;
}

void PutInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// The first of the lobby's boxes of those names that stands shown; null when none does.
KestoEngine::ZedaDurerurod* ShownLobbyBox(std::initializer_list<const char*> names)
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    for (const char* name : names)
    {
        KestoEngine::ZedaDurerurod* box = lobby != nullptr ? lobby->GetScreen(name) : nullptr;
        if (brask::IsAlive(box) && brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeInHierarchy())
            return box;
    }
    return nullptr;
}

} // namespace

bool LaunchOnTheLoopbackWorld(const std::string& infoJson)
{
    const nlohmann::json settings = nlohmann::json::parse(infoJson, nullptr, false);
    if (!settings.is_object())
        return false;
    accept::DeviceOptions device;
    device.gameScenes = true;
    for (const auto& [key, value] : settings.items())
        if (value.is_string())
            device.infoTexts.emplace_back(key, value.get<std::string>());
        else
            device.infoJson.emplace_back(key, value.dump());
    return accept::LaunchPlayer(device);
}

bool LaunchFromTheSettingsFile(const std::string& home, const std::string& infoPath)
{
    ::setenv("KESTO_HOME", home.c_str(), 1);
    std::ifstream file(infoPath, std::ios::binary);
    std::stringstream info;
    info << file.rdbuf();
    return LaunchOnTheLoopbackWorld(info.str());
}

bool StartAndLogInToTheLobby(const std::string& home, const std::string& infoPath, double roadSeconds,
                             double loginSeconds, std::string& failure, bool keepThePackageBox)
{
    if (!LaunchFromTheSettingsFile(home, infoPath))
        failure = "the player did not start";
    else if (!ReachTheLoginScene(roadSeconds))
        failure = "the road never reached the login scene with its tables:\n" + RoadLines();
    else if (!LogInToTheLobby(loginSeconds))
        failure = "the login never reached the lobby with the fixture's cards:\n" + RoadLines();
    else if (!keepThePackageBox && !CloseTheDaysCalendar(kCalendarCloseSeconds))
        failure = "the package box or the day's calendar stayed over the lobby:\n" + RoadLines();
    else
        return true;
    return false;
}

bool ReachTheLoginScene(double seconds)
{
    // A first start asks before it downloads the packs: a person taps its yes button.
    TapPace pace;
    return accept::RunPassesUntil(
        [&] {
            game::MsgBoxYNBehaviour* prompt = ShownNotice();
            const bool asked = prompt != nullptr && prompt->get_TitleID() != nullptr &&
                               prompt->get_TitleID()->ToUTF8() == "ui_wifi_title";
            if (pace.Due(asked))
                screenaccept::Tap(screenaccept::Child(prompt, "BtnYes"));
            game::DBManager* tables = game::DBManager::get_Instance();
            return game::LoginScreen::Exists() && tables != nullptr && tables->get_IsLoaded();
        },
        seconds);
}

bool LogInToTheLobby(double seconds)
{
    // As a person logs in as a guest: the guest button (or, once the platform's guest is logged in,
    // the tap on the screen that stands in its place), and "guest" again, the question's first
    // button, when the login asks whether to stay a guest. The login scene then logs in to the game
    // server itself, shows the event page and goes on to the lobby. A tap comes as soon as a control
    // stands, then at most one each kTapSeconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    double lastTap = -kTapSeconds;
    for (;;)
    {
        game::LoginManager* login = game::LoginManager::get_Instance();
        const double now = KestoEngine::Time::get_time();
        if (login != nullptr && !login->get_IsSendLoginMsg() && now - lastTap >= kTapSeconds)
        {
            game::MsgBox2BtnBehaviour* question = login->m_dovraBtnBox.Get();
            KestoEngine::Transform* control = nullptr;
            if (question != nullptr && question->IsShown())
                control = screenaccept::Child(question, "Btn1st");
            else if (screenaccept::Shown(login->m_LoginBtns.Get()))
                control = screenaccept::Child(login->m_LoginBtns.Get(), "BtnGuest");
            else if (screenaccept::Shown(login->m_ScreenBtnObj.Get()))
                control = login->m_ScreenBtnObj->get_transform();
            if (control != nullptr && screenaccept::Tap(control))
                lastTap = now;
        }
        if (Present(game::MenuMain::StaticClass()) && LoggedIn())
        {
            bool held = true;
            for (game::InvenCard* card : HeldTeam())
                held = held && card != nullptr;
            if (held)
                return true;
        }
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        // The platform's and the game server's answers come on other threads: each pass waits
        // long enough for a loopback answer to be in, so that the pass it is taken at does not
        // depend on how fast the machine is.
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerMilliseconds));
        if (!accept::RunPasses(1))
            return false;
    }
}

bool CloseThePackageBox(double seconds)
{
    // The lobby, arriving past the tutorial (not on the review server), opens the first package box
    // the shop state finds due; the box's sub-scene comes in a few passes later and, once open, the
    // box stops any other from being due.
    const auto due = [] {
        const bool pastTheTutorial =
            game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial == game::TutorialService::kFinishedStep;
        game::OptionManager* options = game::OptionManager::get_Instance();
        return pastTheTutorial && !(brask::IsAlive(options) && options->get_IsReviewServer()) &&
               game::CashPriceManager::Instance().get_IsNeedPackagePopupOpen();
    };
    const auto shown = [] {
        return ShownLobbyBox({"MsgBox1YearPackage", "MsgBoxMonthlyPackage", "MsgBoxBonusPackage"});
    };
    // Its close button, tapped as a person taps it once the box stands.
    TapPace pace;
    return accept::RunPassesUntil(
        [&] {
            KestoEngine::ZedaDurerurod* box = shown();
            if (pace.Due(box != nullptr))
                if (KestoEngine::Transform* close = lobbytaps::Descendant(box, "BtnClose"))
                    screenaccept::Tap(close);
            return box == nullptr && !due();
        },
        seconds);
}

bool CloseTheOfferAfterAMatch(double seconds)
{
    // Back from a match the lobby opens a package box when one is due, else asks the game server for
    // the match's offer and opens the daily box it names; each is closed as a person closes it (the
    // daily box asks first: its question's yes). Done once nothing stands, nothing is asked and no
    // box comes for a second of passes.
    constexpr int kQuietPasses = 30;
    const auto shown = [] {
        return ShownLobbyBox(
            {"MsgBoxDailyPackage", "MsgBox1YearPackage", "MsgBoxMonthlyPackage", "MsgBoxBonusPackage"});
    };
    TapPace pace;
    int quiet = 0;
    return accept::RunPassesUntil(
        [&] {
            KestoEngine::ZedaDurerurod* box = shown();
            if (pace.Due(box != nullptr))
            {
                KestoEngine::Transform* yes = lobbytaps::ShownDescendant(box, "BtnYes");
                screenaccept::Tap(yes != nullptr ? yes : lobbytaps::ShownDescendant(box, "BtnClose"));
            }
            game::NetworkManager* network = game::NetworkManager::get_Instance();
            const bool asking = network != nullptr && network->GetWaitResponseMsgListCount() != 0;
            quiet = box == nullptr && !asking ? quiet + 1 : 0;
            return quiet >= kQuietPasses;
        },
        seconds);
}

bool CloseTheDaysCalendar(double seconds)
{
    // The package box comes over the calendar (hiding it while it stands): closed first.
    if (!CloseThePackageBox(seconds))
        return false;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    game::DailyEventPopup* daily = brask::IsAlive(menu) ? menu->m_DailyEventPopup.Get() : nullptr;
    auto shown = [&] {
        return brask::IsAlive(daily) && brask::Ref<KestoEngine::GameObject>(daily->get_gameObject())->get_activeSelf();
    };
    if (!shown())
        return true;
    // Its close button, tapped as a person taps it once the calendar stands.
    KestoEngine::Transform* close = lobbytaps::Descendant(daily, "BtnClose");
    if (close == nullptr)
        return false;
    TapPace pace;
    return accept::RunPassesUntil(
        [&] {
            if (pace.Due(shown()))
                screenaccept::Tap(close);
            return !shown();
        },
        seconds);
}

game::MenuMain* OpenTheLobby(const std::string& home, const std::string& infoPath, double roadSeconds,
                             double loginSeconds, std::string& failure)
{
    if (!StartAndLogInToTheLobby(home, infoPath, roadSeconds, loginSeconds, failure))
        return nullptr;
    // The day's attendance calendar the lobby opened at its arrival, closed as a player closes it.
    if (!CloseTheDaysCalendar(kCalendarCloseSeconds))
    {
        failure = "the day's calendar stayed over the lobby";
        return nullptr;
    }
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
    {
        failure = "the lobby has no menu";
        return nullptr;
    }
    return menu;
}

bool RunUntilTime(double time)
{
    if (KestoEngine::Time::get_time() > time)
        return false;
    while (KestoEngine::Time::get_time() < time)
        if (!accept::RunPasses(1))
            return false;
    return true;
}

bool FillTheFixturesBattle()
{
    game::Match* match = game::DBManager::get_Instance()->GetGameMatch(fixture::kMatchId);
    return match != nullptr && fixture::FillBattleInfo(HeldTeam(), match);
}

bool LoadTheBattle(double seconds)
{
    // A load from a running "Battle" passes through the loading scene: the old scene's manager
    // leaves before the new one comes.
    bool left = !Present(game::BattleSceneManager::StaticClass());
    game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::BATTLE);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!left || !Present(game::BattleSceneManager::StaticClass()) || !Present(game::BattleState::StaticClass()))
    {
        left = left || !Present(game::BattleSceneManager::StaticClass());
        SettleTheLoadingThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerMilliseconds));
        if (!accept::RunPasses(1) || std::chrono::steady_clock::now() > giveUp)
            return false;
    }
    return true;
}

std::string RoadLines()
{
    std::string text;
    for (const std::string& line : accept::JournalLines())
        for (const char* start : {"Road ", "Notice", "Loading scene", "Error", "error", "Exception", "Pack "})
            if (line.find(start) != std::string::npos)
            {
                text += line + "\n";
                break;
            }
    return text;
}

LoopbackWorld::LoopbackWorld(const std::string& suite) : m_Folder(testfolders::SuitePath(suite))
{
    Start({"--no-game-server"});
}

LoopbackWorld::LoopbackWorld(const std::string& suite, const GameWorld& game) : m_Folder(testfolders::SuitePath(suite))
{
    // A new world each time: a database an earlier world of the suite left is resumed as it stands,
    // without the account's options.
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(DatabasePath() + suffix, ignored);
    std::vector<std::string> options = {"--account-db", DatabasePath()};
    options.insert(options.end(), game.options.begin(), game.options.end());
    Start(options);
}

void LoopbackWorld::Start(const std::vector<std::string>& options)
{
    std::filesystem::create_directories(m_Folder);
    m_Content = std::make_unique<ContentServerProcess>(KESTO_CONTENT_SERVER, m_Folder + "/content-server.log", options);
    // A program that cannot hold the world's address ends with its error line, before the gateway's
    // lines: no settings, and the log says why.
    const std::string info = m_Content->Url().empty() ? std::string() : m_Content->InfoJson();
    std::ofstream(InfoPath()) << info;
    m_Ready = !info.empty();
}

std::unique_ptr<servers::WorldDatabase> LoopbackWorld::Rows() const
{
    return servers::WorldDatabase::OpenReadOnly(DatabasePath());
}

std::vector<std::string> HeldCardOptions(const std::vector<std::pair<int64_t, int32_t>>& cards)
{
    std::vector<std::string> options;
    for (const auto& [handle, id] : cards)
        options.insert(options.end(), {"--held-card", std::to_string(handle) + ":" + std::to_string(id)});
    return options;
}

void PrintTo(const LoggedRequest& request, std::ostream* out)
{
    *out << request.bytes << " bytes, digest " << request.digest;
}

LoggedRequest LoggedAs(const std::vector<uint8_t>& frame)
{
    return {frame.size(), servers::FrameDigest(frame)};
}

std::vector<LoggedRequest> LoggedAs(const std::vector<std::vector<uint8_t>>& frames)
{
    std::vector<LoggedRequest> logged;
    for (const std::vector<uint8_t>& frame : frames)
        logged.push_back(LoggedAs(frame));
    return logged;
}

std::vector<LoggedRequest> LoopbackWorld::Requests(uint16_t id) const
{
    const char* name = game::MsgCommandName(id);
    return name != nullptr ? Requests(std::string(name)) : std::vector<LoggedRequest>{};
}

servers::AccountBasics LoopbackWorld::Account() const
{
    const std::unique_ptr<servers::WorldDatabase> db = Rows();
    const std::optional<servers::AccountBasics> account =
        db->Transact([&] { return servers::ReadAccount(*db, servers::kPlayerAccount); });
    if (!account)
        throw servers::DatabaseError(0, "the world's database holds no player account");
    return *account;
}

std::vector<std::pair<std::string, LoggedRequest>> LoopbackWorld::LoggedRequests() const
{
    // "game server: NAME (N bytes)[ fields] digest D" for a request, "game server: answer #K to ..."
    // once it is done.
    constexpr const char* kLine = "game server: ";
    constexpr const char* kAnswer = "game server: answer #";
    constexpr double kAnsweredSeconds = 5.0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kAnsweredSeconds);
    std::vector<std::string> requests;
    for (;;)
    {
        requests.clear();
        size_t answers = 0;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(kAnswer, 0) == 0)
                ++answers;
            else if (line.rfind(kLine, 0) == 0 && line.find(" bytes)") != std::string::npos)
                requests.push_back(line.substr(std::strlen(kLine)));
        if (answers >= requests.size() || std::chrono::steady_clock::now() > giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::vector<std::pair<std::string, LoggedRequest>> logged;
    for (const std::string& request : requests)
    {
        const size_t open = request.find(" (");
        LoggedRequest one;
        one.bytes = std::strtoul(request.c_str() + open + 2, nullptr, 10);
        const size_t digest = request.rfind(" digest ");
        if (digest != std::string::npos)
            one.digest = request.substr(digest + std::strlen(" digest "));
        const size_t close = request.find(" bytes)", open);
        const size_t fieldsAt = close == std::string::npos ? request.size() : close + std::strlen(" bytes)");
        one.fields = request.substr(fieldsAt, (digest == std::string::npos ? request.size() : digest) - fieldsAt);
        logged.emplace_back(request.substr(0, open), one);
    }
    return logged;
}

std::vector<LoggedRequest> LoopbackWorld::Requests(const std::string& name) const
{
    std::vector<LoggedRequest> named;
    for (const auto& [kind, request] : LoggedRequests())
        if (kind == name)
            named.push_back(request);
    return named;
}

std::vector<std::string> LoopbackWorld::RequestNames() const
{
    std::vector<std::string> names;
    for (const auto& logged : LoggedRequests())
        names.push_back(logged.first);
    return names;
}

LoopbackWorld::~LoopbackWorld() = default;

std::string LoopbackWorld::Log() const
{
    return m_Content != nullptr ? m_Content->Log() : std::string();
}

childend::End LoopbackWorld::StopContent()
{
    return m_Content != nullptr ? m_Content->Stop() : childend::End{};
}

bool LoopbackWorld::RunChild(const std::string& test, const std::string& prefix, const std::string& out, double seconds,
                             std::string& log, const std::vector<std::string>& more) const
{
    const std::string home = m_Folder + "/home";
    std::filesystem::create_directories(home);
    std::vector<std::string> environment = {prefix + "_HOME=" + home, prefix + "_INFO=" + InfoPath(),
                                            prefix + "_OUT=" + out};
    environment.insert(environment.end(), more.begin(), more.end());
    return RunChildToItsEnd(test, environment, out, seconds, log);
}

std::unique_ptr<servers::LoopbackGameServer> StartTheGameServer()
{
    // The tutorial step of a player who has finished the tutorial.
    constexpr uint16_t kTutorialDone = 10000;
    auto server =
        std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
    if (!server->Listening())
        return nullptr;
    server->SetPlayerNickName("Kesto");
    server->SetPlayerTutorial(kTutorialDone);
    server->SetHeldCards(fixture::HeldRecords(), {fixture::HeldTeamRecord()});
    // The world's other players, as the content server program makes them.
    servers::PopulateWorld(server->World(), 0);
    servers::ServeTheCommerce(*server);
    servers::ServeTheSocialWorld(*server);
    servers::ServeTheCards(*server);
    servers::ServeTheCharacters(*server);
    servers::ServeTheAccount(*server);
    servers::ServeTheSpecialMatches(*server);
    return server;
}

void AnswerTheNthWith(servers::LoopbackGameServer& server, uint16_t requestId, int nth,
                      std::vector<std::vector<uint8_t>> frames)
{
    servers::LoopbackGameServer::Responder world = server.Answering(requestId);
    auto seen = std::make_shared<int>(0);
    server.Respond(requestId, [world, seen, nth, frames](const servers::GameFrame& request) {
        return ++*seen == nth || world == nullptr ? frames : world(request);
    });
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::vector<uint8_t>> ReceivedFrames(const servers::LoopbackGameServer& server, uint16_t id)
{
    std::vector<std::vector<uint8_t>> frames;
    for (const servers::GameFrame& f : server.Received())
        if (f.id == id)
            frames.emplace_back(f.bytes.begin(), f.bytes.end());
    return frames;
}

std::array<int, 3> Rgb(const std::string& line)
{
    std::array<int, 3> rgb{-1, -1, -1};
    std::istringstream(line) >> rgb[0] >> rgb[1] >> rgb[2];
    return rgb;
}

// The sanitized builds run the child's player several times slower: its time is stretched as
// their CTest time-outs are (cmake/Kesto.cmake).
#if defined(__SANITIZE_THREAD__)
constexpr double kChildTimeStretch = 4.0;
#elif defined(__SANITIZE_ADDRESS__)
constexpr double kChildTimeStretch = 3.0;
#else
constexpr double kChildTimeStretch = 1.0;
#endif

bool RunChildToItsEnd(const std::string& test, const std::vector<std::string>& environment, const std::string& out,
                      double seconds, std::string& log)
{
    accept::ChildTestProcess process(test.c_str(), environment, out + "/child.log");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * kChildTimeStretch);
    while (process.Started() && process.Running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool ended = process.Started() && !process.Running();
    log = process.Log();
    // A crash cuts the log off: say so, or its last line reads like the child's end.
    if (ended && process.Signal() != 0)
        log += "\n[the child was stopped by signal " + std::to_string(process.Signal()) + "]\n";
    return ended;
}

void WriteLines(const std::string& folder, const std::string& name, const std::vector<std::string>& lines)
{
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

std::vector<std::string> ReadLines(const std::string& folder, const std::string& name)
{
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
servers::FrameBytes RecallOfferFrame(int32_t character)
{
    const ServerNow now = TheServersNow();
    game::SC_RecallInfo* info = game::SC_RecallInfo::New();
    info->year = static_cast<int16_t>(now.at.get_Year());
    info->month = static_cast<int16_t>(now.at.get_Month());
    info->day = static_cast<int16_t>(now.at.get_Day());
    info->hour = static_cast<int16_t>(now.at.get_Hour());
    info->minute = static_cast<int16_t>(now.at.get_Minute());
    info->second = static_cast<int16_t>(now.at.get_Second());
    info->count = 1;
    servers::FrameBytes frame = servers::LoopbackGameServer::Frame(info);
    // The record behind the fixed part (53 bytes, little-endian), and the size field grown by it.
    std::vector<uint8_t> record;
    PutInt32(record, 1);
    PutInt32(record, character);
    record.push_back(0);
    std::string start = now.text;
    start.resize(20, '\0');
    record.insert(record.end(), start.begin(), start.end());
    record.insert(record.end(), 20, 0);
    PutInt32(record, 24 * 3600);
    frame.insert(frame.end(), record.begin(), record.end());
    uint32_t size =
        static_cast<uint32_t>(frame[2] | frame[3] << 8 | frame[4] << 16 | static_cast<uint32_t>(frame[5]) << 24);
    size += static_cast<uint32_t>(record.size());
    for (int i = 0; i < 4; ++i)
        frame[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(size >> (8 * i));
    return frame;
}

game::TopUserInfo* LogInToTheTopBar(const std::string& home, const std::string& infoPath, double roadSeconds,
                                    double loginSeconds, std::string& failure)
{
    if (!StartAndLogInToTheLobby(home, infoPath, roadSeconds, loginSeconds, failure))
        return nullptr;
    if (!CloseTheDaysCalendar(loginSeconds))
    {
        failure = "the day's calendar did not close\n" + RoadLines();
        return nullptr;
    }
    game::MenuMain* menu = game::MenuMain::instance.Get();
    game::TopUserInfo* bar = brask::IsAlive(menu) && menu->MainTopUserInfo != nullptr
                                 ? menu->MainTopUserInfo->GetComponent<game::TopUserInfo>()
                                 : nullptr;
    if (bar == nullptr)
        failure = "the lobby has no top bar";
    return bar;
}

bool TapTheTopBarsButton(game::TopUserInfo* bar, const char* name)
{
    // The bar slides in over these passes after it shows.
    constexpr int kSlidePasses = 30;
    constexpr double kShowSeconds = 10.0;
    KestoEngine::Transform* button =
        brask::IsAlive(bar) ? bar->get_transform()->Find(brask::String::New(name)) : nullptr;
    return button != nullptr &&
           accept::RunPassesUntil([&] { return screenaccept::Shown(button->get_gameObject()); }, kShowSeconds) &&
           accept::RunPasses(kSlidePasses) && screenaccept::Tap(button);
}

} // namespace fullmatchroad
