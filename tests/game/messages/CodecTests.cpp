// The message codec: exact bytes of known frames, the hand-kept layouts, text fields, the header,
// the tail ids, the receive table, the converter's failures and the tail reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/data/ScriptTexts.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;

namespace
{
class CodecTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

std::vector<uint8_t> BytesOf(const ByteArray* a)
{
    return std::vector<uint8_t>(static_cast<const uint8_t*>(a->Data()),
                                static_cast<const uint8_t*>(a->Data()) + a->Length());
}

int FieldOffset(const FieldInfo* fields, int count, const char* name)
{
    for (int i = 0; i < count; ++i)
        if (std::string(fields[i].name) == name)
            return fields[i].offset;
    return -1;
}
// Fills each field (each element of an array, each field of a record, recursively) with a byte
// of its own; flags get 1, the one byte that reads back as it was.
void MarkFields(uint8_t* at, const FieldInfo* fields, int count, int& next)
{
    for (int i = 0; i < count; ++i)
    {
        const FieldInfo& f = fields[i];
        const int elements = f.width / f.elementWidth;
        for (int e = 0; e < elements; ++e)
        {
            uint8_t* element = at + f.offset + e * f.elementWidth;
            if (f.recordFields)
                MarkFields(element, f.recordFields, f.recordFieldCount, next);
            else if (f.elementKind == eFieldKind::Bool)
                *element = 1;
            else
                std::fill_n(element, f.elementWidth, static_cast<uint8_t>(next++ % 0xE0 + 0x10));
        }
    }
}
} // namespace

TEST_F(CodecTest, PingWithTimestampOneIsTheKnownFourteenBytes)
{
    CS_Ping* ping = CS_Ping::New();
    ping->timestamp = 1;
    const std::vector<uint8_t> expected = {0x51, 0xC3, 0x0E, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BytesOf(CNetConverter::ObjectToByteArray(ping)), expected);
    EXPECT_EQ(BytesOf(CNetConverter::ObjectToByteArray(static_cast<NetMessage*>(ping))), expected);
    // Written into a kept array: the same array when it has the packed size (its old bytes gone,
    // the padding zero again), a new one when not; the same bytes either way.
    struct Case
    {
        const char* name;
        uintptr_t length;
        bool reused;
    };
    const Case cases[] = {{"fits", 14, true}, {"too short", 13, false}, {"too long", 15, false}, {"none", 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteArray* kept = c.length > 0 ? ByteArray::New(c.length) : nullptr;
        if (kept != nullptr)
            std::fill_n(kept->Data(), kept->Length(), uint8_t{0xAB});
        ByteArray* bytes = CNetConverter::ObjectToByteArray(ping, kept);
        EXPECT_EQ(bytes == kept, c.reused);
        EXPECT_EQ(BytesOf(bytes), expected);
    }
}

// Offsets kept by hand from the protocol's layout tables, not from the generator.
TEST_F(CodecTest, LoginAndEventDateLayoutsMatchTheHandKeptOffsets)
{
    struct Case
    {
        const char* field;
        int offset;
    };
    const Case login[] = {{"szID", 6},           {"szDID", 22},    {"szSessionKey", 38}, {"game_index", 68},
                          {"game_language", 72}, {"isGuest", 73},  {"szCountry", 74},    {"szLanguage", 77},
                          {"nMarket", 81},       {"szModel", 82},  {"szOS", 142},        {"szGame_Ver", 242},
                          {"szDovraID", 258},    {"szEmail", 278}, {"szMacAddr", 338}};
    EXPECT_EQ(CS_Login::kPackedSize, 388);
    EXPECT_EQ(CS_DummyLogin::kPackedSize, 388);
    for (const Case& c : login)
    {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldOffset(CS_Login::kFields, CS_Login::kFieldCount, c.field), c.offset);
        EXPECT_EQ(FieldOffset(CS_DummyLogin::kFields, CS_DummyLogin::kFieldCount, c.field), c.offset);
    }
    // The bytes agree with the table: a marker in each field lands at its offset.
    CS_Login* m = CS_Login::New();
    m->szID.SetBytes("I");
    m->game_index = 0x01020304;
    m->isGuest = true;
    m->nMarket = 2;
    m->szMacAddr.SetBytes("M");
    const std::vector<uint8_t> bytes = BytesOf(CNetConverter::ObjectToByteArray(m));
    ASSERT_EQ(bytes.size(), 388u);
    EXPECT_EQ(bytes[6], 'I');
    EXPECT_EQ(bytes[68], 0x04);
    EXPECT_EQ(bytes[71], 0x01);
    EXPECT_EQ(bytes[73], 1);
    EXPECT_EQ(bytes[81], 2);
    EXPECT_EQ(bytes[338], 'M');

    EXPECT_EQ(BasicEventDate::kPackedSize, 44);
    EXPECT_EQ(FieldOffset(BasicEventDate::kFields, BasicEventDate::kFieldCount, "start_date"), 4);
    EXPECT_EQ(FieldOffset(BasicEventDate::kFields, BasicEventDate::kFieldCount, "end_date"), 24);
}

