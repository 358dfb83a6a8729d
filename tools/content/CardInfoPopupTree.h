#pragma once
// The card detail popup "CardInfoPopup" (hidden until opened), as the message-box manager holds it:
// the level rows and experience bar, the close, lock and voice buttons, the four tab buttons (one
// radio group) over the pages "Stats", "Skill", "VornStone", "Story" and the manager panel
// "Manager" under "Content"; the stats page with the character type, the weather, the four stat
// rows, the fourteen game stats, the stat explanation, the pitch with the points "FW0"…"GK0" and
// the forum button; the team affection row with its three hearts, whose tap opens its popup; the
// special/legend badge and its info popup with the pages "CharType" and "Special"; the story
// page's rows; the stone page's slots, buttons and explanation and the stone enchant popup; and,
// where the maker builds the card prefab (FullSizeCard(parent, made)), the
// illustration with its slide-in, its enlarging tween and its tap, over the dark backdrop with
// the base and evolved form switches. Generic over the maker.
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/cards/CCardInfoSpeechBubble.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "tools/content/BoxButton.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/CardListTree.h"
#include "tools/content/CharChainTree.h"
#include "tools/content/EvolutionPopupTree.h"
#include "tools/content/RevealTree.h" // the star glow's frames
#include "tools/content/SkillViewTree.h"
#include "tools/content/CardStonePopupTree.h"
#include "tools/content/StoneEnchantPopupTree.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content::cardtree
{
// A fixed caption "LabelCaption" over a button whose text the game never writes, a static label: a
// text key of the game's table ("<@key>") or a sign.
template <class Maker> zunda::UILabel* Caption(Maker& m, typename Maker::Node button, const char* text)
{
    zunda::UILabel* label = m.template LabelOf<game::UIStaticLabel>(button, "LabelCaption", 0.0f, 0.0f);
    label->mText = brask::String::New(text);
    return label;
}

// The chosen tab's mark: the tab's face lit, inside its button's frame.
constexpr float kTabMarkWidth = 150.0f;
constexpr float kTabMarkHeight = 48.0f;

template <class Maker>
zunda::UICheckbox* TabButton(Maker& m, typename Maker::Node parent, const char* name, float x, bool checked,
                             typename Maker::Node* made = nullptr, const char* caption = nullptr)
{
    typename Maker::Node node = m.Object(name, parent, true);
    if (made != nullptr)
        *made = node;
    zunda::UILabel* label = caption != nullptr ? Caption(m, node, caption) : nullptr;
    m.Button(node, x, 0.0f);
    auto* box = m.template Behaviour<zunda::UICheckbox>(node);
    box->radioButtonRoot = m.TransformOf(parent);
    box->startsChecked = checked;
    box->checkSprite = m.Sprite(node, "Check", 0.0f, 0.0f);
    box->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(kTabMarkWidth, kTabMarkHeight, 1.0f));
    // The caption a depth over the mark it reads on.
    if (label != nullptr)
        label->mDepth = box->checkSprite->mDepth + 1;
    return box;
}

// The popup's backdrop: wider than any screen, the screen's full height.
constexpr float kCardInfoWidth = 2000.0f;
constexpr float kCardInfoHeight = 640.0f;
// The level row and its buttons along the top, the tabs under it; the stat rows and the game
// stats' columns and rows, spaced for the 24-unit text and the gauges under it.
constexpr float kTopRowY = 265.0f;
constexpr float kTabRowY = 195.0f;
// The favourite heart's button and the skills tab's points badge.
constexpr float kFavoriteSize = 56.0f;
// The voice button's speaker: its size, and how far left of the button's centre it stands.
constexpr float kVoiceIconSize = 32.0f;
constexpr float kVoiceIconAt = 52.0f;
constexpr float kBadgeSize = 26.0f;
constexpr float kStatRowPitch = 50.0f;
constexpr float kGameStatColumnPitch = 250.0f;
constexpr float kGameStatRowPitch = 32.0f;
// A game stat's caption: its centre this far left of its value, its size and depth.
constexpr float kGameStatCaptionOffset = 128.0f;
constexpr int kGameStatCaptionSize = 20;
constexpr int kGameStatCaptionDepth = 4;
constexpr float kStatInfoPanelSize = 300.0f;

// A box over the popup stands this far in front, on a panel of its own, so that all of it is
// drawn over the popup's texts.
constexpr float kFrontPanelZ = -50.0f;
// The stone enchant popup's box: opened from a slot it rests on the left, over the illustration.
constexpr float kEnchantBoxX = 300.0f;
constexpr float kEnchantBoxY = -100.0f;

// The illustration: beside the pages, and enlarged in front of them and of its backdrop.
// Small, it stands left of the stats page's rows and type line, which start past its right edge.
constexpr float kIllustX = -450.0f;
constexpr float kIllustY = -20.0f;
constexpr float kIllustScale = 0.6f;
constexpr float kIllustZ = -1.0f;
constexpr float kIllustEnlargedScale = 1.3f;
constexpr float kIllustEnlargedZ = -20.0f;
constexpr float kIllustSlideFromX = -900.0f;
constexpr float kIllustTweenSeconds = 0.25f;
// The card prefab's size, its touch box.
constexpr float kIllustTouchWidth = 320.0f;
constexpr float kIllustTouchHeight = 440.0f;

constexpr int kSpecializeSlots = 4;
constexpr int kCurSkLevels = 6;
// The specialize slots' row under the ace skill's texts; the current skill's carousel under them,
// one entry seen at a time through its panel's clipping (its neighbours a cell away, past it), its
// arrows beside it; the specialization and prism buttons in the corners the rows leave.
constexpr float kSlotRowY = 30.0f;
// The ace skill's band above the slots: its name's line, and the top of its description (at most
// two lines of kAceDescSize), between the illustration and the corner buttons.
constexpr float kAceY = 100.0f;
constexpr float kAceNameY = 48.0f;
constexpr float kAceDescTop = 30.0f;
constexpr float kAceDescSize = 20.0f;
constexpr int kAceDescWidth = 560;
constexpr float kSlotRowX = -200.0f;
constexpr float kSlotPitch = 200.0f;
constexpr float kCurSkY = -190.0f;
constexpr float kCurSkCellWidth = 400.0f;
constexpr float kCurSkArrowX = 300.0f;
constexpr KestoEngine::Vector4 kCurSkClip{25.0f, 0.0f, 340.0f, 120.0f};
// The carousel's panel draws its entries by calls of its own: it stands this far in front of the
// page, so the cameras' sorting by distance draws its texts over the page's plate, not under it.
constexpr float kCurSkPanelZ = -1.0f;
constexpr float kCornerButtonX = 470.0f;
constexpr float kSpecializeButtonY = -255.0f;
constexpr float kPrismButtonY = 150.0f;

