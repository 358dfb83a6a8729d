// The match fixture through the design data's built-in load flow: match row 10101 with its rival
// slots, the held and rival characters with their skills and pictures, and the step that fills the
// battle data as the pre-match view does (and refuses a team or row it cannot make a match of);
// and the rival line-ups of the design data's other matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/CharacterChainRows.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h"
#include "tools/content/StoryChapterRows.h"

namespace
{
using namespace game;
namespace fixture = content::matchfixture;

// The fixture's skills: the active, the team's ace, the match row's ace and the specialize slots'.
std::vector<int32_t> SkillIds()
{
    std::vector<int32_t> ids{fixture::kActiveSkillId, fixture::kAceSkillId, fixture::kMatchAceSkillId};
    for (const fixture::PassiveSkill& skill : fixture::kPassiveSkills)
        ids.push_back(skill.id);
    return ids;
}

class MatchFixture : public dbtest::DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        BattleInfo::ResetForTests();
        for (const content::DesignTable& entry : content::DesignTables())
            XmlAsset(TableOf(entry.table).file, entry.xml);
        dbtest::EndProbe* loaded = nullptr;
        manager->AllLoadResourceXml(eBinaryLoad::NOTHING, EndAction(loaded));
        ASSERT_EQ(loaded->m_Calls, 1);
    }
    void TearDown() override
    {
        BattleInfo::ResetForTests();
        DBManagerTest::TearDown();
    }
    static std::vector<InvenCard*> HeldTeam()
    {
        std::vector<InvenCard*> team;
        for (const BasicCard& record : fixture::HeldRecords())
            team.push_back(InvenCard::New(record, eINVENCARD_OWN::USER));
        return team;
    }
    static std::vector<int32_t> CharacterIds(User* side)
    {
        std::vector<int32_t> ids;
        for (Card* card : *side->m_CardList)
            ids.push_back(RawOf(card->data)->get_CharInfo()->get_Ch_ID());
        return ids;
    }
};

TEST_F(MatchFixture, TheStepFillsBothSidesTheMatchAndTheStartAsThePreMatchViewDoes)
{
    Match* match = manager->GetGameMatch(fixture::kMatchId);
    ASSERT_NE(match, nullptr) << "match row 10101";
    ASSERT_TRUE(fixture::FillBattleInfo(HeldTeam(), match));
    BattleInfo* info = BattleInfo::get_Instance();

    Player* user = info->get_UserPlayer();
    std::vector<int32_t> held;
    for (int i = 0; i < fixture::kCardCount; ++i)
        held.push_back(fixture::kHeldFirstId + i);
    EXPECT_EQ(CharacterIds(user), held);
    EXPECT_EQ(user->m_Formation, FormationType::f433);
    EXPECT_EQ(user->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_DF), 4);
    EXPECT_TRUE(user->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK);
    EXPECT_EQ(user->GetAceCard(), user->GetCard(0));
    Skill* active = RawOf(user->GetCard(0)->data)->get_ActiveSkill();
    ASSERT_NE(active, nullptr) << "the first forward's skill row";
    EXPECT_EQ(active->get_Sk_ID(), fixture::kActiveSkillId);

    Enemy* rival = info->get_RivalPlayer();
    std::vector<int32_t> slots;
    for (int i = 0; i < fixture::kCardCount; ++i)
        slots.push_back(fixture::kRivalFirstId + i);
    EXPECT_EQ(CharacterIds(rival), slots) << "f1-f3, m1-m4, d1-d3, g";
    EXPECT_EQ(rival->m_Formation, FormationType::f343);
    EXPECT_EQ(rival->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_MF), 4);
    EXPECT_TRUE(rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK);
    EXPECT_EQ(RawOf(rival->GetCard(0)->data)->get_Lv(), fixture::kRivalLevel);
    // The row's ace, its first forward, and no other rival card.
    ASSERT_NE(rival->GetAceCard(), nullptr);
    EXPECT_EQ(RawOf(rival->GetAceCard()->data)->get_CharInfo()->get_Ch_ID(), fixture::kRivalAceId);
    int aces = 0;
    for (int i = 0; i < fixture::kCardCount; ++i)
        aces += rival->GetCard(i)->isAce ? 1 : 0;
    EXPECT_EQ(aces, 1);

    EXPECT_EQ(info->get_BattleMatch(), match);
    EXPECT_EQ(info->m_eContentType, eCONTENT::NORMAL);
    EXPECT_EQ(info->m_eChapterType, eCHAPTER::FREE);
    EXPECT_EQ(info->get_Background()->ToUTF8(), "bg_field");
    EXPECT_EQ(info->get_Friend(), nullptr);
    EXPECT_EQ(info->get_SelectedTeamIdx(), fixture::kTeamIdx);
    EXPECT_EQ(info->m_eHelpCard, eHELPCARD::FRIEND);
    EXPECT_EQ(info->m_eFriendState, FriendState::NONE);
    EXPECT_EQ(info->AllStarRoomSID, 0);
    EXPECT_EQ(info->GetRewardID(0), BattleInfo::c_nDefaultRewardID);
}

