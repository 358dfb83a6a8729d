// NetworkManager's login and session side: the two login requests (with the platform profile
// fetched first for a member), the server clock, and the handlers of the login, re-key, ping,
// disconnect and maintenance replies. (The server date's, the duplicate login's and the review's
// are game/login's.)
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/NeighbourServices.h"
#include "game/core/UpdatePatchManager.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LoginRules.h"
#include "game/core/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PvpModeReplies.h" // BuildArenaDummyLoad
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void OpenQuitBox(const char* textKey)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->OpenQuitMsgBox(S(textKey));
    else
        Log(std::string("No quit box to show ") + textKey);
}

void ShowServerStopPopup()
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back == nullptr)
    {
        Log("No server-stop popup to show");
        return;
    }
    try
    {
        back->ShowServerStopPopup(nullptr);
    }
    catch (const std::exception& e)
    {
        Log(std::string("The server-stop popup cannot be shown: ") + e.what());
    }
}

// The quit boxes and the server-stop popup that both login replies share; false for any other
// outcome.
bool ShowSharedLoginFailure(const ReplyOutcome& outcome)
{
    switch (outcome.followUp)
    {
        case eReplyFollowUp::QuitBox: OpenQuitBox(outcome.textKey); return true;
        case eReplyFollowUp::MaintenanceNotice: ShowServerStopPopup(); return true;
        default: return false;
    }
}
} // namespace

// ---- Requests ---------------------------------------------------------------------------------
bool NetworkManager::FetchProfileFirst()
{
    QelDovraManager* platform = QelDovraManager::get_Instance();
    if (m_jsonMyInfo != nullptr || platform->get_IsGuest())
        return false;
    // The platform answers by calling "UserMeCallback" on this manager's object, which logs in.
    const int32_t result = QelDovra2Plugin::QelDovra::get_plugin()->AsyncRequest(
        brask::String::New("user/me"), brask::String::New(""), get_gameObject(), brask::String::New("UserMeCallback"));
    if (result != QelDovra2Plugin::ErrorCode::SUCCESS)
    {
        // A refused request never replies: no login follows, and no wait is left showing.
        KestoEngine::Debug::LogError(
            brask::String::New("The platform refused the profile request (" + std::to_string(result) + ")"));
        return true;
    }
    TurnOnWaitUI(true, eWaitID::NONE);
    return true;
}

LoginFill NetworkManager::MakeLoginFill()
{
    LoginFill fill =
        QelDovraManager::get_Instance()->MakeLoginFill(UpdatePatchManager::get_SendLocalSavePatchVersion());
    fill.profileJson = m_jsonMyInfo;
    // An id the platform has not reported (no sign-in has run) goes out as an empty field: the
    // login leaves and the server's answer decides, where a missing text would stop the build
    // and leave the keyed connection waiting for nothing.
    for (brask::String** text : {&fill.uid, &fill.did, &fill.sessionKey, &fill.macAddress})
        if (*text == nullptr)
            *text = S("");
    return fill;
}

void NetworkManager::ReqLogin()
{
    if (FetchProfileFirst())
        return;
    // A refused build (a text longer than its field) has been logged; nothing is sent.
    if (CS_Login* msg = BuildLogin(MakeLoginFill()))
        ReqSendMsg(msg, false);
}

void NetworkManager::ReqDummyLogin()
{
    if (FetchProfileFirst())
        return;
    if (CS_DummyLogin* msg = BuildDummyLogin(MakeLoginFill()))
        ReqSendMsg(msg, false);
}

void NetworkManager::UserMeCallback(brask::String* strJSON)
{
    m_jsonMyInfo = IsErrorCodeSuccess(strJSON) ? strJSON : nullptr;
    TurnOnWaitUI(false, eWaitID::NONE);
    ReqLogin();
}

void NetworkManager::SetServerTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                                   int16_t second)
{
    SetServerClock(System::DateTime::New(year, month, day, hour, minute, second));
}

void NetworkManager::SetServerClock(System::DateTime server)
{
    const System::DateTime now = System::DateTime::get_Now();
    m_ServerTime = ChooseServerClock(server, now);
    m_ServerTimeSpan = m_ServerTime - now;
}

