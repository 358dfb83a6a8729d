// Control ids, event filtering and keyboard focus; the clip stack; the textured quads' geometry
// and content placement; the text-mesh cache's collection by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Drives GUI passes by hand, without a manager: Begin fills in the event and opens the clip state
// and then the GUI state, and End closes them in reverse. The state and the object last for a
// whole test, so several passes can run on them and be compared, while each test starts with new
// ones.
class GUIStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This state lives outside the fixture, so a new GUIState alone would not undo what
        // earlier tests left in it.
        ResetEternalGUIStateForTests();
        state.GetCurrentEvent().Init();
    }
    // One pass of `object`'s GUI with an event of `type` at the mouse position.
    void Begin(int type, float x = 0.0F, float y = 0.0F)
    {
        InputEvent& event = state.GetCurrentEvent();
        // Clears what the previous pass left in the event, which is reused; only the type and the
        // position are set afterwards.
        event.Init();
        event.type = type;
        event.mousePosition[0] = x;
        event.mousePosition[1] = y;
        // The event must be complete by now, as the clip state takes it here and maps its mouse
        // position for the groups pushed later.
        state.m_GUIClipState.BeginOnGUI(event);
        state.BeginOnGUI(object);
    }
    void End()
    {
        // Closes in the opposite order to Begin: the GUI state was opened inside the clip state.
        state.EndOnGUI();
        state.m_GUIClipState.EndOnGUI(state.GetCurrentEvent());
    }
    GUIState state;
    // Carries the ids from one pass to the next, so passes begun on the same object can return the
    // same ones.
    ObjectGUIState object;
};

// Ids depend on the sequence of requests and not on the event type. A control that gets an id
// during layout must find the same one at the mouse press and the repaint, or it couldn't
// recognise itself as hot or focused.
TEST_F(GUIStateTest, OneRequestSequenceGivesTheSameIdsInEveryPassAndFrame)
{
    std::vector<int> first;
    for (int type : {InputEvent::kLayout, InputEvent::kMouseDown, InputEvent::kRepaint, InputEvent::kLayout})
    {
        SCOPED_TRACE(type);
        Begin(type);
        std::vector<int> ids = {state.GetControlID(7, kFocusNative), state.GetControlID(7, kFocusNative),
                                state.GetControlID(9, kFocusKeyboard)};
        End();
        // The first pass supplies the reference and is compared with itself; the three later
        // passes do the real checking.
        if (first.empty())
            first = ids;
        EXPECT_EQ(first, ids);
    }
    // Both requests used the hint 7, so a hint alone doesn't identify a control: the second
    // request in a pass gets an id of its own.
    EXPECT_NE(first[0], first[1]);
}

// During a used event no control has anything left to do, so a request returns -1. With no pass
// open there is no sequence to match, and each request takes the next number: a, then a + 1.
TEST_F(GUIStateTest, AUsedEventGetsNoIdAndOutsideOnGUIEveryRequestIsNew)
{
    Begin(InputEvent::kUsed);
    EXPECT_EQ(-1, state.GetControlID(7, kFocusNative));
    End();
    const int a = state.GetControlID(7, kFocusNative);
    EXPECT_EQ(a + 1, state.GetControlID(7, kFocusNative));
}

// Disabling the GUI turns input into kIgnore but lets repaints through, so that controls stay
// visible. The exception is the hot control, which must learn of the release or it would stay
// pressed.
TEST_F(GUIStateTest, ADisabledGUIHidesInputButNotRepaintAndTheHotControlKeepsItsMouseUp)
{
    Begin(InputEvent::kMouseDown, 5, 5);
    state.m_OnGUIState.m_Enabled = 0;
    EXPECT_EQ(InputEvent::kIgnore, IMGUI::GetEventType(state, state.GetCurrentEvent()));
    // Changes the type in place instead of starting a new pass, so the GUI stays disabled for the
    // checks that follow.
    state.GetCurrentEvent().type = InputEvent::kRepaint;
    EXPECT_EQ(InputEvent::kRepaint, IMGUI::GetEventType(state, state.GetCurrentEvent()));
    // With 42 hot, the same release is reported to 42 and hidden from 41, although the GUI is
    // disabled for both.
    state.SetHotControl(42);
    state.GetCurrentEvent().type = InputEvent::kMouseUp;
    EXPECT_EQ(InputEvent::kMouseUp, IMGUI::GetEventTypeForControl(state, state.GetCurrentEvent(), 42));
    EXPECT_EQ(InputEvent::kIgnore, IMGUI::GetEventTypeForControl(state, state.GetCurrentEvent(), 41));
    End();
}

