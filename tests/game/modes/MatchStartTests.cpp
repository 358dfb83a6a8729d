// The pre-match team view and the match information popup on the grid tests' world, over rows the
// tests make: the rival built from a match row, the start per mode (what is sent and what is left
// for the battle), the start's checks and lock, the line-up's placement and rearranging, the team
// switch's kept arrangements, and the popup's title, drops, record, missions and entry check.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/data/RowLoader.h" // KeyedRows
#include "game/dbmanager/DBManager.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/cards/CardInfoPopup.h"
#include "game/modes/MenuCardThumb.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/modes/StoryEventPopup.h"
#include "game/player/FriendInfo.h"
#include "game/player/PVPManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/modes/StoryEventManager.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/StoryRows.h"
#include "game/player/TeamFormation.h"
#include "game/player/UserPrefs.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"

namespace matchstarttest
{
namespace
{
using namespace game;
using KestoEngine::Vector3;

// One list for the whole test program, created at the first call and shared by Capture, SentOf and
// the tests. Messages sit in it through handles and are read back with Target(). It outlives a
// single test, so SetUp empties it, and a test with several phases clears it before counting the
// sends of the next phase.
std::vector<brask::GCHandle>& Sent()
{
    static std::vector<brask::GCHandle> sent;
    return sent;
}
// Stands where the link would send a message: it stores the message and answers true, so the
// calling code goes on as after a successful send. The flag in the second argument is ignored, so
// a message is recorded whatever its value.
bool Capture(NetMessage* msg, bool)
{
    Sent().emplace_back(reinterpret_cast<brask::Object*>(msg));
    return true;
}
// The first of the two hooks given to ServerLink::Install. The constant true lets the tests reach
// Capture without any connection.
bool Activated()
{
    return true;
}
// Picks the messages of one type out of Sent() by a checked cast and keeps their sending order, so
// index 0 is the oldest. The result holds plain pointers while the handles stay in Sent(); take a
// new result after each action, because an earlier one doesn't grow.
template <class T> std::vector<T*> SentOf()
{
    std::vector<T*> out;
    for (const brask::GCHandle& h : Sent())
        if (T* msg = As<T>(h.Target()))
            out.push_back(msg);
    return out;
}

// Character ids: forwards 1xx, midfielders 2xx, defenders 3xx, goalkeepers 4xx.
int32_t IdOf(eChPosition line, int32_t n)
{
    // The enum's own number gives the hundreds, so forwards must be 1 and goalkeepers 4: IdOf(MF,
    // 4) is 2 * 100 + 4 = 204. SetUp creates characters 1 to 6 of each line, so an n above 6 names
    // a character without a row.
    return 100 * static_cast<int32_t>(line) + n;
}

// The fixture shared by the tests below. It builds a card world, message boxes, a resource
// container and one team view, and offers helpers that make teams, partners and match rows. Most
// tests set the screens' members directly and call their handlers, so no input events or loaded
// scenes are needed.
class MatchStartTest : public gridstest::GridsWorld
{
protected:
    // The order matters: the base world comes first because the objects below are made in it, then
    // the singletons are reset, then the tables and card rows are filled, then the hooks and
    // prefabs are installed. The view comes last, when what it may look up is already in place.
    void SetUp() override
    {
        GridsWorld::SetUp();
        // These singletons live longer than a test. Without the resets a team, a rival line-up, a
        // seen story or the thumbnail last picked up would carry over from the test that ran
        // before.
        PlayerState::ResetForTests();
        BattleInfo::ResetForTests();
        StoryEventManager::ResetForTests();
        MenuCardThumbBase::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        // The data tables stand before the screens, as in the player: the story player looks its
        // stories up there at the start button, and the card world's rows then stay the ones read.
        DBManager::get_Instance()->GetScenarioMatch(0, -1);
        world = std::make_unique<card_test::CardTestWorld>();
        for (eChPosition line : {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK})
            for (int32_t n = 1; n <= 6; ++n)
                world->AddCharacter(IdOf(line, n), 3, 10, 60, 1.0f, line);
        // Every character's expert position (the position bonus reads it at the start).
        world->AddPosition(eChExpertPosition::ST, eChPosition::FW, 0, 1.0f);
        // The list is static, so messages recorded by an earlier test are dropped before the hooks
        // go in again.
        Sent().clear();
        ServerLink::Install(&Activated, &Capture);
        boxes = testsupport::NewMsgBoxManager(maker);
        world->Install();
        // The thumbnails' prefabs as the game's resources hold them.
        resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
        SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
        // One pass makes the player's own thumbnail prefab, the other the partner's. They differ
        // in the thumbnail component and in the key, "prefab/main/cardthumb" or
        // "prefab/main/cardthumbfriend"; the drag limit and the glide are the same on both.
        for (bool support : {false, true})
        {
            KestoEngine::GameObject* prefab = NewObject(support ? "CardThumbFriend" : "CardThumb");
            // The template stays inactive in the test's world; it is there to be found in the
            // resource container, not to act as a thumbnail itself.
            prefab->SetActive(false);
            MenuCardThumbBase* thumb =
                support ? static_cast<MenuCardThumbBase*>(prefab->AddComponent<MenuCardThumbFriend>())
                        : prefab->AddComponent<MenuCardThumb>();
            (void)thumb;
            prefab->AddComponent<UIDragObjectLimit>();
            zunda::TweenPosition* glide = prefab->AddComponent<zunda::TweenPosition>();
            // The glide takes its length from the view's own constant, so a changed move time
            // applies here as well. It starts disabled, so a fresh thumbnail stands still until
            // something moves it.
            glide->duration = MainBattleTeamFormationView::c_fThumbMoveTime;
            glide->set_enabled(false);
            resources->GetContainer().insert({support ? "prefab/main/cardthumbfriend" : "prefab/main/cardthumb",
                                              PPtr<Object>(EngineObject(prefab))});
        }
        view = NewView();
    }
    // A bare thumbnail with its moving decoration and (for the player's own kind) an ace mark.
    template <class Thumb> static Thumb* BareThumb(const char* name, float x)
    {
        KestoEngine::GameObject* go = NewObject(name);
        // The height of 7 is deliberately not zero: tests that pick a thumbnail up and put it
        // down, or copy its picture, can then see that y is kept and not merely reset.
        go->get_transform()->set_localPosition(Vector3(x, 7, 0));
        Thumb* thumb = go->AddComponent<Thumb>();
        thumb->MovingParentObj = NewObject("MovingParent", go);
        // The moving decoration starts hidden, so a test that finds it active knows that the
        // pick-up turned it on. The glow and the notice hang below this object and are hidden
        // along with it.
        thumb->MovingParentObj->SetActive(false);
        thumb->AceMarkObject = NewObject("AceMark", go);
        KestoEngine::GameObject* glow = NewObject("MovingAni", thumb->MovingParentObj.Get());
        glow->AddComponent<zunda::UISprite>();
        thumb->MovingAni = glow->AddComponent<UIFrameAnimation>();
        thumb->MovingNoticeLabelObj = NewObject("MovingNotice", thumb->MovingParentObj.Get());
        thumb->DragObj = go->AddComponent<UIDragObjectLimit>();
        // Dragging starts disabled for the same purpose: the tests check that it is enabled by
        // picking the thumbnail up and disabled by putting it down.
        thumb->DragObj->set_enabled(false);
        KestoEngine::GameObject* immunity = NewObject("WeatherImmunity", go);
        immunity->SetActive(false);
        thumb->ParentWeatherImmunity = immunity->get_transform();
        thumb->SprWeatherImmunity = NewObject("Icon", immunity)->AddComponent<zunda::UISprite>();
        KestoEngine::GameObject* chains = NewObject("ChainEff", go);
        // The grid's children are found by name, one per chain effect. All four start inactive, so
        // ShownChains returns an empty list until UpdateChainEff turns one on.
        thumb->ChainEffGrid = chains->AddComponent<zunda::UIGrid>();
        for (const char* effect : {"AFF", "FRI", "RIV", "FOE"})
            NewObject(effect, chains)->SetActive(false);
        return thumb;
    }
    // The names of the active children of the thumbnail's chain grid.
    static std::vector<std::string> ShownChains(MenuCardThumbBase* thumb)
    {
        // The result follows the order of the children, which BareThumb creates as AFF, FRI, RIV,
        // FOE. With several effects shown, an expected list has to use that order.
        std::vector<std::string> shown;
        KestoEngine::Transform* grid = thumb->ChainEffGrid->get_transform();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
            if (grid->GetChild(i)->get_gameObject()->get_activeSelf())
                shown.push_back(grid->GetChild(i)->get_gameObject()->get_name()->ToUTF8());
        return shown;
    }
    // Takes things down in the reverse sense of SetUp: views first, while the world and the
    // resource manager still stand, then the context's pointer, then the card world, and the base
    // last. A view that a test has already destroyed yields an empty Ref and is skipped.
    void TearDown() override
    {
        // The views go as a sub-scene's unload takes them, with their OnDestroy (which frees their
        // native formations); the world's own tear-down deletes objects without any message.
        for (const brask::GCHandle& h : views)
            if (brask::Ref<MainBattleTeamFormationView> v(static_cast<MainBattleTeamFormationView*>(h.Target())); v)
                KestoEngine::Object::DestroyImmediate(v->get_gameObject());
        views.clear();
        // SetUp put this manager into the shared context, so it is taken out before the base
        // tear-down deletes the objects; otherwise the context would keep a pointer to a deleted
        // manager.
        SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
        MenuCardThumbBase::ResetForTests();
        world.reset();
        GridsWorld::TearDown();
    }

