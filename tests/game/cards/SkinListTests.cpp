// The skin list box and its entries on the builders' prefab made of live objects: the states of a
// special skin, a limited sale's remaining time and its end, the select check box equipping and
// taking off skins (what reaches the connection, which box waits), the box forgotten by the skin
// store when it goes; and the card detail's side: the skin button opening the box, the preview of
// a pressed entry, the voice button raised over the box, the specialization button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/ServerLink.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardInfoPopupTree.h"
#include "tools/content/SkillViewTree.h"
#include "tools/content/SkinListTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"

// A named namespace: the program builds its sources as one unit beside the formation tests.
namespace skinlisttest
{
using KestoEngine::GameObject;

constexpr int32_t kChar = 50;
constexpr int32_t kSkin = 900;
constexpr int32_t kDay = 24 * 3600;
// One tick of a DateTime is 100 nanoseconds, which makes ten million to the second.
constexpr int64_t kTicksPerSecond = 10000000;
// Noon on 10 December 2026, inside the sale the fixture sets up from 1 to 31 December. It is set
// before gNowTicks because variables in one source are initialised in the order they are defined.
const int64_t kNowTicks = System::DateTime::New(2026, 12, 10, 12, 0, 0).m_Ticks;
int64_t gNowTicks = kNowTicks;
// The clock the date functions read during these tests. Time stands still until a test moves
// gNowTicks.
int64_t Now()
{
    return gNowTicks;
}

using cardlisttest::Shown;
using cardlisttest::Text;

// The time texts read "{0} days" and so on; every other key reads as itself.
brask::String* Texts(brask::String* key)
{
    // A null key is compared as empty text and then returned as it came, so a label without a key
    // gets null back.
    const std::string k = key != nullptr ? key->ToUTF8() : "";
    if (k == "ui_crystal_bonusp_content_1")
        return brask::String::New("{0} days");
    if (k == "ui_crystal_bonusp_content_2")
        return brask::String::New("{0} hours");
    if (k == "ui_crystal_bonusp_content_3")
        return brask::String::New("{0} min");
    if (k == "ui_ch_skin_info")
        return brask::String::New("{0} crystals and {1} stones");
    return key;
}

// One equip request as plain values. In the tests below, type 2 goes with a special skin,
// equipType 1 puts it on and equipType 2 takes it off.
struct Equip
{
    int32_t character;
    int index, type, equipType;
    bool operator==(const Equip&) const = default;
};
std::vector<Equip>& Equips()
{
    static std::vector<Equip> log;
    return log;
}
// Each pair is the character and then the skin, in the order the message fields are copied.
std::vector<std::pair<int32_t, int32_t>>& Purchases()
{
    static std::vector<std::pair<int32_t, int32_t>> log;
    return log;
}
std::vector<int32_t>& SkinInfos()
{
    static std::vector<int32_t> log;
    return log;
}

// Sorts the three kinds of message the tests ask about into their logs and answers true to
// everything, so the sender takes each message as sent.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_EQUIP_SKIN)
    {
        auto* msg = static_cast<game::CS_EquipSkin*>(m);
        Equips().push_back({msg->card_base_id, msg->skin_index, msg->skin_type, msg->equip_type});
    }
    else if (m->msgBase.msg == game::MSG_COMMAND::CS_BUY_SKIN)
    {
        auto* msg = static_cast<game::CS_BuySkin*>(m);
        Purchases().emplace_back(msg->card_base_id, msg->skin_id);
    }
    else if (m->msgBase.msg == game::MSG_COMMAND::CS_SKIN_INFO)
        SkinInfos().push_back(static_cast<game::CS_SkinInfo*>(m)->card_base_id);
    return true;
}

game::BasicSkinDetailInfo Detail(int32_t skinId, int32_t remain, uint8_t open, uint8_t sale, uint8_t equip)
{
    // The braces set all fields to zero first, so anything not named here is zero and not left
    // over. In the cases below, a remaining time of -1 means no end, and the open value 2 marks an
    // owned skin where 1 marks one not yet bought.
    game::BasicSkinDetailInfo d{};
    d.skin_id = skinId;
    d.remain_time = remain;
    d.is_open = open;
    d.is_sale = sale;
    d.is_equip = equip;
    return d;
}

