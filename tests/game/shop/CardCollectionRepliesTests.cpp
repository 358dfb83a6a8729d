// The chain, love, skin and recall replies as the collection state keeps them, from frames built
// byte by byte; and the requests of their screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/ScreenServices.h"
#include "game/shop/CardCollectionReplies.h"
#include "game/shop/ShopState.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/GrowthVectors.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;
using namespace growth_vectors;

namespace
{
// Works on process-wide instances (chains, skins, assets, recall), so the same three resets run
// before and after a test. State set by one test, such as a registered message box or a running
// chain, must not decide the result of the next.
class CardCollectionRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        player_world::Reset();
        ShopState::ResetForTests();
        ResetScreenServicesForTests();
        // Made after the resets and released before them in TearDown, so the capture covers the
        // test body and not what the resets may log.
        logs = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        logs.reset();
        player_world::Reset();
        ShopState::ResetForTests();
        ResetScreenServicesForTests();
    }
    std::unique_ptr<LogCapture> logs;
};

// Builds frame 329 with its fields in wire order: error, command, position, character, value. The
// tests below use command 0 to start a chain, 2 to report progress and 3 to complete it. Positions
// count from 1, while the completed flags are bits counted from 0.
std::vector<uint8_t> ChainReply(uint8_t error, uint8_t command, uint8_t position, int32_t character, int32_t value)
{
    return FrameBuilder(329).U8(error).U8(command).U8(position).I32(character).I32(value).Finish();
}

// A skin list box that notes what reaches it.
class NotingBox : public SkinListBox
{
public:
    // Entries carry the call's name and its id or error code in arrival order, so a test can check
    // order, count and content with one comparison. OnEquip has no argument, so it can only be
    // counted.
    void ConfirmOpen(const SC_SkinInfo& msg) override { calls.push_back("open " + std::to_string(msg.card_base_id)); }
    void OnBuy(const SC_BuySkin& msg) override { calls.push_back("buy " + std::to_string(msg.error_code)); }
    void OnEquip() override { calls.push_back("equip"); }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(CardCollectionRepliesTest, CompletedChainPositionsAreTheBitsOfTheRecords)
{
    CharChainManager* chains = CharChainManager::get_Instance();
    chains->SetData(99, 2, 1); // the list replaces what was there
    FrameBuilder b(330);
    b.I32(3);
    // Bit n stands for position n + 1: 0x0F sets all four positions, 0x05 (binary 0101) sets
    // positions 1 and 3, and 0x01 sets position 1 alone.
    b.I32(10).U8(0x0F);
    b.I32(11).U8(0x05);
    b.I32(12).U8(0x01);
    // A record without bits removes its entry, so if this one were read, flags(12) would come back
    // as four falses and the check below would fail.
    b.I32(12).U8(0x00); // behind the count
    // Kept in a named vector because the call takes both the parsed message and the raw bytes with
    // their size; the bytes have to live until it returns.
    const std::vector<uint8_t> frame = b.Finish();
    ApplyCharacterChainList(*ParseFrame<SC_CharacterChainList>(frame), frame.data(), frame.size(), *chains);
    // count 3: the fourth record is not read, so character 12 keeps position 1.
    auto flags = [&](int32_t character) {
        std::vector<bool> f;
        // Dereferenced without a null check, so GetData has to give a readable array even for
        // character 99, which the list no longer holds.
        brask::Array<bool>* data = chains->GetData(character);
        for (uintptr_t i = 0; i < 4; ++i)
            f.push_back((*data)[i]);
        return f;
    };
    EXPECT_EQ(flags(10), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(chains->IsFullCompleted(10));
    EXPECT_EQ(flags(11), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(chains->IsFullCompleted(11));
    EXPECT_EQ(flags(12), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(flags(99), (std::vector<bool>{false, false, false, false}));

    // A record without bits removes the character's entry.
    chains->SetData(BasicCompletedCharChain{10, 0x0F});
    // The entry is stored with all four bits first, so that the zero record has something to
    // remove.
    chains->SetData(BasicCompletedCharChain{10, 0});
    // Asks the map itself, because flags read through GetData look the same for a missing entry
    // and for one with nothing completed.
    EXPECT_FALSE(chains->m_Data->ContainsKey(10));
}

TEST_F(CardCollectionRepliesTest, ChainRepliesMoveOnlyTheRunningChain)
{
    CharChainManager* chains = CharChainManager::get_Instance();
    MissionState& missions = ShopState::Instance().missions;
    ReplyOutcomes out;
    EXPECT_TRUE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 0, 2, 40, 1)), *chains, missions, out));
    // The start reply fills all three running fields. Later replies are matched against this
    // character and position, so 40 and 2 are the key for the progress checks that follow.
    EXPECT_EQ(chains->CurChainCharBaseID, 40);
    EXPECT_EQ(chains->CurChainPosition, 2);
    EXPECT_EQ(chains->CurChainValue, 1);

