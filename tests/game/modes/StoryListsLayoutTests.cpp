// The layouts the lobby's result popup and the special list rely on, read back from scene files
// built by tools/content: the popup prefab is inactive (the popup queue shows it, so that it draws
// only once it is filled), names one child per chapter kind and per story mode, holds its labels,
// row and the four transforms it moves without items; its item prefab has the four kinds, each with
// its class. The special list holds its hidden chapter view and the grid of the view's rows.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/MenuMatchListItem.h"
#include "game/modes/ColosseumRewardPopup.h"
#include "game/modes/GameList.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/modes/MatchShopListItem.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/stones/VornStoneBehaviour.h" // the reward item's stone, checked whole
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/GameModeLists.h"
#include "tools/content/LeagueViews.h"
#include "tools/content/MatchRewardPopupPrefab.h"
#include "tools/content/MatchShopEntryPrefab.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/TweenScale.h"

namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

// The root RewardPrefabs gets a fixed name, because the test finds it by name and then walks down
// through the transforms. That walk is needed as the popup below it is saved inactive.
void BuildRewardPopupFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    const content::PatchScreen screen = content::BuildPatchScreen(scene);
    GameObject* prefabs = scene.Object("RewardPrefabs", true, screen.panel);
    content::BuildMainMatchRewardPopupPrefab(scene, screen, prefabs);
}

// One fixture serves the special, colosseum and normal list tests, since BuildGameModeLists puts
// all three lists under the one gameList object. A change made here for one list reaches the other
// two tests as well.
void BuildSpecialListFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    GameObject* root = scene.Object("SpecialFixture");
    content::BuildGameModeLists(scene, scene.Object("gameList", true, root));
}

// The ranking popup hangs directly under LeagueViews, while the effect goes one level deeper under
// Prefabs. The test therefore reaches the effect by the path "Prefabs/LeagueOpenEffect"; moving
// either parent breaks its lookup.
void BuildLeagueViewsFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    const content::PatchScreen screen = content::BuildPatchScreen(scene);
    GameObject* root = scene.Object("LeagueViews", true, screen.panel);
    content::BuildMatchRankingPopup(scene, screen, root);
    content::BuildLeagueOpenEffectPrefab(scene, screen, scene.Object("Prefabs", false, root));
}

void BuildShopEntryFixture(builders::FileBuild& build)
{
    content::SceneObjects scene(build);
    const content::PatchScreen screen = content::BuildPatchScreen(scene);
    content::BuildMatchShopListItemPrefab(scene, screen, scene.Object("ShopPrefabs", true, screen.panel));
}

// A null parent gives null instead of a crash, so lookups can be nested: in ChildOf(ChildOf(info,
// kind), "LabelDesc") a missing kind ends as one failed check that names the kind. The name may
// also be a path with slashes, relative to the parent.
KTransform* ChildOf(KTransform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
}

// ASSERT guards what a later line dereferences, and EXPECT is used for parts that are just looked
// up, so one run can report several missing parts together. Keep that split when adding a check.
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

    // The popup finds these children by name, so the spelling is the contract between the scene
    // builder and the class. The kind is streamed into the failure to tell which of the seven is
    // missing.
    for (const char* kind : {"FREE", "NORMAL", "SPECIAL", "ALLSTAR", "COLOSSEUM", "LEAGUE", "ARENA"})
        EXPECT_NE(ChildOf(popup->ParentMatchType.Get(), kind), nullptr) << kind;
    // NORMAL occurs twice, once as a chapter kind and again below it as a story mode. The result
    // needs no assert, since ChildOf accepts null and the three mode checks would then fail by
    // name.
    KTransform* normal = ChildOf(popup->ParentMatchType.Get(), "NORMAL");
    for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
        EXPECT_NE(ChildOf(normal, mode), nullptr) << mode;
    EXPECT_NE(popup->ParentRewardList, nullptr);
    EXPECT_NE(popup->LabelMatchName, nullptr);
    EXPECT_NE(popup->LabelExp, nullptr);
    EXPECT_NE(popup->LabelGold, nullptr);
    EXPECT_NE(popup->SprResult, nullptr);
    ASSERT_NE(popup->arRevisionTransforms, nullptr);
    // The length is asserted before the loop because the loop indexes 0 to 3 without asking again;
    // a shorter array has to end the test here.
    ASSERT_EQ(popup->arRevisionTransforms->Length(), 4u);
    for (uintptr_t i = 0; i < 4; ++i)
        EXPECT_NE((*popup->arRevisionTransforms)[i], nullptr) << i;
    ASSERT_NE(ChildOf(popupTr.Get(), "BtnOk"), nullptr);

    // The item is a prefab of its own, reached through the popup's field and not through its
    // children. Without this reference the rest of the test would have nothing to read.
    ASSERT_NE(popup->PrefabRewardItem, nullptr);
    EXPECT_NE(popup->PrefabRewardItem->GetComponent<game::MainMatchRewardItem>(), nullptr);
    KTransform* item = popup->PrefabRewardItem->get_transform();
    // Pairs the name of a child with the exact class its component must have.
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
        // Asking for the base class finds the component whichever kind it is, and GetClass then
        // gives its real class. A CARD child that carried the ITEM class would be found here and
        // fail the comparison two lines below.
        game::MainMatchRewardItemBASE* base = child->GetComponent<game::MainMatchRewardItemBASE>();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetClass(), k.klass);
    }
    // The loop above has already ended the test if a kind's child was missing, so ChildOf's result
    // can be dereferenced directly here and for ITEM below.
    auto* gp = ChildOf(item, "GP")->GetComponent<game::MainMatchRewardItemGP>();
    EXPECT_NE(gp->Label, nullptr);
    EXPECT_NE(gp->LabelTotal, nullptr);
    auto* stone = ChildOf(item, "ITEM")->GetComponent<game::MainMatchRewardItemITEM>();
    EXPECT_NE(stone->m_StoneInfo, nullptr);
}
// The view is reached through the list's own field and not by name, so the test also proves that
// the reference survived being written to the scene file and read back.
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
    // The lookup is left unasserted on purpose of the loop below: if SpecialMatchInfo is missing,
    // each of the eight kinds fails with its own name and none of them dereferences null.
    KTransform* info = ChildOf(list->m_ParentGroupSpecial.Get(), "SpecialMatchInfo");
    for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
        EXPECT_NE(ChildOf(ChildOf(info, kind), "LabelDesc"), nullptr) << kind;
    ASSERT_NE(list->m_ParentGroupGrid, nullptr);
    EXPECT_NE(list->m_ParentGroupGrid->GetComponent<zunda::UIGrid>(), nullptr);
}

