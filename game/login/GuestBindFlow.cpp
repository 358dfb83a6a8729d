/*
 * Binds a guest account to a platform member account, as a chain of callbacks and server replies.
 * DovraGuestBind asks the platform for a candidate uid, AcquireUidDone asks the server whether
 * that uid already has data, and OnGuestExistData either goes on directly or lets the player
 * choose which data to keep. GuestBindData then binds on the platform, GuestBindDone fetches the
 * member profile and sends the bind request, and OnGuestBind returns to the login scene. The
 * choice, the profile and the fetch count live in fields between these steps, and the wait display
 * is switched on and off along the way.
 */
#include "game/login/GuestBindFlow.h"

#include <string>

#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/LoginRules.h" // IsErrorCodeSuccess, BuildGuestExistData, BuildGuestBind, the outcomes
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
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

// Falls back to the key itself when localization returns null, so a box still shows something.
std::string Text(const char* key)
{
    brask::String* text = zunda::Localization::Localize(S(key));
    return text != nullptr ? text->ToUTF8() : std::string(key);
}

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

// Builds a callback to one of this object's own methods, found by name and with no parameters. A
// method passed here must therefore be listed under the same name in Register.
System::Action* GuestBindFlow::OwnAction(const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), method, 0)));
}

// Common exit for failures before the bind request is sent: it logs the reason, takes down the
// wait display so the player is not left blocked, and shows one general error.
void GuestBindFlow::EndGuestBind(const std::string& why)
{
    KestoEngine::Debug::LogWarning(S("The guest bind ends: " + why));
    ServerLink::TurnOnWaitUI(false, eWaitID::NONE);
    Notice("G_ui_ios_data_error_title_2", "G_ui_ios_data_error_content_2");
}

void GuestBindFlow::DovraGuestBind()
{
    ServerLink::TurnOnWaitUI(true, eWaitID::NONE);
    // Reset for each bind, so that fetches used up by an earlier attempt do not count against this
    // one.
    m_BindProfileFetches = 0;
    if (!QelDovraManager::get_Instance()->GuestAcquireUid(OwnAction("AcquireUidDone")))
        EndGuestBind("the platform refused the uid request");
}

void GuestBindFlow::AcquireUidDone()
{
    CS_GuestExistData* msg = BuildGuestExistData(QelDovraManager::get_Instance()->get_CandidateUID());
    if (msg == nullptr)
    {
        EndGuestBind("the candidate uid does not fit its field");
        return;
    }
    ServerLink::Screens::ReqSendMsg(msg, false);
}

void GuestBindFlow::OnGuestExistData(SC_GuestExistData* msg)
{
    // The wait display has been up since DovraGuestBind and must go before a box asks the player
    // for input.
    ServerLink::TurnOnWaitUI(false, eWaitID::NONE);
    const ReplyOutcome outcome = GuestExistDataOutcome(msg);
    switch (outcome.followUp)
    {
        case eReplyFollowUp::ChooseAccountBox:
        {
            MsgBoxManager* boxes = MsgBoxManager::get_Instance();
            if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBox2Btn_dovra.Get()))
            {
                KestoEngine::Debug::LogWarning(S("No choice box for the guest bind"));
                return;
            }
            brask::String* present = S(PlayerState::Instance().assets.get_NickName());
            brask::String* existing = S(std::string(msg->exist_nickname.View()));
            // The first button stands for the present guest data and the second for the data found
            // on the server, so the button texts and the two actions must keep the same order.
            boxes->MsgBox2Btn_dovra->Open(S(Text(outcome.titleKey)), S(Text(outcome.textKey)),
                                          ChooseAccountButtonText(present, false),
                                          ChooseAccountButtonText(existing, true), OwnAction("GuestBindKeepGuest"),
                                          OwnAction("GuestBindTakeMember"), nullptr);
            return;
        }
        // No choice is needed here, so the flow goes on as if the player had picked the guest
        // data.
        case eReplyFollowUp::KeepPresentData: GuestBindData(true); return;
        default: Notice(outcome.titleKey, outcome.textKey); return;
    }
}

void GuestBindFlow::GuestBindData(bool useGuest)
{
    // Stored because the platform answers later; GuestBindDone reads it when it builds the
    // request.
    saveUseGuest = useGuest;
    ServerLink::TurnOnWaitUI(true, eWaitID::NONE);
    if (!QelDovraManager::get_Instance()->GuestBind(OwnAction("GuestBindDone")))
        EndGuestBind("the platform refused the bind");
}

