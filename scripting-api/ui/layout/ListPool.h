#pragma once
// The UI package's pooled lists: ListPool<T> hands out empty List<T> and takes them back cleared,
// from an ObjectPool made on first use whose release action clears the list. The package's
// ComponentListPool and CanvasListPool are its two instances (ComponentListPool.h,
// CanvasListPool.h); ClearingListPool makes such a pool for other owners too.
#include "scripting-api/canvas/ObjectPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
// The pool in `slot`, made on first use; its release action is a delegate to the static method
// `clearName` of `owner`, which takes the list and clears it.
template <class ListType>
ObjectPool<ListType>* ClearingListPool(brask::StaticRef<ObjectPool<ListType>>& slot, BraskClass* owner,
                                       const char* clearName)
{
    using Pool = ObjectPool<ListType>;
    if (slot.Get() == nullptr)
    {
        BraskMethod* clear = brask_class_get_method_from_name(owner, clearName, 1);
        slot = Pool::New(nullptr, Pool::Callback::Create(nullptr, clear));
    }
    return slot.Get();
}

// The script names of one instance: its class, its static pool field and the clearing method.
template <class T> struct ListPoolNames;

template <class T> class ListPool : public brask::Object
{
    BRASK_CLASS(ListPool, brask::Object)
public:
    using List = System::Collections::Generic::List<brask::Ref<T>>;
    using Pool = ObjectPool<List>;

    static List* Get() { return GetPool()->Get(); }
    static void Release(List* toRelease) { GetPool()->Release(toRelease); }
    static Pool* GetPool() { return ClearingListPool(s_Pool, StaticClass(), ListPoolNames<T>::kClear); }
    // Forgets the pool and its lists (tests).
    static void ResetForTests() { s_Pool = nullptr; }

private:
    static void ClearList(brask::Ref<List> list) { list->Clear(); }
    static inline brask::StaticRef<Pool> s_Pool;
};

template <class T> void ListPool<T>::Register(brask::ClassBuilder<ListPool>& c)
{
    c.Name("KestoEngine.UI", ListPoolNames<T>::kClass, kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .template StaticField<brask::Ref<Pool>>(ListPoolNames<T>::kField, &s_Pool,
                                                BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("Get", &ListPool::Get)
        .Method("Release", &ListPool::Release)
        .Method(ListPoolNames<T>::kClear, &ListPool::ClearList);
}
} // namespace KestoEngine::UI
