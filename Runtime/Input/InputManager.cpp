#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/KeyNames.h"

IMPLEMENT_CLASS_HAS_INIT(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)

namespace
{
const TransferMetaFlags kSimpleEditorMask = 1 << 11;

// A button stored by name: written through KeyToString, read through StringToKey.
template <class TransferFunction> void TransferKey(TransferFunction& transfer, int& key, const char* name)
{
    std::string text;
    if (!transfer.IsReading())
        text = KeyToString(key);
    transfer.Transfer(text, name, kSimpleEditorMask);
    if (transfer.IsReading())
        key = StringToKey(text);
}
} // namespace

InputAxis::InputAxis(const std::string& name) : m_Name(name) {}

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


InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode)
    , m_CurrentKeyState(kKeyCodeCount)
    , m_ThisFrameKeyDown(kKeyCodeCount)
    , m_ThisFrameKeyUp(kKeyCodeCount)
    , m_JoystickPos(kJoystickRows, std::vector<float>(kJoystickAxes, 0.0f))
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
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefault();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ResetInputAxes();
}

void InputManager::MakeDefault()
{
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
    vertical.invert = true;
    add("Fire1").MakeButton(StringToKey("joystick button 0"), 0);
    add("Fire2").MakeButton(StringToKey("joystick button 1"), 0);
    add("Fire3").MakeButton(StringToKey("joystick button 2"), 0);
    add("Jump").MakeButton(StringToKey("joystick button 3"), 0);
    add("Submit").MakeButton(StringToKey("return"), StringToKey("joystick button 0"));
    add("Submit").MakeButton(StringToKey("enter"), StringToKey("space"));
    add("Cancel").MakeButton(StringToKey("escape"), StringToKey("joystick button 1"));
}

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

void InputManager::InputEndFrame()
{
    m_ThisFrameKeyDown.assign(kKeyCodeCount, false);
    m_ThisFrameKeyUp.assign(kKeyCodeCount, false);
    m_MouseDelta[0] = m_MouseDelta[1] = 0.0f;
    m_ScrollDelta[0] = m_ScrollDelta[1] = 0.0f;
    m_InputString.clear();
}

InputManager& GetInputManager()
{
    return static_cast<InputManager&>(GetManagerFromContext(ManagerContext::kInputManager));
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
}