// The skills page: the ace skill's texts and the label that there is none; the four specialize
// slots, each with its arrow; the specialization button; the current skill's panel with its
// marker, the carousel's arrows (each with its pulse) and its grid of the skill at levels 0-5.
template <class Maker>
void SkillPageTree(Maker& m, typename Maker::Node skill, KestoEngine::GameObject* self, game::CardInfoPopup* popup)
{
    typename Maker::Node ace = m.Object("Ace", skill, true);
    m.Position(ace, 0.0f, kAceY);
    // The name on its line at the top of the band between the tabs and the slots; the description
    // hangs from its own line under it, so that its second line grows down towards the slots, never
    // up into the name.
    popup->m_AceEffNameLabel = m.Label(ace, "NameLabel", 0.0f, kAceNameY);
    popup->m_AceEffDescLabel =
        skilltree::Fit(m.Label(ace, "DescLabel", 0.0f, kAceDescTop), kAceDescSize, kAceDescWidth);
    popup->m_AceEffDescLabel->mPivot = zunda::UIWidget::Pivot::Top;
    // Shown in the name's place when the card has no ace skill.
    zunda::UILabel* none = m.template LabelOf<game::UIStaticLabel>(ace, "NotExistLabel", 0.0f, kAceNameY);
    none->mText = brask::String::New("<@ui_cardinfo_no_ace>");
    popup->m_AceEffNotExistLabel = none;
    popup->m_SpecializeSlots = game::CardInfoPopup::SpecializeSlotList::New();
    popup->m_CurSkArrowObjs = game::CardInfoPopup::ObjectList::New();
    typename Maker::Node slots = m.Object("SpecializeSlots", skill, true);
    for (int i = 0; i < kSpecializeSlots; ++i)
    {
        const float x = kSlotRowX + kSlotPitch * static_cast<float>(i);
        popup->m_SpecializeSlots->Add(
            skilltree::SpecializeSlotTree(m, slots, "Slot" + std::to_string(i), x, kSlotRowY));
        typename Maker::Node arrow = m.Object(("Arrow" + std::to_string(i)).c_str(), slots, false);
        m.Position(arrow, x, kSlotRowY - 40.0f);
        popup->m_CurSkArrowObjs->Add(m.Handle(arrow));
    }
    typename Maker::Node open = MessageButton(m, skill, self, "OpenSpecializePopupBtn", "OnClickOpenSpecializePopupBtn",
                                              kCornerButtonX, kSpecializeButtonY);
    popup->m_OpenSpecializePopupBtn = m.template Behaviour<zunda::UIButton>(open);
    m.template LabelOf<game::UIStaticLabel>(open, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_ch_specialization_open>");
    popup->m_CurSkSpinEffObj = m.Handle(m.Object("CurSkSpinEff", slots, false));
    // Shown with the page, so that its draggable panel is awake before the first slot focuses it.
    typename Maker::Node current = m.Object("CurSk", skill, true);
    m.Position(current, 0.0f, kCurSkY);
    popup->m_CurSkObj = m.Handle(current);
    popup->m_LeftRightArrowObjs = game::CardInfoPopup::ObjectList::New();
    const char* sides[] = {"LeftArrow", "RightArrow"};
    const char* handlers[] = {"OnCurSkLeftClick", "OnCurSkRightClick"};
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node side =
            MessageButton(m, current, self, sides[i], handlers[i], i == 0 ? -kCurSkArrowX : kCurSkArrowX, 0.0f);
        auto* pulse = m.template Behaviour<zunda::TweenAlpha>(m.Object("Pulse", side, true), false);
        pulse->from = 1.0f;
        pulse->to = 0.4f;
        pulse->style = zunda::UITweener::Style::PingPong;
        popup->m_LeftRightArrowObjs->Add(m.Handle(side));
    }
    // The carousel's grid in its draggable panel; a drag's end snaps it to the nearest entry.
    typename Maker::Node scroll = m.Object("ScrollPanel", current, true);
    auto* window = m.template Behaviour<zunda::UIPanel>(scroll);
    window->mClipping = zunda::UIDrawCall::Clipping::HardClip;
    window->mClipRange = kCurSkClip;
    window->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kCurSkPanelZ));
    popup->m_CurSkScrollPanel = m.template Behaviour<zunda::UIDraggablePanel>(scroll);
    typename Maker::Node grid = m.Object("Grid", scroll, true);
    popup->m_CurSkGrid = m.template Behaviour<zunda::UIGrid>(grid);
    popup->m_CurSkGrid->cellWidth = kCurSkCellWidth;
    popup->m_CurSkInfoList = game::CardInfoPopup::SkillInfoList::New();
    // Each entry stands in its cell already, as the grid lays them out: a slot's first focus, on the
    // page's first showing, comes before the grid's own first layout and measures from the entries'
    // places.
    for (int j = 0; j < kCurSkLevels; ++j)
    {
        game::SkillInfoBehaviour* entry = skilltree::SkillInfoTree(m, grid, std::to_string(j).c_str());
        entry->get_transform()->set_localPosition(
            KestoEngine::Vector3(kCurSkCellWidth * static_cast<float>(j), 0.0f, 0.0f));
        popup->m_CurSkInfoList->Add(entry);
    }
    // The prism slots' explanation: its button, and the panel a tap closes.
    Caption(m,
            MessageButton(m, skill, self, "PrismSlotInfoBtn", "OnClickPrismSlotInfoBtn", kCornerButtonX, kPrismButtonY),
            "<@ui_cardinfo_prism_info>");
    typename Maker::Node prism = m.Object("PrismSlotInfoPopup", skill, false);
    m.Button(prism, 0.0f, 0.0f);
    auto* close = m.template Behaviour<zunda::UIButtonMessage>(prism);
    close->target = self;
    close->functionName = brask::String::New("OnClickPrismSlotPopup");
    m.Label(prism, "Label", 0.0f, 0.0f);
    popup->m_PrismSlotInfoPopupObj = m.Handle(prism);
}

// The manager panel: the active skill with its cool time, the talent skill, the evolution panel's
// place and the story.
template <class Maker> void ManagerPageTree(Maker& m, typename Maker::Node manager, game::CardInfoPopup* popup)
{
    typename Maker::Node active = m.Object("Active", manager, true);
    m.Position(active, 0.0f, 80.0f);
    popup->m_ActiveSkillInfo = skilltree::SkillInfoTree(m, active, "SkillInfo");
    popup->m_ActiveSkillCoolTimeLabel = m.Label(active, "CoolTimeLabel", 200.0f, 0.0f);
    typename Maker::Node passive = m.Object("Passive", manager, true);
    m.Position(passive, 0.0f, -10.0f);
    popup->m_PassiveSkillInfo = skilltree::SkillInfoTree(m, passive, "SkillInfo");
    typename Maker::Node evolution = m.Object("EvolutionPlace", manager, true);
    m.Position(evolution, -150.0f, -160.0f);
    popup->m_EvolutionManagerTrans = m.TransformOf(evolution);
    // The story in its draggable panel, dragged by its text.
    typename Maker::Node story = m.Object("StoryScrollPanel", manager, true);
    m.template Behaviour<zunda::UIPanel>(story);
    popup->m_ManagerStoryScrollPanel = m.template Behaviour<zunda::UIDraggablePanel>(story);
    popup->m_ManagerStoryLabel = m.Label(m.Object("Story", story, true), "StoryLabel", 0.0f, -100.0f);
}

