// The engine's whole life in one process: start-up without and with graphics, a few objects,
// shut-down. Its own executable: shut-down releases the class tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

TEST(EngineInitialization, StartUpAndShutDownLeaveNoLiveObject)
{
    InitPathNamePersistentManager();
    char* buffer = nullptr;
    size_t size = 0;
    FILE* console = open_memstream(&buffer, &size);
    SetConsoleFile(console);

    EXPECT_TRUE(InitializeEngineNoGraphics());
    EXPECT_NE(Object::ClassIDToRTTI(ClassID(GameObject)), nullptr);
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_TRUE(InitializeEngineGraphics()); // once only
    EXPECT_EQ(GetBuiltinResourceManager().GetResourcePath(), "Library/kesto default resources");

    // A scene hierarchy, a DontSave object, a run-time asset and a manager in its slot.
    GameObject* root = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    root->Reset();
    Transform* transform = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    transform->Reset();
    root->AddComponentInternal(transform);
    root->Activate();
    Object* kept = Object::Produce(ClassID(Material));
    kept->SetHideFlags(kDontSave);
    SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    EXPECT_GT(Object::GetLoadedObjectCount(), 0);

    CleanupEngine();
    SetConsoleFile(stdout);
    fclose(console);
    const std::string text(buffer, size);
    free(buffer);

    EXPECT_EQ(Object::GetLoadedObjectCount(), 0);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    size_t first = text.find("Initialize engine version: 1.0.0\n");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Initialize engine version", first + 1), std::string::npos) << "printed once";
    CleanupPersistentManager();
}
