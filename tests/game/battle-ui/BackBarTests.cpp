// The back bar: the Vorn gauges and their segments, the ace-skill bars' halves and their slide,
// the command backdrops' slides, the goalkeeper marks in phase with the messenger fade, and the
// buttons during the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/match/CardPanelManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/ScreenServices.h"
#include "tests/game/battle-ui/HudTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "tests/game/support/TutorialRecorder.h"

namespace
{
using namespace hud_test;
using KTransform = KestoEngine::Transform;

// Drives the bar at `hud.bar` through its public calls and reads the outcome back from the widgets
// in its tree: slider values, active flags, label texts, tween directions and end points. The
// gauge tests call FixedUpdate by hand after setting the sides' Vorns, while the slide tests let
// time pass with Run before reading positions. Children are looked up by path, so the tests depend
// on the tree's object names. Several tests reuse one bar across cases, which makes the order of
// the cases and the resets between them matter.
class BackBar : public HudWorld
{
protected:
    // Reads the object's own flag only: a child under a hidden parent can still count as active,
    // so parents and halves are checked separately.
    static bool Active(KTransform* t) { return t->get_gameObject()->get_activeSelf(); }
    // The path is relative to `t`, with a slash between child names. Callers use the result
    // unchecked, so a renamed child stops the test with a null access instead of a failed
    // expectation.
    static KTransform* At(KTransform* t, const char* path) { return t->Find(brask::String::New(path)); }
    // Returns a UTF-8 std::string so that expectations compare contents, not pointers; colour
    // markup such as [FF351A] stays in the text and must be part of the expected value.
    static std::string Text(KTransform* t, const char* path)
    {
        return At(t, path)->GetComponent<zunda::UILabel>()->get_text()->ToUTF8();
    }
    // A side holding one card, its ace.
    static void HoldAce(User* side, Card* ace)
    {
        User::CardList* cards = User::CardList::New();
        cards->Add(ace);
        side->SetCardList(cards, FormationType::f433);
        // Set last, so the flag holds on this card whatever SetCardList did to it.
        ace->isAce = true;
    }
};

TEST_F(BackBar, VornsFillTheGaugeAndLightOneSegmentPerHundredOnSegmentZerosFrame)
{
    // Values on both sides of each hundred: 99 lights nothing and 100 lights one, 199 still one
    // and 200 two.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}};
    for (const auto& [vorns, lit] : cases)
    {
        SCOPED_TRACE(vorns);
        UserSide()->set_BattleVorns(vorns);
        // The rival gets the remainder, so one pass checks both sides. While the player's segments
        // only switch on from case to case, the rival's go from three to none and show the
        // switching off: 99 leaves 201, two lit, and 299 leaves 1, none lit.
        RivalSide()->set_BattleVorns(300 - vorns);
        (*hud.bar->m_ParentUserVornsEffs)[0]->GetComponent<zunda::UISpriteAnimation>()->mIndex = 2;
        // Segment zero's animation was just put on frame 2, so a further lit segment shows 2 only
        // if the update carries that frame over; this first tells something at 200, where segment
        // one is lit too.
        hud.bar->FixedUpdate();
        EXPECT_FLOAT_EQ(hud.bar->m_ParentUserVorns->GetComponent<zunda::UISlider>()->get_sliderValue(),
                        static_cast<float>(vorns) / 300.0f);
        EXPECT_FLOAT_EQ(hud.bar->m_ParentRivalVorns->GetComponent<zunda::UISlider>()->get_sliderValue(),
                        static_cast<float>(300 - vorns) / 300.0f);
        for (uintptr_t i = 0; i < 3; ++i)
        {
            KTransform* segment = (*hud.bar->m_ParentUserVornsEffs)[i].Get();
            EXPECT_EQ(Active(segment), static_cast<int>(i) < lit) << i;
            // The frame of an unlit segment is left open.
            if (static_cast<int>(i) < lit)
            {
                EXPECT_EQ(segment->GetComponent<zunda::UISpriteAnimation>()->GetCurIndex(), 2) << i;
            }
            EXPECT_EQ(Active((*hud.bar->m_ParentRivalVornsEffs)[i].Get()), static_cast<int>(i) < (300 - vorns) / 100)
                << i;
        }
    }
}

TEST_F(BackBar, TheAceBarShowsTheFilledHalvesAndCentresALoneHalfsLabels)
{
    // The two skills differ in id and value, so a title or description in the wrong half would
    // show.
    AddSkill(801, eSkType::ace, 3.0f);
    AddSkill(802, eSkType::ace, 5.0f);
    // `bar` is true when either half shows. A label counts as moved only when its half is the only
    // one shown; with both halves, or with its own half hidden, it stays at home. The adventurer's
    // card leaves the right half off, so that row matches the ace alone.
    struct Case
    {
        const char* what;
        bool ace;
        bool help;
        FriendState state;
        bool bar, left, right;
        bool leftMoved, rightMoved;
    } cases[] = {
        {"no ace skill and no help card", false, false, FriendState::NONE, false, false, false, false, false},
        {"the ace alone", true, false, FriendState::NONE, true, true, false, true, false},
        {"the ace and a friend's card", true, true, FriendState::ALREADY_FRIEND, true, true, true, false, false},
        {"the ace and an adventurer's card", true, true, FriendState::ADVENTURER, true, true, false, true, false},
        {"a friend's card alone", false, true, FriendState::ALREADY_FRIEND, true, false, true, false, true},
    };
    KTransform* bar = hud.bar->GetSkillInfoParent(UserSide());
    const Vector3 labelHome = At(bar, "LeftInfo/LabelInfo")->get_localPosition();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one bar, so both labels go back first; without this the centred left
        // label of "the ace alone" would still be there when the next case expects it at home.
        for (const char* half : {"LeftInfo/LabelInfo", "RightInfo/LabelInfo"})
            At(bar, half)->set_localPosition(labelHome);
        // Null stands for having no help card.
        FriendInfo* help = c.help ? FriendInfo::New(c.state, MakeCard(802)->data.Get()) : nullptr;
        hud.bar->ShowAceSkillInfoBar(UserSide(), MakeCard(c.ace ? 801 : 0), help, eHELPCARD::FRIEND);
        EXPECT_EQ(Active(bar), c.bar);
        EXPECT_EQ(Active(At(bar, "LeftInfo")), c.left);
        EXPECT_EQ(Active(At(bar, "RightInfo")), c.right);
        const Vector3 centred(0.0f, 0.0f, -4.0f);
        EXPECT_EQ(At(bar, "LeftInfo/LabelInfo")->get_localPosition(), c.leftMoved ? centred : labelHome);
        EXPECT_EQ(At(bar, "RightInfo/LabelInfo")->get_localPosition(), c.rightMoved ? centred : labelHome);
        if (c.left)
        {
            EXPECT_EQ(Text(bar, "LeftInfo/LabelInfo/LabelInfoTitle"), "[FF351A]name801");
            EXPECT_EQ(Text(bar, "LeftInfo/LabelInfo/LabelInfoDesc"), "[FFF098]v3");
        }
        if (c.right)
        {
            EXPECT_EQ(Text(bar, "RightInfo/LabelInfo/LabelInfoTitle"), "[FF351A]name802");
            EXPECT_EQ(At(bar, "SprText/RightSprText")->GetComponent<zunda::UISprite>()->get_spriteName()->ToUTF8(),
                      "txtimg_friend");
        }
    }
}

