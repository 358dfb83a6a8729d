// The engine side of the option and input acceptance (OptionsEngineSide.h).
#include "tests/Acceptance/OptionsEngineSide.h"

#include <algorithm>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/OptionProbe.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "zunda/Localization.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILocalize.h"
#include "zunda/UIPopupList.h"
#include "zunda/UIRoot.h"
#include "zunda/UIAtlas.h"
#include "zunda/UICamera.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIEventListener.h"
#include "zunda/UIFont.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISavedOption.h"
#include "zunda/UISprite.h"

namespace accept
{
// Builds one scene in the running player and offers functions with plain argument types to drive
// it and read it back. BuildScene comes first: it prepares the scripts, then fills the file-wide
// references that the scene functions use without checking, so nothing else may touch the scene
// unless it returned true. Input reaches the scene as component calls, messages or stored
// preferences. Results come back from component state, from the lines the probes recorded, or from
// pixels of the presented frame. ToPoint links the two sides by turning world positions into frame
// pixels.
void RegisterTestScripts()
{
    // The returned class is dropped, so the call matters only for what it does on the way.
    zundatest::OptionProbe::StaticClass();
}

void PrepareTestScripts()
{
    // The list holds each zunda component type this file adds, plus the tweens and
    // UIEventListener, which no code here adds itself. BuildScene runs this before its first
    // AddComponent, so a new component type in the scene belongs here too.
    for (BraskClass* klass :
         {zundatest::OptionProbe::StaticClass(), zunda::UICamera::StaticClass(), zunda::UIPanel::StaticClass(),
          zunda::UISprite::StaticClass(), zunda::UILabel::StaticClass(), zunda::UICheckbox::StaticClass(),
          zunda::UISavedOption::StaticClass(), zunda::UIInput::StaticClass(), zunda::TweenAlpha::StaticClass(),
          zunda::UIRoot::StaticClass(), zunda::UIPopupList::StaticClass(), zunda::Localization::StaticClass(),
          zunda::UILocalize::StaticClass(), zunda::TweenColor::StaticClass(), zunda::TweenPosition::StaticClass(),
          zunda::TweenScale::StaticClass(), zunda::UIEventListener::StaticClass()})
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
// Centres 150 apart with 80 wide colliders leave a gap of 70: the first box spans -190 to -110,
// the second -40 to 40. A tap on one centre cannot touch a neighbour.
constexpr float kBoxX[3] = {-150, 0, 150};
constexpr float kBoxY = 100;
constexpr float kMarkSize = 40;
// These object names double as stored option values: StoreOption("first") picks the box at index
// 0.
const char* const kBoxNames[3] = {"first", "second", "third"};

brask::Ref<KestoEngine::Camera> gCamera;
brask::Ref<GameObject> gRoot;
brask::Ref<GameObject> gOptions;
brask::Ref<GameObject> gAtlasObject;
brask::Ref<zunda::UICheckbox> gBoxes[3];
brask::Ref<zunda::UIInput> gField;
brask::Ref<zunda::UILabel> gFieldLabel;
brask::Ref<GameObject> gInterfaceRoot;
brask::Ref<GameObject> gHolder;
brask::Ref<zunda::UIPopupList> gPopup;
brask::Ref<zunda::Localization> gLocalization;
brask::Ref<zunda::UILabel> gLocalizedLabel;

GameObject* NewChild(const char* name, GameObject* parent, Vector3 localPosition = Vector3())
{
    GameObject* go = GameObject::New(brask::String::New(name));
    go->set_layer(kLayer);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    // Set after the parent, so the offset counts from the parent and replaces any local position
    // that the attaching produced. With a null parent it is a position in the world.
    go->get_transform()->set_localPosition(localPosition);
    return go;
}

void AddBox(GameObject* go, float width, float height)
{
    // The size is in the object's local units. Callers keep the collider's object unscaled and put
    // the scaled sprite or label on a child, otherwise the scale would multiply the tap area.
    KestoEngine::BoxCollider* box = go->AddComponent<KestoEngine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size(Vector3(width, height, 0));
}

void ToPoint(Vector3 world, float& x, float& y)
{
    const Vector3 s = gCamera->WorldToScreenPoint(world);
    x = s.x;
    // Screen points count up from the bottom edge while frame rows count down from the top, so y
    // is flipped. With a pixel height of 640, a point at 600 becomes row 40.
    y = static_cast<float>(gCamera->get_pixelHeight()) - s.y;
}

// The last word is the name BuildScene gives gOptions. StoreOption and StoredOption both go
// through this key, so they always address the same entry.
brask::String* Key()
{
    return brask::String::New("Zunda State: Options");
}
} // namespace

void UndoRootScale()
{
    // Only x is read, which takes the root's scale as uniform. A root scale of 0.25 gives the
    // holder 4, and the product 1 keeps one unit at one pixel for everything below the holder.
    const float s = gInterfaceRoot->get_transform()->get_localScale().x;
    // A root scale of zero has no inverse, so the holder keeps the scale it had.
    if (s != 0.0f)
        gHolder->get_transform()->set_localScale(Vector3(1 / s, 1 / s, 1 / s));
}

// Under an interface root (which the localization's broadcast reaches) whose scale a holder undoes:
// a popup list of the colour keys Red, Green and Blue with a 200 x 40 face, and a label localized
// by its key, both on English, whose Mobile title wins.
bool BuildPopup(zunda::UIAtlas* atlas, zunda::UIFont* font, std::string& error)
{
    gInterfaceRoot = NewChild("interface root", nullptr);
    zunda::UIRoot* root = gInterfaceRoot->AddComponent<zunda::UIRoot>();
    root->scalingStyle = zunda::UIRoot::Scaling::FixedSize;
    root->manualHeight = 720;
    gHolder = NewChild("holder", gInterfaceRoot.Get());
    UndoRootScale();
    // Sits below the interface root so that the localization's broadcast reaches a probe.
    gHolder->AddComponent<zundatest::OptionProbe>();
    gHolder->AddComponent<zunda::UIPanel>();

    ::PlayerPrefs::SetString("Language", "English");
    GameObject* locObject = NewChild("localization", nullptr);
    // Kept inactive while the component is added and its languages are filled in, so it wakes with
    // both assets in place and the language preference already written.
    locObject->SetActive(false);
    gLocalization = locObject->AddComponent<zunda::Localization>();
    gLocalization->languages = zunda::Localization::AssetArray::New(2);
    // Only the English asset has a comment line and a "Title Mobile" entry; French has the plain
    // title alone, so the two languages cover a title with and without a mobile variant.
    gLocalization->languages->Data()[0] = zundatest::NewTextAsset(
        "English", "// colours\nRed = Crimson\nGreen = Emerald\nBlue = Azure\nTitle = Hello\nTitle Mobile = Hi\n");
    gLocalization->languages->Data()[1] =
        zundatest::NewTextAsset("French", "Red = Rouge\nGreen = Vert\nBlue = Bleu\nTitle = Bonjour\n");
    locObject->SetActive(true);

    GameObject* list = NewChild("list", gHolder.Get(), Vector3(-300, 250, 0));
    AddBox(list, 200, 40);
    // The face is a child of its own because its 200 x 40 scale would otherwise stretch the
    // collider and the shown label as well.
    GameObject* face = NewChild("face", list);
    face->get_transform()->set_localScale(Vector3(200, 40, 1));
    zunda::UISprite* faceSprite = face->AddComponent<zunda::UISprite>();
    faceSprite->set_atlas(atlas);
    faceSprite->set_spriteName(brask::String::New("grey"));
    // With the left pivot, -90 starts the text 10 units inside the face, whose left edge is at
    // -100.
    GameObject* shown = NewChild("shown", list, Vector3(-90, 0, -1));
    shown->get_transform()->set_localScale(Vector3(24, 24, 1));
    zunda::UILabel* shownLabel = shown->AddComponent<zunda::UILabel>();
    shownLabel->set_font(font);
    shownLabel->set_pivot(zunda::UIWidget::Pivot::Left);
    list->AddComponent<zundatest::OptionProbe>();
    gPopup = list->AddComponent<zunda::UIPopupList>();
    gPopup->atlas = atlas;
    gPopup->font = font;
    gPopup->textLabel = shownLabel;
    gPopup->backgroundSprite = brask::String::New("grey");
    gPopup->highlightSprite = brask::String::New("white");
    // The items are keys, not display texts: "Red" stands for "Crimson" in English and "Rouge" in
    // French. Selections are therefore made by key, as ResetPopup does.
    gPopup->isLocalized = true;
    // The popup reports to its own object, where the probe added above can hear it.
    gPopup->eventReceiver = list;
    for (const char* key : {"Red", "Green", "Blue"})
        gPopup->items->Add(brask::String::New(key));

    GameObject* titled = NewChild("title", gHolder.Get(), Vector3(100, 250, 0));
    titled->get_transform()->set_localScale(Vector3(24, 24, 1));
    gLocalizedLabel = titled->AddComponent<zunda::UILabel>();
    gLocalizedLabel->set_font(font);
    titled->AddComponent<zunda::UILocalize>()->key = brask::String::New("Title");
    if (!brask::IsAlive(shownLabel->get_material()) || gLocalization->get_currentLanguage() == nullptr)
    {
        error = "the popup's label has no material or no language loaded";
        return false;
    }
    return true;
}

bool BuildScene(std::string& error)
{
    accept::PrepareTestScripts();
    gCamera = labelaccept::BuildPixelCamera(kLayer);
    if (gCamera->get_gameObject()->AddComponent<zunda::UICamera>() == nullptr)
    {
        error = "the event camera could not be added";
        return false;
    }
    // The left four columns are white and the right four grey. Grey at 64 stays below the limit of
    // 128 used by FieldLabelInk and ItemInk, so a plain grey background adds no ink.
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("options atlas", 8, 8,
                             {{"white", KestoEngine::Rect(0, 0, 4, 8), KestoEngine::Rect(0, 0, 4, 8),
                               KestoEngine::Color32(255, 255, 255, 255)},
                              {"grey", KestoEngine::Rect(4, 0, 4, 8), KestoEngine::Rect(4, 0, 4, 8),
                               KestoEngine::Color32(64, 64, 64, 255)}});
    if (!labelaccept::UploadAtlasTexture(atlas, error))
        return false;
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
        // All three boxes share this root, which makes them one radio group; only box 0 starts
        // checked, so the group begins with a single choice.
        gBoxes[i]->radioButtonRoot = gOptions->get_transform();
    }
    gOptions->AddComponent<zunda::UISavedOption>();
    // Written before the group wakes, so a value left by an earlier run cannot decide which box is
    // checked.
    StoreOption("first");
    gOptions->SetActive(true);

