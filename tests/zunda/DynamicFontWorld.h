#pragma once
// The toolkit tests' world with dynamic engine fonts: the font class started, texture caps given,
// no font folders (never the machine's fonts), and toolkit fonts over engine fonts on the DejaVu
// Sans bytes, set up through the font's setters or with their fields written as a scene file's
// load writes them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/Font.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIFont.h"

namespace zundatest
{
inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DynamicFontWorld : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        static const bool started = (::Font::InitializeClass(), true);
        (void)started;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        sCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&sCaps); });
        ResetFontLookupForTests();
        GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{});
        ::Font::s_FrameCount = 0;
    }
    void TearDown() override
    {
        for (Object* o : m_Made)
            DestroySingleObject(o);
        GetFontsManager::SetFontFoldersOverride(std::nullopt);
        ResetFontLookupForTests();
        Texture::SetCapsSource(nullptr);
        ZundaWorld::TearDown();
    }
    // A dynamic engine font on the DejaVu Sans bytes at `size`, loaded, as a script handle.
    KestoEngine::Font* EngineFont(int size)
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        auto* font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
        m_Made.push_back(font);
        m_Made.push_back(texture);
        font->SetTexture(texture);
        font->SetConvertCase(::Font::kDynamicFont);
        font->SetFontSize(size);
        std::ifstream in(kDejaVuSans, std::ios::binary);
        font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font->GetFontNames() = {"DejaVu Sans"};
        font->AwakeFromLoad(kDidLoadFromDisk);
        return static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(font));
    }
    // A toolkit font over a new engine font at `size`, set through the setters.
    zunda::UIFont* DynamicFont(int size)
    {
        zunda::UIFont* ui = NewObject("Dynamic")->AddComponent<zunda::UIFont>();
        ui->set_dynamicFont(EngineFont(size));
        ui->set_dynamicFontSize(size);
        return ui;
    }
    // The same with the two fields written directly, as reading the font from a scene file does:
    // nothing marks it dirty.
    zunda::UIFont* LoadedDynamicFont(int size)
    {
        zunda::UIFont* ui = NewObject("Loaded")->AddComponent<zunda::UIFont>();
        ui->mDynamicFont = EngineFont(size);
        ui->mDynamicFontSize = size;
        return ui;
    }
    std::vector<Object*> m_Made;
    static inline GraphicsCaps sCaps;
};
} // namespace zundatest
