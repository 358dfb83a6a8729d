// The lobby's periphery in the running player: the login answer carries the account's assets, the
// third day of the attendance calendar and a recall offer open for a day. The lobby's start shows
// the top bar with the assets and the recall button, and the attendance calendar through the popup
// queue, day 3 its today; the calendar's close tap, through the screen, hides it and leaves the
// lobby with its top bar; every picture shown, the calendar's reward kinds and the page's heroine
// among them, is in its atlas. The frames of both moments are written as PNG files. A second arrival
// on the same day does not open the calendar by itself again.
// The player runs in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/messages/Messages.gen.h"
#include "game/player/RecallManager.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kPopupSeconds = 10.0;
// The attendance day the login answer counts, and the recall offer's character.
constexpr int32_t kDay = 3;
constexpr int32_t kRecallCharacter = 10101;

using screenaccept::LabelText;
using screenaccept::YesNo;

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeInHierarchy();
}

// The pictures that shown sprites under `root` name but their atlases lack ("atlas:name", sorted,
// once each): each would leave a hole in the frame.
std::string MissingPictures(KestoEngine::Component* root)
{
    std::set<std::string> missing;
    brask::Ref<KestoEngine::Transform> top = root->get_transform();
    while (top->get_parent() != nullptr)
        top = top->get_parent();
    brask::Ref<brask::Array<brask::Ref<zunda::UISprite>>> sprites = top->GetComponentsInChildren<zunda::UISprite>();
    for (uintptr_t i = 0; i < sprites->Length(); ++i)
    {
        zunda::UISprite* sprite = (*sprites)[i].Get();
        if (!Active(sprite) || !sprite->get_enabled())
            continue;
        zunda::UIAtlas* atlas = sprite->get_atlas();
        brask::String* name = sprite->get_spriteName();
        if (brask::IsAlive(atlas) && name != nullptr && !name->ToUTF8().empty() && atlas->GetSprite(name) == nullptr)
            missing.insert(atlas->get_name()->ToUTF8() + ":" + name->ToUTF8());
    }
    std::string list;
    for (const std::string& entry : missing)
        list += (list.empty() ? "" : " ") + entry;
    return list;
}

// ---- The child: logs in to the lobby, reads the bar and the calendar its start showed, saves the
// frame, taps the calendar's close button and saves the frame again. LP_HOME is the device, LP_INFO
// the app's settings, LP_OUT the folder of the results.
TEST(LobbyPeripheryChild, DISABLED_Run)
{
    const std::string out = Env("LP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    // The road keeps what the lobby opens at its arrival: only the package box over the calendar is closed here,
    // the calendar stays for its frame.
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("LP_HOME"), Env("LP_INFO"), kRoadSeconds, kLoginSeconds, failure, true))
        << failure;
    ASSERT_TRUE(road::CloseThePackageBox(road::kCalendarCloseSeconds)) << "the package box stayed over the lobby";
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    game::DailyEventPopup* daily = menu->m_DailyEventPopup.Get();
    ASSERT_TRUE(brask::IsAlive(daily));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Active(daily); }, kPopupSeconds))
        << "the lobby's start showed no attendance calendar\n"
        << road::RoadLines();
    // The slides and count-ups end.
    ASSERT_TRUE(accept::RunPasses(90));
    game::TopUserInfo* bar = menu->MainTopUserInfo->GetComponent<game::TopUserInfo>();
    ASSERT_TRUE(brask::IsAlive(bar));
    int reached = 0, today = -1;
    for (int i = 0; i < game::DailyEventPopup::c_MaxEventCount; ++i)
    {
        brask::Ref<KestoEngine::Transform> at =
            daily->m_ParentList->Find(brask::String::New("DailyEventItem" + std::to_string(i)));
        game::DailyEventItem* item =
            at != nullptr
                ? brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->GetComponent<game::DailyEventItem>()
                : nullptr;
        if (item == nullptr)
            continue;
        reached += brask::Ref<KestoEngine::GameObject>(item->ParentCheck->get_gameObject())->get_activeSelf() ? 1 : 0;
        if (Active(item->SprTodayFrame.Get()))
            today = i;
    }
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    game::PopupObjectData* entry = brask::IsAlive(queue) ? queue->GetPopupObjectData(daily->get_gameObject()) : nullptr;
    road::WriteLines(out, "calendar",
                     {LabelText(daily->LabelInfo.Get()), std::to_string(reached), std::to_string(today),
                      entry != nullptr ? std::to_string(entry->Priority) : "not queued"});
    road::WriteLines(out, "bar",
                     {LabelText(bar->LabelName.Get()), LabelText(bar->LabelGold.Get()), LabelText(bar->LabelST.Get()),
                      YesNo(Active(bar->RecallButton.Get())),
                      std::to_string(game::RecallManager::Instance().RecallCardBaseID)});
    const std::string calendarHoles = MissingPictures(menu);
    const std::vector<uint8_t> calendarFrame = labelaccept::PresentedPixels();
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/calendar.png"));

    // The close button, tapped as a person taps it.
    KestoEngine::Transform* close = daily->get_transform()->Find(brask::String::New("BtnClose"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(battleaccept::TapOn(close, uikit::DeviceProfile{}.screen.scale));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Active(daily); }, kPopupSeconds)) << "the close tap did nothing";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/lobby.png"));
    const std::string lobbyHoles = MissingPictures(menu);
    // A tap on the heroine through the screen draws her voice line's face over her. The world's
    // lines carry no sound, so the face returns within the pass the tap reaches her: what is read
    // is that the line's face was drawn on the face's sprite.
    KestoEngine::Transform* heroine = menu->MainHeroine->get_transform();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(heroine->get_gameObject()->get_layer());
    ASSERT_NE(camera, nullptr);
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(heroine->get_position());
    const int32_t linesBefore = menu->m_HeroineClickIdx;
    accept::TapScreenPixel(at.x, at.y, static_cast<float>(camera->get_pixelHeight()),
                           uikit::DeviceProfile{}.screen.scale);
    std::string tappedHoles;
    bool faceShown = false;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            if (menu->m_HeroineClickIdx == linesBefore)
                return false;
            tappedHoles = MissingPictures(menu);
            int32_t line = linesBefore;
            game::Heroin* said = game::DBManager::get_Instance()->GetHeroineByIdx(line);
            brask::String* drawn = menu->MainHeroineFace->get_spriteName();
            faceShown = said != nullptr && said->get_mc_illust_face() != nullptr && drawn != nullptr &&
                        drawn->ToUTF8() == said->get_mc_illust_face()->ToUTF8();
            return true;
        },
        kPopupSeconds))
        << "the tap on the heroine did not reach her";
    road::WriteLines(out, "pictures",
                     {calendarHoles.empty() ? "none" : calendarHoles, lobbyHoles.empty() ? "none" : lobbyHoles,
                      tappedHoles.empty() ? "none" : tappedHoles, YesNo(faceShown)});
    // The lobby asks again, as on a return to it the same day: the day was shown.
    menu->OpenDailyEventPopup();
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "closed",
                     {YesNo(Active(daily)), std::to_string(labelaccept::ChangedMiddlePixels(calendarFrame)),
                      YesNo(brask::IsAlive(queue) && queue->IsHaveObject(daily->get_gameObject())),
                      YesNo(Active(bar->RecallButton.Get()))});
}

