// The receive side of the game connection: frames split from reads of any length, the kept
// incomplete tail, skipped and malformed frames, and deciphering in place before the split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/core/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;

namespace
{
constexpr uint16_t kScPing = 50002;
constexpr uint16_t kUnknown = 60000;

std::vector<uint8_t> Ping(int64_t timestamp)
{
    return FrameBuilder(kScPing).I64(timestamp).Finish();
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> frames)
{
    std::vector<uint8_t> out;
    for (const auto& f : frames)
        out.insert(out.end(), f.begin(), f.end());
    return out;
}

// What reached the handler: the command, its frame start and, for pings, the timestamp.
struct Seen
{
    int command;
    int32_t start;
    int64_t timestamp;
    bool operator==(const Seen&) const = default;
};

class FrameSplitterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }

    // Delivers `bytes` in reads of the given lengths (plain, no cipher); the last fault.
    eFrameFault Deliver(const std::vector<uint8_t>& bytes, const std::vector<size_t>& reads)
    {
        size_t at = 0;
        eFrameFault fault = eFrameFault::None;
        for (size_t length : reads)
        {
            std::copy_n(bytes.begin() + static_cast<long>(at), length, splitter.ReadTarget());
            fault = splitter.ProcMsgs(splitter.CurRecvBufOffset() + static_cast<int32_t>(length), Record());
            at += length;
        }
        return fault;
    }
    FrameSplitter::FrameHandler Record()
    {
        return [this](NetMessage* m, int32_t start) {
            const int64_t ts = m->msgBase.msg == MSG_COMMAND::SC_PING ? static_cast<SC_Ping*>(m)->timestamp : 0;
            seen.push_back({static_cast<int>(m->msgBase.msg), start, ts});
        };
    }

    FrameSplitter splitter;
    std::vector<Seen> seen;
};

TEST_F(FrameSplitterTest, FramesComeOutWhateverTheReadsLook)
{
    const std::vector<uint8_t> stream = Join({Ping(1), Ping(2), Ping(3)}); // 3 × 14 bytes
    struct Case
    {
        const char* name;
        std::vector<size_t> reads;
        int32_t keptAfterFirstRead;
    };
    const Case cases[] = {
        {"all in one read", {42}, 0},
        {"two frames, then one", {28, 14}, 0},
        {"a frame split across reads", {20, 22}, 6},
        {"a read ending inside a header", {17, 25}, 3},
        {"one byte per read", std::vector<size_t>(42, 1), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        splitter.Reset();
        seen.clear();
        Deliver(stream, {c.reads.front()});
        EXPECT_EQ(splitter.CurRecvBufOffset(), c.keptAfterFirstRead);
        Deliver(std::vector<uint8_t>(stream.begin() + static_cast<long>(c.reads.front()), stream.end()),
                std::vector<size_t>(c.reads.begin() + 1, c.reads.end()));
        EXPECT_EQ(seen.size(), 3u);
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].timestamp, static_cast<int64_t>(i + 1));
        EXPECT_EQ(splitter.CurRecvBufOffset(), 0);
    }
}

TEST_F(FrameSplitterTest, HandlersSeeWhereTheirFrameLies)
{
    // An unknown command of size 10 between two known frames is stepped over.
    const std::vector<uint8_t> unknown = FrameBuilder(kUnknown).Zeros(4).Finish();
    EXPECT_EQ(Deliver(Join({Ping(7), unknown, Ping(8)}), {38}), eFrameFault::None);
    const std::vector<Seen> expected = {{kScPing, 0, 7}, {kScPing, 24, 8}};
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameSplitterTest, MalformedFramesEndThePassAndDropTheBytes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bad;
        eFrameFault fault;
    };
    const Case cases[] = {
        {"unknown command, size 0", FrameBuilder(kUnknown).Zeros(8).Finish(0), eFrameFault::UnknownEmpty},
        {"known command, size 0", FrameBuilder(kScPing).Zeros(8).Finish(0), eFrameFault::BadSize},
        {"size 5", FrameBuilder(kUnknown).Zeros(8).Finish(5), eFrameFault::BadSize},
        {"negative size", FrameBuilder(kScPing).Zeros(8).Finish(0xFFFFFFF2), eFrameFault::BadSize}, // -14
        {"size above the buffer", FrameBuilder(kUnknown).Zeros(8).Finish(65537), eFrameFault::BadSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        splitter.Reset();
        seen.clear();
        const std::vector<uint8_t> stream = Join({Ping(1), c.bad, Ping(2)});
        EXPECT_EQ(Deliver(stream, {stream.size()}), c.fault);
        EXPECT_EQ(seen.size(), 1u); // the frame before it only
        EXPECT_EQ(splitter.CurRecvBufOffset(), 0);
    }
}

TEST_F(FrameSplitterTest, AKnownFrameShorterThanItsLayoutIsSkipped)
{
    LogCapture log;
    // SC_Ping's layout is 14 bytes; this one says 10 and the next frame follows at once.
    const std::vector<uint8_t> shortPing = FrameBuilder(kScPing).Zeros(4).Finish();
    EXPECT_EQ(Deliver(Join({shortPing, Ping(5)}), {24}), eFrameFault::None);
    const std::vector<Seen> expected = {{kScPing, 10, 5}};
    EXPECT_EQ(seen, expected);
    // The pass names what it stepped over, and the next pass starts afresh.
    EXPECT_EQ(splitter.UnreadableFrames(), std::vector<uint16_t>{kScPing});
    EXPECT_EQ(Deliver(Ping(6), {14}), eFrameFault::None);
    EXPECT_TRUE(splitter.UnreadableFrames().empty());
}

TEST_F(FrameSplitterTest, ReadsAreDecipheredBeforeTheSplit)
{
    const std::vector<uint8_t> plain = Join({Ping(11), Ping(12), Ping(13)});
    for (size_t readLength : {size_t{1}, size_t{10}, plain.size()})
    {
        SCOPED_TRACE("reads of " + std::to_string(readLength));
        splitter.Reset();
        seen.clear();
        // The server writes with what this client reads with.
        XRC4 server(Cipher::DEFAULT_R_KEY());
        std::vector<uint8_t> wire(plain.size());
        server.codeBlock(plain.data(), wire.data(), wire.size());
        Cipher client;
        for (size_t at = 0; at < wire.size(); at += readLength)
        {
            const size_t n = std::min(readLength, wire.size() - at);
            std::copy_n(wire.begin() + static_cast<long>(at), n, splitter.ReadTarget());
            splitter.Received(static_cast<int32_t>(n), client, Record());
        }
        // Frames completed by a later read start at the front, where their kept start was moved.
        ASSERT_EQ(seen.size(), 3u);
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].timestamp, static_cast<int64_t>(11 + i));
    }
}

TEST_F(FrameSplitterTest, ResetDropsTheKeptStartOfAFrame)
{
    const std::vector<uint8_t> first = Ping(1);
    Deliver(first, {9});
    EXPECT_EQ(splitter.CurRecvBufOffset(), 9);
    splitter.Reset();
    Deliver(Ping(2), {14});
    const std::vector<Seen> expected = {{kScPing, 0, 2}};
    EXPECT_EQ(seen, expected);
}
} // namespace