    // The view with the sides' lines at the builder's heights, forwards at the top.
    MainBattleTeamFormationView* NewView()
    {
        // Every view is entered in `views`, which is how TearDown finds it. A test that wants a
        // second view should call this helper and not add the component itself, or the view's
        // OnDestroy would not run at the tear-down.
        KestoEngine::GameObject* go = NewObject("TeamPreview");
        go->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        MainBattleTeamFormationView* v = go->AddComponent<MainBattleTeamFormationView>();
        views.emplace_back(v);
        // Both sides get the same children, POS_0 to POS_3, and the loop works on the addresses of
        // the view's two members so that the last step can store the side's transform in the right
        // one.
        for (auto* side : {&v->m_ParentUserCards, &v->m_ParentRivalCards})
        {
            KestoEngine::GameObject* sideObj =
                NewObject(side == &v->m_ParentUserCards ? "UserCards" : "RivalCards", go);
            // Neighbouring lines are 100 units apart. Thumbnail positions are relative to their
            // line, so y = -100 on a midfield thumbnail (line at 50) puts it at -50, on the
            // defence. The drag tests depend on these heights.
            const float ys[4] = {150, 50, -50, -150};
            for (int i = 0; i < 4; ++i)
                NewObject(("POS_" + std::to_string(i)).c_str(), sideObj)
                    ->get_transform()
                    ->set_localPosition(Vector3(0, ys[i], 0));
            *side = sideObj->get_transform();
        }
        return v;
    }

    // Each call makes a separate card with the next handle, 1001 for the first, even when the
    // character id repeats. The default level of 10 is relied on by the line-up test, which
    // expects it on the card filling an empty place.
    InvenCard* NewCard(int32_t id, uint16_t level = 10)
    {
        InvenCard* card = InvenCard::New(++handle, id, level, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        // The line-ups hold the player's cards by handle.
        PlayerState::Instance().inventory.AddCard(card);
        return card;
    }
    // Team `idx`: three forwards, three midfielders, three defenders, a goalkeeper (offset picks
    // other characters); the first forward is the ace unless `withAce` is false.
    TeamFormation* Team(int32_t idx, int32_t offset = 0, bool withAce = true)
    {
        // Fills ten places and so leaves room for the partner as the eleventh player. Each line
        // uses characters 1 + offset to 3 + offset, so offset 2 gives 103 to 105 in attack and 403
        // in goal. An offset above 3 would ask for characters that SetUp did not create.
        TeamFormation* team = PlayerState::Instance().teams.GetFormation(idx);
        // A test may build the same team number again, as the start checks do. Clearing first
        // stops the earlier line-up and ace from staying in the team.
        team->Clear();
        for (eChPosition line : {eChPosition::FW, eChPosition::MF, eChPosition::DF})
            for (int k = 0; k < 3; ++k)
                team->SetCard(NewCard(IdOf(line, k + 1 + offset)), line, k);
        team->SetCard(NewCard(IdOf(eChPosition::GK, 1 + offset)), eChPosition::GK, 0);
        if (withAce)
            team->set_Ace(team->GetCard(eChPosition::FW, 0));
        return team;
    }
    // The partner is character 6 of the chosen line at level 20, so it differs from the cards of a
    // default Team in both character and level. Its card comes from NewCard and therefore also
    // lies in the player's inventory.
    FriendInfo* Partner(eChPosition line, FriendState state = FriendState::ALREADY_FRIEND, int32_t sid = 9001)
    {
        FriendInfo* f = FriendInfo::New(state, NewCard(IdOf(line, 6), 20));
        f->SID = sid;
        return f;
    }
    // Makes a match row from up to four ids per line plus a goalkeeper. Places that get no id keep
    // the row's default. The first forward becomes the ace, or 0 when the forward list is empty.
    Match* Row(int32_t id, const std::vector<int32_t>& fw, const std::vector<int32_t>& mf,
               const std::vector<int32_t>& df, int32_t gk, int32_t skillLv = 0)
    {
        Match* m = Match::New();
        m->set_match_id(id);
        m->set_match_skill_lv(skillLv);
        auto put = [m](int group, size_t k, int32_t id) {
            // Line and place are folded into one number: group 1, place 2 gives 1 * 4 + 2 = 6, the
            // third midfielder. A fifth id in a line would run into the next one, since forward
            // index 4 gives 4, the first midfielder, so callers keep to four.
            switch (group * 4 + static_cast<int>(k))
            {
                case 0: m->set_match_player_f1(id); break;
                case 1: m->set_match_player_f2(id); break;
                case 2: m->set_match_player_f3(id); break;
                case 3: m->set_match_player_f4(id); break;
                case 4: m->set_match_player_m1(id); break;
                case 5: m->set_match_player_m2(id); break;
                case 6: m->set_match_player_m3(id); break;
                case 7: m->set_match_player_m4(id); break;
                case 8: m->set_match_player_d1(id); break;
                case 9: m->set_match_player_d2(id); break;
                case 10: m->set_match_player_d3(id); break;
                default: m->set_match_player_d4(id); break;
            }
        };
        for (size_t i = 0; i < fw.size(); ++i)
            put(0, i, fw[i]);
        for (size_t i = 0; i < mf.size(); ++i)
            put(1, i, mf[i]);
        for (size_t i = 0; i < df.size(); ++i)
            put(2, i, df[i]);
        m->set_match_player_g(gk);
        m->set_match_player_ace(fw.empty() ? 0 : fw[0]);
        return m;
    }
    // Ten rivals, characters 4 to 6 of each line and goalkeeper 404, so they don't overlap with a
    // default Team. No place is filled for an eleventh player, which is why the start test counts
    // 10 rival cards.
    Match* DefaultRow(int32_t id = 10101)
    {
        return Row(id, {IdOf(eChPosition::FW, 4), IdOf(eChPosition::FW, 5), IdOf(eChPosition::FW, 6)},
                   {IdOf(eChPosition::MF, 4), IdOf(eChPosition::MF, 5), IdOf(eChPosition::MF, 6)},
                   {IdOf(eChPosition::DF, 4), IdOf(eChPosition::DF, 5), IdOf(eChPosition::DF, 6)},
                   IdOf(eChPosition::GK, 4));
    }
    // Sets the view up for a normal match and marks it open by hand, so a test can press its
    // buttons at once. Tests of the PvP view do the same two steps themselves, with SetPVPView in
    // place of SetView.
    void Open(MainBattleTeamFormationView* v, Match* match, FriendInfo* partner, eCONTENT content = eCONTENT::NORMAL)
    {
        v->SetView(content, eCHAPTER::FREE, nullptr, match, partner, nullptr, false, brask::String::New("bg_01"));
        v->IsOpen = true;
    }
    // The player's thumbnails of line `line`: "x z" each, in place order.
    std::vector<std::string> Line(MainBattleTeamFormationView* v, int line)
    {
        // The map sorts by m_nIndex because the order of the child objects need not follow the
        // places once cards have been swapped. Two thumbnails claiming one place would overwrite
        // each other, and the returned list would be one entry too short.
        std::map<int, std::string> byPlace;
        KestoEngine::Transform* at = v->m_ParentUserCards->Find(brask::String::New("POS_" + std::to_string(line)));
        for (int i = 0; i < at->get_childCount(); ++i)
        {
            KestoEngine::Transform* t = at->GetChild(i);
            MenuCardThumbBase* thumb = t->GetComponent<MenuCardThumbBase>();
            const Vector3 p = t->get_localPosition();
            // The casts cut off fractions, so the texts compare whole units. A glide still under
            // way shows an intermediate x here, which is why a test lets it finish before reading
            // the line.
            byPlace[thumb->m_nIndex] =
                std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.z));
        }
        std::vector<std::string> out;
        for (auto& [place, text] : byPlace)
            out.push_back(text);
        return out;
    }
    // Returns "none" while no notice is shown, otherwise "title/description". A null id reads as
    // "-" and an empty one as nothing, so the expected "/ui_rmatch_ace_deploy" stands for an empty
    // title, not for a null one.
    std::string Notice()
    {
        MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
        if (!notice->IsShown())
            return "none";
        auto text = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string("-"); };
        return text(notice->get_TitleID()) + "/" + text(notice->get_DescID());
    }

    std::unique_ptr<card_test::CardTestWorld> world;
    testsupport::RuntimeBoxMaker maker;
    MsgBoxManager* boxes = nullptr;
    ResourceManager* resources = nullptr;
    MainBattleTeamFormationView* view = nullptr;
    std::vector<brask::GCHandle> views; // every view NewView made, destroyed at the tear-down
    // The last handle given out. NewCard raises it before use, so no two cards of a test share a
    // handle, which the inventory and the line-ups use to tell cards apart.
    int64_t handle = 1000;
};

