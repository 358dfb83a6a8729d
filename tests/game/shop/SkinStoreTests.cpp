// The skin store and its skin list box on the builders' trees: the store lists the characters with
// skins and opens the special skins of the picked one; over the card detail the box chooses its
// tab from the skin info; purchases and equips patch the kept skin info, so that a tab change
// shows what the account now holds; the card detail's closing closes its skin list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/SkinListContent.h"
#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/SkinStoreMain.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardInfoPopupTree.h"
#include "tools/content/SkinStoreTree.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::eSkinType;

constexpr int32_t kFire = 50;
constexpr int32_t kWind = 30;
constexpr int32_t kNoRow = 40; // skins of a character the tables do not hold
constexpr int32_t kSkinA = 900;
constexpr int32_t kSkinB = 901;
// A special record's is_open: not offered, offered, owned.
constexpr uint8_t kClosed = 0;
constexpr uint8_t kOffered = 1;
constexpr uint8_t kOwned = 2;

std::vector<int32_t>& SkinInfos()
{
    static std::vector<int32_t> log;
    return log;
}
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_SKIN_INFO)
        SkinInfos().push_back(static_cast<game::CS_SkinInfo*>(m)->card_base_id);
    return true;
}
brask::String* Texts(brask::String* key)
{
    if (key != nullptr && key->ToUTF8() == "ui_ch_skin_market_title")
        return brask::String::New("Skin market");
    return key;
}

game::BasicSkinDetailInfo Detail(int32_t skinId, uint8_t open, uint8_t sale, uint8_t equip)
{
    game::BasicSkinDetailInfo d{};
    d.skin_id = skinId;
    d.remain_time = -1;
    d.is_open = open;
    d.is_sale = sale;
    d.is_equip = equip;
    return d;
}

game::SC_SkinInfo* Info(int32_t character, uint8_t basicOpen, uint8_t basicEquip, game::BasicSkinDetailInfo first)
{
    game::SC_SkinInfo* info = game::SC_SkinInfo::New();
    info->card_base_id = character;
    info->basic_skin_open = basicOpen;
    info->basic_skin_equip = basicEquip;
    info->special_skin_info[0] = first;
    info->special_skin_info[1] = Detail(kSkinB, kOffered, 1, 0);
    info->special_skin_info[2] = Detail(0, 0, 0, 0);
    return info;
}

