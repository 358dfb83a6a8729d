#pragma once
// ChatNetworkManager: the client of the chat server. A component singleton that lives across
// scenes and owns one TCP connection beside the game connection, to the same host (port 9700, 9701
// for the review entry). It reuses the game connection's pieces: the frame splitter and the command
// table, the receiver tables with their dispatch by handler name, the awaited-reply records, the
// bounded connect attempt of NetworkManager and the chat's own cipher pair (put back on the default
// keys at every connect and never re-keyed).
//   - connecting: a probe of the content server's app-info address, then the connect; a failed
//     probe retries a second later up to RetryCnt failures, a failed connect up to the caller's
//     count (a negative count gives up silently); the report is a system chat line or the network
//     error box without its close button;
//   - online: CS_Set_Player with the player's handle, one read per fixed update (none while the
//     socket has had nothing new), a normal-channel switch every 10 s as keep-alive; a failed
//     write, the end of the stream or a reset close the connection and reconnect 0.1 s later;
//   - chat lines: the handlers of the chat messages make ChatMessage lines; SendChatMessage hands a
//     line to an open chat panel, or keeps it (at most 50) and shows a short pop-up line on the
//     first active anchor;
//   - the broken indicators of the lobby, the battle and the club screen follow the connection.
// The screens that own the indicators and the battle's chat panel are reached through ChatScreens,
// which the player's start-up installs. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetStream.h"
#include "game/network/ResponseMsgInfo.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Object;
} // namespace KestoEngine

namespace game
{
class ChatMessage;
class NetStream;
class MsgReceivers;
using ByteArray = brask::Array<uint8_t>;

// Whether an awaited-reply record done with is kept for a later request (not in sanitizer builds,
// where it is freed, so that a use of it afterwards is caught).
#if KESTO_SANITIZE
inline constexpr bool kChatKeepsSpareResponses = false;
#else
inline constexpr bool kChatKeepsSpareResponses = true;
#endif

// What the chat client reaches on screens of higher layers.
struct ChatScreens
{
    // The broken indicators that exist now (lobby, battle, club screen).
    std::function<std::vector<KestoEngine::GameObject*>()> brokenIndicators;
    // Hands a line to the battle's open chat panel; false when the battle is not loaded or its
    // chat panel is closed.
    std::function<bool(ChatMessage*)> battleChat;
};

class ChatNetworkManager : public SingletonBehaviour<ChatNetworkManager>
{
    BRASK_CLASS(ChatNetworkManager, SingletonBehaviour<ChatNetworkManager>)
public:
    using MessageList = System::Collections::Generic::List<brask::Ref<NetMessage>>;
    using LineList = System::Collections::Generic::List<brask::Ref<ChatMessage>>;

    static constexpr int32_t c_MAX_CHATLOG = 50;
    static constexpr int32_t c_nPort = 9700;
    static constexpr int32_t c_nPort_review = 9701;
    static constexpr const char* c_SaveChatOnNormal = "SaveChatOnNormal";
    static constexpr const char* c_SaveChatOnClub = "SaveChatOnClub";
    static constexpr int32_t C_ON = 1;
    static constexpr int32_t C_OFF = 0;
    static constexpr float kRetryDelay = 1.0f;
    static constexpr float kReconnectDelay = 0.1f;
    static constexpr float kPingSeconds = 10.0f;
    // Awaited records kept at most: a reply that never comes cannot grow the list without bound.
    static constexpr size_t kMaxWaitRecords = 64;

    static ChatNetworkManager* get_Instance() { return SingletonBehaviour<ChatNetworkManager>::get_Instance(); }
    // Tests: destroys the instance and forgets the process-wide values (the screens stay).
    static void ResetForTests();
    static void InstallScreens(ChatScreens screens);

    static int32_t get_MaxTimeout() { return s_MaxTimeout; }
    static void set_MaxTimeout(int32_t value) { s_MaxTimeout = value; }
    static int32_t get_RetryCnt() { return s_RetryCnt; }
    static void set_RetryCnt(int32_t value) { s_RetryCnt = value; }
    static int32_t GetPort();

    // ---- Lifecycle
    void Awake();
    void OnDestroy();
    void Start();
    // At logout: closes the chat, forgets receivers and kept lines, delivers one CLEAR line.
    void Initialize();
    void OnApplicationPause(bool bPause);

    // ---- Entry points. InitChat is the screens' entry: on the instance.
    static void InitChat(System::Action* OnConnect) { get_Instance()->InitChatOn(OnConnect); }
    void InitChatOn(System::Action* OnConnect);
    void CreateTcpClientAndLogin(int32_t retryPopcount, bool responseChatmsg);
    brask::Enumerator CheckWWWConnection(std::function<void()> onSuccess, bool responseChatMsg,
                                         std::function<void()> onSuccessFirst, std::function<void()> onFailFirst);
    brask::Enumerator ReShowExceptionWWWMsgBox(std::function<void()> onSuccess, bool responseChatMsg);
    void CreateTcpClientConnection(int32_t retryPopcount, bool responseChatmsg);
    brask::Enumerator ShowExceptionMsgBox(int32_t retryPopcount, bool responseChatmsg);
    void Reconnect();
    brask::Enumerator CheckDummyTcpClient(NetMessage* sendMsg);

