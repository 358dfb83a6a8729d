// The renderers that stream their geometry into the dynamic buffer, on the recording device: the
// sprite renderer (batch runs, colour, property block, sprite changes, render fences and its
// animation binding), the strip builder with its gradient lookup, the line renderer and the trail
// renderer's recording, expiry and autodestruct.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LineRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRendererAnimationBinding.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/MeshTestWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Texture takes its device source as a plain function, which cannot carry a fixture pointer, so
// the device is passed through this global. It is set only between SetUp and TearDown.
GfxDevice* gTestDevice = nullptr;
GfxDevice* TestDevice()
{
    return gTestDevice;
}

class StreamedRendering : public MeshTestWorld
{
protected:
    // GoogleTest calls this for every suite, and Trails inherits it, so the function it calls must
    // tolerate being called more than once.
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        // The base set-up comes first because it creates the device whose address is taken on the
        // next line.
        MeshTestWorld::SetUp();
        gTestDevice = &Device();
        Texture::SetDeviceSource(&TestDevice);
    }
    void TearDown() override
    {
        // The order matters. The current camera and the managers are unhooked first, so nothing
        // reaches them through the globals while objects are being destroyed. The texture device
        // source goes last, so that it still answers during the base tear-down.
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
        DestroyAllGameObjectsAndComponents();
        MeshTestWorld::TearDown();
        Texture::SetDeviceSource(nullptr);
        gTestDevice = nullptr;
    }

    // A sprite of `vertices` vertices and `indices` indices (cycling over the vertices).
    Sprite* SpriteWith(unsigned vertices, unsigned indices, Texture2D* texture = nullptr)
    {
        Sprite* sprite = Make<Sprite>();
        sprite->Initialize(Rectf(0, 0, 100, 50), Vector2f(0, 0), Vector4f(0, 0, 0, 0), 100);
        // Geometry is written straight into the render data, so a test chooses its counts freely.
        // The vertices lie at (v, 1, 0) and need not match the sprite's rectangle, which is 1 by
        // 0.5 units.
        SpriteRenderData& rd = sprite->GetWritableRenderData();
        rd.texture = texture;
        for (unsigned v = 0; v < vertices; ++v)
            rd.vertices.push_back(SpriteVertex{Vector3f(float(v), 1, 0), Vector2f(0.25F, 0.75F)});
        // The indices wrap around, so 3000 of them can run over three vertices. The vertex count
        // must not be zero if there are indices, because of the modulo.
        for (unsigned i = 0; i < indices; ++i)
            rd.indices.push_back(UInt16(i % vertices));
        sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
        return sprite;
    }
    SpriteRenderer* SpriteRendererOf(Sprite* sprite)
    {
        GameObject* go = NewGameObjectWithTransform("Sprite");
        auto* renderer = static_cast<SpriteRenderer*>(AddComponent(*go, ClassID(SpriteRenderer)));
        renderer->SetSprite(sprite);
        return renderer;
    }
    // These bindings give a vertex of 12 + 4 + 8 = 24 bytes, the stride that the colour test reads
    // back.
    static ChannelAssigns PositionColorUv()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        channels.Bind(kShaderChannelColor, kVertexCompColor);
        channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        return channels;
    }
    static BatchInstanceData Instance(BaseRenderer* renderer)
    {
        BatchInstanceData instance;
        instance.renderer = renderer;
        return instance;
    }
    // A component outside any game object, destroyed by the test itself (the tear-down destroys
    // the components of game objects).
    template <class T> T* Loose() { return static_cast<T*>(Object::Produce(T::GetClassIDStatic())); }
    // The cast holds only because the fixture's recording device hands out a HostDynamicVBO.
    HostDynamicVBO& Chunks() { return static_cast<HostDynamicVBO&>(Device().GetDynamicVBO()); }
    // The index counts of the dynamic chunks drawn, in order.
    std::vector<uint32_t> ChunkIndexCounts()
    {
        // Other kinds of draw are skipped, so each entry stands for one batch streamed through the
        // dynamic buffer.
        std::vector<uint32_t> counts;
        for (const RecordingGfxDevice::DrawState& draw : Device().GetDraws())
            if (draw.kind == HostDraw::kDrawDynamicChunk)
                counts.push_back(draw.indexCount);
        return counts;
    }
    Camera* CurrentCamera()
    {
        GameObject* go = NewGameObjectWithTransform("Camera", false);
        // Ten units behind the origin, looking along +z.
        go->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, -10));
        auto* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        // Activated only after the position and the camera component are in place.
        go->Activate();
        // Lines and trails take the view from the current camera of the render manager, not from
        // an argument to Render. TearDown clears it again.
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
};

// ---- sprite renderer ----