    // Progress for another character, another position, or with an error changes nothing.
    EXPECT_FALSE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 2, 2, 41, 7)), *chains, missions, out));
    EXPECT_FALSE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 2, 3, 40, 7)), *chains, missions, out));
    EXPECT_FALSE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(1, 2, 2, 40, 7)), *chains, missions, out));
    // The three replies before this carried 7 and each differed from the running chain in one
    // respect only: character 41, position 3 or error 1. A value still at 1 shows that none of
    // them was stored.
    EXPECT_EQ(chains->CurChainValue, 1);
    EXPECT_TRUE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 2, 2, 40, 5)), *chains, missions, out));
    // The value is replaced and not added: 1 followed by a reply of 5 gives 5, not 6.
    EXPECT_EQ(chains->CurChainValue, 5);

    // Completion of a character with other chains left: one notice, the chain cleared.
    EXPECT_TRUE(
        ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 3, 2, 40, 9)), *chains, missions, out));
    EXPECT_EQ(chains->CurChainCharBaseID, 0);
    EXPECT_EQ(chains->CurChainPosition, 0);
    // The 9 carried by the completing reply is not kept; the value is cleared together with the
    // character and position.
    EXPECT_EQ(chains->CurChainValue, 0);
    ASSERT_EQ(missions.notices.size(), 1u);
    // A notice for a single chain names the character and position and sets the first flag. The
    // notice for a whole character, checked further down, has zeros there and sets the second
    // flag.
    EXPECT_EQ(missions.notices[0], (AchievementClear{40, 2, 0, true, false}));

    // The last of the four: a second notice for the whole character.
    chains->SetData(BasicCompletedCharChain{40, 0x0B}); // positions 1, 2, 4
    // The completion above cleared the running chain, so position 3 has to be started before it
    // can be completed. 0x0B is binary 1011, which lacks just bit 2; completing position 3 brings
    // it to 0x0F.
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 0, 3, 40, 0)), *chains, missions, out);
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 3, 3, 40, 0)), *chains, missions, out);
    // Notices pile up over the test: one from the first completion and two from this one, the
    // chain's own before the character's.
    ASSERT_EQ(missions.notices.size(), 3u);
    EXPECT_EQ(missions.notices[1], (AchievementClear{40, 3, 0, true, false}));
    EXPECT_EQ(missions.notices[2], (AchievementClear{0, 0, 0, false, true}));
}

// The open card detail as the chain and skin replies reach it.
struct NotedDetail : CardInfoScreen
{
    // Both redraws go into one list, so a test sees their order as well as their number.
    void RefreshChainStartBtn() override { calls.push_back("start"); }
    void OnEquipSkin() override { calls.push_back("skin"); }
    std::vector<std::string> calls;
};

