// The GUI manager's dispatch to script behaviours whose OnGUI is C++: queued events, used ones
// leaving the queue, depth order, focus on empty clicks, buttons pressed and released, the
// authorization dialog alone; style states with real textures, the UV scale of padded textures,
// the clip texture's registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "tests/Support/GUIWorld.h"

namespace
{
using GUIDispatchTest = GUIWorld;

// The drawer's button covers (10, 10), so the press is used and taken out of the queue. Nothing
// here reacts to the key event, which therefore has to stay behind, untouched, as the single
// remaining event.
TEST_F(GUIDispatchTest, AUsedMouseDownLeavesTheQueueAndAnUnusedKeyDownStays)
{
    ZedaDurerurod* a = NewDrawer("a");
    // Buttons are looked up by the drawer's instance id, so the rectangle has to be stored under
    // the id of the behaviour that is to use the press.
    buttons[a->GetInstanceID()] = Rectf(0, 0, 50, 20);
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kKeyDown, 10, 10, 'x'));
    GetGUIManager().SendQueuedEvents();
    // This has to be an ASSERT: the next line reads index 0, which exists only if an event is
    // left.
    ASSERT_EQ(1, GetGUIEventManager().GetEventCount());
    EXPECT_EQ(InputEvent::kKeyDown, GetGUIEventManager().GetEventAtIndex(0).type);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
}

// Not even a layout pass may run for a mouse move, so the list of seen events stays empty. The
// event is also not consumed: the queue still counts one.
TEST_F(GUIDispatchTest, AMouseMoveIsNeverDispatched)
{
    NewDrawer("a");
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseMove, 10, 10));
    GetGUIManager().SendQueuedEvents();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(1, GetGUIEventManager().GetEventCount());
}

// With no depth set, the order of creation decides. Input goes to a before b, while painting runs
// backwards, so the behaviour that gets input first is also the one drawn on top.
TEST_F(GUIDispatchTest, EqualDepthsKeepEnableOrderFirstGetsInputAndIsPaintedLast)
{
    const int a = NewDrawer("a")->GetInstanceID();
    const int b = NewDrawer("b")->GetInstanceID();
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kKeyDown, 0, 0, 'x'));
    GetGUIManager().SendQueuedEvents();
    GetGUIManager().Repaint();
    // The four entries are two layout passes, one ahead of the key event and one ahead of the
    // repaint. Both run in input order; only the repaint itself is reversed.
    EXPECT_EQ((std::vector<int>{a, b, a, b}), SawType(InputEvent::kLayout));
    EXPECT_EQ((std::vector<int>{a, b}), SawType(InputEvent::kKeyDown));
    EXPECT_EQ((std::vector<int>{b, a}), SawType(InputEvent::kRepaint));
}

// No button is registered for the drawer, so nothing uses the press at (300, 300), and the manager
// itself resets the focused control to 0, which means no focus.
TEST_F(GUIDispatchTest, AClickOnEmptySpaceClearsKeyboardFocus)
{
    NewDrawer("a");
    // Any id other than 0 would do; with 0 the final check would pass even if the click cleared
    // nothing.
    GetGUIManager().GetMasterState().m_KeyboardControl = 77;
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseDown, 300, 300));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(0, GetGUIManager().GetMasterState().m_KeyboardControl);
}

// The press makes the button own the mouse until the release. A release elsewhere therefore still
// belongs to the button and is used, although it doesn't count as a click.
TEST_F(GUIDispatchTest, PressedInsideReleasedOutsideIsNoClickButTheMouseUpIsUsed)
{
    ZedaDurerurod* a = NewDrawer("a");
    const int id = a->GetInstanceID();
    buttons[id] = Rectf(0, 0, 50, 20);
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseUp, 200, 200));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(0, clicks[id]);
    EXPECT_EQ(0, GetGUIEventManager().GetEventCount()) << "both used";

    // The same press followed by a release at (12, 12), still inside the 50 x 20 button, does
    // count. The counter isn't reset between the two pairs, so a total of 1 also shows that the
    // first pair added nothing.
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kMouseUp, 12, 12));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(1, clicks[id]);
}

TEST_F(GUIDispatchTest, LowerDepthsGetInputFirst)
{
    const int a = NewDrawer("a")->GetInstanceID();
    const int b = NewDrawer("b")->GetInstanceID();
    // The depths oppose the creation order: by creation alone the key would reach a first, so {b,
    // a} can only come from -5 sorting before 5.
    depths[a] = 5;
    depths[b] = -5;
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kKeyDown, 0, 0, 'x'));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ((std::vector<int>{b, a}), SawType(InputEvent::kKeyDown));
}
} // namespace

