// Skyboxes and image filters on the recording device: the skybox's matrices (the near plane a
// hundredth of the camera's, the far plane at infinity, the cube ten far planes wide), a six-pass
// material drawing face i with pass i, other materials drawing the whole cube per pass with the
// direction as texture coordinate, refused chunks skipping their face, and which material a camera
// chooses; image filters' order, the ping-pong chain through one scratch texture, the copy of an
// empty chain, the switch to low range freeing the high-range scratch at once, the blit's pass
// check and the once-per-run report when filters cannot run.
#include "tests/Runtime/Camera/PeripheryTestWorld.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"
#include "tests/Support/LogCapture.h"

namespace
{
// A pass whose fixed-function colour names it: pass i draws with red i / 10.
std::string NumberedPasses(const char* name, int passes)
{
    std::string text = std::string("Shader \"") + name + "\" { SubShader {";
    // The digit is pasted straight after "0.", so the colours tell at most ten passes apart: i = 5
    // gives 0.5, but i = 10 would give 0.10, the same red as pass 1.
    for (int i = 0; i < passes; ++i)
        text += " Pass { Color (0." + std::to_string(i) + ", 0, 0, 1) }";
    return text + " } }";
}

// The whole cube arrives as immediate draws and the six-pass faces as dynamic chunks, so a test
// picks the kind it expects and thereby also checks which of the two paths the skybox took.
class Skyboxes : public PeripheryWorld
{
protected:
    // The position is off the origin with three different coordinates, so a cube left at the
    // origin, or one with swapped axes, shows up in the world matrix.
    Camera* LookingCamera(float nearClip, float farClip)
    {
        Camera* camera = NewCamera("camera");
        camera->SetNear(nearClip);
        camera->SetFar(farClip);
        camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1.0F, 2.0F, 3.0F));
        return camera;
    }
    // Returns copies in recorded order. They stay usable after the recording is cleared, and index
    // i is the i-th draw of that kind.
    std::vector<RecordingGfxDevice::DrawState> Draws(HostDraw::Kind kind) const
    {
        std::vector<RecordingGfxDevice::DrawState> out;
        for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
            if (draw.kind == kind)
                out.push_back(draw);
        return out;
    }
};

