// The script handles of shaders, materials, textures, render textures and sprites, started as the
// player starts its script runtime: what scripts read and write reaches the engine objects, the
// engine's refusals come back as the script exceptions and log lines scripts see, and every
// internal call of the family resolves by its bare key and by its full signature.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerScripting.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
namespace K = KestoEngine;

// Wraps a C literal as a script string, so the tests pass names in the form the script methods
// take them.
brask::String* Str(const char* text)
{
    return brask::String::New(text);
}
// Goes from a script handle to the engine object behind it, which lets a test check the engine's
// state directly instead of trusting the script getter. It hands out a reference, so call it while
// the engine object is still alive; the null test takes its reference before destroying the
// material.
template <class T> T& EngineOf(brask::Object* handle)
{
    return ReadOnlyScriptingObjectOfType<T>(handle).GetReference();
}
// Asks the engine for its objects of one class and returns how many there are. Other objects may
// exist in the process, so a result means something only when compared with an earlier one.
int CountObjects(int classID)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    return static_cast<int>(objects.size());
}

const Raised kNullReference{"System.NullReferenceException", ""};

// Gives each test its own player settings and destroys the engine objects it lists. Destroying a
// script handle's engine object is left to the fixture, so a test that makes one must put it in
// made.
class ScriptRendering : public ::testing::Test
{
protected:
    // The inherited static function runs once for this suite and again for the derived sprite
    // suite, so starting the runtime has to tolerate repeated calls.
    static void SetUpTestSuite() { StartPlayerScriptingOnce(); }
    void SetUp() override
    {
        // Gamma unless a test asks for linear: the script side and the engine both read the
        // player settings.
        settings = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
        // The settings go into the manager context before a test body runs, because the
        // colour-space query set below fetches them from there each time it is asked.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
        // Turned on by hand so that the linear case of the render texture test does not depend on
        // what the graphics device reports.
        gGraphicsCaps.hasSRGBReadWrite = true;
        // Destroyed settings take the engine's colour-space query with them; each test's settings
        // answer it again, as loaded settings do.
        SetActiveColorSpaceQuery([] { return static_cast<ColorSpace>(GetPlayerSettings().GetValidatedColorSpace()); });
    }
    void TearDown() override
    {
        // The context lets go of the settings before they are destroyed, so it never holds a
        // pointer to a dead object. The objects in made are destroyed after that, when no settings
        // are in place.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(settings);
        for (Object* object : made)
            DestroySingleObject(object);
        // Puts the whole structure back to its default state, so a capability that a test switched
        // on does not carry over to the next.
        gGraphicsCaps = GraphicsCaps();
    }
    // Makes a material through the script constructor and lists its engine object for destruction.
    // Calling it twice with one name gives two separate materials on that shader, which the colour
    // test uses to compare them.
    K::Material* NewMaterial(const char* shaderName)
    {
        // The shader must be registered before the script lookup on the next line. Find answers
        // null for an unknown name, and the material constructor raises a null reference exception
        // for a null shader.
        Shader* shader = FindOrMakeRegisteredShader(shaderName);
        K::Material* material = K::Material::New(K::Shader::Find(Str(shaderName)));
        made.push_back(&EngineOf<Material>(material));
        (void)shader;
        return material;
    }
    // Lists an engine object for destruction and returns it with its own type, so creation and
    // listing fit in one expression. It takes engine objects; for a script handle, pass the object
    // EngineOf gives.
    template <class T> T* Made(T* object)
    {
        made.push_back(object);
        return object;
    }

    // Owned by the fixture, from SetUp to TearDown. Tests choose the colour space by writing
    // m_ActiveColorSpace directly: 0 is gamma and 1 is linear.
    PlayerSettings* settings = nullptr;
    // Engine objects that TearDown destroys, one call per entry. An object must be listed once,
    // and a test that destroys one itself has to take it out again, or it would be destroyed
    // twice.
    std::vector<Object*> made;
};

// ---- Textures ----

