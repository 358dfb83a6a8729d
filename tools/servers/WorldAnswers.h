#pragma once
// What the world's areas share in answering a request from the database: the request read without
// throwing (a short or broken body reads as none), an answer run inside one transaction whose
// DatabaseError becomes the area's server-error reply, and the account's money spent with one
// statement that checks it is there.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"

namespace servers::world
{
// The request as its message, or null when its body is too short for the message or cannot be read
// (a broken request is answered with the area's error, never read past its end).
template <class Msg> const Msg* Asked(const GameFrame& request)
{
    if (request.bytes.size() < static_cast<size_t>(Msg::kPackedSize))
        return nullptr;
    try
    {
        return game::CNetConverter::ByteArrayToObject<Msg>(request.bytes.data(), request.bytes.size(), 0);
    }
    catch (...)
    {
        return nullptr;
    }
}

// The reply frames of one message.
inline std::vector<FrameBytes> One(const game::NetMessage* message)
{
    return {LoopbackGameServer::Frame(message)};
}

// A reply whose one field that matters (a result or error code) is `value`, the rest zero.
template <class Msg, class Field, class Value> std::vector<FrameBytes> OneWith(Field Msg::*field, Value value)
{
    Msg* msg = Msg::New();
    msg->*field = static_cast<Field>(value);
    return One(msg);
}

// Work an answer leaves for after its transaction commits (the server's in-memory account: the cards
// the next login lists), run on the server's thread once the change is kept; dropped when it is not.
inline std::vector<std::function<void()>>& AfterCommitList()
{
    thread_local std::vector<std::function<void()>> work;
    return work;
}
inline void AfterCommit(std::function<void()> work)
{
    AfterCommitList().push_back(std::move(work));
}

using Answer = std::function<std::vector<FrameBytes>(WorldDatabase& db, const GameFrame& request, int64_t account)>;
using Failed = std::function<std::vector<FrameBytes>(const GameFrame& request)>;

// Makes an area's tables (CREATE TABLE IF NOT EXISTS ...): run before each answer, inside its
// transaction, so an answer finds its tables in whichever world the server holds by then.
using Ensure = void (*)(WorldDatabase& db);

// Answers `kind` with `answer`, run inside one transaction of the server's world (the one it holds
// when the request comes) for the connection's account and committed before the reply goes out. A
// failure of the database (locked, a full disk) rolls the change back and answers `failed` instead.
inline void Serve(LoopbackGameServer& server, game::MSG_COMMAND kind, Ensure ensure, Answer answer, Failed failed)
{
    server.Respond(static_cast<uint16_t>(kind),
                   [&server, ensure, answer = std::move(answer), failed = std::move(failed)](const GameFrame& request) {
                       const int64_t account = server.AccountOf(request.connection);
                       WorldDatabase& db = server.World();
                       AfterCommitList().clear();
                       try
                       {
                           std::vector<FrameBytes> frames = db.Transact([&] {
                               ensure(db);
                               return answer(db, request, account);
                           });
                           std::vector<std::function<void()>> work;
                           work.swap(AfterCommitList());
                           for (auto& w : work)
                               w();
                           return frames;
                       }
                       catch (const DatabaseError&)
                       {
                           AfterCommitList().clear();
                           return failed(request);
                       }
                   });
}

// The account's money the world's answers spend and pay out.
enum class Money
{
    Gold,
    Crystals,
    FriendPoints,
    DimensionStones,
};

// Takes `amount` of the account's money when it holds that much: false (nothing taken) otherwise.
inline bool Spend(WorldDatabase& db, int64_t account, Money money, int64_t amount)
{
    static constexpr const char* kSpend[] = {
        "UPDATE accounts SET gold = gold - ?2 WHERE id = ?1 AND gold >= ?2",
        "UPDATE accounts SET crystals = crystals - ?2 WHERE id = ?1 AND crystals >= ?2",
        "UPDATE accounts SET friend_points = friend_points - ?2 WHERE id = ?1 AND friend_points >= ?2",
        "UPDATE accounts SET dimension_stones = dimension_stones - ?2 WHERE id = ?1 AND dimension_stones >= ?2",
    };
    return db.Prepare(kSpend[static_cast<int>(money)]).BindAll(account, amount).Run() == 1;
}

inline void Pay(WorldDatabase& db, int64_t account, Money money, int64_t amount)
{
    static constexpr const char* kPay[] = {
        "UPDATE accounts SET gold = gold + ?2 WHERE id = ?1",
        "UPDATE accounts SET crystals = crystals + ?2 WHERE id = ?1",
        "UPDATE accounts SET friend_points = friend_points + ?2 WHERE id = ?1",
        "UPDATE accounts SET dimension_stones = dimension_stones + ?2 WHERE id = ?1",
    };
    db.Prepare(kPay[static_cast<int>(money)]).BindAll(account, amount).Run();
}

inline int64_t Held(WorldDatabase& db, int64_t account, Money money)
{
    static constexpr const char* kHeld[] = {
        "SELECT gold FROM accounts WHERE id = ?1",
        "SELECT crystals FROM accounts WHERE id = ?1",
        "SELECT friend_points FROM accounts WHERE id = ?1",
        "SELECT dimension_stones FROM accounts WHERE id = ?1",
    };
    Statement s = db.Prepare(kHeld[static_cast<int>(money)]);
    s.BindAll(account);
    return s.Step() ? s.Int(0) : 0;
}
} // namespace servers::world
