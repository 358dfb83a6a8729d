// A canvas's drawing: the order in which overlapping elements of different materials are drawn
// and batched, the meshes built from the batches (vertex limit, alpha, colour space), and the
// instruction lists built from a hierarchy of renderers, masks and nested canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/UI/Batching.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Runtime/UI/DimensionProbe.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Both fixtures call this before they create any object. The callback adds the probe class, which
// the pixel-perfect test later produces by its class id.
void StartClasses()
{
    StartEngineClassesWithMessagesOnce([] { RegisterClass_DimensionProbe(); });
}

using UI::UIInstruction;
using UI::UIVertex;

// An element of material `material` over the canvas rectangle (x, y, w, h) with `vertexCount`
// vertices of `vertices`.
UIInstruction Element(int index, int material, Rectf rect, const std::vector<UIVertex>* vertices = nullptr)
{
    UIInstruction in;
    in.material = material;
    // The index doubles as the order key, so a test can tell after sorting which input each output
    // came from.
    in.orderKey = index;
    in.canvasRect = rect;
    // Only the pointer is stored: the vector must outlive the instruction and must not be resized
    // meanwhile. Without vertices the count is still 4 with a null pointer, which suits the
    // sorting tests but not a mesh build.
    in.vertices = vertices != nullptr ? vertices->data() : nullptr;
    in.vertexCount = vertices != nullptr ? static_cast<int>(vertices->size()) : 4;
    return in;
}

// The order in which the elements are drawn, by their order keys, and the batches they form.
struct Sorted
{
    std::vector<int> order;
    int batches = 0;
};
// Runs the two steps in their required order. SortForBatching fills `out` and returns how many
// instructions it kept, which can be fewer than it was given; PrepareBatches then forms batches
// from that kept range only, as the rest of `out` holds nothing meaningful.
Sorted Sort(const std::vector<UIInstruction>& in)
{
    std::vector<UIInstruction> out(in.size());
    const int n = UI::SortForBatching(in.data(), static_cast<int>(in.size()), out.data());
    Sorted s;
    for (int i = 0; i < n; ++i)
        s.order.push_back(out[i].orderKey);
    std::vector<UI::BatchInstructions> batches;
    UI::PrepareBatches(out.data(), out.data() + n, batches);
    s.batches = static_cast<int>(batches.size());
    return s;
}

TEST(CanvasBatching, OverlappingElementsOfOtherMaterialsStayAboveWhatTheyCover)
{
    // `a` spans 0 to 10, `overA` 5 to 15 and `overB` 12 to 22 on both axes. So `overB` covers part
    // of `overA` but does not touch `a`, which lets the second case show that an element cannot
    // join an earlier batch past something it covers.
    const Rectf a(0, 0, 10, 10), overA(5, 5, 10, 10), apart(100, 100, 10, 10), overB(12, 12, 10, 10);
    struct Case
    {
        const char* name;
        std::vector<UIInstruction> in;
        std::vector<int> order;
        int batches;
    };
    // A placeholder has no material and no vertices, yet it is kept because of its flag, unlike
    // the material-less element in the fourth case. It shares its rectangle with element 4, so
    // that element may not move below it to join element 0, and three batches result instead of
    // two.
    UIInstruction nested = Element(3, 0, apart);
    nested.isNestedCanvas = true;
    nested.vertexCount = 0;
    const Case cases[] = {
        {"B over A, C apart: C joins A", {Element(0, 1, a), Element(1, 2, overA), Element(2, 1, apart)}, {0, 2, 1}, 2},
        {"C over B: each above the last", {Element(0, 1, a), Element(1, 2, overA), Element(2, 1, overB)}, {0, 1, 2}, 3},
        {"nothing overlaps: the order stays",
         {Element(0, 1, a), Element(1, 2, apart), Element(2, 1, Rectf(300, 0, 5, 5))},
         {0, 1, 2},
         3},
        {"no material: not drawn, no slot", {Element(0, 1, a), Element(1, 0, a), Element(2, 1, apart)}, {0, 2}, 1},
        {"a nested canvas takes a slot and covers what follows",
         {Element(0, 1, a), nested, Element(4, 1, apart)},
         {0, 3, 4},
         3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Sorted s = Sort(c.in);
        EXPECT_EQ(c.order, s.order);
        EXPECT_EQ(c.batches, s.batches);
    }
}

class CanvasMeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartClasses(); }
    void TearDown() override
    {
        // The outputs go before the objects, and the colour space query is global, so it is reset
        // here to keep one test's choice from reaching the next.
        UI::DestroyBatchOutput(m_Outputs);
        SetActiveColorSpaceQuery(nullptr);
        DestroyAllGameObjectsAndComponents();
    }
    // `quads` quads of white, half-transparent vertices.
    static std::vector<UIVertex> Quads(int quads)
    {
        std::vector<UIVertex> v(static_cast<size_t>(quads) * 4);
        for (size_t i = 0; i < v.size(); ++i)
        {
            // The corners run (0,0), (1,0), (1,1), (0,1). The colour channels differ from each
            // other, so swapped channels would show in the colour tests.
            v[i].position = Vector3f(float(i % 4 == 1 || i % 4 == 2), float(i % 4 >= 2), 0);
            v[i].color = ColorRGBA32(255, 128, 64, 128);
        }
        return v;
    }
    // Kept across the builds of one test, so a second CreateBatchOutput works on what the first
    // left behind. TearDown releases it.
    UI::BatchOutputs m_Outputs;
};

