/*
 * Turns pointer, selection and move events into a visible state of a control and, for moves, into
 * a newly selected object. The pointer and selection handlers each update one flag, after which a
 * state is derived from the flags and shown as a tint, a sprite or an animator trigger. Property
 * setters skip the derivation and show the stored state again. Enabled controls share one static
 * list, which OnEnable extends, OnDisable shrinks and FindSelectable searches for a neighbour. The
 * Ctor defaults must be in place before those calls, since they use the settings and the helper
 * list it creates.
 */
#include "scripting-api/ui/controls/Selectable.h"

#include <limits>

#include "scripting-api/animation/Animation.h" // Animator
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "scripting-api/ui/graphics/Graphic.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/PackageImage.h"

// The int32_t passed here repeats the underlying type the header gives the enum, so changing one
// means changing the other. The slash in the name separates the owning type from the nested enum.
BRASK_ENUM_REGISTER(KestoEngine::UI::Navigation::Mode)
{
    c.Name("KestoEngine.UI", "Navigation/Mode", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::Selectable::Transition)
{
    c.Name("KestoEngine.UI", "Selectable/Transition", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::Selectable::SelectionState)
{
    c.Name("KestoEngine.UI", "Selectable/SelectionState", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;

namespace
{
// Null until get_allSelectables first needs it, and null again after ResetForTests. Go through
// that getter rather than reading this directly.
brask::StaticRef<Selectable::SelectableList> s_List;

// Type test to run before a static_cast. Null gives false, and a subclass of T passes, so callers
// need no separate null check.
template <class T> bool IsA(brask::Object* o)
{
    return o != nullptr && brask_class_is_subclass_of(brask_object_get_class(o), T::StaticClass(), false);
}

// Dividing by 255.0f keeps the arithmetic in floating point; with an integer divisor, 200 / 255
// would be 0 instead of about 0.784.
Color From8Bit(int r, int g, int b, int a)
{
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Compares the four channels exactly, with no tolerance, so the smallest change counts as a
// different colour. A NaN channel never equals itself.
bool SameColor(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

// The braces start the four explicit links empty; Automatic does not read them, because it finds
// neighbours by geometry.
Navigation Navigation::get_defaultNavigation()
{
    Navigation n{};
    n.m_Mode = Mode::Automatic;
    return n;
}

// The default tints darken from white (255) through 245 when highlighted to 200 when pressed.
// Disabled keeps the pressed grey but drops alpha to 128 / 255, about 0.5.
ColorBlock ColorBlock::get_defaultColorBlock()
{
    ColorBlock b{};
    b.m_NormalColor = From8Bit(255, 255, 255, 255);
    b.m_HighlightedColor = From8Bit(245, 245, 245, 255);
    b.m_PressedColor = From8Bit(200, 200, 200, 255);
    b.m_DisabledColor = From8Bit(200, 200, 200, 128);
    // A multiplier of 1 leaves the tints as they are. Zero would make each of them fully
    // transparent black, because alpha is multiplied too.
    b.m_ColorMultiplier = 1;
    b.m_FadeDuration = 0.1f;
    return b;
}

// Lets SetStruct tell whether set_colors really changes anything. A field added to ColorBlock must
// be added here as well, or a change to it alone would go unnoticed.
bool operator==(const ColorBlock& a, const ColorBlock& b)
{
    return SameColor(a.m_NormalColor, b.m_NormalColor) && SameColor(a.m_HighlightedColor, b.m_HighlightedColor) &&
           SameColor(a.m_PressedColor, b.m_PressedColor) && SameColor(a.m_DisabledColor, b.m_DisabledColor) &&
           a.m_ColorMultiplier == b.m_ColorMultiplier && a.m_FadeDuration == b.m_FadeDuration;
}

// NewObject is followed by an explicit Ctor call, which is what gives the four triggers their
// default names.
AnimationTriggers* AnimationTriggers::New()
{
    AnimationTriggers* t = brask::NewObject<AnimationTriggers>();
    t->Ctor();
    return t;
}

// Creates new string objects for each instance. The highlighted trigger takes its text from the
// constant named for the selected state.
void AnimationTriggers::Ctor()
{
    m_NormalTrigger = brask::String::New(kDefaultNormalAnimName);
    m_HighlightedTrigger = brask::String::New(kDefaultSelectedAnimName);
    m_PressedTrigger = brask::String::New(kDefaultPressedAnimName);
    m_DisabledTrigger = brask::String::New(kDefaultDisabledAnimName);
}

// Sets the state a control has before Awake. m_TargetGraphic is left alone here and is looked up
// in Awake if it is still empty.
void Selectable::Ctor()
{
    m_Navigation = Navigation::get_defaultNavigation();
    m_Transition = Transition::ColorTint;
    m_Colors = ColorBlock::get_defaultColorBlock();
    m_SpriteState = SpriteState{};
    // Each control gets its own triggers object, so renaming a trigger on one does not affect
    // another.
    m_AnimationTriggers = AnimationTriggers::New();
    m_Interactable = true;
    // Groups are assumed to permit interaction until OnCanvasGroupChanged has walked the parents
    // and found otherwise.
    m_GroupsAllowInteraction = true;
    m_CurrentSelectionState = SelectionState::Normal;
    // OnCanvasGroupChanged uses this list without a null check, so it must exist before the first
    // such call.
    m_CanvasGroupCache = GroupList::New();
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
}

// Creates the list on first use, so the result is never null. Callers get the live list itself:
// adding to it or removing from it changes what navigation can find.
Selectable::SelectableList* Selectable::get_allSelectables()
{
    if (s_List == nullptr)
        s_List = SelectableList::New();
    return s_List.Get();
}

// Controls that are still enabled are not added again. Each returns to the list only at its next
// OnEnable.
void Selectable::ResetForTests()
{
    s_List = nullptr;
}

// Shows the state again only if SetStruct reports a change, so assigning an equal value starts no
// new fade or trigger. The other setters that call OnSetProperty follow the same pattern.
void Selectable::set_navigation(Navigation value)
{
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::set_transition(Transition value)
{
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

// SetClass works on the reference held by the field. Editing the trigger names inside the current
// object does not pass through here and so causes no transition.
void Selectable::set_animationTriggers(AnimationTriggers* value)
{
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
        OnSetProperty();
}

void Selectable::set_targetGraphic(Graphic* value)
{
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

// The stored state is kept while the control is not interactable. OnSetProperty puts Disabled over
// it, and setting the flag back to true shows the stored state again.
void Selectable::set_interactable(bool value)
{
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

// Gives null both when there is no target and when the target is some other kind of Graphic, which
// is how DoSpriteSwap comes to ignore those cases.
Image* Selectable::get_image()
{
    Graphic* g = m_TargetGraphic.Get();
    return IsA<Image>(g) ? static_cast<Image*>(g) : nullptr;
}

// Assigns the field directly instead of using set_targetGraphic, so no transition runs and the new
// image takes on the state's look at the next one.
void Selectable::set_image(Image* value)
{
    m_TargetGraphic = value;
}

// Falls back to a Graphic on the same object only if none was assigned, so an explicit target on
// another object is kept.
void Selectable::Awake()
{
    if (m_TargetGraphic == nullptr)
        m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    UIBehaviour::OnEnable();
    // Appending keeps the list in enabling order, which also settles ties in FindSelectable.
    get_allSelectables()->Add(brask::Ref<Selectable>(this));
    // A selection received while inactive has set m_HasSelection without showing anything, and
    // this picks it up. The pointer flags are not consulted here.
    m_CurrentSelectionState = m_HasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    // Instant, so the control appears in its proper colour at once rather than fading into it. A
    // control that is not interactable shows Disabled.
    InternalEvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable()
{
    SelectableList* list = get_allSelectables();
    int32_t index = list->IndexOf(brask::Ref<Selectable>(this));
    // The entry can be absent, for example after ResetForTests, and IndexOf then gives a negative
    // index. RemoveAt keeps the order of the others.
    if (index >= 0)
        list->RemoveAt(index);
    // Clears the flags so that a later OnEnable does not start from a stale selection, and removes
    // the tint or sprite override left on the graphic.
    InstantClearState();
    UIBehaviour::OnDisable();
}

// Works out whether the enclosing canvas groups permit interaction by walking from this transform
// towards the root. The nearest group that forbids it, or that ignores its parents, ends the walk.
// With no groups at all the answer is true.
void Selectable::OnCanvasGroupChanged()
{
    bool allow = true;
    for (Transform* t = get_transform(); t != nullptr; t = t->get_parent())
    {
        // Reuses one list for every level instead of allocating per step. The loop below takes its
        // contents to be the components of this transform only.
        t->GetComponents(TypeOf<CanvasGroup>(), m_CanvasGroupCache.Get());
        bool stop = false;
        for (int32_t i = 0; i < m_CanvasGroupCache->get_Count(); ++i)
        {
            auto* group = static_cast<CanvasGroup*>(m_CanvasGroupCache->get_Item(i).Get());
            // One group that is not interactable is enough to block the control, and nothing
            // higher up can permit it again.
            if (!group->get_interactable())
            {
                allow = false;
                stop = true;
            }
            // Only ends the climb; it does not grant permission. The remaining groups on this same
            // transform are still examined, because stop is tested after the inner loop.
            if (group->get_ignoreParentGroups())
                stop = true;
        }
        if (stop)
            break;
    }
    // Redraws only when the answer flips, so unrelated group changes do not restart a fade or fire
    // a trigger again.
    if (allow != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = allow;
        OnSetProperty();
    }
}

// The pointer must be held and still inside. Dragging out ends the pressed look although
// m_IsPointerDown stays true, and dragging back in restores it.
bool Selectable::IsPressed()
{
    return IsActive() && m_IsPointerInside && m_IsPointerDown;
}

// Decides the highlighted look from the flags and, for pointer events, from the object on which
// the press began. Other events, and null, use the flags alone.
bool Selectable::IsHighlighted(ES::BaseEventData* eventData)
{
    // Pressed takes precedence, so this is false for a pressed control even when it is also
    // selected.
    if (!IsActive() || IsPressed())
        return false;
    bool selected = m_HasSelection;
    if (IsA<ES::PointerEventData>(eventData))
    {
        auto* pointer = static_cast<ES::PointerEventData*>(eventData);
        GameObject* press = pointer->get_pointerPress();
        GameObject* self = get_gameObject();
        // Besides selection, three pointer cases highlight: pressed here and dragged out, hovering
        // with the press recorded on this object, and hovering with no press. A press that began
        // on another object and was dragged in matches none of them, so passing over controls
        // during a drag does not light them up.
        return selected || (m_IsPointerDown && !m_IsPointerInside && press == self) ||
               (!m_IsPointerDown && m_IsPointerInside && press == self) ||
               (!m_IsPointerDown && m_IsPointerInside && press == nullptr);
    }
    // Without pointer data the origin of a press is unknown, so being inside is enough.
    return selected || m_IsPointerInside;
}

// Common end of the pointer and selection handlers. They change their flag first, so the flag
// stays up to date even when an inactive control returns here without showing anything.
void Selectable::EvaluateAndTransitionToSelectionState(ES::BaseEventData* eventData)
{
    if (!IsActive())
        return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

// Pressed is tested before highlighted, and normal is what remains. Disabled is never stored here,
// so the underlying state survives a period without interaction.
void Selectable::UpdateSelectionState(ES::BaseEventData* eventData)
{
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

// Chooses what to show without altering m_CurrentSelectionState. Disabled is a temporary overlay,
// applied only while the control is active.
void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant)
{
    SelectionState shown = m_CurrentSelectionState;
    if (IsActive() && !IsInteractable())
        shown = SelectionState::Disabled;
    DoStateTransition(shown, instant);
}

// Picks the tint, sprite and trigger for the state, then applies just the one that m_Transition
// asks for. It does not store the state, so showing one here leaves m_CurrentSelectionState as it
// was.
void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Color tint(0, 0, 0, 0);
    Sprite* sprite = nullptr;
    brask::String* trigger = nullptr;
    // May be null, since set_animationTriggers takes any reference; the trigger then stays null
    // and TriggerAnimation does nothing.
    AnimationTriggers* triggers = m_AnimationTriggers.Get();
    switch (state)
    {
        // The sprite stays null for Normal, which clears the override in a sprite swap so that the
        // image's own sprite shows.
        case SelectionState::Normal:
            tint = m_Colors.m_NormalColor;
            trigger = triggers != nullptr ? triggers->get_normalTrigger() : nullptr;
            break;
        case SelectionState::Highlighted:
            tint = m_Colors.m_HighlightedColor;
            sprite = m_SpriteState.get_highlightedSprite();
            trigger = triggers != nullptr ? triggers->get_highlightedTrigger() : nullptr;
            break;
        case SelectionState::Pressed:
            tint = m_Colors.m_PressedColor;
            sprite = m_SpriteState.get_pressedSprite();
            trigger = triggers != nullptr ? triggers->get_pressedTrigger() : nullptr;
            break;
        case SelectionState::Disabled:
            tint = m_Colors.m_DisabledColor;
            sprite = m_SpriteState.get_disabledSprite();
            trigger = triggers != nullptr ? triggers->get_disabledTrigger() : nullptr;
            break;
        // A value outside the enum gives opaque black, with no sprite and no trigger.
        default: tint = Color(0, 0, 0, 1); break;
    }
    // Nothing is started on an object that is inactive in the hierarchy. OnEnable shows the state
    // again when the control comes back.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    switch (m_Transition)
    {
        case Transition::ColorTint:
        {
            // Alpha is scaled along with red, green and blue. With a multiplier of 2 the default
            // disabled alpha of about 0.502 becomes about 1.004, so the tint is no longer
            // translucent.
            float m = m_Colors.m_ColorMultiplier;
            StartColorTween(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m), instant);
            break;
        }
        // Sprite swaps and triggers take no notice of instant, which matters only to the colour
        // tween.
        case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
        case Transition::Animation: TriggerAnimation(trigger); break;
        default: break;
    }
}

// Drops the flags and puts the graphic back to a neutral look at once. It has no active check,
// unlike DoStateTransition, so it still works while the object is being deactivated.
// m_CurrentSelectionState is left for OnEnable to set.
void Selectable::InstantClearState()
{
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (m_Transition)
    {
        // Uses plain white rather than m_NormalColor, so the graphic is left untinted while the
        // control is disabled.
        case Transition::ColorTint: StartColorTween(Color(1, 1, 1, 1), true); break;
        case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
        case Transition::Animation:
            TriggerAnimation(m_AnimationTriggers != nullptr ? m_AnimationTriggers->get_normalTrigger() : nullptr);
            break;
        default: break;
    }
}

// Duration is zero for an instant change and m_FadeDuration otherwise, 0.1 by default. A control
// with no target graphic is simply not tinted.
void Selectable::StartColorTween(Color targetColor, bool instant)
{
    if (m_TargetGraphic == nullptr)
        return;
    m_TargetGraphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.m_FadeDuration, true, true, true);
}

// Sets the override and leaves the image's own sprite alone, so passing null undoes the swap.
void Selectable::DoSpriteSwap(Sprite* newSprite)
{
    if (Image* image = get_image())
        image->set_overrideSprite(newSprite);
}

Animator* Selectable::get_animator()
{
    return GetComponent<Animator>();
}

// Requires an enabled, active animator with a controller and a trigger name that is neither null
// nor empty. If one of these is missing the call does nothing, and earlier triggers are not reset
// either.
void Selectable::TriggerAnimation(brask::String* triggername)
{
    brask::Ref<Animator> animator = get_animator();
    if (animator == nullptr || !animator->get_enabled() || !animator->get_isActiveAndEnabled() ||
        animator->get_runtimeAnimatorController() == nullptr || triggername == nullptr || triggername->Length() == 0)
        return;
    AnimationTriggers* triggers = m_AnimationTriggers.Get();
    if (triggers != nullptr)
    {
        // A trigger stays set until a transition consumes it. Clearing all four prevents one from
        // an earlier state, such as a quick hover, from firing after the new one.
        animator->ResetTrigger(triggers->get_normalTrigger());
        animator->ResetTrigger(triggers->get_pressedTrigger());
        animator->ResetTrigger(triggers->get_highlightedTrigger());
        animator->ResetTrigger(triggers->get_disabledTrigger());
    }
    // Must follow the resets: the name is normally one of those four, and resetting it afterwards
    // would cancel the request.
    animator->SetTrigger(triggername);
}

// Only the left button presses the control. Other buttons change neither the selection nor the
// flag.
void Selectable::OnPointerDown(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left)
        return;
    // Navigation mode None also keeps a click from selecting the control, although it can still
    // show as pressed.
    if (IsInteractable() && m_Navigation.m_Mode != Navigation::Mode::None)
    {
        if (ES::EventSystem* current = ES::EventSystem::get_current())
            current->SetSelectedGameObject(get_gameObject(), eventData);
    }
    // Set even when the control is not interactable, in which case Disabled covers the pressed
    // state. It comes after the selection request, so an OnSelect raised by that request would
    // still see the flag false.
    m_IsPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Releasing clears the flag wherever the pointer is. A control that was selected by the press
// stays highlighted, because m_HasSelection remains true.
void Selectable::OnPointerUp(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left)
        return;
    m_IsPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// No button check: entering with a button held that was pressed on this object brings the pressed
// look back.
void Selectable::OnPointerEnter(ES::PointerEventData* eventData)
{
    m_IsPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerExit(ES::PointerEventData* eventData)
{
    m_IsPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Records the selection before the active check, so one received while inactive is not lost.
void Selectable::OnSelect(ES::BaseEventData* eventData)
{
    m_HasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnDeselect(ES::BaseEventData* eventData)
{
    m_HasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Chooses the neighbour for the direction. Other directions leave the selection alone, and a
// search that finds nothing ends in Navigate without effect.
void Selectable::OnMove(ES::AxisEventData* eventData)
{
    switch (eventData->get_moveDir())
    {
        case ES::MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
        case ES::MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
        case ES::MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
        case ES::MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
        default: break;
    }
}

// Passes the new selection on through the event data. A null or inactive neighbour is ignored,
// which matters for explicit links, since they can point at a disabled control.
void Selectable::Navigate(ES::AxisEventData* eventData, Selectable* sel)
{
    if (sel != nullptr && sel->IsActive())
        eventData->set_selectedObject(sel->get_gameObject());
}

void Selectable::Select()
{
    // Without a current event system there is nothing to select in: the selection stays.
    ES::EventSystem* current = ES::EventSystem::get_current();
    // While the event system is already changing the selection the request is dropped, not queued,
    // so a call made from within a selection callback cannot nest another change.
    if (current == nullptr || current->get_alreadySelecting())
        return;
    current->SetSelectedGameObject(get_gameObject());
}

namespace
{
// Automatic is 3, so it contains both Horizontal (1) and Vertical (2): 3 & 1 is 1 and 3 & 2 is 2.
// Explicit is 4 and contains neither.
bool HasBit(Navigation::Mode mode, Navigation::Mode bit)
{
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(bit)) != 0;
}
} // namespace

// Explicit mode returns the link as it is, even if empty, with no fallback to the search.
// Otherwise the horizontal bit must be set, or the result is null.
Selectable* Selectable::FindSelectableOnLeft()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnLeft();
    // The rotation makes left relative to the control. Turned 90 degrees about z, its left (-1, 0,
    // 0) becomes the world direction (0, -1, 0).
    if (HasBit(m_Navigation.m_Mode, Navigation::Mode::Horizontal))
        return FindSelectable(get_transform()->get_rotation() * Vector3(-1, 0, 0));
    return nullptr;
}

// Mirror of the left lookup, using the same horizontal bit, so the two directions are enabled or
// disabled together.
Selectable* Selectable::FindSelectableOnRight()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnRight();
    if (HasBit(m_Navigation.m_Mode, Navigation::Mode::Horizontal))
        return FindSelectable(get_transform()->get_rotation() * Vector3(1, 0, 0));
    return nullptr;
}

// Needs the vertical bit, so a Horizontal control gives null here while Automatic searches.
Selectable* Selectable::FindSelectableOnUp()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnUp();
    if (HasBit(m_Navigation.m_Mode, Navigation::Mode::Vertical))
        return FindSelectable(get_transform()->get_rotation() * Vector3(0, 1, 0));
    return nullptr;
}

// Shares the vertical bit with the upward lookup and differs only in its link and its direction.
Selectable* Selectable::FindSelectableOnDown()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnDown();
    if (HasBit(m_Navigation.m_Mode, Navigation::Mode::Vertical))
        return FindSelectable(get_transform()->get_rotation() * Vector3(0, -1, 0));
    return nullptr;
}

// Gives the point on the rectangle's border in direction dir, in the rectangle's local space. A
// null rect gives the origin, and a zero direction gives the centre.
Vector3 Selectable::GetPointOnRectEdge(RectTransform* rect, Vector2 dir)
{
    if (rect == nullptr)
        return Vector3(0, 0, 0);
    if (dir.x != 0 || dir.y != 0)
    {
        // Scaling by the larger component makes it exactly 1 or -1, so the point lands on an edge.
        // For (0.6, 0.3) the result is (1, 0.5); on a 100 by 40 rect centred at the origin that is
        // the point (50, 10). The outer test prevents division by zero.
        float larger = std::max(std::abs(dir.x), std::abs(dir.y));
        dir = Vector2(dir.x / larger, dir.y / larger);
    }
    Rect r = rect->get_rect();
    Vector2 c = r.center();
    return Vector3(c.x + r.width() * dir.x * 0.5f, c.y + r.height() * dir.y * 0.5f, 0);
}

// Searches the enabled controls for the best neighbour along dir, a world-space direction, and
// returns null if none lies ahead. It measures from this control's edge to each candidate's
// centre, favouring those that are near and well aligned.
Selectable* Selectable::FindSelectable(Vector3 dir)
{
    dir = dir.normalized();
    Transform* self = get_transform();
    // The edge point is computed in local space, so the world direction is first turned back by
    // this control's rotation. TransformPoint then brings the point into world space.
    Vector3 localDir = Quaternion::Inverse(self->get_rotation()) * dir;
    // With a plain Transform this is null and the search starts from the object's own position.
    RectTransform* ownRect = IsA<RectTransform>(self) ? static_cast<RectTransform*>(self) : nullptr;
    Vector3 pos = self->TransformPoint(GetPointOnRectEdge(ownRect, Vector2(localDir.x, localDir.y)));
    // Starting at negative infinity lets the first valid candidate win whatever its score.
    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* bestPick = nullptr;
    SelectableList* list = get_allSelectables();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Selectable* sel = list->get_Item(i).Get();
        if (sel == this || sel == nullptr)
            continue;
        // Controls that cannot be used, or that opted out with mode None, are passed over. Their
        // other navigation settings do not matter when they are the target.
        if (!sel->IsInteractable() || sel->m_Navigation.m_Mode == Navigation::Mode::None)
            continue;
        Transform* t = sel->get_transform();
        // Stays at the local origin for a candidate without a RectTransform. Otherwise the rect's
        // centre is used, which differs from the origin when the pivot is off centre.
        Vector3 centre(0, 0, 0);
        if (IsA<RectTransform>(t))
        {
            Vector2 c = static_cast<RectTransform*>(t)->get_rect().center();
            centre = Vector3(c.x, c.y, 0);
        }
        Vector3 v = t->TransformPoint(centre) - pos;
        // Zero or less means the candidate is beside or behind the starting edge. This also drops
        // one exactly at pos, which would otherwise divide by zero below.
        float dot = Vector3::Dot(dir, v);
        if (dot <= 0)
            continue;
        // Equals the cosine of the angle divided by the distance. Straight ahead at 80 units gives
        // 80 / 6400 = 0.0125 and beats an offset of (50, 50), which gives 50 / 5000 = 0.01
        // although it is nearer.
        float score = dot / v.sqrMagnitude();
        // The strict comparison means that on equal scores the control enabled earlier is kept.
        if (score > bestScore)
        {
            bestScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// Describes the struct to the runtime. The private flag applies to the registered fields, while
// the C++ members stay directly accessible to this code.
void Navigation::Register(brask::ClassBuilder<Navigation>& c)
{
    using Self = Navigation;
    c.Name("KestoEngine.UI", "Navigation", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Mode", &Self::m_Mode, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SelectOnUp", &Self::m_SelectOnUp, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SelectOnDown", &Self::m_SelectOnDown, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SelectOnLeft", &Self::m_SelectOnLeft, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SelectOnRight", &Self::m_SelectOnRight, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Method("get_mode", &Self::get_mode)
        .Method("set_mode", &Self::set_mode)
        .Method("get_selectOnUp", &Self::get_selectOnUp)
        .Method("set_selectOnUp", &Self::set_selectOnUp)
        .Method("get_selectOnDown", &Self::get_selectOnDown)
        .Method("set_selectOnDown", &Self::set_selectOnDown)
        .Method("get_selectOnLeft", &Self::get_selectOnLeft)
        .Method("set_selectOnLeft", &Self::set_selectOnLeft)
        .Method("get_selectOnRight", &Self::get_selectOnRight)
        .Method("set_selectOnRight", &Self::set_selectOnRight)
        .Method("get_defaultNavigation", &Self::get_defaultNavigation);
    // Attaches a former name to a field found by its string, so the first string must match the
    // one given to Field above. Renaming a field means changing both places.
    brask::FieldAttribute(c, "m_Mode", FormerName("mode"));
    brask::FieldAttribute(c, "m_SelectOnUp", FormerName("selectOnUp"));
    brask::FieldAttribute(c, "m_SelectOnDown", FormerName("selectOnDown"));
    brask::FieldAttribute(c, "m_SelectOnLeft", FormerName("selectOnLeft"));
    brask::FieldAttribute(c, "m_SelectOnRight", FormerName("selectOnRight"));
}

// Registers the colour settings as serialized fields; the accessors are registered under their own
// names beside them.
void ColorBlock::Register(brask::ClassBuilder<ColorBlock>& c)
{
    using Self = ColorBlock;
    c.Name("KestoEngine.UI", "ColorBlock", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_NormalColor", &Self::m_NormalColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HighlightedColor", &Self::m_HighlightedColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PressedColor", &Self::m_PressedColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DisabledColor", &Self::m_DisabledColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ColorMultiplier", &Self::m_ColorMultiplier, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FadeDuration", &Self::m_FadeDuration, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Method("get_normalColor", &Self::get_normalColor)
        .Method("set_normalColor", &Self::set_normalColor)
        .Method("get_highlightedColor", &Self::get_highlightedColor)
        .Method("set_highlightedColor", &Self::set_highlightedColor)
        .Method("get_pressedColor", &Self::get_pressedColor)
        .Method("set_pressedColor", &Self::set_pressedColor)
        .Method("get_disabledColor", &Self::get_disabledColor)
        .Method("set_disabledColor", &Self::set_disabledColor)
        .Method("get_colorMultiplier", &Self::get_colorMultiplier)
        .Method("set_colorMultiplier", &Self::set_colorMultiplier)
        .Method("get_fadeDuration", &Self::get_fadeDuration)
        .Method("set_fadeDuration", &Self::set_fadeDuration)
        .Method("get_defaultColorBlock", &Self::get_defaultColorBlock);
    brask::FieldAttribute(c, "m_NormalColor", FormerName("normalColor"));
    brask::FieldAttribute(c, "m_HighlightedColor", FormerName("highlightedColor"));
    // This field carries two former names, attached by separate calls. m_ColorMultiplier is given
    // none.
    brask::FieldAttribute(c, "m_HighlightedColor", FormerName("m_SelectedColor"));
    brask::FieldAttribute(c, "m_PressedColor", FormerName("pressedColor"));
    brask::FieldAttribute(c, "m_DisabledColor", FormerName("disabledColor"));
    brask::FieldAttribute(c, "m_FadeDuration", FormerName("fadeDuration"));
}

// There is no entry for a normal sprite, because that state is shown by clearing the override.
void SpriteState::Register(brask::ClassBuilder<SpriteState>& c)
{
    using Self = SpriteState;
    c.Name("KestoEngine.UI", "SpriteState", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_HighlightedSprite", &Self::m_HighlightedSprite, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PressedSprite", &Self::m_PressedSprite, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DisabledSprite", &Self::m_DisabledSprite, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Method("get_highlightedSprite", &Self::get_highlightedSprite)
        .Method("set_highlightedSprite", &Self::set_highlightedSprite)
        .Method("get_pressedSprite", &Self::get_pressedSprite)
        .Method("set_pressedSprite", &Self::set_pressedSprite)
        .Method("get_disabledSprite", &Self::get_disabledSprite)
        .Method("set_disabledSprite", &Self::set_disabledSprite);
    // Both former names lead to the one highlighted sprite, in the same way as for the highlighted
    // colour.
    brask::FieldAttribute(c, "m_HighlightedSprite", FormerName("m_SelectedSprite"));
    brask::FieldAttribute(c, "m_HighlightedSprite", FormerName("highlightedSprite"));
    brask::FieldAttribute(c, "m_PressedSprite", FormerName("pressedSprite"));
    brask::FieldAttribute(c, "m_DisabledSprite", FormerName("disabledSprite"));
}

// Unlike the three settings structs this is a class, so it also registers a constructor, which
// supplies the default trigger names.
void AnimationTriggers::Register(brask::ClassBuilder<AnimationTriggers>& c)
{
    using Self = AnimationTriggers;
    c.Name("KestoEngine.UI", "AnimationTriggers", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_NormalTrigger", &Self::m_NormalTrigger, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HighlightedTrigger", &Self::m_HighlightedTrigger, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PressedTrigger", &Self::m_PressedTrigger, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DisabledTrigger", &Self::m_DisabledTrigger, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_normalTrigger", &Self::get_normalTrigger)
        .Method("set_normalTrigger", &Self::set_normalTrigger)
        .Method("get_highlightedTrigger", &Self::get_highlightedTrigger)
        .Method("set_highlightedTrigger", &Self::set_highlightedTrigger)
        .Method("get_pressedTrigger", &Self::get_pressedTrigger)
        .Method("set_pressedTrigger", &Self::set_pressedTrigger)
        .Method("get_disabledTrigger", &Self::get_disabledTrigger)
        .Method("set_disabledTrigger", &Self::set_disabledTrigger);
    brask::FieldAttribute(c, "m_NormalTrigger", FormerName("normalTrigger"));
    brask::FieldAttribute(c, "m_HighlightedTrigger", FormerName("highlightedTrigger"));
    // Selected and highlighted share one trigger here as well, so the older spelling maps to the
    // same field.
    brask::FieldAttribute(c, "m_HighlightedTrigger", FormerName("m_SelectedTrigger"));
    brask::FieldAttribute(c, "m_PressedTrigger", FormerName("pressedTrigger"));
    brask::FieldAttribute(c, "m_DisabledTrigger", FormerName("disabledTrigger"));
}

// Registers the control in three steps: name and attribute, event interfaces, then members.
void Selectable::Register(brask::ClassBuilder<Selectable>& c)
{
    using Self = Selectable;
    c.Name("KestoEngine.UI", "Selectable", kPackageImage).Attribute(DisallowMultipleComponent::StaticClass());
    // The seven interfaces correspond to the virtual handlers OnMove, OnPointerDown, OnPointerUp,
    // OnPointerEnter, OnPointerExit, OnSelect and OnDeselect. A new handler needs an entry here as
    // well as its Method line.
    ES::ImplementHandlers<ES::IMoveHandler, ES::IPointerDownHandler, ES::IPointerUpHandler, ES::IPointerEnterHandler,
                          ES::IPointerExitHandler, ES::ISelectHandler, ES::IDeselectHandler>(c);
    // Settings are marked for serialization. The group permission, current state and group cache
    // are marked as not serialized, because they are working state set up by Ctor and updated
    // while running. The pointer and selection flags are not registered as fields, only through
    // their getters.
    c.Field("m_Navigation", &Self::m_Navigation, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Transition", &Self::m_Transition, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Colors", &Self::m_Colors, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SpriteState", &Self::m_SpriteState, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_AnimationTriggers", &Self::m_AnimationTriggers, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Interactable", &Self::m_Interactable, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TargetGraphic", &Self::m_TargetGraphic, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_GroupsAllowInteraction", &Self::m_GroupsAllowInteraction,
               BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_CurrentSelectionState", &Self::m_CurrentSelectionState,
               BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_CanvasGroupCache", &Self::m_CanvasGroupCache, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDidApplyAnimationProperties", &Self::OnDidApplyAnimationProperties)
        .Method("OnCanvasGroupChanged", &Self::OnCanvasGroupChanged)
        .Method("OnPointerEnter", &Self::OnPointerEnter)
        .Method("OnPointerExit", &Self::OnPointerExit)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnDeselect", &Self::OnDeselect)
        .Method("OnMove", &Self::OnMove)
        .Method("IsInteractable", &Self::IsInteractable)
        .Method("InstantClearState", &Self::InstantClearState)
        .Method("DoStateTransition", &Self::DoStateTransition)
        .Method("FindSelectableOnLeft", &Self::FindSelectableOnLeft)
        .Method("FindSelectableOnRight", &Self::FindSelectableOnRight)
        .Method("FindSelectableOnUp", &Self::FindSelectableOnUp)
        .Method("FindSelectableOnDown", &Self::FindSelectableOnDown)
        .Method("Select", &Self::Select)
        .Method("FindSelectable", &Self::FindSelectable)
        .Method("GetPointOnRectEdge", &Self::GetPointOnRectEdge)
        .Method("get_allSelectables", &Self::get_allSelectables)
        .Method("get_navigation", &Self::get_navigation)
        .Method("set_navigation", &Self::set_navigation)
        .Method("get_transition", &Self::get_transition)
        .Method("set_transition", &Self::set_transition)
        .Method("get_colors", &Self::get_colors)
        .Method("set_colors", &Self::set_colors)
        .Method("get_spriteState", &Self::get_spriteState)
        .Method("set_spriteState", &Self::set_spriteState)
        .Method("get_animationTriggers", &Self::get_animationTriggers)
        .Method("set_animationTriggers", &Self::set_animationTriggers)
        .Method("get_targetGraphic", &Self::get_targetGraphic)
        .Method("set_targetGraphic", &Self::set_targetGraphic)
        .Method("get_interactable", &Self::get_interactable)
        .Method("set_interactable", &Self::set_interactable)
        .Method("get_image", &Self::get_image)
        .Method("set_image", &Self::set_image)
        .Method("get_isPointerInside", &Self::get_isPointerInside)
        .Method("get_isPointerDown", &Self::get_isPointerDown)
        .Method("get_hasSelection", &Self::get_hasSelection)
        .Method("get_currentSelectionState", &Self::get_currentSelectionState);
    // m_TargetGraphic has two former names, and m_Interactable has none.
    brask::FieldAttribute(c, "m_Navigation", FormerName("navigation"));
    brask::FieldAttribute(c, "m_Transition", FormerName("transition"));
    brask::FieldAttribute(c, "m_Colors", FormerName("colors"));
    brask::FieldAttribute(c, "m_SpriteState", FormerName("spriteState"));
    brask::FieldAttribute(c, "m_AnimationTriggers", FormerName("animationTriggers"));
    brask::FieldAttribute(c, "m_TargetGraphic", FormerName("m_HighlightGraphic"));
    brask::FieldAttribute(c, "m_TargetGraphic", FormerName("highlightGraphic"));
}
} // namespace KestoEngine::UI
