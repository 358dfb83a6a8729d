// Layouts of the card growth, card collection, Vorn stone, gacha and shop messages and records:
// ids, sizes and field offsets kept by hand from the protocol's layout tables (not from the
// generator), and replies built byte by byte read back with their tails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LayoutOffsets.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;
using layout_offsets::OffsetCase;

namespace
{
class GrowthLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};
} // namespace

TEST_F(GrowthLayoutTest, EveryMessageHasItsIdAndSize)
{
    struct Case
    {
        const char* name;
        MSG_COMMAND id;
        int32_t size;
        int expectedId;
        int32_t expectedSize;
    };
    const Case cases[] = {
        {"CS_Enchant", CS_Enchant::kId, CS_Enchant::kPackedSize, 19, 78},
        {"SC_Enchant", SC_Enchant::kId, SC_Enchant::kPackedSize, 20, 31},
        {"SC_EnchantFail", SC_EnchantFail::kId, SC_EnchantFail::kPackedSize, 21, 10},
        {"CS_SpecialEnchant", CS_SpecialEnchant::kId, CS_SpecialEnchant::kPackedSize, 259, 54},
        {"SC_SpecialEnchant", SC_SpecialEnchant::kId, SC_SpecialEnchant::kPackedSize, 260, 19},
        {"CS_Evolution", CS_Evolution::kId, CS_Evolution::kPackedSize, 34, 334},
        {"SC_Evolution", SC_Evolution::kId, SC_Evolution::kPackedSize, 35, 177},
        {"SC_EvolutionFail", SC_EvolutionFail::kId, SC_EvolutionFail::kPackedSize, 36, 10},
        {"CS_SellCard", CS_SellCard::kId, CS_SellCard::kPackedSize, 32, 102},
        {"SC_SellCard", SC_SellCard::kId, SC_SellCard::kPackedSize, 33, 14},
        {"CS_UpdatePassive", CS_UpdatePassive::kId, CS_UpdatePassive::kPackedSize, 75, 22},
        {"SC_UpdatePassive", SC_UpdatePassive::kId, SC_UpdatePassive::kPackedSize, 76, 7},
        {"CS_CardLock", CS_CardLock::kId, CS_CardLock::kPackedSize, 187, 15},
        {"SC_CardLock", SC_CardLock::kId, SC_CardLock::kPackedSize, 188, 10},
        {"SC_Item_Add", SC_Item_Add::kId, SC_Item_Add::kPackedSize, 301, 62},
        {"SC_Item_Update", SC_Item_Update::kId, SC_Item_Update::kPackedSize, 302, 62},
        {"SC_Item_Remove", SC_Item_Remove::kId, SC_Item_Remove::kPackedSize, 303, 14},
        {"CS_Item_List", CS_Item_List::kId, CS_Item_List::kPackedSize, 304, 6},
        {"SC_Item_List", SC_Item_List::kId, SC_Item_List::kPackedSize, 305, 11},
        {"SC_Item_Count", SC_Item_Count::kId, SC_Item_Count::kPackedSize, 314, 10},
        {"CS_Item_Enchant", CS_Item_Enchant::kId, CS_Item_Enchant::kPackedSize, 306, 14},
        {"CS_Just_Enchant", CS_Just_Enchant::kId, CS_Just_Enchant::kPackedSize, 268, 94},
        {"SC_Item_Enchant", SC_Item_Enchant::kId, SC_Item_Enchant::kPackedSize, 307, 18},
        {"CS_Item_Sell", CS_Item_Sell::kId, CS_Item_Sell::kPackedSize, 308, 102},
        {"SC_Item_Sell", SC_Item_Sell::kId, SC_Item_Sell::kPackedSize, 309, 110},
        {"CS_Item_Evol", CS_Item_Evol::kId, CS_Item_Evol::kPackedSize, 310, 15},
        {"SC_Item_Evol", SC_Item_Evol::kId, SC_Item_Evol::kPackedSize, 311, 18},
        {"CS_Item_Equip", CS_Item_Equip::kId, CS_Item_Equip::kPackedSize, 312, 23},
        {"SC_Item_Equip", SC_Item_Equip::kId, SC_Item_Equip::kPackedSize, 313, 10},
        {"CS_ItemLock", CS_ItemLock::kId, CS_ItemLock::kPackedSize, 324, 15},
        {"SC_ItemLock", SC_ItemLock::kId, SC_ItemLock::kPackedSize, 325, 10},
        {"CS_Item_Combine", CS_Item_Combine::kId, CS_Item_Combine::kPackedSize, 275, 46},
        {"SC_Item_Combine", SC_Item_Combine::kId, SC_Item_Combine::kPackedSize, 276, 18},
        {"CS_Item_Option_Regrant", CS_Item_Option_Regrant::kId, CS_Item_Option_Regrant::kPackedSize, 405, 14},
        {"SC_Item_Option_Regrant", SC_Item_Option_Regrant::kId, SC_Item_Option_Regrant::kPackedSize, 406, 11},
        {"CS_Item_Option_Regrant_Commit", CS_Item_Option_Regrant_Commit::kId,
         CS_Item_Option_Regrant_Commit::kPackedSize, 407, 18},
        {"SC_Item_Option_Regrant_Commit", SC_Item_Option_Regrant_Commit::kId,
         SC_Item_Option_Regrant_Commit::kPackedSize, 408, 7},
        {"CS_CharacterChain", CS_CharacterChain::kId, CS_CharacterChain::kPackedSize, 328, 12},
        {"SC_CharacterChain", SC_CharacterChain::kId, SC_CharacterChain::kPackedSize, 329, 17},
        {"SC_CharacterChainList", SC_CharacterChainList::kId, SC_CharacterChainList::kPackedSize, 330, 10},
        {"SC_LoveList", SC_LoveList::kId, SC_LoveList::kPackedSize, 236, 10},
        {"SC_LoveEvent", SC_LoveEvent::kId, SC_LoveEvent::kPackedSize, 237, 14},
        {"CS_LoveResult", CS_LoveResult::kId, CS_LoveResult::kPackedSize, 238, 15},
        {"SC_LoveResult", SC_LoveResult::kId, SC_LoveResult::kPackedSize, 239, 11},
        {"SC_AllEquipedSkinData", SC_AllEquipedSkinData::kId, SC_AllEquipedSkinData::kPackedSize, 344, 10},
        {"CS_SkinInfo", CS_SkinInfo::kId, CS_SkinInfo::kPackedSize, 355, 10},
        {"SC_SkinInfo", SC_SkinInfo::kId, SC_SkinInfo::kPackedSize, 366, 45},
        {"CS_BuySkin", CS_BuySkin::kId, CS_BuySkin::kPackedSize, 367, 14},
        {"SC_BuySkin", SC_BuySkin::kId, SC_BuySkin::kPackedSize, 368, 23},
        {"CS_EquipSkin", CS_EquipSkin::kId, CS_EquipSkin::kPackedSize, 369, 13},
        {"SC_EquipSkin", SC_EquipSkin::kId, SC_EquipSkin::kPackedSize, 370, 14},
        {"SC_OpenSkin", SC_OpenSkin::kId, SC_OpenSkin::kPackedSize, 371, 17},
        {"SC_RecallInfo", SC_RecallInfo::kId, SC_RecallInfo::kPackedSize, 380, 22},
        {"CS_RecallUpdate", CS_RecallUpdate::kId, CS_RecallUpdate::kPackedSize, 381, 14},
        {"SC_RecallUpdate", SC_RecallUpdate::kId, SC_RecallUpdate::kPackedSize, 382, 38},
        {"CS_RegisterSupport", CS_RegisterSupport::kId, CS_RegisterSupport::kPackedSize, 207, 14},
        {"SC_RegisterSupport", SC_RegisterSupport::kId, SC_RegisterSupport::kPackedSize, 208, 7},
        {"CS_Box", CS_Box::kId, CS_Box::kPackedSize, 6, 10},
        {"SC_Box", SC_Box::kId, SC_Box::kPackedSize, 7, 24},
        {"SC_UpdateBuddyPoint", SC_UpdateBuddyPoint::kId, SC_UpdateBuddyPoint::kPackedSize, 141, 14},
        {"CS_Gacha", CS_Gacha::kId, CS_Gacha::kPackedSize, 155, 18},
        {"SC_Gacha", SC_Gacha::kId, SC_Gacha::kPackedSize, 156, 268},
        {"SC_GachaFail", SC_GachaFail::kId, SC_GachaFail::kPackedSize, 157, 10},
        {"SC_UpdateGachaTicket", SC_UpdateGachaTicket::kId, SC_UpdateGachaTicket::kPackedSize, 161, 10},
        {"SC_UpdateGachaSavedPoint", SC_UpdateGachaSavedPoint::kId, SC_UpdateGachaSavedPoint::kPackedSize, 192, 10},
        {"CS_Gacha_Page", CS_Gacha_Page::kId, CS_Gacha_Page::kPackedSize, 205, 6},
        {"SC_Gacha_Page", SC_Gacha_Page::kId, SC_Gacha_Page::kPackedSize, 206, 38},
        {"SC_Gacha_Cooltime_Update", SC_Gacha_Cooltime_Update::kId, SC_Gacha_Cooltime_Update::kPackedSize, 315, 14},
        {"SC_SkillUse_ItemGacha", SC_SkillUse_ItemGacha::kId, SC_SkillUse_ItemGacha::kPackedSize, 322, 18},
        {"CS_ShopST", CS_ShopST::kId, CS_ShopST::kPackedSize, 129, 6},
        {"CS_ShopLP", CS_ShopLP::kId, CS_ShopLP::kPackedSize, 130, 6},
        {"SC_ShopST", SC_ShopST::kId, SC_ShopST::kPackedSize, 131, 10},
        {"SC_ShopLP", SC_ShopLP::kId, SC_ShopLP::kPackedSize, 132, 10},
        {"CS_ShopExtendInven", CS_ShopExtendInven::kId, CS_ShopExtendInven::kPackedSize, 133, 6},
        {"SC_ShopExtendInven", SC_ShopExtendInven::kId, SC_ShopExtendInven::kPackedSize, 134, 14},
        {"CS_ShopExtendFriend", CS_ShopExtendFriend::kId, CS_ShopExtendFriend::kPackedSize, 135, 6},
        {"SC_ShopExtendFriend", SC_ShopExtendFriend::kId, SC_ShopExtendFriend::kPackedSize, 136, 14},
        {"SC_CashList", SC_CashList::kId, SC_CashList::kPackedSize, 140, 107},
        {"CS_BuyGold", CS_BuyGold::kId, CS_BuyGold::kPackedSize, 185, 10},
        {"SC_BuyGold", SC_BuyGold::kId, SC_BuyGold::kPackedSize, 186, 14},
        {"SC_UpdateGlobe", SC_UpdateGlobe::kId, SC_UpdateGlobe::kPackedSize, 227, 14},
        {"CS_ShopGlobe", CS_ShopGlobe::kId, CS_ShopGlobe::kPackedSize, 228, 6},
        {"SC_ShopGlobe", SC_ShopGlobe::kId, SC_ShopGlobe::kPackedSize, 229, 10},
        {"CS_MatchPackage", CS_MatchPackage::kId, CS_MatchPackage::kPackedSize, 261, 7},
        {"SC_MatchPackage", SC_MatchPackage::kId, SC_MatchPackage::kPackedSize, 262, 10},
        {"CS_DefaultPackage", CS_DefaultPackage::kId, CS_DefaultPackage::kPackedSize, 263, 6},
        {"SC_DefaultPackage", SC_DefaultPackage::kId, SC_DefaultPackage::kPackedSize, 264, 103},
        {"CS_ShopMatch", CS_ShopMatch::kId, CS_ShopMatch::kPackedSize, 269, 10},
        {"SC_ShopMatch", SC_ShopMatch::kId, SC_ShopMatch::kPackedSize, 270, 14},
        {"CS_ShopMatch_List", CS_ShopMatch_List::kId, CS_ShopMatch_List::kPackedSize, 271, 6},
        {"SC_ShopMatch_List", SC_ShopMatch_List::kId, SC_ShopMatch_List::kPackedSize, 272, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.id), c.expectedId);
        EXPECT_EQ(c.size, c.expectedSize);
    }
}

