// The guest bind on NetworkManager: a guest binds the guest account to a member account of the
// account platform. The platform offers a candidate member uid, the game server says whether that
// member has game data (the player then chooses whose data survive), the platform binds, the
// member's profile is fetched once if needed, and the game server binds; on success the login
// scene loads again and the next login is the member's. The flow ends with the wait off and the
// data error box where a step cannot go on: a uid the request field cannot hold, a platform
// refusal, or a profile fetch failing three times.
#include <string>

#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/LoginRules.h" // IsErrorCodeSuccess, BuildGuestExistData, BuildGuestBind
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/services/Debug.h"
#include "zunda/Localization.h"

namespace game
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// Falls back to the key itself when localization returns null, so a caption built from it is never
// missing.
std::string Text(const char* key)
{
    brask::String* text = zunda::Localization::Localize(S(key));
    return text != nullptr ? text->ToUTF8() : std::string(key);
}

// Title and text go to the box as keys, not as localized text, and the button gets no action. When
// the manager or its notice box is not alive, the message is only logged.
void Notice(const char* title, const char* text)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, S(title), S(text));
    else
        KestoEngine::Debug::LogWarning(S(std::string("No box for ") + title + " / " + text));
}

// Profile fetches of one bind at most.
constexpr int32_t kMaxProfileFetches = 3;
} // namespace

// Looks the method up by name with zero parameters, so the string must match a parameterless
// method registered in RegisterGuestBindHandlers.
System::Action* NetworkManager::OwnAction(const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), method, 0)));
}

// The reason reaches the log only; the player sees the same data error box whichever step failed.
void NetworkManager::EndGuestBind(const std::string& why)
{
    KestoEngine::Debug::LogWarning(S("The guest bind ends: " + why));
    TurnOnWaitUI(false, eWaitID::NONE);
    Notice("G_ui_ios_data_error_title_2", "G_ui_ios_data_error_content_2");
}

void NetworkManager::DovraGuestBind()
{
    TurnOnWaitUI(true, eWaitID::NONE);
    // The count restarts with each bind begun here, so fetches used up by an earlier attempt do
    // not shorten this one.
    m_BindProfileFetches = 0;
    if (!QelDovraManager::get_Instance()->GuestAcquireUid(OwnAction("AcquireUidDone")))
        EndGuestBind("the platform refused the uid request");
}

// Runs as the platform's completion action, since the candidate uid is read only now. The wait
// stays on until the server's reply is handled.
void NetworkManager::AcquireUidDone()
{
    CS_GuestExistData* msg = BuildGuestExistData(QelDovraManager::get_Instance()->get_CandidateUID());
    if (msg == nullptr)
    {
        EndGuestBind("the candidate uid does not fit its field");
        return;
    }
    ReqSendMsg(msg, false);
}

// Code 0 lets the player choose between two sets of data, code 2 binds at once keeping the
// guest's, and any other code ends with the error notice.
void NetworkManager::OnRecv_SC_GuestExistData(SC_GuestExistData* msg)
{
    TurnOnWaitUI(false, eWaitID::NONE);
    switch (msg->error_code)
    {
        case 0:
        {
            MsgBoxManager* boxes = MsgBoxManager::get_Instance();
            if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBox2Btn_dovra.Get()))
            {
                KestoEngine::Debug::LogWarning(S("No choice box for the guest bind"));
                return;
            }
            const std::string present = PlayerState::Instance().assets.get_NickName();
            const std::string existing(msg->exist_nickname.View());
            // The labels and the actions run in the same order, guest first and member second.
            // Swapping just one pair would bind the data the player did not pick.
            boxes->MsgBox2Btn_dovra->Open(S(Text("ui_dovra_select_contents_title")),
                                          S(Text("ui_dovra_select_contents")),
                                          S(present + "\n" + Text("ui_dovra_select_present")),
                                          S(existing + "\n" + Text("ui_dovra_select_existing")),
                                          OwnAction("GuestBindKeepGuest"), OwnAction("GuestBindTakeMember"), nullptr);
            return;
        }
        case 2: GuestBindData(true); return;
        default: Notice("G_ui_ios_data_error_title_2", "G_ui_ios_data_error_content_2"); return;
    }
}

