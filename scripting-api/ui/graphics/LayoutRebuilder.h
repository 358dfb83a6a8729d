#pragma once
// KestoEngine.UI.LayoutRebuilder: the canvas element that lays out one layout root. Marking a
// rectangle climbs to the outermost enabled layout group above it and queues one rebuilder for
// that root with the canvas update registry; in the registry's Layout stage the rebuilder runs the
// four passes over the root's subtree: horizontal sizes bottom-up, horizontal placement top-down,
// vertical sizes bottom-up, vertical placement top-down. Rebuilders compare equal and hash alike
// for the same root, so a root is queued at most once per layout stage. Rebuilders are reused once
// the registry's layout queue has emptied, so marking allocates nothing frame after frame.
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Component;
class RectTransform;
class Transform;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class LayoutRebuilder : public brask::Object
{
    BRASK_CLASS(LayoutRebuilder, brask::Object)
public:
    using RectList = System::Collections::Generic::List<brask::Ref<RectTransform>>;
    using StepAction = void (*)(Component*);
    using RebuilderList = System::Collections::Generic::List<brask::Ref<LayoutRebuilder>>;

    brask::Ref<RectTransform> m_ToRebuild;
    int32_t m_CachedHashFromTransform;

    void Ctor(RectTransform* controller);

    static void MarkLayoutForRebuild(RectTransform* rect);

    // ICanvasElement.
    void Rebuild(CanvasUpdate executing);
    Transform* get_transformElement();
    bool IsDestroyed();

    bool Equals(brask::Object* other) override;
    int32_t GetHashCode() override { return m_CachedHashFromTransform; }
    brask::String* ToString() override;

    // The engine's request to recompute a driven rectangle.
    static void ReapplyDrivenProperties(RectTransform* driven);

    // Tests: forgets the driven-properties subscription and the reusable rebuilders, and starts a
    // fresh record of every rectangle handed to MarkLayoutForRebuild (null ones included), read
    // with MarkedForTests.
    static void ResetForTests();
    static RectList* MarkedForTests();

private:
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    static LayoutRebuilder* TakeRebuilder();
    static bool ValidLayoutGroup(RectTransform* parent);
    static bool ValidController(RectTransform* layoutRoot);
    static bool HasEnabledComponent(RectTransform* rect, BraskClass* iface);
    static void PerformLayoutCalculation(RectTransform* rect, StepAction action);
    static void PerformLayoutControl(RectTransform* rect, StepAction action);
    static void EnsureSubscribed();
};

// Removes every component that is a behaviour and not active and enabled; other components stay.
void StripDisabledBehavioursFromList(System::Collections::Generic::List<brask::Ref<Component>>* components);
// Whether the component takes part in layout: not a behaviour, or an active and enabled one.
bool TakesPartInLayout(Component* component);
} // namespace KestoEngine::UI