// Fixture with one character, one special skin and both views, the skin box and the card detail,
// under a common root. The clock, the text lookup and the connection are replaced for the time of
// each test.
class SkinList : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        // The limited sale test moves the clock, so every test has to set it back before it
        // begins.
        gNowTicks = kNowTicks;
        System::SetDateTimeNowSource(&Now);
        game::services::SetTextLookup(&Texts);
        Equips().clear();
        Purchases().clear();
        SkinInfos().clear();
        game::ServerLink::Install([] { return true; }, &Record);
        cardlisttest::GiveButtonsColliders(maker);
        // The character comes before its skin, which names it as its owner.
        Row(kChar, game::eChElement::fire);
        // A 30-day sale.
        game::CharacterSkin* skin = rows->AddSkin(kSkin, kChar, 5, 2);
        skin->set_skinClass(0);
        // The two prices: 300 in crystals and 7 in dimension stones, the figures the labels and
        // the purchase cases repeat.
        skin->set_Eb_Value1(300);
        skin->set_Eb_Value2(7);
        skin->set_package_start_day(brask::String::New("20261201"));
        // From the 1st to the 31st is 30 days, the length the progress bar measures the remaining
        // time against.
        skin->set_package_end_day(brask::String::New("20261231"));
        root = NewObject("Root");
        box = content::skintree::SkinListBoxTree(maker, root.Get());
        detail = content::cardtree::CardInfoPopupTree(maker, root.Get());
        // A copy of the screen functions as they were. The preview fixture replaces some of them
        // after this SetUp has run, and TearDown puts the copy back.
        saved = game::CardScreens();
    }
    void TearDown() override
    {
        game::CardScreens() = saved;
        game::ServerLink::Install(nullptr, nullptr);
        game::services::SetTextLookup(nullptr);
        // The sources are taken away again so that later tests in the same program see neither
        // this clock nor these texts.
        System::SetDateTimeNowSource(nullptr);
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        CardListWorld::TearDown();
    }
    game::SkinListContent* Entry(int i) { return (*box->m_ContentList)[static_cast<uintptr_t>(i)].Get(); }
    // The entries serve both tabs: on the special tab entry i shows special record i.
    game::SkinListContent* Special(int i) { return Entry(i); }
    // The box as the card detail opens it: the entries numbered, the skins asked for.
    void OpenFromDetail() { box->Open(kChar, detail); }

    testsupport::RuntimeBoxMaker maker;
    brask::Ref<GameObject> root;
    brask::Ref<game::MsgBoxSkinList> box;
    brask::Ref<game::CardInfoPopup> detail;
    game::CardScreenServices saved;
};

