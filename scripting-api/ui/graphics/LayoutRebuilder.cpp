/*
 * Finds the topmost rectangle affected by a layout change, queues one rebuilder for it and later
 * runs the layout passes over its subtree. MarkLayoutForRebuild climbs through enabled layout
 * groups to a root, MarkLayoutRootForRebuild skips roots already queued, and TakeRebuilder
 * recycles rebuilder objects. When the registry calls Rebuild for the layout phase, sizes are
 * gathered from the children up and rectangles set from the parents down, first horizontally, then
 * vertically. The static lists, probe and subscription are shared by all calls.
 */
#include "scripting-api/ui/graphics/LayoutRebuilder.h"

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// Stays null until ResetForTests creates it, so marks are recorded only from then on.
brask::StaticRef<LayoutRebuilder::RectList> s_Marked;
// Kept so that the handler is added once and the same delegate can be removed again.
brask::StaticRef<RectTransform::ReapplyDrivenProperties> s_Subscription;
// Rebuilders handed out since the registry's layout queue was last empty, and those free again.
// Only that queue keeps a rebuilder, so once it is empty every handed-out one may be reused.
brask::StaticRef<LayoutRebuilder::RebuilderList> s_HandedOut;
brask::StaticRef<LayoutRebuilder::RebuilderList> s_Free;
// Stands for a root while the queue is asked whether that root is in it already.
brask::StaticRef<LayoutRebuilder> s_Probe;

bool Exists(brask::Object* o)
{
    // Asks the engine's own conversion instead of comparing pointers, because a destroyed object
    // can still be referenced. Callers also pass null here.
    return KestoEngine::Object::op_Implicit(static_cast<KestoEngine::Object*>(o));
}

RectTransform* AsRect(Transform* t)
{
    // Null and plain transforms both give null, which the Exists checks further on treat as the
    // end of the branch.
    if (t == nullptr || !brask_class_is_subclass_of(brask_object_get_class(t), RectTransform::StaticClass(), false))
        return nullptr;
    return static_cast<RectTransform*>(t);
}

// The rectangle's components implementing the interface that take part in layout, in component
// order, in a list borrowed from the component pool.
ComponentListPool::List* EnabledComponentsOf(RectTransform* rect, BraskClass* iface)
{
    // Ownership passes to the caller, who must hand the list back with ComponentListPool::Release.
    ComponentListPool::List* list = ComponentListPool::Get();
    rect->GetComponents(TypeOf<Component>(), list);
    // Going backwards keeps the indices still to be visited valid when an item is removed.
    for (int32_t i = list->get_Count() - 1; i >= 0; --i)
    {
        Component* c = list->get_Item(i);
        if (!Implements(c, iface) || !TakesPartInLayout(c))
            list->RemoveAt(i);
    }
    return list;
}

void CalculateHorizontal(Component* c)
{
    ILayoutElement::CallCalculateLayoutInputHorizontal(c);
}
void CalculateVertical(Component* c)
{
    ILayoutElement::CallCalculateLayoutInputVertical(c);
}
void SetHorizontal(Component* c)
{
    ILayoutController::CallSetLayoutHorizontal(c);
}
void SetVertical(Component* c)
{
    ILayoutController::CallSetLayoutVertical(c);
}
} // namespace

bool TakesPartInLayout(Component* component)
{
    // Components that are not behaviours have no enabled state to ask for, so they count as taking
    // part.
    if (!brask_class_is_subclass_of(brask_object_get_class(component), Behaviour::StaticClass(), false))
        return true;
    auto* behaviour = static_cast<Behaviour*>(component);
    return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
}

void StripDisabledBehavioursFromList(System::Collections::Generic::List<brask::Ref<Component>>* components)
{
    for (int32_t i = components->get_Count() - 1; i >= 0; --i)
        if (!TakesPartInLayout(components->get_Item(i)))
            components->RemoveAt(i);
}

void LayoutRebuilder::Ctor(RectTransform* controller)
{
    // Also run again on recycled rebuilders and on the probe, so it has to set every field.
    m_ToRebuild = controller;
    // The id is stored because Equals needs it even after the root has been destroyed.
    m_CachedHashFromTransform = controller != nullptr ? controller->GetInstanceID() : 0;
}

