/*
 * Keeps the chat connection: a web check, then a socket, then a login, after which messages flow
 * both ways and a timed ping repeats the normal-chat switch. Incoming bytes are decrypted, cut
 * into frames and delivered to the registered receivers, and the handlers here turn them into chat
 * lines for whichever screen takes them. A message that cannot be sent waits in m_ReSendMsgList
 * until a login is accepted. A lost connection is closed first, then shown as broken and retried
 * later; m_nReconnectCount counts the failures and m_Connecting keeps a second attempt from
 * starting beside the first.
 */
#include "game/network/ChatNetworkManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/core/TutorialService.h"
#include "game/core/UpdatePatchManager.h"
#include "game/messages/CNetConverter.h"
#include "game/core/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "game/network/MsgReceivers.h"
#include "game/network/NativeHalves.h"
#include "game/network/NetStream.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/PlayerAssetManager.h"
#include "game/messages/ChatMessages.gen.h"
#include "game/social/ChatMessage.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/core/ResourceCopies.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/brask/Sockets.h"
#include "stand-ins/uikit/Clock.h"
#include "zunda/UIAnchor.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaTools.h"

namespace game
{
struct ChatNetworkManager::Native
{
    // The ping's reply comes every period and its handler keeps nothing of it: each is read into
    // one kept message.
    Native()
    {
        splitter.KeepMessages(static_cast<uint16_t>(SC_Talk_Switch::kId), SC_Talk_Switch::New(),
                              [](NetMessage* kept, ByteReader& r) {
                                  // The same object is overwritten by each reply, so a pointer to
                                  // it is good only during its own delivery. The header is read
                                  // first, then the fields in the order they arrive.
                                  SC_Talk_Switch* reply = static_cast<SC_Talk_Switch*>(kept);
                                  reply->msgBase.Read(r);
                                  WireRead(r, reply->type);
                                  WireRead(r, reply->on);
                              });
    }

    MsgReceivers receivers;
    FrameSplitter splitter;
    // Oldest request first. A list is used because records move between here and spareResponses by
    // splicing, which neither copies nor allocates.
    std::list<ResponseMsgInfo> waitResponses;
    // Records done with, kept with their storage for the next requests (the periodic ping's
    // among them), so that a request awaiting a reply makes no allocation once one has. Empty in
    // sanitizer builds (kChatKeepsSpareResponses): a record done with is freed there.
    std::list<ResponseMsgInfo> spareResponses;
    // Both lists live only as long as this object's native half: OnDestroy drops them.
    std::vector<std::string> blockUsers;
    std::vector<std::string> notices;
};

namespace
{
using KGameObject = KestoEngine::GameObject;

ChatScreens& Screens()
{
    // Built on first use, so screens can be installed before any manager exists. A hook may be
    // unset, which is why callers test it before calling.
    static ChatScreens screens;
    return screens;
}

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(S(line));
}

// Reads the command from the packed header. The bytes must hold at least kPackedSize and must not
// be encrypted yet.
MSG_COMMAND CommandOfBytes(ByteArray* bytes)
{
    ByteReader r(bytes->Data(), MsgBase::kPackedSize);
    return MsgBase::Parse(r).msg;
}

// Where the pop-up line sits under the anchor.
constexpr float kPopupY = 400.0f;
constexpr float kPopupZ = -220.0f;
} // namespace

ChatNetworkManager::Native& ChatNetworkManager::State()
{
    // Every use of the native half goes through here, so it is there whichever method runs first.
    // m_Native changes when the half is let go, which ProcMsgs relies on to notice a manager
    // destroyed by a handler.
    return NativeHalves<ChatNetworkManager, Native>::Of(this, m_Native);
}

// The chat screens reach the connection of the instance there is (none: switches off, nothing
// sent).
static void InstallChatLink()
{
    ChatLink& link = ChatLink::Installed();
    // The instance is looked up at each call rather than captured, so the installed functions stay
    // usable after a manager is destroyed and another takes its place.
    auto chat = [] { return ChatNetworkManager::get_Instance(); };
    link.normalChat = [chat] { return chat() != nullptr && chat()->get_NormalChatF(); };
    link.setNormalChat = [chat](bool on) {
        if (chat() != nullptr)
            chat()->set_NormalChatF(on);
    };
    link.clubChat = [chat] { return chat() != nullptr && chat()->get_ClubChatF(); };
    link.setClubChat = [chat](bool on) {
        if (chat() != nullptr)
            chat()->set_ClubChatF(on);
    };
    link.channel = [chat] { return chat() != nullptr ? chat()->get_Channel() : 0; };
    link.notices = [chat] { return chat() != nullptr ? chat()->Notice() : std::vector<std::string>(); };
    // Taking the lines empties the manager's store, so a caller that still wants them kept must
    // hand them back through pushMessage. With no manager the result is an empty list, not null.
    link.popMessage = [chat]() -> ChatLink::LineList* {
        ChatLink::LineList* lines = ChatLink::LineList::New();
        if (chat() != nullptr)
            for (const brask::Ref<ChatMessage>& line : chat()->PopMessage())
                lines->Add(line);
        return lines;
    };
    link.pushMessage = [chat](ChatLink::LineList* lines) {
        if (chat() == nullptr || lines == nullptr)
            return;
        std::vector<brask::Ref<ChatMessage>> handed;
        for (const brask::Ref<ChatMessage>& line : *lines)
            handed.push_back(line);
        chat()->PushMessage(handed);
    };
    link.send = [chat](NetMessage* msg) { return chat() != nullptr && chat()->ReqSendMsg(msg); };
    link.isBlockUser = [chat](const std::string& nick) { return chat() != nullptr && chat()->IsBlockUser(nick); };
    link.addBlockUser = [chat](const std::string& nick) {
        if (chat() != nullptr)
            chat()->AddBlockUser(nick);
    };
}

