#pragma once
// The game menus behind the lobby's content buttons: a menu decides what a tap on its tile starts and
// answers true when the content opened (the content buttons then close). The base refuses; the
// normal menu opens the normal list at once, the special menu asks the server first (its reply
// opens the list), the colosseum menu asks and opens at once. The league menu is still a least
// form that opens its list at once.
#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class Chapter;
class GameList;

class GameMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameMenu, KestoEngine::ZedaDurerurod)
public:
    // True when the content opened (or opens when the server answers); the base refuses.
    virtual bool SetGameMenu(Chapter* ChapterData) { return false; }

    // The GameList on the child of the lobby's gameList named after the content ("NORMAL",
    // "SPECIAL", ...); null without a lobby or such a child.
    static GameList* GetGameList(eCONTENT eType);

protected:
    // The least menus' step: the lobby opens the content's list at once.
    bool OpenListAtOnce(Chapter* ChapterData);
    virtual eCONTENT Content() { return eCONTENT::NOTHING; }
    virtual eCHAPTER ChapterKind() { return eCHAPTER::NOTHING; }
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

class GameMenuPVP : public GameMenu
{
    BRASK_CLASS(GameMenuPVP, GameMenu)
public:
    bool SetGameMenu(Chapter* ChapterData) override { return OpenListAtOnce(ChapterData); }

protected:
    eCONTENT Content() override { return eCONTENT::PVP; }
    eCHAPTER ChapterKind() override { return eCHAPTER::LEAGUE; }
};
} // namespace game
