// The story-event player: which stories start and which count as seen, how touches walk through
// the captions and scenes, the title's fade that opens the first scene, and how a story ends,
// is skipped and is cleared. The title and caption parts are prefabs in the resources, as the
// game build stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/modes/StoryEventManager.h"
#include "game/modes/StoryEventParts.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/StoryRows.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIAtlas.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace storyeventtest
{
namespace
{
using game::eSCENE;
using game::eSE_TIME;
using game::eSTATEUSE;
using game::StoryEventManager;
using testsupport::StoryScene;

// Counts the end actions it is handed as.
class EndProbe : public brask::Object
{
    BRASK_CLASS(EndProbe, brask::Object)
public:
    int32_t ends = 0;
    void End() { ++ends; }
};

void EndProbe::Register(brask::ClassBuilder<EndProbe>& c)
{
    c.Name("storyeventtest", "EndProbe").Method("End", &EndProbe::End);
}

class StoryEventTest : public tutorialtest::TutorialWorld
{
protected:
    void SetUp() override
    {
        TutorialWorld::SetUp();
        StoryEventManager::ResetForTests();
        game::BattleInfo::ResetForTests();
        // The title part: two labels faded out by its group tween.
        KestoEngine::GameObject* title = NewPrefab("Prefab/StoryEvent/SP_Title", "SP_Title");
        auto* sp = title->AddComponent<game::SP_Title>();
        sp->LabelMainTitle = NewChild(title, "LabelMainTitle")->AddComponent<zunda::UILabel>();
        auto* fade = title->AddComponent<game::TweenAlphaGroup>();
        fade->duration = 0.5f;
        // The caption part: the speaker, the line and its typewriter.
        KestoEngine::GameObject* caption = NewPrefab("Prefab/StoryEvent/SP_Caption", "SP_Caption");
        auto* cp = caption->AddComponent<game::SP_Caption>();
        cp->LabelName = NewChild(caption, "LabelName")->AddComponent<zunda::UILabel>();
        KestoEngine::GameObject* text = NewChild(caption, "LabelCaption");
        cp->LabelCaption = text->AddComponent<zunda::UILabel>();
        cp->WriterEffect = text->AddComponent<zunda::TypewriterEffect>();
        cp->WriterEffect->set_enabled(false);
        // The background part: the picture twice and one tint per type under its holder.
        KestoEngine::GameObject* back = NewPrefab("Prefab/StoryEvent/SP_Background", "SP_Background");
        auto* bg = back->AddComponent<game::SP_Background>();
        bg->TexBG1 = NewChild(back, "TexBG1")->AddComponent<zunda::UITexture>();
        bg->TexBG2 = NewChild(back, "TexBG2")->AddComponent<zunda::UITexture>();
        KestoEngine::GameObject* tints = NewChild(back, "ParetSprBG");
        bg->ParetSprBG = tints->get_transform();
        for (const char* tint : {"DARK", "LIGHT", "BLACK", "WHITE"})
            NewChild(tints, tint);
        // The addition part: one sprite.
        KestoEngine::GameObject* addition = NewPrefab("Prefab/StoryEvent/SP_Addition", "SP_Addition");
        addition->AddComponent<game::SP_Addition>()->SprTexture =
            NewChild(addition, "SprTexture")->AddComponent<zunda::UISprite>();
        // The title effect: one bar moving to the centre.
        KestoEngine::GameObject* effect = NewPrefab("Prefab/StoryEvent/StoryEventTitleEffect", "StoryEventTitleEffect");
        auto* bar = NewChild(effect, "Bar")->AddComponent<zunda::TweenPosition>();
        bar->from = KestoEngine::Vector3(-500.0f, 0.0f, 0.0f);
        bar->duration = 0.2f;
        effect->AddComponent<game::StoryEventTitleEffect>()->CenterTwPos = bar;
        NewPrefab("Prefab/StoryEvent/StoryEventMenu", "StoryEventMenu")->AddComponent<game::StoryEventMenu>();
        probe = brask::NewObject<EndProbe>();
        story = StoryEventManager::get_Instance();
    }
    void TearDown() override
    {
        if (brask::IsAlive(story))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(story->get_gameObject()));
        StoryEventManager::ResetForTests();
        TutorialWorld::TearDown();
    }

    static KestoEngine::GameObject* NewChild(KestoEngine::GameObject* parent, const char* name)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    void HandEnd() { story->SetProcEndAction(game::boxes::ActionOf(probe.Get(), probe->GetClass(), "End")); }
    // The title's fade runs out: the first scene is set up.
    void EndTitle()
    {
        game::SP_Title* title = story->GetCurComponent<game::SP_Title>();
        ASSERT_NE(title, nullptr);
        Run(1.0);
        ASSERT_TRUE(story->EndTitleEffect) << "the fade's end opens the first scene";
    }
    // The caption objects still waiting, the one on screen first: whether each is active.
    std::vector<bool> WaitingCaptions()
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < story->m_SceneCaptionList->get_Count(); ++i)
            shown.push_back(story->m_SceneCaptionList->get_Item(i)->get_activeSelf());
        return shown;
    }

    brask::Ref<EndProbe> probe;
    StoryEventManager* story = nullptr;
};