TEST_F(CanvasMeshTest, BatchesSplitIntoMeshesBelowTheVertexLimitAndAnOversizedRunDrawsNothing)
{
    const std::vector<UIVertex> big = Quads(10000); // 40,000 vertices
    std::vector<UIInstruction> in = {Element(0, 1, Rectf(0, 0, 1, 1), &big), Element(1, 2, Rectf(5, 5, 1, 1), &big)};
    // Together the two batches have 80000 vertices, more than the 65535 that 16-bit indices allow
    // in one mesh, while each fits alone. The split therefore falls between batches, giving two
    // outputs with one slot each.
    UI::CreateBatchOutput(in.data(), 2, 1.0F, m_Outputs);
    ASSERT_EQ(2u, m_Outputs.size());
    EXPECT_EQ(1, m_Outputs[0].GetSlotCount());
    EXPECT_EQ(40000, m_Outputs[0].mesh->GetVertexCount());
    EXPECT_EQ(1, m_Outputs[1].GetSlotCount());
    EXPECT_EQ(40000, m_Outputs[1].mesh->GetVertexCount()) << "the second batch starts a new mesh";

    const std::vector<UIVertex> huge = Quads(17500); // 70,000 vertices in one run
    in = {Element(0, 1, Rectf(0, 0, 1, 1), &huge)};
    // The capture must exist before the build, which is when the message is logged.
    LogCapture log;
    UI::CreateBatchOutput(in.data(), 1, 1.0F, m_Outputs);
    EXPECT_EQ(1, LogCapture::Count("Canvas element contains more than 65535 vertices. This is not supported"));
    int vertices = 0;
    // Sums over every output, including the second one of the earlier build, so geometry left over
    // from that build would fail the check as well as geometry from the oversized run.
    for (auto& [index, output] : m_Outputs)
        if (output.mesh != nullptr)
            vertices += output.mesh->GetVertexCount();
    EXPECT_EQ(0, vertices) << "the oversized output keeps no geometry";
}

