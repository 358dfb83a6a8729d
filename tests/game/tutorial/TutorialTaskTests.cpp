// The task components and the presentation pieces: removing the card images, the arrow's black
// mask across a step change, the command holes, the touch catcher's input delay, the card's slide
// and atlas, the arrow's blink, the caption's two touches and its re-texting by the next step.
#include <gc/gc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/PlayerState.h"
#include "game/tutorial/TaskComponents.h"
#include "game/tutorial/TutorialPieces.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIAtlas.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace tutorialtest
{
namespace
{
using game::eTT_Type;
using game::eTutorialType;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Names = std::vector<std::string>;

class TutorialTaskTest : public TutorialWorld
{
protected:
    game::TP_Card* Card(const char* name)
    {
        GameObject* piece = manager->GetObject(Str(name));
        return piece != nullptr ? piece->GetComponent<game::TP_Card>() : nullptr;
    }
};

TEST_F(TutorialTaskTest, DestroyingTheImagePairRemovesBothCardsAndAGreyNameBringsTheColourBack)
{
    AddRow(1, eTT_Type::TT_ImgLeft, 0.0f, "tutorial_card", "10101");
    AddRow(1, eTT_Type::TT_ImgRight, 0.0f, "tutorial_card", "10201");
    AddRow(2, eTT_Type::TT_ImgLeftGray);
    AddRow(3, eTT_Type::TT_Destroy, 0.0f, "TT_ImgLeftGray");
    AddRow(4, eTT_Type::TT_Destroy, 0.0f, "TT_DescImg");
    AddRow(5, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    EXPECT_EQ(PieceNames(), (Names{"TT_ImgLeft", "TT_ImgRight"}));
    manager->SetNextStep();
    EXPECT_TRUE(Active(Card("TT_ImgLeft")->SprCardBlack->get_gameObject()));
    EXPECT_FALSE(Active(Card("TT_ImgRight")->SprCardBlack->get_gameObject()));
    manager->SetNextStep();
    EXPECT_FALSE(Active(Card("TT_ImgLeft")->SprCardBlack->get_gameObject()));
    manager->SetNextStep();
    EXPECT_EQ(manager->GetObject(Str("TT_ImgLeft")), nullptr);
    EXPECT_EQ(manager->GetObject(Str("TT_ImgRight")), nullptr);
    Frame();
    EXPECT_TRUE(PieceNames().empty());
}

TEST_F(TutorialTaskTest, TheArrowShowsTheMaskWhileItsTaskLivesAndStaysForTheNextRowToMove)
{
    AddRow(1, eTT_Type::TT_Arrow, 0.0f, "100", "-50", "90");
    AddRow(2, eTT_Type::TT_BackGray);
    AddRow(3, eTT_Type::TT_Arrow, 0.0f, "-20", "30", "0");
    AddRow(4, eTT_Type::TT_BackGray);
    StartNormal();
    zunda::UIPanel* mask = manager->get_BlackMaskPanel();
    mask->set_enabled(false);
    manager->SetTutorialStep(eTutorialType::NORMAL, 1);
    GameObject* arrow = manager->GetObject(Str("TT_Arrow"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->get_transform()->get_localPosition(), Vector3(100.0f, -50.0f, -106.0f));
    EXPECT_TRUE(mask->get_enabled());
    manager->SetNextStep();
    EXPECT_FALSE(mask->get_enabled()) << "the arrow's task went with its step";
    EXPECT_EQ(manager->GetObject(Str("TT_Arrow")), arrow) << "the piece stays";
    manager->SetNextStep();
    EXPECT_EQ(PieceNames(), (Names{"TT_Arrow", "TT_BackGray"})) << "moved, not made again";
    EXPECT_EQ(arrow->get_transform()->get_localPosition(), Vector3(-20.0f, 30.0f, -106.0f));
    EXPECT_TRUE(mask->get_enabled());
    // Shown again after a scene change, the arrow's task brings the mask back.
    manager->SetActiveCurrentObject(false);
    mask->set_enabled(false);
    manager->SetActiveCurrentObject(true);
    EXPECT_TRUE(mask->get_enabled());
}

TEST_F(TutorialTaskTest, TheCommandTasksOpenAButtonSizedHoleOverTheirButton)
{
    // Steps of the event match whose states carry no code, so only the task places the hole.
    struct Case
    {
        int32_t step;
        eTT_Type type;
        float x, y;
    };
    const Case cases[] = {{11, eTT_Type::TT_Command_Atk, 280.0f, -236.0f},
                          {12, eTT_Type::TT_Command_Def, 280.0f, -236.0f},
                          {14, eTT_Type::TT_Command_Pass, 415.0f, -238.0f},
                          {15, eTT_Type::TT_Command_Shoot, 216.0f, -121.0f},
                          {16, eTT_Type::TT_Command_Skill, 349.0f, -118.0f}};
    for (const Case& c : cases)
        AddRow(c.step, c.type);
    AddRow(17, eTT_Type::TT_BackGray);
    StartNormal();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(game::EnumName(c.type));
        manager->SetTutorialStep(eTutorialType::NORMAL, c.step);
        GameObject* bg = manager->get_PossibleBG();
        EXPECT_TRUE(Active(bg));
        EXPECT_EQ(bg->get_transform()->get_localPosition(), Vector3(c.x, c.y, -1.0f));
        EXPECT_EQ(manager->get_BlackMaskPanel()->get_clipRange().z, 120.0f);
        EXPECT_TRUE(Active(ChildOf(bg, "SprFrame")));
    }
}

TEST_F(TutorialTaskTest, ATouchCatcherStartedAtOnceHoldsTapsBackForAMoment)
{
    AddRow(1, eTT_Type::TT_TouchScreen);
    AddRow(2, eTT_Type::TT_TouchScreen, 200.0f);
    AddRow(3, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    zunda::UIPanel* mask = manager->get_BlackMaskPanel();
    EXPECT_EQ(mask->get_clipRange().z, 2560.0f);
    EXPECT_FALSE(Active(ChildOf(manager->get_PossibleBG(), "SprFrame")));
    EXPECT_EQ(manager->get_PossibleBG()->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f))
        << "closed at first";
    Run(0.25);
    EXPECT_EQ(manager->get_PossibleBG()->get_transform()->get_localPosition().z, 0.0f);
    Run(0.1);
    EXPECT_EQ(manager->get_PossibleBG()->get_transform()->get_localPosition().z, -1.0f) << "the whole screen";
    // Its tap moves the tutorial on.
    manager->GetObject(Str("TT_TouchScreen"))->GetComponent<game::TP_TouchScreen>()->ScreenTouch();
    EXPECT_EQ(manager->m_NormalCurrentStep, 2);
}

TEST_F(TutorialTaskTest, ACardSlidesInFromItsSideAndTheCentreStaysPut)
{
    AddRow(1, eTT_Type::TT_ImgLeft, 0.0f, "tutorial_card", "none");
    AddRow(1, eTT_Type::TT_ImgRight, 0.0f, "tutorial_card", "none");
    AddRow(2, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    struct Case
    {
        const char* piece;
        float from, to;
    };
    const Case cases[] = {{"TT_ImgLeft", -680.0f, -248.0f}, {"TT_ImgRight", 680.0f, 248.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.piece);
        KestoEngine::Transform* card = Card(c.piece)->ParentCard.Get();
        EXPECT_EQ(card->get_localPosition(), Vector3(c.from, 0.0f, 0.0f));
        auto* tween = card->get_gameObject()->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->duration, 0.25f);
        EXPECT_EQ(tween->method, zunda::UITweener::Method::EaseInOut);
    }
    Run(0.3);
    for (const Case& c : cases)
        EXPECT_EQ(Card(c.piece)->ParentCard->get_localPosition(), Vector3(c.to, 0.0f, 0.0f)) << c.piece;
    game::TP_Card* left = Card("TT_ImgLeft");
    left->ParentCard->set_localPosition(Vector3(7.0f, 0.0f, 0.0f));
    left->SetPosition(game::eSE_SCENECARD_POS::CENTER);
    Run(0.3);
    EXPECT_EQ(left->ParentCard->get_localPosition(), Vector3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(left->get_Pos(), game::eSE_SCENECARD_POS::CENTER);
}

TEST_F(TutorialTaskTest, TheCardTakesTheAtlasOfTheDefaultCardAndKeepsAPictureTheAtlasLacks)
{
    struct Case
    {
        const char* name;
        uint8_t defaultCard;
        const char* image;
        const char* atlas;
        const char* shown;
    };
    const Case cases[] = {{"man", 1, "tutorial_card", "ManIllust", "tutorial_card"},
                          {"woman", 2, "tutorial_card", "WomanIllust", "tutorial_card"},
                          {"missing picture", 2, "man_only", "", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(c.defaultCard);
        AddRow(1, eTT_Type::TT_ImgLeft, 0.0f, c.image, "");
        AddRow(2, eTT_Type::TT_BackGray);
        StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
        game::TP_Card* card = Card("TT_ImgLeft");
        ASSERT_NE(card, nullptr);
        zunda::UISprite* picture = card->SprCardMain.Get();
        ASSERT_NE(picture, nullptr);
        zunda::UIAtlas* atlas = picture->get_atlas();
        EXPECT_EQ(atlas != nullptr ? atlas->get_gameObject()->get_name()->ToUTF8() : std::string(), c.atlas);
        brask::String* sprite = picture->get_spriteName();
        EXPECT_EQ(sprite != nullptr ? sprite->ToUTF8() : std::string(), c.shown);
    }
}

TEST_F(TutorialTaskTest, TheArrowBlanksHalfASecondBetweenPlays)
{
    AddRow(1, eTT_Type::TT_Arrow, 0.0f, "0", "0", "0");
    AddRow(2, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    auto* arrow = manager->GetObject(Str("TT_Arrow"))->GetComponent<game::TP_Arrow>();
    zunda::UISprite* sprite = arrow->m_SprAnim->get_gameObject()->GetComponent<zunda::UISprite>();
    // The first play starts the rewind coroutine; it stays, so the next plays make no new one
    // (nothing allocated in the collected heap) until the arrow's object is deactivated, which
    // stops it: the play after that starts one again.
    for (int play = 0; play < 4; ++play)
    {
        SCOPED_TRACE(play);
        if (play == 3)
        {
            arrow->get_gameObject()->SetActive(false);
            Run(0.1);
            arrow->get_gameObject()->SetActive(true);
            Run(0.1);
        }
        const size_t heapBefore = GC_get_total_bytes();
        arrow->EndActionLastIndex(); // the animation's last frame
        const bool allocated = GC_get_total_bytes() != heapBefore;
        EXPECT_EQ(play == 0 || play == 3, allocated);
        EXPECT_FALSE(sprite->get_enabled());
        Run(0.45);
        EXPECT_FALSE(sprite->get_enabled());
        Run(0.1);
        EXPECT_TRUE(sprite->get_enabled());
    }
    // An animation end during a blank starts a second blank beside the first, as a coroutine of
    // its own would: the blank's time restarts and both add each frame's time to it, so the
    // sprite shows again after a quarter of a second. The running coroutine takes it on: nothing
    // is allocated.
    arrow->EndActionLastIndex();
    Run(0.2);
    const size_t heapBefore = GC_get_total_bytes();
    arrow->EndActionLastIndex();
    EXPECT_EQ(GC_get_total_bytes(), heapBefore);
    EXPECT_FALSE(sprite->get_enabled());
    Run(0.2);
    EXPECT_FALSE(sprite->get_enabled());
    Run(0.1);
    EXPECT_TRUE(sprite->get_enabled());
    // After both blanks, the next play blanks the whole half second again.
    arrow->EndActionLastIndex();
    Run(0.45);
    EXPECT_FALSE(sprite->get_enabled());
    Run(0.1);
    EXPECT_TRUE(sprite->get_enabled());
}

TEST_F(TutorialTaskTest, ACaptionTouchedTwiceCompletesItsTextThenMovesTheTutorialOn)
{
    AddRow(1, eTT_Type::TT_DescLeft, 0.0f, "title_key", "a caption long enough to take a while to type");
    AddRow(2, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    auto* caption = manager->GetObject(Str("TT_DescLeft"))->GetComponent<game::TP_Caption>();
    zunda::TypewriterEffect* writer = caption->WriterEffect.Get();
    EXPECT_TRUE(writer->get_enabled());
    // Before the typing has started, a touch changes nothing.
    writer->set_enabled(false);
    caption->CaptionClick();
    EXPECT_EQ(manager->m_NormalCurrentStep, 1);
    writer->set_enabled(true);
    writer->set_StartEffect(true);
    caption->CaptionClick();
    EXPECT_FALSE(writer->get_enabled()) << "the text is complete";
    EXPECT_EQ(manager->m_NormalCurrentStep, 1);
    EXPECT_EQ(caption->LabelCaption->get_text()->ToUTF8(), "a caption long enough to take a while to type");
    caption->CaptionClick();
    EXPECT_EQ(manager->m_NormalCurrentStep, 2);
}

// The next step's caption task re-texts the same piece: whether the old text was typed to its end
// (its writer done) or is still being typed, the new text is typed out and shown, and the two
// touches complete it and then move the tutorial on.
struct ReTextCase
{
    const char* name;
    double typingSeconds; // how long the first text types before the step changes
};

class CaptionReTextTest : public TutorialTaskTest, public ::testing::WithParamInterface<ReTextCase>
{
};

TEST_P(CaptionReTextTest, TheNewTextIsTypedAndTakesTheTwoTouches)
{
    const std::string first = "the first caption, typed out";
    const std::string second = "the second caption, long enough to take a while";
    AddRow(1, eTT_Type::TT_DescLeft, 0.0f, "title_key", first.c_str());
    AddRow(2, eTT_Type::TT_DescLeft, 0.0f, "title_key", second.c_str());
    AddRow(3, eTT_Type::TT_BackGray);
    StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
    auto* caption = manager->GetObject(Str("TT_DescLeft"))->GetComponent<game::TP_Caption>();
    zunda::TypewriterEffect* writer = caption->WriterEffect.Get();
    zunda::UILabel* label = caption->LabelCaption.Get();
    writer->Start();
    updated.emplace_back(writer);
    Run(GetParam().typingSeconds);

    manager->SetNextStep();
    ASSERT_EQ(manager->m_NormalCurrentStep, 2);
    ASSERT_EQ(manager->GetObject(Str("TT_DescLeft")), caption->get_gameObject()) << "the piece is reused";
    ASSERT_TRUE(brask::IsAlive(caption->WriterEffect.Get())) << "the writer is gone";
    Run(0.3);
    EXPECT_TRUE(label->get_enabled()) << "the caption's text is not shown";
    const std::string typed = label->get_text()->ToUTF8();
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), second.size());
    EXPECT_EQ(second.compare(0, typed.size(), typed), 0) << "typed: " << typed;

    caption->CaptionClick();
    EXPECT_EQ(manager->m_NormalCurrentStep, 2);
    EXPECT_EQ(label->get_text()->ToUTF8(), second);
    Run(0.5);
    EXPECT_EQ(label->get_text()->ToUTF8(), second) << "the completed text stays";
    caption->CaptionClick();
    EXPECT_EQ(manager->m_NormalCurrentStep, 3);
}

INSTANTIATE_TEST_SUITE_P(Caption, CaptionReTextTest,
                         ::testing::Values(ReTextCase{"TypedToItsEnd", 3.0}, ReTextCase{"StillTyping", 0.2}),
                         [](const ::testing::TestParamInfo<ReTextCase>& info) { return info.param.name; });
} // namespace
} // namespace tutorialtest
