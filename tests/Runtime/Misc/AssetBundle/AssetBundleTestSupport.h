#pragma once
// The world the bundle tests run in: the bundle and test classes registered, a fresh path-name
// persistent manager, the web streams with fake downloads, and the engine's reports captured.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Support/LogCapture.h"
#include "tools/webstream/FakeDownload.h"

// The bundle class joins the test classes before the class tables are built (one process, once).
void RegisterBundleTestClasses();

class BundleWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBundleTestClasses();
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        InitializeKestoWebStreams();
        InstallFakeDownloads();
        m_Log.emplace();
    }

    // Unloads what the test loaded (objects with positive ids, and bundle objects when asked),
    // releases the downloads, and stops the persistent manager and the web streams.
    void TearDownWorld(bool unloadBundles)
    {
        m_Log.reset();
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        for (Object* object : objects)
            if (object->GetInstanceID() > 0 || (unloadBundles && object->GetClassID() == ClassID(AssetBundle)))
                UnloadObject(object);
        for (WWW* www : m_Downloads)
            www->Release();
        CleanupPersistentManager();
        CleanupKestoWebStreams();
    }

    std::vector<WWW*> m_Downloads;
    std::optional<LogCapture> m_Log;
};