TEST_F(BackBar, ARivalBarFromASkillIdShowsItsAcesThumbnailOrHidesWithoutARow)
{
    AddSkill(803, eSkType::ace, 2.0f);
    // This overload takes a side and a skill id but no card, so the rival is given a held ace
    // beforehand.
    HoldAce(RivalSide(), MakeCard());
    KTransform* bar = hud.bar->GetSkillInfoParent(RivalSide());
    hud.bar->ShowAceSkillInfoBar(RivalSide(), 803);
    EXPECT_TRUE(Active(bar));
    EXPECT_TRUE(Active(At(bar, "LeftInfo")));
    EXPECT_FALSE(Active(At(bar, "RightInfo")));
    EXPECT_EQ(At(bar, "LeftInfo/LabelInfo")->get_localPosition(), Vector3(0.0f, 0.0f, -4.0f));
    EXPECT_EQ(Text(bar, "LeftInfo/LabelInfo/LabelInfoTitle"), "[FF351A]name803");
    // No skill was added under 999. The bar is showing from the call before, so finding it hidden
    // proves a change and not merely its starting state.
    hud.bar->ShowAceSkillInfoBar(RivalSide(), 999);
    EXPECT_FALSE(Active(bar));
}

TEST_F(BackBar, TheBarsSlideInAndOnTheirWayOutAreDestroyedOnce)
{
    KTransform* user = hud.bar->GetSkillInfoParent(UserSide());
    hud.bar->SetShowAceSkillInfo();
    EXPECT_TRUE(hud.bar->m_ParentUserSkillInfo->GetComponent<zunda::TweenPosition>()->get_enabled());
    EXPECT_TRUE(hud.bar->m_ParentRivalSkillInfo->GetComponent<zunda::TweenPosition>()->get_enabled());
    // The bars are not filled through ShowAceSkillInfoBar here, so the test switches both on
    // itself before time runs.
    user->get_gameObject()->SetActive(true);
    hud.bar->GetSkillInfoParent(RivalSide())->get_gameObject()->SetActive(true);
    Run(0.5);
    hud.bar->UnShowAceSkillInfo();
    Run(0.5);
    EXPECT_EQ(hud.bar->GetSkillInfoParent(UserSide()), nullptr);
    EXPECT_EQ(hud.bar->GetSkillInfoParent(RivalSide()), nullptr);
    // A second call with both bars already gone must pass without harm and leave the reference
    // null.
    hud.bar->UnShowAceSkillInfo();
    Run(0.1);
    EXPECT_TRUE(brask::Ref<KTransform>(hud.bar->m_ParentUserSkillInfo) == nullptr);
}