namespace
{
// Kept outside the test because the dialog function is a lambda without captures and can't reach a
// local. Null stands for no pending request.
ZedaDurerurod* gDialog = nullptr;

// While the dialog function returns a component, that component alone gets input and repaint
// events; the drawer a is skipped although it is enabled and was created first.
TEST_F(GUIDispatchTest, APendingAuthorizationRequestRunsItsDialogAlone)
{
    const int a = NewDrawer("a")->GetInstanceID();
    gDialog = NewDrawer("dialog");
    const int dialog = gDialog->GetInstanceID();
    // The function reads gDialog at each call, so setting the pointer to null later ends the
    // request without installing another function.
    GUIManager::SetAuthorizationDialogFunction([] { return static_cast<Component*>(gDialog); });
    GetGUIEventManager().QueueEvent(MakeGUIEvent(InputEvent::kKeyDown, 0, 0, 'x'));
    GetGUIManager().SendQueuedEvents();
    GetGUIManager().Repaint();
    EXPECT_EQ((std::vector<int>{dialog}), SawType(InputEvent::kKeyDown));
    EXPECT_EQ((std::vector<int>{dialog}), SawType(InputEvent::kRepaint));
    // Once the request is answered every behaviour gets its events again.
    gDialog = nullptr;
    // The dialog's earlier repaint is still recorded; without clearing, the count below would be 3
    // instead of 2.
    seen.clear();
    GetGUIManager().Repaint();
    // The dialog is an ordinary drawer too, so with no request pending both it and a are
    // repainted.
    EXPECT_EQ(2u, SawType(InputEvent::kRepaint).size());
    EXPECT_NE(SawType(InputEvent::kRepaint).end(),
              std::find(SawType(InputEvent::kRepaint).begin(), SawType(InputEvent::kRepaint).end(), a));
    // The function is set on the class rather than on this fixture, so it would otherwise stay
    // installed for the tests that follow.
    GUIManager::SetAuthorizationDialogFunction(nullptr);
}

// A 4 x 4 texture, destroyed with the other objects after the test.
Texture2D* NewTexture(int width = 4, int height = 4)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    return texture;
}

// A state is chosen only if its background resolves to an existing texture; otherwise the choice
// falls back to the normal state. The test covers a background that was never set and one
// destroyed later.
TEST_F(GUIDispatchTest, OnlyStatesWithALiveBackgroundAreChosen)
{
    GUIStyle withHover;
    Texture2D* normal = NewTexture();
    Texture2D* hover = NewTexture();
    Texture2D* active = NewTexture();
    withHover.m_States[kGUIStyleNormal].background = normal;
    withHover.m_States[kGUIStyleHover].background = hover;
    withHover.m_States[kGUIStyleActive].background = active;
    // The copy refers to the same three textures, so the two styles differ only in the hover
    // background cleared below.
    GUIStyle withoutHover = withHover;
    withoutHover.m_States[kGUIStyleHover].background = PPtr<Texture2D>();
    GUIState& state = GetGUIState();
    struct Case
    {
        const char* what;
        const GUIStyle& style;
        bool hover, active;
        // A reference, because the check compares addresses: the result must be the very element
        // of the style's m_States, not an equal copy. Both styles therefore have to outlive the
        // table.
        const GUIStyleState& expected;
    };
    // In the third case both hover and active are set, which shows that active wins over hover.
    const Case cases[] = {
        {"plain", withHover, false, false, withHover.m_States[kGUIStyleNormal]},
        {"hover", withHover, true, false, withHover.m_States[kGUIStyleHover]},
        {"active", withHover, true, true, withHover.m_States[kGUIStyleActive]},
        {"hover without a background", withoutHover, true, false, withoutHover.m_States[kGUIStyleNormal]},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(&c.expected, &c.style.GetGUIStyleState(state, c.hover, c.active, false, false));
    }
    // A destroyed background no longer counts.
    DestroySingleObject(hover);
    // The style was not edited; its hover entry still names the destroyed texture. That dead
    // reference must count the same as an empty one, which gives the normal state.
    EXPECT_EQ(&withHover.m_States[kGUIStyleNormal], &withHover.GetGUIStyleState(state, true, false, false, false));
}

// The scale is the texture's size divided by its surface's size, per axis: 100 / 128 = 0.78125 and
// 60 / 64 = 0.9375. Coordinates from 0 to 1 then cover just the used part of the surface.
TEST_F(GUIDispatchTest, ATextureInALargerSurfaceScalesItsCoordinates)
{
    Texture2D* texture = NewTexture(100, 60);
    texture->SetGLSize(128, 64);
    ASSERT_TRUE(IsGUITexturePadded(*texture));
    const Vector2f scale = CalculateGUITextureScale(*texture);
    EXPECT_FLOAT_EQ(0.78125F, scale.x);
    EXPECT_FLOAT_EQ(0.9375F, scale.y);
    // The surface size isn't changed here, so the texture fills it and the scale must be exactly 1
    // on both axes.
    Texture2D* square = NewTexture(64, 64);
    EXPECT_FALSE(IsGUITexturePadded(*square));
    EXPECT_EQ(Vector2f(1.0F, 1.0F), CalculateGUITextureScale(*square));
}

// Registering the texture twice would leave two ids that lead to one object. Comparing pointers
// alone can't show that, so the test goes through the ids of all textures and counts those that
// resolve to the clip texture.
TEST_F(GUIDispatchTest, TheClipTextureIsKnownUnderOneIdOnly)
{
    // Starts from an unset clip texture, so that the initialization below is the one being tested.
    ResetGUIClipTextureForTests();
    InitializeGUIClipTexture();
    Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(nullptr, clip);
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID(Texture2D), &ids);
    int seenUnder = 0;
    for (int id : ids)
        if (Object::IDToPointer(id) == clip)
            ++seenUnder;
    EXPECT_EQ(1, seenUnder);
    DestroySingleObject(clip);
    // Follows the destruction so that no pointer to the dead texture is kept for later users.
    ResetGUIClipTextureForTests();
}
} // namespace