// The near plane is 0.3 / 100 = 0.003. A point at distance d gets clip z = 0.999999 d - 1.999999 *
// 0.003 and w = d: at d = 0.003 that divides to -1, and for growing d it approaches 0.999999, so
// even the farthest point stays just inside the far limit of 1.
TEST_F(Skyboxes, ProjectionHasItsNearPlaneAHundredthAndItsFarPlaneAtInfinity)
{
    struct Case
    {
        const char* name;
        bool orthographic;
    };
    const Case cases[] = {{"perspective", false}, {"orthographic", true}};
    // One pass is enough here: any count other than six draws the cube with a single immediate
    // draw per pass, which gives the one state whose matrices are read below.
    Material* material = NewMaterial(NewShader(NumberedPasses("Test/Sky", 1)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = LookingCamera(0.3F, 50.0F);
        camera->SetOrthographic(c.orthographic);
        m_Device.ClearRecording();
        // The sixteen floats are copied out before the call, so the loop at the end compares with
        // the earlier state and not with whatever the device holds by then.
        std::vector<float> before(m_Device.GetProjectionMatrix(), m_Device.GetProjectionMatrix() + 16);
        Skybox::RenderSkybox(material, *camera);
        const std::vector<RecordingGfxDevice::DrawState> draws = Draws(HostDraw::kDrawImmediate);
        ASSERT_EQ(1u, draws.size());
        const Matrix4x4f& p = draws[0].projection;
        EXPECT_FLOAT_EQ(-0.999999F, p.Get(2, 2));
        EXPECT_FLOAT_EQ(-1.999999F * 0.003F, p.Get(2, 3));
        // This entry makes w the distance along the view, so the sky is divided by depth for both
        // cameras. An orthographic camera therefore still gets a perspective sky.
        EXPECT_FLOAT_EQ(-1.0F, p.Get(3, 2));
        // A scale of 1 puts x = d at the edge of the view for any distance d, which is a
        // horizontal view of 90 degrees, whatever the camera's orthographic size.
        if (c.orthographic)
            EXPECT_FLOAT_EQ(1.0F, p.Get(0, 0));
        else
        {
            // Only the two scales are compared with the camera's own matrix, as these carry its
            // field of view and aspect. The depth terms were already checked against plain numbers
            // above.
            Matrix4x4f expected;
            camera->GetSkyboxProjectionMatrix(0.003F, expected);
            EXPECT_FLOAT_EQ(expected.Get(0, 0), p.Get(0, 0));
            EXPECT_FLOAT_EQ(expected.Get(1, 1), p.Get(1, 1));
        }
        // Ten far planes in size around the camera.
        EXPECT_FLOAT_EQ(500.0F, draws[0].world.Get(0, 0));
        // With the far plane at 50, a cube side one unit from the centre lands 500 units away. The
        // camera's ordinary projection would clip it, so this scale works only together with the
        // far plane at infinity.
        EXPECT_FLOAT_EQ(500.0F, draws[0].world.Get(2, 2));
        // The cube moves with the camera, so the viewer stays at its centre and the sky shows no
        // parallax.
        EXPECT_EQ(Vector3f(1.0F, 2.0F, 3.0F), draws[0].world.GetPosition());
        // The device's own matrices come back.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], m_Device.GetProjectionMatrix()[i]);
    }
}

TEST_F(Skyboxes, SixPassesDrawFaceIWithPassI)
{
    Material* material = NewMaterial(NewShader(NumberedPasses("Test/Six", 6)));
    Camera* camera = LookingCamera(0.3F, 100.0F);
    m_Device.ClearRecording();
    Skybox::RenderSkybox(material, *camera);
    const std::vector<RecordingGfxDevice::DrawState> draws = Draws(HostDraw::kDrawDynamicChunk);
    ASSERT_EQ(6u, draws.size());
    for (int face = 0; face < 6; ++face)
    {
        // Red face / 10 proves the pairing: draw 3 must have been made with pass 3 set, so a wrong
        // order of passes fails here even though the number of draws is right.
        EXPECT_NEAR(face / 10.0F, draws[face].color[0], 1e-6F) << "face " << face;
        EXPECT_EQ(4u, draws[face].vertexCount) << "face " << face;
    }
    // The chunks hold position and uv, the last one face 5 (-y) as the table gives it.
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("GetChunk"))
    {
        EXPECT_EQ(9.0, call.args[0]);
        EXPECT_EQ(4.0, call.args[1]);
    }
    // The members follow the columns of the face table, position first and then the coordinate, so
    // y, u and v are compared with columns 1, 3 and 4. A change to the chunk's layout has to be
    // repeated here.
    struct SkyVertex
    {
        float x, y, z, u, v;
    };
    const std::vector<SkyVertex> last = LastChunk<SkyVertex>();
    ASSERT_EQ(4u, last.size());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Skybox::kCubeVertices[5][i][1], last[i].y);
        EXPECT_EQ(Skybox::kCubeVertices[5][i][3], last[i].u);
        EXPECT_EQ(Skybox::kCubeVertices[5][i][4], last[i].v);
    }
    EXPECT_EQ(-1.0F, last[0].y);
}

TEST_F(Skyboxes, ARefusedChunkSkipsItsFace)
{
    Material* material = NewMaterial(NewShader(NumberedPasses("Test/Six", 6)));
    Camera* camera = LookingCamera(0.3F, 100.0F);
    // A face needs four vertices, so a limit of three makes the device refuse each request while
    // everything before it runs as usual.
    m_Device.SetMaxChunkVertices(3);
    m_Device.ClearRecording();
    Skybox::RenderSkybox(material, *camera);
    // The limit is lifted as soon as the sky is drawn, before the expectations, which read only
    // the recording.
    m_Device.SetMaxChunkVertices(0xFFFFFFFFu);
    // Six requests and no draw: a refusal skips its own face and the loop still goes on to the
    // next one.
    EXPECT_EQ(6, m_Device.CountCalls("GetChunk"));
    EXPECT_TRUE(Draws(HostDraw::kDrawDynamicChunk).empty());
}