TEST_F(StoryEventTest, AStoryStartsInPlayOnlyWhenDueAndUnseenAndAReplayIgnoresTheSeenFlag)
{
    struct Case
    {
        const char* name;
        int32_t rowTime; // the story in the tables (-1: none)
        eSE_TIME asked;  // the moment asked for
        bool seen;       // its seen flag before
        bool starts;     // ExecuteProcStart's answer
        bool replays;    // ExecuteProcStartReview's answer
    };
    const Case cases[] = {
        {"no story", -1, eSE_TIME::WIN, false, false, false},
        {"another moment", 0, eSE_TIME::WIN, false, false, false},
        {"due and unseen", 2, eSE_TIME::WIN, false, true, true},
        {"seen once", 2, eSE_TIME::WIN, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::DBManager::get_Instance()->m_StoryEventList->Clear();
        if (c.rowTime >= 0)
            testsupport::AddStory(10101, c.rowTime, {{1, {"line"}, true}});
        testsupport::SetStorySeen(10101, static_cast<int32_t>(c.asked), c.seen);
        HandEnd();
        EXPECT_EQ(story->ExecuteProcStart(10101, c.asked), c.starts);
        EXPECT_EQ(story->m_eStateUse, c.starts ? eSTATEUSE::GAME : eSTATEUSE::NOTHING);
        EXPECT_EQ(story->m_EndActionStoryEventProc, nullptr) << "a start clears the end action";
        story->AllClearStoryEvent();
        testsupport::SetStorySeen(10101, static_cast<int32_t>(c.asked), c.seen);
        EXPECT_EQ(story->ExecuteProcStartReview(10101, static_cast<int32_t>(c.asked)), c.replays);
        EXPECT_EQ(story->m_eStateUse, c.replays ? eSTATEUSE::REVIEW : eSTATEUSE::NOTHING);
        story->AllClearStoryEvent();
        if (c.replays)
        {
            EXPECT_FALSE(StoryEventManager::IsValidKeyValue(10101, static_cast<int32_t>(c.asked)))
                << "clearing a replay marks it seen";
        }
    }
    // The key holds the moment first, then the id.
    testsupport::SetStorySeen(10101, 2, false);
    KestoEngine::PlayerPrefs::SetInt(brask::String::New("StoryEvent_2_10101"), 1);
    EXPECT_FALSE(StoryEventManager::IsValidKeyValue(10101, 2));
    EXPECT_TRUE(StoryEventManager::IsValidKeyValue(2, 10101));
}

TEST_F(StoryEventTest, AStoryAfterTheMatchWaitsForTheMatchItOpensAndARefusalStillCountsAsSeen)
{
    testsupport::AddStory(10101, 1, {{1, {"line"}, true}});
    game::Match* played = brask::NewObject<game::Match>();
    played->set_match_id(10101);
    played->set_match_open(10102);
    game::BattleInfo::get_Instance()->set_BattleMatch(played);
    EXPECT_FALSE(story->ExecuteProcStart(10101, eSE_TIME::LEAGUE_COMPLETE)) << "no chapter, no record of 10102";
    // The loading screen clears the player: the refused story is marked seen and never plays.
    story->AllClearStoryEvent();
    EXPECT_FALSE(StoryEventManager::IsValidKeyValue(10101, 1));
    EXPECT_FALSE(story->ExecuteProcStart(10101, eSE_TIME::LEAGUE_COMPLETE));
}

TEST_F(StoryEventTest, TouchesWalkTheCaptionsThenTheScenesByOrderAndTheLastEndsTheStory)
{
    // Orders 1, 2, 2, 3: the second scene of order 2 is passed over.
    testsupport::AddStory(500, 0, {{1, {"a1", "a2"}, true}, {2, {"b1"}}, {2, {"skipped"}}, {3, {"c1"}}});
    ASSERT_TRUE(story->ExecuteProcStartReview(500, 0));
    HandEnd();
    EXPECT_EQ(story->m_Step, 1);
    story->NextClick();
    EXPECT_EQ(story->CaptionIndex, 0) << "touches during the title do nothing";
    EndTitle();
    game::StoryEventTitleEffect* effect = story->GetCurComponent<game::StoryEventTitleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->CenterTwPos->get_direction(), AnimationOrTween::Direction::Reverse)
        << "the effect's centre move ended and went back out";
    EXPECT_EQ(WaitingCaptions(), (std::vector<bool>{true, false})) << "only the first caption shows";

    story->NextClick();
    EXPECT_EQ(story->m_Step, 1);
    EXPECT_EQ(WaitingCaptions(), (std::vector<bool>{true})) << "the second caption replaced the first";
    story->NextClick();
    EXPECT_EQ(story->m_Step, 2);
    story->NextClick();
    EXPECT_EQ(story->m_Step, 3) << "order 2's second entry is passed over";
    EXPECT_EQ(story->m_CaptionDataList->get_Count(), 4) << "the log keeps every caption set up";
    ASSERT_EQ(probe->ends, 0);
    story->NextClick();
    EXPECT_EQ(probe->ends, 1) << "the last scene's end runs the end action once";
    EXPECT_EQ(story->m_Step, 0) << "a replay is cleared at its end";
    EXPECT_EQ(story->get_transform()->get_parent(), nullptr);
}

