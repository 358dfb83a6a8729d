// The transcoder's encodings and the exact bytes of form bodies and headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/web/WWWForm.h"
#include "scripting-api/web/WWWTranscoder.h"
#include "stand-ins/brask/Text.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
using KestoEngine::ByteArray;
using KestoEngine::WWWForm;
using KestoEngine::WWWTranscoder;

class WebFormTest : public ::testing::Test
{
protected:
    void SetUp() override { StartScriptRuntimeOnce(); }
};

ByteArray* Bytes(const std::string& text)
{
    return brask::NewByteArray(text);
}
std::string Text(ByteArray* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}
brask::String* Str(const char* utf8)
{
    return brask::String::New(utf8);
}
System::Text::Encoding* Utf8Encoding()
{
    return System::Text::Encoding::get_UTF8();
}

TEST_F(WebFormTest, UrlEncodingEscapesLowerCaseAndWritesPlusForSpace)
{
    struct Case
    {
        const char* name;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"reserved and space", "a b&c", "a+b%26c"},
        {"high byte in lower-case hex", "\xC3", "%c3"},
        {"delete and controls escaped, tilde kept", std::string("\x7F\x1F\t\0~", 5), "%7f%1f%09%00~"},
        {"every reserved character", "@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"unreserved punctuation kept", "-_.*()", "-_.*()"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(WWWTranscoder::URLEncode(Bytes(c.input))), c.expected);
    }
}

TEST_F(WebFormTest, QuotedPrintableEncodingEscapesUpperCaseAndWritesUnderscoreForSpace)
{
    struct Case
    {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"underscore escaped, space as underscore", "a b_c", "a_b=5Fc"},
        {"non-ASCII text as UTF-8 bytes", "\xC3\xA9t\xC3\xA9", "=C3=A9t=C3=A9"},
        {"word markers escaped", "=?x?=", "=3D=3Fx=3F=3D"},
        {"URL characters kept", "a/b@c", "a/b@c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(WWWTranscoder::QPEncode(Str(c.input), Utf8Encoding())), c.expected);
    }
    EXPECT_EQ(CatchScriptException([] { WWWTranscoder::QPEncode(Str("a"), nullptr); }).type,
              "System.NullReferenceException");
}

TEST_F(WebFormTest, SpaceIsNeverEscapedAndBytesOutsidePrintableAlwaysAre)
{
    ByteArray* noneForbidden = ByteArray::New(0);
    for (int b = 0; b < 256; ++b)
    {
        SCOPED_TRACE(b);
        const std::string encoded =
            Text(WWWTranscoder::Encode(Bytes(std::string(1, static_cast<char>(b))), '%', '+', noneForbidden, true));
        if (b == 32)
        {
            EXPECT_EQ(encoded, "+");
        }
        else if (b < 32 || b >= 127)
        {
            const char* hex = "0123456789ABCDEF";
            const std::string escaped = {'%', hex[b / 16], hex[b % 16]};
            EXPECT_EQ(encoded, escaped);
        }
        else
        {
            EXPECT_EQ(encoded, std::string(1, static_cast<char>(b)));
        }
        EXPECT_EQ(WWWTranscoder::SevenBitClean(Bytes(std::string(1, static_cast<char>(b)))), b >= 32 && b <= 126);
    }
}

TEST_F(WebFormTest, HelpersReadTheirTables)
{
    EXPECT_EQ(Text(WWWTranscoder::Byte2Hex(0xC3, WWWTranscoder::get_ucHexChars())), "C3");
    EXPECT_EQ(Text(WWWTranscoder::Byte2Hex(0x0A, WWWTranscoder::get_lcHexChars())), "0a");
    EXPECT_TRUE(WWWTranscoder::ByteArrayContains(WWWTranscoder::get_qpForbidden(), '_'));
    EXPECT_FALSE(WWWTranscoder::ByteArrayContains(WWWTranscoder::get_qpForbidden(), '@'));
    EXPECT_EQ(WWWTranscoder::get_urlForbidden()->Length(), 25u);
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(Str("plain text"), Utf8Encoding()));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(Str("caf\xC3\xA9"), Utf8Encoding()));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(Str("tab\there"), Utf8Encoding()));
}

