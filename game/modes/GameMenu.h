#pragma once
// The game menus behind the lobby's content buttons, in their least form: a menu opens its
// content's game list on the lobby and answers true (the content buttons then close). The match
// buttons under a content button are reset each time the row opens (recorded in GameList::Calls()).
#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class Chapter;

class GameMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameMenu, KestoEngine::ZedaDurerurod)
public:
    // True when the content's list was opened and the content buttons should close.
    virtual bool SetGameMenu(Chapter* ChapterData);

protected:
    virtual eCONTENT Content() { return eCONTENT::NOTHING; }
    virtual eCHAPTER ChapterKind() { return eCHAPTER::NOTHING; }
};

class GameMenuNORMAL : public GameMenu
{
    BRASK_CLASS(GameMenuNORMAL, GameMenu)
protected:
    eCONTENT Content() override { return eCONTENT::NORMAL; }
    eCHAPTER ChapterKind() override { return eCHAPTER::NORMAL; }
};

class GameMenuSPECIAL : public GameMenu
{
    BRASK_CLASS(GameMenuSPECIAL, GameMenu)
protected:
    eCONTENT Content() override { return eCONTENT::SPECIAL; }
    eCHAPTER ChapterKind() override { return eCHAPTER::SPECIAL; }
};

class GameMenuCOLOSSEUM : public GameMenu
{
    BRASK_CLASS(GameMenuCOLOSSEUM, GameMenu)
protected:
    eCONTENT Content() override { return eCONTENT::COLOSSEUM; }
    eCHAPTER ChapterKind() override { return eCHAPTER::COLOSSEUM; }
};

class GameMenuPVP : public GameMenu
{
    BRASK_CLASS(GameMenuPVP, GameMenu)
protected:
    eCONTENT Content() override { return eCONTENT::PVP; }
    eCHAPTER ChapterKind() override { return eCHAPTER::LEAGUE; }
};

class MatchButtonInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchButtonInfo, KestoEngine::ZedaDurerurod)
public:
    virtual void Reset();
};
} // namespace game
