/*
 * Lends out reusable component lists from one shared static pool and describes the class to the
 * scripting runtime. Get and Release both go through GetPool, which builds the pool on the first
 * call. The pool is handed ClearList as a callback.
 */
#include "scripting-api/ui/layout/ComponentListPool.h"

namespace KestoEngine::UI
{
brask::StaticRef<ComponentListPool::Pool> ComponentListPool::s_ComponentListPool;

void ComponentListPool::ClearList(brask::Ref<List> list)
{
    list->Clear();
}

ComponentListPool::Pool* ComponentListPool::GetPool()
{
    if (s_ComponentListPool.Get() == nullptr)
    {
        // Looked up by name with one parameter, so this string must stay the same as the one
        // Register gives ClearList.
        BraskMethod* clear = brask_class_get_method_from_name(StaticClass(), "<s_ComponentListPool>m__Clear", 1);
        s_ComponentListPool = Pool::New(nullptr, Pool::Callback::Create(nullptr, clear));
    }
    return s_ComponentListPool.Get();
}

ComponentListPool::List* ComponentListPool::Get()
{
    return GetPool()->Get();
}

void ComponentListPool::Release(List* toRelease)
{
    GetPool()->Release(toRelease);
}

void ComponentListPool::ResetForTests()
{
    // The next GetPool call then builds a new pool.
    s_ComponentListPool = nullptr;
}

void ComponentListPool::Register(brask::ClassBuilder<ComponentListPool>& c)
{
    c.Name("KestoEngine.UI", "ComponentListPool", brask::kUIImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .StaticField<brask::Ref<Pool>>("s_ComponentListPool", &s_ComponentListPool,
                                       BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("Get", &ComponentListPool::Get)
        .Method("Release", &ComponentListPool::Release)
        .Method("<s_ComponentListPool>m__Clear", &ComponentListPool::ClearList);
}
BRASK_REGISTER_AT_STARTUP(ComponentListPool)
} // namespace KestoEngine::UI