    // On failure the radio group already exists but the field and popup references are still
    // empty, so the caller must stop at false.
    zunda::UIFont* font = labelaccept::MakeDynamicFont(kLiberationSans, "Liberation Sans", 24, error);
    if (font == nullptr)
        return false;
    GameObject* field = NewChild("field", gRoot.Get(), Vector3(0, -150, 0));
    AddBox(field, 320, 40);
    field->AddComponent<zundatest::OptionProbe>();
    // The field spans -160 to 160. Text starting at -150 with a line width of 300 ends at 150,
    // which leaves 10 units free on both sides.
    GameObject* labelObject = NewChild("label", field, Vector3(-150, 0, 0));
    labelObject->get_transform()->set_localScale(Vector3(24, 24, 1));
    gFieldLabel = labelObject->AddComponent<zunda::UILabel>();
    gFieldLabel->set_font(font);
    gFieldLabel->set_pivot(zunda::UIWidget::Pivot::Left);
    gFieldLabel->set_lineWidth(300);
    gFieldLabel->set_maxLineCount(1);
    // The label has its font, limits and text before UIInput is added, so the input finds a
    // finished label.
    gFieldLabel->set_text(brask::String::New("name"));
    gField = field->AddComponent<zunda::UIInput>();
    if (!brask::IsAlive(gFieldLabel->get_material()))
    {
        error = "the field's label has no material";
        return false;
    }
    return BuildPopup(atlas, font, error);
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
    // -1 means no frame to read, which keeps it apart from 0, a black pixel.
    if (frame == nullptr || frame->width == 0)
        return -1;
    float x = 0, y = 0;
    BoxPoint(i, x, y);
    // Red alone is enough because the mark's sprite is white. The point must lie inside the frame,
    // as it is not clamped here.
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
    // Stored between switching off and on, so nothing that runs on switching off can leave another
    // value for the group to wake with.
    StoreOption("first");
    gOptions->SetActive(true);
    gField->set_selected(false);
    gField->set_text(brask::String::Empty());
    // The language goes first, so the selection ResetPopup makes is shown in English.
    LoadLanguage("English");
    ResetPopup();
    // The root settles its scale on the screen in its first frames.
    UndoRootScale();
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
    // The message goes straight to the field's object whether or not it is selected, and the whole
    // string arrives in one call.
    gField->get_gameObject()->SendMessage(brask::String::New("OnInput"), brask::String::New(typed),
                                          KestoEngine::SendMessageOptions::DontRequireReceiver);
    // Cleared again so that later code does not take this camera for one still handling an event.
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
    // The label's scale is 24, so 300 / 24 = 12.5 local units cover the full line width of 300
    // pixels. The 0.6 above and below the centre make a band of 28.8 pixels.
    ToPoint(t->TransformPoint(Vector3(300.0f / 24.0f, -0.6f, 0)), x1, y1);
    int ink = 0;
    // The rectangle is clipped to the frame, so a label partly off the screen is counted only
    // where pixels exist.
    for (int y = std::max(0, static_cast<int>(std::min(y0, y1)));
         y < std::min(frame->height, static_cast<int>(std::max(y0, y1))); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(frame->width, static_cast<int>(x1)); ++x)
            ink += frame->pixel(x, y)[0] > 128;
    return ink;
}
void PopupPoint(float& x, float& y)
{
    ToPoint(gPopup->get_transform()->get_position(), x, y);
}