TEST_F(StreamedRendering, SpriteRunsBreakAtTwoThousandFortyEightIndices)
{
    struct Case
    {
        const char* name;
        std::vector<int> indices; // per instance; 0 = a renderer without a sprite
        std::vector<uint32_t> batches;
    };
    // A sprite joins the run while the sum stays within 2048. Three times 600 is 1800, and a
    // fourth would make 2400. 2043 + 3 = 2046 fits, while 2049 does not. A sprite above the limit
    // is still drawn, as a batch of its own.
    const Case cases[] = {
        {"ten sprites of 6 indices: one batch", {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, {60}},
        {"600 each: the fourth starts a new batch", {600, 600, 600, 600, 600}, {1800, 1200}},
        {"3000 alone, after the run before it", {6, 6, 3000, 6}, {12, 3000, 6}},
        {"a renderer without a sprite stays inside its run", {6, 0, 6}, {12}},
        {"a run fills up to the limit", {2043, 3, 3}, {2046, 3}},
    };
    const ChannelAssigns channels = PositionColorUv();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BatchInstanceData> instances;
        // Every instance gets its own sprite and renderer, so merging does not depend on the
        // sprites being the same object.
        for (int n : c.indices)
            instances.push_back(Instance(SpriteRendererOf(n == 0 ? nullptr : SpriteWith(3, unsigned(n)))));
        // Cleared after the objects are built, so only the draws of RenderMultiple are counted.
        Device().ClearRecording();
        SpriteRenderer::RenderMultiple(instances.data(), instances.size(), channels);
        EXPECT_EQ(ChunkIndexCounts(), c.batches);
    }
}

TEST_F(StreamedRendering, SpriteColourIsConvertedInLinearSpaceExceptAlpha)
{
    struct Case
    {
        ColorSpace space;
        ColorRGBAf color;
        ColorRGBA32 drawn;
    };
    // In gamma space 0.5 * 255 = 127.5 rounds to 128. In linear space 0.5 becomes about 0.214 and
    // so 55, while alpha stays at 128. The small blue of 0.02 falls to about 0.0015 and rounds to
    // 0.
    const Case cases[] = {
        {kGammaColorSpace, ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F), ColorRGBA32(128, 128, 128, 128)},
        {kLinearColorSpace, ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F), ColorRGBA32(55, 55, 55, 128)},
        {kLinearColorSpace, ColorRGBAf(1, 0, 0.02F, 1), ColorRGBA32(255, 0, 0, 255)},
    };
    const ChannelAssigns channels = PositionColorUv();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "space " << int(c.space) << " r " << c.color.r);
        // Declared inside the loop so that each case has its own colour space, in force before the
        // colour is set and the sprite drawn.
        ColorSpaceScope space(c.space);
        SpriteRenderer* renderer = SpriteRendererOf(SpriteWith(3, 3));
        renderer->SetColor(c.color);
        Device().ClearRecording();
        renderer->Render(0, channels);
        ASSERT_EQ(ChunkIndexCounts(), std::vector<uint32_t>{3});
        // Position 12 bytes, colour 4, uv 8.
        ASSERT_EQ(Chunks().GetLastStride(), 24u);
        for (int v = 0; v < 3; ++v)
        {
            ColorRGBA32 drawn;
            // The colour follows the 12 bytes of position. Copying it out avoids reading the byte
            // buffer through a pointer of another type.
            std::memcpy(&drawn, Chunks().GetVertices().data() + v * 24 + 12, 4);
            EXPECT_EQ(drawn.m_Packed, c.drawn.m_Packed) << "vertex " << v;
            float position[3], uv[2];
            std::memcpy(position, Chunks().GetVertices().data() + v * 24, 12);
            std::memcpy(uv, Chunks().GetVertices().data() + v * 24 + 16, 8);
            EXPECT_EQ(position[0], float(v)); // the identity matrix: the device holds the object's
            // The V that SpriteWith gives every vertex, which shows that the UV was written right
            // behind the colour.
            EXPECT_EQ(uv[1], 0.75F);
        }
    }
}

TEST_F(StreamedRendering, SpritesWithoutGeometryDrawNothing)
{
    const ChannelAssigns channels = PositionColorUv();
    // Two ways to have no geometry: no sprite at all, and a sprite with vertices but no indices.
    for (SpriteRenderer* renderer : {SpriteRendererOf(nullptr), SpriteRendererOf(SpriteWith(3, 0))})
    {
        Device().ClearRecording();
        renderer->Render(0, channels);
        // The single and the batched path run under one recording, so the check below covers both.
        BatchInstanceData one[] = {Instance(renderer), Instance(renderer)};
        SpriteRenderer::RenderMultiple(one, 2, channels);
        EXPECT_TRUE(ChunkIndexCounts().empty());
    }
}