TEST_F(SkinList, ASpecialSkinShowsWhatItsRecordAndTheBoxAllow)
{
    struct Case
    {
        const char* name;
        game::BasicSkinDetailInfo info;
        bool fromDetail;
        bool notExist, own, notOwn, select, purchase, purchaseEnabled;
        const char* buttonText;
        float textsY;
    };
    // The sale flag outranks ownership: the skin that is owned but off sale looks the same as no
    // skin at all. An owned skin gets its check box only when shown from the detail; elsewhere it
    // shows a disabled button that says it is owned.
    const Case cases[] = {
        {"owned, shown from the detail", Detail(kSkin, -1, 2, 1, 1), true, false, true, false, true, false, true,
         "ui_cashshop_buy_button", game::SkinListContent::SpecialTextsSelectableY},
        {"owned, shown elsewhere", Detail(kSkin, -1, 2, 1, 0), false, false, true, false, false, true, false,
         "ui_ch_skin_own", game::SkinListContent::SpecialTextsDefaultY},
        {"owned but off sale", Detail(kSkin, -1, 2, 0, 1), true, true, false, false, false, false, true,
         "ui_cashshop_buy_button", game::SkinListContent::SpecialTextsDefaultY},
        {"no skin", Detail(0, -1, 1, 1, 0), true, true, false, false, false, false, true, "ui_cashshop_buy_button",
         game::SkinListContent::SpecialTextsDefaultY},
        {"not owned, no end", Detail(kSkin, -1, 1, 1, 0), true, false, false, true, false, true, true,
         "ui_cashshop_buy_button", game::SkinListContent::SpecialTextsDefaultY},
    };
    // One entry runs through all the rows, so each row must also undo what the row before it
    // switched on.
    game::SkinListContent* entry = Special(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        entry->SetSpecialSkin(kChar, c.info, c.fromDetail ? detail.Get() : nullptr);
        EXPECT_TRUE(Shown(entry->get_gameObject()));
        EXPECT_EQ(Shown(entry->m_NotExistObj.Get()), c.notExist);
        EXPECT_EQ(Shown(entry->m_OwnObj.Get()), c.own);
        EXPECT_EQ(Shown(entry->m_NotOwnObj.Get()), c.notOwn);
        EXPECT_EQ(Shown(entry->m_SelectObj.Get()), c.select);
        EXPECT_EQ(Shown(entry->m_PurchaseObj.Get()), c.purchase);
        EXPECT_EQ(entry->m_PurchaseBtn->get_isEnabled(), c.purchaseEnabled);
        EXPECT_EQ(Text(entry->m_PurchaseBtnLabel.Get()), c.buttonText);
        // A disabled purchase dims the whole panel to 0.3 and does not stop at the button.
        EXPECT_FLOAT_EQ(entry->m_PurchasePanel->get_alpha(), c.purchaseEnabled ? 1.0f : 0.3f);
        EXPECT_FLOAT_EQ(entry->m_SpecialTextsObj->get_transform()->get_localPosition().y, c.textsY);
        // The remaining time is -1 in every row, so the limited sale part has to stay hidden
        // throughout.
        EXPECT_FALSE(Shown(entry->m_LimitedObj.Get()));
        // Without a skin on show there are no prices to check, so those rows skip the texts.
        if (!c.notExist)
        {
            EXPECT_TRUE(Shown(entry->m_SpecialTextsObj.Get()));
            EXPECT_EQ(Text(entry->m_CrystalLabel.Get()), "300");
            EXPECT_EQ(Text(entry->m_DimensionStoneLabel.Get()), "7");
        }
    }
    // The equipped mark of the first case is the check mark.
    entry->SetSpecialSkin(kChar, Detail(kSkin, -1, 2, 1, 1), detail.Get());
    EXPECT_TRUE(entry->get_IsSelected());
}

