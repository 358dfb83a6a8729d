#include "tools/content/MissionRows.h"

#include <algorithm>
#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/shop/AchievementPopup.h"
#include "game/shop/CRewardType.h"
#include "game/shop/MissionListItem.h"
#include "game/stones/VornStoneBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ShopSubMenuTree.h" // CaptionWidth
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
using KestoEngine::Vector3;

template <class T> T* Handle(GameObject* go)
{
    return SceneObjects::Handle<T>(go);
}
KestoEngine::Transform* TransformOf(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}
// The rows' texts: bare, or in the screens' font when a row is built to be seen.
struct RowText
{
    SceneObjects& scene;
    const PatchScreen* art;
    zunda::UILabel* operator()(const char* name, GameObject* parent, float x = 0, float y = 0, int size = 16) const
    {
        GameObject* go = scene.Object(name, true, parent);
        if (art == nullptr)
            return scene.Behaviour<zunda::UILabel>(go);
        return AddLabel(scene, *art, go, "", Vector3f(x, y, 0), size, 0, kRowDepth + 2);
    }
    // A reward's picture, `size` units square: its name (and for a card its atlas) comes when the
    // row is filled; seen, it holds the screens' panel until then.
    zunda::UISprite* Picture(const char* name, GameObject* parent, float size) const
    {
        GameObject* go = scene.Object(name, true, parent);
        if (art == nullptr)
            return scene.Behaviour<zunda::UISprite>(go);
        return AddSprite(scene, *art, go, "panel", Vector3f(-40, 0, 0), Vector3f(size, size, 1), kRowDepth + 1);
    }
    // A reward kind's badge (ButtonIcons.h), `size` units square left of its amount.
    void Badge(const char* name, GameObject* kind, const char* icon, float size) const
    {
        GameObject* go = scene.Object(name, true, kind);
        if (art == nullptr || icon == nullptr)
            scene.Behaviour<zunda::UISprite>(go);
        else
            AddSprite(scene, *art, go, icon, Vector3f(-40, 0, 0), Vector3f(size, size, 1), kRowDepth + 1);
    }
    static constexpr int kRowDepth = 24;
    static constexpr float kBadgeSize = 32;
};
// A row's frame (its middle and width, on the row's own axis) and its claim button: its caption,
// its least width and its room from the frame's right end.
constexpr float kFrameX = 40;
constexpr float kFrameWidth = 600;
constexpr const char* kClaimCaption = "<@ui_mission_claim>";
constexpr float kClaimWidth = 110;
constexpr float kClaimMargin = 12;
// A tap area of `w` x `h` that sends `function` to `receiver`.
void TapArea(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function, float w, float h)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(function);
}

// The renderer of each reward kind under "Type", with the kind's badge left of its amount: the
// kinds with a renderer of their own get it; crystals, buffs, event boxes, dimension stones and
// skins show an amount on the stone renderer. A card and an item show their own pictures.
void RewardKind(SceneObjects& scene, const RowText& Label, GameObject* kind, int number)
{
    const auto rewardType = static_cast<game::eMissionRewardType>(number);
    const char* kindName = game::EnumName(rewardType);
    const char* badge = rewardType == game::eMissionRewardType::SKIN ? kRewardIconSkin
                        : kindName != nullptr                        ? RewardKindIcon(kindName)
                                                                     : nullptr;
    const auto Badge = [&](const char* name = "Icon") { Label.Badge(name, kind, badge, RowText::kBadgeSize); };
    switch (number)
    {
        case 0:
            scene.Behaviour<game::CRewardTypeGold>(kind);
            Badge();
            Label("LabelGold", kind);
            return;
        case 1:
            scene.Behaviour<game::CRewardTypeBP>(kind);
            Badge();
            Label("LabelBP", kind);
            return;
        case 3:
            Label.Picture("Card", kind, 40);
            scene.Behaviour<game::CRewardTypeCard>(kind);
            return;
        case 4:
            scene.Behaviour<game::CRewardTypeExp>(kind);
            Badge();
            Label("LabelExp", kind);
            return;
        case 5:
            scene.Behaviour<game::CRewardTypeGP>(kind);
            Badge();
            Label("LabelGP", kind);
            return;
        case 6:
            scene.Behaviour<game::CRewardTypeFP>(kind);
            Badge();
            Label("LabelFP", kind);
            return;
        case 7:
            scene.Behaviour<game::CRewardTypeTicket>(kind);
            Badge();
            Label("LabelTicket", kind);
            return;
        case 8:
        {
            auto* item = scene.Behaviour<game::CRewardTypeItem>(kind);
            item->m_Stone = scene.Behaviour<game::VornStoneBehaviour>(scene.Object("Stone", true, kind));
            return;
        }
        case 9:
            scene.Behaviour<game::CRewardTypeCARDBOX>(kind);
            Badge();
            Label("Label", kind);
            return;
        case 10:
            scene.Behaviour<game::CRewardTypeITEMBOX>(kind);
            Badge();
            Label("Label", kind);
            return;
        case 11:
            Badge();
            scene.Behaviour<game::CRewardTypeST>(kind)->LabelST = Label("LabelST", kind);
            return;
        case 12:
            Badge();
            scene.Behaviour<game::CRewardTypeGlobe>(kind)->LabelGlobe = Label("LabelGlobe", kind);
            return;
        default:
            Badge("Stone");
            scene.Behaviour<game::CRewardTypeStone>(kind);
            Label("LabelStone", kind);
            return;
    }
}
} // namespace

