// The hand-written members of the scout and team-affection rows: the scout event's two lists of
// text lines and the answers' text ids.
#include "game/tables/PresentationRows.gen.h"

namespace game
{
namespace
{
// Line k (from 1) of `lines` as its text ("undefined" for an absent text id); null when the list
// holds fewer than k lines.
brask::String* LineAt(StEvent::SymbolList* lines, int32_t k)
{
    if (lines->get_Count() < k)
        return nullptr;
    return SymbolExt::GetStrSafe(lines->get_Item(k - 1));
}
} // namespace

StEvent::SymbolList* StEvent::get_ST_texts1()
{
    if (m_ST_texts1 == nullptr)
        m_ST_texts1 = SymbolList::New();
    return m_ST_texts1;
}

StEvent::SymbolList* StEvent::get_ST_texts2()
{
    if (m_ST_texts2 == nullptr)
        m_ST_texts2 = SymbolList::New();
    return m_ST_texts2;
}

// Every setter appends, whatever the value: a line given twice is held twice.
#define KESTO_SCOUT_LINE(N, LIST, K) \
    brask::String* StEvent::get_ST_text##N() \
    { \
        return LineAt(get_ST_texts##LIST(), K); \
    } \
    void StEvent::set_ST_text##N(brask::String* value) \
    { \
        get_ST_texts##LIST()->Add(columns::TextIdFrom(value)); \
    }
KESTO_SCOUT_LINE(1, 1, 1)
KESTO_SCOUT_LINE(2, 1, 2)
KESTO_SCOUT_LINE(3, 1, 3)
KESTO_SCOUT_LINE(4, 2, 1)
KESTO_SCOUT_LINE(5, 2, 2)
KESTO_SCOUT_LINE(6, 2, 3)
#undef KESTO_SCOUT_LINE

TaEvent::SymbolArray* TaEvent::get_ar_Ta_TextId_Symbols()
{
    if (m_ar_Ta_TextId_Symbols == nullptr)
        m_ar_Ta_TextId_Symbols = SymbolArray::New(3);
    return m_ar_Ta_TextId_Symbols;
}

#define KESTO_AFFECTION_ANSWER(N) \
    brask::String* TaEvent::get_Ta_A##N##_TextId() \
    { \
        return SymbolExt::GetStrSafe(get_Ta_A##N##_TextId_Symbol()); \
    } \
    void TaEvent::set_Ta_A##N##_TextId(brask::String* value) \
    { \
        set_Ta_A##N##_TextId_Symbol(columns::TextIdFrom(value)); \
    }
KESTO_AFFECTION_ANSWER(1)
KESTO_AFFECTION_ANSWER(2)
KESTO_AFFECTION_ANSWER(3)
#undef KESTO_AFFECTION_ANSWER
} // namespace game
