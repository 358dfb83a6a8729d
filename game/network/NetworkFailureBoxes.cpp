/*
 * Times how long the wait indicator stays up and, when the server is silent too long, puts a box
 * in front of the player. A fixed-step watchdog reads NetworkManager's awaited replies and picks
 * the box: pings alone lead to the retry box, other requests to the error box that ends the
 * session. The retry box drops the connection, then a coroutine keeps probing the line; ping
 * answers arrive through OnRecvPing and set the state that decides what the retry button does.
 * Disconnect(true) keeps held requests for a later re-send, while Initialize drops them.
 */
#include "game/network/NetworkFailureBoxes.h"

#include "game/core/AppBackButtonManager.h"

#include <string>

#include "game/messages/LoginRules.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

KestoEngine::Object* AsObject(KestoEngine::GameObject* go)
{
    return reinterpret_cast<KestoEngine::Object*>(go);
}

const char* StateName(eNetworkState state)
{
    switch (state)
    {
        case eNetworkState::BAD: return "BAD";
        case eNetworkState::UNSTABLE: return "UNSTABLE";
        case eNetworkState::GOOD: return "GOOD";
    }
    return "";
}
} // namespace

// ---- Wait indicator ---------------------------------------------------------------------------
void NetworkWaitUI::Awake()
{
    // NetworkManager takes its reference to the indicator once, in Start, so the panel has to
    // survive scene loads.
    KestoEngine::Object::DontDestroyOnLoad(AsObject(get_gameObject()));
}

// ---- Watchdog ---------------------------------------------------------------------------------
bool CCheckNetResponse::OpenMsgBox()
{
    // Pings sent while the retry box is up can be awaited replies too; FixedUpdate stops on this
    // test instead of acting on them.
    return (m_NetExceptionMsgBox != nullptr && m_NetExceptionMsgBox->IsShown()) ||
           (m_NetRetryMsgBox != nullptr && m_NetRetryMsgBox->IsShown());
}

void CCheckNetResponse::FixedUpdate()
{
    fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    // The count is not reset here: past the limit, the checks below run at each fixed step until
    // OnEnable or OnDisable zeroes it.
    if (!(fLocalTime > c_fServerDelayTime))
        return;
    if (OpenMsgBox())
        return;
    NetworkManager* manager = NetworkManager::get_Instance();
    // HasOnlySpecificWaitResponse is also false for an empty list, so without this exit an
    // indicator held up by a named wait alone would end the session.
    if (manager->GetWaitResponseMsgListCount() == 0)
        return;
    if (manager->HasOnlySpecificWaitResponse(MSG_COMMAND::CS_PING))
    {
        if (m_NetRetryMsgBox != nullptr)
            m_NetRetryMsgBox->Open();
        return;
    }
    KestoEngine::Debug::Log(S("No reply from the game server within 5 seconds; the session ends"));
    EndSessionWithBox("error_network_3");
}

void CCheckNetResponse::EndSessionWithBox(const char* descKey)
{
    // Comes before the null test so that the waits are cleared even when there is no box to open.
    NetworkManager::get_Instance()->ClearWaitResponseMsgList(true);
    if (m_NetExceptionMsgBox == nullptr)
        return;
    // The handler is looked up by name with zero parameters, so a rename must change this string
    // and the entry in Register together.
    brask::Ref<System::Action> onYes = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this,
        brask_class_get_method_from_name(CCheckNetResponse::StaticClass(), "OkClickNotResponse", 0)));
    m_NetExceptionMsgBox->Open(onYes, S("network_error_title"), S(descKey), nullptr, nullptr, false);
    m_NetExceptionMsgBox->HideCloseBtn();
}