void NetworkManager::GuestBindData(bool useGuest)
{
    // Kept in a field because GuestBindDone takes no arguments and may run several times before
    // the choice is sent.
    saveUseGuest = useGuest;
    TurnOnWaitUI(true, eWaitID::NONE);
    if (!QelDovraManager::get_Instance()->GuestBind(OwnAction("GuestBindDone")))
        EndGuestBind("the platform refused the bind");
}

// A box button calls an action without parameters, so each choice has its own method to supply the
// flag.
void NetworkManager::GuestBindKeepGuest()
{
    GuestBindData(true);
}

void NetworkManager::GuestBindTakeMember()
{
    GuestBindData(false);
}

// Entered after the platform's bind and again after every profile reply. With no profile held, the
// first three entries each send a fetch as the count goes from 0 to 3; a fourth entry finds 3 and
// ends the bind.
void NetworkManager::GuestBindDone()
{
    if (m_jsonBind == nullptr)
    {
        if (m_BindProfileFetches >= kMaxProfileFetches)
        {
            EndGuestBind("the member profile could not be fetched");
            return;
        }
        ++m_BindProfileFetches;
        const int32_t result = QelDovra2Plugin::QelDovra::get_plugin()->AsyncRequest(
            S("user/me"), S(""), get_gameObject(), S("BindDovraUserCallback"));
        if (result != QelDovra2Plugin::ErrorCode::SUCCESS)
            EndGuestBind("the platform refused the profile request");
        // Nothing more happens here until BindDovraUserCallback brings the answer and enters this
        // method again.
        return;
    }
    TurnOnWaitUI(false, eWaitID::NONE);
    // The flag is inverted for the request: keeping the guest's data sends false, taking the
    // member's sends true.
    CS_GuestBind* msg = BuildGuestBind(QelDovra2Plugin::QelDovra::get_GAME_INDEX(), !saveUseGuest,
                                       QelDovraManager::get_Instance()->get_UID());
    if (msg == nullptr)
    {
        EndGuestBind("the game index or the member uid does not fit the bind request");
        return;
    }
    ReqSendMsg(msg, false);
}

void NetworkManager::BindDovraUserCallback(brask::String* strJSON)
{
    // A failed answer is stored as null, which makes GuestBindDone fetch again or give up at the
    // limit.
    m_jsonBind = IsErrorCodeSuccess(strJSON) ? strJSON : nullptr;
    GuestBindDone();
}

void NetworkManager::OnRecv_SC_GuestBind(SC_GuestBind* msg)
{
    // Codes 0 and 1 both go on as a completed bind.
    if (msg->error_code >= 2)
    {
        Notice("ui_dovra_select_contents_title", "ui_dovra_select_contents");
        return;
    }
    PlayerState& P = PlayerState::Instance();
    // The guest mark is cleared before the login scene loads, so that scene already finds a
    // member.
    P.assets.AssetInfo().IsGuest = false;
    Initialize();
    P.flags.Clear();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

void NetworkManager::RegisterGuestBindHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    // OwnAction and the profile request refer to these methods by string, so a rename must change
    // the name here and at its use together.
    c.Method("DovraGuestBind", &NetworkManager::DovraGuestBind)
        .Method("AcquireUidDone", &NetworkManager::AcquireUidDone)
        .Method("GuestBindData", &NetworkManager::GuestBindData)
        .Method("GuestBindKeepGuest", &NetworkManager::GuestBindKeepGuest)
        .Method("GuestBindTakeMember", &NetworkManager::GuestBindTakeMember)
        .Method("GuestBindDone", &NetworkManager::GuestBindDone)
        .Method("BindDovraUserCallback", &NetworkManager::BindDovraUserCallback)
        .Method("OnRecv_SC_GuestExistData", &NetworkManager::OnRecv_SC_GuestExistData)
        .Method("OnRecv_SC_GuestBind", &NetworkManager::OnRecv_SC_GuestBind);
}
} // namespace game