TEST_F(StreamedRendering, ChangingTheSpriteFollowsBoundsAndTexture)
{
    Texture2D* texture = Make<Texture2D>();
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(64, 32, kTexFormatARGB32, 0, 1));
    Sprite* first = SpriteWith(3, 3, texture);
    SpriteRenderer* renderer = SpriteRendererOf(nullptr);
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr) << "no sprite: no block";

    renderer->SetSprite(first);
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    // Kept for comparison: it must survive setting the same sprite again and change once a sprite
    // with another texture comes in.
    const uint32_t hash = renderer->GetCustomPropertiesHash();
    EXPECT_NE(hash, 0u);
    renderer->GetTransformInfo();
    // Leaves the renderer with nothing marked as changed, so a dirty flag seen later can only come
    // from SetSprite.
    renderer->ClearDirtyFlags();
    // The same sprite again touches nothing.
    renderer->SetSprite(first);
    EXPECT_FALSE(renderer->IsBoundsDirty());
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), hash);

    // Bounds are the sprite's rectangle: 100 × 50 at 100 pixels per unit, 0.2 deep.
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    // Extents are half sizes: 1 by 0.5 by 0.2 units give 0.5, 0.25 and 0.1. The mesh reaches x =
    // 2, so this also shows that the vertices play no part in the bounds.
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0.5F, 0.25F, 0.1F));

    Sprite* other = SpriteWith(3, 3, nullptr);
    renderer->SetSprite(other);
    // The new sprite has a rectangle of the same size, yet the bounds are marked as changed:
    // SetSprite goes by the sprite and does not compare sizes.
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_NE(renderer->GetCustomPropertiesHash(), hash) << "the texture property is emptied";

    // The whole matrix is used: the uniform-scale bit is cleared, the non-uniform one set.
    EXPECT_EQ(renderer->GetTransformInfo().transformType & 3, int(TransformType::NonUniformScale));
}

TEST_F(StreamedRendering, BatchedSpritesWaitOnTheirFenceBeforeTheyGo)
{
    // Fixes the number of the next fence, so that the wait further down can be matched with this
    // batch.
    Device().SetNextCPUFence(7);
    Sprite* sprite = SpriteWith(3, 3);
    SpriteRenderer* a = SpriteRendererOf(sprite);
    SpriteRenderer* b = SpriteRendererOf(sprite);
    BatchInstanceData run[] = {Instance(a), Instance(b)};
    SpriteRenderer::RenderMultiple(run, 2, PositionColorUv());
    EXPECT_TRUE(sprite->IsInUseByRenderThread());
    // Both renderers share one sprite and one batch, so a single fence covers them.
    EXPECT_EQ(Device().CountCalls("InsertCPUFence"), 1);
    Device().ClearRecording();
    // Waits on the stored fence and then forgets it, which is why the sprite no longer counts as
    // in use afterwards.
    sprite->WaitOnRenderThreadUse();
    const auto waits = Device().FindCalls("WaitOnCPUFence");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].args, std::vector<double>{7});
    EXPECT_FALSE(sprite->IsInUseByRenderThread());

    // A sprite that goes away while a batch still reads it waits on that batch's fence first.
    Device().SetNextCPUFence(9);
    Sprite* doomed = SpriteWith(3, 3);
    // The test destroys this sprite itself, so it has to leave the fixture's list first or it
    // would be destroyed a second time.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), doomed));
    SpriteRenderer* reader = SpriteRendererOf(doomed);
    BatchInstanceData batch[] = {Instance(reader), Instance(reader)};
    SpriteRenderer::RenderMultiple(batch, 2, PositionColorUv());
    Device().ClearRecording();
    DestroySingleObject(doomed);
    const auto waitsOnDestroy = Device().FindCalls("WaitOnCPUFence");
    ASSERT_EQ(waitsOnDestroy.size(), 1u);
    EXPECT_EQ(waitsOnDestroy[0].args, std::vector<double>{9});
    // The renderer outlives its sprite. It holds a reference that is looked up when used, so it
    // yields null instead of a dangling pointer.
    EXPECT_EQ(static_cast<Sprite*>(reader->GetSprite()), nullptr) << "the reference no longer resolves";
}

TEST_F(StreamedRendering, AnimationCurvesOnTheSpriteSwitchIt)
{
    ResetSpriteRendererAnimationBindingForTests();
    IAnimationBinding* binding = GetGenericAnimationBindingCache()->GetIAnimationBinding(kSpriteRendererBindingIndex);
    ASSERT_NE(binding, nullptr);
    struct Case
    {
        const char* attribute;
        bool pptr, accepted;
    };
    // Name and kind must both match: m_Sprite is accepted only as an object reference, and m_Color
    // not even as one.
    for (const Case& c : {Case{"m_Sprite", true, true}, Case{"m_Sprite", false, false}, Case{"m_Color", true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.attribute << " pptr " << c.pptr);
        GenericBinding generic;
        // A value that the binding does not produce, so that the 0 checked below must have been
        // written by GenerateBinding.
        generic.attribute = 99;
        EXPECT_EQ(binding->GenerateBinding(c.attribute, c.pptr, generic), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(generic.attribute, 0u);
        }
    }
    Sprite* first = SpriteWith(3, 3);
    Sprite* second = SpriteWith(3, 6);
    SpriteRenderer* renderer = SpriteRendererOf(first);
    BoundCurve bound;
    // The result is the class of the object that the curve supplies; -1 refuses a target of the
    // wrong type.
    EXPECT_EQ(binding->BindValue(*renderer, GenericBinding(), bound), ClassID(Sprite));
    EXPECT_EQ(binding->BindValue(*first, GenericBinding(), bound), -1) << "not a sprite renderer";
    // The refused call above was given the same BoundCurve, so it is bound to the renderer again
    // before use.
    binding->BindValue(*renderer, GenericBinding(), bound);
    EXPECT_EQ(binding->GetPPtrValue(bound), first->GetInstanceID());
    // Values pass as instance ids and not as pointers, both here and in GetPPtrValue.
    binding->SetPPtrValue(bound, second->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), second->GetInstanceID());
    EXPECT_EQ(binding->GetFloatValue(bound), 0.0F);
}

