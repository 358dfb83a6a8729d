#pragma once
// MsgBoxYNBehaviour: the game's yes/no box. A title, an optional description and one or two
// buttons; "yes" hides the box and runs the caller's action. Placed in a scene several times with
// different layouts it serves as the confirmation box, the notice box and the all-star box, and it
// is the base of the specialised yes/no boxes, which draw more in their Render. It also carries the
// cash- and gold-shortage chains that lead the player to the lobby's shop pages.
//
// Like every box: opening activates it and returns at once; opening it again while it shows
// replaces its texts and action; its OnEnable registers it with the back key and plays the opening
// sound, its OnDisable unregisters it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UIButtonMessage;
} // namespace zunda

namespace game
{
class MsgBoxYNBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxYNBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_DefaultYesTextID = "ui_ch_button_confirm";
    static constexpr const char* c_DefaultNoTextID = "ui_ch_button_cancel";

    // Scene widgets: the description, the "no" caption and the close button are optional.
    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UILabel> m_YBtnLabel;
    brask::Ref<zunda::UILabel> m_NBtnLabel;
    brask::Ref<zunda::UIButtonMessage> m_CloseBtn;

protected:
    // Text keys, never null once opened (empty strings before).
    brask::Ref<brask::String> m_TitleID;
    brask::Ref<brask::String> m_DescID;
    brask::Ref<brask::String> m_YesTextID;
    brask::Ref<brask::String> m_NoTextID;
    brask::Ref<System::Action> m_OnClickYesBtnFunc;
    bool m_IsCallFuncWhenClose;

public:
    void Ctor();

    // Keys may be null: no title or description, the default captions.
    void Open(System::Action* onClickYesBtnFunc, brask::String* title_id = nullptr, brask::String* desc_id = nullptr,
              brask::String* y_text_id = nullptr, brask::String* n_text_id = nullptr, bool isCallFuncWhenClose = false);
    // As Open, with a ready text as the description.
    void OpenByFullStrDesc(System::Action* onClickYesBtnFunc, brask::String* title_id = nullptr,
                           brask::String* descStr = nullptr, brask::String* y_text_id = nullptr,
                           brask::String* n_text_id = nullptr, bool isCallFuncWhenClose = false);
    // Shortage notices: their "yes" opens the shop confirmation on `nextMsgBoxYN`.
    void OpenShortageCashNotice(MsgBoxYNBehaviour* nextMsgBoxYN, brask::String* title_id = nullptr,
                                brask::String* desc_id = nullptr);
    void OpenShortageGoldNotice(MsgBoxYNBehaviour* nextMsgBoxYN, brask::String* title_id = nullptr,
                                brask::String* desc_id = nullptr);
    // The shop confirmations and their "yes" actions.
    void OpenGotoShopForBuyCash(brask::String* title_id = nullptr, brask::String* desc_id = nullptr);
    void OpenGotoShopForBuyGold(brask::String* title_id = nullptr, brask::String* desc_id = nullptr);
    void OnConfirmGotoShopForBuyCash();
    void OnConfirmGotoShopForBuyGold();
    void OpenPlayPromoMovie();

    // Button messages.
    void OnClickYesBtn();
    virtual void OnClickCloseBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();

    // The quit form the back-key manager opens on its notice box: "yes" quits the application,
    // closing runs nothing, the close button is hidden. `descIsText` takes `desc` as ready text.
    void OpenQuit(brask::String* title_id, brask::String* desc, bool descIsText);

    // Hides the close button when there is one: the back key then leaves the box alone until the
    // next Open shows the button again.
    void HideCloseBtn();

    // What the box shows (for screens that check it, and for tests).
    bool IsShown();
    brask::String* get_TitleID() { return m_TitleID.Get(); }
    brask::String* get_DescID() { return m_DescID.Get(); }
    brask::String* get_YesTextID() { return m_YesTextID.Get(); }
    brask::String* get_NoTextID() { return m_NoTextID.Get(); }
    System::Action* get_OnClickYesBtnFunc() { return m_OnClickYesBtnFunc.Get(); }
    bool get_IsCallFuncWhenClose() const { return m_IsCallFuncWhenClose; }

protected:
    virtual void Render();

private:
    // The shortage notices' "yes": the shop confirmation without keys, on this box.
    void OpenGotoShopForBuyCashByDefault() { OpenGotoShopForBuyCash(); }
    void OpenGotoShopForBuyGoldByDefault() { OpenGotoShopForBuyGold(); }
    System::Action* ActionOf(const char* method);
};
} // namespace game
