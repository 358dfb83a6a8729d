/*
 * Maps three lobby enumerations to string literals with one switch each, spelled as the members
 * are. The functions share no state and allocate nothing, so a result stays valid for the whole
 * run and must not be freed.
 */
#pragma once
// The member names of the lobby's enumerations, as its templates name their children by them.
#include "game/core/Chapter.h"
#include "game/player/MatchManager.h" // eNORMALMATCH

namespace game::lobbynames
{
inline const char* ContentName(eCONTENT content)
{
    switch (content)
    {
        case eCONTENT::NORMAL: return "NORMAL";
        case eCONTENT::SPECIAL: return "SPECIAL";
        case eCONTENT::COLOSSEUM: return "COLOSSEUM";
        case eCONTENT::PVP: return "PVP";
        case eCONTENT::ALLSTAR: return "ALLSTAR";
        case eCONTENT::MAX: return "MAX";
        // Takes in the NOTHING member as well as a number outside the listed cases, so a caller
        // gets a usable name and not null.
        default: return "NOTHING";
    }
}

inline const char* ChapterName(eCHAPTER chapter)
{
    switch (chapter)
    {
        case eCHAPTER::FREE: return "FREE";
        case eCHAPTER::NORMAL: return "NORMAL";
        case eCHAPTER::SPECIAL: return "SPECIAL";
        case eCHAPTER::ALLSTAR: return "ALLSTAR";
        case eCHAPTER::COLOSSEUM: return "COLOSSEUM";
        case eCHAPTER::LEAGUE: return "LEAGUE";
        case eCHAPTER::ARENA: return "ARENA";
        case eCHAPTER::MAX: return "MAX";
        default: return "NOTHING";
    }
}

inline const char* NormalMatchName(eNORMALMATCH state)
{
    switch (state)
    {
        case eNORMALMATCH::PROGRESS: return "PROGRESS";
        case eNORMALMATCH::COMPLETE: return "COMPLETE";
        case eNORMALMATCH::DISABLE: return "DISABLE";
        default: return "NOTHING";
    }
}
} // namespace game::lobbynames
