// Passes at run time: grab passes and their frame state, light modes and options, value hashes,
// and the passes and sub-shaders other shaders lend through use-passes and fallbacks.
#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "External/MurmurHash/MurmurHash2.h"
#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/External/fennic/RuntimeShaderTestSupport.h"

using namespace Fennic;

namespace
{
// A registry of built shaders by name, lent to the library as its shader services.
struct ShaderRegistry
{
    // Stands in for a Shader. Its address is handed to the library as a Shader* and turned back
    // only in Form, so it works as a handle and must not be used as a real Shader.
    struct Entry
    {
        IntShader* form = nullptr;
    };
    // Map nodes don't move when others are added, so handles given out earlier stay valid.
    std::map<std::string, Entry> entries;
    std::vector<std::string> asked;

    // Find and Form are static and receive no context, so they reach the registry through this
    // pointer. It is set by Install, and the registry installed must outlive the lookups made
    // through it.
    static ShaderRegistry*& Current()
    {
        static ShaderRegistry* current = nullptr;
        return current;
    }
    static Shader* Find(const std::string& name, ShaderPtrVector&, bool)
    {
        Current()->asked.push_back(name);
        // A lookup may parse the found shader, which renames the last parsed shader.
        g_LastParsedShaderName = "Overwritten";
        auto found = Current()->entries.find(name);
        // Null is the answer for an unknown name. The tests for missing shaders depend on it.
        return found != Current()->entries.end() ? reinterpret_cast<Shader*>(&found->second) : nullptr;
    }
    static IntShader* Form(Shader* shader) { return reinterpret_cast<Entry*>(shader)->form; }
    void Install()
    {
        Current() = this;
        ShaderServices services;
        services.findShader = &Find;
        services.getIntShader = &Form;
        SetShaderServices(services);
    }
};

class PassTest : public RuntimeShaderTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the next lines use its device and change the
        // capabilities it may have set.
        RuntimeShaderTest::SetUp();
        s_Device = &device;
        Texture::SetDeviceSource(&Device);
        Texture::SetCapsSource(&Caps);
        gGraphicsCaps.maxRenderTextureSize = 1024;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        gGraphicsCaps.npotRT = 1;
        Texture::ShaderPropertyHooks hooks;
        // The grab tests look for the texture in g_GlobalProperties, so a texture made global has
        // to be passed on to the property code.
        hooks.setGlobalTexture = &SetGlobalTextureIdentity;
        Texture::SetShaderPropertyHooks(hooks);
    }
    void TearDown() override
    {
        // The grab state goes first, since it may still refer to textures owned by m_Textures.
        // Those are destroyed while the device and capability sources are still in place, and the
        // base class is taken down last.
        ResetGrabPassStateForTests();
        m_Textures.clear();
        Texture::SetShaderPropertyHooks(Texture::ShaderPropertyHooks());
        Texture::SetCapsSource(nullptr);
        Texture::SetDeviceSource(nullptr);
        s_Grabs = nullptr;
        RuntimeShaderTest::TearDown();
    }
    static GfxDevice* Device() { return s_Device; }
    static const GraphicsCaps* Caps() { return &gGraphicsCaps; }

    // What the grab passes asked of the temporary-texture pool.
    struct GrabLog
    {
        std::vector<std::pair<int, int>> taken; // sizes
        std::vector<RenderTexture*> released;
        // The fractions make the rounding visible: rounding to nearest gives 320 × 240, while
        // cutting off would give a height of 239 and rounding up a width of 321.
        float targetWidth = 320.4F;
        float targetHeight = 239.6F;
    };
    void InstallGrabServices(GrabLog& log)
    {
        // The callbacks below capture nothing and find the log and the test through these statics.
        // The log must therefore live as long as grabs can happen.
        s_Grabs = &log;
        s_Test = this;
        GrabPassServices services;
        services.getCurrentCamera = [](GrabPassServices::CameraInfo& out) {
            out.targetWidth = s_Grabs->targetWidth;
            out.targetHeight = s_Grabs->targetHeight;
            out.viewport[2] = 320;
            out.viewport[3] = 240;
            Matrix4x4f identity;
            std::memcpy(out.projection, identity.m_Data, sizeof(out.projection));
            // True tells the caller that there is a current camera and that out has been filled
            // in.
            return true;
        };
        // Every request makes a new texture, so the length of taken equals the number of requests.
        // The test keeps ownership and the pool gets a plain pointer.
        services.getTempBuffer = [](int width, int height, int, int) -> RenderTexture* {
            s_Grabs->taken.emplace_back(width, height);
            auto texture = std::make_unique<RenderTexture>(kMemTexture, kCreateObjectDefault);
            texture->SetWidth(width);
            texture->SetHeight(height);
            s_Test->m_Textures.push_back(std::move(texture));
            return s_Test->m_Textures.back().get();
        };
        // Only notes the return. The texture stays alive in m_Textures, so the tests can still
        // inspect it and no pointer in the log dangles during a test.
        services.releaseTempBuffer = [](RenderTexture* texture) { s_Grabs->released.push_back(texture); };
        SetGrabPassServices(services);
    }

    static inline GfxDevice* s_Device = nullptr;
    static inline GrabLog* s_Grabs = nullptr;
    static inline PassTest* s_Test = nullptr;
    std::vector<std::unique_ptr<RenderTexture>> m_Textures;
};