// A stone slot's face: its background by element "Bg" (the slot's button face gives way to it),
// its glow "Glow" behind it (the star glow's frames, looping, a halo around the slot) and its stone
// view "Stone" over both.
constexpr float kStoneSlotSize = 112.0f;
// The extra slot under the four element slots, the sell and collection buttons under it.
constexpr float kExtraSlotY = -125.0f;
constexpr float kStoneOptBtnsY = -235.0f;
constexpr float kStoneSlotGlowShare = 1.35f;
constexpr int kStoneSlotDepth = 11;
constexpr float kStoneSocketSize = 48.0f;
constexpr float kStoneLockSize = 32.0f;
constexpr float kStoneLockAt = 34.0f;
// A slot's list button: small, at its top right, in front of the slot's own tap box.
constexpr float kStoneListBtnScale = 0.4f;
constexpr float kStoneListBtnZ = -2.0f;
template <class Maker> void StoneSlotFace(Maker& m, typename Maker::Node slot, game::VornStoneSlotBehaviour* view)
{
    if (KestoEngine::Transform* face = m.TransformOf(slot)->Find(brask::String::New("Background")))
        face->get_gameObject()->SetActive(false);
    view->m_Bg = stoneview::Picture(m, slot, "Bg", kStoneSlotSize, kStoneSlotDepth);
    typename Maker::Node glow = m.Object("Glow", slot, true);
    auto* effect = m.template Behaviour<game::UISpriteAnimationInstant>(glow);
    effect->mSprite = stoneview::Picture(m, glow, "Halo", kStoneSlotSize * kStoneSlotGlowShare, kStoneSlotDepth - 1);
    // The field, not the setter: the setter looks the picture up in the atlas, which a build does not.
    effect->mSprite->mSpriteName = brask::String::New(reveal::kGlowFirstFrame);
    effect->mSprite->set_color(KestoEngine::Color(1.0f, 0.95f, 0.7f, 0.8f));
    effect->mPrefix = brask::String::New(reveal::kGlowPrefix);
    effect->mFPS = reveal::kGlowFramesPerSecond;
    effect->mLoopCount = 0;
    view->m_Effect = effect;
    view->m_Stone =
        stoneview::StoneViewTree(m, m.Object("Stone", slot, true), kStoneSlotSize * 0.7f, kStoneSlotDepth + 2);
}

// The stone page: four element slots in a row and the extra slot under them, each a tap box
// (VornStoneSlotBehaviour, its tap "OnClickSlot") with its stone view "Stone", its equip button
// "EquipBtn" (caption "EquipBtnLabel") and, on the extra slot, its lock "Lock"; the sell and
// collection buttons under "OptBtns"; the explanation's button and panel, which a tap hides. The
// stone enchant popup (VSEnchantPopupUI) stands on a panel of its own in front of the popup.
constexpr int kStoneSlots = 5;
template <class Maker>
void StonePageTree(Maker& m, typename Maker::Node page, typename Maker::Node node, KestoEngine::GameObject* self,
                   game::CardInfoPopup* popup)
{
    popup->m_VornStoneSlotList = game::CardInfoPopup::VornStoneSlotList::New();
    typename Maker::Node slots = m.Object("Slots", page, true);
    m.Position(slots, 170.0f, 0.0f);
    for (int i = 0; i < kStoneSlots; ++i)
    {
        typename Maker::Node slot = m.Object(("Slot" + std::to_string(i)).c_str(), slots, true);
        const bool extra = i == game::VornStoneSlotBehaviour::LAST_SLOT_IDX;
        m.Button(slot, extra ? 0.0f : -270.0f + 180.0f * static_cast<float>(i), extra ? kExtraSlotY : 0.0f);
        auto* view = m.template Behaviour<game::VornStoneSlotBehaviour>(slot);
        view->m_Parent = popup;
        auto* tap = m.template Behaviour<zunda::UIButtonMessage>(slot);
        tap->target = m.Handle(slot);
        tap->functionName = brask::String::New("OnClickSlot");
        StoneSlotFace(m, slot, view);
        // An empty slot shows a dimmed plus, under the stone view that a stone equipped fills (the
        // field, not the setter, as above).
        zunda::UISprite* socket = m.Sprite(slot, "Socket", 0.0f, 0.0f);
        socket->mSpriteName = brask::String::New(kIconPlus);
        socket->mType = zunda::UISprite::Type::Simple;
        socket->mDepth = kStoneSlotDepth + 1;
        socket->set_color(KestoEngine::Color(0.6f, 0.6f, 0.7f, 1.0f));
        socket->get_transform()->set_localScale(KestoEngine::Vector3(kStoneSocketSize, kStoneSocketSize, 1.0f));
        typename Maker::Node equip = m.Object("EquipBtn", slot, false);
        m.Position(equip, 0.0f, -45.0f);
        m.Label(equip, "EquipBtnLabel", 0.0f, 0.0f)->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        view->m_EquipBtnObj = m.Handle(equip);
        if (extra)
        {
            typename Maker::Node lock = m.Object("Lock", slot, false);
            // The lock in the slot's corner, beside its plus.
            zunda::UISprite* icon = m.Sprite(lock, "Icon", kStoneLockAt, -kStoneLockAt);
            icon->mSpriteName = brask::String::New(kIconLock);
            icon->mType = zunda::UISprite::Type::Simple;
            icon->mDepth = kStoneSlotDepth + 3;
            icon->get_transform()->set_localScale(KestoEngine::Vector3(kStoneLockSize, kStoneLockSize, 1.0f));
            view->m_LastSlotLock = m.Handle(lock);
        }
        // The slot's list button opens the card stone popup for it.
        typename Maker::Node list = MessageButton(m, slot, self, "ListBtn", "OnClickVornStoneListBtn", 40.0f, 40.0f);
        m.TransformOf(list)->set_localPosition(KestoEngine::Vector3(40.0f, 40.0f, kStoneListBtnZ));
        m.TransformOf(list)->set_localScale(KestoEngine::Vector3(kStoneListBtnScale, kStoneListBtnScale, 1.0f));
        m.template LabelOf<game::UIStaticLabel>(list, "Label", 0.0f, 0.0f)->mText =
            brask::String::New("<@ui_cardinfo_list>");
        popup->m_VornStoneSlotList->Add(view);
    }
    typename Maker::Node options = m.Object("OptBtns", page, false);
    popup->m_VornOptBtns = m.Handle(options);
    const auto captioned = [&](typename Maker::Node button, const char* key) {
        m.template LabelOf<game::UIStaticLabel>(button, "Label", 0.0f, 0.0f)->mText =
            brask::String::New(std::string("<@") + key + ">");
    };
    captioned(MessageButton(m, options, self, "SellBtn", "OnClickSellStone", 60.0f, kStoneOptBtnsY), "ui_vstone_sell");
    captioned(MessageButton(m, options, self, "CollectionBtn", "OnClickCollectionStone", 280.0f, kStoneOptBtnsY),
              "ui_cardinfo_stone_collection");
    captioned(MessageButton(m, page, self, "InfoBtn", "OnClickVornStoneInfoBtn", 470.0f, 150.0f),
              "ui_cardinfo_stone_info");
    typename Maker::Node info = m.Object("VornStoneInfoPopup", page, false);
    m.Button(info, 170.0f, 0.0f);
    auto* infoTap = m.template Behaviour<zunda::UIButtonMessage>(info);
    infoTap->target = self;
    infoTap->functionName = brask::String::New("OnClickVornStoneInfoPopup");
    m.Label(info, "Label", 0.0f, 0.0f);
    popup->m_VornStoneInfoPopupObj = m.Handle(info);

    typename Maker::Node enchant = m.Object("VSEnchantPopup", node, false);
    FrontPanel(m, enchant, kFrontPanelZ);
    popup->m_VornEnchantPopup = stoneenchant::StoneEnchantPopupTree(m, enchant, kEnchantBoxX, kEnchantBoxY);

    typename Maker::Node stonePopup = m.Object("VornStonePopup", node, false);
    FrontPanel(m, stonePopup, kFrontPanelZ);
    popup->m_VornStonePopup = cardstonepopup::CardStonePopupTree(m, stonePopup);
}

