// Shader assets: a text that cannot be used falls back to the error shader with its console pair,
// shaders marked at draw time are replaced once, the stored form is always baked, and shaders found
// while another parses (fallbacks, used passes) come from the registry or from the dependencies.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Runtime/Shaders/ShaderAssetWorld.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TransferBytes.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/ShaderBuilders.h"

#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/subshader.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
// A's own sub-shader uses B's BASE pass; B's sub-shader follows as the fallback's copy.
const char* const kPassB = builders::kShaderBText;
const char* const kShaderA = builders::kShaderAText;

typedef ShaderAssetWorld ShaderAssetTest;

// A's form after its fallback and used pass were found: its own sub-shader holding B's BASE pass,
// then the copy of B's sub-shader, every pass shared with B.
void ExpectOwnSubShaderThenFallbacks(Shader& a, Shader& b)
{
    ASSERT_TRUE(a.IsSupported());
    ASSERT_TRUE(b.IsSupported());
    const Fennic::IntShader& form = *a.GetShaderLabShader();
    const Fennic::IntShader& fallback = *b.GetShaderLabShader();
    ASSERT_EQ(2, form.GetSubShaderCount()) << "its own, then the fallback's copy";
    ASSERT_EQ(1, form.GetSubShader(0).GetValidPassCount());
    EXPECT_EQ(fallback.GetSubShader(0).GetPass(0), form.GetSubShader(0).GetPass(0)) << "B's BASE pass, shared";
    ASSERT_EQ(2, form.GetSubShader(1).GetValidPassCount());
    EXPECT_EQ(fallback.GetSubShader(0).GetPass(0), form.GetSubShader(1).GetPass(0));
    EXPECT_EQ(fallback.GetSubShader(0).GetPass(1), form.GetSubShader(1).GetPass(1));
}
} // namespace

TEST_F(ShaderAssetTest, ATextThatCannotBeUsedDrawsWithTheErrorShader)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* shaderName;
        const char* extraLine; // a further console line, or null
    };
    const Case cases[] = {
        {"every sub-shader fails", "Shader \"Broken\" { SubShader { UsePass \"Nowhere/BASE\" } }", "Broken", nullptr},
        {"no sub-shader at all", "Shader \"Broken\" { }", "Broken", nullptr},
        {"a use-pass without a shader part", "Shader \"NoSlash\" { SubShader { UsePass \"BASE\" } }", "NoSlash",
         "UsePass: unable to separate shader/passname part in 'BASE'"},
        {"a missing fallback", "Shader \"Lonely\" { SubShader { UsePass \"X/Y\" } Fallback \"Gone\" }", "Lonely",
         "Shader 'Lonely': fallback shader 'Gone' not found\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Shader* shader = NewShader(c.text);
        EXPECT_EQ(1, LogCapture::Count("WARNING: Shader "));
        EXPECT_EQ(1,
                  LogCapture::Count(std::string("Unsupported: '") + c.shaderName + "' - Setting to default shader.\n"));
        if (c.extraLine != nullptr)
        {
            EXPECT_EQ(1, LogCapture::Count(c.extraLine)) << LogCapture::All();
        }
        EXPECT_FALSE(shader->IsSupported());
        EXPECT_STREQ(c.shaderName, shader->GetName());
        EXPECT_EQ(s_ErrorShader->GetShaderLabShader(), shader->GetShaderLabShader());
    }
    ASSERT_NE(nullptr, s_ErrorShader->GetShaderLabShader()) << "the error shader's own text parses";
    EXPECT_EQ(1, s_ErrorShader->GetShaderLabShader()->GetSubShaderCount());
}

TEST_F(ShaderAssetTest, AShaderMarkedTwiceIsReplacedOnce)
{
    Shader* shader = NewShader("Shader \"Good\" { SubShader { Pass { } } }");
    Material* material = NewMaterial(shader);
    ASSERT_TRUE(shader->IsSupported());
    Shader::MarkShaderHasErrors(shader);
    Shader::MarkShaderHasErrors(shader);
    Shader::MarkShaderHasErrors(nullptr);
    material->SetFloat(Fennic::FastPropertyName("_Any"), 1); // marks the material changed

    Shader::HandleShadersWithErrors();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(Shader::GetDefaultParsedShader(), shader->GetShaderLabShader());
    EXPECT_STREQ("Good", shader->GetName());
    EXPECT_FALSE(material->GetPropertiesChanged()) << "every material's draw data was released";

    material->SetFloat(Fennic::FastPropertyName("_Any"), 2);
    Shader::HandleShadersWithErrors();
    EXPECT_TRUE(material->GetPropertiesChanged()) << "the list was emptied: the second call does nothing";
}

TEST_F(ShaderAssetTest, TheStoredFormIsAlwaysBaked)
{
    Shader* b = NewShader(kPassB);
    Shader* shader = NewShader("Shader \"Stored\" { SubShader { Pass { } } }");
    shader->GetDependencies().push_back(PPtr<Shader>(b));
    ASSERT_FALSE(shader->GetShaderIsBaked());

    const std::vector<UInt8> bytes = WriteToBytes(*shader);
    auto* read = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    m_Objects.push_back(read);
    ReadBackFromBytes(*read, bytes);
    EXPECT_TRUE(read->GetShaderIsBaked());
    ASSERT_EQ(1u, read->GetDependencies().size());
    EXPECT_EQ(b, read->GetDependencies()[0].Resolve());
    EXPECT_EQ(shader->GetScript(), read->GetScript());
}

