#pragma once
// The game menus behind the lobby's content buttons: a menu decides what a tap on its tile starts and
// answers true when the content opened (the content buttons then close). The base refuses; the
// normal menu opens the normal list at once, the special and all-star menus ask the server first
// (the reply opens the list), the colosseum menu asks and opens at once, the league menu asks for
// the league only with a full league line-up and otherwise offers the formation screen, and the
// story menu opens nothing.
#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class Chapter;
class GameList;
class SubScene;
class TeamFormation;

class GameMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameMenu, KestoEngine::ZedaDurerurod)
public:
    // True when the content opened (or opens when the server answers); the base refuses.
    virtual bool SetGameMenu(Chapter* ChapterData) { return false; }

    // The GameList on the child of the lobby's gameList named after the content ("NORMAL",
    // "SPECIAL", ...); null without a lobby or such a child.
    static GameList* GetGameList(eCONTENT eType);
};

// Opens the normal list at once, on its chapter list or on the given chapter.
class GameMenuNORMAL : public GameMenu
{
    BRASK_CLASS(GameMenuNORMAL, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override;
};

// Asks for the special matches; the reply opens the special list (or refreshes an open one).
class GameMenuSPECIAL : public GameMenu
{
    BRASK_CLASS(GameMenuSPECIAL, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override;
};

// Asks for the colosseum's information with the colosseum list as its receiver, and opens the
// list at once.
class GameMenuCOLOSSEUM : public GameMenu
{
    BRASK_CLASS(GameMenuCOLOSSEUM, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override;
};

// Asks for the all-star rooms; the reply opens the all-star list (or refreshes an open one).
class GameMenuALLSTAR : public GameMenu
{
    BRASK_CLASS(GameMenuALLSTAR, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override;
};

// Reports success and opens nothing.
class GameMenuSTORY : public GameMenu
{
    BRASK_CLASS(GameMenuSTORY, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override { return true; }
};

// Asks for the league with the league list as receiver when the league line-up is complete;
// otherwise shows the league entry notice, whose yes opens the formation screen on that line-up.
class GameMenuPVP : public GameMenu
{
    BRASK_CLASS(GameMenuPVP, GameMenu)
public:
    // The cards a league line-up holds over all its lines.
    static constexpr int32_t c_PVPTeamCards = 11;

    bool SetGameMenu(Chapter* ChapterData) override;
    void OKOpenCardManage();
    void CompleteLoadCardManage(SubScene* SubSceneMono);
    // A card in the first slot of the league line and exactly eleven cards over all lines.
    static bool IsPVPTeamReady(const TeamFormation* team);
};
} // namespace game