TEST_F(BackBar, SwitchingOffEveryBackdropLeavesOneStillSlidingInWithItsPicture)
{
    KTransform* backdrop = hud.bar->GetCommandBGParent(UserSide());
    auto* slide = backdrop->GetComponent<zunda::TweenPosition>();
    hud.bar->EnableCommandBG(UserSide(), true, MakeCard()->data.Get());
    EXPECT_TRUE(Active(At(backdrop, "ImgTexture")));
    // Short enough to stop inside the slide; the 0.3 s further on completes it.
    Run(0.1);
    hud.bar->DisableAllCommandBG();
    EXPECT_EQ(slide->get_direction(), AnimationOrTween::Direction::Forward) << "mid-slide: left alone";
    // Had the first call turned the slide round, the backdrop would not reach y 0 here and its
    // picture would not stay on.
    Run(0.3);
    EXPECT_EQ(backdrop->get_localPosition(), Vector3(0.0f, 0.0f, content::battlehud::kBackdropDepthZ));
    EXPECT_TRUE(Active(At(backdrop, "ImgTexture")));
    // The same call now finds the backdrop arrived, and this time sends it back.
    hud.bar->DisableAllCommandBG();
    EXPECT_EQ(slide->get_direction(), AnimationOrTween::Direction::Reverse);
    Run(0.4);
    EXPECT_EQ(backdrop->get_localPosition(),
              Vector3(0.0f, content::battlehud::kBackdropRestY, content::battlehud::kBackdropDepthZ));
    // The picture goes off once the way out is over; the rival's, never enabled here, must be off
    // as well.
    EXPECT_FALSE(Active(At(backdrop, "ImgTexture")));
    EXPECT_FALSE(Active(At(hud.bar->GetCommandBGParent(RivalSide()), "ImgTexture")));
}

