// The settings managers read by start-up: build settings' level names, the player settings'
// stored form with its conversions of older codes, and the quality settings' clamps.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Cursor.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h" // hasSRGBReadWrite
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h" // hasSRGBReadWrite
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "Runtime/Utilities/Word.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// Fills an object from bytes through the block reader, cutting the flat buffer into 256-byte
// blocks. 600 bytes give blocks starting at 0, 256 and 512, the last holding 88 bytes of data with
// zeros behind them. Only the transfer runs here; a test that needs the awake step calls
// AwakeFromLoad itself.
void ReadObject(Object& object, const std::vector<UInt8>& bytes)
{
    const size_t blockSize = 256;
    std::vector<std::vector<UInt8>> storage;
    std::vector<UInt8*> blocks;
    // The i == 0 test lets the loop run once for empty input, so the reader still gets a pointer
    // to one block.
    for (size_t i = 0; i < bytes.size() || i == 0; i += blockSize)
    {
        storage.emplace_back(blockSize, 0);
        std::memcpy(storage.back().data(), bytes.data() + i, std::min(blockSize, bytes.size() - i));
    }
    for (auto& block : storage)
        blocks.push_back(block.data());
    MemoryCacherReadBlocks source(blocks.data(), bytes.size(), blockSize);
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(0);
    cache.InitRead(source, 0, bytes.size());
    object.VirtualRedirectTransfer(read);
    cache.End();
}

