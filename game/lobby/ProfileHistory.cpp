/*
 * Turns a profile's history records into pages of titled, dated rows. SetHistory copies the
 * records, works out the last page and draws the first one; the page buttons then only move
 * m_nCurPage within its bounds and call UpdateHistoryPage again. That method hands each row either
 * a record or a blank. A row builds its title from the record's kind and value through the design
 * tables, and a failed lookup gives an empty title.
 */
#include "game/lobby/ProfileHistory.h"

#include <algorithm>
#include <string>

#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
brask::String* HistoryStr(const std::string& text)
{
    return brask::String::New(text);
}

std::string HistoryText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(HistoryStr(key)))->ToUTF8();
}

std::string Utf8(brask::String* text)
{
    // A null string becomes empty text, so a missing name leaves a gap in a title instead of a
    // null dereference.
    return text != nullptr ? text->ToUTF8() : std::string();
}

void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// The name of the match of an id, empty when the design data has none.
bool MatchName(int64_t id, std::string& name)
{
    // Checked before the narrowing cast: 4294967297 would otherwise turn into 1 and name an
    // unrelated match.
    if (id < INT32_MIN || id > INT32_MAX)
        return false;
    DBManager* db = DBManager::get_Instance();
    Match* match = db != nullptr ? db->GetGameMatch(static_cast<int32_t>(id)) : nullptr;
    if (match == nullptr)
        return false;
    name = Utf8(db->GetText(match->get_match_na_id_Symbol()));
    return true;
}

// The "Enable" or the "Disable" look of a page button.
void ShowEnabled(zunda::UIButtonMessage* button, bool enabled)
{
    if (!brask::IsAlive(button))
        return;
    // Index 0 is the look for an enabled button and index 1 for a disabled one. With enabled
    // false, the first child gets false == true and is hidden, the second gets false == false and
    // is shown. A child the layout lacks is skipped.
    const char* looks[] = {"Enable", "Disable"};
    for (int i = 0; i < 2; ++i)
        if (brask::Ref<KestoEngine::Transform> look = button->get_transform()->Find(HistoryStr(looks[i]));
            look != nullptr)
            brask::Ref<KestoEngine::GameObject>(look->get_gameObject())->SetActive(enabled == (i == 0));
    // A page button with no page that way shows its dimmed look and takes no touch.
    if (brask::Ref<KestoEngine::Collider> touch =
            brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->GetComponent<KestoEngine::Collider>();
        touch != nullptr)
        touch->set_enabled(enabled);
}
} // namespace

void ProfileHistoryItem::SetHistoryItem(uint16_t type, int64_t value, int32_t date)
{
    SetText(LabelTitle.Get(), GetHistoryTitle(type, value));
    SetText(LabelDate.Get(), Util::GetDateByInt(date, HistoryStr("/")));
}

void ProfileHistoryItem::SetNoHistoryItem()
{
    SetText(LabelTitle.Get(), brask::String::Empty());
    SetText(LabelDate.Get(), brask::String::Empty());
}

brask::String* ProfileHistoryItem::GetHistoryTitle(uint16_t type, int64_t value)
{
    // The meaning of value depends on the kind: a character id for CARD, a match id for the raid
    // and special match kinds.
    switch (static_cast<eHISTORY>(type))
    {
        case eHISTORY::CARD:
        {
            // The range test keeps a 64-bit value from being cut down to some other character's
            // id; out of range counts as not found.
            Character* row = value >= INT32_MIN && value <= INT32_MAX
                                 ? TableHolders::GetCharacter(static_cast<int32_t>(value))
                                 : nullptr;
            if (row == nullptr)
                return brask::String::Empty();
            // These locals fill the "history_card" format by position: rarity, name, evolution
            // step.
            const std::string rarity = Utf8(GetCardValueName(row->get_Ch_Value()));
            const std::string name = Utf8(TableHolders::GetText(row->get_Ch_Name_ID_Symbol()));
            const std::string step = Utf8(GetEvolutionCardStepString(row->GetCurEvolStep(true)));
            return HistoryStr(FormatValues(HistoryText("history_card"), rarity, name, step));
        }
        case eHISTORY::RAID_LV50:
        case eHISTORY::RAID_LV100:
        case eHISTORY::RAID_LV150:
        {
            std::string name;
            if (!MatchName(value, name))
                return brask::String::Empty();
            // The three raid kinds share this branch, so type still tells them apart: 2 gives 50,
            // 4 gives 100 and the remaining 5 gives 150. A new raid kind added to the cases above
            // would need its own level here.
            const int32_t level = type == 2 ? 50 : type == 4 ? 100 : 150;
            return HistoryStr(FormatValues(HistoryText("history_raid"), name, level));
        }
        case eHISTORY::SMATCH:
        {
            std::string name;
            if (!MatchName(value, name))
                return brask::String::Empty();
            return HistoryStr(FormatValues(HistoryText("history_smatch"), name));
        }
        default: return brask::String::Empty();
    }
}

brask::String* ProfileHistoryItem::GetCardValueName(int32_t CardValue)
{
    // The number becomes part of the text key, so the bounds keep keys such as "card_rare4" from
    // being looked up.
    if (CardValue < 5 || CardValue > 7)
        return brask::String::Empty();
    return HistoryStr(HistoryText(("card_rare" + std::to_string(CardValue)).c_str()));
}

