// The card evolution popup in the running player: logged in on the loopback world (the design tables
// hold a card that evolves with two materials and its cost), the player holding the card, one of
// the materials and more gold than the cost. In a builder scene holding the popup under the card
// detail, the popup opened on the card shows "ui_guide_evol_material_fail" on a button drawn
// disabled; once the card list brings the second material, it shows "ui_lt_arousal_button" on a
// button drawn enabled, and a confirm tap through the screen sends one CS_Evolution of 334 bytes
// with the card's handle and the two material handles. The server's SC_Evolution plays the
// performance to one finish and the evolved card's reveal; then the popup closes and the card
// detail opens on the evolved card. The player runs in a child process, which writes what it saw to
// small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/ShowEffect.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/UIButtonMessage.h"
#include "game/network/NetworkManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/shop/AchievementPopup.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/EvolutionPopupTree.h"
#include "tools/content/FullSizeCardPrefab.h"
#include "tools/content/MatchFixture.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/ScreenBoxMaker.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using road::Env;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 20.0;
// The button's tint fades in 0.15 s: half a second of passes.
constexpr int kTintPasses = 30;

constexpr uint16_t kScCard = 8;
constexpr uint16_t kCsEvolution = 34;
constexpr uint16_t kScEvolution = 35;
constexpr uint16_t kCsCardList = 255;
// SC_Card's kinds of change.
constexpr int32_t kCardAdd = 0;
constexpr int32_t kCardRemove = 2;

// The cards of the evolution beside the fixture's: the card that evolves, the material the login
// brings, the one the card list brings later, and the evolved card the server's answer adds.
constexpr int64_t kEvolvingHandle = 101;
constexpr int64_t kFirstMaterialHandle = 102;
constexpr int64_t kSecondMaterialHandle = 103;
constexpr int64_t kEvolvedHandle = 201;
constexpr int64_t kGold = 5000;
// The mission of the notice that waits behind the performance (a row of the design data).
constexpr int32_t kWaitingNoticeMission = 11;
// The colours of the confirm button's face: the screen's button green, and the disabled tint.
constexpr std::array<uint8_t, 3> kFaceGreen = {77, 217, 115};
constexpr std::array<uint8_t, 3> kDisabledGrey = {128, 128, 128};
// Most of the 160 x 56 face (at the frame's scale) shows one colour.
constexpr int kFacePixels = 4000;

using screenaccept::LabelText;
using screenaccept::YesNo;

// ---- The child's side.