// The windows cover (0, 0) to (100, 100) and (50, 50) to (150, 150), which gives one point in
// both, one only in the back window and one in neither. The list runs from front to back, and its
// order is the result checked along with the focus.
TEST_F(GUIStateTest, AClickBringsABackWindowToTheFrontAndFocusesIt)
{
    auto* windows = new IMGUI::GUIWindowState();
    state.m_MultiFrameGUIState.m_Windows = windows;
    // Front (depth 0) at the top left; the back one overlaps its lower right corner.
    for (auto [id, position] : {std::pair<int, Rectf>{1, Rectf(0, 0, 100, 100)}, {2, Rectf(50, 50, 100, 100)}})
    {
        auto* window = new IMGUI::GUIWindow(id);
        window->m_Position = position;
        // Window 1 gets depth 0 and window 2 depth 1, in agreement with their order in the list.
        window->m_Depth = id - 1;
        // With an identity matrix the mouse position and the window rectangles are in the same
        // coordinates.
        window->m_Matrix.SetIdentity();
        windows->m_WindowList.push_back(window);
    }
    // Sends a new press at the given point through BeginWindows and returns the window ids from
    // front to back as they stand afterwards. The windows keep their order between calls, so each
    // click builds on the one before.
    auto click = [&](float x, float y) {
        InputEvent& event = state.GetCurrentEvent();
        event.Init();
        event.type = InputEvent::kMouseDown;
        event.mousePosition[0] = x;
        event.mousePosition[1] = y;
        IMGUI::BeginWindows(state, true, false);
        std::vector<int> order;
        for (const IMGUI::GUIWindow* window : windows->m_WindowList)
            order.push_back(window->m_ID);
        return order;
    };
    // In the overlap the front window is hit.
    EXPECT_EQ((std::vector<int>{1, 2}), click(70, 70));
    EXPECT_EQ(1, windows->m_FocusedWindow);
    // Only the back window is under (120, 120): it comes to the front.
    EXPECT_EQ((std::vector<int>{2, 1}), click(120, 120));
    EXPECT_EQ(2, windows->m_FocusedWindow);
    // The depth changes along with the list position: window 2 started at 1 and now has the front
    // value 0.
    EXPECT_EQ(0, windows->FindWindowWithID(2)->m_Depth);
    // Outside both: no window keeps the focus, the order stays.
    EXPECT_EQ((std::vector<int>{2, 1}), click(300, 300));
    // For windows, no focus is -1; 0 isn't used for it as it is for the keyboard control.
    EXPECT_EQ(-1, windows->m_FocusedWindow);
}