// A form with a known boundary, so bodies can be compared byte for byte.
WWWForm* FormWithBoundary(const char* boundary)
{
    WWWForm* form = WWWForm::New();
    form->boundary = Bytes(boundary);
    return form;
}
std::string ContentType(WWWForm* form)
{
    WWWForm::Headers* headers = form->get_headers();
    EXPECT_EQ(headers->get_Count(), 1);
    return Utf8(static_cast<brask::String*>(headers->get_Item(Str("Content-Type"))));
}

TEST_F(WebFormTest, UrlEncodedBodyJoinsEncodedFields)
{
    WWWForm* form = FormWithBoundary("B");
    form->AddField(Str("user name"), Str("J\xC3\xBCrgen"));
    form->AddField(Str("q"), Str("a&b=c"));
    EXPECT_EQ(Text(form->get_data()), "user+name=J%c3%bcrgen&q=a%26b%3dc");
    EXPECT_EQ(ContentType(form), "application/x-www-form-urlencoded");

    WWWForm* empty = FormWithBoundary("B");
    EXPECT_EQ(empty->get_data()->Length(), 0u);
    EXPECT_EQ(ContentType(empty), "application/x-www-form-urlencoded");
}

TEST_F(WebFormTest, MultipartBodyHasFilePartsAndEncodedHeaderWords)
{
    WWWForm* form = FormWithBoundary("XyZ123");
    form->AddField(Str("score"), Str("42"));
    form->AddBinaryData(Str("upload"), Bytes(std::string("\x00\xFF\r\n", 4)), Str("save.dat"),
                        Str("application/octet-stream"));
    form->AddField(Str("a=?b"), Str("x"));
    form->AddBinaryData(Str("photo"), Bytes("P"), Str("b\xC3\xA9 t.png"), nullptr);

    const std::string expected = std::string("\r\n--XyZ123\r\n"
                                             "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                                             "Content-disposition: form-data; name=\"score\"\r\n\r\n"
                                             "42"
                                             "\r\n--XyZ123\r\n"
                                             "Content-Type: application/octet-stream\r\n"
                                             "Content-disposition: form-data; name=\"upload\"; "
                                             "filename=\"save.dat\"\r\n\r\n") +
                                 std::string("\x00\xFF\r\n", 4) +
                                 "\r\n--XyZ123\r\n"
                                 "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                                 "Content-disposition: form-data; name=\"=?utf-8?Q?a=3D=3Fb?=\"\r\n\r\n"
                                 "x"
                                 "\r\n--XyZ123\r\n"
                                 "Content-Type: application/octet-stream\r\n"
                                 "Content-disposition: form-data; name=\"photo\"; "
                                 "filename=\"=?utf-8?Q?b=C3=A9_t.png?=\"\r\n\r\n"
                                 "P"
                                 "\r\n--XyZ123--\r\n";
    EXPECT_EQ(Text(form->get_data()), expected);
    EXPECT_EQ(ContentType(form), "multipart/form-data; boundary=\"XyZ123\"");
}

TEST_F(WebFormTest, MultipartFormWithoutFieldsIsTheClosingLineAlone)
{
    WWWForm* form = FormWithBoundary("END");
    form->containsFiles = true;
    EXPECT_EQ(Text(form->get_data()), "\r\n--END--\r\n");
}

TEST_F(WebFormTest, FreshFormsGetDistinctPrintableBoundaries)
{
    const std::string first = Text(WWWForm::New()->boundary);
    const std::string second = Text(WWWForm::New()->boundary);
    EXPECT_NE(first, second);
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(Bytes(first)));
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
}
} // namespace
