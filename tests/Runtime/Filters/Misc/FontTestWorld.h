#pragma once
// The world of a font test: the texture world with a recording device, a generous texture limit
// (tests that need the device's small default set their own), the font lookup state reset, no
// font folders unless the test copies fixture fonts into folders of its own, and helpers that
// make dynamic fonts over a fresh cache texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TextureTestWorld.h"

// Fixture font files of the Debian font packages.
inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const char* const kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const char* const kLiberationSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
inline const char* const kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline const char* const kTerminus = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

inline std::vector<UInt8> ReadFontBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FontTestWorld : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    // The class set-up the engine's start-up runs: the font tables and the FreeType library.
    static void SetUpTestSuite()
    {
        TextureTestWorld::SetUpTestSuite();
        Font::InitializeClass();
    }
    static void TearDownTestSuite() { Font::CleanupClass(); }
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        sCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&sCaps); });
        ResetFontLookupForTests();
        GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{});
        Font::s_FrameCount = 0;
    }
    void TearDown() override
    {
        Font::SetGlyphRendererForTests(nullptr);
        GetFontsManager::SetFontFoldersOverride(std::nullopt);
        ResetFontLookupForTests();
        Texture::SetCapsSource(nullptr);
        TextureTestWorld::TearDown();
    }

    // A fresh folder holding copies of the files under the given names; it becomes the only
    // font folder.
    std::string FontFolder(const std::vector<std::pair<std::string, std::string>>& files)
    {
        const std::string folder = testfolders::NewFolder("fonts");
        for (const auto& [source, name] : files)
            std::filesystem::copy_file(source, folder + "/" + name);
        GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{folder});
        return folder;
    }

    // A dynamic font over a fresh cache texture, woken as the loader wakes it.
    Font* MakeDynamicFont(int fontSize, std::vector<UInt8> bytes = {}, std::vector<std::string> names = {})
    {
        Font* font = Make<Font>();
        font->SetTexture(Make<Texture2D>());
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(fontSize);
        font->GetFontData() = std::move(bytes);
        font->GetFontNames() = std::move(names);
        font->AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }

    std::vector<RecordingGfxDevice::Call> SubUploads() const { return m_Device.FindCalls("UploadTextureSubData2D"); }

    static inline GraphicsCaps sCaps;
};