void ChatNetworkManager::MakeFields()
{
    // m_ReSendMsgList doubles as the mark that the fields are made. Repeated calls return here, so
    // any entry point may call this without waiting for Awake.
    if (m_ReSendMsgList != nullptr)
        return;
    InstallChatLink();
    m_ReSendMsgList = MessageList::New();
    m_UnShowedMsg = LineList::New();
    m_NormalChatOnF = C_ON;
    m_ClubChatOnF = C_OFF;
    State();
}

void ChatNetworkManager::InstallScreens(ChatScreens screens)
{
    // The whole set is replaced: a hook left empty in the new set is no longer called, even if the
    // earlier set had it.
    Screens() = std::move(screens);
}

void ChatNetworkManager::ResetForTests()
{
    if (s_Instance != nullptr)
    {
        // The owner is held before the teardown so that it can still be destroyed afterwards. The
        // connection is closed while the native half still exists.
        brask::Ref<KGameObject> owner = s_Instance->get_gameObject();
        s_Instance->CloseConnection();
        s_Instance->OnDestroy();
        if (owner != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(owner.Get()));
    }
    SingletonBehaviour<ChatNetworkManager>::ResetForTests();
    s_MaxTimeout = 0;
    s_RetryCnt = 0;
}

int32_t ChatNetworkManager::GetPort()
{
    return NetworkManager::get_Instance()->GetServer() == eServer::review ? c_nPort_review : c_nPort;
}

// ---- Lifecycle --------------------------------------------------------------------------------
void ChatNetworkManager::Awake()
{
    SingletonBehaviour<ChatNetworkManager>::Awake();
    MakeFields();
}

void ChatNetworkManager::OnDestroy()
{
    NativeHalves<ChatNetworkManager, Native>::Forget(this, m_Native);
}

void ChatNetworkManager::Start()
{
    MakeFields();
    // The saved switches are read once; a later Start keeps the current values. Without a saved
    // value normal chat is on and club chat is off.
    if (!IsStarted)
    {
        IsStarted = true;
        OptionManager* options = OptionManager::get_Instance();
        m_NormalChatOnF = KestoEngine::PlayerPrefs::GetInt(options->GetPlayerPrefsKey(S(c_SaveChatOnNormal)), C_ON);
        m_ClubChatOnF = KestoEngine::PlayerPrefs::GetInt(options->GetPlayerPrefsKey(S(c_SaveChatOnClub)), C_OFF);
    }
    // Runs on every Start, so messages queued before it are dropped and not sent after the login.
    m_ReSendMsgList->Clear();
}

void ChatNetworkManager::CloseConnection()
{
    // The fields are emptied before anything is closed, so the manager already counts as having no
    // connection if a close throws. The local references keep both objects alive until they have
    // been closed.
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
            Log(std::string("Closing the chat connection's stream failed: ") + e.what());
        }
    }
    // The client is closed in its own try block, so a failure in the stream's close does not leave
    // the socket open.
    if (auto* tcp = brask::Cast<System::Net::Sockets::TcpClient>(client.Get()))
    {
        try
        {
            tcp->Close();
        }
        catch (const std::exception& e)
        {
            Log(std::string("Closing the chat connection's client failed: ") + e.what());
        }
    }
}

void ChatNetworkManager::Initialize()
{
    MakeFields();
    CloseConnection();
    // Receivers registered earlier are gone after this and must register again.
    State().receivers.Clear();
    // The store is emptied before the clear line is sent, because with no chat screen to take it
    // that line is itself put in the store and has to be the first one there.
    m_UnShowedMsg->Clear();
    SendChatMessage(ChatMessage::NewClear());
    SetBrokenState(false);
}

void ChatNetworkManager::OnApplicationPause(bool bPause)
{
    // Only a return to the foreground with a connection that still looks open is checked: the
    // socket may have died during the pause without any read or write noticing.
    if (bPause || !IsConnected())
        return;
    StartCoroutine(CheckDummyTcpClient(BuildTalkSwitch(0, m_NormalChatOnF == C_ON)));
}

// ---- Entry points -----------------------------------------------------------------------------
void ChatNetworkManager::InitChatOn(System::Action* OnConnect)
{
    MakeFields();
    // Replaces the action of an earlier call, also when the new one is null. It runs when the
    // server answers a talk switch, so on an open connection a switch is sent just to get that
    // answer; otherwise the login leads to one.
    m_OnConnect = OnConnect;
    if (IsConnected())
    {
        SendSwitch(0, m_NormalChatOnF);
        return;
    }
    // With no action to run, -1 makes a failed socket connection end quietly. With one, 0 has the
    // first such failure reported. The web check before it does not see this number and goes by
    // s_RetryCnt.
    CreateTcpClientAndLogin(OnConnect == nullptr ? -1 : 0, false);
}

