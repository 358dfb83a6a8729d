#pragma once
// NetworkManager: the game server client. A component singleton that lives across scenes and owns
// the one connection to the game server. Sections of the class:
//   - data model and lifecycle: fields, Start (wait indicator and the two failure boxes),
//     Initialize, Disconnect, the server entry table and the choice of host and port;
//   - sending (ReqSendMsg): every ordinary request goes out ping first and is held until its
//     ping is answered; a request whose command is still awaited is dropped (false: no answer
//     will come of it); without a connection (or after a failed write) it is kept for the re-send
//     after the re-login (true, as for one sent) and a reconnect follows 0.1 s later;
//   - receiving (RecvRoutine, ProcMsgs): one read per fixed update into the receive buffer (none
//     at a fixed update where the socket has had nothing new since it was found quiet),
//     deciphered in place frame by frame (the bytes behind SC_ENCRYPTION under the new key), split
//     into frames, each delivered to the registered receivers, then to this manager's own OnRecv_
//     handler, then completing the awaited replies; the end of the stream or a reset closes the
//     connection at once, as a failed write does;
//   - awaited replies: ResponseMsgInfo records, named waits (eWaitID), the re-send list and the
//     wait indicator;
//   - login and session replies (NetworkManagerReplies.cpp): the two login requests with the
//     "user/me" fetch, SetServerTime and the OnRecv_ handlers.
// The connection procedure (probe, bounded connect, retries, the wait for the session key) lives
// in NetworkManagerConnect.cpp. Everything runs on the main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"
#include "game/messages/AccountMessages.gen.h" // SC_Review
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/LoginRules.h" // ServerEventDate, LoginFill
#include "game/network/NetStream.h"
#include "game/network/ResponseMsgInfo.h"
#include "game/player/ServerLink.h" // eWaitID
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class WaitForFixedUpdate;
class Object;
} // namespace KestoEngine

namespace System
{
class IAsyncResult;
}
namespace System::Net::Sockets
{
class TcpClient;
}