TEST_F(CodecTest, TextFieldsHoldExactlyTheirWidthAndRefuseMore)
{
    struct Case
    {
        const char* name;
        std::string text;
        eTextEncoding encoding;
        bool accepted;
        std::string stored; // the field's bytes up to its first zero
    };
    const Case cases[] = {
        {"exactly N bytes, no terminator", "ABCDEFGHIJKLMNOP", eTextEncoding::UTF8, true, "ABCDEFGHIJKLMNOP"},
        {"N + 1 bytes refused", "ABCDEFGHIJKLMNOPQ", eTextEncoding::UTF8, false, "keep"},
        {"UTF-8 counts bytes: 8 two-byte letters fit",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", eTextEncoding::UTF8, true,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"ASCII replaces other characters by ?", "caf\xC3\xA9", eTextEncoding::ASCII, true, "caf?"},
        {"empty", "", eTextEncoding::UTF8, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixedText<16> field{};
        field.SetBytes("keep");
        bool accepted = true;
        try
        {
            field.Set(brask::String::New(c.text), c.encoding);
        }
        catch (const brask::ScriptException&)
        {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(std::string(field.View()), c.stored);
        if (c.accepted)
        {
            // The text reads back whole.
            EXPECT_EQ(TextOf(field.Get()), c.encoding == eTextEncoding::ASCII ? c.stored : c.text);
        }
    }
}

TEST_F(CodecTest, TextFieldsReadUpToTheFirstZeroWithInvalidBytesAsReplacement)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes; // 8-byte field
        std::u16string expected;
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, u""},
        {"AB, zero, xy", {'A', 'B', 0, 'x', 'y', 0, 0, 0}, u"AB"},
        {"full field", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, u"abcdefgh"},
        {"invalid byte", {'a', 0xFF, 'b', 0, 0, 0, 0, 0}, u"a\uFFFDb"},
        {"cut sequence at the end", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xE2}, u"abcdefg\uFFFD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixedText<8> field{};
        std::memcpy(field.bytes, c.bytes.data(), 8);
        brask::String* s = field.Get();
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s->Chars()), s->Length()), c.expected);
    }
}

TEST_F(CodecTest, HasAttachedInfoIsTrueForExactlyTheTailIds)
{
    const std::set<int> tails = {3,   4,   5,   11,  20,  33,  35,  46,  49,   58,    66,   68,  80,
                                 86,  116, 117, 122, 123, 127, 140, 164, 171,  177,   225,  234, 236,
                                 241, 256, 260, 267, 272, 278, 280, 305, 330,  334,   344,  380, 406,
                                 408, 510, 512, 514, 518, 532, 542, 544, 9000, 10009, 50003};
    ASSERT_EQ(tails.size(), 50u);
    for (int v = 0; v < 65536; ++v)
    {
        const MsgBase header{static_cast<MSG_COMMAND>(v), 6};
        if (header.HasAttachedInfo() != (tails.count(v) == 1))
            ADD_FAILURE() << "HasAttachedInfo(" << v << ") is " << header.HasAttachedInfo();
    }
}

TEST_F(CodecTest, HeaderTextNamesTheCommandOrItsNumber)
{
    EXPECT_EQ((MsgBase{MSG_COMMAND::SC_LOGIN, 24}.ToText()), "[MsgBase: msg=SC_LOGIN, size=24]");
    EXPECT_EQ(TextOf(MsgBase{MSG_COMMAND::SC_LOGIN, 24}.ToString()), "[MsgBase: msg=SC_LOGIN, size=24]");
    EXPECT_EQ((MsgBase{static_cast<MSG_COMMAND>(600), 6}.ToText()), "[MsgBase: msg=600, size=6]");
}