TEST_F(GrowthLayoutTest, EveryRecordHasItsSize)
{
    struct Case
    {
        const char* name;
        int32_t size;
        int32_t expected;
    };
    const Case cases[] = {
        {"BasicItem", BasicItem::kPackedSize, 56},
        {"BasicCompletedCharChain", BasicCompletedCharChain::kPackedSize, 5},
        {"BasicLove", BasicLove::kPackedSize, 5},
        {"BasicEquipedSkinInfo", BasicEquipedSkinInfo::kPackedSize, 7},
        {"BasicSkinDetailInfo", BasicSkinDetailInfo::kPackedSize, 11},
        {"BasicRecallInfo", BasicRecallInfo::kPackedSize, 53},
        {"BasicGacha", BasicGacha::kPackedSize, 23},
        {"BasicCash", BasicCash::kPackedSize, 145},
        {"BasicMatchMakret", BasicMatchMakret::kPackedSize, 19},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected);
    }
}

TEST_F(GrowthLayoutTest, FieldsLieWhereTheLayoutTablesPutThem)
{
    const OffsetCase cases[] = {
        OFFSET_CASE(BasicItem, "id", 8),
        OFFSET_CASE(BasicItem, "level", 12),
        OFFSET_CASE(BasicItem, "favorite", 13),
        OFFSET_CASE(BasicItem, "fail_count", 14),
        OFFSET_CASE(BasicItem, "option_id", 16),
        OFFSET_CASE(BasicItem, "option_value", 36),
        OFFSET_CASE(BasicRecallInfo, "card_base_id", 4),
        OFFSET_CASE(BasicRecallInfo, "is_recalled", 8),
        OFFSET_CASE(BasicRecallInfo, "start_date", 9),
        OFFSET_CASE(BasicRecallInfo, "end_date", 29),
        OFFSET_CASE(BasicRecallInfo, "remain_time", 49),
        OFFSET_CASE(BasicSkinDetailInfo, "is_equip", 10),
        OFFSET_CASE(BasicEquipedSkinInfo, "special_open", 6),
        OFFSET_CASE(BasicGacha, "card_sid", 4),
        OFFSET_CASE(BasicGacha, "isnewcard", 12),
        OFFSET_CASE(BasicGacha, "iPOWplusCnt", 13),
        OFFSET_CASE(BasicGacha, "iSPDplusCnt", 19),
        OFFSET_CASE(BasicGacha, "iClover", 21),
        OFFSET_CASE(BasicCash, "price", 2),
        OFFSET_CASE(BasicCash, "stone", 6),
        OFFSET_CASE(BasicCash, "bonus", 10),
        OFFSET_CASE(BasicCash, "buff_cnt", 34),
        OFFSET_CASE(BasicCash, "card_id", 38),
        OFFSET_CASE(BasicCash, "card_cnt", 78),
        OFFSET_CASE(BasicCash, "card_box", 88),
        OFFSET_CASE(BasicCash, "card_box_count", 100),
        OFFSET_CASE(BasicCash, "item_box", 103),
        OFFSET_CASE(BasicCash, "item_box_count", 115),
        OFFSET_CASE(BasicCash, "st", 118),
        OFFSET_CASE(BasicCash, "bp_cnt", 130),
        OFFSET_CASE(BasicCash, "type", 134),
        OFFSET_CASE(BasicCash, "first_buy_box_id", 137),
        OFFSET_CASE(BasicCash, "chawonsuk", 141),
        OFFSET_CASE(BasicMatchMakret, "count", 8),
        OFFSET_CASE(BasicMatchMakret, "price_type", 9),
        OFFSET_CASE(BasicMatchMakret, "price", 10),
        OFFSET_CASE(BasicMatchMakret, "remain_count", 14),
        OFFSET_CASE(BasicMatchMakret, "remain_second", 15),
        OFFSET_CASE(SC_Enchant, "isnewcard", 18),
        OFFSET_CASE(SC_Enchant, "deleted_card_count", 27),
        OFFSET_CASE(SC_Evolution, "replaced_card", 91),
        OFFSET_CASE(SC_Evolution, "removed_card_count", 173),
        OFFSET_CASE(CS_UpdatePassive, "passive_lv", 18),
        OFFSET_CASE(CS_Item_Equip, "card_sid", 15),
        OFFSET_CASE(SC_Item_Sell, "sell_item_sid", 14),
        OFFSET_CASE(SC_Item_Option_Regrant, "remain_cost", 7),
        OFFSET_CASE(SC_SkinInfo, "special_skin_info", 12),
        OFFSET_CASE(SC_BuySkin, "cur_skin_info", 12),
        OFFSET_CASE(SC_RecallInfo, "count", 18),
        OFFSET_CASE(SC_RecallUpdate, "error_code", 37),
        OFFSET_CASE(SC_Gacha, "not_level5_count", 11),
        OFFSET_CASE(SC_Gacha, "info", 15),
        OFFSET_CASE(SC_Gacha_Page, "per_level_4", 34),
        OFFSET_CASE(SC_CashList, "remain_time", 38),
        OFFSET_CASE(SC_CashList, "package_remain_buy_cnt", 70),
        OFFSET_CASE(SC_CashList, "bonus_package_first_buy", 102),
        OFFSET_CASE(SC_CashList, "count", 103),
        OFFSET_CASE(SC_ShopMatch, "result", 10),
    };
    for (const OffsetCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        EXPECT_EQ(c.actual, c.offset);
    }
}

