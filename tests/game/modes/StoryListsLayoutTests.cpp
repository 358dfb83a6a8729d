// The layouts the lobby's result popup and the special list rely on, read back from scene files
// built by tools/content: the popup prefab is inactive (the popup queue shows it, so that it draws
// only once it is filled), names one child per chapter kind and per story mode, holds its labels,
// row and the four transforms it moves without items; its item prefab has the four kinds, each with
// its class. The special list holds its hidden chapter view and the grid of the view's rows.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/GameList.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/GameModeLists.h"
#include "tools/content/MatchRewardPopupPrefab.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UIGrid.h"

namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

void BuildRewardPopupFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    const content::PatchScreen screen = content::BuildPatchScreen(scene);
    GameObject* prefabs = scene.Object("RewardPrefabs", true, screen.panel);
    content::BuildMainMatchRewardPopupPrefab(scene, screen, prefabs);
}

void BuildSpecialListFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    GameObject* root = scene.Object("SpecialFixture");
    content::BuildGameModeLists(scene, scene.Object("gameList", true, root));
}

KTransform* ChildOf(KTransform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
}

TEST_F(BuiltScenes, TheResultPopupPrefabNamesEveryModeAndItsItemEveryKind)
{
    LoadBuiltScene(&BuildRewardPopupFixture, "reward-popup.level");
    brask::Ref<KGameObject> prefabs = KGameObject::Find(Str("RewardPrefabs"));
    ASSERT_NE(prefabs, nullptr);
    brask::Ref<KTransform> popupTr = ChildOf(prefabs->get_transform(), "MainMatchRewardPopup");
    ASSERT_NE(popupTr, nullptr);
    brask::Ref<KGameObject> popupObj = popupTr->get_gameObject();
    EXPECT_FALSE(popupObj->get_activeSelf()) << "a copy must not draw before it is filled";
    game::MainMatchRewardPopup* popup = popupObj->GetComponent<game::MainMatchRewardPopup>();
    ASSERT_NE(popup, nullptr);

    for (const char* kind : {"FREE", "NORMAL", "SPECIAL", "ALLSTAR", "COLOSSEUM", "LEAGUE", "ARENA"})
        EXPECT_NE(ChildOf(popup->ParentMatchType.Get(), kind), nullptr) << kind;
    KTransform* normal = ChildOf(popup->ParentMatchType.Get(), "NORMAL");
    for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
        EXPECT_NE(ChildOf(normal, mode), nullptr) << mode;
    EXPECT_NE(popup->ParentRewardList, nullptr);
    EXPECT_NE(popup->LabelMatchName, nullptr);
    EXPECT_NE(popup->LabelExp, nullptr);
    EXPECT_NE(popup->LabelGold, nullptr);
    EXPECT_NE(popup->SprResult, nullptr);
    ASSERT_NE(popup->arRevisionTransforms, nullptr);
    ASSERT_EQ(popup->arRevisionTransforms->Length(), 4u);
    for (uintptr_t i = 0; i < 4; ++i)
        EXPECT_NE((*popup->arRevisionTransforms)[i], nullptr) << i;
    ASSERT_NE(ChildOf(popupTr.Get(), "BtnOk"), nullptr);

    ASSERT_NE(popup->PrefabRewardItem, nullptr);
    EXPECT_NE(popup->PrefabRewardItem->GetComponent<game::MainMatchRewardItem>(), nullptr);
    KTransform* item = popup->PrefabRewardItem->get_transform();
    struct Kind
    {
        const char* name;
        BraskClass* klass;
    };
    const Kind kinds[] = {{"CARD", game::MainMatchRewardItemCARD::StaticClass()},
                          {"ITEM", game::MainMatchRewardItemITEM::StaticClass()},
                          {"GP", game::MainMatchRewardItemGP::StaticClass()},
                          {"BOSS", game::MainMatchRewardItemBOSS::StaticClass()}};
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.name);
        KTransform* child = ChildOf(item, k.name);
        ASSERT_NE(child, nullptr);
        game::MainMatchRewardItemBASE* base = child->GetComponent<game::MainMatchRewardItemBASE>();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetClass(), k.klass);
    }
    auto* gp = ChildOf(item, "GP")->GetComponent<game::MainMatchRewardItemGP>();
    EXPECT_NE(gp->Label, nullptr);
    EXPECT_NE(gp->LabelTotal, nullptr);
    auto* stone = ChildOf(item, "ITEM")->GetComponent<game::MainMatchRewardItemITEM>();
    EXPECT_NE(stone->m_StoneInfo, nullptr);
}
TEST_F(BuiltScenes, TheSpecialListHasItsHiddenChapterViewWithEveryKindsDescriptionAndItsRowsGrid)
{
    LoadBuiltScene(&BuildSpecialListFixture, "special-list.level");
    brask::Ref<KGameObject> gameList = KGameObject::Find(Str("gameList"));
    ASSERT_NE(gameList, nullptr);
    KTransform* listTr = ChildOf(gameList->get_transform(), "SPECIAL");
    ASSERT_NE(listTr, nullptr);
    auto* list = brask::Ref<KGameObject>(listTr->get_gameObject())->GetComponent<game::GameListSPECIAL>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_ParentGroupSpecial, nullptr);
    EXPECT_FALSE(brask::Ref<KGameObject>(list->m_ParentGroupSpecial->get_gameObject())->get_activeSelf());
    KTransform* info = ChildOf(list->m_ParentGroupSpecial.Get(), "SpecialMatchInfo");
    for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
        EXPECT_NE(ChildOf(ChildOf(info, kind), "LabelDesc"), nullptr) << kind;
    ASSERT_NE(list->m_ParentGroupGrid, nullptr);
    EXPECT_NE(list->m_ParentGroupGrid->GetComponent<zunda::UIGrid>(), nullptr);
}

