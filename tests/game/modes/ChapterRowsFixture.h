#pragma once
// Design rows the game-mode tests make for themselves: the chapters of one content and story mode
// and the match rows, answered through the match tables' lookups while installed.
#include <map>
#include <set>

#include "game/player/MatchTables.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"

namespace chapterrows
{
struct Registry
{
    brask::GCHandle chapters;
    std::map<int32_t, brask::GCHandle> matches;
    game::eCONTENT content = game::eCONTENT::NORMAL;
    game::eSTORYMODE mode = game::eSTORYMODE::NORMAL;
    // The story's closing chapters.
    std::set<int32_t> last;
};

inline Registry& Rows()
{
    static Registry rows;
    return rows;
}

inline game::MatchTables::ChapterList* List()
{
    return static_cast<game::MatchTables::ChapterList*>(Rows().chapters.Target());
}

inline game::MatchTables::ChapterList* ChaptersOf(game::eCONTENT content, game::eSTORYMODE mode)
{
    return content == Rows().content && mode == Rows().mode ? List() : nullptr;
}

inline game::Chapter* ChapterOf(int32_t id, game::eCONTENT content, game::eSTORYMODE mode)
{
    game::MatchTables::ChapterList* list = ChaptersOf(content, mode);
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        if (list->get_Item(i)->get_chapter_id() == id)
            return list->get_Item(i);
    return nullptr;
}

inline game::Match* MatchOf(int32_t id)
{
    auto it = Rows().matches.find(id);
    return it != Rows().matches.end() ? static_cast<game::Match*>(it->second.Target()) : nullptr;
}

inline bool IsLast(int32_t id)
{
    return Rows().last.count(id) != 0;
}

// A match row of `id` (of the class T), kept while installed.
template <class T = game::Match> T* AddMatch(int32_t id)
{
    T* match = T::New();
    match->set_match_id(id);
    Rows().matches[id] = brask::GCHandle(match);
    return match;
}

// Answers the lookups with `chapters` of `content` (and `mode`) and the match rows added.
inline void Install(game::eCONTENT content, game::MatchTables::ChapterList* chapters, std::set<int32_t> last = {},
                    game::eSTORYMODE mode = game::eSTORYMODE::NORMAL)
{
    Rows().content = content;
    Rows().mode = mode;
    Rows().chapters = brask::GCHandle(chapters);
    Rows().last = std::move(last);
    static const game::MatchTables::Lookups lookups{&MatchOf, &ChapterOf, nullptr, &ChaptersOf, &IsLast,
                                                    nullptr,  nullptr,    nullptr, nullptr,     nullptr};
    game::MatchTables::Install(&lookups);
}

inline void Uninstall()
{
    game::MatchTables::Install(nullptr);
    Rows() = Registry{};
}
} // namespace chapterrows
