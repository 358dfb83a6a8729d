/*
 * Offers the static helpers that screens use to turn values into display texts and to place
 * widgets. The text helpers mostly take text-table keys, look up the format and fill in numbers;
 * the remaining-time family first picks one unit, then formats it. The placement helpers measure
 * widget bounds in the parent's local space and move or scale a transform from them, so the
 * objects they relate are expected to share a parent. Apart from a compiled pattern and two cached
 * keys, nothing is kept between calls.
 */
#include "game/ui-widgets/UIUtil.h"

#include "game/core/UIValues.h"

#include <cmath>
#include <limits>
// GCC 12 warns, with sanitizers and optimisation, that the regex compiler's own state copies may
// be used uninitialized (a false report inside the library); the warning is silenced for the
// library's code only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h" // the text table
#include "game/core/OptionManager.h"
#include "game/core/StorePurchaseService.h"
#include "game/core/Util.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

#include "game/player/InvenCard.h"
#include "game/tables/ShopRows.gen.h" // crystal
#include "stand-ins/brask/TextInfo.h"
#include "zunda/UIAnchor.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* Str(const std::string& utf8)
{
    return brask::String::New(utf8);
}

// The UTF-8 text of a script string; a null one raises NullReferenceException.
std::string Utf8(brask::String* text)
{
    // The null check comes from going through a Ref, which many methods below also do with their
    // arguments.
    return brask::Ref<brask::String>(text)->ToUTF8();
}

std::string Text(brask::String* key)
{
    return services::GetText(key)->ToUTF8();
}

constexpr int64_t kTicksPerSecond = System::DateTime::kTicksPerSecond;
using uivalues::Days;
using uivalues::Hours;
using uivalues::Minutes;
using uivalues::Seconds;

// A float truncated toward zero as an integer: saturated to the int range, 0 when no number
// (a plain conversion of those is undefined).
int32_t TruncateToInt(float value)
{
    // NaN has to be caught first, because it fails both range tests below and would reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // The bound is 2^31 itself, since a float cannot hold 2147483647; any float below it fits in
    // the integer.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Clamped to [0, 1]; a value that is no number counts as 0.
float Clamp01(float value)
{
    // Written as a negated test because NaN fails every comparison and so lands in this branch,
    // which "value <= 0" would not do.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// The bounds of every widget under `t`, in its parent's local space. A root object's parent space
// is the world: its bounds are taken in its own space and moved by its local position and scale.
KestoEngine::Bounds BoundsInParent(Transform* t)
{
    brask::Ref<Transform> own = t;
    brask::Ref<Transform> parent = own->get_parent();
    if (parent != nullptr)
        return zunda::ZundaMath::CalculateRelativeWidgetBounds(parent.Get(), own.Get());
    KestoEngine::Bounds local = zunda::ZundaMath::CalculateRelativeWidgetBounds(own.Get(), own.Get());
    const Vector3 scale = own->get_localScale();
    const Vector3 c = local.center(), e = local.extents();
    // For a root at y 10 with scale y -3, a centre of 2 and an extent of 1 become 4 and 3, so the
    // bounds run from 1 to 7. The extents use the absolute value because a mirrored object would
    // otherwise get its minimum above its maximum. Rotation is not taken into account.
    local.set_center(own->get_localPosition() + Vector3(c.x * scale.x, c.y * scale.y, c.z * scale.z));
    local.set_extents(Vector3(std::fabs(e.x * scale.x), std::fabs(e.y * scale.y), std::fabs(e.z * scale.z)));
    return local;
}

void SetLocalY(Transform* t, float y)
{
    Vector3 p = t->get_localPosition();
    p.y = y;
    t->set_localPosition(p);
}

} // namespace

// Title casing uses English rules whatever language the game is shown in.
System::Globalization::TextInfo* UIUtil::get_m_TextInfo()
{
    return System::Globalization::TextInfo::get_EnUS();
}

// ---- Number, colour and string texts

brask::String* UIUtil::ConvertToNumStrWithComma(int32_t val)
{
    // The format groups the digits in thousands and shows no decimals: 1234567 becomes
    // "1,234,567".
    return Str(FormatValues("{0:n0}", val));
}

brask::String* UIUtil::ConvertToNumStrWithComma(int64_t val)
{
    return Str(FormatValues("{0:n0}", val));
}

brask::String* UIUtil::GetEncodeColor(KestoEngine::Color c)
{
    // Channels are cut, not rounded: 0.5 gives 127.5, then 127, then "7F". X2 pads to two digits
    // but does not shorten, so the channels must lie within 0 to 1 for the tag to have six digits.
    return Str(FormatValues("[{0:X2}{1:X2}{2:X2}]", TruncateToInt(c.r * 255.0f), TruncateToInt(c.g * 255.0f),
                            TruncateToInt(c.b * 255.0f)));
}

// Strips bracketed colour tags one pair at a time, so "[FF0000]Hi[-]" becomes "Hi". The bracket
// contents are not examined: any other bracketed text goes as well.
brask::String* UIUtil::GetRemoveEncode(brask::String* strValue)
{
    brask::Ref<brask::String> text = strValue;
    std::vector<uint16_t> units(text->Chars(), text->Chars() + text->Length());
    for (;;)
    {
        size_t open = 0, close = 0;
        while (open < units.size() && units[open] != '[')
            ++open;
        while (close < units.size() && units[close] != ']')
            ++close;
        // Without a pair, or with a "]" before the first "[", nothing more is stripped.
        if (open == units.size() || close == units.size() || close < open)
            break;
        // Erases both brackets and what lies between, so each pass shortens the text and the loop
        // must end. With nested brackets the first "[" pairs with the first "]": "[a[b]c]" leaves
        // "c]".
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(open),
                    units.begin() + static_cast<std::ptrdiff_t>(close) + 1);
    }
    // An equal length means nothing was stripped, and the caller gets its own string back without
    // a new one being made.
    if (units.size() == static_cast<size_t>(text->Length()))
        return text.Get();
    return brask::String::NewUTF16(units.data(), static_cast<int32_t>(units.size()));
}

