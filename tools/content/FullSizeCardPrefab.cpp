#include "tools/content/FullSizeCardPrefab.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/card-views/FullSizeCardBgEffectPlayer.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "tools/content/SparkleFlipbooks.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
// The card's size in its own units, and where its parts sit.
constexpr float kCardWidth = 320.0f;
constexpr float kCardHeight = 440.0f;
// The frame stands this much wider and taller than the card.
constexpr float kFrameBorder = 16.0f;
// How far in front of the card its pictures and its front (texts, stars, marks) stand.
constexpr float kPicturesZ = -2.0f;
constexpr float kFrontZ = -3.0f;
// A sparkle plays its frames at this rate, once each time it is restarted.
constexpr float kSparkleFramesPerSecond = 20.0f;
// The texts' height: the name line, the cost and the plus count, and the download button's caption.
constexpr float kTextSize = 32.0f;
// The name line starts at the card's left, a margin in; the plus count ends at its right.
constexpr float kTextMargin = 14.0f;
constexpr float kNameLineY = 194.0f;

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

void Place(GameObject* go, float x, float y, float width = 1.0f, float height = 1.0f)
{
    go->GetTransformPtr()->SetLocalPosition(Vector3f(x, y, 0));
    go->GetTransformPtr()->SetLocalScale(Vector3f(width, height, 1));
}

// A label of `font`, `size` units high, at (x, y) from its `pivot`: white, its text the game's.
zunda::UILabel* Label(SceneObjects& scene, GameObject* parent, const char* name, float x, float y, int depth,
                      zunda::UIFont* font, float size = kTextSize,
                      zunda::UIWidget::Pivot pivot = zunda::UIWidget::Pivot::Center)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, x, y, size, size);
    auto* label = scene.Behaviour<zunda::UILabel>(go);
    label->mFont = font;
    label->mText = brask::String::New("");
    label->mDepth = depth;
    label->mPivot = pivot;
    return label;
}

zunda::UISprite* Sprite(SceneObjects& scene, GameObject* go, float width, float height, int depth,
                        zunda::UIAtlas* atlas)
{
    go->GetTransformPtr()->SetLocalScale(Vector3f(width, height, 1));
    auto* sprite = scene.Behaviour<zunda::UISprite>(go);
    sprite->mDepth = depth;
    sprite->mAtlas = atlas;
    return sprite;
}

// A panel of the card's own under `root`, `z` units nearer than it.
GameObject* Layer(SceneObjects& scene, GameObject* root, const char* name, float z)
{
    GameObject* go = scene.Object(name, true, root);
    go->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, z));
    scene.Behaviour<zunda::UIPanel>(go);
    return go;
}

zunda::UITexture* Picture(SceneObjects& scene, GameObject* parent, const char* name, int depth)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, 0, 0, kCardWidth, kCardHeight);
    auto* texture = scene.Behaviour<zunda::UITexture>(go, false);
    texture->mDepth = depth;
    return texture;
}

// A sprite no card names: the atlas's plain panel in `colour`.
void Plain(zunda::UISprite* sprite, KestoEngine::Color colour)
{
    sprite->mSpriteName = brask::String::New("panel");
    sprite->mColor = colour;
}

// A one-shot sparkle: its sprite and its flip-book, played once per restart.
game::UISpriteAnimationInstant* Sparkle(SceneObjects& scene, GameObject* go, int depth)
{
    Sprite(scene, go, 32, 32, depth, nullptr);
    auto* sparkle = scene.Behaviour<game::UISpriteAnimationInstant>(go);
    sparkle->mFPS = kSparkleFramesPerSecond;
    sparkle->mPrefix = brask::String::New(sparkles::kStar.prefix);
    sparkle->mLoopCount = 1;
    return sparkle;
}
} // namespace

