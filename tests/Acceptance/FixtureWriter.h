#pragma once
// What the fixture writers of the acceptance tests share: the objects of one scene file (each
// produced under its path id in that file, reset, and kept in order for the writer), and the
// program's main (one folder argument, created if missing; the engine's classes and the path-name
// persistent manager started; then the program's own writing).
#include <filesystem> // the fixture folder
#include <functional> // the program's writing step
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializeTypes.h" // SInt32 path ids

namespace accept
{
class FixtureScene
{
public:
    explicit FixtureScene(std::string path) : m_Path(std::move(path)) {}
    // A new object of the class, known to the persistent manager as (path, pathID).
    Object* Produce(int classID, SInt32 pathID);
    template <class T> T* Produce(int classID, SInt32 pathID) { return static_cast<T*>(Produce(classID, pathID)); }
    // Writes the produced objects as the scene file.
    bool Write();
    // Writes them after `alter` has changed the stored body of the object with each path id
    // (damaged variants of an object).
    bool Write(const std::function<void(SInt32 pathID, std::vector<UInt8>& body)>& alter);

private:
    std::string m_Path;
    std::vector<std::pair<SInt32, Object*>> m_Objects;
};

// The main of a fixture writer: "usage: <program> <folder>" and 2 on a wrong call; 1 when the
// folder cannot be made or `write` fails; else 0.
int FixtureWriterMain(int argc, char* argv[], const char* program,
                      const std::function<bool(const std::filesystem::path& folder)>& write);
} // namespace accept
