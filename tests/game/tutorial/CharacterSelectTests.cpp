// Step 1's choice of the starting character: the movements of the two sides, the main buttons'
// functions, the one choice sent, the shared voice counter, and the step the choice leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CardsMessages.gen.h"
#include "game/player/PlayerState.h"
#include "game/tutorial/TP_CharacterSelect.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace tutorialtest
{
namespace
{
using game::eTT_Type;
using game::eTutorialType;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

// The tests step time around this value: half of it looks in mid-movement, and 0.05 more than it
// lands safely past the end.
constexpr double kMove = 0.3; // every movement of the screen's prefab
constexpr float kLeftInfoHidden = -1300.0f;
constexpr float kLeftInfoShown = -700.0f;

// The parent is set before the position, so pos is relative to the parent and can be compared
// directly with the positions the tests read.
GameObject* Node(GameObject* parent, const char* name, Vector3 pos = Vector3(0.0f, 0.0f, 0.0f))
{
    GameObject* go = GameObject::New(brask::String::New(name));
    go->get_transform()->set_parent(parent->get_transform());
    go->get_transform()->set_localPosition(pos);
    go->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return go;
}

// The tween is added switched off, so nothing moves until something enables it.
zunda::TweenPosition* Mover(GameObject* go, Vector3 from, Vector3 to)
{
    auto* tween = go->AddComponent<zunda::TweenPosition>();
    tween->from = from;
    tween->to = to;
    tween->duration = static_cast<float>(kMove);
    tween->set_enabled(false);
    return tween;
}

// The function name is text on the button, so a press can be given another meaning at run time;
// the tests read it back to see whether the side is open or closed.
void MainButton(GameObject* side, const char* name, const char* function)
{
    GameObject* button = Node(side, name);
    button->AddComponent<zunda::UIButtonMessage>()->functionName = brask::String::New(function);
    Node(button, "LabelName")->AddComponent<zunda::UILabel>();
    Node(button, "LabelPosition")->AddComponent<zunda::UILabel>();
    Node(button, "SprCheck")->AddComponent<zunda::UISprite>();
}

void InfoPanel(GameObject* info, const char* select)
{
    Node(info, "LabelInfo")->AddComponent<zunda::UILabel>();
    Node(Node(info, select), "LabelStart")->AddComponent<zunda::UILabel>();
    for (const char* sub : {"Sub0", "Sub1", "Sub2"})
    {
        GameObject* slot = Node(info, sub);
        for (const char* label : {"LabelName", "LabelPos", "LabelInfo", "LabelEff"})
            Node(slot, label)->AddComponent<zunda::UILabel>();
        Node(slot, "Texture")->AddComponent<zunda::UISprite>();
    }
}

// Builds the selection screen's object tree as a prefab, starts the normal tutorial at step 1 and
// hands each test the screen which that step put on stage.
class CharacterSelectTest : public TutorialWorld
{
protected:
    void SetUp() override
    {
        TutorialWorld::SetUp();
        GameObject* root = NewPrefab(game::STEP_CHARACTER_SEL::c_strPrefab, "STEP_CHARACTER_SEL");
        Node(root, "LabelName")->AddComponent<zunda::UILabel>();
        GameObject* left = Node(root, "Left", Vector3(-40.0f, 0.0f, 0.0f));
        GameObject* right = Node(root, "Right", Vector3(40.0f, 0.0f, 0.0f));
        GameObject* leftInfo = Node(root, "LeftInfo", Vector3(kLeftInfoHidden, 0.0f, 0.0f));
        GameObject* rightInfo = Node(root, "RightInfo", Vector3(660.0f, 0.0f, 0.0f));
        MainButton(left, "BtnMainLeft", "MainLeftBtnClick");
        MainButton(right, "BtnMainRight", "MainRightBtnClick");
        InfoPanel(leftInfo, "BtnLeftSelect");
        InfoPanel(rightInfo, "BtnRightSelect");
        // Both cards' tweens and the right panel's start with equal ends, so the 640, -640, -560
        // and 80 seen in the tests are not taken from this setup. Only the left panel gets a real
        // path here, -1300 to -700.
        Mover(left, Vector3(-40.0f, 0.0f, 0.0f), Vector3(-40.0f, 0.0f, 0.0f));
        Mover(right, Vector3(40.0f, 0.0f, 0.0f), Vector3(40.0f, 0.0f, 0.0f));
        Mover(leftInfo, Vector3(kLeftInfoHidden, 0.0f, 0.0f), Vector3(kLeftInfoShown, 0.0f, 0.0f));
        Mover(rightInfo, Vector3(660.0f, 0.0f, 0.0f), Vector3(660.0f, 0.0f, 0.0f));
        auto* select = root->AddComponent<game::TP_CharacterSelect>();
        select->m_ParentLeft = left->get_transform();
        select->m_ParentRight = right->get_transform();
        select->m_ParentLeftInfo = leftInfo->get_transform();
        select->m_ParentRightInfo = rightInfo->get_transform();

        AddRow(1, eTT_Type::TT_BackGray);
        AddRow(2, eTT_Type::TT_Save);
        AddRow(3, eTT_Type::TT_BackGray);
        // Prefab and rows have to be complete by now, because the step creates its screen as a
        // clone of the prefab.
        StartNormal()->SetTutorialStep(eTutorialType::NORMAL, 1);
        GameObject* screen =
            manager->get_CurObjects()->get_transform()->Find(Str("STEP_CHARACTER_SEL(Clone)")) != nullptr
                ? manager->get_CurObjects()->get_transform()->Find(Str("STEP_CHARACTER_SEL(Clone)"))->get_gameObject()
                : nullptr;
        // A fatal failure here makes gtest skip the test body, so no test runs with a null sel;
        // the message lists the pieces that were on stage instead.
        ASSERT_NE(screen, nullptr) << ::testing::PrintToString(PieceNames());
        sel = screen->GetComponent<game::TP_CharacterSelect>();
        EXPECT_EQ(screen->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, -10.0f));
    }

    std::string LeftFunction()
    {
        KestoEngine::Transform* button = sel->m_ParentLeft->Find(Str("BtnMainLeft"));
        return button->get_gameObject()->GetComponent<zunda::UIButtonMessage>()->functionName->ToUTF8();
    }
    float X(KestoEngine::Transform* t) { return t->get_localPosition().x; }

    // The component on the clone, not the one added to the prefab.
    game::TP_CharacterSelect* sel = nullptr;
};

TEST_F(CharacterSelectTest, LeftOpenedAndClosedThenRightChosenSendsTheWomanOnce)
{
    sel->MainLeftBtnClick();
    sel->MainRightBtnClick(); // during the movement: ignored
    // 0.15 of 0.3 seconds: the card is still on its way, so the button must keep its opening
    // function. The next run brings the total to 0.45, past the end.
    Run(kMove / 2);
    EXPECT_EQ(LeftFunction(), "MainLeftBtnClick");
    Run(kMove);
    // Opening the left side pushes this card from 40 to 640. Had the second press counted, it
    // would have gone left to -560 instead.
    EXPECT_EQ(X(sel->m_ParentRight.Get()), 640.0f) << "the right card slid away";
    EXPECT_EQ(LeftFunction(), "BackBtnClick") << "from the end of the opening";
    Run(kMove + 0.05);
    EXPECT_EQ(X(sel->m_ParentLeftInfo.Get()), kLeftInfoShown);

    sel->BackBtnClick();
    Run(kMove / 2);
    EXPECT_EQ(LeftFunction(), "BackBtnClick") << "until the end of the closing";
    Run(kMove);
    EXPECT_EQ(LeftFunction(), "MainLeftBtnClick");
    Run(kMove + 0.05);
    EXPECT_EQ(X(sel->m_ParentRight.Get()), 40.0f) << "the right card came back";

    // Opening the right side shifts both cards by -600 (-40 to -640, 40 to -560), while its panel
    // comes in from 660 to 80.
    sel->MainRightBtnClick();
    Run(kMove + 0.05);
    EXPECT_EQ(X(sel->m_ParentLeft.Get()), -640.0f);
    EXPECT_EQ(X(sel->m_ParentRight.Get()), -560.0f);
    EXPECT_EQ(X(sel->m_ParentRightInfo.Get()), 80.0f);
    EXPECT_EQ(sel->m_ParentRight->Find(Str("BtnMainRight"))
                  ->get_gameObject()
                  ->GetComponent<zunda::UIButtonMessage>()
                  ->functionName->ToUTF8(),
              "BackBtnClick");

    // The first press settles the choice: neither the repeat nor the other side's button may send
    // again or change the stored card.
    sel->RightSelectBtnClick();
    sel->RightSelectBtnClick();
    sel->LeftSelectBtnClick();
    const std::vector<std::vector<uint8_t>> sent = SentBytes(static_cast<int32_t>(game::MSG_COMMAND::CS_DEFAULT_CARD));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{0x63, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(game::PlayerState::Instance().assets.AssetInfo().get_DefaultCard(), 2);
    EXPECT_EQ(manager->get_DefaultCard(), game::eDEFAULTCARD::WOMAN);
}

TEST_F(CharacterSelectTest, TheVoiceButtonsShareOneCounterOfThreeVoices)
{
    std::vector<int32_t> voices;
    // Notes the voice about to play, index plus one, before the press moves the index on. Taking a
    // member pointer lets buttons of both sides run through the same check.
    auto press = [&](void (game::TP_CharacterSelect::*button)()) {
        voices.push_back(sel->get_CurSoundIndex() + 1);
        (sel->*button)();
    };
    press(&game::TP_CharacterSelect::LeftSndBtnClick);
    press(&game::TP_CharacterSelect::RightSound2BtnClick);
    press(&game::TP_CharacterSelect::LeftSndBtnClick);
    press(&game::TP_CharacterSelect::RightSound2BtnClick);
    // The index runs 0, 1, 2 and back to 0 across both sides; separate counters would give 1, 1,
    // 2, 2.
    EXPECT_EQ(voices, (std::vector<int32_t>{1, 2, 3, 1}));
    // An index past the last voice resets to 0 rather than wrapping by remainder, which would make
    // 5 into 2.
    sel->set_CurSoundIndex(5);
    EXPECT_EQ(sel->get_CurSoundIndex(), 0);
    sel->set_CurSoundIndex(2);
    EXPECT_EQ(sel->get_CurSoundIndex(), 2);
}

TEST_F(CharacterSelectTest, ChoosingTheCardAlreadyStoredClearsTheScreenAndMovesToStepTwo)
{
    // Stored before the choice so that the left card, value 1, is picked again; the right card is
    // stored as 2 in the first test.
    game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(1);
    sel->MainLeftBtnClick();
    Run(kMove + 0.05);
    sel->LeftSelectBtnClick();
    // The step has already changed when the press returns, without a frame in between.
    EXPECT_EQ(manager->m_NormalCurrentStep, 2);
    EXPECT_EQ(SentTutorials(), (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    // The old screen's pieces are checked only after a frame, which lets pending destroys take
    // effect.
    Frame();
    EXPECT_TRUE(PieceNames().empty());
}
} // namespace
} // namespace tutorialtest
