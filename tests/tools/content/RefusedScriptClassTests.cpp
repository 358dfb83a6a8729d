// A scene whose behaviour's script class the runtime refused at registration: the content build
// stops with the class named, and what it had made so far is gone with it.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tools/builders/ScriptClasses.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/SceneObjects.h"

namespace
{
// Its field starts non-zero, which the runtime refuses: the new object's memory is never run
// through a constructor.
class RefusedBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RefusedBehaviour, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Count = 7;
};
void RefusedBehaviour::Register(brask::ClassBuilder<RefusedBehaviour>& c)
{
    c.Name("ContentTests", "RefusedBehaviour").Field("m_Count", &RefusedBehaviour::m_Count);
}

class RefusedScriptClass : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // The scene's objects are made under their file's path ids, as make-play-data makes them.
        if (GetPersistentManagerPtr() == nullptr)
            InitPathNamePersistentManager();
    }
};

TEST_F(RefusedScriptClass, TheSceneBuildStopsNamingTheClassAndLeavesNoObjectBehind)
{
    const int objectsBefore = CountObjects(ClassID(GameObject));
    const int behavioursBefore = CountObjects(ClassID(ZedaDurerurod));
    std::string refused;
    try
    {
        content::SceneFileBytes(
            [](builders::FileBuild& build) {
                content::SceneObjects scene(build);
                scene.Behaviour<RefusedBehaviour>(scene.Object("Holder"));
            },
            "level0");
        ADD_FAILURE() << "the scene was built";
    }
    catch (const builders::RefusedScriptClass& error)
    {
        refused = error.ClassName();
        EXPECT_NE(std::string(error.what()).find("RefusedBehaviour"), std::string::npos) << error.what();
    }
    EXPECT_NE(refused.find("RefusedBehaviour"), std::string::npos) << refused;
    EXPECT_EQ(CountObjects(ClassID(GameObject)), objectsBefore);
    EXPECT_EQ(CountObjects(ClassID(ZedaDurerurod)), behavioursBefore);
}
} // namespace
