/*
 * Produces engine objects under given path ids, keeps them in order and writes them out as one
 * serialized scene file. The shared main checks its single argument, makes the folder, starts the
 * class registry and the persistent manager, and only then runs the program's writing step. That
 * order matters, since Produce asks the persistent manager for each object's instance id.
 */
#include "tests/Acceptance/FixtureWriter.h"

#include <cstdio>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace accept
{
Object* FixtureScene::Produce(int classID, SInt32 pathID)
{
    Object* object = Object::Produce(classID, GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, pathID));
    object->Reset();
    m_Objects.push_back({pathID, object});
    return object;
}

bool FixtureScene::Write()
{
    return SerializedFileWriter::WriteObjectsToFile(m_Path, m_Objects);
}

bool FixtureScene::Write(const std::function<void(SInt32 pathID, std::vector<UInt8>& body)>& alter)
{
    SerializedFileWriter::Options options;
    // The bodies are altered as serialized bytes, before Build joins them into a file, so the live
    // objects keep their values.
    std::vector<SerializedFileWriter::ObjectData> objects =
        SerializedFileWriter::SerializeObjects(m_Path, m_Objects, options);
    for (SerializedFileWriter::ObjectData& object : objects)
        alter(object.pathID, object.data);
    return SerializedFileWriter::WriteBytesToFile(m_Path, SerializedFileWriter::Build(std::move(objects), options));
}

int FixtureWriterMain(int argc, char* argv[], const char* program,
                      const std::function<bool(const std::filesystem::path& folder)>& write)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With an error code the call reports failure without throwing; a folder that already exists
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();
    if (!write(folder))
    {
        std::fprintf(stderr, "cannot write the fixtures in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
} // namespace accept