TEST_F(PassTest, GrabPassesTakeTexturesOfTheTargetSizeAndShareNamedOnes)
{
    struct Case
    {
        const char* name;
        const char* grabs;
        int texturesTaken;
        int grabsMade;
        // Textures handed back while the passes are still being applied. A second unnamed grab
        // returns the first one's texture, whereas a named texture is held until the frame state
        // is cleared.
        int releasedBeforeClear;
    } cases[] = {
        {"two unnamed grabs grab twice", "GrabPass { } GrabPass { }", 2, 2, 1},
        {"two grabs named _BG grab once", "GrabPass { \"_BG\" } GrabPass { \"_BG\" }", 1, 1, 0},
        {"named and unnamed keep apart", "GrabPass { \"_BG\" } GrabPass { }", 2, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GrabLog log;
        InstallGrabServices(log);
        Built built;
        Build(std::string("Shader \"G\" { SubShader { ") + c.grabs + " } }", built);
        ASSERT_NE(nullptr, built.shader);
        // Drops what building the shader recorded, so that only calls made by applying the passes
        // are counted.
        device.ClearRecording();
        const SubShader& sub = built.shader->GetSubShader(0);
        // The passes run in order, as in a frame: whether the second one grabs again depends on
        // what the first left in the frame state.
        for (int i = 0; i < sub.GetValidPassCount(); ++i)
            EXPECT_EQ(nullptr, sub.GetPass(i)->ApplyPass(0, nullptr, nullptr));
        // Fatal because the next line reads the first entry.
        ASSERT_EQ(size_t(c.texturesTaken), log.taken.size());
        EXPECT_EQ(std::make_pair(320, 240), log.taken[0]) << "the target's size, rounded";
        EXPECT_EQ(c.grabsMade, device.CountCalls("GrabIntoRenderTexture"));
        EXPECT_EQ(size_t(c.releasedBeforeClear), log.released.size());
        // Returns what is still held. With two unnamed grabs one texture went back earlier and one
        // goes now, which makes the 2 that were taken.
        Pass::ClearGrabPassFrameState();
        EXPECT_EQ(size_t(c.texturesTaken), log.released.size()) << "every texture goes back after the loop";
    }
}

TEST_F(PassTest, AGrabTextureBecomesAGlobalPropertyReadThroughTheProjection)
{
    GrabLog log;
    InstallGrabServices(log);
    Built built;
    Build("Shader \"G\" { SubShader { GrabPass { } } }", built);
    ASSERT_NE(nullptr, built.shader);
    built.shader->GetSubShader(0).GetPass(0)->ApplyPass(0, nullptr, nullptr);
    // The pass gives no name, so its texture is published under _GrabTexture.
    const TexEnv* env = g_GlobalProperties->GetTexEnv(FastPropertyName("_GrabTexture"));
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(kTexGenEyeLinear, env->GetTexGen());
    ASSERT_EQ(1u, m_Textures.size());
    EXPECT_EQ(1, m_Textures[0]->GetSettings().m_FilterMode) << "bilinear";

    // Without a camera nothing is grabbed.
    ResetGrabPassStateForTests();
    // The reset has also removed the installed services, and with them the camera callback. The
    // recording is emptied too, or the grab made above would still be counted.
    device.ClearRecording();
    built.shader->GetSubShader(0).GetPass(0)->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(0, device.CountCalls("GrabIntoRenderTexture"));
}

TEST_F(PassTest, LightModesAndOptionsComeFromTheTags)
{
    struct Case
    {
        const char* pass;
        // The tag's value is matched in any case. Without the tag, Lighting On gives 1 and a plain
        // pass 0, and an unknown value also gives 0 but is logged.
        int lightMode;
        int softVegetation;
        bool invalid;
    } cases[] = {
        {"Tags { \"LightMode\"=\"forwardbase\" }", 4, 0, false},
        {"Tags { \"LightMode\"=\"Bogus\" }", 0, 0, true},
        {"Lighting On", 1, 0, false},
        {"", 0, 0, false},
        {"Tags { \"LightMode\"=\"ShadowCollector\" \"RequireOptions\"=\"softvegetation\" }", 9, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        // Created before the build, because the message about a bad light mode is logged while the
        // shader is being built.
        LogCapture log;
        Built built;
        Build(std::string("Shader \"M\" { SubShader { Pass { ") + c.pass + " } } }", built);
        ASSERT_NE(nullptr, built.shader);
        const Pass& pass = *built.shader->GetSubShader(0).GetPass(0);
        EXPECT_EQ(c.lightMode, pass.GetLightMode());
        // The mask leaves only this option's bit, whose value is 1, so the result compares
        // directly with the 0 or 1 of the table.
        EXPECT_EQ(c.softVegetation, pass.GetOptions() & Pass::kPassOptionSoftVegetation);
        EXPECT_EQ(c.invalid, LogCapture::Contains("Invalid lightMode: Bogus"));
    }
}

TEST_F(PassTest, ValueHashes)
{
    PropertySheet* sheet = new PropertySheet();
    EXPECT_EQ(0u, ComputeStateBlockValuesHash({}, sheet)) << "an empty property list hashes to 0";
    const FastPropertyName a("_A"), b("_B");
    sheet->SetFloat(a, 2.0F);
    const float values[] = {2.0F, 0.0F};
    // The expected hash runs over the values packed as floats in the order of the property list: 2
    // for _A, then 0 for _B, which was never set.
    EXPECT_EQ(MurmurHash2A(values, sizeof(values), 0x9747b28c), ComputeStateBlockValuesHash({a.index, b.index}, sheet))
        << "unset values hash as the default 0";

    Built built;
    // The vertex program reads _A, so the pass's hash depends on that property.
    Build("Shader \"H\" { SubShader { Pass { Program \"vp\" { SubProgram { Vector 0 [_A] \"!!GLES3 v\" } }"
          " Program \"fp\" { SubProgram { \"!!GLES3 f\" } } } } }",
          built);
    ASSERT_NE(nullptr, built.shader);
    const Pass& pass = *built.shader->GetSubShader(0).GetPass(0);
    const uint32_t first = pass.ComputePassValuesHash(g_ShaderKeywords, sheet, nullptr);
    // Hashing twice with nothing changed must give the same number. Otherwise the difference
    // checked below would prove nothing.
    EXPECT_EQ(first, pass.ComputePassValuesHash(g_ShaderKeywords, sheet, nullptr));
    sheet->SetVector(a, 1, 2, 3, 4);
    EXPECT_NE(first, pass.ComputePassValuesHash(g_ShaderKeywords, sheet, nullptr)) << "a read value changed";
    // The sheet is reference-counted, so it is given up through Release and not deleted.
    sheet->Release();
}

TEST_F(PassTest, UsePassesBorrowPassesOfOtherShaders)
{
    ShaderRegistry registry;
    registry.Install();
    Built other;
    // Two of the three passes are called BASE, so a use-pass by that name brings in both and must
    // skip ADD between them.
    Build("Shader \"Other\" { SubShader { Pass { Name \"BASE\" } Pass { Name \"ADD\" } Pass { Name \"BASE\" } } }",
          other);
    ASSERT_NE(nullptr, other.shader);
    registry.entries["Other"].form = other.shader.get();

    // 300 characters, to show that the part before the slash isn't held to a short fixed length.
    const std::string longName(300, 'x');
    struct Case
    {
        const char* name;
        std::string usePass;
        int passes; // of the using sub-shader; -1: dropped
        const char* error;
    } cases[] = {
        {"both passes named BASE", "Other/BASE", 2, nullptr},
        {"pass names are upper case: lower case finds none", "Other/base", -1, nullptr},
        {"no such shader", "Missing/BASE", -1, nullptr},
        {"no slash", "NoSlash", -1, "UsePass: unable to separate shader/passname part in 'NoSlash'"},
        {"slash first", "/BASE", -1, "UsePass: unable to separate shader/passname part in '/BASE'"},
        {"a long shader name is no problem", longName + "/BASE", -1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Built user;
        // The second sub-shader keeps the shader usable when the use-pass finds nothing and the
        // first one is dropped. The number of sub-shaders then tells the two outcomes apart: 2 or
        // 1.
        Build("Shader \"User\" { SubShader { UsePass \"" + c.usePass + "\" } SubShader { Pass { } } }", user);
        ASSERT_NE(nullptr, user.shader);
        const int firstPasses =
            user.shader->GetSubShaderCount() == 2 ? user.shader->GetSubShader(0).GetTotalPassCount() : -1;
        EXPECT_EQ(c.passes, firstPasses);
        // Find sets this name to "Overwritten" on each lookup, so the library has to save it
        // before and restore it after.
        EXPECT_EQ("User", g_LastParsedShaderName) << "kept across the lookup";
        if (c.passes > 0)
        {
            const Pass* borrowed = user.shader->GetSubShader(0).GetPass(0);
            EXPECT_EQ(other.shader->GetSubShader(0).GetPass(0), borrowed) << "shared, not copied";
        }
        const bool hasError = c.error != nullptr;
        bool found = false;
        // The text, line -1 and error severity must all match within one record.
        for (const ShaderErrors::ShaderError& e : user.errors.GetErrors())
            found = found || (hasError && e.message == c.error && e.line == -1 && !e.warning);
        EXPECT_EQ(hasError, found);
    }
    // Each user shader was destroyed at the end of its turn and released what it had borrowed, so
    // only the owner's reference remains.
    EXPECT_EQ(1, other.shader->GetSubShader(0).GetPass(1)->GetRefCount()) << "ADD was never borrowed";
    EXPECT_EQ(1, other.shader->GetSubShader(0).GetPass(0)->GetRefCount()) << "the borrowers gave theirs back";
}

TEST_F(PassTest, FallbacksAppendSharedCopies)
{
    ShaderRegistry registry;
    registry.Install();
    Built b;
    // The Overlay queue differs from the default, so the queue of the appended sub-shader can be
    // told from that of the shader's own.
    Build("Shader \"B\" { SubShader { Tags { \"Queue\"=\"Overlay\" } Pass { Name \"P\" } } }", b);
    ASSERT_NE(nullptr, b.shader);
    registry.entries["B"].form = b.shader.get();

    Built a;
    Build("Shader \"A\" { SubShader { Pass { } } Fallback \"B\" }", a);
    ASSERT_NE(nullptr, a.shader);
    ASSERT_EQ(2, a.shader->GetSubShaderCount());
    // The sub-shader is copied but its passes are shared, so the pointers must be equal.
    EXPECT_EQ(b.shader->GetSubShader(0).GetPass(0), a.shader->GetSubShader(1).GetPass(0));
    EXPECT_EQ(4000, a.shader->GetRenderQueue(1)) << "the copy's own queue";
    // Without an index the shader reports 2000, not the fallback's 4000: appending a sub-shader
    // must not change the shader's own queue.
    EXPECT_EQ(2000, a.shader->GetRenderQueue());

    // Made before the build, since the fallback is looked up and reported during it.
    ConsoleCapture console;
    Built missing;
    Build("Shader \"C\" { SubShader { Pass { } } Fallback \"Nowhere\" }", missing);
    ASSERT_NE(nullptr, missing.shader);
    // A missing fallback isn't fatal: the shader is built with its own sub-shader alone.
    EXPECT_EQ(1, missing.shader->GetSubShaderCount());
    EXPECT_TRUE(console.Contains("Shader 'C': fallback shader 'Nowhere' not found\n"));

    Built self;
    Build("Shader \"Self\" { SubShader { Pass { } } Fallback \"Self\" }", self);
    ASSERT_NE(nullptr, self.shader);
    // The name is cleared as well, so the shader can't be looked up as its own fallback later. The
    // refusal is recorded as a warning, and the shader is still usable.
    EXPECT_TRUE(self.shader->GetFallbackName().empty());
    ASSERT_EQ(1u, self.errors.GetErrors().size());
    EXPECT_EQ("can't fallback to the same shader name 'Self'", self.errors.GetErrors().begin()->message);
    EXPECT_TRUE(self.errors.GetErrors().begin()->warning);
}

TEST_F(PassTest, AFragmentHalfWithoutItsVertexHalfDrawsWithTheDefaultShadersPrograms)
{
    Built fallback;
    Build("Shader \"Default\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!GLES3 default v\" } }"
          " Program \"fp\" { SubProgram { \"!!GLES3 default f\" } } } } }",
          fallback);
    ASSERT_NE(nullptr, fallback.shader);
    // Static so that the lambdas below can use them without capturing. They outlive the test body
    // and are therefore assigned afresh on each run.
    static IntShader* s_Default;
    static Shader* s_Marked;
    s_Default = fallback.shader.get();
    s_Marked = nullptr;
    ShaderServices services;
    // The address of s_Default serves as an opaque Shader handle. getIntShader ignores the handle
    // it is given and returns the default shader's form.
    services.getDefaultShader = [] { return reinterpret_cast<Shader*>(&s_Default); };
    services.getIntShader = [](Shader*) { return s_Default; };
    services.markShaderHasErrors = [](Shader* shader) { s_Marked = shader; };
    SetShaderServices(services);

    Built broken;
    Build("Shader \"Half\" { SubShader { Pass { Program \"fp\" { SubProgram { \"!!GLES3 combined f\" } } } } }",
          broken);
    ASSERT_NE(nullptr, broken.shader);
    // Another opaque handle, used only to check that the shader marked as faulty is the one passed
    // to ApplyPass.
    Shader* owner = reinterpret_cast<Shader*>(&broken);
    broken.shader->GetSubShader(0).GetPass(0)->ApplyPass(0, nullptr, owner);
    EXPECT_EQ(owner, s_Marked);
    const Program* defaultVertex = fallback.shader->GetSubShader(0).GetPass(0)->GetState().GetProgram(kShaderVertex);
    // The broken pass has no vertex program of its own, so finding the default shader's program on
    // the device shows that the substitute was really applied.
    EXPECT_EQ(defaultVertex->GetSubProgram(0)->GetGpuProgram(), device.GetProgram(kShaderVertex));
}
} // namespace
