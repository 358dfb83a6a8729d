// The card screens' smaller parts: the rarity star row (sprites by rarity and step, the flashing
// star, the helper that makes the row over a thumbnail), the basic stat display's gauges, the card
// stat panel, and the card manage popup's buttons and manager layout.
#include <gtest/gtest.h>

#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/player/PlayerState.h"
#include "game/tables/NumValCalculator.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardListTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace
{
using game::InvenCard;
using KestoEngine::Vector3;

class CardParts : public cardlisttest::CardListWorld
{
protected:
    static std::string Name(zunda::UISprite* sprite)
    {
        brask::String* name = sprite->get_spriteName();
        return name != nullptr ? name->ToUTF8() : "";
    }
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label != nullptr ? label->get_text() : nullptr;
        return text != nullptr ? text->ToUTF8() : "";
    }
    static bool Shown(zunda::UIWidget* w) { return w->get_gameObject()->get_activeSelf(); }
    // A star row of five small stars, a big star and an effect star.
    game::RarityStarsBehaviour* NewRow()
    {
        KestoEngine::GameObject* root = NewObject("RarityStars");
        auto* row = root->AddComponent<game::RarityStarsBehaviour>();
        row->m_Stars = game::RarityStarsBehaviour::SpriteList::New();
        for (int i = 0; i < 5; ++i)
        {
            KestoEngine::GameObject* star = NewObject(("Star" + std::to_string(i)).c_str(), root);
            star->get_transform()->set_localPosition(Vector3(10.0f * i, 0, 0));
            row->m_Stars->Add(star->AddComponent<zunda::UISprite>());
        }
        row->m_BigStar = NewObject("BigStar", root)->AddComponent<zunda::UISprite>();
        KestoEngine::GameObject* eff = NewObject("StarEff", root);
        eff->AddComponent<zunda::UISprite>();
        row->m_StarEff = eff->AddComponent<zunda::TweenAlpha>();
        return row;
    }
};

