/*
 * Draws one card entry of a paged list and keeps its marks in step with the card's
 * CardListUIContentData. Render binds the entry to a card: it releases the previous card's link,
 * resets the entry, then replays the stored number, deployed mark, cost and sort category onto the
 * child objects. Greyed state and select number are tied together, so changing one can change the
 * other. Most setters skip the screen work when their child object is missing, which lets prefabs
 * leave out marks. The remaining helpers answer whether a card is deployed and push a changed
 * favourite to the entry showing it.
 */
#include "game/cards/CardListUIContent.h"

#include <string>

#include "game/cards/CardScreenServices.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/core/ScreenBasics.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Opacity of a greyed entry's picture and rarity stars; 1.0 is the normal state.
constexpr float kUsedAlpha = 0.3f;

// The Ref holds the looked-up string until its text has been copied into the std::string.
std::string ListKeyText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(S(key)))->ToUTF8();
}

// The label of the object's child "Label", or null.
zunda::UILabel* ChildLabel(KestoEngine::GameObject* obj, const char* child)
{
    brask::Ref<KestoEngine::Transform> t = brask::Ref<KestoEngine::Transform>(obj->get_transform())->Find(S(child));
    if (t == nullptr)
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->GetComponent<zunda::UILabel>();
}

// Does nothing when the child or its label component is absent.
void SetChildLabel(KestoEngine::GameObject* obj, const char* child, int32_t value)
{
    if (zunda::UILabel* label = ChildLabel(obj, child))
        label->set_text(S(std::to_string(value)));
}

// The card must not be null. One without character info counts as a non-manager, so callers that
// need the info test for it themselves.
bool IsManagerCard(InvenCard* card)
{
    return card->get_CharInfo() != nullptr && eChPositionExt::IsManager(card->get_CharInfo()->get_Ch_Position());
}
} // namespace

// Null hides the entry and clears its marks. For a card, the order matters: the deployed mark must
// be set before the cost, because CalcCost reads it, and the stored used flag comes last.
void CardListUIContent::Render(InvenCard* card)
{
    if (m_CardInfo != nullptr)
    {
        // The old card's link is cut only while it still points here. If another entry has drawn
        // that card in the meantime, the link belongs to that entry and must stay.
        CardListUIContentData* old = m_CardInfo->get_CardListRenderData();
        if (old != nullptr && old->get_TargetContent() == this)
            old->set_TargetContent(nullptr);
    }
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(card != nullptr);
    set_CardInfo(card);
    if (card == nullptr)
        return;
    CardListUIContentData* data = card->get_CardListRenderData();
    data->set_TargetContent(this);
    // Removes grey left from the previous card. set_CardInfo alone does not: its set_SelectNum(0)
    // returns at once when the number was already 0, as with an entry greyed for cost.
    set_IsUsed(false);
    set_SelectNum(data->get_SelectNum());
    set_IsDeployed(data->get_IsDeployed());
    // An empty remaining cost means no cost check applies, so the overlay is just hidden.
    if (std::optional<int32_t> remain = data->get_RemainCost())
        CalcCost(*remain);
    else
        UncheckCost();
    PrintCategory(data->get_PrintCategory());
    // The stored flag may add grey but not take it away, so grey from a select number or from cost
    // survives a stored false.
    if (!get_IsUsed())
        set_IsUsed(data->get_IsUsed());
    set_IsNew(card->get_IsNew());
}

// The card is stored first because the refresh calls below read m_CardInfo rather than the
// argument. With null, the picture is hidden but keeps its last image, since RefreshCharImg then
// does nothing.
void CardListUIContent::set_CardInfo(InvenCard* value)
{
    m_CardInfo = value;
    if (m_ImgSpr != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_ImgSpr->get_gameObject())->SetActive(value != nullptr);
    RefreshCharImg();
    if (value != nullptr)
        PrintPlusCnt(value->get_TotalPlusCnt());
    else
    {
        PrintText(S(""));
        PrintPlusCnt(0);
        set_IsDeployed(false);
        set_IsUsed(false);
        set_IsNew(false);
        UncheckCost();
    }
    set_SelectNum(0);
    PrintRemainSpecializePoint();
    RefreshFavoriteIcon();
}

