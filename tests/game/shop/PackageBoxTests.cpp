// The package boxes on the builders' trees: the offers' remaining time and what follows their end,
// the products each box fills, the weekday rules of the daily box, the monthly box's two
// variants, the shop state's calls reaching the loaded boxes, the daily box's confirmation, and a
// product card's goods laid out clear of its stones and its cards' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game/core/ScreenCall.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/MsgBox1YearPackage.h"
#include "game/shop/MsgBox30DaysPackage.h"
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/MsgBoxDailyPackage.h"
#include "game/shop/MsgBoxMonthlyPackage.h"
#include "game/shop/MsgBoxPurchasePackage.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/tables/CharactersRows.gen.h" // eChElement
#include "game/core/OptionManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LoopbackStore.h"
#include "zunda/UITexture.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/PackageBoxTree.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace packageboxtest
{
using cardlisttest::Shown;
using cardlisttest::Text;

// Each row is a table name and its XML, in the order of the kinds array in SetUp. A package's
// package_number fields name crystal ids, and package 20 lists three of them for the bonus box's
// two cards. package_day depends on the package: 365 or 30 is a length in days, while in 30 to 32
// it is a weekday bit counted from Sunday, so 8 (1 shifted by 3) is Wednesday, 1 is Sunday and 64
// is Saturday.
const char* kTables[][2] = {
    {"packages", R"(<packages>
        <package package_id="12" package_start="20150301" package_end="20160228" package_start_time="0"
                 package_end_time="24" package_day="365" package_number1="2"/>
        <package package_id="10" package_day="5" package_number1="10"/>
        <package package_id="11" package_day="5" package_number1="11"/>
        <package package_id="13" package_day="30" package_number1="12"/>
        <package package_id="20" package_number1="10" package_number2="11" package_number3="12"/>
        <package package_id="21" package_number1="10"/>
        <package package_id="30" package_day="8" package_number1="10"/>
        <package package_id="31" package_day="1" package_number1="10"/>
        <package package_id="32" package_day="64" package_number1="10"/>
        <package package_id="33" package_day="2" package_number1="10" package_number2="11"/>
        </packages>)"},
    {"crystals", R"(<crystals>
        <crystal crystal_id="1" crystal_text_id="tx" crystal_package_id="0" crystal_type="1"
                 crystal_product_iOS="ios.p1" crystal_price_iOS="0.99"/>
        <crystal crystal_id="3" crystal_text_id="tx" crystal_package_id="0" crystal_type="2"
                 crystal_product_iOS="ios.p3" crystal_price_iOS="19.99"/>
        <crystal crystal_id="10" crystal_text_id="tx" crystal_package_id="20" crystal_type="5"
                 crystal_product_iOS="ios.p10" crystal_price_iOS="4.99"/>
        <crystal crystal_id="11" crystal_text_id="tx" crystal_package_id="11" crystal_type="7"
                 crystal_product_iOS="ios.p11" crystal_price_iOS="9.99"/>
        <crystal crystal_id="12" crystal_text_id="tx" crystal_package_id="13" crystal_type="7"/>
        </crystals>)"},
    {"Texts", R"(<Texts>
        <Text Text_ID="ui_crystal_litre_content_1" Text_Content="{0} days" Text_Content_en="{0} days"/>
        <Text Text_ID="ui_crystal_litre_content_2" Text_Content="{0} hours" Text_Content_en="{0} hours"/>
        <Text Text_ID="ui_crystal_litre_content_3" Text_Content="{0} min" Text_Content_en="{0} min"/>
        <Text Text_ID="ui_crystal_bonusp_content_1" Text_Content="{0} d" Text_Content_en="{0} d"/>
        <Text Text_ID="ui_crystal_200m_content2" Text_Content="{0}+{1}" Text_Content_en="{0}+{1}"/>
        <Text Text_ID="ui_crystal_month_package_content6" Text_Content="{0}/day" Text_Content_en="{0}/day"/>
        <Text Text_ID="ui_crystal_month_package_content7" Text_Content="{0} all" Text_Content_en="{0} all"/>
        <Text Text_ID="ui_crystal_daily_day3" Text_Content="Wed" Text_Content_en="Wed"/>
        </Texts>)"},
};

// DateTime ticks are 100 ns long, so dividing by 1e7 gives seconds. The count starts at year 1,
// not at the Unix epoch, and a double still holds it to about a hundredth of a millisecond.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7;
}

// The end is fixed when this is called and the clock runs on until the box reads it, so exactly
// 86400 seconds would already count as less than a day. Tests that check a label therefore add 30
// or 60 spare seconds. A negative argument gives an end in the past.
System::DateTime In(double seconds)
{
    return System::DateTime::FromTicks(game::CashPriceManager::EndTicks(NowSeconds() + seconds));
}

