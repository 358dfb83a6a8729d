#pragma once
// What the social areas of the loopback world (mail, friends, clubs, boards, the lobby's box and notices)
// share when they answer a request:
//   - Asked<Msg>(request): the world's one reader of a request (tools/servers/WorldAnswers.h);
//   - Answered(db, change, failed): the change in one transaction, its reply frames; a database
//     failure (locked, a full disk) rolls it back and gives the `failed` frames instead;
//   - Put(field, text): a text into a fixed field, cut at a character's boundary when it is longer;
//   - WorldClock: the server's clock in seconds (the system's, or a test's own), DateText of it;
//   - SeedOnce(db, name, seed): something the world is made with, written once in its life.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/WireTypes.h" // FixedText
#include "tools/servers/WorldClock.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldAnswers.h" // Asked
#include "tools/servers/WorldDatabase.h"

namespace servers
{
inline uint16_t Id(game::MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

using world::Asked;

// A reply message with nothing but its fields set by `fill`.
template <class Msg, class Fill> FrameBytes Reply(Fill&& fill)
{
    Msg* reply = Msg::New();
    fill(*reply);
    return LoopbackGameServer::Frame(reply);
}

// A list reply of Msg (`count` the number of records) with its records behind the fixed part.
template <class Msg, class Rec> FrameBytes ListReply(const std::vector<Rec>& records)
{
    Msg* reply = Msg::New();
    reply->count = static_cast<int32_t>(records.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records);
}

// A frame with `text` behind its fixed part (the frame's size field grows by its bytes).
inline FrameBytes WithText(FrameBytes frame, std::string_view text)
{
    frame.insert(frame.end(), text.begin(), text.end());
    const uint32_t size = static_cast<uint32_t>(frame.size());
    for (int i = 0; i < 4; ++i)
        frame[2 + i] = static_cast<uint8_t>(size >> (8 * i));
    return frame;
}

template <class F> std::vector<FrameBytes> Answered(WorldDatabase& db, F&& change, std::vector<FrameBytes> failed)
{
    try
    {
        return db.Transact(change);
    }
    catch (const DatabaseError&)
    {
        return failed;
    }
}

// An answer's frames: one frame, or several.
inline std::vector<FrameBytes> FramesOf(FrameBytes frame)
{
    return {std::move(frame)};
}
inline std::vector<FrameBytes> FramesOf(std::vector<FrameBytes> frames)
{
    return frames;
}

// Installs the answer of a request read as Ask: `answer(ask, account)` (a frame, or its frames) runs
// inside one transaction; a broken request (null) and a failure of the database get `failed(ask)`.
template <class Ask, class F, class Failed>
void AnswerOn(LoopbackGameServer& server, WorldDatabase& db, game::MSG_COMMAND command, F answer, Failed failed)
{
    LoopbackGameServer* s = &server;
    WorldDatabase* d = &db;
    server.Respond(Id(command), [s, d, answer, failed](const GameFrame& request) {
        const Ask* ask = Asked<Ask>(request);
        if (ask == nullptr)
            return std::vector<FrameBytes>{failed(ask)};
        const int64_t account = s->AccountOf(request.connection);
        return Answered(*d, [&] { return FramesOf(answer(*ask, account)); }, {failed(ask)});
    });
}

// Installs the answer of a request without a body: `answer(account)` (its frames) runs inside one
// transaction; a failure of the database gets `failed`.
template <class F>
void AnswerBare(LoopbackGameServer& server, WorldDatabase& db, game::MSG_COMMAND command, F answer,
                std::vector<FrameBytes> failed)
{
    LoopbackGameServer* s = &server;
    WorldDatabase* d = &db;
    server.Respond(Id(command), [s, d, answer, failed](const GameFrame& request) {
        const int64_t account = s->AccountOf(request.connection);
        return Answered(
            *d, [&] { return answer(account); }, failed);
    });
}

// The bytes of `text` that fit `capacity`, ending on a whole UTF-8 character.
inline std::string_view Fitting(std::string_view text, size_t capacity)
{
    if (text.size() <= capacity)
        return text;
    size_t end = capacity;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

template <size_t N> void Put(game::FixedText<N>& field, std::string_view text)
{
    field.SetBytes(Fitting(text, N));
}

// A moment of the clock as the client reads dates ("2026-12-31 09:00:00", UTC).
std::string DateText(int64_t seconds);
constexpr int64_t kDaySeconds = 24 * 3600;

// Runs `seed` (inside the caller's transaction) unless the world ran the seed of `name` before.
void SeedOnce(WorldDatabase& db, const char* name, const std::function<void()>& seed);

// An account's nickname and level, as the other players see them (empty and 0 for none).
struct AccountFace
{
    bool exists = false;
    std::string nickname;
    int32_t level = 0;
};
AccountFace FaceOf(WorldDatabase& db, int64_t account);
} // namespace servers