game::FullSizeCard* BuildFullSizeCard(SceneObjects& scene, GameObject* parent, bool active, GameObject** made,
                                      zunda::UIAtlas* atlas, zunda::UIFont* font)
{
    GameObject* root = scene.Object(kFullSizeCardName, active, parent);
    if (made != nullptr)
        *made = root;
    auto* card = scene.Behaviour<game::FullSizeCard>(root);

    // The element's frame, a border round the card, behind the background with its decorations;
    // the pictures over both.
    GameObject* frame = scene.Object("FrameTexture", true, root);
    card->m_FrameTexture = Sprite(scene, frame, kCardWidth + kFrameBorder, kCardHeight + kFrameBorder, 0, atlas);
    GameObject* back = scene.Object("SprBG", true, root);
    card->m_SprBG = Sprite(scene, back, kCardWidth, kCardHeight, 1, atlas);
    GameObject* effects = scene.Object("BgEffect", true, root);
    auto* player = scene.Behaviour<game::FullSizeCardBgEffectPlayer>(effects);
    player->m_BlinkObjs = game::FullSizeCardBgEffectPlayer::ObjectList::New();
    player->m_StarAniList = game::FullSizeCardBgEffectPlayer::AnimList::New();
    for (int i = 0; i < kFullSizeCardLights; ++i)
    {
        GameObject* light = scene.Object(("Light" + std::to_string(i)).c_str(), false, effects);
        Place(light, -kCardWidth * 0.5f + 16.0f + 32.0f * i, -kCardHeight * 0.5f + 16.0f);
        Sprite(scene, light, 16, 16, 1, nullptr);
        player->m_BlinkObjs->Add(H(light));
    }
    for (int i = 0; i < kFullSizeCardSparkles; ++i)
    {
        GameObject* sparkle = scene.Object(("Sparkle" + std::to_string(i)).c_str(), false, effects);
        Place(sparkle, -120.0f + 48.0f * i, 150.0f - 40.0f * (i % 3));
        player->m_StarAniList->Add(Sparkle(scene, sparkle, 1));
    }
    // The pictures and, in front of them, the texts and marks over the card: each group a panel of
    // its own, a step nearer than the last, since the transparent queue draws a panel's batches
    // (the back's atlas, a picture, the texts) farthest first, whatever their widgets' depths.
    GameObject* pictures = Layer(scene, root, "Pictures", kPicturesZ);
    card->m_ImgTexture = Picture(scene, pictures, "ImgTexture", 2);
    card->m_HighImgTexture = Picture(scene, pictures, "HighImgTexture", 3);
    GameObject* front = Layer(scene, root, "Front", kFrontZ);

    // The rarity effect layer and its two variants.
    GameObject* layer = scene.Object("RareEffLayer", false, root);
    card->m_RareEffLayerObj = H(layer);
    card->m_RareEffLayerPlayerObj = H(scene.Object("Player", false, layer));
    card->m_RareEffLayerManagerObj = H(scene.Object("Manager", false, layer));
    card->m_Season2Obj = H(scene.Object("Season2", false, root));

    // The name line, the cost with its bar, the position icon and the plus count.
    // The name line and the plus count across the card's top on a dark strip, which keeps them
    // readable on any portrait; the cost on its bar under them.
    GameObject* nameBar = scene.Object("NameBar", true, front);
    Place(nameBar, 0, kNameLineY);
    Plain(Sprite(scene, nameBar, kCardWidth, kTextSize + 10.0f, 5, atlas),
          KestoEngine::Color(0.1f, 0.1f, 0.15f, 0.75f));
    card->m_NameLabel = Label(scene, front, "NameLabel", -kCardWidth * 0.5f + kTextMargin, kNameLineY, 6, font,
                              kTextSize, zunda::UIWidget::Pivot::Left);
    GameObject* costBar = scene.Object("CostBar", true, front);
    Place(costBar, -130, 150);
    card->m_CostBarSpr = Sprite(scene, costBar, 48, 32, 5, atlas);
    Plain(card->m_CostBarSpr, KestoEngine::Color(0.1f, 0.1f, 0.15f, 1.0f));
    card->m_CostLabel = Label(scene, front, "CostLabel", -130, 150, 6, font);
    GameObject* position = scene.Object("PositionSpr", false, front);
    Place(position, -130, 150);
    card->m_PositionSpr = Sprite(scene, position, 40, 40, 5, atlas);
    card->m_PlusLabel = Label(scene, front, "PlusLabel", kCardWidth * 0.5f - kTextMargin, kNameLineY, 6, font,
                              kTextSize, zunda::UIWidget::Pivot::Right);

    // The star row: a grid of slots, each a star and its sparkle.
    GameObject* stars = scene.Object("RarityStar", true, front);
    Place(stars, 0, -180);
    card->m_RarityStarObj = H(stars);
    auto* grid = scene.Behaviour<zunda::UIGrid>(stars);
    grid->cellWidth = kFullSizeCardStarCell;
    grid->cellHeight = kFullSizeCardStarCell;
    for (int n = 0; n < kFullSizeCardStarSlots; ++n)
    {
        GameObject* slot = scene.Object(std::to_string(n).c_str(), true, stars);
        Place(slot, kFullSizeCardStarCell * n, 0);
        Sprite(scene, scene.Object("Bg", true, slot), 32, 32, 7, atlas);
        Sparkle(scene, scene.Object("Eff", true, slot), 8);
    }

    // The "new" mark, the dimming cover and the high-resolution download button with its label.
    GameObject* isNew = scene.Object("IsNew", false, front);
    Place(isNew, 120, 170);
    Sprite(scene, isNew, 64, 32, 9, nullptr);
    card->m_IsNewAni = scene.Behaviour<zunda::UISpriteAnimation>(isNew);
    GameObject* cover = scene.Object("AlphaCover", false, front);
    card->m_AlphaCoverObj = H(cover);
    Plain(Sprite(scene, cover, kCardWidth, kCardHeight, 10, atlas), KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The button stays the card's child (found by its name), its label in front with the rest.
    GameObject* button = scene.Object(kFullSizeCardButtonName, true, root);
    Place(button, 110, -200);
    button->GetTransformPtr()->SetLocalPosition(Vector3f(110, -200, kFrontZ));
    scene.Behaviour<zunda::UIPanel>(button);
    auto* collider = static_cast<BoxCollider*>(scene.Component(button, ClassID(BoxCollider)));
    collider->SetSize(Vector3f(120, 40, 1));
    Label(scene, button, "Label", 0, 0, 11, font);
    return card;
}
} // namespace content