TEST_F(BuiltScenes, TheColosseumListCarriesItsHiddenPanelWithTheNamedAreasTheRowsAndTheRewardPopup)
{
    LoadBuiltScene(&BuildSpecialListFixture, "colosseum-list.level");
    brask::Ref<KGameObject> gameList = KGameObject::Find(Str("gameList"));
    ASSERT_NE(gameList, nullptr);
    KTransform* listTr = ChildOf(gameList->get_transform(), "COLOSSEUM");
    ASSERT_NE(listTr, nullptr);
    auto* list = brask::Ref<KGameObject>(listTr->get_gameObject())->GetComponent<game::GameListCOLOSSEUM>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GameListObject, nullptr);
    EXPECT_FALSE(list->GameListObject->get_activeSelf());
    ASSERT_NE(list->SeasonRewardPopup, nullptr);
    EXPECT_FALSE(list->SeasonRewardPopup->get_activeSelf());
    auto* panel = list->GameListObject->GetComponent<game::GameListColosseumInfo>();
    ASSERT_NE(panel, nullptr);
    for (const char* path : {"GroupFlag/NORMAL", "GroupFlag/CHAMPION", "GroupFlag/LabelRound", "GroupFlag/SprEnemy",
                             "GroupFlag/LabelTeamValue", "GroupFlag/LabelChampLevel", "GroupBtn/BtnBattleStart/LabelBP",
                             "GroupEnd", "GroupDeco"})
        EXPECT_NE(ChildOf(panel->ParentBattleInfo.Get(), path), nullptr) << path;
    for (const char* path : {"LabelSeason", "LabelName", "LabelGlobalRank", "LabelRank", "LabelRank1", "SprCard",
                             "GroupBattle/LabelCountValue", "GroupBattle/LabelBestValue", "GroupScore/LabelScoreValue",
                             "GroupScore/LabelBestValue", "SliderTime/LabelTime"})
        EXPECT_NE(ChildOf(panel->ParentSeasonInfo.Get(), path), nullptr) << path;
    for (const char* path : {"BP/Label", "BP/LabelTotal", "CRY/Label", "GP/Label"})
        EXPECT_NE(ChildOf(panel->ParentTitleBar.Get(), path), nullptr) << path;
    for (const char* tab : {"BtnHighRank/Background", "BtnFriendRank/Background"})
        EXPECT_NE(ChildOf(panel->ParentKrBtnsRank.Get(), tab), nullptr) << tab;
    EXPECT_NE(ChildOf(panel->ParentGlobalBtnsRank.Get(), "BtnGlobalRank/Background"), nullptr);
    for (int i = 0; i < 5; ++i)
    {
        const std::string row = "RankingItems/Item" + std::to_string(i) + "/ColosseumRankItem";
        for (const char* part :
             {"/High/Rank0/LabelRank", "/High/Rank2/LabelRank", "/Normal/LabelRank", "/Mine", "/SprCard",
              "/LabelBattle", "/CountryIconParent/CountryIcon", "/LabelName", "/ClubName", "/LabelPoint"})
            EXPECT_NE(ChildOf(panel->ParentRanking.Get(), (row + part).c_str()), nullptr) << row << part;
    }
    EXPECT_NE(ChildOf(panel->ParentRanking.Get(), "LabelPageCur"), nullptr);
    EXPECT_NE(panel->BtnPrevSeasonRewardTw, nullptr);
    EXPECT_NE(panel->SprChampionBG, nullptr);
}
} // namespace
