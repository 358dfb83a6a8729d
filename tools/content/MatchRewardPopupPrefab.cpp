/*
 * Builds two linked object trees under one parent: the template for a single reward tile, and the
 * match result popup that refers to it. The tile comes first because the popup's behaviour stores
 * its handle. Each tree is assembled from child objects, and the pieces are then wired into
 * behaviour fields, so game code can fill in values later. Some children are reached by name
 * instead, which makes their names part of the contract. Variants such as reward kinds and chapter
 * kinds start inactive, so showing one means activating its child.
 */
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/MatchRewardPopupPrefab.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/ScreenBoxMaker.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

#include <string>

namespace content
{
namespace
{
using Maker = ScreenBoxMaker;
using Handle = KestoEngine::GameObject*;

// Drives the tile picture, the tap area and the stone together. The offsets of labels and sprites
// inside the item are fixed numbers, so changing this size means adjusting them too.
constexpr float kItemSize = 100.0f;
// The popup draws in front of the lobby's pages and lists.
constexpr float kPopupInFront = -90.0f;

// A chapter kind's or story mode's child, named as the popup finds it, and the key of its caption.
struct MatchType
{
    const char* name;
    // Null marks a kind that has no caption of its own and gets one child per story mode instead.
    const char* caption;
};
constexpr MatchType kChapterKinds[] = {{"NOTHING", "<@ui_match_reward_kind_nothing>"},
                                       {"FREE", "<@ui_match_reward_kind_free>"},
                                       {"NORMAL", nullptr},
                                       {"SPECIAL", "<@ui_match_reward_kind_special>"},
                                       {"ALLSTAR", "<@ui_match_reward_kind_allstar>"},
                                       {"COLOSSEUM", "<@ui_match_reward_kind_colosseum>"},
                                       {"LEAGUE", "<@ui_match_reward_kind_league>"},
                                       {"ARENA", "<@ui_match_reward_kind_arena>"}};
// "NORMAL" is also a chapter kind, so this one sits one level deeper, as NORMAL under NORMAL.
constexpr MatchType kStoryModes[] = {{"NORMAL", "<@ui_match_reward_mode_normal>"},
                                     {"CHALLENGE", "<@ui_match_reward_mode_challenge>"},
                                     {"HELL", "<@ui_match_reward_mode_hell>"}};

Handle H(GameObject* go)
{
    return Maker::Handle(go);
}

// A dark label on a child object of its own, which it returns.
GameObject* LabelObject(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x,
                        float y, const char* text = "", zunda::UILabel** label = nullptr)
{
    GameObject* go = scene.Object(name, true, parent);
    // The line width of 560 suits the popup's match name. The short captions inside a 100 unit
    // tile use it too, so it does not keep them within the tile.
    zunda::UILabel* made = AddLabel(scene, screen, go, text, Vector3f(x, y, 0), 24, 560, Maker::kTextDepth,
                                    KestoEngine::Color(0.12f, 0.1f, 0.12f, 1));
    // The match name needs both results: the object, to be moved with the layout, and the label,
    // to receive its text. Callers that need just the object leave this null.
    if (label != nullptr)
        *label = made;
    return go;
}

// A tap area of the item's size whose click sends `handler` to the object itself.
void Tappable(SceneObjects& scene, GameObject* go, const char* handler)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(kItemSize, kItemSize, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = H(go);
    // The handler is stored as text, so the compiler cannot check it: renaming the method it
    // refers to means changing the string as well.
    message->functionName = brask::String::New(handler);
}

// The row's item: a tile with one child per reward kind, all hidden until the item is set.
GameObject* RewardItemPrefab(SceneObjects& scene, const PatchScreen& screen, Maker& m, GameObject* prefabs)
{
    GameObject* item = scene.Object("MainMatchRewardItem", true, prefabs);
    // The picture has its own child so that its 100 by 100 scale does not stretch the reward kinds
    // beside it.
    AddSprite(scene, screen, scene.Object("Tile", true, item), "panel", Vector3f(0, 0, 0),
              Vector3f(kItemSize, kItemSize, 1), Maker::kButtonDepth, KestoEngine::Color(0.85f, 0.8f, 0.6f, 1));
    Tappable(scene, item, "RewardItemClick");
    scene.Behaviour<game::MainMatchRewardItem>(item);

    GameObject* card = scene.Object("CARD", false, item);
    auto* cardKind = scene.Behaviour<game::MainMatchRewardItemCARD>(card);
    cardKind->SprTexture = m.Sprite(card, "SprTexture", 0, 0);
    // These three markers are created active inside the hidden card, so they appear with it unless
    // they are switched off one by one. The fields hold objects rather than labels because the
    // captions are fixed.
    cardKind->IsNewObject = H(LabelObject(scene, screen, card, "New", 0, 38, "<@ui_match_reward_new>"));
    cardKind->ManagerObject = H(LabelObject(scene, screen, card, "Manager", -30, -38, "<@ui_match_reward_manager>"));
    cardKind->CloverObject = H(LabelObject(scene, screen, card, "Clover", 30, -38, "<@ui_match_reward_clover>"));

    GameObject* stone = scene.Object("ITEM", false, item);
    auto* stoneKind = scene.Behaviour<game::MainMatchRewardItemITEM>(stone);
    // The stone gets 100 * 0.64 = 64 units, smaller than the tile around it.
    stoneKind->m_StoneInfo =
        stoneview::StoneViewTree(m, scene.Object("Stone", true, stone), kItemSize * 0.64f, Maker::kTextDepth);
    stoneKind->ManagerObject = H(LabelObject(scene, screen, stone, "Manager", -30, -38, "<@ui_match_reward_manager>"));
    stoneKind->CloverObject = H(LabelObject(scene, screen, stone, "Clover", 30, -38, "<@ui_match_reward_clover>"));

    GameObject* gp = scene.Object("GP", false, item);
    auto* gpKind = scene.Behaviour<game::MainMatchRewardItemGP>(gp);
    gpKind->Label = m.Label(gp, "Label", 0, 12);
    gpKind->LabelTotal = m.Label(gp, "LabelTotal", 0, -24);

    GameObject* boss = scene.Object("BOSS", false, item);
    auto* bossKind = scene.Behaviour<game::MainMatchRewardItemBOSS>(boss);
    bossKind->SprIcon = m.Sprite(boss, "SprIcon", 0, 18);
    bossKind->Label = m.Label(boss, "Label", 0, -30);
    // At -56 this label is centred just below the tile, whose lower edge is at -50, and so also
    // outside the tap area.
    bossKind->LabelTotal = m.Label(boss, "LabelTotal", 0, -56);
    return item;
}

// One child per chapter kind showing the mode's name; "NORMAL" with one per story mode.
GameObject* MatchTypes(SceneObjects& scene, Maker& m, GameObject* popup)
{
    GameObject* types = scene.Object("ParentMatchType", true, popup);
    m.Position(types, 0, 130);
    for (const MatchType& kind : kChapterKinds)
    {
        GameObject* child = scene.Object(kind.name, false, types);
        if (kind.caption != nullptr)
        {
            // The caption key itself is stored here, not a translated text.
            m.LabelOf<game::UIStaticLabel>(child, "Label", 0, 0)->mText = brask::String::New(kind.caption);
            continue;
        }
        // Both levels start inactive: showing "HELL" takes activating NORMAL and then HELL beneath
        // it. With seven captioned kinds and three modes, the tree holds ten labels.
        for (const MatchType& mode : kStoryModes)
            m.LabelOf<game::UIStaticLabel>(scene.Object(mode.name, false, child), "Label", 0, 0)->mText =
                brask::String::New(mode.caption);
    }
    return types;
}
} // namespace

GameObject* BuildMainMatchRewardPopupPrefab(SceneObjects& scene, const PatchScreen& screen, GameObject* prefabs)
{
    Maker m(scene, screen);
    GameObject* itemPrefab = RewardItemPrefab(scene, screen, m, prefabs);

    GameObject* popup = scene.Object("MainMatchRewardPopup", false, prefabs);
    Place(popup, Vector3f(0, 0, kPopupInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(popup);
    m.Backdrop(popup);
    GameObject* types = MatchTypes(scene, m, popup);
    zunda::UILabel* name = nullptr;
    GameObject* nameObj = LabelObject(scene, screen, popup, "LabelMatchName", 0, 95, "", &name);
    // Result and Gains are plain parents, so moving one transform later carries everything beneath
    // it.
    GameObject* result = scene.Object("Result", true, popup);
    zunda::UISprite* sprite = m.Sprite(result, "SprResult", -200, 40);
    GameObject* gains = scene.Object("Gains", true, popup);
    zunda::UILabel* exp = m.Label(gains, "LabelExp", -40, 40);
    zunda::UILabel* gold = m.Label(gains, "LabelGold", 150, 40);
    GameObject* row = scene.Object("ParentRewardList", true, popup);
    // An unscaled item at the row's origin reaches from 10 down to -90, which keeps it above the
    // OK button's centre at -125.
    m.Position(row, 0, kRewardPopupRowY);
    GameObject* ok = scene.Object("BtnOk", true, popup);
    m.Button(ok, 0, kRewardPopupOkY);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(ok);
    // The click goes to the popup, which carries the behaviour, and not to the button itself as
    // with the reward item.
    message->target = H(popup);
    message->functionName = brask::String::New("OKBtnClick");
    m.template LabelOf<game::UIStaticLabel>(ok, "Label", 0, 0)->mText = brask::String::New("<@ui_ch_button_confirm>");

    auto* behaviour = scene.Behaviour<game::MainMatchRewardPopup>(popup);
    behaviour->ParentMatchType = Maker::TransformOf(types);
    behaviour->ParentRewardList = Maker::TransformOf(row);
    behaviour->LabelMatchName = name;
    behaviour->LabelExp = exp;
    behaviour->LabelGold = gold;
    behaviour->SprResult = sprite;
    behaviour->PrefabRewardItem = H(itemPrefab);
    // What stands above the reward row closes the row's gap when there is no item.
    behaviour->arRevisionTransforms = game::MainMatchRewardPopup::TransformArray::New(4);
    // The reward row and the OK button are left out, so they are not among the pieces that shift.
    // Adding an entry means raising both the size given to New and the loop's bound, which are
    // written as 4 separately.
    GameObject* moved[] = {types, nameObj, result, gains};
    for (int i = 0; i < 4; ++i)
        (*behaviour->arRevisionTransforms)[static_cast<uintptr_t>(i)] = Maker::TransformOf(moved[i]);
    return popup;
}
} // namespace content
