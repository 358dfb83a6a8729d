// The breaking heart and the parallax built of the toolkit's tweens and transforms, and the two list
// rows: the friend slot over the card list entry, and the guaranteed-enchant row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/player/InvenCard.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/StonesRows.gen.h"
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"
#include "game/ui-widgets/card-views/Fake3dObject.h"
#include "game/ui-widgets/card-views/FailHeartEffect.h"
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using effectstest::Calls;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;

// Adds object placement to the effects world, for the parallax and heart tests here; ListRows
// below builds on it too.
class CardRows : public effectstest::EffectsWorld
{
protected:
    // Sets the local position, so with a parent the coordinates are relative to that parent.
    // Without one, the name and position alone describe the object.
    KestoEngine::GameObject* At(const char* name, Vector3 position, KestoEngine::GameObject* parent = nullptr)
    {
        KestoEngine::GameObject* go = NewObject(name, parent);
        go->get_transform()->set_localPosition(position);
        return go;
    }
};

TEST_F(CardRows, AChildFollowsTheRootByTheShareItsLowestSpriteEdgeGives)
{
    // The expected share is the lowest sprite edge below the child's origin, divided by 320. The
    // pivot decides how much of the height lies below y: a centred sprite at -100 and 80 high
    // reaches -140, which gives 0.4375; hung from its top it reaches -180, which gives 0.5625;
    // standing on its bottom only y counts, so -160 gives 0.5.
    struct Case
    {
        const char* name;
        std::vector<std::tuple<zunda::UIWidget::Pivot, float, float>> sprites; // pivot, local y, height
        float share;
    };
    using P = zunda::UIWidget::Pivot;
    // In "lowest of several" the edges are -40, -320 and -25, so the middle sprite decides and the
    // order of the sprites must not matter. An edge at 0 gives share 0: that child stays where it
    // is however far the root moves.
    const Case cases[] = {
        {"centre", {{P::Center, -100, 80}}, 0.4375f},
        {"top", {{P::TopLeft, -100, 80}}, 0.5625f},
        {"bottom", {{P::BottomRight, -160, 80}}, 0.5f},
        {"lowest of several", {{P::Top, 0, 40}, {P::Bottom, -320, 10}, {P::Left, -20, 10}}, 1.0f},
        {"at the top line", {{P::Bottom, 0, 50}}, 0.0f},
    };
    KestoEngine::GameObject* root = At("root", Vector3(0, 0, 0));
    auto* parallax = NewObject("parallax")->AddComponent<game::Fake3dObject>();
    parallax->m_RootObj = root;
    // Kept in the order of the cases, so that the same index finds a child and its expected share
    // after the updates.
    std::vector<KestoEngine::GameObject*> children;
    for (const Case& c : cases)
    {
        // Three different non-zero coordinates, so that the checks tell an offset added to the
        // start position from a position overwritten by the root's.
        KestoEngine::GameObject* child = At(c.name, Vector3(7, 3, 2));
        for (const auto& [pivot, y, height] : c.sprites)
        {
            // The pivot first: setting it moves the widget's object to keep its corners in place.
            KestoEngine::GameObject* part = NewObject("part", child);
            part->AddComponent<zunda::UISprite>()->set_pivot(pivot);
            part->get_transform()->set_localPosition(Vector3(0, y, 0));
            // A sprite's size is its object's scale here, so the y scale is the height of the
            // case.
            part->get_transform()->set_localScale(Vector3(10, height, 1));
            // A hidden part counts too.
            part->SetActive(&c != &cases[3] || y != -320);
        }
        children.push_back(child);
        parallax->m_ChildObjList->Add(child);
    }
    // Start comes after the root and the children are in place and before the root moves, so the
    // movement below is measured from the root at the origin.
    parallax->Start();
    // A root that has not moved moves nothing.
    parallax->Update();
    for (KestoEngine::GameObject* child : children)
        EXPECT_EQ(7.0f, child->get_transform()->get_localPosition().x);
    // The root moves on all three axes, so that the checks on y and z show that only the sideways
    // movement is passed on.
    root->get_transform()->set_localPosition(Vector3(10, 50, 9));
    parallax->Update();
    // The second update sees a root that stands still. The offset must not be added again: the
    // "centre" child stays at 7 + 10 * 0.4375 = 11.375 and does not go on to 15.75.
    parallax->Update();
    for (size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Vector3 p = children[i]->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(7.0f + 10.0f * cases[i].share, p.x);
        EXPECT_EQ(3.0f, p.y);
        EXPECT_EQ(2.0f, p.z);
    }
}