namespace game
{
class CCheckNetResponse;
class FrameSplitter;
class MsgBoxNetworkRetry;
class MsgBoxYNBehaviour;
class MsgReceivers;
struct ReplyOutcomes;
enum class eFrameFault;
enum class eServer : int32_t;
// The replies of the player's state (NetworkManagerPlayerReplies.cpp).
class SC_AddChainMission;
class SC_AllBasicData;
class SC_AllNormalMatch;
class SC_AllTeamData;
class SC_Card;
class SC_CardList;
class SC_Card_Count;
class SC_ChainMissionList;
class SC_ChainMissionReward;
class SC_ChainMissionRewardFail;
class SC_ClearChainMission;
class SC_CollectionList;
class SC_CollectionReward;
class SC_CollectionReward_Fail;
class SC_DefaultCard;
class SC_Display;
class SC_Flag;
class SC_GC_Change_Value;
class SC_GC_Complete;
class SC_Item_Add;
class SC_Item_Count;
class SC_FriendAndRecommend;
class SC_Item_List;
class SC_Item_Option_Regrant;
class SC_Item_Option_Regrant_Commit;
class SC_Item_Remove;
class SC_Item_Update;
class SC_MainTeam;
class SC_MiniCollection;
class SC_MissionReward;
class SC_MissionRewardAll;
class SC_MissionRewardFail;
class SC_PrepareDailyEvent;
class SC_RequestSTSP;
class SC_SetNickName;
class SC_SponsorAdd;
class SC_SponsorChange;
class SC_SponsorChangeFail;
class SC_SponsorList;
class SC_SponsorMissionReward;
class SC_SponsorMissionRewardAll;
class SC_SponsorMissionRewardFail;
class SC_Tutorial;
class SC_Tutorial_Reset;
class SC_UpdateCardExp;
class SC_UpdateChainMission;
class SC_UpdateCost;
class SC_UpdateGP;
class SC_UpdateInvenCount;
class SC_UpdateManager;
class SC_UpdateMoney;
class SC_UpdateSTSP;
class SC_UpdateSponsorMission;
class SC_UpdateTeam;
class SC_UpdateUserExp;
class SC_UseSkill;
class SC_UseSkillFail;
class SC_UserLevelUp;
class SC_WallJungEk;
// The match, mode and shop replies (NetworkManagerModeReplies.cpp).
class SC_UpdateMatch;
class SC_MatchStart;
class SC_MatchStartFail;
class SC_MatchComplete;
class SC_SpecialMatch;
class SC_AllSpecialMatch;
class SC_AllStarList;
class SC_MyAllStar;
class SC_AllStarCreate;
class SC_AllStarMatchStart;
class SC_AllStarMatchStartFail;
class SC_AllStarMatchComplete;
class SC_UpdateBossMileage;
class SC_ColosseumInfo;
class SC_Colosseum_RemainCount;
class SC_ColosseumStart;
class SC_ColosseumComplete;
class SC_GalaxyInfo;
class SC_GalaxyInfoError;
class SC_GalaxyMatchStart;
class SC_GalaxyMatchComplete;
class SC_GalaxyMatchRewardInfo;
class SC_GalaxyLeagueComplete;
class SC_GalaxyLeagueReset;
class SC_GalaxyAwayReward;
class SC_GalaxyPromoteReward;
class SC_ArenaInfo;
class SC_ArenaTargetInfo;
class SC_ArenaMatchStart;
class SC_ArenaMatchComplete;
class SC_ArenaRefresh;
class SC_ArenaDummyLoad;
class SC_Box;
class SC_Gacha;
class SC_GachaFail;
class SC_Gacha_Page;
class SC_Gacha_Cooltime_Update;
class SC_UpdateGachaTicket;
class SC_UpdateGachaSavedPoint;
class SC_CashList;
class SC_DefaultPackage;
class SC_MatchPackage;
class SC_BuyGold;
class SC_ShopMatch;
class SC_ShopST;
class SC_ShopLP;
class SC_ShopExtendInven;
class SC_ShopExtendFriend;
class SC_QuietReward;
class SC_BuyVipStore;
class SC_VipStoreBuyable;
class SC_TransferReload;
class SC_TransferSlotPlus;
class SC_TransferBuy;
class SC_BuyEventScout;
class SC_Transfer_Hold;
class SC_UpdateGiftBox;
class SC_UseGiftBox;
// The club, friend-point, memo and Globe replies and the card growth replies, which their
// libraries handle (the generated methods below).
class SC_Club_Mem_ClubInfo;
class SC_MemoUpdate;
class SC_UpdateBuddyPoint;
class SC_UpdateGlobe;
class SC_Enchant;
class SC_EnchantFail;
class SC_SellCard;
class SC_Evolution;
class SC_EvolutionFail;
class SC_UpdatePassive;
class SC_SkillUse_ItemGacha;
class SC_SpecialEnchant;
class SC_CharacterChain;
class SC_CharacterChainList;
class SC_AllEquipedSkinData;
class SC_OpenSkin;
class SC_SkinInfo;
class SC_BuySkin;
class SC_EquipSkin;
class SC_RecallInfo;
class SC_RecallUpdate;
// The social, stone-result, buff and affection replies, which their libraries handle (the
// generated methods below).
class SC_Friend;
class SC_FriendRequest;
class SC_FriendResponse;
class SC_FriendDelete;
class SC_FriendRequestCount;
class SC_UpdateFriendCount;
class SC_MailWrite;
class SC_MailCount;
class SC_Profile;
class SC_Profile_Fail;
class SC_Profile_LeaderBoard;
class SC_Club_Recommend_List;
class SC_Club_Join_List;
class SC_Club_Search_List;
class SC_Club_Join;
class SC_Club_Join_Cancel;
class SC_Club_Mem_CheckIn;
class SC_System_Channel_Message;
class SC_Item_Enchant;
class SC_Item_Sell;
class SC_Item_Evol;
class SC_Item_Equip;
class SC_Item_Combine;
class SC_Buff;
class SC_BuffList;
class SC_LoveList;
class SC_LoveEvent;
class SC_LoveResult;
class SC_RegisterSupport;
class SC_GuestExistData;
class SC_GuestBind;
using ByteArray = brask::Array<uint8_t>;

enum class eLoginMode : int32_t
{
    NONE = 0,   // connect and ping only
    DUMMY = 1,  // re-login of a formally logged-in session
    FORMAL = 2, // full login
};

class NetworkManager : public SingletonBehaviour<NetworkManager>
{
    BRASK_CLASS(NetworkManager, SingletonBehaviour<NetworkManager>)
public:
    using MessageList = System::Collections::Generic::List<brask::Ref<NetMessage>>;
    using PingHoldMap = System::Collections::Generic::Dictionary<int64_t, brask::Ref<NetMessage>>;
    using ServiceIpMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::String>>;

