/*
 * Declares the settings records and the control class that reads them. The three structs are held
 * by value and copied by their getters, so a caller changes one by editing the copy and passing it
 * to the setter, where equality decides whether the look is refreshed. AnimationTriggers is an
 * object held by reference, so edits to it take effect without a setter but are shown only at the
 * next transition. Derived controls customise behaviour through the virtual handlers, while the
 * protected helpers keep the order of evaluating and then showing.
 */
#pragma once
// KestoEngine.UI.Selectable: the base of the package's interactive controls. It tracks whether the
// pointer is inside and down and whether the control is selected, shows the derived state (normal,
// highlighted, pressed, disabled) by tinting its target graphic, swapping its sprite or firing
// animator triggers, honours its own and the enclosing canvas groups' interactable flags, and moves
// the selection to a neighbour along explicit links or by a geometric search. The value records
// Navigation, ColorBlock, SpriteState and AnimationTriggers are its serialized settings.
#include "scripting-api/math/Shapes.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
// Forward declarations suffice here because the header uses these types only through pointers.
class Animator;
class RectTransform;
class CanvasGroup;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class Graphic;
class Image;
// Declared ahead because Navigation holds references to controls, while Selectable in turn
// contains a Navigation by value.
class Selectable;

// Says how move events leave a control. The four links are read only in Explicit mode, but they
// keep their values while another mode is in use.
struct Navigation
{
    BRASK_STRUCT(Navigation)
    enum class Mode : int32_t
    {
        // No move finds a neighbour, a click does not select the control, and the geometric search
        // of other controls skips it.
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        // Horizontal and Vertical combined, 1 | 2. The lookups test single bits, so these values
        // must not be renumbered.
        Automatic = 3,
        // A separate bit that overlaps neither axis, so this mode never falls into the geometric
        // search.
        Explicit = 4,
    };
    Mode m_Mode;
    brask::Ref<Selectable> m_SelectOnUp;
    brask::Ref<Selectable> m_SelectOnDown;
    brask::Ref<Selectable> m_SelectOnLeft;
    brask::Ref<Selectable> m_SelectOnRight;

    Mode get_mode() const { return m_Mode; }
    void set_mode(Mode v) { m_Mode = v; }
    Selectable* get_selectOnUp() const { return m_SelectOnUp.Get(); }
    void set_selectOnUp(Selectable* v) { m_SelectOnUp = v; }
    Selectable* get_selectOnDown() const { return m_SelectOnDown.Get(); }
    void set_selectOnDown(Selectable* v) { m_SelectOnDown = v; }
    Selectable* get_selectOnLeft() const { return m_SelectOnLeft.Get(); }
    void set_selectOnLeft(Selectable* v) { m_SelectOnLeft = v; }
    Selectable* get_selectOnRight() const { return m_SelectOnRight.Get(); }
    void set_selectOnRight(Selectable* v) { m_SelectOnRight = v; }
    static Navigation get_defaultNavigation();
    // Links are compared by identity, not by the settings of the controls they point to.
    friend bool operator==(const Navigation& a, const Navigation& b)
    {
        return a.m_Mode == b.m_Mode && a.m_SelectOnUp.Get() == b.m_SelectOnUp.Get() &&
               a.m_SelectOnDown.Get() == b.m_SelectOnDown.Get() && a.m_SelectOnLeft.Get() == b.m_SelectOnLeft.Get() &&
               a.m_SelectOnRight.Get() == b.m_SelectOnRight.Get();
    }
};

// Tints for the four states, with the multiplier and fade time that apply to all of them. They are
// used only by the ColorTint transition.
struct ColorBlock
{
    BRASK_STRUCT(ColorBlock)
    Color m_NormalColor;
    Color m_HighlightedColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    // Scales all four channels of the chosen tint, alpha included.
    float m_ColorMultiplier;
    // Length of a tint fade, passed to CrossFadeColor. Instant changes ignore it and use zero.
    float m_FadeDuration;

    Color get_normalColor() const { return m_NormalColor; }
    void set_normalColor(Color v) { m_NormalColor = v; }
    Color get_highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(Color v) { m_HighlightedColor = v; }
    Color get_pressedColor() const { return m_PressedColor; }
    void set_pressedColor(Color v) { m_PressedColor = v; }
    Color get_disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(Color v) { m_DisabledColor = v; }
    float get_colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float v) { m_ColorMultiplier = v; }
    float get_fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float v) { m_FadeDuration = v; }
    static ColorBlock get_defaultColorBlock();
    friend bool operator==(const ColorBlock& a, const ColorBlock& b);
};