// The renderers' own fields after the renderer part, assembled by hand: each reads into the
// renderer with those values and is what it writes back.
TEST_F(StreamedRendering, TheStoredFormsEndWithEachRenderersOwnFields)
{
    // Takes the leading fields from a real object instead of spelling them out: fresh is written,
    // its last ownBytes bytes are cut off and the hand-made ones put in their place. ownBytes is
    // the size that fresh itself writes for its own fields, which can differ from own.size().
    auto withPrefix = [](Object& fresh, size_t ownBytes, const std::vector<uint8_t>& own) {
        const std::vector<UInt8> written = WriteToBytes(fresh);
        std::vector<uint8_t> bytes(written.begin(), written.end() - long(ownBytes));
        bytes.insert(bytes.end(), own.begin(), own.end());
        return bytes;
    };
    // Reads the bytes in and demands the same bytes back, so a field that is skipped, reordered or
    // padded differently on one side shows up.
    auto roundTrip = [](Object& into, const std::vector<uint8_t>& bytes) {
        ReadBackFromBytes(into, std::vector<UInt8>(bytes.begin(), bytes.end()));
        const std::vector<UInt8> again = WriteToBytes(into);
        EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);
    };

    // Sprite renderer: the sprite reference (file id, path id), the colour as four floats.
    {
        std::vector<uint8_t> own;
        // Two zeros form an empty sprite reference, so no other object is needed to resolve it.
        PutInt(own, 0);
        PutInt(own, 0);
        for (float v : {0.25F, 0.5F, 0.75F, 1.0F})
            PutFloat(own, v);
        auto* fresh = Loose<SpriteRenderer>();
        auto* read = Loose<SpriteRenderer>();
        roundTrip(*read, withPrefix(*fresh, own.size(), own));
        EXPECT_EQ(read->GetColor().g, 0.5F);
        EXPECT_EQ(read->GetColor().b, 0.75F);
        // Loose objects belong to no game object and to no list, so each block destroys its own.
        DestroySingleObject(fresh);
        DestroySingleObject(read);
    }
    // Line renderer: positions, widths, the two colours as words (r lowest), world space.
    {
        std::vector<uint8_t> own;
        // The number of points comes first, then three floats for each: 4 + 24 bytes.
        PutInt(own, 2);
        for (float v : {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F})
            PutFloat(own, v);
        PutFloat(own, 0.5F);
        PutFloat(own, 0.25F);
        // With r in the lowest byte, 0xFF0000FF has r and a at 255, while 0x00FF0000 has b at 255
        // and a at 0.
        PutInt(own, int32_t(0xFF0000FFu)); // opaque red
        PutInt(own, int32_t(0x00FF0000u)); // clear blue
        own.push_back(1);
        auto* fresh = Loose<LineRenderer>();
        auto* read = Loose<LineRenderer>();
        // The fresh line writes a count of zero (4 bytes), two widths (8), two colours (8) and one
        // flag. The hand-made part is 24 bytes longer because of its two points, so own.size()
        // would cut into the shared fields.
        roundTrip(*read, withPrefix(*fresh, 4 + 8 + 8 + 1, own)); // the fresh line has no positions
        ASSERT_EQ(read->GetPositions().size(), 2u);
        EXPECT_EQ(read->GetPositions()[1], Vector3f(4, 5, 6));
        EXPECT_EQ(read->GetParameters().endWidth, 0.25F);
        EXPECT_EQ(read->GetParameters().color1.r, 255);
        EXPECT_EQ(read->GetParameters().color2.b, 255);
        EXPECT_TRUE(read->GetUseWorldSpace());
        DestroySingleObject(fresh);
        DestroySingleObject(read);
    }
    // Trail renderer: time, widths, five colour keys, minimum distance, autodestruct; loading one
    // without autodestruct forgets that it once held a trail.
    {
        std::vector<uint8_t> own;
        for (float v : {2.0F, 3.0F, 0.5F})
            PutFloat(own, v);
        // The keys are opaque red, green, blue and white, then white with zero alpha. The checks
        // below read g of key 1 and a of key 4.
        for (uint32_t key : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0x00FFFFFFu})
            PutInt(own, int32_t(key));
        PutFloat(own, 0.2F);
        own.push_back(0);
        auto* fresh = Loose<TrailRenderer>();
        TrailRenderer* read = nullptr;
        {
            // Unlike the others, this renderer sits on a game object, because UpdateRenderer
            // records the position of the transform. Two updates five units apart make two points,
            // enough for GetHadTrail to become true before the load.
            GameObject* go = NewGameObjectWithTransform("Stored trail");
            read = static_cast<TrailRenderer*>(AddComponent(*go, ClassID(TrailRenderer)));
            read->UpdateRenderer();
            go->GetTransformPtr()->SetLocalPosition(Vector3f(5, 0, 0));
            read->UpdateRenderer();
            ASSERT_TRUE(read->GetHadTrail());
        }
        roundTrip(*read, withPrefix(*fresh, 12 + 20 + 4 + 1, own));
        EXPECT_EQ(read->GetTime(), 2.0F);
        EXPECT_EQ(read->GetColors().m_Keys[1].g, 255);
        EXPECT_EQ(read->GetColors().m_Keys[4].a, 0);
        EXPECT_EQ(read->GetMinVertexDistance(), 0.2F);
        EXPECT_FALSE(read->GetAutodestruct());
        EXPECT_FALSE(read->GetHadTrail());
        // Only the loose one is destroyed here; the other belongs to its game object, which the
        // tear-down destroys.
        DestroySingleObject(fresh);
    }
}

