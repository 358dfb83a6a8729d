/*
 * Runs the canvas update registry with scripted elements that append each Rebuild call to a shared
 * list, g_Visits. A test queues elements through the registry's static functions, calls Frame to
 * raise the will-render event, and compares the recorded (id, stage) pairs with the order it
 * expects. The registry and the event outlive a single test, so the fixture resets both before and
 * after each one. g_Visits is emptied in SetUp, and again wherever a test checks a second pass or
 * loops over cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/UI/Canvas.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
using KestoEngine::UI::CanvasUpdate;
using KestoEngine::UI::CanvasUpdateRegistry;
using KestoEngine::UI::ICanvasElement;

// (element id, stage) of every Rebuild call, in call order.
std::vector<std::pair<int, int>> g_Visits;
} // namespace

namespace RegistryTest
{
// A queued element that records its rebuilds and misbehaves on request.
class Element : public brask::Object
{
    BRASK_CLASS(Element, brask::Object)
public:
    // Goes into g_Visits and into the ToString text, so it identifies the element in recorded
    // visits and in log messages alike.
    int32_t m_Id;
    // Gives the element its place in the hierarchy. Only the ordering test sets it; elsewhere it
    // is null.
    brask::Ref<KestoEngine::Transform> m_Transform;
    // New does not set this or m_QueueForLayoutAtLayout; the tests count on NewObject leaving them
    // false and null.
    bool m_Destroyed;
    int32_t m_ThrowAt;                            // stage whose rebuild raises, -1 for none
    int32_t m_RequeueGraphicAt;                   // stage whose rebuild queues itself for graphic rebuild again
    brask::Ref<Element> m_QueueForLayoutAtLayout; // queued for layout from this one's Layout stage

    static Element* New(int32_t id, KestoEngine::Transform* transform = nullptr)
    {
        Element* e = brask::NewObject<Element>();
        e->m_Id = id;
        e->m_Transform = transform;
        // Stage numbers start at 0, so a field left at 0 would match Prelayout and make the
        // element raise or requeue there. -1 matches no stage.
        e->m_ThrowAt = -1;
        e->m_RequeueGraphicAt = -1;
        return e;
    }
    // Element does not derive from ICanvasElement in C++; the tie is the Implements entry in
    // Register. Hence the reinterpret_cast on the same pointer, where a static_cast would not
    // compile.
    ICanvasElement* AsElement() { return reinterpret_cast<ICanvasElement*>(this); }

    void Rebuild(CanvasUpdate executing)
    {
        // Recorded before anything below can raise, so a failing stage still counts as visited.
        g_Visits.emplace_back(m_Id, int(executing));
        if (int(executing) == m_RequeueGraphicAt)
            CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement());
        if (executing == CanvasUpdate::Layout && m_QueueForLayoutAtLayout.Get() != nullptr)
            CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(m_QueueForLayoutAtLayout->AsElement());
        // Comes last, so the requests above are made even in a stage that raises.
        if (int(executing) == m_ThrowAt)
            brask::Throw<System::InvalidOperationException>("rebuild failed on purpose");
    }
    KestoEngine::Transform* get_transform() { return m_Transform.Get(); }
    // Read from a plain flag, so a test can turn an element into a destroyed one while it sits in
    // a queue.
    bool IsDestroyed() { return m_Destroyed; }
    brask::String* ToString() override { return brask::String::New("Element " + std::to_string(m_Id)); }
};
// Rebuild, get_transform and IsDestroyed override no C++ virtual, so these entries are what
// connects them to the interface. ToString is a real override and needs no entry.
void Element::Register(brask::ClassBuilder<Element>& c)
{
    c.Name("RegistryTest", "Element")
        .Implements(brask::ClassOf<ICanvasElement>())
        .Field("m_Id", &Element::m_Id)
        .Field("m_Transform", &Element::m_Transform)
        .Field("m_Destroyed", &Element::m_Destroyed)
        .Field("m_ThrowAt", &Element::m_ThrowAt)
        .Field("m_RequeueGraphicAt", &Element::m_RequeueGraphicAt)
        .Field("m_QueueForLayoutAtLayout", &Element::m_QueueForLayoutAtLayout)
        .Method("Rebuild", &Element::Rebuild)
        .Method("get_transform", &Element::get_transform)
        .Method("IsDestroyed", &Element::IsDestroyed);
}
} // namespace RegistryTest

namespace
{
using RegistryTest::Element;
using Visits = std::vector<std::pair<int, int>>;
// Plain ints, to match the stage stored in g_Visits. Elements in the layout queue go through 0 to
// 2, those in the graphic queue through 3 and 4.
constexpr int kPrelayout = 0, kLayout = 1, kPostLayout = 2, kPreRender = 3, kLatePreRender = 4;

class CanvasUpdateRegistryTest : public CanvasScriptTest
{
protected:
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        // Event and registry are reset as a pair, because the registry listens to the event.
        KestoEngine::Canvas::ResetWillRenderCanvasesForTests();
        CanvasUpdateRegistry::ResetForTests();
        g_Visits.clear();
    }
    void TearDown() override
    {
        // Done while the base fixture is still up, so nothing queued here is left for a later
        // test.
        KestoEngine::Canvas::ResetWillRenderCanvasesForTests();
        CanvasUpdateRegistry::ResetForTests();
        CanvasScriptTest::TearDown();
    }
    static void QueueLayout(Element* e) { CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(e->AsElement()); }
    static void QueueGraphic(Element* e)
    {
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(e->AsElement());
    }
    // The frame's will-render event, as the native canvas raises it.
    static void Frame() { KestoEngine::Canvas::ForceUpdateCanvases(); }
    static CanvasUpdateRegistry* Registry() { return CanvasUpdateRegistry::get_instance(); }
    static KestoEngine::Transform* TransformOf(GameObject* go)
    {
        return HandleOf<KestoEngine::Transform>(go->GetTransformPtr());
    }
};

TEST_F(CanvasUpdateRegistryTest, QueuedTwiceIsRebuiltOncePerStageAndThePassLeavesBothQueuesEmpty)
{
    Element* layout = Element::New(1);
    Element* graphic = Element::New(2);
    QueueLayout(layout);
    QueueLayout(layout);
    QueueGraphic(graphic);
    QueueGraphic(graphic);
    Frame();
    // Layout elements get three stages and graphic ones two, so two elements queued twice each
    // give 3 + 2 = 5 visits, not 10.
    EXPECT_EQ((Visits{{1, kPrelayout}, {1, kLayout}, {1, kPostLayout}, {2, kPreRender}, {2, kLatePreRender}}),
              g_Visits);
    EXPECT_EQ(0, Registry()->m_LayoutRebuildQueue->get_Count());
    EXPECT_EQ(0, Registry()->m_GraphicRebuildQueue->get_Count());
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingGraphics());
    g_Visits.clear();
    Frame();
    EXPECT_TRUE(g_Visits.empty());
}

TEST_F(CanvasUpdateRegistryTest, LayoutElementsNearerTheRootComeFirst)
{
    GameObject* root = NewGameObjectWithTransform("root");
    GameObject* one = NewGameObjectWithTransform("one", true, root);
    GameObject* two = NewGameObjectWithTransform("two", true, one);
    GameObject* three = NewGameObjectWithTransform("three", true, two);
    // "three" has two, one and root above it, which makes 3. A null transform counts as 0, the
    // same as a root.
    EXPECT_EQ(3, CanvasUpdateRegistry::ParentCount(TransformOf(three)));
    EXPECT_EQ(0, CanvasUpdateRegistry::ParentCount(nullptr));
    // Queued as 3, 1, 2, so neither the queueing order nor its reverse gives the expected 1, 2, 3.
    QueueLayout(Element::New(3, TransformOf(three)));
    QueueLayout(Element::New(1, TransformOf(one)));
    QueueLayout(Element::New(2, TransformOf(two)));
    Frame();
    // Three elements times three layout stages. Only the order within the first stage is compared
    // below.
    ASSERT_EQ(9u, g_Visits.size());
    EXPECT_EQ((Visits{{1, kPrelayout}, {2, kPrelayout}, {3, kPrelayout}}),
              Visits(g_Visits.begin(), g_Visits.begin() + 3));
}

TEST_F(CanvasUpdateRegistryTest, AnElementQueuedDuringTheLayoutStageJoinsFromThatStage)
{
    Element* first = Element::New(1);
    Element* late = Element::New(2);
    first->m_QueueForLayoutAtLayout = late;
    QueueLayout(first);
    Frame();
    // The late element is added during the first one's Layout visit and is still reached in that
    // same stage, then in PostLayout. Prelayout is over by then and is not run again for it.
    EXPECT_EQ((Visits{{1, kPrelayout}, {1, kLayout}, {2, kLayout}, {1, kPostLayout}, {2, kPostLayout}}), g_Visits);
}

TEST_F(CanvasUpdateRegistryTest, AThrowingRebuildIsLoggedAndThePassGoesOn)
{
    LogCapture log;
    Element* failing = Element::New(1);
    failing->m_ThrowAt = kLayout;
    Element* other = Element::New(2);
    QueueLayout(failing);
    QueueLayout(other);
    Frame();
    EXPECT_EQ(1, LogCapture::Count("rebuild failed on purpose")) << LogCapture::All();
    auto visited = [](int id, int stage) {
        return std::find(g_Visits.begin(), g_Visits.end(), std::make_pair(id, stage)) != g_Visits.end();
    };
    // An exception costs only the call that raised it: element 1 still gets its next stage, and
    // element 2 still gets the stage in which 1 failed.
    EXPECT_TRUE(visited(1, kPostLayout));
    EXPECT_TRUE(visited(2, kLayout));
    // The flag has to drop after an exception too, or the registry would go on reporting a layout
    // pass that has ended.
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
}

TEST_F(CanvasUpdateRegistryTest, QueueingForGraphicRebuildInsideTheRenderStagesIsRefused)
{
    LogCapture log;
    Element* self = Element::New(7);
    self->m_RequeueGraphicAt = kPreRender;
    QueueGraphic(self);
    Frame();
    EXPECT_EQ(1, LogCapture::Count("Trying to add Element 7 for graphic rebuild while we are already inside a "
                                   "graphic rebuild loop. This is not supported."))
        << LogCapture::All();
    // The refused request does not disturb the running pass, which still completes both render
    // stages. The empty second frame below shows that the request was dropped and not put off.
    EXPECT_EQ((Visits{{7, kPreRender}, {7, kLatePreRender}}), g_Visits);
    g_Visits.clear();
    Frame();
    EXPECT_TRUE(g_Visits.empty());
}

TEST_F(CanvasUpdateRegistryTest, RemovalDuringTheLoopThatWalksTheQueueIsRefused)
{
    // An element that removes its neighbour while the stages run: the removal from the queue
    // being walked is refused, the other queue's removal goes through.
    struct Case
    {
        const char* name;
        bool removeFromLayoutStage;
    };
    for (const Case& c : {Case{"from the layout stages", true}, Case{"from the render stages", false}})
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        g_Visits.clear();
        Element* victim = Element::New(5);
        QueueLayout(victim);
        QueueGraphic(victim);
        // Removal from inside the pass, at the stage the case names.
        Registry()->m_PerformingLayoutUpdate = c.removeFromLayoutStage;
        // No pass runs here. The two flags are set by hand, one per case, so just one of the
        // queues counts as being walked.
        Registry()->m_PerformingGraphicUpdate = !c.removeFromLayoutStage;
        CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(victim->AsElement());
        Registry()->m_PerformingLayoutUpdate = false;
        Registry()->m_PerformingGraphicUpdate = false;
        EXPECT_EQ(1, LogCapture::Count("Trying to remove Element 5 from rebuild list while we are already inside a "
                                       "rebuild loop. This is not supported."));
        // With the layout flag up, the layout queue keeps its entry (1) and the graphic queue
        // loses its own (0). The render case is the mirror image.
        EXPECT_EQ(c.removeFromLayoutStage ? 1 : 0, Registry()->m_LayoutRebuildQueue->get_Count());
        EXPECT_EQ(c.removeFromLayoutStage ? 0 : 1, Registry()->m_GraphicRebuildQueue->get_Count());
        // Uses up the entry that the refusal left behind, so the next case starts with empty
        // queues.
        Frame();
    }
}

TEST_F(CanvasUpdateRegistryTest, DestroyedOrNullElementsAreDroppedWithoutAnError)
{
    LogCapture log;
    Element* gone = Element::New(1);
    Element* kept = Element::New(2);
    QueueLayout(gone);
    QueueGraphic(gone);
    QueueGraphic(kept);
    // Set after queueing, so it is the pass and not the registration that has to notice. The
    // element sits in both queues, which covers the layout and the render stages.
    gone->m_Destroyed = true;
    Frame();
    EXPECT_EQ((Visits{{2, kPreRender}, {2, kLatePreRender}}), g_Visits);
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}

// The event is raised straight on the engine's Canvas class here instead of through Frame, and the
// one queued element must see each render stage once.
TEST_F(CanvasUpdateRegistryTest, TheRegistryListensToTheWillRenderEventOnce)
{
    Element* e = Element::New(1);
    QueueGraphic(e);
    // Reading the singleton again does not subscribe it again.
    CanvasUpdateRegistry::get_instance();
    ::Canvas::WillRenderCanvases();
    EXPECT_EQ((Visits{{1, kPreRender}, {1, kLatePreRender}}), g_Visits);
}
} // namespace
