#include "game/core/SingletonBehaviourChild.h"

namespace game
{
namespace
{
using BehaviourList = System::Collections::Generic::List<brask::Ref<KestoEngine::ZedaDurerurod>>;

// A global the collector scans (emptied by the quit clean-up); made on first use. Entries are
// never removed: a child that was destroyed stays entered and is passed over.
brask::StaticRef<BehaviourList> s_List;

BehaviourList* Entries()
{
    if (s_List.Get() == nullptr)
        s_List = BehaviourList::New();
    return s_List.Get();
}
} // namespace

void SingletonBehaviourChildList::Add(KestoEngine::ZedaDurerurod* behaviour)
{
    BehaviourList* list = Entries();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (list->get_Item(i).Get() == behaviour)
            return;
    list->Add(behaviour);
}

void SingletonBehaviourChildList::DetachParent()
{
    static brask::Ref<brask::String> s_Message = brask::String::New("DetachParent");
    BehaviourList* list = Entries();
    // The handlers may register further children; walk a copy of the count taken now.
    const int32_t count = list->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<KestoEngine::ZedaDurerurod> child = list->get_Item(i);
        if (child == nullptr)
            continue;
        child->SendMessage(s_Message, KestoEngine::SendMessageOptions::RequireReceiver);
    }
}

void SingletonBehaviourChildList::ResetForTests()
{
    s_List = nullptr;
}

void SingletonBehaviourChildList::Register(brask::ClassBuilder<SingletonBehaviourChildList>& c)
{
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "SingletonBehaviourChildList")
        .Method("Add", &SingletonBehaviourChildList::Add, kStatic)
        .Method("DetachParent", &SingletonBehaviourChildList::DetachParent, kStatic);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSingletonBehaviourChildClasses()
{
    brask::ClassOf<SingletonBehaviourChildList>();
}
} // namespace game