// ---- strip builder ----

struct Strip
{
    std::vector<LineVertex> vertices;
    MinMaxAABB bounds;
};

Strip Build(const std::vector<Vector3f>& points, float startWidth, float endWidth, ColorRGBA32 start = ColorRGBA32(),
            ColorRGBA32 end = ColorRGBA32(), const GradientDeprecated<5>* gradient = nullptr)
{
    Strip strip;
    // Build3DLine writes two vertices for each point into memory that the caller provides, so the
    // vector must have its final size before its data pointer is taken.
    strip.vertices.resize(points.size() * 2);
    LineParameters parameters;
    parameters.outVertices = strip.vertices.data();
    parameters.bounds = &strip.bounds;
    // When null, the colours run from color1 to color2; otherwise the gradient supplies them.
    parameters.gradient = gradient;
    parameters.color1 = start;
    parameters.color2 = end;
    parameters.startWidth = startWidth;
    parameters.endWidth = endWidth;
    // The camera looks along -z from the origin: points lie at z = -5 in camera space.
    parameters.cameraTransform.SetTranslate(Vector3f(0, 0, -5));
    Build3DLine(&parameters, points.data(), int(points.size()));
    return strip;
}

TEST(LineStrips, PointsBecomeCameraFacingPairs)
{
    // Across the view, width 2: one unit below and above each point.
    const Strip across = Build({Vector3f(0, 0, 0), Vector3f(4, 0, 0)}, 2, 2);
    // Half the width goes to each side of the point, the lower vertex first. Along the line u runs
    // from 0 to 1, and v is 1 on the lower edge and 0 on the upper. The z of -5 shows that the
    // output is in camera space.
    const Vector3f expected[] = {Vector3f(0, -1, -5), Vector3f(0, 1, -5), Vector3f(4, -1, -5), Vector3f(4, 1, -5)};
    const Vector2f uvs[] = {Vector2f(0, 1), Vector2f(0, 0), Vector2f(1, 1), Vector2f(1, 0)};
    for (int v = 0; v < 4; ++v)
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(across.vertices[v].position, expected[v]);
        EXPECT_EQ(across.vertices[v].uv, uvs[v]);
    }
    // The bounds stay in the space of the input points: z is 0 here while the vertices lie at -5.
    EXPECT_EQ(across.bounds.GetMin(), Vector3f(0, 0, 0)) << "bounds hold the points, not the width";
    EXPECT_EQ(across.bounds.GetMax(), Vector3f(4, 0, 0));

    // Along the view axis the side vector is zero: both vertices sit on the point.
    const Strip along = Build({Vector3f(0, 0, 0), Vector3f(0, 0, 3)}, 2, 2);
    // Line and view direction are parallel, so there is no sideways direction to widen along. The
    // pair collapses onto the point instead of dividing by a zero length.
    EXPECT_EQ(along.vertices[0].position, along.vertices[1].position);
    EXPECT_EQ(along.vertices[2].position, along.vertices[3].position);

    // Widths 1 to 0 over three points: the middle pair is 0.5 apart, the end a point.
    const Strip taper = Build({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)}, 1, 0);
    // The width changes evenly with the index of the point: the middle one of three is half way
    // from 1 to 0.
    EXPECT_FLOAT_EQ(taper.vertices[3].position.y - taper.vertices[2].position.y, 0.5F);
    EXPECT_FLOAT_EQ(taper.vertices[5].position.y - taper.vertices[4].position.y, 0.0F);
}

