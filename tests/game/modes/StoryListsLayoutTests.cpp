// The layouts the lobby's result popup and the special list rely on, read back from scene files
// built by tools/content: the popup prefab is inactive (the popup queue shows it, so that it draws
// only once it is filled), names one child per chapter kind and per story mode, holds its labels,
// row and the four transforms it moves without items; its item prefab has the four kinds, each with
// its class. The special list holds its hidden chapter view and the grid of the view's rows.
#include <gtest/gtest.h>

#include <string>

#include "game/lobby/MenuMatchListItem.h"
#include "game/modes/ColosseumRewardPopup.h"
#include "game/modes/GameList.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/GameModeLists.h"
#include "tools/content/LeagueViews.h"
#include "tools/content/MatchRewardPopupPrefab.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "zunda/UIGrid.h"
#include "zunda/TweenScale.h"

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

void BuildLeagueViewsFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    const content::PatchScreen screen = content::BuildPatchScreen(scene);
    GameObject* root = scene.Object("LeagueViews", true, screen.panel);
    content::BuildMatchRankingPopup(scene, screen, root);
    content::BuildLeagueOpenEffectPrefab(scene, screen, scene.Object("Prefabs", false, root));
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

TEST_F(BuiltScenes, TheNormalListHasItsHiddenChapterViewWithTheFreeAndLeaguePartsAndThreeMatchSlots)
{
    LoadBuiltScene(&BuildSpecialListFixture, "normal-list.level");
    brask::Ref<KGameObject> gameList = KGameObject::Find(Str("gameList"));
    ASSERT_NE(gameList, nullptr);
    KTransform* listTr = ChildOf(gameList->get_transform(), "NORMAL");
    ASSERT_NE(listTr, nullptr);
    auto* list = brask::Ref<KGameObject>(listTr->get_gameObject())->GetComponent<game::GameListNORMAL>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_ParentGroupMatch, nullptr);
    EXPECT_FALSE(brask::Ref<KGameObject>(list->m_ParentGroupMatch->get_gameObject())->get_activeSelf());
    for (const char* path : {"NormalMatchInfo/Free/LabelDesc", "NormalMatchInfo/Normal/BtnRank/LabelRank",
                             "NormalMatchInfo/Normal/LabelDesc", "NormalMatchInfo/Normal/WinReward/Type/Type0",
                             "NormalMatchInfo/Normal/WinReward/Type/Type3/Card"})
        EXPECT_NE(ChildOf(list->m_ParentGroupMatch.Get(), path), nullptr) << path;
    for (int i = 0; i < game::GameListNORMAL::c_nMaxListItemCount; ++i)
    {
        const std::string slot = "ListPanel/Grid/MatchListItem" + std::to_string(i);
        KTransform* t = ChildOf(list->m_ParentGroupMatch.Get(), slot.c_str());
        ASSERT_NE(t, nullptr) << slot;
        EXPECT_NE(t->GetComponent<game::MenuMatchListItem>(), nullptr) << slot;
    }

    KTransform* colosseum = ChildOf(gameList->get_transform(), "COLOSSEUM/SeasonRewardPopup");
    ASSERT_NE(colosseum, nullptr);
    EXPECT_NE(colosseum->GetComponent<game::ColosseumRewardPopup>(), nullptr);
    for (int i = 0; i < content::kColosseumRewardRows; ++i)
    {
        const std::string row = "InfoItem/Item" + std::to_string(i) + "/ColosseumRewardInfoItem";
        for (const char* part : {"/Rank/Between/LabelRank0", "/Rank/Between/LabelRank1",
                                 "/Rank/UnBetween/High/Rank3/LabelRank", "/Rank/UnBetween/UnHigh/LabelRank",
                                 "/Label/SprLabel2", "/LabelDesc", "/Reward/RewardBig", "/Reward/RewardNor"})
            EXPECT_NE(ChildOf(colosseum, (row + part).c_str()), nullptr) << row << part;
    }
    EXPECT_NE(ChildOf(colosseum, "Center/LabelRewardChampGP"), nullptr);
}

TEST_F(BuiltScenes, TheRankingPopupAndTheOpeningEffectCarryWhatTheirClassesFind)
{
    LoadBuiltScene(&BuildLeagueViewsFixture, "league-views.level");
    brask::Ref<KGameObject> root = KGameObject::Find(Str("LeagueViews"));
    ASSERT_NE(root, nullptr);
    KTransform* popupTr = ChildOf(root->get_transform(), "MatchRankingPopup");
    ASSERT_NE(popupTr, nullptr);
    EXPECT_FALSE(brask::Ref<KGameObject>(popupTr->get_gameObject())->get_activeSelf());
    auto* popup = popupTr->GetComponent<game::MatchRankingPopup>();
    ASSERT_NE(popup, nullptr);
    for (const char* path : {"LabelTitle", "LabelRank", "BtnOk/Label"})
        EXPECT_NE(ChildOf(popupTr, path), nullptr) << path;
    ASSERT_NE(popup->m_arRankObjList, nullptr);
    ASSERT_EQ(popup->m_arRankObjList->Length(), static_cast<uintptr_t>(content::kRankingRows));
    for (uintptr_t i = 0; i < popup->m_arRankObjList->Length(); ++i)
    {
        KGameObject* row = (*popup->m_arRankObjList)[i].Get();
        ASSERT_NE(row, nullptr) << i;
        EXPECT_NE(row->GetComponent<game::MatchRankListItem>(), nullptr);
        KTransform* t = row->get_transform();
        for (const char* path : {"LabelName", "LabelPoint", "Record/LabelWin", "Record/LabelDraw", "Record/LabelLose",
                                 "GroupIng/LabelIng1st", "GroupIng/SprRankEtcBG", "GroupEnd/Nothing/LabelResult",
                                 "GroupEnd/Success/LabelResult", "GroupEnd/Fail/LabelResult"})
            EXPECT_NE(ChildOf(t, path), nullptr) << path;
    }

    KTransform* effectTr = ChildOf(root->get_transform(), "Prefabs/LeagueOpenEffect");
    ASSERT_NE(effectTr, nullptr);
    auto* effect = effectTr->GetComponent<game::LeagueOpenEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->m_ParentStage0, nullptr);
    EXPECT_NE(effect->m_ParentStage1, nullptr);
    EXPECT_NE(effect->m_ParentStage2, nullptr);
    ASSERT_NE(effect->m_ListTweenEffectHill, nullptr);
    EXPECT_GT(effect->m_ListTweenEffectHill->TweenList->get_Count(), 0);
    ASSERT_NE(effect->m_ListTWeenScaleChapter, nullptr);
    EXPECT_GT(effect->m_ListTWeenScaleChapter->TweenList->get_Count(), 0);
    EXPECT_NE(effect->m_SprText0, nullptr);
    EXPECT_NE(effect->m_SprChapterItem, nullptr);
    EXPECT_NE(effect->m_SprChapterItemIcon, nullptr);
    EXPECT_NE(effect->m_SprChapterItemIcon2, nullptr);
    EXPECT_NE(effect->m_GroupFragments, nullptr);
    EXPECT_NE(effect->m_TwScaleFragment, nullptr) << "without it the effect would never end on its own";
}
} // namespace