void ChatNetworkManager::CreateTcpClientAndLogin(int32_t retryPopcount, bool responseChatmsg)
{
    if (m_Connecting)
        return;
    // Stays set through the web check and its retries. It is cleared when the socket connects,
    // when ShowExceptionMsgBox gives up or tries again, and in Report; a new way out of the
    // sequence must clear it too, or no later attempt can start.
    m_Connecting = true;
    StartCoroutine(CheckWWWConnection(
        [this, retryPopcount, responseChatmsg] { CreateTcpClientConnection(retryPopcount, responseChatmsg); },
        responseChatmsg, nullptr, nullptr));
}

brask::Enumerator ChatNetworkManager::CheckWWWConnection(std::function<void()> onSuccess, bool responseChatMsg,
                                                         std::function<void()> onSuccessFirst,
                                                         std::function<void()> onFailFirst)
{
    // Requests a small known address to learn whether the network is reachable at all. Only the
    // error text decides: null or empty is success, and the answer's content is not looked at.
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(UpdatePatchManager::get_AppInfoURL());
    co_yield www;
    brask::Ref<brask::String> error = www->get_error();
    www->Dispose();
    if (error == nullptr || error->Length() == 0)
    {
        // onSuccessFirst replaces onSuccess when the very first check passes. The retries pass no
        // first callbacks, so after one failure a later success runs onSuccess.
        if (onSuccessFirst)
            onSuccessFirst();
        else
            onSuccess();
        co_return;
    }
    CloseConnection();
    if (onFailFirst)
        onFailFirst();
    // Shared with the socket failures, so web and socket failures add up until a connection
    // succeeds.
    ++m_nReconnectCount;
    SetBrokenState(true);
    StartCoroutine(ReShowExceptionWWWMsgBox(std::move(onSuccess), responseChatMsg));
}

brask::Enumerator ChatNetworkManager::ReShowExceptionWWWMsgBox(std::function<void()> onSuccess, bool responseChatMsg)
{
    co_yield KestoEngine::WaitForSeconds::New(kRetryDelay);
    // With s_RetryCnt at 0, the first failure makes the count 1, and 1 > 0 reports after a single
    // delay. With 1, the check is repeated once and reported at count 2.
    if (m_nReconnectCount > s_RetryCnt)
    {
        SetBrokenState(false);
        Report(responseChatMsg);
        co_return;
    }
    SetBrokenState(true);
    StartCoroutine(CheckWWWConnection(std::move(onSuccess), responseChatMsg, nullptr, nullptr));
}

void ChatNetworkManager::CreateTcpClientConnection(int32_t retryPopcount, bool responseChatmsg)
{
    try
    {
        NetworkManager* game = NetworkManager::get_Instance();
        brask::String* host = game->GetHost();
        // A missing host gives no client and takes the same failure path as a refused connection.
        System::Net::Sockets::TcpClient* client =
            host == nullptr ? nullptr : game->CreateTcpClient(host, GetPort(), s_MaxTimeout);
        if (client != nullptr && client->get_Connected())
        {
            // The cipher is set up before ReqLogin, whose bytes are the first to be encrypted on
            // this connection.
            Cipher::ChatNetCipher().Init();
            // A new connection's bytes never continue an old one's frame, and the replies awaited
            // on the old one never come.
            State().splitter.Reset();
            ClearWaitResponseMsgList();
            client->set_ReceiveBufferSize(FrameSplitter::kBufferSize);
            client->set_NoDelay(true);
            m_TcpClient = client;
            // The stream has to be in place before ReqLogin, which writes to it through
            // ReqSendMsg.
            m_NetworkStream = NetworkManager::SocketStream(client);
            uikit::PeerWaitChanged();
            m_nReconnectCount = 0;
            m_Connecting = false;
            ReqLogin();
            // Started by name because ConnectionLost and the failure path below stop it by the
            // same name.
            StartCoroutine(S("RecvRoutine"));
            SetBrokenState(false);
            return;
        }
        // This client was never stored in m_TcpClient, so CloseConnection would not reach it.
        if (client != nullptr)
            client->Close();
    }
    catch (const std::exception& e)
    {
        Log(std::string("CreateTcpClientConnection Exception ") + e.what());
    }
    Log("Connect fail by CreateTcpClientConnection");
    CloseConnection();
    SetBrokenState(true);
    ++m_nReconnectCount;
    StopCoroutine(S("RecvRoutine"));
    StartCoroutine(ShowExceptionMsgBox(retryPopcount, responseChatmsg));
}

brask::Enumerator ChatNetworkManager::ShowExceptionMsgBox(int32_t retryPopcount, bool responseChatmsg)
{
    co_yield KestoEngine::WaitForSeconds::New(kRetryDelay);
    // A negative count asks for silence: the indicator goes steady, no message appears and no
    // retry follows.
    if (retryPopcount < 0)
    {
        m_Connecting = false;
        SetBrokenState(false);
        co_return;
    }
    // Take s_RetryCnt as 2 after a working connection is lost. ConnectionLost makes the count 1
    // and the first failed reconnect makes it 2; 2 < 2 is false, so it tries again. The next
    // failure makes it 3, and 2 < 3 reports.
    if (retryPopcount < m_nReconnectCount)
    {
        SetBrokenState(false);
        Report(responseChatmsg);
        co_return;
    }
    SetBrokenState(true);
    // Has to be cleared before the call below, which returns at once while it is set.
    m_Connecting = false;
    CreateTcpClientAndLogin(retryPopcount, responseChatmsg);
}

