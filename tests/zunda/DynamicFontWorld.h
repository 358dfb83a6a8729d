#pragma once
// The toolkit tests' world with dynamic engine fonts: the font class started, texture caps given,
// no font folders (never the machine's fonts), and toolkit fonts over engine fonts on the DejaVu
// Sans bytes, set up through the font's setters or with their fields written as a scene file's
// load writes them.
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/Font.h"
#include "tests/Support/DynamicEngineFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIFont.h"

namespace zundatest
{
inline const char* const kDejaVuSans = kDejaVuSansFile;

class DynamicFontWorld : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        DynamicEngineFonts::StartClass();
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        m_Fonts.SetUp();
    }
    void TearDown() override
    {
        m_Fonts.TearDown();
        ZundaWorld::TearDown();
    }
    // A dynamic engine font on the DejaVu Sans bytes at `size`, loaded, as a script handle.
    KestoEngine::Font* EngineFont(int size)
    {
        return static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(m_Fonts.Make(size)));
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
    DynamicEngineFonts m_Fonts;
};
} // namespace zundatest