int32_t UIUtil::GetStringLineFeedCount(brask::String* StrCheck)
{
    return Util::GetStringLineFeedCount(StrCheck);
}

brask::String* UIUtil::ConvertToTitleCase(brask::String* str)
{
    return get_m_TextInfo()->ToTitleCase(str);
}

brask::String* UIUtil::ConvertToTextFromIdTag(brask::String* str)
{
    // The input as UTF-8: a key is matched by whole characters, since "." never stops inside one
    // (the tag ends only at the ASCII ">").
    const std::string input = Utf8(str);
    // The pattern is compiled once, on the first call. A key needs at least one character, so
    // "<@>" on its own is left as text, and a key cannot run across a line break.
    static const std::regex kTag("<@(.+?)>", std::regex::ECMAScript);
    std::string working = input;
    bool changed = false;
    // Matches are taken from the untouched input, so a tag that appears only inside an inserted
    // text is not expanded. When a tag occurs twice, the first match normally replaces both and
    // the second finds nothing left.
    for (std::sregex_iterator it(input.begin(), input.end(), kTag), end; it != end; ++it)
    {
        const std::string whole = (*it)[0].str();
        const std::string text = Text(Str((*it)[1].str()));
        // Every occurrence of the whole match in the working copy, left to right, as a text
        // replace does; a replacement is never searched again.
        std::string replaced;
        // Marks the first character of the working copy not yet carried over; what follows the
        // last occurrence is appended after the loop.
        size_t from = 0;
        for (size_t at = working.find(whole); at != std::string::npos; at = working.find(whole, from))
        {
            replaced.append(working, from, at - from).append(text);
            from = at + whole.size();
            changed = true;
        }
        replaced.append(working, from, std::string::npos);
        working.swap(replaced);
    }
    // Without a replacement the caller's own string is returned.
    return changed ? Str(working) : str;
}

brask::String* UIUtil::ConvertToLocalizeSpriteName(brask::String* sName, bool isFullLocalize)
{
    return LocalizeSpriteName(sName, isFullLocalize);
}