void ChatNetworkManager::Report(bool responseChatmsg)
{
    // The sequence ends here, so a later send or Reconnect may start a new one. The failure is
    // told either as a line in the chat or in a box, depending on who asked.
    m_Connecting = false;
    if (responseChatmsg)
    {
        SendChatMessage(ChatMessage::NewSystem(eChatSystemType::NOTICE, TextOf("ch_chat_message_error")));
        return;
    }
    MsgBoxYNBehaviour* box = NetworkManager::get_Instance()->get_ExceptionMsgBox();
    if (box == nullptr)
    {
        // The box may not have been made yet, so the network manager's Start is run and the box
        // asked for again. If there is still none, nothing is shown.
        NetworkManager::get_Instance()->Start();
        box = NetworkManager::get_Instance()->get_ExceptionMsgBox();
    }
    if (box == nullptr)
        return;
    box->Open(nullptr, S(""), S("ch_chat_server_error"));
    box->HideCloseBtn();
}

void ChatNetworkManager::Reconnect()
{
    // Called by name from ConnectionLost after a delay. A failure on this path is told as a chat
    // line, not a box.
    CreateTcpClientAndLogin(s_RetryCnt, true);
}

brask::Enumerator ChatNetworkManager::CheckDummyTcpClient(NetMessage* sendMsg)
{
    if (sendMsg == nullptr)
        co_return;
    // The check runs over several frames, so the message is held here and in both callbacks. If
    // the first check passes it is sent at once; if it fails it joins the resend list, and a later
    // success opens a new connection whose login releases it.
    brask::Ref<NetMessage> held = sendMsg;
    co_yield StartCoroutine(CheckWWWConnection([this] { CreateTcpClientAndLogin(s_RetryCnt, false); }, false,
                                               [this, held] { ReqSendMsg(held.Get()); },
                                               [this, held] { m_ReSendMsgList->Add(held); }));
}

// ---- Sending ----------------------------------------------------------------------------------
void ChatNetworkManager::ReqLogin()
{
    CS_Set_Player* msg = CS_Set_Player::New();
    msg->account_sid = PlayerAssetManager::get_Instance().AssetInfo().UserHandle;
    Log("CS_Set_Player " + std::to_string(msg->account_sid));
    ReqSendMsg(msg);
}

void ChatNetworkManager::SendSwitch(uint8_t type, int32_t on)
{
    ReqSendMsg(BuildTalkSwitch(type, on == C_ON));
}

// Returns true only when the bytes were written. On false a non-null message has been put in the
// resend list, so the caller must neither send it again nor change it.
bool ChatNetworkManager::ReqSendMsg(NetMessage* Msg)
{
    if (Msg == nullptr)
        return false;
    MakeFields();
    brask::Ref<NetMessage> request = Msg;
    if (!IsConnected())
    {
        m_ReSendMsgList->Add(request);
        // Does nothing more if an attempt is already running; the message just waits for that
        // attempt's login.
        CreateTcpClientAndLogin(s_RetryCnt, true);
        return false;
    }
    try
    {
        // The last message's array serves again when this one has its size (the periodic ping):
        // the stream has taken the bytes written before it returned.
        brask::Ref<ByteArray> bytes = CNetConverter::ObjectToByteArray(Msg, m_SendBytes.Get());
        m_SendBytes = bytes;
        // The command must be read before EncryptSelf, which changes these same bytes.
        const MSG_COMMAND id = CommandOfBytes(bytes);
        ByteArray* raw = bytes.Get();
        Cipher::ChatNetCipher().EncryptSelf(raw);
        m_NetworkStream->Write(raw, 0, static_cast<int32_t>(raw->Length()));
        Native& state = State();
        // Only the first spare is tried. If it cannot be refilled for this command a new record is
        // made, and when Create gives none the request is not tracked.
        if (!state.spareResponses.empty() && state.spareResponses.front().Refill(id))
            state.waitResponses.splice(state.waitResponses.end(), state.spareResponses, state.spareResponses.begin());
        else if (std::optional<ResponseMsgInfo> record = ResponseMsgInfo::Create(id))
            state.waitResponses.push_back(std::move(*record));
        // Replies that never come would let the list grow without end, so the oldest record gives
        // way once the limit is passed.
        if (state.waitResponses.size() > kMaxWaitRecords)
            SpareWaitResponse(state.waitResponses.begin());
        // An awaited chat reply holds the virtual clock too (see NetworkManager::AwaitsServers).
        uikit::PeerWaitChanged();
        return true;
    }
    catch (const std::exception& e)
    {
        Log("m_TcpClient.Connected == false");
        Log(e.what());
        ConnectionLost(request.Get());
        return false;
    }
}

void ChatNetworkManager::ConnectionLost(NetMessage* unsent)
{
    // Closing comes first because SetBrokenState looks at the connection itself to decide whether
    // to show the indicators.
    CloseConnection();
    SetBrokenState(true);
    StopCoroutine(S("RecvRoutine"));
    if (unsent != nullptr)
    {
        m_ReSendMsgList->Add(unsent);
        const MessageType* type = MessageTypeOf(unsent);
        Log(std::string("Not sent: ") + (type != nullptr ? type->name : "?"));
    }
    ++m_nReconnectCount;
    Invoke(S("Reconnect"), kReconnectDelay);
}