bool PopupOpen()
{
    return gPopup->get_isOpen();
}

int DropDownLists()
{
    // Searching transforms counts each object once, since an object has exactly one.
    brask::Array<brask::Ref<KestoEngine::Transform>>* all =
        reinterpret_cast<brask::Array<brask::Ref<KestoEngine::Transform>>*>(
            KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<KestoEngine::Transform>()));
    int count = 0;
    for (uintptr_t i = 0; i < all->Length(); ++i)
        count += all->Data()[i]->get_name()->ToUTF8() == "Drop-down List";
    return count;
}

void ItemPoint(int i, float& x, float& y)
{
    // Row i must already be in the popup's label list, so open the popup before asking.
    zunda::UILabel* label = gPopup->mLabelList->get_Item(i).Get();
    // The middle of the row, well right of the item's text and left of the list's right edge.
    ToPoint(label->get_transform()->TransformPoint(Vector3(6.0f, -0.5f, 0)), x, y);
}

void ColourAt(float x, float y, int rgb[3])
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    // Set before the frame check, so a caller without a frame gets -1 in each channel, which no
    // real colour has.
    rgb[0] = rgb[1] = rgb[2] = -1;
    if (frame == nullptr || frame->width == 0)
        return;
    const uint8_t* p = frame->pixel(static_cast<int>(x), static_cast<int>(y));
    for (int c = 0; c < 3; ++c)
        rgb[c] = p[c];
}

