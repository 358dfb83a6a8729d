#pragma once
// What the acceptance programs on fixture scenes share: the suite's fixture folder, the player
// started after a fixture writer (make-physics-fixtures, make-canvas-fixtures) wrote it, and the
// look-up of a loaded game object by name.
#include <cstdlib>
#include <initializer_list>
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

// Runs each fixture writer into the folder, then starts the player; whether all succeeded.
inline bool WriteFixturesAndLaunch(std::initializer_list<const char*> writers)
{
    for (const char* writer : writers)
    {
        const std::string command = std::string(writer) + " " + SuiteFixtureFolder();
        if (std::system(command.c_str()) != 0)
            return false;
    }
    return LaunchPlayer(DeviceOptions(), false);
}
inline bool WriteFixturesAndLaunch(const char* writer)
{
    return WriteFixturesAndLaunch({writer});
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