TEST_F(BackBar, TheSpecialSequenceCentresBothPicturesAndTheRestPositionsComeBack)
{
    hud.bar->MoveBGBySpecialAttackDefense(nullptr);
    auto* user = hud.bar->GetCommandBGParent(UserSide())->GetComponent<zunda::TweenPosition>();
    auto* rival = hud.bar->GetCommandBGParent(RivalSide())->GetComponent<zunda::TweenPosition>();
    const float centre = hud.bar->m_fCommandBGCenterPosY;
    // The targets mirror each other, minus centre for the player and plus centre for the rival.
    EXPECT_EQ(user->to, Vector3(0.0f, -centre, content::battlehud::kBackdropDepthZ));
    EXPECT_EQ(rival->to, Vector3(0.0f, centre, content::battlehud::kBackdropDepthZ));
    Run(0.4);
    // Compared in world space, because the local targets have opposite signs and would never be
    // equal unless centre were zero.
    EXPECT_FLOAT_EQ(At(hud.bar->GetCommandBGParent(UserSide()), "BG")->get_position().y,
                    At(hud.bar->GetCommandBGParent(RivalSide()), "BG")->get_position().y)
        << "both pictures meet on the centre line";
    // Takes effect at once, with no Run before the checks. It must also restore the tween's ends:
    // with `to` left at minus centre, the next ordinary slide would stop in the wrong place.
    hud.bar->InitPosCommandBG();
    const float rest = hud.bar->m_fCommandBGOriginPosY;
    EXPECT_EQ(hud.bar->GetCommandBGParent(UserSide())->get_localPosition(),
              Vector3(0.0f, rest, content::battlehud::kBackdropDepthZ));
    EXPECT_EQ(hud.bar->GetCommandBGParent(RivalSide())->get_localPosition(),
              Vector3(0.0f, -rest, content::battlehud::kBackdropDepthZ));
    EXPECT_EQ(user->from, Vector3(0.0f, rest, content::battlehud::kBackdropDepthZ));
    EXPECT_EQ(user->to, Vector3(0.0f, 0.0f, content::battlehud::kBackdropDepthZ));
}

TEST_F(BackBar, GoalkeeperMarksBlinkInPhaseWithTheMessengerFade)
{
    zunda::TweenAlpha* messenger = CardPanelManager::get_Instance()->m_MessengerAlpha.Get();
    // A factor strictly between the fade's ends, so a mark that started its own blink from 0 or 1
    // would not match.
    messenger->set_tweenFactor(0.37f);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (User* side : {static_cast<User*>(UserSide()), static_cast<User*>(RivalSide())})
    {
        EXPECT_FALSE(hud.bar->IsEnableStatusGK(side)) << "hidden at start";
        hud.bar->SetEnableStatusGK(true, side);
        EXPECT_TRUE(hud.bar->IsEnableStatusGK(side));
        // Each side has two marks, one in its back panel and one returned by GetPlayerStatusGK;
        // both must follow the switch on, in the same phase.
        KTransform* marks[] = {At(hud.bar->GetPlayerBackPanel(side), "StatusGK"), hud.bar->GetPlayerStatusGK(side)};
        for (KTransform* mark : marks)
        {
            EXPECT_TRUE(Active(mark));
            EXPECT_FLOAT_EQ(mark->GetComponent<zunda::TweenAlpha>()->get_tweenFactor(), 0.37f);
        }
        hud.bar->SetEnableStatusGK(false, side);
        EXPECT_FALSE(hud.bar->IsEnableStatusGK(side));
        EXPECT_FALSE(Active(marks[1]));
    }
}

