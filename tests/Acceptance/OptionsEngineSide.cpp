// The engine side of the option and input acceptance (OptionsEngineSide.h).
#include "tests/Acceptance/OptionsEngineSide.h"

#include <algorithm>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/OptionProbe.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIAtlas.h"
#include "zunda/UICamera.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIFont.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISavedOption.h"
#include "zunda/UISprite.h"

namespace accept
{
void RegisterTestScripts()
{
    zundatest::OptionProbe::StaticClass();
}

void PrepareTestScripts()
{
    for (BraskClass* klass :
         {zundatest::OptionProbe::StaticClass(), zunda::UICamera::StaticClass(), zunda::UIPanel::StaticClass(),
          zunda::UISprite::StaticClass(), zunda::UILabel::StaticClass(), zunda::UICheckbox::StaticClass(),
          zunda::UISavedOption::StaticClass(), zunda::UIInput::StaticClass(), zunda::TweenAlpha::StaticClass()})
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(klass));
}
} // namespace accept

namespace optionsaccept
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

const char* const kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// The layer of the scene's objects, the only one the pixel camera sees.
constexpr int kLayer = 27;
constexpr float kBoxX[3] = {-150, 0, 150};
constexpr float kBoxY = 100;
constexpr float kMarkSize = 40;
const char* const kBoxNames[3] = {"first", "second", "third"};

brask::Ref<KestoEngine::Camera> gCamera;
brask::Ref<GameObject> gRoot;
brask::Ref<GameObject> gOptions;
brask::Ref<GameObject> gAtlasObject;
brask::Ref<zunda::UICheckbox> gBoxes[3];
brask::Ref<zunda::UIInput> gField;
brask::Ref<zunda::UILabel> gFieldLabel;

GameObject* NewChild(const char* name, GameObject* parent, Vector3 localPosition = Vector3())
{
    GameObject* go = GameObject::New(brask::String::New(name));
    go->set_layer(kLayer);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    go->get_transform()->set_localPosition(localPosition);
    return go;
}

void AddBox(GameObject* go, float width, float height)
{
    KestoEngine::BoxCollider* box = go->AddComponent<KestoEngine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size(Vector3(width, height, 0));
}

void ToPoint(Vector3 world, float& x, float& y)
{
    const Vector3 s = gCamera->WorldToScreenPoint(world);
    x = s.x;
    y = static_cast<float>(gCamera->get_pixelHeight()) - s.y;
}

brask::String* Key()
{
    return brask::String::New("Zunda State: Options");
}
} // namespace

bool BuildScene(std::string& error)
{
    accept::PrepareTestScripts();
    gCamera = labelaccept::BuildPixelCamera(kLayer);
    if (gCamera->get_gameObject()->AddComponent<zunda::UICamera>() == nullptr)
    {
        error = "the event camera could not be added";
        return false;
    }
    zunda::UIAtlas* atlas = testatlas::MakeAtlas(
        "options atlas", 8, 8,
        {{"white", KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Color32(255, 255, 255, 255)}});
    auto* texture = atlas != nullptr ? dynamic_cast<Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(
                                           reinterpret_cast<BraskObject*>(atlas->get_spriteMaterial()->get_mainTexture())))
                                     : nullptr;
    if (texture == nullptr)
    {
        error = "the atlas or its texture could not be made";
        return false;
    }
    texture->UpdateImageData();
    gAtlasObject = atlas->get_gameObject();

    gRoot = NewChild("options root", nullptr);
    gRoot->AddComponent<zunda::UIPanel>();
    gOptions = NewChild("Options", gRoot.Get());
    gOptions->SetActive(false); // wakes up with its group in place, as a loaded scene does
    for (int i = 0; i < 3; ++i)
    {
        GameObject* go = NewChild(kBoxNames[i], gOptions.Get(), Vector3(kBoxX[i], kBoxY, 0));
        AddBox(go, 80, 80);
        go->AddComponent<zundatest::OptionProbe>();
        GameObject* markObject = NewChild("mark", go);
        markObject->get_transform()->set_localScale(Vector3(kMarkSize, kMarkSize, 1));
        zunda::UISprite* mark = markObject->AddComponent<zunda::UISprite>();
        mark->set_atlas(atlas);
        mark->set_spriteName(brask::String::New("white"));
        gBoxes[i] = go->AddComponent<zunda::UICheckbox>();
        gBoxes[i]->checkSprite = mark;
        gBoxes[i]->startsChecked = i == 0;
        gBoxes[i]->radioButtonRoot = gOptions->get_transform();
    }
    gOptions->AddComponent<zunda::UISavedOption>();
    StoreOption("first");
    gOptions->SetActive(true);

    zunda::UIFont* font = labelaccept::MakeDynamicFont(kLiberationSans, "Liberation Sans", 24, error);
    if (font == nullptr)
        return false;
    GameObject* field = NewChild("field", gRoot.Get(), Vector3(0, -150, 0));
    AddBox(field, 320, 40);
    field->AddComponent<zundatest::OptionProbe>();
    GameObject* labelObject = NewChild("label", field, Vector3(-150, 0, 0));
    labelObject->get_transform()->set_localScale(Vector3(24, 24, 1));
    gFieldLabel = labelObject->AddComponent<zunda::UILabel>();
    gFieldLabel->set_font(font);
    gFieldLabel->set_pivot(zunda::UIWidget::Pivot::Left);
    gFieldLabel->set_lineWidth(300);
    gFieldLabel->set_maxLineCount(1);
    gFieldLabel->set_text(brask::String::New("name"));
    gField = field->AddComponent<zunda::UIInput>();
    if (!brask::IsAlive(gFieldLabel->get_material()))
    {
        error = "the field's label has no material";
        return false;
    }
    return true;
}