// Patches four bytes in the machine's own byte order. The vector is not grown, so offset + 4 must
// not exceed its size.
void PutInt(std::vector<UInt8>& bytes, size_t offset, SInt32 value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

class SettingsTest : public ::testing::Test
{
protected:
    // gtest runs this once before the suite's first test. Classes are registered before they are
    // initialised, and Make depends on both, since it produces objects by class id.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    // The downcast holds because the id passed to Produce is T's own. The caller owns the object
    // and ends its test with DestroySingleObject.
    template <class T> T* Make() { return static_cast<T*>(Object::Produce(T::kClassID)); }
};

// The settings are read before the graphics exist: loading them installs no cursor, the class's
// start-up with graphics installs their default cursor with its hot spot.
TEST_F(SettingsTest, DefaultCursorIsInstalledOnceTheGraphicsComeUp)
{
    PlayerSettings* settings = Make<PlayerSettings>();
    Texture2D* texture = Make<Texture2D>();
    settings->defaultCursor = texture;
    settings->cursorHotspot = Vector2f(3.0f, 5.0f);
    // PostInitializeClass takes no argument, so the settings must already be in the manager
    // context when it runs.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(Cursors::HasDefaultCursor()) << "no graphics device yet";

    PlayerSettings::PostInitializeClass();
    ASSERT_TRUE(Cursors::HasDefaultCursor());
    EXPECT_EQ(Cursors::GetDefaultCursor()->textureInstanceID, texture->GetInstanceID());
    // The hot spot is read from the current cursor, not the default one, which shows that
    // installing the default also makes it current.
    EXPECT_EQ(Cursors::GetCurrentCursor()->hotSpot.x, 3.0f);
    EXPECT_EQ(Cursors::GetCurrentCursor()->hotSpot.y, 5.0f);

    // The cursors are dropped before the texture they name is destroyed, and the context slot is
    // cleared before the settings are, so neither is left referring to a deleted object.
    Cursors::CleanupCursors();
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(settings);
    DestroySingleObject(texture);
}

TEST_F(SettingsTest, LevelFileNamesAndLookUpByName)
{
    BuildSettings* build = Make<BuildSettings>();
    build->levels = {"Assets/Scenes/Title.kesto", "Assets/Scenes/Lobby.kesto", "Assets/Battle.kesto"};
    build->AwakeFromLoad(kDidLoadFromDisk);
    // The first level's file is mainData; a later level n is "level" followed by n - 1, so
    // Assets/Battle.kesto at index 2 lives in level1.
    EXPECT_EQ((std::vector<std::string>{"mainData", "level0", "level1"}), build->levelFileNames);
    // The look-up ignores the case, folder and extension of the stored path: "lobby" finds
    // Assets/Scenes/Lobby.kesto. The name passed in is not stripped, so "Battle.kesto" on the next
    // line finds nothing and yields -1.
    EXPECT_EQ(1, build->GetLevelIndex("lobby"));
    EXPECT_EQ(-1, build->GetLevelIndex("Battle.kesto"));
    EXPECT_EQ(2, build->GetLevelIndex("BATTLE"));
    EXPECT_EQ("level1", build->GetLevelPathName(2));
    EXPECT_EQ("", build->GetLevelPathName(3));
    EXPECT_EQ("", build->GetLevelPathName(-1));
    EXPECT_EQ(0u, build->GetHashOfClass(114));
    DestroySingleObject(build);
}

TEST_F(SettingsTest, EmptyLevelListStillNamesMainData)
{
    BuildSettings* build = Make<BuildSettings>();
    // Waking the object adds one entry to the empty level list, which keeps levels and
    // levelFileNames at the same length with index 0 valid.
    build->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ((std::vector<std::string>{"mainData"}), build->levelFileNames);
    EXPECT_EQ((std::vector<std::string>{""}), build->levels);
    DestroySingleObject(build);
}

TEST_F(SettingsTest, BuildSettingsRoundTripAndVersion)
{
    BuildSettings* build = Make<BuildSettings>();
    build->levels = {"Title.kesto", "Lobby.kesto"};
    build->m_Version = "4.6.1f1";
    build->usesOnMouseEvents = false;
    build->runtimeClassHashes = {{114, 0xABCDu}, {1, 7u}};
    std::vector<UInt8> bytes = WriteToBytes(*build);
    // levels: count 2, "Title.kesto" (11 bytes + 1 pad), "Lobby.kesto"; then 15 flags + 1 pad.
    ASSERT_GE(bytes.size(), 4u + 16 + 16 + 16);
    EXPECT_EQ(2, bytes[0]);
    // 36 is 4 bytes of count plus two strings of 16 each: 4 for the length, 11 characters, 1 of
    // padding. The flags start there, and the 13 counts from zero, which makes this byte 49.
    EXPECT_EQ(0, bytes[36 + 13]) << "usesOnMouseEvents is the thirteenth flag";
    BuildSettings* read = Make<BuildSettings>();
    ReadObject(*read, bytes);
    read->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(build->levels, read->levels);
    EXPECT_FALSE(read->usesOnMouseEvents);
    EXPECT_EQ(0xABCDu, read->GetHashOfClass(114));
    EXPECT_EQ(GetNumericVersion("4.6.1f1"), read->GetNumericVersion());
    // The major number outweighs the release suffix: 4.6.1f1 ranks above 2.6.1f3 although its f1
    // is the smaller.
    EXPECT_GT(read->GetNumericVersion(), GetNumericVersion("2.6.1f3"));
    DestroySingleObject(build);
    DestroySingleObject(read);
}

TEST_F(SettingsTest, PlayerSettingsReadConvertsOlderCodes)
{
    PlayerSettings* written = Make<PlayerSettings>();
    std::vector<UInt8> bytes = WriteToBytes(*written);
    // AndroidProfiler and its padding, then defaultScreenOrientation, targetDevice,
    // targetGlesGraphics, targetIOSGraphics (16) and targetResolution (20).
    ASSERT_EQ(4, bytes[4]);
    // Graphics code 9000 becomes 4, while 3 and -1 pass unchanged. Resolution 1 becomes 6 and 2
    // becomes 0, while 3 passes unchanged.
    const struct
    {
        SInt32 iosGraphics, resolution;
        int wantGraphics, wantResolution;
    } cases[] = {{9000, 1, 4, 6}, {3, 2, 3, 0}, {-1, 3, -1, 3}};
    for (const auto& c : cases)
    {
        PutInt(bytes, 16, c.iosGraphics);
        PutInt(bytes, 20, c.resolution);
        PlayerSettings* read = Make<PlayerSettings>();
        ReadObject(*read, bytes);
        EXPECT_EQ(c.wantGraphics, read->targetIOSGraphics);
        EXPECT_EQ(c.wantResolution, read->targetResolution);
        // This string is stored behind the patched integers, so a conversion that read too many or
        // too few bytes would garble it.
        EXPECT_EQ("com.Company.ProductName", read->iPhoneBundleIdentifier) << "the fields after stay in step";
        EXPECT_TRUE(read->m_SupportedAspectRatios.m_Others);
        DestroySingleObject(read);
    }
    DestroySingleObject(written);
}

// The class start-up installs the colour-space query: no settings object answers -1, settings
// answer their validated colour space (linear only where the device supports sRGB).
TEST_F(SettingsTest, TheActiveColorSpaceIsTheSettingsValidatedOne)
{
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    PlayerSettings::InitializeClass();
    EXPECT_EQ(kUninitializedColorSpace, GetActiveColorSpace());
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->m_ActiveColorSpace = 1;
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    struct Case
    {
        bool srgb;
        ColorSpace expected;
    };
    for (const Case c : {Case{true, kLinearColorSpace}, Case{false, kGammaColorSpace}})
    {
        SCOPED_TRACE(c.srgb ? "sRGB supported" : "no sRGB");
        // The capability changes after the query was installed, so the expected values hold only
        // if GetActiveColorSpace works out its answer anew on each call.
        gGraphicsCaps.hasSRGBReadWrite = c.srgb;
        EXPECT_EQ(c.expected, GetActiveColorSpace());
    }
    gGraphicsCaps.hasSRGBReadWrite = false;
    // The slot is cleared before the deletion because the query stays installed until CleanupClass
    // and would otherwise reach a destroyed object.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(settings);
    PlayerSettings::CleanupClass();
    EXPECT_EQ(kUninitializedColorSpace, GetActiveColorSpace()) << "the class clean-up removes the query";
}

TEST_F(SettingsTest, PlayerSettingsChecksAndOrientations)
{
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->m_RenderingPath = 5;
    settings->m_ActiveColorSpace = 1;
    // Rendering paths outside 0 to 2 are pulled to the nearest end: 5 becomes 2 and -1 becomes 0.
    settings->CheckConsistency();
    EXPECT_EQ(2, settings->m_RenderingPath);
    settings->m_RenderingPath = -1;
    settings->CheckConsistency();
    EXPECT_EQ(0, settings->m_RenderingPath);
    // The stored colour space stays 1 throughout; the validated answer falls to 0 while the device
    // lacks sRGB read and write.
    gGraphicsCaps.hasSRGBReadWrite = false;
    EXPECT_EQ(0, settings->GetValidatedColorSpace());
    gGraphicsCaps.hasSRGBReadWrite = true;
    EXPECT_EQ(1, settings->GetValidatedColorSpace());
    gGraphicsCaps.hasSRGBReadWrite = false;

    settings->allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings->GetAutoRotationAllowed(0));
    EXPECT_FALSE(settings->GetAutoRotationAllowed(2));
    {
        LogCapture log;
        // Orientations 4 and -1 are refused with one logged line apiece, hence the count of 2
        // after the loop.
        for (int orientation : {4, -1})
            EXPECT_FALSE(settings->GetAutoRotationAllowed(orientation)) << orientation;
        EXPECT_EQ(2, LogCapture::Count("orientation out of range")) << LogCapture::All();
    }
    DestroySingleObject(settings);
}

