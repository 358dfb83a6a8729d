#pragma once
// KestoEngine.UI.ComponentListPool: pooled List<Component> for the UI package's temporary component
// lists. Every Get is paired with one Release on each path that returns normally; a released list
// comes back empty.
#include "scripting-api/canvas/ObjectPool.h"
#include "scripting-api/gameobjects/Component.h"

namespace KestoEngine::UI
{
class ComponentListPool : public brask::Object
{
    BRASK_CLASS(ComponentListPool, brask::Object)
public:
    using List = System::Collections::Generic::List<brask::Ref<Component>>;
    using Pool = ObjectPool<List>;

    static List* Get();
    static void Release(List* toRelease);
    // The pool, made on first use.
    static Pool* GetPool();
    // Forgets the pool and its lists (tests).
    static void ResetForTests();

private:
    static void ClearList(brask::Ref<List> list);
    static brask::StaticRef<Pool> s_ComponentListPool;
};
} // namespace KestoEngine::UI