// Works through the colour product. In gamma space green is 128 * 0.5 = 64, and half canvas alpha
// gives 128 * 128 / 255, about 64. In linear space green is 0.214 * 0.216 * 255, about 12, and
// blue 0.051 * 255, about 13, while alpha stays at 128.
TEST_F(CanvasMeshTest, VertexColoursTakeTheElementColourAndTheQuantisedCanvasAlpha)
{
    const std::vector<UIVertex> quad = Quads(1);
    struct Case
    {
        const char* name;
        bool linear;
        float alpha;
        ColorRGBA32 expected;
    };
    // Colour (1, 0.5, 1, 1) times vertex (255, 128, 64, 128); alpha 0.5 is 128/255.
    const Case cases[] = {
        {"gamma, full alpha", false, 1.0F, ColorRGBA32(255, 64, 64, 128)},
        {"gamma, half alpha", false, 0.5F, ColorRGBA32(255, 64, 64, 64)},
        // Linear: 0.5 -> 0.214, 128/255 -> 0.216, 64/255 -> 0.051; alpha is never converted.
        {"linear", true, 1.0F, ColorRGBA32(255, 12, 13, 128)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the two branches would have unrelated closure types.
        SetActiveColorSpaceQuery(c.linear ? +[] { return kLinearColorSpace; } : +[] { return kGammaColorSpace; });
        UIInstruction in = Element(0, 1, Rectf(0, 0, 1, 1), &quad);
        in.color = ColorRGBAf(1, 0.5F, 1, 1);
        UI::CreateBatchOutput(&in, 1, c.alpha, m_Outputs);
        std::vector<ColorRGBA32> colors(4);
        m_Outputs[0].mesh->ExtractColorArray(colors.data());
        // The four vertices share one colour, so the first stands for the quad.
        EXPECT_EQ(c.expected, colors[0]);
    }
}

// Six vertices hold one whole quad, so the first batch gets 6 indices and its two spare vertices
// are never indexed. They still occupy the mesh, though: the second batch starts at vertex 6, not
// 4, and the total is 6 + 4 = 10.
TEST_F(CanvasMeshTest, EachBatchIndexesItsOwnWholeQuads)
{
    std::vector<UIVertex> six = Quads(2);
    six.resize(6); // one whole quad and two extra vertices
    const std::vector<UIVertex> quad = Quads(1);
    std::vector<UIInstruction> in = {Element(0, 1, Rectf(0, 0, 1, 1), &six), Element(1, 2, Rectf(0, 0, 1, 1), &quad)};
    UI::CreateBatchOutput(in.data(), 2, 1.0F, m_Outputs);
    Mesh& mesh = *m_Outputs[0].mesh;
    ASSERT_EQ(2, mesh.GetSubMeshCount());
    EXPECT_EQ(6u, mesh.GetSubMesh(0).indexCount);
    EXPECT_EQ(6u, mesh.GetSubMesh(1).indexCount);
    const uint16_t* second = mesh.GetSubMeshBuffer16(1);
    EXPECT_EQ(6, second[0]) << "the second batch's quads start at its own first vertex";
    EXPECT_EQ(10, mesh.GetVertexCount());
}

TEST_F(CanvasMeshTest, ARebuildRefillsTheMeshAndTheBlocksWithNothingOfTheLastBuildLeft)
{
    Texture2D* textures[2];
    for (Texture2D*& t : textures)
    {
        t = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        t->Reset();
    }
    const std::vector<UIVertex> one = Quads(1), two = Quads(2), three = Quads(3);
    struct Slot
    {
        const std::vector<UIVertex>* vertices;
        // The value is turned into an instance id for the instruction, with -1 becoming 0.
        int texture; // an index into `textures`, or -1 for none
    };
    // Each case changes the vertex counts or moves the textures between slots, so a stale range,
    // colour or property block from the case before would be visible. The order of the cases
    // therefore matters.
    struct Case
    {
        const char* name;
        Slot slots[2];
    };
    // Built one after the other into the same outputs.
    const Case cases[] = {
        {"the first build", {{&two, 0}, {&one, -1}}},
        {"fewer vertices, the other texture on the other slot", {{&one, -1}, {&one, 1}}},
        {"more vertices, the first texture back on the first slot", {{&three, 0}, {&two, 1}}},
        {"no textures", {{&two, -1}, {&one, -1}}},
    };
    const Fennic::FastPropertyName mainTex("_MainTex");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UIInstruction> in;
        for (int s = 0; s < 2; ++s)
        {
            // Materials 1 and 2 differ, so the elements cannot share a batch and each case yields
            // exactly two slots.
            in.push_back(Element(s, s + 1, Rectf(0, 0, 1, 1), c.slots[s].vertices));
            in.back().color = ColorRGBAf(1, 0.5F, 1, 1);
            in.back().texture = c.slots[s].texture >= 0 ? textures[c.slots[s].texture]->GetInstanceID() : 0;
        }
        UI::CreateBatchOutput(in.data(), 2, 1.0F, m_Outputs);
        const UI::BatchOutput& out = m_Outputs[0];
        ASSERT_EQ(2, out.GetSlotCount());
        const int vertices = static_cast<int>(c.slots[0].vertices->size() + c.slots[1].vertices->size());
        ASSERT_EQ(vertices, out.mesh->GetVertexCount());
        std::vector<ColorRGBA32> colors(static_cast<size_t>(vertices));
        out.mesh->ExtractColorArray(colors.data());
        // Compares every vertex and not just the first, because vertices added by a larger build
        // must be coloured too. Green is 128 * 0.5 = 64; the other channels are multiplied by 1.
        EXPECT_EQ(std::vector<ColorRGBA32>(colors.size(), ColorRGBA32(255, 64, 64, 128)), colors);
        for (int s = 0; s < 2; ++s)
        {
            SCOPED_TRACE(s);
            // Six indices for each four vertices: three quads, 12 vertices, give 18.
            EXPECT_EQ(c.slots[s].vertices->size() / 4 * 6, out.mesh->GetSubMesh(s).indexCount);
            const MaterialPropertyBlock* block = out.propertyBlocks[static_cast<size_t>(s)].get();
            if (c.slots[s].texture < 0)
            {
                // A slot without a texture has no block at all, even where the previous build had
                // put one there, as in the second and fourth cases.
                EXPECT_EQ(nullptr, block);
                continue;
            }
            ASSERT_NE(nullptr, block);
            // The expected entry is made by the same AddPropertyTexture call on a fresh block, so
            // the test does not depend on how an entry is encoded.
            MaterialPropertyBlock expected;
            Texture2D& texture = *textures[c.slots[s].texture];
            expected.AddPropertyTexture(mainTex, static_cast<TextureDimension>(texture.GetDimension()),
                                        texture.GetTextureID());
            ASSERT_EQ(1u, block->GetPropertyCount()) << "the block holds this build's texture alone";
            EXPECT_EQ(expected.GetBufferBegin()[0], block->GetBufferBegin()[0]);
        }
    }
    // The textures belong to no game object, so TearDown would not destroy them.
    for (Texture2D* t : textures)
        DestroySingleObject(t);
}

