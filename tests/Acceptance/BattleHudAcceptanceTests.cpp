// The battle scene's presentation frame in the running player on the game's build (make-play-data
// --game), reached through the loading scene with two 11-card sides made from rows in code, on the
// virtual clock, its frames read back from Mesa:
//   - both background halves draw the stored background picture; the opening list enters the init
//     state exactly when its third tween ends and starts the intro's kick-off once at its end; the
//     ace-skill bars show after SetShowAceSkillInfo and are gone after UnShowAceSkillInfo;
//   - the player's Vorn gauge at 250 covers that share of its bar with two segments lit, at 300 the
//     whole bar with three; a playing card view's gauge bar moves on every second fixed step only;
//   - three critical lines of the player's side stand in their slots in blue ink and a rival line
//     in orange-red; the duel's status text shows and goes; the fight state entered twice is two
//     components.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/BattleHudTree.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using KestoEngine::Vector3;

template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

// The background the match names and its stored picture's colour.
constexpr const char* kBackground = "bg_hud";
constexpr uint8_t kPictureColour[3] = {40, 90, 210};
constexpr int32_t kAceSkill = 6200;

struct Pixel
{
    int r = -1, g = -1, b = -1;
};

// What the opening showed while the scene came.
struct Opening
{
    bool halvesShown = false;
    Pixel leftColour, rightColour;
    float initAt = -1.0f;
    bool thirdEnded = false, fourthRunning = false;
    int kickOffs = -1, kickOffsLater = -1;
    // The player's ace bar: off the screen as the intro begins, its plate and title 0.4 s later,
    // and both bars gone once the line-up has entered.
    Pixel barPlateAtIntro, barPlateShown;
    std::string barTitle;
    bool barsGone = false;
    std::string barsLeft;
};

class HudInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        s_World = new card_test::CardTestWorld();
        // The background's picture stored as the patch step stores a downloaded one.
        content::CardPictureSpec picture;
        picture.name = std::string("battle_") + kBackground;
        for (int i = 0; i < 3; ++i)
            picture.colour[i] = kPictureColour[i];
        picture.opaqueColumns = picture.width;
        const content::Bytes bytes = content::BuildCardPictureBundle(picture);
        std::ofstream out(KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + picture.name,
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // The next match: two sides of 11 cards from rows made here, the player's ace with an ace skill.
        Skill* ace = s_World->AddSkill(kAceSkill, 4.0f, 0.0f, 0.0f);
        ace->set_Sk_Type(eSkType::ace);
        ace->set_Sk_na_id(brask::String::New("ace_skill_name"));
        ace->set_Sk_de_id(brask::String::New("ace {0}"));
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_Background(brask::String::New(kBackground));
        info->SetPlayerCards(Cards(true), FormationType::f433);
        info->SetRivalCards(Cards(false), FormationType::f343);
        info->get_UserPlayer()->SetAceCard(0);
        // The rival's ace bar comes from the match's ace skill (the rival's ace: its first card).
        info->get_RivalPlayer()->SetAceCard(0);
        Match* match = Match::New();
        match->set_match_player_ace_skill(kAceSkill);
        info->set_BattleMatch(match);

        // The loading screen may draw a tip character from the data-table manager, whose tables then
        // stand in the world's place: the world's go back in at every pass of the load, before the
        // scene's first state opens the match over them.
        if (!battleaccept::LoadBattleScene([] { s_World->Install(); }))
            return;
        battleaccept::QuietTheGameConnection();
        s_Loaded = true;
        WatchOpening();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_Loaded) << "the battle scene never came";
    }

    static User::CardList* Cards(bool user)
    {
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < 11; ++i)
        {
            const int32_t id = (user ? 7001 : 7101) + i;
            Character* row = s_World->AddCharacter(id, 3, 100, 300, 1.0f);
            if (user && i == 0)
                row->set_Skill_Ace_ID(kAceSkill);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
            cards->Add(card);
        }
        return cards;
    }

    // Passes until the opening has ended (or 10 s): when the init state came, whether the list's
    // third tween had just ended and its fourth begun; then the intro, as the init state leads on.
    static void WatchOpening()
    {
        BackGroundPanelManager* background = BackGroundPanelManager::get_Instance();
        BattleSceneManager* scene = BattleSceneManager::get_Instance();
        if (background == nullptr || scene == nullptr)
            return;
        CListTween* opening = background->ListTwPosBackGround.Get();
        const float start = KestoEngine::Time::get_time();
        float introAt = -1.0f;
        while (KestoEngine::Time::get_time() - start < 10.0f)
        {
            if (!accept::RunPasses(1))
                return;
            if (!s_Opening.halvesShown && background->m_BGLeft->get_enabled() && background->m_BGRight->get_enabled())
                s_Opening.halvesShown = true;
            // The init state hands on to the intro at once.
            if (s_Opening.initAt < 0.0f && (scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_INIT ||
                                            scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_INTRO))
            {
                s_Opening.initAt = KestoEngine::Time::get_time() - start;
                s_Opening.thirdEnded = !opening->TweenList->get_Item(2)->get_enabled();
                s_Opening.fourthRunning = opening->TweenList->get_Item(3)->get_enabled();
                s_Intro = scene->GetComponent<BattleState_Intro>();
                introAt = KestoEngine::Time::get_time();
                if (KestoEngine::Transform* plate = UserBarPlate())
                    s_Opening.barPlateAtIntro = PixelAt(plate, Vector3(0, 0, 0));
            }
            if (introAt >= 0.0f && s_Opening.barTitle.empty() && KestoEngine::Time::get_time() - introAt >= 0.4f)
                if (KestoEngine::Transform* plate = UserBarPlate())
                {
                    labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "battle-hud-ace-bar.png");
                    s_Opening.barPlateShown = PixelAt(plate, Vector3(0.3f, 0.3f, 0));
                    KestoEngine::Transform* title =
                        plate->get_parent()->Find(brask::String::New("LeftInfo/LabelInfo/LabelInfoTitle"));
                    s_Opening.barTitle =
                        title != nullptr ? title->GetComponent<zunda::UILabel>()->get_text()->ToUTF8() : "none";
                }
            if (s_Intro.Get() != nullptr && !opening->TweenList->get_Item(3)->get_enabled())
            {
                s_Opening.kickOffs = KickOffShown() ? 1 : 0;
                accept::RunPasses(30);
                s_Opening.kickOffsLater = KickOffShown() ? 1 : 0;
                // Each half's upper part, off the pitch's centre where the panels draw nothing: the
                // left one's between two columns of the line-up, right of the HUD's buttons.
                s_Opening.leftColour = PixelAt(background->m_BGLeft->get_transform(), Vector3(0.02f, 0.3f, 0));
                s_Opening.rightColour = PixelAt(background->m_BGRight->get_transform(), Vector3(0.3f, 0.3f, 0));
                labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "battle-hud-background.png");
                BackBarPanelManager* bar = BackBarPanelManager::get_Instance();
                BattleInfo* info = BattleInfo::get_Instance();
                const auto gone = [&] {
                    return bar != nullptr && bar->GetSkillInfoParent(info->get_UserPlayer()) == nullptr &&
                           bar->GetSkillInfoParent(info->get_RivalPlayer()) == nullptr;
                };
                // Within four seconds of the opening's end.
                for (int i = 0; i < 240 && !gone(); ++i)
                    accept::RunPasses(1);
                s_Opening.barsGone = gone();
                if (bar != nullptr)
                    for (User* side :
                         {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
                        if (KestoEngine::Transform* left = bar->GetSkillInfoParent(side))
                            s_Opening.barsLeft += left->get_gameObject()->get_name()->ToUTF8() + " ";
                // The HUD's tests go on over a quiet scene.
                battleaccept::ParkMatch();
                if (SWFPanelManager* cutIns = SWFPanelManager::get_Instance())
                    cutIns->StopKickOff();
                return;
            }
        }
    }

    // The presented frame's pixel at a point of a transform's local space (the world is two units
    // high on the screen, centred).
    // The plate of the player's ace bar, or null without the bar.
    static KestoEngine::Transform* UserBarPlate()
    {
        BackBarPanelManager* bar = BackBarPanelManager::get_Instance();
        KestoEngine::Transform* userBar =
            bar != nullptr ? bar->GetSkillInfoParent(BattleInfo::get_Instance()->get_UserPlayer()) : nullptr;
        return userBar != nullptr ? userBar->Find(brask::String::New("Plate")) : nullptr;
    }
    // Whether the kick-off cut-in shows.
    static bool KickOffShown()
    {
        game::SWFPanelManager* cutIns = game::SWFPanelManager::get_Instance();
        return cutIns != nullptr && cutIns->m_BattleKickoff.Get() != nullptr &&
               cutIns->m_BattleKickoff->get_gameObject()->get_activeSelf();
    }
    static Pixel PixelAt(KestoEngine::Transform* t, Vector3 local)
    {
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        if (frame == nullptr || frame->width <= 0)
            return {-2, -2, -2};
        const Vector3 world = t->TransformPoint(local);
        const int px = static_cast<int>(frame->width / 2.0f + world.x * frame->height / 2.0f);
        const int py = static_cast<int>(frame->height / 2.0f - world.y * frame->height / 2.0f);
        if (px < 0 || px >= frame->width || py < 0 || py >= frame->height)
            return {};
        const uint8_t* p = frame->pixel(px, py);
        return {p[0], p[1], p[2]};
    }
    // The frame's pixel column of a transform's local x.
    static int ScreenX(KestoEngine::Transform* t, float localX)
    {
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        const Vector3 world = t->TransformPoint(Vector3(localX, 0, 0));
        return static_cast<int>(std::lround(frame->width / 2.0f + world.x * frame->height / 2.0f));
    }
    static bool Near(const Pixel& p, int r, int g, int b, int tolerance = 24)
    {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
    static void RunFor(float seconds)
    {
        const float start = KestoEngine::Time::get_time();
        while (KestoEngine::Time::get_time() - start < seconds)
            ASSERT_TRUE(accept::RunPasses(1));
        ASSERT_TRUE(accept::RunPasses(1));
    }
    static void Save(const char* name) { labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + name); }

    static inline bool s_Launched = false;
    static inline bool s_Loaded = false;
    static inline Opening s_Opening;
    static inline brask::StaticRef<BattleState_Intro> s_Intro;
    static inline card_test::CardTestWorld* s_World = nullptr;
};

