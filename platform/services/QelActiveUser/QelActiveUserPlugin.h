#pragma once
// The active-user and terms module's exports for the game's scripts and the shell. The
// module-level functions (Qel_ActiveUser*, Qel_UserAgree*) take a host view where a screen is
// involved; the script-facing ones (with "Kesto") supply the host view the shell stored and
// forward the module's integer results as decimal texts to the script object and method they
// were given. Results: active user "0" (device id available) or "1" (download check failed);
// agreement "0" (the terms decision finished) or "1" (the terms viewer closed).
//
// The module sits below the engine: the player installs the engine's message queue
// (KestoSendMessage) with Qel_ActiveUserSetSendMessage when it starts; without one, or without a
// registered callback, results are dropped.
class UIView;

using QelActiveUserSendMessage = void (*)(const char* objectName, const char* methodName, const char* message);
void Qel_ActiveUserSetSendMessage(QelActiveUserSendMessage send);

extern "C"
{
    void Qel_ActiveUserStart();
    void Qel_ActiveUserUseTestServer(int use);
    // -2 (nothing written) when the capacity cannot hold the version text and its terminator.
    int Qel_ActiveUserGetVersion(char* buffer, int capacity);
    // The device id, or "0" when none is known; the text belongs to the module.
    const char* Qel_ActiveUserGetDID();
    void Qel_ActiveUserSetLogged(int logged);
    void Qel_ActiveUserSetCallback(void (*callback)(int));
    void (*Qel_UserAgreeSetCallback(void (*callback)(int)))(int);
    void Qel_UserAgreeShowUI(UIView* view);
    void Qel_UserAgreeShowUIEx(UIView* view, int unused);
    void Qel_UserAgreeShowTermsUI(UIView* view);
    void Qel_UserAgreeShowTermsUIEx(UIView* view, const char* url);
    void Qel_UserAgreeReset();

    void Qel_UserAgreeSetView(UIView* view);
    // A new text the caller owns (free it with free).
    char* Qel_ActiveUserKestoGetVersion();
    void Qel_UserAgreeKestoSetCallback(const char* objectName, const char* methodName);
    void Qel_ActiveUserKestoSetCallback(const char* objectName, const char* methodName);
    void Qel_UserAgreeKestoShowUI();
    void Qel_UserAgreeKestoShowUIEx(int value);
    void Qel_UserAgreeKestoShowTermsUI();
    void Qel_UserAgreeKestoShowTermsUIEx(const char* url);
}

namespace qel
{
// The host view the shell stored (not owned).
UIView* UserAgreeHostView();
// Forgets the host view, the script targets and the message queue (tests).
void ResetActiveUserExports();
} // namespace qel