// The lists hold the controls 1, 2 and 3, 4, and their order in the vector is the tab order. A
// step stays within the focused list while that has a neighbour, then goes on to another list, and
// wraps round at either end.
TEST(KeyboardFocus, TabWrapsAcrossListsAndShiftTabGoesBack)
{
    IDList a, b;
    a.m_FirstKeyControl = 1;
    a.m_LastKeyControl = 2;
    b.m_FirstKeyControl = 3;
    b.m_LastKeyControl = 4;
    b.m_HasKeyboardControl = true; // focus on 4, the last control of the last list
    b.m_PreviousKeyControl = 3;
    std::vector<IDList*> lists = {&a, &b};
    EXPECT_EQ(1, GetNextKeyboardControlID(lists, true));
    EXPECT_EQ(3, GetNextKeyboardControlID(lists, false));
    // The focus is moved by hand, so the old flag has to be cleared: only one list holds the focus
    // at a time.
    b.m_HasKeyboardControl = false;
    a.m_HasKeyboardControl = true; // focus on 1, the first control
    // -1 says that no control precedes the focused one in its own list. Going back from 1
    // therefore leaves list a and, as it is the first list, wraps to 4.
    a.m_PreviousKeyControl = -1;
    a.m_NextKeyControl = 2;
    EXPECT_EQ(4, GetNextKeyboardControlID(lists, false));
    EXPECT_EQ(2, GetNextKeyboardControlID(lists, true));
    a.m_HasKeyboardControl = false;
    EXPECT_EQ(1, GetNextKeyboardControlID(lists, true)) << "no focus: the first of the first list";
    EXPECT_EQ(4, GetNextKeyboardControlID(lists, false)) << "no focus: the last of the last list";
}