TEST_F(StoryEventTest, ATouchOnATypingCaptionCompletesItAndTheNextTouchAdvances)
{
    testsupport::AddStory(501, 0, {{1, {"a1", "a2"}, true}});
    ASSERT_TRUE(story->ExecuteProcStartReview(501, 0));
    EndTitle();
    game::SP_Caption* caption = story->m_SceneCaptionList->get_Item(0)->GetComponent<game::SP_Caption>();
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->WriterEffect->get_enabled()) << "the line types in";
    caption->CaptionClick();
    EXPECT_FALSE(caption->WriterEffect->get_enabled());
    EXPECT_EQ(WaitingCaptions().size(), 2u) << "the first touch only completed the line";
    caption->CaptionClick();
    EXPECT_EQ(WaitingCaptions(), (std::vector<bool>{true})) << "the next touch showed the second caption";
}

// The menu's next button advances even while the caption types; its skip button ends the story.
TEST_F(StoryEventTest, TheMenusNextButtonAdvancesAPartlyTypedCaptionAndItsSkipEndsTheStory)
{
    testsupport::AddStory(502, 0, {{1, {"a1", "a2"}, true}, {2, {"b1"}}});
    ASSERT_TRUE(story->ExecuteProcStartReview(502, 0));
    HandEnd();
    game::StoryEventMenu* menu = story->GetCurComponent<game::StoryEventMenu>();
    ASSERT_NE(menu, nullptr) << "the menu stands from the start";
    EndTitle();
    ASSERT_TRUE(story->m_SceneCaptionList->get_Item(0)->GetComponent<game::SP_Caption>()->WriterEffect->get_enabled());
    menu->NextBtnClick();
    EXPECT_EQ(WaitingCaptions(), (std::vector<bool>{true})) << "the second caption shows at once";
    menu->SkipBtnClick();
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(story->m_Step, 0) << "a skipped replay is cleared";
    EXPECT_FALSE(StoryEventManager::IsValidKeyValue(502, 0));
}

