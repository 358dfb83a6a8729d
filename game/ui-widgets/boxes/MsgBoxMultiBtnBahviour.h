#pragma once
// MsgBoxMultiBtnBahviour: a box with a title, a description and as many buttons as its layout
// has, each wired on opening to a BtnInfo (caption, action, whether it closes the box). A button
// whose caption label is missing stays unwired. The base of the card-inventory and stone limit
// boxes, which add the back key and the sounds; this base registers nothing and plays nothing.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIButton;
class UILabel;
} // namespace zunda

namespace game
{
// One button of a multi-button box.
class BtnInfo : public brask::Object
{
    BRASK_CLASS(BtnInfo, brask::Object)
public:
    brask::Ref<brask::String> m_Text;
    brask::Ref<System::Action> m_OnClickFunc;
    bool m_IsCloseMsgBox;

    static BtnInfo* New(brask::String* text, System::Action* onClickFunc = nullptr, bool isCloseMsgBox = true);
    void Ctor(brask::String* text, System::Action* onClickFunc, bool isCloseMsgBox);
    // The caption, ready-made text.
    brask::String* get_Text() { return m_Text.Get(); }
    void set_Text(brask::String* value) { m_Text = value; }
    // The button's action; may be null.
    System::Action* get_OnClickFunc() { return m_OnClickFunc.Get(); }
    void set_OnClickFunc(System::Action* value) { m_OnClickFunc = value; }
    // The button closes the box after its action.
    bool get_IsCloseMsgBox() const { return m_IsCloseMsgBox; }
    void set_IsCloseMsgBox(bool value) { m_IsCloseMsgBox = value; }
};

class MsgBoxMultiBtnBahviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxMultiBtnBahviour, KestoEngine::ZedaDurerurod)
public:
    using ButtonList = System::Collections::Generic::List<brask::Ref<zunda::UIButton>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;
    using InfoArray = brask::Array<brask::Ref<BtnInfo>>;
    using InfoMap = System::Collections::Generic::Dictionary<brask::Ref<KestoEngine::GameObject>, brask::Ref<BtnInfo>>;
    static constexpr const char* c_ClickMessage = "OnClickBtn";

    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    // The buttons in display order and the caption label of each (shorter, or with empty entries,
    // where a button has no caption).
    brask::Ref<ButtonList> m_BtnList;
    brask::Ref<LabelList> m_BtnLabelList;

private:
    brask::Ref<InfoMap> m_BtnInfoDic;
    brask::Ref<System::Action> m_OnCloseFunc;

public:
    void Ctor();
    // Wires each labelled button to the entry of the same index; a null or short list (or a null
    // entry) leaves those buttons unwired.
    void Open(brask::String* title, brask::String* desc, System::Action* onCloseFunc, InfoArray* btnInfoList);
    // Hides a shown box, first running the close action when asked; nothing on a hidden box.
    void Close(bool bCallCloseFunc = true);
    // Every wired button's message, with its own game object.
    void OnClickBtn(KestoEngine::GameObject* btnObj);
    bool IsShown();
};
} // namespace game