// The builder scene: the patch screen's root, camera, atlas and font, the card detail popup and,
// under it, its full-size card and the evolution popup with its performance, as the card detail
// holds them.
bool WriteEvolutionScene(const std::string& path)
{
    const std::vector<UInt8> bytes = content::SceneFileBytes(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            const content::PatchScreen screen = content::BuildPatchScreen(scene);
            content::ScreenBoxMaker maker(scene, screen);
            content::ScreenBoxMaker::Node detail = maker.Object("CardInfoPopup", nullptr, true);
            auto* popup = maker.Behaviour<game::CardInfoPopup>(detail);
            // The detail's illustration, which shows the evolved card marked new.
            popup->m_FullSizeCard = content::BuildFullSizeCard(scene, detail, false);
            content::boxtree::EvolutionPopupTree(maker, detail);
        },
        path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

game::EvolutionPopupBehaviour* FindPopup()
{
    KestoEngine::GameObject* detail = KestoEngine::GameObject::Find(brask::String::New("CardInfoPopup"));
    if (detail == nullptr)
        return nullptr;
    KestoEngine::Transform* at = detail->get_transform()->Find(brask::String::New("EvolutionPopup"));
    return at != nullptr ? brask::Ref<KestoEngine::GameObject>(at->get_gameObject())
                               ->GetComponent<game::EvolutionPopupBehaviour>()
                         : nullptr;
}

// Opens the popup on the held card as the card detail opens it: the materials the evolution names,
// each a held card not taken already (null where none is held), and the gold against the cost.
bool OpenOnTheHeldCard(game::EvolutionPopupBehaviour* popup)
{
    game::PlayerState& player = game::PlayerState::Instance();
    game::InvenCard* card = player.inventory.GetCard(kEvolvingHandle);
    game::Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
    game::Evolution* evolution = row != nullptr ? game::TableHolders::GetEvolution(row->get_Ch_Evolution1()) : nullptr;
    if (evolution == nullptr)
        return false;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < evolution->get_Evol_Materials()->get_Count(); ++i)
        if (evolution->get_Evol_Materials()->get_Item(i) != 0)
            ids.push_back(evolution->get_Evol_Materials()->get_Item(i));
    auto* cards = game::EvolutionPopupBehaviour::CardList::New();
    auto* held = game::EvolutionPopupBehaviour::BoolList::New();
    for (const game::Inventory::CardRef& material : player.inventory.GetCardsByID(ids))
    {
        cards->Add(material.Get());
        held->Add(material != nullptr);
    }
    return popup->Open(card, cards, held, player.assets.get_Gold() < evolution->get_Evol_Cost());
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

// EV_HOME is the device, EV_INFO the app's settings, EV_OUT the folder of the results.
TEST(EvolutionChild, DISABLED_Run)
{
    const std::string out = Env("EV_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("EV_HOME"), Env("EV_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    const std::string scene = out + "/evolution.kesto";
    ASSERT_TRUE(WriteEvolutionScene(scene));
    accept::LoadScene(scene);
    game::EvolutionPopupBehaviour* popup = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil([&] { return brask::IsAlive(popup = FindPopup()); }, kStepSeconds))
        << "the builder scene never stood";
    ASSERT_TRUE(accept::RunPasses(2));

    // One material held.
    ASSERT_TRUE(OpenOnTheHeldCard(popup)) << "the held card has no evolution";
    ASSERT_TRUE(accept::RunPasses(kTintPasses));
    road::WriteLines(out, "one-held", ButtonLines(popup));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/one-held.png"));

    // The card list brings the second material; opened again, the popup lets the evolution go.
    game::NetworkManager::get_Instance()->ReqSendMsg(game::CS_CardList::New(), false);
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return game::PlayerState::Instance().inventory.HasCard(kSecondMaterialHandle); }, kStepSeconds))
        << "the card list never brought the second material";
    ASSERT_TRUE(OpenOnTheHeldCard(popup));
    ASSERT_TRUE(accept::RunPasses(kTintPasses));
    road::WriteLines(out, "both-held", ButtonLines(popup));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/both-held.png"));

    // The confirm tap, as a person taps it; the server's answer plays the performance.
    // A mission notice waits behind the performance and shows when it ends.
    std::vector<game::AchievementClear>& notices = game::MissionRewardManager::MissionIdList();
    notices.assign(1, game::AchievementClear{kWaitingNoticeMission, 0, 0, false, false});
    bool noticeHeldBack = false;
    ASSERT_TRUE(battleaccept::TapOn(popup->m_ConfirmBtn->get_transform(), uikit::DeviceProfile{}.screen.scale));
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
    ASSERT_TRUE(battleaccept::TapOn(reveal->get_transform(), uikit::DeviceProfile{}.screen.scale));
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
    game::InvenCard* evolved = game::PlayerState::Instance().inventory.GetCard(kEvolvedHandle);
    road::WriteLines(out, "performed",
                     {YesNo(effectSeen), YesNo(coverSeen), std::to_string(reveals), revealReset ? "1" : "0",
                      YesNo(effect->get_activeSelf()), YesNo(popup->m_ScreenCoverObj->get_activeSelf()),
                      detailOnEvolved ? "1" : "0", std::to_string(evolved != nullptr ? evolved->get_ID() : 0),
                      noticeHeldBack && notices.empty() ? "1" : "0"});
}

// ---- The test's side: the server's answers.

CardBytes Card(int64_t handle, int32_t id)
{
    CardBytes card;
    card.handle = handle;
    card.id = id;
    return card;
}

std::vector<uint8_t> CardFrame(int32_t type, const CardBytes& card)
{
    FrameBuilder b(kScCard);
    b.I32(type);
    card.AppendTo(b);
    return b.Finish();
}

// The evolution's answer: the materials leave, the evolved card comes, then SC_Evolution names it.
std::vector<servers::FrameBytes> EvolutionAnswer(const servers::GameFrame& /*request*/)
{
    FrameBuilder reply(kScEvolution);
    reply.I32(content::kEvolutionCost);
    Card(kEvolvingHandle, content::kEvolvingCharacter).AppendTo(reply);
    Card(kEvolvedHandle, content::kEvolvedCharacter).AppendTo(reply);
    reply.U8(1).I32(0);
    return {CardFrame(kCardRemove, Card(kFirstMaterialHandle, content::kEvolutionMaterials[0])),
            CardFrame(kCardRemove, Card(kSecondMaterialHandle, content::kEvolutionMaterials[1])),
            CardFrame(kCardAdd, Card(kEvolvedHandle, content::kEvolvedCharacter)), reply.Finish()};
}

