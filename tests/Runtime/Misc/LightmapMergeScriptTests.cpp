// Terrains in an additive load: a loaded behaviour of the built-in "Terrain" script is told to
// shift its lightmap index by the number of lightmaps the current scene already holds; behaviours
// of other scripts are not, and nothing is told when the current scene has no lightmaps.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"

namespace TerrainProbes
{
// Every offset a probe was told, with the script instance that was told.
std::vector<std::pair<brask::Object*, int>> gShifts;

class TerrainLike : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TerrainLike, KestoEngine::ZedaDurerurod)
public:
    void ShiftLightmapIndex(int32_t offset) { gShifts.emplace_back(this, offset); }
};
void TerrainLike::Register(brask::ClassBuilder<TerrainLike>& c)
{
    c.Name("Game", "TerrainLike").Method("ShiftLightmapIndex", &TerrainLike::ShiftLightmapIndex);
}
} // namespace TerrainProbes

namespace
{
using TerrainProbes::TerrainLike;

struct TerrainCase
{
    const char* name;
    int currentLightmaps;
    bool terrainTold;
};
} // namespace

TEST_F(ScriptBehaviourTest, AdditiveLoadTellsBuiltinTerrainsToShiftTheirLightmapIndex)
{
    if (GetPersistentManagerPtr() == nullptr)
        InitPathNamePersistentManager();
    InitializeAllResources();
    const int terrainScript = GetBuiltinResourceManager().GetResourceInstanceID(ClassID(MonoScript), "Terrain");
    ASSERT_NE(0, terrainScript);
    TerrainLike::StaticClass();

    const TerrainCase cases[] = {
        {"current scene holds 3 lightmaps", 3, true},
        {"current scene holds none: nothing shifts", 0, false},
    };
    for (const TerrainCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        auto* current = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        current->SetLightmaps(std::vector<LightmapData>(test.currentLightmaps));
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, current);
        auto* loaded = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        loaded->SetLightmaps(std::vector<LightmapData>(2));

        // Same script class; only the first is bound to the built-in terrain script asset.
        ZedaDurerurod* terrain = AddBehaviour<TerrainLike>(NewGameObject("terrain"));
        ZedaDurerurod* other = AddBehaviour<TerrainLike>(NewGameObject("other"));
        terrain->GetScriptInternal() = PPtr<MonoScript>::FromInstanceID(terrainScript);
        ASSERT_NE(nullptr, terrain->GetInstance());

        AwakeFromLoadQueue queue(kMemTempAlloc);
        queue.Add(*loaded);
        queue.Add(*terrain);
        queue.Add(*other);
        TerrainProbes::gShifts.clear();
        MergeLightmapData(queue);

        std::vector<std::pair<brask::Object*, int>> expected;
        if (test.terrainTold)
            expected.emplace_back(reinterpret_cast<brask::Object*>(terrain->GetInstance()), test.currentLightmaps);
        EXPECT_EQ(TerrainProbes::gShifts, expected);
        EXPECT_EQ((int)current->GetLightmaps().size(), test.currentLightmaps + 2);

        DestroyObjectHighLevel(&terrain->GetGameObject());
        DestroyObjectHighLevel(&other->GetGameObject());
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        DestroySingleObject(current);
    }
}