TEST(LineStrips, ColoursBlendFromStartToEndOrFollowTheGradient)
{
    const Strip blend = Build({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)}, 1, 1,
                              ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 0, 255, 0));
    // Half way between 255 and 0 is 127.5, which rounds up to 128. Alpha is blended like the other
    // channels, and both vertices of a pair share the colour.
    EXPECT_EQ(blend.vertices[2].color.m_Packed, ColorRGBA32(128, 0, 128, 128).m_Packed);
    EXPECT_EQ(blend.vertices[3].color.m_Packed, ColorRGBA32(128, 0, 128, 128).m_Packed);

    // The default trail gradient over eleven points.
    GradientDeprecated<5> fade;
    for (int k = 0; k < 4; ++k)
        fade.m_Keys[k] = ColorRGBA32(255, 255, 255, 255);
    fade.m_Keys[4] = ColorRGBA32(255, 255, 255, 0);
    std::vector<Vector3f> points;
    for (int i = 0; i < 11; ++i)
        points.emplace_back(float(i), 0, 0);
    const Strip trail = Build(points, 1, 1, ColorRGBA32(), ColorRGBA32(), &fade);
    // Point i lies at i / 10 * 4 on the scale of the five keys. Up to i = 7 (2.8) both
    // neighbouring keys are opaque. i = 8 is at 3.2 and keeps 80% of 255, which is 204; i = 9 is
    // at 3.6 and keeps 40%, which is 102.
    const int alphas[] = {255, 255, 255, 255, 255, 255, 255, 255, 204, 102, 0};
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(int(trail.vertices[i * 2].color.a), alphas[i]);
        EXPECT_EQ(int(trail.vertices[i * 2].color.r), 255);
    }
}

TEST(LineStrips, FixedPointGradientLookupBlendsTwoKeys)
{
    GradientDeprecated<5> g;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    g.m_Keys[1] = ColorRGBA32(200, 100, 50, 255);
    g.m_Keys[2] = ColorRGBA32(200, 100, 50, 255);
    g.m_Keys[3] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[4] = ColorRGBA32(250, 0, 250, 0);
    struct Case
    {
        uint32_t t;
        ColorRGBA32 expected;
    };
    // The upper 16 bits of t choose the key, and the next eight are the fraction f out of 256. For
    // 32768 that is key 0 with f = 128, so alpha is 255 * 128 / 256, cut to 127. The largest t,
    // 262143, stops at f = 255, so it gives 249 instead of the 250 of key 4.
    const Case cases[] = {
        {0, ColorRGBA32(0, 0, 0, 0)},
        {65536, ColorRGBA32(200, 100, 50, 255)},
        {32768, ColorRGBA32(100, 50, 25, 127)}, // half way: f = 128
        {3 * 65536 + 128 * 256, ColorRGBA32(130, 10, 140, 20)},
        {262143, ColorRGBA32(249, 0, 249, 0)}, // f = 255 of key 3 to key 4
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        const ColorRGBA32 got = g.GetFixed(c.t);
        // The channels are bytes; as ints a failure prints them as numbers and not as characters.
        EXPECT_EQ(int(got.r), int(c.expected.r));
        EXPECT_EQ(int(got.g), int(c.expected.g));
        EXPECT_EQ(int(got.b), int(c.expected.b));
        EXPECT_EQ(int(got.a), int(c.expected.a));
    }
}

// ---- line renderer ----

TEST_F(StreamedRendering, LinesDrawAStripOfTwoVerticesAPointWithACamera)
{
    GameObject* go = NewGameObjectWithTransform("Line");
    auto* line = static_cast<LineRenderer*>(AddComponent(*go, ClassID(LineRenderer)));
    EXPECT_TRUE(line->GetVisible()) << "a new line has its two default points";
    EXPECT_EQ(line->GetPositions().size(), 2u);
    const ChannelAssigns channels = PositionColorUv();

    // No camera: nothing.
    Device().ClearRecording();
    // TearDown leaves no current camera behind, so at this point there is none. The line is
    // visible, so the empty result comes from the missing camera alone.
    line->Render(0, channels);
    EXPECT_TRUE(Device().GetDraws().empty());

    Camera* camera = CurrentCamera();
    go->GetTransformPtr()->SetLocalPosition(Vector3f(10, 0, 0));
    // From here on the points are relative to the object, which stands at x = 10.
    line->SetUseWorldSpace(false);
    line->SetPositions({Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)});
    Device().ClearRecording();
    line->Render(0, channels);
    ASSERT_EQ(Device().GetDraws().size(), 1u);
    EXPECT_EQ(Chunks().GetLastVertexCount(), 6u);
    EXPECT_EQ(Chunks().GetLastRenderMode(), DynamicVBO::kChunkStripNoIndices);
    // Drawn in camera space under the camera's camera-to-world matrix.
    const Matrix4x4f& world = Device().GetDraws()[0].world;
    // The two matrices must agree exactly, since the draw takes over the camera's matrix without
    // recomputing it.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(world.GetPtr()[k], camera->GetCameraToWorldMatrix().GetPtr()[k]) << k;
    // Local points went through the object's transform: the first point is at x = 10.
    LineVertex first;
    std::memcpy(&first, Chunks().GetVertices().data(), sizeof first);
    const Vector3f worldFirst = camera->GetCameraToWorldMatrix().MultiplyPoint3(first.position);
    // The line runs along x and the camera looks along z, so the width only moves the vertex in y,
    // and x can be compared with that of the point. The tolerance allows for the way into camera
    // space and back.
    EXPECT_NEAR(worldFirst.x, 10.0F, 1e-4F);

    // Bounds: the points only, in world space for a local line under its transform.
    AABB bounds;
    line->GetWorldAABB(bounds);
    // The points cover x from 10 to 12 in world space. The extent is zero in y and z because the
    // width is not included.
    EXPECT_EQ(bounds.GetCenter(), Vector3f(11, 0, 5));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(1, 0, 0));

    // One point: invisible, nothing drawn.
    line->SetPositions({Vector3f(0, 0, 5)});
    // A strip needs at least two points, so the renderer reports itself as invisible and Render
    // draws nothing even though a camera is set.
    EXPECT_FALSE(line->GetVisible());
    Device().ClearRecording();
    line->Render(0, channels);
    EXPECT_TRUE(Device().GetDraws().empty());
}