void GuestBindFlow::GuestBindKeepGuest()
{
    GuestBindData(true);
}

void GuestBindFlow::GuestBindTakeMember()
{
    GuestBindData(false);
}

// Runs after the platform bind and again after each profile reply. Without a profile it requests
// one and returns; with one it sends the bind to the server.
void GuestBindFlow::GuestBindDone()
{
    if (m_jsonBind == nullptr)
    {
        // Failed replies lead back here: after fetches 1, 2 and 3 the count is 3, and the next
        // pass ends the bind instead of looping on.
        if (m_BindProfileFetches >= kMaxProfileFetches)
        {
            EndGuestBind("the member profile could not be fetched");
            return;
        }
        ++m_BindProfileFetches;
        // The reply comes back by object and method name, so BindDovraUserCallback must stay
        // registered under this name.
        const int32_t result = QelDovra2Plugin::QelDovra::get_plugin()->AsyncRequest(
            S("user/me"), S(""), get_gameObject(), S("BindDovraUserCallback"));
        if (result != QelDovra2Plugin::ErrorCode::SUCCESS)
            EndGuestBind("the platform refused the profile request");
        return;
    }
    ServerLink::TurnOnWaitUI(false, eWaitID::NONE);
    // The flag is inverted: keeping the guest data sends false, taking the member's data sends
    // true.
    CS_GuestBind* msg = BuildGuestBind(QelDovra2Plugin::QelDovra::get_GAME_INDEX(), !saveUseGuest,
                                       QelDovraManager::get_Instance()->get_UID());
    if (msg == nullptr)
    {
        EndGuestBind("the game index or the member uid does not fit the bind request");
        return;
    }
    ServerLink::Screens::ReqSendMsg(msg, false);
}

void GuestBindFlow::BindDovraUserCallback(brask::String* strJSON)
{
    // A failed reply is stored as null, which is what makes GuestBindDone try again.
    m_jsonBind = IsErrorCodeSuccess(strJSON) ? strJSON : nullptr;
    GuestBindDone();
}

void GuestBindFlow::OnGuestBind(SC_GuestBind* msg)
{
    const ReplyOutcome outcome = GuestBindOutcome(msg);
    if (outcome.followUp != eReplyFollowUp::GuestBound)
    {
        Notice(outcome.titleKey, outcome.textKey);
        return;
    }
    PlayerState& P = PlayerState::Instance();
    // The account is no longer a guest, so the local mark is dropped, screen state and flags are
    // reset, and the player goes through login again.
    P.assets.AssetInfo().IsGuest = false;
    ServerLink::Screens::Initialize();
    P.flags.Clear();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

void GuestBindFlow::Register(brask::ClassBuilder<GuestBindFlow>& c)
{
    using Self = GuestBindFlow;
    c.Name("", "GuestBindFlow")
        .Field("m_jsonBind", &Self::m_jsonBind)
        .Field("saveUseGuest", &Self::saveUseGuest)
        .Field("m_BindProfileFetches", &Self::m_BindProfileFetches)
        .Method("DovraGuestBind", &Self::DovraGuestBind)
        .Method("AcquireUidDone", &Self::AcquireUidDone)
        .Method("GuestBindData", &Self::GuestBindData)
        .Method("GuestBindKeepGuest", &Self::GuestBindKeepGuest)
        .Method("GuestBindTakeMember", &Self::GuestBindTakeMember)
        .Method("GuestBindDone", &Self::GuestBindDone)
        .Method("BindDovraUserCallback", &Self::BindDovraUserCallback);
}

namespace
{
// The reply table takes plain functions, so these two look up the flow instance and forward the
// message to it.
void OnRecv_SC_GuestExistData(SC_GuestExistData* msg)
{
    GuestBindFlow::get_Instance()->OnGuestExistData(msg);
}

void OnRecv_SC_GuestBind(SC_GuestBind* msg)
{
    GuestBindFlow::get_Instance()->OnGuestBind(msg);
}
} // namespace

void InstallGuestBindReplies()
{
    InstallReply<&OnRecv_SC_GuestExistData>(GameReplies());
    InstallReply<&OnRecv_SC_GuestBind>(GameReplies());
}

// The classes of this file, for the library's registration list.
void RegisterGuestBindFlowClasses()
{
    brask::ClassOf<GuestBindFlow>();
}
} // namespace game