void CardListUIContent::RefreshCharImg()
{
    if (m_CardInfo != nullptr && m_ImgSpr != nullptr && CardScreens().thumbnail != nullptr)
        CardScreens().thumbnail(m_ImgSpr.Get(), m_CardInfo.Get());
}

// Ungreying also zeroes the select number. That calls back into this setter, and the recursion
// ends because the flag is stored before the call and an equal value returns early.
void CardListUIContent::set_IsUsed(bool value)
{
    if (value == m_IsUsed)
        return;
    m_IsUsed = value;
    set_ImgAlpha(value ? kUsedAlpha : 1.0f);
    if (!value)
        set_SelectNum(0);
}

float CardListUIContent::get_ImgAlpha()
{
    return m_ImgSpr != nullptr ? m_ImgSpr->get_alpha() : 1.0f;
}

void CardListUIContent::set_ImgAlpha(float value)
{
    if (m_ImgSpr != nullptr)
        m_ImgSpr->set_alpha(value);
    // The stars are drawn apart from the picture, so they are faded separately to match it.
    RarityStarsHelper* helper =
        brask::Ref<KestoEngine::GameObject>(get_gameObject())->GetComponent<RarityStarsHelper>();
    if (helper != nullptr && helper->get_Stars() != nullptr)
        helper->get_Stars()->set_Alpha(value);
}

// A nonzero number greys the entry and zero ungreys it. Setting 3 on a plain entry stores 3, fades
// it to 0.3 and shows the badge with 3. Without a badge object the number is stored but the grey
// is left alone.
void CardListUIContent::set_SelectNum(int32_t value)
{
    if (value == m_SelectNum)
        return;
    m_SelectNum = value;
    if (m_SelectNumObj == nullptr)
        return;
    set_IsUsed(value != 0);
    m_SelectNumObj->SetActive(m_IsUsed);
    if (m_IsUsed)
        SetChildLabel(m_SelectNumObj.Get(), "Label", value);
}

// The flag is stored even without a label object, since CalcCost depends on it.
void CardListUIContent::set_IsDeployed(bool value)
{
    if (value == m_IsDeployed)
        return;
    m_IsDeployed = value;
    if (m_DeployLabelObj == nullptr)
        return;
    m_DeployLabelObj->SetActive(value);
    if (value)
        if (zunda::UILabel* label = m_DeployLabelObj->GetComponent<zunda::UILabel>())
            label->set_text(TableHolders::GetText(S("ui_ch_title_use")));
}

void CardListUIContent::set_IsNew(bool value)
{
    m_IsNew = value;
    SetActive(m_IsNewObj.Get(), value);
}

void CardListUIContent::PrintPlusCnt(int32_t cnt)
{
    // 3 prints as +3; zero or less leaves the label blank.
    if (m_PlusCntLabel != nullptr)
        m_PlusCntLabel->set_text(S(cnt > 0 ? "+" + std::to_string(cnt) : std::string()));
}

// Compares the card's cost with what is left to spend. With 10 left, a cost of 12 shows a
// shortfall of 2 and greys the entry, while a cost of 10 still fits. Without an overlay object
// nothing changes, the grey included.
void CardListUIContent::CalcCost(int32_t remainCost)
{
    if (m_CardInfo == nullptr || m_CostOverObj == nullptr || m_CardInfo->get_CharInfo() == nullptr)
        return;
    // A deployed card is exempt from the check: the overlay goes and the grey stays as it was.
    if (m_IsDeployed)
    {
        m_CostOverObj->SetActive(false);
        return;
    }
    const int32_t cost = m_CardInfo->get_CharInfo()->get_Ch_Cost();
    if (remainCost >= cost)
    {
        m_CostOverObj->SetActive(false);
        // On a greyed entry this also drops the select number, through set_IsUsed.
        set_IsUsed(false);
        return;
    }
    m_CostOverObj->SetActive(true);
    SetChildLabel(m_CostOverObj.Get(), "ValueLabel", cost - remainCost);
    set_IsUsed(true);
}

// Hides the overlay but leaves any grey that CalcCost set; Render clears that beforehand with
// set_IsUsed.
void CardListUIContent::UncheckCost()
{
    if (m_CostOverObj != nullptr && m_CostOverObj->get_activeSelf())
        m_CostOverObj->SetActive(false);
}

