/*
 * Fills the widgets of one reward card from an InvenCard and switches them between a single card
 * and a stack. set_CardInfo records the card and passes it to SetData, which first makes sure the
 * shared element tables are filled and then writes each widget that is present. The new marker and
 * the stack count have setters of their own. SetData writes texts, colours and the plus count but
 * leaves the level and count objects shown or hidden as they are, so the count may be set before
 * or after the card.
 */
#include "game/cards/CardRewardBehaviour.h"

#include <string>

#include "game/ui-widgets/controls/EffectParts.h"
#include "game/tables/TableHolders.h" // the text of a name symbol
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using effectparts::SetShown;

// Rooted: a global reference the collector scans.
brask::Ref<CardRewardBehaviour::FontTable> s_ElementFonts;
// Both tables are keyed by the number of the eChElement value and stay null until their getter is
// first called.
brask::Ref<CardRewardBehaviour::ColorTable> s_ElementColors;

template <class T> KestoEngine::GameObject* ObjectOf(T* component)
{
    // A missing or destroyed component gives null here, so get_gameObject is not called on it.
    return brask::IsAlive(component) ? static_cast<KestoEngine::GameObject*>(component->get_gameObject()) : nullptr;
}

// Shown and played from its start, or hidden with its tween off.
void PlayOrStop(KestoEngine::GameObject* obj, bool play)
{
    SetShown(obj, play);
    zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(obj);
    if (!brask::IsAlive(fade))
        return;
    if (play)
    {
        // Play comes first and Reset then takes the running fade back to its start; PrintPlusCnt
        // uses the same order.
        fade->Play(true);
        fade->Reset();
    }
    else
        fade->set_enabled(false);
}
} // namespace

CardRewardBehaviour::FontTable* CardRewardBehaviour::get_ElementFontDic()
{
    if (s_ElementFonts == nullptr)
        s_ElementFonts = FontTable::New();
    return s_ElementFonts.Get();
}

CardRewardBehaviour::ColorTable* CardRewardBehaviour::get_ElementColorDic()
{
    if (s_ElementColors == nullptr)
        s_ElementColors = ColorTable::New();
    return s_ElementColors.Get();
}

void CardRewardBehaviour::ResetElementTablesForTests()
{
    s_ElementFonts = nullptr;
    s_ElementColors = nullptr;
}

void CardRewardBehaviour::Init()
{
    FontTable* fonts = get_ElementFontDic();
    ColorTable* colors = get_ElementColorDic();
    // Both tables must hold entries to count as filled.
    if (fonts->get_Count() > 0 && colors->get_Count() > 0)
        return;
    ResourceManager* resources = ResourceManager::get_Instance();
    // Without a live ResourceManager the tables stay as they are. SetData calls Init each time, so
    // a later card fills them once the manager exists.
    if (!brask::IsAlive(resources))
        return;
    for (eChElement element :
         {eChElement::fire, eChElement::electric, eChElement::wind, eChElement::light, eChElement::darkness})
    {
        // SetData looks entries up with this same cast, so the two must change together.
        const int32_t key = static_cast<int32_t>(element);
        fonts->set_Item(key, resources->GetElementNumFont(element));
        colors->set_Item(key, resources->GetElementColor(element));
    }
}

void CardRewardBehaviour::set_CardInfo(InvenCard* value)
{
    // Recorded even when value is null, although SetData then leaves the widgets showing what they
    // showed before. A direct SetData call does not change m_CardInfo.
    m_CardInfo = value;
    SetData(value);
}