// Override sprites for the SpriteSwap transition. An empty entry clears the override, so that
// state shows the image's own sprite.
struct SpriteState
{
    BRASK_STRUCT(SpriteState)
    brask::Ref<Sprite> m_HighlightedSprite;
    brask::Ref<Sprite> m_PressedSprite;
    brask::Ref<Sprite> m_DisabledSprite;

    Sprite* get_highlightedSprite() const { return m_HighlightedSprite.Get(); }
    void set_highlightedSprite(Sprite* v) { m_HighlightedSprite = v; }
    Sprite* get_pressedSprite() const { return m_PressedSprite.Get(); }
    void set_pressedSprite(Sprite* v) { m_PressedSprite = v; }
    Sprite* get_disabledSprite() const { return m_DisabledSprite.Get(); }
    void set_disabledSprite(Sprite* v) { m_DisabledSprite = v; }
    // Compares references, so two distinct sprite objects with the same picture count as a change.
    friend bool operator==(const SpriteState& a, const SpriteState& b)
    {
        return a.m_HighlightedSprite.Get() == b.m_HighlightedSprite.Get() &&
               a.m_PressedSprite.Get() == b.m_PressedSprite.Get() &&
               a.m_DisabledSprite.Get() == b.m_DisabledSprite.Get();
    }
};

// Names of the animator triggers fired for each state. A null or empty name means that entering
// the state fires nothing and leaves earlier triggers set.
class AnimationTriggers : public brask::Object
{
    BRASK_CLASS(AnimationTriggers, brask::Object)
public:
    static constexpr const char* kDefaultNormalAnimName = "Normal";
    // The highlighted state also stands for selection, hence the differing names of the constant
    // and its text.
    static constexpr const char* kDefaultSelectedAnimName = "Highlighted";
    static constexpr const char* kDefaultPressedAnimName = "Pressed";
    static constexpr const char* kDefaultDisabledAnimName = "Disabled";

    brask::Ref<brask::String> m_NormalTrigger;
    brask::Ref<brask::String> m_HighlightedTrigger;
    brask::Ref<brask::String> m_PressedTrigger;
    brask::Ref<brask::String> m_DisabledTrigger;

    // Use this to create an instance in C++; it runs Ctor, without which the names are not filled
    // in.
    static AnimationTriggers* New();
    void Ctor();
    brask::String* get_normalTrigger() { return m_NormalTrigger.Get(); }
    void set_normalTrigger(brask::String* v) { m_NormalTrigger = v; }
    brask::String* get_highlightedTrigger() { return m_HighlightedTrigger.Get(); }
    void set_highlightedTrigger(brask::String* v) { m_HighlightedTrigger = v; }
    brask::String* get_pressedTrigger() { return m_PressedTrigger.Get(); }
    void set_pressedTrigger(brask::String* v) { m_PressedTrigger = v; }
    brask::String* get_disabledTrigger() { return m_DisabledTrigger.Get(); }
    void set_disabledTrigger(brask::String* v) { m_DisabledTrigger = v; }
};

