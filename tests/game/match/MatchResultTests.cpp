// The result screens of the end of a match on the "Battle" tree made in a running world, their
// prefabs stored as the resources the popup manager loads: the result popup's symbols and sound,
// the draw note, the MVP's entrance and mark, the totals' count-up after the panel's slide and
// its close (or back key) on to the clear screen; the rank-up reward popup's rows as the manager
// fills them from the player's level and its close; the rank-up banner's chain of tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/BattleResultPopup.h"
#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/cards/CardInfoPopup.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/HeldCards.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/RankUpEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Support/GameSounds.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/MatchResultTree.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace matchresult_test
{
using namespace game;

namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

// Runs the screens that follow a match in a world stepped frame by frame and checks what their
// objects show at given moments. MatchResult stores the two prefabs, fills both sides' tallies and
// the shared singletons, and undoes this in TearDown. The tests ask PopupPanelManager for a popup,
// advance time with Step or StepFor and read the tree by path through the small helpers.
// RankUpBanner adds the banner to that world and follows its tweens to the end action. Where one
// popup is shown case after case, it is removed in between.
constexpr const char* kResultKey = "prefab/battle_new/battleresultpopup";
// SetUp stores the prefabs under these two keys and TearDown erases the same ones. They have to
// equal the paths the popup manager loads, or it finds no prefab.
constexpr const char* kRewardKey = "prefab/battle_new/rankuprewardpopup";

// A null root gives null instead of a crash, so calls can be nested and a missing parent is
// reported as a missing child.
KTransform* Path(KTransform* root, const char* path)
{
    return root != nullptr ? root->Find(brask::String::New(path)) : nullptr;
}
// Reads the object's own active flag and not its parents', so a child switched on under a hidden
// parent still counts as shown. A missing object counts as hidden.
bool Shown(KTransform* t)
{
    return t != nullptr && t->get_gameObject()->get_activeSelf();
}
std::string TextAt(KTransform* root, const char* path)
{
    KTransform* t = Path(root, path);
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    brask::String* text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : std::string("<none>");
}
// The names of the shown children of a group, in order.
std::string ShownChildren(KTransform* group)
{
    std::string shown;
    // A null group gives an empty string, which then fails against the expected name. Two shown
    // children would give both names with a space between, so comparing with one name also proves
    // that its siblings are hidden.
    for (int32_t i = 0; group != nullptr && i < group->get_childCount(); ++i)
        if (KTransform* child = group->GetChild(i); child->get_gameObject()->get_activeSelf())
            shown += (shown.empty() ? "" : " ") + child->get_gameObject()->get_name()->ToUTF8();
    return shown;
}
// A destroyed engine object can still be held by a non-null pointer. The engine's own conversion
// tells whether the object lives, so a plain null check would not do here.
bool Alive(KestoEngine::Object* o)
{
    return KestoEngine::Object::op_Implicit(o);
}
} // namespace

