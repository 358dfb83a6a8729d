#include "game/network/NetworkManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AppSettings.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginRules.h"
#include "game/core/Cipher.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/FrameSplitter.h"
#include "game/network/MsgReceivers.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/shop/ShopReplyHandlers.h"
#include "game/social/ChatMessage.h" // InstallChatRelay
#include "game/social/SocialReplyHandlers.h"
#include "game/login/GuestBindFlow.h"
#include "game/login/LoginReplies.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h" // InstallGameServiceReplies
#include "game/stones/VornStoneReplies.h"
#include "game/network/NativeHalves.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/ui-widgets/boxes/CMaintenanceItem.h" // InstallBoxReplies
#include "game/core/ResourceCopies.h"               // InstantiateResourceOrNull
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"

#include "stand-ins/brask/Sockets.h" // the connect callback
#include "stand-ins/uikit/Clock.h"   // the peer-wait probe

namespace game
{
struct NetworkManager::Native
{
    MsgReceivers receivers;
    FrameSplitter splitter;
    std::list<ResponseMsgInfo> waitResponses;
    std::set<eWaitID> waitIDs;
};

namespace
{
using KGameObject = KestoEngine::GameObject;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

const char* CommandName(MSG_COMMAND id)
{
    const char* name = MsgCommandName(static_cast<uint16_t>(id));
    return name != nullptr ? name : "?";
}

MSG_COMMAND CommandOfBytes(ByteArray* bytes)
{
    ByteReader r(bytes->Data(), MsgBase::kPackedSize);
    return MsgBase::Parse(r).msg;
}

// Hosts of the server entries. The live and staging hosts are the project's own loopback servers;
// custom_1 is the device's own loopback address. The app's "GameServerHost" setting, where it is
// given, names the host of every entry instead: a loopback world of its own (an address of
// 127.0.0.0/8 that no other world on the machine listens on) writes it, the ports stay the game's.
// Microseconds of quiet after which an awaited answer's bytes count as all in (see WaitForData):
// a frame written just after another; with several replies awaited, a reply the server works on.
constexpr int32_t kReplyQuiet = 1000;
constexpr int32_t kSeveralRepliesQuiet = 10000;
constexpr const char* kGameServerHostSetting = "GameServerHost";
constexpr std::pair<eServer, const char*> kServiceIps[] = {
    {eServer::live_ko, "127.0.0.1"},    {eServer::dev_ko, "127.0.0.1"}, {eServer::live_global, "127.0.0.1"},
    {eServer::dev_global, "127.0.0.1"}, {eServer::review, "127.0.0.1"}, {eServer::custom_1, "127.0.0.1"},
};

KestoEngine::Object* AsObject(KGameObject* go)
{
    return reinterpret_cast<KestoEngine::Object*>(go);
}

// The screens' calls on the connection (a named wait, the guest bind, the player's country, the server
// clock) go through the seam below them. Installed as the program starts and never taken
// back: each reads the Instance, which makes the connection on first use, as the screens' own reads
// of it did.
[[maybe_unused]] const bool kScreenExtrasInstalled = [] {
    ServerLink::InstallScreenExtras(
        [](bool on, eWaitID waitId) { NetworkManager::get_Instance()->TurnOnWaitUI(on, waitId); },
        [] {
            if (NetworkManager* network = NetworkManager::get_Instance(); brask::IsAlive(network))
                GuestBindFlow::get_Instance()->DovraGuestBind();
        },
        [] {
            NetworkManager* network = NetworkManager::get_Instance();
            return brask::IsAlive(network) ? network->Country() : nullptr;
        },
        [] {
            NetworkManager* network = NetworkManager::get_Instance();
            return brask::IsAlive(network) ? network->get_ServerTimeSpan().get_Ticks() : int64_t{0};
        });
    return true;
}();

// The game server's system notices reach the chat server through the chat client, which connects
// first when it is down. Installed as the program starts, never taken back.
[[maybe_unused]] const bool kChatRelayInstalled = [] {
    InstallChatRelay([](NetMessage* relay) { ChatNetworkManager::get_Instance()->ReqSendMsg(relay); });
    return true;
}();

// The connection as a screen reaches it: the Instance (made on first use), or null once it is gone.
NetworkManager* Made()
{
    NetworkManager* network = NetworkManager::get_Instance();
    return brask::IsAlive(network) ? network : nullptr;
}

// The screens' road, installed as the program starts like the extras above.
[[maybe_unused]] const bool kScreensRoadInstalled = [] {
    ServerLink::Screens::Road road{};
    road.reachable = [] { return Made() != nullptr; };
    road.reqSendMsg = [](NetMessage* msg, bool bDirect) {
        NetworkManager* network = Made();
        return network != nullptr && network->ReqSendMsg(msg, bDirect);
    };
    road.regMsgReceiver = [](uint16_t msgCmd, KestoEngine::Object* receiver) {
        if (NetworkManager* network = Made())
            network->RegMsgReceiver(static_cast<MSG_COMMAND>(msgCmd), receiver);
    };
    road.deregMsgReceiver = [](uint16_t msgCmd, KestoEngine::Object* receiver) {
        if (NetworkManager* network = Made())
            network->DeregMsgReceiver(static_cast<MSG_COMMAND>(msgCmd), receiver);
    };
    road.initialize = [] {
        if (NetworkManager* network = Made())
            network->Initialize();
    };
    road.carryOut = [](const ReplyOutcomes& out) {
        if (NetworkManager* network = Made())
            network->CarryOut(out);
    };
    road.reqBossPoint = [](std::optional<bool> bCompleteCoolTm) {
        if (NetworkManager* network = Made())
            network->ReqBossPoint(bCompleteCoolTm);
    };
    road.isTmReqMainPageMsgs = [] {
        NetworkManager* network = Made();
        return network != nullptr && network->IsTmReqMainPageMsgs();
    };
    road.resetTmReqMainPageMsgs = [] {
        if (NetworkManager* network = Made())
            network->ResetTmReqMainPageMsgs();
    };
    road.clearTmReqMainPageMsgs = [] {
        if (NetworkManager* network = Made())
            network->ClearTmReqMainPageMsgs(std::nullopt);
    };
    road.setServerClock = [](System::DateTime server) {
        if (NetworkManager* network = Made())
            network->SetServerClock(server);
    };
    road.setActivated = [](bool value) {
        if (NetworkManager* network = Made())
            network->set_IsActivated(value);
    };
    road.initByName = [](brask::String* strNickName) {
        if (NetworkManager* network = Made())
            network->InitByName(strNickName);
    };
    // Class-wide limits: no connection is made for them.
    road.setReplyLimits = [](int32_t maxTimeout, int32_t retryCnt) {
        NetworkManager::set_MaxTimeout(maxTimeout);
        NetworkManager::set_RetryCnt(retryCnt);
    };
    ServerLink::Screens::Install(road);
    return true;
}();
} // namespace

// ---- Lifecycle --------------------------------------------------------------------------------
NetworkManager::Native& NetworkManager::State()
{
    return NativeHalves<NetworkManager, Native>::Of(this, m_Native);
}

void NetworkManager::MakeFields()
{
    if (m_ServiceIps != nullptr)
        return;
    m_ServiceIps = ServiceIpMap::New();
    for (const auto& [server, host] : kServiceIps)
        m_ServiceIps->Add(static_cast<int32_t>(server), S(AppTextSetting(kGameServerHostSetting, host).c_str()));
    m_UserID = ByteArray::New(kUserIDSize);
    m_WaitPingMsgs = PingHoldMap::New();
    m_WaitLoginMsgs = MessageList::New();
    State();
}

bool NetworkManager::AwaitsServers(std::vector<NetStream*>* streams)
{
    bool any = false;
    const auto add = [&any, streams](NetStream* stream) {
        any = true;
        if (streams != nullptr && stream != nullptr)
            streams->push_back(stream);
    };
    if (s_Instance != nullptr &&
        (s_Instance->GetWaitResponseMsgListCount() > 0 || s_Instance->State().waitIDs.count(eWaitID::CONNECT) != 0 ||
         s_Instance->m_AwaitingKey))
        add(s_Instance->m_NetworkStream.Get());
    ChatNetworkManager* chat = ChatNetworkManager::get_Existing();
    if (chat != nullptr && chat->IsConnected() && chat->GetWaitResponseMsgListCount() > 0)
        add(chat->m_NetworkStream.Get());
    return any;
}

void NetworkManager::Awake()
{
    SingletonBehaviour<NetworkManager>::Awake();
    MakeFields();
    services::SetWaitCountSource([] { return s_Instance != nullptr ? s_Instance->GetWaitResponseMsgListCount() : 0; },
                                 [] { return s_Instance != nullptr ? s_Instance->GetWaitIDListCount() : 0; });
    // The game and chat servers run on wall time: while a reply, the game connection or its
    // session key is awaited, a virtual clock (the player's --virtual-clock runs) keeps to wall
    // time, so the reply watchdog's 5 seconds and the key's wait are the server's 5 and 10 seconds
    // too; and it first holds still until the awaited connection has bytes to read (or a read
    // would fail at once), so that the reply is read on the same tick every run. The probe's "none"
    // stands until a wait may have begun: a request awaiting its reply, a named wait, the key's
    // wait, a chat request on an open chat connection each tell the clock (uikit::PeerWaitChanged),
    // so an idle tick does not ask.
    uikit::SetPeerWaitProbe([] { return AwaitsServers(nullptr); });
    uikit::SetPeerAnswerWait([](double seconds) {
        // Kept between waits: a wait for the servers comes every idle tick of a virtual clock, and
        // the list's room is taken once (the main thread alone waits here).
        static std::vector<NetStream*> awaited;
        awaited.clear();
        AwaitsServers(&awaited);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // With several replies awaited, the later ones (a server that answers the first at once
        // and works on the next) are given a while longer to come in with the first.
        const int32_t quiet =
            s_Instance != nullptr && s_Instance->GetWaitResponseMsgListCount() > 1 ? kSeveralRepliesQuiet : kReplyQuiet;
        try
        {
            if (awaited.size() == 1)
                return awaited.front()->WaitForData(static_cast<int32_t>(seconds * 1e6), quiet);
            // Both: a millisecond on each in turn.
            while (!awaited.empty())
            {
                for (NetStream* stream : awaited)
                    if (stream->WaitForData(1000, quiet))
                        return true;
                if (std::chrono::steady_clock::now() >= until)
                    break;
            }
        }
        catch (const std::exception&)
        {
            return true;
        }
        return false;
    });
    // The player's state sends its requests (team saves) through this connection.
    ServerLink::Install(
        [] { return s_Instance != nullptr && s_Instance->get_IsActivated(); },
        [](NetMessage* msg, bool bDirect) { return s_Instance != nullptr && s_Instance->ReqSendMsg(msg, bDirect); });
    ServerLink::InstallInitialize([] {
        if (s_Instance != nullptr)
            s_Instance->Initialize();
    });
    ServerLink::InstallRegMsgReceiver([](uint16_t msgCmd, KestoEngine::Object* receiver) {
        if (s_Instance != nullptr)
            s_Instance->RegMsgReceiver(static_cast<MSG_COMMAND>(msgCmd), receiver);
    });
    ServerLink::InstallReceiverExtras(
        [](uint16_t msgCmd, KestoEngine::Object* receiver) {
            if (s_Instance != nullptr)
                s_Instance->DeregMsgReceiver(static_cast<MSG_COMMAND>(msgCmd), receiver);
        },
        [](size_t& length) -> const uint8_t* {
            ByteArray* buffer = s_Instance != nullptr ? s_Instance->RecvBuf() : nullptr;
            length = buffer != nullptr ? buffer->Length() : 0;
            return buffer != nullptr ? buffer->Data() : nullptr;
        });
}

void NetworkManager::OnDestroy()
{
    NativeHalves<NetworkManager, Native>::Forget(this, m_Native);
}

void NetworkManager::ResetForTests()
{
    if (s_Instance != nullptr)
    {
        brask::Ref<KGameObject> owner = s_Instance->get_gameObject();
        s_Instance->OnDestroy();
        if (owner != nullptr)
            KestoEngine::Object::DestroyImmediate(AsObject(owner.Get()));
    }
    SingletonBehaviour<NetworkManager>::ResetForTests();
    services::SetWaitCountSource(nullptr, nullptr);
    uikit::SetPeerWaitProbe(nullptr);
    uikit::SetPeerAnswerWait(nullptr);
    ServerLink::Install(nullptr, nullptr);
    ServerLink::InstallInitialize(nullptr);
    ServerLink::InstallRegMsgReceiver(nullptr);
    ServerLink::InstallReceiverExtras(nullptr, nullptr);
    s_MaxTimeout = 0;
    s_RetryCnt = 0;
}

void NetworkManager::Start()
{
    if (IsStarted)
        return;
    MakeFields();
    brask::Ref<KestoEngine::Transform> own = get_transform();

    // The wait indicator: the panel's spinner, with the watchdog on it.
    brask::Ref<KGameObject> panel = InstantiateResourceOrNull(kNetworkWaitPanelPrefabPath);
    if (panel == nullptr)
    {
        panel = KGameObject::New(S("NetworkWaitPanel"));
        brask::Ref<KGameObject> spin = KGameObject::New(S("Spin"));
        spin->get_transform()->SetParent(panel->get_transform(), false);
        spin->AddComponent<CCheckNetResponse>();
        spin->SetActive(false);
        panel->AddComponent<NetworkWaitUI>()->m_SpinObject = spin;
    }
    brask::Ref<NetworkWaitUI> waitUI = panel->GetComponent<NetworkWaitUI>();
    if (waitUI != nullptr)
        m_WaitUIObj = waitUI->m_SpinObject;
    if (m_WaitUIObj == nullptr)
        m_WaitUIObj = panel;
    IsStarted = true;
    brask::Ref<CCheckNetResponse> watchdog = m_WaitUIObj->GetComponent<CCheckNetResponse>();
    if (watchdog == nullptr)
        watchdog = m_WaitUIObj->AddComponent<CCheckNetResponse>();

    // The network error box.
    brask::Ref<KGameObject> errorBox = InstantiateResourceOrNull(kNetworkMsgBoxPrefabPath);
    if (errorBox == nullptr)
    {
        errorBox = KGameObject::New(S("NetworkMsgBox"));
        errorBox->AddComponent<MsgBoxYNBehaviour>();
    }
    errorBox->get_transform()->SetParent(own, false);
    m_ExceptionMsgBox = errorBox->GetComponent<MsgBoxYNBehaviour>();
    if (m_ExceptionMsgBox != nullptr)
        m_ExceptionMsgBox->HideCloseBtn();
    KestoEngine::Object::DontDestroyOnLoad(AsObject(errorBox.Get()));
    errorBox->SetActive(false);
    watchdog->m_NetExceptionMsgBox = m_ExceptionMsgBox;

    // The retry box, with one marker per line state.
    brask::Ref<KGameObject> retryBox = InstantiateResourceOrNull(kNetworkMsgBoxRetryPrefabPath);
    if (retryBox == nullptr)
    {
        retryBox = KGameObject::New(S("NetworkMsgBoxRetry"));
        retryBox->SetActive(false);
        brask::Ref<MsgBoxNetworkRetry> box = retryBox->AddComponent<MsgBoxNetworkRetry>();
        brask::Ref<KGameObject> states = KGameObject::New(S("States"));
        states->get_transform()->SetParent(retryBox->get_transform(), false);
        for (const char* name : {"BAD", "UNSTABLE", "GOOD"})
        {
            brask::Ref<KGameObject> state = KGameObject::New(S(name));
            state->get_transform()->SetParent(states->get_transform(), false);
            brask::Ref<KGameObject> on = KGameObject::New(S("On"));
            on->get_transform()->SetParent(state->get_transform(), false);
            on->SetActive(false);
        }
        box->m_StateParent = states->get_transform();
    }
    retryBox->get_transform()->SetParent(own, false);
    m_RetryMsgBox = retryBox->GetComponent<MsgBoxNetworkRetry>();
    KestoEngine::Object::DontDestroyOnLoad(AsObject(retryBox.Get()));
    retryBox->SetActive(false);
    watchdog->m_NetRetryMsgBox = m_RetryMsgBox;
}

void NetworkManager::Initialize()
{
    IsFormalLogined = false;
    Disconnect(false);
    m_nReconnectCount = 0;
    State().receivers.Clear();
}

void NetworkManager::CloseConnection()
{
    brask::Ref<NetStream> stream = m_NetworkStream;
    brask::Ref<brask::Object> client = m_TcpClient;
    m_NetworkStream = nullptr;
    m_TcpClient = nullptr;
    if (stream != nullptr)
    {
        try
        {
            stream->Close();
        }
        catch (const std::exception& e)
        {
            Log(std::string("Closing the game connection's stream failed: ") + e.what());
        }
    }
    // The client is closed through its class's "Close", whatever client the procedure made.
    if (client != nullptr && client.Get() != static_cast<brask::Object*>(stream.Get()))
    {
        if (BraskMethod* close = brask_class_get_method_from_name(client->GetClass(), "Close", 0))
        {
            BraskObject* exception = nullptr;
            brask_runtime_invoke(close, client.Get(), nullptr, &exception);
            if (exception != nullptr)
                Log("Closing the game connection's client failed");
        }
    }
}

void NetworkManager::Disconnect(bool bKeepWaitingMsgs)
{
    MakeFields();
    CloseConnection();
    if (bKeepWaitingMsgs)
    {
        // Collected first: AddWaitLoginMsgs never touches the held map, but the walk must not see
        // it change either way.
        std::vector<brask::Ref<NetMessage>> held;
        m_WaitPingMsgs->ForEach([&held](int64_t, brask::Ref<NetMessage>& msg) { held.push_back(msg); });
        for (const brask::Ref<NetMessage>& msg : held)
            AddWaitLoginMsgs(msg.Get());
    }
    else
    {
        m_WaitLoginMsgs->Clear();
    }
    m_WaitPingMsgs->Clear();
    ClearWaitResponseMsgList(false);
    StopCoroutine(S("RecvRoutine"));
}

void NetworkManager::OnApplicationPause(bool bPause)
{
    Log(std::string("OnApplicationPause ") + (bPause ? "True" : "False"));
}

// ---- Server entries ---------------------------------------------------------------------------
eServer NetworkManager::GetServer()
{
    OptionManager* options = OptionManager::get_Instance();
    return options->SpecServer >= 0 ? static_cast<eServer>(options->SpecServer) : options->Server;
}

brask::String* NetworkManager::GetHost()
{
    MakeFields();
    brask::Ref<brask::String> host;
    m_ServiceIps->TryGetValue(static_cast<int32_t>(GetServer()), host);
    return host;
}

int32_t NetworkManager::GetPort()
{
    return GetServer() == eServer::review ? c_nPort_review : c_nPort;
}

brask::String* NetworkManager::Country()
{
    const std::string country = ProfileCountry(m_jsonMyInfo);
    return S(country.empty() ? c_UnknownCountry : country.c_str());
}

// ---- Entry points -----------------------------------------------------------------------------
void NetworkManager::InitByName(brask::String* strNickName)
{
    if (IsConnected())
        return;
    MakeFields();
    const std::string name = strNickName != nullptr ? strNickName->ToUTF8() : std::string();
    m_UserID = ByteArray::New(name.size());
    for (size_t i = 0; i < name.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        m_UserID->Data()[i] = c < 0x80 ? c : '?';
    }
    CreateTcpClientAndLogin(eLoginMode::FORMAL, s_RetryCnt, true);
}

void NetworkManager::Reconnect()
{
    CreateTcpClientAndLogin(ReconnectLoginMode(), s_RetryCnt, true);
}

void NetworkManager::ReconnectWithoutLogin()
{
    CreateTcpClientAndLogin(eLoginMode::NONE, s_RetryCnt, true);
}

// ---- Sending ----------------------------------------------------------------------------------
void NetworkManager::ScheduleReconnect()
{
    if (!IsInvoking(S("Reconnect")))
        Invoke(S("Reconnect"), kReconnectDelay);
}

bool NetworkManager::ReqSendMsg(NetMessage* msg, bool bDirect)
{
    if (msg == nullptr)
        return false;
    MakeFields();
    brask::Ref<NetMessage> request = msg;
    const MessageType* type = MessageTypeOf(msg);
    Log(std::string("ReqSendMsg ") + (type != nullptr ? type->name : "?"));
    brask::Ref<ByteArray> bytes = CNetConverter::ObjectToByteArray(msg);
    MSG_COMMAND id = CommandOfBytes(bytes);
    const bool directPing = id == MSG_COMMAND::CS_PING && bDirect;
    try
    {
        if (!IsConnected())
        {
            if (directPing)
            {
                ReconnectWithoutLogin();
            }
            else
            {
                // Kept for the re-send after the re-login: its answer comes then (once, for one kept
                // already). A login or a ping is never re-sent.
                const bool kept = AddWaitLoginMsgs(msg);
                ScheduleReconnect();
                return kept;
            }
            return false;
        }
        if (id != MSG_COMMAND::CS_PING && HasWaitResponse(id))
        {
            Log(std::string(CommandName(id)) + " is already waiting for response.");
            return false;
        }
        if (!bDirect)
        {
            int64_t timestamp = PingTimestampNow();
            while (m_WaitPingMsgs->ContainsKey(timestamp))
                ++timestamp;
            m_WaitPingMsgs->Add(timestamp, request);
            bytes = CNetConverter::ObjectToByteArray(BuildPing(timestamp));
            id = MSG_COMMAND::CS_PING;
            Log("Sending CS_Ping first..");
        }
        ByteArray* raw = bytes.Get();
        Cipher::NetCipher().EncryptSelf(raw);
        m_NetworkStream->Write(raw, 0, static_cast<int32_t>(raw->Length()));
        if (std::optional<ResponseMsgInfo> record = ResponseMsgInfo::Create(id))
        {
            State().waitResponses.push_back(std::move(*record));
            // The virtual clock's probe of awaited replies is asked again (see Awake).
            uikit::PeerWaitChanged();
            ShowWaitUI(true);
        }
        return true;
    }
    catch (const std::exception& e)
    {
        Log("m_TcpClient.Connected == false");
        Log(e.what());
        Disconnect(true);
        Log(std::string("Not sent: ") + (type != nullptr ? type->name : "?"));
        if (directPing)
        {
            Invoke(S("ReconnectWithoutLogin"), kReconnectDelay);
        }
        else
        {
            // Kept for the re-send after the re-login, as a request made while disconnected is.
            const bool kept = AddWaitLoginMsgs(request.Get());
            ScheduleReconnect();
            return kept;
        }
        return false;
    }
}

// ---- Receiving --------------------------------------------------------------------------------
ByteArray* NetworkManager::RecvBuf()
{
    return State().splitter.RecvBuf();
}

void NetworkManager::ResetReceiveBuffer()
{
    State().splitter.Reset();
}

int32_t NetworkManager::CurRecvBufOffset()
{
    return State().splitter.CurRecvBufOffset();
}

const MessageType* NetworkManager::GetMsgType(MSG_COMMAND command)
{
    return FrameSplitter::GetMsgType(static_cast<uint16_t>(command));
}

bool NetworkManager::RecvStep()
{
    if (!IsConnected())
        return false;
    FrameSplitter& splitter = State().splitter;
    const int32_t offset = splitter.CurRecvBufOffset();
    const FrameSplitter::StreamRead read = splitter.ReadFrom(*brask::Ref<NetStream>(m_NetworkStream));
    switch (read.kind)
    {
        case FrameSplitter::StreamRead::Nothing: return true;
        case FrameSplitter::StreamRead::Failed:
            ConnectionLost("Reading the game connection failed: " + read.error);
            return false;
        case FrameSplitter::StreamRead::Ended:
            ConnectionLost(offset > 0 ? "The game server closed the connection inside a frame"
                                      : "The game server closed the connection");
            return false;
        case FrameSplitter::StreamRead::Bytes: break;
    }
    Deliver([&](const FrameSplitter::FrameHandler& onFrame) {
        return splitter.Received(read.count, Cipher::NetCipher(), onFrame);
    });
    return true;
}

void NetworkManager::ConnectionLost(const std::string& why)
{
    // Handled as a failed write is: the requests held behind pings are kept for the re-login that
    // the reconnect sends.
    Log(why);
    Disconnect(true);
    ScheduleReconnect();
}

void NetworkManager::RestWhileQuiet(KestoEngine::WaitForFixedUpdate* step, NetStream* stream)
{
    NetStream::RestTest test = nullptr;
    void* data = nullptr;
    if (stream == nullptr || !stream->QuietTest(test, data))
    {
        test = nullptr;
        data = nullptr;
    }
    step->RestWhile(test, data);
}

brask::Enumerator NetworkManager::RecvRoutine()
{
    // One marker for the whole connection: the loop runs every fixed step of the player's life and
    // makes no garbage of its own. While its stream knows it has nothing new (RestWhileQuiet) the
    // engine keeps the routine's place at each fixed step without stepping it; an arrival, the end
    // of the stream, a reset or a closed connection steps it at that fixed step, as when it looked
    // every step.
    brask::Ref<KestoEngine::WaitForFixedUpdate> step = KestoEngine::WaitForFixedUpdate::New();
    while (RecvStep())
    {
        RestWhileQuiet(step.Get(), m_NetworkStream.Get());
        co_yield step.Get();
    }
}

void NetworkManager::ProcMsgs(int32_t totalRecvSize)
{
    Deliver(
        [&](const FrameSplitter::FrameHandler& onFrame) { return State().splitter.ProcMsgs(totalRecvSize, onFrame); });
}

void NetworkManager::Deliver(const std::function<eFrameFault(const FrameSplitter::FrameHandler&)>& split)
{
    State();
    // Held for the pass: a handler may reset or destroy the manager.
    [[maybe_unused]] brask::Ref<NetworkManager> self = this;
    const std::shared_ptr<Native> state = NativeHalves<NetworkManager, Native>::Held(this);
    state->receivers.CleanReceivers();
    // A world that made the manager without the start-up's class lists still gets its routes, and
    // the libraries' handlers of the replies they own.
    if (!GameReplies().Serves(this))
    {
        InstallPlayerReplies();
        InstallShopReplies();
        InstallVornStoneReplies();
        InstallSocialReplies();
        InstallLoginReplies();
        InstallGuestBindReplies();
        InstallGameServiceReplies();
        InstallBoxReplies();
        GameReplies().InstallOwner(brask::ClassOf<NetworkManager>());
    }
    const eFrameFault fault = split([this, &state](NetMessage* message, int32_t frameStart) {
        [[maybe_unused]] brask::Ref<NetMessage> held = message;
        Log(message->msgBase.ToText());
        state->receivers.Deliver(message, frameStart, this, &GameReplies());
        if (m_Native == state.get())
            UpdateWaitResponseMsgList(message->msgBase.msg);
    });
    if (m_Native == state.get())
        EndSessionOnUnreadableReply(state->splitter.UnreadableFrames());
    if (fault == eFrameFault::None)
        return;
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->OpenQuitMsgBox(S("error_network_3"));
    else
        Log("A malformed frame arrived and there is no quit box to show");
    // A frame that can never be completed or stepped over leaves nothing to read on this
    // connection.
    if (fault == eFrameFault::BadSize)
        Disconnect(false);
}

void NetworkManager::EndSessionOnUnreadableReply(const std::vector<uint16_t>& unreadable)
{
    // A reply that arrived but cannot be read will never complete its request: rather than the
    // watchdog taking it for silence five seconds later ("does not answer"), the network error box
    // says at once that the reply could not be read, and its button ends the session as the
    // watchdog's does. A frame nobody waits for is only logged.
    for (uint16_t command : unreadable)
    {
        const MSG_COMMAND id = static_cast<MSG_COMMAND>(command);
        bool awaited = false;
        for (const ResponseMsgInfo& record : State().waitResponses)
            for (const ResponseMsgInfo::Group& group : record.Groups())
                awaited = awaited || std::find(group.begin(), group.end(), id) != group.end();
        if (!awaited)
        {
            Log(std::string("An unreadable ") + CommandName(id) + " frame was stepped over");
            continue;
        }
        Log(std::string("The awaited reply ") + CommandName(id) + " could not be read; the session ends");
        brask::Ref<CCheckNetResponse> watchdog =
            m_WaitUIObj != nullptr ? m_WaitUIObj->GetComponent<CCheckNetResponse>() : nullptr;
        if (watchdog != nullptr)
            watchdog->EndSessionWithBox("error_network_reply");
        else
            ClearWaitResponseMsgList(true);
        return;
    }
}

// ---- Receivers --------------------------------------------------------------------------------
MsgReceivers& NetworkManager::Receivers()
{
    return State().receivers;
}

void NetworkManager::RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    State().receivers.RegMsgReceiver(msgCmd, receiver);
}

