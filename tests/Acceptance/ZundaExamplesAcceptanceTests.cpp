// The toolkit's examples in the running player: the examples build (make-play-data
// --zunda-examples) started as the player starts it, its first scene the examples scene. Touches
// drag an item from the storage onto its equipment slot, which takes it (its colour in the frame,
// the storage place empty, the model on the character), and onto a slot of another kind, which
// leaves it on the cursor with the error sound; drag-and-drop items join the container's table or
// go back to their shelf; texture downloaders fetch a picture from the loopback host or a missing
// one; and the text engine prints markup on a bitmap font and on the scene's dynamic font.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ZundaExamplesEngineSide.h"
#include "tests/Support/PictureFiles.h"
#include "tools/content/ExamplesScene.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ea = exampleaccept;
using Rgb = std::array<int, 3>;
constexpr double kScale = 2.0; // the screen's points to pixels

// A 64 × 32 RGB picture made by libpng, one colour per quarter: red top left, green top right,
// blue bottom left, white bottom right.
std::string Picture()
{
    testsupport::PictureBytes pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const Rgb c =
                y < 16 ? (x < 32 ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : (x < 32 ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
            for (int v : c)
                pixels.push_back(static_cast<unsigned char>(v));
        }
    const testsupport::PictureBytes file = testsupport::EncodePng(64, 32, PNG_COLOR_TYPE_RGB, 8, pixels);
    return std::string(file.begin(), file.end());
}

class ExamplesInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 480;
        device.screenHeight = 320;
        device.screenScale = kScale;
        device.zundaExamples = true;
        s_Launched = accept::LaunchPlayer(device) && accept::RunPasses(2);
        s_Ready = s_Launched && accept::RunPassesUntil([] { return ea::Ready(); });
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_Ready) << "the examples scene never started";
    }

    // The root view's point (origin top left) of a point of the root's units.
    static CGPoint At(float rootX, float rootY)
    {
        float px = 0, py = 0, height = 0;
        EXPECT_TRUE(ea::ScreenPixelOf(rootX, rootY, px, py, height));
        return CGPoint{px / kScale, (height - py) / kScale};
    }
    // A finger pressed at `from`, moved to `to` in ten steps a pass apart, then lifted there.
    static void Drag(float fromX, float fromY, float toX, float toY)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, At(fromX, fromY)}});
        ASSERT_TRUE(accept::RunPasses(1));
        for (int i = 1; i <= 10; ++i)
        {
            const float t = static_cast<float>(i) / 10.0f;
            uikit::SendTouches({{0, UITouchPhaseMoved, At(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t)}});
            ASSERT_TRUE(accept::RunPasses(1));
        }
        uikit::SendTouches({{0, UITouchPhaseEnded, At(toX, toY)}});
        ASSERT_TRUE(accept::RunPasses(1));
    }
    static void Tap(float x, float y)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, At(x, y)}});
        ASSERT_TRUE(accept::RunPasses(1));
        uikit::SendTouches({{0, UITouchPhaseEnded, At(x, y)}});
        ASSERT_TRUE(accept::RunPasses(1));
    }
    static void ExpectColour(const Rgb& expected, const Rgb& actual, const char* where)
    {
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(expected[k], actual[k], 3) << where << ", component " << k;
    }

    static inline bool s_Launched = false;
    static inline bool s_Ready = false;
};

TEST_F(ExamplesInThePlayer, AStorageItemDraggedOntoItsSlotIsEquippedAndOntoAnotherKindStaysOnTheCursor)
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ea::StorageSlotCentre(0, x0, y0);
    ea::StorageSlotCentre(1, x1, y1);
    const std::string sword = ea::StorageItem(0);
    const std::string buckler = ea::StorageItem(1);
    ASSERT_NE(sword.find("Sword"), std::string::npos) << sword;
    ASSERT_NE(buckler.find("Buckler"), std::string::npos) << buckler;
    EXPECT_TRUE(ea::StorageIconShown(0));
    EXPECT_EQ(ea::Equipped("Weapon"), "");

    ASSERT_NO_FATAL_FAILURE(Drag(x0, y0, content::kWeaponSlotX, content::kEquipSlotY));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ea::Equipped("Weapon"), sword);
    EXPECT_EQ(ea::Carried(), "") << "nothing left on the cursor";
    EXPECT_EQ(ea::StorageItem(0), "");
    EXPECT_FALSE(ea::StorageIconShown(0));
    EXPECT_EQ(ea::AttachedModel("Weapon").rfind("SwordModel", 0), 0u) << ea::AttachedModel("Weapon");
    // Beside the icon, the slot's background shows the item's quality colour; the storage place
    // is white again.
    ExpectColour(ea::EquippedColour("Weapon"), ea::ColourAtRoot(content::kWeaponSlotX + 38, content::kEquipSlotY),
                 "the weapon slot");
    ExpectColour({255, 255, 255}, ea::ColourAtRoot(x0 + 38, y0), "the emptied storage place");

    // A shield on the weapon slot: refused, it stays on the cursor, which shows its icon where the
    // finger is, and the error sound plays.
    ea::MarkSounds();
    ASSERT_NO_FATAL_FAILURE(Drag(x1, y1, content::kWeaponSlotX, content::kEquipSlotY));
    EXPECT_EQ(ea::Carried(), buckler);
    EXPECT_EQ(ea::Equipped("Weapon"), sword);
    EXPECT_EQ(ea::StorageItem(1), "");
    EXPECT_EQ(ea::Played("Error"), 1);
    EXPECT_EQ(ea::CursorSprite(), "wifi_on");
    float cx = 0, cy = 0;
    ea::CursorAt(cx, cy);
    EXPECT_NEAR(cx, content::kWeaponSlotX, 1.5f);
    EXPECT_NEAR(cy, content::kEquipSlotY, 1.5f);

    // A tap on the storage place puts it back; the cursor shows its own look again.
    ASSERT_NO_FATAL_FAILURE(Tap(x1, y1));
    ASSERT_TRUE(accept::RunPasses(1));
    ea::CursorAt(cx, cy);
    EXPECT_NEAR(cx, x1, 1.5f) << "the cursor followed the touch";
    EXPECT_NEAR(cy, y1, 1.5f);
    EXPECT_EQ(ea::StorageItem(1), buckler);
    EXPECT_EQ(ea::Carried(), "");
    EXPECT_EQ(ea::CursorSprite(), "white");
}

