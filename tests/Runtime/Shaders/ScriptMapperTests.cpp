// The shader name registry: which of several shaders of one name a lookup returns, legacy names
// and their current names, and the name index rebuilt from the stored map when it is read.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ScriptMapper.h"

void RegisterClass_EditorExtension();
void RegisterClass_NamedObject();
void RegisterClass_TextAsset();
void RegisterClass_GameManager();
void RegisterClass_GlobalGameManager();

namespace
{
class ScriptMapperTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterClass_EditorExtension();
        RegisterClass_NamedObject();
        RegisterClass_TextAsset();
        RegisterClass_Shader();
        RegisterClass_GameManager();
        RegisterClass_GlobalGameManager();
        RegisterClass_ScriptMapper();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    Shader* NewShader()
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        m_Objects.push_back(shader);
        return shader;
    }
    ScriptMapper* NewMapper()
    {
        auto* mapper = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        m_Objects.push_back(mapper);
        return mapper;
    }
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(ScriptMapperTest, AmongShadersOfOneNameTheLastVisibleOneWins)
{
    struct Case
    {
        const char* name;
        std::vector<int> hideFlags; // shaders by increasing instance id, all registered under one name
        int destroyed;              // index of a shader destroyed before the lookup, -1 none
        int expected;               // index found, -1 none
    };
    const Case cases[] = {
        {"the second hidden and unsaved", {0, kHideAndDontSave}, -1, 0},
        {"the first hidden and unsaved", {kHideAndDontSave, 0}, -1, 1},
        {"two plain ones: the later", {0, 0}, -1, 1},
        {"only hidden ones: the first", {kHideAndDontSave, kHideAndDontSave}, -1, 0},
        {"a destroyed one is skipped", {0, 0}, 1, 0},
        {"every one destroyed", {0}, 0, -1},
        {"hidden but saved counts as visible", {0, 1}, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NameToObjectMap map;
        std::vector<Shader*> shaders;
        for (size_t i = 0; i < c.hideFlags.size(); ++i)
            shaders.push_back(NewShader());
        // The index lists shaders of one name by instance id (run-time ids count down).
        std::sort(shaders.begin(), shaders.end(),
                  [](Shader* x, Shader* y) { return x->GetInstanceID() < y->GetInstanceID(); });
        for (size_t i = 0; i < shaders.size(); ++i)
        {
            shaders[i]->SetHideFlags(c.hideFlags[i]);
            map.Add(shaders[i], "Same");
        }
        if (c.destroyed >= 0)
        {
            m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), shaders[c.destroyed]));
            DestroySingleObject(shaders[c.destroyed]);
        }
        EXPECT_EQ(c.expected < 0 ? nullptr : shaders[c.expected], map.Find("Same"));
        EXPECT_EQ(nullptr, map.Find("same")) << "names compare exactly";
    }
}

TEST_F(ScriptMapperTest, LegacyNamesFindTheShaderOfTheirCurrentName)
{
    ScriptMapper* mapper = NewMapper();
    Shader* specular = NewShader();
    Shader* legacyRegistered = NewShader();
    Shader* decal = NewShader();
    mapper->AddShader(specular, "Specular");
    mapper->AddShader(legacyRegistered, " Diffuse");
    mapper->AddShader(decal, "Decal");

    struct Case
    {
        const char* name;
        Shader* expected;
    };
    const Case cases[] = {
        {" Glossy", specular},          // the legacy name, with its leading space
        {"Glossy", nullptr},            // not a legacy name: the table is exact
        {" Diffuse", legacyRegistered}, // registered under the legacy name itself: found first
        {" Decal", decal},
        {"Diffuse", nullptr},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", nullptr}, // its current name is not registered
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, mapper->FindShader(c.name));
    }
    EXPECT_STREQ("Legacy Shaders/Diffuse Fast", GetNonLegacyShaderName(" Diffuse (fast)"));
    EXPECT_STREQ("Nature/Terrain/Diffuse", GetNonLegacyShaderName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"));
    EXPECT_EQ(nullptr, GetNonLegacyShaderName(" glossy"));
}

TEST_F(ScriptMapperTest, ReadingTheStoredMapRebuildsTheNameIndex)
{
    Shader* b = NewShader();
    Shader* a = NewShader(); // the lower id: the map writes it first
    // The stored form: a count, then (file id, path id) and the name of each entry. Without
    // file-local references, the file id field holds the instance id.
    std::vector<uint8_t> bytes;
    PutInt(bytes, 2);
    for (Shader* shader : {a, b})
    {
        PutInt(bytes, shader->GetInstanceID());
        PutInt(bytes, 0);
        PutAlignedString(bytes, shader == a ? "Unlit/Texture" : "Unlit/Color");
    }
    NameToObjectMap map;
    ReadBackFromBytes(map, bytes);
    EXPECT_EQ(a, map.Find("Unlit/Texture"));
    EXPECT_EQ(b, map.Find("Unlit/Color"));
    EXPECT_EQ(bytes, WriteToBytes(map));
}