int ItemInk(int i)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return -1;
    KestoEngine::Transform* t = gPopup->mLabelList->get_Item(i)->get_transform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ToPoint(t->TransformPoint(Vector3(0, 0, 0)), x0, y0);
    // Covers three text heights to the right and one down from the label's origin. Local -1 is
    // lower on the screen, so y1 is the larger row. ItemPoint samples at 6, outside this area.
    ToPoint(t->TransformPoint(Vector3(3.0f, -1.0f, 0)), x1, y1);
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(frame->height, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(frame->width, static_cast<int>(x1)); ++x)
        {
            const uint8_t* p = frame->pixel(x, y);
            // All three channels must be bright, so coloured areas do not count as text: (200,
            // 200, 200) adds one, (255, 200, 50) adds nothing.
            ink += p[0] > 128 && p[1] > 128 && p[2] > 128;
        }
    return ink;
}

std::string PopupLabelText()
{
    return gPopup->textLabel->get_text()->ToUTF8();
}

void ResetPopup()
{
    const bool animated = gPopup->isAnimated;
    // Animation is off only for this close, so the list goes at once instead of over later frames;
    // the popup's own setting is put back right after.
    gPopup->isAnimated = false;
    gPopup->OnSelect(false);
    gPopup->isAnimated = animated;
    gPopup->set_selection(brask::String::New("Red"));
    // OnSelect was called directly, past the event camera, which may still hold the popup as its
    // selected object; this brings the two into line.
    zunda::UICamera::set_selectedObject(nullptr);
}

void LoadLanguage(const std::string& name)
{
    // The name must be that of an asset loaded in BuildPopup: "English" or "French".
    gLocalization->set_currentLanguage(brask::String::New(name));
}

std::string CurrentLanguage()
{
    // BuildPopup fails without a current language, so a built scene starts with one to read.
    return gLocalization->get_currentLanguage()->ToUTF8();
}

std::string LocalizedLabelText()
{
    return gLocalizedLabel->get_text()->ToUTF8();
}
} // namespace optionsaccept