TEST_F(ExamplesInThePlayer, ADragAndDropItemJoinsTheContainersTableOrGoesBackToItsShelf)
{
    const float left = content::kContainerX - content::kContainerWidth * 0.5f;
    const float top = content::kContainerY + content::kContainerHeight * 0.5f;
    float x = 0, y = 0;
    ea::DragItemAt(0, x, y);
    EXPECT_EQ(ea::DragItemParent(0), "DragShelf");
    // The shelf's table: 60-unit items 10 units apart from their cells' edges.
    EXPECT_NEAR(x, content::kShelfX + 40, 0.5f);
    EXPECT_NEAR(y, content::kShelfY - 40, 0.5f);

    ASSERT_NO_FATAL_FAILURE(Drag(x, y, content::kContainerX, content::kContainerY));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ea::DragItemParent(0), "DragContainer");
    ea::DragItemAt(0, x, y);
    EXPECT_NEAR(x, left + 40, 0.5f) << "the container's table placed it in its first cell";
    EXPECT_NEAR(y, top - 40, 0.5f);
    ExpectColour(ea::DragItemColour(0), ea::ColourAtRoot(x, y), "the item in the container");

    float hx = 0, hy = 0;
    ea::DragItemAt(1, hx, hy);
    ASSERT_NO_FATAL_FAILURE(Drag(hx, hy, 0, -120));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ea::DragItemParent(1), "DragShelf") << "dropped on nothing, it goes home";
    ea::DragItemAt(1, x, y);
    EXPECT_NEAR(x, hx, 0.5f);
    EXPECT_NEAR(y, hy, 0.5f);
    ExpectColour(ea::DragItemColour(1), ea::ColourAtRoot(x, y), "the item back on its shelf");
}

TEST_F(ExamplesInThePlayer, TextureDownloadersShowAFetchedPictureAndLeaveTheWidgetOnA404)
{
    servers::LoopbackHttpHost host;
    ASSERT_NE(host.Port(), 0);
    servers::HttpResponse picture;
    picture.body = Picture();
    host.Serve("GET", "/picture.png", picture);

    ea::AddDownloader("Fetched", host.Url("/picture.png"), -100, 200);
    ea::AddDownloader("Missing", host.Url("/missing.png"), -100, 100);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(accept::RunPassesUntil([] { return ea::OpenRequests() == 0 && ea::DownloadEnded("Fetched"); }));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(ea::OpenRequests(), 0u) << "both requests were disposed";

    EXPECT_TRUE(ea::ShowsDownload("Fetched"));
    float w = 0, h = 0;
    ea::DownloaderSize("Fetched", w, h);
    EXPECT_EQ(w, 64.0f) << "pixel-perfect";
    EXPECT_EQ(h, 32.0f);
    // Two units inside each corner of the picture centred on (-100, 200).
    ExpectColour({255, 0, 0}, ea::ColourAtRoot(-130, 214), "top left");
    ExpectColour({0, 255, 0}, ea::ColourAtRoot(-70, 214), "top right");
    ExpectColour({0, 0, 255}, ea::ColourAtRoot(-130, 186), "bottom left");
    ExpectColour({255, 255, 255}, ea::ColourAtRoot(-70, 186), "bottom right");

    EXPECT_FALSE(ea::ShowsDownload("Missing"));
    ea::DownloaderSize("Missing", w, h);
    EXPECT_EQ(w, 10.0f) << "a 404 leaves the widget as it was";
    EXPECT_EQ(h, 10.0f);
}

TEST_F(ExamplesInThePlayer, TheTextEnginePrintsMarkupColoursAndAsksADynamicFontAtTheFinalSize)
{
    const ea::PrintedColours printed = ea::PrintOnBitmapFont("[ff0000]a[-]b");
    ASSERT_EQ(printed.vertices, 8);
    for (size_t i = 0; i < 8; ++i)
    {
        const std::array<int, 4> expected =
            i < 4 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{255, 255, 255, 255};
        EXPECT_EQ(printed.colours[i], expected) << "vertex " << i;
    }

    bool before = true, after = false;
    EXPECT_EQ(ea::PrintOnDynamicFont("QZ", before, after), 8);
    EXPECT_FALSE(before) << "the characters were not in the font at size 8 yet";
    EXPECT_TRUE(after) << "the print asked for them at the final size";
}
} // namespace