void CCheckNetResponse::OkClickNotResponse()
{
    // Initialize empties the receiver tables, so it runs before the login scene loads and can
    // register its own.
    NetworkManager::get_Instance()->Initialize();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

// ---- Retry box --------------------------------------------------------------------------------
bool MsgBoxNetworkRetry::IsShown()
{
    return brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeSelf();
}

void MsgBoxNetworkRetry::Open()
{
    brask::Ref<KestoEngine::GameObject> go = get_gameObject();
    // Read before SetActive, after which it would be true in every case and the check routine
    // would not start. If the box was already showing, its running routine carries on.
    const bool wasActive = go->get_activeSelf();
    go->SetActive(true);
    NetworkManager::get_Instance()->Disconnect(true);
    SetState(eNetworkState::BAD);
    if (!wasActive)
    {
        StopAllCoroutines();
        StartCoroutine(UpdateStateRoutine());
    }
}

void MsgBoxNetworkRetry::SetState(eNetworkState state)
{
    CurNetworkState = state;
    if (m_StateParent != nullptr)
    {
        // Marker children are matched by name: for UNSTABLE, the "On" child of "UNSTABLE" is shown
        // and those of "BAD" and "GOOD" are hidden.
        const std::string name = StateName(state);
        const int32_t count = m_StateParent->get_childCount();
        for (int32_t i = 0; i < count; ++i)
        {
            brask::Ref<KestoEngine::Transform> child = m_StateParent->GetChild(i);
            brask::Ref<KestoEngine::Transform> on = child->Find(S("On"));
            if (on != nullptr)
                on->get_gameObject()->SetActive(child->get_name()->ToUTF8() == name);
        }
    }
    // Any state report counts as the answer to the outstanding check.
    IsReqUpdateState = false;
}

brask::Enumerator MsgBoxNetworkRetry::UpdateStateRoutine()
{
    for (;;)
    {
        co_yield KestoEngine::WaitForSeconds::New(UpdateStateInterval);
        NetworkManager* manager = NetworkManager::get_Instance();
        // Still set means no state was reported since the last check. For example, a ping sent at
        // 20 s and unanswered by 30 s turns GOOD into BAD, and the same pass then reconnects.
        if (IsReqUpdateState)
        {
            manager->Disconnect(true);
            SetState(eNetworkState::BAD);
        }
        // Must follow SetState above, which clears the flag.
        IsReqUpdateState = true;
        if (CurNetworkState == eNetworkState::GOOD)
        {
            // Sent direct, as ReqSendMsg would otherwise hold this ping behind another one.
            manager->ReqSendMsg(BuildPing(PingTimestampNow()), true);
        }
        else
        {
            // UNSTABLE comes here as well as BAD, so a slow line gets a fresh connection at each
            // check.
            manager->Disconnect(true);
            manager->ReconnectWithoutLogin();
        }
        co_yield nullptr;
    }
}

void MsgBoxNetworkRetry::OnRecvPing(int64_t timeStamp)
{
    const int64_t elapsed = PingTimestampNow() - timeStamp;
    // A round trip of exactly 10,000,000 ticks is still GOOD; 12,000,000 ticks (1.2 s) is
    // UNSTABLE.
    SetState(elapsed > kGoodRoundTripTicks ? eNetworkState::UNSTABLE : eNetworkState::GOOD);
}

void MsgBoxNetworkRetry::OnClickRetryBtn()
{
    // Hiding the box stops the check routine through OnDisable, so a later check cannot cut the
    // connection being retried.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
    NetworkManager* manager = NetworkManager::get_Instance();
    // GOOD means the probe connection answers, so the login goes out on it without reconnecting.
    if (CurNetworkState == eNetworkState::GOOD)
    {
        if (manager->get_IsFormalLogined())
            manager->ReqDummyLogin();
        else
            manager->ReqLogin();
        return;
    }
    // After a formal login the held requests are kept for re-sending; before one, the connection
    // state is reset and they are dropped.
    if (manager->get_IsFormalLogined())
        manager->Disconnect(true);
    else
        manager->Initialize();
    manager->Reconnect();
}

void MsgBoxNetworkRetry::OnClickRestartBtn()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
    NetworkManager::get_Instance()->Initialize();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

void MsgBoxNetworkRetry::OnEnable()
{
    if (brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance(); back != nullptr)
    {
        // AppBackButtonClick is empty, so a back press passed to this box leaves it open.
        back->AddObject(this);
        back->set_Waiting(true);
    }
}

void MsgBoxNetworkRetry::OnDisable()
{
    if (brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance(); back != nullptr)
        back->RemoveObject(this);
    // The next Open finds the box inactive and starts a new routine.
    StopAllCoroutines();
}

// ---- Registration -----------------------------------------------------------------------------
void NetworkWaitUI::Register(brask::ClassBuilder<NetworkWaitUI>& c)
{
    c.Name("", "NetworkWaitUI")
        .Field("m_SpinObject", &NetworkWaitUI::m_SpinObject)
        .Method("Awake", &NetworkWaitUI::Awake);
}

void CCheckNetResponse::Register(brask::ClassBuilder<CCheckNetResponse>& c)
{
    c.Name("", "CCheckNetResponse")
        .Field("m_NetExceptionMsgBox", &CCheckNetResponse::m_NetExceptionMsgBox)
        .Field("m_NetRetryMsgBox", &CCheckNetResponse::m_NetRetryMsgBox)
        .Field("fLocalTime", &CCheckNetResponse::fLocalTime)
        .Method("OnEnable", &CCheckNetResponse::OnEnable)
        .Method("OnDisable", &CCheckNetResponse::OnDisable)
        .Method("FixedUpdate", &CCheckNetResponse::FixedUpdate)
        .Method("OkClickNotResponse", &CCheckNetResponse::OkClickNotResponse);
}

void MsgBoxNetworkRetry::Register(brask::ClassBuilder<MsgBoxNetworkRetry>& c)
{
    c.Name("", "MsgBoxNetworkRetry")
        .Field("m_StateParent", &MsgBoxNetworkRetry::m_StateParent)
        .Field("CurNetworkState", &MsgBoxNetworkRetry::CurNetworkState)
        .Field("IsReqUpdateState", &MsgBoxNetworkRetry::IsReqUpdateState)
        .Method("Open", &MsgBoxNetworkRetry::Open)
        .Method("SetState", &MsgBoxNetworkRetry::SetState)
        .Method("UpdateStateRoutine", &MsgBoxNetworkRetry::UpdateStateRoutine)
        .Method("OnRecvPing", &MsgBoxNetworkRetry::OnRecvPing)
        .Method("OnClickRetryBtn", &MsgBoxNetworkRetry::OnClickRetryBtn)
        .Method("OnClickRestartBtn", &MsgBoxNetworkRetry::OnClickRestartBtn)
        .Method("AppBackButtonClick", &MsgBoxNetworkRetry::AppBackButtonClick)
        .Method("OnEnable", &MsgBoxNetworkRetry::OnEnable)
        .Method("OnDisable", &MsgBoxNetworkRetry::OnDisable);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eNetworkState)
{
    c.Name("", "eNetworkState").EnumOf<int32_t>();
}
