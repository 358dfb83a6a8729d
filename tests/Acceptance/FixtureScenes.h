#pragma once
// What the acceptance programs on fixture scenes share: the suite's fixture folder, the player
// started after a fixture writer (make-physics-fixtures, make-canvas-fixtures) wrote it, and the
// look-up of a loaded game object by name.
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
// Written by the suite's set-up into the suite's folder.
inline const std::string& SuiteFixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

// Runs the fixture writer into the folder, then starts the player; whether both succeeded.
inline bool WriteFixturesAndLaunch(const char* writer)
{
    const std::string command = std::string(writer) + " " + SuiteFixtureFolder();
    return std::system(command.c_str()) == 0 && LaunchPlayer(DeviceOptions(), false);
}

// The first live game object of that name; null when there is none.
inline GameObject* FindGameObjectNamed(const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<GameObject*>(object);
    return nullptr;
}
} // namespace accept
