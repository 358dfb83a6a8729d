// The skin store in the running player: after the login road the battle page's shop button, then
// the shop menu's skin button, loads the store over the lobby, whose selection box lists the
// design data's character with skins; a tap on
// its cell asks the world's game server for the character's skins, whose answer opens the store's
// skin list on the special skins with their prices; the skin's buy button opens the confirmation
// with both prices, whose yes (the account holds no crystals) shows the crystal shortage notice and
// sends no purchase. The frames of the list and the skins are written as PNG files. The player runs
// in a child process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/ShopSubMenu.h"
#include "game/shop/SkinStoreMain.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::LabelText;
using screenaccept::Shown;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kPageSeconds = 10.0;
// The design data's character with a skin, and the skin.
constexpr int32_t kSkinnedCharacter = 10101;
constexpr int32_t kSkin = 501;

bool Tap(KestoEngine::Transform* from, const char* path)
{
    KestoEngine::Transform* at = from->Find(brask::String::New(path));
    return at != nullptr && battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

game::SkinStoreMain* Store()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    KestoEngine::ZedaDurerurod* screen = brask::IsAlive(menu) ? menu->Slot("SkinStore") : nullptr;
    auto* store = brask::IsAlive(screen) ? brask::Cast<game::SkinStoreMain>(screen) : nullptr;
    return brask::IsAlive(store) ? store : nullptr;
}

// ---- The child. SKIN_HOME is the device, SKIN_INFO the app's settings, SKIN_OUT the results.
TEST(SkinStoreChild, DISABLED_Run)
{
    const std::string out = Env("SKIN_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SKIN_HOME"), Env("SKIN_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    game::ShopSubMenu* shop = menu->ShopSubMenu.Get();
    ASSERT_TRUE(brask::IsAlive(shop));
    // The day's attendance calendar opens by itself over the lobby: its close tap hides it.
    game::DailyEventPopup* daily = menu->m_DailyEventPopup.Get();
    if (accept::RunPassesUntil([&] { return brask::IsAlive(daily) && Shown(daily->get_gameObject()); }, kPageSeconds))
    {
        ASSERT_TRUE(accept::RunPasses(60));
        ASSERT_TRUE(Tap(daily->get_transform(), "BtnClose"));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(daily->get_gameObject()); }, kPageSeconds));
    }
    ASSERT_TRUE(accept::RunPasses(30));

    // The battle page's shop button slides the category menu out; its skin button is tapped.
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnShop")) << "the shop button is not on the screen";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(Tap(shop->m_CategoryListObj->get_transform(), "Content/BtnSkin"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Store() != nullptr && Shown(Store()->m_MsgBoxSelectItem.Get()); },
                                       kPageSeconds))
        << "the skin button opened no store: slot " << YesNo(menu->Slot("SkinStore") != nullptr) << ", store "
        << YesNo(Store() != nullptr) << ", selection box "
        << YesNo(Store() != nullptr && brask::IsAlive(Store()->m_MsgBoxSelectItem.Get())) << ", shop shown "
        << YesNo(shop->get_IsShow()) << "\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    game::SkinStoreMain* store = Store();
    game::MsgBoxSelectItem* select = store->m_MsgBoxSelectItem.Get();
    std::vector<std::string> listed = {LabelText(select->m_TitleNameLabel.Get())};
    for (int32_t i = 0; i < select->m_Items->get_Count(); ++i)
    {
        game::VipStoreSelectItem* cell = select->m_Items->get_Item(i).Get();
        if (Shown(cell) && cell->get_Data() != nullptr)
            listed.push_back(std::to_string(cell->get_Data()->get_Sl_goods_id()));
    }
    road::WriteLines(out, "list", listed);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/list.png"));

    // The character's cell is tapped: the server's answer opens the skin list on its special skins.
    game::VipStoreSelectItem* first = select->m_Items->get_Item(0).Get();
    ASSERT_TRUE(battleaccept::TapOn(first->get_transform(), uikit::DeviceProfile{}.screen.scale));
    game::MsgBoxSkinList* skins = store->m_MsgBosSkinList.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(skins->m_ContentsObj.Get()); }, kPageSeconds))
        << "the cell's tap opened no skins";
    ASSERT_TRUE(accept::RunPasses(30));
    game::SkinListContent* entry = (*skins->m_ContentList)[0].Get();
    road::WriteLines(out, "skins",
                     {YesNo(Shown(skins->m_BasicSkinRadioBtn.Get())),
                      YesNo(Shown(skins->m_SpecialSkinRadioBtnActiveObj.Get())), std::to_string(entry->m_SkinID),
                      LabelText(entry->m_SpecialNameLabel.Get()), LabelText(entry->m_CrystalLabel.Get()),
                      LabelText(entry->m_DimensionStoneLabel.Get()), YesNo(Shown(entry->m_NotOwnObj.Get()))});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/skins.png"));

    // Its buy button opens the confirmation; yes finds no crystals.
    ASSERT_TRUE(Tap(entry->get_transform(), "Purchase/PurchaseBtn"));
    game::MsgBoxYN_SkinStoreBuy* confirm = skins->m_MsgBoxBuy.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(confirm); }, kPageSeconds)) << "the buy tap did nothing";
    ASSERT_TRUE(accept::RunPasses(10));
    const std::vector<std::string> asked = {LabelText(confirm->m_TitleLabel.Get()),
                                            LabelText(confirm->m_DescLabel.Get())};
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/confirm.png"));
    ASSERT_TRUE(Tap(confirm->get_transform(), "BtnYes"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(skins->m_MsgBoxNotice.Get()); }, kPageSeconds))
        << "the yes without crystals told nothing";
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "confirm",
                     {asked[0], asked[1], YesNo(Shown(skins->m_MsgBoxNotice->m_CrystalIconObj.Get())),
                      YesNo(Shown(skins->m_MsgBoxNotice->m_DimensionStoneObj.Get()))});
}

