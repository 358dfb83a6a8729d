// The full-size card built as its prefab is (star slots "0".."5" with "Bg" and "Eff", the download
// button's "Label"): the empty view, player and manager cards, rarity layers, stars and plus
// count, the high-resolution download's states and frames, and the background's light wave.
#include <gtest/gtest.h>

#include <gc.h>

#include "Runtime/GameCode/CallDelayed.h"

#include <string>
#include <vector>

#include "game/core/CDownloadTexture.h"
#include "game/core/NeighbourServices.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/card-views/FullSizeCardBgEffectPlayer.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "Runtime/Input/TimeManager.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "tests/Support/GameClassLists.h"

namespace
{
using game::CDownloadTexture;
using game::Character;
using game::FullSizeCard;
using game::InvenCard;
using KGameObject = KestoEngine::GameObject;

// These tests drive a FullSizeCard through set_CardInfo, SetRarityStar and the download calls,
// then read the outcome back from its labels, sprites and active flags. The fixture builds a fresh
// view for each test, and tests pass the frame boundary with EndOfFrame where work is put off to
// it. Downloads end when a test invokes the CDownloadTexture's own delegates, so the moment of
// success or failure is exact. LevelText replaces the text lookup: it answers the level key with a
// format and returns other keys unchanged, which makes the expected name line independent of real
// text data.
brask::String* LevelText(brask::String* key)
{
    return key != nullptr && key->ToUTF8() == "ui_ch_level" ? brask::String::New("Lv.{0}") : key;
}

class FullSizeCards : public zundatest::ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // The static's initialiser runs once per process, so setting the suite up again repeats
        // the base class's set-up but not these registrations.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            // The classes the card adds by name, as the player's start-up registers them.
            testsupport::RegisterGameClassLists();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        cards = std::make_unique<card_test::CardTestWorld>();
        // The lookup goes in before Build, so LevelText already answers when the view starts and
        // when a test gives it a card.
        game::services::SetTextLookup(&LevelText);
        root = NewObject("Panel");
        root->AddComponent<zunda::UIPanel>();
        view = Build();
    }
    void TearDown() override
    {
        // The lookup is a plain function pointer held outside the fixture. Left in place it would
        // keep answering for whichever test runs next.
        game::services::SetTextLookup(nullptr);
        cards.reset();
        // Routines still waiting for a frame go with the test, and the records of finished ones
        // with their script handles.
        GetDelayedCallManager().ClearAll();
        ZundaWorld::TearDown();
        // Collecting and then running the pending finalizers makes clean-up of this test's
        // unreachable objects happen here, not at some point inside a later test.
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    template <class T> T* Add(const char* name, KGameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<T>();
    }
    FullSizeCard* Build()
    {
        KGameObject* go = NewObject("FullSizeCard", root.Get());
        FullSizeCard* card = go->AddComponent<FullSizeCard>();
        card->m_NameLabel = Add<zunda::UILabel>("Name", go);
        card->m_CostLabel = Add<zunda::UILabel>("Cost", go);
        card->m_PlusLabel = Add<zunda::UILabel>("Plus", go);
        card->m_ImgTexture = Add<zunda::UITexture>("Img", go);
        card->m_HighImgTexture = Add<zunda::UITexture>("HighImg", go);
        card->m_FrameTexture = Add<zunda::UISprite>("Frame", go);
        card->m_SprBG = Add<zunda::UISprite>("Bg", go);
        card->m_CostBarSpr = Add<zunda::UISprite>("CostBar", go);
        card->m_PositionSpr = Add<zunda::UISprite>("Position", go);
        KGameObject* layer = NewObject("RareEff", go);
        card->m_RareEffLayerObj = layer;
        card->m_RareEffLayerPlayerObj = NewObject("Player", layer);
        card->m_RareEffLayerManagerObj = NewObject("Manager", layer);
        stars = NewObject("Stars", go);
        // The width of 40 is what the star tests rest on: they expect m_WidthPerStar to be -20,
        // minus half a cell. Changing it here changes their numbers.
        stars->AddComponent<zunda::UIGrid>()->cellWidth = 40.0f;
        for (int i = 0; i < 6; ++i)
        {
            // The slots are named by their index and added in that order, so child i is also the
            // slot named i. ShownStars reads them by position.
            KGameObject* slot = NewObject(std::to_string(i).c_str(), stars.Get());
            Add<zunda::UISprite>("Bg", slot);
            NewObject("Eff", slot)->AddComponent<game::UISpriteAnimationInstant>();
        }
        card->m_RarityStarObj = stars;
        // The button is a child of the view but is not assigned to any of its fields. Tests hand
        // it to the download calls, which act on its collider and on the child named "Label".
        button = NewObject("Button", go);
        button->AddComponent<KestoEngine::BoxCollider>();
        Add<zunda::UILabel>("Label", button.Get());
        // Start is called by hand, and only once the fields are filled and the star slots and grid
        // exist. Moving it up would start the view on a half-built tree.
        card->Start();
        return card;
    }
    // The id and value identify the row and its star count, and the position decides between a
    // player and a manager card (SP). The level is fixed at 12, which the expected name text
    // repeats, and plus is narrowed to 16 bits, so it must lie in 0 to 65535.
    InvenCard* NewCard(int32_t id, int32_t value, game::eChPosition position, int32_t plus = 0)
    {
        Character* row = cards->AddCharacter(id, value, 10, 20, 1.0f, position);
        InvenCard* card = InvenCard::New();
        card->set_CharInfo(row);
        card->set_Lv(12);
        card->set_POWPlusCnt(static_cast<uint16_t>(plus));
        return card;
    }
    std::string Text(const brask::Ref<zunda::UILabel>& label) { return label->get_text()->ToUTF8(); }
    // Both overloads read the object's own flag, not whether it is visible in the hierarchy. A
    // child switched on under a hidden parent still counts as active, so the parent needs its own
    // check.
    bool Active(KGameObject* go) { return go->get_activeSelf(); }
    template <class T> bool Active(const brask::Ref<T>& c) { return c->get_gameObject()->get_activeSelf(); }
    // Gives one character per slot from left to right, so three stars read "***...". Comparing the
    // whole string also catches a gap or a star in the wrong slot, which a count would miss.
    std::string ShownStars()
    {
        std::string shown;
        for (int i = 0; i < 6; ++i)
            shown += stars->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? '*' : '.';
        return shown;
    }
    // Null means that the high picture carries no download component. Tests use this both to see
    // whether a download was set up and, by comparing pointers, whether it is still the same one.
    CDownloadTexture* Download() { return view->m_HighImgTexture->GetComponent<CDownloadTexture>(); }
    float ButtonLabelAlpha()
    {
        return button->get_transform()->Find(Str("Label"))->GetComponent<zunda::UILabel>()->get_alpha();
    }
    bool ButtonUsable() { return button->GetComponent<KestoEngine::BoxCollider>()->get_enabled(); }

    std::unique_ptr<card_test::CardTestWorld> cards;
    brask::Ref<KGameObject> root;
    brask::Ref<KGameObject> stars;
    brask::Ref<KGameObject> button;
    brask::Ref<FullSizeCard> view;
};