brask::String* ProfileHistoryItem::GetEvolutionCardStepString(int32_t nStep)
{
    static constexpr const char* kSteps[] = {"history_normal", "history_arousal", "history_finality_arousal"};
    // Guards the index into kSteps; the bounds must follow the length of that array.
    if (nStep < 0 || nStep > 2)
        return brask::String::Empty();
    return HistoryStr(HistoryText(kSteps[nStep]));
}

void ProfileHistory::Start()
{
    SetText(LabelTitle.Get(), HistoryStr(HistoryText("history_main_title")));
}

void ProfileHistory::SetHistory(const BasicHistory* ProfileHistory, size_t count)
{
    // The page label is found by child name on each call, replacing whatever the field held. If
    // the child is missing the field becomes null and SetText passes over it.
    brask::Ref<KestoEngine::Transform> page = get_transform()->Find(HistoryStr("LabelPage"));
    LabelPage = page != nullptr
                    ? brask::Ref<KestoEngine::GameObject>(page->get_gameObject())->GetComponent<zunda::UILabel>()
                    : nullptr;
    // A null pointer counts as no records, and the cap keeps the copy below within m_History.
    m_nHistoryCount = static_cast<int32_t>(ProfileHistory != nullptr ? std::min(count, kMaxHistory) : 0);
    // The rows are redrawn on later clicks, so the records are kept here rather than read from the
    // caller's memory again.
    std::copy_n(ProfileHistory, m_nHistoryCount, m_History);
    m_nValidDataLengh = static_cast<int32_t>(std::count_if(
        m_History, m_History + m_nHistoryCount, [](const BasicHistory& h) { return h.type != 0 && h.value != 0; }));
    m_nCurPage = 0;
    // This is the index of the last page, not a number of pages. 11 records give 10 / 5 = 2, shown
    // as "1/3", and 5 records give 4 / 5 = 0. With none, -1 / 5 truncates to 0, leaving one blank
    // page "1/1".
    m_nTotalPage = (m_nValidDataLengh - 1) / c_nMaxCountPage;
    UpdateHistoryPage();
}

void ProfileHistory::LeftBtnClick()
{
    // Stops at the first page, so a click there just redraws it.
    m_nCurPage = std::max(m_nCurPage - 1, 0);
    UpdateHistoryPage();
}

void ProfileHistory::RightBtnClick()
{
    // m_nTotalPage is itself a valid page index, hence no minus one.
    m_nCurPage = std::min(m_nCurPage + 1, m_nTotalPage);
    UpdateHistoryPage();
}

void ProfileHistory::UpdateHistoryPage()
{
    for (int32_t i = 0; i < c_nMaxCountPage; ++i)
    {
        // The row array comes from the layout and may be absent or shorter than a page; such
        // positions are skipped.
        ProfileHistoryItem* item = ar_HistoryItem != nullptr && static_cast<uintptr_t>(i) < ar_HistoryItem->Length()
                                       ? (*ar_HistoryItem)[i].Get()
                                       : nullptr;
        if (!brask::IsAlive(item))
            continue;
        // Position in the whole list: row 3 of page index 2 is 2 * 5 + 3 = 13. The test below also
        // keeps it inside m_History, since the valid count never exceeds the copied count.
        const int32_t c = m_nCurPage * c_nMaxCountPage + i;
        if (c < m_nValidDataLengh)
            item->SetHistoryItem(m_History[c].type, m_History[c].value, m_History[c].date);
        else
            item->SetNoHistoryItem();
    }
    // Both numbers are stored from 0 and shown from 1.
    SetText(LabelPage.Get(), HistoryStr(std::to_string(m_nCurPage + 1) + "/" + std::to_string(m_nTotalPage + 1)));
    // With a single page both tests fail and both buttons are dimmed.
    ShowEnabled(BtnLeft.Get(), m_nCurPage != 0);
    ShowEnabled(BtnRight.Get(), m_nCurPage != m_nTotalPage);
}

void ProfileHistoryItem::Register(brask::ClassBuilder<ProfileHistoryItem>& c)
{
    using Self = ProfileHistoryItem;
    c.Name("", "ProfileHistoryItem")
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("LabelDate", &Self::LabelDate)
        .Method("SetNoHistoryItem", &Self::SetNoHistoryItem);
}

void ProfileHistory::Register(brask::ClassBuilder<ProfileHistory>& c)
{
    using Self = ProfileHistory;
    c.Name("", "ProfileHistory")
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("LabelPage", &Self::LabelPage)
        .Field("BtnLeft", &Self::BtnLeft)
        .Field("BtnRight", &Self::BtnRight)
        .Field("ar_HistoryItem", &Self::ar_HistoryItem)
        .Field("m_nCurPage", &Self::m_nCurPage)
        .Field("m_nTotalPage", &Self::m_nTotalPage)
        .Field("m_nValidDataLengh", &Self::m_nValidDataLengh)
        .Method("Start", &Self::Start)
        .Method("LeftBtnClick", &Self::LeftBtnClick)
        .Method("RightBtnClick", &Self::RightBtnClick)
        .Method("UpdateHistoryPage", &Self::UpdateHistoryPage);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterProfileHistoryClasses()
{
    brask::ClassOf<ProfileHistoryItem>();
    brask::ClassOf<ProfileHistory>();
}
} // namespace game