TEST_F(Skyboxes, OtherPassCountsDrawTheWholeCubeEachPassWithDirectionsAsUV)
{
    // One, two and three passes all take the whole-cube path. Only a count of exactly six is read
    // as one pass per face.
    for (int passes : {1, 2, 3})
    {
        SCOPED_TRACE(passes);
        Material* material = NewMaterial(NewShader(NumberedPasses("Test/Cube", passes)));
        Camera* camera = LookingCamera(0.3F, 100.0F);
        m_Device.ClearRecording();
        Skybox::RenderSkybox(material, *camera);
        const std::vector<RecordingGfxDevice::DrawState> draws = Draws(HostDraw::kDrawImmediate);
        ASSERT_EQ(size_t(passes), draws.size());
        for (int i = 0; i < passes; ++i)
        {
            // Six faces of four corners make 24 vertices in one draw, and each pass repeats all of
            // them.
            EXPECT_EQ(24u, draws[i].vertexCount);
            EXPECT_EQ(kPrimitiveQuads, draws[i].topology);
            EXPECT_NEAR(i / 10.0F, draws[i].color[0], 1e-6F);
        }
        // Every vertex carries its own position as the coordinate of every unit.
        const std::vector<RecordingGfxDevice::Call>& calls = m_Device.GetCalls();
        // Counts coordinate calls directly followed by their vertex. The order matters because an
        // immediate vertex takes the coordinate set before it. Equal arguments mean the corner's
        // position is its direction from the centre; three passes must give 24 * 3 = 72 pairs.
        int pairs = 0;
        // Written as i + 1 < size and not i < size - 1, because the size is unsigned and an empty
        // list would wrap round to a huge bound.
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].name == "ImmediateTexCoordAll")
            {
                ASSERT_EQ("ImmediateVertex", calls[i + 1].name);
                EXPECT_EQ(calls[i].args, calls[i + 1].args);
                ++pairs;
            }
        EXPECT_EQ(24 * passes, pairs);
    }
}

// The null material is caught before any state is touched: besides the missing draws, the
// projection must never have been set, so there is nothing to restore.
TEST_F(Skyboxes, NothingIsDrawnWithoutAMaterial)
{
    Camera* camera = LookingCamera(0.3F, 100.0F);
    m_Device.ClearRecording();
    Skybox::RenderSkybox(nullptr, *camera);
    EXPECT_TRUE(m_Device.GetDraws().empty());
    EXPECT_EQ(0, m_Device.CountCalls("SetProjectionMatrix"));
}

TEST_F(Skyboxes, TheCameraDrawsItsComponentsMaterialOrTheSettingsOnlyWhenClearingToTheSkybox)
{
    Material* settingsSky = NewMaterial(NewShader(NumberedPasses("Test/Settings", 1)));
    // The two materials differ in their number of passes, so the number of draws tells which one
    // was used: two for the component's own, one for the settings'.
    Material* ownSky = NewMaterial(NewShader(NumberedPasses("Test/Own", 2)));
    m_Settings->SetSkyboxMaterial(PPtr<Material>(settingsSky));
    Camera* camera = LookingCamera(0.3F, 100.0F);
    EXPECT_EQ(settingsSky, camera->GetSkyboxMaterial());

    Skybox* skybox = static_cast<Skybox*>(AddComponent(camera->GetGameObject(), ClassID(Skybox)));
    skybox->SetCustomSkybox(PPtr<Material>(ownSky));
    EXPECT_EQ(ownSky, camera->GetSkyboxMaterial());
    skybox->SetEnabled(false);
    EXPECT_EQ(settingsSky, camera->GetSkyboxMaterial()) << "a disabled component is passed over";
    // The component has to be enabled again here, since the first case below expects the two draws
    // of its own material.
    skybox->SetEnabled(true);

    struct Case
    {
        int clearFlags;
        size_t draws;
    };
    // A material is at hand in all three cases, so the zeros come from the clear flags alone.
    for (const Case& c : {Case{Camera::kSkybox, 2}, Case{Camera::kSolidColor, 0}, Case{Camera::kDepthOnly, 0}})
    {
        SCOPED_TRACE(c.clearFlags);
        camera->SetClearFlags(c.clearFlags);
        m_Device.ClearRecording();
        camera->RenderSkybox();
        EXPECT_EQ(c.draws, Draws(HostDraw::kDrawImmediate).size());
    }
}