TEST_F(HudInThePlayer, TheBackgroundAndItsOpeningHandTheMatchOnAndTheAceBarsComeAndGo)
{
    EXPECT_TRUE(s_Opening.halvesShown) << "the stored picture never reached both halves";
    EXPECT_TRUE(Near(s_Opening.leftColour, kPictureColour[0], kPictureColour[1], kPictureColour[2]))
        << s_Opening.leftColour.r << ", " << s_Opening.leftColour.g << ", " << s_Opening.leftColour.b;
    EXPECT_TRUE(Near(s_Opening.rightColour, kPictureColour[0], kPictureColour[1], kPictureColour[2]))
        << s_Opening.rightColour.r << ", " << s_Opening.rightColour.g << ", " << s_Opening.rightColour.b;
    ASSERT_GE(s_Opening.initAt, 0.0f) << "the init state never came";
    EXPECT_TRUE(s_Opening.thirdEnded && s_Opening.fourthRunning) << "the init state came off the third tween's end";
    EXPECT_EQ(s_Opening.kickOffs, 0) << "the kick-off cut-in starts 0.1 s after the opening's end";
    EXPECT_EQ(s_Opening.kickOffsLater, 1);
    // The scene's panels woke and the opening ran without a script error.
    for (const std::string& line : accept::JournalLines())
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;

    // The match's opening built the ace bars (the player's from its ace card, the rival's from the
    // match's ace skill); the intro slid them in and the line-up's entry took them away.
    EXPECT_TRUE(s_Opening.barPlateAtIntro.r < 0) << "the bar waits off the screen";
    EXPECT_TRUE(Near(s_Opening.barPlateShown, 31, 31, 31)) << "the bar's plate is in the frame";
    EXPECT_EQ(s_Opening.barTitle, "[FF351A]ace_skill_name");
    EXPECT_TRUE(s_Opening.barsGone) << s_Opening.barsLeft;
}

