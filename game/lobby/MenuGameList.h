#pragma once
// MenuGameList: a sliding list panel of the lobby's battle page. It slides in along its own tween
// and, once in, shows its clipped list and lets the rows slide in one after another; sliding out
// closes the grid's expansion at once.
#include "game/core/Chapter.h" // eCONTENT
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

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
class Chapter;

// The content kinds of a list panel.
enum class GameContentType : int32_t
{
    normal = 0,
    special = 1,
    story = 2,
    league = 3,
};

class MenuGameList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuGameList, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    brask::Ref<KestoEngine::GameObject> mainImage;
    brask::Ref<KestoEngine::GameObject> titleBg;
    brask::Ref<KestoEngine::GameObject> name;
    brask::Ref<KestoEngine::GameObject> text;
    brask::Ref<KestoEngine::GameObject> listItemPrefab;
    brask::Ref<KestoEngine::GameObject> listPanel;
    brask::Ref<KestoEngine::GameObject> grid;
    GameContentType mGameType;
    brask::Ref<Chapter> mChapter;
    brask::Ref<ObjectList> mItemObjs;
    KestoEngine::Vector3 listPanelPosition;

    void Start();
    void setOpen();
    void setClose();
    void open(bool flag);
    void AfterOpen(zunda::UITweener* tw);
    void RefreshTweens();
};
} // namespace game

BRASK_ENUM(game::GameContentType)
