#pragma once
// KestoEngine.UI.CanvasListPool: pooled List<Canvas> for the UI package's temporary canvas lists.
// Every Get is paired with one Release on each path that returns normally; a released list comes
// back empty.
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/ObjectPool.h"

namespace KestoEngine::UI
{
class CanvasListPool : public brask::Object
{
    BRASK_CLASS(CanvasListPool, brask::Object)
public:
    using List = System::Collections::Generic::List<brask::Ref<Canvas>>;
    using Pool = ObjectPool<List>;

    static List* Get();
    static void Release(List* toRelease);
    // The pool, made on first use.
    static Pool* GetPool();
    // Forgets the pool and its lists (tests).
    static void ResetForTests();

private:
    static void ClearList(brask::Ref<List> list);
    static brask::StaticRef<Pool> s_CanvasListPool;
};
} // namespace KestoEngine::UI