void NetworkManager::RetryFormalLogin()
{
    Initialize();
    CreateTcpClientAndLogin(eLoginMode::FORMAL, s_RetryCnt, true);
}

// ---- Login replies ----------------------------------------------------------------------------
void NetworkManager::OnRecv_SC_Login(SC_Login* msg)
{
    m_WaitLoginMsgs->Clear();
    const ReplyOutcome outcome = LoginOutcome(msg);
    if (outcome.followUp == eReplyFollowUp::LoggedIn)
    {
        IsFormalLogined = true;
        PlayerAssetManager::get_Instance().AssetInfo().ShowDailyEvent = true;
        services::SetInventoriesInit(false);
        return;
    }
    RemoveWaitResponse(MSG_COMMAND::CS_LOGIN);
    if (ShowSharedLoginFailure(outcome))
        return;
    if (m_ExceptionMsgBox == nullptr)
    {
        Log("No network error box to show the failed login");
        return;
    }
    brask::Ref<System::Action> retry = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this,
        brask_class_get_method_from_name(NetworkManager::StaticClass(), "RetryFormalLogin", 0)));
    m_ExceptionMsgBox->OpenByFullStrDesc(retry, S("error_network_1_title"), ReconnectBoxText(outcome),
                                         S("error_network_btn"), nullptr, false);
    m_ExceptionMsgBox->HideCloseBtn();
}

void NetworkManager::OnRecv_SC_DummyLogin(SC_DummyLogin* msg)
{
    RemoveWaitResponse(MSG_COMMAND::CS_DUMMY_LOGIN);
    const ReplyOutcome outcome = DummyLoginOutcome(msg);
    if (outcome.followUp == eReplyFollowUp::ResendWaiting)
    {
        services::SetInventoriesInit(false);
        for (const brask::Ref<NetMessage>& waiting : *m_WaitLoginMsgs)
            if (waiting != nullptr && waiting->msgBase.msg == MSG_COMMAND::CS_ARENA_MATCH_COMPLETE)
            {
                // The arena reply starts the re-send once the server echoes the 1.
                ReqSendMsg(BuildArenaDummyLoad(kArenaSettleHeld), false);
                return;
            }
        StartCoroutine(S("ReSendMsgCoroutine"));
        return;
    }
    if (!ShowSharedLoginFailure(outcome))
        OpenQuitBox("ui_server_auth_fail");
}

void NetworkManager::OnRecv_SC_Encryption(SC_Encryption* msg, int32_t attachedInfoStartOffset)
{
    const int32_t frameStart = attachedInfoStartOffset - SC_Encryption::kPackedSize;
    if (frameStart < 0 || frameStart >= FrameSplitter::kBufferSize)
        return;
    const uint8_t* frame = RecvBuf()->Data() + frameStart;
    brask::String* text = EncryptionKeyText(msg, frame, static_cast<size_t>(FrameSplitter::kBufferSize - frameStart));
    std::vector<uint8_t> key;
    // An empty or non-Base64 key leaves the cipher as it is; the wait for the key gives up on its
    // own time limit.
    if (!EncryptionKeyBytes(text, key) || key.empty())
    {
        Log("The session key is empty or not Base64; the connection stays on its present keys");
        return;
    }
    Cipher::NetCipher().Init(key);
}

void NetworkManager::OnRecv_SC_Ping(SC_Ping* msg)
{
    if (m_ExceptionMsgBox != nullptr && m_ExceptionMsgBox->IsShown())
        return;
    if (m_RetryMsgBox != nullptr && m_RetryMsgBox->IsShown())
    {
        m_RetryMsgBox->OnRecvPing(msg->timestamp);
        return;
    }
    brask::Ref<NetMessage> held;
    if (!m_WaitPingMsgs->TryGetValue(msg->timestamp, held))
        return;
    m_WaitPingMsgs->Remove(msg->timestamp);
    ReqSendMsg(held, true);
}

// ---- Notices ----------------------------------------------------------------------------------
void NetworkManager::OnRecv_SC_Disconnect(SC_Disconnect*)
{
    OpenQuitBox("ui_server_close");
}

} // namespace game
