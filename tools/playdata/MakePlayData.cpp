// Writes the player's "Data" folder from the content builders (tools/builders): "mainData" holding
// the settings managers (player, input, time, build, quality and graphics settings), the script
// manager naming the script assemblies, the resource directory and the first scene;
// "resources.assets" with the assets scripts load by path; and "kesto default resources", the
// engine's own resource file.
//   make-play-data [--sound] <bundle folder>
// With --sound the first scene also has a "Speaker" whose audio source plays a short stereo clip
// on awake (tools/playdata/SpeakerSound.h).
#include <cstdio>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"

int main(int argc, char* argv[])
{
    const bool sound = argc == 3 && std::string(argv[1]) == "--sound";
    if (argc != 2 && !sound)
    {
        std::fprintf(stderr, "usage: make-play-data [--sound] <bundle folder>\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::path(argv[argc - 1]) / "Data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!ec)
        std::filesystem::current_path(data, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot use %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }

    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();

    // Paths relative to the data folder, as the player (whose current folder it is) opens them; the
    // resources first, so that the main file's directory refers to written objects.
    builders::BuildOptions options;
    options.sound = sound;
    if (!builders::WriteSerializedFile("kesto default resources", builders::kBuiltinResourcesFile, options) ||
        !builders::WriteSerializedFile("resources", builders::kResourcesFile, options) ||
        !builders::WriteSerializedFile("mainData", "mainData", options))
        return 1;
    std::printf("wrote %s\n", (data / "mainData").c_str());
    return 0;
}
