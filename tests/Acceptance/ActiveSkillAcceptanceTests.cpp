// The active skill in the running player on the game's build (make-play-data --game): in the
// build's "Battle" scene, over two sides of fire cards made in code on the virtual clock, the
// player's card confirms its active skill through the skill popup: the side pays at once, the
// battle log names the skill, its element's sound plays once, the cut-in crosses with the card's
// picture (drawn in the presented frames while it crosses, gone after) and, at the skill's end, the
// card's gauge is full and it acts next. A rival card whose skill passes to a team-mate while every
// team-mate is down writes its line, makes no skill target, and the gauges and the clock run again
// within a second of the zoom-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/core/CSoundManager.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/ObjectCount.h"
#include "tools/content/AtlasBundles.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"
#include "tests/game/match/BattleHudWorld.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using Line = eBATTLEPLAY_POSITION;

int CountLines(const std::string& text)
{
    const std::vector<std::string> lines = accept::JournalLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// The skill card's own picture and its one colour; no other card shows it.
constexpr int32_t kSkillPicture = 9201;
constexpr std::array<uint8_t, 3> kSkillColour = {200, 40, 160};

using framepixels::CountShown;
using framepixels::PixelRect;
using framepixels::QuadOnScreen;
using framepixels::Shows;

int Played(const std::vector<std::string>& before, const std::string& name)
{
    const std::vector<std::string> now = testsupport::PlayedByTheSoundManager();
    return static_cast<int>(
        std::count(now.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), now.size())), now.end(), name));
}

class ActiveSkillInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        // A match is reached through the start-up's first scenes, whose sound manager lives on
        // across scenes: the battle is asked for once it has come.
        s_SoundManager = accept::RunPassesUntil([] { return CSoundManager::get_Instance() != nullptr; });
        s_World = new card_test::CardTestWorld();
        // The skill card's picture, stored as the patch step stores downloaded ones.
        content::CardPictureSpec picture;
        picture.name = std::to_string(kSkillPicture) + "_CS";
        for (size_t i = 0; i < 3; ++i)
            picture.colour[i] = kSkillColour[i];
        picture.opaqueColumns = picture.width;
        const content::Bytes bytes = content::BuildCardPictureBundle(picture);
        std::ofstream(KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + picture.name,
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433, Line::POS_FW));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343, Line::POS_DF));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        if (!battleaccept::LoadBattleScene([] { s_World->Install(); }))
            return;
        battleaccept::QuietTheGameConnection();
        if (!battleaccept::RunOpening())
            return;
        s_Loaded = true;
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
        ASSERT_NE(SkillPanelManager::get_Instance(), nullptr) << "the scene has no skill panel";
        GetTimeManager().SetFixedDeltaTime(0.02f);
        StartMatch();
    }
    // A match a test leaves running would go on acting on its own sides (a turn, a ball move, a
    // line change rebinding the views) inside the next test's match: stop its clock and gauges
    // and let what is under way end first.
    void TearDown() override
    {
        if (engine == nullptr || panel == nullptr)
            return;
        engine->m_bEnableRoundTick = false;
        panel->SetStopAllCardATB();
        RunFor(3.0f);
    }

    // A side of class T: 11 fire cards of level 10 in formation `type` on `line`, its keeper flagged.
    template <class T> static T* Side(FormationType type, Line line)
    {
        return battleaccept::MakeSideOnLine<T>(*s_World, 6101, s_NextCharacter, type, line,
                                               [](Character* row) { row->set_Ch_Element(eChElement::fire); });
    }
    void StartMatch()
    {
        BattleInfo* info = BattleInfo::get_Instance();
        user = Side<Player>(FormationType::f433, Line::POS_FW);
        rival = Side<Enemy>(FormationType::f343, Line::POS_DF);
        info->set_UserPlayer(user);
        info->set_RivalPlayer(rival);
        s_World->Install();
        engine = BattlePlayManager::get_Instance();
        engine->Initialize();
        panel = CardPanelManager::get_Instance();
        panel->Initialize();
        panel->SetPlayerCardObject(user);
        panel->SetPlayerCardObject(rival);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
        RunFor(0.55f);
    }
    static void RunFor(float seconds)
    {
        const float start = KestoEngine::Time::get_time();
        while (KestoEngine::Time::get_time() - start < seconds)
            ASSERT_TRUE(accept::RunPasses(1));
    }
    // Passes until `done` holds, at most `seconds` of the virtual clock.
    template <class F> static bool RunUntil(F done, float seconds)
    {
        const float start = KestoEngine::Time::get_time();
        while (!done())
        {
            if (KestoEngine::Time::get_time() - start > seconds || !accept::RunPasses(1))
                return false;
        }
        return true;
    }
    BattleCard* View(User* side, int i)
    {
        return panel->GetPlayerCardsParent(side)->GetChild(i)->get_gameObject()->GetComponent<BattleCard>();
    }
    // The card's active skill: always valid, on the target section, effect 4, at level 1.5.
    Skill* GiveSkill(BattleCard* view, eSKTARGET target)
    {
        Card* card = view->m_CardInfo.Get();
        Skill* row = s_World->AddSkill(7100 + s_NextSkill++, 0.0f, 0.0f, 0.0f);
        row->set_Sk_Type(eSkType::active);
        row->set_Sk_Max_Level(1.5f);
        row->set_Sk_Cool(30);
        row->set_Sk_condition_check(2);
        row->set_Sk_Target_Section(static_cast<int32_t>(target));
        row->set_Sk_condition1(static_cast<int32_t>(eSKCONDITION::SK_Con_Act_Valid));
        row->set_Sk_effect_text(brask::String::New("skill_text_active"));
        row->set_Sk_icon(brask::String::New("skill_icon_0"));
        (*row->get_SkEffectInfoList())[0]->set_Sk_Effect(4);
        (*row->get_SkEffectInfoList())[0]->set_Sk_Effect_Value(20.0f);
        CharInfoOf(card->data)->set_Skill_Main_ID(row->get_Sk_ID());
        RawOf(card->data)->SetSpecializeLv(0, 1);
        card->set_MaxSkillATBOrigin(row->get_Sk_Cool() * 15);
        card->set_SkillATB(card->get_MaxSkillATB());
        panel->m_BattleActionCard = view;
        engine->set_BallOwnCard(view);
        panel->m_TargetObjectList->Clear();
        return row;
    }

    static inline bool s_Launched = false;
    static inline bool s_Loaded = false;
    static inline bool s_SoundManager = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
    static inline int32_t s_NextSkill = 0;
    Player* user = nullptr;
    Enemy* rival = nullptr;
    BattlePlayManager* engine = nullptr;
    CardPanelManager* panel = nullptr;
};

