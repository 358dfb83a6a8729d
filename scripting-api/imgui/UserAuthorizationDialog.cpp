// The user authorization dialog and the GUI layer's hit test.
#include "scripting-api/imgui/UserAuthorizationDialog.h"

#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace KestoEngine
{
namespace
{
const Color kTextGrey(0.9F, 0.9F, 0.9F, 1.0F);

Texture2D* BuiltinTexture(const char* path)
{
    auto* type = static_cast<System::Type*>(
        brask_type_get_object(brask_domain_get(), brask_class_get_type(Texture2D::StaticClass())));
    KestoEngine::Object* found = Resources::GetBuiltinResource(type, brask::String::New(path));
    if (found == nullptr || !brask_class_is_subclass_of(found->GetClass(), Texture2D::StaticClass(), false))
        return nullptr;
    return static_cast<Texture2D*>(found);
}

void SetOffset(RectOffset* o, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    o->set_left(left);
    o->set_right(right);
    o->set_top(top);
    o->set_bottom(bottom);
}

GUILayoutEntry::Options* NoOptions()
{
    return GUILayoutEntry::Options::New(0);
}

ICallSlot<brask::Object* (*)(brask::Object*, Vector3*)> s_HitTest{
    nullptr, "KestoEngine.GUILayer::INTERNAL_CALL_HitTest(KestoEngine.GUILayer,KestoEngine.Vector3&)"};
} // namespace

void UserAuthorizationDialog::Start()
{
    warningIcon = BuiltinTexture("WarningSign.psd");
    const int32_t screenWidth = Screen::get_width(), screenHeight = Screen::get_height();
    if (screenWidth <= width - 1 || screenHeight <= height - 1)
    {
        Debug::LogError(
            brask::String::New("Screen is to small to display authorization dialog. Authorization denied."));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    windowRect = Rect(static_cast<float>(screenWidth / 2 - 192), static_cast<float>(screenHeight / 2 - 77),
                      static_cast<float>(width), static_cast<float>(height));
}

void UserAuthorizationDialog::OnGUI()
{
    GUISkin* remembered = GUI::get_skin();
    if (m_BuiltSkin != nullptr)
        Object::DestroyImmediate(m_BuiltSkin.Get());
    auto* skin = brask::Cast<GUISkin>(ScriptableObject::CreateInstance(brask::String::New("GUISkin")));
    if (skin == nullptr)
        brask::RaiseNullReference();
    m_BuiltSkin = skin;

    GUIStyle* box = skin->get_box();
    box->get_normal()->set_background(BuiltinTexture("GameSkin/box.png"));
    box->get_normal()->set_textColor(kTextGrey);
    SetOffset(box->get_padding(), 6, 6, 4, 4);
    SetOffset(box->get_border(), 6, 6, 6, 6);
    SetOffset(box->get_margin(), 4, 4, 4, 4);

    GUIStyle* button = skin->get_button();
    button->get_normal()->set_background(BuiltinTexture("GameSkin/button.png"));
    button->get_normal()->set_textColor(kTextGrey);
    button->get_hover()->set_background(BuiltinTexture("GameSkin/button hover.png"));
    button->get_hover()->set_textColor(Color(1, 1, 1, 1));
    button->get_active()->set_background(BuiltinTexture("GameSkin/button active.png"));
    button->get_active()->set_textColor(kTextGrey);
    SetOffset(button->get_border(), 6, 6, 6, 6);
    SetOffset(button->get_padding(), 8, 8, 4, 4);
    SetOffset(button->get_margin(), 4, 4, 4, 4);

    GUIStyle* label = skin->get_label();
    label->get_normal()->set_textColor(kTextGrey);
    SetOffset(label->get_padding(), 6, 6, 4, 4);
    SetOffset(label->get_margin(), 4, 4, 4, 4);
    label->set_alignment(TextAnchor::UpperLeft);

    GUIStyle* window = skin->get_window();
    window->get_normal()->set_background(BuiltinTexture("GameSkin/window.png"));
    window->get_normal()->set_textColor(Color(1, 1, 1, 1));
    SetOffset(window->get_border(), 8, 8, 18, 8);
    SetOffset(window->get_padding(), 8, 8, 20, 5);
    window->set_alignment(TextAnchor::UpperCenter);
    window->set_contentOffset(Vector2(0, -18));

    GUI::set_skin(skin);
    windowRect = GUI::Window(0, windowRect, GUI::WindowFunction::Create(this, "DoUserAuthorizationDialog"),
                             brask::String::New("Kesto Web Player Authorization Request"));
    GUI::set_skin(remembered);
}

void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t)
{
    const int32_t mode = Application::GetUserAuthorizationRequestMode();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(Color(0.9F, 0.9F, 0.9F, 0.7F));
    GUILayout::BeginHorizontal(GUIStyle::op_Implicit(brask::String::New("box")), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical(NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::Label(warningIcon.Get(), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical(NoOptions());
    GUILayout::FlexibleSpace();
    const char* message = nullptr;
    switch (mode)
    {
        case 1:
            message = "The content on this site would like to use\nyour computer's web camera. The images\nfrom your "
                      "web camera may be recorded.";
            break;
        case 2:
            message = "The content on this site would like to use\nyour computer's microphone. The sounds\nfrom your "
                      "microphone may be recorded.";
            break;
        case 3:
            message = "The content on this site would like to use your\ncomputer's web camera and "
                      "microphone.\nThese images and sounds may be recorded.";
            break;
        default: return;
    }
    GUILayout::Label(brask::String::New(message), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(Color(1, 1, 1, 1));
    GUILayout::BeginHorizontal(NoOptions());
    if (GUILayout::Button(brask::String::New("Deny"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(false);
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(brask::String::New("Always Allow for this Site"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5);
    if (GUILayout::Button(brask::String::New("Allow"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(true);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

void UserAuthorizationDialog::Register(brask::ClassBuilder<UserAuthorizationDialog>& c)
{
    c.Name("KestoEngine", "UserAuthorizationDialog", brask::kEngineImage)
        .Field("windowRect", &UserAuthorizationDialog::windowRect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("warningIcon", &UserAuthorizationDialog::warningIcon, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_BuiltSkin", &UserAuthorizationDialog::m_BuiltSkin, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Method("Start", &UserAuthorizationDialog::Start)
        .Method("OnGUI", &UserAuthorizationDialog::OnGUI)
        .Method("DoUserAuthorizationDialog", &UserAuthorizationDialog::DoUserAuthorizationDialog);
}

void GUIElement::Register(brask::ClassBuilder<GUIElement>& c)
{
    c.Name("KestoEngine", "GUIElement", brask::kEngineImage);
}

Behaviour* GUILayer::HitTest(Vector3 screenPosition)
{
    return static_cast<Behaviour*>(s_HitTest.Get()(this, &screenPosition));
}
void GUILayer::Register(brask::ClassBuilder<GUILayer>& c)
{
    c.Name("KestoEngine", "GUILayer", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("HitTest", &GUILayer::HitTest);
}
} // namespace KestoEngine