// The skybox's one field after the behaviour's: its material reference (file id, path id).
TEST_F(Skyboxes, TheComponentStoresItsMaterialReferenceAfterTheBehaviourFields)
{
    Skybox* written = Make<Skybox>();
    written->Reset();
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    // An unset reference is written as a zero file id and a zero path id. Comparing the tail of
    // the stream places the field last without fixing the length of the behaviour's fields before
    // it.
    std::vector<uint8_t> none;
    PutInt(none, 0);
    PutInt(none, 0);
    ASSERT_GE(bytes.size(), none.size());
    EXPECT_TRUE(std::equal(none.begin(), none.end(), bytes.end() - none.size())) << "no material by default";
    EXPECT_EQ(nullptr, written->GetMaterial());

    TypeTree tree;
    GenerateTypeTree(*written, &tree);
    ASSERT_FALSE(tree.m_Children.empty());
    const TypeTree& last = tree.m_Children.back();
    EXPECT_EQ("m_CustomSkybox", last.m_Name);
    EXPECT_EQ("PPtr<Material>", last.m_Type);
    EXPECT_EQ(0x800, last.m_MetaFlag & 0x800);
    EXPECT_NE(nullptr, tree.FindChild("m_Enabled")) << "after the behaviour's own field";
}

// ---- Image filters ----------------------------------------------------------------------------

struct FilterRun
{
    // What a filter saw while it ran. The count and the source's format are taken at that moment,
    // because scratch textures go back to the pool during the chain and a later look would
    // describe a different state.
    int filter;
    RenderTexture* source;
    RenderTexture* destination;
    size_t takenTextures;
    RenderTextureFormat sourceFormat;
};
// Filters are plain functions without a user pointer, so their record has to be a global. The
// fixture's set-up empties it, or runs of an earlier test would be counted.
std::vector<FilterRun> gRuns;

// Each N makes a separate function with its own address. That address is what the filter lists
// hold, so tests can compare order and identity by function pointer.
template <int N> void RecordFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    // For a null source the format count is stored, a value that is no real format and so cannot
    // match an expected one.
    gRuns.push_back({N, source, destination, GetRenderBufferManager().GetTakenCount(),
                     source != nullptr ? source->GetColorFormat() : kRTFormatCount});
}

// Replaces global state that image filters depend on: the graphics caps, the texture class's caps
// and device sources, and the buffer manager. What is changed in the set-up must be put back in
// the tear-down, or later tests run with these settings.
class ImageFilterChains : public PeripheryWorld
{
protected:
    void SetUp() override
    {
        PeripheryWorld::SetUp();
        m_SavedCaps = gGraphicsCaps;
        // The caps come first, so the buffer manager and the camera are created with render
        // textures already supported. A test that needs them unsupported changes the caps
        // afterwards.
        gGraphicsCaps.npotRT = 1;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.maxRenderTextureSize = 4096;
        for (RenderTextureFormat format : {kRTFormatARGB32, kRTFormatARGBHalf, kRTFormatDepth})
            gGraphicsCaps.supportsRenderTextureFormat[format] = true;
        m_SavedCapsSource = Texture::GetCapsSource();
        // The source hands out the address of the global caps and not a copy, so a change a test
        // makes later is seen by the textures at once.
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        m_SavedDeviceSource = Texture::GetDeviceSource();
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
        RenderBufferManager::InitRenderBufferManager();
        // The report that filters cannot run is made once per run. Without this reset, an earlier
        // test could use it up and a later one would wait for it in vain.
        ImageFilters::ResetForTests();
        m_Camera = NewCamera("camera");
        GetRenderManager().SetCurrentCamera(m_Camera);
        gRuns.clear();
    }
    void TearDown() override
    {
        ImageFilters::ResetForTests();
        // The manager is emptied while it still exists, then destroyed. The caps and the two
        // sources are restored after that, so releasing the textures still runs under the test's
        // settings.
        GetRenderBufferManager().Cleanup();
        RenderBufferManager::CleanupRenderBufferManager();
        gGraphicsCaps = m_SavedCaps;
        Texture::SetCapsSource(m_SavedCapsSource);
        Texture::SetDeviceSource(m_SavedDeviceSource);
        PeripheryWorld::TearDown();
    }
    // The filter needs only an owner whose place among the game object's components gives its
    // order. The Skybox serves as such a component, and its own behaviour plays no part.
    Component* FilterComponent(GameObject& go) { return AddComponent(go, ClassID(Skybox)); }
    static ImageFilter Filter(Component* component, ImageFilter::Function function, bool afterOpaque = false,
                              bool toLDR = false)
    {
        ImageFilter f;
        f.component = component;
        f.function = function;
        f.afterOpaque = afterOpaque;
        f.transformsToLDR = toLDR;
        return f;
    }
    RenderTexture* NewTarget()
    {
        RenderTexture* target = Make<RenderTexture>();
        target->SetWidth(64);
        target->SetHeight(32);
        return target;
    }
    // Reduces a list to its function pointers, so the whole order is compared in one expectation
    // and a failure shows a missing filter as well as a misplaced one.
    static std::vector<ImageFilter::Function> Functions(const ImageFilters::FilterList& list)
    {
        std::vector<ImageFilter::Function> out;
        for (const ImageFilter& f : list)
            out.push_back(f.function);
        return out;
    }