TEST_F(ActiveSkillInThePlayer, ThePlayersCardConfirmsItsSkillPaysAtOnceAndActsNextWithAFullGauge)
{
    ASSERT_TRUE(s_SoundManager) << "the start-up brought no sound manager";
    BattleCard* view = View(user, 1);
    Card* card = view->m_CardInfo.Get();
    Skill* skill = GiveSkill(view, eSKTARGET::SK_Tar_Me);
    CharInfoOf(card->data)->set_Ch_Image_ID(kSkillPicture);
    user->set_BattleVorns(200);
    BattleAutoAIManager::get_Instance()->m_EnableAuto = false;
    testsupport::RegisterSoundBundle("snd_skill_fire");
    const std::vector<std::string> soundsBefore = testsupport::PlayedByTheSoundManager();
    // The fight hands the card its turn with the command panel; the panel's skill command, tapped
    // through the screen once it has slid in, opens the skill popup.
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    ASSERT_NE(commands, nullptr) << "the scene has no command panel";
    commands->SetCommand(view);
    RunFor(0.6f);
    ASSERT_TRUE(brask::IsAlive(commands->CommandSkill.Get()));
    ASSERT_TRUE(battleaccept::TapOn(commands->CommandSkill->get_transform(), uikit::DeviceProfile{}.screen.scale));
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups->get_TransformSkillInfoUse(), nullptr);
    auto* popup = popups->get_TransformSkillInfoUse()->GetComponent<SkillInfoPopupBehaviour>();
    ASSERT_NE(popup, nullptr);
    // The builders' prefab: its slot shows the skill the popup was opened with.
    ASSERT_NE(popup->m_Slot.Get(), nullptr) << "the popup has no slot: not the prefab";
    EXPECT_EQ(popup->m_Slot->get_SkillInfo(), skill);
    // The popup's use button tapped through the screen once the popup stands.
    brask::Ref<KestoEngine::Transform> use = popup->get_transform()->Find(brask::String::New("UseBtn"));
    ASSERT_NE(use.Get(), nullptr) << "the popup has no use button";
    RunFor(0.5f);
    ASSERT_TRUE(battleaccept::TapOn(use.Get(), uikit::DeviceProfile{}.screen.scale));

    EXPECT_EQ(user->get_BattleVorns(), 50) << "1.5 × 100 paid at once";
    const std::vector<std::string> log = battlehud_test::Hud::LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "LOG_SkillActive " + std::to_string(skill->get_Sk_ID())), 1);
    CBattleSkill* cut = SkillPanelManager::get_Instance()->LeftCut();
    EXPECT_TRUE(cut->get_gameObject()->get_activeSelf()) << "the cut-in crosses";
    EXPECT_EQ(cut->SkillCard.Get(), card);
    KestoEngine::Transform* at = cut->get_transform()->Find(brask::String::New("PanelTexture/Texture"));
    ASSERT_NE(at, nullptr);
    zunda::UITexture* picture = at->GetComponent<zunda::UITexture>();
    ASSERT_NE(picture, nullptr);

    // Frame by frame while the bar crosses: once the picture has come, every frame that has the
    // middle of the bar's texture rectangle on the screen shows the picture's colour there and over
    // at least half of the rectangle (the head-up display's buttons stand in front of its path at
    // the left), and the rectangle moves across.
    engine->m_bEnableRoundTick = false;
    std::vector<PixelRect> shownAt;
    int missed = 0;
    const float start = KestoEngine::Time::get_time();
    while (cut->get_gameObject()->get_activeSelf() && KestoEngine::Time::get_time() - start < 6.0f)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(frame, nullptr);
        PixelRect rect{};
        if (!cut->get_gameObject()->get_activeSelf() || !picture->get_enabled() || !QuadOnScreen(*frame, picture, rect))
            continue;
        const int cx = (rect.x0 + rect.x1) / 2, cy = (rect.y0 + rect.y1) / 2;
        if (cx < 0 || cx >= frame->width || cy < 0 || cy >= frame->height)
            continue;
        const PixelRect inside{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, frame->width),
                               std::min(rect.y1, frame->height)};
        const int area = (inside.x1 - inside.x0) * (inside.y1 - inside.y0);
        if (Shows(*frame, cx, cy, kSkillColour) && CountShown(*frame, inside, kSkillColour) * 2 >= area)
            shownAt.push_back(rect);
        else
        {
            ++missed;
            labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "active-skill-missed.png");
        }
    }
    EXPECT_FALSE(cut->get_gameObject()->get_activeSelf()) << "the bar's last move ended";
    ASSERT_GE(shownAt.size(), 3u) << "the picture was drawn in the bar while it crossed";
    EXPECT_EQ(missed, 0) << "a frame with the bar on the screen lacked its picture";
    EXPECT_GT(shownAt.back().x0 - shownAt.front().x0, 20) << "the picture crossed from the left";
    // After its last move no trace of it is left where it was drawn.
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* after = labelaccept::PresentedFrame();
    ASSERT_NE(after, nullptr);
    int left = 0;
    for (const PixelRect& rect : shownAt)
        left += CountShown(*after, rect, kSkillColour);
    if (left > 0)
        labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "active-skill-after.png");
    EXPECT_EQ(left, 0) << "the picture stays after the bar has gone";
    EXPECT_EQ(Played(soundsBefore, "snd_skill_fire"), 1) << "the fire element's sound, once";

    const auto ended = [&] { return card->get_ATB() == Card::c_nMaxATB; };
    ASSERT_TRUE(RunUntil(ended, 6.0f + SkillPanelManager::c_fOneSkillEffectTime))
        << "the zoom-out after the cut-in and the skill's pause";
    RunFor(SkillPanelManager::c_fOneSkillEffectTime + 0.1f);
    EXPECT_EQ(Played(soundsBefore, "snd_skill_fire"), 1) << "and not again";
    EXPECT_EQ(card->get_ATB(), Card::c_nMaxATB);
    ASSERT_GT(panel->m_ActionOrderList->get_Count(), 0);
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(0), card) << "the fight picks it next";
    EXPECT_TRUE(engine->m_bEnableRoundTick) << "the clock runs again";
}

