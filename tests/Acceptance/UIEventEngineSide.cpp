/*
 * Gives the event scene's boxes their handler scripts and answers the tests' questions about them.
 * The handlers append their names to one shared list, so its order is the order in which the event
 * system called them, across scripts as well as within one. A test finds a box's pixel by object
 * name, touches it, runs passes and then reads the list, clearing it between gestures. The script
 * classes are requested in RegisterTestScripts, and each one's Register declares its name, its
 * handler interfaces and its methods.
 */
#include "tests/Acceptance/UIEventEngineSide.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"

namespace
{
std::vector<std::string>& HeardLines()
{
    // A function-local static is built on first use, so no handler can reach the list before it
    // exists.
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

namespace game
{
namespace ES = KestoEngine::EventSystems;

// The box's handler: down, up, click and the drag events, each heard by its name.
class UIEventBox : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIEventBox, KestoEngine::ZedaDurerurod)
public:
    void OnPointerDown(ES::PointerEventData*) { HeardLines().push_back("OnPointerDown"); }
    void OnPointerUp(ES::PointerEventData*) { HeardLines().push_back("OnPointerUp"); }
    void OnPointerClick(ES::PointerEventData*) { HeardLines().push_back("OnPointerClick"); }
    void OnInitializePotentialDrag(ES::PointerEventData*) { HeardLines().push_back("OnInitializePotentialDrag"); }
    void OnBeginDrag(ES::PointerEventData*) { HeardLines().push_back("OnBeginDrag"); }
    void OnDrag(ES::PointerEventData*) { HeardLines().push_back("OnDrag"); }
    void OnEndDrag(ES::PointerEventData*) { HeardLines().push_back("OnEndDrag"); }
};
void UIEventBox::Register(brask::ClassBuilder<UIEventBox>& c)
{
    using Self = UIEventBox;
    c.Name("", "UIEventBox");
    // Declares which events the box takes. The list matches the methods registered below one to
    // one; a new event needs its interface here, its method in the class and its entry below.
    ES::ImplementHandlers<ES::IPointerDownHandler, ES::IPointerUpHandler, ES::IPointerClickHandler,
                          ES::IInitializePotentialDragHandler, ES::IBeginDragHandler, ES::IDragHandler,
                          ES::IEndDragHandler>(c);
    c.Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag);
}

// A click handler that fails.
class ThrowingClick : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ThrowingClick, KestoEngine::ZedaDurerurod)
public:
    void OnPointerClick(ES::PointerEventData*)
    {
        // Recorded before the throw, so the list proves the handler ran although it fails. A tap
        // on the twin is expected to give "ThrowingClick" and then "SecondClick".
        HeardLines().push_back("ThrowingClick");
        // The acceptance test searches the player's journal for this text behind the exception's
        // type name, so the two must change together.
        brask::Throw<System::InvalidOperationException>("The first click handler failed on purpose");
    }
};
void ThrowingClick::Register(brask::ClassBuilder<ThrowingClick>& c)
{
    c.Name("", "ThrowingClick");
    ES::ImplementHandlers<ES::IPointerClickHandler>(c);
    c.Method("OnPointerClick", &ThrowingClick::OnPointerClick);
}

// The click handler after it.
class SecondClick : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SecondClick, KestoEngine::ZedaDurerurod)
public:
    void OnPointerClick(ES::PointerEventData*) { HeardLines().push_back("SecondClick"); }
};
void SecondClick::Register(brask::ClassBuilder<SecondClick>& c)
{
    c.Name("", "SecondClick");
    ES::ImplementHandlers<ES::IPointerClickHandler>(c);
    c.Method("OnPointerClick", &SecondClick::OnPointerClick);
}
} // namespace game

namespace accept
{
// Covers the three script classes that the scene's "Box" and "Twin" objects carry; a further
// script in the scene needs its own line here.
void RegisterTestScripts()
{
    game::UIEventBox::StaticClass();
    game::ThrowingClick::StaticClass();
    game::SecondClick::StaticClass();
}
} // namespace accept

namespace uieventaccept
{
std::vector<std::string> Heard()
{
    // Copied out, so the result stays as it was when handlers add lines or the list is cleared.
    return HeardLines();
}

void ClearHeard()
{
    HeardLines().clear();
}

// Projects the object's position through the scene's camera, and writes the outputs on success
// alone. The height comes along because touches count y from the top while screen pixels count it
// from the bottom: on a screen 960 pixels high, y 720 at scale 2 becomes the point (960 - 720) / 2
// = 120.
bool ScreenPointOf(const std::string& objectName, float& x, float& y, float& screenHeight)
{
    using KestoEngine::GameObject;
    brask::Ref<GameObject> cameraObject = GameObject::Find(brask::String::New("UICamera"));
    brask::Ref<GameObject> target = GameObject::Find(brask::String::New(objectName));
    if (cameraObject == nullptr || target == nullptr)
        return false;
    brask::Ref<KestoEngine::Camera> camera = cameraObject->GetComponent<KestoEngine::Camera>();
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(target->get_transform()->get_position());
    x = p.x;
    y = p.y;
    // Taken from the same camera as the projection, so the caller's flip of y uses matching units.
    screenHeight = camera->get_pixelHeight();
    return true;
}

// False without a current event system or while it has no current module, so a test can tell a
// module that never took over from a handler that was not called.
bool TouchModuleRunning()
{
    brask::Ref<KestoEngine::EventSystems::EventSystem> system = KestoEngine::EventSystems::EventSystem::get_current();
    if (system == nullptr)
        return false;
    brask::Ref<KestoEngine::EventSystems::BaseInputModule> module = system->get_currentInputModule();
    // Compares the exact class, so another input module, even one derived from the touch module,
    // does not count.
    return module != nullptr && module->GetClass() == KestoEngine::EventSystems::TouchInputModule::StaticClass();
}
} // namespace uieventaccept
