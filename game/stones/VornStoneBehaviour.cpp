/*
 * Draws one stone into a set of widgets, each of which may be missing, so that views with
 * different parts can share the code. set_StoneInfo is the way in: it stores the stone, shows or
 * hides the object and calls Render, which takes the look from the stone's item row and leaves
 * stars, skill rows and glow to their own methods. RefreshOptSkill does the same and then plays a
 * highlight on one option row, with OnHighlightFinished as the second half. The rune colours are
 * one table shared by all views.
 */
#include "game/stones/VornStoneBehaviour.h"

#include <cstdlib> // strtol
#include <map>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/VornStone.h"
#include "game/tables/CharacterTables.h" // eChElement, ElementIconSprName
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using effectparts::Child;
using effectparts::SetShown;
using KestoEngine::GameObject;
using KestoEngine::Transform;

// Built at the first call and handed out by reference, so that GetRuneColor can fill the same
// table that ResetRuneColorsForTests empties.
std::map<eChElement, KestoEngine::Color>& RuneColors()
{
    static std::map<eChElement, KestoEngine::Color> colors;
    return colors;
}

// Turns 0 to 255 into 0 to 1. The divisor is a float on purpose: 31 becomes about 0.12, where
// whole-number division would give 0 for anything below 255.
KestoEngine::Color Rgb(int r, int g, int b)
{
    return KestoEngine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// The widget T on the child `name` of `parent`, or null.
template <class T> T* ChildWidget(GameObject* parent, const char* name)
{
    GameObject* child = Child(parent, name);
    return brask::IsAlive(child) ? child->GetComponent<T>() : nullptr;
}
} // namespace