KestoEngine::Color UIUtil::GetElementColor(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return KestoEngine::Color(1.0f, 0.3f, 0.18f, 1.0f);
        case eChElement::electric: return KestoEngine::Color(0.43f, 0.68f, 1.0f, 1.0f);
        case eChElement::wind: return KestoEngine::Color(0.61f, 0.78f, 0.21f, 1.0f);
        case eChElement::light: return KestoEngine::Color(1.0f, 0.75f, 0.0f, 1.0f);
        case eChElement::darkness: return KestoEngine::Color(0.67f, 0.44f, 0.0f, 1.0f);
        // An element without a case of its own gets opaque white.
        default: return KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// ---- Time texts

brask::String* UIUtil::ConvertToCoolTimeStr(System::TimeSpan tm)
{
    return uivalues::CoolTimeText(tm);
}

brask::String* UIUtil::ConvertToCoolTimeStr2(System::TimeSpan tm)
{
    return uivalues::CoolTimeText2(tm);
}

brask::String* UIUtil::ConvertToCoolTimeStr(int32_t sec, bool isColonType)
{
    // The product is formed in 64 bits, as 215 seconds already make 2,150,000,000 ticks, more than
    // a 32-bit integer holds.
    const System::TimeSpan span = System::TimeSpan::FromTicks(static_cast<int64_t>(sec) * kTicksPerSecond);
    return isColonType ? ConvertToCoolTimeStr2(span) : ConvertToCoolTimeStr(span);
}

brask::String* UIUtil::ConvertToRemainTime(brask::String* strDB, int32_t mins)
{
    if (mins < 0)
        return brask::String::Empty();
    const System::TimeSpan span =
        System::TimeSpan::FromTicks(static_cast<int64_t>(mins) * System::DateTime::kTicksPerMinute);
    // The text receives all three parts and decides which to show: 1505 minutes supply 1 day, 1
    // hour and 5 minutes.
    return Str(FormatValues(Text(strDB), Days(span), Hours(span), Minutes(span)));
}

// Picks the largest unit that has at least one whole count: 0 for days, 1 for hours, 2 for
// minutes. The rest is dropped, so 25 hours give unit 0 with number 1, and 59 seconds give unit 2
// with number 0.
int32_t UIUtil::RemainTimeUnit(System::DateTime endTime, int32_t& number)
{
    const System::TimeSpan span = endTime - System::DateTime::get_Now();
    if (Days(span) >= 1)
    {
        number = Days(span);
        return 0;
    }
    if (Hours(span) >= 1)
    {
        number = Hours(span);
        return 1;
    }
    // An end time already past fails both tests above with negative parts and ends here as 0
    // minutes.
    number = Minutes(span) > 0 ? Minutes(span) : 0;
    return 2;
}

brask::String* UIUtil::ConvertToRemainTime(System::DateTime endTime, brask::String* day_txt_id,
                                           brask::String* hour_txt_id, brask::String* min_txt_id)
{
    int32_t number = 0;
    // Unit and number come from a single reading of the clock, so they cannot disagree at the
    // moment a unit changes.
    const int32_t unit = RemainTimeUnit(endTime, number);
    return FormatRemainTime(unit, number, day_txt_id, hour_txt_id, min_txt_id);
}

brask::String* UIUtil::FormatRemainTime(int32_t unit, int32_t number, brask::String* day_txt_id,
                                        brask::String* hour_txt_id, brask::String* min_txt_id)
{
    // Only the chosen key is looked up, and its text is a format taking one number. Any unit other
    // than 0 or 1 is treated as minutes.
    return Str(FormatValues(Text(unit == 0 ? day_txt_id : unit == 1 ? hour_txt_id : min_txt_id), number));
}

brask::String* UIUtil::ConvertToRemainTimeBuff(System::TimeSpan RemainTime, brask::String* day_txt_id)
{
    if (RemainTime.m_Ticks < 0)
        return Str("00:00:00");
    // From one full day on only the days are shown. Below that the clock form is used: 3725
    // seconds give "01:02:05".
    if (Days(RemainTime) > 0)
        return Str(FormatValues(Text(day_txt_id), Days(RemainTime)));
    return Str(FormatValues("{0:d2}:{1:d2}:{2:d2}", Hours(RemainTime), Minutes(RemainTime), Seconds(RemainTime)));
}

void UIUtil::SetRemainTime(zunda::UISlider* slider, System::DateTime endTime, uint32_t totalSec, bool bReverse)
{
    brask::Ref<zunda::UISlider> target = slider;
    // Tested before the length, so a null slider raises even when totalSec is 0.
    if (target == nullptr)
        brask::RaiseNullReference();
    // No length to share: the slider keeps what it shows.
    if (totalSec == 0)
        return;
    const double left = (endTime - System::DateTime::get_Now()).get_TotalSeconds();
    const float ratio = Clamp01(static_cast<float>(left / static_cast<double>(totalSec)));
    // The ratio is the share of time left. With 50 of 200 seconds left it is 0.25: bReverse shows
    // 0.25, a bar running empty, and otherwise 0.75, a bar filling up. Past the end time the ratio
    // stays at 0.
    target->set_sliderValue(bReverse ? ratio : 1.0f - ratio);
}

// The methods from here to ConvertToRemainTimeForMail differ only in the three keys they pass on,
// for days, hours and minutes in that order; swapping two would label a number with the wrong
// unit.
brask::String* UIUtil::ConvertToRemainTimeForMatch(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ma_ui_time_day"), Str("ma_ui_time_hour"), Str("ma_ui_time_min"));
}

brask::String* UIUtil::ConvertToRemainTimeForFreeGacha(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ui_pull_free_day"), Str("ui_pull_free_time"), Str("ui_pull_free_minute"));
}

brask::String* UIUtil::ConvertToRemainTimeForReset(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ma_ui_time_renewal_day"), Str("ma_ui_time_renewal_hour"),
                               Str("ma_ui_time_renewal_min"));
}