class PackageBoxes : public cardlisttest::CardListWorld
{
protected:
    // The order matters: the shared managers are emptied before they are filled, and the tables
    // and products are in place before any box tree is built or opened.
    void SetUp() override
    {
        CardListWorld::SetUp();
        game::CashPriceManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        const game::eDB kinds[] = {game::eDB::PACKAGE, game::eDB::CRYSTAL, game::eDB::TEXT};
        // The index pairs kinds[i] with kTables[i], so a new table must take the same position in
        // both arrays.
        for (size_t i = 0; i < std::size(kinds); ++i)
            db->LoadResourceXmlText(kinds[i], kTables[i][0], kTables[i][1]);
        // Amounts follow from the id so that an expected number points back to its product: 2 has
        // 2000 stones and a bonus of 20, and 12 has 12000 and 120. Product 2 has no row in the
        // crystals table and exists only here.
        for (uint16_t id : {2, 10, 11, 12})
        {
            game::BasicCash product{};
            product.id = id;
            product.stone = 1000u * id;
            product.bonus = 10u * id;
            // Product 10 is the bonus package's first-purchase offer.
            product.first_buy = id == 10 ? 1 : 0;
            game::CashPriceManager::Instance().PutInData(product);
        }
        boxManager = testsupport::NewMsgBoxManager(maker);
        root = NewObject("Root");
        oneYear = content::packagetree::OneYearBoxTree(maker, root);
        thirtyDays = content::packagetree::ThirtyDaysBoxTree(maker, root);
        bonus = content::packagetree::BonusBoxTree(maker, root);
        daily = content::packagetree::DailyBoxTree(maker, root);
        monthly = content::packagetree::MonthlyBoxTree(maker, root);
    }
    // Undoes what tests leave in process-wide objects: the lobby pointer, which would outlive the
    // test's own LobbyScreen, the installed box calls, the purchase handler and the guest flag.
    // The base class goes last, in reverse of SetUp.
    void TearDown() override
    {
        game::LobbyScreen::set_Instance(nullptr);
        screencalls::Uninstall(screencalls::PackageBoxKinds());
        game::StorePurchaseService::SetPurchasedHandler(nullptr);
        game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = false;
        game::DBManager::ResetForTests();
        CardListWorld::TearDown();
    }
    // HasItemInfo is asked first, so the item's info is read only on a card that was given a
    // product.
    static bool Filled(game::PackageItem* item, uint16_t id)
    {
        return item->get_HasItemInfo() && item->get_ItemInfo().id == id;
    }
    // A box counts as open when its game object is shown, so this works for the notices and
    // questions inside a box as well as for the boxes themselves.
    static bool Open(KestoEngine::Component* box)
    {
        return Shown(brask::Ref<KestoEngine::GameObject>(box->get_gameObject()).Get());
    }

    // Builds the box manager and the trees, and tests use it again for trees they need in
    // addition, such as a fresh card or the event box.
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxManager = nullptr;
    KestoEngine::GameObject* root = nullptr;
    game::MsgBox1YearPackage* oneYear = nullptr;
    game::MsgBox30DaysPackage* thirtyDays = nullptr;
    game::MsgBoxBonusPackage* bonus = nullptr;
    game::MsgBoxDailyPackage* daily = nullptr;
    game::MsgBoxMonthlyPackage* monthly = nullptr;
};

TEST(PackageBoxRules, OnlyTenAndElevenAreMonthlyPackages)
{
    // 9 and 12 are the direct neighbours of the accepted ids, so a range widened by one at either
    // end fails here. 0 stands for no package.
    for (const auto& [id, monthly] : {std::pair{9, false}, {10, true}, {11, true}, {12, false}, {0, false}})
        EXPECT_EQ(game::MsgBoxMonthlyPackage::IsMonthlyPackage(id), monthly) << id;
}

TEST_F(PackageBoxes, TheOneYearTermRunsFromTheStartHourToTheEndHour)
{
    // Hour 0 of 2015-03-01 to hour 24 of 2016-02-28, 364 days later: 365 days.
    oneYear->ConfirmOpen(12, In(86400.0 + 30.0));
    ASSERT_TRUE(Open(oneYear));
    EXPECT_EQ(oneYear->get_PackageTermSec(), 365u * 86400u);
    EXPECT_EQ(Text(oneYear->m_RemainTimeLabel.Get()), "1 days");
    // The bar shows the part of the term that has passed: with one of 365 days left that is
    // 364/365, about 0.99726. The 30 spare seconds move it by about 0.000001, well inside the
    // tolerance of 0.00001.
    EXPECT_NEAR(oneYear->m_RemainTimeProgressBar->get_sliderValue(), 1.0f - 1.0f / 365.0f, 1e-5f);
    EXPECT_TRUE(game::CashPriceManager::Instance().IsPackagePopupOpened);
    // The product's card and its dimension stones: a tenth of 2000 crystals and the rest of 0.
    EXPECT_TRUE(Filled(oneYear->m_Item.Get(), 2));
    EXPECT_EQ(Text(oneYear->m_DimensionStoneBonusLabel.Get()), "200");
}

