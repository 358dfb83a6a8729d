#pragma once
// The world of the UI graphics tests: the canvas scripting world plus the application, material,
// texture and graphics internal calls, with the package's shared state (rebuild registry, will-render
// listeners, stencil copies) emptied around every test.
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

class UIGraphicsTest : public CanvasScriptTest
{
protected:
    static void SetUpTestSuite()
    {
        CanvasScriptTest::SetUpTestSuite();
        static const bool registered = [] {
            KestoEngine::RegisterApplicationScripting();
            KestoEngine::RegisterMaterialInternalCalls();
            KestoEngine::RegisterTextureInternalCalls();
            KestoEngine::RegisterGraphicsInternalCalls();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        ResetPackageState();
    }
    void TearDown() override
    {
        ResetPackageState();
        CanvasScriptTest::TearDown();
    }
    static void ResetPackageState()
    {
        KestoEngine::Canvas::ResetWillRenderCanvasesForTests();
        KestoEngine::UI::CanvasUpdateRegistry::ResetForTests();
        KestoEngine::UI::StencilMaterial::ResetForTests();
    }
};
