#pragma once
// The world of the script text generator's tests: the canvas scripting world plus the text
// family's internal calls and classes, the font class started, and dynamic engine fonts on the
// DejaVu Sans bytes as script handles.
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
#include "scripting-api/text/TextAsset.h"
#include "scripting-api/text/TextGenerator.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

class TextGeneratorTestWorld : public CanvasScriptTest
{
protected:
    static void SetUpTestSuite()
    {
        CanvasScriptTest::SetUpTestSuite();
        static const bool registered = [] {
            KestoEngine::RegisterFontInternalCalls();
            KestoEngine::RegisterFontScriptingClasses();
            KestoEngine::RegisterTextGeneratorInternalCalls();
            KestoEngine::RegisterTextGeneratorScriptingClasses();
            KestoEngine::RegisterTextAssetInternalCalls();
            KestoEngine::RegisterTextAssetScriptingClasses();
            ::Font::InitializeClass();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        sCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&sCaps); });
        ResetFontLookupForTests();
        GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{});
    }
    void TearDown() override
    {
        for (Object* o : m_Made)
            DestroySingleObject(o);
        GetFontsManager::SetFontFoldersOverride(std::nullopt);
        ResetFontLookupForTests();
        Texture::SetCapsSource(nullptr);
        CanvasScriptTest::TearDown();
    }
    // A dynamic engine font on the DejaVu Sans bytes at `size`, loaded, as a script handle.
    KestoEngine::Font* DynamicFont(int size)
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        auto* font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
        m_Made.push_back(font);
        m_Made.push_back(texture);
        font->SetTexture(texture);
        font->SetConvertCase(::Font::kDynamicFont);
        font->SetFontSize(size);
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font->GetFontNames() = {"DejaVu Sans"};
        font->AwakeFromLoad(kDidLoadFromDisk);
        // A font read from a scene carries its line spacing; one line as tall as its size here.
        font->SetLineSpacing(static_cast<float>(size));
        return static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(font));
    }
    // Upper-left text in a 200 × 50 box, pivot (0, 1), white, size 20, wrapping, rich text.
    static KestoEngine::TextGenerationSettings SettingsFor(KestoEngine::Font* font)
    {
        KestoEngine::TextGenerationSettings s{};
        s.font = font;
        s.color = KestoEngine::Color(1.0F, 1.0F, 1.0F, 1.0F);
        s.fontSize = 20;
        s.lineSpacing = 1.0F;
        s.richText = true;
        s.scaleFactor = 1.0F;
        s.textAnchor = KestoEngine::TextAnchor::UpperLeft;
        s.generationExtents = KestoEngine::Vector2(200.0F, 50.0F);
        s.pivot = KestoEngine::Vector2(0.0F, 1.0F);
        return s;
    }
    std::vector<Object*> m_Made;
    static inline GraphicsCaps sCaps;
};
