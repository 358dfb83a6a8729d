// The card evolution popup in the running player, opened by a person's touches against the content
// server program's own game world (the design tables hold a card that evolves with two materials
// and its cost): the lobby's card button, the card menu's enchant button, a long press on the
// evolving card in the list, then the card detail's evolution button. Holding one of the
// materials, the popup shows the material rule's caption ("ui_guide_evol_material_fail") on a button drawn disabled;
// holding both and gold enough, it shows the evolution's ("ui_lt_arousal_button") on a button drawn enabled, and a
// confirm tap through the screen sends one CS_Evolution of 334 bytes with the card's handle and the two material
// handles. The world's answer (the materials gone, the gold spent, the card its evolved form) plays the performance to
// one finish and the evolved card's reveal; then the popup closes and the card detail opens on the evolved card, and
// the world's rows hold the change. One child process per case logs in and writes what it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/ShowEffect.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/shop/AchievementPopup.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "tools/content/ContentDesignData.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/FrameDigest.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using road::Env;

constexpr double kChildSeconds = 110.0;
constexpr double kStepSeconds = 20.0;
// The button's tint fades in 0.15 s: half a second of passes.
constexpr int kTintPasses = 30;
// The card screen's panels slide in for a second.
constexpr int kSlidePasses = 45;

constexpr uint16_t kCsEvolution = 34;
constexpr const char* kEvolutionName = "CS_EVOLUTION";

// The cards of the evolution beside the fixture's: the card that evolves and its two materials.
constexpr int64_t kEvolvingHandle = 101;
constexpr int64_t kFirstMaterialHandle = 102;
constexpr int64_t kSecondMaterialHandle = 103;
constexpr int64_t kGold = 5000;
// The mission of the notice that waits behind the performance (a row of the design data).
constexpr int32_t kWaitingNoticeMission = 11;
// The colours of the confirm button's face: the screen's button green, and the disabled tint.
constexpr std::array<uint8_t, 3> kFaceGreen = {77, 217, 115};
constexpr std::array<uint8_t, 3> kDisabledGrey = {128, 128, 128};
// Most of the 160 x 56 face (at the frame's scale) shows one colour.
constexpr int kFacePixels = 4000;

using screenaccept::LabelText;
using screenaccept::Shown;
using screenaccept::Tap;
using screenaccept::YesNo;

// ---- The child's side.

// The card detail's evolution popup.
game::EvolutionPopupBehaviour* PopupOf(game::CardInfoPopup* detail)
{
    return brask::IsAlive(detail) ? brask::Cast<game::EvolutionPopupBehaviour>(detail->m_EvolutionPopup.Get())
                                  : nullptr;
}

// The button's face in the presented frame: its pixels drawn in the face's own green (an enabled
// button) and those drawn in the disabled tint's grey, inside the rectangle of all its quads (a
// sliced sprite draws nine).
std::array<int, 2> FaceInk(game::EvolutionPopupBehaviour* popup)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    KestoEngine::Transform* face = popup->m_ConfirmBtn->get_transform()->Find(brask::String::New("Background"));
    zunda::UISprite* sprite =
        face != nullptr ? brask::Ref<KestoEngine::GameObject>(face->get_gameObject())->GetComponent<zunda::UISprite>()
                        : nullptr;
    if (frame == nullptr || sprite == nullptr || sprite->mGeom == nullptr || sprite->mGeom->verts->size < 4)
        return {-1, -1};
    framepixels::PixelRect rect{frame->width, frame->height, -1, -1};
    for (int32_t k = 0; k < sprite->mGeom->verts->size; ++k)
    {
        const auto [x, y] = framepixels::OnScreen(*frame, sprite->get_transform(), (*sprite->mGeom->verts)[k]);
        rect = {std::min(rect.x0, x), std::min(rect.y0, y), std::max(rect.x1, x), std::max(rect.y1, y)};
    }
    return {framepixels::CountShown(*frame, rect, kFaceGreen), framepixels::CountShown(*frame, rect, kDisabledGrey)};
}

// What the popup shows after opening: its caption, the button's state, its face's green and grey
// pixels.
std::vector<std::string> ButtonLines(game::EvolutionPopupBehaviour* popup)
{
    zunda::UILabel* caption = popup->m_ConfirmBtn->GetComponentInChildren<zunda::UILabel>();
    const std::array<int, 2> ink = FaceInk(popup);
    return {LabelText(caption), YesNo(popup->m_ConfirmBtn->get_isEnabled()), std::to_string(ink[0]),
            std::to_string(ink[1])};
}

