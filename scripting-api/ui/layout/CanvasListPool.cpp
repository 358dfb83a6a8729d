/*
 * Lends out canvas lists from one static pool that is built on first use. Get and Release both go
 * through GetPool, so neither needs prior set-up.
 */
#include "scripting-api/ui/layout/CanvasListPool.h"

namespace KestoEngine::UI
{
brask::StaticRef<CanvasListPool::Pool> CanvasListPool::s_CanvasListPool;

// Empties a list while keeping the object itself for reuse; GetPool hands this to the pool as a
// callback.
void CanvasListPool::ClearList(brask::Ref<List> list)
{
    list->Clear();
}

CanvasListPool::Pool* CanvasListPool::GetPool()
{
    if (s_CanvasListPool.Get() == nullptr)
    {
        // Found by name and argument count, so the string must stay equal to the one given in
        // Register.
        BraskMethod* clear = brask_class_get_method_from_name(StaticClass(), "<s_CanvasListPool>m__Clear", 1);
        s_CanvasListPool = Pool::New(nullptr, Pool::Callback::Create(nullptr, clear));
    }
    return s_CanvasListPool.Get();
}

CanvasListPool::List* CanvasListPool::Get()
{
    return GetPool()->Get();
}

void CanvasListPool::Release(List* toRelease)
{
    GetPool()->Release(toRelease);
}

void CanvasListPool::ResetForTests()
{
    // The next Get or Release builds a new pool.
    s_CanvasListPool = nullptr;
}

void CanvasListPool::Register(brask::ClassBuilder<CanvasListPool>& c)
{
    c.Name("KestoEngine.UI", "CanvasListPool", brask::kUIImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .StaticField<brask::Ref<Pool>>("s_CanvasListPool", &s_CanvasListPool,
                                       BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("Get", &CanvasListPool::Get)
        .Method("Release", &CanvasListPool::Release)
        .Method("<s_CanvasListPool>m__Clear", &CanvasListPool::ClearList);
}
BRASK_REGISTER_AT_STARTUP(CanvasListPool)
} // namespace KestoEngine::UI