// A background row loads its picture (as it is and blurred) unless it is the one shown, and
// always applies its tint; a row without a tint of its name keeps the picture's name unset.
TEST_F(StoryEventTest, ABackgroundLoadsANewPictureOnlyAndAlwaysAppliesItsTint)
{
    struct Row
    {
        const char* texture;
        int32_t type;
        int32_t waiters;  // the loads waiting for the picture "bg_a" after the row
        const char* tint; // the one tint shown, or none
        const char* name; // the part's BackgroundName after the row
    };
    const Row rows[] = {
        {"bg_a", 1, 2, "DARK", "bg_a"},
        {"bg_a", 4, 2, "WHITE", "bg_a"}, // the same picture: no second load
        {"bg_a", 0, 2, nullptr, "bg_a"}, // no tint: the holder hides
    };
    game::SE_Background* loader = story->get_CurObjects()->AddComponent<game::SE_Background>();
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.type);
        game::Background* row = brask::NewObject<game::Background>();
        row->set_TextureName(brask::String::New(r.texture));
        row->set_Type(r.type);
        loader->SetData(row);
        game::SP_Background* part = story->GetCurComponent<game::SP_Background>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->get_transform()->get_localPosition().z, -1.0f);
        game::WaitTextureAssetBundleObject* wait =
            game::AssetBundleManager::get_Instance()->GetCreateingAssetBundle(brask::String::New("bg_a"));
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->WaitList->get_Count(), r.waiters);
        EXPECT_EQ(part->ParetSprBG->get_gameObject()->get_activeSelf(), r.tint != nullptr);
        for (int32_t i = 0; i < part->ParetSprBG->get_childCount(); ++i)
        {
            KestoEngine::GameObject* tint = part->ParetSprBG->GetChild(i)->get_gameObject();
            EXPECT_EQ(tint->get_activeSelf(), r.tint != nullptr && tint->get_name()->ToUTF8() == r.tint);
        }
        EXPECT_EQ(part->BackgroundName->ToUTF8(), r.name);
    }
    EXPECT_EQ(story->get_CurObjects()->GetComponentsInChildren<game::SP_Background>(true)->Length(), 1u)
        << "one background part takes every row";
}

// An extra picture takes its sprite from the first story atlas holding it, stands at the depth of
// its position and fades by its row; a fade-out removes the picture at its end.
TEST_F(StoryEventTest, AnExtraPictureFindsItsAtlasStandsAtItsDepthAndFadesByItsRow)
{
    KestoEngine::GameObject* holder = KestoEngine::GameObject::New(brask::String::New("Atlases"));
    for (const char* name : {"first", "second"})
    {
        auto* atlas = NewChild(holder, name)->AddComponent<zunda::UIAtlas>();
        zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
        sprite->name = brask::String::New("fx_cup");
        atlas->get_spriteList()->Add(sprite);
        story->AdditionAtlasList->Add(atlas);
    }
    struct Row
    {
        int32_t position;
        int32_t fx;
        float z;
        bool gone; // after the fade's second
        float alpha;
    };
    const Row rows[] = {
        {0, 0, -8.0f, false, 1.0f}, // behind the cards, faded in
        {1, 2, -4.0f, false, 1.0f}, // at the cards' depth, no fade
        {2, 1, -6.0f, true, 0.0f},  // its own depth, faded out and removed
    };
    game::SE_Addition* loader = story->get_CurObjects()->AddComponent<game::SE_Addition>();
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.position);
        game::Addition* row = brask::NewObject<game::Addition>();
        row->set_TextureName(brask::String::New("fx_cup"));
        row->set_Position(r.position);
        row->set_Fx(r.fx);
        loader->SetData(row);
        game::SP_Addition* part = story->GetCurComponent<game::SP_Addition>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->SprTexture->get_atlas(), story->AdditionAtlasList->get_Item(0).Get()) << "the first atlas wins";
        EXPECT_EQ(part->get_transform()->get_localPosition().z, r.z);
        brask::Ref<KestoEngine::GameObject> go = part->get_gameObject();
        Run(1.2);
        EXPECT_EQ(!brask::IsAlive(go.Get()), r.gone);
        if (!r.gone)
        {
            EXPECT_FLOAT_EQ(part->get_gameObject()->GetComponent<game::TweenAlphaGroup>() != nullptr
                                ? part->get_gameObject()->GetComponent<game::TweenAlphaGroup>()->get_alpha()
                                : 1.0f,
                            r.alpha);
        }
    }
}

