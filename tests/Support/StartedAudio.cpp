/*
 * Brings an audio manager up and down around a test and builds clips from encoded bytes. Starting
 * configures the audio kit first and fills the context slot before the manager's awake call. The
 * tone clip is generated as a WAV in memory and takes the same route as a clip made from given
 * bytes.
 */
#include "tests/Support/StartedAudio.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "tools/audio/AudioFixtures.h"

namespace testsupport
{
AudioManager* StartAudioManager(audiokit::Output output, const std::string& wav, int dspBufferSize)
{
    audiokit::Configure(output, wav.c_str());
    auto* manager = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
    manager->SetDSPBufferSize(dspBufferSize);
    SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    manager->AwakeFromLoad(kDidLoadFromDisk);
    return manager;
}

void StopAudioManager(AudioManager* manager)
{
    // With null the slot is left as it stands.
    if (manager == nullptr)
        return;
    // The slot is emptied only after the delete, so code run by the deletion can still look the
    // manager up.
    delete_object_internal(manager);
    SetManagerPtrInContext(ManagerContext::kAudioManager, nullptr);
}

AudioClip* NewAudioClip(const std::vector<uint8_t>& bytes, int loadType, FMOD_SOUND_TYPE type, bool threeD)
{
    auto* clip = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip)));
    clip->Reset();
    clip->SetAudioData(bytes.data(), bytes.size(), threeD, false, loadType, false, type, FMOD_SOUND_FORMAT_NONE);
    return clip;
}

AudioClip* NewToneClip(const char* name, double seconds)
{
    constexpr int kRate = 22050;
    // The sample count is cut to a whole number: 0.5 seconds gives 11025 samples, and anything
    // shorter than 1/22050 second gives none.
    const std::vector<uint8_t> wav =
        audiofixtures::Wav(audiofixtures::Tone(440.0, kRate, 1, static_cast<int>(seconds * kRate)), 1, kRate);
    AudioClip* clip = NewAudioClip(wav, AudioClip::kDecompressOnLoad, FMOD_SOUND_TYPE_WAV, false);
    clip->SetName(name);
    return clip;
}
} // namespace testsupport