// The hidden panel and the season reward popup are two separate objects, both saved inactive. The
// panel's parts are then checked group by group, each path being relative to the parent transform
// that the panel keeps for that group.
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
    // The panel's class sits on the same object as the one the list hides, so it has to be found
    // while that object is inactive.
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
    // The global ranking button has a parent of its own, apart from the two rank tabs above, so it
    // is looked up through a different field.
    EXPECT_NE(ChildOf(panel->ParentGlobalBtnsRank.Get(), "BtnGlobalRank/Background"), nullptr);
    // Five rows are expected. For i = 2 and the first part the path becomes
    // "RankingItems/Item2/ColosseumRankItem/High/Rank0/LabelRank".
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

// It reads the same built scene as the two tests before it. Besides the normal list it covers the
// inside of the colosseum's season reward popup, for which the colosseum test checks just the
// reference and that it is hidden.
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
    // The count comes from the list's own constant, so the scene must offer a slot for each index
    // the class can use. The first slot is "ListPanel/Grid/MatchListItem0", and it must carry the
    // item's class as well as the name.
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
    // Here the count comes from the builder's constant. Each row must hold both the layout for a
    // range of ranks (Between, with two labels) and the one for a single rank (UnBetween, high or
    // not), since both are looked up in the same row.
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
    // The array held by the popup must have as many entries as the builder has rows. The cast is
    // there because Length is unsigned while the constant is not.
    ASSERT_EQ(popup->m_arRankObjList->Length(), static_cast<uintptr_t>(content::kRankingRows));
    for (uintptr_t i = 0; i < popup->m_arRankObjList->Length(); ++i)
    {
        KGameObject* row = (*popup->m_arRankObjList)[i].Get();
        ASSERT_NE(row, nullptr) << i;
        EXPECT_NE(row->GetComponent<game::MatchRankListItem>(), nullptr);
        KTransform* t = row->get_transform();
        // The running match and the finished one have separate groups, and the finished one has a
        // child for each of its three outcomes. All of them must be present in each row, whatever
        // the state shown.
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
    // A reference to the sequence is not enough: an empty list would pass the null check and yet
    // have no tween to play.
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

// The shop entry's prefab holds every part its class fills; filled, an offer shows the buy button
// enabled, disabled during its cool time, or the disabled button with its notice when the stock
// would pass 99; without the match's ace the card is the empty frame.
TEST_F(BuiltScenes, TheShopEntryPrefabCarriesItsPartsAndShowsTheOffersState)
{
    LoadBuiltScene(&BuildShopEntryFixture, "shop-entry.level");
    brask::Ref<KGameObject> prefabs = KGameObject::Find(Str("ShopPrefabs"));
    ASSERT_NE(prefabs, nullptr);
    KTransform* entryTr = ChildOf(prefabs->get_transform(), "MatchShopListItem");
    ASSERT_NE(entryTr, nullptr);
    brask::Ref<KGameObject> entryObj = entryTr->get_gameObject();
    EXPECT_FALSE(entryObj->get_activeSelf()) << "the page instantiates it";
    auto* entry = entryTr->GetComponent<game::MatchShopListItem>();
    ASSERT_NE(entry, nullptr);
    // These parts are asserted together because SetData fills them and the loop below reads them
    // without further checks. One null among them has to stop the test here.
    ASSERT_TRUE(entry->m_LabelCount != nullptr && entry->m_LabelCost != nullptr && entry->m_MatchName != nullptr &&
                entry->m_DisNotice != nullptr && entry->m_RemainTimeSec != nullptr);
    ASSERT_TRUE(entry->m_Gold != nullptr && entry->m_Crystal != nullptr && entry->m_CardInfoObj != nullptr &&
                entry->m_BuyBtn != nullptr && entry->m_DisBuyBtn != nullptr && entry->m_Cover != nullptr &&
                entry->m_RemainTime != nullptr);
    ASSERT_TRUE(entry->m_Frame != nullptr && entry->m_SprCardBg != nullptr && entry->m_CardImgTexture != nullptr);
    ASSERT_NE(entry->m_RarityStarObj, nullptr);
    KTransform* stars = entry->m_RarityStarObj->get_transform();
    ASSERT_NE(entry->m_RarityStarObj->GetComponent<zunda::UIGrid>(), nullptr);
    // The number of children must match exactly, as the slots are then addressed by number: the
    // first is "0/Bg" and the last is the count less one.
    ASSERT_EQ(stars->get_childCount(), content::kShopEntryStarSlots);
    for (int i = 0; i < content::kShopEntryStarSlots; ++i)
        EXPECT_NE(ChildOf(stars, (std::to_string(i) + "/Bg").c_str()), nullptr) << i;
    auto* buy = entry->m_BuyBtn->GetComponent<zunda::UIButton>();
    ASSERT_NE(buy, nullptr);
    auto* press = entryTr->GetComponent<game::UIButtonMessageForLongPress>();
    ASSERT_NE(press, nullptr);
    // The handler is named by a string, which the compiler cannot check against a method, so the
    // name is pinned here. The target must be the entry's own object.
    EXPECT_EQ(press->functionName->ToUTF8(), "MatchShopLongPress");
    EXPECT_EQ(press->target.Get(), entryObj.Get());
    entryObj->SetActive(true);

    // The rows sit on both sides of the stock limit: 10 + 89 = 99 still fits, while 10 + 90 = 100
    // passes it. The middle row differs from the first just by its 5 seconds, so the cool time
    // alone must account for the change.
    const struct
    {
        uint8_t count, held;
        int32_t seconds;
        const char* shown;
    } cases[] = {
        {10, 89, 0, "buy enabled"},
        {10, 89, 5, "buy disabled cover time"},
        {10, 90, 0, "full cover notice"},
    };
    // The same entry is filled again for each row, so SetData must also undo what the row before
    // had shown. The time visible in the second row has to be gone in the third.
    for (const auto& c : cases)
    {
        // The offer starts zeroed and no match is named in it. That is why the checks after the
        // loop expect the empty frame and no card information.
        game::BasicMatchMakret offer{};
        offer.count = c.count;
        offer.remain_count = c.held;
        offer.remain_second = c.seconds;
        offer.price_type = 1;
        offer.price = 1500;
        entry->SetData(offer);
        // The visible parts are joined into one text in a fixed order, so a part that is shown by
        // mistake fails the comparison just as a missing one does. The second row gives "buy
        // disabled", then " cover", then " time".
        std::string shown;
        if (entry->m_BuyBtn->get_activeSelf())
            shown += buy->get_isEnabled() ? "buy enabled" : "buy disabled";
        if (entry->m_DisBuyBtn->get_activeSelf())
            shown += "full";
        if (entry->m_Cover->get_activeSelf())
            shown += " cover";
        if (entry->m_RemainTime->get_activeSelf())
            shown += " time";
        // A text counts as a notice when the disabled button is showing and the text is not empty,
        // so words on the label while the buy button is up do not change the result.
        if (entry->m_DisBuyBtn->get_activeSelf() && entry->m_DisNotice->get_text() != nullptr &&
            !entry->m_DisNotice->get_text()->ToUTF8().empty())
            shown += " notice";
        // The counts are cast to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(shown, c.shown) << int(c.count) << " + " << int(c.held) << ", " << c.seconds << " s";
        EXPECT_EQ(entry->m_LabelCost->get_text()->ToUTF8(), "1,500");
        EXPECT_TRUE(entry->m_Gold->get_activeSelf());
        EXPECT_FALSE(entry->m_Crystal->get_activeSelf());
    }
    EXPECT_EQ(entry->m_Frame->get_spriteName()->ToUTF8(), "cardM_frame_nothing") << "no match row, no ace";
    EXPECT_FALSE(entry->m_CardInfoObj->get_activeSelf());
}
} // namespace
