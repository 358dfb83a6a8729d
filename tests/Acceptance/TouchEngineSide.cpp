/*
 * Builds a small clickable interface in the player's world and lets the tests read and change it
 * through plain numbers and strings. BuildButton creates the scripts, the scaled root, the event
 * camera and the button, and keeps three of the objects in globals. The query functions and
 * SetButtonEnabled go through those globals unchecked, so they may be called only after
 * BuildButton has returned true. The notifications are kept apart, in the recorder class's own
 * list.
 */
#include "tests/Acceptance/TouchEngineSide.h"

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/EventRecorder.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonScale.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"

namespace accept
{
void RegisterTestScripts()
{
    zundatest::EventRecorder::StaticClass();
}

// BuildButton calls this before it adds its first component. The list also names the two tween
// classes, although BuildButton adds neither itself.
void PrepareTestScripts()
{
    for (BraskClass* klass :
         {zundatest::EventRecorder::StaticClass(), zunda::UIRoot::StaticClass(), zunda::UICamera::StaticClass(),
          zunda::UIPanel::StaticClass(), zunda::UISprite::StaticClass(), zunda::UIButton::StaticClass(),
          zunda::UIButtonScale::StaticClass(), zunda::TweenColor::StaticClass(), zunda::TweenScale::StaticClass()})
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(klass));
}
} // namespace accept

namespace touchaccept
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

// Empty until BuildButton fills them; they then hold the objects for the functions below.
brask::Ref<GameObject> g_Root;
brask::Ref<GameObject> g_Button;
brask::Ref<KestoEngine::Camera> g_Camera;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}
} // namespace

void RequestPortrait()
{
    GetScreenManager().RequestOrientation(1);
}

bool BuildButton()
{
    accept::PrepareTestScripts();
    g_Root = GameObject::New(Str("UI Root"));
    zunda::UIRoot* root = g_Root->AddComponent<zunda::UIRoot>();
    if (root == nullptr)
        return false;
    // With a fixed height of 720 the root's scale becomes 2/720, so 720 interface units span the
    // two world units the camera sees.
    root->scalingStyle = zunda::UIRoot::Scaling::FixedSize;
    root->manualHeight = 720;

    // The camera one unit in front of the interface, two units high.
    GameObject* cameraObject = GameObject::New(Str("Camera"));
    cameraObject->get_transform()->set_position(Vector3(0, 0, -1));
    g_Camera = cameraObject->AddComponent<KestoEngine::Camera>();
    if (g_Camera == nullptr)
        return false;
    g_Camera->set_orthographic(true);
    // The orthographic size is half the visible height, so 1 shows two units.
    g_Camera->set_orthographicSize(1);
    if (cameraObject->AddComponent<zunda::UICamera>() == nullptr)
        return false;

    g_Button = GameObject::New(Str("button"));
    g_Button->get_transform()->set_parent(g_Root->get_transform());
    g_Button->get_transform()->set_localPosition(Vector3(0, 0, 0));
    // A rest scale other than 1 shows that the press multiplies it: the test expects 2 to become
    // 2.1 and the depth 1 to become 1.05.
    g_Button->get_transform()->set_localScale(Vector3(2, 2, 1));
    g_Button->AddComponent<zunda::UISprite>();
    KestoEngine::BoxCollider* box = g_Button->AddComponent<KestoEngine::BoxCollider>();
    box->set_isTrigger(true);
    // In the button's local units: the scale of 2 makes it 200 by 100 interface units, about 267
    // by 133 pixels on a screen 960 pixels high.
    box->set_size(Vector3(100, 50, 0));
    return g_Button->AddComponent<zundatest::EventRecorder>() != nullptr &&
           g_Button->AddComponent<zunda::UIButton>() != nullptr &&
           g_Button->AddComponent<zunda::UIButtonScale>() != nullptr;
}

void ButtonCentre(float& x, float& y, float& screenHeight)
{
    // Also hands out the height so that the caller can turn y over for touch points: at 2 pixels a
    // point, y 480 of 960 becomes (960 - 480) / 2 = 240.
    const Vector3 p = g_Camera->WorldToScreenPoint(g_Button->get_transform()->get_position());
    x = p.x;
    y = p.y;
    screenHeight = g_Camera->get_pixelHeight();
}

std::vector<std::string> Heard()
{
    return zundatest::EventRecorder::Lines();
}

void ClearHeard()
{
    zundatest::EventRecorder::Clear();
}

void ButtonScale(float& x, float& y, float& z)
{
    // The local scale leaves out the root's 2/720, so the values compare directly with the rest
    // scale.
    const Vector3 s = g_Button->get_transform()->get_localScale();
    x = s.x;
    y = s.y;
    z = s.z;
}

float RootScale()
{
    return g_Root->get_transform()->get_localScale().x;
}

void SetButtonEnabled(bool enabled)
{
    g_Button->GetComponent<zunda::UIButton>()->set_isEnabled(enabled);
}

void ButtonColor(float rgba[4])
{
    // Read from the sprite and not from the button's settings, so during a fade it gives the
    // colour reached so far.
    const KestoEngine::Color c = g_Button->GetComponent<zunda::UISprite>()->get_color();
    rgba[0] = c.r;
    rgba[1] = c.g;
    rgba[2] = c.b;
    rgba[3] = c.a;
}
} // namespace touchaccept