TEST_F(FullSizeCards, NoCardShowsAnEmptyView)
{
    // The view first gets a card with a plus count and a download request, so that the null card
    // has something to clear. No frame ends before the checks: the view has to be empty as soon as
    // set_CardInfo returns.
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW, 2));
    view->StartTextureDownLoad(button.Get());
    view->set_CardInfo(nullptr);
    EXPECT_FALSE(Active(view->m_ImgTexture));
    EXPECT_EQ(Text(view->m_NameLabel), "");
    EXPECT_EQ(Text(view->m_CostLabel), "");
    EXPECT_EQ(Text(view->m_PlusLabel), "");
    EXPECT_EQ(ShownStars(), "......");
    EXPECT_FALSE(Active(view->m_RareEffLayerObj.Get()));
    EXPECT_EQ(Download(), nullptr);
    EXPECT_FALSE(view->get_IsDownloading());
}

TEST_F(FullSizeCards, PlayerAndManagerCards)
{
    game::ResourceManager* names = game::ResourceManager::get_Instance();
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW, 7));
    Character* player = view->get_CardInfo()->get_CharInfo();
    // "Lv.12" is LevelText's "Lv.{0}" filled with the level that NewCard sets.
    EXPECT_EQ(Text(view->m_NameLabel), "[FEF26D][Lv.12][-] " + view->get_CardInfo()->get_CharName()->ToUTF8());
    EXPECT_EQ(Text(view->m_CostLabel), std::to_string(player->get_Ch_Cost()));
    EXPECT_TRUE(Active(view->m_CostBarSpr));
    EXPECT_FALSE(Active(view->m_PositionSpr));
    EXPECT_EQ(Text(view->m_PlusLabel), "+7");
    EXPECT_TRUE(Active(view->m_RareEffLayerPlayerObj.Get()));
    EXPECT_FALSE(Active(view->m_RareEffLayerManagerObj.Get()));

    // The manager follows the player on the same view, so the cost text, the cost bar, the "+7"
    // and the player layer must be actively undone. A fresh view would not show a leftover.
    // NewCard's default plus of 0 has to give an empty label, not "+0".
    view->set_CardInfo(NewCard(2, 5, game::eChPosition::SP));
    Character* manager = view->get_CardInfo()->get_CharInfo();
    const game::eChElement element = manager->get_Ch_Element();
    EXPECT_EQ(Text(view->m_CostLabel), "");
    EXPECT_FALSE(Active(view->m_CostBarSpr));
    EXPECT_TRUE(Active(view->m_PositionSpr));
    EXPECT_EQ(Text(view->m_PlusLabel), "");
    EXPECT_EQ(view->m_PositionSpr->get_spriteName()->ToUTF8(),
              names->GetChElementPositionSprName(element, game::eChPosition::SP, true)->ToUTF8());
    EXPECT_EQ(view->m_FrameTexture->get_spriteName()->ToUTF8(),
              names->GetCharCardFrameImgSprName(element, 5, true)->ToUTF8());
    EXPECT_EQ(view->m_SprBG->get_spriteName()->ToUTF8(),
              names->GetCardFrameBackSpriteName(element, 5, true, true)->ToUTF8());
    EXPECT_TRUE(Active(view->m_RareEffLayerManagerObj.Get()));
    EXPECT_FALSE(Active(view->m_RareEffLayerPlayerObj.Get()));
}