// The state the tests start from is a 2-1 win outside PvP, with the player's side as MVP and the
// player at home level 2. Each test changes just the part it is about.
class MatchResult : public actionworld::ActionWorld
{
protected:
    void SetUp() override
    {
        // The base goes first, since the engine and the two users filled in below are taken from
        // it.
        ActionWorld::SetUp();
        for (const char* clip : {"snd_match_win", "snd_match_lose", "snd_upgrade_rankup"})
            testsupport::RegisterSoundBundle(clip);
        // The counter the totals add by class name becomes known with a first add by type.
        KGameObject* scripts = KGameObject::New(brask::String::New("Scripts"));
        scripts->AddComponent<CGraduallyIncreaseNum>();
        KestoEngine::Object::DestroyImmediate(scripts, false);

        // Both prefabs stored active under a holder that keeps them out of play.
        holder = maker.Object("Prefabs", nullptr, false);
        KGameObject* result = content::ResultPopup(maker, holder.Get())->get_gameObject();
        KGameObject* reward = content::RankUpRewardPopupTree(maker, holder.Get())->get_gameObject();
        // The resource container refers to native objects, so the scripting wrapper is turned into
        // the native pointer behind it before it is stored.
        m_LogLine.resources->GetContainer().insert(
            {kResultKey, PPtr<::Object>(Scripting::GetCachedPtrFromScriptingWrapper(result))});
        m_LogLine.resources->GetContainer().insert(
            {kRewardKey, PPtr<::Object>(Scripting::GetCachedPtrFromScriptingWrapper(reward))});

        popups = PopupPanelManager::get_Instance();
        info = BattleInfo::get_Instance();
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        player = engine->GetGameContent(user);
        other = engine->GetGameContent(rival);
        engine->StageResult = eSTAGERESULT::WIN;
        engine->MVPUser = user;
        engine->MVPCard = user->GetHighPointCard();
        engine->SetMatchMaxPoint(1000);
        // The two sides get different figures in goals, points, time and MVP bonus, so a block
        // that read the wrong side's tally would show a wrong number.
        Tally(player.Get(), 2, 600, 120, 40);
        Tally(other.Get(), 1, 300, 60, 0);
        PlayerAssetManager::get_Instance().AssetInfo().HomeLv = 2;
    }
    void TearDown() override
    {
        // The entries leave the container before the holder is destroyed, so that at no moment
        // does a key lead to a destroyed prefab.
        if (m_LogLine.resources != nullptr)
        {
            m_LogLine.resources->GetContainer().erase(kResultKey);
            m_LogLine.resources->GetContainer().erase(kRewardKey);
        }
        if (Alive(holder.Get()))
            KestoEngine::Object::DestroyImmediate(holder.Get(), false);
        // The home level lives in a singleton that outlasts the test, as do the rank rows that
        // RankRows adds to DBManager. Left in place, they would reach the next test, and the rows
        // would pile up.
        PlayerAssetManager::get_Instance().AssetInfo().HomeLv = 0;
        DBManager::ResetForTests();
        AppBackButtonManager::ResetForTests();
        ActionWorld::TearDown();
    }
    static void Tally(CBattleGameContent* tally, int32_t goals, int32_t points, int32_t time, int32_t mvp)
    {
        tally->set_Score(goals);
        tally->set_MatchPlayerPoint(points);
        tally->set_TimePoint(time);
        tally->set_MVPPoint(mvp);
    }
    // A frame of the world with the counters' fixed step.
    void Step()
    {
        // The world ticks first, so a counter added during this tick already gets its first fixed
        // step in the same frame.
        Tick();
        Each<CGraduallyIncreaseNum>(&CGraduallyIncreaseNum::FixedUpdate);
    }
    void StepFor(double seconds)
    {
        // Runs whole frames until the time is reached, rounding up. The small tolerance stops the
        // rounding error of the repeated addition from costing an extra frame when the time is an
        // exact number of frames.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
            Step();
    }
    KTransform* ShowResult()
    {
        // The popup is up when this returns, but its tweens have not moved yet: they advance only
        // with Step.
        popups->ShowResultPopup(true);
        return popups->get_TransformResult();
    }
    // The player's limits of ranks 1 to 3: stamina rises at each rank, cost at rank 3 only, friends
    // and battle points never.
    static void RankRows()
    {
        DBManager* db = DBManager::get_Instance();
        const int32_t stamina[3] = {50, 55, 60};
        const int32_t cost[3] = {100, 100, 120};
        for (int32_t i = 0; i < 3; ++i)
        {
            Rank* row = Rank::New();
            // Ranks count from 1 while the arrays count from 0, so rank 3 takes stamina 60 and
            // cost 120.
            row->set_Pl_Rank(i + 1);
            row->set_Pl_Max_St(stamina[i]);
            row->set_Pl_Max_Friend(20);
            row->set_Pl_Max_Cost(cost[i]);
            row->set_Pl_Max_Sp(10);
            db->m_Ranks->Add(row);
        }
    }
    // A delegate counting its calls.
    System::Action* Counting(actionworld::Ends*& ends)
    {
        // The counter goes back through the reference and the action is the return value, so a
        // test can pass the action on and read the count later.
        ends = NewEnds();
        return EndOf(ends);
    }

    matchscene_test::RuntimeBattleMaker maker;
    // Inactive parent of both prefab trees; destroying it in TearDown takes the trees with it.
    brask::Ref<KGameObject> holder;
    brask::Ref<PopupPanelManager> popups;
    brask::Ref<BattleInfo> info;
    brask::Ref<CBattleGameContent> player;
    brask::Ref<CBattleGameContent> other;
};

// ---- Result popup