// The illustration (the card prefab) and its dark backdrop: the anchors of its small and its
// enlarged place, which its transform tween moves between; its slide-in; its tap; the backdrop's
// fade and the two form switches (one radio group), each with its caption "Label".
template <class Maker>
void IllustrationTree(Maker& m, typename Maker::Node panel, KestoEngine::GameObject* self, game::CardInfoPopup* popup)
{
    typename Maker::Node back = m.Object("FullScreenCardBack", panel, false);
    m.Position(back, 0.0f, 0.0f, -10.0f, 1.0f);
    m.Backdrop(back, kCardInfoWidth, kCardInfoHeight);
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(back, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kIllustTweenSeconds;
    popup->m_FullScreenCardBackTw = fade;
    typename Maker::Node forms = m.Object("FormBtns", back, true);
    m.Position(forms, 300.0f, -200.0f);
    typename Maker::Node normal{};
    typename Maker::Node evolved{};
    popup->m_FullScreenCardBackNormalRadioBtn = TabButton(m, forms, "NormalBtn", -90.0f, true, &normal);
    popup->m_FullScreenCardBackEvolutionRadioBtn = TabButton(m, forms, "EvolutionBtn", 90.0f, false, &evolved);
    m.Label(normal, "Label", 0.0f, 0.0f);
    m.Label(evolved, "Label", 0.0f, 0.0f);
    typename Maker::Node small = m.Object("IllustSmall", panel, true);
    m.Position(small, kIllustX, kIllustY, kIllustZ, kIllustScale);
    typename Maker::Node large = m.Object("IllustLarge", panel, true);
    m.Position(large, 0.0f, 0.0f, kIllustEnlargedZ, kIllustEnlargedScale);
    typename Maker::Node node{};
    popup->m_FullSizeCard = m.FullSizeCard(panel, node);
    // A panel of its own, a step in front of the popup's: the card draws over the popup's
    // backdrops, the dark one too once enlarged.
    m.template Behaviour<zunda::UIPanel>(node);
    m.Position(node, kIllustX, kIllustY, kIllustZ, kIllustScale);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(node, false);
    slide->from = KestoEngine::Vector3(kIllustSlideFromX, kIllustY, kIllustZ);
    slide->to = KestoEngine::Vector3(kIllustX, kIllustY, kIllustZ);
    slide->duration = kIllustTweenSeconds;
    auto* grow = m.template Behaviour<zunda::TweenTransform>(node, false);
    grow->from = m.TransformOf(small);
    grow->to = m.TransformOf(large);
    grow->duration = kIllustTweenSeconds;
    m.TouchBox(node, kIllustTouchWidth, kIllustTouchHeight);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node);
    tap->target = self;
    tap->functionName = brask::String::New("OnClickFullSizeCard");
}

constexpr float kMaterialGlowSize = 72.0f;

// An evolution material entry: after its back, as its second object, the highlight whose alpha
// pulses while the row can be paid; then the card entry's own parts.
template <class Maker>
game::CardListUIContentCopy* MaterialEntry(Maker& m, typename Maker::Node parent, const char* name, float x,
                                           KestoEngine::GameObject* self)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Object("Back", node, true);
    typename Maker::Node highlight = m.Object("Highlight", node, true);
    // A glow round the thumbnail, drawn under it.
    zunda::UISprite* glow = m.Sprite(highlight, "Glow", 0.0f, 0.0f);
    glow->get_transform()->set_localScale(KestoEngine::Vector3(kMaterialGlowSize, kMaterialGlowSize, 1.0f));
    glow->mDepth -= 1;
    auto* pulse = m.template Behaviour<zunda::TweenAlpha>(highlight, false);
    pulse->from = 0.2f;
    pulse->to = 1.0f;
    pulse->duration = 0.6f;
    pulse->style = zunda::UITweener::Style::PingPong;
    return CardListEntryOn<game::CardListUIContentCopy>(m, node, x, 0.0f, nullptr, self);
}

// The evolution popup the panel's button opens: a child of the card detail's own object (which its
// close opens again on the evolved card), on a panel of its own in front of the detail's, the
// detail shaded behind it; where the maker builds the card prefab, each side shows its card in it.
constexpr float kEvolutionCardScale = 0.4f;
constexpr float kEvolutionCardY = 120.0f;