TEST_F(FullSizeCards, RarityFiveShowsTheEffectLayerAndFourHidesIt)
{
    // Five comes before four on purpose of the check: the second card has to hide the layer and
    // the fifth star that the first one switched on.
    for (int32_t value : {5, 4})
    {
        SCOPED_TRACE(value);
        view->set_CardInfo(NewCard(value, value, game::eChPosition::FW));
        EXPECT_EQ(Active(view->m_RareEffLayerObj.Get()), value == 5);
        EXPECT_EQ(ShownStars(), value == 5 ? "*****." : "****..");
    }
}

TEST_F(FullSizeCards, SortTypeThreeShowsTheCharactersValueAtStepZero)
{
    InvenCard* card = NewCard(1, 3, game::eChPosition::FW);
    card->get_CharInfo()->set_Ch_Sorttype(3);
    card->set_UpgradedValueCnt(2); // counted in the total value, not here
    view->set_CardInfo(card);
    EXPECT_EQ(ShownStars(), "***...");
    // Only the sort type changes, and RenderCard draws the same card again. With type 3 the stars
    // are the character's own 3; with type 1 the two upgrades count as well, 3 + 2 = 5.
    card->get_CharInfo()->set_Ch_Sorttype(1);
    view->RenderCard();
    EXPECT_EQ(ShownStars(), "*****.");
}