TEST_F(MatchFixture, ATeamOrRowThatMakesNoMatchLeavesTheBattleDataAlone)
{
    Match* match = manager->GetGameMatch(fixture::kMatchId);
    ASSERT_NE(match, nullptr);
    struct Case
    {
        const char* what;
        int heldCards;
        bool missingCard;
        bool noKeeper;
    };
    const Case cases[] = {
        {"ten held cards", 10, false, false},
        {"a held card missing", 11, true, false},
        {"a row without its keeper", 11, false, true},
    };
    BattleInfo* info = BattleInfo::get_Instance();
    Match* before = info->get_BattleMatch();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<InvenCard*> team = HeldTeam();
        team.resize(static_cast<size_t>(c.heldCards));
        if (c.missingCard)
            team[3] = nullptr;
        const int32_t keeper = match->get_match_player_g();
        if (c.noKeeper)
            match->set_match_player_g(0);
        EXPECT_FALSE(fixture::FillBattleInfo(team, match));
        match->set_match_player_g(keeper);
        User::CardList* cards = info->get_UserPlayer()->m_CardList.Get();
        EXPECT_TRUE(cards == nullptr || cards->get_Count() == 0);
        EXPECT_EQ(info->get_BattleMatch(), before);
    }
    EXPECT_FALSE(fixture::FillBattleInfo(HeldTeam(), nullptr));
}
// The pitch, the result and the card views name every card of both sides and the cards' skills;
// a row whose text is missing shows its raw id there.
TEST_F(MatchFixture, EveryCardAndSkillOfTheMatchHasItsTexts)
{
    const auto known = [this](Symbol* id) {
        brask::String* text = manager->GetText(id);
        const std::string key = id != nullptr ? SymbolExt::GetStrSafe(id)->ToUTF8() : std::string();
        return text != nullptr && !text->ToUTF8().empty() && text->ToUTF8() != key;
    };
    for (int32_t first : {fixture::kHeldFirstId, fixture::kRivalFirstId})
        for (int32_t id = first; id < first + fixture::kCardCount; ++id)
        {
            SCOPED_TRACE("character " + std::to_string(id));
            Character* row = manager->GetCharacter(id);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(known(row->get_Ch_Name_ID_Symbol()));
        }
    for (int32_t id : SkillIds())
    {
        SCOPED_TRACE("skill " + std::to_string(id));
        Skill* row = manager->GetSkill(id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(known(row->get_Sk_na_id_Symbol()));
        EXPECT_TRUE(known(row->get_Sk_de_id_Symbol()));
    }
}
// The match shows a skill's icon (the acting card's skill box, the skill bar, the pause menu's
// aces) by its row's Sk_icon from the skill icons' atlas: each of the fixture's skills names one
// the content build writes there.
TEST_F(MatchFixture, EverySkillOfTheMatchNamesAnIconTheSkillAtlasHolds)
{
    std::set<std::string> icons;
    for (const content::AtlasBundleSpec& atlas : content::GameAtlasBundles())
        if (atlas.name == "SkillIcon")
            icons.insert(atlas.sprites.begin(), atlas.sprites.end());
    for (int32_t id : SkillIds())
    {
        Skill* row = manager->GetSkill(id);
        ASSERT_NE(row, nullptr) << id;
        const std::string icon = brask::Ref<brask::String>(row->get_Sk_icon())->ToUTF8();
        EXPECT_EQ(icons.count(icon), 1u) << "skill " << id << " names " << icon;
    }
}

// The card detail's skills tab shows a held card's four specialize slots (its Skill_IDs): the
// slots 1 to 3 hold the passive skills of five levels, each with its own pictogram in the skill
// icons' atlas, so no two slots look alike and none is a blank cell.
TEST_F(MatchFixture, EveryHeldCardsSpecializeSlotsHoldThePassiveSkillsEachWithAPictogramOfItsOwn)
{
    for (int32_t id = fixture::kHeldFirstId; id < fixture::kHeldFirstId + fixture::kCardCount; ++id)
    {
        SCOPED_TRACE("character " + std::to_string(id));
        Character* row = manager->GetCharacter(id);
        ASSERT_NE(row, nullptr);
        const int32_t slots[] = {row->get_Skill_Talant_ID1(), row->get_Skill_Talant_ID2(), row->get_Skill_Talant_ID3()};
        ASSERT_EQ(std::size(slots), std::size(fixture::kPassiveSkills));
        for (size_t slot = 0; slot < std::size(slots); ++slot)
        {
            const int32_t skillId = slots[slot];
            EXPECT_EQ(skillId, fixture::kPassiveSkills[slot].id) << "slot " << slot + 1;
            Skill* skill = manager->GetSkill(skillId);
            ASSERT_NE(skill, nullptr) << skillId;
            EXPECT_EQ(skill->get_Sk_Type(), eSkType::passive);
            EXPECT_EQ(skill->get_Sk_Max_Level(), 5.0f);
        }
    }
    std::map<std::string, char32_t> glyphs;
    for (const content::AtlasBundleSpec& atlas : content::GameAtlasBundles())
        if (atlas.name == "SkillIcon")
            for (size_t i = 0; i < atlas.sprites.size() && i < atlas.glyphs.size(); ++i)
                glyphs[atlas.sprites[i]] = atlas.glyphs[i];
    std::set<char32_t> seen;
    for (int32_t id : SkillIds())
    {
        const std::string icon = brask::Ref<brask::String>(manager->GetSkill(id)->get_Sk_icon())->ToUTF8();
        EXPECT_NE(glyphs[icon], 0u) << icon << " has no pictogram";
        EXPECT_TRUE(seen.insert(glyphs[icon]).second) << icon << " shares its pictogram";
    }
}

// The card views name a card's picture by its row's picture id: every card of both sides names
// one of its own, and the content build writes that picture ("<id>_CS", with the duel's "<id>_CO")
// and its thumbnail in the atlas of the card's season, so no two cards look alike anywhere.
TEST_F(MatchFixture, EveryCardOfTheMatchNamesAPictureOfItsOwnThatTheContentBuildWrites)
{
    std::set<std::string> written;
    for (const content::CardPictureSpec& picture : content::CharacterCardPictures())
        written.insert(picture.name);
    const auto thumbnails = [](int32_t season) {
        for (const content::AtlasBundleSpec& atlas : content::GameAtlasBundles())
            if (atlas.name == "ThumbnailSeason" + std::to_string(season))
                return std::set<std::string>(atlas.sprites.begin(), atlas.sprites.end());
        return std::set<std::string>();
    };
    game::ResourceManager* names = game::ResourceManager::get_Instance();
    std::set<std::string> seen;
    for (int32_t first : {fixture::kHeldFirstId, fixture::kRivalFirstId})
        for (int32_t id = first; id < first + fixture::kCardCount; ++id)
        {
            SCOPED_TRACE("character " + std::to_string(id));
            Character* row = manager->GetCharacter(id);
            ASSERT_NE(row, nullptr);
            const std::string picture = names->GetCardImageCSName(row, 0, 0)->ToUTF8();
            EXPECT_TRUE(seen.insert(picture).second) << picture << " is another card's picture too";
            EXPECT_EQ(written.count(picture), 1u) << picture;
            EXPECT_EQ(written.count(names->GetCardImageCOName(row, 0, 0)->ToUTF8()), 1u);
            const std::string thumbnail = names->GetCharThumbnailImgSprName(row->get_Ch_Image_ID())->ToUTF8();
            EXPECT_EQ(thumbnails(row->get_Ch_Season()).count(thumbnail), 1u) << thumbnail;
        }
}

// The design data's other matches, each row of its table: the story's, the special, challenge,
// raid and colosseum matches, and whether each names an ace.
struct RivalMatch
{
    int32_t id;
    bool namesAce;
};
const RivalMatch kRivalMatches[] = {
    {1100, true},  {1101, true},  {1102, true},  {1103, true}, {1104, true}, {1105, true},  {1106, true},
    {1107, true},  {1108, true},  {1109, true},  {1110, true}, {1111, true}, {1113, true},  {10000, false},
    {10102, true}, {5101, false}, {5201, true},  {5301, true}, {5401, true}, {6101, false}, {6201, false},
    {7101, false}, {7102, false}, {7103, false}, {8101, true}, {8102, true}, {8201, true},  {8202, true},
};

// A match row's rival slots in slot order (f1-f4, m1-m4, d1-d4, g), each with the position its
// line plays, empty slots left out.
std::vector<std::pair<int32_t, eChPosition>> RivalSlots(Match* match)
{
    const std::pair<int32_t, eChPosition> slots[] = {
        {match->get_match_player_f1(), eChPosition::FW}, {match->get_match_player_f2(), eChPosition::FW},
        {match->get_match_player_f3(), eChPosition::FW}, {match->get_match_player_f4(), eChPosition::FW},
        {match->get_match_player_m1(), eChPosition::MF}, {match->get_match_player_m2(), eChPosition::MF},
        {match->get_match_player_m3(), eChPosition::MF}, {match->get_match_player_m4(), eChPosition::MF},
        {match->get_match_player_d1(), eChPosition::DF}, {match->get_match_player_d2(), eChPosition::DF},
        {match->get_match_player_d3(), eChPosition::DF}, {match->get_match_player_d4(), eChPosition::DF},
        {match->get_match_player_g(), eChPosition::GK}};
    std::vector<std::pair<int32_t, eChPosition>> filled;
    for (const auto& slot : slots)
        if (slot.first != 0)
            filled.push_back(slot);
    return filled;
}

// The pitch, the pre-match view's rival line and the result show a rival's cards by name and
// picture: every match's eleven are eleven characters, each named, pictured by a picture of its
// own and playing the position of its slot's line; a match that names an ace names a card of its
// line-up, and the pre-match step marks that card alone; the next story match and the other
// special matches bring other rivals.
TEST_F(MatchFixture, EveryMatchsRivalsAreElevenNamedCardsOfTheirLinesAndTheNextMatchBringsOthers)
{
    game::ResourceManager* names = game::ResourceManager::get_Instance();
    std::map<int32_t, std::set<int32_t>> lineUps;
    for (const RivalMatch& entry : kRivalMatches)
    {
        SCOPED_TRACE("match " + std::to_string(entry.id));
        Match* match = manager->GetGameMatch(entry.id);
        ASSERT_NE(match, nullptr);
        std::set<int32_t>& ids = lineUps[entry.id];
        std::set<std::string> pictures;
        const std::vector<std::pair<int32_t, eChPosition>> slots = RivalSlots(match);
        EXPECT_EQ(slots.size(), static_cast<size_t>(fixture::kCardCount));
        for (const auto& [id, position] : slots)
        {
            SCOPED_TRACE("character " + std::to_string(id));
            EXPECT_TRUE(ids.insert(id).second) << "plays twice";
            Character* row = manager->GetCharacter(id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->get_Ch_Position(), position);
            brask::String* name = manager->GetText(row->get_Ch_Name_ID_Symbol());
            ASSERT_NE(name, nullptr);
            EXPECT_NE(name->ToUTF8(), SymbolExt::GetStrSafe(row->get_Ch_Name_ID_Symbol())->ToUTF8());
            EXPECT_TRUE(pictures.insert(names->GetCardImageCSName(row, 0, 0)->ToUTF8()).second);
        }
        const int32_t ace = match->get_match_player_ace();
        EXPECT_EQ(ace != 0, entry.namesAce);
        if (ace == 0)
            continue;
        EXPECT_EQ(ids.count(ace), 1u) << "ace " << ace << " is not of the line-up";
        BattleInfo::ResetForTests();
        ASSERT_TRUE(fixture::FillBattleInfo(HeldTeam(), match));
        Enemy* rival = BattleInfo::get_Instance()->get_RivalPlayer();
        std::vector<int32_t> aces;
        for (Card* card : *rival->m_CardList)
            if (card->isAce)
                aces.push_back(RawOf(card->data)->get_CharInfo()->get_Ch_ID());
        EXPECT_EQ(aces, std::vector<int32_t>{ace});
    }
    const auto shared = [&lineUps](int32_t a, int32_t b) {
        std::vector<int32_t> both;
        std::set_intersection(lineUps[a].begin(), lineUps[a].end(), lineUps[b].begin(), lineUps[b].end(),
                              std::back_inserter(both));
        return both.size();
    };
    for (int32_t id = 1100; id < 1105; ++id)
        EXPECT_EQ(shared(id, id + 1), 0u) << "matches " << id << " and " << id + 1;
    // A story chapter's league is three rival clubs: its three matches, each against another.
    for (const content::storychapters::ChapterRow& chapter : content::storychapters::kChapters)
        for (int i = 0; i < content::storychapters::kChapterMatches; ++i)
        {
            const int32_t a = chapter.matches[i];
            const int32_t b = chapter.matches[(i + 1) % content::storychapters::kChapterMatches];
            EXPECT_NE(a, 0) << "chapter " << chapter.id;
            if (a != fixture::kMatchId && b != fixture::kMatchId)
            {
                EXPECT_EQ(shared(a, b), 0u) << "chapter " << chapter.id << ": matches " << a << " and " << b;
            }
        }
    EXPECT_EQ(shared(5201, 5301) + shared(5301, 5401) + shared(5201, 5401), 0u) << "the special matches";
}

} // namespace