// Checks the whole path from a match row to a rival line-up: four lines read in order, one level
// overridden, skill levels spread, and the result copied into BattleInfo only when the argument
// asks for it. The view is given its row directly, without SetView.
TEST_F(MatchStartTest, ARowsRivalTakesItsLinesLevelsAndFormationAndIsHandedOverOnlyWhenAsked)
{
    const struct
    {
        // A positive skill level of the row is given to all four specialities, so 3 becomes 3, 3,
        // 3, 3. For 0 and for a negative level the card keeps 1 in the first and 0 in the others.
        int32_t skillLv;
        std::vector<uint8_t> specialize;
    } cases[] = {{0, {1, 0, 0, 0}}, {3, {3, 3, 3, 3}}, {-1, {1, 0, 0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skillLv);
        // The previous case handed eleven cards to BattleInfo. Without this reset the check for 0
        // cards after the call with false would fail from the second case on.
        BattleInfo::ResetForTests();
        Match* row = Row(10101, {101, 102, 103}, {201, 202, 203, 204}, {301, 302, 303}, 401, c.skillLv);
        row->set_match_player_f2_lv(17);
        view->m_Match = row;
        view->SetRivalPlayerCards(false);
        EXPECT_EQ(BattleInfo::get_Instance()->get_RivalPlayer()->m_CardList->get_Count(), 0) << "the set-up untouched";
        view->SetRivalPlayerCards(true);
        MatchCardList* cards = view->get_CurRivalCardList();
        ASSERT_EQ(cards->get_Count(), 11);
        std::string lines, gk;
        for (int32_t i = 0; i < cards->get_Count(); ++i)
        {
            Card* card = cards->get_Item(i).Get();
            lines += std::to_string(static_cast<int>(card->eSkillEffPos));
            gk += card->IsGK ? "G" : ".";
            EXPECT_EQ(card->data->get_CardOwner(), eINVENCARD_OWN::NONE);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(card->data->GetSpecializeLv(k), c.specialize[static_cast<size_t>(k)]);
        }
        // One digit per card: three forwards as 0, four midfielders as 1, three defenders as 2.
        // The eleventh card is the goalkeeper, who also reads 2 here, so IsGK is what tells him
        // from the defenders.
        EXPECT_EQ(lines, "00011112222");
        EXPECT_EQ(gk, "..........G");
        EXPECT_TRUE(cards->get_Item(0)->isAce);
        EXPECT_EQ(cards->get_Item(1)->data->get_Lv(), 17);
        EXPECT_EQ(BattleInfo::get_Instance()->get_RivalPlayer()->m_Formation, FormationType::f343);
        EXPECT_EQ(BattleInfo::get_Instance()->get_RivalPlayer()->m_CardList->get_Count(), 11);
    }
}

// Runs three starts in one test: a normal match, an arena match and a colosseum champion match.
// Each uses its own view but the same BattleInfo and PlayerState, so the later parts also show
// that a start overwrites what the one before left there.
TEST_F(MatchStartTest, TheStartSendsTheModesRequestAndLeavesWhatTheBattleReads)
{
    Team(3);
    PlayerState::Instance().teams.set_CurTeamIdx(3);
    // The start compares the team's cost with this limit, and a limit that is too low ends in a
    // notice, as the test of the start's checks shows. 1000 is high enough for the ten cards.
    PlayerState::Instance().assets.AssetInfo().Cost = 1000;
    FriendInfo* partner = Partner(eChPosition::MF, FriendState::ADVENTURER, 7777);
    Open(view, DefaultRow(10101), partner);
    EXPECT_EQ(view->m_nTeamIndex, 3);
    view->StartBtnClick();
    std::vector<CS_MatchStart*> starts = SentOf<CS_MatchStart>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->match_id, 10101);
    EXPECT_EQ(starts[0]->friend_sid, 7777);
    EXPECT_EQ(starts[0]->team_id, 2) << "team 3 is 2 on the wire";
    BattleInfo* battle = BattleInfo::get_Instance();
    EXPECT_EQ(battle->m_eHelpCard, eHELPCARD::FRIEND);
    EXPECT_EQ(battle->m_eFriendState, FriendState::ADVENTURER);
    EXPECT_EQ(battle->get_SelectedTeamIdx(), 3);
    EXPECT_EQ(PlayerState::Instance().matches.PlayMatchId, 10101);
    EXPECT_FALSE(PlayerState::Instance().matches.PlayPVP);
    EXPECT_EQ(battle->get_UserPlayer()->m_CardList->get_Count(), 11);
    // The formation's digits run from the defence forward. The team has three cards in each line,
    // and the midfield partner makes it four there, which gives 3-4-3.
    EXPECT_EQ(battle->get_UserPlayer()->m_Formation, FormationType::f343) << "the partner's line of four";
    EXPECT_EQ(battle->get_RivalPlayer()->m_CardList->get_Count(), 10);
    EXPECT_EQ(battle->get_Friend(), partner);
    // A second press inside the lock sends nothing; a press a second later sends again.
    view->StartBtnClick();
    EXPECT_EQ(SentOf<CS_MatchStart>().size(), 1u);
    // The lock lasts one second, so 1.05 seconds of running takes the view just past it. The same
    // view can then send a second time.
    RunFor(1.05);
    view->StartBtnClick();
    EXPECT_EQ(SentOf<CS_MatchStart>().size(), 2u);

    // The arena: the target's sid, no help card, team 5.
    Sent().clear();
    Team(5);
    // Type and target are set before the PvP view is made and started: the request that goes out
    // is chosen by the type and carries this target's sid.
    PVPManager::Instance().PVPType = ePVPTYPE::ARENA;
    PVPArenaManager::Instance().ArenaMatchTargetSID = 4242;
    MainBattleTeamFormationView* pvp = NewView();
    pvp->SetPVPView(brask::String::New(""));
    pvp->IsOpen = true;
    pvp->StartBtnClick();
    std::vector<CS_ArenaMatchStart*> arena = SentOf<CS_ArenaMatchStart>();
    ASSERT_EQ(arena.size(), 1u);
    EXPECT_EQ(arena[0]->target_sid, 4242);
    EXPECT_EQ(battle->m_eHelpCard, eHELPCARD::NOTHING);
    EXPECT_EQ(battle->m_eFriendState, FriendState::NONE);
    EXPECT_EQ(battle->get_SelectedTeamIdx(), 5);
    EXPECT_TRUE(PlayerState::Instance().matches.PlayPVP);
    // The play state is shared by all modes. An arena start therefore has to clear the match id
    // 10101 that the first start stored, and set PlayPVP along with it.
    EXPECT_EQ(PlayerState::Instance().matches.PlayMatchId, 0);

    // The colosseum's champion match: friend_sid 0, the hero kind, the champion fields.
    Sent().clear();
    ColosseumManager& colosseum = ColosseumManager::Instance();
    // Two ids are at work: 20001 is the match of the row opened below, 30001 the champion match
    // kept beside it. After the start both are found in the battle fields, with BattleChamp
    // telling that the champion version is played.
    colosseum.Match = 20001;
    colosseum.ChampMatch = 30001;
    colosseum.ChampMatchLv = 40;
    MainBattleTeamFormationView* arenaView = NewView();
    Open(arenaView, DefaultRow(20001), Partner(eChPosition::FW), eCONTENT::COLOSSEUM);
    arenaView->StartBtnClick();
    std::vector<CS_ColosseumStart*> colosseumStarts = SentOf<CS_ColosseumStart>();
    ASSERT_EQ(colosseumStarts.size(), 1u);
    // The partner made for this view has the default sid 9001, yet the request carries 0, because
    // the helper counts as a hero here and not as a friend.
    EXPECT_EQ(colosseumStarts[0]->friend_sid, 0);
    EXPECT_EQ(battle->m_eHelpCard, eHELPCARD::HERO);
    EXPECT_EQ(battle->m_eFriendState, FriendState::ALREADY_FRIEND);
    EXPECT_EQ(colosseum.BattleMatchId, 20001);
    EXPECT_TRUE(colosseum.BattleChamp);
    EXPECT_EQ(colosseum.BattleChampMatchId, 30001);
    EXPECT_EQ(battle->get_RivalPlayer()->m_CardList->get_Item(0)->data->get_Lv(), 40) << "the champion level";
}