TEST_F(FullSizeCards, StarsShowTheirCountAndCentreTheRow)
{
    const float widthPerStar = view->m_WidthPerStar;
    EXPECT_FLOAT_EQ(widthPerStar, -20.0f);
    view->SetRarityStar(3, 0);
    EXPECT_EQ(ShownStars(), "***...");
    // Three stars have two gaps between them, so the row moves by (3 - 1) × -20 = -40. Its cells
    // of 40 start at 0, 40 and 80, and the shift puts the middle one at 0.
    EXPECT_FLOAT_EQ(stars->get_transform()->get_localPosition().x, 2.0f * widthPerStar);
    EXPECT_EQ(stars->get_transform()
                  ->GetChild(0)
                  ->Find(Str("Bg"))
                  ->GetComponent<zunda::UISprite>()
                  ->get_spriteName()
                  ->ToUTF8(),
              game::ResourceManager::get_Instance()->GetFullSizeCardStarSprName(0)->ToUTF8());
    view->SetRarityStar(0, 0);
    EXPECT_EQ(ShownStars(), "......");
    // With no stars the row stays where the last call put it, at -40. Running the same formula for
    // 0 would give (0 - 1) × -20 = +20.
    EXPECT_FLOAT_EQ(stars->get_transform()->get_localPosition().x, 2.0f * widthPerStar);
}

TEST_F(FullSizeCards, ADownloadRunsOnceAndItsCompletionSwapsThePicturesAFrameApart)
{
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW));
    EndOfFrame();
    view->StartTextureDownLoad(button.Get());
    ASSERT_NE(Download(), nullptr);
    EXPECT_TRUE(view->get_IsDownloading());
    EXPECT_FALSE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonLabelAlpha(), 0.2f);
    // Holding the first component lets the later checks compare identity. A download that was
    // dropped and made anew would also be non-null, but would not be this object.
    brask::Ref<CDownloadTexture> first = Download();
    // A second request while it runs changes nothing.
    view->StartTextureDownLoad(button.Get());
    view->UpdateNewTextureDownLoad(button.Get());
    EndOfFrame();
    EXPECT_EQ(Download(), first.Get());

    // Invoking the delegate stands for the finished download. The high picture is enabled at once,
    // while the low one is switched off only after the frame ends, so there is no moment with
    // neither shown.
    first->m_ActDownLoad->Invoke();
    EXPECT_FALSE(view->get_IsDownloading());
    EXPECT_TRUE(view->m_HighImgTexture->get_enabled());
    view->m_ImgTexture->set_enabled(true); // as the picture loader leaves it once the bundle is applied
    EXPECT_TRUE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonLabelAlpha(), 1.0f);
    EndOfFrame();
    EXPECT_FALSE(view->m_ImgTexture->get_enabled());
    // The same file again only shows it again.
    view->StartTextureDownLoad(button.Get());
    EXPECT_EQ(Download(), first.Get());
    EXPECT_FALSE(view->get_IsDownloading());
}

TEST_F(FullSizeCards, AFailedDownloadKeepsTheLowPictureAndRestoresTheButton)
{
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW));
    EndOfFrame();
    view->StartTextureDownLoad(button.Get());
    // The failure path must end in the same button state as success, usable and at full alpha, but
    // with the high picture still disabled. Otherwise the player could not ask again.
    Download()->m_ActException->Invoke();
    EXPECT_FALSE(view->get_IsDownloading());
    EXPECT_FALSE(view->m_HighImgTexture->get_enabled());
    EndOfFrame();
    EXPECT_TRUE(Active(view->m_ImgTexture));
    EXPECT_FALSE(view->m_HighImgTexture->get_enabled());
    EXPECT_TRUE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonLabelAlpha(), 1.0f);
}