// The client reaches a character's chain through the character's chain id and counts a card as a
// link's partner when the card's chain id is in the link's list (and shows the partner by the
// character of that number): every built chain row is reached from its own character, and each
// partner it lists is the chain id of a character row of that number. The held team's chain lists
// only cards the starting account holds, so a won match with that team completes its links.
TEST_F(MatchFixture, EveryChainIsReachedFromItsCharacterAndListsPartnersByTheirChainIds)
{
    std::map<int32_t, std::set<int32_t>> charactersOfChainId;
    manager->get_Characters()->ForEach([&](int32_t id, Character* row) {
        if (row->get_Ch_Chain_Id() != 0)
            charactersOfChainId[row->get_Ch_Chain_Id()].insert(id);
    });
    std::set<int32_t> held;
    for (const BasicCard& record : fixture::HeldRecords())
        held.insert(record.iId);
    struct Case
    {
        int32_t chainId;
        const char* partners; // the partners by link (A to D), "-" for a link the chain has not
        bool heldByTheStartingTeam;
    };
    const std::string a = std::to_string(fixture::kHeldFirstId + 1);
    const std::string b = std::to_string(fixture::kHeldFirstId + 2);
    const std::string c = std::to_string(fixture::kHeldFirstId + 3);
    const std::string heldChain = a + " " + b + " " + c + " " + a + "," + b + "," + c;
    const Case cases[] = {
        {51, "10201 - - -", false},
        {fixture::kHeldChainId, heldChain.c_str(), true},
    };
    ASSERT_EQ(std::size(cases), std::size(content::chainrows::kChainRows));
    for (const Case& test : cases)
    {
        SCOPED_TRACE("chain " + std::to_string(test.chainId));
        CharacterCh* chain = manager->GetCharacterCh(test.chainId);
        ASSERT_NE(chain, nullptr);
        Character* own = manager->GetCharacter(chain->get_Cn_Character());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->get_Ch_Chain_Id(), test.chainId);
        std::string partners;
        for (int32_t link = 0; link < content::chainrows::kLinks; ++link)
        {
            CnMissionInfo* mission = chain->GetMissionInfo(link);
            std::string listed;
            for (uintptr_t i = 0; mission != nullptr && i < mission->get_Characters()->Length(); ++i)
            {
                const int32_t partner = (*mission->get_Characters())[i];
                if (partner == 0)
                    break;
                listed += (listed.empty() ? "" : ",") + std::to_string(partner);
                SCOPED_TRACE("partner " + std::to_string(partner));
                const std::set<int32_t>& ofId = charactersOfChainId[partner];
                EXPECT_FALSE(ofId.empty()) << "no character carries the chain id";
                Character* shown = manager->GetCharacter(partner);
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->get_Ch_Chain_Id(), partner);
                if (test.heldByTheStartingTeam)
                {
                    EXPECT_EQ(held.count(partner), 1u);
                }
            }
            partners += (link == 0 ? "" : " ") + (listed.empty() ? std::string("-") : listed);
        }
        EXPECT_EQ(partners, test.partners);
    }
}