TEST_F(CardCollectionRepliesTest, TheOpenDetailRedrawsAfterAChainStartAndASkinItsListWore)
{
    NotedDetail detail;
    // The instance is a bare pointer to a local object, so it must be dropped before the test
    // returns. TearDown would be too late, since detail is gone by then.
    CardInfoScreen::set_Instance(&detail);
    CharChainManager* chains = CharChainManager::get_Instance();
    MissionState& missions = ShopState::Instance().missions;
    ReplyOutcomes out;
    // A start redraws the chain popup's button; progress, an error or a start without the detail
    // do not.
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 0, 2, 40, 1)), *chains, missions, out);
    // Matches the running chain in character and position, so it is a valid progress reply and
    // still must not redraw the button.
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 2, 2, 40, 3)), *chains, missions, out);
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(1, 0, 3, 40, 1)), *chains, missions, out);
    EXPECT_EQ(detail.calls, std::vector<std::string>{"start"});

    // Only a skin list the detail opened redraws it, and only on success.
    CharSkinManager* skins = CharSkinManager::get_Instance();
    NotingBox fromDetail;
    // This flag alone separates the two boxes: a worn skin redraws the detail for the box that has
    // it set and leaves the detail alone for the other.
    fromDetail.FromCardInfoPopup = true;
    NotingBox elsewhere;
    // After the character come the error code, the skin type (1 basic, 2 special), the take-off
    // flag and the skin index. This reply wears special skin 1 without error.
    const std::vector<uint8_t> worn = FrameBuilder(370).I32(50).U8(0).U8(2).U8(0).U8(1).Finish();
    const std::vector<uint8_t> refused = FrameBuilder(370).I32(50).U8(1).U8(2).U8(0).U8(1).Finish();
    skins->RegWaitMsgBox(&fromDetail);
    // A refused reply leaves the box registered, which is why the successful one on the next line
    // still finds fromDetail without a new registration.
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(refused), out);
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(worn), out);
    // Success releases the waiting box, so another has to be registered before the next reply.
    skins->RegWaitMsgBox(&elsewhere);
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(worn), out);
    EXPECT_EQ(detail.calls, (std::vector<std::string>{"start", "skin"}));

    // With the instance cleared, the start below finds no detail to redraw. The object itself
    // still exists, so its call list can be checked to have stayed at two entries.
    CardInfoScreen::set_Instance(nullptr);
    ApplyCharacterChain(*ParseFrame<SC_CharacterChain>(ChainReply(0, 0, 1, 41, 0)), *chains, missions, out);
    EXPECT_EQ(detail.calls.size(), 2u);
}

TEST_F(CardCollectionRepliesTest, AffectionsAreKeptBetweenZeroAndThirty)
{
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    // Values from an earlier love event; the list reply must clear both to 0.
    assets.TeamAffectionCard = 5;
    assets.TeamAffectionId = 6;
    assets.m_TeamAffectionList[77].set_love(3); // replaced by the list
    FrameBuilder b(236);
    // Character 10 arrives with 45, above the upper limit, and is stored as 30. Character 11
    // arrives with 28, close enough to the limit for the result below to pass it.
    b.I32(2).I32(10).U8(45).I32(11).U8(28);
    const std::vector<uint8_t> frame = b.Finish();
    ApplyLoveList(*ParseFrame<SC_LoveList>(frame), frame.data(), frame.size(), assets);
    EXPECT_EQ(assets.TeamAffectionCard, 0);
    EXPECT_EQ(assets.TeamAffectionId, 0);
    // Two entries mean the one for 77 is gone, since the list brought only 10 and 11.
    EXPECT_EQ(assets.m_TeamAffectionList.size(), 2u);
    EXPECT_EQ(assets.m_TeamAffectionList[10].get_love(), 30);

    ApplyLoveEvent(*ParseFrame<SC_LoveEvent>(FrameBuilder(237).I32(11).I32(900).Finish()), assets);
    EXPECT_EQ(assets.TeamAffectionCard, 11);
    EXPECT_EQ(assets.TeamAffectionId, 900);

    ReplyOutcomes out;
    // The reply carries points and an error code but no character, so the caller passes it in. 28
    // + 5 = 33 is held at 30.
    ApplyLoveResult(*ParseFrame<SC_LoveResult>(FrameBuilder(239).I32(5).U8(0).Finish()), 11, assets, out);
    EXPECT_EQ(assets.m_TeamAffectionList[11].get_love(), 30);
    // Character 12 was not in the list. A successful result makes its entry, sets card_tid and
    // counts from 0, giving 4.
    ApplyLoveResult(*ParseFrame<SC_LoveResult>(FrameBuilder(239).I32(4).U8(0).Finish()), 12, assets, out);
    EXPECT_EQ(assets.m_TeamAffectionList[12].card_tid, 12);
    EXPECT_EQ(assets.m_TeamAffectionList[12].get_love(), 4);
    EXPECT_TRUE(out.boxes.empty());

    // Error code 1: the points are not added, so 4 stays 4 and not 8, and one notice box is
    // raised.
    ApplyLoveResult(*ParseFrame<SC_LoveResult>(FrameBuilder(239).I32(4).U8(1).Finish()), 12, assets, out);
    EXPECT_EQ(assets.m_TeamAffectionList[12].get_love(), 4);
    EXPECT_EQ(out.boxes, (std::vector<ReplyOutcomes::Box>{{"Notice", "", "ui_battleresult_love_error", ""}}));
}