TEST_F(SkinList, ALimitedSaleShowsTheTimeLeftInItsLargestUnitUntilItEnds)
{
    struct Case
    {
        const char* name;
        int32_t remain;
        const char* text;
    };
    // The text drops everything below its largest unit: 1 day and 3 hours reads as 1 day, and 3
    // hours and 20 minutes as 3 hours.
    const Case cases[] = {
        {"1 day 3 hours", kDay + 3 * 3600, "1 days"},
        {"3 hours 20 minutes", 3 * 3600 + 20 * 60, "3 hours"},
        {"40 minutes", 40 * 60, "40 min"},
    };
    game::SkinListContent* entry = Special(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        entry->SetSpecialSkin(kChar, Detail(kSkin, c.remain, 1, 1, 0), nullptr);
        EXPECT_TRUE(Shown(entry->m_LimitedObj.Get()));
        EXPECT_FALSE(Shown(entry->m_FinishedObj.Get()));
        EXPECT_EQ(Text(entry->m_RemainTimeLabel.Get()), c.text);
        // The bar shows the part of the 30 days already gone. For 1 day 3 hours that is 1 - 97200
        // / 2592000 = 0.9625.
        EXPECT_NEAR(entry->m_RemainTimeProgressBar->get_sliderValue(), 1.0f - c.remain / (30.0f * kDay), 1e-4f);
        EXPECT_TRUE(entry->m_PurchaseBtn->get_isEnabled());
    }

    // The 40 minutes pass while the entry is shown.
    gNowTicks += (40 * 60 + 1) * kTicksPerSecond;
    // Returns true once the sale is over, and switches the entry to its finished state in the same
    // call.
    EXPECT_TRUE(entry->UpdateEndTime());
    EXPECT_FALSE(Shown(entry->m_LimitedObj.Get()));
    EXPECT_TRUE(Shown(entry->m_FinishedObj.Get()));
    EXPECT_FALSE(entry->m_PurchaseBtn->get_isEnabled());
    EXPECT_EQ(Text(entry->m_PurchaseBtnLabel.Get()), "ui_inapp_break_purchase_title");
    // One second past the end the remaining time would be negative, so the text has to stop at 0.
    EXPECT_EQ(Text(entry->m_RemainTimeLabel.Get()), "0 min") << "never below 0";

    // Already ended when set: the ended state at once; a reused entry starts on sale again.
    entry->SetSpecialSkin(kChar, Detail(kSkin, 0, 1, 1, 0), nullptr);
    // A remaining time of 0 is a sale that has ended, unlike -1, which is a sale without an end.
    EXPECT_TRUE(Shown(entry->m_FinishedObj.Get()));
    EXPECT_FLOAT_EQ(entry->m_PurchasePanel->get_alpha(), 0.3f);
    entry->SetSpecialSkin(kChar, Detail(kSkin, 3600, 1, 1, 0), nullptr);
    // The finished mark, the dimmed panel and the button text from the ended sale all have to go
    // when the entry is filled again.
    EXPECT_FALSE(Shown(entry->m_FinishedObj.Get()));
    EXPECT_TRUE(entry->m_PurchaseBtn->get_isEnabled());
    EXPECT_EQ(Text(entry->m_PurchaseBtnLabel.Get()), "ui_cashshop_buy_button");

    // A sale without dates has no length: it still ends when its time is up.
    game::TableHolders::GetCharacterSkin(kSkin)->set_package_start_day(brask::String::New("0"));
    entry->SetSpecialSkin(kChar, Detail(kSkin, 60, 1, 1, 0), nullptr);
    EXPECT_FALSE(Shown(entry->m_FinishedObj.Get()));
    // Added to the current time, not to the starting time: the clock has already moved on in this
    // test, and the 60 seconds count from the moment the entry was filled.
    gNowTicks += 61 * kTicksPerSecond;
    EXPECT_TRUE(entry->UpdateEndTime());
}

TEST_F(SkinList, TheCheckBoxTakesOffTheWornSkinOrMovesTheMarkAndTheBoxWaitsForTheReply)
{
    OpenFromDetail();
    // Opening the box asks for the character's skins, so the request is logged before a reply
    // exists.
    EXPECT_EQ(SkinInfos(), std::vector<int32_t>{kChar});
    game::SC_SkinInfo* info = game::SC_SkinInfo::New();
    info->card_base_id = kChar;
    info->basic_skin_open = 1;
    info->basic_skin_equip = 1;
    // The first record is owned and on sale but not worn; the other two have skin id 0 and
    // therefore show as no skin.
    info->special_skin_info[0] = Detail(kSkin, -1, 2, 1, 0);
    info->special_skin_info[1] = Detail(0, -1, 0, 0, 0);
    info->special_skin_info[2] = Detail(0, -1, 0, 0, 0);
    // Hands the reply to the skin manager, which passes it on to the box that is waiting.
    game::CharSkinManager::get_Instance()->OnRcvSkinInfo(*info);
    // The tabs start with the shown box; the owned special skin on sale opens the special tab.
    box->m_BasicSkinRadioBtn->Start();
    box->m_SpecialSkinRadioBtn->Start();
    ASSERT_TRUE(Shown(box->m_SpecialSkinRadioBtnActiveObj.Get()));
    EXPECT_TRUE(Shown(Special(0)->m_SelectObj.Get()));
    EXPECT_FALSE(Special(0)->get_IsSelected());
    EXPECT_TRUE(Shown(Special(1)->m_NotExistObj.Get()));

    Special(0)->OnClickSelect();
    // The request names the skin by its place, 0, and not by its skin id.
    EXPECT_EQ(Equips().back(), (Equip{kChar, 0, 2, 1})) << "equip special skin 0";
    // The mark moves as soon as the request is sent, without waiting for a reply.
    EXPECT_TRUE(Special(0)->get_IsSelected());
    // After the request the manager waits on the small wait box and no longer on the list box.
    EXPECT_EQ(game::CharSkinManager::get_Instance()->WaitMsgBox(), box->get_WaitBox());
    EXPECT_TRUE(box->get_WaitBox()->FromCardInfoPopup);

    Special(0)->OnClickSelect();
    // The same tap now means the opposite because the entry is marked: the place and the type are
    // unchanged and only the last value goes from 1 to 2.
    EXPECT_EQ(Equips().back(), (Equip{kChar, 0, 2, 2})) << "the worn skin is taken off";
    EXPECT_FALSE(Special(0)->get_IsSelected());
    EXPECT_EQ(Equips().size(), 2u);

    // Not shown from the detail: the check box sends nothing.
    Special(0)->m_CardInfoPopup = nullptr;
    Special(0)->OnClickSelect();
    // The count is compared because the last entry alone would look the same if a second, equal
    // request had been sent.
    EXPECT_EQ(Equips().size(), 2u);
}