TEST_F(BackBar, TheButtonsStayHiddenDuringTheNormalTutorial)
{
    // Tutorial first, so the second pass shows the buttons coming back; it also leaves the shared
    // recorder's flag at false.
    for (bool tutorial : {true, false})
    {
        TutorialRecorder::Instance().SetProgressTutorial(tutorial);
        hud.bar->SetMenuBtns();
        EXPECT_EQ(Active(At(hud.bar->get_transform(), "Auto")), !tutorial);
        EXPECT_EQ(Active(At(hud.bar->get_transform(), "Menu")), !tutorial);
    }
    // Both buttons are showing after the last pass, so this proves that only Auto is affected.
    hud.bar->ShowAuto(false);
    EXPECT_FALSE(Active(At(hud.bar->get_transform(), "Auto")));
    EXPECT_TRUE(Active(At(hud.bar->get_transform(), "Menu")));
}
} // namespace

namespace
{
TEST_F(BackBar, TheKickOffBackdropScalesAndFadesInEitherDirectionAndTheLayerShakes)
{
    KTransform* kickOff = hud.bar->m_BackKickOff.Get();
    for (bool in : {true, false})
    {
        SCOPED_TRACE(in);
        hud.bar->EnableKickOff(in, nullptr);
        // The object stays active in the reverse direction too; hiding it is the job of
        // HideKickOffBG.
        EXPECT_TRUE(Active(kickOff));
        const auto direction = in ? AnimationOrTween::Direction::Forward : AnimationOrTween::Direction::Reverse;
        EXPECT_EQ(kickOff->GetComponent<zunda::TweenScale>()->get_direction(), direction);
        EXPECT_EQ(kickOff->GetComponent<zunda::TweenAlpha>()->get_direction(), direction);
        EXPECT_TRUE(kickOff->GetComponent<zunda::TweenScale>()->get_enabled());
    }
    hud.bar->HideKickOffBG();
    EXPECT_FALSE(Active(kickOff));
    EXPECT_FALSE(hud.bar->m_CameraShake->get_enabled());
    hud.bar->SetCameraShake();
    EXPECT_TRUE(hud.bar->m_CameraShake->get_enabled());
}
} // namespace

namespace
{
TEST_F(BackBar, AGaugeOrSegmentsPutInPlaceAfterAFixedUpdateAreTheOnesFilledNext)
{
    UserSide()->set_BattleVorns(150);
    // Runs once on the original parts, so that anything the bar kept from them would be in place
    // before the swap.
    hud.bar->FixedUpdate();
    // Another gauge and other segments for the player's side.
    KGameObject* gauge = KGameObject::New(S("OtherVorns"));
    auto* slider = gauge->AddComponent<zunda::UISlider>();
    auto* segments = BackBarPanelManager::TransformArray::New(3);
    for (uintptr_t i = 0; i < 3; ++i)
    {
        KGameObject* segment = KGameObject::New(S("OtherSegment"));
        segment->AddComponent<zunda::UISprite>();
        segment->AddComponent<zunda::UISpriteAnimation>();
        // Starts off, so a lit segment can only have been switched on by the next update.
        segment->SetActive(false);
        (*segments)[i] = segment->get_transform();
    }
    hud.bar->m_ParentUserVorns = gauge->get_transform();
    hud.bar->m_ParentUserVornsEffs = segments;
    // 240 differs from 150 in both results: the slider goes from 0.5 to 0.8 and the lit segments
    // from one to two, so values left from the first update cannot pass.
    UserSide()->set_BattleVorns(240);
    hud.bar->FixedUpdate();
    EXPECT_FLOAT_EQ(slider->get_sliderValue(), 240.0f / 300.0f);
    EXPECT_TRUE(Active((*segments)[0].Get()));
    EXPECT_TRUE(Active((*segments)[1].Get()));
    EXPECT_FALSE(Active((*segments)[2].Get()));
}
} // namespace
