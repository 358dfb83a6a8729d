// Touches through the event camera reaching lists, sliders and scroll bars: a drag on a list item
// moves the list and cancels the item's click; a press on a slider sets its value under the touch
// and never clicks; the keyboard's "press" moves nothing; a press on a scroll bar's background
// jumps the bar there.
#include <gtest/gtest.h>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/TestList.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UICamera;

class ZundaListTouches : public TouchWorld
{
protected:
    // An event camera 10 units in front of the widgets at z 0.
    static void NewCameraInFront()
    {
        UICamera* events = NewEventCamera("camera", 0);
        events->get_transform()->set_position(Vector3(0, 0, -10));
    }
};

TEST_F(ZundaListTouches, DraggingAnItemMovesTheListAndCancelsItsClick)
{
    NewCameraInFront();
    testlist::List list = testlist::MakeList(testlist::ListSpec{});
    list.drag->Start();
    for (zunda::UISprite* item : list.items)
    {
        zunda::ZundaTools::AddWidgetCollider(item->get_gameObject());
        item->get_gameObject()->AddComponent<zunda::UIDragPanelContents>()->Start();
    }
    // The second item lies at (-50, 25): pixel (462, 409).
    GameObject* item = list.items[1]->get_gameObject();
    item->AddComponent<EventRecorder>();
    EventRecorder::Clear();
    Touch(0, kBegan, 462, 409);
    Frame();
    for (int i = 1; i <= 10; ++i)
    {
        Touch(0, kMoved, 462, 409 + 10.0f * i);
        Frame();
    }
    Touch(0, kEnded, 462, 509);
    Frame();
    // The drag starts once the touch passed the drag threshold (at 50 px here) and follows the
    // touch from there without a jump: 50 of the 100 px.
    const float y = list.panel->get_transform()->get_localPosition().y;
    EXPECT_NEAR(50.0f, y, 1e-3) << "the list followed the touch up";
    EXPECT_TRUE(EventRecorder::LinesOf("OnClick").empty()) << "a drag past the click threshold does not click";
    EXPECT_FALSE(EventRecorder::LinesOf("OnPress").empty());
    EXPECT_FALSE(list.drag->get_IsDragging()) << "released";
}

TEST_F(ZundaListTouches, APressOnASliderSetsTheValueUnderTheTouchAndNeverClicks)
{
    NewCameraInFront();
    GameObject* go = NewObject("slider");
    KestoEngine::BoxCollider* box = go->AddComponent<KestoEngine::BoxCollider>();
    box->set_size(Vector3(200, 20, 0));
    box->set_isTrigger(true);
    zunda::UISlider* slider = go->AddComponent<zunda::UISlider>();
    go->AddComponent<EventRecorder>();
    slider->Start();
    EventRecorder::Clear();
    // x = +50 of a bar from -100 to 100: three quarters.
    Touch(0, kBegan, 562, 384);
    Frame();
    EXPECT_FLOAT_EQ(0.75f, slider->get_sliderValue());
    Touch(0, kMoved, 462, 384);
    Frame();
    EXPECT_FLOAT_EQ(0.25f, slider->get_sliderValue()) << "dragged to x -50";
    Touch(0, kEnded, 462, 384);
    Frame();
    EXPECT_TRUE(EventRecorder::LinesOf("OnClick").empty());

    // The keyboard and controller id presses nothing into place.
    UICamera::currentTouchID = -100;
    slider->OnPress(true);
    EXPECT_FLOAT_EQ(0.25f, slider->get_sliderValue());
}

TEST_F(ZundaListTouches, APressOnTheBackgroundJumpsTheBarThere)
{
    NewCameraInFront();
    GameObject* go = NewObject("bar");
    zunda::UIScrollBar* bar = go->AddComponent<zunda::UIScrollBar>();
    zunda::UISprite* bg = NewObject("Background", go)->AddComponent<zunda::UISprite>();
    zunda::UISprite* fg = NewObject("Foreground", go)->AddComponent<zunda::UISprite>();
    bg->get_transform()->set_localScale(Vector3(200, 20, 1));
    bar->set_background(bg);
    bar->set_foreground(fg);
    bar->set_barSize(0.25f);
    bar->ForceUpdate();
    zunda::ZundaTools::AddWidgetCollider(bg->get_gameObject());
    bar->Start();
    // The background runs from x 0 to 200 (pivot left); the bar is 50 wide, so its centre spans
    // 25 to 175: x 137.5 is three quarters.
    Touch(0, kBegan, 512 + 137.5f, 384);
    Frame();
    EXPECT_NEAR(0.75f, bar->get_scrollValue(), 1e-4);
    Touch(0, kEnded, 512 + 137.5f, 384);
    Frame();
}
} // namespace
} // namespace zundatest
