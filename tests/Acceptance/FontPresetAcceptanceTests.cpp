// The system font table in the running player on a device of system version 8.1: the registry of
// system fonts, built over a font folder holding the zero-byte files "ArialBold.ttf" and
// "Unlisted.ttf", registers ("Arial", bold) at "ArialBold" face 0 from the table without opening
// the file, and skips the unlisted file, which FreeType cannot open.
#include <gtest/gtest.h>

#include <fstream>

#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
TEST(FontPresetAcceptance, TheRegistryTakesListedFilesFromTheTableOfTheRunningRelease)
{
    accept::DeviceOptions device;
    device.systemVersion = "8.1";
    ASSERT_TRUE(accept::LaunchPlayer(device));

    const std::string folder = testfolders::NewFolder("system-fonts");
    std::ofstream(folder + "/ArialBold.ttf").close();
    std::ofstream(folder + "/Unlisted.ttf").close();
    GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{folder});
    DynamicFontMap::StaticDestroy();
    ReadFontFiles();
    GetFontsManager::SetFontFoldersOverride(std::nullopt);

    const std::map<FontRef, OSFont>* installed = DynamicFontMap::Get();
    ASSERT_NE(nullptr, installed);
    ASSERT_EQ(1U, installed->size());
    const auto arial = installed->find(FontRef{"Arial", 1});
    ASSERT_NE(installed->end(), arial) << "(\"Arial\", bold)";
    EXPECT_EQ(folder + "/ArialBold.ttf", arial->second.path);
    EXPECT_EQ(0, arial->second.index);

    // The group entered is the running release's: 8.1 lists eight faces of "Keycaps".
    std::string family, style;
    uint32_t styleFlags = 0, faceFlags = 0;
    int count = 0;
    bool found = false;
    ASSERT_TRUE(GetFontMetadataPreset("Keycaps", family, style, styleFlags, faceFlags, 5, count, found));
    EXPECT_EQ(8, count);
    EXPECT_EQ(".Keycaps B", family);
    EXPECT_EQ("Popups", style);
}
} // namespace