TEST_F(HudInThePlayer, TheVornGaugeCoversItsShareWithItsSegmentsAndACardGaugeMovesOnEverySecondStep)
{
    BackBarPanelManager* bar = BackBarPanelManager::get_Instance();
    ASSERT_NE(bar, nullptr);
    // The match's cards made ready (hit points, gauges), as the match's set-up does.
    BattlePlayManager::get_Instance()->Initialize();
    User* user = BattleInfo::get_Instance()->get_UserPlayer();
    KestoEngine::Transform* gauge = bar->m_ParentUserVorns.Get();
    KestoEngine::Transform* fill = gauge->Find(brask::String::New("Foreground"));
    for (int32_t vorns : {250, 300})
    {
        SCOPED_TRACE(vorns);
        user->set_BattleVorns(vorns);
        const double fixedBefore = GetTimeManager().GetFixedTime();
        while (GetTimeManager().GetFixedTime() == fixedBefore)
            ASSERT_TRUE(accept::RunPasses(1));
        EXPECT_FLOAT_EQ(gauge->GetComponent<zunda::UISlider>()->get_sliderValue(), static_cast<float>(vorns) / 300.0f);
        ASSERT_TRUE(accept::RunPasses(1));
        Save(vorns == 250 ? "battle-hud-vorns-250.png" : "battle-hud-vorns-300.png");
        // The violet fill from the bar's left end over its dark track: its last violet column
        // against the share.
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(frame, nullptr);
        const Vector3 middle = fill->TransformPoint(Vector3(0.5f, 0.0f, 0.0f));
        const int row = static_cast<int>(frame->height / 2.0f - middle.y * frame->height / 2.0f);
        const int left = ScreenX(gauge, 0.0f);
        const int full = ScreenX(gauge, content::battlehud::kVornsWidth);
        int last = -1;
        for (int x = std::max(0, left - 4); x < std::min(frame->width, full + 8); ++x)
            if (const uint8_t* p = frame->pixel(x, row); p[0] > 120 && p[1] < 150 && p[2] > 200)
                last = x;
        const float expected = static_cast<float>(left) + (full - left) * static_cast<float>(vorns) / 300.0f;
        EXPECT_NEAR(static_cast<float>(last + 1), expected, 1.0f) << "left " << left << ", full " << full;
        for (uintptr_t i = 0; i < 3; ++i)
        {
            KestoEngine::Transform* segment = (*bar->m_ParentUserVornsEffs)[i].Get();
            const Pixel p = PixelAt(segment, Vector3(0, 0, 0));
            const bool lit = static_cast<int32_t>(i) < vorns / 100;
            EXPECT_EQ(segment->get_gameObject()->get_activeSelf(), lit) << i;
            EXPECT_EQ(p.r > 200 && p.g > 150 && p.b < 120, lit) << i << ": " << p.r << ", " << p.g << ", " << p.b;
        }
    }

    // A card view of the player's side with its gauge playing.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    panel->Initialize();
    panel->SetPlayerCardObject(user);
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    RunFor(0.55f);
    BattleCard* view = panel->GetPlayerCardsParent(user)->GetChild(0)->GetComponent<BattleCard>();
    ASSERT_NE(view, nullptr);
    Card* card = view->m_CardInfo.Get();
    ASSERT_NE(card, nullptr);
    card->set_ATB(0);
    panel->SetStartCardATB(user);
    const double played = GetTimeManager().GetFixedTime();
    int changes = 0;
    float lastBar = view->m_SliderATB->get_sliderValue();
    const int32_t ticksBefore = card->TickATB;
    while (GetTimeManager().GetFixedTime() - played < 20 * 0.02 - 1e-4)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const int steps = static_cast<int>(std::lround((GetTimeManager().GetFixedTime() - played) / 0.02));
        EXPECT_EQ(card->TickATB - ticksBefore, steps / 2) << "a tick on every second fixed step, " << steps;
        const float now = view->m_SliderATB->get_sliderValue();
        if (now != lastBar)
            ++changes;
        lastBar = now;
    }
    EXPECT_EQ(card->TickATB - ticksBefore, 10);
    EXPECT_GE(changes, 5) << "the view's bar follows the ticks";
    panel->SetStopCardATB(user);
}