// Keeps three inputs (pointer inside, pointer down, selected) apart from the state derived from
// them. Handlers change the inputs, and the protected methods turn them into a state and show it.
class Selectable : public EventSystems::UIBehaviour
{
    BRASK_CLASS(Selectable, EventSystems::UIBehaviour)
public:
    // Exactly one kind of feedback is used at a time. With None the state is still tracked but not
    // shown.
    enum class Transition : int32_t
    {
        None = 0,
        ColorTint = 1,
        SpriteSwap = 2,
        Animation = 3,
    };
    enum class SelectionState : int32_t
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        // Used for display only: it is passed to DoStateTransition but not written to
        // m_CurrentSelectionState by this class.
        Disabled = 3,
    };
    using SelectableList = System::Collections::Generic::List<brask::Ref<Selectable>>;
    using GroupList = System::Collections::Generic::List<brask::Ref<Component>>;

    Navigation m_Navigation;
    Transition m_Transition;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    brask::Ref<AnimationTriggers> m_AnimationTriggers;
    // The control's own switch. Interaction also requires m_GroupsAllowInteraction, so true here
    // is not enough by itself.
    bool m_Interactable;
    // What is tinted or sprite-swapped. It may be empty, in which case those transitions do
    // nothing.
    brask::Ref<Graphic> m_TargetGraphic;
    // Cached result of the walk through the parent canvas groups, valid until the next
    // OnCanvasGroupChanged.
    bool m_GroupsAllowInteraction;
    // Last state derived from the flags, kept without regard to whether the control is
    // interactable.
    SelectionState m_CurrentSelectionState;
    // Scratch list for OnCanvasGroupChanged, holding nothing of use between calls.
    brask::Ref<GroupList> m_CanvasGroupCache;
    bool m_IsPointerInside;
    bool m_IsPointerDown;
    bool m_HasSelection;

    void Ctor();

    // Every enabled selectable in the order they were enabled.
    static SelectableList* get_allSelectables();
    // Forgets the list (tests start from none).
    static void ResetForTests();

    Navigation get_navigation() const { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition get_transition() const { return m_Transition; }
    void set_transition(Transition value);
    ColorBlock get_colors() const { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState get_spriteState() const { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    AnimationTriggers* get_animationTriggers() { return m_AnimationTriggers.Get(); }
    void set_animationTriggers(AnimationTriggers* value);
    Graphic* get_targetGraphic() { return m_TargetGraphic.Get(); }
    void set_targetGraphic(Graphic* value);
    bool get_interactable() const { return m_Interactable; }
    void set_interactable(bool value);
    Image* get_image();
    void set_image(Image* value);
    // The object's animator, which animation transitions trigger; none without one.
    Animator* get_animator();
    bool get_isPointerInside() const { return m_IsPointerInside; }
    // Changes the flag without evaluating it, as do the setters for pointer down and selection.
    // The look follows at the next event that evaluates the state.
    void set_isPointerInside(bool v) { m_IsPointerInside = v; }
    bool get_isPointerDown() const { return m_IsPointerDown; }
    void set_isPointerDown(bool v) { m_IsPointerDown = v; }
    bool get_hasSelection() const { return m_HasSelection; }
    void set_hasSelection(bool v) { m_HasSelection = v; }
    SelectionState get_currentSelectionState() const { return m_CurrentSelectionState; }

    virtual void OnPointerEnter(EventSystems::PointerEventData* eventData);
    virtual void OnPointerExit(EventSystems::PointerEventData* eventData);
    virtual void OnPointerDown(EventSystems::PointerEventData* eventData);
    virtual void OnPointerUp(EventSystems::PointerEventData* eventData);
    virtual void OnSelect(EventSystems::BaseEventData* eventData);
    virtual void OnDeselect(EventSystems::BaseEventData* eventData);
    virtual void OnMove(EventSystems::AxisEventData* eventData);
    // Virtual, so an override also affects the Disabled look, selection by click and the neighbour
    // search, which all ask through this method.
    virtual bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    virtual void InstantClearState();
    // Override point for showing a state in another way. It receives the state to display, which
    // may be Disabled while the stored one is not.
    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    virtual void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Animated properties change the fields directly, bypassing the setters, so the look is
    // refreshed here without a comparison.
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }
    void OnCanvasGroupChanged() override;

    bool IsPressed();
    // The event argument is ignored; the result depends on the flags alone.
    bool IsPressed(EventSystems::BaseEventData*) { return IsPressed(); }
    bool IsHighlighted(EventSystems::BaseEventData* eventData);
    Selectable* FindSelectable(Vector3 dir);
    static Vector3 GetPointOnRectEdge(RectTransform* rect, Vector2 dir);

protected:
    void EvaluateAndTransitionToSelectionState(EventSystems::BaseEventData* eventData);
    // Derives and stores the state but shows nothing. EvaluateAndTransitionToSelectionState calls
    // it first and displays the result afterwards.
    void UpdateSelectionState(EventSystems::BaseEventData* eventData);
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    // Shows the stored state again with the normal fade and does not re-read the pointer flags,
    // since changing a setting does not move the pointer.
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void StartColorTween(Color targetColor, bool instant);
    void DoSpriteSwap(Sprite* newSprite);
    void TriggerAnimation(brask::String* triggername);
    static void Navigate(EventSystems::AxisEventData* eventData, Selectable* sel);
};
} // namespace KestoEngine::UI
// Placed outside the namespaces, hence the fully qualified names. Each enum listed here has a
// matching BRASK_ENUM_REGISTER in the source file.
BRASK_ENUM(KestoEngine::UI::Navigation::Mode)
BRASK_ENUM(KestoEngine::UI::Selectable::Transition)
BRASK_ENUM(KestoEngine::UI::Selectable::SelectionState)
