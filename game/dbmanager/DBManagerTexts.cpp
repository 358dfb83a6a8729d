// Texts by id and the word filter of the data-table manager.
#include <algorithm>
#include <string_view>
#include <vector>

#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
using Units = std::vector<uint16_t>;

Units UnitsOf(const brask::String* s)
{
    return Units(s->Chars(), s->Chars() + s->Length());
}

// The first position from which `text` holds `word` without regard to letter case; -1 for none.
int32_t IndexOfFolded(const Units& text, const Units& word)
{
    if (word.size() > text.size())
        return -1;
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
    {
        size_t i = 0;
        while (i < word.size() && Util::FoldCase(text[at + i]) == Util::FoldCase(word[i]))
            ++i;
        if (i == word.size())
            return static_cast<int32_t>(at);
    }
    return -1;
}

// Every occurrence of `part` (exact units, left to right, not overlapping) replaced by `with`.
Units ReplaceOrdinal(const Units& text, const Units& part, const Units& with)
{
    Units out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size())
    {
        if (at + part.size() <= text.size() && std::equal(part.begin(), part.end(), text.begin() + at))
        {
            out.insert(out.end(), with.begin(), with.end());
            at += part.size();
        }
        else
            out.push_back(text[at++]);
    }
    return out;
}

// Whether the row's word is tried for this check: sort 3 (contents only) is skipped for titles and
// sort 2 (titles only) for contents. An empty word, or one made only of "*", is never tried: it
// would match every text, or match again the "***" that replaced it, and the masking would not
// end.
bool Applies(Prohibit* row, bool title, bool contents)
{
    if (title && row->get_Prohibit_sort() == 3)
        return false;
    if (contents && row->get_Prohibit_sort() == 2)
        return false;
    brask::String* word = row->get_Prohibit_Word();
    if (word == nullptr || word->Length() == 0)
        return false;
    for (int32_t i = 0; i < word->Length(); ++i)
        if (word->Chars()[i] != u'*')
            return true;
    return false;
}

void RequireText(brask::String* str)
{
    if (str == nullptr)
        brask::RaiseNullReference();
}
} // namespace

brask::String* DBManager::GetText(Symbol* id_sym)
{
    MakeFields();
    return TableHolders::GetText(id_sym);
}

brask::String* DBManager::GetText(brask::String* id)
{
    MakeFields();
    return TableHolders::GetText(id);
}

brask::String* DBManager::GetText(int32_t id_hash)
{
    MakeFields();
    return TableHolders::GetText(id_hash);
}

bool DBManager::IsProhibited(brask::String* str, bool title, bool contents)
{
    MakeFields();
    RequireText(str);
    const Units text = UnitsOf(str);
    for (int32_t i = 0; i < m_ProhibitList->get_Count(); ++i)
    {
        Prohibit* row = m_ProhibitList->get_Item(i);
        if (Applies(row, title, contents) && IndexOfFolded(text, UnitsOf(row->get_Prohibit_Word())) >= 0)
            return true;
    }
    return false;
}

brask::String* DBManager::RemoveProhibited(brask::String* str, bool title, bool contents)
{
    MakeFields();
    RequireText(str);
    static const Units kClean = [] {
        const std::string_view clean = CLEAN_WORD;
        return Units(clean.begin(), clean.end());
    }();
    Units text = UnitsOf(str);
    bool changed = false;
    for (int32_t i = 0; i < m_ProhibitList->get_Count(); ++i)
    {
        Prohibit* row = m_ProhibitList->get_Item(i);
        if (!Applies(row, title, contents))
            continue;
        const Units word = UnitsOf(row->get_Prohibit_Word());
        // Each pass masks every occurrence in the letter case found first; the word has a letter
        // other than "*", so each pass removes letters and the loop ends.
        for (int32_t at = IndexOfFolded(text, word); at >= 0; at = IndexOfFolded(text, word))
        {
            const Units typed(text.begin() + at, text.begin() + at + static_cast<int32_t>(word.size()));
            text = ReplaceOrdinal(text, typed, kClean);
            changed = true;
        }
    }
    return changed ? brask::String::NewUTF16(text.data(), static_cast<int32_t>(text.size())) : str;
}
} // namespace game
