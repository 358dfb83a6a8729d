#pragma once
// The world of the script text generator's tests: the canvas scripting world plus the text
// family's internal calls and classes, and dynamic engine fonts (tests/Support/DynamicEngineFonts.h)
// as script handles.
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/TextAsset.h"
#include "scripting-api/text/TextGenerator.h"
#include "tests/Support/DynamicEngineFonts.h"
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
            return true;
        }();
        (void)registered;
        DynamicEngineFonts::StartClass();
    }
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        m_Fonts.SetUp();
    }
    void TearDown() override
    {
        m_Fonts.TearDown();
        CanvasScriptTest::TearDown();
    }
    // A dynamic engine font on the DejaVu Sans bytes at its own size `size`, with the face's
    // ascent and line height at that size as a font asset carries them, as a script handle.
    KestoEngine::Font* DynamicFont(int size)
    {
        return static_cast<KestoEngine::Font*>(
            Scripting::ScriptingWrapperFor(m_Fonts.Make(size, DynamicEngineFonts::Metrics::Face)));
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
    DynamicEngineFonts m_Fonts;
};