// -- Instruction lists from the hierarchy -----------------------------------------------------
class CanvasOrderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartClasses(); }
    void TearDown() override { DestroyAllGameObjectsAndComponents(); }

    // Returns an object that is not yet active. The RectTransform has to be added before the
    // parent is set, and the callers add their own component before they call Activate, so that
    // activation finds the object complete.
    static GameObject* NewObject(const char* name, GameObject* parent)
    {
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        go->SetName(name);
        auto* rt = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
        rt->Reset();
        go->AddComponentInternal(rt);
        if (parent != nullptr)
            rt->SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
        return go;
    }
    static Canvas* NewCanvas(const char* name, GameObject* parent = nullptr)
    {
        GameObject* go = NewObject(name, parent);
        auto* c = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
        c->Reset();
        c->SetRenderMode(Canvas::kScreenSpaceOverlay);
        go->AddComponentInternal(c);
        go->Activate();
        return c;
    }
    static CanvasRenderer* NewElement(const char* name, GameObject* parent, bool mask = false)
    {
        GameObject* go = NewObject(name, parent);
        auto* r = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
        go->AddComponentInternal(r);
        // Set before activation, so the renderer is already a mask when it first becomes active.
        r->SetIsMask(mask);
        go->Activate();
        return r;
    }
    // Each instruction as "name" (element), "name(open)", "name(close @key)" or "nested".
    static std::vector<std::string> Listed(Canvas& canvas)
    {
        // Every entry starts as "nested" and is overwritten where a handle points at it. What
        // keeps the word is an instruction that no renderer owns, the placeholder of a nested
        // canvas.
        std::vector<std::string> names(canvas.GetCanvasData().instructions.size(), "nested");
        for (UI::CanvasHandle* h : canvas.GetCanvasData().handles)
        {
            if (h == nullptr)
                continue;
            const UIInstruction& in = canvas.GetCanvasData().instructions[h->instructionIndex];
            std::string name;
            // A handle carries no name, so its renderer is found by address. A mask owns two
            // handles, the element's and the closing one, and either of them leads to the same
            // name.
            for (const auto& [go, r] : s_Names)
                if (&r->GetElementHandle() == h || &r->GetClosingHandle() == h)
                    name = go;
            if (in.maskMode == UI::kMaskOpen)
                name += "(open)";
            else if (in.maskMode == UI::kMaskClose)
                name += "(close @" + std::to_string(in.orderKey) + ")";
            names[h->instructionIndex] = name;
        }
        return names;
    }
    // Works out the order and then brings the dirty renderers up to date, which is enough for
    // tests on instruction lists. It covers one canvas only; a nested canvas needs a call of its
    // own. Tests that look at meshes call UpdateBatch instead.
    static void Build(Canvas& canvas)
    {
        canvas.UpdateBatchOrder();
        UI::GetCanvasManager().UpdateDirtyRenderers(&canvas);
    }
    // Static because Listed is. Only renderers made through Named are in it, and the pointers are
    // not owned.
    static inline std::vector<std::pair<std::string, CanvasRenderer*>> s_Names;
    CanvasRenderer* Named(const char* name, GameObject* parent, bool mask = false)
    {
        CanvasRenderer* r = NewElement(name, parent, mask);
        s_Names.emplace_back(name, r);
        return r;
    }
    // The previous test's TearDown destroyed the renderers, so the pointers left in the list are
    // dangling until it is cleared.
    void SetUp() override { s_Names.clear(); }
};

