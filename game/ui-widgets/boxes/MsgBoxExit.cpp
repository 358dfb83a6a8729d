/*
 * Shows the choice between quitting, staying and looking at other games. OnEnable looks up the
 * title, description and captions whenever the box becomes active, so no separate opening call is
 * needed. The click handlers share no state: one quits, two hide the box, and one passes a message
 * to the platform's manager object.
 */
#include "game/ui-widgets/boxes/MsgBoxExit.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;

// The account platform's manager, reached by its object's name as the platform's replies reach it.
constexpr const char* kPlatformManagerObject = "QelDovraManager";

// Finds the caption through the button's child "Label" and leaves the button alone if either is
// missing, so a layout without one of the buttons still gets its other texts.
void SetCaption(zunda::UIButtonMessage* button, const char* key)
{
    if (brask::Ref<zunda::UIButtonMessage>(button) == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> label = button->get_transform()->Find(String::New("Label"));
    if (label == nullptr)
        return;
    boxes::SetLabel(brask::Ref<KestoEngine::GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>(),
                    boxes::Text(String::New(key)));
}
} // namespace

// Looking the keys up again at each activation means that the labels follow whatever the text
// lookup returns at that time.
void MsgBoxExit::OnEnable()
{
    boxes::SetLabel(LabelTitle.Get(), boxes::Text(String::New("game_end_title")));
    boxes::SetLabel(LabelDesc.Get(), boxes::Text(String::New("game_end_confirm")));
    SetCaption(BtnExit.Get(), "game_end_exit");
    SetCaption(BtnCancel.Get(), "ui_ch_button_cancel");
    SetCaption(BtnMore.Get(), "game_end_other_game");
}

void MsgBoxExit::ExitBtnClick()
{
    // Quits directly, without hiding the box first.
    KestoEngine::Application::Quit();
}

void MsgBoxExit::CancelBtnClick()
{
    boxes::SetShown(this, false);
}

void MsgBoxExit::CloseBtnClick()
{
    boxes::SetShown(this, false);
}

void MsgBoxExit::MoreBtnClick()
{
    // The object is searched for at each click, so no reference to it is kept. When it is not
    // found the click does nothing, and DontRequireReceiver keeps a manager without a handler for
    // this message from causing an error.
    brask::Ref<KestoEngine::GameObject> platform = KestoEngine::GameObject::Find(String::New(kPlatformManagerObject));
    if (platform != nullptr)
        platform->SendMessage(String::New("OpenDialogMoreGame"), KestoEngine::SendMessageOptions::DontRequireReceiver);
}

void MsgBoxExit::Register(brask::ClassBuilder<MsgBoxExit>& c)
{
    using Self = MsgBoxExit;
    c.Name("", "MsgBoxExit")
        .Field("BtnExit", &Self::BtnExit)
        .Field("BtnCancel", &Self::BtnCancel)
        .Field("BtnMore", &Self::BtnMore)
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("LabelDesc", &Self::LabelDesc)
        .Method("OnEnable", &Self::OnEnable)
        .Method("ExitBtnClick", &Self::ExitBtnClick)
        .Method("CancelBtnClick", &Self::CancelBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("MoreBtnClick", &Self::MoreBtnClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxExitClasses()
{
    brask::ClassOf<MsgBoxExit>();
}
} // namespace game
