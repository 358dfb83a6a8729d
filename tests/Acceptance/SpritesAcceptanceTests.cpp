// Sprites, trails and lines in the running player (OpenGL ES 3.0 on Mesa), on scenes written by
// make-sprite-fixtures and loaded as levels, under the pixel camera (one unit per screen pixel):
// ten sprite renderers of one four-colour sprite show each quadrant tinted by their colour and take
// one draw call; a trail on an object a script moves 4 pixels a pass is as wide as its widths say
// at its head, middle and tail, then runs out and takes its object with it; a line tapers to its
// middle width. A PNG and a JPEG from the loopback content server reach WWW.texture with the pixels
// the libraries decode themselves, a damaged body gives the question mark, and a queued screenshot
// decodes to the presented frame. The presented frames are kept as PNG files in the suite's folder.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LineRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRendererAnimationBinding.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SpriteFixtures.h"
#include "tests/Support/PictureFiles.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackHttpHost.h"

// While set, the mover script moves its object this many pixels to the right in every Update.
float gTrailStep = 0.0f;

namespace game
{
class TrailMover : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TrailMover, KestoEngine::ZedaDurerurod)
public:
    void Update()
    {
        if (gTrailStep == 0.0f)
            return;
        KestoEngine::Transform* transform = get_transform();
        KestoEngine::Vector3 position = transform->get_position();
        position.x += gTrailStep;
        transform->set_position(position);
    }
};
void TrailMover::Register(brask::ClassBuilder<TrailMover>& c)
{
    c.Name("", "TrailMover").Method("Update", &TrailMover::Update);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::TrailMover::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::TrailMover::StaticClass()));
}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;

// Screen pixel (top-left origin) of a world point under the pixel camera.
struct ScreenPoint
{
    int x, y;
};
ScreenPoint ToScreen(const CAEAGLLayer::Frame& frame, float x, float y)
{
    return ScreenPoint{int(std::floor(float(frame.width) * 0.5f + x)), int(std::floor(float(frame.height) * 0.5f - y))};
}

// Pixels of column x whose red is above half, between rows y0 and y1.
int LitInColumn(const CAEAGLLayer::Frame& frame, int x, int y0, int y1)
{
    int lit = 0;
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
        lit += frame.pixel(x, y)[0] > 128;
    return lit;
}

class SpritesInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_SPRITE_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::PrepareTestScripts();
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    void TearDown() override
    {
        gTrailStep = 0.0f;
        labelaccept::RemovePixelCamera();
    }

    // Loads the scene, then puts the pixel camera up (the load replaces the scene's objects).
    static Camera* LoadUnderPixelCamera(const char* scene)
    {
        accept::LoadScene(Fixture(scene));
        KestoEngine::Camera* camera = labelaccept::BuildPixelCamera(accept::kSpriteLayer);
        return camera != nullptr ? static_cast<Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(
                                       reinterpret_cast<BraskObject*>(camera)))
                                 : nullptr;
    }
    static const CAEAGLLayer::Frame* Presented(const std::string& png)
    {
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        if (frame != nullptr)
            labelaccept::SavePresentedFrame(accept::FramePath(png));
        return frame != nullptr && frame->width > 0 ? frame : nullptr;
    }
    // The draw calls of one render of the camera, culled and drawn as the render manager does.
    static int DrawCallsOfOneRender(Camera& camera)
    {
        GfxDevice& device = GetGfxDevice();
        const bool begin = !device.IsInsideFrame();
        if (begin)
            device.BeginFrame();
        const int before = device.GetFrameStats().GetDrawStats().calls;
        {
            CullResults results;
            GetRenderManager().SetCurrentCamera(&camera);
            camera.Cull(results);
            camera.Render(results, 2);
        }
        const int calls = device.GetFrameStats().GetDrawStats().calls - before;
        if (begin)
            device.EndFrame();
        return calls;
    }

    static inline bool s_Launched = false;
};