TEST_F(GrowthLayoutTest, AnEnchantReplysTailIsSkippedByItsFrameSize)
{
    // SC_Enchant with three consumed cards behind it, then SC_EnchantFail: the second frame starts
    // at the first frame's size, whatever the tail holds.
    FrameBuilder enchant(20);
    enchant.I64(0x0102030405060708).I32(0).U8(0).U16(1).U16(2).U16(3).U16(4).I32(3);
    for (int i = 0; i < 3; ++i)
        enchant.I64(0xAA00 + i);
    std::vector<uint8_t> stream = enchant.Finish();
    ASSERT_EQ(stream.size(), 31u + 24u);
    const std::vector<uint8_t> fail = FrameBuilder(21).I32(7).Finish();
    stream.insert(stream.end(), fail.begin(), fail.end());

    SC_Enchant* first = CNetConverter::ByteArrayToObject<SC_Enchant>(stream.data(), stream.size(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->enchanted_card, 0x0102030405060708);
    EXPECT_EQ(first->iSPDplusCnt, 4);
    EXPECT_EQ(first->deleted_card_count, 3);
    EXPECT_EQ(first->msgBase.size, 55);
    SC_EnchantFail* second =
        CNetConverter::ByteArrayToObject<SC_EnchantFail>(stream.data(), stream.size(), first->msgBase.size);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->what_the_fuck, 7);
}