// A music row plays its clip on the part's source, faded in by its row, only while the
// music option is on; a sound row fading out lowers the source to silence and stops it.
TEST_F(StoryEventTest, AMusicRowPlaysItsClipOnlyWhileTheMusicOptionIsOnAndAFadeOutStopsTheSource)
{
    testsupport::GameSounds sounds({"bgm_story", "se_whistle"});
    KestoEngine::GameObject* music = NewPrefab("Prefab/StoryEvent/SP_BGM", "SP_BGM");
    music->AddComponent<game::SP_BGM>()->m_AudioSource = music->AddComponent<KestoEngine::AudioSource>();
    game::OptionManager* options = game::OptionManager::get_Instance();
    game::SE_BGM* loader = story->get_CurObjects()->AddComponent<game::SE_BGM>();
    auto row = [](const char* file, int32_t fx) {
        game::BGM* bgm = brask::NewObject<game::BGM>();
        bgm->set_File(brask::String::New(file));
        bgm->set_Fx(fx);
        return bgm;
    };
    options->SndBGMOn = false;
    loader->SetData(row("bgm_story", 1));
    game::SP_BGM* part = story->GetCurComponent<game::SP_BGM>();
    ASSERT_NE(part, nullptr);
    KestoEngine::AudioSource* source = part->m_AudioSource.Get();
    EXPECT_EQ(source->get_clip(), nullptr) << "the music option is off";

    options->SndBGMOn = true;
    loader->SetData(row("bgm_story", 1));
    ASSERT_NE(source->get_clip(), nullptr);
    EXPECT_EQ(source->get_clip()->get_name()->ToUTF8(), "bgm_story");
    EXPECT_TRUE(source->get_isPlaying());
    EXPECT_LE(source->get_volume(), game::SP_BGM::c_fFadeStep) << "a fade-in starts silent, one step up a frame";
    Run(1.0);
    EXPECT_FLOAT_EQ(source->get_volume(), game::CSoundManager::get_Instance()->get_BGMVolume());

    loader->SetData(row("se_whistle", 2));
    Run(1.0);
    EXPECT_LE(source->get_volume(), 0.0f);
    EXPECT_FALSE(source->get_isPlaying()) << "the fade-out stopped the source";
    sounds.Stop();
}