TEST_F(SettingsTest, QualityLevelsClampAndFollowThePreference)
{
    QualitySettings* quality = Make<QualitySettings>();
    ASSERT_EQ(6u, quality->m_QualitySettings.size());
    EXPECT_EQ(3, quality->GetCurrentIndex());
    EXPECT_EQ("Good", quality->GetCurrent().name);

    // Anti-aliasing drops to the next lower power of two and stops at 8: 3 gives 2, 6 gives 4, 16
    // gives 8. For shadow cascades 3 gives 2 and 0 gives 1.
    quality->m_QualitySettings[0].antiAliasing = 3;
    quality->m_QualitySettings[1].antiAliasing = 6;
    quality->m_QualitySettings[2].antiAliasing = 16;
    quality->m_QualitySettings[3].shadowCascades = 3;
    quality->m_QualitySettings[4].shadowCascades = 0;
    quality->CheckConsistency();
    EXPECT_EQ(2, quality->m_QualitySettings[0].antiAliasing);
    EXPECT_EQ(4, quality->m_QualitySettings[1].antiAliasing);
    EXPECT_EQ(8, quality->m_QualitySettings[2].antiAliasing);
    EXPECT_EQ(2, quality->m_QualitySettings[3].shadowCascades);
    EXPECT_EQ(1, quality->m_QualitySettings[4].shadowCascades);

    // Three levels leave 0 to 2 as valid indices. AwakeFromLoad reads the preference and clamps
    // it, so 9 ends at 2 and -4 at 0.
    quality->m_QualitySettings.resize(3);
    PlayerPrefs::SetInt("KestoGraphicsQuality", 9);
    quality->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(2, quality->GetCurrentIndex());
    PlayerPrefs::SetInt("KestoGraphicsQuality", -4);
    quality->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(0, quality->GetCurrentIndex());
    // The level is stored as an integer; a text under the key is not read as one.
    quality->m_CurrentQuality = 1;
    // If the text were parsed, the index would become 0; the 1 set just before tells the two
    // outcomes apart.
    PlayerPrefs::SetString("KestoGraphicsQuality", "0");
    quality->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1, quality->GetCurrentIndex());
    PlayerPrefs::DeleteKey("KestoGraphicsQuality");

    // With no levels left, the check adds one named "Good" and moves the current index from 1 to
    // 0, the single valid value.
    quality->m_QualitySettings.clear();
    quality->CheckConsistency();
    ASSERT_EQ(1u, quality->m_QualitySettings.size());
    EXPECT_EQ("Good", quality->m_QualitySettings[0].name);
    EXPECT_EQ(0, quality->GetCurrentIndex());

    std::vector<UInt8> bytes = WriteToBytes(*quality);
    QualitySettings* read = Make<QualitySettings>();
    ReadObject(*read, bytes);
    ASSERT_EQ(1u, read->m_QualitySettings.size());
    EXPECT_EQ(2, read->m_QualitySettings[0].shadowCascades);
    EXPECT_FLOAT_EQ(40.0f, read->m_QualitySettings[0].shadowDistance);
    EXPECT_TRUE(read->m_QualitySettings[0].softVegetation);
    DestroySingleObject(quality);
    DestroySingleObject(read);
}