// Every command id has its receive type except the ones the client cannot or does not decode.
TEST_F(CodecTest, ReceiveTableCoversEveryIdWithAClass)
{
    const std::set<int> without = {23, 42, 43, 139, 555};
    for (MSG_COMMAND id : kMsgCommands)
    {
        const int v = static_cast<int>(id);
        SCOPED_TRACE(v);
        const MessageType* t = FindReceiveType(static_cast<uint16_t>(v));
        EXPECT_EQ(t == nullptr, without.count(v) == 1);
        if (t)
        {
            EXPECT_EQ(t->id, id);
            EXPECT_EQ(t->tail.kind != eTailKind::None, (MsgBase{id, 0}.HasAttachedInfo()));
        }
    }
    EXPECT_EQ(std::string(FindReceiveType(9000)->name), "SC_System_Channel_Message");
    EXPECT_EQ(FindReceiveType(1)->packedSize, 388);
    EXPECT_EQ(FindReceiveType(0), nullptr);
}

TEST_F(CodecTest, DefaultRequestsAreTheirHeaderThenZeros)
{
    for (const MessageType& t : kMessageTypes)
    {
        SCOPED_TRACE(t.name);
        NetMessage* m = t.newMessage();
        const std::vector<uint8_t> bytes = BytesOf(CNetConverter::ObjectToByteArray(m));
        ASSERT_EQ(bytes.size(), static_cast<size_t>(t.packedSize));
        ByteReader r(bytes.data(), bytes.size());
        const MsgBase header = MsgBase::Parse(r);
        EXPECT_EQ(header.msg, t.id);
        EXPECT_EQ(header.size, t.packedSize);
        EXPECT_TRUE(std::all_of(bytes.begin() + 6, bytes.end(), [](uint8_t b) { return b == 0; }));
    }
}

// Each field's bytes carry a value of their own; reading then writing gives the same bytes, so no
// field is read or written at another's place or skipped.
TEST_F(CodecTest, EveryTypeReadsBackWhatItWrote)
{
    for (const MessageType& t : kMessageTypes)
    {
        SCOPED_TRACE(t.name);
        std::vector<uint8_t> bytes(static_cast<size_t>(t.packedSize), 0);
        ByteWriter w(bytes.data(), 6);
        w.Write<uint16_t>(static_cast<uint16_t>(t.id));
        w.Write<int32_t>(t.packedSize);
        int next = 0x10;
        MarkFields(bytes.data(), t.fields + 1, t.fieldCount - 1, next);
        ByteReader r(bytes.data(), bytes.size());
        NetMessage* m = t.read(r);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(BytesOf(CNetConverter::ObjectToByteArray(m)), bytes);
    }
}

TEST_F(CodecTest, FlagsReadAnyNonZeroByteAsTrueAndWriteOne)
{
    const std::vector<uint8_t> frame = FrameBuilder(0).U8(2).Finish(7);
    ByteReader r(frame.data() + 6, 1);
    EXPECT_TRUE(r.Read<bool>());
    CS_SpeedCheck* unused = CS_SpeedCheck::New();
    (void)unused;
    SC_CardList* list = brask::NewObject<SC_CardList>();
    list->call_client = true;
    ByteArray* bytes = ByteArray::New(SC_CardList::kPackedSize);
    ByteWriter w(bytes->Data(), bytes->Length());
    list->Write(w);
    EXPECT_EQ(bytes->Data()[6], 1);
}

TEST_F(CodecTest, ReadingFromTooFewBytesFailsWithThreeLines)
{
    const std::vector<uint8_t> frame = FrameBuilder(2).Text("abc", 16).Finish(24); // 8 bytes short of SC_Login
    {
        LogCapture log;
        EXPECT_EQ(CNetConverter::ByteArrayToObject(frame.data(), frame.size(), FindReceiveType(2), 0), nullptr);
        EXPECT_EQ(LogCapture::Size(), 3u) << LogCapture::All();
    }
    {
        LogCapture log;
        EXPECT_THROW(CNetConverter::ByteArrayToObject<SC_Login>(frame.data(), frame.size(), 0), brask::ScriptException);
        EXPECT_EQ(LogCapture::Size(), 3u) << LogCapture::All();
    }
    {
        LogCapture log;
        EXPECT_EQ(CNetConverter::ByteArrayToObject(frame.data(), frame.size(), FindReceiveType(2), -1), nullptr);
        EXPECT_EQ(CNetConverter::ByteArrayToObject(frame.data(), frame.size(), FindReceiveType(2), 1000), nullptr);
    }
}