// ---- trail renderer ----

class Trails : public StreamedRendering
{
protected:
    void SetUp() override
    {
        StreamedRendering::SetUp();
        // Trails read the current time from this manager and queue their destruction with the
        // delayed calls below. Both are put into the manager context here and taken out of it by
        // the inherited TearDown before they are destroyed.
        m_Time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
        m_Objects.push_back(m_Time);
        SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
        m_Calls = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
        m_Objects.push_back(m_Calls);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, m_Calls);
    }
    TrailRenderer* NewTrail(float lifetime, bool autodestruct = false)
    {
        // Replaces the object that MoveTo moves, so MoveTo always acts on the trail created last.
        m_Object = NewGameObjectWithTransform("Trail");
        auto* trail = static_cast<TrailRenderer*>(AddComponent(*m_Object, ClassID(TrailRenderer)));
        trail->SetTime(lifetime);
        trail->SetAutodestruct(autodestruct);
        return trail;
    }
    void MoveTo(float x) { m_Object->GetTransformPtr()->SetLocalPosition(Vector3f(x, 0, 0)); }
    void Frame(TrailRenderer* trail, double time)
    {
        // The time has to be set before the update, which uses it both to stamp a new point and to
        // expire old ones.
        m_Time->SetTime(time);
        trail->UpdateRenderer();
    }
    bool DestroyQueued() { return m_Calls->GetCallCount() != 0; }

    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    GameObject* m_Object = nullptr;
};