brask::Enumerator ChatNetworkManager::ReSendMsgCoroutine()
{
    MakeFields();
    // The queue is copied and emptied first because ReqSendMsg puts failures back into it. If
    // three are queued and the connection drops on the second, the first has gone out, and the
    // second and third are queued again for the next login.
    brask::Ref<MessageList> copy = MessageList::New();
    for (const brask::Ref<NetMessage>& msg : *m_ReSendMsgList)
        copy->Add(msg);
    m_ReSendMsgList->Clear();
    for (int32_t i = 0; i < copy->get_Count(); ++i)
    {
        ReqSendMsg(copy->get_Item(i));
        co_yield nullptr;
    }
}

// ---- Receiving --------------------------------------------------------------------------------
ByteArray* ChatNetworkManager::RecvBuf()
{
    return State().splitter.RecvBuf();
}

int32_t ChatNetworkManager::CurRecvBufOffset()
{
    return State().splitter.CurRecvBufOffset();
}

brask::Enumerator ChatNetworkManager::RecvRoutine()
{
    // Started by name so that SetBrokenState can stop it when the connection is gone.
    StartCoroutine(S("PingRoutine"));
    // Stepped only at the fixed steps where the connection may have something new, as the game's
    // (NetworkManager::RecvRoutine).
    brask::Ref<KestoEngine::WaitForFixedUpdate> step = KestoEngine::WaitForFixedUpdate::New();
    while (RecvStep())
    {
        NetworkManager::RestWhileQuiet(step.Get(), m_NetworkStream.Get());
        co_yield step.Get();
    }
    // Reached once the connection is no longer usable: the ping stops and the indicators are shown
    // without flashing.
    SetBrokenState(false);
}

bool ChatNetworkManager::RecvStep()
{
    if (!IsConnected())
        return false;
    FrameSplitter& splitter = State().splitter;
    // Taken before the read, since this is where the new bytes will start. The temporary reference
    // in the next line keeps the stream alive for the whole read.
    const int32_t offset = splitter.CurRecvBufOffset();
    const FrameSplitter::StreamRead read = splitter.ReadFrom(*brask::Ref<NetStream>(m_NetworkStream));
    switch (read.kind)
    {
        case FrameSplitter::StreamRead::Nothing: return true;
        case FrameSplitter::StreamRead::Failed:
            Log("Reading the chat connection failed: " + read.error);
            ConnectionLost(nullptr);
            return false;
        case FrameSplitter::StreamRead::Ended:
            // The server ended the stream: handled as a failed write, without waiting for the next
            // keep-alive to find it.
            Log("The chat server closed the connection");
            ConnectionLost(nullptr);
            return false;
        case FrameSplitter::StreamRead::Bytes: break;
    }
    ByteArray* buffer = splitter.RecvBuf();
    // Only the new bytes are decrypted; those before the offset were decrypted when they arrived.
    // With 6 bytes left over and 10 read, 10 are decrypted from offset 6 and ProcMsgs gets 16.
    Cipher::ChatNetCipher().DecryptSelf(buffer, read.count, offset);
    ProcMsgs(offset + read.count);
    // A handler or a bad frame may have closed the connection during ProcMsgs, so it is asked
    // again.
    return IsConnected();
}

void ChatNetworkManager::ProcMsgs(int32_t totalRecvSize)
{
    State();
    // A handler may destroy this manager in the middle of the loop. This reference and the shared
    // hold on the native half below keep both valid until the method returns.
    [[maybe_unused]] brask::Ref<ChatNetworkManager> self = this;
    const std::shared_ptr<Native> state = NativeHalves<ChatNetworkManager, Native>::Held(this);
    state->receivers.CleanReceivers();
    const eFrameFault fault =
        state->splitter.ProcMsgs(totalRecvSize, [this, &state](NetMessage* message, int32_t frameStart) {
            [[maybe_unused]] brask::Ref<NetMessage> held = message;
            state->receivers.Deliver(message, frameStart, this);
            // After such a teardown m_Native no longer matches. Updating the awaited replies would
            // then go through State() and reach a different half from the one being processed.
            if (m_Native == state.get())
                UpdateWaitResponseMsgList(message->msgBase.msg);
        });
    if (fault == eFrameFault::None)
        return;
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->OpenQuitMsgBox(S("error_network_3"));
    else
        Log("A malformed chat frame arrived and there is no quit box to show");
    // A size that can never complete leaves nothing to read on the chat connection; the game
    // connection is not touched.
    if (fault == eFrameFault::BadSize)
    {
        CloseConnection();
        StopCoroutine(S("RecvRoutine"));
        SetBrokenState(false);
    }
}

// ---- Receivers and awaited replies -------------------------------------------------------------
void ChatNetworkManager::RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    State().receivers.RegMsgReceiver(msgCmd, receiver);
}

void ChatNetworkManager::DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver)
{
    State().receivers.DeregMsgReceiver(msgCmd, receiver);
}

void ChatNetworkManager::UpdateWaitResponseMsgList(MSG_COMMAND recvMsgCmd)
{
    std::list<ResponseMsgInfo>& waits = State().waitResponses;
    for (auto it = waits.begin(); it != waits.end(); ++it)
    {
        bool has = false;
        bool clear = false;
        // Records are asked from the oldest on, and the search stops at the first that reports
        // `has` or `clear`. With two identical requests waiting, one reply therefore counts for
        // the older one only.
        it->OnRecv(recvMsgCmd, has, clear);
        if (clear)
        {
            SpareWaitResponse(it);
            // The loop has to end here: the iterator now points into the spare list, or at an
            // erased record.
            return;
        }
        if (has)
            return;
    }
}

