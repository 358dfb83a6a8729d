// The class library's text encodings: bytes of strings and back, and dispatch through the runtime.
#include "stand-ins/brask/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "stand-ins/brask/ClassLibrary.h"

namespace
{
using System::Text::Encoding;

class BraskText : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
};

std::string Text(brask::Array<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}

TEST_F(BraskText, EncodingsTurnStringsIntoBytesAndBack)
{
    struct Case
    {
        const char* name;
        bool ascii;
        const char* text;
        std::string bytes;
        const char* back; // the string read back from `bytes`
    };
    const Case cases[] = {
        {"utf-8 two-byte", false, "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"utf-8 surrogate pair", false, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"ascii replaces each unit above 127", true, "caf\xC3\xA9\xF0\x9F\x98\x80", "caf???", "caf???"},
        {"empty", false, "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Encoding* e = c.ascii ? Encoding::get_ASCII() : Encoding::get_UTF8();
        brask::Array<uint8_t>* bytes = e->GetBytes(brask::String::New(c.text));
        EXPECT_EQ(Text(bytes), c.bytes);
        EXPECT_EQ(e->GetString(bytes)->ToUTF8(), c.back);
    }
    EXPECT_EQ(Encoding::get_UTF8()->get_HeaderName()->ToUTF8(), "utf-8");
    EXPECT_EQ(Encoding::get_ASCII()->get_HeaderName()->ToUTF8(), "us-ascii");
}

TEST_F(BraskText, BaseMethodCalledByNameDispatchesToTheEncoding)
{
    BraskClass* base = brask::ClassOf<Encoding>();
    BraskMethod* getBytes = brask_class_get_method_from_name(base, "GetBytes", 1);
    ASSERT_NE(getBytes, nullptr);
    void* args[] = {brask::String::New("\xC3\xA9")};
    BraskObject* exception = nullptr;
    BraskObject* result = brask_runtime_invoke(getBytes, Encoding::get_ASCII(), args, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(Text(static_cast<brask::Array<uint8_t>*>(result)), "?");

    void* none[] = {nullptr};
    brask_runtime_invoke(getBytes, Encoding::get_UTF8(), none, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(static_cast<brask::Object*>(exception)->GetClass()->FullName(), "System.ArgumentNullException");
}
} // namespace

// Script strings made from UTF-8 of every size around the converter's short-text buffer (256
// bytes), in one-, two-, three- and four-byte characters: each keeps its text and its UTF-16
// length; a stray byte that is not UTF-8 at the end is dropped alike at either size.
TEST_F(BraskText, NewStringsKeepTheirTextAtEverySize)
{
    const struct
    {
        const char* character;
        int32_t units; // UTF-16 units of one character
    } characters[] = {{"a", 1}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}};
    for (const auto& c : characters)
        // 64 units and one more (64, 65 bytes of "a"; 128, 132 of the pair; 192, 195 of the euro): a
        // short text converts apart from a long one.
        for (size_t bytes : {0u, 1u, 64u, 65u, 128u, 132u, 192u, 195u, 255u, 256u, 257u, 260u, 1000u})
        {
            const size_t width = std::char_traits<char>::length(c.character);
            std::string text;
            while (text.size() + width <= bytes)
                text += c.character;
            brask::String* s = brask::String::New(text);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->ToUTF8(), text) << c.character << " " << bytes;
            EXPECT_EQ(s->Length(), int32_t(text.size() / width) * c.units) << c.character << " " << bytes;
        }
    // A pair whose second unit is the 64th or the 65th.
    for (size_t before : {62u, 63u})
    {
        const std::string text = std::string(before, 'a') + "\xF0\x9F\x98\x80";
        EXPECT_EQ(brask::String::New(text)->ToUTF8(), text) << before;
    }
    for (size_t bytes : {3u, 60u, 256u, 300u})
    {
        std::string bad(bytes - 1, 'a');
        bad += '\xFF';
        EXPECT_EQ(brask::String::New(bad)->ToUTF8(), std::string(bytes - 1, 'a')) << bytes;
    }
}