TEST_F(SkinList, APurchaseOpensTheBuyBoxForASpecialSkinOnly)
{
    OpenFromDetail();
    // Filled as a basic skin first. The purchase handler then has no special skin to offer, and
    // the buy box must stay closed.
    Entry(0)->SetBasicSkin(kChar, true, false, detail.Get());
    Entry(0)->OnClickPurchase();
    EXPECT_FALSE(Shown(box->m_MsgBoxBuy->get_gameObject()));
    // The same entry on the special tab.
    Special(0)->SetSpecialSkin(kChar, Detail(kSkin, -1, 1, 1, 0), detail.Get());
    Special(0)->OnClickPurchase();
    EXPECT_TRUE(Shown(box->m_MsgBoxBuy->get_gameObject()));
    // The buy box learns what to buy from the entry, and its parent is the list box it was opened
    // from.
    EXPECT_EQ(box->m_MsgBoxBuy->m_SkinID, kSkin);
    EXPECT_EQ(box->m_MsgBoxBuy->m_CharBaseID, kChar);
    EXPECT_EQ(box->m_MsgBoxBuy->m_ParentMsgBox.Get(), box.Get());
}

TEST_F(SkinList, ThePurchaseShowsBothPricesAndChecksTheCrystalsFirstThenTheStones)
{
    struct Case
    {
        const char* name;
        int64_t crystals;
        int32_t stones;
        bool crystalNotice;
        bool stoneNotice;
        bool sent;
    };
    // The prices are 300 and 7, so the first two rows miss by exactly one, and the last shows that
    // holding just the price is enough. With both short, only the crystal notice appears.
    const Case cases[] = {
        {"both short: the crystals are told", 299, 6, true, false, false},
        {"only the stones short", 300, 6, false, true, false},
        {"exactly both prices", 300, 7, false, false, true},
    };
    OpenFromDetail();
    Special(0)->SetSpecialSkin(kChar, Detail(kSkin, -1, 0, 1, 0), detail.Get());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Purchases().clear();
        // The notice box is shared by all the rows, so it is hidden here or the notice from one
        // row would count for the next.
        box->m_MsgBoxNotice->get_gameObject()->SetActive(false);
        game::PlayerState::Instance().assets.set_Cash(c.crystals);
        game::PlayerState::Instance().assets.set_DimensionStone(c.stones);
        Special(0)->OnClickPurchase();
        ASSERT_TRUE(Shown(box->m_MsgBoxBuy->get_gameObject()));
        // Both prices go into the one text, crystals in the first place and stones in the second.
        EXPECT_EQ(Text(box->m_MsgBoxBuy->m_DescLabel.Get()), "300 crystals and 7 stones");
        // The check of what the player holds comes with the yes button, so the buy box opens even
        // for a player who cannot pay.
        box->m_MsgBoxBuy->OnClickYesBtn();
        EXPECT_EQ(Shown(box->m_MsgBoxNotice->get_gameObject()), c.crystalNotice || c.stoneNotice);
        if (c.crystalNotice || c.stoneNotice)
        {
            // The same notice box serves both shortages and tells them apart by its icon.
            EXPECT_EQ(Shown(box->m_MsgBoxNotice->m_CrystalIconObj.Get()), c.crystalNotice);
            EXPECT_EQ(Shown(box->m_MsgBoxNotice->m_DimensionStoneObj.Get()), c.stoneNotice);
        }
        EXPECT_EQ(Purchases().size(), c.sent ? 1u : 0u);
        // The count above does not stop the test when it fails, so the first purchase is read only
        // in the row that sent one.
        if (c.sent)
        {
            EXPECT_EQ(Purchases()[0], std::make_pair(kChar, kSkin));
        }
    }
}