// Counting places gives A 0, B 1, C 2, C1 3, C's close 4, A's close 5, D 6, E 7 and E's close 8. A
// closing instruction carries the order key of its opening one, hence @2, @0 and @7. C closes
// before A because it lies inside it, and A closes before its sibling D starts.
TEST_F(CanvasOrderTest, AMaskClosesAfterItsDescendantsAndNestedMasksInnermostFirst)
{
    Canvas* canvas = NewCanvas("canvas");
    GameObject* root = &canvas->GetGameObject();
    CanvasRenderer* a = Named("A", root, true);
    Named("B", &a->GetGameObject());
    CanvasRenderer* c = Named("C", &a->GetGameObject(), true);
    Named("C1", &c->GetGameObject());
    Named("D", root);
    Named("E", root, true); // no descendants, still open at the end
    Build(*canvas);
    EXPECT_EQ((std::vector<std::string>{"A(open)", "B", "C(open)", "C1", "C(close @2)", "A(close @0)", "D", "E(open)",
                                        "E(close @7)"}),
              Listed(*canvas));
}

TEST_F(CanvasOrderTest, ANestedCanvasLeavesOnePlaceholderAndTheEventIndexesRunThroughIt)
{
    Canvas* canvas = NewCanvas("canvas");
    GameObject* root = &canvas->GetGameObject();
    CanvasRenderer* e1 = Named("E1", root);
    Canvas* nested = NewCanvas("nested", root);
    CanvasRenderer* f1 = Named("F1", &nested->GetGameObject());
    CanvasRenderer* f2 = Named("F2", &nested->GetGameObject());
    CanvasRenderer* e2 = Named("E2", root);
    Canvas* empty = NewCanvas("empty", root);
    Build(*canvas);
    // The parent's build stops at the placeholder, so the nested canvas is built separately. Both
    // lists must exist before UpdateEventIndexes walks through them.
    Build(*nested);
    EXPECT_EQ((std::vector<std::string>{"E1", "nested", "E2"}), Listed(*canvas));
    EXPECT_EQ(0.0F, nested->GetNestedOrder());
    EXPECT_EQ(-1.0F, empty->GetNestedOrder()) << "a nested canvas without renderers gets no placeholder";
    // The unassigned order is -1, which a plain numeric sort would put first.
    EXPECT_EQ((std::vector<Canvas*>{nested, empty}), canvas->GetNestedCanvases()) << "unassigned sorts last";
    canvas->UpdateEventIndexes();
    // The depths continue through the placeholder: E1 is 0, the nested canvas's F1 and F2 take 1
    // and 2, and E2 follows with 3. The placeholder itself uses up no index.
    EXPECT_EQ(0, e1->GetAbsoluteDepth());
    EXPECT_EQ(1, f1->GetAbsoluteDepth());
    EXPECT_EQ(2, f2->GetAbsoluteDepth());
    EXPECT_EQ(3, e2->GetAbsoluteDepth());
}

TEST_F(CanvasOrderTest, TheSameColourMarksTheCanvasAgainTheSameMaterialDoesNot)
{
    Canvas* canvas = NewCanvas("canvas");
    CanvasRenderer* r = Named("R", &canvas->GetGameObject());
    Build(*canvas);
    // The manager may have no set for the canvas, which counts as not dirty, just like a set
    // without this renderer.
    auto dirty = [&] {
        const auto* set = UI::GetCanvasManager().GetDirtyRenderers(canvas);
        return set != nullptr && set->count(r) != 0;
    };
    ASSERT_FALSE(dirty());
    // Setting an equal colour is still a change here. Other tests use this call as a cheap way to
    // mark the canvas.
    r->SetColor(r->GetColor());
    EXPECT_TRUE(dirty());
    // Clears the mark left by SetColor, so that the check below sees only what SetMaterial does.
    UI::GetCanvasManager().UpdateDirtyRenderers(canvas);
    r->SetMaterial(nullptr, nullptr);
    EXPECT_FALSE(dirty()) << "the same (no) material and texture";
}

TEST_F(CanvasOrderTest, MovingACanvasResyncsItsRenderersWithoutRebuildingItsBatches)
{
    Canvas* canvas = NewCanvas("canvas");
    CanvasRenderer* r = Named("R", &canvas->GetGameObject());
    const std::vector<UIVertex> quad(4);
    r->SetVertices(quad.data(), 4);
    canvas->UpdateBatch();
    // The counter keeps running across canvases and tests, so only the difference from a value
    // read just before the change means anything. It is taken after the first UpdateBatch, which
    // has to build.
    const long long builds = UI::BatchOutputBuilds();
    canvas->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(30, 0, 0));
    canvas->UpdateBatch();
    EXPECT_EQ(builds, UI::BatchOutputBuilds()) << "the canvas moved as a whole";
    EXPECT_FLOAT_EQ(0.0F, canvas->GetCanvasData().instructions[0].transform.Get(0, 3))
        << "the element is still at the canvas's origin in canvas space";
    // Moves the element relative to its canvas, so its transform in canvas space changes and the
    // counter must rise.
    r->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(5, 0, 0));
    canvas->UpdateBatch();
    EXPECT_LT(builds, UI::BatchOutputBuilds()) << "an element's own move changes the geometry";
}