brask::String* UIUtil::ConvertToRemainTimeForTransferHold(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ui_transfer_hold_clear_day"), Str("ui_transfer_hold_clear_hour"),
                               Str("ui_transfer_hold_clear_min"));
}

brask::String* UIUtil::ConvertToRemainTimeForPVPReset(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ui_pvp_reward_day"), Str("ui_pvp_reward_hour"), Str("ui_pvp_reward_min"));
}

brask::String* UIUtil::ConvertToRemainTimeForMail(System::DateTime endTime)
{
    return ConvertToRemainTime(endTime, Str("ui_mail_remain_time_day"), Str("ui_mail_remain_time_hour"),
                               Str("ui_mail_remain_time_min"));
}

// ---- Placement and widgets

void UIUtil::AttachZundaAnchor(Transform* tr, float depth)
{
    brask::Ref<Transform> target = tr;
    brask::Array<brask::Ref<zunda::UIAnchor>>* anchors = zunda::ZundaTools::FindActive<zunda::UIAnchor>();
    // With no active anchor the transform keeps its parent and its place.
    if (anchors == nullptr || anchors->Length() == 0)
        return;
    target->set_parent((*anchors)[0]->get_transform());
    // Position and scale are relative to the parent, so they are set after it. A depth of 10 puts
    // the object at z -10.
    target->set_localPosition(Vector3(0.0f, 0.0f, -depth));
    target->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}

KestoEngine::GameObject* UIUtil::AddPanelChild(Transform* parent, const char* name, int32_t layer)
{
    brask::Ref<KestoEngine::GameObject> child = KestoEngine::GameObject::New(brask::String::New(name));
    // The layer is set on this object only; children added later need their own.
    child->set_layer(layer);
    child->AddComponent<zunda::UIPanel>();
    Transform* t = child->get_transform();
    t->set_parent(parent);
    t->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return child.Get();
}

float UIUtil::GetFirstPositionByCenterAlign(float CenterPosition, float fWidth, int32_t nCount, float fSpace)
{
    if (nCount == 0)
        return 0.0f;
    const float count = static_cast<float>(nCount);
    // The result is the centre of the first item, not its left edge. Three items of width 100 with
    // spaces of 10 take 320, so around 0 the first sits at -160 + 50 = -110 and the others follow
    // at 0 and 110.
    return CenterPosition - (count * fWidth + (count - 1.0f) * fSpace) * 0.5f + fWidth * 0.5f;
}

float UIUtil::GetSlicedProgressBarValue(Transform* Parent, float fFullGageSize, float fValue, float fMaxValue)
{
    return uivalues::SlicedProgressBarValue(Parent, fFullGageSize, fValue, fMaxValue);
}

// Finds the lowest local z among the direct children, never above 0: children at 3, -2 and -5 give
// -5, while no children, or only positive ones, give 0.
float UIUtil::GetObjectChildDepth(Transform* Parent)
{
    brask::Ref<Transform> parent = Parent;
    float depth = 0.0f;
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const float z = parent->GetChild(i)->get_localPosition().z;
        if (z < depth)
            depth = z;
    }
    return depth;
}

int32_t UIUtil::GetDragPanelIndex(KestoEngine::Bounds bounds, float Rate, float ItemSize)
{
    // The sum of both edges is twice the centre, and its sign is dropped so the scroll direction
    // does not matter. Edges at -700 and -100 with Rate 0.5 and ItemSize 100 give 800 * 0.5 / 100
    // = 4. An ItemSize of 0 yields the largest integer, or 0 when the centre is also 0.
    return TruncateToInt(std::fabs(bounds.min().y + bounds.max().y) * Rate / ItemSize);
}