void LayoutRebuilder::EnsureSubscribed()
{
    if (s_Subscription.Get() != nullptr)
        return;
    // The lookup goes by name and parameter count, so the name must match the one given in
    // Register. The method is static, hence the null target below.
    BraskMethod* handler = brask_class_get_method_from_name(StaticClass(), "ReapplyDrivenProperties", 1);
    s_Subscription = static_cast<RectTransform::ReapplyDrivenProperties*>(
        System::MulticastDelegate::Create(RectTransform::ReapplyDrivenProperties::StaticClass(), nullptr, handler));
    RectTransform::add_reapplyDrivenProperties(s_Subscription.Get());
}

void LayoutRebuilder::ReapplyDrivenProperties(RectTransform* driven)
{
    MarkLayoutForRebuild(driven);
}

LayoutRebuilder::RectList* LayoutRebuilder::MarkedForTests()
{
    return s_Marked.Get();
}

void LayoutRebuilder::ResetForTests()
{
    // The handler is removed before the reference is dropped; otherwise the next mark would add a
    // second one.
    if (s_Subscription.Get() != nullptr)
        RectTransform::remove_reapplyDrivenProperties(s_Subscription.Get());
    s_Subscription = nullptr;
    s_HandedOut = nullptr;
    s_Free = nullptr;
    s_Probe = nullptr;
    s_Marked = RectList::New();
}

bool LayoutRebuilder::HasEnabledComponent(RectTransform* rect, BraskClass* iface)
{
    if (!Exists(rect))
        return false;
    ComponentListPool::List* list = EnabledComponentsOf(rect, iface);
    bool any = list->get_Count() > 0;
    ComponentListPool::Release(list);
    return any;
}

bool LayoutRebuilder::ValidLayoutGroup(RectTransform* parent)
{
    return HasEnabledComponent(parent, ILayoutGroup::StaticClass());
}

