#pragma once
// The input manager: the named input axes that scripts query, the per-frame key state, the
// simulated mouse, joystick positions and the player's quit flag. A global game manager
// (manager-context slot 1) whose axis list is read from "mainData".
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class InputAxis
{
public:
    explicit InputAxis(const std::string& name = std::string());
    virtual ~InputAxis() = default;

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

    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    void SetKeyState(int key, bool down);
    // Clears the keys that went down or up this frame, the deltas and the input string.
    void InputEndFrame();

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
