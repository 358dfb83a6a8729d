// The camera that draws a layer, found among all active cameras, event camera or not: the lookup
// itself and each component that takes its screen from it (anchor, stretch, scroll bar, a panel
// clipping to the full screen).
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/UIAnchor.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UIStretch.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::Camera;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::ZundaTools;

class ZundaPlainCamera : public TouchWorld
{
protected:
    static void SetUpTestSuite()
    {
        TouchWorld::SetUpTestSuite();
        // Scripts' object searches skip objects whose game object is inactive, as in the player.
        Scripting::InstallScriptMessagesIntoBindings();
    }
    void SetUp() override
    {
        TouchWorld::SetUp();
        zunda::UIRoot::ResetForTests();
        RenderManager::SetWindowRect({0.0F, 0.0F, 1000.0F, 500.0F});
    }
    void TearDown() override
    {
        zunda::UIRoot::ResetForTests();
        TouchWorld::TearDown();
    }
    // A camera without an event camera, one world unit per pixel of the 1000 × 500 window, the
    // origin at the screen's centre, drawing the layers of `mask`.
    static Camera* PlainCamera(const char* name, uint32_t mask = ~0u)
    {
        Camera* camera = NewObject(name)->AddComponent<Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(250);
        static_cast<::Camera*>(EngineObject(camera))->SetCullingMask(mask);
        return camera;
    }
};

TEST_F(ZundaPlainCamera, AnActiveCameraDrawingTheLayerIsFound)
{
    Camera* inactive = PlainCamera("inactive", 1u << 3);
    inactive->get_gameObject()->SetActive(false);
    Camera* layers3And5 = PlainCamera("layers 3 and 5", (1u << 3) | (1u << 5));
    Camera* layer0 = PlainCamera("layer 0", 1u << 0);
    struct Case
    {
        const char* name;
        int32_t layer;
        Camera* expected;
    };
    const Case cases[] = {
        {"the inactive camera is passed over", 3, layers3And5},
        {"the bit number taken modulo 32", 37, layers3And5},
        {"another camera for another layer", 0, layer0},
        {"no camera draws the layer", 7, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* found = ZundaTools::FindCameraForLayer(c.layer);
        EXPECT_EQ(c.expected, found) << (found != nullptr ? found->get_name()->ToUTF8() : std::string("none"));
    }
    layer0->get_gameObject()->SetActive(false);
    EXPECT_EQ(nullptr, ZundaTools::FindCameraForLayer(0)) << "no active camera draws layer 0";
}

TEST_F(ZundaPlainCamera, AnAnchorWithoutItsCameraTakesThePlainOne)
{
    PlainCamera("camera");
    zunda::UIAnchor* anchor = NewObject("anchored")->AddComponent<zunda::UIAnchor>();
    anchor->side = zunda::UIAnchor::Side::TopRight;
    anchor->Start();
    ASSERT_NE(nullptr, anchor->uiCamera.Get());
    EXPECT_NEAR(500.0f, anchor->get_transform()->get_position().x, 1e-3f);
    EXPECT_NEAR(250.0f, anchor->get_transform()->get_position().y, 1e-3f);
}

TEST_F(ZundaPlainCamera, AStretchWithoutItsCameraCoversThePlainOnesScreen)
{
    PlainCamera("camera");
    zunda::UIStretch* stretch = NewObject("cover")->AddComponent<zunda::UIStretch>();
    stretch->style = zunda::UIStretch::Style::Both;
    stretch->Start();
    stretch->Update();
    EXPECT_TRUE(stretch->get_transform()->get_localScale().Equals(Vector3(1000, 500, 1)))
        << stretch->get_transform()->get_localScale().x << " x " << stretch->get_transform()->get_localScale().y;
}

TEST_F(ZundaPlainCamera, AScrollBarMeasuresThroughThePlainCamera)
{
    Camera* camera = PlainCamera("camera");
    zunda::UIScrollBar* bar = NewObject("Scroll Bar")->AddComponent<zunda::UIScrollBar>();
    EXPECT_EQ(camera, bar->get_cachedCamera());
}

TEST_F(ZundaPlainCamera, APanelClipsTheFullScreenOfItsCameraEventCameraFirst)
{
    // The plain camera shows the left half of the window: 500 pixels wide.
    Camera* plain = PlainCamera("plain");
    static_cast<::Camera*>(EngineObject(plain))->SetNormalizedViewportRect(Rectf(0.0F, 0.0F, 0.5F, 1.0F));
    auto visibleAt = [](zunda::UIPanel* panel, float x) { return panel->IsVisible(Vector3(x, 0, 0)); };

    GameObject* go = NewObject("panel");
    zunda::UIPanel* panel = go->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIDrawCall::Clipping::AlphaClip);
    panel->set_clipRange(Vector4(0, 0, 0, 0)); // the whole width and height of the camera
    panel->Start();
    EXPECT_EQ(plain, panel->mCam.Get());
    EXPECT_TRUE(visibleAt(panel, 240));
    EXPECT_FALSE(visibleAt(panel, 260)) << "half of the camera's 500 pixels, not of the window's 1000";

    // An event camera drawing the layer answers before the plain one, though made after it.
    Camera* events = PlainCamera("events");
    events->get_gameObject()->AddComponent<zunda::UICamera>();
    EndOfFrame();
    GameObject* second = NewObject("second panel");
    zunda::UIPanel* other = second->AddComponent<zunda::UIPanel>();
    other->Start();
    EXPECT_EQ(events, other->mCam.Get());
}
} // namespace
} // namespace zundatest