    static constexpr int32_t c_nReqMainPageMsgsCoolTm = 60;
    static constexpr int32_t c_nPort = 16230;
    static constexpr int32_t c_nPort_review = 16231;
    static constexpr int32_t kUserIDSize = 40;
    // Seconds between a failed send and the reconnect it schedules.
    static constexpr float kReconnectDelay = 0.1f;

    // The instance (made on first use).
    static NetworkManager* get_Instance() { return SingletonBehaviour<NetworkManager>::get_Instance(); }
    // Tests: destroys the instance and forgets the process-wide values.
    static void ResetForTests();
    // Whether a reply of the game server (or its connection, or its session key) or of the chat
    // server is awaited; `streams` (may be null) gets the awaited connections' streams.
    static bool AwaitsServers(std::vector<NetStream*>* streams);

    // ---- Lifecycle
    void Awake();
    void OnDestroy();
    // Creates the wait indicator and the two failure boxes once.
    void Start();
    // Resets the session: not logged in, disconnected without keeping held requests, receivers
    // forgotten.
    void Initialize();
    // Closes the connection. With bKeepWaitingMsgs the requests held behind pings move to the
    // re-send list; otherwise the re-send list is emptied.
    void Disconnect(bool bKeepWaitingMsgs);
    void OnApplicationPause(bool bPause);

    // ---- Server entries
    eServer GetServer();
    // The host of the entry in use; null for an entry outside the table.
    brask::String* GetHost();
    int32_t GetPort();
    brask::String* Country();

    // ---- Connection entry points (the procedure itself: NetworkManagerConnect.cpp)
    void InitByName(brask::String* strNickName);
    void Reconnect();
    // The login a reconnect sends: the silent re-login once a formal login succeeded, else the
    // formal one.
    eLoginMode ReconnectLoginMode() const { return IsFormalLogined ? eLoginMode::DUMMY : eLoginMode::FORMAL; }
    void ReconnectWithoutLogin();
    // retryPopcount < 0: the app-info file's RetryCnt.
    void CreateTcpClientAndLogin(eLoginMode loginMode, int32_t retryPopcount, bool bResetRetryCnt);
    // The reachability probe of the content server's app-info address; on success the connect.
    brask::Enumerator CheckWWWConnection(eLoginMode loginMode, int32_t retryPopcount);
    brask::Enumerator ReShowExceptionWWWMsgBox(eLoginMode loginMode, int32_t retryPopcount);
    // Connects to the entry in use, then starts receiving and waiting for the session key.
    void CreateTcpClientConnection(eLoginMode loginMode, int32_t retryPopcount);
    // One bounded, blocking connect attempt (at least kMinConnectPolls one-second polls); the
    // connected client or null.
    System::Net::Sockets::TcpClient* CreateTcpClient(brask::String* host, int32_t port, int32_t timeout);
    // Completion of an attempt, on the attempt's worker thread: touches only its client.
    static void CreateTcpClientCallback(System::IAsyncResult* asyncResult);
    // The stream a connected client is read and written through (the chat connection's too).
    static NetStream* SocketStream(System::Net::Sockets::TcpClient* client);
    brask::Enumerator ShowExceptionMsgBox(eLoginMode loginMode, int32_t retryPopcount);
    // Waits for the session key, then logs in by mode; gives up after kWaitCryptSeconds on the
    // shell's clock as a failed connect does.
    brask::Enumerator WaitCrypt(eLoginMode loginMode);
    static constexpr int32_t kMinConnectPolls = 3;
    static constexpr float kRetryDelay = 1.0f;
    static constexpr double kWaitCryptSeconds = 10.0;
    bool IsConnected() { return m_TcpClient != nullptr && m_NetworkStream != nullptr; }

    // ---- Sending and receiving
    bool ReqSendMsg(NetMessage* msg, bool bDirect);
    // Started by name at connect, stopped by name at Disconnect: one read per fixed update, left
    // out while the connection's stream knows nothing new can be read (RestWhileQuiet).
    brask::Enumerator RecvRoutine();
    // One step of RecvRoutine; false when there is no connection (the routine ends).
    bool RecvStep();
    // Gives a receive routine's fixed-step wait the stream's rest test (NetStream::QuietTest), or
    // none when the stream cannot tell: the routine is then stepped at every fixed step.
    static void RestWhileQuiet(KestoEngine::WaitForFixedUpdate* step, NetStream* stream);
    // Splits and delivers RecvBuf()[0, totalRecvSize); keeps an incomplete tail at the front.
    void ProcMsgs(int32_t totalRecvSize);
    static const MessageType* GetMsgType(MSG_COMMAND command);
    ByteArray* RecvBuf();
    int32_t CurRecvBufOffset();

