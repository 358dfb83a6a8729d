// The characters on a story's stage: which card object a scene's card row goes to, how a card
// enters, changes and leaves, how the cards follow the speaker of the caption on screen, the cards
// that wait for a caption's typing, and the shakes, hit flashes and emotion bubbles. The card and
// bubble prefabs are in the resources, as the game build stores them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/core/AssetBundleManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/StoryCardParts.h"
#include "game/modes/StoryEventManager.h"
#include "game/modes/StoryEventParts.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ScenarioTables.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace storycardtest
{
namespace
{
using game::eSE_SCENECARD_POS;
using game::SP_SceneCard;
using game::StoryEventManager;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

constexpr int32_t kAnna = 101;
constexpr int32_t kBea = 102;

struct Row
{
    int32_t id = kAnna;
    int32_t position = 0;
    int32_t fx = 0;
    int32_t show = 0;
    int32_t color = 0;
    int32_t shake = 0;
    int32_t effect = 0;
    int32_t reverse = 0;
};

class StoryCardTest : public tutorialtest::TutorialWorld
{
protected:
    void SetUp() override
    {
        TutorialWorld::SetUp();
        StoryEventManager::ResetForTests();
        for (const char* path :
             {SP_SceneCard::c_strPrefabLeft, SP_SceneCard::c_strPrefabRight, SP_SceneCard::c_strPrefabCenter})
            CardPrefab(path);
        GameObject* bubble = NewPrefab(game::Effect_Chaos::c_strPrefab, "Effect_Chaos");
        bubble->AddComponent<game::Effect_Chaos>()->SprBubble =
            NewChild(bubble, "SprBubble")->AddComponent<zunda::UISprite>();
        game::DBManager* db = game::DBManager::get_Instance();
        db->GetCharacter(0); // the tables exist from here on
        for (int32_t id : {kAnna, kBea})
        {
            game::Character* row = game::Character::New();
            row->set_Ch_ID(id);
            row->set_Ch_Number(id);
            row->set_Ch_Value(3);
            db->get_Characters()->set_Item(id, row);
        }
        story = StoryEventManager::get_Instance();
    }
    void TearDown() override
    {
        game::DBManager* db = game::DBManager::get_Instance();
        for (int32_t id : {kAnna, kBea})
            db->get_Characters()->Remove(id);
        if (brask::IsAlive(story))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(story->get_gameObject()));
        StoryEventManager::ResetForTests();
        TutorialWorld::TearDown();
    }

    static GameObject* NewChild(GameObject* parent, const char* name)
    {
        GameObject* go = GameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    // A card: the holder with the mirrored picture, frame and black cover, and both effect
    // holders with a "HIT1" and a "HIT2" child; the flash's animation under the effect's child.
    static void CardPrefab(const char* path)
    {
        GameObject* root = NewPrefab(path, "SP_SceneCard");
        auto* card = root->AddComponent<SP_SceneCard>();
        GameObject* holder = NewChild(root, "ParentSceneCard");
        card->ParentSceneCard = holder->get_transform();
        GameObject* reverse = NewChild(holder, "ParentReverse");
        card->ParentReverse = reverse->get_transform();
        card->TexCardMain = NewChild(reverse, "TexCardMain")->AddComponent<zunda::UITexture>();
        card->SprCardBG = NewChild(reverse, "SprCardBG")->AddComponent<zunda::UISprite>();
        card->SprCardBlack = NewChild(reverse, "SprCardBlack")->AddComponent<zunda::UISprite>();
        for (auto* slot : {&card->ParentEffect, &card->ParentEffectColor})
        {
            GameObject* effects = NewChild(holder, slot == &card->ParentEffect ? "ParentEffect" : "ParentEffectColor");
            *slot = effects->get_transform();
            for (const char* name : {"HIT1", "HIT2"})
            {
                GameObject* child = NewChild(effects, name);
                child->SetActive(false);
                if (slot == &card->ParentEffect)
                    NewChild(child, "SprAnim")->AddComponent<game::UISpriteAnimationInstant>();
            }
        }
    }

    game::SceneCard* NewRow(const Row& r)
    {
        game::SceneCard* row = brask::NewObject<game::SceneCard>();
        row->set_ID(r.id);
        row->set_Position(r.position);
        row->set_Fx(r.fx);
        row->set_Show(r.show);
        row->set_EffColor(r.color);
        row->set_Shake(r.shake);
        row->set_Effect(r.effect);
        row->set_Reverse(r.reverse);
        rows.push_back(row);
        return row;
    }
    // The row handed to the story player as a scene hands it: through the loader of its class.
    void Put(const Row& r) { story->AddLoader(NewRow(r)); }
    // The card parts on stage (direct children of "CurObjects"), alive after the frame's destroys.
    std::vector<SP_SceneCard*> Cards()
    {
        std::vector<SP_SceneCard*> cards;
        KestoEngine::Transform* cur = story->get_CurObjects()->get_transform();
        for (int32_t i = 0; i < cur->get_childCount(); ++i)
            if (auto* card = cur->GetChild(i)->get_gameObject()->GetComponent<SP_SceneCard>())
                cards.push_back(card);
        return cards;
    }
    SP_SceneCard* Only()
    {
        std::vector<SP_SceneCard*> cards = Cards();
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? nullptr : cards.front();
    }
    static float X(SP_SceneCard* card) { return card->get_transform()->get_localPosition().x; }
    // The cards' fixed steps over a little more than one speaker check (the test world runs no
    // fixed steps of its own).
    void CheckSpeakers()
    {
        const int steps = static_cast<int>(SP_SceneCard::c_fUpdateTime / KestoEngine::Time::get_fixedDeltaTime()) + 1;
        for (SP_SceneCard* card : Cards())
            for (int i = 0; i < steps; ++i)
                card->FixedUpdate();
    }
    // A caption spoken by `id` on screen (element 0 of the waiting captions) or waiting behind it.
    void QueueCaption(int32_t id)
    {
        GameObject* go = NewChild(story->get_CurObjects(), "SP_Caption");
        auto* part = go->AddComponent<game::SP_Caption>();
        part->m_CaptionData = brask::NewObject<game::Caption>();
        part->m_CaptionData->set_CardID(id);
        go->SetActive(story->m_SceneCaptionList->get_Count() == 0);
        story->AddCaption(part->m_CaptionData.Get());
        story->AddSceneCaptionObject(go);
    }

    StoryEventManager* story = nullptr;
    std::vector<brask::Ref<game::SceneCard>> rows;
};

TEST_F(StoryCardTest, ARowGoesToTheCardOfItsCharacterOrOfItsPlaceAndElseBringsANewCard)
{
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        // The cards on stage afterwards: their character, position and x once moves have ended.
        std::vector<std::tuple<int32_t, eSE_SCENECARD_POS, float>> cards;
        bool sameObject; // the last card on stage is the first row's object
    };
    const Case cases[] = {
        {"a character on stage elsewhere moves over",
         {{kAnna, 0}, {kAnna, 1}},
         {{kAnna, eSE_SCENECARD_POS::RIGHT, 248.0f}},
         true},
        {"another character at an occupied place takes that card",
         {{kAnna, 0}, {kBea, 0}},
         {{kBea, eSE_SCENECARD_POS::LEFT, -278.0f}},
         true},
        {"leaving the centre for the left goes further out",
         {{kAnna, 2}, {kAnna, 0}},
         {{kAnna, eSE_SCENECARD_POS::LEFT, -400.0f}},
         true},
        {"two characters at two places stand side by side",
         {{kAnna, 0}, {kBea, 1}},
         {{kAnna, eSE_SCENECARD_POS::LEFT, -278.0f}, {kBea, eSE_SCENECARD_POS::RIGHT, 278.0f}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        story->AllClearCurrentStoryEvent();
        Frame();
        SP_SceneCard* first = nullptr;
        for (const Row& r : c.rows)
        {
            Put(r);
            if (first == nullptr)
                first = Cards().front();
        }
        Run(0.5);
        std::vector<SP_SceneCard*> cards = Cards();
        ASSERT_EQ(cards.size(), c.cards.size());
        for (size_t i = 0; i < cards.size(); ++i)
        {
            EXPECT_EQ(cards[i]->m_SceneCardData->get_ID(), std::get<0>(c.cards[i]));
            EXPECT_EQ(cards[i]->Pos, std::get<1>(c.cards[i]));
            EXPECT_FLOAT_EQ(X(cards[i]), std::get<2>(c.cards[i]));
            EXPECT_FLOAT_EQ(cards[i]->get_transform()->get_localPosition().z, SP_SceneCard::c_fDepthZ);
        }
        EXPECT_EQ(cards.back() == first, c.sameObject);
    }
    // A character taking over a card is a fresh card; the same character again is a change.
    story->AllClearCurrentStoryEvent();
    Frame();
    Put({kAnna, 0});
    Put({kBea, 0});
    EXPECT_TRUE(Only()->IsNewSceneCard);
    Put({kBea, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_FALSE(Only()->IsNewSceneCard);
    EXPECT_FLOAT_EQ(Only()->ParentReverse->get_localScale().x, -1.0f) << "Reverse mirrors the picture";
}

TEST_F(StoryCardTest, AFreshCardEntersAndAnExistingCardChangesByTheRowsMovement)
{
    using Fx = game::eSE_SCENECARD_FX;
    struct Case
    {
        const char* name;
        Fx fx;
        bool existing;  // the row changes a card already on stage
        float startX;   // x right after the row (fresh cards)
        float endX;     // x after the movement
        float endAlpha; // the frame's alpha after the movement
        bool stays;     // the card is still on stage
    };
    // A card whose character is not speaking stands 30 further out: -278 on the left.
    const Case cases[] = {
        {"none", Fx::NONE, false, -278.0f, -278.0f, 1.0f, true},
        {"fade in", Fx::FADEIN, false, -278.0f, -278.0f, 1.0f, true},
        {"fade out of a fresh card leaves it invisible", Fx::FADEOUT, false, -278.0f, -278.0f, 0.0f, true},
        {"slide in from the left", Fx::SLIDEIN_LEFT, false, -680.0f, -278.0f, 1.0f, true},
        {"slide in from the right", Fx::SLIDEIN_RIGHT, false, 680.0f, -278.0f, 1.0f, true},
        {"slide out", Fx::SLIDEOUT_RIGHT, false, -0.0f, 0.0f, 1.0f, false},
        {"fade out of a card on stage removes it", Fx::FADEOUT, true, 0.0f, 0.0f, 0.0f, false},
        {"slide out of a card on stage", Fx::SLIDEOUT_LEFT, true, 0.0f, 0.0f, 0.0f, false},
        {"fade in of a card on stage", Fx::FADEIN, true, 0.0f, -278.0f, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        story->AllClearCurrentStoryEvent();
        Frame();
        if (c.existing)
        {
            Put({kAnna, 0});
            Run(0.1);
        }
        Put({kAnna, 0, static_cast<int32_t>(c.fx)});
        SP_SceneCard* card = Only();
        ASSERT_NE(card, nullptr);
        if (!c.existing && c.stays)
        {
            EXPECT_FLOAT_EQ(X(card), c.startX);
        }
        // A touch waits while a card moves or fades.
        story->EndTitleEffect = true;
        const int32_t shown = story->CaptionIndex;
        story->NextClick();
        EXPECT_EQ(story->CaptionIndex, shown + (c.fx == Fx::NONE ? 1 : 0));
        Run(1.0);
        std::vector<SP_SceneCard*> after = Cards();
        ASSERT_EQ(after.size(), c.stays ? 1u : 0u);
        if (!c.stays)
            continue;
        EXPECT_FLOAT_EQ(X(card), c.endX);
        EXPECT_FLOAT_EQ(card->SprCardBG->get_alpha(), c.endAlpha);
        EXPECT_TRUE(story->IsEndSceneCardMoveEffect());
    }
}

TEST_F(StoryCardTest, ColoursTintOrLeaveThePictureEmpty)
{
    struct Case
    {
        int32_t color;
        float tint; // the picture's colour before the load
        bool loads;
    };
    const Case cases[] = {{0, 1.0f, true}, {1, 1.0f, true}, {2, 1.0f, true},
                          {3, 1.0f, true}, {4, 0.5f, true}, {5, 1.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.color);
        story->AllClearCurrentStoryEvent();
        Frame();
        Put({kAnna, 0, 0, 0, c.color});
        SP_SceneCard* card = Only();
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->TexCardMain->get_color().r, c.tint);
        EXPECT_EQ(game::AssetBundleManager::get_Instance()->IsLoadInFlight(card->TexCardMain->get_gameObject()),
                  c.loads);
    }
}

TEST_F(StoryCardTest, TheCardsFollowTheSpeakerAndTheCentreCardStaysPut)
{
    QueueCaption(kAnna);
    QueueCaption(kBea);
    Put({kAnna, 0});
    Put({kBea, 2});
    Run(0.5);
    CheckSpeakers();
    std::vector<SP_SceneCard*> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    SP_SceneCard* anna = cards[0];
    SP_SceneCard* bea = cards[1];
    EXPECT_EQ(bea->Pos, eSE_SCENECARD_POS::CENTER);
    EXPECT_FLOAT_EQ(X(anna), -248.0f) << "the speaker stands at its place";
    EXPECT_FALSE(anna->SprCardBlack->get_gameObject()->get_activeSelf()) << "the speaker is in full colour";
    EXPECT_TRUE(bea->SprCardBlack->get_gameObject()->get_activeSelf()) << "the other is darkened";
    EXPECT_FLOAT_EQ(X(bea), 0.0f);

    // Bea speaks next: Anna steps back; the centre card does not move.
    story->EndTitleEffect = true;
    story->NextClick();
    Run(0.5);
    CheckSpeakers();
    EXPECT_FLOAT_EQ(X(anna), -278.0f);
    EXPECT_FLOAT_EQ(X(bea), 0.0f);
    EXPECT_TRUE(anna->SprCardBlack->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(bea->SprCardBlack->get_gameObject()->get_activeSelf());
}

TEST_F(StoryCardTest, CardsThatWaitForTheTypingComeOnOrChangeWhenTheCaptionHasBeenTyped)
{
    QueueCaption(kBea);
    Put({kAnna, 0});
    Run(0.5);
    // Bea at Anna's place takes her card over as a fresh card, which waits hidden.
    Put({kBea, 0, 0, 1});
    SP_SceneCard* card = Only();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->get_gameObject()->get_activeSelf()) << "a fresh card waits hidden";
    story->EndActionCaptionTypeWirterEffect();
    EXPECT_TRUE(card->get_gameObject()->get_activeSelf());
    EXPECT_EQ(card->m_SceneCardData->get_ID(), kBea);

    // An existing card's change waits unchanged, then applies.
    story->AllClearCurrentStoryEvent();
    Frame();
    QueueCaption(kAnna);
    Put({kAnna, 0});
    Run(0.5);
    Put({kAnna, 1, 0, 1});
    card = Only();
    Run(0.5);
    EXPECT_EQ(card->Pos, eSE_SCENECARD_POS::LEFT) << "the change waits for the typing";
    EXPECT_FLOAT_EQ(X(card), -248.0f);
    story->EndActionCaptionTypeWirterEffect();
    Run(0.5);
    EXPECT_EQ(card->Pos, eSE_SCENECARD_POS::RIGHT);
    EXPECT_FLOAT_EQ(X(card), 248.0f);
}

TEST_F(StoryCardTest, ShakesFlashesAndBubblesActOnTheCardsHolder)
{
    Put({kAnna, 1, 0, 0, 0, 2});
    SP_SceneCard* card = Only();
    ASSERT_NE(card, nullptr);
    GameObject* holder = card->ParentSceneCard->get_gameObject();
    ASSERT_NE(holder->GetComponent<game::CCameraShake2>(), nullptr) << "the long shake runs";
    Run(1.0);
    EXPECT_NE(holder->GetComponent<game::CCameraShake2>(), nullptr) << "until the next caption";
    card->InitSceneCardByNextCaption();
    Frame();
    EXPECT_EQ(holder->GetComponent<game::CCameraShake2>(), nullptr);
    EXPECT_FLOAT_EQ(card->ParentSceneCard->get_localPosition().x, 0.0f) << "the holder is back at rest";

    // The dip goes down and back, then leaves no tween behind.
    Put({kAnna, 1, 0, 0, 0, 3});
    Frame(0.1);
    Frame(0.05);
    EXPECT_LT(card->ParentSceneCard->get_localPosition().y, -1.0f);
    EXPECT_TRUE(story->IsEndSceneCardMoveEffect()) << "the holder's dip does not hold the touch";
    Run(0.5);
    EXPECT_FLOAT_EQ(card->ParentSceneCard->get_localPosition().y, 0.0f);
    EXPECT_EQ(holder->GetComponent<zunda::TweenPosition>(), nullptr);

    // A hit lights its own children only; NONE clears them.
    Put({kAnna, 1, 0, 0, 0, 0, 1});
    EXPECT_TRUE(ChildOf(holder, "ParentEffect/HIT1")->get_activeSelf());
    EXPECT_FALSE(ChildOf(holder, "ParentEffect/HIT2")->get_activeSelf());
    EXPECT_TRUE(ChildOf(holder, "ParentEffectColor/HIT1")->get_activeSelf());
    EXPECT_TRUE(ChildOf(holder, "ParentEffect/HIT1/SprAnim")->get_activeSelf());
    EXPECT_NE(holder->GetComponent<game::CCameraShake2>(), nullptr);
    card->EndEffect();
    EXPECT_FALSE(ChildOf(holder, "ParentEffect/HIT1")->get_activeSelf()) << "the flash's end switches it off";
    Put({kAnna, 1, 0, 0, 0, 0, 2});
    Put({kAnna, 1});
    EXPECT_FALSE(ChildOf(holder, "ParentEffect/HIT2")->get_activeSelf());
    EXPECT_FALSE(ChildOf(holder, "ParentEffectColor/HIT2")->get_activeSelf());

    // A bubble over a right card is mirrored; a second bubble replaces the first.
    Put({kAnna, 1, 0, 0, 0, 0, 3});
    Frame();
    Put({kAnna, 1, 0, 0, 0, 0, 3});
    Frame();
    brask::Ref<brask::Array<brask::Ref<game::Effect_Base>>> bubbles =
        holder->GetComponentsInChildren<game::Effect_Base>(true);
    ASSERT_EQ(bubbles->Length(), 1u);
    game::Effect_Base* bubble = bubbles->Data()[0].Get();
    const Vector3 at = bubble->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(at.y, 180.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    EXPECT_FLOAT_EQ(bubble->SprBubble->get_transform()->get_localScale().x, -1.0f);
}
} // namespace
} // namespace storycardtest