// ---- The test.
TEST(LobbyPeripheryAcceptance, TheLobbyShowsItsTopBarAndRecallButtonAndTheDaysCalendarOnceWhichItsCloseTapHides)
{
    // The game server runs here: the login brings scripted extras (the attendance day, a recall offer) the content
    // server program's world does not send.
    road::LoopbackWorld world("lobby-periphery");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetPlayerGold(1234567);
    // The next stamina point is far off, so the bar's count stays.
    server->SetPlayerStamina(12, 40, 20 * 60 * 1000);
    game::SC_PrepareDailyEvent* days = game::SC_PrepareDailyEvent::New();
    days->using_resource = 0;
    days->turn = kDay;
    days->remain_this_event = 3600;
    server->SetLoginExtras({servers::LoopbackGameServer::Frame(days), road::RecallOfferFrame(kRecallCharacter)});
    const std::string out = testfolders::NewFolder("lobby-periphery-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("LobbyPeripheryChild.DISABLED_Run", "LP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // The calendar: the info line of day 3, days 1 to 3 reached, the third today, queued at the
    // daily rewards' priority.
    const std::vector<std::string> calendar = road::ReadLines(out, "calendar");
    ASSERT_EQ(calendar.size(), 4u) << log;
    EXPECT_EQ(calendar[0], "Day 3: today's reward is yours");
    EXPECT_EQ(calendar[1], "3");
    EXPECT_EQ(calendar[2], "2");
    EXPECT_EQ(calendar[3], "4");

    // The bar: the level and name, the gold with separators, the stamina; the recall button for
    // the open offer.
    const std::vector<std::string> bar = road::ReadLines(out, "bar");
    ASSERT_EQ(bar.size(), 5u) << log;
    EXPECT_NE(bar[0].find("Kesto"), std::string::npos) << bar[0];
    EXPECT_EQ(bar[0].rfind("[Lv.", 0), 0u) << bar[0];
    EXPECT_EQ(bar[1], "1,234,567");
    EXPECT_EQ(bar[2], "12/40");
    EXPECT_EQ(bar[3], "yes") << "the recall button shows while the offer is open";
    EXPECT_EQ(bar[4], std::to_string(kRecallCharacter));

    // The close tap hid the calendar, which was drawn over the lobby; the same day's second ask
    // leaves it closed; the recall button stays.
    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 4u) << log;
    EXPECT_EQ(closed[0], "no") << "shown once a day";
    EXPECT_GT(std::stoul(closed[1]), 1000u) << "the calendar was drawn over the lobby";
    EXPECT_EQ(closed[2], "no") << "the closed calendar left the queue";
    EXPECT_EQ(closed[3], "yes");
    // Every picture the lobby and its calendar show is in its atlas.
    EXPECT_EQ(road::ReadLines(out, "pictures"), (std::vector<std::string>{"none", "none", "none", "yes"})) << log;
    EXPECT_TRUE(std::filesystem::exists(out + "/calendar.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "/lobby.png"));
    // KESTO_LOBBY_FRAMES names a folder that keeps the two frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_LOBBY_FRAMES"); keep != nullptr)
        for (const char* png : {"calendar.png", "lobby.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