TEST_F(FullSizeCards, ANewCardAndARenewedDownloadInOneFrameDuringADownloadStartNone)
{
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW));
    EndOfFrame();
    view->StartTextureDownLoad(button.Get());
    // Card 1's download is still running when the card changes and the renewal is asked for. That
    // is the difference from the next test, where the same two calls with nothing running do lead
    // to a download.
    view->set_CardInfo(NewCard(2, 4, game::eChPosition::FW));
    view->UpdateNewTextureDownLoad(button.Get());
    EndOfFrame();
    EXPECT_EQ(Download(), nullptr);
    EXPECT_FALSE(view->get_IsDownloading());
    EXPECT_FALSE(view->m_HighImgTexture->get_enabled());
    EXPECT_TRUE(Active(view->m_ImgTexture));
}

TEST_F(FullSizeCards, ANewCardThenARenewedDownloadClearsFirstAndKeepsTheNewDownload)
{
    view->set_CardInfo(NewCard(1, 5, game::eChPosition::FW));
    view->UpdateNewTextureDownLoad(button.Get());
    EXPECT_EQ(Download(), nullptr); // set up one frame later
    EndOfFrame();
    ASSERT_NE(Download(), nullptr);
    EXPECT_TRUE(view->get_IsDownloading());
    // The file name is compared with the one for the card now in the view, which ties the delayed
    // download to the new card and not merely to some download.
    EXPECT_EQ(Download()->get_FileName()->ToUTF8(),
              game::ResourceManager::get_Instance()->GetCardImageCSName(view->get_CardInfo())->ToUTF8());
}

TEST_F(FullSizeCards, TenLightsComeOnOneStepApartAndGoOutLastFirst)
{
    KGameObject* bg = NewObject("BgEffect");
    // The object is inactive before the component is added, so enabling does not start the
    // player's own routine. The test is then the only one resuming BlinkRoutine.
    bg->SetActive(false);
    auto* player = bg->AddComponent<game::FullSizeCardBgEffectPlayer>();
    constexpr int kLights = 10;
    for (int i = 0; i < kLights; ++i)
    {
        KGameObject* light = NewObject(("light" + std::to_string(i)).c_str());
        light->SetActive(false); // as the player's enabling leaves them
        player->m_BlinkObjs->Add(light);
    }
    // The routine walked by hand, resumed every 0.005 s after its first wait; the seconds since the
    // wave began at which each light was first seen on and then seen off again.
    brask::Enumerator wave = player->BlinkRoutine();
    const double start = 20.0;
    GetTimeManager().SetTime(start);
    ASSERT_TRUE(wave.Get()->MoveNext()); // the 8-second wait
    // -1 marks a light not yet seen in that state. Because the lights start inactive, a light
    // counts as gone out only after it has been seen on.
    std::vector<double> on(kLights, -1.0), off(kLights, -1.0);
    // Light 0 is the last to go out, at 0.225 + 9 × 0.025 = 0.45 s, so its off time ends the loop.
    // The limit of one second stops a wave that never turns.
    for (double t = start; off[0] < 0.0 && t < start + 1.0; t += 0.005)
    {
        GetTimeManager().SetTime(t);
        ASSERT_TRUE(wave.Get()->MoveNext());
        for (int i = 0; i < kLights; ++i)
        {
            const bool active = player->m_BlinkObjs->get_Item(i)->get_activeSelf();
            if (active && on[i] < 0.0)
                on[i] = t - start;
            if (!active && on[i] >= 0.0 && off[i] < 0.0)
                off[i] = t - start;
        }
    }
    // Light i comes on at i × 0.025 s, the tenth at 0.225 s, when the wave turns at once; light
    // 9 - j goes out j × 0.025 s after that.
    for (int i = 0; i + 1 < kLights; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(on[i], i * 0.025, 0.0051);
        EXPECT_NEAR(off[i], 0.225 + (kLights - 1 - i) * 0.025, 0.0101);
    }
}
} // namespace
