// Video and camera textures in the running player on Mesa, drawn by a full-screen quad that the
// pixel camera sees: a camera texture of a 64 x 32 virtual camera shows red, then blue from the
// pass after a blue frame arrives, and its CPU copy reads the frame last row first; a 320 x 240
// video texture made without non-power-of-two support (texture 512 x 256) shows its picture's
// corner colours at the quad's corners, its padding kept out by the UV scale. The player loop
// updates both through the audio module's hook.
#include <gtest/gtest.h>

#include <memory>

#include "PlatformDependent/iPhonePlayer/ModuleSupport/WebCamTexture.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "stand-ins/uikit/Camera.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestGameObjects.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
constexpr int kQuadLayer = 29;

// The main texture over the whole screen: texture coordinates from the clip-space corners,
// scaled and offset by the texture's placement (which carries its UV scale).
#define KESTO_TEST_VIDEO_QUAD_BODY \
    "varying mediump vec2 uv;\n" \
    "#ifdef VERTEX\n" \
    "attribute vec4 _glesVertex;\n" \
    "uniform vec4 _MainTex_ST;\n" \
    "void main() { uv = (_glesVertex.xy * 0.5 + 0.5) * _MainTex_ST.xy + _MainTex_ST.zw;\n" \
    " gl_Position = vec4(_glesVertex.xy, 0.0, 1.0); }\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform sampler2D _MainTex;\n" \
    "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n" \
    "#endif\n"
const char* const kQuadShader = "Shader \"Acceptance/Video Quad\" {\n"
                                " Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                " SubShader { Pass { Cull Off ZTest Always\n"
                                "  Program \"vp\" {\n"
                                "   SubProgram \"gles \" { \"!!GLES\n" KESTO_TEST_VIDEO_QUAD_BODY "\" }\n"
                                "   SubProgram \"gles3 \" { \"!!GLES3\n" KESTO_TEST_VIDEO_QUAD_BODY "\" }\n"
                                "  }\n"
                                "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } "
                                "SubProgram \"gles3 \" { \"!!GLES3\" } }\n"
                                " } } }\n";

// A video texture whose source is a still picture in four colours (ARGB32 bytes A, R, G, B):
// buffer rows from 0, so red lies bottom left, green bottom right, blue top left, white top right.
class StillVideoTexture : public BaseVideoTexture
{
public:
    StillVideoTexture() : BaseVideoTexture(kMemTexture, kCreateObjectDefault) {}
    void Update() override
    {
        ++updates;
        uint8_t* bytes = reinterpret_cast<uint8_t*>(GetImageBuffer());
        if (bytes == nullptr)
            return;
        for (int y = 0; y < m_VideoHeight; ++y)
            for (int x = 0; x < m_VideoWidth; ++x)
            {
                uint8_t* p = bytes + (size_t(y) * m_PaddedWidth + x) * 4;
                const bool right = x >= m_VideoWidth / 2, top = y >= m_VideoHeight / 2;
                // r, g, b of the quadrants: bottom left, bottom right, top left, top right.
                static const uint8_t kColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
                const uint8_t* c = kColours[(top ? 2 : 0) + (right ? 1 : 0)];
                p[0] = 255;
                p[1] = c[0];
                p[2] = c[1];
                p[3] = c[2];
            }
        UploadTextureData();
    }
    int updates = 0;
};

class VideoAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        uikit::VirtualCamera camera;
        camera.name = "Back Camera";
        s_Launched = accept::LaunchPlayer();
        uikit::AddVirtualCamera(camera);
    }
    void TearDown() override
    {
        if (m_Quad != nullptr)
            DestroyObjectHighLevel(m_Quad);
        for (Object* asset : m_Assets)
            DestroySingleObject(asset);
        labelaccept::RemovePixelCamera();
    }
    // A full-screen quad showing the texture, seen by the pixel camera only.
    void ShowOnQuad(Texture* texture)
    {
        labelaccept::BuildPixelCamera(kQuadLayer);
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(kQuadShader);
        Material* material = Material::CreateMaterial(*shader, 0);
        material->SetTexture(Fennic::FastPropertyName("_MainTex"), texture);
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f corners[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(corners, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        m_Assets = {material, shader, mesh};
        m_Quad = NewGameObjectWithTransform("video quad", false);
        m_Quad->SetLayer(kQuadLayer);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*m_Quad, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        m_Quad->Activate();
    }
    // The presented frame's pixel as r, g, b (x, y from the top-left; negative from the far side).
    static std::vector<int> Pixel(int x, int y)
    {
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        if (frame == nullptr || frame->width == 0)
            return {};
        const uint8_t* p = frame->pixel(x < 0 ? frame->width + x : x, y < 0 ? frame->height + y : y);
        return {p[0], p[1], p[2]};
    }
    static inline bool s_Launched = false;
    GameObject* m_Quad = nullptr;
    std::vector<Object*> m_Assets;
};

TEST_F(VideoAcceptance, ACameraTextureShowsEachFrameFromThePassAfterItArrives)
{
    ASSERT_TRUE(s_Launched);
    auto* camera = static_cast<WebCamTexture*>(Object::Produce(ClassID(WebCamTexture)));
    ShowOnQuad(camera);
    camera->Play();
    ASSERT_TRUE(camera->IsRunning());
    uikit::PushCameraFrame(0, uikit::SolidCameraFrame(64, 32, 0, 0, 255));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(64, camera->GetDataWidth()) << "the player loop took the frame";
    EXPECT_EQ((std::vector<int>{255, 0, 0}), Pixel(10, 10));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), Pixel(-10, -10));

    uikit::PushCameraFrame(0, uikit::SolidCameraFrame(64, 32, 255, 0, 0));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ((std::vector<int>{0, 0, 255}), Pixel(10, 10));
    EXPECT_EQ((std::vector<int>{0, 0, 255}), Pixel(-10, -10));

    // A frame blue in its last row and red above.
    uikit::CameraFrame lastRowBlue = uikit::SolidCameraFrame(64, 32, 255, 0, 0);
    for (size_t i = 0; i < size_t(64) * 31 * 4; i += 4)
        lastRowBlue.bgra[i] = 0, lastRowBlue.bgra[i + 2] = 255;
    uikit::PushCameraFrame(0, lastRowBlue);
    ASSERT_TRUE(accept::RunPasses(1));
    const uint8_t* copy = reinterpret_cast<const uint8_t*>(camera->GetImageBuffer());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(copy, copy + 4)) << "last row first";
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(copy + 64 * 4, copy + 64 * 4 + 4));
    camera->Stop();
    EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
    m_Assets.push_back(camera);
}