TEST_F(GrowthLayoutTest, AStoneListsRecordsAreReadWholeAndNoFurtherThanTheFrame)
{
    FrameBuilder b(305);
    b.U8(1).I32(3);
    for (int i = 0; i < 3; ++i)
    {
        b.I64(100 + i).I32(700 + i).U8(static_cast<uint8_t>(5 + i)).U8(i == 1).U16(static_cast<uint16_t>(i));
        for (int32_t id : {5, 0, 7, 0, 0})
            b.I32(id);
        for (int32_t v : {50, 0, 70, 0, 0})
            b.I32(v + i);
    }
    // The size field stops the list inside the third record.
    const std::vector<uint8_t> frame = b.Finish(11 + 2 * 56 + 20);
    SC_Item_List* msg = ParseFrame<SC_Item_List>(frame);
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->login_send);
    std::vector<BasicItem> items;
    ForEachTailRecord<BasicItem>(*msg, frame.data(), frame.size(), msg->count,
                                 [&](const BasicItem& item) { items.push_back(item); });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].sid, 101);
    EXPECT_EQ(items[1].id, 701);
    EXPECT_EQ(items[1].level, 6);
    EXPECT_EQ(items[1].favorite, 1);
    EXPECT_EQ(items[1].fail_count, 1);
    EXPECT_EQ(items[1].option_id[2], 7);
    EXPECT_EQ(items[1].option_value[2], 71);
}