// Leaves active only the children bearing the name. If several share it, all of them are shown and
// the first in the sorted list is returned; if none does, all end up hidden and the result is
// null.
Transform* UIUtil::ActivateChildWithName(Transform* parent, brask::String* childNameForActivate)
{
    brask::Ref<Transform> owner = parent;
    System::Collections::Generic::List<brask::Ref<Transform>>* children = Util::GetAlphaOrderChilds(owner.Get());
    brask::Ref<Transform> first;
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        brask::Ref<Transform> child = children->get_Item(i);
        const bool match = brask::String::Equal(child->get_name(), childNameForActivate);
        brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->SetActive(match);
        if (match && first == nullptr)
            first = child;
    }
    return first.Get();
}

void UIUtil::ResizeTextBoxBg(zunda::UISprite* bg, zunda::UILabel* label, float gap)
{
    brask::Ref<Transform> background = brask::Ref<zunda::UISprite>(bg)->get_transform();
    const KestoEngine::Bounds text = BoundsInParent(brask::Ref<zunda::UILabel>(label)->get_transform());
    Vector3 scale = background->get_localScale();
    // Stretches the background from its own position down to gap below the text: at y 0, with the
    // text's lowest edge at -120 and a gap of 10, the scale becomes 130. This fits a background
    // that hangs from its top edge and whose scale is its height in local units.
    scale.y = background->get_localPosition().y - text.min().y + gap;
    background->set_localScale(scale);
}

void UIUtil::RepositionObj(Transform* topTrans, Transform* bottomTrans, float gap)
{
    brask::Ref<Transform> bottom = bottomTrans;
    const KestoEngine::Bounds top = BoundsInParent(topTrans);
    // The position set is the object's origin, so the visible space equals gap only when that
    // origin is at its top edge. A lowest edge of -80 and a gap of 20 give y -100.
    SetLocalY(bottom.Get(), top.min().y - gap);
}

void UIUtil::RepositionObjCenterY(Transform* objTrans, float targetY)
{
    brask::Ref<Transform> obj = objTrans;
    const KestoEngine::Bounds bounds = BoundsInParent(obj.Get());
    // Keeps the distance between the object's origin and the centre of its widgets. With the
    // centre at 30, the origin at 50 and a target of 0, the origin moves to 20 and the centre
    // lands on 0.
    SetLocalY(obj.Get(), targetY - bounds.center().y + obj->get_localPosition().y);
}

void UIUtil::RepositionObjCenterY(Transform* criteriaObjTrans, Transform* movObjTrans, float diffY)
{
    brask::Ref<Transform> moved = movObjTrans;
    const KestoEngine::Bounds criteria = BoundsInParent(criteriaObjTrans);
    // Unlike the overload above, this places the moved object's origin, not the centre of its
    // widgets, at the measured centre plus diffY.
    SetLocalY(moved.Get(), criteria.center().y + diffY);
}

// ---- Game figures

uint32_t UIUtil::GetDimensionStoneCnt(uint32_t crystalCnt)
{
    // Rounded up without adding first, so the largest counts do not wrap.
    return crystalCnt / 10 + (crystalCnt % 10 != 0 ? 1 : 0);
}

void UIUtil::SetDimensionStoneCnt(uint32_t crystalCnt, zunda::UILabel* label)
{
    // The count is rounded up, so 21 crystals show as "+3" and 20 as "+2".
    brask::Ref<zunda::UILabel>(label)->set_text(Str("+" + std::to_string(GetDimensionStoneCnt(crystalCnt))));
}

int32_t UIUtil::GetCardCapacity(InvenCard* card)
{
    return card != nullptr ? card->get_Capacity() : 0;
}
brask::String* UIUtil::GetPriceText(crystal* product)
{
    // The store's own formatted price is used as it stands once loaded. A null product, or one
    // whose price has not arrived, gets one of the two notices below instead.
    if (product != nullptr && product->get_IsiOSPriceLoaded())
        return product->get_crystal_price_iOS_formattedString();
    // The two keys are made once and kept as roots: the lobby's package notice asks for the price
    // every few seconds while it stands.
    static brask::GCHandle s_Blocked(Str("ui_inapp_block_purchase_title"));
    static brask::GCHandle s_Broken(Str("ui_inapp_break_purchase_title"));
    // Asked on each call, so the notice follows a change in the restriction; only the keys are
    // cached, and the text itself is looked up again each time.
    const bool restricted = StorePurchaseService::Current().PurchasesRestricted();
    return services::GetText(static_cast<brask::String*>((restricted ? s_Blocked : s_Broken).Target()));
}

void UIUtil::SetBalance(KestoEngine::GameObject* balanceObj, zunda::UILabel* label)
{
    (void)label;
    if (balanceObj != nullptr)
        balanceObj->SetActive(false);
}
} // namespace game