void NetworkManager::DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    State().receivers.DeregMsgReceiver(msgCmd, receiver);
}

// ---- Awaited replies --------------------------------------------------------------------------
const std::list<ResponseMsgInfo>& NetworkManager::WaitResponseMsgList()
{
    return State().waitResponses;
}

void NetworkManager::UpdateWaitResponseMsgList(MSG_COMMAND recvMsgCmd)
{
    Native& state = State();
    for (auto record = state.waitResponses.begin(); record != state.waitResponses.end();)
    {
        bool has = false;
        bool clear = false;
        record->OnRecv(recvMsgCmd, has, clear);
        auto next = std::next(record);
        if (clear)
        {
            state.waitResponses.erase(record);
            // An answered request ends the main page's cool time, unless it was one of its own.
            ClearTmReqMainPageMsgs(recvMsgCmd);
        }
        if (has)
            break;
        record = next;
    }
    if (state.waitResponses.empty() && state.waitIDs.empty())
        ShowWaitUI(false);
}

void NetworkManager::RemoveWaitResponse(MSG_COMMAND sendMsgCmd)
{
    Native& state = State();
    state.waitResponses.remove_if([sendMsgCmd](const ResponseMsgInfo& r) { return r.SendMsgCmd() == sendMsgCmd; });
    if (state.waitResponses.empty() && state.waitIDs.empty())
        ShowWaitUI(false);
}