TEST_F(CanvasOrderTest, ASecondNestedCanvasWithElementsGetsTheNextNestedOrder)
{
    Canvas* canvas = NewCanvas("canvas");
    GameObject* root = &canvas->GetGameObject();
    Named("B", root);
    Canvas* first = NewCanvas("first", root);
    Named("F", &first->GetGameObject());
    Named("C", root);
    Canvas* second = NewCanvas("second", root);
    Named("S", &second->GetGameObject());
    Build(*canvas);
    EXPECT_EQ((std::vector<std::string>{"B", "nested", "C", "nested"}), Listed(*canvas));
    // The nested order counts placeholders, not places in the list: the two stand at places 1 and
    // 3 but are numbered 0 and 1.
    EXPECT_EQ(0.0F, first->GetNestedOrder());
    EXPECT_EQ(1.0F, second->GetNestedOrder());
}

// A material that only needs an instance id.
Material* NewMaterial()
{
    return Material::CreateObjectFromCode();
}

TEST_F(CanvasOrderTest, AFullyTransparentCanvasBuildsEmptyOutputs)
{
    Canvas* canvas = NewCanvas("canvas");
    CanvasRenderer* r = Named("R", &canvas->GetGameObject());
    const std::vector<UIVertex> quad(4);
    r->SetVertices(quad.data(), 4);
    // Needed for the first half of the test: an element without a material is not drawn, so
    // UpdateBatch would have no slot to report even at full alpha.
    r->SetMaterial(NewMaterial(), nullptr);
    EXPECT_TRUE(canvas->UpdateBatch());
    auto* group = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
    group->Reset();
    canvas->GetGameObject().AddComponentInternal(group);
    group->SetAlpha(0);
    r->SetColor(r->GetColor()); // something changed
    EXPECT_FALSE(canvas->UpdateBatch()) << "no slots at alpha 0";
}

TEST_F(CanvasOrderTest, WorldCanvasesGiveCamerasOneRendererPerSlotInDrawingOrder)
{
    Canvas* canvas = NewCanvas("canvas");
    canvas->SetRenderMode(Canvas::kWorldSpace);
    canvas->GetGameObject().SetLayer(8);
    const std::vector<UIVertex> quad(4);
    // Two different materials keep A and B in separate batches, so the canvas has two slots and
    // should hand over two renderers.
    Material* materials[2] = {NewMaterial(), NewMaterial()};
    for (int i = 0; i < 2; ++i)
    {
        CanvasRenderer* r = Named(i == 0 ? "A" : "B", &canvas->GetGameObject());
        r->SetVertices(quad.data(), 4);
        r->SetMaterial(materials[i], nullptr);
    }
    GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
    auto* camera = static_cast<Camera*>(Object::Produce(ClassID(Camera)));
    camera->Reset();
    cameraObject->AddComponentInternal(camera);
    cameraObject->Activate();
    // Passed by reference and raised once for each renderer. The priorities come out as 1 and 2,
    // so later slots sort after earlier ones, and the final value equals the number emitted.
    int counter = 0;
    canvas->EmitWorldGeometry(camera, counter);
    IntermediateRenderers& list = camera->GetIntermediateRenderers();
    ASSERT_EQ(2u, list.GetRendererCount());
    for (size_t i = 0; i < 2; ++i)
    {
        const BaseRenderer* r = list.GetSceneNodes()[i].renderer;
        EXPECT_EQ(8, list.GetSceneNodes()[i].layer);
        EXPECT_EQ(static_cast<int>(i) + 1, r->GetDistanceSortPriority()) << "the counter rises";
    }
    EXPECT_EQ(2, counter);
    // Each emit adds to the camera's list, so it is emptied before the next one is counted.
    list.Clear();
    // An element hidden by new vertices alone leaves its slot without indices: no renderer.
    const long long builds = UI::BatchOutputBuilds();
    // Index 1 is B, the second element named in the loop above. Its slot remains but is left
    // without indices, so only A's renderer is emitted and the counter stops at 1.
    s_Names[1].second->SetVertices(nullptr, 0);
    counter = 0;
    canvas->EmitWorldGeometry(camera, counter);
    EXPECT_EQ(builds, UI::BatchOutputBuilds()) << "refilled, not rebuilt";
    EXPECT_EQ(1u, list.GetRendererCount());
    EXPECT_EQ(1, counter);
    list.Clear();
    camera->SetEnabled(false);
    canvas->EmitWorldGeometry(camera, counter);
    EXPECT_EQ(0u, list.GetRendererCount()) << "a disabled camera gets nothing";
}

