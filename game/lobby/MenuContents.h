#pragma once
// MenuContents: the row of game-content buttons on the lobby's battle page. It builds its four
// buttons (normal, special, colosseum, league) on its first opening, refreshes their level locks on
// every later one, slides in and out, and is on the back-button list while open. A press opens the
// content's game list through its game menu.
#include <cstdint>

#include "game/core/Chapter.h" // eCONTENT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIDraggablePanel;
}

namespace game
{
class MenuContents : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuContents, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    static constexpr float c_fStartPosX = -336.0f;
    static constexpr float c_fContentSize = 224.0f;
    // The buttons' local y.
    static constexpr float c_fPosY = -30.0f;

    brask::Ref<KestoEngine::GameObject> contentPrefab;
    brask::Ref<zunda::UIDraggablePanel> dragPanel;
    // In content order; null until the first init (not kept in the scene file).
    brask::Ref<ObjectList> contentButtons;

    void init();
    static bool IsCreateContent(eCONTENT eContent);
    static bool IsOpenContent(eCONTENT eContent);
    void setOpen();
    void setClose();
    void open(bool flag);
    void onButtonPress_0(KestoEngine::GameObject* BtnObject) { OnButtonPress(BtnObject); }
    void onButtonPress_1(KestoEngine::GameObject* BtnObject) { OnButtonPress(BtnObject); }
    void onButtonPress_2(KestoEngine::GameObject* BtnObject) { OnButtonPress(BtnObject); }
    void onButtonPress_3(KestoEngine::GameObject* BtnObject) { OnButtonPress(BtnObject); }
    void AppBackButtonClick();

private:
    void OnButtonPress(KestoEngine::GameObject* BtnObject);
};
} // namespace game