TEST_F(MatchResult, TheResultShowsItsSymbolOverItsBackgroundWithItsSound)
{
    struct Case
    {
        const char* name;
        eSTAGERESULT result;
        const char* symbol;
        const char* background;
        std::vector<std::string> sounds;
    };
    // Symbol and background are chosen separately: there is a Draw symbol but no Draw background,
    // so a draw borrows the one for a loss.
    const Case cases[] = {
        {"win", eSTAGERESULT::WIN, "Win", "Win", {"snd_match_win"}},
        {"draw: the lose background, silent", eSTAGERESULT::DRAW, "Draw", "Lose", {}},
        {"lose", eSTAGERESULT::LOSE, "Lose", "Lose", {"snd_match_lose"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine->StageResult = c.result;
        // Cleared before the popup opens, so the list holds what was played from this case on.
        sounds->Clear();
        KTransform* popup = ShowResult();
        EXPECT_EQ(ShownChildren(Path(popup, "MovePopup/SymbolResult")), c.symbol);
        EXPECT_EQ(ShownChildren(Path(popup, "MovePopup/SymbolBG")), c.background);
        std::vector<std::string> results;
        // Only clips whose names begin with one of the two result sounds are kept, so any other
        // sound played meanwhile does not disturb the comparison. For a draw the list must stay
        // empty.
        for (const std::string& clip : sounds->Played())
            if (clip.rfind("snd_match_win", 0) == 0 || clip.rfind("snd_match_lose", 0) == 0)
                results.push_back(clip);
        EXPECT_EQ(results, c.sounds);
        StepFor(0.1);
        EXPECT_EQ(Shown(Path(popup, "Effect/WinEffect")), c.result == eSTAGERESULT::WIN);
        // The popup of this case is removed at once, so the next case opens a new one that reads
        // its own StageResult.
        KestoEngine::Object::DestroyImmediate(popup->get_gameObject(), false);
    }
}

TEST_F(MatchResult, EachBlockShowsItsSideAndTheTitlesTheirTexts)
{
    KTransform* popup = ShowResult();
    struct Case
    {
        const char* block;
        const char* score;
        const char* time;
        const char* mvp;
    };
    const Case cases[] = {{"MovePopup/LabelData/Player", "2", "120", "40"},
                          {"MovePopup/LabelData/Rival", "1", "60", "0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        KTransform* block = Path(popup, c.block);
        EXPECT_EQ(TextAt(block, "Score"), c.score);
        EXPECT_EQ(TextAt(block, "TimeBonus"), c.time);
        EXPECT_EQ(TextAt(block, "MVPBonus"), c.mvp);
        // No frame has run yet, so the total still stands at zero while the other figures are
        // there from the start.
        EXPECT_EQ(TextAt(block, "TotalPoint"), "0");
        // Only the presence of a name text is checked here, not which name it is.
        EXPECT_NE(TextAt(block, "Name"), "<none>");
    }
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelCategory/TimeBonus"),
              TableHolders::GetText(brask::String::New("ui_result_time"))->ToUTF8());
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelCategory/Stage"), "");
}

TEST_F(MatchResult, TheDrawNoteShowsOnlyInLeagueAndArenaMatchesEndingLevel)
{
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        int32_t rivalGoals;
        bool note;
    };
    const Case cases[] = {
        {"league, level", eCONTENT::PVP, eCHAPTER::LEAGUE, 2, true},
        {"arena, level", eCONTENT::PVP, eCHAPTER::ARENA, 2, true},
        {"league, won", eCONTENT::PVP, eCHAPTER::LEAGUE, 1, false},
        {"normal, level", eCONTENT::NORMAL, eCHAPTER::FREE, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        info->m_eContentType = c.content;
        info->m_eChapterType = c.chapter;
        // The player keeps the 2 goals from SetUp, so 2 for the rival is level and 1 is a win.
        // StageResult stays WIN throughout, which shows that the note follows the goals and the
        // mode and not the stored result.
        other->set_Score(c.rivalGoals);
        KTransform* popup = ShowResult();
        EXPECT_EQ(Shown(Path(popup, "PVPDrawPopup")), c.note);
        KestoEngine::Object::DestroyImmediate(popup->get_gameObject(), false);
    }
}

TEST_F(MatchResult, TheMVPMarkLandsInTheMVPSidesBlockOnlyAfterTheFlashCameAndWent)
{
    struct Case
    {
        const char* name;
        bool playerMVP;
        const char* markBlock;
        const char* otherBlock;
        const char* points;
    };
    const Case cases[] = {{"player", true, "MovePopup/LabelData/Player", "MovePopup/LabelData/Rival", "40"},
                          {"rival", false, "MovePopup/LabelData/Rival", "MovePopup/LabelData/Player", "25"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The player's tally keeps its 40 in both cases. When the rival is MVP the popup must
        // therefore show 25, which proves that the figure comes from the MVP's side.
        other->set_MVPPoint(c.playerMVP ? 0 : 25);
        // The two sides are cast to their common base because both branches of the conditional
        // need one type.
        engine->MVPUser = c.playerMVP ? static_cast<User*>(user) : static_cast<User*>(rival);
        engine->MVPCard = engine->MVPUser->GetHighPointCard();
        KTransform* popup = ShowResult();
        // The moments the flash shows, hides again and the mark lands, in frames.
        int flashOn = -1, flashOff = -1, mark = -1;
        // The entrance's points and their caption, drawn while the flash shows.
        const auto entrance = [popup] {
            // Taking the larger alpha of the two labels makes 0 mean that both have faded, while 1
            // needs just one of them at full strength.
            float alpha = 0;
            for (const char* path : {"Effect/MVPEffect/MoveObject/Point", "Effect/MVPEffect/MoveObject/LabelCaption"})
                alpha = std::max(alpha, Path(popup, path)->GetComponent<zunda::UILabel>()->get_alpha());
            return alpha;
        };
        // Stops at the frame where the mark lands, or gives up after 200 frames so that a broken
        // chain fails instead of hanging.
        for (int frame = 0; frame < 200 && mark < 0; ++frame)
        {
            Step();
            const bool flash = Shown(Path(popup, "Effect/MVPEffect/Flash"));
            if (flash && flashOn < 0)
            {
                EXPECT_EQ(entrance(), 1.0f) << "the entrance shows its points";
                flashOn = frame;
            }
            if (!flash && flashOn >= 0 && flashOff < 0)
                flashOff = frame;
            if (Shown(Path(popup, (std::string(c.markBlock) + "/MVP").c_str())))
                mark = frame;
        }
        EXPECT_EQ(TextAt(popup, "Effect/MVPEffect/MoveObject/Point"), c.points);
        ASSERT_GE(flashOn, 0) << "the flash never showed";
        EXPECT_GT(flashOff, flashOn);
        // The flash may go and the mark may land in the same frame, hence "at least" and not
        // "greater than".
        EXPECT_GE(mark, flashOff) << "the mark lands once the flash is gone";
        // 0.2 s, then the first flight (0.3 s) before the flash; the second (0.4 s) and the third
        // (0.3 s) before the mark.
        EXPECT_NEAR(flashOn * kFrame, 0.5, 2.5 * kFrame);
        // The times add up as 0.2 + 0.3 = 0.5 s for the flash and 0.5 + 0.4 + 0.3 = 1.2 s for the
        // mark. Tweens finish on whole frames and the lateness adds up, so the later moment is
        // given a frame more of tolerance.
        EXPECT_NEAR(mark * kFrame, 1.2, 3.5 * kFrame);
        EXPECT_EQ(TextAt(popup, (std::string(c.markBlock) + "/MVP/MVPPoint").c_str()), c.points);
        EXPECT_FALSE(Shown(Path(popup, (std::string(c.otherBlock) + "/MVP").c_str())));
        // Once the mark has landed the entrance's points fade: the figure stands in the MVP side's
        // badge and its bonus row, not a third time between the aces.
        for (int frame = 0; frame < 30; ++frame)
            Step();
        EXPECT_EQ(entrance(), 0.0f);
        EXPECT_EQ(TextAt(popup, (std::string(c.markBlock) + "/MVPBonus").c_str()), c.points);
        KestoEngine::Object::DestroyImmediate(popup->get_gameObject(), false);
    }
}

TEST_F(MatchResult, TheTotalsStayAtZeroUntilShortlyAfterThePanelArrivesThenReachTheMatchTotals)
{
    KTransform* popup = ShowResult();
    KTransform* panel = Path(popup, "MovePopup");
    KTransform* playerTotal = Path(popup, "MovePopup/LabelData/Player/TotalPoint");
    int arrived = -1;
    for (int frame = 0; frame < 120 && arrived < 0; ++frame)
    {
        Step();
        // The counter component is added to the total only when the slide is over, so its first
        // appearance marks the frame of arrival.
        if (playerTotal->GetComponent<CGraduallyIncreaseNum>() != nullptr)
            arrived = frame;
    }
    ASSERT_GE(arrived, 0) << "the panel never arrived";
    EXPECT_FLOAT_EQ(panel->get_localPosition().y, 0.0f);
    EXPECT_NEAR(arrived * kFrame, content::matchresult::kPanelSlideSeconds, 2.5 * kFrame);

    // The targets are asked from the engine, so this test checks the counting and does not repeat
    // the formula for the total.
    const std::string playerWants = std::to_string(engine->GetMatchTotalPoint(player.Get()));
    const std::string rivalWants = std::to_string(engine->GetMatchTotalPoint(other.Get()));
    // Measured from the arrival, the totals still read 0 after 0.25 s, are on their way at 0.65 s
    // and have reached their targets by 0.85 s.
    StepFor(0.25);
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelData/Player/TotalPoint"), "0");
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelData/Rival/TotalPoint"), "0");
    StepFor(0.4);
    const std::string midway = TextAt(popup, "MovePopup/LabelData/Player/TotalPoint");
    // Different from both the start and the target, so the number is seen counting and not jumping
    // straight to the end.
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, playerWants);
    StepFor(0.2);
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelData/Player/TotalPoint"), playerWants);
    EXPECT_EQ(TextAt(popup, "MovePopup/LabelData/Rival/TotalPoint"), rivalWants);
}

TEST_F(MatchResult, TheCloseAndTheBackKeyLeaveForTheClearScreenAndHideTheMatchHud)
{
    struct Case
    {
        const char* name;
        bool backKey;
    };
    const Case cases[] = {{"close button", false}, {"back key", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KGameObject* back = KGameObject::New(brask::String::New("AppBackButtonManager"));
        back->AddComponent<AppBackButtonManager>();
        // The close hides these panels, so they are switched on again for each case; otherwise the
        // second case would find them hidden already and prove nothing. A panel this world does
        // not have is skipped.
        for (KestoEngine::Component* hud : std::initializer_list<KestoEngine::Component*>{
                 BackBarPanelManager::get_Instance(), BattlePanelManager::get_Instance(),
                 CardPanelManager::get_Instance(), CommandPanelManager::get_Instance()})
            if (hud != nullptr)
                hud->get_gameObject()->SetActive(true);
        KTransform* popup = ShowResult();
        StepFor(0.1);
        if (c.backKey)
            AppBackButtonManager::get_Instance()->ExecuteBack();
        else
            popup->GetComponent<BattleResultPopup>()->CloseBtnClick();
        // The popup goes away with a frame of the world and not inside the click, so one step has
        // to pass before it can be checked as destroyed.
        Step();
        EXPECT_FALSE(Alive(popup)) << "the popup destroys itself";
        // The manager must also let go of the destroyed popup, and have the clear screen up in its
        // place.
        EXPECT_EQ(popups->m_TransformResult.Get(), nullptr);
        ASSERT_TRUE(Alive(popups->m_TransformClear.Get()));
        EXPECT_TRUE(Shown(popups->m_TransformClear.Get()));
        for (KestoEngine::Component* hud : std::initializer_list<KestoEngine::Component*>{
                 BackBarPanelManager::get_Instance(), BattlePanelManager::get_Instance(),
                 CardPanelManager::get_Instance(), CommandPanelManager::get_Instance()})
            if (hud != nullptr)
            {
                EXPECT_FALSE(hud->get_gameObject()->get_activeSelf()) << brask_class_get_name(hud->GetClass());
            }
        // The result's clips stay; the match's other sounds are freed.
        AssetBundleManager* bundles = AssetBundleManager::get_Instance();
        EXPECT_NE(bundles->GetAssetBundle(brask::String::New("snd_match_win")), nullptr);
        EXPECT_NE(bundles->GetAssetBundle(brask::String::New("snd_match_lose")), nullptr);
        EXPECT_EQ(bundles->GetAssetBundle(brask::String::New("snd_match_goal")), nullptr);
        // The clear screen and the back button manager are removed so that the second case starts
        // as the first did, and the clear screen it finds is one it opened itself.
        KestoEngine::Object::DestroyImmediate(popups->m_TransformClear->get_gameObject(), false);
        KestoEngine::Object::DestroyImmediate(back, false);
        AppBackButtonManager::ResetForTests();
    }
}

// ---- Rank-up reward popup

TEST_F(MatchResult, TheRewardPopupComparesTheLimitsOfTheLevelBeforeAndTheLevelReached)
{
    // The limits come from these rows, so they must be in the table before the popup is asked for.
    RankRows();
    struct Row
    {
        const char* prev;
        const char* next;
        const char* increase;
        // True where the limit rose: only such a value flashes.
        bool blinks;
    };
    struct Case
    {
        const char* name;
        uint16_t homeLevel;
        const char* rank;
        Row stamina, friends, cost, bp;
    };
    const Row same50{"50", "50", "0", false};
    // The popup compares the row of the level before with the row of the level reached. For level
    // 3 that is stamina 55 to 60, up 5, and cost 100 to 120, up 20. Outside the table the nearest
    // row stands on both sides, so level 9 shows 60 to 60 and an increase of 0, while the rank
    // label still says 9.
    const Case cases[] = {
        {"rank 2: stamina only",
         2,
         "2",
         {"50", "55", "5", true},
         {"20", "20", "0", false},
         {"100", "100", "0", false},
         {"10", "10", "0", false}},
        {"rank 3: stamina and cost",
         3,
         "3",
         {"55", "60", "5", true},
         {"20", "20", "0", false},
         {"100", "120", "20", true},
         {"10", "10", "0", false}},
        {"above the table: the last row twice",
         9,
         "9",
         {"60", "60", "0", false},
         {"20", "20", "0", false},
         {"120", "120", "0", false},
         {"10", "10", "0", false}},
        {"the first level: no level before it, the first row twice",
         1,
         "1",
         same50,
         {"20", "20", "0", false},
         {"100", "100", "0", false},
         {"10", "10", "0", false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerAssetManager::get_Instance().AssetInfo().HomeLv = c.homeLevel;
        popups->ShowRankupRewardPopup(true);
        EXPECT_TRUE(popups->get_IsRankupRewardOpen());
        KTransform* popup = popups->get_TransformRankupReward();
        EXPECT_EQ(TextAt(popup, "LabelRank"), c.rank);
        // Pairs each group's name in the popup with the expected row, so the four groups go
        // through the same checks.
        const std::pair<const char*, const Row*> rows[] = {
            {"Stamina", &c.stamina}, {"Friend", &c.friends}, {"Cost", &c.cost}, {"BP", &c.bp}};
        for (const auto& [name, row] : rows)
        {
            SCOPED_TRACE(name);
            KTransform* at = Path(popup, name);
            EXPECT_EQ(TextAt(at, "LabelPrevValue"), row->prev);
            EXPECT_EQ(TextAt(at, "LabelNextValue"), row->next);
            EXPECT_EQ(TextAt(at, "LabelValue"), row->increase);
            KTransform* next = Path(at, "LabelNextValue");
            EXPECT_EQ(next->GetComponent<CLabelColorAlphaFlash>()->get_enabled(), row->blinks);
            if (!row->blinks)
            {
                // A limit that did not rise is drawn at half strength with its flash switched off.
                EXPECT_FLOAT_EQ(next->GetComponent<zunda::UILabel>()->get_alpha(), 0.5f);
            }
        }
        // Closing through the button makes the manager forget this popup, so the next case gets
        // one filled from its own level.
        popup->GetComponent<RankUpRewardPopup>()->OkBtnClick();
        Step();
    }
}

TEST_F(MatchResult, TheRewardPopupsButtonAndTheBackKeyDestroyItSoTheNextAskMakesANewOne)
{
    RankRows();
    struct Case
    {
        const char* name;
        bool backKey;
    };
    const Case cases[] = {{"ok button", false}, {"back key", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KGameObject* back = KGameObject::New(brask::String::New("AppBackButtonManager"));
        back->AddComponent<AppBackButtonManager>();
        popups->ShowRankupRewardPopup(true);
        KTransform* first = popups->get_TransformRankupReward();
        EXPECT_EQ(TextAt(first, "BtnOk/Label"),
                  TableHolders::GetText(brask::String::New("ui_ch_array_confirm"))->ToUTF8());
        if (c.backKey)
            AppBackButtonManager::get_Instance()->ExecuteBack();
        else
            first->GetComponent<RankUpRewardPopup>()->OkBtnClick();
        // The manager lets go of the popup within the close itself, whereas the object lives on
        // until the next step. A new ask between the two must therefore not return the old one.
        EXPECT_FALSE(popups->get_IsRankupRewardOpen());
        EXPECT_EQ(popups->m_TransformRankupReward.Get(), nullptr);
        Step();
        EXPECT_FALSE(Alive(first));
        // Asking again after the close must make a second popup, which would fail if the manager
        // still held the destroyed one.
        popups->ShowRankupRewardPopup(true);
        KTransform* again = popups->get_TransformRankupReward();
        EXPECT_TRUE(Alive(again));
        EXPECT_TRUE(popups->get_IsRankupRewardOpen());
        again->GetComponent<RankUpRewardPopup>()->OkBtnClick();
        Step();
        KestoEngine::Object::DestroyImmediate(back, false);
        AppBackButtonManager::ResetForTests();
    }
}

// ---- Rank-up banner

class RankUpBanner : public MatchResult
{
protected:
    // The banner is made without a parent, so the inactive prefab holder does not keep it out of
    // play. The number's tint is looked up here because its starts show which fade has just ended.
    void SetUp() override
    {
        MatchResult::SetUp();
        effect = content::RankUpEffectTree(maker, nullptr);
        tint = effect->m_RankLabelObj->GetComponent<zunda::TweenColor>();
    }
    // Frames until the end action ran (at most 5 s), noting the frames the number's tint starts.
    int UntilEnded(actionworld::Ends* ends, std::vector<int>& tintStarts)
    {
        // Begins with the present state, so a tint that is already running is not counted as a
        // start.
        bool tinting = tint->get_enabled();
        for (int frame = 0; frame < 320; ++frame)
        {
            Step();
            // Only the change from off to on is noted, so a tint that runs over many frames gives
            // one entry.
            if (tint->get_enabled() && !tinting)
                tintStarts.push_back(frame);
            tinting = tint->get_enabled();
            // Looked at after the tint, so a start in the very last frame is still noted.
            if (ends->count > 0)
                return frame;
        }
        // Out of frames: callers check for a value of at least 0, so -1 reads as "never ended".
        return -1;
    }
    brask::Ref<RankUpEffect> effect;
    brask::Ref<zunda::TweenColor> tint;
};

TEST_F(RankUpBanner, TheBannerRunsItsChainOnceAndEndsHiddenWithItsActionRun)
{
    actionworld::Ends* ends = nullptr;
    sounds->Clear();
    effect->StartEffect(7, Counting(ends));
    EXPECT_TRUE(effect->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(effect->m_BgObj->get_activeSelf());
    EXPECT_FALSE(effect->m_LightsObj->get_activeSelf()) << "the lights wait for the background";
    EXPECT_EQ(effect->m_RankLabel->get_text()->ToUTF8(), "7");
    EXPECT_EQ(sounds->Count("snd_upgrade_rankup"), 1);
    // The background takes 0.2 s and the next step follows 0.1 s later, so the lights are due at
    // 0.3 s and 0.35 s leaves a little room.
    StepFor(0.35);
    EXPECT_TRUE(effect->m_LightsObj->get_activeSelf()) << "0.1 s after the background came in";
    EXPECT_TRUE(effect->m_RankTxtObj->get_activeSelf());
    EXPECT_TRUE(effect->m_UpTxtObj->get_activeSelf());

    std::vector<int> tintStarts;
    const int ended = UntilEnded(ends, tintStarts);
    ASSERT_GE(ended, 0) << "the end action never ran";
    EXPECT_EQ(ends->count, 1);
    EXPECT_EQ(tintStarts.size(), 1u) << "the tint follows the fade-in, not the fade-out";
    EXPECT_FALSE(effect->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(effect->m_BgObj->get_activeSelf());
    EXPECT_FALSE(effect->m_RankLabelObj->get_activeSelf());
    EXPECT_EQ(effect->m_RankLabel->get_text()->ToUTF8(), "");
    // Half a second more shows that nothing left in the chain runs the end action a second time.
    StepFor(0.5);
    EXPECT_EQ(ends->count, 1);
}

TEST_F(RankUpBanner, ASecondStartCancelsTheFirstsPendingStepsAndPlaysFromTheBackground)
{
    actionworld::Ends* first = nullptr;
    actionworld::Ends* second = nullptr;
    effect->StartEffect(5, Counting(first));
    // The background is in (0.2 s); its next step is due 0.1 s later.
    StepFor(0.25);
    ASSERT_FALSE(effect->m_LightsObj->get_activeSelf());
    // Restarted at 0.25 s, when the first run's lights are due at 0.3 s. The check after the next
    // 0.1 s falls at 0.35 s, past that moment but before the second run's own lights at 0.55 s, so
    // lights seen there could only come from the first run.
    effect->StartEffect(6, Counting(second));
    StepFor(0.1);
    EXPECT_FALSE(effect->m_LightsObj->get_activeSelf()) << "the first start's step was cancelled";
    EXPECT_EQ(effect->m_RankLabel->get_text()->ToUTF8(), "6");
    std::vector<int> tintStarts;
    ASSERT_GE(UntilEnded(second, tintStarts), 0);
    // The end action of the first start is dropped with its steps, not run early, so a caller that
    // is cut off gets no call.
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(second->count, 1);
}

// ---- The clear screen's other popups

TEST_F(MatchResult, TheClearScreensPopupsAreMadeOnceAtTheirPlacesAndMadeAgainOnceDestroyed)
{
    struct Case
    {
        const char* name;
        // The getters return different popup types; the lambdas convert each result to the common
        // base, so one table can hold them all.
        KestoEngine::Component* (*get)(PopupPanelManager*);
        const char* objectName;
        float z;
    };
    const Case cases[] = {
        {"card detail", [](PopupPanelManager* p) -> KestoEngine::Component* { return p->get_CardInfoPopupObject(); },
         "CardInfoPopup", -50},
        {"stone info", [](PopupPanelManager* p) -> KestoEngine::Component* { return p->get_StoneInfoPopup(); },
         "StoneInfoPopup", -50},
        {"team affection: the prefab's name",
         [](PopupPanelManager* p) -> KestoEngine::Component* { return p->get_TeamAffectionPopup(); },
         "BattleTeamAffectionPopup", -10},
        {"chat panel", [](PopupPanelManager* p) -> KestoEngine::Component* { return p->get_ChatPanelPopup(); },
         "ChatPanelPopup", -16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::Component* first = c.get(popups.Get());
        ASSERT_NE(first, nullptr);
        // A second ask gives the same object back, so the popup is made once and then kept.
        EXPECT_EQ(first, c.get(popups.Get()));
        EXPECT_EQ(first->get_transform()->get_parent(), popups->get_transform());
        EXPECT_EQ(first->get_gameObject()->get_name()->ToUTF8(), c.objectName);
        EXPECT_EQ(first->get_transform()->get_localPosition().z, c.z);
        // Destroyed behind the manager's back, so its stored reference still points at a dead
        // object. The getter has to notice this and make a new popup.
        KestoEngine::Object::DestroyImmediate(first->get_gameObject(), false);
        EXPECT_TRUE(Alive(c.get(popups.Get()))) << "a destroyed popup is made again";
    }
}

TEST_F(MatchResult, TheChatButtonOpensThePanelOnceTheChatIsReadyAndCloseChatClosesIt)
{
    popups->ChatBtnClick();
    ChatNetworkManager* chat = ChatNetworkManager::get_Instance();
    chat->StopAllCoroutines(); // no chat server here: the connect is not followed
    EXPECT_TRUE(chat->m_Connecting);
    EXPECT_FALSE(popups->IsChatOpen()) << "not before the chat is ready";
    // The chat's first switch answer runs the action.
    ASSERT_NE(chat->m_OnConnect, nullptr);
    // The answer is handed over directly in place of one from a server, which is enough to run the
    // stored action and open the panel.
    chat->OnRecv_SC_Talk_Switch(game::SC_Talk_Switch::New());
    EXPECT_TRUE(popups->IsChatOpen());
    popups->CloseChat();
    EXPECT_FALSE(popups->IsChatOpen());
}

TEST_F(MatchResult, TheTeamAffectionPopupIsSetUpWithThePlayersPendingEvent)
{
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    assets.TeamAffectionCard = 31;
    assets.TeamAffectionId = 4;
    popups->ShowTeamAffectionPopup(true);
    // The card and team ids were set in the player's assets beforehand, because the popup takes
    // them over when it is shown.
    BattleTeamAffectionPopup* popup = popups->get_TeamAffectionPopup();
    EXPECT_EQ(popup->TeamAffectionCardId, 31);
    EXPECT_EQ(popup->TeamAffectionId, 4);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf()) << "no event row: the popup hides itself";
    // TearDown resets the home level but not these two fields of the singleton, so the test puts
    // them back itself.
    assets.TeamAffectionCard = 0;
    assets.TeamAffectionId = 0;
}

TEST_F(MatchResult, TheCardDetailAnswersTheRepliesViewOfItWhileItIsShown)
{
    CardInfoPopup* detail = popups->get_CardInfoPopupObject();
    InvenCard* card = RawOf(user->GetHighPointCard()->data);
    detail->Open(card, true, true, nullptr, false, false, true, false, false);
    // The instance stands for the card detail now on screen: it is there after Open and null again
    // once the detail is closed.
    CardInfoScreen* seen = CardInfoScreen::get_Instance();
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->IsShown());
    EXPECT_EQ(seen->CharacterId, card->get_ID());
    // Closed through the screen's view and not through the popup, to show that the popup itself is
    // hidden by it.
    seen->Close();
    EXPECT_FALSE(detail->get_gameObject()->get_activeSelf());
    EXPECT_EQ(CardInfoScreen::get_Instance(), nullptr) << "no card detail is open once it closed";
}

TEST_F(MatchResult, TheMenuShowsTheMatchWeatherWithItsEffectAndBackgroundButNotItsName)
{
    // Set before the menu comes to life, so the weather is known when the menu reads it.
    info->set_Weather(eWEATHER::RAIN);
    KGameObject* menus = maker.Object("Menus", nullptr, false);
    content::MenuPopup(maker, menus);
    // The tree is built under an inactive parent and switched on when complete, so its components
    // do not start in a half-made menu.
    menus->SetActive(true);
    Step();
    MatchWeather* weather = menus->GetComponentInChildren<MatchWeather>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->get_m_Weather(), eWEATHER::RAIN);
    // The sprite's number 2 is also the index of the rain's entry in the effect list checked
    // below.
    EXPECT_EQ(weather->SprIcon->get_spriteName()->ToUTF8(), "weatherCon_2");
    EXPECT_FALSE(weather->LabelName->get_gameObject()->get_activeSelf()) << "no name";
    EXPECT_TRUE((*weather->arEffectList)[2]->get_activeSelf()) << "the rain's effect";
    EXPECT_TRUE(weather->ParentBG->get_gameObject()->get_activeSelf()) << "the background";
    KestoEngine::Object::DestroyImmediate(menus, false);
}

// ---- The prefabs' trees

TEST_F(MatchResult, TheResultPrefabHoldsEveryObjectThePopupFindsByName)
{
    KTransform* popup = ShowResult();
    // These names are a contract between the prefab and the popup's code: renaming an object in
    // the tree breaks the lookup without a compile error. The loop reports each missing path
    // instead of stopping at the first.
    const char* paths[] = {"MovePopup",
                           "MovePopup/LabelCategory/TimeBonus",
                           "MovePopup/LabelCategory/MVPBonus",
                           "MovePopup/LabelCategory/Stage",
                           "MovePopup/LabelCategory/TotalPoint",
                           "MovePopup/SymbolResult/Win",
                           "MovePopup/SymbolResult/Draw",
                           "MovePopup/SymbolResult/Lose",
                           "MovePopup/SymbolBG/Win",
                           "MovePopup/SymbolBG/Lose",
                           "MoveBtn",
                           "Effect/WinEffect",
                           "Effect/MVPEffect/MoveObject/Point",
                           "Effect/MVPEffect/MoveObject/MVP",
                           "Effect/MVPEffect/Flash/CardTexture"};
    for (const char* path : paths)
        EXPECT_NE(Path(popup, path), nullptr) << path;
    // Both sides' blocks need the same children, because the popup fills them alike.
    for (const char* block : {"MovePopup/LabelData/Player", "MovePopup/LabelData/Rival"})
        for (const char* child : {"AceCard", "TimeBonus", "Name", "Score", "TotalPoint", "MVPBonus", "MVP/MVPPoint"})
            EXPECT_NE(Path(Path(popup, block), child), nullptr) << block << "/" << child;
    EXPECT_NE(Path(popup, "MovePopup")->GetComponent<zunda::TweenPosition>(), nullptr);
    EXPECT_NE(Path(popup, "MoveBtn")->GetComponent<zunda::TweenPosition>(), nullptr);
    auto* flight = Path(popup, "Effect/MVPEffect/MoveObject/MVP")->GetComponent<CListTweenPosition>();
    // Has to stop the test here, as the next line reads through the pointer.
    ASSERT_NE(flight, nullptr);
    // One tween for each leg of the MVP's entrance: the first before the flash, the second and
    // third before the mark lands.
    EXPECT_EQ(flight->TwPosList->get_Count(), 3);
    EXPECT_NE(popup->GetComponent<BattleResultPopup>()->ParentPVPDrawPopup.Get(), nullptr);
}
} // namespace matchresult_test