// The target of the start action. It logs whether the heart's own tween was already enabled at the
// moment of the call, which the order of the log alone could not tell.
class HeartRecorder : public brask::Object
{
    BRASK_CLASS(HeartRecorder, brask::Object)
public:
    brask::Ref<zunda::TweenPosition> moveIn;
    void Start() { Calls().push_back(moveIn->get_enabled() ? "start while moving" : "start"); }
};

void HeartRecorder::Register(brask::ClassBuilder<HeartRecorder>& c)
{
    // The test looks the method up by the name "Start" with no parameters to build its delegate,
    // so the name registered here has to stay the same.
    c.Name("", "CardRowsHeartRecorder").Field("moveIn", &HeartRecorder::moveIn).Method("Start", &HeartRecorder::Start);
}

TEST_F(CardRows, ABrokenHeartsHalvesWalkTheirWaypointsFadingOnTheLastStepAndEndOnce)
{
    // The heart rests at the start of its move-in tween, 50 below its goal; the reset at the end
    // is checked against this height.
    KestoEngine::GameObject* heart = At("heart", Vector3(0, -50, 0));
    auto* moveIn = heart->AddComponent<zunda::TweenPosition>();
    moveIn->from = Vector3(0, -50, 0);
    moveIn->to = Vector3(0, 0, 0);
    moveIn->duration = 0.1f;
    // Each tween here starts disabled, so that an enabled one later means that the effect has
    // started it.
    moveIn->set_enabled(false);
    auto* effect = heart->AddComponent<game::FailHeartEffect>();
    struct Half
    {
        KestoEngine::GameObject* go;
        std::vector<zunda::TweenTransform*> steps;
        zunda::TweenAlpha* fade;
    };
    std::vector<Half> halves;
    // The side is the sign of x and mirrors the two halves: the left one gets waypoints (-5, 0),
    // (-25, -10) and (-45, -20), the right one the same with positive x.
    for (float side : {-1.0f, 1.0f})
    {
        Half half{At(side < 0 ? "left" : "right", Vector3(side * 5, 0, 0), heart), {}, nullptr};
        half.go->AddComponent<zunda::UISprite>();
        half.fade = half.go->AddComponent<zunda::TweenAlpha>();
        half.fade->from = 1.0f;
        half.fade->to = 0.0f;
        half.fade->duration = 0.1f;
        half.fade->set_enabled(false);
        game::FailHeartEffect::Points* points =
            side < 0 ? effect->m_LeftPositions.Get() : effect->m_RightPositions.Get();
        std::vector<KestoEngine::GameObject*> waypoints;
        for (int k = 0; k < 3; ++k)
        {
            waypoints.push_back(At("waypoint", Vector3(side * (5 + 20 * k), -10.0f * k, 0), heart));
            points->Add(waypoints.back());
        }
        // Step 2 is added first: the steps are found by their group, not their order.
        for (int k : {2, 1})
        {
            auto* step = half.go->AddComponent<zunda::TweenTransform>();
            // Step k leads from waypoint k - 1 to waypoint k, so three waypoints need two steps,
            // with tween groups 1 and 2.
            step->from = waypoints[k - 1]->get_transform();
            step->to = waypoints[k]->get_transform();
            step->duration = 0.1f;
            step->tweenGroup = k;
            step->set_enabled(false);
            // Inserting at the front undoes the reversed order of adding: steps[0] is group 1 and
            // steps[1] is group 2, as the frame log below expects.
            half.steps.insert(half.steps.begin(), step);
        }
        (side < 0 ? effect->m_LeftHt : effect->m_RightHt) = half.go;
        halves.push_back(half);
    }
    auto* recorder = brask::NewObject<HeartRecorder>();
    recorder->moveIn = moveIn;
    // The handle holds the recorder for the length of the test, as the start action is delivered
    // to it.
    const brask::GCHandle keep(recorder);
    effect->StartFailHeart(static_cast<System::Action*>(System::MulticastDelegate::Create(
                               System::Action::StaticClass(), recorder,
                               brask_class_get_method_from_name(HeartRecorder::StaticClass(), "Start", 0))),
                           Act("A"));
    EXPECT_EQ(Lines{"start"}, Calls()) << "the start action runs before the heart moves";
    EXPECT_TRUE(moveIn->get_enabled());
    // What plays, frame by frame: "in", then each half's steps; the fade runs with step 2 only.
    std::vector<Lines> played(2);
    // 60 frames of 20 ms are 1.2 seconds, while the move-in and the two steps take about 0.3. The
    // rest of the time would show a step that starts again or an end action that runs twice.
    for (int frame = 0; frame < 60; ++frame)
    {
        TweenFrame(0.02);
        for (size_t h = 0; h < 2; ++h)
        {
            // A playing step replaces "in", and a line is added only when it differs from the last
            // one. The expected list therefore holds each phase once, and a fade that began too
            // early would add "step 1 fading".
            std::string now = moveIn->get_enabled() ? "in" : "";
            for (size_t k = 0; k < 2; ++k)
                if (halves[h].steps[k]->get_enabled())
                    now = "step " + std::to_string(k + 1) + (halves[h].fade->get_enabled() ? " fading" : "");
            if (!now.empty() && (played[h].empty() || played[h].back() != now))
                played[h].push_back(now);
        }
    }
    for (size_t h = 0; h < 2; ++h)
    {
        SCOPED_TRACE(h);
        EXPECT_EQ((Lines{"in", "step 1", "step 2 fading"}), played[h]);
        EXPECT_EQ(0.0f, halves[h].go->GetComponent<zunda::UISprite>()->get_alpha());
    }
    EXPECT_EQ((Lines{"start", "A"}), Calls()) << "both halves end, the end action runs once";

    // The run has left the halves at their last waypoint, transparent, and the heart at height 0,
    // so each value checked below must be put back by the reset.
    effect->ResetEffect();
    for (size_t h = 0; h < 2; ++h)
    {
        const float side = h == 0 ? -1.0f : 1.0f;
        EXPECT_EQ(side * 5, halves[h].go->get_transform()->get_localPosition().x);
        EXPECT_EQ(0.0f, halves[h].go->get_transform()->get_localPosition().y);
        EXPECT_EQ(1.0f, halves[h].go->GetComponent<zunda::UISprite>()->get_alpha()) << "the fade is back at its start";
    }
    EXPECT_EQ(-50.0f, heart->get_transform()->get_localPosition().y);
    // A run without a start action changes nothing else.
    Calls().clear();
    // No frame follows this call: the heart has to be moving at once, and the end action "B"
    // cannot have run yet.
    effect->StartFailHeart(nullptr, Act("B"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(moveIn->get_enabled());
}

// Gives a template only for the level text, so that level 5 must read "Lv.5"; another key comes
// back as its own text. The null test comes first because the key is read right after it.
brask::String* Texts(brask::String* key)
{
    return key != nullptr && key->ToUTF8() == "ui_item_justenc_level" ? brask::String::New("Lv.{0}") : key;
}

// Adds the card tables and the text lookup that the two rows need.
class ListRows : public CardRows
{
protected:
    void SetUp() override
    {
        // The base world comes first, and TearDown goes the opposite way: the lookup is a global
        // setting and is cleared before the worlds go, so that it does not reach into the next
        // test.
        CardRows::SetUp();
        cards = std::make_unique<card_test::CardTestWorld>();
        game::services::SetTextLookup(&Texts);
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        cards.reset();
        CardRows::TearDown();
    }
    // Held by pointer so that it can be built after the base SetUp and destroyed before the base
    // TearDown; a plain member would outlive that.
    std::unique_ptr<card_test::CardTestWorld> cards;
};

TEST_F(ListRows, AFriendSlotClearsItsTextOnItsFirstCardOnlyAndItsFrameTellsAHero)
{
    KestoEngine::GameObject* go = NewObject("friend");
    auto* slot = go->AddComponent<game::FormationFriendUIContent>();
    slot->m_TextLabel = NewObject("text", go)->AddComponent<zunda::UILabel>();
    slot->m_Frame = NewObject("frame", go)->AddComponent<zunda::UISprite>();
    // A text is put in beforehand, since an empty label could not show that the first card clears
    // it.
    slot->m_TextLabel->set_text(brask::String::New("Lv.9"));
    brask::Ref<game::InvenCard> card = game::InvenCard::New();
    slot->set_CardInfo(card.Get());
    EXPECT_EQ("", slot->m_TextLabel->get_text()->ToUTF8());
    EXPECT_EQ(card.Get(), slot->get_CardInfo());
    slot->PrintText(brask::String::New("Lv.3"));
    // The same card again, with a text printed in between: if the clearing ran with each card,
    // "Lv.3" would be lost here.
    slot->set_CardInfo(card.Get());
    EXPECT_EQ("Lv.3", slot->m_TextLabel->get_text()->ToUTF8()) << "the start runs once";
    slot->set_CardInfo(nullptr);
    EXPECT_EQ(nullptr, slot->get_CardInfo());

    slot->set_IsHero(true);
    EXPECT_EQ("thumbFrame_hero", slot->m_Frame->get_spriteName()->ToUTF8());
    EXPECT_TRUE(slot->get_IsHero());
    slot->set_IsHero(false);
    EXPECT_EQ("thumbFrame_friend", slot->m_Frame->get_spriteName()->ToUTF8());
    EXPECT_FALSE(slot->get_IsHero());
    // A frame sprite that is neither of the two names counts as no hero.
    slot->m_Frame->set_spriteName(brask::String::New("thumbFrame_other"));
    EXPECT_FALSE(slot->get_IsHero());
}

TEST_F(ListRows, AnEnchantRowShowsItsMaterialCountAndLevelWithTheAccentAsked)
{
    using KestoEngine::Color;
    // The image id 77 is what ties the enchant row to the thumbnail expected below: the material
    // id 4100 leads to this character, and the character to its image.
    cards->AddCharacter(4100, 5, 100, 200, 1.0f)->set_Ch_Image_ID(77);
    brask::Ref<game::Justenc> enc = game::Justenc::New();
    enc->set_Je_element_id(4100);
    enc->set_Je_material_number(3);
    enc->set_Je_state_result(5);
    // The label's own colours differ from both accents and from the accent outline, so an
    // untouched label cannot pass for a coloured one.
    const Color start(0.1f, 0.2f, 0.3f, 1.0f), startOutline(0.4f, 0.5f, 0.6f, 1.0f);
    const Color orange(255 / 255.0f, 161 / 255.0f, 85 / 255.0f, 1.0f);
    const Color pale(255 / 255.0f, 244 / 255.0f, 127 / 255.0f, 1.0f);
    const Color outline(97 / 255.0f, 66 / 255.0f, 32 / 255.0f, 1.0f);
    struct Case
    {
        int accent;
        Color colour, effect;
    };
    // Only 1 and 2 are accents, and they share one outline. The values on either side, -1, 0 and
    // 3, must leave the label's colours alone.
    for (const Case& c : {Case{-1, start, startOutline}, Case{0, start, startOutline}, Case{1, pale, outline},
                          Case{2, orange, outline}, Case{3, start, startOutline}})
    {
        SCOPED_TRACE(c.accent);
        // A new row for each accent, so that a colour set in one turn cannot carry over into the
        // next.
        KestoEngine::GameObject* go = NewObject("row");
        auto* row = go->AddComponent<game::DefiniteEnchantItem>();
        row->m_CharIcon = NewObject("icon", go)->AddComponent<zunda::UISprite>();
        row->m_CntLabel = NewObject("count", go)->AddComponent<zunda::UILabel>();
        row->m_EvolveCnt = NewObject("level", go)->AddComponent<zunda::UILabel>();
        row->m_EvolveCnt->set_color(start);
        row->m_EvolveCnt->set_effectColor(startOutline);
        row->SetData(enc.Get(), c.accent);
        EXPECT_TRUE(go->get_activeSelf());
        EXPECT_EQ("*3", row->m_CntLabel->get_text()->ToUTF8());
        EXPECT_EQ("Lv.5", row->m_EvolveCnt->get_text()->ToUTF8());
        for (auto [shown, expected] : {std::pair{row->m_EvolveCnt->get_color(), c.colour},
                                       std::pair{row->m_EvolveCnt->get_effectColor(), c.effect}})
        {
            EXPECT_FLOAT_EQ(expected.r, shown.r);
            EXPECT_FLOAT_EQ(expected.g, shown.g);
            EXPECT_FLOAT_EQ(expected.b, shown.b);
            EXPECT_FLOAT_EQ(1.0f, shown.a);
        }
        // The material's level-1 thumbnail, with its rarity stars on the row.
        EXPECT_EQ(
            brask::Ref<brask::String>(game::ResourceManager::get_Instance()->GetCharThumbnailImgSprName(77))->ToUTF8(),
            row->m_CharIcon->get_spriteName()->ToUTF8());
        // The test adds no stars helper itself, so finding one shows that SetData put it on the
        // row's own object.
        EXPECT_NE(nullptr, go->GetComponent<game::RarityStarsHelper>());
        // No enchant: the row hides and keeps what it showed.
        row->SetData(nullptr, 1);
        EXPECT_FALSE(go->get_activeSelf());
        EXPECT_EQ("*3", row->m_CntLabel->get_text()->ToUTF8());
    }
}
} // namespace