bool NetworkManager::HasWaitResponse(MSG_COMMAND sendMsgCmd)
{
    for (const ResponseMsgInfo& r : State().waitResponses)
        if (r.SendMsgCmd() == sendMsgCmd)
            return true;
    return false;
}

bool NetworkManager::HasOnlySpecificWaitResponse(MSG_COMMAND sendMsgCmd)
{
    const auto& list = State().waitResponses;
    if (list.empty())
        return false;
    for (const ResponseMsgInfo& r : list)
        if (r.SendMsgCmd() != sendMsgCmd)
            return false;
    return true;
}

void NetworkManager::ClearWaitResponseMsgList(bool bIncludeOtherWaitIDs)
{
    Native& state = State();
    state.waitResponses.clear();
    if (bIncludeOtherWaitIDs)
    {
        state.waitIDs.clear();
        ShowWaitUI(false);
    }
    else if (m_WaitUIObj != nullptr && m_WaitUIObj->get_activeSelf())
    {
        ShowWaitUI(!state.waitIDs.empty());
    }
}

int32_t NetworkManager::GetWaitResponseMsgListCount()
{
    return static_cast<int32_t>(State().waitResponses.size());
}

int32_t NetworkManager::GetWaitIDListCount()
{
    return static_cast<int32_t>(State().waitIDs.size());
}