template <class Maker> game::EvolutionPopupBehaviour* EvolutionPopupOf(Maker& m, typename Maker::Node node)
{
    typename Maker::Node popup{};
    game::EvolutionPopupBehaviour* evolution = boxtree::EvolutionPopupTree(m, node, &popup);
    FrontPanel(m, popup, kFrontPanelZ);
    if constexpr (requires { m.ScreenShade(popup); })
        m.ScreenShade(popup);
    if constexpr (requires(typename Maker::Node n) { m.FullSizeCard(n, n); })
    {
        brask::Ref<game::FullSizeCard>* sides[] = {&evolution->m_BeforeFullSizeCard, &evolution->m_AfterFullSizeCard};
        typename Maker::Node cards = m.Object("Cards", popup, true);
        for (int i = 0; i < 2; ++i)
        {
            typename Maker::Node card{};
            *sides[i] = m.FullSizeCard(cards, card);
            m.Position(card, (i == 0 ? -160.0f : 160.0f), kEvolutionCardY, 0.0f, kEvolutionCardScale);
        }
    }
    return evolution;
}

// The card's experience towards its next level: a gold fill growing from the left end of a dark
// track, under the level and maximum level it stands between.
constexpr float kExpBarX = -225.0f;
constexpr float kExpBarWidth = 240.0f;
template <class Maker> zunda::UISlider* ExpBarTree(Maker& m, typename Maker::Node panel, float x, float y)
{
    typename Maker::Node bar = m.Object("ExpBar", panel, true);
    m.Position(bar, x - kExpBarWidth / 2.0f, y);
    auto part = [&](const char* name, KestoEngine::Color colour, int lift) {
        zunda::UISprite* sprite = m.Sprite(bar, name, 0.0f, 0.0f);
        sprite->get_transform()->set_localScale(KestoEngine::Vector3(kExpBarWidth, kGaugeHeight, 1.0f));
        // A flat bar: the rounded panel's rims would make a bar this thin a taller pill.
        sprite->mSpriteName = brask::String::New("white");
        sprite->mPivot = zunda::UIWidget::Pivot::Left;
        sprite->set_color(colour);
        sprite->set_depth(sprite->get_depth() + lift);
        return sprite;
    };
    part("Track", KestoEngine::Color(0.3f, 0.33f, 0.42f, 1.0f), 0);
    zunda::UISprite* fill = part("Foreground", KestoEngine::Color(1.0f, 0.75f, 0.2f, 1.0f), 1);
    auto* slider = m.template Behaviour<zunda::UISlider>(bar);
    slider->foreground = fill->get_transform();
    return slider;
}

