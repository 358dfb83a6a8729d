/*
 * Registers the engine's classes once per process and gives each audio test a virtual clock, an
 * optional manager, and clips and sources built in code. The kit reads its time from `gNow`, which
 * a test moves through `Advance`. Tear-down runs from the users to the used: game objects, then
 * clips, then the manager, then the kit's state.
 */
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "tests/Support/StartedAudio.h"

namespace audiotest
{
double gNow = 0.0;

namespace
{
class ClassesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
    }
};
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClassesEnvironment());

double VirtualNow()
{
    return gNow;
}

void DestroyAll(int classID)
{
    // The objects are gathered before the first delete, so nothing is destroyed while the look-up
    // is still enumerating.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    for (Object* object : objects)
        delete_object_internal(object);
}
} // namespace

void AudioTest::SetUp()
{
    audiokit::ResetForTests();
    gNow = 0.0;
    audiokit::SetTimeSource(&VirtualNow);
}

void AudioTest::TearDown()
{
    // `StopManager` returns at once when no manager was started, so objects and clips are
    // destroyed here as well.
    DestroyAllGameObjectsAndComponents();
    DestroyAll(ClassID(AudioClip));
    StopManager();
    DestroyAll(ClassID(AudioManager));
    audiokit::ResetForTests();
}

void AudioTest::StartManager(const std::string& wav, audiokit::Output output, int dspBufferSize)
{
    manager = testsupport::StartAudioManager(output, wav, dspBufferSize);
}

void AudioTest::StopManager()
{
    if (manager == nullptr)
        return;
    DestroyAllGameObjectsAndComponents();
    DestroyAll(ClassID(AudioClip));
    testsupport::StopAudioManager(manager);
    manager = nullptr;
}

AudioClip* AudioTest::MakeClip(const std::vector<uint8_t>& bytes, int loadType, FMOD_SOUND_TYPE type, bool threeD)
{
    return testsupport::NewAudioClip(bytes, loadType, type, threeD);
}

AudioSource* AudioTest::MakeSource(AudioClip* clip, GameObject* go)
{
    if (go == nullptr)
        go = NewGameObjectWithTransform("Speaker");
    AudioSource* source = static_cast<AudioSource*>(Object::Produce(ClassID(AudioSource)));
    source->Reset();
    // Play-on-awake has to be off before `AwakeFromLoad` below, or the source could start playing
    // by itself.
    source->SetPlayOnAwake(false);
    go->AddComponentInternal(source);
    source->SetAudioClip(clip);
    source->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return source;
}

void AudioTest::Advance(double seconds)
{
    // The clock moves first so that the update sees the new time. A manager must have been
    // started.
    gNow += seconds;
    manager->Update();
}

} // namespace audiotest