TEST_F(CodecTest, AWriteThatFailsLogsThreeLinesAndGivesNoBytes)
{
    LogCapture log;
    EXPECT_THROW(CNetConverter::ObjectToByteArray(static_cast<const NetMessage*>(nullptr)), brask::ScriptException);
    EXPECT_EQ(LogCapture::Size(), 3u) << LogCapture::All();
}

TEST_F(CodecTest, WriteFieldWritesKnownBoxesAndReportsOthers)
{
    std::vector<uint8_t> bytes(8, 0xEE);
    ByteWriter w(bytes.data(), bytes.size());
    const int32_t i32 = 0x11223344;
    const int16_t i16 = 7;
    LogCapture log;
    CNetConverter::WriteField(
        w, static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int32_t>(), const_cast<int32_t*>(&i32))));
    CNetConverter::WriteField(
        w, static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int16_t>(), const_cast<int16_t*>(&i16))));
    EXPECT_EQ(w.Position(), 4u);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[4], 0xEE);
    EXPECT_TRUE(LogCapture::Contains("WriteERROR!!! System.Int16")) << LogCapture::All();
}

TEST_F(CodecTest, TailReaderStopsAtTheCountOrTheFrameEnd)
{
    struct Case
    {
        const char* name;
        int32_t count;     // the reply's count field
        int records;       // records present in the frame
        int64_t frameSize; // -1: the real length
        int expectedRead;
    };
    const Case cases[] = {
        {"count 0 reads none", 0, 2, -1, 0},
        {"count equals records", 2, 2, -1, 2},
        {"count larger than the frame", 1000, 2, -1, 2},
        {"size cuts the second record", 2, 2, 6 + 20 + 44 + 10, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(267);
        b.I32(0).I16(2026).I16(1).I16(2).I16(3).I16(4).I16(5).I32(c.count);
        for (int i = 0; i < c.records; ++i)
            b.I32(i + 1).Text("2026-01-02 03:04:05", 20).Text("2026-02-02 03:04:05", 20);
        const std::vector<uint8_t> frame = b.Finish(c.frameSize);
        SC_ServerDate* m = CNetConverter::ByteArrayToObject<SC_ServerDate>(frame.data(), frame.size(), 0);
        const size_t end = static_cast<size_t>(m->msgBase.size);
        TailReader<BasicEventDate> tail(frame.data(), SC_ServerDate::kPackedSize, std::min(end, frame.size()),
                                        m->count);
        BasicEventDate d{};
        int read = 0;
        while (tail.Next(d))
        {
            ++read;
            EXPECT_EQ(d.list_num, read);
            EXPECT_EQ(std::string(d.start_date.View()), "2026-01-02 03:04:05");
        }
        EXPECT_EQ(read, c.expectedRead);
    }
}

TEST_F(CodecTest, CopiesAndByteLinesKeepTheirBounds)
{
    ByteArray* src = ByteArray::New(4);
    for (uint8_t i = 0; i < 4; ++i)
        src->Data()[i] = static_cast<uint8_t>(0xA0 + i);
    ByteArray* dst = ByteArray::New(3);
    // More than the destination holds: refused, nothing copied.
    EXPECT_THROW(CNetConverter::ByteCopy(src, dst, 4), brask::ScriptException);
    EXPECT_EQ(BytesOf(dst), (std::vector<uint8_t>{0, 0, 0}));
    CNetConverter::ByteCopy(src, dst, 2);
    EXPECT_EQ(BytesOf(dst), (std::vector<uint8_t>{0xA0, 0xA1, 0}));

    // Element by element up to the first index the source lacks; the earlier ones stay copied.
    auto* shortSrc = brask::Array<int32_t>::New(2);
    (*shortSrc)[0] = 5;
    (*shortSrc)[1] = 6;
    auto* longDst = brask::Array<int32_t>::New(3);
    EXPECT_THROW(CNetConverter::ArrayMemCopy(shortSrc, longDst), brask::ScriptException);
    EXPECT_EQ((*longDst)[1], 6);

    auto* signedBytes = brask::Array<int8_t>::New(2);
    (*signedBytes)[0] = -1;
    (*signedBytes)[1] = 5;
    EXPECT_EQ(BytesOf(CNetConverter::SByteToByte(signedBytes)), (std::vector<uint8_t>{0xFF, 0x05}));

    EXPECT_EQ(CNetConverter::BytesText(src->Data(), src->Length(), 1, 3), "3/a1a2");
    LogCapture log;
    CNetConverter::LogBytes(src, 0, 4);
    EXPECT_TRUE(LogCapture::Contains("4/a0a1a2a3")) << LogCapture::All();
}