bool LayoutRebuilder::ValidController(RectTransform* layoutRoot)
{
    return HasEnabledComponent(layoutRoot, ILayoutController::StaticClass());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    EnsureSubscribed();
    // Recorded before the existence check, so null or destroyed rectangles show up in the list
    // too.
    if (RectList* marked = s_Marked.Get())
        marked->Add(rect);
    if (!Exists(rect))
        return;
    RectTransform* layoutRoot = rect;
    for (;;)
    {
        // The climb ends at the first parent without an enabled group. For a rectangle in group B,
        // itself in group A under a plain parent, the root is A.
        RectTransform* parent = AsRect(layoutRoot->get_parent());
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    // No group places this rectangle and it controls nothing itself, so a rebuild would have no
    // effect.
    if (layoutRoot == rect && !ValidController(rect))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* controller)
{
    if (!Exists(controller))
        return;
    // A root already queued keeps its rebuilder: marking it again (every child that changes size
    // does) takes none.
    if (s_Probe.Get() == nullptr)
        s_Probe = brask::NewObject<LayoutRebuilder>();
    // The probe is never queued itself; it is found only by equality with a rebuilder for the same
    // root, so it takes on that root for the question.
    s_Probe->Ctor(controller);
    const bool queued = CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue->Contains(
        reinterpret_cast<ICanvasElement*>(s_Probe.Get()));
    // Cleared at once so that the probe does not go on referring to the root.
    s_Probe->Ctor(nullptr);
    if (queued)
        return;
    LayoutRebuilder* rebuilder = TakeRebuilder();
    rebuilder->Ctor(controller);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(reinterpret_cast<ICanvasElement*>(rebuilder));
}

LayoutRebuilder* LayoutRebuilder::TakeRebuilder()
{
    // Both lists are created and reset together, so testing one is enough.
    if (s_HandedOut.Get() == nullptr)
    {
        s_HandedOut = RebuilderList::New();
        s_Free = RebuilderList::New();
    }
    RebuilderList* handedOut = s_HandedOut.Get();
    RebuilderList* free = s_Free.Get();
    // An empty queue alone is not enough: during a layout rebuild, handed-out rebuilders may still
    // be running.
    if (!CanvasUpdateRegistry::IsRebuildingLayout() &&
        CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue->get_Count() == 0)
    {
        for (int32_t i = 0; i < handedOut->get_Count(); ++i)
            free->Add(handedOut->get_Item(i));
        handedOut->Clear();
    }
    LayoutRebuilder* rebuilder;
    if (free->get_Count() > 0)
    {
        // Taken from the end so that no other item has to shift. With three recycled, this call
        // returns the third and leaves two.
        rebuilder = free->get_Item(free->get_Count() - 1);
        free->RemoveAt(free->get_Count() - 1);
    }
    else
    {
        rebuilder = brask::NewObject<LayoutRebuilder>();
    }
    handedOut->Add(rebuilder);
    return rebuilder;
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    // The registry calls this for other phases as well, and they must not repeat the layout.
    if (executing != CanvasUpdate::Layout)
        return;
    RectTransform* root = m_ToRebuild.Get();
    // The order matters: controllers set widths from the sizes just gathered, and the vertical
    // calculation can then depend on the final widths. A destroyed root makes all four passes
    // return at once.
    PerformLayoutCalculation(root, &CalculateHorizontal);
    PerformLayoutControl(root, &SetHorizontal);
    PerformLayoutCalculation(root, &CalculateVertical);
    PerformLayoutControl(root, &SetVertical);
}

void LayoutRebuilder::PerformLayoutCalculation(RectTransform* rect, StepAction action)
{
    if (!Exists(rect))
        return;
    ComponentListPool::List* components = EnabledComponentsOf(rect, ILayoutElement::StaticClass());
    // A rectangle with no enabled layout element ends the descent, so elements deeper below it are
    // not reached by this pass.
    if (components->get_Count() > 0)
    {
        // Children first: a parent's sizes are computed from its children's.
        int32_t count = rect->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            PerformLayoutCalculation(AsRect(rect->GetChild(i)), action);
        for (int32_t i = 0; i < components->get_Count(); ++i)
            action(components->get_Item(i));
    }
    // The list stays borrowed during the recursion, so each level of the tree holds its own until
    // its actions are done.
    ComponentListPool::Release(components);
}

void LayoutRebuilder::PerformLayoutControl(RectTransform* rect, StepAction action)
{
    if (!Exists(rect))
        return;
    ComponentListPool::List* components = EnabledComponentsOf(rect, ILayoutController::StaticClass());
    // As in the calculation, a rectangle without an enabled controller cuts off everything below
    // it.
    if (components->get_Count() > 0)
    {
        // Self controllers first: a fitter sizes the rectangle before a group places in it.
        for (int32_t i = 0; i < components->get_Count(); ++i)
            if (Implements(components->get_Item(i), ILayoutSelfController::StaticClass()))
                action(components->get_Item(i));
        for (int32_t i = 0; i < components->get_Count(); ++i)
            if (!Implements(components->get_Item(i), ILayoutSelfController::StaticClass()))
                action(components->get_Item(i));
        // Children come last, the reverse of the calculation, because their own controllers work
        // within the rectangle the parent has just given them.
        int32_t count = rect->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            PerformLayoutControl(AsRect(rect->GetChild(i)), action);
    }
    ComponentListPool::Release(components);
}

Transform* LayoutRebuilder::get_transformElement()
{
    return m_ToRebuild.Get();
}

bool LayoutRebuilder::IsDestroyed()
{
    return !Exists(m_ToRebuild.Get());
}

bool LayoutRebuilder::Equals(brask::Object* other)
{
    // Null and objects of another class are unequal; the exact class test is enough because the
    // class is registered as sealed.
    if (other == nullptr || brask_object_get_class(other) != StaticClass())
        return false;
    auto* that = static_cast<LayoutRebuilder*>(other);
    // The stored ids are compared first, which settles most mismatches without asking the engine.
    // The duplicate check for queued roots relies on this equality.
    return that->m_CachedHashFromTransform == m_CachedHashFromTransform &&
           KestoEngine::Object::op_Equality(m_ToRebuild.Get(), that->m_ToRebuild.Get());
}

brask::String* LayoutRebuilder::ToString()
{
    brask::Object* root = m_ToRebuild.Get();
    return brask::String::Concat(brask::String::New("(Layout Rebuilder for) "),
                                 root != nullptr ? root->ToString() : brask::String::New(""));
}

void LayoutRebuilder::Register(brask::ClassBuilder<LayoutRebuilder>& c)
{
    using Self = LayoutRebuilder;
    // EnsureSubscribed looks up ReapplyDrivenProperties among these names, and
    // get_transformElement is exposed as get_transform.
    c.Name("KestoEngine.UI", "LayoutRebuilder", kPackageImage)
        .Flags(BRASK_CLASS_SEALED)
        .Implements(ICanvasElement::StaticClass())
        .Field("m_ToRebuild", &Self::m_ToRebuild, BRASK_FIELD_PRIVATE)
        .Field("m_CachedHashFromTransform", &Self::m_CachedHashFromTransform, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyed)
        .Method("MarkLayoutForRebuild", &Self::MarkLayoutForRebuild)
        .Method("ReapplyDrivenProperties", &Self::ReapplyDrivenProperties);
}
} // namespace KestoEngine::UI