// The first case breaks both rules, cost limit and ace, and expects the cost notice; this proves
// that the cost is checked first. The second case raises the limit and leaves just the ace
// lacking.
TEST_F(MatchStartTest, TheStartsChecksComeInOrderAndARefusalNeitherSendsNorLocks)
{
    PlayerState::Instance().teams.set_CurTeamIdx(1);
    const struct
    {
        const char* name;
        int32_t cost;
        bool ace;
        std::string notice;
    } cases[] = {
        {"over the cost limit", 1, false, "ui_n_error_cost_fail_title/ui_n_error_cost_fail"},
        {"no ace", 1000, false, "/ui_rmatch_ace_deploy"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sent().clear();
        // A notice left open by the previous case would be read by Notice() as this case's answer,
        // so it is closed before the new start.
        if (boxes->MsgBoxNotice->IsShown())
            boxes->MsgBoxNotice->OnClickCloseBtn();
        Team(1, 0, c.ace);
        PlayerState::Instance().assets.AssetInfo().Cost = static_cast<uint16_t>(c.cost);
        MainBattleTeamFormationView* v = NewView();
        Open(v, DefaultRow(), Partner(eChPosition::FW));
        v->StartBtnClick();
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_TRUE(Sent().empty());
        // The lock must not be set by a refused start; otherwise the player would have to wait
        // before pressing again after correcting the team.
        EXPECT_FALSE(v->m_StartBtnClick) << "no lock";
    }
    // A match with an opening story sends only when the story ends.
    Sent().clear();
    // Builds the team again, this time with an ace, and the cost limit is still 1000 from the last
    // case. Both checks now pass, so the story is what holds the request back.
    Team(1);
    Match* row = DefaultRow(10105);
    testsupport::AddStory(row->get_MatchBaseID(), static_cast<int32_t>(eSE_TIME::START));
    MainBattleTeamFormationView* v = NewView();
    Open(v, row, Partner(eChPosition::FW));
    v->StartBtnClick();
    EXPECT_TRUE(Sent().empty());
    // Skipped (or played out): the end action starts the match.
    StoryEventManager::get_Instance()->SkipBtnClick();
    EXPECT_EQ(SentOf<CS_MatchStart>().size(), 1u);
    EXPECT_FALSE(StoryEventManager::IsValidKeyValue(row->get_MatchBaseID(), 0)) << "a skipped story counts as seen";
}

TEST_F(MatchStartTest, TheLineUpStandsCentredAndThePartnerJoinsTheLineOfItsPosition)
{
    Team(1);
    PlayerState::Instance().teams.set_CurTeamIdx(1);
    // An empty card reference takes the third defender out of the team. The place must not stay
    // bare in the line-up, so the view fills it with an extra card of its own.
    PlayerState::Instance().teams.GetFormation(1)->SetCard(InvenCardRef(), eChPosition::DF, 2);
    Open(view, DefaultRow(), Partner(eChPosition::GK));
    // Places are 110 units apart and centred on 0. With n cards the first stands at -(n - 1) * 55,
    // so three cards start at -110 and four at -165.
    EXPECT_EQ(Line(view, 0), (std::vector<std::string>{"-110 0", "0 0", "110 0"}));
    EXPECT_EQ(Line(view, 2), (std::vector<std::string>{"-165 0", "-55 0", "55 0", "165 -1"}))
        << "a goalkeeper partner joins the defence, one unit back";
    EXPECT_EQ(Line(view, 3), (std::vector<std::string>{"0 0"}));
    // The empty defender's place holds an extra at the ace's level.
    InvenCard* extra = view->m_UserPosInvenCardList->Data()[2]->get_Item(2).Get();
    EXPECT_EQ(extra->get_Lv(), 10);
    EXPECT_FALSE(PlayerState::Instance().teams.GetFormation(1)->HasCard(extra)) << "an extra is not placed";
    EXPECT_EQ(view->get_ThumbFriendCardPos(), 2);
    EXPECT_EQ(view->get_ThumbFriendCardIndex(), 3);
    // The support card's drag runs from the defence to the forwards, never the goalkeeper line.
    UIDragObjectLimit* drag = view->get_MovingThumbObject()->GetComponent<UIDragObjectLimit>();
    // The limits are relative to the line the card stands in, the defence at -50. The forwards'
    // line at 150 is 200 higher, hence y runs from 0 to 200, while x covers the four places from
    // -165 to 165.
    EXPECT_EQ(drag->LimitStartPos, Vector3(-165, 0, -1));
    EXPECT_EQ(drag->LimitEndPos, Vector3(165, 200, -1));
}

// The support card takes a place in the view's line but has none in the team formation, so view
// places and formation places differ by one after it. The test follows one midfield through
// several moves to pin that translation down.
TEST_F(MatchStartTest, SwapsInTheSupportLineMoveTheFormationsOwnPlacesAndTheSupportChangesLine)
{
    TeamFormation* team = Team(1);
    PlayerState::Instance().teams.set_CurTeamIdx(1);
    Open(view, DefaultRow(), Partner(eChPosition::MF));
    // The partner stands last in the midfield (place 3).
    auto thumbsOf = [&](int line) {
        // Sorted by place, with null where no thumbnail stands. The array has four slots, the most
        // a line holds here. Every swap changes m_nIndex, so the list has to be fetched again
        // after a move.
        std::vector<MenuCardThumbBase*> out(4, nullptr);
        KestoEngine::Transform* at = view->m_ParentUserCards->Find(brask::String::New("POS_" + std::to_string(line)));
        for (int i = 0; i < at->get_childCount(); ++i)
        {
            MenuCardThumbBase* t = at->GetChild(i)->GetComponent<MenuCardThumbBase>();
            out[static_cast<size_t>(t->m_nIndex)] = t;
        }
        return out;
    };
    // Both cards are remembered before any move. The later checks compare against them to see
    // which card a formation place holds once swaps have taken place.
    InvenCard* m1 = RawOf(team->GetCard(eChPosition::MF, 1));
    InvenCard* m2 = RawOf(team->GetCard(eChPosition::MF, 2));
    // Swap the support card with its neighbour: only the view's line changes.
    MenuCardThumbBase* support = thumbsOf(1)[3];
    // x = 55 is place 2 in a line of four, one to the left of the support card's 165. Update is
    // then called directly, so the swap is decided in this one call and not spread over frames.
    support->get_transform()->set_localPosition(Vector3(55, 0, -1));
    view->m_CreateCompleteThumbnail = true;
    view->Update();
    EXPECT_EQ(support->m_nIndex, 2);
    EXPECT_EQ(RawOf(view->get_CurUserTeamFormation()->GetCard(eChPosition::MF, 2)), m2) << "the formation unchanged";
    // Gives the displaced card time to glide to its new place, so the next move starts from a line
    // at rest.
    RunFor(1.5);
    // One place further: the support card at place 1, two own cards after it at 2 and 3.
    support->get_transform()->set_localPosition(Vector3(-55, 0, -1));
    view->Update();
    EXPECT_EQ(support->m_nIndex, 1);
    RunFor(1.5);
    // The line now reads first midfielder, support, m1, m2. Place 2 therefore holds m1, which is
    // formation place 1, since the support card in front of it isn't counted.
    MenuCardThumbBase* own = thumbsOf(1)[2];
    // The support card was the moving one until now. The own card has to be picked up first, so
    // that Update follows its position and not the support card's.
    own->SetMoving(true);
    own->get_transform()->set_localPosition(Vector3(165, 0, 0));
    view->Update();
    EXPECT_EQ(own->m_nIndex, 3);
    EXPECT_EQ(RawOf(view->get_CurUserTeamFormation()->GetCard(eChPosition::MF, 1)), m2)
        << "places 2 and 3 of the line are the formation's 1 and 2";
    EXPECT_EQ(RawOf(view->get_CurUserTeamFormation()->GetCard(eChPosition::MF, 2)), m1);
    RunFor(1.5);

    // The support card dragged down onto the defence: it joins it at the nearest place.
    support->SetMoving(true);
    // From the midfield at 50, y = -100 reaches the defence at -50. With the newcomer the defence
    // has places at -165, -55, 55 and 165; x = -100 is 45 away from -55 and 65 from -165, so place
    // 1 is taken.
    support->get_transform()->set_localPosition(Vector3(-100, -100, -1));
    view->Update();
    EXPECT_EQ(support->m_nPos, 2);
    EXPECT_EQ(support->m_nIndex, 1) << "the nearest of the defence's four places";
    EXPECT_EQ(view->m_UserPosInvenCardList->Data()[1]->get_Count(), 3);
    EXPECT_EQ(view->m_UserPosInvenCardList->Data()[2]->get_Count(), 4);
    RunFor(1.5);
    EXPECT_EQ(Line(view, 1), (std::vector<std::string>{"-110 0", "0 0", "110 0"})) << "the midfield closed its gap";
    view->StartBtnClick();
    // The support card now counts as a fourth defender and the midfield is back to three. Read
    // from the defence forward, that is 4-3-3, so the formation follows the place the card was
    // dragged to and not its own position.
    EXPECT_EQ(BattleInfo::get_Instance()->get_UserPlayer()->m_Formation, FormationType::f433);
}

// Arrangements are kept per team while the view is open. The test changes one on team 2, goes to
// team 3 and back, then hides the view to see them dropped.
TEST_F(MatchStartTest, ATeamSwitchKeepsTheArrangementLeftBehindUntilTheViewGoes)
{
    Team(2);
    Team(3, 2);
    PlayerState::Instance().teams.set_CurTeamIdx(2);
    Open(view, DefaultRow(), Partner(eChPosition::FW));
    // The support card moved to the midfield's front on team 2.
    MenuCardThumbBase* support = MenuCardThumbBase::get_PrevMovingThumb();
    // From the forwards' line at 150, y = -100 leads to the midfield at 50. x = -200 lies beyond
    // the leftmost place, and the nearest one, place 0, is taken.
    support->get_transform()->set_localPosition(Vector3(-200, -100, -1));
    view->Update();
    EXPECT_EQ(support->m_nPos, 1);
    EXPECT_EQ(support->m_nIndex, 0);
    view->TeamChangeRightBtnClick();
    EXPECT_EQ(view->m_nTeamIndex, 3);
    EXPECT_EQ(view->get_ThumbFriendCardPos(), 0) << "team 3 has no arrangement: the partner by its position";
    RunFor(1.5);
    view->TeamChangeLeftBtnClick();
    EXPECT_EQ(view->m_nTeamIndex, 2);
    EXPECT_EQ(view->get_ThumbFriendCardPos(), 1);
    EXPECT_EQ(view->get_ThumbFriendCardIndex(), 0);
    view->TeamChangeLeftBtnClick();
    RunFor(1.5);
    view->TeamChangeLeftBtnClick();
    EXPECT_EQ(view->m_nTeamIndex, 1);
    view->TeamChangeLeftBtnClick();
    EXPECT_EQ(view->m_nTeamIndex, 1) << "no team before the first";
    view->get_gameObject()->SetActive(false);
    // Hiding the object is enough to drop the kept arrangements; the view doesn't have to be
    // destroyed for it.
    EXPECT_EQ(view->BackupOf(2), nullptr) << "closing forgets the arrangements";
}

// The stored place is used when it names an outfield line and a place that exists in it. Otherwise
// the support card goes to the end of the line of its own position, here place 3 of the forwards.
TEST_F(MatchStartTest, APvPSupportPlaceIsStoredAtTheStartAndReadBackWithinTheLineUp)
{
    Team(5);
    PVPManager::Instance().PVPType = ePVPTYPE::ARENA;
    PlayerState::Instance().assets.AssetInfo().Cost = 1000;
    const struct
    {
        const char* name;
        int32_t pos, idx;
        int32_t expectPos, expectIdx;
    } cases[] = {{"nothing stored", -1, -1, 0, 3},
                 {"line 1, place 0", 1, 0, 1, 0},
                 {"the goalkeeper line", 3, 0, 0, 3},
                 {"past the line's end", 1, 4, 0, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::PlayerPrefs::DeleteAll();
        // -1 marks the case without stored values: the keys are then left out altogether, which is
        // not the same as storing -1. The 5 at the end of each key is the team's number.
        if (c.pos >= 0)
        {
            UserPrefs::SetInt("SavePvPSupportCardPos5", c.pos);
            UserPrefs::SetInt("SavePvPSupportCardIndex5", c.idx);
        }
        InvenCard* support = NewCard(IdOf(eChPosition::FW, 6));
        // The support card is named by its handle, so it has to be in the inventory first, which
        // NewCard has seen to.
        PVPManager::Instance().set_SupportCardID(support->get_Handle());
        MainBattleTeamFormationView* v = NewView();
        v->SetPVPView(brask::String::New(""));
        v->IsOpen = true;
        EXPECT_EQ(v->get_ThumbFriendCardPos(), c.expectPos);
        EXPECT_EQ(v->get_ThumbFriendCardIndex(), c.expectIdx);
        v->StartBtnClick();
        // The start writes back the place actually used. In the two refused cases the invalid
        // stored pair is thus replaced by 0 and 3.
        EXPECT_EQ(UserPrefs::GetInt("SavePvPSupportCardPos5", -1), c.expectPos);
        EXPECT_EQ(UserPrefs::GetInt("SavePvPSupportCardIndex5", -1), c.expectIdx);
        // Longer than the start's lock of one second, so this case's start has run out before the
        // next view is made.
        RunFor(1.1);
    }
}
} // namespace
} // namespace matchstarttest

