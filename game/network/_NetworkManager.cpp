/*
 * Talks to a server over one raw socket and copies the replies into PlayerState. ConnectToServer
 * starts a receive, and ProcRecvComplete copies the bytes out, picks a handler by the leading
 * message id and starts the next receive. The completion callbacks do not touch player data
 * themselves: they queue work under a mutex, and RunQueued carries it out on the thread that calls
 * it. Replies therefore have no effect until RunQueued is called. Ctor has to run before
 * connecting, since it allocates the receive buffer.
 */
#include "game/network/_NetworkManager.h"

#include <ifaddrs.h>
#include <netpacket/packet.h>

#include <cstdio>
#include <exception>
#include <mutex>

#include "game/core/AppSettings.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/TailRecords.h"
#include "game/player/TeamFormation.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/Sockets.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// Created on first use, which C++ makes thread-safe for a local static. Queue and RunQueued take
// this lock around their access to the list below.
std::mutex& QueueMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Allocated once and never deleted, so the list is not destroyed during program exit. Hold
// QueueMutex while using the returned reference.
std::vector<std::function<void()>>& Queued()
{
    static auto* queued = new std::vector<std::function<void()>>();
    return *queued;
}

// Finds the method by its text name and an argument count of 1. The name must match one given in
// Register, so renaming a completion method means changing it in both places.
System::AsyncCallback* Callback(_NetworkManager* self, const char* method)
{
    return static_cast<System::AsyncCallback*>(System::MulticastDelegate::Create(
        System::AsyncCallback::StaticClass(), self, brask_class_get_method_from_name(self->GetClass(), method, 1)));
}

// A reply of type Msg at the start of the received bytes, or null (logged) when they do not hold
// its fixed part.
template <class Msg> Msg* ReadReply(const uint8_t* bytes, size_t count)
{
    // The length is tested before the conversion, so callers get either a message with its full
    // fixed part or null, and must test for null.
    if (count < static_cast<size_t>(Msg::kPackedSize))
    {
        Log("The reply is shorter than its fixed part");
        return nullptr;
    }
    return CNetConverter::ByteArrayToObject<Msg>(bytes, count, 0);
}

// The records behind Msg's fixed part, only those wholly inside the received bytes.
template <class Rec, class Msg, class F>
void EachRecord(const Msg& msg, const uint8_t* bytes, size_t count, int64_t n, F&& f)
{
    ForEachTailRecord<Rec>(msg, bytes, count, n, std::forward<F>(f));
}
} // namespace

std::string _NetworkManager::c_strIP()
{
    return AppTextSetting("RawServerIP", "127.0.0.1");
}

// The user id array made here is only a first one; Initialize replaces it with an array of exactly
// the text's length.
void _NetworkManager::Ctor()
{
    m_RecvBuf = ByteArray::New(kRecvBufSize);
    m_UserID = ByteArray::New(kUserIDSize);
}

// Builds the user id from the hardware address of the first network interface that has a nonzero
// one, written as upper-case hex without separators. Bytes 02, 0A and FF become "020AFF", so a
// six-byte address gives twelve characters. If no interface qualifies, m_UserID ends up with
// length zero.
void _NetworkManager::Initialize()
{
    std::string text;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0)
    {
        for (ifaddrs* at = list; at != nullptr && text.empty(); at = at->ifa_next)
        {
            // getifaddrs may list an interface without an address, so the null test must precede
            // the family test. Only AF_PACKET entries carry a sockaddr_ll.
            if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_PACKET)
                continue;
            const auto* link = reinterpret_cast<const sockaddr_ll*>(at->ifa_addr);
            // Starts true, so an entry with address length 0 is skipped just like one whose bytes
            // are all zero, as the loopback interface has.
            bool zero = true;
            for (int i = 0; i < link->sll_halen; ++i)
                zero = zero && link->sll_addr[i] == 0;
            if (zero)
                continue;
            for (int i = 0; i < link->sll_halen; ++i)
            {
                // Two hex digits and the terminating zero.
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", link->sll_addr[i]);
                text += hex;
            }
        }
        freeifaddrs(list);
    }
    m_UserID = ByteArray::New(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        m_UserID->Data()[i] = static_cast<uint8_t>(text[i]);
}