TEST_F(ActiveSkillInThePlayer, ARivalsPassSkillWithEveryTeamMateDownMakesNoTargetAndTheMatchRunsOn)
{
    BattleCard* view = View(rival, 1);
    GiveSkill(view, eSKTARGET::SK_Tar_OwnerTarget);
    rival->set_BattleVorns(300);
    for (int i = 0; i < rival->m_CardList->get_Count(); ++i)
        if (Card* mate = rival->m_CardList->get_Item(i); mate != view->m_CardInfo.Get())
        {
            mate->set_HP(0.0f);
            mate->SetStatus(CARDSTATUS::DIE);
        }
    // The fight stops the gauges and the clock when it hands the card its turn.
    panel->SetStopAllCardATB();
    engine->m_bEnableRoundTick = false;
    const std::string line = "Can't Find LongPass Reciever~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
    const int before = CountLines(line);
    view->SkillBtnClick();
    ASSERT_TRUE(RunUntil([&] { return CountLines(line) > before; }, 6.0f)) << "the target choice after the zoom-out";
    EXPECT_EQ(CountLines(line), before + 1);
    EXPECT_EQ(panel->SkillTargetCard, nullptr) << "no skill target";
    EXPECT_FALSE(panel->SelectSkillTarget);
    // Within a second of the zoom-out the clock runs and the user's gauge fills again.
    Card* card = view->m_CardInfo.Get();
    const int32_t ticks = card->TickATB;
    EXPECT_TRUE(
        RunUntil([&] { return engine->m_bEnableRoundTick && !panel->get_StopATB() && card->TickATB > ticks; }, 1.0f))
        << "the gauges and the clock run again";
    RunFor(1.0f);
    EXPECT_TRUE(engine->m_bEnableRoundTick) << "the clock keeps running";
    EXPECT_EQ(SkillPanelManager::get_Instance()->EndSkillDirectionAction.Get(), nullptr) << "no target was chosen";
}