// ---- The test.
TEST(SkinStoreAcceptance, TheShopsSkinButtonOpensTheStoreWhoseCharacterShowsItsSkinForSaleAndTellsAShortage)
{
    // An account without crystals, so the skin's price is short.
    road::LoopbackWorld world("skin-store", {{"--crystals", "0"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("skin-store-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("SkinStoreChild.DISABLED_Run",
                                       {"SKIN_HOME=" + home, "SKIN_INFO=" + world.InfoPath(), "SKIN_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    // KESTO_SKIN_FRAMES names a folder that keeps the frames the child wrote for a person to look at.
    if (const char* keep = std::getenv("KESTO_SKIN_FRAMES"); keep != nullptr)
        for (const char* png : {"list.png", "skins.png", "confirm.png"})
            if (std::filesystem::exists(out + "/" + png))
                std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                           std::filesystem::copy_options::overwrite_existing);

    const std::vector<std::string> listed = road::ReadLines(out, "list");
    ASSERT_EQ(listed.size(), 2u) << log;
    EXPECT_EQ(listed[0], "Skin store");
    EXPECT_EQ(listed[1], std::to_string(kSkinnedCharacter));

    const std::vector<road::LoggedRequest> infos =
        world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_SKIN_INFO));
    ASSERT_EQ(infos.size(), 1u) << log;
    const std::vector<std::string> skins = road::ReadLines(out, "skins");
    ASSERT_EQ(skins.size(), 7u) << log;
    EXPECT_EQ(skins[0], "no") << "the store has no basic tab";
    EXPECT_EQ(skins[1], "yes") << "the special tab shows";
    EXPECT_EQ(skins[2], std::to_string(kSkin));
    EXPECT_EQ(skins[3], "Winter kit");
    EXPECT_EQ(skins[4], "300");
    EXPECT_EQ(skins[5], "30");
    EXPECT_EQ(skins[6], "yes") << "not owned yet";

    const std::vector<std::string> confirm = road::ReadLines(out, "confirm");
    ASSERT_EQ(confirm.size(), 4u) << log;
    EXPECT_EQ(confirm[0], "Winter kit");
    EXPECT_EQ(confirm[1], "Buy for 300 crystals and 30 dimension stones?");
    EXPECT_EQ(confirm[2], "yes") << "the crystals are short";
    EXPECT_EQ(confirm[3], "no");
    EXPECT_TRUE(world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_BUY_SKIN)).empty());
    for (const char* png : {"list.png", "skins.png", "confirm.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
}
} // namespace
