#include "tools/content/MatchShopEntryPrefab.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/MatchShopListItem.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
// The offer: a tile of 180 × 300 units.
constexpr float kEntryWidth = 180.0f;
constexpr float kEntryHeight = 300.0f;
constexpr int kEntryDepth = 20;
constexpr int kEntryTextDepth = kEntryDepth + 6;
const KestoEngine::Color kDark(0.12f, 0.1f, 0.12f, 1);

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

GameObject* At(SceneObjects& scene, const char* name, GameObject* parent, bool active = true)
{
    return scene.Object(name, active, parent);
}

zunda::UILabel* Label(SceneObjects& scene, const PatchScreen& screen, const char* name, GameObject* parent, float x,
                      float y, int size = 20)
{
    return AddLabel(scene, screen, At(scene, name, parent), "", Vector3f(x, y, 0), size, 0, kEntryTextDepth, kDark);
}

zunda::UISprite* Sprite(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* sprite, float x,
                        float y, float w, float h, int depth)
{
    return AddSprite(scene, screen, go, sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth);
}

// A tap area of `w` × `h` on `go` that sends `handler` to the item.
void Tappable(SceneObjects& scene, GameObject* go, GameObject* item, const char* handler, float w, float h)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = H(item);
    message->functionName = brask::String::New(handler);
}
} // namespace

game::MatchShopListItem* BuildMatchShopListItemPrefab(SceneObjects& scene, const PatchScreen& screen,
                                                      GameObject* prefabs)
{
    GameObject* root = At(scene, "MatchShopListItem", prefabs, false);
    Place(root, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    auto* item = scene.Behaviour<game::MatchShopListItem>(root);
    Sprite(scene, screen, At(scene, "Background", root), "panel", 0, 0, kEntryWidth, kEntryHeight, kEntryDepth);
    Tappable(scene, root, root, "OnClickMatchShop", kEntryWidth, kEntryHeight);
    // A long press on the offer does what its tap does.
    auto* press = scene.Behaviour<game::UIButtonMessageForLongPress>(root);
    press->target = H(root);
    press->functionName = brask::String::New("MatchShopLongPress");
    // The match's name over the card, in a size that keeps a team's name ("Riverside Athletic")
    // within the entry; a longer one breaks onto a second line above the card.
    item->m_MatchName = AddLabel(scene, screen, At(scene, "LabelMatchName", root), "", Vector3f(0, 125, 0), 16,
                                 static_cast<int>(kEntryWidth) - 12, kEntryTextDepth, kDark);

    // The ace's card: frame, back and picture, its stars below.
    GameObject* card = At(scene, "Card", root);
    Place(card, Vector3f(0, 30, 0), Vector3f(1, 1, 1));
    item->m_Frame = Sprite(scene, screen, At(scene, "Frame", card), "panel", 0, 0, 120, 150, kEntryDepth + 3);
    GameObject* info = At(scene, "CardInfo", card);
    item->m_CardInfoObj = H(info);
    item->m_SprCardBg = Sprite(scene, screen, At(scene, "SprCardBg", info), "panel", 0, 0, 110, 140, kEntryDepth + 1);
    GameObject* picture = At(scene, "CardImg", info);
    Place(picture, Vector3f(0, 0, 0), Vector3f(110, 140, 1));
    item->m_CardImgTexture = scene.Behaviour<zunda::UITexture>(picture, false);
    item->m_CardImgTexture->mDepth = kEntryDepth + 2;
    GameObject* stars = At(scene, "RarityStar", info);
    Place(stars, Vector3f(0, -60, 0), Vector3f(1, 1, 1));
    item->m_RarityStarObj = H(stars);
    auto* grid = scene.Behaviour<zunda::UIGrid>(stars);
    grid->cellWidth = kShopEntryStarCell;
    grid->cellHeight = kShopEntryStarCell;
    for (int n = 0; n < kShopEntryStarSlots; ++n)
    {
        GameObject* slot = At(scene, std::to_string(n).c_str(), stars);
        Place(slot, Vector3f(kShopEntryStarCell * static_cast<float>(n), 0, 0), Vector3f(1, 1, 1));
        Sprite(scene, screen, At(scene, "Bg", slot), "ball", 0, 0, 16, 16, kEntryDepth + 4);
    }
    item->m_LabelCount = Label(scene, screen, "LabelCount", card, 40, -50);

    // The price with its icon, the buy button and the disabled one with its notice.
    GameObject* gold = At(scene, "Gold", root);
    Sprite(scene, screen, gold, "ball", -50, -75, 24, 24, kEntryDepth + 1);
    item->m_Gold = H(gold);
    GameObject* crystal = At(scene, "Crystal", root);
    Sprite(scene, screen, crystal, "ball", -50, -75, 24, 24, kEntryDepth + 1);
    item->m_Crystal = H(crystal);
    item->m_LabelCost = Label(scene, screen, "LabelCost", root, 10, -75);
    GameObject* buy = At(scene, "BtnBuy", root);
    Sprite(scene, screen, buy, "panel", 0, -120, 150, 44, kEntryDepth + 1);
    scene.Behaviour<zunda::UIButton>(buy);
    Tappable(scene, buy, root, "OnClickBuyBtn", 150, 44);
    item->m_BuyBtn = H(buy);
    GameObject* disabled = At(scene, "BtnDisBuy", root, false);
    // The picture on a child of its own: the notice under the button keeps its own size.
    Sprite(scene, screen, At(scene, "Background", disabled), "panel", 0, -120, 150, 44, kEntryDepth + 1);
    item->m_DisBuyBtn = H(disabled);
    item->m_DisNotice = Label(scene, screen, "LabelNotice", disabled, 0, -120, 16);

    // The cover over a full or cooling offer, and the cool time on it.
    GameObject* cover = At(scene, "Cover", root, false);
    Sprite(scene, screen, cover, "panel", 0, 0, kEntryWidth, kEntryHeight, kEntryDepth + 5);
    item->m_Cover = H(cover);
    GameObject* remain = At(scene, "RemainTime", root, false);
    item->m_RemainTime = H(remain);
    item->m_RemainTimeSec = Label(scene, screen, "LabelRemainTime", remain, 0, 0, 24);
    return item;
}
} // namespace content
