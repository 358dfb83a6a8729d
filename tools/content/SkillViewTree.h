#pragma once
// The skill views' prefabs, generic over the maker (scene build or runtime objects):
// - SkillSlotTree: the compact slot (lock cover, active and passive frames, duration mark, the
//   icon with its alpha tween, the level);
// - SkillInfoTree: the information block (its slot, level, name, description and cool-down
//   labels, and "Vorns" pips "Spr0".."Spr2" under the cost object);
// - SpecializeSlotTree: a specialized skill's slot (frame, cap, icon, name, type and level labels,
//   the master mark, the lock cover, five level dots under "LvPoints"/"Points", the description
//   and the highlight: a scale tween "Eff0" and a flip-book "Eff1");
// - SkillInfoPopupTree: the skill popup (hidden) with its slot, background, next-level text, the
//   two cool-down labels, "Box"/"SkillVorns"/"Vorns" with three flickering pips "Spr0".."Spr2",
//   and the use and cancel buttons;
// - SpecializePopupTree: the specialization popup (hidden) with four slots, each with its plus
//   button two levels below it ("PlusGroup"/"PlusBtn"), the skill name labels, the card name,
//   the points, reset, confirm and cancel buttons, and the given yes/no and notice boxes.
#include <string>

#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h" // CSwitchOnOff2
#include "tools/content/ButtonIcons.h"      // kIconLock
#include "tools/content/CardListTree.h"     // MessageButton
#include "tools/content/VornBlinkTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"

namespace content::skilltree
{
constexpr int kLvPoints = 5;
constexpr int kVornPips = 3;
constexpr int kSpecializeSlots = 4;
constexpr float kSpecializePopupWidth = 640.0f;
constexpr float kSpecializePopupHeight = 520.0f;
constexpr float kSpecializePopupZ = -50.0f;
constexpr float kEffSeconds = 0.25f;
// A specialized skill's type cap: a tab on its plate's top edge.
constexpr float kSpecializeCapY = 40.0f;
constexpr float kSpecializeCapWidth = 48.0f;
constexpr float kSpecializeCapHeight = 12.0f;
// The lock over a slot without a skill.
constexpr float kSpecializeLockSize = 32.0f;
// A specialized skill's slot: its icon on its plate, under the plate (clear of its rim and of the
// icon) its level, name, type and description (two lines at most), all within the slot's width, so
// that four slots stand in a row.
constexpr float kSpecializeIconY = 10.0f;
constexpr float kSpecializeIconSize = 40.0f;
constexpr float kSpecializeLvY = -43.0f;
constexpr float kSpecializeNameY = -64.0f;
constexpr float kSpecializeTypeY = -86.0f;
constexpr float kSpecializeDescY = -110.0f;
constexpr int kSpecializeTextWidth = 190;
// A skill's information block: its slot's icon on the left with the level under it, the name, the
// description and the cool-down left-aligned right of it.
constexpr float kInfoSlotX = -110.0f;
constexpr float kInfoTextX = -70.0f;
constexpr int kInfoTextWidth = 260;
constexpr float kNameSize = 18.0f;
constexpr float kSmallSize = 15.0f;

// A skill's icon is a picture of the skill icons' atlas, a draw call of its own beside the screen's
// atlas that holds its plate: it stands this far in front, so the cameras' sorting by distance draws
// it over the plate.
constexpr float kIconLift = -2.0f;

// `icon` lifted in front of the plates around it (kIconLift).
inline zunda::UISprite* InFront(zunda::UISprite* icon)
{
    KestoEngine::Transform* t = icon->get_transform();
    const KestoEngine::Vector3 at = t->get_localPosition();
    t->set_localPosition(KestoEngine::Vector3(at.x, at.y, kIconLift));
    return icon;
}

// `label` at `size` units, its lines at most `width` wide and `lines` many (0: any).
inline zunda::UILabel* Fit(zunda::UILabel* label, float size, int width, int lines = 0)
{
    label->get_transform()->set_localScale(KestoEngine::Vector3(size, size, 1.0f));
    label->mMaxLineWidth = width;
    label->mMaxLineCount = lines;
    return label;
}

// `withLevel`: the slot prints its level under its icon (a block that prints the level itself
// gives its slot none, so the two never stand over one another).
template <class Maker>
game::SkillSlotBehaviour* SkillSlotTree(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                                        bool withLevel = true)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, x, y);
    auto* slot = m.template Behaviour<game::SkillSlotBehaviour>(node);
    // A slot whose skill is not learnt (or that has none) shows a lock in the icon's place.
    typename Maker::Node lock = m.Object("Lock", node, false);
    slot->m_LockObj = m.Handle(lock);
    zunda::UISprite* lockIcon = InFront(m.Sprite(lock, "Icon", 0.0f, 0.0f, kSpecializeLockSize));
    lockIcon->mSpriteName = brask::String::New(kIconLock);
    lockIcon->mColor = KestoEngine::Color(0.3f, 0.32f, 0.42f, 1.0f);
    slot->m_ActiveObj = m.Handle(m.Object("Active", node, false));
    slot->m_PassiveObj = m.Handle(m.Object("Passive", node, false));
    slot->m_TimeObj = m.Handle(m.Object("Time", node, false));
    slot->m_SkillIconTexture = InFront(m.Sprite(node, "Icon", 0.0f, 0.0f, kSpecializeIconSize));
    if (withLevel)
        slot->m_LvLabel = Fit(m.Label(node, "LvLabel", 0.0f, -32.0f), kSmallSize, 80, 1);
    return slot;
}