void CardRewardBehaviour::SetData(InvenCard* card)
{
    Init();
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return;
    // A missing ResourceManager or image skips only the thumbnail; the texts below are still
    // written.
    if (ResourceManager* resources = ResourceManager::get_Instance();
        brask::IsAlive(resources) && brask::IsAlive(m_CharImg.Get()))
        resources->SetCharThumbnailImgSpr(m_CharImg.Get(), card, true, nullptr);
    brask::Ref<Character> row = card->get_CharInfo();
    // A card of an element without a font or colour keeps the badge's and the label's own.
    const int32_t element = static_cast<int32_t>(row->get_Ch_Element());
    KestoEngine::Color color;
    if (brask::IsAlive(m_LevelSpr.Get()) && get_ElementColorDic()->TryGetValue(element, color))
        m_LevelSpr->set_color(color);
    if (brask::IsAlive(m_LevelValLabel.Get()))
    {
        // An entry can exist and still hold a null font, so both are tested before the label's
        // font is replaced.
        brask::Ref<zunda::UIFont> font;
        if (get_ElementFontDic()->TryGetValue(element, font) && font != nullptr)
            m_LevelValLabel->set_font(font.Get());
        m_LevelValLabel->set_text(brask::String::New(std::to_string(card->get_Lv())));
    }
    if (brask::IsAlive(m_NameLabel.Get()))
        m_NameLabel->set_text(TableHolders::GetText(row->get_Ch_Name_ID_Symbol()));
    // PrintPlusCnt uses the label without a check of its own and relies on this one.
    if (brask::IsAlive(m_PlusCntLabel.Get()))
        PrintPlusCnt(card->get_TotalPlusCnt());
}

void CardRewardBehaviour::set_IsNew(bool value)
{
    m_IsNew = value;
    PlayOrStop(m_IsNewObj.Get(), value);
}

void CardRewardBehaviour::set_CardCnt(uint16_t value)
{
    m_CardCnt = value;
    // Without a count label the view stays in its level form, though the count is still recorded.
    if (!brask::IsAlive(m_CardCntLabel.Get()))
        return;
    // Only 0 means a single card. A count of 1 already hides the level and shows "*1", as 5 shows
    // "*5".
    const bool single = value == 0;
    // The badge is looked up by child name and not through m_LevelSpr, so a child renamed from
    // "LevelSpr" would no longer be hidden for stacks.
    brask::Ref<KestoEngine::Transform> badge =
        brask::Ref<KestoEngine::Transform>(get_transform())->Find(brask::String::New("LevelSpr"));
    if (badge != nullptr)
        SetShown(badge->get_gameObject(), single);
    SetShown(ObjectOf(m_LevelValLabel.Get()), single);
    SetShown(ObjectOf(m_CardCntLabel.Get()), !single);
    if (!single)
        m_CardCntLabel->set_text(brask::String::New("*" + std::to_string(value)));
}

void CardRewardBehaviour::PrintPlusCnt(int32_t count)
{
    // A count of 3 gives "+3"; 0 or less gives an empty text. The label's object stays shown in
    // both cases, and only its fade is switched.
    m_PlusCntLabel->set_text(count > 0 ? brask::String::New("+" + std::to_string(count)) : brask::String::Empty());
    zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_PlusCntLabel.Get()));
    if (!brask::IsAlive(fade))
        return;
    if (count > 0)
    {
        fade->Play(true);
        fade->Reset();
    }
    else
        fade->set_enabled(false);
}

void CardRewardBehaviour::Register(brask::ClassBuilder<CardRewardBehaviour>& c)
{
    using Self = CardRewardBehaviour;
    c.Name("", "CardRewardBehaviour")
        .Field("m_CharImg", &Self::m_CharImg)
        .Field("m_LevelSpr", &Self::m_LevelSpr)
        .Field("m_LevelValLabel", &Self::m_LevelValLabel)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_IsNewObj", &Self::m_IsNewObj)
        .Field("m_PlusCntLabel", &Self::m_PlusCntLabel)
        .Field("m_CardCntLabel", &Self::m_CardCntLabel)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_IsNew", &Self::m_IsNew)
        .Field("m_CardCnt", &Self::m_CardCnt)
        .Method("Awake", &Self::Awake)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsNew", &Self::get_IsNew)
        .Method("set_IsNew", &Self::set_IsNew)
        .Method("get_CardCnt", &Self::get_CardCnt)
        .Method("set_CardCnt", &Self::set_CardCnt);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardRewardBehaviourClasses()
{
    brask::ClassOf<CardRewardBehaviour>();
}
} // namespace game