TEST_F(HudInThePlayer, LogLinesStandInTheirSlotsInTheirSidesInkAndTheDuelsTextShowsAndGoes)
{
    BattleLogManager* log = BattleLogManager::get_Instance();
    ASSERT_NE(log, nullptr);
    User* user = BattleInfo::get_Instance()->get_UserPlayer();
    User* rival = BattleInfo::get_Instance()->get_RivalPlayer();
    for (int i = 0; i < 3; ++i)
        log->CreateLog(nullptr, user, eBATTLELOG::LOG_Critical);
    log->CreateLog(nullptr, rival, eBATTLELOG::LOG_Critical);
    RunFor(0.5f);
    Save("battle-hud-log.png");
    ASSERT_EQ(user->m_LogList->get_Count(), 3);
    const float slots[] = {-245.0f, -275.0f, -305.0f};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(user->m_LogList->get_Item(i)->get_transform()->get_localPosition().y, slots[i]) << i;
    // The ink of each line's label: blue for the player's lines, orange-red for the rival's.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    auto inkOf = [frame](KestoEngine::GameObject* line, int& blue, int& orange) {
        zunda::UILabel* label =
            line->get_transform()->Find(brask::String::New("LabelLog"))->GetComponent<zunda::UILabel>();
        const Vector3 size = label->get_relativeSize();
        KestoEngine::Transform* t = label->get_transform();
        const Vector3 a = t->TransformPoint(Vector3(-size.x / 2.0f, -size.y / 2.0f, 0));
        const Vector3 b = t->TransformPoint(Vector3(size.x / 2.0f, size.y / 2.0f, 0));
        const int x0 = std::max(0, static_cast<int>(frame->width / 2.0f + std::min(a.x, b.x) * frame->height / 2.0f));
        const int x1 = std::min(frame->width,
                                static_cast<int>(frame->width / 2.0f + std::max(a.x, b.x) * frame->height / 2.0f) + 1);
        const int y0 = std::max(0, static_cast<int>(frame->height / 2.0f - std::max(a.y, b.y) * frame->height / 2.0f));
        const int y1 = std::min(frame->height,
                                static_cast<int>(frame->height / 2.0f - std::min(a.y, b.y) * frame->height / 2.0f) + 1);
        blue = orange = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint8_t* p = frame->pixel(x, y);
                if (p[2] > 180 && p[2] > p[0] + 60)
                    ++blue;
                // Orange-red, not the gold of a card's action gauge under the line.
                if (p[0] > 180 && p[0] > p[2] + 100 && p[1] < 150)
                    ++orange;
            }
    };
    for (int32_t i = 0; i < 3; ++i)
    {
        int blue = 0, orange = 0;
        inkOf(user->m_LogList->get_Item(i), blue, orange);
        EXPECT_GT(blue, 10) << i;
        EXPECT_EQ(orange, 0) << i;
    }
    int blue = 0, orange = 0;
    inkOf(rival->m_LogList->get_Item(0), blue, orange);
    EXPECT_GT(orange, 10);
    EXPECT_EQ(blue, 0);

    // The duel's status text: the attack's sprite in the next frame, gone after its hide.
    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    ASSERT_NE(swf, nullptr);
    swf->m_eAttackStatus = eATTACKSTATUS::ATTACK;
    swf->ShowAttackStatus();
    RunFor(0.3f);
    Save("battle-hud-status.png");
    EXPECT_EQ(swf->m_SprText->mOrgSpriteName->ToUTF8(), "battle_txt_Successful");
    KestoEngine::Transform* text = swf->m_SprText->get_transform();
    EXPECT_TRUE(Near(PixelAt(text, Vector3(0, 0, 0)), 255, 217, 26)) << "the status text is drawn";
    swf->HideAttackStatus();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_FALSE(Near(PixelAt(text, Vector3(0, 0, 0)), 255, 217, 26)) << "the status text is gone";

    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    BattleSWFState* first = swf->GetCurState();
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    BattleSWFState* second = swf->GetCurState();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(brask_class_get_name(second->GetClass()), "BattleSWFState_Fight");
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
}
} // namespace