TEST_F(ScriptRendering, ANewTexture2DIsAReadableMipMappedSRGBARGB32TextureOfItsSize)
{
    // Only the size is given here, so the format, mip map and colour space checks below pin down
    // the constructor's defaults.
    K::Texture2D* handle = K::Texture2D::New(4, 4);
    Texture2D& texture = EngineOf<Texture2D>(handle);
    made.push_back(&texture);
    EXPECT_EQ(kTexFormatARGB32, texture.GetTextureFormat());
    EXPECT_TRUE(texture.HasMipMap());
    EXPECT_EQ(kTexColorSpaceSRGB, texture.GetStoredColorSpace());
    EXPECT_TRUE(texture.GetIsReadable());
    EXPECT_EQ(4, handle->get_width());
    EXPECT_EQ(4, handle->get_height());

    // Names the format and turns mip maps off to show that both arguments replace the defaults.
    // The sides differ, so a width taken from the height would give 2 instead of 8.
    K::Texture2D* linear = K::Texture2D::New(8, 2, K::TextureFormat::RGB24, false);
    made.push_back(&EngineOf<Texture2D>(linear));
    EXPECT_EQ(kTexFormatRGB24, EngineOf<Texture2D>(linear).GetTextureFormat());
    EXPECT_FALSE(EngineOf<Texture2D>(linear).HasMipMap());
    EXPECT_EQ(8, linear->get_width());
}

