#pragma once
// MenuFriendList: a lobby panel that slides in from the left with a grid of friend rows. It moves
// only itself: the panel's slide, the reset of its scroll area, the grid's layout and the rows'
// staggered entrance; what fills the grid is not its part. Its open and close are bound to
// events of its object.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class MenuFriendList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuFriendList, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> listPanel;
    brask::Ref<KestoEngine::GameObject> grid;
    KestoEngine::Vector3 listPanelPosition;

    // The panel off screen at x -965, y 0; the list's position remembered.
    void Start();
    // Opens from a clean state: the list back at its place, scrolled back and hidden.
    void setOpen();
    void setClose();
    void open(bool flag);
    void AfterOpen(zunda::UITweener* tw);
    void RefreshTweens();
};
} // namespace game