std::vector<game::BasicCard> HeldCards()
{
    std::vector<game::BasicCard> cards = fixture::HeldRecords();
    for (const auto& [handle, id] : {std::pair<int64_t, int32_t>{kEvolvingHandle, content::kEvolvingCharacter},
                                     {kFirstMaterialHandle, content::kEvolutionMaterials[0]}})
    {
        game::BasicCard card{};
        card.iHandle = handle;
        card.iId = id;
        card.iLv = 1;
        card.iSkillLv = 1;
        card.iPassiveLv[0] = 1;
        cards.push_back(card);
    }
    return cards;
}

TEST(EvolutionAcceptance, TheConfirmedEvolutionSendsItsRequestAndTheAnswerPlaysThePerformanceToTheCardDetail)
{
    road::LoopbackWorld world("evolution");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetHeldCards(HeldCards(), {fixture::HeldTeamRecord()});
    server->SetPlayerGold(kGold);
    server->Respond(kCsCardList,
                    {CardListFrame(false, {Card(kSecondMaterialHandle, content::kEvolutionMaterials[1])})});
    server->Respond(kCsEvolution, servers::LoopbackGameServer::Responder(EvolutionAnswer));
    const std::string out = testfolders::NewFolder("evolution-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("EvolutionChild.DISABLED_Run", "EV", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // One material held: the material rule's caption, the button disabled and drawn in the
    // disabled grey.
    const std::vector<std::string> one = road::ReadLines(out, "one-held");
    ASSERT_EQ(one.size(), 4u) << log;
    EXPECT_EQ(one[0], "ui_guide_evol_material_fail");
    EXPECT_EQ(one[1], "no");
    EXPECT_EQ(one[2], "0") << "no green on the disabled button";
    EXPECT_GT(std::stoi(one[3]), kFacePixels) << "the disabled button drawn grey";

    // Both held and gold enough: the evolution's caption, enabled, drawn in its green.
    const std::vector<std::string> both = road::ReadLines(out, "both-held");
    ASSERT_EQ(both.size(), 4u) << log;
    EXPECT_EQ(both[0], "ui_lt_arousal_button");
    EXPECT_EQ(both[1], "yes");
    EXPECT_GT(std::stoi(both[2]), kFacePixels) << "the enabled button drawn green";
    EXPECT_EQ(both[3], "0") << "no grey on the enabled button";

    // One request of 334 bytes: the header, the card's handle, the two materials' handles in
    // entries 0 and 1, the other 38 entries zero.
    const std::vector<std::vector<uint8_t>> sent = road::ReceivedFrames(*server, kCsEvolution);
    ASSERT_EQ(sent.size(), 1u) << log;
    FrameBuilder expected(kCsEvolution);
    expected.I64(kEvolvingHandle).I64(kFirstMaterialHandle).I64(kSecondMaterialHandle);
    for (int i = 0; i < 38; ++i)
        expected.I64(0);
    ASSERT_EQ(sent[0].size(), 334u);
    EXPECT_EQ(std::vector<uint8_t>(sent[0].begin(), sent[0].begin() + 6),
              (std::vector<uint8_t>{0x22, 0x00, 0x4E, 0x01, 0x00, 0x00}));
    EXPECT_EQ(sent[0], expected.Finish());

    // The answer: the performance under its cover, one finish and one reveal of the evolved card,
    // then both hidden, the popup closed and the card detail opened on the evolved card.
    const std::vector<std::string> performed = road::ReadLines(out, "performed");
    ASSERT_EQ(performed.size(), 9u) << log;
    EXPECT_EQ(performed[0], "yes") << "the effect played";
    EXPECT_EQ(performed[1], "yes") << "the input cover stood over it";
    EXPECT_EQ(performed[2], "1") << "one finish, one reveal of the evolved card";
    EXPECT_EQ(performed[3], "1") << "the reveal reset as the popup closed";
    EXPECT_EQ(performed[4], "no");
    EXPECT_EQ(performed[5], "no");
    EXPECT_EQ(performed[6], "1") << "the card detail opened on the new evolved card";
    EXPECT_EQ(performed[7], std::to_string(content::kEvolvedCharacter));
    EXPECT_EQ(performed[8], "1") << "the waiting mission notice showed once the performance ended";
}
} // namespace