void BoxPoint(int i, float& x, float& y)
{
    ToPoint(gBoxes[i]->get_transform()->get_position(), x, y);
}

void FieldPoint(float& x, float& y)
{
    ToPoint(gField->get_transform()->get_position(), x, y);
}

int MarkBrightness(int i)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return -1;
    float x = 0, y = 0;
    BoxPoint(i, x, y);
    return frame->pixel(static_cast<int>(x), static_cast<int>(y))[0];
}

std::vector<bool> CheckedStates()
{
    std::vector<bool> states;
    for (const brask::Ref<zunda::UICheckbox>& box : gBoxes)
        states.push_back(box->get_isChecked());
    return states;
}

std::vector<std::string> Heard()
{
    return zundatest::OptionProbe::Lines();
}

void ClearHeard()
{
    zundatest::OptionProbe::Clear();
}

void ResetScene()
{
    gOptions->SetActive(false);
    StoreOption("first");
    gOptions->SetActive(true);
    gField->set_selected(false);
    gField->set_text(brask::String::Empty());
}

void SetOptionsActive(bool active)
{
    gOptions->SetActive(active);
}

std::string StoredOption()
{
    return KestoEngine::PlayerPrefs::GetString(Key())->ToUTF8();
}

void StoreOption(const std::string& name)
{
    KestoEngine::PlayerPrefs::SetString(Key(), brask::String::New(name));
}

bool FieldSelected()
{
    return gField->get_selected();
}

std::string FieldText()
{
    return gField->get_text()->ToUTF8();
}

void TypeIntoField(const std::string& typed)
{
    // Off the device the event camera hands typed characters to the selected object as "OnInput".
    zunda::UICamera::current = gCamera->get_gameObject()->GetComponent<zunda::UICamera>();
    gField->get_gameObject()->SendMessage(brask::String::New("OnInput"), brask::String::New(typed),
                                          KestoEngine::SendMessageOptions::DontRequireReceiver);
    zunda::UICamera::current = nullptr;
}

void SetPlatform(int platform)
{
    systeminfo::SetRuntimePlatformOverride(platform);
}

int FieldLabelInk()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return -1;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    KestoEngine::Transform* t = gFieldLabel->get_transform();
    ToPoint(t->TransformPoint(Vector3(0, 0.6f, 0)), x0, y0);
    ToPoint(t->TransformPoint(Vector3(300.0f / 24.0f, -0.6f, 0)), x1, y1);
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(std::min(y0, y1))); y < std::min(frame->height, static_cast<int>(std::max(y0, y1))); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(frame->width, static_cast<int>(x1)); ++x)
            ink += frame->pixel(x, y)[0] > 128;
    return ink;
}
} // namespace optionsaccept