TEST_F(ScriptRendering, ATexture2DOfInvalidParametersRaisesAfterTheEnginesReasonAndLeavesNoTexture)
{
    struct Case
    {
        const char* name;
        int width, height;
        K::TextureFormat format;
        const char* reason;
    };
    // One row for a side that is too large, one for a negative side and one for a number outside
    // the formats the engine accepts. The exception text is the same for all three, so only the
    // logged reason tells them apart.
    const Case cases[] = {
        {"too wide", 20000, 4, K::TextureFormat::ARGB32, "Texture has out of range width / height"},
        {"negative", 4, -1, K::TextureFormat::ARGB32, "Texture has out of range width / height"},
        {"no such format", 4, 4, static_cast<K::TextureFormat>(99), "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Counted anew for each row, just before the constructor runs, so objects left from
        // elsewhere do not matter. A refused texture that stayed behind would make the later count
        // one higher.
        const int before = CountObjects(ClassID(Texture2D));
        LogCapture log;
        const Raised raised = CatchScriptException([&] { K::Texture2D::New(c.width, c.height, c.format, true); });
        EXPECT_EQ((Raised{"KestoEngine.KestoException", "Failed to create texture because of invalid parameters."}),
                  raised);
        EXPECT_EQ(1, LogCapture::Count(c.reason)) << LogCapture::All();
        EXPECT_EQ(before, CountObjects(ClassID(Texture2D)));
    }
}

TEST_F(ScriptRendering, PixelAccessToATextureMadeUnreadableRaisesNamingItAndDoesNothing)
{
    K::Texture2D* handle = K::Texture2D::New(4, 4);
    Texture2D& texture = EngineOf<Texture2D>(handle);
    made.push_back(&texture);
    handle->set_name(Str("Photo"));
    // Succeeds while the texture is still readable, which shows that the refusals below come from
    // the Apply call and not from the way the texture was made.
    handle->SetPixel(1, 1, K::Color(1, 0, 0, 1));
    // The second argument gives up script access to the pixels; the first leaves the mip maps
    // alone. After this call even another Apply is refused, as the table below checks.
    handle->Apply(false, true);
    EXPECT_FALSE(texture.GetIsReadable());

    // The message quotes the name set above, so it also checks that the exception names the
    // texture at fault.
    const Raised notReadable{"KestoEngine.KestoException",
                             "Texture 'Photo' is not readable, the texture memory can not be accessed from scripts. "
                             "You can make the texture readable in the Texture Import Settings."};
    struct Case
    {
        const char* name;
        std::function<void()> access;
    };
    // The calls are held as functions and run one at a time inside the loop, so each refusal is
    // caught and compared separately. They capture handle by reference and must not outlive this
    // test.
    const Case cases[] = {
        {"SetPixel", [&] { handle->SetPixel(0, 0, K::Color(0, 1, 0, 1)); }},
        {"GetPixelBilinear", [&] { handle->GetPixelBilinear(0.5f, 0.5f); }},
        {"Apply", [&] { handle->Apply(); }},
        {"ReadPixels", [&] { handle->ReadPixels(K::Rect(0, 0, 4, 4), 0, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(notReadable, CatchScriptException(c.access));
        // This refusal reaches scripts as an exception alone. A refused constructor differs: there
        // the engine also logs its reason.
        EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    }
}

TEST_F(ScriptRendering, SetPixelThenGetPixelBilinearReadsTheColourBack)
{
    K::Texture2D* handle = K::Texture2D::New(2, 2, K::TextureFormat::ARGB32, false);
    made.push_back(&EngineOf<Texture2D>(handle));
    // All four pixels get the same colour, so the blend of neighbours at the centre is that colour
    // whatever the weights. The values fall on whole 8-bit steps: 0.2, 0.4 and 0.6 of 255 are 51,
    // 102 and 153. No Apply comes between writing and reading.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            handle->SetPixel(x, y, K::Color(0.2f, 0.4f, 0.6f, 1.0f));
    const K::Color c = handle->GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(0.2f, c.r, 1.0f / 255);
    EXPECT_NEAR(0.4f, c.g, 1.0f / 255);
    EXPECT_NEAR(0.6f, c.b, 1.0f / 255);
}

TEST_F(ScriptRendering, OnlyARenderTextureCanBeResizedFromScripts)
{
    K::Texture2D* picture = K::Texture2D::New(4, 4);
    made.push_back(&EngineOf<Texture2D>(picture));
    const Raised notImplemented{"System.Exception", "not implemented"};
    // The setters are called through the base type on purpose: the class of the object behind the
    // handle must decide whether resizing works, not the declared type of the pointer.
    K::Texture* asTexture = picture;
    EXPECT_EQ(notImplemented, CatchScriptException([&] { asTexture->set_width(8); }));
    EXPECT_EQ(notImplemented, CatchScriptException([&] { asTexture->set_height(8); }));
    // The refused setters must leave the size as it was, not raise after changing it.
    EXPECT_EQ(4, asTexture->get_width());

    K::RenderTexture* target = K::RenderTexture::New(16, 16, 0, K::RenderTextureFormat::ARGB32);
    made.push_back(&EngineOf<RenderTexture>(target));
    K::Texture* targetAsTexture = target;
    targetAsTexture->set_width(32);
    targetAsTexture->set_height(8);
    EXPECT_EQ(32, targetAsTexture->get_width());
    // The width is read back through the script handle and the height from the engine object, so
    // the resize is seen from both sides.
    EXPECT_EQ(8, EngineOf<RenderTexture>(target).GetHeight());
}

TEST_F(ScriptRendering, RenderTextureDepthBitsChooseTheDepthBufferFormat)
{
    struct Case
    {
        int bits;
        DepthBufferFormat expected;
    };
    // Bits are rounded up to a format that exists: 1 to 16 give the 16-bit buffer and anything
    // above gives the 24-bit one, so 17 becomes 24. Zero and negative numbers mean no depth buffer
    // and raise nothing.
    const Case cases[] = {
        {24, kDepthFormat24}, {16, kDepthFormat16},  {17, kDepthFormat24},
        {1, kDepthFormat16},  {0, kDepthFormatNone}, {-5, kDepthFormatNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bits);
        K::RenderTexture* target = K::RenderTexture::New(64, 64, c.bits, K::RenderTextureFormat::ARGB32);
        made.push_back(&EngineOf<RenderTexture>(target));
        EXPECT_EQ(c.expected, EngineOf<RenderTexture>(target).GetDepthFormat());
    }
}

TEST_F(ScriptRendering, TheRenderTextureConstructorAsksForSRGBOnlyInLinearSpaceAndCreatesNothing)
{
    struct Case
    {
        const char* name;
        int colorSpace;
        bool sRGB;
    };
    const Case cases[] = {{"gamma", 0, false}, {"linear", 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must be set before the constructor below, which decides on sRGB from the colour space
        // active at that moment.
        settings->m_ActiveColorSpace = c.colorSpace;
        K::RenderTexture* target = K::RenderTexture::New(512, 512, 16, K::RenderTextureFormat::Default);
        RenderTexture& texture = EngineOf<RenderTexture>(target);
        made.push_back(&texture);
        EXPECT_EQ(c.sRGB, texture.GetSRGBReadWrite());
        // The constructor only describes the texture. Size, depth format and sRGB flag can already
        // be read, while the surface itself has not been created.
        EXPECT_FALSE(target->IsCreated());
        EXPECT_TRUE(texture.GetCreatedFromScript());
        EXPECT_EQ(512, target->get_width());
        EXPECT_EQ(kDepthFormat16, texture.GetDepthFormat());
    }
}

TEST_F(ScriptRendering, TheEnumerationsHoldTheStoredNumbers)
{
    EXPECT_EQ(5, static_cast<int>(K::TextureFormat::ARGB32));
    // Two names for one number: a script using either must get the same format.
    EXPECT_EQ(static_cast<int>(K::TextureFormat::PVRTC_RGBA4), static_cast<int>(K::TextureFormat::PVRTC_4BPP_RGBA));
    EXPECT_EQ(59, static_cast<int>(K::TextureFormat::ASTC_RGBA_12x12));
    EXPECT_EQ(7, static_cast<int>(K::RenderTextureFormat::Default));
    EXPECT_EQ(19, static_cast<int>(K::RenderTextureFormat::RInt));
    EXPECT_EQ(2, static_cast<int>(K::FilterMode::Trilinear));
    // The last two checks compare the script enumerations with the engine's own, so a number
    // changed on one side only is caught.
    EXPECT_EQ(static_cast<int>(kTexFormatARGB32), static_cast<int>(K::TextureFormat::ARGB32));
    EXPECT_EQ(static_cast<int>(kRTFormatDefaultHDR), static_cast<int>(K::RenderTextureFormat::DefaultHDR));
}

// ---- Materials ----

TEST_F(ScriptRendering, MaterialColourAndVectorPropertiesReadBackAsTheEngineStoresThem)
{
    // Both colour spaces must give scripts the same numbers back. What differs is the value stored
    // in between, which the second half of the loop inspects.
    for (int space : {0, 1})
    {
        SCOPED_TRACE(space == 1 ? "linear" : "gamma");
        settings->m_ActiveColorSpace = space;
        K::Material* material = NewMaterial("Test/Script Colours");
        material->set_color(K::Color(0.25f, 0.5f, 0.75f, 0.5f));
        const K::Color back = material->GetColor(Str("_Color"));
        EXPECT_NEAR(0.25f, back.r, 1e-4f);
        EXPECT_NEAR(0.5f, back.g, 1e-4f);
        EXPECT_NEAR(0.75f, back.b, 1e-4f);
        // Alpha is compared exactly because it is not converted between colour spaces. The other
        // channels may go through a conversion and back in linear space, so they get a small
        // tolerance.
        EXPECT_EQ(0.5f, back.a);

        // SetVector stores what SetColor of the same four numbers stores, conversion included.
        K::Material* other = NewMaterial("Test/Script Colours");
        material->SetVector(Str("_Color"), K::Vector4(1, 2, 3, 4));
        other->SetColor(Str("_Color"), K::Color(1, 2, 3, 4));
        const Fennic::FastPropertyName color("_Color");
        // Reads the stored vectors from the engine. Reading through the script getter would undo
        // the conversion and hide a difference in what SetVector and SetColor store.
        const Vector4f* stored = EngineOf<Material>(material).GetProperties()->GetVector(color);
        const Vector4f* expected = EngineOf<Material>(other).GetProperties()->GetVector(color);
        // A missing property comes back as a null pointer, so both pointers are checked with
        // assertions that stop the test before they are dereferenced.
        ASSERT_NE(nullptr, stored);
        ASSERT_NE(nullptr, expected);
        EXPECT_EQ(*expected, *stored);
        if (space == 1)
        {
            // The second component is the useful one to check: 2 changes under the sRGB curve,
            // whereas the first component, 1, maps to itself, and the fourth is alpha.
            EXPECT_NE(2.0f, stored->y) << "a colour property is converted in linear space";
        }
    }
}

TEST_F(ScriptRendering, MaterialFloatsIdsAndPropertiesAgree)
{
    K::Material* material = NewMaterial("Test/Script Floats");
    // An integer is stored as a float, so 3 reads back from the engine as 3.0.
    material->SetInt(Str("_Cutoff"), 3);
    EXPECT_EQ(3.0f, EngineOf<Material>(material).GetFloat(Fennic::FastPropertyName("_Cutoff")));
    // Sets the same property by number instead of by name. The engine must show 0.5 in place of
    // the earlier 3, which proves that both overloads reach one slot.
    material->SetFloat(K::Shader::PropertyToID(Str("_Cutoff")), 0.5f);
    EXPECT_EQ(0.5f, EngineOf<Material>(material).GetFloat(Fennic::FastPropertyName("_Cutoff")));

    const int32_t mainTex = K::Shader::PropertyToID(Str("_MainTex"));
    EXPECT_EQ(mainTex, K::Shader::PropertyToID(Str("_MainTex")));
    // The number scripts hold is the engine's own index for the name, so it can be passed straight
    // to the overloads that take an id.
    EXPECT_EQ(Fennic::FastPropertyName("_MainTex").index, mainTex);
    // A null name gives -1 and raises nothing.
    EXPECT_EQ(-1, K::Shader::PropertyToID(nullptr));
    for (const char* name : {"_MainTex", "_Color", "_NotThere"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(material->HasProperty(Str(name)), material->HasProperty(K::Shader::PropertyToID(Str(name))));
    }
    // The loop above only shows that name and id agree, which would hold even if both were wrong.
    // These two lines fix the actual answers for a present and an absent property.
    EXPECT_TRUE(material->HasProperty(mainTex));
    EXPECT_FALSE(material->HasProperty(Str("_NotThere")));
}

TEST_F(ScriptRendering, MaterialTexturesAndTheirPlacementReachTheEngineMaterial)
{
    K::Material* material = NewMaterial("Test/Script Textures");
    // An unknown texture property answers null instead of raising.
    EXPECT_EQ(nullptr, material->GetTexture(Str("_NoSuchTexture")));
    K::Texture2D* picture = K::Texture2D::New(2, 2);
    made.push_back(&EngineOf<Texture2D>(picture));
    material->set_mainTexture(picture);
    // Compares handles, not contents: scripts must get back the very object they assigned, whether
    // they ask by the shortcut or by id.
    EXPECT_EQ(picture, material->get_mainTexture());
    EXPECT_EQ(picture, material->GetTexture(K::Shader::PropertyToID(Str("_MainTex"))));
    material->set_mainTextureOffset(K::Vector2(0.25f, 0.5f));
    material->set_mainTextureScale(K::Vector2(2, 3));
    const Fennic::FastPropertyName mainTex("_MainTex");
    // Offset and scale are read from the engine with different numbers on each axis, so swapped
    // axes or a swapped pair would show.
    EXPECT_EQ(Vector2f(0.25f, 0.5f), EngineOf<Material>(material).GetTextureOffset(mainTex));
    EXPECT_EQ(Vector2f(2, 3), EngineOf<Material>(material).GetTextureScale(mainTex));
    material->set_mainTexture(nullptr);
    EXPECT_EQ(nullptr, material->get_mainTexture());
}

TEST_F(ScriptRendering, MaterialShadersAndCopies)
{
    Shader* registered = FindOrMakeRegisteredShader("Test/Script Shader");
    // An unregistered name gives a null handle, not an exception.
    EXPECT_EQ(nullptr, K::Shader::Find(Str("Test/Nowhere")));
    K::Shader* shader = K::Shader::Find(Str("Test/Script Shader"));
    ASSERT_NE(nullptr, shader);
    // The lookup must lead to the registered shader object itself and not to a copy of it.
    EXPECT_EQ(registered, &EngineOf<Shader>(shader));

    K::Material* material = K::Material::New(shader);
    Material& engine = EngineOf<Material>(material);
    made.push_back(&engine);
    EXPECT_EQ(registered, engine.GetShader());
    EXPECT_EQ(shader, material->get_shader());
    material->set_color(K::Color(0.5f, 0.5f, 0.5f, 1));

    // A copy keeps the source's shader and values.
    K::Material* copy = K::Material::New(material);
    made.push_back(&EngineOf<Material>(copy));
    EXPECT_EQ(shader, copy->get_shader());
    EXPECT_NEAR(0.5f, copy->get_color().r, 1e-4f);

    // A shaderless material answers the default shader.
    material->set_shader(nullptr);
    // The script getter and the engine must agree on the fallback, so the null assignment really
    // changes the material's shader and is not merely covered up by the getter.
    EXPECT_EQ(Scripting::ScriptingWrapperFor(Shader::GetDefault()), material->get_shader());
    EXPECT_EQ(Shader::GetDefault(), engine.GetShader());

    LogCapture log;
    // Gives the copy a colour of its own first. Had the null copy below altered anything, red
    // would no longer read 0.1.
    copy->set_color(K::Color(0.1f, 0.2f, 0.3f, 1));
    // A null source is logged and ignored here, while the constructor that takes a source material
    // raises for null.
    copy->CopyPropertiesFromMaterial(nullptr);
    EXPECT_EQ(1, LogCapture::Count("Trying to copy properties from null material."));
    EXPECT_NEAR(0.1f, copy->get_color().r, 1e-4f) << "unchanged";
}

TEST_F(ScriptRendering, NullOrDestroyedObjectsRaiseTheNullReferenceException)
{
    K::Material* material = NewMaterial("Test/Script Nulls");
    K::Material* gone = NewMaterial("Test/Script Nulls");
    // Destroys the engine object and keeps the script handle, which is how a script comes to hold
    // a destroyed object.
    DestroySingleObject(&EngineOf<Material>(gone));
    // Drops the destroyed material from the list so that TearDown does not destroy it again. This
    // works only while it is the last entry, so it has to come before the texture below is added.
    made.pop_back();
    K::Texture2D* picture = K::Texture2D::New(2, 2);
    made.push_back(&EngineOf<Texture2D>(picture));
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The casts on the first two rows pick the overload, since a plain nullptr would fit both the
    // shader and the material constructor.
    const Case cases[] = {
        {"Material(null shader)", [] { K::Material::New(static_cast<K::Shader*>(nullptr)); }},
        {"Material(null source)", [] { K::Material::New(static_cast<K::Material*>(nullptr)); }},
        {"Material(destroyed source)", [&] { K::Material::New(gone); }},
        {"destroyed this", [&] { gone->SetFloat(Str("_X"), 1); }},
        {"destroyed this, color", [&] { gone->get_color(); }},
        {"sprite null", [] { K::Sprites::DataUtility::GetPadding(nullptr); }},
        {"sprite this null", [] { K::Sprites::DataUtility::GetMinSize(nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kNullReference, CatchScriptException(c.call));
    }
    (void)material;
}

// ---- Sprites ----

class ScriptSprites : public ScriptRendering
{
protected:
    // A 64 × 32 atlas page holding a 20 × 10 sprite rectangle whose tight picture (16 × 8) sits 1
    // pixel from its left and 2 from its bottom, at (30, 12) in the page.
    K::Sprite* PackedSprite(UInt32 settings, const Vector4f& border)
    {
        auto* page = Made(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
        page->Reset();
        page->InitTexture(64, 32, kTexFormatARGB32, 0, 1);
        page->SetGLSize(64, 32);
        auto* sprite = Made(static_cast<Sprite*>(Object::Produce(ClassID(Sprite))));
        // The sprite's own rectangle starts at (100, 200), far from its place in the page at (30,
        // 12), so a getter that returned the wrong one of the two would be noticed.
        sprite->Initialize(Rectf(100, 200, 20, 10), Vector2f(0, 0), border, 50);
        SpriteRenderData& rd = sprite->GetWritableRenderData();
        rd.texture = page;
        rd.textureRect = Rectf(30, 12, 16, 8);
        rd.textureRectOffset = Vector2f(1, 2);
        // This is the parameter, which hides the fixture's player settings of the same name. The
        // bits say whether the sprite is packed and how.
        rd.settingsRaw = settings;
        // The sprite is built on the engine side, so its script handle is requested here instead
        // of coming from a script constructor.
        return static_cast<K::Sprite*>(Scripting::ScriptingWrapperFor(sprite));
    }
    // Compares an engine vector with a script vector component by component, because they are
    // different types. The tolerance allows for rounding in the UV divisions.
    static void ExpectVector(const Vector4f& expected, const K::Vector4& actual)
    {
        EXPECT_FLOAT_EQ(expected.x, actual.x);
        EXPECT_FLOAT_EQ(expected.y, actual.y);
        EXPECT_FLOAT_EQ(expected.z, actual.z);
        EXPECT_FLOAT_EQ(expected.w, actual.w);
    }
};

TEST_F(ScriptSprites, APackedSpriteAnswersItsRectanglesUVsAndPadding)
{
    K::Sprite* sprite =
        PackedSprite(SpriteRenderData::kPacked | SpriteRenderData::kPackingRectangle, Vector4f(3, 4, 5, 6));
    const K::Rect rect = sprite->get_rect();
    EXPECT_EQ(100, rect.x());
    EXPECT_EQ(10, rect.height());
    EXPECT_EQ(50, sprite->get_pixelsPerUnit());
    // Stops the test on a null texture, because the next line calls through the handle.
    ASSERT_NE(nullptr, sprite->get_texture());
    EXPECT_EQ(64, sprite->get_texture()->get_width());
    const K::Rect textureRect = sprite->get_textureRect();
    EXPECT_EQ(30, textureRect.x());
    EXPECT_EQ(8, textureRect.height());
    ExpectVector(Vector4f(3, 4, 5, 6), sprite->get_border());

    // Left 1, bottom 2, right 20 - (1 + 16) = 3, top 10 - (2 + 8) = 0.
    ExpectVector(Vector4f(1, 2, 3, 0), K::Sprites::DataUtility::GetPadding(sprite));
    // The outer UVs are the tight picture's edges divided by the page size: left 30 and right 30 +
    // 16 = 46 over 64, bottom 12 and top 12 + 8 = 20 over 32.
    ExpectVector(Vector4f(30.0f / 64, 12.0f / 32, 46.0f / 64, 20.0f / 32), K::Sprites::DataUtility::GetOuterUV(sprite));
    // The border less the padding on each side: x0 30 + 3 - 1, y0 12 + 4 - 2, x1 46 - (5 - 3),
    // y1 20 - (6 - 0).
    ExpectVector(Vector4f(32.0f / 64, 14.0f / 32, 44.0f / 64, 14.0f / 32), K::Sprites::DataUtility::GetInnerUV(sprite));
    // The minimum size is what opposite borders take up together: 3 + 5 = 8 across and 4 + 6 = 10
    // up. Padding plays no part in it.
    const K::Vector2 minSize = K::Sprites::DataUtility::GetMinSize(sprite);
    EXPECT_EQ(8, minSize.x);
    EXPECT_EQ(10, minSize.y);
}

TEST_F(ScriptSprites, OnlyATightlyPackedSpriteHasNoTextureRect)
{
    struct Case
    {
        const char* name;
        UInt32 settings;
        bool raises;
    };
    // The getter refuses only when the packed bit is set and the rectangle bit is not. The last
    // row adds an unrelated bit to show that the two bits are tested on their own and not as one
    // whole number.
    const Case cases[] = {
        {"not packed", 0, false},
        {"packed as a rectangle", SpriteRenderData::kPacked | SpriteRenderData::kPackingRectangle, false},
        {"packed tightly", SpriteRenderData::kPacked, true},
        {"packed tightly, other bits", SpriteRenderData::kPacked | SpriteRenderData::kComputeUVs, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::Sprite* sprite = PackedSprite(c.settings, Vector4f());
        const Raised raised = CatchScriptException([&] { sprite->get_textureRect(); });
        if (c.raises)
        {
            EXPECT_EQ((Raised{"KestoEngine.KestoException", "Sprite is not rectangle-packed. TextureRect is invalid."}),
                      raised);
        }
        else
        {
            // This pair is what the catching helper reports when the call raised nothing.
            EXPECT_EQ((Raised{"(none)", ""}), raised);
        }
    }
}

TEST_F(ScriptSprites, ASpriteWithoutTextureHasTheWholeUVRange)
{
    auto* sprite = Made(static_cast<Sprite*>(Object::Produce(ClassID(Sprite))));
    // The border is not zero, so the inner range below shows that without a texture the border is
    // ignored and both UV queries answer the full 0 to 1 range.
    sprite->Initialize(Rectf(0, 0, 8, 8), Vector2f(), Vector4f(1, 1, 1, 1), 100);
    auto* handle = static_cast<K::Sprite*>(Scripting::ScriptingWrapperFor(sprite));
    ExpectVector(Vector4f(0, 0, 1, 1), K::Sprites::DataUtility::GetOuterUV(handle));
    ExpectVector(Vector4f(0, 0, 1, 1), K::Sprites::DataUtility::GetInnerUV(handle));
    EXPECT_EQ(nullptr, handle->get_texture());
}

// ---- The registration list ----

TEST_F(ScriptRendering, EveryKeyResolvesWithAndWithoutItsParameterList)
{
    // Each row holds a bare key and the parameter list that completes it. Rows named
    // INTERNAL_CALL_ list the object itself as their first parameter, while instance getters such
    // as get_shader list nothing. A changed signature must be changed here as well, or its second
    // lookup fails.
    const char* const keys[][2] = {
        {"KestoEngine.Shader::Find", "(string)"},
        {"KestoEngine.Shader::set_globalMaximumLOD", "(int)"},
        {"KestoEngine.Shader::PropertyToID", "(string)"},
        {"KestoEngine.Material::Internal_CreateWithShader", "(KestoEngine.Material,KestoEngine.Shader)"},
        {"KestoEngine.Material::Internal_CreateWithMaterial", "(KestoEngine.Material,KestoEngine.Material)"},
        {"KestoEngine.Material::get_shader", "()"},
        {"KestoEngine.Material::set_shader", "(KestoEngine.Shader)"},
        {"KestoEngine.Material::INTERNAL_CALL_SetColor", "(KestoEngine.Material,int,KestoEngine.Color&)"},
        {"KestoEngine.Material::GetColor", "(int)"},
        {"KestoEngine.Material::SetTexture", "(int,KestoEngine.Texture)"},
        {"KestoEngine.Material::GetTexture", "(int)"},
        {"KestoEngine.Material::INTERNAL_CALL_SetTextureOffset", "(KestoEngine.Material,string,KestoEngine.Vector2&)"},
        {"KestoEngine.Material::INTERNAL_CALL_SetTextureScale", "(KestoEngine.Material,string,KestoEngine.Vector2&)"},
        {"KestoEngine.Material::SetFloat", "(int,single)"},
        {"KestoEngine.Material::HasProperty", "(int)"},
        {"KestoEngine.Material::CopyPropertiesFromMaterial", "(KestoEngine.Material)"},
        {"KestoEngine.Texture::Internal_GetWidth", "(KestoEngine.Texture)"},
        {"KestoEngine.Texture::Internal_GetHeight", "(KestoEngine.Texture)"},
        {"KestoEngine.Texture::set_filterMode", "(KestoEngine.FilterMode)"},
        {"KestoEngine.Texture2D::Internal_Create",
         "(KestoEngine.Texture2D,int,int,KestoEngine.TextureFormat,bool,bool,intptr)"},
        {"KestoEngine.Texture2D::get_whiteTexture", "()"},
        {"KestoEngine.Texture2D::INTERNAL_CALL_SetPixel", "(KestoEngine.Texture2D,int,int,KestoEngine.Color&)"},
        {"KestoEngine.Texture2D::GetPixelBilinear", "(single,single)"},
        {"KestoEngine.Texture2D::Apply", "(bool,bool)"},
        {"KestoEngine.Texture2D::INTERNAL_CALL_ReadPixels", "(KestoEngine.Texture2D,KestoEngine.Rect&,int,int,bool)"},
        {"KestoEngine.RenderTexture::Internal_CreateRenderTexture", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.RenderTexture::Internal_GetWidth", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.RenderTexture::Internal_GetHeight", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.RenderTexture::Internal_SetWidth", "(KestoEngine.RenderTexture,int)"},
        {"KestoEngine.RenderTexture::Internal_SetHeight", "(KestoEngine.RenderTexture,int)"},
        {"KestoEngine.RenderTexture::Internal_SetSRGBReadWrite", "(KestoEngine.RenderTexture,bool)"},
        {"KestoEngine.RenderTexture::set_depth", "(int)"},
        {"KestoEngine.RenderTexture::set_format", "(KestoEngine.RenderTextureFormat)"},
        {"KestoEngine.RenderTexture::INTERNAL_CALL_Create", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.RenderTexture::INTERNAL_CALL_IsCreated", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.RenderTexture::set_active", "(KestoEngine.RenderTexture)"},
        {"KestoEngine.Sprite::get_rect", "()"},
        {"KestoEngine.Sprite::get_pixelsPerUnit", "()"},
        {"KestoEngine.Sprite::get_texture", "()"},
        {"KestoEngine.Sprite::get_textureRect", "()"},
        {"KestoEngine.Sprite::get_border", "()"},
        {"KestoEngine.Sprites.DataUtility::GetInnerUV", "(KestoEngine.Sprite)"},
        {"KestoEngine.Sprites.DataUtility::GetOuterUV", "(KestoEngine.Sprite)"},
        {"KestoEngine.Sprites.DataUtility::GetPadding", "(KestoEngine.Sprite)"},
        {"KestoEngine.Sprites.DataUtility::Internal_GetMinSize", "(KestoEngine.Sprite,KestoEngine.Vector2&)"},
        {"KestoEngine.AudioClip::get_length", "()"},
        {"KestoEngine.AudioSource::get_volume", "()"},
        {"KestoEngine.AudioSource::set_volume", "(single)"},
        {"KestoEngine.AudioSource::set_pitch", "(single)"},
        {"KestoEngine.AudioSource::get_time", "()"},
        {"KestoEngine.AudioSource::set_time", "(single)"},
        {"KestoEngine.AudioSource::get_clip", "()"},
        {"KestoEngine.AudioSource::set_clip", "(KestoEngine.AudioClip)"},
        {"KestoEngine.AudioSource::Play", "(ulong)"},
        {"KestoEngine.AudioSource::Stop", "()"},
        {"KestoEngine.AudioSource::PlayOneShot", "(KestoEngine.AudioClip,single)"},
        {"KestoEngine.AudioSource::set_loop", "(bool)"},
    };
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key[0]);
        const void* bare = InternalCalls::Resolve(key[0]);
        // Needed beside the comparison below, since two failed lookups would both be null and
        // count as equal.
        EXPECT_NE(nullptr, bare);
        // Both spellings must lead to the same function. The joined string is a temporary that
        // lives until the end of this statement, long enough for the lookup to read it.
        EXPECT_EQ(bare, InternalCalls::Resolve((std::string(key[0]) + key[1]).c_str()));
    }
}
} // namespace