// Applying a level sets the texture limits and the level-of-detail manager; only an expensive apply
// whose anti-aliasing or vertical sync changed asks the screen for its resolution again.
TEST_F(SettingsTest, ApplyingALevelReachesTexturesLODsAndOnlyThenTheScreen)
{
    QualitySettings* quality = Make<QualitySettings>();
    const auto viewInfo = g_ViewInfo;
    CreateLODGroupManager();
    const struct
    {
        const char* name;
        int previous, current;
        bool expensive;
        int levelMaximumLOD;
        bool screenAsked;
        int maximumLOD;
    } cases[] = {
        {"cheap apply", 0, 5, false, 0, false, 2},
        {"expensive, anti-aliasing changed", 0, 5, true, 0, true, 2},
        {"expensive, nothing expensive changed", 4, 5, true, 0, false, 2},
        {"expensive, vertical sync changed", 2, 3, true, 0, true, 2},
        {"the level's maximum above the stripped one", 1, 1, false, 5, false, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new screen manager for each case clears any width requested by the one before; the
        // check at the loop's end takes -1 to mean that no resolution was asked for.
        ReleaseScreenManager();
        InitScreenManager();
        // The player's world always plays: the stripped level raises the level's maximum.
        quality->m_StrippedMaximumLODLevel = 2;
        // The larger of the level's maximum and the stripped level wins: 0 against 2 gives 2, 5
        // against 2 gives 5.
        quality->m_QualitySettings[c.current].maximumLODLevel = c.levelMaximumLOD;
        quality->m_CurrentQuality = c.current;
        quality->ApplySettings(c.previous, c.expensive);
        const QualitySettings::QualitySetting& level = quality->GetCurrent();
        EXPECT_EQ(level.anisotropicTextures, Texture::GetAnisoLimit());
        EXPECT_EQ(level.textureQuality, Texture::GetMasterTextureLimit());
        EXPECT_EQ(level.lodBias, GetLODGroupManagerPtr()->GetLODBias());
        EXPECT_EQ(c.maximumLOD, GetLODGroupManagerPtr()->GetMaximumLOD());
        EXPECT_EQ(c.screenAsked, GetScreenManager().GetRequestedWidth() != -1);
    }
    ReleaseLODGroupManager();
    ReleaseScreenManager();
    g_ViewInfo = viewInfo;
    DestroySingleObject(quality);
}
} // namespace