TEST_F(Trails, PointsAreRecordedOnlyPastTheMinimumDistance)
{
    struct Case
    {
        const char* name;
        float step;
        std::vector<size_t> counts; // after each of six frames of movement
    };
    // With steps of 0.04 the object is 0.04, 0.08 and then 0.12 away from the last point. Only the
    // third exceeds 0.1 and records, and the distance then starts again from there. The comparison
    // is strict, so exactly 0.1 does not count.
    const Case cases[] = {
        {"0.04 a frame: a point every third frame", 0.04F, {1, 1, 2, 2, 2, 3}},
        {"exactly 0.1 records nothing more", 0.1F, {1, 1, 1, 1, 1, 1}},
        {"at rest: the first update's point only", 0.0F, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A lifetime of 100 keeps expiry out of the counts.
        TrailRenderer* trail = NewTrail(100);
        trail->SetMinVertexDistance(0.1F);
        MoveTo(0);
        Frame(trail, 0);
        float x = 0;
        std::vector<size_t> counts;
        for (int f = 1; f <= 6; ++f)
        {
            // Steps from a whole start, so "exactly 0.1" is 0.1 from the newest point each time.
            x = c.step == 0.1F ? 0.0F : x + c.step;
            // Odd frames put the object at 0.1 and even ones back at 0, so it never gets farther
            // than 0.1 from the recorded point. Adding up the steps would reach 0.2 in the second
            // frame and record a point.
            if (c.step == 0.1F)
                MoveTo(f % 2 == 1 ? 0.1F : 0.0F);
            else
                MoveTo(x);
            Frame(trail, f * 0.02);
            counts.push_back(trail->GetPointCount());
        }
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(Trails, PointsExpireTheirLifetimeAfterRecording)
{
    TrailRenderer* trail = NewTrail(1.0F);
    trail->SetMinVertexDistance(0.1F);
    MoveTo(0);
    Frame(trail, 3.0);
    ASSERT_EQ(trail->GetPointCount(), 1u);
    // A point carries the time of its recording, and its lifetime counts from there.
    EXPECT_EQ(trail->GetPointTime(0), 3.0F);
    Frame(trail, 4.0);
    EXPECT_EQ(trail->GetPointCount(), 1u) << "4.0 is not above 3.0 + 1";
    // The object has not moved, and the update that drops the last point does not put a new one in
    // its place.
    Frame(trail, 4.0001);
    EXPECT_EQ(trail->GetPointCount(), 0u);
}

TEST_F(Trails, AutodestructWaitsForATrailOfTwoPointsToRunOut)
{
    for (bool moved : {false, true})
    {
        SCOPED_TRACE(moved ? "held two points" : "never held two");
        // Empties the queue that both cases share, so DestroyQueued speaks only for the current
        // trail.
        m_Calls->ClearAll();
        TrailRenderer* trail = NewTrail(1.0F, true);
        trail->SetMinVertexDistance(0.1F);
        MoveTo(0);
        Frame(trail, 0.0);
        if (moved)
        {
            MoveTo(1);
            Frame(trail, 0.1);
            // Two points at once make it a trail. Autodestruct depends on this mark, so a trail
            // that never moved is not destroyed for being short.
            EXPECT_TRUE(trail->GetHadTrail());
        }
        // Both points are younger than the lifetime of 1, so nothing may be queued yet.
        Frame(trail, 0.5);
        EXPECT_FALSE(DestroyQueued());
        // The points were recorded at 0 and 0.1. At 1.05 the first has outlived its second and the
        // other lasts until 1.1, so dropping below two points is enough; the trail need not be
        // empty.
        Frame(trail, 1.05); // the first point is gone, one is left
        EXPECT_EQ(DestroyQueued(), moved);
        // The trail that stayed at rest has lost its only point by now and is still not destroyed.
        Frame(trail, 5.0);
        EXPECT_EQ(DestroyQueued(), moved);
    }
}

TEST_F(Trails, TheRibbonRunsFromTheObjectToTheOldestPoint)
{
    TrailRenderer* trail = NewTrail(100);
    trail->SetMinVertexDistance(0.1F);
    trail->SetWidth(2, 0);
    for (int f = 0; f < 3; ++f)
    {
        MoveTo(float(f));
        Frame(trail, f * 0.1);
    }
    // The three positions are one unit apart, far beyond the minimum distance, so every frame
    // records its point.
    ASSERT_EQ(trail->GetPointCount(), 3u);
    EXPECT_EQ(trail->GetPoint(0), Vector3f(2, 0, 0)) << "newest first";
    EXPECT_EQ(trail->GetPoint(2), Vector3f(0, 0, 0));
    // No update follows, so the 0.05 of movement is picked up by Render itself from the transform.
    MoveTo(2.05F); // not far enough for a point, but the head follows the object
    CurrentCamera();
    Device().ClearRecording();
    trail->Render(0, PositionColorUv());
    // Still three pairs: the head takes the place of the newest point and does not add one.
    ASSERT_EQ(Chunks().GetLastVertexCount(), 6u);
    std::vector<LineVertex> v(6);
    std::memcpy(v.data(), Chunks().GetVertices().data(), sizeof(LineVertex) * 6);
    // Widths: 2 at the head, their mean at the middle, 0 at the tail.
    EXPECT_NEAR(Magnitude(v[1].position - v[0].position), 2.0F, 1e-4F);
    // The widths run evenly from 2 to 0, so the middle pair of three is 1 apart.
    EXPECT_NEAR(Magnitude(v[3].position - v[2].position), 1.0F, 1e-4F);
    EXPECT_NEAR(Magnitude(v[5].position - v[4].position), 0.0F, 1e-4F);
    // The head sits on the object.
    EXPECT_GT(trail->GetTrailBounds().GetMax().x, 2.05F + 0.99F);

    // Fewer than two points: nothing.
    TrailRenderer* lone = NewTrail(100);
    MoveTo(0);
    // A single update records a single point. The camera is still set, so the missing draw comes
    // from the length of the trail.
    Frame(lone, 10);
    Device().ClearRecording();
    lone->Render(0, PositionColorUv());
    EXPECT_TRUE(Device().GetDraws().empty());
}

TEST_F(Trails, TheRingKeepsItsCapacityAsPointsComeAndGo)
{
    TrailRenderer* trail = NewTrail(0.5F);
    trail->SetMinVertexDistance(0.1F);
    size_t capacity = 0;
    for (int f = 0; f < 200; ++f)
    {
        MoveTo(float(f));
        Frame(trail, f * 0.1);
        // Taken after the point count has long been steady: at ten frames per time unit and a
        // lifetime of 0.5, it levels off within the first few frames.
        if (f == 50)
            capacity = trail->GetPointCapacity();
        // Newest first, each one step behind the one before.
        for (size_t i = 1; i < trail->GetPointCount(); ++i)
            ASSERT_EQ(trail->GetPoint(i - 1).x - trail->GetPoint(i).x, 1.0F) << "frame " << f;
    }
    // The newest point and five older ones, aged 0.1 to 0.5. The oldest is just at its lifetime
    // and stays, because expiry needs more than that.
    EXPECT_EQ(trail->GetPointCount(), 6u);
    // The 149 frames since the sample each recorded a point and dropped one, so the slots are
    // reused and storage does not grow with the age of the trail.
    EXPECT_EQ(trail->GetPointCapacity(), capacity);
}
} // namespace
