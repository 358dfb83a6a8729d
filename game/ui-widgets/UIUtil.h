#pragma once
// UIUtil: the game layer's static helpers for screens.
//   - number, colour and string texts: grouped numbers, the labels' inline colour codes and their
//     removal, text-id tags ("<@key>") replaced by their texts, title case, language-specific
//     sprite names, the card elements' colours;
//   - time texts: cool-down and remaining times in their largest whole unit, read against the
//     device's local clock (DateTime.Now), and a slider showing a remaining share;
//   - placement: widgets placed and sized relative to the bounds of the widgets under an object
//     (bounds relative to the object's parent; all positions are local positions);
//   - game figures: the dimension-stone count of a crystal count.
// Texts go through the one composite formatter (invariant culture); text keys through the text
// table (DBManager.GetText), which answers a key without text with the key itself. Every object
// argument must be present: a null one raises NullReferenceException.
#include <cstdint>

#include "game/tables/CharactersRows.gen.h" // eChElement
#include "scripting-api/math/Shapes.h"      // Bounds, Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime, TimeSpan

namespace System::Globalization
{
class TextInfo;
}
namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
class crystal;

class UIUtil
{
public:
    // The text information (casing rules) of "en-US", made once.
    static System::Globalization::TextInfo* get_m_TextInfo();

    // ---- Number, colour and string texts
    // "{0:n0}": digits grouped by three with ",", no decimals.
    static brask::String* ConvertToNumStrWithComma(int32_t val);
    static brask::String* ConvertToNumStrWithComma(int64_t val);
    // "[RRGGBB]" of red, green and blue, each the component × 255 truncated (alpha not written).
    static brask::String* GetEncodeColor(KestoEngine::Color c);
    // The text with every bracketed run "[" … "]" removed, colour codes and anything else; the
    // stripping ends when the first "]" comes before the first "[".
    static brask::String* GetRemoveEncode(brask::String* strValue);
    // The number of line feeds (code 10).
    static int32_t GetStringLineFeedCount(brask::String* StrCheck);
    // `str` in title case under the "en-US" rules (the first letter of each word upper case).
    static brask::String* ConvertToTitleCase(brask::String* str);
    // `str` with every tag "<@" key ">" replaced by the key's text (lazy "<@(.+?)>"): each match
    // of the input, in order, replaces every occurrence of its whole text in the working copy, so
    // a tag that only a replacement text holds is not expanded.
    static brask::String* ConvertToTextFromIdTag(brask::String* str);
    // The sprite of the known language: Korean the base name; English, French, German and the two
    // Chinese forms "{language}_{name}" when `isFullLocalize`, else "en_{name}"; Japanese always
    // "en_{name}"; any other value the form of the device's language.
    static brask::String* ConvertToLocalizeSpriteName(brask::String* sName, bool isFullLocalize);
    // The colour of a card element; white for any other value.
    static KestoEngine::Color GetElementColor(eChElement element);

    // ---- Time texts
    // Empty when the span is 0 s or less; "{h}h" with the whole hours (days included), "+" after
    // it when minutes or seconds remain; below an hour "mm:ss".
    static brask::String* ConvertToCoolTimeStr(System::TimeSpan tm);
    // "hh:mm:ss" of the hour, minute and second components (days are not shown).
    static brask::String* ConvertToCoolTimeStr2(System::TimeSpan tm);
    // A span of `sec` seconds through the colon form when `isColonType`, else the hour form.
    static brask::String* ConvertToCoolTimeStr(int32_t sec, bool isColonType);
    // Empty when `mins` < 0; else the text of `strDB` formatted with the days, hours and minutes
    // of a span of `mins` minutes.
    static brask::String* ConvertToRemainTime(brask::String* strDB, int32_t mins);
    // The time left until `endTime` in its largest whole unit: the day text with the days, else
    // the hour text with the hours, else the minute text with the minutes (0 once past).
    static brask::String* ConvertToRemainTime(System::DateTime endTime, brask::String* day_txt_id,
                                              brask::String* hour_txt_id, brask::String* min_txt_id);
    // The unit that text shows for `endTime` (0 days, 1 hours, 2 minutes) and its number.
    static int32_t RemainTimeUnit(System::DateTime endTime, int32_t& number);
    // That text for a unit and number `RemainTimeUnit` gave.
    static brask::String* FormatRemainTime(int32_t unit, int32_t number, brask::String* day_txt_id,
                                           brask::String* hour_txt_id, brask::String* min_txt_id);
    // "00:00:00" for a negative span; the day text with the days when a day or more remains;
    // else "hh:mm:ss".
    static brask::String* ConvertToRemainTimeBuff(System::TimeSpan RemainTime, brask::String* day_txt_id);
    // The slider shows the share of `totalSec` left until `endTime` (`bReverse`) or the share gone,
    // clamped to [0, 1]. A `totalSec` of 0 leaves the slider unchanged.
    static void SetRemainTime(zunda::UISlider* slider, System::DateTime endTime, uint32_t totalSec, bool bReverse);
    // The remaining time with the text keys of a screen.
    static brask::String* ConvertToRemainTimeForMatch(System::DateTime endTime);
    static brask::String* ConvertToRemainTimeForFreeGacha(System::DateTime endTime);
    static brask::String* ConvertToRemainTimeForReset(System::DateTime endTime);
    static brask::String* ConvertToRemainTimeForTransferHold(System::DateTime endTime);
    static brask::String* ConvertToRemainTimeForPVPReset(System::DateTime endTime);
    static brask::String* ConvertToRemainTimeForMail(System::DateTime endTime);

