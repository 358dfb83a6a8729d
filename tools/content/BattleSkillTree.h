#pragma once
// The skill presentation of the "Battle" tree (the Maker is BuildBattleTree's): "SkillPanel" with
// the skill panel, and under it "BattleSkillCards" (hidden by the panel until a cut plays) with
// the two holders of the cut-in bars, "SkillCardLeft"/"BattleSkill" (the acting card's, crossing
// from the left) and "SkillCardRight"/"BattleSkillReverse" (the keeper's mirrored bar, from the
// right). Each bar, hidden until used,
// holds the card's picture ("PanelTexture"/"Texture"), the skill's name ("LabelName"), the five
// element marks ("Element0".."Element4"), the character ("Character", with its own move) and the
// speech bubbles' holder ("Bubbles"); its three moves sit on the bar itself. Beside them the skill
// bar ("SkillBar" with "BattleSkillBar"/"LabelSkillName", "LabelPercent") and its popup
// ("SkillBarInfoPopup": "LabelName", "LabelDesc", the skill slot "SkillSlot"), hidden. EntryParts
// gives the three floating entries' templates their parts.
#include <string>

#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/CBattleSkillBar.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content::battleskill
{
using KestoEngine::Vector3;

// The bars draw in front of the cards and the head-up display.
constexpr int kDepth = 70;
constexpr float kBarZ = -30.0f;
// The card's picture has a material of its own, so it draws in a batch apart from the band's,
// and batches are ordered by their distance from the camera: the picture stands in front.
constexpr float kPictureZ = -1.0f;
// The bar comes in from beyond the screen's edge, stands in the middle and leaves on the far side.
constexpr float kOffScreenX = 1000.0f;
constexpr float kStandX = 60.0f;
constexpr float kBarY = 0.0f;
constexpr float kInSeconds = 0.2f;
constexpr float kStandSeconds = 0.6f;
constexpr float kOutSeconds = 0.2f;
constexpr float kPictureWidth = 260.0f;
constexpr float kPictureHeight = 180.0f;
constexpr float kBandWidth = 900.0f;
constexpr float kBandHeight = 200.0f;
constexpr float kCharacterRise = 20.0f;
// The skill bar and its popup.
constexpr float kBarInfoY = -200.0f;
constexpr float kBarInfoWidth = 400.0f;
constexpr float kBarInfoHeight = 40.0f;
constexpr float kPopupWidth = 500.0f;
constexpr float kPopupHeight = 240.0f;
// The floating entries: an HP entry rises for this long and fades over its last part; a non-HP
// entry's back animation holds at its pause for this long.
constexpr float kEntryRiseSeconds = 1.0f;
constexpr float kEntryFadeSeconds = 0.3f;
constexpr float kEntryPauseSeconds = 0.6f;
constexpr float kEntryMark = 30.0f;
constexpr float kEntryWidth = 120.0f;

template <class Maker>
zunda::TweenPosition* Move(Maker& m, typename Maker::Node node, Vector3 from, Vector3 to, float seconds)
{
    auto* tween = m.template Behaviour<zunda::TweenPosition>(node, false);
    tween->from = from;
    tween->to = to;
    tween->duration = seconds;
    return tween;
}

// One cut-in bar; `side` is 1 for a bar crossing left to right, −1 for the reverse.
template <class Maker> game::CBattleSkill* SkillBar(Maker& m, typename Maker::Node parent, const char* name, float side)
{
    typename Maker::Node bar = m.Object(name, parent, false);
    const Vector3 start(-side * kOffScreenX, kBarY, kBarZ);
    const Vector3 left(-side * kStandX, kBarY, kBarZ);
    const Vector3 right(side * kStandX, kBarY, kBarZ);
    const Vector3 end(side * kOffScreenX, kBarY, kBarZ);
    m.Place(bar, start);
    m.Sprite(m.Object("Band", bar, true), "panel", kBandWidth, kBandHeight, kDepth);

    typename Maker::Node texturePanel = m.Object("PanelTexture", bar, true);
    m.Place(texturePanel, Vector3(0.0f, 0.0f, kPictureZ));
    typename Maker::Node texture = m.Object("Texture", texturePanel, true);
    m.Scale(texture, Vector3(kPictureWidth, kPictureHeight, 1.0f));
    m.template Behaviour<zunda::UITexture>(texture, true)->mDepth = kDepth + 1;

    zunda::UILabel* label = m.Label(bar, "LabelName", 0.0f, -kBandHeight * 0.5f + 20.0f);
    label->mDepth = kDepth + 3;
    for (int i = 0; i < 5; ++i)
    {
        typename Maker::Node mark = m.Object(("Element" + std::to_string(i)).c_str(), bar, false);
        m.Place(mark, Vector3(-kBandWidth * 0.5f + 40.0f, kBandHeight * 0.5f - 30.0f, 0.0f));
        m.Sprite(mark, "white", 40.0f, 40.0f, kDepth + 2);
    }
    typename Maker::Node character = m.Object("Character", bar, true);
    auto* characterMove = Move(m, character, Vector3(0, 0, 0), Vector3(0, kCharacterRise, 0), kStandSeconds);
    typename Maker::Node bubbles = m.Object("Bubbles", bar, true);

    auto* in = Move(m, bar, start, left, kInSeconds);
    auto* stand = Move(m, bar, left, right, kStandSeconds);
    auto* out = Move(m, bar, right, end, kOutSeconds);
    auto* cut = m.template Behaviour<game::CBattleSkill>(bar, true);
    cut->TwPos0 = in;
    cut->TwPos1 = stand;
    cut->TwPos2 = out;
    cut->TwPosCharacterMove = characterMove;
    cut->m_BubbleParent = m.TransformOf(bubbles);
    return cut;
}

template <class Maker> game::SkillPanelManager* SkillCards(Maker& m, typename Maker::Node root)
{
    typename Maker::Node skillPanel = m.Object("SkillPanel", root, true);
    m.template Behaviour<zunda::UIPanel>(skillPanel, true);
    typename Maker::Node cards = m.Object("BattleSkillCards", skillPanel, true);
    typename Maker::Node leftHolder = m.Object("SkillCardLeft", cards, false);
    typename Maker::Node rightHolder = m.Object("SkillCardRight", cards, false);
    SkillBar(m, leftHolder, "BattleSkill", 1.0f);
    SkillBar(m, rightHolder, "BattleSkillReverse", -1.0f);
    auto* panel = m.template Behaviour<game::SkillPanelManager>(skillPanel, true);
    panel->ParentLeftBattleSkillCard = m.TransformOf(leftHolder);
    panel->ParentRightBattleSkillCard = m.TransformOf(rightHolder);

    typename Maker::Node barHolder = m.Object("SkillBar", skillPanel, false);
    m.Place(barHolder, Vector3(0.0f, kBarInfoY, kBarZ));
    typename Maker::Node bar = m.Object("BattleSkillBar", barHolder, true);
    m.Sprite(m.Object("Back", bar, true), "panel", kBarInfoWidth, kBarInfoHeight, kDepth);
    zunda::UILabel* skillName = m.Label(bar, "LabelSkillName", -kBarInfoWidth * 0.25f, 0.0f);
    skillName->mDepth = kDepth + 1;
    zunda::UILabel* percent = m.Label(bar, "LabelPercent", kBarInfoWidth * 0.35f, 0.0f);
    percent->mDepth = kDepth + 1;
    auto* skillBar = m.template Behaviour<game::CBattleSkillBar>(barHolder, true);
    skillBar->LabelSkillName = skillName;
    skillBar->LabelPercent = percent;

    typename Maker::Node popup = m.Object("SkillBarInfoPopup", skillPanel, false);
    m.Place(popup, Vector3(0.0f, 0.0f, kBarZ - 5.0f));
    m.Sprite(m.Object("Back", popup, true), "panel", kPopupWidth, kPopupHeight, kDepth + 4);
    zunda::UILabel* name = m.Label(popup, "LabelName", 0.0f, kPopupHeight * 0.3f);
    name->mDepth = kDepth + 5;
    zunda::UILabel* desc = m.Label(popup, "LabelDesc", 0.0f, 0.0f);
    desc->mDepth = kDepth + 5;
    typename Maker::Node slot = m.Object("SkillSlot", popup, true);
    m.Place(slot, Vector3(-kPopupWidth * 0.35f, kPopupHeight * 0.3f, 0.0f));
    auto* info = m.template Behaviour<game::SkillBarInfoPopup>(popup, true);
    info->LabelName = name;
    info->LabelDesc = desc;
    info->SkillSlot = m.template Behaviour<game::SkillSlotBehaviour>(slot, true);
    return panel;
}

// The raising and the lowering look of a floating entry, each with its value's label and, for an
// HP entry, the kind's mark; a non-HP entry has its back animation instead.
template <class Maker> typename Maker::Node EntryLook(Maker& m, typename Maker::Node parent, const char* name, bool hp)
{
    typename Maker::Node look = m.Object(name, parent, false);
    m.Label(look, "LabelValue", 0.0f, 0.0f)->mDepth = kDepth + 2;
    if (hp)
    {
        m.Sprite(m.Object("SprType", look, true), "white", kEntryMark, kEntryMark, kDepth + 1);
        return look;
    }
    typename Maker::Node back = m.Object("ImgBack", look, true);
    m.Sprite(back, "white", kEntryWidth, kEntryMark, kDepth + 1);
    auto* anim = m.template Behaviour<zunda::UIPauseSpriteAnimation>(back, true);
    anim->set_PauseTime(kEntryPauseSeconds);
    return look;
}

template <class Maker>
void EntryParts(Maker& m, typename Maker::Node effectHP, game::CardSkillEffectHP* hp, typename Maker::Node effectNotHP,
                game::CardSkillEffectNotHP* notHP, typename Maker::Node effectActive,
                game::CardSkillEffectActive* active)
{
    typename Maker::Node hpParent = m.Object("Parent", effectHP, true);
    auto* fade = m.template Behaviour<game::TweenAlphaGroup>(hpParent, false);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = kEntryFadeSeconds;
    fade->delay = kEntryRiseSeconds - kEntryFadeSeconds;
    hp->m_Parent = m.TransformOf(hpParent);
    hp->m_ParentInc = m.TransformOf(EntryLook(m, hpParent, "ParentInc", true));
    hp->m_ParentDec = m.TransformOf(EntryLook(m, hpParent, "ParentDec", true));
    hp->m_TwPos =
        Move(m, effectHP, Vector3(0, 0, 0), Vector3(0, game::CardSkillEffectHP::c_fRise, 0), kEntryRiseSeconds);

    typename Maker::Node notHPParent = m.Object("Parent", effectNotHP, true);
    notHP->m_Parent = m.TransformOf(notHPParent);
    notHP->m_ParentBuff = m.TransformOf(EntryLook(m, notHPParent, "ParentBuff", false));
    notHP->m_ParentDeBuff = m.TransformOf(EntryLook(m, notHPParent, "ParentDeBuff", false));

    active->SprIcon = m.Sprite(m.Object("SprIcon", effectActive, true), "white", kEntryMark, kEntryMark, kDepth + 1);
    active->SprEff =
        m.Sprite(m.Object("SprEff", effectActive, true), "white", kEntryMark * 0.5f, kEntryMark * 0.5f, kDepth + 2);
}
} // namespace content::battleskill