// A won match of the held team reports progress on whichever link of its first character's chain
// runs: the team holds every partner, and each link's effect lets a partner on the player's side
// count.
TEST_F(MatchFixture, AWonMatchOfTheHeldTeamCountsTowardEveryLinkOfItsChain)
{
    static std::vector<int32_t> sent;
    sent.clear();
    ServerLink::Install([] { return true; },
                        [](NetMessage* m, bool) {
                            if (auto* chain = brask::Cast<CS_CharacterChain>(m))
                                sent.push_back(chain->chain_command * 100 + chain->chain_position);
                            return true;
                        });
    CharChainManager::ResetForTests();
    CharChainManager* chains = CharChainManager::get_Instance();
    const std::vector<InvenCard*> team = HeldTeam();
    for (int32_t position = 1; position <= content::chainrows::kLinks; ++position)
    {
        SCOPED_TRACE("link " + std::to_string(position));
        chains->CurChainCharBaseID = fixture::kHeldFirstId;
        chains->CurChainPosition = position;
        EXPECT_TRUE(chains->CheckChainMission(team, nullptr, {}));
    }
    EXPECT_EQ(sent, (std::vector<int32_t>{201, 202, 203, 204}));
    ServerLink::Install(nullptr, nullptr);
    CharChainManager::ResetForTests();
}