// Fills the table when it finds it empty, so it also works again after a reset. An element without
// an entry gets white; find is used for the lookup because the index operator would add an entry
// for it.
KestoEngine::Color VornStoneBehaviour::GetRuneColor(eChElement element)
{
    std::map<eChElement, KestoEngine::Color>& colors = RuneColors();
    if (colors.empty())
    {
        colors[eChElement::fire] = Rgb(255, 0, 0);
        colors[eChElement::electric] = Rgb(31, 210, 255);
        colors[eChElement::wind] = Rgb(184, 255, 32);
        colors[eChElement::light] = Rgb(255, 186, 0);
        colors[eChElement::darkness] = Rgb(193, 45, 255);
    }
    auto found = colors.find(element);
    return found != colors.end() ? found->second : KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void VornStoneBehaviour::ResetRuneColorsForTests()
{
    RuneColors().clear();
}

// There is no shortcut for the same stone, so setting it again redraws it, for example after its
// level has changed. Null hides the object and leaves the old drawing in the widgets, which the
// next stone replaces.
void VornStoneBehaviour::set_StoneInfo(VornStone* value)
{
    m_StoneInfo = value;
    // Comes before Render, because Render may hide the object again when the stone has no item
    // row.
    SetShown(get_gameObject(), value != nullptr);
    if (value != nullptr)
        Render();
}

void VornStoneBehaviour::Render()
{
    brask::Ref<VornStone> stone = m_StoneInfo;
    brask::Ref<Item> row = stone != nullptr ? stone->get_ItemInfo() : nullptr;
    if (row == nullptr)
    {
        // A stone of an item the tables do not know: there is nothing to draw it with.
        SetShown(get_gameObject(), false);
        return;
    }
    if (brask::IsAlive(m_StoneSpr.Get()))
        m_StoneSpr->set_spriteName(row->get_It_Icon_image());
    const KestoEngine::Color runeColor = GetRuneColor(row->get_It_Element());
    if (brask::IsAlive(m_RuneSpr.Get()))
    {
        brask::Ref<brask::String> rune = row->get_It_Icon_word_Name();
        // Null and empty names both mean no rune. The sprite is then hidden rather than left with
        // the last stone's rune, and the next stone that has one shows it again.
        const bool hasRune = rune != nullptr && rune->Length() > 0;
        SetShown(m_RuneSpr->get_gameObject(), hasRune);
        if (hasRune)
        {
            m_RuneSpr->set_spriteName(rune.Get());
            m_RuneSpr->set_color(runeColor);
        }
    }
    // The two widgets are found by their child names, so renaming a child in the scene makes its
    // part silently stay undrawn.
    if (brask::IsAlive(m_RarityElementObj.Get()))
    {
        if (auto* icon = ChildWidget<zunda::UISprite>(m_RarityElementObj.Get(), "ElementIcon"))
            icon->set_spriteName(ElementIconSprName(row->get_It_Element()));
        if (auto* rarity = ChildWidget<zunda::UILabel>(m_RarityElementObj.Get(), "RarityLabel"))
            rarity->set_text(services::GetText(row->get_RarityTxtID()));
    }
    SetRarityStar(row->get_It_Value(), row->get_IsUnique());
    if (brask::IsAlive(m_StoneName.Get()))
    {
        m_StoneName->set_text(services::GetText(row->get_It_na_id()));
        m_StoneName->set_color(runeColor);
    }
    if (brask::IsAlive(m_StoneLv.Get()))
        m_StoneLv->set_text(brask::String::New(stone->get_LvStr()));
    RenderSkillRows();
    // The glow depends on It_rare while the stars depend on It_Value, so the number of stars does
    // not tell whether a stone glows.
    RenderGlow(row->get_It_rare() == static_cast<int32_t>(eVornRare::RARE));
}

// Rows below OPT_INDEX show the item's own skills and the rows from there on show the options,
// each group counted from 0: row OPT_INDEX + 1 shows option 1.
void VornStoneBehaviour::RenderSkillRows()
{
    if (m_StoneSkills == nullptr || m_StoneSkills->get_Count() == 0)
        return;
    brask::Ref<VornStone::SkillLevelList> itemSkills = m_StoneInfo->get_ItemSkillLevels();
    brask::Ref<VornStone::SkillLevelList> optSkills = m_StoneInfo->get_ItemOptSkillLevels();
    brask::Ref<GameObject> lastShown;
    for (int32_t i = 0; i < m_StoneSkills->get_Count(); ++i)
    {
        brask::Ref<GameObject> row = m_StoneSkills->get_Item(i);
        if (!brask::IsAlive(row.Get()))
            continue;
        VornStone::SkillLevelList* list = i < OPT_INDEX ? itemSkills.Get() : optSkills.Get();
        const int32_t index = i < OPT_INDEX ? i : i - OPT_INDEX;
        // A row past the end of its list gets null and is hidden below, so a stone with fewer
        // skills leaves no text from the stone before.
        SkillLevel* entry = index < list->get_Count() ? list->get_Item(index).Get() : nullptr;
        if (entry == nullptr || entry->get_SkillData() == nullptr)
        {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        if (auto* text = ChildWidget<zunda::UILabel>(row.Get(), "SkillText"))
            text->set_text(entry->get_SkillData()->GetDescStr(1, entry->get_Level()));
        // Each row is placed by the last visible one, so hidden rows leave no gap: with rows 0, 1
        // and OPT_INDEX filled and those between empty, the first option row follows row 1. The
        // first visible row keeps its position.
        if (lastShown != nullptr)
            UIUtil::RepositionObj(lastShown->get_transform(), row->get_transform(), kSkillRowGap);
        lastShown = row;
    }
}

void VornStoneBehaviour::RenderGlow(bool rare)
{
    brask::Ref<UISpriteAnimationInstant> glow = m_GlowAni;
    if (!brask::IsAlive(glow.Get()))
        return;
    // A restart still waiting from the last stone must not play over this one.
    glow->CancelInvoke(Str("Reset"));
    GameObject* obj = glow->get_gameObject();
    if (!rare)
    {
        obj->SetActive(false);
        glow->set_enabled(false);
        return;
    }
    obj->SetActive(true);
    glow->set_enabled(true);
    if (auto* sprite = obj->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
        sprite->set_alpha(kGlowAlpha);
    // Makes the glow repeat with a pause after each run. It is set before Reset so that the first
    // run already ends in it. The restart it leaves waiting is the one cancelled at the top.
    glow->set_OnFinished(UISpriteAnimationInstant::RestartAction(glow.Get(), kGlowPauseSeconds));
    glow->Reset();
}

// A unique stone shows no stars at all, whatever its rarity. The row is switched on again for the
// others, as the same view may have shown a unique stone before.
void VornStoneBehaviour::SetRarityStar(int32_t rarity, bool isUnique)
{
    brask::Ref<zunda::UIGrid> grid = m_RarityStarsGrid;
    if (!brask::IsAlive(grid.Get()))
        return;
    GameObject* row = grid->get_gameObject();
    if (isUnique)
    {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    brask::Ref<Transform> trans = grid->get_transform();
    for (int32_t i = 0; i < trans->get_childCount(); ++i)
    {
        brask::Ref<Transform> star = trans->GetChild(i);
        brask::String* name = star->get_name();
        // The number comes from the child's name and not from its position among the children.
        // Names count from 0: rarity 3 shows 0, 1 and 2. A name that does not begin with a number
        // reads as 0 and so shows from rarity 1 on.
        const long number = name != nullptr ? std::strtol(name->ToUTF8().c_str(), nullptr, 10) : 0;
        brask::Ref<GameObject>(star->get_gameObject())->SetActive(number < rarity);
    }
    if (rarity > 0)
    {
        KestoEngine::Vector3 p = trans->get_localPosition();
        // Moves the row left by half the width between its first and last star, which keeps it
        // centred: four stars with cells 20 wide give 3 * -10 = -30, one star gives 0. The value
        // is set and not added, so repeated calls do not drift.
        p.x = static_cast<float>(rarity - 1) * (grid->cellWidth * -0.5f);
        trans->set_localPosition(p);
    }
}

void VornStoneBehaviour::RefreshOptSkill(VornStone* newStone, int32_t optIdx)
{
    set_StoneInfo(newStone);
    constexpr int32_t kRowsWithOptions = 6;
    // The stone has been redrawn by now in any case; only the highlight is left out, for a view
    // with fewer than six rows, an index of -1 or a null stone.
    if (m_StoneSkills == nullptr || m_StoneSkills->get_Count() < kRowsWithOptions || optIdx == -1 ||
        newStone == nullptr)
        return;
    // The index must fit both the stone's options and the view's rows, since either can be the
    // shorter one.
    if (optIdx < 0 || optIdx >= newStone->get_ItemOptSkillLevels()->get_Count() ||
        optIdx + OPT_INDEX >= m_StoneSkills->get_Count())
        return;
    // Kept in a member because OnHighlightFinished gets only the tween and could not tell which
    // row was meant.
    m_HighlightRow = m_StoneSkills->get_Item(optIdx + OPT_INDEX);
    GameObject* hill = Child(m_HighlightRow.Get(), "HillEfect");
    if (!brask::IsAlive(hill))
        return;
    hill->SetActive(true);
    effectparts::Restart<zunda::TweenScale>(hill, this, "OnHighlightFinished");
}

// Second half of the highlight: the effect object is hidden again once its scaling ends, and only
// then does the text's alpha tween start.
void VornStoneBehaviour::OnHighlightFinished(zunda::UITweener*)
{
    SetShown(Child(m_HighlightRow.Get(), "HillEfect"), false);
    StartShowNewOption(m_HighlightRow.Get());
}

void VornStoneBehaviour::StartShowNewOption(GameObject* skill)
{
    effectparts::Restart<zunda::TweenAlpha>(Child(skill, "SkillText"));
}

// OnHighlightFinished is looked up by the string given in RefreshOptSkill, so the two must stay
// the same. RenderSkillRows and RenderGlow are reached only through Render and have no entry.
void VornStoneBehaviour::Register(brask::ClassBuilder<VornStoneBehaviour>& c)
{
    using Self = VornStoneBehaviour;
    c.Name("", "VornStoneBehaviour")
        .Field("m_StoneSpr", &Self::m_StoneSpr)
        .Field("m_RuneSpr", &Self::m_RuneSpr)
        .Field("m_RarityStarsGrid", &Self::m_RarityStarsGrid)
        .Field("m_RarityElementObj", &Self::m_RarityElementObj)
        .Field("m_StoneName", &Self::m_StoneName)
        .Field("m_StoneLv", &Self::m_StoneLv)
        .Field("m_StoneSkills", &Self::m_StoneSkills)
        .Field("m_GlowAni", &Self::m_GlowAni)
        .Field("m_StoneInfo", &Self::m_StoneInfo, BRASK_FIELD_PRIVATE)
        .Field("m_HighlightRow", &Self::m_HighlightRow, BRASK_FIELD_PRIVATE)
        .Method("get_StoneInfo", &Self::get_StoneInfo)
        .Method("set_StoneInfo", &Self::set_StoneInfo)
        .Method("SetRarityStar", &Self::SetRarityStar)
        .Method("RefreshOptSkill", &Self::RefreshOptSkill)
        .Method("StartShowNewOption", &Self::StartShowNewOption)
        .Method("OnHighlightFinished", &Self::OnHighlightFinished)
        .Method("Render", &Self::Render);
}
} // namespace game
