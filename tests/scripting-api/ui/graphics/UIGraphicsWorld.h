#pragma once
// The world of the UI graphics tests: the UI event world (the player's start-up of the script
// runtime, the script manager over the package's image, a virtual clock) with the graphics'
// shared state emptied around every test, and helpers that build canvases, elements and graphics
// through the script side and run the frame's will-render step.
#include <vector>

#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/ui/graphics/Graphic.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

class CanvasRenderer;

namespace uigraphics
{
class UIGraphicsWorld : public uievents::UIEventWorld
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A root overlay canvas of scale 1, 400 x 300, centred on the origin.
    static KestoEngine::Canvas* NewCanvas(const char* name, KestoEngine::GameObject* parent = nullptr);
    // An object with a rect transform of the size under `parent`, pivot and anchors centred.
    static KestoEngine::RectTransform* NewElement(const char* name, KestoEngine::GameObject* parent, float width,
                                                  float height);
    template <class T> static T* AddGraphic(KestoEngine::RectTransform* element)
    {
        return element->get_gameObject()->AddComponent<T>();
    }
    // The frame's will-render step: the registry's pass.
    static void RenderStep() { KestoEngine::Canvas::ForceUpdateCanvases(); }
    static ::CanvasRenderer* EngineRenderer(KestoEngine::UI::Graphic* g);
    // The vertices the graphic's renderer last received.
    static std::vector<KestoEngine::UIVertex> UploadedVertices(KestoEngine::UI::Graphic* g);
    static int GraphicQueueCount();
};
} // namespace uigraphics