game::CMissionListItem* BuildMissionRow(SceneObjects& scene, GameObject* row, const PatchScreen* art)
{
    const RowText Label{scene, art};
    // Seen: the row's frame, the title over the description on its left, the reward in the middle.
    if (art != nullptr)
        AddSprite(scene, *art, scene.Object("Frame", true, row), "panel", Vector3f(kFrameX, 0, 0),
                  Vector3f(kFrameWidth, 80, 1), RowText::kRowDepth, KestoEngine::Color(0.24f, 0.3f, 0.44f, 1));
    Label("LabelTitle", row, -150, 16, 18);
    Label("LabelDesc", row, -150, -14, 14);
    GameObject* slider = scene.Object("SliderValue", false, row);
    scene.Behaviour<zunda::UISlider>(slider);
    // The progress after its caption on the same line: "Progress 3/10".
    if (art != nullptr)
        AddLabelOf<game::UIStaticLabel>(scene, *art, scene.Object("Caption", true, slider), "<@ui_mission_progress>",
                                        Vector3f(-205, -30, 0), 12, 0, RowText::kRowDepth + 2);
    Label("Label", slider, -150, -30, 12);
    GameObject* types = scene.Object("Type", true, row);
    if (art != nullptr)
        Place(types, Vector3f(130, 0, 0), Vector3f(1, 1, 1));
    for (int i = 0; i < game::MissionListItem::c_nRewardTypes; ++i)
        RewardKind(scene, Label, scene.Object(("Type" + std::to_string(i)).c_str(), false, types), i);
    GameObject* complete = scene.Object("Complete", false, row);
    scene.Object("Receive", false, complete);
    GameObject* notReceive = scene.Object("NotReceive", true, complete);
    // The claim button inside the row's right end, as wide as the longest of its caption's texts in
    // every language needs.
    const float claimWidth = std::max(kClaimWidth, shopmenu::CaptionWidth(kClaimCaption));
    GameObject* claim = scene.Object("BtnReceive", true, notReceive);
    Place(claim, Vector3f(kFrameX + kFrameWidth / 2 - kClaimMargin - claimWidth / 2, 0, 0), Vector3f(1, 1, 1));
    TapArea(scene, claim, row, "ReceiveBtnClick", claimWidth, 60);
    if (art != nullptr)
    {
        AddSprite(scene, *art, scene.Object("Bg", true, claim), "panel", Vector3f(0, 0, 0), Vector3f(claimWidth, 50, 1),
                  RowText::kRowDepth + 1, KestoEngine::Color(0.95f, 0.7f, 0.2f, 1));
        AddLabel(scene, *art, scene.Object("Label", true, claim), kClaimCaption, Vector3f(0, 0, 0), 18, 0,
                 RowText::kRowDepth + 2);
    }
    scene.Object("NotComplete", true, row);
    // The row's behaviour after its parts: its Awake finds them.
    return scene.Behaviour<game::CMissionListItem>(row);
}

GameObject* BuildAchievementPopupPrefab(SceneObjects& scene, const PatchScreen& art)
{
    GameObject* root = scene.Object("AchievementPopup", true);
    GameObject* flag = scene.Object("GroupFlag", true, root);
    auto* flagMove = scene.Behaviour<zunda::TweenPosition>(flag, false);
    flagMove->from = Vector3(0.0f, 420.0f, 0.0f);
    flagMove->to = Vector3(0.0f, 200.0f, 0.0f);
    flagMove->duration = 0.3f;
    zunda::UISprite* back = AddSprite(scene, art, scene.Object("SprBack", true, flag), "panel", Vector3f(0, 0, 0),
                                      Vector3f(600, 160, 1), 20, KestoEngine::Color(0.2f, 0.3f, 0.6f, 1));
    AddLabel(scene, art, scene.Object("LabelInfo", true, flag), "", Vector3f(0, 40, 0), 24, 560, 22);
    zunda::UILabel* desc =
        AddLabel(scene, art, scene.Object("LabelDesc", true, flag), "", Vector3f(0, -20, 0), 22, 560, 22);
    GameObject* text = scene.Object("SprText", false, flag);
    auto* title = scene.Behaviour<game::UILocalizeSprite>(text);
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(text, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.2f;
    GameObject* effect = scene.Object("TwPosText", false, flag);
    scene.Behaviour<game::UILocalizeSprite>(effect);
    auto* effectMove = scene.Behaviour<zunda::TweenPosition>(effect, false);
    effectMove->from = Vector3(-40.0f, 80.0f, 0.0f);
    effectMove->to = Vector3(0.0f, 80.0f, 0.0f);
    effectMove->duration = 0.2f;
    auto* effectScale = scene.Behaviour<zunda::TweenScale>(effect, false);
    effectScale->from = Vector3(2.0f, 2.0f, 1.0f);
    effectScale->to = Vector3(1.0f, 1.0f, 1.0f);
    effectScale->duration = 0.2f;
    GameObject* touch = scene.Object("TouchScreen", true, root);
    TapArea(scene, touch, root, "TouchScreenClick", 2000, 2000);
    auto* popup = scene.Behaviour<game::AchievementPopup>(root);
    popup->m_ParentGroupFlag = TransformOf(flag);
    popup->m_LabelDesc = desc;
    popup->m_SprBack = back;
    popup->m_SprText = title;
    popup->m_TwPosText = effectMove;
    popup->m_TwScaleText = effectScale;
    popup->m_TwAlphaText = fade;
    return root;
}
} // namespace content