TEST_F(CardCollectionRepliesTest, TheLoveAnswersTravelAsOneTwoAndFour)
{
    // The answer index becomes a single bit, 1 << answer: 0 gives 1, 1 gives 2, 2 gives 4.
    const uint8_t expected[] = {1, 2, 4};
    for (int32_t answer = 0; answer < 3; ++answer)
    {
        SCOPED_TRACE(answer);
        // The header is little-endian: 0xEE is message 238 and 0x0F is the full length of 15
        // bytes, made of 6 header bytes, two 4-byte ids and the answer byte.
        EXPECT_EQ(Written(BuildLoveResult(11, 900, answer)),
                  Join({{0xEE, 0x00, 0x0F, 0x00, 0x00, 0x00}, I32(11), I32(900), {expected[answer]}}));
    }
    // An index past the three answers builds no message, so a caller has to check for null before
    // sending.
    EXPECT_EQ(BuildLoveResult(11, 900, 3), nullptr);
}

TEST_F(CardCollectionRepliesTest, SkinStoreFlagsWornSkinsAndTheWaitingBox)
{
    CharSkinManager* skins = CharSkinManager::get_Instance();
    FrameBuilder b(344);
    // A record is the character, the worn basic skin, the worn special skin and the open special
    // skins as bits. For character 50 the bits are 6, binary 110, so flags 1 and 2 are open and
    // flag 0 is closed.
    b.I32(2).I32(50).U8(2).U8(1).U8(6).I32(51).U8(0).U8(0).U8(0);
    const std::vector<uint8_t> frame = b.Finish();
    ApplyAllEquipedSkinData(*ParseFrame<SC_AllEquipedSkinData>(frame), frame.data(), frame.size(), *skins);
    // Used until the equip checks are done, so those checks also rely on the replies changing this
    // entry in place and not swapping it for a new one.
    EquipedSkinInfo* info = skins->GetInfo(50);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->basic_skin, 2);
    EXPECT_EQ(info->special_skin, 1);
    EXPECT_FALSE((*info->special_open)[0]);
    EXPECT_TRUE((*info->special_open)[1]);
    EXPECT_TRUE((*info->special_open)[2]);

    NotingBox box;
    ReplyOutcomes out;
    // Taking off stores 0 whatever index the reply carries; an error changes nothing and keeps the box.
    CS_EquipSkin* equip = BuildEquipSkin(50, 1, eSkinType::SPECIAL, true, &box, *skins);
    // Message 369 (0x0171) with a length of 13: 6 header bytes, the character and three single
    // bytes. Building the request also registers the box, which is why it is waiting below without
    // a call to RegWaitMsgBox.
    EXPECT_EQ(Written(equip), Join({{0x71, 0x01, 0x0D, 0x00, 0x00, 0x00}, I32(50), {0x01, 0x02, 0x02}}));
    // Error 3, special type, take-off flag 1, index 2. The worn special skin stays 1.
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(FrameBuilder(370).I32(50).U8(3).U8(2).U8(1).U8(2).Finish()), out);
    EXPECT_EQ(info->special_skin, 1);
    EXPECT_EQ(skins->WaitMsgBox(), &box);
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(FrameBuilder(370).I32(50).U8(0).U8(2).U8(1).U8(2).Finish()), out);
    // The reply named index 2, but its take-off flag is set, so 0 is stored.
    EXPECT_EQ(info->special_skin, 0);
    // The successful reply let go of the box, so it is registered again for the basic skin that
    // follows.
    skins->RegWaitMsgBox(&box);
    skins->OnRecvEquipSkin(*ParseFrame<SC_EquipSkin>(FrameBuilder(370).I32(50).U8(0).U8(1).U8(0).U8(1).Finish()), out);
    EXPECT_EQ(info->basic_skin, 1);
    // Three replies but two entries: the one with error 3 did not call the box.
    EXPECT_EQ(box.calls, (std::vector<std::string>{"equip", "equip"}));
    EXPECT_EQ(skins->WaitMsgBox(), nullptr);

    // A skin list reaches the waiting box once.
    BuildSkinInfo(52, &box, *skins);
    // The two bytes of 2 make basic skin 1 both owned and equipped, while skin 2 is not owned and
    // skin 0 is not equipped, as the checks below show.
    std::vector<uint8_t> list = FrameBuilder(366).I32(52).U8(2).U8(2).Zeros(33).Finish();
    skins->OnRcvSkinInfo(*ParseFrame<SC_SkinInfo>(list));
    // The first reply used up the registration made by BuildSkinInfo, so the same frame finds no
    // box now.
    skins->OnRcvSkinInfo(*ParseFrame<SC_SkinInfo>(list));
    EXPECT_EQ(box.calls.back(), "open 52");
    // Two "equip" entries and one "open".
    EXPECT_EQ(box.calls.size(), 3u);
    SC_SkinInfo* parsed = ParseFrame<SC_SkinInfo>(list);
    EXPECT_TRUE(IsBasicSkinOwned(*parsed, 1));
    EXPECT_FALSE(IsBasicSkinOwned(*parsed, 2));
    EXPECT_TRUE(IsBasicSkinEquipped(*parsed, 1));
    EXPECT_FALSE(IsBasicSkinEquipped(*parsed, 0));

    // SC_OpenSkin makes an entry when absent.
    ApplyOpenSkin(*ParseFrame<SC_OpenSkin>(FrameBuilder(371).I32(60).I32(60).U8(0).U8(0).U8(1).Finish()), *skins);
    // Character 60 was not in the list applied above, so the entry can only come from this reply.
    // The assertion stops the test before the next line dereferences it.
    ASSERT_NE(skins->GetInfo(60), nullptr);
    EXPECT_TRUE((*skins->GetInfo(60)->special_open)[0]);
}