void ChatNetworkManager::RemoveWaitResponse(MSG_COMMAND sendMsgCmd)
{
    std::list<ResponseMsgInfo>& waits = State().waitResponses;
    // Matches the command that was sent, not the reply's, and drops only the oldest such record.
    for (auto it = waits.begin(); it != waits.end(); ++it)
        if (it->SendMsgCmd() == sendMsgCmd)
        {
            SpareWaitResponse(it);
            return;
        }
}

void ChatNetworkManager::ClearWaitResponseMsgList()
{
    Native& state = State();
    if (kChatKeepsSpareResponses)
        state.spareResponses.splice(state.spareResponses.end(), state.waitResponses);
    else
        state.waitResponses.clear();
}

void ChatNetworkManager::SpareWaitResponse(std::list<ResponseMsgInfo>::iterator record)
{
    // The iterator must belong to waitResponses. Splicing moves the record itself, so its storage
    // is ready for a later Refill.
    Native& state = State();
    if (kChatKeepsSpareResponses)
        state.spareResponses.splice(state.spareResponses.end(), state.waitResponses, record);
    else
        state.waitResponses.erase(record);
}

int32_t ChatNetworkManager::GetWaitResponseMsgListCount()
{
    return static_cast<int32_t>(State().waitResponses.size());
}

int32_t ChatNetworkManager::GetReSendMsgListCount()
{
    MakeFields();
    return m_ReSendMsgList->get_Count();
}

// ---- Broken indicators ------------------------------------------------------------------------
void ChatNetworkManager::SetBrokenState(bool flash)
{
    // Whether the indicators show depends on the connection alone; `flash` only chooses between
    // blinking and steady. The ping is stopped before the hook is tested, so it also stops when no
    // screen is installed.
    const bool broken = !IsConnected();
    if (broken)
        StopCoroutine(S("PingRoutine"));
    if (!Screens().brokenIndicators)
        return;
    for (KGameObject* indicator : Screens().brokenIndicators())
    {
        if (!brask::IsAlive(indicator))
            continue;
        indicator->SetActive(broken);
        TweenAlphaGroup* tween = indicator->GetComponent<TweenAlphaGroup>();
        if (tween == nullptr)
            continue;
        if (flash)
        {
            tween->Reset();
            tween->Play(true);
        }
        else
        {
            tween->set_enabled(false);
            brask::Array<brask::Ref<zunda::UIWidget>>* widgets =
                indicator->GetComponentsInChildren<zunda::UIWidget>(true);
            // The stopped tween may have left the widgets half faded, so they are set back to full
            // alpha.
            for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
                (*widgets)[i]->set_alpha(1.0f);
        }
    }
}

brask::Enumerator ChatNetworkManager::PingRoutine()
{
    // One wait and one switch message serve every ping, so that a chat left open allocates
    // nothing each period; a ping held for resending (not sent) keeps its message, and the next
    // ping makes its own.
    brask::Ref<KestoEngine::WaitForSeconds> wait = KestoEngine::WaitForSeconds::New(kPingSeconds);
    brask::Ref<CS_Talk_Switch> ping;
    for (;;)
    {
        // The wait comes first, so the first ping goes out one full period after the receive
        // routine starts.
        co_yield wait;
        if (ping == nullptr)
            ping = BuildTalkSwitch(0, m_NormalChatOnF == C_ON);
        ping->type = 0;
        // Read afresh each time, so a switch changed since the last ping goes out with this one.
        ping->on = m_NormalChatOnF == C_ON ? 1 : 0;
        if (!ReqSendMsg(ping.Get()))
            ping = nullptr;
    }
}

// ---- Chat state -------------------------------------------------------------------------------
void ChatNetworkManager::set_NormalChatF(bool value)
{
    // Saved at once but not sent from here; the next ping carries the new value.
    m_NormalChatOnF = value ? C_ON : C_OFF;
    KestoEngine::PlayerPrefs::SetInt(OptionManager::get_Instance()->GetPlayerPrefsKey(S(c_SaveChatOnNormal)),
                                     m_NormalChatOnF);
}

void ChatNetworkManager::set_ClubChatF(bool value)
{
    m_ClubChatOnF = value ? C_ON : C_OFF;
    KestoEngine::PlayerPrefs::SetInt(OptionManager::get_Instance()->GetPlayerPrefsKey(S(c_SaveChatOnClub)),
                                     m_ClubChatOnF);
}

const std::vector<std::string>& ChatNetworkManager::Notice()
{
    return State().notices;
}

void ChatNetworkManager::AddNotice(const std::vector<std::string>& notices)
{
    // Replaces the earlier notices rather than adding to them.
    State().notices = notices;
}

void ChatNetworkManager::AddBlockUser(const std::string& nick)
{
    State().blockUsers.push_back(nick);
}

bool ChatNetworkManager::IsBlockUser(const std::string& nick)
{
    const std::vector<std::string>& list = State().blockUsers;
    // Names must match exactly, including case. A name added twice makes no difference, as only
    // its presence counts.
    return std::find(list.begin(), list.end(), nick) != list.end();
}