int32_t NetworkManager::GetReSendMsgListCount()
{
    MakeFields();
    return m_WaitLoginMsgs->get_Count();
}

bool NetworkManager::AddWaitLoginMsgs(NetMessage* msg)
{
    if (msg == nullptr)
        return false;
    MakeFields();
    const MSG_COMMAND id = msg->msgBase.msg;
    if (id == MSG_COMMAND::CS_LOGIN || id == MSG_COMMAND::CS_DUMMY_LOGIN || id == MSG_COMMAND::CS_PING)
        return false;
    brask::Ref<NetMessage> held = msg;
    for (const brask::Ref<NetMessage>& kept : *m_WaitLoginMsgs)
        if (kept.Get() == msg)
            return true;
    m_WaitLoginMsgs->Add(held);
    return true;
}

brask::Enumerator NetworkManager::ReSendMsgCoroutine()
{
    MakeFields();
    brask::Ref<MessageList> copy = MessageList::New();
    for (const brask::Ref<NetMessage>& msg : *m_WaitLoginMsgs)
        copy->Add(msg);
    m_WaitLoginMsgs->Clear();
    for (int32_t i = 0; i < copy->get_Count(); ++i)
    {
        ReqSendMsg(copy->get_Item(i), false);
        co_yield nullptr;
    }
}

