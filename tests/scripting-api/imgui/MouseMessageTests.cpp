// The scripts' mouse messages of one hit slot, frame by frame: press, drag, leave, release,
// re-enter and a release over the pressed object.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "scripting-api/physics/SendMouseEvents.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace imguitest
{
// Sends table-driven frames through SendMouseEvents for the 3D physics hit slot and compares the
// ordered messages a recording script gets. The recorder's handlers append their own names to the
// one list behind Received(), which the test empties before a send, so a comparison covers exactly
// one frame. The fixture puts its own InputManager into the manager context and resets the static
// event state before and after a test, because a send depends on what earlier sends left behind.
// Within a frame the order is button state, send, check, then the end of the input frame.
std::vector<std::string>& Received()
{
    static std::vector<std::string> received;
    return received;
}
// Records the mouse messages its object receives.
class MouseRecorder : public KE::ZedaDurerurod
{
    BRASK_CLASS(MouseRecorder, KE::ZedaDurerurod)
public:
    void OnMouseDown() { Received().push_back("OnMouseDown"); }
    void OnMouseUp() { Received().push_back("OnMouseUp"); }
    void OnMouseUpAsButton() { Received().push_back("OnMouseUpAsButton"); }
    void OnMouseDrag() { Received().push_back("OnMouseDrag"); }
    void OnMouseEnter() { Received().push_back("OnMouseEnter"); }
    void OnMouseOver() { Received().push_back("OnMouseOver"); }
    void OnMouseExit() { Received().push_back("OnMouseExit"); }
};
void MouseRecorder::Register(brask::ClassBuilder<MouseRecorder>& c)
{
    // Each handler is registered under the same string it records, so a failed comparison shows
    // the message names themselves.
    c.Name("", "ImguiTestMouseRecorder")
        .Method("OnMouseDown", &MouseRecorder::OnMouseDown)
        .Method("OnMouseUp", &MouseRecorder::OnMouseUp)
        .Method("OnMouseUpAsButton", &MouseRecorder::OnMouseUpAsButton)
        .Method("OnMouseDrag", &MouseRecorder::OnMouseDrag)
        .Method("OnMouseEnter", &MouseRecorder::OnMouseEnter)
        .Method("OnMouseOver", &MouseRecorder::OnMouseOver)
        .Method("OnMouseExit", &MouseRecorder::OnMouseExit);
}
} // namespace imguitest

namespace
{
using namespace imguitest;
using Hit = KE::SendMouseEvents::HitInfo;

class MouseMessages : public ImguiTest
{
protected:
    void SetUp() override
    {
        ImguiTest::SetUp();
        // The slot remembers the pressed and hovered object between sends. Left over from an
        // earlier test, these could add an exit or up message to the first frame.
        KE::ResetSendMouseEventsForTests();
        KE::SendMouseEvents::EnsureStatics();
        Received().clear();
        m_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
    }
    void TearDown() override
    {
        // The context lets go of the manager before it is destroyed, so it never holds a dangling
        // pointer.
        SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
        KE::ResetSendMouseEventsForTests();
        ImguiTest::TearDown();
    }
    InputManager* m_Input = nullptr;
};

TEST_F(MouseMessages, OneSlotFrameByFrame)
{
    GameObject* go = NewGameObject("Target");
    AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(MouseRecorder::StaticClass()), true,
                       kDefaultAwakeFromLoad);
    Camera* camera = Add<Camera>(NewGameObject("Camera"));
    const Hit over{HandleOf<KE::GameObject>(go), HandleOf<KE::Camera>(camera)};
    // A default hit has neither object nor camera and stands for a pointer over nothing.
    const Hit nothing{};

    // Only kPressed and kReleased change the key state below; kUp and kHeld leave it as the
    // earlier rows set it.
    enum Button
    {
        kUp,
        kPressed,
        kHeld,
        kReleased
    };
    struct Frame
    {
        const char* name;
        Button button;
        bool overTarget;
        std::vector<std::string> messages;
    };
    // Each row starts from the state the one before left, so rows can't be reordered alone. While
    // held, the drag goes to the pressed object even when the pointer is elsewhere. A release off
    // the target gives only OnMouseUp, and the second press has no OnMouseEnter because the
    // pointer was already there.
    const Frame frames[] = {
        {"press over it", kPressed, true, {"OnMouseDown", "OnMouseEnter", "OnMouseOver"}},
        {"held over it", kHeld, true, {"OnMouseDrag", "OnMouseOver"}},
        {"dragged off", kHeld, false, {"OnMouseDrag", "OnMouseExit"}},
        {"released elsewhere", kReleased, false, {"OnMouseUp"}},
        {"back over it", kUp, true, {"OnMouseEnter", "OnMouseOver"}},
        {"press again", kPressed, true, {"OnMouseDown", "OnMouseOver"}},
        {"released over it", kReleased, true, {"OnMouseUpAsButton", "OnMouseUp", "OnMouseOver"}},
        {"resting over it", kUp, true, {"OnMouseOver"}},
    };
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.name);
        if (f.button == kPressed)
            m_Input->SetKeyState(kMouseButton0, true);
        if (f.button == kReleased)
            m_Input->SetKeyState(kMouseButton0, false);
        Received().clear();
        KE::SendMouseEvents::SendEvents(KE::SendMouseEvents::m_HitIndexPhysics3D, f.overTarget ? over : nothing);
        EXPECT_EQ(f.messages, Received());
        // Closes the input frame so that a press counts in one row only: the held row expects no
        // second OnMouseDown.
        m_Input->InputEndFrame();
    }

    // A target destroyed while under the pointer gets nothing more: the next hit counts as new.
    DestroyObjectHighLevel(go);
    Received().clear();
    // The last row left the target hovered, so a live one would get OnMouseOver here. The hit
    // still carries the destroyed object's handle.
    KE::SendMouseEvents::SendEvents(KE::SendMouseEvents::m_HitIndexPhysics3D, over);
    EXPECT_TRUE(Received().empty());
}
} // namespace