// Vorn pips under `cost`/"Vorns"; `flicker` gives each its flicker component (off).
template <class Maker> void VornPips(Maker& m, typename Maker::Node cost, bool flicker)
{
    typename Maker::Node vorns = m.Object("Vorns", cost, true);
    for (int i = 0; i < kVornPips; ++i)
    {
        typename Maker::Node pip = m.Object(("Spr" + std::to_string(i)).c_str(), vorns, true);
        m.Position(pip, -40.0f + 40.0f * static_cast<float>(i), 0.0f);
        if (flicker)
            content::vornblink::VornBlink(m, pip, nullptr);
    }
}

template <class Maker> game::SkillInfoBehaviour* SkillInfoTree(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node = m.Object(name, parent, true);
    auto* info = m.template Behaviour<game::SkillInfoBehaviour>(node);
    info->m_SkillSlot = SkillSlotTree(m, node, "SkillSlot", kInfoSlotX, 0.0f, false);
    // The level's number after its caption, under the slot.
    zunda::UILabel* lvCaption =
        Fit(m.template LabelOf<game::UIStaticLabel>(node, "LvCaption", kInfoSlotX - 2.0f, -34.0f), kSmallSize, 40, 1);
    lvCaption->mText = brask::String::New("<@ui_cardinfo_skill_lv>");
    lvCaption->mPivot = zunda::UIWidget::Pivot::Right;
    info->m_LvLabel = Fit(m.Label(node, "LvLabel", kInfoSlotX + 2.0f, -34.0f), kSmallSize, 40, 1);
    info->m_LvLabel->mPivot = zunda::UIWidget::Pivot::Left;
    info->m_NameLabel = Fit(m.Label(node, "NameLabel", kInfoTextX, 25.0f), kNameSize, kInfoTextWidth, 1);
    info->m_DescLabel = Fit(m.Label(node, "DescLabel", kInfoTextX, 0.0f), kSmallSize, kInfoTextWidth, 2);
    info->m_CooltimeLabel = Fit(m.Label(node, "CooltimeLabel", kInfoTextX, -25.0f), kSmallSize, kInfoTextWidth, 1);
    for (zunda::UILabel* label : {info->m_NameLabel, info->m_DescLabel, info->m_CooltimeLabel})
        label->mPivot = zunda::UIWidget::Pivot::Left;
    typename Maker::Node cost = m.Object("VornsObj", node, true);
    m.Position(cost, 0.0f, -60.0f);
    info->m_VornsObj = m.Handle(cost);
    VornPips(m, cost, false);
    return info;
}