// The log lists the captions shown so far, each entry below the last; a long caption's entry
// grows by a line height per line past four, its separator half that lower.
TEST_F(StoryEventTest, TheLogListsTheCaptionsShownSoFarAndALongEntryGrowsByItsLines)
{
    KestoEngine::GameObject* item = NewPrefab("Prefab/StoryEvent/CaptionListItem", "CaptionListItem");
    auto* entry = item->AddComponent<game::CaptionListItem>();
    entry->LabelCaption = NewChild(item, "LabelCaption")->AddComponent<zunda::UILabel>();
    entry->SprLine = NewChild(item, "SprLine")->AddComponent<zunda::UISprite>();
    entry->collider = item->AddComponent<KestoEngine::BoxCollider>();
    entry->collider->set_size(KestoEngine::Vector3(900.0f, 110.0f, 0.0f));
    KestoEngine::GameObject* log = NewPrefab("Prefab/StoryEvent/CaptionListPopup", "CaptionListPopup");
    auto* popup = log->AddComponent<game::CaptionListPopup>();
    popup->ParentChilds = NewChild(log, "ParentChilds")->get_transform();
    popup->PrefabCaptionListItem = item;

    testsupport::AddStory(503, 0, {{1, {"a1", "a2"}, true}, {2, {"b1"}}});
    ASSERT_TRUE(story->ExecuteProcStartReview(503, 0));
    EndTitle();
    story->LogBtnClick();
    Frame(); // the log's Start
    ASSERT_NE(story->m_CaptionListPopupObject, nullptr);
    game::CaptionListPopup* shown = story->m_CaptionListPopupObject->GetComponent<game::CaptionListPopup>();
    EXPECT_EQ(shown->ParentChilds->get_childCount(), 1) << "only the caption on screen";
    EXPECT_EQ(shown->ParentChilds->GetChild(0)->get_localPosition().y, 400.0f - 55.0f);
    shown->CloseBtnClick();
    Frame();
    EXPECT_FALSE(story->m_CaptionListPopupObject->get_activeSelf());
    story->NextClick();
    story->LogBtnClick();
    EXPECT_EQ(shown->ParentChilds->get_childCount(), 2) << "shown again, rebuilt with the second caption";
    EXPECT_EQ(shown->ParentChilds->GetChild(1)->get_localPosition().y, 400.0f - 110.0f - 110.0f - 55.0f)
        << "stacked below the last showing's entries";

    struct Case
    {
        int32_t lines;
        float height;
        float lineY;
    };
    for (const Case& c : {Case{4, 110.0f, 0.0f}, Case{6, 162.0f, -26.0f}})
    {
        SCOPED_TRACE(c.lines);
        game::CaptionListItem* fresh =
            zunda::ZundaTools::AddChild(story->get_CurObjects(), item)->GetComponent<game::CaptionListItem>();
        if (c.lines > game::CaptionListItem::c_nDefaultLine)
            fresh->RevisionMaxLine(c.lines);
        EXPECT_EQ(fresh->collider->get_size().y, c.height);
        EXPECT_EQ(fresh->SprLine->get_transform()->get_localPosition().y, c.lineY);
    }
}

// The player stood under a screen's anchor goes with that screen; the next use makes a new one.
TEST_F(StoryEventTest, APlayerGoneWithItsScreenIsMadeAnewOnItsNextUse)
{
    KestoEngine::GameObject* screen = KestoEngine::GameObject::New(brask::String::New("Screen"));
    story->get_transform()->set_parent(screen->get_transform());
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(screen));
    StoryEventManager* fresh = StoryEventManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(fresh));
    EXPECT_NE(fresh, story);
    testsupport::AddStory(504, 0, {{1, {"a1"}, true}});
    EXPECT_TRUE(fresh->ExecuteProcStartReview(504, 0));
    EXPECT_NE(fresh->GetCurComponent<game::SP_Title>(), nullptr) << "the new player stands its parts";
    story = fresh;
}

TEST_F(StoryEventTest, ASkipMarksTheStorySeenRunsTheEndActionAndClearsOnlyAReplay)
{
    struct Case
    {
        const char* name;
        bool review;
        eSCENE scene;
        bool clearedAfter;
        bool detached;
    };
    const Case cases[] = {
        {"played, in a match screen", false, eSCENE::BATTLE, false, true},
        {"replayed, in the lobby", true, eSCENE::MAIN, true, false},
    };
    game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
    KestoEngine::GameObject* anchor = KestoEngine::GameObject::New(brask::String::New("Anchor"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::DBManager::get_Instance()->m_StoryEventList->Clear();
        testsupport::AddStory(600, 0, {{1, {"a1"}, true}});
        scenes->eLoadScene = c.scene;
        story->get_transform()->set_parent(anchor->get_transform());
        ASSERT_TRUE(c.review ? story->ExecuteProcStartReview(600, 0) : story->ExecuteProcStart(600, eSE_TIME::START));
        HandEnd();
        const int32_t before = probe->ends;
        story->SkipBtnClick();
        EXPECT_EQ(probe->ends, before + 1);
        EXPECT_FALSE(StoryEventManager::IsValidKeyValue(600, 0));
        EXPECT_EQ(story->m_Step == 0, c.clearedAfter);
        EXPECT_EQ(story->get_transform()->get_parent() == nullptr, c.detached);
        story->AllClearStoryEvent();
    }
}
} // namespace
} // namespace storyeventtest