    // ---- Receivers
    void RegMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    void DeregMsgReceiver(MSG_COMMAND msgCmd, KestoEngine::Object* receiver);
    MsgReceivers& Receivers();

    // ---- Awaited replies and the wait indicator
    void UpdateWaitResponseMsgList(MSG_COMMAND recvMsgCmd);
    void RemoveWaitResponse(MSG_COMMAND sendMsgCmd);
    bool HasWaitResponse(MSG_COMMAND sendMsgCmd);
    bool HasOnlySpecificWaitResponse(MSG_COMMAND sendMsgCmd);
    void ClearWaitResponseMsgList(bool bIncludeOtherWaitIDs);
    int32_t GetWaitResponseMsgListCount();
    int32_t GetWaitIDListCount();
    int32_t GetReSendMsgListCount();
    // Keeps `msg` for the re-send after the re-login (once): false for a request never re-sent.
    bool AddWaitLoginMsgs(NetMessage* msg);
    brask::Enumerator ReSendMsgCoroutine();
    void TurnOnWaitUI(bool flag, eWaitID waitID);
    bool IsTurnOnWaitUI(eWaitID waitID);
    // Requests awaited, oldest first.
    const std::list<ResponseMsgInfo>& WaitResponseMsgList();

    // ---- Login and session (NetworkManagerReplies.cpp)
    void ReqLogin();
    void ReqDummyLogin();
    void UserMeCallback(brask::String* strJSON);
    void SetServerTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second);
    void SetServerClock(System::DateTime server);
    // The action of the failed-login box: a fresh connection and a new normal login.
    void RetryFormalLogin();
    void OnRecv_SC_Login(SC_Login* msg);
    void OnRecv_SC_DummyLogin(SC_DummyLogin* msg);
    void OnRecv_SC_Encryption(SC_Encryption* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_Ping(SC_Ping* msg);
    void OnRecv_SC_Disconnect(SC_Disconnect* msg);

    // ---- What a reply asks of the connection (NetworkManagerPlayerReplies.cpp): its boxes, its
    // follow-up requests and its screen calls.
    void CarryOut(const ReplyOutcomes& out);
    // Waits one frame, then sends CS_TeamAbility with the ratings of the held line-ups.
    brask::Enumerator SendTeamAbility();
    // Asks for the manager slots (CS_ManagerInfo).
    void ReqManagerInfo();
    static void RegisterPlayerReplyHandlers(brask::ClassBuilder<NetworkManager>& c);
    // ---- The replies their libraries handle (the player's state and modes, the match record's, the
    // shop's, the stones', the social messages', the login's, the platform game service's): each
    // method one lookup in the reply table, written by the codec generator
    // (NetworkManagerLibraryReplies.cpp).
#include "game/messages/NetworkManagerLibraryReplies.gen.h"

    // ---- The main page's timed requests, the screens' small requests and the arena's dummy load
    // (NetworkManagerModeReplies.cpp).
    static void RegisterModeReplyHandlers(brask::ClassBuilder<NetworkManager>& c);
    // The main page's refresh requests are spaced by c_nReqMainPageMsgsCoolTm seconds: whether they
    // may go out now; the cool time's start; its end at a completed reply (none: the account
    // data) other than the main page's own replies and the ping.
    bool IsTmReqMainPageMsgs();
    void ResetTmReqMainPageMsgs();
    void ClearTmReqMainPageMsgs(std::optional<MSG_COMMAND> recvMsgCmd);
    // CS_RequestBossMileage when the argument (no value: the cool time is over) allows it.
    void ReqBossPoint(std::optional<bool> bCompleteCoolTm);
    void ReqRefreshSpecialMatch();
    void ReqAllStarList();
    void ReqVipStoreBuyable();
    // Back from the formation view to the league screen, then the league state again.
    void BackPVPLeagueScene();
    // The lobby's premium currency page: the yes of a shop reply's shortage box. Each reply keeps
    // one such action, made at its first use (null: more replies than kept actions).
    void GoToBuyCashPage();
    System::Action* BuyCashPageAction(uint16_t reply);
    void OnRecv_SC_ArenaDummyLoad(SC_ArenaDummyLoad* msg);

    MsgBoxYNBehaviour* get_ExceptionMsgBox()
    {
        return m_ExceptionMsgBox;
    }
    MsgBoxNetworkRetry* get_RetryMsgBox()
    {
        return m_RetryMsgBox;
    }
    KestoEngine::GameObject* get_WaitUIObj()
    {
        return m_WaitUIObj;
    }
    bool get_IsStarted() const
    {
        return IsStarted;
    }
    bool get_IsFormalLogined() const
    {
        return IsFormalLogined;
    }
    void set_IsFormalLogined(bool value)
    {
        IsFormalLogined = value;
    }
    bool get_IsActivated() const
    {
        return IsActivated;
    }
    void set_IsActivated(bool value)
    {
        IsActivated = value;
    }
    System::DateTime get_ServerTime() const
    {
        return m_ServerTime;
    }
    System::TimeSpan get_ServerTimeSpan() const
    {
        return m_ServerTimeSpan;
    }
    static int32_t get_MaxTimeout()
    {
        return s_MaxTimeout;
    }
    static void set_MaxTimeout(int32_t value)
    {
        s_MaxTimeout = value;
    }
    static int32_t get_RetryCnt()
    {
        return s_RetryCnt;
    }
    static void set_RetryCnt(int32_t value)
    {
        s_RetryCnt = value;
    }

    // ---- Fields, in the order of the data model
    brask::Ref<ServiceIpMap> m_ServiceIps;
    // The next allowed main-page refresh, while m_HasNextTmReqMainPageMsgs.
    System::DateTime m_NextTmReqMainPageMsgs{};
    bool m_HasNextTmReqMainPageMsgs = false;
    int32_t m_nReconnectCount;
    brask::Ref<ByteArray> m_UserID;
    // The account platform's "user/me" record as JSON text; null until a fetch succeeded.
    brask::Ref<brask::String> m_jsonMyInfo;
    // The connection: both set while connected. The client stays opaque here; the procedure in
    // NetworkManagerConnect.cpp makes and closes it.
    brask::Ref<brask::Object> m_TcpClient;
    brask::Ref<NetStream> m_NetworkStream;
    // WaitCrypt runs: the connection is open and its session key not yet come.
    bool m_AwaitingKey;
    brask::Ref<PingHoldMap> m_WaitPingMsgs;
    brask::Ref<MessageList> m_WaitLoginMsgs;
    brask::Ref<MsgBoxYNBehaviour> m_ExceptionMsgBox;
    brask::Ref<MsgBoxNetworkRetry> m_RetryMsgBox;
    brask::Ref<KestoEngine::GameObject> m_WaitUIObj;
    bool IsActivated;
    System::DateTime m_ServerTime;
    System::TimeSpan m_ServerTimeSpan;
    bool IsStarted;
    bool IsFormalLogined;
    // The kept yes actions of the shop replies' shortage boxes, by reply id.
    std::array<std::pair<uint16_t, brask::Ref<System::Action>>, 3> m_BuyCashPageActions{};

    // Receiver tables, the receive buffer with its splitter, the awaited records and the named
    // waits: native, owned per instance.
    struct Native;

private:
    Native& State();
    void ShowWaitUI(bool shown);
    void RecomputeWaitUI();
    void MakeFields();
    // Closes the stream and the client; the procedure's half of Disconnect.
    void CloseConnection();
    void ScheduleReconnect();
    // The server closed or reset the connection: closed keeping the held requests, and the
    // reconnect a failed write schedules.
    void ConnectionLost(const std::string& why);
    // Ends the session with the network error box when one of the frames a pass could not read
    // (their commands, in wire order) is a reply an awaited request waits for.
    void EndSessionOnUnreadableReply(const std::vector<uint16_t>& unreadable);
    // One pass of the splitter: `split` runs it with the handler that delivers each frame; a
    // malformed frame opens the quit box.
    void Deliver(const std::function<eFrameFault(const std::function<void(NetMessage*, int32_t)>&)>& split);
    // A failed connect or key wait: closed keeping held requests, counted, retried or boxed.
    void ConnectFailed(eLoginMode loginMode, int32_t retryPopcount);
    // Drops the kept start of an incomplete frame (at every connect).
    void ResetReceiveBuffer();
    // A member without a profile fetches it first (and the login waits for UserMeCallback).
    bool FetchProfileFirst();
    LoginFill MakeLoginFill();

    Native* m_Native;

    static inline int32_t s_MaxTimeout = 0;
    static inline int32_t s_RetryCnt = 0;
};
} // namespace game
BRASK_ENUM(game::eLoginMode)
BRASK_ENUM(game::eWaitID)