template <class Maker>
game::SpecializeSlotBehaviour* SpecializeSlotTree(Maker& m, typename Maker::Node parent, const std::string& name,
                                                  float x, float y, typename Maker::Node* nodeOut = nullptr)
{
    typename Maker::Node node = m.Object(name.c_str(), parent, true);
    if (nodeOut != nullptr)
        *nodeOut = node;
    m.Position(node, x, y);
    auto* slot = m.template Behaviour<game::SpecializeSlotBehaviour>(node);
    slot->m_Bg = m.Sprite(node, "Bg", 0.0f, 0.0f);
    slot->m_Cap = m.Sprite(node, "Cap", 0.0f, kSpecializeCapY);
    slot->m_Icon = InFront(m.Sprite(node, "Icon", 0.0f, kSpecializeIconY, kSpecializeIconSize));
    slot->m_NameLabel = Fit(m.Label(node, "NameLabel", 0.0f, kSpecializeNameY), kNameSize, kSpecializeTextWidth, 1);
    slot->m_TypeLabel = Fit(m.Label(node, "TypeLabel", 0.0f, kSpecializeTypeY), kSmallSize, kSpecializeTextWidth, 1);
    slot->m_LvLabel = Fit(m.Label(node, "LvLabel", 0.0f, kSpecializeLvY), kSmallSize, 80, 1);
    slot->m_MasterIconObj = m.Handle(m.Object("MasterIcon", node, false));
    typename Maker::Node lock = m.Object("Lock", node, false);
    slot->m_LockObj = m.Handle(lock);
    slot->m_DescLabel = Fit(m.Label(node, "DescLabel", 0.0f, kSpecializeDescY), kSmallSize, kSpecializeTextWidth, 2);
    // The plate (drawn at its picture's size) under the slot's labels, the type's cap on its top
    // edge, both under the texts.
    slot->m_Bg->set_depth(slot->m_NameLabel->get_depth() - 2);
    slot->m_Cap->set_depth(slot->m_NameLabel->get_depth() - 1);
    slot->m_Cap->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, kSpecializeCapY, 0.0f));
    slot->m_Cap->get_transform()->set_localScale(KestoEngine::Vector3(kSpecializeCapWidth, kSpecializeCapHeight, 1.0f));
    // A slot without a skill shows a lock on its plate, so it reads as closed rather than blank.
    zunda::UISprite* lockIcon = m.Sprite(lock, "Icon", 0.0f, 0.0f, kSpecializeLockSize);
    lockIcon->mSpriteName = brask::String::New(kIconLock);
    lockIcon->set_depth(slot->m_NameLabel->get_depth());
    typename Maker::Node points = m.Object("Points", m.Object("LvPoints", node, true), true);
    slot->m_LvPoints = game::SpecializeSlotBehaviour::ObjectList::New();
    for (int i = 0; i < kLvPoints; ++i)
        slot->m_LvPoints->Add(m.Handle(m.Object(("Pt" + std::to_string(i)).c_str(), points, false)));
    typename Maker::Node eff0 = m.Object("Eff0", node, true);
    slot->m_Eff0 = m.template Behaviour<zunda::TweenScale>(eff0, false);
    slot->m_Eff0->duration = kEffSeconds;
    typename Maker::Node eff1 = m.Object("Eff1", node, false);
    m.Sprite(eff1, "Frame", 0.0f, 0.0f);
    slot->m_Eff1 = m.template Behaviour<game::UISpriteAnimationInstant>(eff1, false);
    return slot;
}