TEST_F(VideoAcceptance, ACameraOpensAtThePickedSizeAndRateAndShowsItsFramesInTurn)
{
    ASSERT_TRUE(s_Launched);
    uikit::VirtualCamera wide;
    wide.name = "Wide Camera";
    wide.frameRateRanges = {uikit::MakeFrameRateRange(2, 30), uikit::MakeFrameRateRange(60, 120)};
    uikit::AddVirtualCamera(wide);
    auto* camera = static_cast<WebCamTexture*>(Object::Produce(ClassID(WebCamTexture)));
    camera->SetDevice("Wide Camera");
    camera->SetRequestedSize(1000, 750, 240);
    ShowOnQuad(camera);
    m_Assets.push_back(camera);
    camera->Play();
    ASSERT_TRUE(camera->IsRunning());
    ASSERT_EQ(1u, uikit::OpenCameraCaptures().size());
    const uikit::CameraCapture& session = *uikit::OpenCameraCaptures()[0];
    EXPECT_EQ(uikit::kCapturePreset1280x720, session.SessionPreset()) << "1280 is the closest width to 1000";
    EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1000, 120000), session.ActiveVideoMinFrameDuration())) << "up to 120 fps";
    EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1000, 60000), session.ActiveVideoMaxFrameDuration())) << "down to 60 fps";
    EXPECT_TRUE(session.IsRunning());

    uikit::PushCameraFrame(1, uikit::SolidCameraFrame(1280, 720, 0, 0, 255)); // red
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(1280, camera->GetDataWidth());
    EXPECT_EQ(720, camera->GetDataHeight());
    EXPECT_EQ((std::vector<int>{255, 0, 0}), Pixel(10, 10));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), Pixel(-10, -10));
    uikit::PushCameraFrame(1, uikit::SolidCameraFrame(1280, 720, 255, 0, 0)); // blue
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ((std::vector<int>{0, 0, 255}), Pixel(10, 10));
    EXPECT_EQ((std::vector<int>{0, 0, 255}), Pixel(-10, -10));

    // The CPU copy comes last row first.
    uikit::CameraFrame lastRowGreen = uikit::SolidCameraFrame(1280, 720, 255, 0, 0);
    for (size_t i = size_t(1280) * 719 * 4; i < lastRowGreen.bgra.size(); i += 4)
        lastRowGreen.bgra[i] = 0, lastRowGreen.bgra[i + 1] = 255;
    uikit::PushCameraFrame(1, lastRowGreen);
    ASSERT_TRUE(accept::RunPasses(1));
    const uint8_t* copy = reinterpret_cast<const uint8_t*>(camera->GetImageBuffer());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 255}), std::vector<uint8_t>(copy, copy + 4)) << "last row first";
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(copy + 1280 * 4, copy + 1280 * 4 + 4));
    camera->Stop();
    EXPECT_EQ(0, uikit::OpenCameraCaptureCount());

    // With the permission refused nothing opens.
    uikit::SetCaptureAuthorizationStatus(1, 2);
    camera->Play();
    EXPECT_FALSE(camera->IsRunning());
    EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
    camera->Stop();
    uikit::SetCaptureAuthorizationStatus(1, 3);
}

TEST_F(VideoAcceptance, APaddedVideoTextureShowsItsCornerColoursAtTheQuadsCorners)
{
    ASSERT_TRUE(s_Launched);
    auto video = std::make_unique<StillVideoTexture>();
    const Texture::NPOTSupportSource npot = Texture::GetNPOTSupportSource();
    Texture::SetNPOTSupportSource([] { return 0; });
    video->InitVideoMemory(320, 240);
    Texture::SetNPOTSupportSource(npot);
    ASSERT_EQ(512, video->GetTextureWidth());
    ASSERT_EQ(256, video->GetTextureHeight());
    ShowOnQuad(video.get());
    video->Play();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_GE(video->updates, 2) << "the player loop updates playing video textures";
    EXPECT_EQ((std::vector<int>{255, 0, 0}), Pixel(2, -3)) << "bottom left";
    EXPECT_EQ((std::vector<int>{0, 255, 0}), Pixel(-3, -3)) << "bottom right";
    EXPECT_EQ((std::vector<int>{0, 0, 255}), Pixel(2, 2)) << "top left";
    EXPECT_EQ((std::vector<int>{255, 255, 255}), Pixel(-3, 2)) << "top right";
    // The material lets go of the texture before it goes.
    TearDown();
    m_Quad = nullptr;
    m_Assets.clear();
}
} // namespace