void CardListUIContent::PrintCategory(eSortCategory category)
{
    if (m_CardInfo == nullptr)
    {
        PrintText(S(""));
        return;
    }
    // The weather icon is hidden up front, so switching to another category can't leave it
    // showing; PrintWeather turns it back on when needed.
    if (m_ParentWeatherImmunity != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_ParentWeatherImmunity->get_gameObject())->SetActive(false);
    InvenCard* card = m_CardInfo.Get();
    std::string text;
    switch (category)
    {
        case eSortCategory::POW: text = std::to_string(card->get_POW()); break;
        case eSortCategory::TEC: text = std::to_string(card->get_TEC()); break;
        case eSortCategory::PHY: text = std::to_string(card->get_PHY()); break;
        case eSortCategory::SPD: text = std::to_string(card->get_SPD()); break;
        case eSortCategory::COST:
            text = std::to_string(card->get_CharInfo() != nullptr ? card->get_CharInfo()->get_Ch_Cost() : 0);
            break;
        // This case and the next return at once because their helpers write the label themselves;
        // falling through would overwrite it with the empty text.
        case eSortCategory::CLOVER: PrintCloverCnt(card->get_CloverCntWithSkinInc()); return;
        case eSortCategory::WEATHER: PrintWeather(); return;
        // These categories have no figure of their own here, so the entry shows the card's level.
        case eSortCategory::FAVORITE:
        case eSortCategory::GET:
        case eSortCategory::ELEMENT:
        case eSortCategory::LV:
        case eSortCategory::RARITY: text = FormatValues(ListKeyText("ui_ch_level"), int32_t{card->get_Lv()}); break;
    }
    PrintText(S(text));
}

void CardListUIContent::PrintCloverCnt(int32_t cloverCnt)
{
    // Managers get a blank label instead of a count.
    if (m_CardInfo == nullptr || IsManagerCard(m_CardInfo.Get()))
        PrintText(S(""));
    else
        PrintText(S("#[B7FB04]" + std::to_string(cloverCnt)));
}

void CardListUIContent::PrintWeather()
{
    // Blanked before the checks, so the early return leaves no text from another category.
    PrintText(S(""));
    if (m_ParentWeatherImmunity == nullptr || m_SprWeatherImmunity == nullptr || m_CardInfo == nullptr ||
        m_CardInfo->get_CharInfo() == nullptr || IsManagerCard(m_CardInfo.Get()))
        return;
    const int32_t w = m_CardInfo->get_CharInfo()->get_Ch_Weather_immune1();
    // Zero means no icon. A value of 3 shows the parent and selects the sprite weatherCon_3.
    brask::Ref<KestoEngine::GameObject>(m_ParentWeatherImmunity->get_gameObject())->SetActive(w != 0);
    if (brask::Ref<KestoEngine::Transform> effect = m_ParentWeatherImmunity->Find(S("SprEffect")); effect != nullptr)
        if (zunda::TweenAlpha* tween =
                brask::Ref<KestoEngine::GameObject>(effect->get_gameObject())->GetComponent<zunda::TweenAlpha>())
        {
            // Rewinds before playing, so the effect starts from its beginning on every draw.
            tween->Reset();
            tween->Play(true);
        }
    if (w != 0)
        m_SprWeatherImmunity->set_spriteName(S("weatherCon_" + std::to_string(w)));
}

void CardListUIContent::PrintText(brask::String* txt)
{
    if (m_TextLabel != nullptr)
        m_TextLabel->set_text(txt);
}

void CardListUIContent::PrintRemainSpecializePoint()
{
    if (m_NoticeSpecializePointObj == nullptr)
        return;
    // The notice needs the entry to be flagged as on the card list, a nonzero handle and a
    // non-manager card; it then shows if points remain. Otherwise it is hidden, which also clears
    // it when a reused entry gets an unsuitable card.
    if (m_CardInfo != nullptr && m_IsOnCardListUI && m_CardInfo->get_Handle() != 0 && !IsManagerCard(m_CardInfo.Get()))
    {
        const int32_t n = m_CardInfo->get_CurRemainSpecializePoint();
        m_NoticeSpecializePointObj->SetActive(n > 0);
        if (n > 0)
            SetChildLabel(m_NoticeSpecializePointObj.Get(), "Label", n);
        return;
    }
    m_NoticeSpecializePointObj->SetActive(false);
}

