// The example texture downloader against the loopback host: a PNG of 64 × 32 lands on the texture
// widget, pixel-perfect, on a material of its own; a 404 leaves the widget as it was; the request
// is disposed when the download ends and when it is abandoned while it waits.
#include <gtest/gtest.h>

#include <png.h>

#include <string>

#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/web/WWW.h"
#include "scripting-api/web/WWWForm.h"
#include "tests/Support/PollTransfers.h"
#include "tests/zunda/ZundaWorld.h"
#include "tools/servers/LoopbackHttpHost.h"
#include "zunda/UITexture.h"
#include "zunda/examples/DownloadTexture.h"

namespace zundatest
{
namespace
{
using servers::HttpResponse;
using servers::LoopbackHttpHost;

// A 64 × 32 RGB picture made by libpng: red on the left half, blue on the right.
std::string Picture()
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The string's address goes in as the I/O pointer, and the callback appends each chunk libpng
    // emits, so the PNG is built in memory without a temporary file.
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, 64, 32, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[64 * 3] = {};
    // Three bytes per pixel: x = 31 sets byte 93, its red, while x = 32 sets byte 98, its blue.
    // The other bytes stay zero from the initializer.
    for (int x = 0; x < 64; ++x)
        row[x * 3 + (x < 32 ? 0 : 2)] = 255;
    // The picture varies only across its width, so one row buffer serves for all 32 lines.
    for (int y = 0; y < 32; ++y)
        png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// gtest builds a new fixture for each test, so the host, its served paths and the widget pointer
// are not shared between tests.
class ZundaDownloadTexture : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the world's registration has to be called
        // explicitly.
        ZundaWorld::SetUpTestSuite();
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterWebInternalCalls();
            KestoEngine::RegisterWebScriptingClasses();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // A fatal failure here leaves SetUp at once and gtest skips the test body, though TearDown
        // still runs.
        ASSERT_NE(0, host.Port());
        InstallPlatformWWW();
        // The shader a widget without a material of its own gets the picture's material from.
        AddShader("Unlit/Transparent Colored");
        HttpResponse picture;
        picture.body = Picture();
        host.Serve("GET", "/picture.png", picture);
        // The hold is set on a copy, so the response for /picture.png is unaffected.
        HttpResponse slow = picture;
        slow.holdAfter = 10;
        host.Serve("GET", "/slow.png", slow);
    }
    void TearDown() override
    {
        // Held bodies are released first so that a transfer still waiting on one can finish; the
        // polling then drains what is left before the world is torn down.
        host.ReleaseHeldBodies();
        testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, 5.0);
        ZundaWorld::TearDown();
    }
    // A texture widget 10 × 10 with the downloader for `path`.
    zunda::DownloadTexture* Downloader(const std::string& path)
    {
        KestoEngine::GameObject* go = NewObject("Picture");
        // A scale of 10 × 10 matches neither side of the picture, so a test can tell a resized
        // widget from an untouched one.
        go->get_transform()->set_localScale(KestoEngine::Vector3(10, 10, 1));
        // Each call points the fixture's widget at the newest object, so later checks no longer
        // see an earlier one.
        widget = go->AddComponent<zunda::UITexture>();
        zunda::DownloadTexture* download = go->AddComponent<zunda::DownloadTexture>();
        download->url = brask::String::New(host.Url(path).c_str());
        return download;
    }
    // Steps the download to its end, polling the transfers between steps.
    static bool Run(brask::Enumerator routine)
    {
        // Each check of the condition advances the coroutine one step. The result is true once
        // MoveNext reports the end, and false if polling gives up first.
        return testsupport::PollTransfersUntil([&] { return !routine.Get()->MoveNext(); });
    }

    LoopbackHttpHost host;
    zunda::UITexture* widget = nullptr;
};

TEST_F(ZundaDownloadTexture, ThePictureLandsOnTheWidgetPixelPerfect)
{
    zunda::DownloadTexture* download = Downloader("/picture.png");
    ASSERT_TRUE(Run(download->Download()));
    ASSERT_NE(nullptr, download->mTex.Get());
    EXPECT_EQ(64, download->mTex->get_width());
    EXPECT_EQ(32, download->mTex->get_height());
    ASSERT_NE(nullptr, widget->get_material());
    EXPECT_EQ(download->mMat.Get(), widget->get_material()) << "a material of its own";
    EXPECT_EQ(download->mTex.Get(), widget->get_mainTexture());
    // The samples sit 1 and 62 texels along the 64, well inside each half, so bilinear filtering
    // blends only neighbours of the same colour.
    const KestoEngine::Color left = download->mTex->GetPixelBilinear(1.0f / 64, 0.5f);
    const KestoEngine::Color right = download->mTex->GetPixelBilinear(62.0f / 64, 0.5f);
    EXPECT_NEAR(1.0f, left.r, 0.01f);
    EXPECT_NEAR(0.0f, left.b, 0.01f);
    EXPECT_NEAR(1.0f, right.b, 0.01f);
    EXPECT_NEAR(0.0f, right.r, 0.01f);
    EXPECT_FLOAT_EQ(64, widget->get_transform()->get_localScale().x) << "pixel-perfect";
    EXPECT_FLOAT_EQ(32, widget->get_transform()->get_localScale().y);
    EXPECT_EQ(0u, testsupport::ActiveTransferCount()) << "the request was disposed";
}

TEST_F(ZundaDownloadTexture, AMissingPictureLeavesTheWidgetAsItWas)
{
    zunda::DownloadTexture* download = Downloader("/missing.png");
    ASSERT_TRUE(Run(download->Download()));
    EXPECT_EQ(nullptr, download->mTex.Get());
    EXPECT_EQ(nullptr, widget->get_material());
    EXPECT_FLOAT_EQ(10, widget->get_transform()->get_localScale().x);
    EXPECT_EQ(0u, testsupport::ActiveTransferCount()) << "the request was disposed";
    // A second object with its own widget: the last check below looks at this one.
    zunda::DownloadTexture* nowhere = Downloader("/missing.png");
    nowhere->url = brask::String::New("");
    ASSERT_TRUE(Run(nowhere->Download())) << "the default address fails at once";
    EXPECT_EQ(nullptr, widget->get_material());
}

TEST_F(ZundaDownloadTexture, AnAbandonedDownloadDisposesItsRequest)
{
    // Holding starts before the request is made, so the download cannot complete before it is
    // abandoned.
    host.HoldBodies();
    zunda::DownloadTexture* download = Downloader("/slow.png");
    brask::Enumerator routine = download->Download();
    ASSERT_TRUE(routine.Get()->MoveNext()) << "waiting for the request";
    // The transfer must be seen active first, or the zero count after Dispose would prove nothing.
    ASSERT_TRUE(testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() > 0; }, 5.0));
    // No polling follows, so Dispose itself has to end the transfer for the count to be zero.
    routine.Get()->Dispose();
    EXPECT_EQ(0u, testsupport::ActiveTransferCount()) << "the request went with the download";
    EXPECT_EQ(nullptr, widget->get_material());
}
} // namespace
} // namespace zundatest
