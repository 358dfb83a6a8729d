#pragma once
// The screens of other areas that the message boxes leave or close, as far as the boxes use
// them: each is there while its Instance is set (the screen sets it when it opens and clears it
// when it closes); their operations do nothing here and are overridden by the screens (and by
// tests' doubles until those screens exist).
namespace game
{
// A panel that comes out and goes back (the skin store, the line-up preview).
class ComeOutPanel
{
public:
    virtual ~ComeOutPanel() = default;
    bool IsOpen = false;
    virtual void setClose() { IsOpen = false; }
};

// The lobby's skin store.
class SkinStoreMain : public ComeOutPanel
{
};
struct SkinStoreMainExt
{
    // Closes the skin store if there is one and it is open.
    static void CloseSafe(SkinStoreMain* skinStore);
};

// The lobby's line-up preview.
class MainBattleTeamFormationView : public ComeOutPanel
{
};
struct MainBattleTeamFormationViewExt
{
    // Closes the line-up preview if there is one and it is open.
    static void setCloseSafe(MainBattleTeamFormationView* view);
};

// The card-management screen.
class CardManageMain
{
public:
    virtual ~CardManageMain() = default;
    static CardManageMain* get_Instance();
    static void set_Instance(CardManageMain* screen);
    // Leaves the screen.
    virtual void OnClickPrevSceneBtn() {}
};

// The gacha screen.
class GachaScenePanel
{
public:
    virtual ~GachaScenePanel() = default;
    static GachaScenePanel* get_Instance();
    static void set_Instance(GachaScenePanel* screen);
    virtual void OnClickPrevSceneBtn() {}
    virtual void OnUnload() {}
};

// The Vorn-stone screen.
class VornStoneManageMain
{
public:
    virtual ~VornStoneManageMain() = default;
    static VornStoneManageMain* get_Instance();
    static void set_Instance(VornStoneManageMain* screen);
    // Whether its object is active.
    virtual bool IsShown() { return false; }
    // Leaves the screen.
    virtual void OnClickPrevBtn() {}
};

// Forgets every screen above (tests start as a fresh process would).
void ResetNeighbourScreensForTests();
} // namespace game