void _NetworkManager::ConnectToServer()
{
    // A socket already held makes the call do nothing, so a second call does not start a second
    // receive on the shared buffer.
    if (m_Sock != nullptr)
        return;
    try
    {
        m_Sock = System::Net::Sockets::Socket::New();
        m_Sock->Connect(brask::String::New(c_strIP()), c_nPort);
        if (!m_Sock->get_Connected())
        {
            Log("Connect Failed");
            return;
        }
        Log("Connect Success");
        BeginReceive();
    }
    catch (const std::exception& e)
    {
        Log(e.what());
    }
}

void _NetworkManager::BeginReceive()
{
    // Only one receive may be pending, because each one writes to the start of m_RecvBuf.
    m_Sock->BeginReceive(m_RecvBuf, 0, kRecvBufSize, Callback(this, "ProcRecvComplete"), nullptr);
}

void _NetworkManager::ReqClientToServer(NetMessage* Msg)
{
    // A null message, or a call before ConnectToServer has made a socket, is ignored without a log
    // line.
    if (Msg == nullptr || m_Sock == nullptr)
        return;
    try
    {
        // The send is asynchronous, so the bytes are held in a field instead of a local that ends
        // with this call.
        m_SendBuf = CNetConverter::ObjectToByteArray(Msg);
        m_Sock->BeginSend(m_SendBuf, 0, static_cast<int32_t>(m_SendBuf->Length()), Callback(this, "ProcSendComplete"),
                          nullptr);
    }
    catch (const std::exception& e)
    {
        Log(e.what());
    }
}

void _NetworkManager::ProcSendComplete(System::IAsyncResult* ar)
{
    if (m_Sock == nullptr)
        return;
    try
    {
        const int32_t sent = m_Sock->EndSend(ar);
        // The byte count is captured by value, since the log line is written later, when RunQueued
        // runs.
        Queue([sent] { Log(sent == 0 ? std::string("Send Failed") : "Send bytes size : " + std::to_string(sent)); });
    }
    catch (const std::exception& e)
    {
        // The text is copied because the exception object is gone by the time the queued step
        // runs.
        const std::string what = e.what();
        Queue([what] { Log(what); });
    }
}

void _NetworkManager::ProcRecvComplete(System::IAsyncResult* ar)
{
    if (m_Sock == nullptr)
    {
        Queue([] { Log("m_Sock is null"); });
        return;
    }
    try
    {
        const int32_t n = m_Sock->EndReceive(ar);
        // Zero bytes means the other side closed the connection. Returning here without
        // BeginReceive ends the receive loop.
        if (n <= 0)
        {
            Queue([] { Log("Receive Failed"); });
            return;
        }
        // The reply is copied out before the next receive reuses the buffer.
        std::vector<uint8_t> reply(m_RecvBuf->Data(), m_RecvBuf->Data() + n);
        // The id is little-endian: bytes 0x34, 0x12 give 0x1234. Fewer than two bytes give 0
        // instead of reading past the end.
        const uint16_t id = reply.size() >= 2 ? static_cast<uint16_t>(reply[0] | reply[1] << 8) : 0;
        void (*handler)(const uint8_t*, size_t) = nullptr;
        switch (static_cast<MSG_COMMAND>(id))
        {
            case MSG_COMMAND::SC_LOGIN: handler = &ResponseLogin; break;
            case MSG_COMMAND::SC_ALL_BASIC_DATA: handler = &ResponseAllBasicData; break;
            case MSG_COMMAND::SC_ALL_TEAM_DATA: handler = &ResponseAllTeamData; break;
            case MSG_COMMAND::SC_FLAG: handler = &ResponseFlag; break;
            default: break;
        }
        // The closure owns the reply bytes, so the handler can read them after m_RecvBuf has been
        // overwritten. An id without a handler is dropped, and receiving goes on.
        if (handler != nullptr)
            Queue([handler, reply = std::move(reply)] { handler(reply.data(), reply.size()); });
        BeginReceive();
    }
    catch (const std::exception& e)
    {
        const std::string what = e.what();
        Queue([what] { Log(what); });
    }
}

void _NetworkManager::ResponseLogin(const uint8_t* RecvBuf, size_t count)
{
    SC_Login* msg = ReadReply<SC_Login>(RecvBuf, count);
    if (msg != nullptr)
        Log(msg->result == 1 ? "Login Success" : "Login Failed");
}