// `active` for the prefab the match clones (stored active, shown by the match's popup manager).
template <class Maker>
game::SkillInfoPopupBehaviour* SkillInfoPopupTree(Maker& m, typename Maker::Node parent, bool active = false)
{
    typename Maker::Node node = m.Object("SkillInfoPopup", parent, active);
    auto* popup = m.template Behaviour<game::SkillInfoPopupBehaviour>(node);
    popup->m_Bg = m.Sprite(node, "Bg", 0.0f, 0.0f);
    popup->m_Slot = SpecializeSlotTree(m, node, "Slot", 0.0f, 60.0f);
    popup->m_NextDescLabel = m.Label(node, "NextDescLabel", 0.0f, 0.0f);
    popup->m_CooltimeLabel = m.Label(node, "CooltimeLabel", 0.0f, -30.0f);
    popup->m_ManagerCooltimeLabel = m.Label(node, "ManagerCooltimeLabel", 0.0f, -30.0f);
    typename Maker::Node cost = m.Object("SkillVorns", m.Object("Box", node, true), true);
    m.Position(cost, 0.0f, -60.0f);
    VornPips(m, cost, true);
    KestoEngine::GameObject* self = m.Handle(node);
    cardtree::MessageButton(m, node, self, "UseBtn", "OnClickUseBtn", 60.0f, -100.0f);
    cardtree::MessageButton(m, node, self, "CancelBtn", "OnClickCacelBtn", -60.0f, -100.0f);
    return popup;
}

template <class Maker>
game::SpecializePopupBehaviour* SpecializePopupTree(Maker& m, typename Maker::Node parent, game::MsgBoxYNBehaviour* yn,
                                                    game::MsgBoxYNBehaviour* notice)
{
    typename Maker::Node node = m.Object("SpecializePopup", parent, false);
    // Over the card detail: a panel of its own in front of the detail's, with a backdrop, so the
    // detail's texts never show through.
    cardtree::FrontPanel(m, node, kSpecializePopupZ);
    m.Backdrop(node, kSpecializePopupWidth, kSpecializePopupHeight);
    auto* popup = m.template Behaviour<game::SpecializePopupBehaviour>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    popup->m_Slots = game::SpecializePopupBehaviour::SlotList::New();
    popup->m_PlusBtns = game::SpecializePopupBehaviour::ButtonList::New();
    popup->m_DescNameLabels = game::SpecializePopupBehaviour::LabelList::New();
    for (int i = 0; i < kSpecializeSlots; ++i)
    {
        // One row per slot: the slot with its texts, its plus button, the skill's name.
        const float y = 150.0f - 90.0f * static_cast<float>(i);
        typename Maker::Node slotNode{};
        popup->m_Slots->Add(SpecializeSlotTree(m, node, "Slot" + std::to_string(i), -180.0f, y, &slotNode));
        typename Maker::Node plus = cardtree::MessageButton(m, m.Object("PlusGroup", slotNode, true), self, "PlusBtn",
                                                            "OnClickPlusBtn", 230.0f, 0.0f);
        popup->m_PlusBtns->Add(m.template Behaviour<zunda::UIButton>(plus));
        popup->m_DescNameLabels->Add(m.Label(node, ("DescName" + std::to_string(i)).c_str(), 220.0f, y));
    }
    popup->m_CharNameLabel = m.Label(node, "CharNameLabel", 0.0f, 200.0f);
    popup->m_PointLabel = m.Label(node, "PointLabel", 160.0f, 200.0f);
    popup->m_ResetBtn = m.template Behaviour<zunda::UIButton>(
        cardtree::MessageButton(m, node, self, "ResetBtn", "OnClickResetBtn", -120.0f, -220.0f));
    popup->m_ConfirmBtn = m.template Behaviour<zunda::UIButton>(
        cardtree::MessageButton(m, node, self, "ConfirmBtn", "OnClickConfirmBtn", 0.0f, -220.0f));
    cardtree::MessageButton(m, node, self, "CancelBtn", "OnClickCacelBtn", 120.0f, -220.0f);
    popup->m_MsgBoxYN = yn;
    popup->m_MsgBoxNotice = notice;
    return popup;
}
} // namespace content::skilltree
