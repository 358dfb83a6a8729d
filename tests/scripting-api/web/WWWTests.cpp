// KestoEngine.WWW over the player's HTTP transfer against the loopback host: what reaches the host
// (method, body, headers), what scripts read before and after completion, failures, and disposal.
// The polls the main run loop makes each turn are made here directly.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/web/WWW.h"
#include "scripting-api/web/WWWForm.h"
#include "tests/Support/PollTransfers.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
using KestoEngine::StringArray;
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;
using ScriptWWW = KestoEngine::WWW;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

std::string Bytes(KestoEngine::ByteArray* array)
{
    return array == nullptr ? "(null)" : std::string(reinterpret_cast<const char*>(array->Data()), array->Length());
}

StringArray* Strings(const std::vector<const char*>& items)
{
    StringArray* array = StringArray::New(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        array->Data()[i] = Str(items[i]);
    return array;
}

using testsupport::PollTransfersUntil;

class ScriptWebRequest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        InitializeScriptingBackend();
    }
    void SetUp() override
    {
        ASSERT_NE(0, host.Port());
        InstallPlatformWWW();
    }
    void TearDown() override
    {
        host.ReleaseHeldBodies();
        PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, 5.0);
        WWW::SetPlatformCreateFunction(nullptr);
    }
    // The request that reached `path`; fails the test when none did.
    HttpRequest RequestTo(const std::string& path)
    {
        EXPECT_TRUE(host.WaitForRequests(1, 10.0));
        for (const HttpRequest& request : host.Requests())
            if (request.path == path)
                return request;
        ADD_FAILURE() << "no request reached " << path;
        return HttpRequest();
    }

    LoopbackHttpHost host;
};

TEST_F(ScriptWebRequest, MethodBodyAndHeadersReachTheHost)
{
    KestoEngine::WWWForm* urlEncoded = KestoEngine::WWWForm::New();
    urlEncoded->AddField(Str("name"), Str("a b"));
    struct Case
    {
        const char* name;
        const char* path;
        std::function<ScriptWWW*(brask::String* url)> make;
        std::string method, body;
        std::vector<std::pair<std::string, std::string>> headers; // expected; "" = absent
    };
    const Case cases[] = {
        {"plain GET carries the engine version",
         "/get",
         [](brask::String* url) { return ScriptWWW::New(url); },
         "GET",
         "",
         {{"X-Kesto-Version", "1.0.0"}}},
        {"odd header array and a repeated name",
         "/pairs",
         [](brask::String* url) {
             ScriptWWW* www = brask::NewObject<ScriptWWW>();
             www->InitWWW(url, nullptr, Strings({"X-A", "1", "X-B", "2", "X-A", "3", "X-Odd"}));
             return www;
         },
         "GET",
         "",
         {{"X-A", "3"}, {"X-B", "2"}, {"X-Odd", ""}}},
        {"a URL-encoded form posts its body",
         "/form",
         [&](brask::String* url) { return ScriptWWW::New(url, urlEncoded); },
         "POST",
         "name=a+b",
         {{"Content-Type", "application/x-www-form-urlencoded"}}},
        {"an empty form body is sent as a GET",
         "/empty",
         [](brask::String* url) { return ScriptWWW::New(url, KestoEngine::WWWForm::New()); },
         "GET",
         "",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.Serve("*", c.path, HttpResponse{});
        brask::Ref<ScriptWWW> www = c.make(Str(host.Url(c.path).c_str()));
        ASSERT_TRUE(PollTransfersUntil([&] { return www->get_isDone(); }));
        const HttpRequest request = RequestTo(c.path);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.body);
        for (const auto& [name, value] : c.headers)
            EXPECT_EQ(request.Header(name), value) << name;
        www->Dispose();
    }
}

TEST_F(ScriptWebRequest, ReadsBeforeAndAfterCompletion)
{
    HttpResponse held;
    held.body = servers::PatternBody(3000);
    held.sendLength = false; // no length: progress cannot be known
    held.holdAfter = 0;
    host.HoldBodies();
    host.Serve("GET", "/held", held);
    brask::Ref<ScriptWWW> www = ScriptWWW::New(Str(host.Url("/held").c_str()));
    ASSERT_TRUE(PollTransfersUntil([&] { return host.HeldCount() == 1; }));
    testsupport::PollTransfersOnce();

    EXPECT_FALSE(www->get_isDone());
    EXPECT_EQ(www->get_progress(), 0.0f);
    EXPECT_EQ(Bytes(www->get_bytes()), "");
    EXPECT_EQ(www->get_error(), nullptr);
    EXPECT_EQ(www->get_assetBundle(), nullptr);
    // An empty texture: the decoder's 8 × 8 stand-in picture.
    auto* early = static_cast<Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(www->get_texture()));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->GetDataWidth(), 8);

    host.ReleaseHeldBodies();
    ASSERT_TRUE(PollTransfersUntil([&] { return www->get_isDone(); }));
    EXPECT_EQ(www->get_progress(), 1.0f);
    EXPECT_EQ(Bytes(www->get_bytes()), held.body);
    EXPECT_EQ(www->get_error(), nullptr) << "no error is null, never the empty string";
    www->Dispose();
}