void NetworkManager::ShowWaitUI(bool shown)
{
    if (m_WaitUIObj == nullptr)
        return;
    if (m_WaitUIObj->get_activeSelf() != shown)
        m_WaitUIObj->SetActive(shown);
}

void NetworkManager::RecomputeWaitUI()
{
    const Native& state = State();
    ShowWaitUI(!state.waitResponses.empty() || !state.waitIDs.empty());
}

void NetworkManager::TurnOnWaitUI(bool flag, eWaitID waitID)
{
    if (!IsStarted)
        Start();
    Native& state = State();
    if (waitID != eWaitID::NONE)
    {
        if (flag)
        {
            state.waitIDs.insert(waitID);
            uikit::PeerWaitChanged();
            ShowWaitUI(true);
        }
        else
        {
            state.waitIDs.erase(waitID);
            RecomputeWaitUI();
        }
        return;
    }
    if (flag)
        ShowWaitUI(true);
    else
        RecomputeWaitUI();
}

bool NetworkManager::IsTurnOnWaitUI(eWaitID waitID)
{
    if (!IsStarted)
        Start();
    if (waitID != eWaitID::NONE)
        return State().waitIDs.count(waitID) != 0;
    return m_WaitUIObj != nullptr && m_WaitUIObj->get_activeSelf();
}