// From the lobby to the evolution popup by touches: the card list, a long press on the evolving
// card, the detail's evolution button (the list's frame kept in `out`). Null, with where it
// stopped in `failure`.
game::EvolutionPopupBehaviour* OpenThePopupByTouches(const std::string& home, const std::string& info,
                                                     const std::string& out, std::string& failure)
{
    // The screen's list slides in: a press goes to a card once the list stands where it shows it.
    if (!cardlistaccept::ReachTheCardList(home, info, failure) ||
        !accept::RunPassesUntil([] { return cardlistaccept::PageSettled(); }, kStepSeconds) ||
        !accept::RunPasses(kSlidePasses))
        return nullptr;
    // The list's pages swiped through, as a person looks for the card, until one shows it.
    constexpr int kPages = 4;
    bool pressed = false;
    for (int page = 0; !pressed && page < kPages; ++page)
    {
        const std::vector<long long> shown = cardlistaccept::PageHandles();
        pressed = std::find(shown.begin(), shown.end(), kEvolvingHandle) != shown.end() &&
                  cardtabsaccept::LongPressCardOf(content::kEvolvingCharacter);
        if (!pressed)
        {
            cardlistaccept::Swipe(-60.0f);
            accept::RunPassesUntil([] { return cardlistaccept::PageSettled(); }, kStepSeconds);
            accept::RunPasses(2);
        }
    }
    labelaccept::SavePresentedFrame(out + "/list.png");
    if (!pressed)
    {
        failure = "no page of the list shows the evolving card";
        return nullptr;
    }
    game::CardInfoPopup* detail = nullptr;
    if (!accept::RunPassesUntil(
            [&] {
                detail = game::CardInfoPopup::get_Instance();
                return cardlistaccept::CardInfoShown() && cardlistaccept::DetailSettled() &&
                       cardlistaccept::StatsPageShown();
            },
            kStepSeconds))
    {
        failure = "the card detail never stood on its stats page: shown " + YesNo(cardlistaccept::CardInfoShown()) +
                  ", settled " + YesNo(cardlistaccept::DetailSettled()) + ", stats " +
                  YesNo(cardlistaccept::StatsPageShown());
        return nullptr;
    }
    accept::RunPasses(10);
    game::EvolutionPopupBehaviour* popup = PopupOf(detail);
    zunda::UIButton* button = detail->m_EvolutionBtn.Get();
    if (popup == nullptr || !Shown(button) || !Tap(button->get_transform()))
    {
        failure = "the detail shows no evolution button";
        return nullptr;
    }
    if (!accept::RunPassesUntil([&] { return game::boxes::IsShown(popup); }, kStepSeconds))
    {
        failure = "the evolution button opened no popup";
        return nullptr;
    }
    return popup;
}

// EV_HOME is the device, EV_INFO the app's settings, EV_OUT the folder of the results; EV_CONFIRM
// "1" taps the confirm button and follows the performance.
TEST(EvolutionChild, DISABLED_Run)
{
    const std::string out = Env("EV_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::EvolutionPopupBehaviour* popup = OpenThePopupByTouches(Env("EV_HOME"), Env("EV_INFO"), out, failure);
    ASSERT_NE(popup, nullptr) << failure << "\n" << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(kTintPasses));
    road::WriteLines(out, "opened", ButtonLines(popup));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/opened.png"));
    if (Env("EV_CONFIRM") != "1")
        return;

    // The confirm tap, as a person taps it; the world's answer plays the performance.
    // A mission notice waits behind the performance and shows when it ends.
    std::vector<game::AchievementClear>& notices = game::MissionRewardManager::MissionIdList();
    notices.assign(1, game::AchievementClear{kWaitingNoticeMission, 0, 0, false, false});
    bool noticeHeldBack = false;
    ASSERT_TRUE(Tap(popup->m_ConfirmBtn->get_transform()));
    KestoEngine::GameObject* effect = popup->m_Evolution->get_gameObject();
    game::ShowEffect* reveal = popup->m_ShowEffect.Get();
    auto revealing = [&] { return reveal->GetComponent<KestoEngine::Collider>()->get_enabled(); };
    bool effectSeen = false;
    bool coverSeen = false;
    int reveals = 0;
    bool wasRevealing = false;
    auto watch = [&] {
        effectSeen = effectSeen || effect->get_activeSelf();
        noticeHeldBack = noticeHeldBack || (effect->get_activeSelf() && notices.size() == 1);
        coverSeen = coverSeen || popup->m_ScreenCoverObj->get_activeSelf();
        const bool now = revealing();
        if (now && !wasRevealing && reveal->m_InvenCard != nullptr &&
            reveal->m_InvenCard->get_ID() == content::kEvolvedCharacter)
            ++reveals;
        wasRevealing = now;
    };
    // The performance, then the reveal of the evolved card, which takes its tap once its caption is in.
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            watch();
            return reveal->GetComponent<zunda::UIButtonMessage>()->get_enabled();
        },
        kStepSeconds))
        << "the performance never reached the reveal's tap";
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/reveal.png"));
    ASSERT_TRUE(Tap(reveal->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            watch();
            return effectSeen && !game::boxes::IsShown(popup);
        },
        kStepSeconds))
        << "the reveal's tap never closed the popup";
    ASSERT_TRUE(accept::RunPasses(3));
    const bool revealReset = !revealing() && !reveal->m_RarityText->get_gameObject()->get_activeSelf();
    // The card detail open on the evolved card, its illustration marked new.
    game::CardInfoPopup* detail = game::CardInfoPopup::get_Instance();
    auto* illustration = detail != nullptr ? brask::Cast<game::FullSizeCard>(detail->m_FullSizeCard.Get()) : nullptr;
    const bool detailOnEvolved = detail != nullptr && detail->get_CardInfo() != nullptr &&
                                 detail->get_CardInfo()->get_ID() == content::kEvolvedCharacter &&
                                 illustration != nullptr && illustration->get_IsNew();
    game::InvenCard* evolved = game::PlayerState::Instance().inventory.GetCard(kEvolvingHandle);
    road::WriteLines(out, "performed",
                     {YesNo(effectSeen), YesNo(coverSeen), std::to_string(reveals), revealReset ? "1" : "0",
                      YesNo(effect->get_activeSelf()), YesNo(popup->m_ScreenCoverObj->get_activeSelf()),
                      detailOnEvolved ? "1" : "0", std::to_string(evolved != nullptr ? evolved->get_ID() : 0),
                      noticeHeldBack && notices.empty() ? "1" : "0"});
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/evolved.png"));
}