void CardListUIContent::RefreshFavoriteIcon()
{
    SetActive(m_FavoriteIconObj.Get(), m_CardInfo != nullptr && m_CardInfo->get_Favorite() != 0);
}

// True if the card is in a team formation or in use as a manager; null gives false.
bool CardListUIContent::IsDeployedBaseCard(InvenCard* card)
{
    PlayerState& state = PlayerState::Instance();
    return card != nullptr && (state.teams.HasCardAtAnyFormation(card) || state.managers.IsCardUsing(card));
}

// Updates the favourite icon in place, without redrawing the page. A card with no live entry is
// skipped, and the card management hook runs in either case.
void CardListUIContent::RefreshLockMarks(InvenCard* card, bool servesList)
{
    if (servesList && card != nullptr)
        if (auto* entry = brask::Cast<CardListUIContent>(card->get_CardListRenderData()->get_TargetContent());
            brask::IsAlive(entry))
            entry->RefreshFavoriteIcon();
    if (CardScreens().refreshCardManageFavorite != nullptr)
        CardScreens().refreshCardManageFavorite();
}

// The names are plain strings, so the compiler won't notice when one no longer matches its member.
void CardListUIContent::Register(brask::ClassBuilder<CardListUIContent>& c)
{
    using Self = CardListUIContent;
    c.Name("", "CardListUIContent")
        .Field("m_ImgSpr", &Self::m_ImgSpr)
        .Field("m_TextLabel", &Self::m_TextLabel)
        .Field("m_SelectNumObj", &Self::m_SelectNumObj)
        .Field("m_FavoriteIconObj", &Self::m_FavoriteIconObj)
        .Field("m_DeployLabelObj", &Self::m_DeployLabelObj)
        .Field("m_PlusCntLabel", &Self::m_PlusCntLabel)
        .Field("m_CostOverObj", &Self::m_CostOverObj)
        .Field("m_IsNewObj", &Self::m_IsNewObj)
        .Field("m_NoticeSpecializePointObj", &Self::m_NoticeSpecializePointObj)
        .Field("m_ParentWeatherImmunity", &Self::m_ParentWeatherImmunity)
        .Field("m_SprWeatherImmunity", &Self::m_SprWeatherImmunity)
        .Field("m_IsOnCardListUI", &Self::m_IsOnCardListUI, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("m_SelectNum", &Self::m_SelectNum, BRASK_FIELD_PRIVATE)
        .Field("m_IsDeployed", &Self::m_IsDeployed, BRASK_FIELD_PRIVATE)
        .Field("m_IsNew", &Self::m_IsNew, BRASK_FIELD_PRIVATE)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsUsed", &Self::get_IsUsed)
        .Method("set_IsUsed", &Self::set_IsUsed)
        .Method("get_SelectNum", &Self::get_SelectNum)
        .Method("set_SelectNum", &Self::set_SelectNum)
        .Method("UncheckCost", &Self::UncheckCost)
        .Method("PrintText", &Self::PrintText)
        .Method("Render", &Self::Render)
        .Method("Clear", &Self::Clear)
        .Method("get_IsDeployed", &Self::get_IsDeployed)
        .Method("set_IsDeployed", &Self::set_IsDeployed)
        .Method("get_IsNew", &Self::get_IsNew)
        .Method("set_IsNew", &Self::set_IsNew)
        .Method("get_ImgAlpha", &Self::get_ImgAlpha)
        .Method("set_ImgAlpha", &Self::set_ImgAlpha)
        .Method("CalcCost", &Self::CalcCost)
        .Method("PrintCloverCnt", &Self::PrintCloverCnt)
        .Method("PrintWeather", &Self::PrintWeather)
        .Method("PrintPlusCnt", &Self::PrintPlusCnt)
        .Method("PrintRemainSpecializePoint", &Self::PrintRemainSpecializePoint)
        .Method("RefreshFavoriteIcon", &Self::RefreshFavoriteIcon)
        .Method("RefreshCharImg", &Self::RefreshCharImg);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardListUIContentClasses()
{
    // Called for its effect; no result is used.
    brask::ClassOf<CardListUIContent>();
}
} // namespace game