TEST_F(CanvasOrderTest, MovingAnElementOfAPixelPerfectCanvasAsksForNewGeometry)
{
    Canvas* canvas = NewCanvas("canvas");
    CanvasRenderer* r = Named("R", &canvas->GetGameObject());
    // The script side's graphics hear the message in the player; a probe does here.
    r->GetGameObject().AddComponentInternal(static_cast<Component*>(Object::Produce(ClassID_DimensionProbe)));
    Build(*canvas);
    for (const bool pixelPerfect : {false, true})
    {
        SCOPED_TRACE(pixelPerfect);
        canvas->SetPixelPerfect(pixelPerfect);
        // Cleared after the pixel-perfect switch, so that messages caused by the switch itself are
        // not taken for ones caused by the move.
        g_Dimensions.clear();
        // The positions differ, 2 and then 3, so the second pass is a real move and not a repeat
        // of the first.
        r->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(pixelPerfect ? 3.0F : 2.0F, 0, 0));
        EXPECT_EQ(pixelPerfect, std::count(g_Dimensions.begin(), g_Dimensions.end(), "R") > 0);
    }
}
TEST_F(CanvasOrderTest, RenderersOutliveTheirCanvasComponentSafely)
{
    Canvas* canvas = NewCanvas("canvas");
    CanvasRenderer* r = Named("R", &canvas->GetGameObject());
    const std::vector<UIVertex> quad(4);
    r->SetVertices(quad.data(), 4);
    r->SetMaterial(NewMaterial(), nullptr);
    canvas->UpdateBatch();
    // Makes sure the renderer was attached to begin with; otherwise the detached state checked
    // below would prove nothing.
    ASSERT_TRUE(r->GetElementHandle().IsAttached());
    // Destroys the component alone. Its game object and the renderer below it live on, now without
    // a canvas.
    DestroyObjectHighLevel(canvas);
    EXPECT_FALSE(r->GetElementHandle().IsAttached()) << "the canvas's data let its renderers go";
    EXPECT_EQ(nullptr, r->GetCanvas());
    // From here on the renderer has no canvas to notify. Changing its colour and moving it must
    // both work without one, and the depth reads -1 as there is no list to have a place in.
    r->SetColor(ColorRGBAf(1, 0, 0, 1));
    r->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(4, 0, 0));
    EXPECT_EQ(-1, r->GetAbsoluteDepth());
}

// What a canvas's outputs draw: each slot with indices, by its material, as the positions and
// colours of its triangles' corners in drawing order.
struct DrawnSlot
{
    int material = 0;
    std::vector<Vector3f> corners;
    std::vector<ColorRGBA32> colours;
    // The corners are compared in sequence, so the same triangles drawn in another order count as
    // different.
    bool operator==(const DrawnSlot& o) const
    {
        return material == o.material && corners == o.corners && colours == o.colours;
    }
};
// Reduces outputs to what reaches the screen, so that two builds with different layouts can be
// compared. Indices are resolved to positions and colours, which makes vertex numbering
// irrelevant, and slots are listed in output order.
std::vector<DrawnSlot> Drawn(const UI::BatchOutputs& outputs)
{
    std::vector<DrawnSlot> drawn;
    for (const auto& [index, output] : outputs)
    {
        if (output.mesh == nullptr)
            continue;
        const Mesh& mesh = *output.mesh;
        std::vector<Vector3f> positions(static_cast<size_t>(mesh.GetVertexCount()));
        std::vector<ColorRGBA32> colours(positions.size());
        if (!positions.empty())
        {
            mesh.ExtractVertexArray(positions.data());
            mesh.ExtractColorArray(colours.data());
        }
        for (int slot = 0; slot < output.GetSlotCount(); ++slot)
        {
            // A slot without indices draws nothing and is left out. That is what lets a refilled
            // output, where a hidden element keeps its empty slot, equal a rebuilt one that has no
            // such slot.
            if (slot >= mesh.GetSubMeshCount() || mesh.GetSubMesh(slot).indexCount == 0)
                continue;
            DrawnSlot d;
            d.material = output.materials[static_cast<size_t>(slot)].GetInstanceID();
            const uint16_t* indices = mesh.GetSubMeshBuffer16(slot);
            for (uint32_t i = 0; i < mesh.GetSubMesh(slot).indexCount; ++i)
            {
                d.corners.push_back(positions[indices[i]]);
                d.colours.push_back(colours[indices[i]]);
            }
            drawn.push_back(d);
        }
    }
    return drawn;
}

