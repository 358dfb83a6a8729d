#pragma once
// A loopback game server with the social side of the world installed on an in-memory database and a
// clock the test moves, and raw clients that ask it one request at a time; what the tests read back
// of the database, and the replies as short lines.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/LoginMessages.gen.h" // CS_Login
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/WorldDatabase.h"

namespace socialworld
{
using servers::FrameBytes;

// 2027-01-04 10:00:00 UTC, a Monday morning: the clock the world starts at.
constexpr int64_t kMonday = 1799056800;

template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

// The records behind a list reply's fixed part, each made a word by `word`.
template <class Msg, class Rec, class F> std::string Words(const FrameBytes& frame, int64_t count, F word)
{
    const Msg* reply = Read<Msg>(frame);
    std::string words;
    game::ForEachTailRecord<Rec>(*reply, frame.data(), frame.size(), count,
                                 [&](const Rec& r) { words += (words.empty() ? "" : " ") + word(r); });
    return "[" + words + "]";
}

inline FrameBytes Bare(game::MSG_COMMAND command)
{
    return FrameBuilder(static_cast<uint16_t>(command)).Finish();
}

class Client
{
public:
    explicit Client(int port) : m_Raw(port)
    {
        rawgame::Frame key;
        m_Keyed = m_Raw.Connected() && m_Raw.Next(key) && key.id == rawgame::kScEncryption;
    }
    bool Keyed() const { return m_Keyed; }
    // Sends the request and reads `replies` frames back (fewer when the connection ends).
    std::vector<FrameBytes> Ask(const FrameBytes& request, size_t replies = 1)
    {
        m_Raw.Send(request);
        return Receive(replies);
    }

    // Reads `frames` frames the server sends unasked (fewer when the connection ends).
    std::vector<FrameBytes> Receive(size_t count)
    {
        std::vector<FrameBytes> frames;
        rawgame::Frame f;
        while (frames.size() < count && m_Raw.Next(f))
            frames.push_back(f.bytes);
        return frames;
    }

private:
    rawgame::RawClient m_Raw;
    bool m_Keyed = false;
};

class World
{
public:
    World()
    {
        StartGameCoreScripting();
        m_Server = std::make_unique<servers::LoopbackGameServer>(0);
        servers::ServeTheSocialWorld(*m_Server, [this] { return m_Now.load(); });
    }
    servers::LoopbackGameServer& Server() { return *m_Server; }
    servers::WorldDatabase& Db() { return m_Server->World(); }
    void Advance(int64_t seconds) { m_Now += seconds; }
    int64_t Now() const { return m_Now.load(); }
    std::unique_ptr<Client> Connect()
    {
        auto client = std::make_unique<Client>(m_Server->Port());
        EXPECT_TRUE(client->Keyed());
        return client;
    }
    // The rows the database gives for `sql` (one text column each), joined by " | ". (The database
    // is taken before its lock: the server's own lock comes first, as on its thread.)
    template <class... Args> std::string Rows(const char* sql, const Args&... args)
    {
        servers::WorldDatabase& db = Db();
        return db.Transact([&] {
            servers::Statement rows = db.Prepare(sql);
            rows.BindAll(args...);
            std::string text;
            while (rows.Step())
            {
                text += (text.empty() ? "" : " | ") + rows.Text(0);
            }
            return text;
        });
    }
    template <class... Args> void Run(const char* sql, const Args&... args)
    {
        servers::WorldDatabase& db = Db();
        db.Transact([&] { db.Prepare(sql).BindAll(args...).Run(); });
    }
    // Signs `client` in to `account` as a player's client does, by its CS_LOGIN: the account (made
    // bare when the world has no row of that id) takes a sign-in key of its own, which the login
    // carries. False when the login's eleven replies (SC_LOGIN, the stones, the seven others, the
    // card count behind the account's and the attendance day) do not come.
    bool SignIn(Client& client, int64_t account)
    {
        const std::string key = "user-" + std::to_string(account);
        Run("INSERT OR IGNORE INTO accounts (id) VALUES (?1)", account);
        Run("UPDATE accounts SET platform_user = ?2 WHERE id = ?1", account, key);
        game::CS_Login* login = game::CS_Login::New();
        login->szID.SetBytes(key);
        return client.Ask(servers::LoopbackGameServer::Frame(login), kLoginReplies).size() == kLoginReplies;
    }
    static constexpr size_t kLoginReplies = 11;

private:
    std::atomic<int64_t> m_Now{kMonday};
    std::unique_ptr<servers::LoopbackGameServer> m_Server;
};

// A step of a table: the request, the reply as its line (the lines of its frames, " | " between
// them, when it has `replies` of them), and (when not empty) what the database holds after, by a
// query of the test's.
struct Step
{
    const char* name;
    FrameBytes request;
    std::string reply;
    const char* query = nullptr;
    std::string rows = {};
    size_t replies = 1;
};

// Asks each step's request in turn: its replies, read by `describe` as the step's line, and the rows.
template <class Describe>
void WalkSteps(World& world, Client& client, const std::vector<Step>& steps, Describe describe)
{
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const std::vector<FrameBytes> frames = client.Ask(step.request, step.replies);
        ASSERT_EQ(frames.size(), step.replies);
        std::string lines;
        for (const FrameBytes& frame : frames)
            lines += (lines.empty() ? "" : " | ") + describe(frame);
        EXPECT_EQ(lines, step.reply);
        if (step.query != nullptr)
        {
            EXPECT_EQ(world.Rows(step.query), step.rows);
        }
    }
}
} // namespace socialworld
