#pragma once
// MainBackground: the lobby's dragged strip of page backgrounds. A finished drag settles on the
// nearest page (a drag of 100 units or more always leaves the page it started from) and becomes a
// page change of the controller; while the strip springs to a page it is locked (its draggable
// panel disabled) and a cover swallows touches.
#include <cstdint>
#include <functional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIGrid;
}

namespace game
{
class SubScene;
// What a page change hands to the manage page's sub-scene load (may be empty).
using PageLoadComplete = std::function<void(SubScene*)>;

class MainBackground : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainBackground, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    // The drag distance that always turns the page.
    static constexpr float c_BaseDistForMove = 100.0f;

    brask::Ref<zunda::UIGrid> m_Grid;
    // By page number; each named after its page number.
    brask::Ref<ObjectList> m_ContentObjs;
    brask::Ref<KestoEngine::GameObject> m_ScreenCoverObj;
    int32_t page;
    bool m_IsLock;

    void Ctor() { page = 1; }
    bool get_isLock() { return m_IsLock; }
    void set_isLock(bool value);
    void Start();
    void setPage(int32_t _page, bool bSpring);
    void OnDragFinished();
    // The switch every page change goes through; false (and nothing done) for the page shown.
    bool OnAfterChangePage(int32_t _page, const PageLoadComplete& _SubSceneLoadCompleteFunc = {});
    void OnSpringFinished();
    // The end of the drag's settling spring.
    void OnAdjustFinished(KestoEngine::GameObject* settled) { OnSpringFinished(); }

private:
    KestoEngine::GameObject* ContentOf(int32_t _page);
};
} // namespace game