namespace matchstarttest
{
namespace
{
// Uses one information object for both kinds. The quest case comes second on purpose: the label
// still holds the time of the limited chapter, so the check also shows that the old text is
// emptied.
TEST_F(MatchStartTest, TheInformationShowsTheRemainingTimeOfEverySpecialKindButTheQuest)
{
    KestoEngine::GameObject* go = NewObject("MatchInfo");
    MainMatchInfo* info = go->AddComponent<MainMatchInfo>();
    KestoEngine::GameObject* titles = NewObject("ParentTitleMatchType", go);
    KestoEngine::GameObject* special = NewObject("SPECIAL", titles);
    for (const char* kind : {"LIMIT", "QUEST"})
        NewObject(kind, special)->SetActive(false);
    NewObject("HELL", titles)->SetActive(false);
    info->ParentTitleMatchType = titles->get_transform();
    info->LabelRemainTime = NewObject("LabelRemainTime", go)->AddComponent<zunda::UILabel>();
    info->LabelName = NewObject("LabelName", go)->AddComponent<zunda::UILabel>();
    const struct
    {
        eSPECIALCHAPTER kind;
        bool shown;
    } cases[] = {{eSPECIALCHAPTER::LIMIT, true}, {eSPECIALCHAPTER::QUEST, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SChapter* chapter = SChapter::New();
        chapter->set_chapter_type(c.kind);
        info->m_ChapterData = chapter;
        info->m_eChapter = eCHAPTER::SPECIAL;
        info->m_eContent = eCONTENT::SPECIAL;
        // Both cases have an end time two days ahead, so an empty label can't come from a chapter
        // without an end. What decides is the chapter's kind.
        info->m_HasEndTime = true;
        info->m_EndTime = System::DateTime::get_Now().AddDays(2.0);
        info->SetTitleMatchType();
        EXPECT_EQ(info->LabelRemainTime->get_text()->ToUTF8().empty(), !c.shown);
        EXPECT_TRUE(special->get_activeSelf());
        EXPECT_TRUE(special->get_transform()
                        ->Find(brask::String::New(c.kind == eSPECIALCHAPTER::QUEST ? "QUEST" : "LIMIT"))
                        ->get_gameObject()
                        ->get_activeSelf());
    }
}

// Three separate rules of the match panels are checked one after the other: the stamina needed to
// enter, the reading of the packed record, and the stars with the button that collects mission
// rewards.
TEST_F(MatchStartTest, ThePanelsCheckStaminaReadTheRecordAndCollectMissionsOnlyWhenOneIsComplete)
{
    // Stamina equal to the match's enters; one less opens the shortage box, whose yes leads to the
    // stamina shop.
    KestoEngine::GameObject* go = NewObject("FREE");
    MatchInfoBattleFREE* panel = go->AddComponent<MatchInfoBattleFREE>();
    Match* row = DefaultRow(10101);
    row->set_match_req_st(5);
    panel->m_MatchData = row;
    PlayerState::Instance().assets.AssetInfo().Stamina = 5;
    EXPECT_TRUE(panel->IsValidBattleGO());
    EXPECT_EQ(Notice(), "none");
    PlayerState::Instance().assets.AssetInfo().Stamina = 4;
    EXPECT_FALSE(panel->IsValidBattleGO());
    EXPECT_EQ(Notice(), "ui_n_error_shortage_st_title/ui_n_error_req_st");
    // The box must carry an action for its yes button, or the way to the shop would be closed. The
    // test checks that one is bound and doesn't run it.
    EXPECT_NE(boxes->MsgBoxNotice->get_OnClickYesBtnFunc(), nullptr);

    // 3021: 3 points, 0 wins, 2 draws, 1 loss.
    EXPECT_EQ(MatchInfoBattleNORMAL::GetRecordValue(3021, 100), 0);
    EXPECT_EQ(MatchInfoBattleNORMAL::GetRecordValue(3021, 10), 2);
    EXPECT_EQ(MatchInfoBattleNORMAL::GetRecordValue(3021, 1), 1);
    EXPECT_EQ(MatchInfoBattleNORMAL::GetRecordValue(3021, 0), 0);

    // Missions 2, 1, 0: one star; collecting sends once. 2, 2, 2: nothing to collect.
    KestoEngine::GameObject* stars = NewObject("ParentStars", go);
    for (int i = 0; i < 3; ++i)
        NewObject(("Star" + std::to_string(i)).c_str(), stars);
    panel->ParentStars = stars->get_transform();
    const struct
    {
        // Status 2 is a mission whose reward was received and earns a star. Status 1 is complete
        // but not collected, and one such mission is enough for a send. Status 0 does neither.
        std::array<uint8_t, 3> status;
        int stars;
        size_t sends;
    } cases[] = {{{2, 1, 0}, 1, 1}, {{2, 2, 2}, 3, 0}, {{0, 0, 0}, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stars);
        Sent().clear();
        BasicMatch match{};
        match.MatchId = 10101;
        for (int k = 0; k < 3; ++k)
            match.sMission.MissionStatus[k] = c.status[static_cast<size_t>(k)];
        // The button decides from the stored record, not from the number of stars, so each case
        // stores its own mission states under the same match id before the press.
        PlayerState::Instance().matches.Put(match);
        panel->m_nMatchId = 10101;
        int received = 0;
        for (uint8_t s : c.status)
            received += s == 2 ? 1 : 0;
        panel->SetStars(received);
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            shown += stars->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
        panel->AllReceiveBtnClick();
        std::vector<CS_MissionRewardAll*> sent = SentOf<CS_MissionRewardAll>();
        // A single request covers the whole match, and nothing goes out when no mission waits with
        // status 1. The case 2, 2, 2 shows that full stars alone don't cause a send.
        ASSERT_EQ(sent.size(), c.sends);
        if (c.sends == 1)
        {
            EXPECT_EQ(sent[0]->match_id, 10101);
        }
    }
}
} // namespace
} // namespace matchstarttest

namespace matchstarttest
{
namespace
{
TEST_F(MatchStartTest, TheDropListTakesEveryDropsCardsHighestValueFirstDuplicatesKeptMissingRowsSkipped)
{
    DBManager* db = DBManager::get_Instance();
    // The card world's rows go in first and the three tables below replace theirs afterwards. In
    // the other order the small tables made for this test could be overwritten.
    world->Install();
    auto* characters = KeyedRows<Character>::New();
    // Id and value of each character. The ids are not in value order, so a list that was left
    // unsorted or sorted by id would not match the expectation.
    const int32_t values[][2] = {{501, 3}, {502, 5}, {503, 4}};
    for (const auto& v : values)
    {
        Character* c = Character::New();
        c->set_Ch_ID(v[0]);
        c->set_Ch_Value(v[1]);
        characters->set_Item(v[0], c);
    }
    db->m_Characters = characters;
    auto* drops = KeyedRows<Drop>::New();
    Drop* first = Drop::New();
    first->set_Drop_id(71);
    // 999 has no character row. It must fall out of the list without stopping the reading of the
    // cards after it.
    for (int32_t id : {501, 502, 999})
        first->get_Drop_Cards()->Add(id);
    drops->set_Item(71, first);
    Drop* second = Drop::New();
    second->set_Drop_id(72);
    for (int32_t id : {503, 501})
        second->get_Drop_Cards()->Add(id);
    drops->set_Item(72, second);
    db->m_Drops = drops;
    auto* boxesRows = KeyedRows<Box>::New();
    Box* box = Box::New();
    box->set_Box_id(61);
    box->set_Box_Drop1(71);
    box->set_Box_Drop2(70); // no such drop row: skipped
    box->set_Box_Drop3(72);
    boxesRows->set_Item(61, box);
    db->m_Boxs = boxesRows;

    KestoEngine::GameObject* go = NewObject("MatchInfo");
    MainMatchInfo* info = go->AddComponent<MainMatchInfo>();
    KestoEngine::GameObject* panelObj = NewObject("PanelDrag", go);
    panelObj->AddComponent<zunda::UIPanel>();
    info->PanelDrag = panelObj->AddComponent<UIDraggablePanel2>();
    Match* row = DefaultRow();
    // Leads to the drops in three steps: the match's goal reward names box 61, the box names drops
    // 71 and 72, and each drop lists character ids.
    row->set_match_goal_reward(61);
    info->m_MatchData = row;
    info->m_eContent = eCONTENT::NORMAL;
    info->SetDropList();
    std::vector<int32_t> listed;
    for (int32_t i = 0; i < info->PanelDrag->DataObjectList->get_Count(); ++i)
        listed.push_back(As<Character>(info->PanelDrag->DataObjectList->get_Item(i).Get())->get_Ch_ID());
    // Drop 71 gives 501 (value 3) and 502 (value 5), drop 72 gives 503 (value 4) and 501 again.
    // Sorted by falling value that is 502, 503, 501, 501, with the repeated character listed
    // twice.
    EXPECT_EQ(listed, (std::vector<int32_t>{502, 503, 501, 501}));
    // Equal values must compare as 0. A comparison that put one of two equal entries first in both
    // directions would contradict itself, and the list does hold 501 twice.
    EXPECT_EQ(MainMatchInfo::SortByValue(characters->get_Item(501), characters->get_Item(501)), 0);
}
} // namespace
} // namespace matchstarttest

namespace matchstarttest
{
namespace
{
// The drop list's two scroll buttons: dimmed by the scroll bar's state (nothing to scroll, at the
// start, at the end), never by the count; they move the list only from seven entries on.
TEST_F(MatchStartTest, TheDropArrowsDimByTheScrollBarAndScrollOnlyFromSevenEntries)
{
    KestoEngine::GameObject* go = NewObject("MatchInfo");
    MainMatchInfo* info = go->AddComponent<MainMatchInfo>();
    KestoEngine::GameObject* panelObj = NewObject("PanelDrag", go);
    panelObj->AddComponent<zunda::UIPanel>();
    info->PanelDrag = panelObj->AddComponent<UIDraggablePanel2>();
    KestoEngine::GameObject* barObj = NewObject("Bar", go);
    zunda::UIScrollBar* bar = barObj->AddComponent<zunda::UIScrollBar>();
    bar->set_foreground(NewObject("Foreground", barObj)->AddComponent<zunda::UISprite>());
    // The information reads the scroll state from the bar bound here, so the test can set alpha
    // and value on the bar and needs no real overflow of the list.
    info->PanelDrag->horizontalScrollBar = bar;
    std::array<zunda::UISprite*, 4> arrows{};
    for (size_t i = 0; i < arrows.size(); ++i)
        arrows[i] = NewObject(("Arrow" + std::to_string(i)).c_str(), go)->AddComponent<zunda::UISprite>();
    info->SprPrevBtnBg = arrows[0];
    info->SprPrevBtnArrow = arrows[1];
    info->SprNextBtnBg = arrows[2];
    info->SprNextBtnArrow = arrows[3];
    auto shown = [&] {
        std::string out;
        for (zunda::UISprite* s : arrows)
            out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(s->get_alpha() * 10.0f + 0.5f));
        return out;
    };
    struct Case
    {
        float barAlpha;
        float scroll;
        const char* alphas; // tenths: previous bg, previous arrow, next bg, next arrow
    };
    const Case cases[] = {
        {0.0f, 0.5f, "5 5 5 5"}, // nothing to scroll: all dimmed, wherever the value stands
        {1.0f, 0.0f, "5 5 10 10"},
        {1.0f, 0.5f, "10 10 10 10"},
        {1.0f, 1.0f, "10 10 5 5"},
    };
    for (const Case& c : cases)
    {
        bar->set_alpha(c.barAlpha);
        bar->set_scrollValue(c.scroll);
        // Every fixed step re-evaluates, so a change of the bar shows without a call of the screen.
        info->FixedUpdate();
        EXPECT_EQ(shown(), c.alphas) << "bar alpha " << c.barAlpha << ", value " << c.scroll;
        // A step over a bar that stands changes no widget (nothing lit and dimmed again), so the
        // buttons' panel may rest.
        const uint64_t before = zunda::UIWidget::Revisions();
        info->FixedUpdate();
        EXPECT_EQ(zunda::UIWidget::Revisions(), before) << "bar alpha " << c.barAlpha << ", value " << c.scroll;
    }

