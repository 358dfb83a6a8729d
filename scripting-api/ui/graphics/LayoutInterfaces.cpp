/*
 * Declares the layout interfaces to the class library and calls their methods on objects known
 * only as brask::Object. Each static Call function names a fixed slot, Slot looks up the method in
 * the interface's table, and the call is dispatched on the given object. The slot numbers and the
 * order of the Abstract entries in the Register functions are one contract: changing either alone
 * would call a different method.
 */
#include "scripting-api/ui/graphics/LayoutInterfaces.h"

#include "scripting-api/ui/layout/PackageImage.h"
#include "stand-ins/brask/UnboxedCall.h"

namespace KestoEngine::UI
{
namespace
{
// The interface's method in a declaration-order slot.
template <class I> BraskMethod* Slot(size_t slot)
{
    // The slot is used as an index without a range check, so it must be below the number of
    // methods the interface registers.
    return brask::ClassOf<I>()->methods[slot];
}

template <class I> brask::Object* Call(size_t slot, brask::Object* target)
{
    // The null argument list fits because the methods called this way take no parameters; the
    // callers here drop the returned object.
    return brask::detail::InvokeOrThrow(Slot<I>(slot), target, nullptr);
}

// The size queries run for every element and axis of each rebuild: their results come back
// unboxed, so a rebuild leaves nothing in the collected heap.
float CallFloat(size_t slot, brask::Object* element)
{
    return brask::CallUnboxed<float>(Slot<ILayoutElement>(slot), element);
}
} // namespace

void ILayoutElement::CallCalculateLayoutInputHorizontal(brask::Object* element)
{
    Call<ILayoutElement>(0, element);
}
void ILayoutElement::CallCalculateLayoutInputVertical(brask::Object* element)
{
    Call<ILayoutElement>(1, element);
}
float ILayoutElement::CallMinWidth(brask::Object* element)
{
    // The getters begin at slot 2, since the two calculation methods hold 0 and 1.
    return CallFloat(2, element);
}
float ILayoutElement::CallPreferredWidth(brask::Object* element)
{
    return CallFloat(3, element);
}
float ILayoutElement::CallFlexibleWidth(brask::Object* element)
{
    return CallFloat(4, element);
}
float ILayoutElement::CallMinHeight(brask::Object* element)
{
    return CallFloat(5, element);
}
float ILayoutElement::CallPreferredHeight(brask::Object* element)
{
    return CallFloat(6, element);
}
float ILayoutElement::CallFlexibleHeight(brask::Object* element)
{
    return CallFloat(7, element);
}
int32_t ILayoutElement::CallLayoutPriority(brask::Object* element)
{
    // The type given here has to match the one registered for the slot; this is the interface's
    // one integer, so it cannot go through CallFloat.
    return brask::CallUnboxed<int32_t>(Slot<ILayoutElement>(8), element);
}
void ILayoutController::CallSetLayoutHorizontal(brask::Object* controller)
{
    Call<ILayoutController>(0, controller);
}
void ILayoutController::CallSetLayoutVertical(brask::Object* controller)
{
    Call<ILayoutController>(1, controller);
}
bool ILayoutIgnorer::CallIgnoreLayout(brask::Object* ignorer)
{
    return brask::CallUnboxed<bool>(Slot<ILayoutIgnorer>(0), ignorer);
}

void ILayoutElement::Register(brask::ClassBuilder<ILayoutElement>& c)
{
    // Positions count from 0 in this chain, so get_layoutPriority is slot 8. A new method belongs
    // at the end unless the numbers above change with it.
    c.Name("KestoEngine.UI", "ILayoutElement", kPackageImage)
        .Interface()
        .Abstract<void()>("CalculateLayoutInputHorizontal")
        .Abstract<void()>("CalculateLayoutInputVertical")
        .Abstract<float()>("get_minWidth")
        .Abstract<float()>("get_preferredWidth")
        .Abstract<float()>("get_flexibleWidth")
        .Abstract<float()>("get_minHeight")
        .Abstract<float()>("get_preferredHeight")
        .Abstract<float()>("get_flexibleHeight")
        .Abstract<int32_t()>("get_layoutPriority");
}

void ILayoutController::Register(brask::ClassBuilder<ILayoutController>& c)
{
    c.Name("KestoEngine.UI", "ILayoutController", kPackageImage)
        .Interface()
        .Abstract<void()>("SetLayoutHorizontal")
        .Abstract<void()>("SetLayoutVertical");
}

void ILayoutGroup::Register(brask::ClassBuilder<ILayoutGroup>& c)
{
    // It adds no method of its own: a group is driven through the two slots of ILayoutController,
    // and a search for controllers is meant to find groups as well.
    c.Name("KestoEngine.UI", "ILayoutGroup", kPackageImage).Interface().Implements(brask::ClassOf<ILayoutController>());
}

void ILayoutSelfController::Register(brask::ClassBuilder<ILayoutSelfController>& c)
{
    // Also a pure marker; the rebuilder tests for it to decide which controllers run first.
    c.Name("KestoEngine.UI", "ILayoutSelfController", kPackageImage)
        .Interface()
        .Implements(brask::ClassOf<ILayoutController>());
}

void ILayoutIgnorer::Register(brask::ClassBuilder<ILayoutIgnorer>& c)
{
    c.Name("KestoEngine.UI", "ILayoutIgnorer", kPackageImage).Interface().Abstract<bool()>("get_ignoreLayout");
}
} // namespace KestoEngine::UI
