// Writes the player's "Data" folder: "mainData" holding the settings managers (player, input,
// time, build, quality and graphics settings) and the script manager naming the script
// assemblies, with build settings naming the first level.
//   make-play-data [--sound] <bundle folder>
// With --sound the first scene also has a "Speaker" whose audio source plays a short stereo clip
// on awake (tools/playdata/SpeakerSound.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/audio/AudioFixtures.h"
#include "tools/playdata/SpeakerSound.h"
#include "tools/serialize/SerializedFileWriter.h"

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
    if (ec)
    {
        std::fprintf(stderr, "cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }

    RegisterAllClasses();
    Object::InitializeAllClasses();
    InitPathNamePersistentManager();

    auto* player = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    player->companyName = "Kesto";
    player->productName = "Kesto";
    player->defaultScreenOrientation = 3;
    auto* build = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    build->levels = {"Assets/Scenes/Title.kesto"};
    build->m_Version = "4.6.1f1";

    std::vector<std::pair<SInt32, Object*>> objects;
    objects.push_back({1, player});
    objects.push_back({2, Object::Produce(ClassID(InputManager))});
    objects.push_back({3, build});
    objects.push_back({4, Object::Produce(ClassID(GraphicsSettings))});
    objects.push_back({5, Object::Produce(ClassID(QualitySettings))});
    objects.push_back({6, Object::Produce(ClassID(TimeManager))});
    // The engine's own script assembly first, then the game's.
    auto* scripts = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    scripts->GetAssemblyNames() = {"KestoEngine.dll", "Assembly-CSharp.dll"};
    objects.push_back({7, scripts});
    const std::string path = (data / "mainData").string();
    // The first scene: one game object "Probe" with the probe script (game::PlayProbe, linked into
    // the player), whose lifecycle calls and coroutine steps show in the player's log.
    {
        PersistentManager& files = GetPersistentManager();
        auto produce = [&](int classID, SInt32 pathID) {
            Object* object = Object::Produce(classID, files.GetInstanceIDFromPathAndFileID(path, pathID));
            object->Reset();
            objects.push_back({pathID, object});
            return object;
        };
        auto* script = static_cast<MonoScript*>(produce(ClassID(MonoScript), 8));
        script->Init("", "PlayProbe", "", "Assembly-CSharp.dll", false);
        // The script manager lists the build's scripts: the running scripts bundles are checked against.
        scripts->GetScriptInstanceIDs().insert(script->GetInstanceID());
        auto* probe = static_cast<GameObject*>(produce(ClassID(GameObject), 9));
        probe->SetName("Probe");
        GameObject::AddComponentInternal(*probe, *static_cast<Component*>(produce(ClassID(Transform), 10)));
        auto* behaviour = static_cast<ZedaDurerurod*>(produce(ClassID(ZedaDurerurod), 11));
        GameObject::AddComponentInternal(*probe, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
        probe->Activate();
        if (sound)
        {
            const std::vector<uint8_t> wav = audiofixtures::Wav(playdata::SpeakerSamples(), 2, playdata::kSpeakerRate);
            auto* clip = static_cast<AudioClip*>(produce(ClassID(AudioClip), 12));
            clip->SetName("Speaker");
            // No audio manager here: the clip keeps its bytes and makes no sound.
            clip->SetAudioData(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, false,
                               FMOD_SOUND_TYPE_WAV, FMOD_SOUND_FORMAT_PCM16);
            auto* speaker = static_cast<GameObject*>(produce(ClassID(GameObject), 13));
            speaker->SetName("Speaker");
            GameObject::AddComponentInternal(*speaker, *static_cast<Component*>(produce(ClassID(Transform), 14)));
            auto* source = static_cast<AudioSource*>(produce(ClassID(AudioSource), 15));
            source->SetAudioClip(clip);
            GameObject::AddComponentInternal(*speaker, *source);
            speaker->Activate();
        }
    }
    if (!SerializedFileWriter::WriteObjectsToFile(path, objects))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