void ChatNetworkManager::SendChatMessage(ChatMessage* cm)
{
    // A null line is dropped, so the handlers below can pass on what their line helpers return
    // without testing it.
    if (cm == nullptr)
        return;
    MakeFields();
    brask::Ref<ChatMessage> line = cm;
    // The screens are tried in order: the battle chat if it accepts the line, then the open chat
    // popup. Only a line neither took is stored for later and shown as a pop-up.
    if (Screens().battleChat && Screens().battleChat(cm))
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->ChatPopup.Get()) &&
        boxes->ChatPopup->get_gameObject()->get_activeSelf())
    {
        boxes->ChatPopup->PrintChatMessage(cm);
        return;
    }
    m_UnShowedMsg->Add(line);
    // One line is added at a time, so removing a single oldest one keeps the store within the
    // limit.
    if (m_UnShowedMsg->get_Count() > c_MAX_CHATLOG)
        m_UnShowedMsg->RemoveAt(0);
    ShowPopupLine(cm);
}

void ChatNetworkManager::ShowPopupLine(ChatMessage* cm)
{
    TutorialService& tutorial = TutorialService::Current();
    // Returning early here only skips the pop-up; SendChatMessage has already stored the line.
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER))
        return;
    if (cm->get_ChatType() == eChatType::SYSTEM && cm->get_ChatSystemType() == eChatSystemType::GET && cm->get_IsMine())
        return;
    brask::Array<brask::Ref<zunda::UIAnchor>>* anchors = zunda::ZundaTools::FindActive<zunda::UIAnchor>();
    if (anchors == nullptr || anchors->Length() == 0)
        return;
    brask::Ref<KestoEngine::Transform> parent = (*anchors)[0]->get_transform();
    if (ChatElement* shown = parent->get_gameObject()->GetComponentInChildren<ChatElement>())
    {
        // A line still on screen is reused. If it does not accept the message it is destroyed and
        // a new one is made below.
        if (shown->SetChatMessage(cm))
            return;
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(shown->get_gameObject()));
    }
    brask::Ref<KGameObject> item = InstantiateResourceOrNull(ChatElement::c_PrefabPath);
    if (item == nullptr)
    {
        Log(std::string("The mini chat line ") + ChatElement::c_PrefabPath +
            " is not in the build; the line is kept only");
        return;
    }
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(item.Get()));
    brask::Ref<KestoEngine::Transform> at = item->get_transform();
    // The parent is set first because the local position and scale that follow are relative to it.
    at->set_parent(parent);
    at->set_localPosition(KestoEngine::Vector3(0.0f, kPopupY, kPopupZ));
    at->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    ChatElement* element = item->GetComponent<ChatElement>();
    if (element == nullptr)
        element = item->AddComponent<ChatElement>();
    element->SetChatMessage(cm);
}

std::vector<brask::Ref<ChatMessage>> ChatNetworkManager::PopMessage()
{
    MakeFields();
    std::vector<brask::Ref<ChatMessage>> lines;
    for (const brask::Ref<ChatMessage>& line : *m_UnShowedMsg)
        lines.push_back(line);
    m_UnShowedMsg->Clear();
    return lines;
}

void ChatNetworkManager::PushMessage(const std::vector<brask::Ref<ChatMessage>>& msgs)
{
    MakeFields();
    // The lines handed back are older than those that arrived meanwhile, so they go in front. If A
    // and B come back while C is stored, the result is A, B, C; with a limit of 2, A would be
    // dropped.
    brask::Ref<LineList> merged = LineList::New();
    for (const brask::Ref<ChatMessage>& line : msgs)
        merged->Add(line);
    for (const brask::Ref<ChatMessage>& line : *m_UnShowedMsg)
        merged->Add(line);
    while (merged->get_Count() > c_MAX_CHATLOG)
        merged->RemoveAt(0);
    m_UnShowedMsg = merged;
}

// ---- Handlers ---------------------------------------------------------------------------------
void ChatNetworkManager::OnRecv_SC_Set_Player(SC_Set_Player* msg)
{
    Log("SC_Set_Player " + std::to_string(msg->result));
    // Any result but 0 ends the login here: no switches go out and the queued messages stay
    // queued.
    if (msg->result != 0)
        return;
    // Type 0 is the normal chat and type 1 the club chat. Both are sent before the queued
    // messages, and the answer to a switch is what runs the action given to InitChatOn.
    SendSwitch(0, m_NormalChatOnF);
    SendSwitch(1, m_ClubChatOnF);
    // What was typed or relayed while offline goes out now, once, one per frame.
    if (GetReSendMsgListCount() > 0)
        StartCoroutine(ReSendMsgCoroutine());
}

void ChatNetworkManager::OnRecv_SC_Talk_Switch(SC_Talk_Switch*)
{
    if (m_OnConnect == nullptr)
        return;
    brask::Ref<System::Action> action = m_OnConnect;
    // Cleared before the call, so the action runs once although every ping brings the same reply,
    // and so it may itself call InitChatOn with a new action.
    m_OnConnect = nullptr;
    action->Invoke();
}

void ChatNetworkManager::OnRecv_SC_Talk_Ignore(SC_Talk_Ignore* msg)
{
    SendChatMessage(LineOfTalkIgnore(*msg));
}