// ---- The test's side: the world, the child, what it saw and the world's rows after.

// The account's options: the evolving card and its materials held beside the fixture's (the first,
// or both), and the gold.
std::vector<std::string> AccountOptions(bool bothMaterials)
{
    std::vector<std::pair<int64_t, int32_t>> cards = {{kEvolvingHandle, content::kEvolvingCharacter},
                                                      {kFirstMaterialHandle, content::kEvolutionMaterials[0]}};
    if (bothMaterials)
        cards.emplace_back(kSecondMaterialHandle, content::kEvolutionMaterials[1]);
    std::vector<std::string> options = road::HeldCardOptions(cards);
    options.insert(options.end(), {"--gold", std::to_string(kGold)});
    return options;
}

// The world's rows after the run: the gold, and each of the three cards' character (0: not held).
std::vector<std::string> WorldRows(const road::LoopbackWorld& world)
{
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    return db->Transact([&] {
        std::vector<std::string> rows = {"gold " +
                                         std::to_string(servers::ReadAccount(*db, servers::kPlayerAccount)->gold)};
        for (int64_t handle : {kEvolvingHandle, kFirstMaterialHandle, kSecondMaterialHandle})
        {
            const std::optional<game::BasicCard> card = servers::HeldCardOf(*db, servers::kPlayerAccount, handle);
            rows.push_back(std::to_string(handle) + " " + std::to_string(card ? card->iId : 0));
        }
        return rows;
    });
}

// The content server program's game world with the cards and the gold, a child to the popup.
struct ChildRun
{
    std::string out;
    std::string log;
    std::unique_ptr<road::LoopbackWorld> world;
};