class SkinStore : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        // The design-data manager installs its own (empty) tables when first asked; this world's
        // rows go back in over them, and its skin lists are built from them.
        game::DBManager::ResetForTests();
        game::DBManager::get_Instance()->GetText(brask::String::New("ui_ch_skin_market_title"));
        Row(kFire, game::eChElement::fire);
        Row(kWind, game::eChElement::wind);
        rows->AddSkin(kSkinA, kFire, 5, 2);
        rows->AddSkin(kSkinB, kFire, 3, 1);
        rows->AddSkin(902, kNoRow, 1, 1);
        rows->AddSkin(903, kWind, 1, 1);
        rows->Install();
        // The store lists the characters of the data-table manager's skins.
        game::DBManager* db = game::DBManager::get_Instance();
        for (int32_t id : {kSkinA, kSkinB, 902, 903})
            db->get_CharacterSkins()->set_Item(id, game::TableHolders::GetCharacterSkin(id));
        db->BuildCharacterSkinListByBaseID();
        game::services::SetTextLookup(&Texts);
        SkinInfos().clear();
        game::ServerLink::Install([] { return true; }, &Record);
        cardlisttest::GiveButtonsColliders(maker);
        testsupport::NewMsgBoxManager(maker);
        root = NewObject("Root");
        store = content::skinstore::SkinStoreTree(maker, root.Get());
        // The selection box's filters start as the scene's do, the one for all elements checked.
        auto* filters = store->m_MsgBoxSelectItem->GetComponentsInChildren<zunda::UICheckbox>(true);
        for (uintptr_t i = 0; i < filters->Length(); ++i)
            (*filters)[i]->Start();
        detail = content::cardtree::CardInfoPopupTree(maker, root.Get());
        // A second box, as the card detail holds its own.
        detailBox = content::skintree::SkinListBoxTree(maker, root.Get());
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::services::SetTextLookup(nullptr);
        game::CharSkinManager::get_Instance()->RegWaitMsgBox(nullptr);
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        game::DBManager::ResetForTests();
        CardListWorld::TearDown();
    }
    // The tabs start as the scene's do once the box shows (the frame after it is activated).
    static void StartTabs(game::MsgBoxSkinList* box)
    {
        for (zunda::UICheckbox* tab : {box->m_BasicSkinRadioBtn.Get(), box->m_SpecialSkinRadioBtn.Get()})
            if (!tab->get_isStarted() && tab->get_enabled() && tab->get_gameObject()->get_activeInHierarchy())
                tab->Start();
    }
    static void Reply(game::MsgBoxSkinList* box, game::SC_SkinInfo* info)
    {
        game::CharSkinManager::get_Instance()->OnRcvSkinInfo(*info);
        StartTabs(box);
    }
    static game::SkinListContent* Entry(game::MsgBoxSkinList* box, int i)
    {
        return (*box->m_ContentList)[static_cast<uintptr_t>(i)].Get();
    }
    // Which texts entry i shows: "special", "basic" or "none".
    static std::string Shows(game::MsgBoxSkinList* box, int i)
    {
        game::SkinListContent* e = Entry(box, i);
        if (Shown(e->m_SpecialTextsObj.Get()))
            return "special";
        return Shown(e->m_BasicTextsObj.Get()) ? "basic" : "none";
    }

    testsupport::RuntimeBoxMaker maker;
    brask::Ref<KestoEngine::GameObject> root;
    brask::Ref<game::SkinStoreMain> store;
    brask::Ref<game::CardInfoPopup> detail;
    brask::Ref<game::MsgBoxSkinList> detailBox;
};

TEST_F(SkinStore, TheStoreListsTheCharactersWithSkinsOnceAndSellsThePickedOnesSpecialSkins)
{
    store->Open();
    game::MsgBoxSelectItem* select = store->m_MsgBoxSelectItem.Get();
    ASSERT_TRUE(Shown(select->get_gameObject()));
    EXPECT_EQ(Text(select->m_TitleNameLabel.Get()), "Skin market");
    // By base id; the skins of a character without a row are left out.
    ASSERT_EQ(store->m_DataList->get_Count(), 2);
    struct Listed
    {
        int32_t id;
        game::eChElement element;
    };
    const Listed expected[] = {{kWind, game::eChElement::wind}, {kFire, game::eChElement::fire}};
    for (int i = 0; i < 2; ++i)
    {
        game::Select* record = store->m_DataList->get_Item(i).Get();
        EXPECT_EQ(record->get_Sl_goods_id(), expected[i].id);
        EXPECT_EQ(record->get_Sl_category_type(), game::eSlCategoryType::character);
        EXPECT_EQ(record->get_Sl_sub_category_Enum(), expected[i].element);
    }
    store->Open();
    EXPECT_EQ(store->m_DataList->get_Count(), 2) << "the list is made once per loaded store";

    // Picking the fire character asks for its skins; the box waits hidden for them.
    game::VipStoreSelectItem* cell = select->m_Items->get_Item(1).Get();
    ASSERT_NE(cell->get_Data(), nullptr);
    ASSERT_EQ(cell->get_Data()->get_Sl_goods_id(), kFire);
    select->OnClickItem(cell->get_gameObject());
    game::MsgBoxSkinList* box = store->m_MsgBosSkinList.Get();
    EXPECT_EQ(SkinInfos(), std::vector<int32_t>{kFire});
    EXPECT_FALSE(Shown(box->get_gameObject()));

    // Even with the first special skin offered and on sale, the store shows only the special tab.
    Reply(box, Info(kFire, 1, 1, Detail(kSkinA, kOffered, 1, 0)));
    EXPECT_TRUE(Shown(box->get_gameObject()));
    EXPECT_TRUE(Shown(box->m_BackBg.Get()));
    EXPECT_TRUE(Shown(box->m_ContentsObj.Get()));
    EXPECT_FALSE(Shown(box->m_BasicSkinRadioBtn->get_gameObject()));
    EXPECT_TRUE(Shown(box->m_SpecialSkinRadioBtnActiveObj.Get()));
    zunda::UICheckbox* special = box->m_SpecialSkinRadioBtn.Get();
    EXPECT_FALSE(special->get_enabled()) << "the special tab does not react";
    EXPECT_FALSE(special->get_gameObject()->GetComponent<KestoEngine::Collider>()->get_enabled());
    brask::String* check = special->checkSprite->get_spriteName();
    EXPECT_TRUE(check == nullptr || check->ToUTF8().empty()) << "its check sprite is cleared";
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shows(box, i), i < 2 ? "special" : "none");
    }
    EXPECT_EQ(Entry(box, 0)->m_SkinID, kSkinA);
    EXPECT_EQ(Entry(box, 1)->m_SkinID, kSkinB);
}