// ---- Registration -----------------------------------------------------------------------------
// The class list's entry: the manager's class, and its handlers in the reply table.
void RegisterNetworkManagerClasses()
{
    GameReplies().InstallOwner(brask::ClassOf<NetworkManager>());
}

void NetworkManager::Register(brask::ClassBuilder<NetworkManager>& c)
{
    c.Name("", "NetworkManager")
        .Field("m_ServiceIps", &NetworkManager::m_ServiceIps)
        .Field("m_NextTmReqMainPageMsgs", &NetworkManager::m_NextTmReqMainPageMsgs)
        .Field("m_nReconnectCount", &NetworkManager::m_nReconnectCount)
        .Field("m_UserID", &NetworkManager::m_UserID)
        .Field("m_jsonMyInfo", &NetworkManager::m_jsonMyInfo)
        .Field("m_TcpClient", &NetworkManager::m_TcpClient)
        .Field("m_NetworkStream", &NetworkManager::m_NetworkStream)
        .Field("m_WaitPingMsgs", &NetworkManager::m_WaitPingMsgs)
        .Field("m_WaitLoginMsgs", &NetworkManager::m_WaitLoginMsgs)
        .Field("m_ExceptionMsgBox", &NetworkManager::m_ExceptionMsgBox)
        .Field("m_RetryMsgBox", &NetworkManager::m_RetryMsgBox)
        .Field("m_WaitUIObj", &NetworkManager::m_WaitUIObj)
        .Field("IsActivated", &NetworkManager::IsActivated)
        .Field("m_ServerTime", &NetworkManager::m_ServerTime)
        .Field("m_ServerTimeSpan", &NetworkManager::m_ServerTimeSpan)
        .Field("IsStarted", &NetworkManager::IsStarted)
        .Field("IsFormalLogined", &NetworkManager::IsFormalLogined)
        .Method("Awake", &NetworkManager::Awake)
        .Method("Start", &NetworkManager::Start)
        .Method("OnDestroy", &NetworkManager::OnDestroy)
        .Method("OnApplicationPause", &NetworkManager::OnApplicationPause)
        .Method("Initialize", &NetworkManager::Initialize)
        .Method("Disconnect", &NetworkManager::Disconnect)
        .Method("Reconnect", &NetworkManager::Reconnect)
        .Method("ReconnectWithoutLogin", &NetworkManager::ReconnectWithoutLogin)
        .Method("CreateTcpClientCallback", &NetworkManager::CreateTcpClientCallback)
        .Method("RecvRoutine", &NetworkManager::RecvRoutine)
        .Method("ReSendMsgCoroutine", &NetworkManager::ReSendMsgCoroutine)
        .Method("ReqLogin", &NetworkManager::ReqLogin)
        .Method("ReqDummyLogin", &NetworkManager::ReqDummyLogin)
        .Method("UserMeCallback", &NetworkManager::UserMeCallback)
        .Method("RetryFormalLogin", &NetworkManager::RetryFormalLogin)
        .Method("OnRecv_SC_Login", &NetworkManager::OnRecv_SC_Login)
        .Method("OnRecv_SC_DummyLogin", &NetworkManager::OnRecv_SC_DummyLogin)
        .Method("OnRecv_SC_Encryption", &NetworkManager::OnRecv_SC_Encryption)
        .Method("OnRecv_SC_Ping", &NetworkManager::OnRecv_SC_Ping)
        .Method("OnRecv_SC_Disconnect", &NetworkManager::OnRecv_SC_Disconnect);
    RegisterPlayerReplyHandlers(c);
    RegisterLibraryReplyMethods(c);
    RegisterModeReplyHandlers(c);
}

void NetStream::Register(brask::ClassBuilder<NetStream>& c)
{
    c.Name("", "NetStream")
        .Method("get_DataAvailable", &NetStream::get_DataAvailable)
        .Method("Read", &NetStream::Read)
        .Method("Write", &NetStream::Write)
        .Method("Close", &NetStream::Close);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eLoginMode)
{
    c.Name("", "eLoginMode").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eWaitID)
{
    c.Name("", "eWaitID").EnumOf<int32_t>();
}