void RunTheChild(const char* name, bool bothMaterials, ChildRun& run)
{
    run.world = std::make_unique<road::LoopbackWorld>(std::string("evolution-") + name,
                                                      road::GameWorld{AccountOptions(bothMaterials)});
    ASSERT_TRUE(run.world->Ready()) << "the content server did not start: " << run.world->Log();
    run.out = testfolders::NewFolder(std::string("evolution-child-") + name);
    ASSERT_TRUE(run.world->RunChild("EvolutionChild.DISABLED_Run", "EV", run.out, kChildSeconds, run.log,
                                    {std::string("EV_CONFIRM=") + (bothMaterials ? "1" : "0")}))
        << "the child did not end in time:\n"
        << run.log;
    // KESTO_EVOLUTION_FRAMES names a folder that keeps the child's frames for a look.
    if (const char* keep = std::getenv("KESTO_EVOLUTION_FRAMES"); keep != nullptr && *keep != '\0')
        for (const char* frame : {"list.png", "opened.png", "reveal.png", "evolved.png"})
        {
            std::error_code ignored;
            std::filesystem::copy_file(run.out + "/" + frame, std::string(keep) + "/" + name + "-" + frame,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
}

TEST(EvolutionAcceptance, WithOneMaterialHeldTheTappedPopupRefusesOnADisabledButton)
{
    ChildRun run;
    RunTheChild("one", false, run);
    if (HasFatalFailure())
        return;
    // The material rule's caption, the button disabled and drawn in the disabled grey.
    const std::vector<std::string> one = road::ReadLines(run.out, "opened");
    ASSERT_EQ(one.size(), 4u) << run.log;
    EXPECT_EQ(one[0], "No material") << "the material rule's caption, ui_guide_evol_material_fail";
    EXPECT_EQ(one[1], "no");
    EXPECT_EQ(one[2], "0") << "no green on the disabled button";
    EXPECT_GT(std::stoi(one[3]), kFacePixels) << "the disabled button drawn grey";
    EXPECT_TRUE(run.world->Requests(kEvolutionName).empty());
    EXPECT_EQ(WorldRows(*run.world),
              (std::vector<std::string>{"gold " + std::to_string(kGold + content::dailyrewards::kFirstLoginGold),
                                        "101 " + std::to_string(content::kEvolvingCharacter),
                                        "102 " + std::to_string(content::kEvolutionMaterials[0]), "103 0"}));
}

TEST(EvolutionAcceptance, TheConfirmedEvolutionSendsItsRequestAndTheWorldsAnswerPlaysThePerformanceToTheCardDetail)
{
    ChildRun run;
    RunTheChild("both", true, run);
    if (HasFatalFailure())
        return;
    // Both held and gold enough: the evolution's caption, enabled, drawn in its green.
    const std::vector<std::string> both = road::ReadLines(run.out, "opened");
    ASSERT_EQ(both.size(), 4u) << run.log;
    EXPECT_EQ(both[0], "Evolve") << "the evolution's caption, ui_lt_arousal_button";
    EXPECT_EQ(both[1], "yes");
    EXPECT_GT(std::stoi(both[2]), kFacePixels) << "the enabled button drawn green";
    EXPECT_EQ(both[3], "0") << "no grey on the enabled button";

    // One request of 334 bytes: the header, the card's handle, the two materials' handles in
    // entries 0 and 1, the other 38 entries zero.
    // The world's log names each request's size and the digest of its bytes.
    const std::vector<road::LoggedRequest> sent = run.world->Requests(kEvolutionName);
    ASSERT_EQ(sent.size(), 1u) << run.log;
    FrameBuilder expected(kCsEvolution);
    expected.I64(kEvolvingHandle).I64(kFirstMaterialHandle).I64(kSecondMaterialHandle);
    for (int i = 0; i < 38; ++i)
        expected.I64(0);
    const std::vector<uint8_t> bytes = expected.Finish();
    ASSERT_EQ(sent[0].bytes, 334u);
    ASSERT_EQ(bytes.size(), 334u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),
              (std::vector<uint8_t>{0x22, 0x00, 0x4E, 0x01, 0x00, 0x00}));
    EXPECT_EQ(sent[0].digest, servers::FrameDigest(bytes)) << "the request's bytes";

    // The answer: the performance under its cover, one finish and one reveal of the evolved card,
    // then both hidden, the popup closed and the card detail opened on the evolved card.
    const std::vector<std::string> performed = road::ReadLines(run.out, "performed");
    ASSERT_EQ(performed.size(), 9u) << run.log;
    EXPECT_EQ(performed[0], "yes") << "the effect played";
    EXPECT_EQ(performed[1], "yes") << "the input cover stood over it";
    EXPECT_EQ(performed[2], "1") << "one finish, one reveal of the evolved card";
    EXPECT_EQ(performed[3], "1") << "the reveal reset as the popup closed";
    EXPECT_EQ(performed[4], "no");
    EXPECT_EQ(performed[5], "no");
    EXPECT_EQ(performed[6], "1") << "the card detail opened on the new evolved card";
    EXPECT_EQ(performed[7], std::to_string(content::kEvolvedCharacter));
    EXPECT_EQ(performed[8], "1") << "the waiting mission notice showed once the performance ended";

    // The world's rows: the gold spent once, the materials gone, the card its evolved form.
    EXPECT_EQ(WorldRows(*run.world),
              (std::vector<std::string>{
                  "gold " + std::to_string(kGold + content::dailyrewards::kFirstLoginGold - content::kEvolutionCost),
                  "101 " + std::to_string(content::kEvolvedCharacter), "102 0", "103 0"}));
}
} // namespace