TEST_F(ScriptWebRequest, FailedTransfersEndDoneWithAnError)
{
    brask::Ref<ScriptWWW> missing = ScriptWWW::New(Str(host.Url("/missing").c_str()));
    ASSERT_TRUE(PollTransfersUntil([&] { return missing->get_isDone(); }));
    EXPECT_EQ(Utf8(missing->get_error()), "404: not found");
    missing->Dispose();
}

TEST_F(ScriptWebRequest, TextureDecodesTheBody)
{
    // A 3 × 2 grey PNG made by libpng.
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, 3, 2, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[3] = {1, 2, 3};
    png_write_row(png, row);
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);

    HttpResponse picture;
    picture.body = file;
    host.Serve("GET", "/picture.png", picture);
    brask::Ref<ScriptWWW> www = ScriptWWW::New(Str(host.Url("/picture.png").c_str()));
    ASSERT_TRUE(PollTransfersUntil([&] { return www->get_isDone(); }));
    KestoEngine::Texture2D* handle = www->GetTexture(true);
    auto* texture = static_cast<Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 3);
    EXPECT_EQ(texture->GetDataHeight(), 2);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FALSE(texture->GetIsReadable());
    www->Dispose();
}

TEST_F(ScriptWebRequest, DisposedRequestsRaiseAndDisposeTwiceIsHarmless)
{
    host.Serve("GET", "/any", HttpResponse{});
    brask::Ref<ScriptWWW> www = ScriptWWW::New(Str(host.Url("/any").c_str()));
    www->Dispose();
    www->Dispose();
    www->Finalize();
    const Raised disposed{"System.NullReferenceException", "WWW class has already been disposed."};
    struct Case
    {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"bytes", [&] { www->get_bytes(); }},       {"error", [&] { www->get_error(); }},
        {"texture", [&] { www->get_texture(); }},   {"isDone", [&] { www->get_isDone(); }},
        {"progress", [&] { www->get_progress(); }}, {"assetBundle", [&] { www->get_assetBundle(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CatchScriptException(c.read), disposed);
    }
}

TEST_F(ScriptWebRequest, FormsAndHeaderTablesAreChecked)
{
    EXPECT_EQ(CatchScriptException([&] { ScriptWWW::New(Str(host.Url("/").c_str()), nullptr); }).type,
              "System.NullReferenceException");
    EXPECT_EQ(ScriptWWW::FlattenedHeadersFrom(nullptr), nullptr);

    System::Collections::Hashtable* table = System::Collections::Hashtable::New();
    table->Add(Str("Content-Type"), Str("text/plain"));
    StringArray* flat = ScriptWWW::FlattenedHeadersFrom(table);
    ASSERT_EQ(flat->Length(), 2u);
    EXPECT_EQ(Utf8(flat->Data()[0]), "Content-Type");
    EXPECT_EQ(Utf8(flat->Data()[1]), "text/plain");

    table->set_Item(Str("X-Null"), nullptr);
    EXPECT_EQ(CatchScriptException([&] { ScriptWWW::FlattenedHeadersFrom(table); }).type,
              "System.NullReferenceException");
}

TEST(ScriptCacheIndex, NativeEntryBecomesTheScriptValue)
{
    StartScriptRuntimeOnce();
    const KestoEngine::CacheIndex::Native native{"bundle.scab", 1234, 99};
    const KestoEngine::CacheIndex index = KestoEngine::CacheIndex::FromNative(native);
    EXPECT_EQ(Utf8(index.name), "bundle.scab");
    EXPECT_EQ(index.bytesUsed, 1234);
    EXPECT_EQ(index.expires, 99);
    EXPECT_EQ(KestoEngine::CacheIndex::FromNative({nullptr, 0, 0}).name, nullptr);
}
} // namespace
