/*
 * Builds message boxes out of live game objects and reads back what they show. The shared tree
 * templates drive a RuntimeBoxMaker, whose methods create each node through Object, place it in
 * local coordinates and attach the component asked for. The free functions either run such a
 * template, with a maker of their own or the caller's, or inspect a finished box through its
 * label, action and button fields.
 */
#include "tests/Support/MessageBoxWorld.h"

#include <cstring>

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UISprite.h"

namespace testsupport
{
// A null parent leaves the object at the root. Deactivation comes before the return, so components
// the caller adds land on an object that is already inactive.
RuntimeBoxMaker::Node RuntimeBoxMaker::Object(const char* name, Node parent, bool active)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
    if (parent != nullptr)
        go->get_transform()->SetParent(parent->get_transform(), false);
    if (!active)
        go->SetActive(false);
    return go;
}

zunda::UILabel* RuntimeBoxMaker::Label(Node parent, const char* name, float x, float y)
{
    return LabelOn(Object(name, parent, true), x, y);
}

zunda::UILabel* RuntimeBoxMaker::LabelOn(Node go, float x, float y)
{
    go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
    return go->AddComponent<zunda::UILabel>();
}

zunda::UISprite* RuntimeBoxMaker::Sprite(Node parent, const char* name, float x, float y)
{
    Node go = Object(name, parent, true);
    go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
    return go->AddComponent<zunda::UISprite>();
}

void RuntimeBoxMaker::Position(Node go, float x, float y)
{
    go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
}

// The callback runs after placement, so it sees the button at its final local position; without
// one the button is only placed.
void RuntimeBoxMaker::Button(Node go, float x, float y)
{
    go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
    if (onButton)
        onButton(go);
}

// The maker can be a local because it holds nothing but the onButton callback, which is unset
// here: the box's buttons get no extra setup.
game::MsgBoxYNBehaviour* NewYesNoBox(const char* name, bool withNo)
{
    RuntimeBoxMaker maker;
    return content::boxtree::YesNoBox(maker, nullptr, name, withNo);
}

game::MsgBox2BtnBehaviour* NewTwoButtonBox(const char* name)
{
    RuntimeBoxMaker maker;
    return content::boxtree::TwoButtonBox(maker, nullptr, name);
}

// The labels become children of the box's own object and are stored in the fields that TitleText
// and DescText read. The "no" caption is added whether or not the box has such a button.
void AddYesNoLabels(game::MsgBoxYNBehaviour* box)
{
    RuntimeBoxMaker maker;
    KestoEngine::GameObject* node = box->get_gameObject();
    box->m_TitleLabel = maker.Label(node, "Title", 0.0f, 100.0f);
    box->m_DescLabel = maker.Label(node, "Desc", 0.0f, 20.0f);
    box->m_YBtnLabel = maker.Label(node, "YesLabel", -100.0f, -100.0f);
    box->m_NBtnLabel = maker.Label(node, "NoLabel", 100.0f, -100.0f);
}

// Takes the caller's maker, so an onButton set beforehand is applied to the buttons of the whole
// tree.
game::MsgBoxManager* NewMsgBoxManager(RuntimeBoxMaker& maker)
{
    return content::BuildMsgBoxManager(maker, maker.Object("Boxes", nullptr, true));
}

std::string LabelText(zunda::UILabel* label)
{
    if (brask::Ref<zunda::UILabel>(label) == nullptr)
        return "<none>";
    brask::String* text = label->get_text();
    return text != nullptr ? text->ToUTF8() : "<null>";
}

std::string TitleText(game::MsgBoxYNBehaviour* box)
{
    return LabelText(box->m_TitleLabel.Get());
}

std::string DescText(game::MsgBoxYNBehaviour* box)
{
    return LabelText(box->m_DescLabel.Get());
}

// A static method is bound without a target, so an action carrying one is rejected. Name and class
// must both match: a Quit declared on another class gives false.
bool QuitsOnYes(game::MsgBoxYNBehaviour* box)
{
    System::Action* action = box->get_OnClickYesBtnFunc();
    if (action == nullptr || action->Method() == nullptr || action->m_target != nullptr)
        return false;
    return std::strcmp(brask_method_get_name(action->Method()), "Quit") == 0 &&
           brask_method_get_class(action->Method()) == KestoEngine::Application::StaticClass();
}

// Reads the button object's own active flag, so a hidden parent does not change the answer.
bool CloseButtonShown(game::MsgBoxYNBehaviour* box)
{
    return box->m_CloseBtn != nullptr &&
           brask::Ref<KestoEngine::GameObject>(box->m_CloseBtn->get_gameObject())->get_activeSelf();
}
} // namespace testsupport
