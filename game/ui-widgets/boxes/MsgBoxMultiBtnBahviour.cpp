/*
 * Shows a box whose buttons are described by the caller. Open pairs buttons, caption labels and
 * BtnInfo entries by index, records each entry under its button's game object and points the
 * button's click message at this box. OnClickBtn finds the entry again by that object, runs its
 * action and, if the entry asks for it, the close action before hiding the box. The map and the
 * close action belong to the latest Open.
 */
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
BtnInfo* BtnInfo::New(brask::String* text, System::Action* onClickFunc, bool isCloseMsgBox)
{
    BtnInfo* info = brask::NewObject<BtnInfo>();
    info->Ctor(text, onClickFunc, isCloseMsgBox);
    return info;
}

void BtnInfo::Ctor(brask::String* text, System::Action* onClickFunc, bool isCloseMsgBox)
{
    m_Text = text;
    m_OnClickFunc = onClickFunc;
    m_IsCloseMsgBox = isCloseMsgBox;
}

void MsgBoxMultiBtnBahviour::Ctor()
{
    m_BtnInfoDic = InfoMap::New();
}

void MsgBoxMultiBtnBahviour::Open(brask::String* title, brask::String* desc, System::Action* onCloseFunc,
                                  InfoArray* btnInfoList)
{
    boxes::SetShown(this, true);
    // Covers a box whose map was not made by Ctor.
    if (m_BtnInfoDic == nullptr)
        m_BtnInfoDic = InfoMap::New();
    // Drops the entries of the previous opening. A button left unwired this time may still send
    // its message, but OnClickBtn then finds nothing and returns.
    m_BtnInfoDic->Clear();
    const int32_t buttons = m_BtnList != nullptr ? m_BtnList->get_Count() : 0;
    const int32_t labels = m_BtnLabelList != nullptr ? m_BtnLabelList->get_Count() : 0;
    const int32_t infos = btnInfoList != nullptr ? static_cast<int32_t>(btnInfoList->Length()) : 0;
    for (int32_t i = 0; i < buttons; ++i)
    {
        // With three buttons, two labels and three entries, buttons 0 and 1 are wired and button 2
        // is skipped. Skipped buttons are not hidden; they keep the look the layout gave them.
        if (i >= labels)
            continue;
        brask::Ref<zunda::UILabel> label = m_BtnLabelList->get_Item(i);
        if (label == nullptr)
            continue;
        // Every caller passes one entry per labelled button; without one the button stays unwired.
        brask::Ref<BtnInfo> info = i < infos ? (*btnInfoList)[i] : brask::Ref<BtnInfo>();
        brask::Ref<zunda::UIButton> button = m_BtnList->get_Item(i);
        if (info == nullptr || button == nullptr)
            continue;
        label->set_text(info->get_Text());
        brask::Ref<KestoEngine::GameObject> buttonObject = button->get_gameObject();
        m_BtnInfoDic->set_Item(buttonObject, info);
        // An existing message component is reused, so opening the box repeatedly does not pile up
        // components that would each report the click.
        brask::Ref<zunda::UIButtonMessage> message = buttonObject->GetComponent<zunda::UIButtonMessage>();
        if (message == nullptr)
            message = buttonObject->AddComponent<zunda::UIButtonMessage>();
        message->target = get_gameObject();
        // Must stay the name under which OnClickBtn is registered below, because the click is
        // delivered by name.
        message->functionName = brask::String::New(c_ClickMessage);
    }
    // Replaces the close action of an earlier opening without running it.
    m_OnCloseFunc = onCloseFunc;
    boxes::SetLabel(m_TitleLabel.Get(), title);
    boxes::SetLabel(m_DescLabel.Get(), desc);
}

void MsgBoxMultiBtnBahviour::Close(bool bCallCloseFunc)
{
    // Keeps the close action from running for a box that is already hidden.
    if (!boxes::IsShown(this))
        return;
    if (bCallCloseFunc)
    {
        // Held in a local, so the action being run stays the same one even if it opens the box
        // again and replaces the field. The box is hidden afterwards in either case.
        brask::Ref<System::Action> action = m_OnCloseFunc;
        boxes::Run(action.Get());
    }
    boxes::SetShown(this, false);
}

// An unknown object, a null one or a click before the first Open is ignored.
void MsgBoxMultiBtnBahviour::OnClickBtn(KestoEngine::GameObject* btnObj)
{
    brask::Ref<BtnInfo> info;
    if (m_BtnInfoDic == nullptr || btnObj == nullptr || !m_BtnInfoDic->TryGetValue(btnObj, info) || info == nullptr)
        return;
    // The button's action comes first, while the box is still shown, then the close action, then
    // hiding. An entry with isCloseMsgBox false stops after its own action, which is how the
    // expansion button leaves its box open.
    boxes::Run(info->get_OnClickFunc());
    if (!info->get_IsCloseMsgBox())
        return;
    brask::Ref<System::Action> close = m_OnCloseFunc;
    boxes::Run(close.Get());
    boxes::SetShown(this, false);
}

bool MsgBoxMultiBtnBahviour::IsShown()
{
    return boxes::IsShown(this);
}

void BtnInfo::Register(brask::ClassBuilder<BtnInfo>& c)
{
    // The registered field names differ from the C++ members, so a lookup by name has to use these
    // strings.
    c.Name("", "BtnInfo")
        .Field("<Text>k__BackingField", &BtnInfo::m_Text, BRASK_FIELD_PRIVATE)
        .Field("<OnClickFunc>k__BackingField", &BtnInfo::m_OnClickFunc, BRASK_FIELD_PRIVATE)
        .Field("<IsCloseMsgBox>k__BackingField", &BtnInfo::m_IsCloseMsgBox, BRASK_FIELD_PRIVATE)
        .Method("get_Text", &BtnInfo::get_Text)
        .Method("set_Text", &BtnInfo::set_Text)
        .Method("get_OnClickFunc", &BtnInfo::get_OnClickFunc)
        .Method("set_OnClickFunc", &BtnInfo::set_OnClickFunc)
        .Method("get_IsCloseMsgBox", &BtnInfo::get_IsCloseMsgBox)
        .Method("set_IsCloseMsgBox", &BtnInfo::set_IsCloseMsgBox);
}

void MsgBoxMultiBtnBahviour::Register(brask::ClassBuilder<MsgBoxMultiBtnBahviour>& c)
{
    using Self = MsgBoxMultiBtnBahviour;
    // Ctor is registered as the constructor, which gives a box made through the class library its
    // empty map.
    c.Name("", "MsgBoxMultiBtnBahviour")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_BtnList", &Self::m_BtnList)
        .Field("m_BtnLabelList", &Self::m_BtnLabelList)
        .Field("m_BtnInfoDic", &Self::m_BtnInfoDic, BRASK_FIELD_PRIVATE)
        .Field("m_OnCloseFunc", &Self::m_OnCloseFunc, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("Close", &Self::Close)
        .Method("OnClickBtn", &Self::OnClickBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxMultiBtnBahviourClasses()
{
    brask::ClassOf<BtnInfo>();
    brask::ClassOf<MsgBoxMultiBtnBahviour>();
}
} // namespace game