TEST_F(SpritesInThePlayer, TheStartUpGivesSpriteRenderersTheirMaterialAndBinding)
{
    Material* builtin = GetBuiltinResourceManager().GetResource<Material>("Sprites-Default.mat");
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(SpriteRenderer::GetDefaultSpriteMaterial(), builtin);
    ASSERT_NE(builtin->GetShader(), nullptr);
    EXPECT_TRUE(builtin->GetShader()->IsSupported());
    ASSERT_NE(GetGenericAnimationBindingCache(), nullptr);
    EXPECT_NE(GetGenericAnimationBindingCache()->GetIAnimationBinding(kSpriteRendererBindingIndex), nullptr);
    // A sprite renderer added at run time starts with the default material.
    GameObject& go = CreateGameObject("Added", "Transform", "SpriteRenderer", nullptr);
    SpriteRenderer* renderer = go.QueryComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterial(0), PPtr<Material>(builtin));
    DestroyObjectHighLevel(&go);
}

TEST_F(SpritesInThePlayer, TenSpritesShowTheirTintedQuadrantsInOneDrawCall)
{
    Camera* camera = LoadUnderPixelCamera(accept::kSpritesScene);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* frame = Presented("sprites.png");
    ASSERT_NE(frame, nullptr);
    // Quadrant centres 8 pixels from the sprite's middle: bottom-left, bottom-right, top-left,
    // top-right (world y up).
    const float offsets[4][2] = {{-8, -8}, {8, -8}, {-8, 8}, {8, 8}};
    for (int i = 0; i < accept::kSpriteCount; ++i)
        for (int q = 0; q < 4; ++q)
        {
            SCOPED_TRACE(testing::Message() << "sprite " << i << " quadrant " << q);
            const ScreenPoint p =
                ToScreen(*frame, accept::kSpriteFirstX + accept::kSpriteStepX * float(i) + offsets[q][0],
                         accept::kSpriteY + offsets[q][1]);
            const uint8_t* pixel = frame->pixel(p.x, p.y);
            for (int c = 0; c < 3; ++c)
            {
                const int expected = (accept::kQuadrantColours[q][c] * accept::kSpriteTints[i][c] + 127) / 255;
                EXPECT_NEAR(int(pixel[c]), expected, 1) << "channel " << c;
            }
        }
    EXPECT_EQ(DrawCallsOfOneRender(*camera), 1) << "the ten sprites are one batch";
}

TEST_F(SpritesInThePlayer, ATrailIsAsWideAsItsWidthsAlongItThenRunsOutWithItsObject)
{
    ASSERT_NE(LoadUnderPixelCamera(accept::kTrailScene), nullptr);
    GameObject* head = accept::GameObjectNamed(accept::kTrailObject);
    ASSERT_NE(head, nullptr);
    TrailRenderer* trail = head->QueryComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    auto* wrapper = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(head));
    ASSERT_NE(wrapper->AddComponent(brask::String::New("TrailMover")), nullptr);
    const int id = head->GetInstanceID();

    gTrailStep = 4.0f;
    // Long enough for the oldest points to expire: the trail keeps its length.
    ASSERT_TRUE(accept::RunPasses(60));
    const CAEAGLLayer::Frame* frame = Presented("trail-moving.png");
    ASSERT_NE(frame, nullptr);
    const size_t n = trail->GetPointCount();
    ASSERT_GE(n, 5u);
    const float headX = head->GetTransformPtr()->GetPosition().x;
    const float tailX = trail->GetPoint(n - 1).x;
    EXPECT_FLOAT_EQ(headX - trail->GetPoint(1).x, 4.0f);
    const int y0 = ToScreen(*frame, 0, accept::kTrailY + 30).y, y1 = ToScreen(*frame, 0, accept::kTrailY - 30).y;
    const int atHead = LitInColumn(*frame, ToScreen(*frame, headX, 0).x - 1, y0, y1);
    const int atMiddle = LitInColumn(*frame, ToScreen(*frame, (headX + tailX) * 0.5f, 0).x, y0, y1);
    const int atTail = LitInColumn(*frame, ToScreen(*frame, tailX, 0).x + 1, y0, y1);
    EXPECT_NEAR(atHead, accept::kTrailHeadWidth, 1);
    EXPECT_NEAR(atMiddle, (accept::kTrailHeadWidth + accept::kTrailTailWidth) * 0.5f, 1);
    EXPECT_NEAR(atTail, accept::kTrailTailWidth, 1);

    // Stopped: after the trail's time nothing shows, and the object has destroyed itself.
    gTrailStep = 0.0f;
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Object::IDToPointer(id) == nullptr; }, 5.0));
    ASSERT_TRUE(accept::RunPasses(2));
    frame = Presented("trail-gone.png");
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    for (int x = 0; x < frame->width; ++x)
        lit += LitInColumn(*frame, x, y0, y1);
    EXPECT_EQ(lit, 0);
}