TEST_F(SkinList, ABoxThatGoesWhileWaitingIsForgottenAndTheReplyReachesNothing)
{
    // A single reply is reused throughout; everything but the character keeps its initial value.
    game::SC_SkinInfo* info = game::SC_SkinInfo::New();
    info->card_base_id = kChar;
    // Gone while waiting, hidden (never shown, so without OnDestroy) or shown.
    for (bool shown : {false, true})
    {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        brask::Ref<game::MsgBoxSkinList> going = content::skintree::SkinListBoxTree(maker, root.Get());
        if (shown)
            going->get_gameObject()->SetActive(true);
        going->Open(kChar, detail.Get());
        // The box has to be waiting before it is destroyed, or the rest of the case would prove
        // nothing.
        ASSERT_NE(game::CharSkinManager::get_Instance()->WaitMsgBox(), nullptr);
        KestoEngine::Object::DestroyImmediate(going->get_gameObject(), false);
        // Only a box that was shown receives OnDestroy and can sign itself off. For the hidden one
        // the test asks no more than that the reply below does no harm.
        if (shown)
        {
            EXPECT_EQ(game::CharSkinManager::get_Instance()->WaitMsgBox(), nullptr);
        }
        game::CharSkinManager::get_Instance()->OnRcvSkinInfo(*info);
    }
    // The next box to open gets the next reply.
    OpenFromDetail();
    // Proves that the lost boxes did not block the manager: the new box gets its reply and
    // appears.
    game::CharSkinManager::get_Instance()->OnRcvSkinInfo(*info);
    EXPECT_TRUE(Shown(box->get_gameObject()));
}

// Adds a held card to the skin fixture and replaces the drawing of the full-size card with a log.
// The last entry in the log counts as the card on view.
class SkinPreview : public SkinList
{
protected:
    void SetUp() override
    {
        SkinList::SetUp();
        Shows().clear();
        // The functions capture nothing and reach the log through the static Shows, so they do not
        // depend on a particular fixture object.
        game::CardScreens().showFullSizeCard = [](KestoEngine::ZedaDurerurod*, game::InvenCard* card, bool) {
            Shows().push_back(card);
        };
        game::CardScreens().shownFullSizeCard = [](KestoEngine::ZedaDurerurod*) -> game::InvenCard* {
            return Shows().empty() ? nullptr : Shows().back();
        };
        card = Held(7, kChar, 12);
        card->set_CardOwner(game::eINVENCARD_OWN::NONE);
        card->set_EquipSpecialSkinIdx(1);
        detail->m_Card = card;
        // The detail starts with its own card on view, so the log has one entry before a test does
        // anything.
        Shows().push_back(card);
    }
    static std::vector<game::InvenCard*>& Shows()
    {
        static std::vector<game::InvenCard*> log;
        return log;
    }
    // Builds the card a pressed entry hands over. The two skin places are what a test varies; the
    // level shown in the preview comes from the detail's card.
    game::InvenCard* Preview(uint8_t basic, uint8_t special)
    {
        game::InvenCard* c = game::InvenCard::New(0, kChar, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, true);
        c->set_CardOwner(game::eINVENCARD_OWN::NONE);
        c->set_EquipBasicSkinIdx(basic);
        c->set_EquipSpecialSkinIdx(special);
        return c;
    }
    game::InvenCard* card = nullptr;
};