// Each push moves the mouse into the new group's coordinates and cuts the group's rectangle to its
// parent. With the mouse at (15, 25), a group at (10, 20) sees it at (5, 5).
TEST_F(GUIStateTest, TheClipStackMapsTheMouseIntoGroupsAndCutsChildren)
{
    Begin(InputEvent::kMouseDown, 15, 25);
    InputEvent& event = state.GetCurrentEvent();
    GUIClipState& clip = state.m_GUIClipState;
    clip.Push(event, Rectf(10, 20, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(5.0F, event.mousePosition[0]);
    EXPECT_FLOAT_EQ(5.0F, event.mousePosition[1]);

    // A child 30 px left of its parent's edge starts at the edge, its origin staying in place.
    clip.Push(event, Rectf(-30, 0, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(10.0F, clip.GetTop()->m_PhysicalRect.x);
    EXPECT_FLOAT_EQ(20.0F, clip.GetTop()->m_PhysicalRect.width);
    EXPECT_FLOAT_EQ(-30.0F, clip.GetTop()->m_ScrollOffset.x);
    EXPECT_FLOAT_EQ(35.0F, event.mousePosition[0]);
    // Returns to the outer group, so that the next child is again placed and cut relative to it.
    clip.Pop(event);

    // A child outside its parent: nothing visible, presses hidden.
    clip.Push(event, Rectf(500, 500, 20, 20), Vector2f(0, 0), Vector2f(0, 0), false);
    // A rectangle with no overlap must end at size zero; subtracting the edges alone would give a
    // negative width.
    EXPECT_FLOAT_EQ(0.0F, clip.GetTop()->m_PhysicalRect.width);
    EXPECT_FLOAT_EQ(0.0F, clip.GetTop()->m_PhysicalRect.height);
    EXPECT_FALSE(clip.GetMouseInsideClip());
    // The GUI is enabled here: the press is hidden only because the mouse is outside the visible
    // clip.
    EXPECT_EQ(InputEvent::kIgnore, IMGUI::GetEventType(state, event));
    clip.Pop(event);
    // The second pop removes the outer group. Leaving it would make End report unbalanced clips.
    clip.Pop(event);
    End();
}

// Each misuse is logged and the state stays usable, which is why one test can go through all of
// them in a row. The order matters, as each step starts from the stack the previous one left.
TEST_F(GUIStateTest, UnbalancedClipsAndSingularMatricesAreReported)
{
    LogCapture log;
    Begin(InputEvent::kRepaint);
    InputEvent& event = state.GetCurrentEvent();
    // Nothing was pushed after Begin, so this pop has no matching push.
    state.m_GUIClipState.Pop(event);
    EXPECT_EQ(1, LogCapture::Count("Invalid GUIClip stack popping"));
    Matrix4x4f flat;
    // A zero scale on one axis makes the determinant 1 * 1 * 0 = 0, so the matrix has no inverse
    // to map the mouse back with.
    flat.SetScale(Vector3f(1, 1, 0));
    state.m_GUIClipState.SetMatrix(event, flat);
    EXPECT_EQ(1,
              LogCapture::Count("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. "
                                "Did you scale by 0 on Z-axis?"));
    // The rejected matrix must not be stored even in part; the identity from the start of the pass
    // is still in force.
    EXPECT_TRUE(state.m_GUIClipState.GetMatrix().IsIdentity());
    // Deliberately left without a pop, so that End finds one clip too many.
    state.m_GUIClipState.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    End();
    EXPECT_EQ(1, LogCapture::Count("GUI Error: You are pushing more GUIClips than you are popping. Make sure they "
                                   "are balanced)"));
    // Drops the whole stack, so the push below meets an empty one, which is a different error from
    // an unbalanced one.
    state.m_GUIClipState.EndThroughException();
    state.m_GUIClipState.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(1, LogCapture::Count("GUIClip pushing empty stack not allowed."));
}

// The rectangle is mapped to the range from 1/16 to 15/16 of the texture on each axis, leaving a
// margin outside it. The left edge, x = 10, gives 0.0625, and the bottom edge, y = 70, gives
// 0.9375.
TEST(GUIClipTextureMatrix, ARectangleMapsOntoTheOpaqueTexelsAndAnEmptyOneToInfinity)
{
    const Matrix4x4f m = CalculateGUIClipTextureMatrix(Rectf(10, 20, 100, 50));
    EXPECT_FLOAT_EQ(0.0625F, m.MultiplyPoint3(Vector3f(10, 20, 0)).x);
    EXPECT_FLOAT_EQ(0.9375F, m.MultiplyPoint3(Vector3f(110, 70, 0)).y);
    // The scale divides by the width, so a width of 0 gives an infinite factor for x instead of a
    // finite mapping.
    EXPECT_TRUE(std::isinf(CalculateGUIClipTextureMatrix(Rectf(0, 0, 0, 5)).Get(0, 0)));
}

// Edges snap to floor(x + 0.5): 10.5 becomes 11, -0.5 becomes 0 and -0.6 becomes -1. Rounding
// halves away from zero would turn -0.5 into -1 and shift a quad by one pixel when it crosses the
// origin.
TEST(GUIQuads, EdgesSnapAndBordersChooseTheGrid)
{
    // Sized for the largest case, the bordered one: a grid of 4 x 4 vertices has 9 cells, each of
    // two triangles, so 9 * 6 = 54 indices.
    GUIVertex vertices[16];
    uint16_t indices[54];
    int indexCount = 0;
    const struct
    {
        const char* name;
        Rectf rect;
        int border;
        float x0;
        int vertexCount, indexCount;
    } cases[] = {
        {"half up", Rectf(10.5F, 0, 20, 20), 0, 11.0F, 4, 6},
        {"minus half", Rectf(-0.5F, 0, 20, 20), 0, 0.0F, 4, 6},
        {"below minus half", Rectf(-0.6F, 0, 20, 20), 0, -1.0F, 4, 6},
        {"bordered", Rectf(0, 0, 20, 20), 2, 0.0F, 16, 54},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the first of the four borders varies and the others stay 0, so a single border is
        // enough to switch from the plain quad to the full grid. The vertex count is returned and
        // the index count comes back through the last argument.
        const int n = FillGUITextureGeometry(c.rect, 8, 8, Rectf(0, 0, 1, 1), c.border, 0, 0, 0,
                                             ColorRGBA32(255, 0, 0, 255), vertices, indices, indexCount);
        EXPECT_EQ(c.vertexCount, n);
        EXPECT_EQ(c.indexCount, indexCount);
        EXPECT_FLOAT_EQ(c.x0, vertices[0].position.x);
    }
    // Upright: the texture's bottom row (v 0) at the rectangle's bottom edge (GUI y grows down).
    FillGUITextureGeometry(Rectf(0, 10, 20, 30), 8, 8, Rectf(0, 0, 1, 1), 0, 0, 0, 0, ColorRGBA32(), vertices, indices,
                           indexCount);
    // Vertex 0 lies at 10 + 30 = 40, the lower edge on screen, and vertex 2 at the upper edge, 10.
    // Swapping either the positions or the v values alone would draw the image upside down.
    EXPECT_FLOAT_EQ(40.0F, vertices[0].position.y);
    EXPECT_FLOAT_EQ(0.0F, vertices[0].uv.y);
    EXPECT_FLOAT_EQ(10.0F, vertices[2].position.y);
    EXPECT_FLOAT_EQ(1.0F, vertices[2].uv.y);
}

TEST(GUIContentRects, AnImageOnlyContentIsScaledAndCentred)
{
    Rectf image, text;
    Vector2f total;
    // The 64 x 32 image is halved to 32 x 16 to fit the width with its proportions kept; the 16
    // pixels left in height are split into 8 above and 8 below.
    CalcContentRects(Rectf(0, 0, 32, 32), Vector2f(64, 32), Vector2f(0, 0), 2, 4, Vector2f(0, 0), image, text, total);
    EXPECT_EQ(Rectf(0, 8, 32, 16), image);
    CalcContentRects(Rectf(0, 0, 100, 20), Vector2f(10, 10), Vector2f(30, 12), 0, 0, Vector2f(0, 0), image, text,
                     total);
    EXPECT_FLOAT_EQ(11.0F, text.x) << "the text starts one pixel right of the image";
}

// Stands in for the frame counter. It is outside the test because the lambda that reads it has no
// captures.
int gFrame = 0;

// Entries are shared by equal requests and dropped once they are more than five frames old: from
// frame 10, an age of 5 in frame 15 is kept and an age of 6 in frame 16 is not.
TEST(TextMeshCache, AnEntryOfFrameTenSurvivesFrameFifteenAndGoesInSixteen)
{
    // Empties the cache first, since the counts below include every entry, whichever test made it.
    TextMeshGenerator2::Flush();
    TextMeshGenerator2::SetFrameCountFunctionForTests([] { return gFrame; });
    gFrame = 10;
    // A reference to the cached entry itself, so comparing addresses shows whether a later request
    // found it. It must not be used after the collection in frame 16.
    TextMeshGenerator2& first =
        TextMeshGenerator2::Get(u"HI", nullptr, 0, 0, 0, 4, 1, true, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
    EXPECT_EQ(&first, &TextMeshGenerator2::Get(u"HI", nullptr, 0, 0, 0, 4, 1, true, false,
                                               ColorRGBA32(255, 255, 255, 255), 0, 0));
    EXPECT_NE(&first, &TextMeshGenerator2::Get(u"HI", nullptr, 0, 0, 0, 4, 1, true, false,
                                               ColorRGBA32(255, 255, 255, 254), 0, 0))
        << "another alpha, another entry";
    // The argument after the anchor differs as well, 2 instead of 0, and the request still finds
    // the first entry.
    EXPECT_EQ(&first, &TextMeshGenerator2::Get(u"HI", nullptr, 9, 2, 0, 4, 1, true, false,
                                               ColorRGBA32(255, 255, 255, 255), 0, 0))
        << "anchor 9 matches any anchor";
    gFrame = 15;
    TextMeshGenerator2::GarbageCollect();
    // Four requests made two entries: the first one and the one with alpha 254. Both were last
    // used in frame 10, so they also expire together.
    EXPECT_EQ(2, TextMeshGenerator2::GetCachedCount());
    gFrame = 16;
    TextMeshGenerator2::GarbageCollect();
    EXPECT_EQ(0, TextMeshGenerator2::GetCachedCount());
    // The replaced counter would otherwise stay in use after this test and keep returning 16.
    TextMeshGenerator2::SetFrameCountFunctionForTests(nullptr);
}
} // namespace