// The first ship must appear between 0.4 and 0.6 s and the second between 0.9 and 1.1 s. Checking
// on both sides of 0.5 s and 1.0 s catches a ship that comes too early as well as one that comes
// late.
TEST_F(PackageBoxes, TheOneYearShipsArriveHalfASecondApart)
{
    oneYear->ConfirmOpen(12, In(86400.0 * 30));
    ASSERT_TRUE(Open(oneYear));
    // Start is run by hand as a coroutine, so the time of the ships counts from this line and
    // moves on only with the TweenFrame calls below.
    oneYear->StartCoroutine(oneYear->Start());
    KestoEngine::GameObject* first =
        brask::Ref<KestoEngine::GameObject>((*oneYear->m_Ships)[0]->get_gameObject()).Get();
    KestoEngine::GameObject* second =
        brask::Ref<KestoEngine::GameObject>((*oneYear->m_Ships)[1]->get_gameObject()).Get();
    struct Moment
    {
        int frames; // frames of 1/60 s since the last moment
        bool first, second;
    };
    // 0.4 s, 0.6 s, 0.9 s and 1.1 s after the start.
    const Moment moments[] = {{24, false, false}, {12, true, false}, {18, true, false}, {12, true, true}};
    // Frames since the start, summed over the moments: 24, 36, 54 and 66. The sum is what a
    // failure message shows.
    int at = 0;
    for (const Moment& m : moments)
    {
        for (int i = 0; i < m.frames; ++i)
            TweenFrame();
        at += m.frames;
        SCOPED_TRACE(at);
        EXPECT_EQ(Shown(first), m.first);
        EXPECT_EQ(Shown(second), m.second);
    }
}

// 13 and 12 do have rows in the packages table but belong to other boxes, so the one-year and
// monthly boxes must refuse them by id and not because a lookup failed. 0 has no row at all.
TEST_F(PackageBoxes, AnIdTheBoxDoesNotTakeLeavesItClosed)
{
    oneYear->ConfirmOpen(13, In(86400.0));
    monthly->ConfirmOpen(12, In(86400.0));
    bonus->ConfirmOpen(0, In(86400.0), 3);
    daily->ConfirmOpen(0);
    thirtyDays->ConfirmOpen(0);
    // The list's type is spelled out because the boxes are pointers to different classes, from
    // which no common element type could be deduced.
    for (KestoEngine::Component* box :
         std::initializer_list<KestoEngine::Component*>{oneYear, monthly, bonus, daily, thirtyDays})
        EXPECT_FALSE(Open(box));
    // A refused opening must not mark a package popup as open either.
    EXPECT_FALSE(game::CashPriceManager::Instance().IsPackagePopupOpened);
}

struct RemainCase
{
    const char* name;
    // Seconds from now to the offer's end; a negative value means the offer is already over.
    double left;
    std::string label;
    bool ended;
};

// The largest unit with at least one whole count wins and the rest is cut off, not rounded: 59
// minutes and 30 seconds show as 59 min. Past the end the label stays at 0 min instead of going
// negative.
TEST_F(PackageBoxes, TheRemainingTimeShowsTheLargestWholeUnitAndTheEndDropsTheOffer)
{
    const RemainCase cases[] = {
        {"two days", 2 * 86400.0 + 60.0, "2 days", false},
        {"three hours", 3 * 3600.0 + 60.0, "3 hours", false},
        {"59 minutes", 59 * 60.0 + 30.0, "59 min", false},
        {"5 minutes past", -300.0, "0 min", true},
    };
    for (const RemainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again for each case, because a case that reaches the end clears it to 0.
        game::CashPriceManager::Instance().MonthlyPackageID = 10;
        monthly->ConfirmOpen(10, In(c.left));
        EXPECT_EQ(Text(monthly->m_RemainTimeLabel.Get()), c.label);
        // The bar is full exactly when the offer has ended, so this one comparison covers both the
        // running and the ended cases.
        EXPECT_EQ(monthly->m_RemainTimeProgressBar->get_sliderValue() >= 1.0f, c.ended);
        // At the end the shop state's monthly package is gone.
        EXPECT_EQ(game::CashPriceManager::Instance().MonthlyPackageID, c.ended ? 0 : 10);
    }
}