TEST_F(SpritesInThePlayer, AThreePointLineTapersToHalfItsWidthInTheMiddle)
{
    ASSERT_NE(LoadUnderPixelCamera(accept::kLineScene), nullptr);
    ASSERT_NE(ComponentOf<LineRenderer>(accept::kLineObject), nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* frame = Presented("line.png");
    ASSERT_NE(frame, nullptr);
    const float y = accept::kLinePoints[1][1];
    const int y0 = ToScreen(*frame, 0, y + 20).y, y1 = ToScreen(*frame, 0, y - 20).y;
    EXPECT_NEAR(LitInColumn(*frame, ToScreen(*frame, accept::kLinePoints[1][0], 0).x, y0, y1),
                accept::kLineStartWidth * 0.5f, 1);
    EXPECT_NEAR(LitInColumn(*frame, ToScreen(*frame, accept::kLinePoints[0][0], 0).x + 1, y0, y1),
                accept::kLineStartWidth, 1);
}
// ---- pictures ----

using Bytes = std::vector<unsigned char>;

// A width × height RGBA PNG, rows top first.
std::string EncodePng(int width, int height, const Bytes& rgba)
{
    const Bytes file = testsupport::EncodePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
    return std::string(file.begin(), file.end());
}

// A width × height RGB JPEG, rows top first.
std::string EncodeJpeg(int width, int height, const Bytes& rgb)
{
    const Bytes file = testsupport::EncodeJpegRows(width, height, JCS_RGB, 3, 90, [&](int y, Bytes& row) {
        std::copy_n(rgb.begin() + long(y) * width * 3, size_t(width) * 3, row.begin());
    });
    return std::string(file.begin(), file.end());
}

// The JPEG decoded by libjpeg alone: RGB rows top first.
Bytes DecodeJpeg(const std::string& file, int& width, int& height)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    Bytes rgb(size_t(width) * height * 3);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

// A PNG file decoded by libpng alone as RGB or RGBA rows top first.
Bytes DecodePngFile(const std::string& path, int channels, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Bytes pixels;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return pixels;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        pixels.clear();
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

Texture2D* FetchTexture(const std::string& url)
{
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(brask::String::New(url.c_str()));
    const bool done = accept::RunPassesUntil(
        [&] {
            NSURLConnection::waitForSockets(0.002);
            return www->get_isDone();
        },
        20.0);
    if (!done)
        return nullptr;
    KestoEngine::Texture2D* texture = www->get_texture();
    return texture != nullptr ? dynamic_cast<Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(
                                    reinterpret_cast<BraskObject*>(texture)))
                              : nullptr;
}

TEST_F(SpritesInThePlayer, PicturesFromTheContentServerReachWWWTextureAsTheLibrariesDecodeThem)
{
    const int w = 5, h = 3;
    Bytes rgba(size_t(w) * h * 4), rgb(size_t(16) * 8 * 3);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 37 + 11);
    for (int i = 3; i < int(rgba.size()); i += 8)
        rgba[size_t(i)] = 255; // half the pixels opaque
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t((i / 3) * 13 + (i % 3) * 80);
    const std::string png = EncodePng(w, h, rgba);
    const std::string jpeg = EncodeJpeg(16, 8, rgb);
    servers::LoopbackHttpHost host;
    for (const auto& [path, body] : {std::pair<std::string, std::string>{"/picture.png", png},
                                     {"/picture.jpg", jpeg},
                                     {"/broken.png", png.substr(0, 8) + std::string(40, '\x5a')}})
    {
        servers::HttpResponse response;
        response.body = body;
        host.Serve("GET", path, response);
    }

    Texture2D* fromPng = FetchTexture(host.Url("/picture.png"));
    ASSERT_NE(fromPng, nullptr);
    ASSERT_EQ(fromPng->GetTextureFormat(), kTexFormatARGB32);
    ASSERT_EQ(fromPng->GetDataWidth(), w);
    ASSERT_EQ(fromPng->GetDataHeight(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Stored bottom row first, alpha first.
            const uint8_t* t = fromPng->GetRawImageData() + (size_t(h - 1 - y) * w + x) * 4;
            const uint8_t* f = rgba.data() + (size_t(y) * w + x) * 4;
            EXPECT_EQ(Bytes(t, t + 4), (Bytes{f[3], f[0], f[1], f[2]})) << x << ", " << y;
        }

    Texture2D* fromJpeg = FetchTexture(host.Url("/picture.jpg"));
    ASSERT_NE(fromJpeg, nullptr);
    ASSERT_EQ(fromJpeg->GetTextureFormat(), kTexFormatRGB24);
    int jw = 0, jh = 0;
    const Bytes decoded = DecodeJpeg(jpeg, jw, jh);
    ASSERT_EQ(fromJpeg->GetDataWidth(), jw);
    ASSERT_EQ(fromJpeg->GetDataHeight(), jh);
    for (int y = 0; y < jh; ++y)
        EXPECT_EQ(0, std::memcmp(fromJpeg->GetRawImageData() + size_t(jh - 1 - y) * jw * 3,
                                 decoded.data() + size_t(y) * jw * 3, size_t(jw) * 3))
            << "row " << y;

    Texture2D* fromBroken = FetchTexture(host.Url("/broken.png"));
    ASSERT_NE(fromBroken, nullptr);
    ASSERT_EQ(fromBroken->GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(fromBroken->GetDataWidth(), 8);
    const uint8_t* q = fromBroken->GetRawImageData();
    EXPECT_EQ(Bytes(q + 3 * 3, q + 3 * 3 + 3), (Bytes{255, 0, 0})) << "the dot of the question mark";
    EXPECT_EQ(Bytes(q, q + 3), (Bytes{255, 255, 255}));
}

TEST_F(SpritesInThePlayer, AQueuedScreenshotDecodesToThePresentedFrame)
{
    ASSERT_NE(LoadUnderPixelCamera(accept::kSpritesScene), nullptr);
    ASSERT_TRUE(accept::RunPasses(1));
    const std::string path = testfolders::SuitePath("frames") + "/screenshot.png";
    std::remove(path.c_str());
    GetScreenshotRequest() = {0, path};
    ASSERT_TRUE(accept::RunPasses(1));
    FinishAllCaptureScreenshot();
    const CAEAGLLayer::Frame* frame = Presented("screenshot-presented.png");
    ASSERT_NE(frame, nullptr);
    int width = 0, height = 0;
    const Bytes shot = DecodePngFile(path, 3, width, height);
    ASSERT_FALSE(shot.empty()) << "no screenshot at " << path;
    ASSERT_EQ(width, frame->width);
    ASSERT_EQ(height, frame->height);
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* a = shot.data() + (size_t(y) * width + x) * 3;
            const uint8_t* b = frame->pixel(x, y);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
                ++different;
        }
    EXPECT_EQ(different, 0);
}
} // namespace