TEST_F(CanvasOrderTest, AnElementsNewVerticesAloneRefillItsBatchesAsARebuildWouldDrawThem)
{
    // A label of two quads, a caret over it of another material, and a second label apart.
    auto quads = [](int count, float x) {
        std::vector<UIVertex> v(static_cast<size_t>(count) * 4);
        for (size_t i = 0; i < v.size(); ++i)
            v[i].position = Vector3f(x + float(i / 4) + float(i % 4 == 1 || i % 4 == 2), float(i % 4 >= 2), 0);
        return v;
    };
    // Along x the label spans 0 to 2 and the caret 0.5 to 1.5, so the caret lies over the label.
    // `moved` spans 1.5 to 2.5, `otherLabel` 0.25 to 2.25, and `apart` starts at 100, clear of
    // them all.
    const std::vector<UIVertex> label = quads(2, 0), otherLabel = quads(2, 0.25F), apart = quads(1, 100);
    const std::vector<UIVertex> caret = quads(1, 0.5F), moved = quads(1, 1.5F);
    Canvas* canvas = NewCanvas("canvas");
    GameObject* root = &canvas->GetGameObject();
    Material* text = NewMaterial();
    CanvasRenderer* l = Named("L", root);
    CanvasRenderer* c = Named("C", root);
    CanvasRenderer* m = Named("M", root);
    l->SetVertices(label.data(), 8);
    c->SetVertices(caret.data(), 4);
    m->SetVertices(apart.data(), 4);
    // The two labels share a material and the second touches nothing, so it can join the first
    // label's batch below the caret. A refill therefore has to handle a batch made of several
    // elements.
    l->SetMaterial(text, nullptr);
    c->SetMaterial(NewMaterial(), nullptr);
    m->SetMaterial(text, nullptr);
    ASSERT_TRUE(canvas->UpdateBatch());
    // The steps run in order and each starts from the state the last one left, so "as it was" and
    // "where it was built" refer to the most recent rebuild. Moving or inserting a step can change
    // the expected results of those after it.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool rebuilt;
    };
    const Step steps[] = {
        {"the caret hidden", [&] { c->SetVertices(nullptr, 0); }, false},
        {"shown again as it was", [&] { c->SetVertices(caret.data(), 4); }, false},
        {"hidden and shown within a frame",
         [&] {
             // Both calls fall between two updates, so UpdateBatch sees only the final vertices,
             // which match the built ones.
             c->SetVertices(nullptr, 0);
             c->SetVertices(caret.data(), 4);
         },
         false},
        {"hidden again", [&] { c->SetVertices(nullptr, 0); }, false},
        {"shown elsewhere", [&] { c->SetVertices(moved.data(), 4); }, true},
        {"hidden, then shown where it was built", [&] { c->SetVertices(nullptr, 0); }, false},
        {"shown where it was built", [&] { c->SetVertices(moved.data(), 4); }, false},
        {"hidden with its colour changed",
         [&] {
             // Hiding alone would be a refill, as in the first step; it is the colour change that
             // forces the rebuild.
             c->SetVertices(nullptr, 0);
             c->SetColor(ColorRGBAf(1, 0, 0, 1));
         },
         true},
        {"the label's own vertices changed", [&] { l->SetVertices(otherLabel.data(), 8); }, true},
        {"the label given its vertices again", [&] { l->SetVertices(otherLabel.data(), 8); }, false},
        {"the second label gone", [&] { m->SetVertices(nullptr, 0); }, false},
        {"and back", [&] { m->SetVertices(apart.data(), 4); }, false},
        {"a vertex count of no whole quad", [&] { c->SetVertices(moved.data(), 3); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Read anew for each step and compared right after UpdateBatch, ahead of the extra
        // CreateBatchOutput below, so that build cannot affect the result.
        const long long builds = UI::BatchOutputBuilds();
        step.change();
        canvas->UpdateBatch();
        EXPECT_EQ(step.rebuilt, UI::BatchOutputBuilds() != builds);
        // A rebuild from the same instructions draws the same triangles in the same order.
        const UI::CanvasData& data = canvas->GetCanvasData();
        // A reference built from scratch into separate outputs, at alpha 1 as this canvas has no
        // group. Comparing it with the canvas's own outputs checks that a refill draws the same as
        // a rebuild, whichever path the step took.
        UI::BatchOutputs rebuilt;
        UI::CreateBatchOutput(data.instructions.data(), static_cast<int>(data.instructions.size()), 1.0F, rebuilt);
        EXPECT_TRUE(Drawn(rebuilt) == Drawn(canvas->GetBatchOutputs()));
        // These outputs are local to the step, and this fixture's TearDown does not release them.
        UI::DestroyBatchOutput(rebuilt);
    }
}
} // namespace