// The label is formatted again only when what it shows would change: each step below must show
// what a fresh format would.
TEST_F(PackageBoxes, TheRemainingTimeLabelFollowsTheTimeLeftItsOwnTextAndTheTextTable)
{
    game::CashPriceManager::Instance().MonthlyPackageID = 10;
    monthly->ConfirmOpen(10, In(2 * 86400.0 + 60.0));
    zunda::UILabel* label = monthly->m_RemainTimeLabel.Get();
    ASSERT_EQ(Text(label), "2 days");
    struct Step
    {
        const char* name;
        std::function<void()> change;
        std::string label;
    };
    // The steps build on each other and each changes one thing. After 3 hours and then 2 hours,
    // the last step keeps both unit and number, so only the reloaded text can explain a new label.
    // The second step shows that remembering the last unit and number is not enough: the label's
    // present text has to be compared too.
    const Step steps[] = {
        {"nothing changed", [] {}, "2 days"},
        {"the label written elsewhere", [label] { label->set_text(brask::String::New("other")); }, "2 days"},
        {"another unit", [this] { monthly->m_EndTime = In(3 * 3600.0 + 60.0); }, "3 hours"},
        {"another number", [this] { monthly->m_EndTime = In(2 * 3600.0 + 60.0); }, "2 hours"},
        {"the text table loaded again",
         [] {
             std::string texts = kTables[2][1];
             // Replaces the phrase in both the plain and the English attribute. 9 is the length of
             // "{0} hours", and the loop ends because the new text does not contain the old one.
             for (size_t at; (at = texts.find("{0} hours")) != std::string::npos;)
                 texts.replace(at, 9, "{0} hrs");
             // The reset drops all tables and not just the texts, so packages and crystals are
             // loaded again as well.
             game::DBManager::ResetForTests();
             game::DBManager* db = game::DBManager::get_Instance();
             db->LoadResourceXmlText(game::eDB::PACKAGE, kTables[0][0], kTables[0][1]);
             db->LoadResourceXmlText(game::eDB::CRYSTAL, kTables[1][0], kTables[1][1]);
             db->LoadResourceXmlText(game::eDB::TEXT, kTables[2][0], texts.c_str());
         },
         "2 hrs"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        // Called directly to run one refresh; the label is not expected to change before it.
        monthly->FixedUpdate();
        EXPECT_EQ(Text(label), step.label);
    }
}

TEST_F(PackageBoxes, TheBonusBoxFillsTheCardsItHasAndClosesWithNonePurchaseLeft)
{
    game::PackageItem* first = bonus->m_PackageItemList->get_Item(0).Get();
    game::PackageItem* second = bonus->m_PackageItemList->get_Item(1).Get();
    // Three products, two cards: the third product is skipped.
    bonus->ConfirmOpen(20, In(86400.0 + 60.0), 3);
    EXPECT_TRUE(Filled(first, 10));
    EXPECT_TRUE(Filled(second, 11));
    EXPECT_EQ(Text(bonus->m_RemainCntLabel.Get()), "3");
    EXPECT_EQ(Text(bonus->m_RemainTimeLabel.Get()), "1 d");
    EXPECT_FALSE(Shown(bonus->m_FirstPurchaseObj.Get()));
    game::CashPriceManager::Instance().set_IsBonusPackageFirstPurchase(true);
    // The open box does not watch the flag: its mark changes when this refresh is called, not when
    // the flag is set.
    bonus->RefreshFirstPurchase();
    EXPECT_TRUE(Shown(bonus->m_FirstPurchaseObj.Get()));

    // One product: the second card keeps what the prefab has.
    game::PackageItem* fresh = content::packagetree::PackageItemTree(maker, root, "Fresh", 0.0f, 0.0f);
    // The old second card still holds product 11 from the opening above. A new card in its place
    // shows whether an opening with one product touches the second slot.
    bonus->m_PackageItemList->set_Item(1, fresh);
    bonus->ConfirmOpen(21, In(86400.0), 1);
    EXPECT_TRUE(Filled(first, 10));
    EXPECT_FALSE(fresh->get_HasItemInfo());

    // No purchase left: the box closes, the package id stays.
    game::CashPriceManager::Instance().BonusPackageID = 21;
    // The true result tells the caller that the box has closed, so a message for the player has to
    // go somewhere else. The package id was set by hand just above and must survive, unlike the
    // monthly id, which is dropped when that offer's time ends.
    EXPECT_TRUE(bonus->UpdateRemainCnt(0));
    EXPECT_EQ(game::CashPriceManager::Instance().BonusPackageID, 21);
    EXPECT_TRUE(game::MsgBoxBonusPackageExt::UpdateRemainCntSafe(nullptr, 5)) << "no box, nothing to close";
}

// A card's extra goods, one a line, centre between its dimension stones' line and its cards'
// names: with one to four goods no line comes nearer either than two thirds of a line (a name
// that touched the goods' last line above it, a goods line over the stones').
TEST_F(PackageBoxes, AProductsGoodsStandClearOfItsStonesAndItsCardsNames)
{
    // Laid out as it shows: the grid places only the lines active in the open box.
    bonus->ConfirmOpen(20, In(86400.0 + 60.0), 3);
    game::PackageItem* card = bonus->m_PackageItemList->get_Item(0).Get();
    KestoEngine::Transform* frame = brask::Ref<KestoEngine::Transform>(card->get_transform()).Get();
    // Turns a part's world position into the card's own space, so that the distances are in the
    // card's units whatever the scale or place of its parents. Larger y is higher.
    auto y = [&](KestoEngine::Component* part) {
        return frame->InverseTransformPoint(brask::Ref<KestoEngine::Transform>(part->get_transform())->get_position())
            .y;
    };
    KestoEngine::GameObject* cardSlot = card->m_CardObjList->get_Item(0).Get();
    KestoEngine::Transform* name =
        brask::Ref<KestoEngine::Transform>(cardSlot->get_transform())->Find(brask::String::New("NameLabel"));
    ASSERT_NE(name, nullptr);
    const float kClear = 20.0f;
    for (int goods = 1; goods <= 4; ++goods)
    {
        SCOPED_TRACE(goods);
        // Goods are added one at a time: gold alone, then gp, then ticket, and last st with
        // st_cnt, which together make a single line. The one card id gives the card slot whose
        // name label is measured.
        game::BasicCash product{};
        product.id = 2;
        product.stone = 1000;
        product.card_id[0] = 1;
        product.card_cnt[0] = 1;
        product.gold = 100;
        product.gp = goods >= 2 ? 10 : 0;
        product.ticket = goods >= 3 ? 3 : 0;
        product.st = goods >= 4 ? 5 : 0;
        product.st_cnt = goods >= 4 ? 2 : 0;
        card->SetData(&product);
        TweenFrame(); // the grid's first layout waits for its start
        KestoEngine::Transform* grid = brask::Ref<KestoEngine::Transform>(card->m_BonusGrid->get_transform()).Get();
        // Starts beyond any real position, so the first active line sets both values.
        float top = -1e9f, bottom = 1e9f;
        int shown = 0;
        for (int i = 0; i < grid->get_childCount(); ++i)
        {
            KestoEngine::Transform* line = grid->GetChild(i);
            // The grid keeps its unused lines as inactive children; counting them would measure
            // lines the player does not see.
            if (!brask::Ref<KestoEngine::GameObject>(line->get_gameObject())->get_activeSelf())
                continue;
            ++shown;
            const float at = y(line);
            top = std::max(top, at);
            bottom = std::min(bottom, at);
        }
        // This has to stop the test on a wrong count: with no line shown, top and bottom would
        // keep their starting values and both distance checks below would pass.
        ASSERT_EQ(shown, goods);
        EXPECT_GE(y(card->m_DimensionStoneCntLabel.Get()) - top, kClear);
        EXPECT_GE(bottom - y(name), kClear);
    }
}

struct DayCase
{
    const char* name;
    int32_t package;
    bool weekday;
    game::eChElement element;
};

// The three packages differ only in their weekday bit, and all hold product 10, so what changes
// between the cases comes from the day alone. Having a single product, they use the singular
// layout.
TEST_F(PackageBoxes, TheDailyBoxShowsTheWeekdaysElementAndColours)
{
    const DayCase cases[] = {
        {"Wednesday", 30, true, game::eChElement::electric},
        {"Sunday", 31, false, game::eChElement::nothing},
        {"Saturday", 32, false, game::eChElement::nothing},
    };
    for (const DayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        daily->ConfirmOpen(c.package);
        EXPECT_TRUE(Shown(daily->m_SingularObj.Get()));
        EXPECT_FALSE(Shown(daily->m_PluralObj.Get()));
        EXPECT_TRUE(Filled(daily->m_SingularItem.Get(), 10));
        EXPECT_EQ(Shown(daily->m_WeekdayObj.Get()), c.weekday);
        // The test's text table has no row for this id, and the label then shows the id itself,
        // which makes the chosen text visible here.
        EXPECT_EQ(Text(daily->m_NoticeLabel.Get()), "ui_crystal_daily_content3");
    }
    // Opened again because the loop ended on the Saturday package, while the sticker and the
    // colours below belong to Wednesday.
    daily->ConfirmOpen(30);
    EXPECT_EQ(Text(daily->m_StickerValueLabel.Get()), "Wed");
    const KestoEngine::Color colour = daily->m_CardBoxNameLabel->get_color();
    const KestoEngine::Color outline = daily->m_CardBoxNameLabel->get_effectColor();
    // Channels are floats from 0 to 1; scaling to 255 and rounding avoids comparing floats
    // exactly.
    EXPECT_EQ(std::lround(colour.r * 255), 174);
    EXPECT_EQ(std::lround(colour.g * 255), 225);
    EXPECT_EQ(std::lround(colour.b * 255), 255);
    EXPECT_EQ(std::lround(outline.r * 255), 6);
    EXPECT_EQ(std::lround(outline.g * 255), 58);
    EXPECT_EQ(std::lround(outline.b * 255), 165);
    EXPECT_EQ(std::lround(outline.a * 255), 255);

    // Two products: the grid of cards, the third card hidden.
    daily->ConfirmOpen(33);
    EXPECT_FALSE(Shown(daily->m_SingularObj.Get()));
    EXPECT_TRUE(Shown(daily->m_PluralObj.Get()));
    EXPECT_TRUE(Filled(daily->m_PluralItemList->get_Item(1).Get(), 11));
    // The plural list has a third card that package 33, with products 10 and 11, does not fill, so
    // it must be hidden.
    EXPECT_FALSE(
        Shown(brask::Ref<KestoEngine::GameObject>(daily->m_PluralItemList->get_Item(2)->get_gameObject()).Get()));
}

TEST(PackageBoxRules, TheWeekdaysMapToTheirElements)
{
    using game::eChElement;
    using game::eDAY;
    const std::pair<eDAY, eChElement> cases[] = {
        {eDAY::MON, eChElement::darkness}, {eDAY::TUES, eChElement::fire},    {eDAY::WED, eChElement::electric},
        {eDAY::THURS, eChElement::wind},   {eDAY::FRI, eChElement::light},    {eDAY::SAT, eChElement::nothing},
        {eDAY::SUN, eChElement::nothing},  {eDAY::NONE, eChElement::nothing},
    };
    for (const auto& [day, element] : cases)
        EXPECT_EQ(game::MsgBoxDailyPackage::GetElement(day), element) << static_cast<int>(day);
    // NONE has no element, yet it still counts as a weekday, so code that needs an element cannot
    // rely on IsWeekday alone.
    EXPECT_TRUE(game::MsgBoxDailyPackage::IsWeekday(eDAY::NONE)) << "only the weekend is not a weekday";
}

TEST_F(PackageBoxes, TheDailyBoxAsksBeforeItCloses)
{
    daily->ConfirmOpen(30);
    daily->OnClickCloseBtn();
    // The close button opens the question and leaves the closing to its answer.
    ASSERT_TRUE(Open(daily->m_MsgboxYN.Get()));
    EXPECT_EQ(daily->m_MsgboxYN->get_DescID()->ToUTF8(), "ui_crystal_popup_content1");
    EXPECT_TRUE(Open(daily)) << "the box stays until the player says yes";
}

TEST_F(PackageBoxes, TheMonthlyVariantsShowTheirTitleAndSlots)
{
    // 11 comes before 10 on the same box, so the second opening has to undo the icon and the
    // effect set by the first instead of relying on the tree's starting state.
    monthly->ConfirmOpen(11, In(86400.0));
    EXPECT_EQ(monthly->m_TopSpr->get_spriteName()->ToUTF8(), "package04_title");
    EXPECT_TRUE(Shown(brask::Ref<KestoEngine::GameObject>(monthly->m_LegendBoxIcon->get_gameObject()).Get()));
    EXPECT_FALSE(Shown(brask::Ref<KestoEngine::GameObject>(monthly->m_RotateEff->get_gameObject()).Get()));
    EXPECT_TRUE(Filled(monthly->m_Item.Get(), 11));
    monthly->ConfirmOpen(10, In(86400.0));
    EXPECT_EQ(monthly->m_TopSpr->get_spriteName()->ToUTF8(), "package03_title");
    EXPECT_FALSE(Shown(brask::Ref<KestoEngine::GameObject>(monthly->m_LegendBoxIcon->get_gameObject()).Get()));
    EXPECT_TRUE(Shown(brask::Ref<KestoEngine::GameObject>(monthly->m_RotateEff->get_gameObject()).Get()));
    EXPECT_TRUE(Filled(monthly->m_Item.Get(), 10));
}

TEST_F(PackageBoxes, TheThirtyDayBoxShowsTheDailyAndTotalCrystals)
{
    thirtyDays->ConfirmOpen(13);
    ASSERT_TRUE(Open(thirtyDays));
    // Product 12: 120 crystals a day, 12000 at once.
    EXPECT_EQ(Text(thirtyDays->m_DailyTotalCrystalCntLabel.Get()), "3600");
    EXPECT_EQ(Text(thirtyDays->m_StickerTitleLabel.Get()), "120/day");
    EXPECT_EQ(Text(thirtyDays->m_StickerValueLabel.Get()), "15600 all");
    // Unlike the one-year box, this one does not mark a package popup as open.
    EXPECT_FALSE(game::CashPriceManager::Instance().IsPackagePopupOpened);
}

TEST_F(PackageBoxes, TheShopStatesCallsReachTheLoadedBoxes)
{
    game::LobbyScreen lobby;
    game::LobbyScreen::set_Instance(&lobby);
    // Boxes are found by these names through the current lobby, so a box has to be registered
    // before a call can reach it.
    lobby.SetScreen("MsgBoxBonusPackage", bonus);
    lobby.SetScreen("MsgBoxDailyPackage", daily);
    game::InstallPackageBoxCalls();
    using K = game::ScreenCallKind;
    const int64_t end = game::CashPriceManager::EndTicks(NowSeconds() + 7200);
    // The arguments are the package id, the end in ticks and the remaining purchases, all passed
    // as int64_t. The 4 is what the box's count label must show.
    EXPECT_TRUE(game::CarryOutScreenCall({K::MsgBoxBonusPackageExt_OpenSafe, {int64_t{20}, end, int64_t{4}}}));
    EXPECT_TRUE(Open(bonus));
    EXPECT_EQ(Text(bonus->m_RemainCntLabel.Get()), "4");
    EXPECT_TRUE(game::CarryOutScreenCall({K::MsgBoxDailyackageExt_OpenSafe, {int64_t{33}}}));
    EXPECT_TRUE(Shown(daily->m_PluralObj.Get()));
    EXPECT_FALSE(game::CarryOutScreenCall({K::MsgBoxMonthlyPackageExt_OpenSafe, {int64_t{11}}}))
        << "an opening without the offer's end is not taken";
    // A purchase failure shows on the open bonus box's own notice.
    EXPECT_EQ(game::packagebox::PurchaseNoticeBox(), bonus->m_MsgboxNotice.Get());
}

// ---- What follows a purchase: the lobby holds the bonus box, the shop state's calls reach the
// boxes by the carrier installed where the game starts, the store completes every purchase, and
// the game's handler is the one installed there too.

class PackagePurchases : public PackageBoxes
{
protected:
    // The base class comes first because it builds the bonus box that is registered here. Package
    // 20 is made the current bonus package, which is how a purchase of product 10, whose row names
    // package 20, is recognised as a bonus purchase.
    void SetUp() override
    {
        PackageBoxes::SetUp();
        game::LobbyScreen::set_Instance(&lobby);
        lobby.SetScreen("MsgBoxBonusPackage", bonus);
        game::InstallPackageBoxCalls();
        game::CashPriceManager& shop = game::CashPriceManager::Instance();
        shop.BonusPackageID = 20;
        shop.set_IsBonusPackageFirstPurchase(true);
    }
    // The remaining count is given twice: to the shop state, which a purchase lowers, and to the
    // box, which displays it. Prices are loaded here because a product without a price cannot be
    // bought. The fatal check at the end leaves only this helper, so a calling test runs on after
    // it fails.
    void OpenBonusBox(int32_t remaining)
    {
        game::CashPriceManager::Instance().BonusPackageRemainCnt = remaining;
        bonus->ConfirmOpen(20, In(86400.0), remaining);
        store.LoadPrices();
        ASSERT_TRUE(Open(bonus));
    }
    static std::string Key(brask::String* key) { return key != nullptr ? key->ToUTF8() : std::string("<none>"); }
    // Compares the text ids and not the displayed words, so the check does not depend on the
    // language or on the text table.
    static bool ShowsCompletion(game::MsgBoxYNBehaviour* box)
    {
        return Open(box) && Key(box->get_TitleID()) == "ui_event_premium_complete_title" &&
               Key(box->get_DescID()) == "ui_event_premium_complete";
    }

    // A member and not a local, so it is still alive while TearDown clears the lobby pointer.
    game::LobbyScreen lobby;
    testsupport::LoopbackStore store;
};

TEST_F(PackagePurchases, ABonusPurchaseLowersTheCountAndShowsTheCompletionAboveTheBox)
{
    OpenBonusBox(3);
    ASSERT_TRUE(Shown(bonus->m_FirstPurchaseObj.Get()));
    // The whole purchase has run when this call returns: the store has taken the product and the
    // handler has changed the counts, so the checks need no frames in between.
    bonus->m_PackageItemList->get_Item(0)->OnClickBuyBtn();
    EXPECT_EQ(store.bought, (std::vector<std::string>{"ios.p10"}));
    const game::CashPriceManager& shop = game::CashPriceManager::Instance();
    EXPECT_EQ(shop.BonusPackageRemainCnt, 2);
    EXPECT_EQ(Text(bonus->m_RemainCntLabel.Get()), "2");
    EXPECT_TRUE(ShowsCompletion(bonus->m_MsgboxNotice.Get())) << "on the box's own notice while it stays open";
    // The completion must appear once, so the shared notice stays closed while the box's own
    // notice is in use.
    EXPECT_FALSE(Open(boxManager->MsgBoxNotice.Get()));
    // The first-purchase offer is gone, and the open box's mark with it.
    EXPECT_FALSE(shop.get_IsBonusPackageFirstPurchase());
    EXPECT_FALSE(Shown(bonus->m_FirstPurchaseObj.Get()));
}

TEST_F(PackagePurchases, TheLastBonusPurchaseOrOneWithoutTheBoxShowsTheCompletionOnTheSharedNotice)
{
    struct Case
    {
        const char* name;
        bool boxLoaded;
    };
    for (const Case& c : {Case{"the last purchase closes the box", true}, Case{"no box loaded", false}})
    {
        SCOPED_TRACE(c.name);
        // Each round opens the box again with one purchase left, because the round before has
        // spent the count.
        OpenBonusBox(1);
        // Both notices are closed before the purchase, so a completion left from the previous
        // round cannot pass for a new one.
        boxManager->MsgBoxNotice->OnClickCloseBtn();
        bonus->m_MsgboxNotice->OnClickCloseBtn();
        if (!c.boxLoaded)
            lobby.SetScreen("MsgBoxBonusPackage", nullptr);
        // Reported straight to the service without a click, so the result depends on the handler
        // alone and not on any card.
        game::StorePurchaseService::ReportPurchased("ios.p10", 0);
        EXPECT_EQ(game::CashPriceManager::Instance().BonusPackageRemainCnt, 0);
        EXPECT_TRUE(ShowsCompletion(boxManager->MsgBoxNotice.Get()));
        EXPECT_FALSE(Open(bonus->m_MsgboxNotice.Get()));
        lobby.SetScreen("MsgBoxBonusPackage", bonus);
    }
}

// The handler picks the package through crystal_package_id in the product's row: ios.p11 names
// package 11, which is set here as both the monthly and the review daily offer, while the bonus
// package is 20.
TEST_F(PackagePurchases, OtherPurchasesChangeOnlyTheirOwnCounts)
{
    game::CashPriceManager& shop = game::CashPriceManager::Instance();
    OpenBonusBox(3);
    shop.MonthlyPackageID = 11;
    shop.MonthlyPackageRemainCnt = 1;
    shop.DailyPackageID_ForReview = 11;
    // A monthly package: its count is spent; the bonus package and its flag stay. As the review
    // server's daily offer it moves on to the next package of the table.
    game::StorePurchaseService::ReportPurchased("ios.p11", 0);
    EXPECT_EQ(shop.MonthlyPackageRemainCnt, 0);
    // The next package goes by id and not by place in the XML, where the row after 11 is 13.
    EXPECT_EQ(shop.DailyPackageID_ForReview, 12);
    EXPECT_EQ(shop.BonusPackageRemainCnt, 3);
    EXPECT_TRUE(shop.get_IsBonusPackageFirstPurchase());
    EXPECT_FALSE(Open(bonus->m_MsgboxNotice.Get()));
    // Crystals and products the tables do not know change no package.
    for (const char* product : {"ios.p1", "ios.unknown"})
        game::StorePurchaseService::ReportPurchased(product, 0);
    EXPECT_EQ(shop.BonusPackageRemainCnt, 3);
    EXPECT_FALSE(Open(boxManager->MsgBoxNotice.Get()));
}

TEST_F(PackagePurchases, AGuestIsAskedToLogInOnTheOpenBoxBeforeBuying)
{
    OpenBonusBox(3);
    // Set after the box has opened, so the click and not the opening meets the guest. TearDown
    // clears the flag again, as it lives in a shared manager.
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = true;
    bonus->m_PackageItemList->get_Item(0)->OnClickBuyBtn();
    game::MsgBox2BtnBehaviour* question = bonus->m_MsgBox2Btn_dovra.Get();
    ASSERT_TRUE(Open(question)) << "the box's own log-in question";
    EXPECT_FALSE(Open(boxManager->MsgBox2Btn_dovra.Get()));
    // The question holds the purchase back: nothing reaches the store until the guest answers.
    EXPECT_TRUE(store.bought.empty());
    question->OnClick1stBtn();
    EXPECT_EQ(store.bought, (std::vector<std::string>{"ios.p10"})) << "going on buys anyway";
}

TEST_F(PackagePurchases, WithoutAStorePriceTheFailureShowsAboveTheBox)
{
    OpenBonusBox(3);
    // Cleared after OpenBonusBox has loaded the prices, so that the click finds none. The purchase
    // then stops before the store and puts its failure on the notice of the open box.
    game::DBManager::get_Instance()->GetPurchaseCash(10)->set_crystal_price_iOS_formattedString(nullptr);
    bonus->m_PackageItemList->get_Item(0)->OnClickBuyBtn();
    EXPECT_TRUE(store.bought.empty());
    EXPECT_TRUE(Open(bonus->m_MsgboxNotice.Get()));
    EXPECT_EQ(Key(bonus->m_MsgboxNotice->get_TitleID()), "ui_inapp_break_purchase_title");
}

// ---- The event package box, on its lobby tree.
struct EventLanguageCase
{
    game::eLanguage language;
    const char* texture;
    zunda::UIWidget::Pivot pivot;
};

// The picture, the price's pivot and its position all depend on the language, so one box is opened
// again for each case. Japanese has no picture of its own here and takes the English one, but with
// the pivot on the right.
TEST_F(PackageBoxes, TheEventBoxShowsItsPictureAndPricePerLanguage)
{
    game::MsgBoxPurchasePackage* box = content::packagetree::EventBoxTree(maker, root);
    testsupport::LoopbackStore store;
    store.LoadPrices();
    game::OptionManager* options = game::OptionManager::get_Instance();
    // The language belongs to a shared manager that the fixture does not reset, so it is kept here
    // and put back after the loop.
    const game::eLanguage before = options->Language;
    // The names the content build stores, gathered so that each name the box asks for can be
    // checked against a picture that exists.
    std::set<std::string> stored;
    for (const content::CardPictureSpec& picture : content::EventPackagePictures())
        stored.insert(picture.name);
    using Pivot = zunda::UIWidget::Pivot;
    const EventLanguageCase cases[] = {
        {game::eLanguage::en, "en_EVENT_premium_popup02", Pivot::Left},
        {game::eLanguage::ko, "ios_EVENT_premium_popup02", Pivot::Right},
        {game::eLanguage::ja, "en_EVENT_premium_popup02", Pivot::Right},
        {game::eLanguage::de, "de_EVENT_premium_popup02", Pivot::Left},
    };
    for (const EventLanguageCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        options->Language = c.language;
        // Product 3 is two above the highest crystal pack, 1.
        EXPECT_EQ(game::MsgBoxPurchasePackage::GetPackageTextureName(3 - 1)->ToUTF8(), c.texture);
        EXPECT_EQ(stored.count(c.texture), 1u) << "the content build stores the picture";
        box->ConfirmOpen(3);
        ASSERT_TRUE(Open(box));
        EXPECT_EQ(box->m_BaseID, 1);
        EXPECT_EQ(Text(box->m_PackagePrice.Get()), "$19.99");
        EXPECT_EQ(box->m_PackagePrice->get_pivot(), c.pivot);
        // The price positions are indexed by the language's enum value, so their order in the tree
        // must follow the enum.
        const auto place = (*box->m_PricePos)[static_cast<uintptr_t>(c.language)]->get_localPosition();
        EXPECT_EQ(brask::Ref<KestoEngine::Transform>(box->m_PackagePrice->get_transform())->get_localPosition().x,
                  place.x);
        EXPECT_FALSE(box->m_TexBg->get_enabled()) << "until its picture has loaded";
    }
    options->Language = before;
    EXPECT_TRUE(game::CashPriceManager::Instance().IsPackagePopupOpened);

    // Its purchase: the event product goes to the store.
    box->OnClickPurchaseBtn();
    // The box buys product 3, the id it was opened with, and not the base id 1 it works out for
    // its picture.
    EXPECT_EQ(store.bought, (std::vector<std::string>{"ios.p3"}));
}
} // namespace packageboxtest