template <class Maker> game::CardInfoPopup* CardInfoPopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("CardInfoPopup", parent, false);
    auto* popup = m.template Behaviour<game::CardInfoPopup>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    popup->m_AlphaPanelObjs = game::CardInfoPopup::ObjectList::New();
    typename Maker::Node panel = m.Object("Panel", node, true);
    // A full-screen popup: its panel covers the screen under it and takes the touches that miss
    // its buttons.
    if constexpr (requires { m.ScreenBackdrop(panel, kCardInfoWidth, kCardInfoHeight); })
        m.ScreenBackdrop(panel, kCardInfoWidth, kCardInfoHeight);
    else
        m.Backdrop(panel, kCardInfoWidth, kCardInfoHeight);
    popup->m_AlphaPanelObjs->Add(m.Handle(panel));
    popup->m_CloseBtn = m.template Behaviour<zunda::UIButton>(
        MessageButton(m, panel, self, "CloseBtn", "OnClickCloseBtn", 480.0f, kTopRowY));
    typename Maker::Node voice =
        MessageButton(m, panel, self, "PlayVoiceBtn", "OnClickPlayVoiceBtn", -480.0f, kTopRowY);
    popup->m_PlayVoiceBtn = m.template Behaviour<zunda::UIButton>(voice);
    // The speaker at the button's left end, its caption beside it; the popup names the speaker
    // "card_btn_speaker", or "card_btn_speaker_dis" for a card without a voice.
    Caption(m, voice, "<@ui_cardinfo_voice>")
        ->get_transform()
        ->set_localPosition(KestoEngine::Vector3(kVoiceIconSize * 0.5f, 0, 0));
    zunda::UISprite* speaker = m.Sprite(voice, "Icon", -kVoiceIconAt, 0.0f, kVoiceIconSize);
    ShowIcon(speaker, "card_btn_speaker");
    popup->m_PlayVoiceBtn->tweenTarget = speaker->get_gameObject();
    popup->m_CurLvLabel = m.Label(panel, "CurLvLabel", -300.0f, kTopRowY);
    popup->m_MaxLvLabel = m.Label(panel, "MaxLvLabel", -150.0f, kTopRowY);
    popup->m_ReqExpLabel = m.Label(panel, "ReqExpLabel", 30.0f, kTopRowY);
    popup->m_ExpProgressBar = ExpBarTree(m, panel, kExpBarX, kTopRowY - 28.0f);
    popup->m_LimitBreak = LimitBreakTree(m, panel, 30.0f, kTopRowY - 30.0f);
    // The favourite button is its heart alone: the popup names the button's first picture
    // "icon_like_on" or "icon_like_off".
    typename Maker::Node lock = MessageButton(m, panel, self, "FavoriteBtn", "OnClickFavoriteBtn", 300.0f, kTopRowY);
    cardtree::SmallButton(m, lock, kFavoriteSize, kFavoriteSize);
    zunda::UISprite* heart = cardtree::ButtonPicture(m, lock);
    if (heart == nullptr)
        heart = m.Sprite(lock, "Icon", 0.0f, 0.0f);
    ShowIcon(heart, "icon_like_off");
    heart->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    popup->m_FavoriteBtnObj = m.Handle(lock);
    // The specialize points' badge inside the skills tab's right end, white on a red plate.
    typename Maker::Node specialize = m.Object("NoticeSpecialize", panel, false);
    m.Position(specialize, -222.0f, kTabRowY);
    zunda::UISprite* plate = m.Sprite(specialize, "Plate", 0.0f, 0.0f);
    plate->get_transform()->set_localScale(KestoEngine::Vector3(kBadgeSize, kBadgeSize, 1.0f));
    plate->set_color(KestoEngine::Color(0.85f, 0.2f, 0.25f, 1.0f));
    zunda::UILabel* remaining = m.Label(specialize, "Label", 0.0f, 0.0f);
    remaining->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    remaining->set_depth(plate->get_depth() + 1);
    popup->m_NoticeSpecializePoints = game::CardInfoPopup::ObjectList::New();
    popup->m_NoticeSpecializePoints->Add(m.Handle(specialize));
    typename Maker::Node credits = m.Object("Credits", panel, true);
    popup->m_FullScreenCardBackILLUSTLabel = m.Label(m.Object("Illust", credits, true), "Label", 0.0f, -265.0f);
    popup->m_FullScreenCardBackCVLabel = m.Label(m.Object("Cv", credits, true), "Label", 0.0f, -295.0f);

    typename Maker::Node tabs = m.Object("Tabs", panel, true);
    m.Position(tabs, 0.0f, kTabRowY);
    popup->m_RadioBtnsRootObj = m.Handle(tabs);
    popup->m_StatsRadioBtn = TabButton(m, tabs, "StatsTab", -450.0f, true, nullptr, "<@ui_cardinfo_tab_stats>");
    popup->m_SkillRadioBtn = TabButton(m, tabs, "SkillTab", -280.0f, false, nullptr, "<@ui_cardinfo_tab_skills>");
    popup->m_VornStoneRadioBtn =
        TabButton(m, tabs, "VornStoneTab", -110.0f, false, nullptr, "<@ui_cardinfo_tab_stones>");
    popup->m_StoryRadioBtn = TabButton(m, tabs, "StoryTab", 60.0f, false, nullptr, "<@ui_cardinfo_tab_story>");

    typename Maker::Node content = m.Object("Content", panel, true);
    typename Maker::Node stats = m.Object("Stats", content, false);
    popup->m_StatsContentObj = m.Handle(stats);
    typename Maker::Node skill = m.Object("Skill", content, false);
    popup->m_SkillContentObj = m.Handle(skill);
    typename Maker::Node stones = m.Object("VornStone", content, false);
    popup->m_VornStoneContentObj = m.Handle(stones);
    typename Maker::Node story = m.Object("Story", content, false);
    popup->m_StoryContentObj = m.Handle(story);
    typename Maker::Node manager = m.Object("Manager", content, false);
    popup->m_ManagerContentObj = m.Handle(manager);
    SkillPageTree(m, skill, self, popup);
    ManagerPageTree(m, manager, popup);
    popup->m_EvolutionPopup = EvolutionPopupOf(m, node);
    StonePageTree(m, stones, node, self, popup);

    typename Maker::Node type = m.Object("CharType", stats, true);
    popup->m_CharacterTypeIcon = m.Sprite(type, "Icon", -320.0f, 120.0f);
    popup->m_CharacterTypeTitleLabel = m.Label(type, "TitleLabel", -120.0f, 135.0f);
    popup->m_CharacterTypeDescLabel = m.Label(m.Object("Desc", type, true), "DescLabel", -120.0f, 105.0f);
    typename Maker::Node weather = m.Object("Weather", stats, true);
    popup->m_WeatherIcon = m.Sprite(weather, "Icon", 380.0f, 125.0f);
    popup->m_WeatherImmuneLabel = m.Label(stats, "WeatherImmuneLabel", 480.0f, 125.0f);
    // The four stat rows on the left, the fourteen game stats in two columns on the right.
    typename Maker::Node rows = m.Object("BasicStats", stats, true);
    m.Position(rows, -180.0f, 40.0f);
    popup->m_POWDisplayer = StatRow(m, rows, "POW", "<@ui_stat_pow>", 0.0f);
    popup->m_TECDisplayer = StatRow(m, rows, "TEC", "<@ui_stat_tec>", -kStatRowPitch);
    popup->m_PHYDisplayer = StatRow(m, rows, "PHY", "<@ui_stat_phy>", -2.0f * kStatRowPitch);
    popup->m_SPDDisplayer = StatRow(m, rows, "SPD", "<@ui_stat_spd>", -3.0f * kStatRowPitch);
    typename Maker::Node game = m.Object("GameStats", stats, true);
    m.Position(game, 90.0f, 80.0f);
    brask::Ref<zunda::UILabel>* labels[] = {
        &popup->m_AttackLabel,      &popup->m_StealLabel,          &popup->m_PassLabel,
        &popup->m_ActionSpeedLabel, &popup->m_CriticalChanceLabel, &popup->m_CriticalDamageLabel,
        &popup->m_DefenceLabel,     &popup->m_HitPointLabel,       &popup->m_ReflexesLabel,
        &popup->m_RecoveryLabel,    &popup->m_CounterResistLabel,  &popup->m_CriticalResistLabel,
        &popup->m_DecDamageLabel,   &popup->m_PenetrationLabel};
    const char* names[] = {"Attack",         "Steal",          "Pass",      "ActionSpeed", "CriticalChance",
                           "CriticalDamage", "Defence",        "HitPoint",  "Reflexes",    "Recovery",
                           "CounterResist",  "CriticalResist", "DecDamage", "Penetration"};
    // What each value is, printed left of it (a static label of the text table's caption).
    const char* captions[] = {"<@ui_stat_attack>",     "<@ui_stat_steal>",       "<@ui_stat_pass>",
                              "<@ui_stat_speed>",      "<@ui_stat_critical>",    "<@ui_stat_crit_damage>",
                              "<@ui_stat_defence>",    "<@ui_stat_hit_points>",  "<@ui_stat_reflexes>",
                              "<@ui_stat_recovery>",   "<@ui_stat_counter_res>", "<@ui_stat_crit_resist>",
                              "<@ui_stat_damage_cut>", "<@ui_stat_penetration>"};
    for (int i = 0; i < 14; ++i)
    {
        const float x = static_cast<float>(i / 7) * kGameStatColumnPitch;
        const float y = -kGameStatRowPitch * static_cast<float>(i % 7);
        typename Maker::Node caption = m.Object((std::string(names[i]) + "Name").c_str(), game, true);
        if constexpr (requires { m.TextOn(caption, x, y, kGameStatCaptionSize, 0); })
            m.template TextOn<game::UIStaticLabel>(caption, x - kGameStatCaptionOffset, y, kGameStatCaptionSize,
                                                   kGameStatCaptionDepth)
                ->mText = brask::String::New(captions[i]);
        else
            m.template LabelOnOf<game::UIStaticLabel>(caption, x - kGameStatCaptionOffset, y)->mText =
                brask::String::New(captions[i]);
        // The raised stats flicker with the alpha tween on their own label.
        typename Maker::Node stat = m.Object(names[i], game, true);
        *labels[i] = m.LabelOn(stat, x, y);
        auto* flicker = m.template Behaviour<zunda::TweenAlpha>(stat, false);
        flicker->from = 1.0f;
        flicker->to = 0.3f;
    }
    // The stats' explanation: its button by the weather row, and the panel a tap anywhere on it closes.
    typename Maker::Node statInfo = MessageButton(m, stats, self, "StatInfoBtn", "OnClickStatInfoBtn", 480.0f, 40.0f);
    m.template LabelOf<game::UIStaticLabel>(statInfo, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_cardinfo_stat_info>");
    typename Maker::Node statPanel = m.Object("StatInfoPopup", stats, false);
    m.Button(statPanel, 0.0f, 0.0f);
    FrontPanel(m, statPanel, kFrontPanelZ); // over the stats it explains
    auto* statClose = m.template Behaviour<zunda::UIButtonMessage>(statPanel);
    statClose->target = self;
    statClose->functionName = brask::String::New("OnClickStatInfoPopup");
    m.Sprite(statPanel, "Back", 0.0f, 0.0f)
        ->get_transform()
        ->set_localScale(KestoEngine::Vector3(kStatInfoPanelSize, kStatInfoPanelSize, 1.0f));
    m.Label(statPanel, "Label", 0.0f, 0.0f);
    popup->m_StatInfoPopupObj = m.Handle(statPanel);
    typename Maker::Node pitch = m.Object("PositionPoints", stats, true);
    m.Position(pitch, 400.0f, -100.0f);
    popup->m_PositionPointsObj = m.Handle(pitch);
    const char* points[] = {"FW0", "FW1", "FW2", "MF0", "MF1", "MF2", "DF0", "DF1", "DF2", "GK0"};
    for (int i = 0; i < 10; ++i)
    {
        typename Maker::Node point = m.Object(points[i], pitch, false);
        m.Position(point, (static_cast<float>(i % 3) - 1.0f) * 70.0f, 60.0f - 44.0f * static_cast<float>(i / 3));
        m.Sprite(point, "Point", 0.0f, 0.0f)->get_transform()->set_localScale(KestoEngine::Vector3(40.0f, 40.0f, 1.0f));
        m.Label(point, "Label", 0.0f, 0.0f);
    }
    typename Maker::Node forum = MessageButton(m, stats, self, "CharForumBtn", "OnClickCharForumBtn", 480.0f, -265.0f);
    m.template Behaviour<zunda::UIButton>(forum);
    m.template LabelOf<game::UIStaticLabel>(forum, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_cardinfo_forum>");

    typename Maker::Node affection = m.Object("TeamAffection", stats, false);
    m.Position(affection, -400.0f, -235.0f);
    m.Label(affection, "LabelEffect", 0.0f, 20.0f);
    typename Maker::Node hearts = m.Object("Heart", affection, true);
    m.Position(hearts, 0.0f, -18.0f);
    for (int i = 0; i < 3; ++i)
    {
        const char* heart[] = {"Enable0", "Enable1", "Enable2"};
        m.Sprite(hearts, heart[i], -40.0f + 40.0f * static_cast<float>(i), 0.0f)
            ->get_transform()
            ->set_localScale(KestoEngine::Vector3(32.0f, 32.0f, 1.0f));
    }
    popup->ParentTeamAffection = m.TransformOf(affection);
    // A tap on the row opens its popup: the effect text and the three hearts, closed by its button.
    Caption(m, MessageButton(m, affection, self, "AffectionBtn", "TeamAffectionPopupClick", 0.0f, 0.0f),
            "<@ui_cardinfo_affection>");
    typename Maker::Node affectionPopup = m.Object("TeamAffectionPopup", panel, false);
    auto* affectionInfo = m.template Behaviour<game::TeamAffectionInfoPopup>(affectionPopup);
    affectionInfo->LabelEffect = m.Label(affectionPopup, "LabelEffect", 0.0f, 20.0f);
    typename Maker::Node popupHearts = m.Object("Heart", affectionPopup, true);
    for (const char* heart : {"Enable0", "Enable1", "Enable2"})
        m.Sprite(popupHearts, heart, 0.0f, 0.0f);
    affectionInfo->ParentHeart = m.TransformOf(popupHearts);
    MessageButton(m, affectionPopup, m.Handle(affectionPopup), "CancelBtn", "CancelBtnClick", 100.0f, -40.0f);
    popup->TeamAffectionPopup = affectionInfo;

    typename Maker::Node special =
        MessageButton(m, panel, self, "SpecialCharBtn", "OnClickSpecialCharBtn", 480.0f, kTabRowY);
    popup->m_SpecialCharBtnObj = m.Handle(special);
    typename Maker::Node info = m.Object("SpecialCharInfoPopup", panel, false);
    m.Button(info, 0.0f, 0.0f);
    auto* infoTap = m.template Behaviour<zunda::UIButtonMessage>(info);
    infoTap->target = self;
    infoTap->functionName = brask::String::New("OnClickSpecialCharInfoPopup");
    m.template Behaviour<zunda::TweenPosition>(info, false)->duration = kPageTweenSeconds;
    m.template Behaviour<zunda::TweenAlpha>(info, false)->duration = kPageTweenSeconds;
    typename Maker::Node infoContent = m.Object("Content", info, true);
    typename Maker::Node typePage = m.Object("CharType", infoContent, false);
    m.Sprite(typePage, "Icon", 0.0f, 0.0f);
    m.Label(typePage, "TitleLabel", 0.0f, 20.0f);
    m.Label(typePage, "DescLabel", 0.0f, 0.0f);
    typename Maker::Node specialPage = m.Object("Special", infoContent, false);
    m.Sprite(specialPage, "Icon", 0.0f, 0.0f);
    for (const char* label : {"TitleLabel", "DescLabel0", "DescLabel1", "DescLabel2"})
        m.Label(specialPage, label, 0.0f, 0.0f);
    popup->m_SpecialCharInfoPopupObj = m.Handle(info);

    // The evolution panel under the stats page: four material entries, the gold and the button
    // (whose icon pulses when the evolution can be paid), the mark of an evolved card.
    typename Maker::Node playerPlace = m.Object("EvolutionPlace", stats, true);
    m.Position(playerPlace, -150.0f, -160.0f);
    popup->m_EvolutionPlayerTrans = m.TransformOf(playerPlace);
    typename Maker::Node evolution = m.Object("Evolution", playerPlace, true);
    popup->m_EvolutionObjTrans = m.TransformOf(evolution);
    typename Maker::Node evolvable = m.Object("Evolutionable", evolution, false);
    popup->m_EvolutionableObj = m.Handle(evolvable);
    popup->m_MatContents = game::CardInfoPopup::MatContentList::New();
    const char* mats[] = {"Mat0", "Mat1", "Mat2", "Mat3"};
    for (int i = 0; i < 4; ++i)
        popup->m_MatContents->Add(MaterialEntry(m, evolvable, mats[i], -90.0f + 60.0f * static_cast<float>(i), self));
    typename Maker::Node gold = m.Object("Gold", evolvable, true);
    popup->m_EvolutionGoldObj = m.Handle(gold);
    popup->m_EvolutionGoldLabel = m.Label(gold, "Label", 150.0f, 0.0f);
    typename Maker::Node evolve =
        MessageButton(m, evolvable, self, "EvolutionBtn", "OnClickEvolutionBtn", 240.0f, 0.0f);
    popup->m_EvolutionBtn = m.template Behaviour<zunda::UIButton>(evolve);
    typename Maker::Node evolveIcon = m.Object("Icon", evolve, true);
    m.template Behaviour<zunda::UISprite>(evolveIcon);
    auto* evolvePulse = m.template Behaviour<zunda::TweenAlpha>(evolveIcon, false);
    evolvePulse->from = 1.0f;
    evolvePulse->to = 0.4f;
    evolvePulse->duration = 0.6f;
    evolvePulse->style = zunda::UITweener::Style::PingPong;
    popup->m_EvolutionBtn->tweenTarget = m.Handle(evolveIcon);
    popup->m_EvolutionCompletedObj = m.Handle(m.Object("EvolutionCompleted", evolution, false));

    // The clover count's button and its explanation popup (three descriptions with their dots).
    typename Maker::Node clover = MessageButton(m, panel, self, "CloverBtn", "OnClickCloverBtn", 200.0f, 120.0f);
    popup->m_CloverBtnObj = m.Handle(clover);
    popup->m_CloverLabel = m.Label(clover, "Label", 0.0f, 0.0f);
    typename Maker::Node cloverInfo = m.Object("CloverInfoPopup", panel, false);
    m.template Behaviour<game::CloverInfoPopup>(cloverInfo);
    popup->m_CloverInfoPopupObj = m.Handle(cloverInfo);
    popup->m_CloverInfoPopupTitleLabel = m.Label(cloverInfo, "TitleLabel", 0.0f, 80.0f);
    popup->m_CloverInfoPopupDescLabels = game::CardInfoPopup::LabelList::New();
    popup->m_CloverInfoPopupDots = game::CardInfoPopup::TransformList::New();
    const char* descs[] = {"Desc0", "Desc1", "Desc2"};
    for (int i = 0; i < 3; ++i)
    {
        typename Maker::Node desc = m.Object(descs[i], cloverInfo, true);
        popup->m_CloverInfoPopupDescLabels->Add(m.Label(desc, "Label", 0.0f, 40.0f - 30.0f * static_cast<float>(i)));
        popup->m_CloverInfoPopupDots->Add(m.TransformOf(m.Object("Dot", desc, true)));
    }
    MessageButton(m, cloverInfo, self, "CloseBtn", "OnClickCloverInfoCloseBtn", 150.0f, 80.0f);

    // The skin button, on the tab row past the tabs (in the pages' area the skill page's prism
    // button lay over its touch box), and the place of the skin list box, a panel of its own in
    // front of the popup's (the box is copied there from its template).
    Caption(m, MessageButton(m, panel, self, "SkinBtn", "OnClickSkinBtn", 300.0f, kTabRowY), "<@ui_cardinfo_skins>");
    typename Maker::Node skinList = m.Object("SkinListParent", node, true);
    FrontPanel(m, skinList, kFrontPanelZ);
    popup->m_MsgBoxSkinListParent = m.TransformOf(skinList);

    // The voice line's subtitle bubble, a hidden template the speaker copies over the illustration:
    // its text, its bubble, its fade-in and fade-out.
    typename Maker::Node bubble = m.Object("SpeechBubble", node, false);
    auto* speech = m.template Behaviour<game::CCardInfoSpeechBubble>(bubble);
    speech->LabelSpeech = m.Label(bubble, "LabelSpeech", 0.0f, 120.0f);
    speech->SprBubble = m.Sprite(bubble, "SprBubble", 0.0f, 120.0f);
    speech->arTwAlpha = brask::Array<brask::Ref<zunda::TweenAlpha>>::New(2);
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node fadeNode = m.Object(i == 0 ? "FadeIn" : "FadeOut", bubble, true);
        auto* fade = m.template Behaviour<zunda::TweenAlpha>(fadeNode, i == 0);
        fade->from = i == 0 ? 0.0f : 1.0f;
        fade->to = i == 0 ? 1.0f : 0.0f;
        fade->delay = i == 0 ? 0.0f : 2.0f;
        fade->duration = 0.3f;
        (*speech->arTwAlpha)[static_cast<uintptr_t>(i)] = fade;
    }
    popup->PrefabSpeechBubble = m.Handle(bubble);
    // The hint that character voices are switched off: the voice button shows a copy of it while
    // the options keep voices off.
    popup->PrefabMentSoundPopup = brask::Ref<KestoEngine::GameObject>(boxtree::MentSoundBox(m, node)->get_gameObject());

    // The story page: the story, the chain row and where the card is obtained; the chain popup
    // the row's items open stands over the pages.
    popup->m_StoryLabel = m.Label(story, "StoryLabel", 0.0f, 20.0f);
    popup->m_AcquisitionRouteLabel = m.Label(story, "AcquisitionRouteLabel", 0.0f, -140.0f);
    popup->m_CharChainPopup = CharChainPopupTree(m, panel, false);
    popup->m_ChainItems = game::CardInfoPopup::ChainItemList::New();
    ChainItemsTree(m, story, popup->m_CharChainPopup.Get(), popup->m_ChainItems.Get());
    // The rows of gender, team and skin over the story, one under another (the team's text, "No
    // club / The Whole Squad", is as wide as half the page), right of the illustration.
    brask::Ref<KestoEngine::GameObject>* rowsOf[] = {&popup->m_SexPropertyObj, &popup->m_TeamPropertyObj,
                                                     &popup->m_SkinPropertyObj};
    const char* rowNames[] = {"SexProperty", "TeamProperty", "SkinProperty"};
    constexpr float kPropertyRowX = -250.0f;
    constexpr float kPropertyRowY = 140.0f;
    constexpr float kPropertyRowPitch = 30.0f;
    constexpr float kPropertyIconSize = 26.0f;
    for (int i = 0; i < 3; ++i)
    {
        typename Maker::Node row = m.Object(rowNames[i], story, true);
        m.Position(row, kPropertyRowX, kPropertyRowY - kPropertyRowPitch * static_cast<float>(i));
        zunda::UISprite* icon = m.Sprite(row, "IconSprite", -kPropertyIconSize, 0.0f);
        icon->get_transform()->set_localScale(KestoEngine::Vector3(kPropertyIconSize, kPropertyIconSize, 1.0f));
        // The skin row's icon is its own (the game names the gender's and the team's).
        if (i == 2)
            ShowIcon(icon, kRewardIconSkin);
        // The text starts right of its icon, however long it is. The game writes the gender's and
        // the team's; the skin row's is fixed, a static label naming what the row stands for.
        zunda::UILabel* text = i == 2 ? m.template LabelOf<game::UIStaticLabel>(row, "TextLabel", 0.0f, 0.0f)
                                      : m.Label(row, "TextLabel", 0.0f, 0.0f);
        if (i == 2)
            text->mText = brask::String::New("<@ui_cardinfo_skins>");
        text->mPivot = zunda::UIWidget::Pivot::Left;
        *rowsOf[i] = m.Handle(row);
    }
    if constexpr (requires(typename Maker::Node n) {
                      m.FullSizeCard(n, n);
                      m.TouchBox(n, 1.0f, 1.0f);
                  })
        IllustrationTree(m, panel, self, popup);
    return popup;
}
} // namespace content::cardtree