TEST_F(CardCollectionRepliesTest, ASkinIsBoughtOnlyWithBothPricesHeld)
{
    // Skin 900 of character 50 costs 100 crystals (Eb_Value1) and 5 dimension stones (Eb_Value2).
    TableHolders::SetCharacterSkins(KeyRows<CharacterSkin>(
        ReadXmlRows(CharacterSkin::kRowClass,
                    "<S><CharacterSkin skin_id=\"900\" base_id=\"50\" Eb_Value1=\"100\" Eb_Value2=\"5\"/></S>")));
    CharSkinManager* skins = CharSkinManager::get_Instance();
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    NotingBox box;
    struct Case
    {
        const char* name;
        int64_t cash;
        int32_t stones;
        bool sent;
        std::vector<ReplyOutcomes::Box> boxes;
    };
    // The amounts sit on the boundary. One short of either price, 99 crystals or 4 stones, sends
    // nothing and raises the box for that price, and holding exactly 100 and 5 is enough.
    const Case cases[] = {
        {"short of crystals", 99, 5, false, {{"ShortageCash", "", "", ""}}},
        {"short of dimension stones", 100, 4, false, {{"Notice", "", "ui_cashshop_vipsotre_error_info", ""}}},
        {"exactly the prices", 100, 5, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        assets.set_Cash(c.cash);
        assets.set_DimensionStone(c.stones);
        // Cleared for each case, so a box left from an earlier one cannot pass for a registration
        // made here.
        skins->RegWaitMsgBox(nullptr);
        ReplyOutcomes out;
        CS_BuySkin* msg = BuildBuySkin(50, 900, &box, assets, *skins, out);
        EXPECT_EQ(msg != nullptr, c.sent);
        EXPECT_EQ(out.boxes, c.boxes);
        // The box is registered only when a request was built; after a refusal no reply would come
        // to release it.
        EXPECT_EQ(skins->WaitMsgBox() == &box, c.sent);
    }

    // The reply: 0 owns the skin; another code shows the error box; the box gets it either way.
    ReplyOutcomes out;
    // The box is still waiting from the last case, the one that was sent, so this reply reaches it
    // without another registration. After the character come error 0 and skin index 2.
    skins->OnRecvBuySkin(*ParseFrame<SC_BuySkin>(FrameBuilder(368).I32(50).U8(0).U8(2).Zeros(11).Finish()), out);
    // No equipped-skin list was applied in this test, so the purchase itself has to make the entry
    // for character 50.
    ASSERT_NE(skins->GetInfo(50), nullptr);
    EXPECT_TRUE((*skins->GetInfo(50)->special_open)[2]);
    // The first reply released the box; without this line the failing reply would not be noted as
    // "buy 3".
    skins->RegWaitMsgBox(&box);
    skins->OnRecvBuySkin(*ParseFrame<SC_BuySkin>(FrameBuilder(368).I32(50).U8(3).U8(1).Zeros(11).Finish()), out);
    EXPECT_FALSE((*skins->GetInfo(50)->special_open)[1]);
    // One box for two replies: the successful purchase raises none.
    EXPECT_EQ(out.boxes,
              (std::vector<ReplyOutcomes::Box>{{"Notice", "ui_ch_skin_notice", "ui_cashshop_vipsotre_unusual", ""}}));
    EXPECT_EQ(box.calls, (std::vector<std::string>{"buy 0", "buy 3"}));

    // A skin index past the three owned flags is refused and logged; the flags stay.
    skins->OnRecvBuySkin(*ParseFrame<SC_BuySkin>(FrameBuilder(368).I32(50).U8(0).U8(3).Zeros(11).Finish()), out);
    // Error 0 does not help here: the valid indexes are 0 to 2, and 3 would reach past the end of
    // special_open.
    EXPECT_TRUE(logs->Contains("The special skin 3 of 50 is outside 0-2; refused"));
    EXPECT_FALSE((*skins->GetInfo(50)->special_open)[0]);
    EXPECT_FALSE((*skins->GetInfo(50)->special_open)[1]);
    // Still set by the first purchase, so the refusal did not wipe what was owned.
    EXPECT_TRUE((*skins->GetInfo(50)->special_open)[2]);
}

TEST_F(CardCollectionRepliesTest, TheRecallOfferIsTheFirstRecordWithItsStartOnTheDeviceClock)
{
    RecallManager& recall = RecallManager::Instance();
    const System::DateTime now = System::DateTime::New(2015, 6, 2, 0, 0, 0);
    // One hour, which is taken off the start date: 12:30:05 in the record becomes 11:30:05 on the
    // device.
    const System::TimeSpan offset = System::TimeSpan::FromTicks(3600 * System::DateTime::kTicksPerSecond);
    // Writes one record in wire order; the texts are fixed fields of 20 bytes. The end date of 9
    // June is the same in every record and does not show in the expected EndDate, which follows
    // from the remaining seconds.
    auto record = [](FrameBuilder& b, int32_t character, uint8_t used, const char* start, int32_t remain) {
        b.I32(1).I32(character).U8(used).Text(start, 20).Text("2015-06-09 00:00:00", 20).I32(remain);
    };
    struct Case
    {
        const char* name;
        int32_t count;
        const char* start;
        int32_t expectedCharacter;
    };
    // Both records are written in every case, so the count alone decides what may be read. An
    // expected character of 0 means that no recall is offered.
    const Case cases[] = {
        {"no record", 0, "2015-06-01 12:30:05", 0},
        {"two records, the first used", 2, "2015-06-01 12:30:05", 30},
        {"other separators", 1, "2015/06/01T12:30:05", 30},
        {"no date", 1, "soon", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecallManager::ResetForTests();
        // A leftover offer, so the cases without one prove that the reply clears the character to
        // 0 and does not just leave it untouched.
        recall.RecallCardBaseID = 99;
        FrameBuilder b(380);
        b.I16(2015).I16(6).I16(2).I16(0).I16(0).I16(0).I32(c.count);
        record(b, 30, 1, c.start, 7200);
        record(b, 31, 0, "2015-06-01 12:30:05", 60);
        const std::vector<uint8_t> frame = b.Finish();
        ApplyRecallInfo(*ParseFrame<SC_RecallInfo>(frame), frame.data(), frame.size(), recall, now, offset);
        EXPECT_EQ(recall.RecallCardBaseID, c.expectedCharacter);
        if (c.expectedCharacter != 0)
        {
            EXPECT_TRUE(recall.IsRecalled);
            EXPECT_EQ(recall.StartDate, System::DateTime::New(2015, 6, 1, 11, 30, 5));
            // Now plus the remaining 7200 seconds: midnight of 2 June becomes 02:00. The second
            // record's 60 seconds would give 00:01.
            EXPECT_EQ(recall.EndDate, System::DateTime::New(2015, 6, 2, 2, 0, 0));
            // From the shifted start to the end: 11:30:05 to 02:00:00 on the next day is 14 h 29
            // min 55 s, or 52195 seconds.
            EXPECT_EQ(recall.TermSec, 14u * 3600u + 29u * 60u + 55u);
        }
    }
    // The capture spans the whole loop, so the line from the "soon" case can be checked after it.
    EXPECT_TRUE(logs->Contains("has no start date (\"soon\"); no recall is offered"));

    ReplyOutcomes out;
    // Set to false so that the check below shows an update turning it on, not a value left over
    // from the loop.
    recall.IsRecalled = false;
    std::vector<uint8_t> update = FrameBuilder(382).Zeros(31).U8(0).Finish();
    // The same frame is applied twice and differs only in the flag passed by the caller: with
    // false the update is not taken, with true it is.
    EXPECT_FALSE(ApplyRecallUpdate(*ParseFrame<SC_RecallUpdate>(update), false, recall, out));
    EXPECT_TRUE(ApplyRecallUpdate(*ParseFrame<SC_RecallUpdate>(update), true, recall, out));
    EXPECT_TRUE(recall.IsRecalled);
    // The last byte is the error code. With 2 the update is refused although the caller's flag is
    // true.
    std::vector<uint8_t> refused = FrameBuilder(382).Zeros(31).U8(2).Finish();
    EXPECT_FALSE(ApplyRecallUpdate(*ParseFrame<SC_RecallUpdate>(refused), true, recall, out));
    // Counted over all three updates, so just one of them raised a box.
    EXPECT_EQ(out.boxes.size(), 1u);
}