void ChatNetworkManager::OnRecv_SC_Channel_Join(SC_Channel_Join* msg)
{
    ChatChannelState channels{Channel, IsClubChannelOpen};
    ChatMessage* line = LineOfChannelJoin(*msg, channels);
    // The new state is stored before the line is sent, so a screen that asks for the channel while
    // showing the line gets the current one.
    Channel = channels.currentChannel;
    IsClubChannelOpen = channels.clubChannelOpen;
    SendChatMessage(line);
}

void ChatNetworkManager::OnRecv_SC_Channel_Disconnect(SC_Channel_Disconnect* msg)
{
    // A negative channel number stands for the club channel. Result 0 with channel -1 closes it;
    // channel 3, or any other result, leaves the flag alone.
    if (msg->result == 0 && msg->channel < 0)
        IsClubChannelOpen = false;
}

void ChatNetworkManager::OnRecv_SC_Club_System_Message(SC_Club_System_Message* msg)
{
    SendChatMessage(LineOfClubSystemMessage(*msg));
}

void ChatNetworkManager::OnRecv_SC_Change_ClubInfo(SC_Change_ClubInfo* msg)
{
    ChatChannelState channels{Channel, IsClubChannelOpen};
    ChatMessage* line = LineOfChangeClubInfo(*msg, channels);
    // Only the club flag is copied back; the current channel stays as it was.
    IsClubChannelOpen = channels.clubChannelOpen;
    SendChatMessage(line);
}

void ChatNetworkManager::OnRecv_C2C_Talk(C2C_Talk* msg)
{
    const std::string own = PlayerAssetManager::get_Instance().get_NickName();
    SendChatMessage(LineOfTalk(*msg, own, State().blockUsers));
}

void ChatNetworkManager::OnRecv_SC_System_Message(SC_System_Message* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The offset is where this message's frame starts in the receive buffer. The pointer refers to
    // that buffer, so the line has to be built during the delivery; without a valid frame the
    // message is dropped.
    if (!FrameOf<SC_System_Message>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    // The record is read only within the frame's own bytes.
    length = std::min(length, static_cast<size_t>(std::max(msg->msgBase.size, 0)));
    SendChatMessage(LineOfSystemMessage(*msg, frame, length));
}

// ---- Registration -----------------------------------------------------------------------------
void ChatNetworkManager::Register(brask::ClassBuilder<ChatNetworkManager>& c)
{
    // RecvRoutine, PingRoutine and Reconnect are started or stopped through these names, so a
    // change here must also be made in the strings used above.
    c.Name("", "ChatNetworkManager")
        .Field("m_nReconnectCount", &ChatNetworkManager::m_nReconnectCount)
        .Field("m_TcpClient", &ChatNetworkManager::m_TcpClient)
        .Field("m_NetworkStream", &ChatNetworkManager::m_NetworkStream)
        .Field("m_ReSendMsgList", &ChatNetworkManager::m_ReSendMsgList)
        .Field("m_NormalChatOnF", &ChatNetworkManager::m_NormalChatOnF)
        .Field("m_ClubChatOnF", &ChatNetworkManager::m_ClubChatOnF)
        .Field("m_UnShowedMsg", &ChatNetworkManager::m_UnShowedMsg)
        .Field("m_OnConnect", &ChatNetworkManager::m_OnConnect)
        .Field("IsActivated", &ChatNetworkManager::IsActivated)
        .Field("Channel", &ChatNetworkManager::Channel)
        .Field("IsClubChannelOpen", &ChatNetworkManager::IsClubChannelOpen)
        .Field("IsStarted", &ChatNetworkManager::IsStarted)
        .Field("m_Connecting", &ChatNetworkManager::m_Connecting)
        .Method("Awake", &ChatNetworkManager::Awake)
        .Method("Start", &ChatNetworkManager::Start)
        .Method("OnDestroy", &ChatNetworkManager::OnDestroy)
        .Method("OnApplicationPause", &ChatNetworkManager::OnApplicationPause)
        .Method("Initialize", &ChatNetworkManager::Initialize)
        .Method("Reconnect", &ChatNetworkManager::Reconnect)
        .Method("RecvRoutine", &ChatNetworkManager::RecvRoutine)
        .Method("PingRoutine", &ChatNetworkManager::PingRoutine)
        .Method("ReSendMsgCoroutine", &ChatNetworkManager::ReSendMsgCoroutine)
        .Method("ReqLogin", &ChatNetworkManager::ReqLogin)
        .Method("OnRecv_SC_Set_Player", &ChatNetworkManager::OnRecv_SC_Set_Player)
        .Method("OnRecv_SC_Talk_Switch", &ChatNetworkManager::OnRecv_SC_Talk_Switch)
        .Method("OnRecv_SC_Talk_Ignore", &ChatNetworkManager::OnRecv_SC_Talk_Ignore)
        .Method("OnRecv_SC_Channel_Join", &ChatNetworkManager::OnRecv_SC_Channel_Join)
        .Method("OnRecv_SC_Channel_Disconnect", &ChatNetworkManager::OnRecv_SC_Channel_Disconnect)
        .Method("OnRecv_SC_Club_System_Message", &ChatNetworkManager::OnRecv_SC_Club_System_Message)
        .Method("OnRecv_SC_Change_ClubInfo", &ChatNetworkManager::OnRecv_SC_Change_ClubInfo)
        .Method("OnRecv_C2C_Talk", &ChatNetworkManager::OnRecv_C2C_Talk)
        .Method("OnRecv_SC_System_Message", &ChatNetworkManager::OnRecv_SC_System_Message);
}
} // namespace game
