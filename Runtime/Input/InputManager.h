#pragma once
// The input manager: the named input axes that scripts query, the per-frame key state, the
// simulated mouse, joystick positions and the player's quit flag. A global game manager
// (manager-context slot 1) whose axis list is read from "mainData".
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class InputManager;

class InputAxis
{
public:
    explicit InputAxis(const std::string& name = std::string());
    virtual ~InputAxis() = default;

    // One frame of the axis: keys, mouse or joystick into the current and raw values. `dt` is the
    // frame's delta time in seconds.
    virtual void Update(const InputManager& input, float dt);
    // The raw value of a key axis; mouse and joystick axes have no separate raw value.
    float GetValueRaw() const { return type == 0 ? rawValue : value; }

    void MakeAnalogKey(int positive, int negative, int altPositive, int altNegative);
    void MakeButton(int positive, int altPositive);
    void MakeMouse(int axis);
    void MakeJoystick(int axis);

    static const char* GetTypeString() { return "InputAxis"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int joyNum = 0;
    int type = 0; // 0 key or button, 1 mouse movement, 2 joystick axis
    float value = 0.0f;
    float rawValue = 0.0f;
    int axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;
};

class InputManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum
    {
        kJoystickRows = 12,
        kJoystickAxes = 20,
    };

    InputManager(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;

    // Appends the default axes.
    void MakeDefault();
    // Values of every axis, all key sets, joystick positions and mouse and scroll deltas to 0.
    void ResetInputAxes();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }

    // Over every axis of that name (exact, case-sensitive), the value of largest magnitude; of
    // equal magnitudes the first in list order. 0 for a name that no axis has.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    // Whether one of the four buttons of a key axis of that name went down this frame.
    bool GetButtonDown(const std::string& name) const;

    // Joystick rows 0 (all controllers combined) to 11, columns 0 to 19; outside reads 0 and
    // writes nothing.
    float GetJoystickPosition(int joystick, int axis) const;
    void SetJoystickPosition(int joystick, int axis, float value);

    // Once per frame: combines the controllers into row 0, then updates every axis in list order
    // with the time manager's delta time.
    void ProcessInput();
    void ProcessInput(float dt);

    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    void SetKeyState(int key, bool down);
    // Clears the keys that went down or up this frame, the deltas and the input string.
    void InputEndFrame();

    // Simulated mouse, in pixels with the origin at the bottom left.
    void GetMousePosition(float& x, float& y) const
    {
        x = m_MousePos[0];
        y = m_MousePos[1];
    }
    void SetMousePosition(float x, float y)
    {
        m_MousePos[0] = x;
        m_MousePos[1] = y;
    }
    void GetMouseDelta(float& x, float& y) const
    {
        x = m_MouseDelta[0];
        y = m_MouseDelta[1];
    }
    void SetMouseDelta(float x, float y)
    {
        m_MouseDelta[0] = x;
        m_MouseDelta[1] = y;
    }
    void GetScrollDelta(float& x, float& y) const
    {
        x = m_ScrollDelta[0];
        y = m_ScrollDelta[1];
    }
    void SetScrollDelta(float x, float y)
    {
        m_ScrollDelta[0] = x;
        m_ScrollDelta[1] = y;
    }

    // Text typed this frame (UTF-8); cleared at the end of the frame.
    const std::string& GetInputString() const { return m_InputString; }
    void AppendInputString(const std::string& text) { m_InputString += text; }
    // Input-method composition, kept for the platform.
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    int GetCompositionMode() const { return m_CompositionMode; }
    void SetCompositionMode(int mode) { m_CompositionMode = mode; }
    void GetCompositionCursorPos(float& x, float& y) const
    {
        x = m_CompositionCursorPos[0];
        y = m_CompositionCursorPos[1];
    }
    void SetCompositionCursorPos(float x, float y)
    {
        m_CompositionCursorPos[0] = x;
        m_CompositionCursorPos[1] = y;
    }

    // Whether touches drive the mouse-button keys (initially true).
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool on) { m_SimulateMouseWithTouches = on; }

    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool on) { m_TextFieldInput = on; }

    // The player's quit flag, examined after every loop pass.
    bool ShouldQuit() const { return m_ShouldQuit; }
    void QuitApplication() { m_ShouldQuit = true; }
    void CancelQuitApplication() { m_ShouldQuit = false; }

private:
    std::vector<InputAxis> m_Axes;
    std::vector<bool> m_CurrentKeyState;
    std::vector<bool> m_ThisFrameKeyDown;
    std::vector<bool> m_ThisFrameKeyUp;
    float m_MouseDelta[2] = {0, 0};
    float m_ScrollDelta[2] = {0, 0};
    float m_MousePos[2] = {0, 0};
    std::vector<std::vector<float>> m_JoystickPos;
    std::string m_InputString;
    std::string m_CompositionString;
    float m_CompositionCursorPos[2] = {0, 0};
    bool m_TextFieldInput = false;
    int m_CompositionMode = 0;
    bool m_ShouldQuit = false;
    bool m_SimulateMouseWithTouches = true;
};

InputManager& GetInputManager();
InputManager* GetInputManagerPtr();

void RegisterClass_InputManager();
