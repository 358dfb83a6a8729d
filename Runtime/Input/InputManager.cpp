/*
 * Turns key, mouse and joystick state into named axis values. The setters record input as it
 * arrives, ProcessInput merges the controllers and then updates the axes from that state, and the
 * getters look axes up by name. InputEndFrame clears the one-frame flags and deltas, so it belongs
 * after ProcessInput and after the code that reads them. Several axes may share a name, as the key
 * and joystick versions of "Horizontal" do.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TimeManager.h"

#include <cmath>

IMPLEMENT_CLASS_HAS_INIT(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)

namespace
{
const TransferMetaFlags kSimpleEditorMask = 1 << 11;

// A button stored by name: written through KeyToString, read through StringToKey.
template <class TransferFunction> void TransferKey(TransferFunction& transfer, int& key, const char* name)
{
    std::string text;
    // The text is filled only when writing and the key assigned only when reading, so saving
    // leaves the key untouched.
    if (!transfer.IsReading())
        text = KeyToString(key);
    transfer.Transfer(text, name, kSimpleEditorMask);
    if (transfer.IsReading())
        key = StringToKey(text);
}
} // namespace

InputAxis::InputAxis(const std::string& name) : m_Name(name) {}

// With a sensitivity and gravity of 3 per second, a held key takes the value from 0 to 1 in a
// third of a second, and releasing it lets the value fall back as fast.
void InputAxis::MakeAnalogKey(int positive, int negative, int altPositive, int altNegative)
{
    positiveButton = positive;
    negativeButton = negative;
    altPositiveButton = altPositive;
    altNegativeButton = altNegative;
    type = 0;
    sensitivity = 3.0f;
    gravity = 3.0f;
    snap = true;
}

// The high rates make the value behave like a switch: a frame of 0.016 seconds adds 16, which is
// clamped to 1, so one update is enough.
void InputAxis::MakeButton(int positive, int altPositive)
{
    positiveButton = positive;
    altPositiveButton = altPositive;
    negativeButton = 0;
    altNegativeButton = 0;
    type = 0;
    sensitivity = 1000.0f;
    gravity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouse(int mouseAxis)
{
    type = 1;
    axis = mouseAxis;
    dead = 0.0f;
    sensitivity = 0.1f;
}

// A dead zone of 0.19 hides small stick movements; Update stretches the remaining range back to 0
// to 1.
void InputAxis::MakeJoystick(int joystickAxis)
{
    type = 2;
    axis = joystickAxis;
    sensitivity = 1.0f;
    gravity = 0.0f;
    dead = 0.19f;
    snap = false;
    invert = false;
}

// Computes the new value from the manager's current state. Key axes ramp over time and need the
// previous value, while mouse and joystick axes are replaced outright and do not use dt.
void InputAxis::Update(const InputManager& input, float dt)
{
    // The stored value of an inverted axis is kept negated between frames; the steps below work
    // on the plain value.
    if (invert)
        value = -value;

    if (type == 0)
    {
        const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        rawValue = 0.0f;
        if (positive && negative)
        {
            // Both directions: the value stays where it is.
        }
        else if (positive)
        {
            // With snap, reversing direction spends this update on going to 0; the ramp starts
            // with the next one.
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                // While the value is still on the other side after the sensitivity step, gravity
                // is added too, so reversing is quicker. At rates of 3 and a dt of 0.1, -0.5
                // becomes -0.2 and then 0.1.
                value += dt * sensitivity;
                if (value < 0.0f)
                    value += dt * gravity;
            }
            if (value > 1.0f)
                value = 1.0f;
            rawValue = 1.0f;
        }
        else if (negative)
        {
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                value -= dt * sensitivity;
                if (value > 0.0f)
                    value -= dt * gravity;
            }
            if (value < -1.0f)
                value = -1.0f;
            rawValue = -1.0f;
        }
        else if (gravity != 0.0f)
        {
            // Falls back toward 0 without crossing it.
            const float step = dt * gravity;
            if (value > 0.0f)
                value = value - step > 0.0f ? value - step : 0.0f;
            else if (value < 0.0f)
                value = value + step < 0.0f ? value + step : 0.0f;
        }
    }
    else if (type == 1)
    {
        float dx, dy, sx, sy;
        input.GetMouseDelta(dx, dy);
        input.GetScrollDelta(sx, sy);
        // Axis 0 is mouse x, 1 is mouse y, 3 is horizontal scroll, and the rest, including the
        // default wheel's 2, read vertical scroll.
        const float delta = axis == 0 ? dx : axis == 1 ? dy : axis == 3 ? sx : sy;
        rawValue = delta;
        value = delta * sensitivity;
    }
    else if (type == 2)
    {
        rawValue = input.GetJoystickPosition(joyNum, axis);
        // Sensitivity applies before the limits and the dead zone. Beyond the dead zone the value
        // starts from 0 rather than jumping: with dead at 0.19, 0.595 gives 0.405 / 0.81 = 0.5.
        const float v = sensitivity * rawValue;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (-dead < v && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
    }

    if (invert)
    {
        // Restores the negated form that the start of the next update expects; rawValue was
        // computed afresh above and is negated just here.
        value = -value;
        rawValue = -rawValue;
    }
}

// Saves the axis settings but not value and rawValue, which are runtime state.
template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKey(transfer, negativeButton, "negativeButton");
    TransferKey(transfer, positiveButton, "positiveButton");
    TransferKey(transfer, altNegativeButton, "altNegativeButton");
    TransferKey(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kSimpleEditorMask);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kSimpleEditorMask);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

// The key arrays have kKeyCodeCount elements and the joystick table kJoystickRows by
// kJoystickAxes, the same limits that the accessors check their arguments against.
InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_CurrentKeyState(kKeyCodeCount), m_ThisFrameKeyDown(kKeyCodeCount),
      m_ThisFrameKeyUp(kKeyCodeCount), m_JoystickPos(kJoystickRows, std::vector<float>(kJoystickAxes, 0.0f))
{
    MakeDefault();
}

void InputManager::InitializeClass()
{
    SetupKeyNameMapping();
}

void InputManager::CleanupClass()
{
    CleanupKeyNameMapping();
}

template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kSimpleEditorMask);
}

void InputManager::Reset()
{
    Super::Reset();
    // MakeDefault appends, so without this the default axes would be added behind the existing
    // ones.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefault();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Also releases held keys and centres the sticks, not just the axis values.
    ResetInputAxes();
}

void InputManager::MakeDefault()
{
    // The reference points into the vector and is valid only until the next add, which may move
    // the elements.
    auto add = [this](const char* name) -> InputAxis& {
        m_Axes.emplace_back(name);
        return m_Axes.back();
    };
    add("Horizontal").MakeAnalogKey(StringToKey("right"), StringToKey("left"), StringToKey("d"), StringToKey("a"));
    add("Vertical").MakeAnalogKey(StringToKey("up"), StringToKey("down"), StringToKey("w"), StringToKey("s"));
    add("Fire1").MakeButton(StringToKey("left ctrl"), StringToKey("mouse 0"));
    add("Fire2").MakeButton(StringToKey("left alt"), StringToKey("mouse 1"));
    add("Fire3").MakeButton(StringToKey("left cmd"), StringToKey("mouse 2"));
    add("Jump").MakeButton(StringToKey("space"), 0);
    add("Mouse X").MakeMouse(0);
    add("Mouse Y").MakeMouse(1);
    add("Mouse ScrollWheel").MakeMouse(2);
    add("Horizontal").MakeJoystick(0);
    InputAxis& vertical = add("Vertical");
    vertical.MakeJoystick(1);
    // Set after MakeJoystick, which turns invert off.
    vertical.invert = true;
    add("Fire1").MakeButton(StringToKey("joystick button 0"), 0);
    add("Fire2").MakeButton(StringToKey("joystick button 1"), 0);
    add("Fire3").MakeButton(StringToKey("joystick button 2"), 0);
    add("Jump").MakeButton(StringToKey("joystick button 3"), 0);
    add("Submit").MakeButton(StringToKey("return"), StringToKey("joystick button 0"));
    add("Submit").MakeButton(StringToKey("enter"), StringToKey("space"));
    add("Cancel").MakeButton(StringToKey("escape"), StringToKey("joystick button 1"));
}

// Held keys are dropped without a key-up flag. A key still physically down reads as up until it is
// reported down again, and that report counts as a new press.
void InputManager::ResetInputAxes()
{
    for (InputAxis& a : m_Axes)
    {
        a.value = 0.0f;
        a.rawValue = 0.0f;
    }
    m_CurrentKeyState.assign(kKeyCodeCount, false);
    m_ThisFrameKeyDown.assign(kKeyCodeCount, false);
    m_ThisFrameKeyUp.assign(kKeyCodeCount, false);
    for (auto& row : m_JoystickPos)
        row.assign(kJoystickAxes, 0.0f);
    m_MouseDelta[0] = m_MouseDelta[1] = 0.0f;
    m_ScrollDelta[0] = m_ScrollDelta[1] = 0.0f;
}

// Counting this frame's presses as held means that a key pressed and released within one frame
// still moves its axis. Unassigned buttons are 0 and read slot 0 like a real key.
bool InputManager::GetKey(int key) const
{
    return key >= 0 && key < kKeyCodeCount && (m_CurrentKeyState[key] || m_ThisFrameKeyDown[key]);
}

bool InputManager::GetKeyDown(int key) const
{
    return key >= 0 && key < kKeyCodeCount && m_ThisFrameKeyDown[key];
}

bool InputManager::GetKeyUp(int key) const
{
    return key >= 0 && key < kKeyCodeCount && m_ThisFrameKeyUp[key];
}

// Flags are raised on a change of state only, so repeated down reports do not give repeated
// presses. A press and release in one frame leaves both the down and the up flag set.
void InputManager::SetKeyState(int key, bool down)
{
    if (key < 0 || key >= kKeyCodeCount)
        return;
    if (down)
    {
        if (!m_CurrentKeyState[key])
            m_ThisFrameKeyDown[key] = true;
        m_CurrentKeyState[key] = true;
    }
    else
    {
        if (m_CurrentKeyState[key])
            m_ThisFrameKeyUp[key] = true;
        m_CurrentKeyState[key] = false;
    }
}

// Held keys and joystick positions stay, because they last until a new report changes them.
void InputManager::InputEndFrame()
{
    m_ThisFrameKeyDown.assign(kKeyCodeCount, false);
    m_ThisFrameKeyUp.assign(kKeyCodeCount, false);
    m_MouseDelta[0] = m_MouseDelta[1] = 0.0f;
    m_ScrollDelta[0] = m_ScrollDelta[1] = 0.0f;
    m_InputString.clear();
}

namespace
{
// Returns the value of largest magnitude with its sign, so key and joystick axes of one name work
// together: 0.3 and -0.5 give -0.5. On a tie the earlier axis wins, and an unknown name gives 0.
template <class ValueOf>
float LargestOfAxes(const std::vector<InputAxis>& axes, const std::string& name, ValueOf valueOf)
{
    float result = 0.0f;
    for (const InputAxis& a : axes)
    {
        if (a.m_Name != name)
            continue;
        const float v = valueOf(a);
        if (std::fabs(v) > std::fabs(result))
            result = v;
    }
    return result;
}
} // namespace

float InputManager::GetAxis(const std::string& name) const
{
    return LargestOfAxes(m_Axes, name, [](const InputAxis& a) { return a.value; });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestOfAxes(m_Axes, name, [](const InputAxis& a) { return a.GetValueRaw(); });
}

// Considers key axes alone and accepts their negative buttons too, so pressing "left" counts as a
// button press of "Horizontal".
bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& a : m_Axes)
    {
        if (a.type != 0 || a.m_Name != name)
            continue;
        if (GetKeyDown(a.positiveButton) || GetKeyDown(a.negativeButton) || GetKeyDown(a.altPositiveButton) ||
            GetKeyDown(a.altNegativeButton))
            return true;
    }
    return false;
}

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    if (joystick < 0 || joystick >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return 0.0f;
    return m_JoystickPos[joystick][axis];
}

// Values meant to last go into rows 1 and up, since ProcessInput rebuilds row 0.
void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick < 0 || joystick >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return;
    m_JoystickPos[joystick][axis] = value;
}

void InputManager::ProcessInput()
{
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager dt is 0: key ramps stand still, but mouse and joystick axes still
    // follow their input.
    ProcessInput(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void InputManager::ProcessInput(float dt)
{
    // Row 0 holds, per column, the controller value of largest magnitude (the first of equals).
    std::vector<float>& combined = m_JoystickPos[0];
    // Cleared first so that a stick back at rest does not leave its old value behind. With 0.3 in
    // row 1 and -0.8 in row 2, the combined column is -0.8.
    combined.assign(kJoystickAxes, 0.0f);
    for (int row = 1; row < kJoystickRows; ++row)
        for (int column = 0; column < kJoystickAxes; ++column)
            if (std::fabs(m_JoystickPos[row][column]) > std::fabs(combined[column]))
                combined[column] = m_JoystickPos[row][column];
    // Comes after the merge because an axis whose joyNum is 0 reads the combined row.
    for (InputAxis& a : m_Axes)
        a.Update(*this, dt);
}

InputManager& GetInputManager()
{
    return static_cast<InputManager&>(GetManagerFromContext(ManagerContext::kInputManager));
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
}