    GraphicsCaps m_SavedCaps;
    Texture::CapsSource m_SavedCapsSource = nullptr;
    Texture::DeviceSource m_SavedDeviceSource = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(ImageFilterChains, FiltersRunInComponentOrderAndEqualIndicesKeepTheirOrder)
{
    GameObject& go = m_Camera->GetGameObject();
    Component* first = FilterComponent(go);
    Component* second = FilterComponent(go);
    ImageFilters filters;
    // Added as 3, 1, 2, 4. The first component's filters move ahead of 3, while 1 stays before 2
    // because their indices are equal and the order of adding decides. Number 4 goes to the list
    // after the opaque objects and is sorted apart.
    filters.AddImageFilter(Filter(second, &RecordFilter<3>));
    filters.AddImageFilter(Filter(first, &RecordFilter<1>));
    filters.AddImageFilter(Filter(first, &RecordFilter<2>));
    filters.AddImageFilter(Filter(second, &RecordFilter<4>, true));
    EXPECT_EQ((std::vector<ImageFilter::Function>{&RecordFilter<1>, &RecordFilter<2>, &RecordFilter<3>}),
              Functions(filters.GetFinalFilters()));
    EXPECT_EQ((std::vector<ImageFilter::Function>{&RecordFilter<4>}), Functions(filters.GetAfterOpaqueFilters()));
    // A component without a game object sorts before all others.
    EXPECT_EQ(-1, GetImageFilterSortIndex(nullptr));

    filters.RemoveImageFilter(Filter(first, &RecordFilter<2>));
    // The filter built here has its after-opaque flag off, unlike the one that was added, yet it
    // is removed all the same: component and function identify a filter, the flag does not.
    filters.RemoveImageFilter(Filter(second, &RecordFilter<4>));
    EXPECT_EQ((std::vector<ImageFilter::Function>{&RecordFilter<1>, &RecordFilter<3>}),
              Functions(filters.GetFinalFilters()));
    EXPECT_TRUE(filters.GetAfterOpaqueFilters().empty());
}

TEST_F(ImageFilterChains, ThreeFinalFiltersPingPongThroughOneScratchTexture)
{
    GameObject& go = m_Camera->GetGameObject();
    Component* owner = FilterComponent(go);
    ImageFilters filters;
    filters.AddImageFilter(Filter(owner, &RecordFilter<1>));
    filters.AddImageFilter(Filter(owner, &RecordFilter<2>));
    filters.AddImageFilter(Filter(owner, &RecordFilter<3>));
    filters.Prepare(false, false, 1);
    // The pointer has to be fetched before rendering, since the chain gives the texture back at
    // its end and the getter then returns null.
    RenderTexture* before = filters.GetTargetBeforeOpaque();
    ASSERT_NE(nullptr, before);
    EXPECT_EQ(kDepthFormat24, before->GetDepthFormat());
    RenderTexture* target = NewTarget();
    filters.DoRender(target, false, false, false, false);

    ASSERT_EQ(3u, gRuns.size());
    // The chain runs before -> scratch -> before -> target. Two textures are enough for any
    // length, because each filter may overwrite what its predecessor has finished reading, and
    // source and destination still differ at every step.
    RenderTexture* scratch = gRuns[0].destination;
    EXPECT_EQ(before, gRuns[0].source);
    EXPECT_NE(nullptr, scratch);
    EXPECT_NE(before, scratch);
    EXPECT_NE(target, scratch);
    EXPECT_EQ(scratch, gRuns[1].source);
    EXPECT_EQ(before, gRuns[1].destination) << "the second filter writes back into the first source";
    EXPECT_EQ(before, gRuns[2].source);
    EXPECT_EQ(target, gRuns[2].destination);
    EXPECT_EQ(target, filters.GetTargetFinal());
    // Everything the chain took went back.
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
    EXPECT_EQ(nullptr, filters.GetTargetBeforeOpaque());
}

TEST_F(ImageFilterChains, AnEmptyFinalListThatNeedsATextureEndsWithACopy)
{
    // The copy looks its shader up by this name, so it must be registered before the chain is
    // rendered.
    RegisterShader("Hidden/BlitCopy");
    ImageFilters filters;
    // The first argument asks for a texture although there are no filters. The picture then lies
    // in that texture, and something has to carry it over to the real target.
    filters.Prepare(true, false, 1);
    RenderTexture* before = filters.GetTargetBeforeOpaque();
    ASSERT_NE(nullptr, before);
    RenderTexture* target = NewTarget();
    m_Device.ClearRecording();
    filters.DoRender(target, true, false, false, false);
    std::vector<RecordingGfxDevice::DrawState> copies;
    // The copy is a quad drawn in immediate mode, so filtering on that kind leaves just the copies
    // to count.
    for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
        if (draw.kind == HostDraw::kDrawImmediate)
            copies.push_back(draw);
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(target->GetColorSurfaceHandle(), copies[0].colorTarget);
    EXPECT_EQ(4u, copies[0].vertexCount);
    EXPECT_EQ(target, filters.GetTargetFinal());
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterChains, ALowRangeFilterFreesTheHighRangeScratchAtOnce)
{
    GameObject& go = m_Camera->GetGameObject();
    Component* owner = FilterComponent(go);
    ImageFilters filters;
    filters.AddImageFilter(Filter(owner, &RecordFilter<1>));
    // The formats run high -> high for filter 1, high -> low for filter 2 and low -> target for
    // filter 3. The middle filter is the only one whose source and destination differ in range.
    filters.AddImageFilter(Filter(owner, &RecordFilter<2>, false, true));
    filters.AddImageFilter(Filter(owner, &RecordFilter<3>));
    filters.Prepare(false, true, 1);
    const RenderTextureFormat high = m_Device.GetDefaultHDRRTFormat();
    const RenderTextureFormat low = m_Device.GetDefaultRTFormat();
    ASSERT_EQ(high, filters.GetTargetBeforeOpaque()->GetColorFormat());
    filters.DoRender(NewTarget(), false, false, false, true);

    ASSERT_EQ(3u, gRuns.size());
    EXPECT_EQ(high, gRuns[0].destination->GetColorFormat());
    EXPECT_EQ(high, gRuns[1].sourceFormat);
    EXPECT_EQ(low, gRuns[1].destination->GetColorFormat()) << "the low-range filter writes low range";
    // Before the third filter the high-range scratch is back in the pool: the two prepared
    // targets' replacements stay taken, nothing more.
    EXPECT_EQ(low, gRuns[2].sourceFormat);
    EXPECT_EQ(2u, gRuns[2].takenTextures);
    // With two textures taken at the third filter, the second must have seen at least three:
    // during the switch the high-range source and the low-range destination are alive together,
    // and the high-range ones are freed before the next filter starts.
    EXPECT_LT(gRuns[2].takenTextures, gRuns[1].takenTextures);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterChains, AfterOpaqueFiltersWriteTheAfterOpaqueTargetWhenFinalFiltersFollow)
{
    GameObject& go = m_Camera->GetGameObject();
    Component* owner = FilterComponent(go);
    ImageFilters filters;
    filters.AddImageFilter(Filter(owner, &RecordFilter<1>, true));
    filters.AddImageFilter(Filter(owner, &RecordFilter<2>));
    filters.Prepare(false, false, 1);
    RenderTexture* before = filters.GetTargetBeforeOpaque();
    // A second texture is needed because the filter after the opaque objects cannot read and write
    // the same one. The final filters then take this texture as their source.
    RenderTexture* after = filters.GetTargetAfterOpaque(false, false);
    ASSERT_NE(nullptr, after);
    EXPECT_NE(before, after);
    RenderTexture* target = NewTarget();
    // The third argument selects the list to run. The call for the opaque stage has to come first,
    // since the final call reads what it wrote.
    filters.DoRender(target, false, true, false, false);
    filters.DoRender(target, false, false, false, false);
    ASSERT_EQ(2u, gRuns.size());
    EXPECT_EQ(before, gRuns[0].source);
    EXPECT_EQ(after, gRuns[0].destination);
    EXPECT_EQ(after, gRuns[1].source);
    EXPECT_EQ(target, gRuns[1].destination);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterChains, BlitChecksItsPassAndDrawsEveryPassForMinusOne)
{
    Material* material = NewMaterial(NewShader(NumberedPasses("Test/Blit", 2)));
    RenderTexture* target = NewTarget();
    struct Case
    {
        int pass;
        size_t draws;
        bool reported;
    };
    // The material has passes 0 and 1, so 2 is the first number past the end. The case -2 shows
    // that -1 alone means all passes, not every negative number.
    const Case cases[] = {{-1, 2, false}, {0, 1, false}, {1, 1, false}, {2, 0, true}, {5, 0, true}, {-2, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        // The capture lives for one case only, so the report of an invalid pass cannot be mistaken
        // for one made by the case after it.
        LogCapture log;
        m_Device.ClearRecording();
        ImageFilters::Blit(nullptr, target, material, c.pass, true);
        EXPECT_EQ(c.draws, m_Device.GetDraws().size());
        EXPECT_EQ(c.reported, LogCapture::Contains("Invalid pass number for Graphics.Blit"));
        if (c.draws == 1)
        {
            EXPECT_NEAR(c.pass / 10.0F, m_Device.GetDraws()[0].color[0], 1e-6F);
        }
    }
}

TEST_F(ImageFilterChains, WithoutTextureSupportFiltersAreSkippedAndReportedOnce)
{
    gGraphicsCaps.npotRT = 0;
    GameObject& go = m_Camera->GetGameObject();
    ImageFilters filters;
    filters.AddImageFilter(Filter(FilterComponent(go), &RecordFilter<1>));
    LogCapture log;
    // Two preparations and one rendering give three occasions to complain, and only one message
    // may come out. A camera would otherwise repeat it every frame.
    filters.Prepare(false, false, 1);
    filters.Prepare(false, false, 1);
    filters.DoRender(NewTarget(), false, false, false, false);
    EXPECT_EQ(1,
              LogCapture::Count("can't use image filters (npot-RT are not supported or RT are disabled completely)"));
    EXPECT_TRUE(gRuns.empty());
    EXPECT_EQ(nullptr, filters.GetTargetBeforeOpaque());
}

TEST_F(ImageFilterChains, TheServicesJoinAScriptsFilterToTheCameraOfItsGameObject)
{
    const ZedaDurerurodServices& services = GetZedaDurerurodServices();
    ASSERT_NE(nullptr, services.addImageFilter) << "installed by the render manager's class initialisation";
    ASSERT_NE(nullptr, services.removeImageFilter);
    Component* owner = FilterComponent(m_Camera->GetGameObject());
    services.addImageFilter(*m_Camera, Filter(owner, &RecordFilter<1>));
    ImageFilters& filters = GetRenderLoopImageFilters(m_Camera->GetRenderLoop());
    EXPECT_EQ(1u, filters.GetFinalFilters().size());
    // A single filter is enough to make the camera render into a texture, and removing it takes
    // the need away again. The answer follows the list and is not remembered.
    EXPECT_TRUE(m_Camera->CalculateNeedsToRenderIntoRT());
    services.removeImageFilter(*m_Camera, owner, &RecordFilter<1>);
    EXPECT_TRUE(filters.IsEmpty());
    EXPECT_FALSE(m_Camera->CalculateNeedsToRenderIntoRT());
}
// What the renderers had drawn when each filter ran.
struct DrawnAtFilter
{
    // Running totals, not differences: the second entry still includes what the first one counted.
    size_t opaque, transparent;
};
std::vector<DrawnAtFilter> gDrawnAtFilter;
// RecordDrawn reads both pointers without a check, so a test has to set them before it renders a
// frame with that filter.
TestRenderer* gOpaque = nullptr;
TestRenderer* gTransparent = nullptr;
void RecordDrawn(Component*, RenderTexture*, RenderTexture*)
{
    gDrawnAtFilter.push_back({gOpaque->drawn.size(), gTransparent->drawn.size()});
}

TEST_F(ImageFilterChains, AfterOpaqueFiltersRunBetweenTheOpaqueAndTheTransparentObjects)
{
    InstallForwardShaderRenderLoop();
    Material* opaque = NewMaterial(NewShader("Shader \"Test/Opaque\" { SubShader { Tags { \"Queue\"=\"Geometry\" }"
                                             " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }"));
    Material* transparent =
        NewMaterial(NewShader("Shader \"Test/Late\" { SubShader { Tags { \"Queue\"=\"Transparent\" }"
                              " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }"));
    gOpaque = NewRenderer("opaque", Vector3f(0.0F, 0.0F, 10.0F));
    gOpaque->SetMaterialCount(1);
    gOpaque->SetMaterial(PPtr<Material>(opaque), 0);
    gTransparent = NewRenderer("transparent", Vector3f(1.0F, 0.0F, 10.0F));
    gTransparent->SetMaterialCount(1);
    gTransparent->SetMaterial(PPtr<Material>(transparent), 0);
    RenderTexture* target = NewTarget();
    m_Camera->SetTargetTexture(target);
    m_Camera->SetRenderingPath(Camera::kRenderPathForward);
    GameObject& go = m_Camera->GetGameObject();
    // Both stages use the same function, so the entries are told apart by their order alone: the
    // one after the opaque objects comes first.
    m_Camera->AddImageFilter(Filter(FilterComponent(go), &RecordDrawn, true));
    m_Camera->AddImageFilter(Filter(FilterComponent(go), &RecordDrawn, false));
    gDrawnAtFilter.clear();
    RenderFrame(*m_Camera);
    ASSERT_EQ(2u, gDrawnAtFilter.size());
    EXPECT_EQ(1u, gDrawnAtFilter[0].opaque) << "after the opaque objects";
    EXPECT_EQ(0u, gDrawnAtFilter[0].transparent) << "before the transparent ones";
    EXPECT_EQ(1u, gDrawnAtFilter[1].opaque);
    EXPECT_EQ(1u, gDrawnAtFilter[1].transparent) << "the final filter sees everything";
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "the camera gave its targets back";
    // The target is detached from the camera and is no longer active when the test ends, so
    // neither still refers to it once the objects are destroyed.
    m_Camera->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
}
TEST_F(ImageFilterChains, ACameraDisabledBeforeItRendersGivesItsFilterTargetsBack)
{
    m_Camera->AddImageFilter(Filter(FilterComponent(m_Camera->GetGameObject()), &RecordFilter<1>));
    m_Camera->SetTargetTexture(NewTarget());
    BeginFrame();
    Kesto::Scene& scene = Kesto::GetScene();
    // The frame is driven by hand because the camera must be disabled between culling and
    // rendering, a point that the usual frame helper does not offer.
    scene.BeginCameraRender();
    {
        // The inner block ends the life of the cull results before the scene's camera rendering is
        // closed.
        CullResults results;
        m_Camera->Cull(results);
        m_Camera->SetEnabled(false);
        m_Camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    }
    scene.EndCameraRender();
    EXPECT_TRUE(gRuns.empty()) << "a disabled camera runs no filters";
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "but takes no texture for good";
    m_Camera->SetEnabled(true);
    m_Camera->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
}
TEST_F(ImageFilterChains, WithoutFiltersTheTransparentObjectsStillKnowTheCamerasTexture)
{
    // In linear colour space a linear render texture is drawn without sRGB writes; the transparent
    // pass decides that from the camera's current target, which the step between the passes keeps.
    ColorSpaceScope linear(kLinearColorSpace);
    InstallForwardShaderRenderLoop();
    Material* late = NewMaterial(NewShader("Shader \"Test/Late\" { SubShader { Tags { \"Queue\"=\"Transparent\" }"
                                           " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }"));
    TestRenderer* renderer = NewRenderer("transparent", Vector3f(0.0F, 0.0F, 10.0F));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(late), 0);
    RenderTexture* target = NewTarget();
    // A precondition: were the texture an sRGB one, writes would rightly be switched on for its
    // objects and the count below would prove nothing.
    ASSERT_FALSE(target->GetSRGBReadWrite());
    m_Camera->SetTargetTexture(target);
    m_Camera->SetRenderingPath(Camera::kRenderPathForward);
    m_Camera->SetClearFlags(Camera::kSolidColor);
    m_Device.ClearRecording();
    RenderFrame(*m_Camera);
    ASSERT_EQ(1u, renderer->drawn.size());
    int on = 0;
    // Only calls that switch sRGB writes on are counted. Calls that switch them off may come in
    // any number.
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetSRGBWrite"))
        on += call.args[0] != 0.0 ? 1 : 0;
    EXPECT_EQ(1, on) << "only around the skybox step, never for the linear texture's objects";
    m_Camera->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
}
} // namespace