TEST_F(SkinPreview, APressedEntryShowsItsSkinOnTheCardUnlessShownAndTheReleaseShowsTheCard)
{
    // The held card already wears special skin 1, so the preview would change nothing and no new
    // drawing is logged.
    detail->OnPressSkinPreview(Preview(0, 1));
    EXPECT_EQ(Shows().size(), 1u) << "the skin already shown is not drawn again";
    detail->OnPressSkinPreview(Preview(2, 0));
    ASSERT_EQ(Shows().size(), 2u);
    game::InvenCard* shown = Shows().back();
    // The preview is a separate card object, so the held card keeps its own skins. Level 12 comes
    // from the held card, and basic skin 2 and special skin 0 from the pressed entry.
    EXPECT_NE(shown, card);
    EXPECT_EQ(shown->get_ID(), kChar);
    EXPECT_EQ(shown->get_Lv(), 12);
    EXPECT_EQ(shown->get_EquipBasicSkinIdx(), 2);
    EXPECT_EQ(shown->get_EquipSpecialSkinIdx(), 0);
    EXPECT_EQ(shown->get_CardOwner(), game::eINVENCARD_OWN::NONE);
    detail->OnPressSkinPreview(Preview(2, 0));
    EXPECT_EQ(Shows().size(), 2u) << "the same basic skin again";
    // The release draws the detail's own card again, whatever the preview showed.
    detail->OnReleaseSkinPreview();
    EXPECT_EQ(Shows().back(), card);
    detail->OnReleaseSkinPreview();
    EXPECT_EQ(Shows().back(), card) << "a release always returns to the card";
}

TEST_F(SkinPreview, TheSkinButtonOpensTheBoxOverThePopupWithTheVoiceButtonInFront)
{
    // The button makes its box by copying the template, so cloning has to be in place before the
    // click.
    InstallCloningIntoBindings();
    // The template the detail copies (the builders give it the message boxes' one).
    detail->m_PerfabMsgBoxSkinList = box->get_gameObject();
    KestoEngine::BoxCollider* voice =
        detail->m_PlayVoiceBtn->get_gameObject()->GetComponent<KestoEngine::BoxCollider>();
    ASSERT_NE(voice, nullptr);
    // The depth 3 is set before the detail becomes active, because Awake is the moment at which it
    // is remembered for later.
    voice->set_center(KestoEngine::Vector3(0.0f, 0.0f, 3.0f));
    // Awake keeps the button's depth.
    detail->get_gameObject()->SetActive(true);
    detail->OnClickSkinBtn();
    ASSERT_TRUE(brask::IsAlive(detail->m_MsgBoxSkinList.Get()));
    EXPECT_NE(detail->m_MsgBoxSkinList.Get(), box.Get()) << "a copy, kept";
    EXPECT_EQ(detail->m_MsgBoxSkinList->get_transform()->get_parent(), detail->m_MsgBoxSkinListParent.Get());
    EXPECT_FALSE(Shown(detail->m_MsgBoxSkinList->get_gameObject())) << "hidden until the skins are in";
    EXPECT_EQ(SkinInfos(), std::vector<int32_t>{kChar});
    game::SC_SkinInfo* info = game::SC_SkinInfo::New();
    info->card_base_id = kChar;
    // The reply is what makes the copied box visible, and its appearance raises the voice button.
    game::CharSkinManager::get_Instance()->OnRcvSkinInfo(*info);
    EXPECT_TRUE(Shown(detail->m_MsgBoxSkinList->get_gameObject()));
    // The voice button's collider takes the depth of the box's parent, so it can still be pressed
    // while the box lies over the popup.
    EXPECT_FLOAT_EQ(voice->get_center().z, detail->m_MsgBoxSkinListParent->get_localPosition().z);
    brask::Ref<KestoEngine::ZedaDurerurod> first = detail->m_MsgBoxSkinList;
    detail->OnClickSkinBtn();
    // A second click uses the copy made by the first one and does not make another.
    EXPECT_EQ(detail->m_MsgBoxSkinList.Get(), first.Get());
    // The box going lowers the voice button again.
    first->get_gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(voice->get_center().z, 3.0f);
}

TEST_F(SkinPreview, TheSpecializationButtonOpensThePopupForTheCard)
{
    // No message boxes are passed, since this test opens the popup and never gets as far as a
    // reset.
    game::SpecializePopupBehaviour* popup =
        content::skilltree::SpecializePopupTree(maker, root.Get(), nullptr, nullptr);
    detail->m_SpecializePopup = popup;
    detail->OnClickOpenSpecializePopupBtn();
    EXPECT_TRUE(Shown(popup->get_gameObject()));
    // The popup has to receive the very card the detail shows, not a copy of it.
    EXPECT_EQ(popup->get_CardInfo(), card);
}
} // namespace skinlisttest