TEST_F(SkinStore, OverTheCardDetailTheBoxOpensOnTheSpecialTabOnlyForAnOwnedSkinOnSale)
{
    struct Case
    {
        const char* name;
        game::BasicSkinDetailInfo first;
        bool special;
    };
    const Case cases[] = {
        {"owned and on sale", Detail(kSkinA, kOwned, 1, 0), true},
        {"owned, off sale", Detail(kSkinA, kOwned, 0, 0), false},
        {"on sale, not open", Detail(kSkinA, kClosed, 1, 0), false},
        {"no skin in the first place", Detail(0, kOwned, 1, 0), false},
        {"offered and on sale, after the basic tab", Detail(kSkinA, kOffered, 1, 0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        detailBox->Open(kFire, detail.Get());
        EXPECT_FALSE(Shown(detailBox->m_BackBg.Get()));
        EXPECT_TRUE(Shown(detailBox->m_BasicSkinRadioBtn->get_gameObject()));
        Reply(detailBox.Get(), Info(kFire, 1, 1, c.first));
        EXPECT_TRUE(Shown(detailBox->get_gameObject()));
        EXPECT_EQ(Shown(detailBox->m_SpecialSkinRadioBtnActiveObj.Get()), c.special);
        EXPECT_EQ(Shown(detailBox->m_BasicSkinRadioBtnActiveObj.Get()), !c.special);
        EXPECT_EQ(Shows(detailBox.Get(), 0), c.special ? "special" : "basic");
        detailBox->OnClickCloseBtn();
        EXPECT_FALSE(Shown(detailBox->get_gameObject()));
    }
}

TEST_F(SkinStore, PurchasesAndEquipsPatchTheKeptInfoSoThatATabChangeShowsWhatIsHeld)
{
    detailBox->Open(kFire, detail.Get());
    // Basic skin 1 owned and worn; the first special skin owned, off sale: the basic tab.
    Reply(detailBox.Get(), Info(kFire, 1, 1, Detail(kSkinA, kOwned, 0, 0)));
    game::SkinListContent* first = Entry(detailBox.Get(), 0);
    ASSERT_EQ(Shows(detailBox.Get(), 0), "basic");
    EXPECT_TRUE(Shown(first->m_OwnObj.Get()));
    EXPECT_TRUE(first->get_IsSelected()) << "basic skin 1 is worn";

    game::ReplyOutcomes out;
    game::SC_BuySkin* bought = game::SC_BuySkin::New();
    bought->card_base_id = kFire;
    bought->new_skin_index = 1;
    bought->cur_skin_info = Detail(kSkinB, kOwned, 1, 0);
    // On the basic tab a purchase reply patches nothing.
    game::CharSkinManager::get_Instance()->RegWaitMsgBox(detailBox->get_WaitBox());
    game::CharSkinManager::get_Instance()->OnRecvBuySkin(*bought, out);
    EXPECT_EQ(detailBox->m_SkinInfo->special_skin_info[1].is_open, kOffered);

    detailBox->m_SpecialSkinRadioBtn->set_isChecked(true);
    ASSERT_EQ(Shows(detailBox.Get(), 1), "special");
    game::SkinListContent* second = Entry(detailBox.Get(), 1);
    EXPECT_TRUE(Shown(second->m_NotOwnObj.Get()));
    // Refused: the list stays as it was.
    bought->error_code = 3;
    game::CharSkinManager::get_Instance()->RegWaitMsgBox(detailBox->get_WaitBox());
    game::CharSkinManager::get_Instance()->OnRecvBuySkin(*bought, out);
    EXPECT_TRUE(Shown(second->m_NotOwnObj.Get()));
    EXPECT_EQ(detailBox->m_SkinInfo->special_skin_info[1].is_open, kOffered);
    // Bought: the record is replaced and only its entry redrawn.
    bought->error_code = 0;
    first->m_SpecialNameLabel->set_text(brask::String::New("untouched"));
    game::CharSkinManager::get_Instance()->RegWaitMsgBox(detailBox->get_WaitBox());
    game::CharSkinManager::get_Instance()->OnRecvBuySkin(*bought, out);
    EXPECT_EQ(detailBox->m_SkinInfo->special_skin_info[1].is_open, kOwned);
    EXPECT_TRUE(Shown(second->m_OwnObj.Get()));
    EXPECT_EQ(Text(first->m_SpecialNameLabel.Get()), "untouched");

    // Wearing special skin 2 moves the worn marks of the kept info, basic skin off.
    game::SC_EquipSkin* equip = game::SC_EquipSkin::New();
    equip->card_base_id = kFire;
    equip->skin_type = static_cast<uint8_t>(eSkinType::BASIC);
    equip->equip_type = 2;
    game::CharSkinManager::get_Instance()->OnRecvEquipSkin(*equip, out);
    equip->skin_type = static_cast<uint8_t>(eSkinType::SPECIAL);
    equip->equiped_skin_index = 1;
    equip->equip_type = 1;
    game::CharSkinManager::get_Instance()->RegWaitMsgBox(detailBox->get_WaitBox());
    game::CharSkinManager::get_Instance()->OnRecvEquipSkin(*equip, out);
    EXPECT_EQ(detailBox->m_SkinInfo->basic_skin_equip, 0);
    EXPECT_EQ(detailBox->m_SkinInfo->special_skin_info[0].is_equip, 0);
    EXPECT_EQ(detailBox->m_SkinInfo->special_skin_info[1].is_equip, 1);

    // Back on the basic tab, basic skin 1 is no longer worn.
    detailBox->m_BasicSkinRadioBtn->set_isChecked(true);
    ASSERT_EQ(Shows(detailBox.Get(), 0), "basic");
    EXPECT_FALSE(first->get_IsSelected());
}

TEST_F(SkinStore, ClosingTheCardDetailClosesItsSkinList)
{
    detail->m_MsgBoxSkinList = detailBox.Get();
    detail->get_gameObject()->SetActive(true);
    detailBox->Open(kFire, detail.Get());
    Reply(detailBox.Get(), Info(kFire, 1, 1, Detail(0, 0, 0, 0)));
    ASSERT_TRUE(detailBox->get_gameObject()->get_activeSelf());
    detail->Close();
    EXPECT_FALSE(detailBox->get_gameObject()->get_activeSelf());
}
} // namespace