    // Six entries: the buttons do not scroll; the seventh makes each tap move the value by 0.2.
    bar->set_alpha(1.0f);
    // 0.4 leaves room on both sides, so a step of 0.2 in either direction isn't cut off at 0 or 1.
    bar->set_scrollValue(0.4f);
    for (int i = 0; i < 6; ++i)
        info->PanelDrag->AddDataObject(Character::New());
    info->DropNextBtnClick();
    info->DropPrevBtnClick();
    EXPECT_FLOAT_EQ(bar->get_scrollValue(), 0.4f);
    info->PanelDrag->AddDataObject(Character::New());
    info->DropNextBtnClick();
    EXPECT_FLOAT_EQ(bar->get_scrollValue(), 0.6f);
    info->DropPrevBtnClick();
    info->DropPrevBtnClick();
    // One tap forward and two back from 0.4: 0.6, then 0.4, then 0.2.
    EXPECT_FLOAT_EQ(bar->get_scrollValue(), 0.2f);
}
} // namespace
} // namespace matchstarttest

namespace matchstarttest
{
namespace
{
// The story button of a match with watched scenes opens the scene list with the match's scenes;
// the chosen scene closes the list and is played again; the back key closes the list first and
// then reaches the match information itself.
TEST_F(MatchStartTest, TheStoryListShowsTheMatchsScenesReplaysTheChosenOneAndTheBackKeyClosesItFirst)
{
    AppBackButtonManager* back = NewObject("AppBackButtonManager")->AddComponent<AppBackButtonManager>();
    EndOfFrame(); // its Start
    DBManager* db = DBManager::get_Instance();
    ScenarioMatchList* none = ScenarioMatchList::New();
    db->GetScenarioMatchList(0, none); // the tables' lists exist from here on
    // Match 20202 has a story too and must not show up in the list of 10101. The two scenes of
    // 10101 have the times 0 and 2, by which the items are told apart below.
    for (const auto& [id, time] : {std::pair{10101, 0}, std::pair{20202, 0}, std::pair{10101, 2}})
        testsupport::AddStory(id, time);
    KestoEngine::GameObject* go = NewObject("MatchInfo");
    MainMatchInfo* info = go->AddComponent<MainMatchInfo>();
    KestoEngine::GameObject* popupObj = NewObject("PopupStoryEvent", go);
    popupObj->SetActive(false);
    info->PopupStoryEvent = popupObj->AddComponent<StoryEventPopup>();
    StoryEventPopupItem* items[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        items[i] = NewObject(i == 0 ? "Item0" : "Item1", popupObj)->AddComponent<StoryEventPopupItem>();
        (*info->PopupStoryEvent->StoryEventPopupItemList)[i] = items[i];
    }
    info->m_MatchData = DefaultRow(10101);
    info->m_nMatchId = 10101;
    info->m_eContent = eCONTENT::NORMAL;

    // The match is not cleared; the second scene is watched, so the list opens.
    testsupport::SetStorySeen(10101, 0, false);
    // One watched scene is enough to open the list for a match that isn't cleared. With none
    // watched the button shows a notice instead, which a later test covers.
    testsupport::SetStorySeen(10101, 2, true);
    info->StoryButtonClick();
    ASSERT_TRUE(popupObj->get_activeSelf());
    // The scenes of match 10101 only, one item each, side by side; the unwatched first is locked.
    ASSERT_TRUE(items[0]->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(items[1]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(items[0]->ItemScenarioMatchData->get_EventTime(), 0);
    EXPECT_EQ(items[1]->ItemScenarioMatchData->get_EventTime(), 2);
    // Two items stand 320 units apart around the centre, at -160 and 160. A single item would
    // stand at 0.
    EXPECT_FLOAT_EQ(items[0]->get_transform()->get_localPosition().x, -160.0f);
    EXPECT_FLOAT_EQ(items[1]->get_transform()->get_localPosition().x, 160.0f);
    items[1]->StoryEventItemBtnClick();
    EXPECT_FALSE(popupObj->get_activeSelf());
    // The chosen story replays.
    StoryEventManager* story = StoryEventManager::get_Instance();
    ASSERT_NE(story->m_ScenarioMatchData, nullptr);
    EXPECT_EQ(story->m_ScenarioMatchData->get_ID(), 10101);
    EXPECT_EQ(story->m_ScenarioMatchData->get_EventTime(), 2);
    EXPECT_EQ(story->m_eStateUse, eSTATEUSE::REVIEW);
    // Ends the replay started by the item, so that no running story is in the way when the list is
    // opened again for the back key.
    story->AllClearStoryEvent();

    // Opened again: the back key closes the list, the next one reaches the match information
    // (whose key, without a list behind it, unloads its sub-scene: the popup stays as it was).
    info->StoryButtonClick();
    ASSERT_TRUE(popupObj->get_activeSelf());
    // The list opened last and is therefore the first to get the key. The information stays
    // registered behind it and has not used the key up.
    back->ExecuteBack();
    EXPECT_FALSE(popupObj->get_activeSelf()) << "the story list took the key";
    EXPECT_TRUE(back->IsHaveObject(info)) << "the match information waits for the key";
    EXPECT_FALSE(back->get_Waiting()) << "closing the list let the key go";
    // The back button manager was made by this test and SetUp does not list it among its resets,
    // so the test clears it itself.
    AppBackButtonManager::ResetForTests();
}

// An item offers its event dimmed and unchosen while the player has not seen it, unless the
// match's record says its story was played; one event is centred; the titles show their keys' texts.
TEST_F(MatchStartTest, AnUnseenStoryEventIsDimmedAndLockedUnlessTheMatchsRecordSaysItsStoryWasPlayed)
{
    struct Case
    {
        const char* what;
        bool seen;
        // -1 leaves the record out. Status 1 is the one that opens an unseen story; 2 stands for
        // the others, to show that having a record isn't enough by itself.
        int32_t recordStatus; // -1: no record
        bool locked;
    };
    const Case cases[] = {
        {"seen", true, -1, false},
        {"unseen, no record", false, -1, true},
        {"unseen, the record's story played", false, 1, false},
        {"unseen, another record status", false, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Seen marks and match records would otherwise pass from one case to the next, and the
        // case without a record needs to start with none.
        PlayerState::ResetForTests();
        // The flag in each scene entry says whether it has a title. The first scene has none, so
        // the label texts below must come from the second and third, which also shows that
        // untitled scenes are passed over.
        ScenarioMatch* story = testsupport::AddStory(30303, 1, {{1, {}, false}, {2, {}, true}, {3, {}, true}});
        story->get_Scene()->get_Item(2)->get_Title()->set_ID1(brask::String::New("story_title_last"));
        story->get_Scene()->get_Item(1)->get_Title()->set_ID2(brask::String::New("story_subtitle_first"));
        testsupport::SetStorySeen(30303, 1, c.seen);
        if (c.recordStatus >= 0)
        {
            BasicMatch record{};
            record.MatchId = 30303;
            record.MatchStatus = static_cast<uint8_t>(c.recordStatus);
            PlayerState::Instance().matches.Put(record);
        }
        KestoEngine::GameObject* popupObj = NewObject("PopupStoryEvent");
        auto* popup = popupObj->AddComponent<StoryEventPopup>();
        popup->LabelMain = NewObject("LabelMain", popupObj)->AddComponent<zunda::UILabel>();
        KestoEngine::GameObject* itemObj = NewObject("Item0", popupObj);
        auto* item = itemObj->AddComponent<StoryEventPopupItem>();
        item->Label = NewObject("Label", itemObj)->AddComponent<zunda::UILabel>();
        item->LabelBtn = NewObject("LabelBtn", itemObj)->AddComponent<zunda::UILabel>();
        item->BtnCollider = NewObject("Btn", itemObj)->AddComponent<KestoEngine::BoxCollider>();
        (*popup->StoryEventPopupItemList)[0] = item;
        ScenarioMatchList* list = ScenarioMatchList::New();
        list->Add(story);
        popup->SetStoryEventPopup(list, nullptr);

        EXPECT_FLOAT_EQ(item->get_transform()->get_localPosition().x, 0.0f) << "one event is centred";
        // A locked event is closed in two ways: the button's collider is off, so it takes no tap,
        // and its label drops to an alpha of 0.3.
        EXPECT_EQ(item->BtnCollider->get_enabled(), !c.locked);
        EXPECT_FLOAT_EQ(item->LabelBtn->get_alpha(), c.locked ? 0.3f : 1.0f);
        EXPECT_EQ(item->Label->get_text()->ToUTF8(), "story_subtitle_first") << "the first titled scene's second line";
        EXPECT_EQ(popup->LabelMain->get_text()->ToUTF8(), "story_title_last") << "the last titled scene's first line";
        item->StoryEventItemBtnClick(); // no action: nothing
    }
}

// Without a watched scene an uncleared match tells the player instead of listing.
TEST_F(MatchStartTest, TheStoryButtonOfAnUnclearedMatchWithoutAWatchedSceneShowsTheStoryNotice)
{
    DBManager* db = DBManager::get_Instance();
    ScenarioMatchList* none = ScenarioMatchList::New();
    // Asking for a list once makes the tables' story list exist. The test adds its scene to that
    // list directly, so this call has to come before.
    db->GetScenarioMatchList(0, none);
    ScenarioMatch* scene = brask::NewObject<ScenarioMatch>();
    scene->set_ID(10101);
    db->m_StoryEventList->Add(scene);
    testsupport::SetStorySeen(10101, 0, false);
    KestoEngine::GameObject* go = NewObject("MatchInfo");
    MainMatchInfo* info = go->AddComponent<MainMatchInfo>();
    KestoEngine::GameObject* popupObj = NewObject("PopupStoryEvent", go);
    popupObj->SetActive(false);
    info->PopupStoryEvent = popupObj->AddComponent<StoryEventPopup>();
    info->m_MatchData = DefaultRow(10101);
    info->m_nMatchId = 10101;
    info->StoryButtonClick();
    EXPECT_FALSE(popupObj->get_activeSelf());
    EXPECT_EQ(Notice(), "ui_detail_tab_story_title/ui_story_info");
}

// The thumbnail being moved is shared state of all thumbnails, so picking one up has to put the
// other down. The test follows both through the change: decoration, own panel, depth and position.
TEST_F(MatchStartTest, OnlyTheLastTappedOwnThumbnailMovesRaisedOnItsOwnPanel)
{
    MenuCardThumb* a = BareThumb<MenuCardThumb>("A", -110);
    MenuCardThumb* b = BareThumb<MenuCardThumb>("B", 110);
    for (MenuCardThumb* t : {a, b})
        t->Init(nullptr, 1, 0, false, false, true, eWEATHER::NONE, false);
    a->OnClickThumb();
    ASSERT_TRUE(a->get_IsMoving());
    EXPECT_NE(a->GetComponent<zunda::UIPanel>(), nullptr);
    // The picked-up thumbnail comes one unit forward, to z = -1, and gets a panel of its own. Both
    // have to be undone when it is put down, or cards would stay raised after each change.
    EXPECT_FLOAT_EQ(a->get_transform()->get_localPosition().z, -1.0f);
    b->OnClickThumb();
    EXPECT_EQ(MenuCardThumbBase::get_PrevMovingThumb(), b);
    EXPECT_FALSE(a->get_IsMoving());
    EXPECT_FALSE(a->MovingParentObj->get_activeSelf());
    EXPECT_EQ(a->GetComponent<zunda::UIPanel>(), nullptr) << "the added panel goes";
    const Vector3 home = a->get_transform()->get_localPosition();
    EXPECT_EQ(std::vector<float>({home.x, home.y, home.z}), std::vector<float>({-110, 7, 0}));
    EXPECT_TRUE(b->get_IsMoving());
    EXPECT_TRUE(b->MovingParentObj->get_activeSelf());
    EXPECT_NE(b->GetComponent<zunda::UIPanel>(), nullptr);
    EXPECT_FLOAT_EQ(b->get_transform()->get_localPosition().z, -1.0f);
    EXPECT_TRUE(b->get_gameObject()->get_activeSelf());
    // Puts the thumbnail down directly, with no other one picked up in its place. The decoration
    // and the added panel must go in this case too.
    b->SetMoving(false);
    EXPECT_FALSE(b->MovingParentObj->get_activeSelf());
    EXPECT_EQ(b->GetComponent<zunda::UIPanel>(), nullptr);
}

TEST_F(MatchStartTest, TheAceMarkShowsOnTheAceOfTheLineUpAndNeverOnThePartnersCard)
{
    for (bool ace : {true, false})
    {
        MenuCardThumb* own = BareThumb<MenuCardThumb>("Own", 0);
        // The mark starts in the opposite state, so Init has to set it in both cases and can't
        // pass by leaving it alone.
        own->AceMarkObject->SetActive(!ace);
        own->Init(nullptr, 0, 0, ace, false, true, eWEATHER::NONE, false);
        EXPECT_EQ(own->AceMarkObject->get_activeSelf(), ace) << "ace " << ace;
    }
    MenuCardThumbFriend* partner = BareThumb<MenuCardThumbFriend>("Partner", 0);
    // The ace flag is true here as well, yet the partner's thumbnail ends up without any mark
    // object, so no later call can turn one on.
    partner->Init(nullptr, 0, 0, true, true, true, eWEATHER::NONE, false);
    EXPECT_EQ(partner->AceMarkObject, nullptr);
}

TEST_F(MatchStartTest, AThumbnailCountsAsOverAPlaceWithinFortyUnits)
{
    MenuCardThumb* thumb = BareThumb<MenuCardThumb>("T", 0);
    // The range is 40 to each side with both ends included, so a place at 100 covers 60 to 140.
    // Places stand 110 apart and each range is 80 wide, so two neighbouring ranges don't overlap.
    thumb->SetColliderPos(100);
    const struct
    {
        float x;
        bool over;
    } cases[] = {{60, true}, {140, true}, {59.99f, false}, {140.01f, false}, {100, true}};
    for (const auto& c : cases)
        EXPECT_EQ(thumb->IsMoveCollider(c.x), c.over) << c.x;
}

// An opponent's card can't be moved, so its first tap already opens the detail. The player's own
// card needs two: the first picks it up, the second opens the detail of the thumbnail that is now
// moving.
TEST_F(MatchStartTest, AnOpponentsTapOpensTheMutedDetailAndTheMovingThumbnailsTheUnmutedOne)
{
    KestoEngine::GameObject* popupObject = NewObject("CardInfoPopup");
    popupObject->SetActive(false);
    auto* popup = popupObject->AddComponent<CardInfoPopup>();
    boxes->CardInfoPopup = popup;
    InvenCard* card = NewCard(IdOf(eChPosition::FW, 1));
    card->get_CharInfo()->set_Ch_Sound_ID(7);
    const struct
    {
        bool user;
        bool muted;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases)
    {
        MenuCardThumb* thumb = BareThumb<MenuCardThumb>("T", 0);
        thumb->Init(card, 0, 0, false, false, c.user, eWEATHER::NONE, false);
        if (c.user)
            thumb->OnClickThumb(); // the first tap picks it up
        // The flag is set to the opposite of what is expected, so the check can pass only if the
        // tap really opened the detail and wrote the flag.
        popup->m_VoiceMuted = !c.muted;
        thumb->OnClickThumb();
        EXPECT_EQ(popup->m_VoiceMuted, c.muted) << "own " << c.user;
    }
}
TEST_F(MatchStartTest, TheMovingThumbnailBlinksItsNoticeAndDragsOnlyWhileMoving)
{
    MenuCardThumb* a = BareThumb<MenuCardThumb>("A", -110);
    MenuCardThumb* b = BareThumb<MenuCardThumb>("B", 110);
    for (MenuCardThumb* t : {a, b})
        t->Init(nullptr, 1, 0, false, false, true, eWEATHER::NONE, false);
    EXPECT_FALSE(a->DragObj->get_enabled());
    a->OnClickThumb();
    EXPECT_TRUE(a->DragObj->get_enabled());
    EXPECT_TRUE(a->MovingAni->get_enabled());
    EXPECT_TRUE(a->MovingAni->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(a->MovingNoticeLabelObj->get_activeSelf());
    // The notice goes off at frame 4 and comes back at frame 7 of the animation.
    a->MovingAni->RunFrameEvent(4);
    EXPECT_FALSE(a->MovingNoticeLabelObj->get_activeSelf());
    a->MovingAni->RunFrameEvent(7);
    EXPECT_TRUE(a->MovingNoticeLabelObj->get_activeSelf());
    // Leaves the notice hidden at the moment the thumbnail is put down. This is the state from
    // which the next pick-up has to show it again.
    a->MovingAni->RunFrameEvent(4);
    // Picking up B puts A down: no drag, no animation, and the notice shows on the next pick-up.
    b->OnClickThumb();
    EXPECT_FALSE(a->DragObj->get_enabled());
    EXPECT_FALSE(a->MovingAni->get_enabled());
    EXPECT_FALSE(a->MovingAni->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(b->DragObj->get_enabled());
    a->OnClickThumb();
    EXPECT_TRUE(a->MovingNoticeLabelObj->get_activeSelf());
    // After two pick-ups of the same thumbnail there are still two frame events, one for off and
    // one for on. Binding them again at every pick-up would give four by now.
    EXPECT_EQ(a->MovingAni->GetFrameEventCnt(), 2) << "the blink is bound once";
    EXPECT_FALSE(b->get_IsMoving());
}

TEST_F(MatchStartTest, TheWeatherBadgeShowsOnACardImmuneToTheMatchsWeather)
{
    const int32_t id = IdOf(eChPosition::FW, 1);
    // The immunity is written to the character's table row, from which the thumbnail learns it
    // through the card. Rain is the one weather set here, so heat serves as the counterexample.
    TableHolders::GetCharacter(id)->set_Ch_Weather_immune1(static_cast<int32_t>(eWEATHER::RAIN));
    InvenCard* card = NewCard(id);
    const struct
    {
        const char* name;
        bool withCard;
        eWEATHER weather;
        bool shown;
        const char* sprite;
    } cases[] = {
        {"immune to rain in the rain", true, eWEATHER::RAIN, true, "weatherCon_2"},
        {"not immune to heat", true, eWEATHER::HOT, false, "weatherCon_1"},
        {"no weather", true, eWEATHER::NONE, false, "weatherCon_0"},
        {"no card", false, eWEATHER::RAIN, false, "weatherCon_2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuCardThumb* thumb = BareThumb<MenuCardThumb>("T", 0);
        // The badge starts in the opposite state, so Init must both show and hide it by itself.
        thumb->ParentWeatherImmunity->get_gameObject()->SetActive(!c.shown);
        thumb->Init(c.withCard ? card : nullptr, 0, 0, false, false, true, c.weather, false);
        EXPECT_EQ(thumb->ParentWeatherImmunity->get_gameObject()->get_activeSelf(), c.shown);
        // The icon's name ends in the weather's number, 2 for rain, and is set even when the badge
        // stays hidden. It follows the match's weather, not the card's immunity.
        EXPECT_EQ(thumb->SprWeatherImmunity->get_spriteName()->ToUTF8(), c.sprite);
    }
}

TEST_F(MatchStartTest, OnlyThePlayersOwnThumbnailsShowTheirCardsChainEffects)
{
    // Character 6001 (chain 60) completed its love link with 6002 (chain 61), its team mate.
    world->AddCharacter(6001, 3, 10, 60, 1.0f, eChPosition::FW)->set_Ch_Chain_Id(60);
    world->AddCharacter(6002, 3, 10, 60, 1.0f, eChPosition::FW)->set_Ch_Chain_Id(61);
    world->AddEffect(eCnEffect::AFF, 1, 0.1f);
    CharacterCh* chain = world->AddChain(60);
    (*chain->GetMissionInfo(0)->get_Characters())[0] = 61;
    chain->GetMissionInfo(0)->set_Effect(eCnEffect::AFF);
    brask::Array<bool>* done = brask::Array<bool>::New(8);
    (*done)[0] = true;
    // The completed missions are stored under the character id 6001. Entry 0 stands for the
    // mission set up above; without it the link would not count as achieved and no icon would
    // appear.
    CharChainManager::get_Instance()->SetData(6001, done);
    InvenCard* card = NewCard(6001);
    // A formation of the test's own, outside the player's teams. Both characters have to be in it,
    // since the link takes effect with the partner in the same line-up.
    TeamFormation team;
    team.SetCard(card, eChPosition::FW, 0);
    team.SetCard(NewCard(6002), eChPosition::FW, 1);
    for (bool own : {true, false})
    {
        MenuCardThumb* thumb = BareThumb<MenuCardThumb>("T", 0);
        thumb->Init(card, 0, 0, false, false, own, eWEATHER::NONE, false);
        // Icons left on from an earlier line-up go in any case.
        thumb->ChainEffGrid->get_transform()->Find(brask::String::New("FOE"))->get_gameObject()->SetActive(true);
        // The icons are rebuilt from the formation on each call. The FOE icon switched on just
        // before must go both for the player's card and for the opponent's, which ends with no
        // icon at all.
        thumb->UpdateChainEff(&team, nullptr, nullptr, false);
        EXPECT_EQ(ShownChains(thumb), own ? std::vector<std::string>{"AFF"} : std::vector<std::string>{})
            << "own " << own;
    }
}

TEST_F(MatchStartTest, ATeamSwitchFadesACopyOfThePictureAwayAndFadesTheNewThumbnailIn)
{
    KestoEngine::GameObject* line = NewObject("POS_1");
    line->get_transform()->set_localPosition(Vector3(0, 50, 0));
    MenuCardThumb* old = BareThumb<MenuCardThumb>("Old", -110);
    old->get_transform()->SetParent(line->get_transform(), false);
    KestoEngine::GameObject* picture = NewObject("SprTexCard", old->get_gameObject());
    picture->get_transform()->set_localScale(Vector3(0.8f, 0.8f, 1));
    old->SprTexCard = picture->AddComponent<zunda::UISprite>();
    // The copy is expected one depth lower, at 4, so it fades away behind the picture it was taken
    // from.
    old->SprTexCard->set_depth(5);
    MenuCardThumb* next = BareThumb<MenuCardThumb>("Next", 110);
    next->get_transform()->SetParent(line->get_transform(), false);
    NewObject("Frame", next->get_gameObject())->AddComponent<zunda::UISprite>();
    zunda::TweenPosition* glide = next->get_gameObject()->AddComponent<zunda::TweenPosition>();
    glide->set_enabled(false);

    old->CopyAndFadeOut(40, 0.3f);
    ASSERT_EQ(line->get_transform()->get_childCount(), 3);
    // Held through a Ref so that the test can ask for it after it was destroyed; the comparison
    // with null further down relies on this.
    brask::Ref<KestoEngine::GameObject> copy = line->get_transform()->GetChild(2)->get_gameObject();
    ASSERT_EQ(copy->GetComponent<MenuCardThumbBase>(), nullptr) << "only the picture is copied";
    zunda::UISprite* copySprite = copy->GetComponent<zunda::UISprite>();
    ASSERT_NE(copySprite, nullptr);
    EXPECT_EQ(copySprite->get_depth(), 4);
    const Vector3 at = copy->get_transform()->get_localPosition();
    EXPECT_EQ(std::vector<float>({at.x, at.y}), std::vector<float>({-110, 7}));
    EXPECT_EQ(copy->get_transform()->get_localScale(), Vector3(0.8f, 0.8f, 1));
    old->EndMoveOutAction = boxes::ActionOf(Probe(), gridstest::CallbackProbe::StaticClass(), "Done");
    // The new thumbnail starts 40 units to the left of its place, at 70, fully transparent, and
    // reaches 110 after 0.3 seconds. The old one's end action waits for that moment.
    old->MoveFadeOut(next->get_gameObject(), -40, 0.3f);
    TweenAlphaGroup* fade = next->GetComponent<TweenAlphaGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->get_alpha(), 0.0f);
    // Half of the 0.3 seconds: copy and newcomer are both under way, so the alpha lies between 0
    // and 1 and the action has not run yet.
    RunFor(0.15);
    EXPECT_GT(copySprite->get_alpha(), 0.0f);
    EXPECT_LT(copySprite->get_alpha(), 1.0f);
    EXPECT_LT(next->get_transform()->get_localPosition().x, 110.0f) << "slides in from the left";
    EXPECT_TRUE(gridstest::Calls().empty());
    RunFor(0.3);
    EXPECT_EQ(copy, nullptr) << "the copy goes when its slide ends";
    EXPECT_EQ(next->get_transform()->get_localPosition().x, 110.0f);
    EXPECT_EQ(next->GetComponent<TweenAlphaGroup>(), nullptr) << "the fade goes when it ends";
    EXPECT_EQ(gridstest::Calls(), std::vector<std::string>{"done"});
    // The same glide component later moves the thumbnail in swaps. If the callback stayed bound,
    // each swap would run the end action of the team switch again.
    EXPECT_EQ(glide->onFinished, nullptr) << "the glide serves the swaps afterwards";
    // Without a new thumbnail the action runs at once.
    old->EndMoveOutAction = boxes::ActionOf(Probe(), gridstest::CallbackProbe::StaticClass(), "Done");
    // With nothing to slide in there is no end to wait for. The call count reaches 2, one from the
    // first part and one from here, without any time passing between call and check.
    old->MoveFadeOut(nullptr, -40, 0.3f);
    EXPECT_EQ(gridstest::Calls().size(), 2u);
}

// A long press differs from a tap on the player's own card: it goes straight to the detail, and
// the thumbnail stays down, so a look at a card doesn't change what is being moved.
TEST_F(MatchStartTest, ALongPressOpensTheDetailWithoutPickingTheThumbnailUp)
{
    KestoEngine::GameObject* popupObject = NewObject("CardInfoPopup");
    popupObject->SetActive(false);
    boxes->CardInfoPopup = popupObject->AddComponent<CardInfoPopup>();
    MenuCardThumb* thumb = BareThumb<MenuCardThumb>("T", 0);
    InvenCard* card = NewCard(IdOf(eChPosition::FW, 1));
    card->get_CharInfo()->set_Ch_Sound_ID(7);
    thumb->Init(card, 0, 0, false, false, true, eWEATHER::NONE, false);
    CardInfoPopup* popup = As<CardInfoPopup>(boxes->CardInfoPopup.Get());
    // Set to true first, so that false afterwards proves the detail was opened by the press and
    // not left over from the popup's start.
    popup->m_VoiceMuted = true;
    thumb->OnLongPressThumb();
    EXPECT_FALSE(popup->m_VoiceMuted) << "the player's own card opens unmuted";
    EXPECT_FALSE(thumb->get_IsMoving());
}
} // namespace
} // namespace matchstarttest
