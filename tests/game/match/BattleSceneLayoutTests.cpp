// The match scene's layout contract: the tree the "Battle" scene file is built from, made in a
// running world with live objects, wakes with its managers and panels wired the way the match
// reaches them; and the build lists the scene right after "loading".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/OptionManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/BattleSceneTree.h"
#include "tools/content/ContentScenes.h"
#include "zunda/UISprite.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;
using matchscene_test::RuntimeBattleMaker;

namespace
{
std::string NameOf(KestoEngine::Component* component)
{
    return brask::Ref<KestoEngine::Component>(component) != nullptr ? component->get_gameObject()->get_name()->ToUTF8()
                                                                    : "<none>";
}

class BattleSceneLayout : public matchscene_test::MatchSceneWorld
{
};

TEST_F(BattleSceneLayout, TheTreeWakesWithItsManagersPanelsTweensAndBubbleTemplates)
{
    RuntimeBattleMaker maker;
    // Built out of sight and woken at once, as a loaded scene wakes with every reference set.
    KGameObject* root = maker.Object("Panel", nullptr, false);
    BattleSceneManager* manager = content::BuildBattleTree(maker, root);
    root->SetActive(true);

    KGameObject* managers = manager->get_gameObject();
    EXPECT_EQ(managers->get_name()->ToUTF8(), "BattleManager");
    EXPECT_EQ(managers->get_transform()->get_parent(), root->get_transform());
    EXPECT_EQ(BattleSceneManager::get_Instance(), manager);
    EXPECT_EQ(NameOf(BattlePlayManager::get_Instance()), "BattleManager");
    EXPECT_EQ(NameOf(BattleSkillManager::get_Instance()), "BattleManager");
    EXPECT_EQ(NameOf(CardPanelManager::get_Instance()), "CardPanel");
    ASSERT_NE(CommandPanelManager::get_Instance(), nullptr);
    zunda::UILabel* clock = CommandPanelManager::get_Instance()->LabelTime.Get();
    EXPECT_EQ(NameOf(clock), "LabelTime");
    EXPECT_EQ(NameOf(clock->get_transform()->get_parent()), "CommandPanel");
    EXPECT_EQ(clock->get_text()->ToUTF8(), "00:00");

    struct Tween
    {
        const char* field;
        zunda::UITweener* tween;
        const char* object;
        BraskClass* klass;
    };
    const Tween tweens[] = {
        {"m_BackGroundTwPos", manager->m_BackGroundTwPos.Get(), "BackGround", zunda::TweenPosition::StaticClass()},
        {"m_BackGroundTwScale", manager->m_BackGroundTwScale.Get(), "BackGround", zunda::TweenScale::StaticClass()},
        {"m_CardPanelTwPos", manager->m_CardPanelTwPos.Get(), "CardPanel", zunda::TweenPosition::StaticClass()},
        {"m_CardPanelTwScale", manager->m_CardPanelTwScale.Get(), "CardPanel", zunda::TweenScale::StaticClass()},
    };
    for (const Tween& t : tweens)
    {
        SCOPED_TRACE(t.field);
        ASSERT_NE(t.tween, nullptr);
        EXPECT_EQ(NameOf(t.tween), t.object);
        EXPECT_EQ(t.tween->GetClass(), t.klass);
        EXPECT_FALSE(t.tween->get_enabled());
    }

    const std::pair<KGameObject*, const char*> templates[] = {{manager->PrefabSpeechBubble.Get(), "SpeechBubble"},
                                                              {manager->PrefabSpeechBubble2.Get(), "SpeechBubble2"}};
    for (const auto& [prefab, name] : templates)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->get_name()->ToUTF8(), name);
        EXPECT_FALSE(prefab->get_activeInHierarchy()) << "a template waits out of sight";
        auto* bubble = prefab->GetComponent<CBattleSpeechBubble>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(NameOf(bubble->LabelSpeech.Get()), "Label");
        EXPECT_EQ(NameOf(bubble->SprBubble.Get()), "Bubble");
        EXPECT_EQ(NameOf(bubble->ParentDirection.Get()), "Direction");
        for (uintptr_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(NameOf((*bubble->arTwScale)[i].Get()), name);
            EXPECT_EQ(NameOf((*bubble->arTwAlpha)[i].Get()), name);
        }
    }

    // The manager's Start enters the first state.
    Frame();
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
    ASSERT_NE(managers->GetComponent<BattleState>(), nullptr);
    EXPECT_STREQ(brask_class_get_name(managers->GetComponent<BattleState>()->GetClass()), "BattleState_InitBackGround");

    // A bubble from a template shows where it is placed.
    RowList* rows = ReadXmlRows(Text::kRowClass, "<Texts><Text Text_ID=\"subtitles_goal\" Text_Content=\"Goal!\" "
                                                 "Text_Content_en=\"Goal!\"/></Texts>");
    TableHolders::SetTexts(KeyRows<Text>(rows));
    OptionManager::get_Instance()->SpeechBubble = true;
    KGameObject* view = maker.Object("BattleCard0", root, true);
    manager->CreateSpeechBubble(view->get_transform(), 0.0f, 40.0f, false, brask::String::New("goal"), -2.0f);
    ASSERT_EQ(view->get_transform()->get_childCount(), 1);
    KGameObject* shown = view->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(shown->get_activeInHierarchy());
    EXPECT_EQ(shown->GetComponent<CBattleSpeechBubble>()->LabelSpeech->get_text()->ToUTF8(), "Goal!");
}

TEST_F(BattleSceneLayout, TheBuildListsTheMatchSceneRightAfterTheLoadingScene)
{
    const std::vector<std::string>& levels = content::StartupLevels();
    const auto loading = std::find(levels.begin(), levels.end(), "Assets/Scenes/loading.kesto");
    ASSERT_NE(loading, levels.end());
    ASSERT_NE(loading + 1, levels.end());
    EXPECT_EQ(*(loading + 1), "Assets/Scenes/Battle.kesto");
}
} // namespace