TEST_F(CardParts, TheStarRowShowsTheRarityInTheStepsColour)
{
    struct Case
    {
        int value, step;
        bool big;
        std::string bigName;
        std::vector<bool> small;
        std::string smallName;
    };
    const Case cases[] = {
        {3, 0, false, "", {true, true, true, false, false}, "thumb_star_gold_s"},
        {6, 2, true, "thumb_star_rainbow_L", {false, true, false, false, false}, "thumb_star_rainbow_s"},
        {0, 1, false, "", {false, false, false, false, false}, "thumb_star_red_s"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        game::RarityStarsBehaviour* row = NewRow();
        row->SetValue(c.value, c.step);
        EXPECT_EQ(Shown(row->m_BigStar.Get()), c.big);
        if (c.big)
        {
            EXPECT_EQ(Name(row->m_BigStar.Get()), c.bigName);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(row->m_Stars->get_Item(i).Get()), c.small[i]) << i;
        EXPECT_EQ(Name(row->m_Stars->get_Item(1).Get()), c.smallName);
    }
}

TEST_F(CardParts, TheEffectStarFlashesOverTheStarItNames)
{
    game::RarityStarsBehaviour* row = NewRow();
    row->SetValue(6, 0);
    row->StartEff(4);
    zunda::UISprite* eff = row->m_StarEff->get_gameObject()->GetComponent<zunda::UISprite>();
    EXPECT_EQ(Name(eff), "thumb_star_gold_L") << "index 4 is the big star";
    EXPECT_FALSE(Shown(row->m_BigStar.Get()));
    EXPECT_TRUE(row->m_StarEff->get_gameObject()->get_activeSelf());
    row->SetValue(6, 0);
    row->StartEff(5);
    EXPECT_EQ(row->m_StarEff->get_transform()->get_localPosition().x, 10.0f) << "index 5 is small star 1";
    row->set_Alpha(0.3f);
    EXPECT_FLOAT_EQ(row->get_Alpha(), 0.3f);
}

TEST_F(CardParts, TheHelperMakesTheRowOverTheBackgroundAndPassesEarlierValues)
{
    KestoEngine::GameObject* thumb = NewObject("Thumb");
    KestoEngine::GameObject* back = NewObject("Back", thumb);
    back->get_transform()->set_localScale(Vector3(52, 104, 1));
    back->get_transform()->set_localPosition(Vector3(1, 2, 3));
    auto* helper = thumb->AddComponent<game::RarityStarsHelper>();
    helper->set_BackGroundObj(back);
    helper->SetValue(4, 1);
    EXPECT_EQ(helper->get_Stars(), nullptr) << "no row before start";
    helper->Start();
    ASSERT_NE(helper->get_Stars(), nullptr);
    brask::Ref<KestoEngine::Transform> row = helper->get_Stars()->get_transform();
    EXPECT_FLOAT_EQ(row->get_localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(row->get_localPosition().z, 2.99f);
    back->SetActive(false);
    EXPECT_FALSE(row->get_gameObject()->get_activeSelf()) << "the stars hide with the background";
}

TEST_F(CardParts, TheStatGaugeIsFullAt350AndThePlusGaugeFollowsIt)
{
    game::Character* row = Row(100, game::eChElement::fire);
    (void)row;
    InvenCard* card = Held(1, 100);
    testsupport::RuntimeBoxMaker maker;
    struct Case
    {
        const char* name;
        int value, plus, outside;
        float mainScale;
        std::string plusText;
        float plusScale;
    };
    const Case cases[] = {
        {"175: half", 175, 0, 0, 50.0f, "", 0.0f},
        {"400: full", 400, 0, 0, 100.0f, "", 0.0f},
        {"outside 5 counts", 0, 0, 5, 0.0f, "+5", 100.0f * 5.0f / 350.0f},
        {"outside below 1 is ignored", 0, 2, -3, 0.0f, "+2", 100.0f * 2.0f / 350.0f},
    };
    game::BasicStatDisplayBehaviour* display =
        content::cardtree::StatRow(maker, NewObject("Stats"), "POW", "<@ui_stat_pow>", 0.0f);
    // The full length is the main gauge's as laid out, measured on the first display.
    display->m_MainGauge->get_transform()->set_localScale(Vector3(100, 8, 1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        display->Display(c.value, c.plus, card, &game::NumValCalculator::CalcPOW, c.outside);
        EXPECT_FLOAT_EQ(display->m_MainGauge->get_transform()->get_localScale().x, c.mainScale);
        EXPECT_EQ(Text(display->m_PlusValLabel.Get()), c.plusText);
        EXPECT_NEAR(display->m_PlusGauge->get_transform()->get_localScale().x, c.plusScale, 1e-4);
        EXPECT_FLOAT_EQ(display->m_PlusGauge->get_transform()->get_localPosition().x,
                        display->m_MainGauge->get_transform()->get_localPosition().x + c.mainScale);
    }
}

TEST_F(CardParts, TheStatPanelShowsNothingMissingAtTheMaximumLevel)
{
    Row(100, game::eChElement::fire);
    InvenCard* card = Held(1, 100, 1);
    card->set_Lv(card->get_CurMaxLv());
    testsupport::RuntimeBoxMaker maker;
    KestoEngine::GameObject* root = NewObject("Panel");
    auto* panel = root->AddComponent<game::CardStatCtrls>();
    panel->m_POWDisplayer = content::cardtree::StatRow(maker, root, "POW", "<@ui_stat_pow>", 0.0f);
    panel->m_ReqExpLabel = maker.Label(root, "ReqExp", 0, 0);
    panel->m_ExpProgressBar = NewObject("Bar", root)->AddComponent<zunda::UISlider>();
    panel->m_POWIncLabel = maker.Label(root, "Inc", 0, 0);
    panel->m_POWIncLabel->set_text(brask::String::New("+12"));
    panel->Print(card);
    EXPECT_EQ(Text(panel->m_ReqExpLabel.Get()), "ui_ch_nextlevel") << "the key's text with 0 missing";
    EXPECT_FLOAT_EQ(panel->m_ExpProgressBar->get_sliderValue(), 1.0f);
    EXPECT_EQ(Text(panel->m_POWIncLabel.Get()), "") << "the expected gain is cleared";
    // A card without a character row is reported and draws nothing.
    panel->Print(InvenCard::New());
    EXPECT_FLOAT_EQ(panel->m_ExpProgressBar->get_sliderValue(), 1.0f);
}

TEST_F(CardParts, TheManagePopupsMainButtonSkipsTheCloseAction)
{
    Row(100, game::eChElement::fire);
    ManagerRow(120);
    InvenCard* card = Held(1, 100);
    InvenCard* manager = Held(2, 120);
    testsupport::RuntimeBoxMaker maker;
    game::CardManagePopupUI* popup = content::cardtree::CardManagePopupTree(maker, NewObject("Screen"));
    int mains = 0, closes = 0;
    auto open = [&](InvenCard* c) {
        popup->Open(
            c, brask::String::New("ui_go"), [&] { ++mains; }, true, [&] { ++closes; });
    };
    struct Case
    {
        const char* name;
        void (game::CardManagePopupUI::*tap)();
        int mains, closes;
    };
    const Case cases[] = {
        {"main", &game::CardManagePopupUI::OnClickMainBtn, 1, 0},
        {"cancel", &game::CardManagePopupUI::OnClickCloseBtn, 0, 1},
        {"back key", &game::CardManagePopupUI::AppBackButtonClick, 0, 1},
        {"information", &game::CardManagePopupUI::OnClickInformBtn, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mains = closes = 0;
        open(card);
        EXPECT_TRUE(popup->get_IsOpened());
        (popup->*c.tap)();
        EXPECT_FALSE(popup->get_IsOpened());
        EXPECT_EQ(mains, c.mains);
        EXPECT_EQ(closes, c.closes);
    }
    open(manager);
    EXPECT_FLOAT_EQ(popup->m_CardContent->get_transform()->get_localPosition().x, 0.0f) << "a manager is centred";
    EXPECT_FALSE(popup->m_POWDisplayer->get_transform()->get_parent()->get_gameObject()->get_activeSelf());
    popup->Close(false, true);
    popup->Open(nullptr, brask::String::New("x"), nullptr, true, nullptr);
    EXPECT_FALSE(popup->get_IsOpened()) << "no card leaves it closed";
}
} // namespace