TEST_F(ShaderAssetTest, FallbackAndUsedPassComeFromTheRegistryOrTheDependencies)
{
    Shader* b = NewShader(kPassB);
    Registry().AddShader(b, "B");

    // Unbaked: found through the registry and recorded once, though named twice.
    Shader* a = NewShader(kShaderA);
    ASSERT_TRUE(a->IsSupported());
    ASSERT_EQ(1u, a->GetDependencies().size());
    EXPECT_EQ(b, a->GetDependencies()[0].Resolve());

    // Baked, as a built file stores it: the registry is not asked, the dependencies are.
    const std::vector<UInt8> bytes = WriteToBytes(*a);
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    auto* built = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    m_Objects.push_back(built);
    ReadBackFromBytes(*built, bytes);
    built->AwakeFromLoad(kDefaultAwakeFromLoad);
    ExpectOwnSubShaderThenFallbacks(*built, *b);

    // Baked without B among its dependencies: nothing is found.
    LogCapture log;
    Shader* orphan = NewShader("Shader \"Orphan\" { SubShader { UsePass \"B/BASE\" } }");
    orphan->SetShaderIsBaked(true);
    orphan->SetScript(orphan->GetScript());
    EXPECT_FALSE(orphan->IsSupported());
}

TEST_F(ShaderAssetTest, UsedPassNamesMatchExactly)
{
    Shader* b = NewShader(kPassB);
    Registry().AddShader(b, "B");
    struct Case
    {
        const char* name;
        const char* text;
        int subShaders;
    };
    const Case cases[] = {
        {"upper case BASE appends the pass", "Shader \"U\" { SubShader { UsePass \"B/BASE\" } SubShader { Pass { } } }",
         2},
        {"lower case drops the sub-shader", "Shader \"U\" { SubShader { UsePass \"B/base\" } SubShader { Pass { } } }",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shader* shader = NewShader(c.text);
        ASSERT_TRUE(shader->IsSupported());
        EXPECT_EQ(c.subShaders, shader->GetShaderLabShader()->GetSubShaderCount());
    }
}

TEST_F(ShaderAssetTest, ALookupKeepsTheNameOfTheShaderBeingParsed)
{
    Shader* waiting = NewUnparsedShader(kPassB);
    ASSERT_TRUE(waiting->NeedsParse());
    Registry().AddShader(waiting, "B");
    Fennic::g_LastParsedShaderName = "Outer";
    Shader::Dependencies dependencies;
    EXPECT_EQ(waiting, FindFennicShader("B", dependencies, false));
    EXPECT_EQ("Outer", Fennic::g_LastParsedShaderName);
    EXPECT_FALSE(waiting->NeedsParse());
    EXPECT_TRUE(waiting->IsSupported()) << "parsed on the way";
    EXPECT_STREQ("B", waiting->GetName());
    EXPECT_EQ(waiting, FindFennicShader("B", dependencies, false));
    EXPECT_EQ(1u, dependencies.size()) << "recorded once";
}

// Built by the content builders and read back the way a level load reads: on the loading thread,
// then awakened on the main thread in id order, either shader first. No name registry exists; A
// reaches B through its stored dependencies only.
TEST_F(ShaderAssetTest, BuiltShadersFindTheirFallbackThroughTheirDependencies)
{
    InitPathNamePersistentManager();
    const std::string path = testfolders::TestPath("shaders.assets");
    ASSERT_TRUE(builders::WriteSerializedFile("shader pair", path, {}));
    CleanupPersistentManager();

    for (const bool aFirst : {true, false})
    {
        SCOPED_TRACE(aFirst ? "A awakened first" : "B awakened first");
        InitPathNamePersistentManager();
        PersistentManager& files = GetPersistentManager();
        // Ids are handed out in the order asked for.
        const int first = aFirst ? builders::kShaderAPathID : builders::kShaderBPathID;
        const int second = aFirst ? builders::kShaderBPathID : builders::kShaderAPathID;
        SInt32 ids[] = {files.GetInstanceIDFromPathAndFileID(path, first),
                        files.GetInstanceIDFromPathAndFileID(path, second)};
        std::thread([&] { files.LoadObjectsThreaded(ids, 2, nullptr); }).join();
        files.IntegrateAllThreadedObjects();
        auto* a = dynamic_pptr_cast<Shader*>(PPtr<Object>::FromInstanceID(ids[aFirst ? 0 : 1]).Resolve());
        auto* b = dynamic_pptr_cast<Shader*>(PPtr<Object>::FromInstanceID(ids[aFirst ? 1 : 0]).Resolve());
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        EXPECT_TRUE(a->GetShaderIsBaked());
        ASSERT_EQ(1u, a->GetDependencies().size());
        EXPECT_EQ(b, a->GetDependencies()[0].Resolve());
        EXPECT_STREQ("A", a->GetName());
        ExpectOwnSubShaderThenFallbacks(*a, *b);

        // A goes first: it shares B's passes.
        UnloadObject(a);
        UnloadObject(b);
        CleanupPersistentManager();
    }
}