TEST_F(ActiveSkillInThePlayer, ATapOnACardViewOpensItsInformationWhoseClockFollowsTheRunningSkillGauge)
{
    BattleCard* view = View(user, 1);
    Card* card = view->m_CardInfo.Get();
    GiveSkill(view, eSKTARGET::SK_Tar_Me);
    card->set_SkillATB(0);
    InvenCard* held = RawOf(card->data);
    held->m_SwiftChanceOrigin = 0.125f;
    held->m_CounterChanceOrigin = 0.0456f;
    ASSERT_FLOAT_EQ(card->get_CriticalChance(), 0.125f) << "no bonus of the fixture's sides on top";
    ASSERT_FLOAT_EQ(card->get_CounterChance(), 0.0456f);
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_FALSE(popups->get_IsShowBattleCardInfo());

    KestoEngine::Transform* body = view->get_transform()->Find(brask::String::New("BattleCard"));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(battleaccept::TapOn(body, uikit::DeviceProfile{}.screen.scale));
    ASSERT_TRUE(popups->get_IsShowBattleCardInfo()) << "the tap on the card's body";
    ASSERT_NE(popups->TransformBattleCardInfo.Get(), nullptr);
    auto* popup = popups->TransformBattleCardInfo->GetComponent<BattleCardInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(popup->m_CardInfo.Get(), card);

    // The two stats as texts, and their ink in the glyph quads of the frame drawn.
    ASSERT_TRUE(accept::RunPasses(2));
    const auto value = [&](const char* row) -> zunda::UILabel* {
        KestoEngine::Transform* at = popup->ParentGameStat->Find(brask::String::New(std::string(row) + "/ValLabel"));
        return at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
    };
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    for (const auto& [row, text] : {std::pair{"Critical", "12.5%"}, std::pair{"Reflexes", "45"}})
    {
        zunda::UILabel* label = value(row);
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->get_text()->ToUTF8(), text) << row;
        const std::vector<int> ink = labelaccept::GlyphInk(*frame, label, nullptr, 24);
        ASSERT_EQ(ink.size(), std::string(text).size()) << row;
        for (size_t i = 0; i < ink.size(); ++i)
            EXPECT_GT(ink[i], 0) << row << ": no ink in the quad of '" << text[i] << "'";
    }
    if (HasFailure())
        labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "card-info.png");

    // Over 100 fixed steps of the match's clock (the turn gauges held, so that no card takes its
    // turn meanwhile) the popup's clock shows what is left of the skill gauge, and the refreshes
    // make no object.
    panel->SetStopAllCardATB();
    engine->m_bEnableRoundTick = true;
    engine->m_fATBTickTime = 0.0f;
    const size_t objects = testsupport::GameObjectCount();
    const int32_t gaugeBefore = card->get_SkillATB();
    int mismatched = 0;
    std::string firstMismatch;
    const float start = KestoEngine::Time::get_time();
    while (KestoEngine::Time::get_time() - start < 100 * 0.02f)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const int32_t max = card->get_MaxSkillATB(), cur = card->get_SkillATB();
        const std::string want =
            cur < max ? BattleCardInfoPopup::MatchTimeText(max - cur, engine->IncRoundTick) : std::string();
        const std::string shown = popup->LabelActiveSkillATB->get_text()->ToUTF8();
        if (shown != want && mismatched++ == 0)
            firstMismatch = "shown \"" + shown + "\", gauge " + std::to_string(cur) + "/" + std::to_string(max);
    }
    EXPECT_GT(card->get_SkillATB(), gaugeBefore) << "the skill gauge ran while the popup was open";
    EXPECT_EQ(mismatched, 0) << firstMismatch;
    EXPECT_EQ(testsupport::GameObjectCount(), objects) << "objects made by the refreshes";
    popups->ShowBattleCardInfoPopup(false);
}
} // namespace
