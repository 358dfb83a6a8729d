// A small acceptance source for scripts/check-acceptance-taps: a screen's handler called directly,
// a button handed the click message and a request sent by the test are refused; a comment or a text
// naming a handler or the send, a tap and the handler's own definition are not.
void Screen::HomeBtnClick() {}

void Acceptance()
{
    screen->HomeBtnClick(); // refused
    button->get_gameObject()->SendMessage(brask::String::New("OnClick"), Options::DontRequireReceiver);
    // screen->CloseBtnClick(); in a comment
    const char* text = "popup->CloseBtnClick()";
    TapButton(screen->Find("BtnHome"));
    popup->AppBackButtonClick();                                  // allowed in the list below
    game::NetworkManager::get_Instance()->ReqSendMsg(ask, false); // refused
    const char* seam = "ReqSendMsg CS_Login";
}