    // ---- Placement and widgets
    // Puts `tr` under the first active UIAnchor at (0, 0, -depth) with unit scale; nothing when
    // no anchor is active.
    static void AttachZundaAnchor(KestoEngine::Transform* tr, float depth);
    // A new child `name` of `parent` on `layer` with its own UIPanel, at the parent's origin with
    // unit scale: the holder of what a manager puts on screen.
    static KestoEngine::GameObject* AddPanelChild(KestoEngine::Transform* parent, const char* name, int32_t layer);
    // The centre of the first of `nCount` items of width `fWidth` and gap `fSpace` laid out
    // centred on `CenterPosition`; 0 for no item.
    static float GetFirstPositionByCenterAlign(float CenterPosition, float fWidth, int32_t nCount, float fSpace);
    // The fill of a sliced bar (the sprite of `Parent`'s child "Foreground"): never below its two
    // end caps, base + (1 - base) × value / max with base = (left + right border) / full size,
    // clamped to [0, 1]. Without that sprite the bar has no caps; a share that is no number
    // (a zero size or maximum) counts as 0.
    static float GetSlicedProgressBarValue(KestoEngine::Transform* Parent, float fFullGageSize, float fValue,
                                           float fMaxValue);
    // The smallest local z among the children, never more than 0.
    static float GetObjectChildDepth(KestoEngine::Transform* Parent);
    // |min y + max y| × Rate / ItemSize, truncated (saturated to the int range; 0 when no number).
    static int32_t GetDragPanelIndex(KestoEngine::Bounds bounds, float Rate, float ItemSize);
    // Activates the children named exactly `childNameForActivate` and deactivates the others, in
    // name order (Util.GetAlphaOrderChilds); the first activated one, or null.
    static KestoEngine::Transform* ActivateChildWithName(KestoEngine::Transform* parent,
                                                         brask::String* childNameForActivate);
    // A background hanging from its top edge down to `gap` below the label's text: its local y
    // scale becomes its local y - the label's bounds' minimum y + `gap`.
    static void ResizeTextBoxBg(zunda::UISprite* bg, zunda::UILabel* label, float gap);
    // `bottomTrans`'s local y becomes the minimum y of `topTrans`'s bounds - `gap`.
    static void RepositionObj(KestoEngine::Transform* topTrans, KestoEngine::Transform* bottomTrans, float gap);
    // Moves `objTrans` vertically so that the centre of its bounds lies at `targetY`.
    static void RepositionObjCenterY(KestoEngine::Transform* objTrans, float targetY);
    // `movObjTrans`'s local y becomes the centre y of `criteriaObjTrans`'s bounds + `diffY`.
    static void RepositionObjCenterY(KestoEngine::Transform* criteriaObjTrans, KestoEngine::Transform* movObjTrans,
                                     float diffY);

    // ---- Game figures
    // `crystalCnt` / 10 rounded up.
    static uint32_t GetDimensionStoneCnt(uint32_t crystalCnt);
    // The label reads "+" and the dimension-stone count.
    static void SetDimensionStoneCnt(uint32_t crystalCnt, zunda::UILabel* label);

    // ---- Store texts
    // A crystal product's store price with its currency symbol; while the store has not loaded it
    // (or for no row), the text of "ui_inapp_block_purchase_title" when purchases are restricted on
    // the device, else of "ui_inapp_break_purchase_title".
    static brask::String* GetPriceText(crystal* product);
    // The store platform's billing-currency balance: hidden (no platform here shows one); the label
    // keeps its text.
    static void SetBalance(KestoEngine::GameObject* balanceObj, zunda::UILabel* label);
    // The card's POW + TEC + PHY + SPD with every bonus; 0 for no card.
    static int32_t GetCardCapacity(InvenCard* card);
};
} // namespace game