void _NetworkManager::ResponseAllBasicData(const uint8_t* RecvBuf, size_t count)
{
    SC_AllBasicData* msg = ReadReply<SC_AllBasicData>(RecvBuf, count);
    if (msg == nullptr)
        return;
    PlayerState& P = PlayerState::Instance();
    PlayerAsset& asset = P.assets.AssetInfo();
    const Account& account = msg->accountInfo;
    asset.AccountID = std::string(account.strAccountId.View());
    asset.NickName = std::string(account.strNickName.View());
    asset.Stamina = account.iStamina;
    asset.MaxStamina = account.iMaxStamina;
    asset.Vorn = account.iVorn;
    asset.MaxVorn = account.iMaxVorn;
    asset.Gold = account.iGold;
    asset.HomeLv = account.iHomeLv;
    asset.Cash = account.iStone;
    // Skill level and limit break are one apart: level 3 is stored as 2. Level 0 is kept at 0,
    // because 0 - 1 cast to uint16_t would become 65535.
    EachRecord<BasicCard>(*msg, RecvBuf, count, msg->card_count, [&](const BasicCard& card) {
        const uint16_t limitBreak = card.iSkillLv > 0 ? static_cast<uint16_t>(card.iSkillLv - 1) : 0;
        P.inventory.AddCard(InvenCard::New(card.iHandle, card.iId, card.iLv, card.iExp, limitBreak, card.iPOWplusCnt,
                                           card.iTECplusCnt, card.iPHYplusCnt, card.iSPDplusCnt, card.iFavorite,
                                           nullptr, nullptr, 0, 0, 0, false));
    });
}

void _NetworkManager::ResponseAllTeamData(const uint8_t* RecvBuf, size_t count)
{
    SC_AllTeamData* msg = ReadReply<SC_AllTeamData>(RecvBuf, count);
    if (msg == nullptr)
        return;
    TeamFormationManager& teams = PlayerState::Instance().teams;
    // The ten card handles are laid out by position: 0 to 2 forwards, 3 to 5 midfielders, 6 to 8
    // defenders, 9 the goalkeeper. The team is filled in completely before SetFormation hands it
    // over.
    EachRecord<Team>(*msg, RecvBuf, count, msg->TeamCount, [&](const Team& record) {
        std::shared_ptr<TeamFormation> team = TeamFormation::New();
        team->set_TeamIdx(record.iTeamId);
        team->set_AceFormationIdx(record.iAceIndex);
        team->set_FwHandleList({record.iCardHandle[0], record.iCardHandle[1], record.iCardHandle[2]});
        team->set_MfHandleList({record.iCardHandle[3], record.iCardHandle[4], record.iCardHandle[5]});
        team->set_DfHandleList({record.iCardHandle[6], record.iCardHandle[7], record.iCardHandle[8]});
        team->set_GkHandle(record.iCardHandle[9]);
        teams.SetFormation(team);
    });
}

void _NetworkManager::ResponseFlag(const uint8_t* RecvBuf, size_t count)
{
    // Only the length check has an effect here: a short reply is logged, and the message itself is
    // not used.
    ReadReply<SC_Flag>(RecvBuf, count);
}

void _NetworkManager::Queue(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queued().push_back(std::move(work));
}

// The list is swapped out under the lock and run after releasing it. A step may therefore call
// Queue without deadlocking on the non-recursive mutex; what it adds waits for the next call.
// Returns the number of steps run, 0 when nothing was queued.
int32_t _NetworkManager::RunQueued()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        work.swap(Queued());
    }
    for (auto& step : work)
        step();
    return static_cast<int32_t>(work.size());
}

// ProcSendComplete and ProcRecvComplete must stay registered under these names, because Callback
// looks them up by text.
void _NetworkManager::Register(brask::ClassBuilder<_NetworkManager>& c)
{
    c.Name("", "_NetworkManager")
        .Field("m_Sock", &_NetworkManager::m_Sock)
        .Field("m_SendBuf", &_NetworkManager::m_SendBuf)
        .Field("m_RecvBuf", &_NetworkManager::m_RecvBuf)
        .Field("m_UserID", &_NetworkManager::m_UserID)
        .Method("Initialize", &_NetworkManager::Initialize)
        .Method("ConnectToServer", &_NetworkManager::ConnectToServer)
        .Method("ProcSendComplete", &_NetworkManager::ProcSendComplete)
        .Method("ProcRecvComplete", &_NetworkManager::ProcRecvComplete);
}
} // namespace game