    // ---- Sending and receiving
    void ReqLogin();
    bool ReqSendMsg(NetMessage* Msg);
    brask::Enumerator RecvRoutine();
    brask::Enumerator PingRoutine();
    // One step of RecvRoutine; false when there is no connection (the routine ends).
    bool RecvStep();
    // Splits and delivers RecvBuf()[0, totalRecvSize) (the bytes deciphered already).
    void ProcMsgs(int32_t totalRecvSize);
    ByteArray* RecvBuf();
    int32_t CurRecvBufOffset();
    bool IsConnected() { return m_TcpClient != nullptr && m_NetworkStream != nullptr; }

    // ---- Receivers and awaited replies
    void RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    void DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    void UpdateWaitResponseMsgList(MSG_COMMAND recvMsgCmd);
    void RemoveWaitResponse(MSG_COMMAND sendMsgCmd);
    void ClearWaitResponseMsgList();
    // Moves an awaited record to the spare ones, its storage kept for a later request (frees it
    // in sanitizer builds).
    void SpareWaitResponse(std::list<ResponseMsgInfo>::iterator record);
    int32_t GetWaitResponseMsgListCount();
    int32_t GetWaitIDListCount() { return 0; }
    int32_t GetReSendMsgListCount();
    brask::Enumerator ReSendMsgCoroutine();

    void SetBrokenState(bool flash);

    // ---- Chat state
    bool get_NormalChatF() const { return m_NormalChatOnF == C_ON; }
    void set_NormalChatF(bool value);
    bool get_ClubChatF() const { return m_ClubChatOnF == C_ON; }
    void set_ClubChatF(bool value);
    int64_t get_Channel() const { return Channel; }
    void set_Channel(int64_t value) { Channel = value; }
    bool get_IsClubChannelOpen() const { return IsClubChannelOpen; }
    void set_IsClubChannelOpen(bool value) { IsClubChannelOpen = value; }
    bool get_IsStarted() const { return IsStarted; }
    const std::vector<std::string>& Notice();
    void AddNotice(const std::vector<std::string>& notices);
    void AddBlockUser(const std::string& nick);
    bool IsBlockUser(const std::string& nick);
    void SendChatMessage(ChatMessage* cm);
    std::vector<brask::Ref<ChatMessage>> PopMessage();
    void PushMessage(const std::vector<brask::Ref<ChatMessage>>& msgs);
    // The kept lines, oldest first.
    LineList* UnShowedMsg() { return m_UnShowedMsg; }

    // ---- Handlers of the chat server's messages
    void OnRecv_SC_Set_Player(SC_Set_Player* msg);
    void OnRecv_SC_Talk_Switch(SC_Talk_Switch* msg);
    void OnRecv_SC_Talk_Ignore(SC_Talk_Ignore* msg);
    void OnRecv_SC_Channel_Join(SC_Channel_Join* msg);
    void OnRecv_SC_Channel_Disconnect(SC_Channel_Disconnect* msg);
    void OnRecv_SC_Club_System_Message(SC_Club_System_Message* msg);
    void OnRecv_SC_Change_ClubInfo(SC_Change_ClubInfo* msg);
    void OnRecv_C2C_Talk(C2C_Talk* msg);
    void OnRecv_SC_System_Message(SC_System_Message* msg, int32_t attachedInfoStartOffset);

    // ---- Fields, in the order of the data model (native tables in Native)
    int32_t m_nReconnectCount;
    brask::Ref<brask::Object> m_TcpClient;
    brask::Ref<NetStream> m_NetworkStream;
    brask::Ref<MessageList> m_ReSendMsgList;
    // The array of the last message sent, written again for the next of its size (not a script
    // field).
    brask::Ref<ByteArray> m_SendBytes;
    int32_t m_NormalChatOnF;
    int32_t m_ClubChatOnF;
    // The block list and the notices are native (Native::blockUsers, Native::notices).
    brask::Ref<LineList> m_UnShowedMsg;
    brask::Ref<System::Action> m_OnConnect;
    bool IsActivated;
    int64_t Channel;
    bool IsClubChannelOpen;
    bool IsStarted;
    // A connection procedure (probe, connect, waits) is under way: a second entry joins it.
    bool m_Connecting;

    struct Native;

private:
    Native& State();
    void MakeFields();
    void CloseConnection();
    // A failed write, the end of the stream or a reset: closed, counted, reconnect 0.1 s later.
    void ConnectionLost(NetMessage* unsent);
    void Report(bool responseChatmsg);
    void SendSwitch(uint8_t type, int32_t on);
    void ShowPopupLine(ChatMessage* cm);

    Native* m_Native;
    static inline int32_t s_MaxTimeout = 0;
    static inline int32_t s_RetryCnt = 0;
};
} // namespace game
