#include "tests/Support/StoredBundles.h"

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/audio/AudioFixtures.h"
#include "tools/webstream/WebStreamWriter.h"

namespace testsupport
{
std::vector<uint8_t> StoredTextBundle(const std::string& file, const std::string& name, const std::string& text)
{
    auto* asset = static_cast<TextAsset*>(
        Object::Produce(ClassID(TextAsset), GetPersistentManager().GetInstanceIDFromPathAndFileID(file, 2)));
    asset->Reset();
    asset->SetName(name.c_str());
    asset->SetScript(text);
    auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name.c_str());
    const std::vector<UInt8> inner = BuildAssetBundleFile(file, bundle, {{"Assets/DB/" + name + ".xml", asset}});
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
    return BuildWebStreamContainer({{file, std::vector<uint8_t>(inner.begin(), inner.end())}},
                                   WebStreamContainerOptions());
}

std::vector<uint8_t> StoredSoundBundle(const std::string& file, const std::string& name, double seconds)
{
    constexpr int kRate = 22050;
    const std::vector<uint8_t> wav =
        audiofixtures::Wav(audiofixtures::Tone(440.0, kRate, 1, static_cast<int>(seconds * kRate)), 1, kRate);
    // A clip hands its encoded bytes to a running mixer and keeps none to store: the mixer is
    // out of reach while the bundle is written.
    Object* mixer = GetManagerPtrFromContext(ManagerContext::kAudioManager);
    SetManagerPtrInContext(ManagerContext::kAudioManager, nullptr);
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(ClassID(AudioClip), GetPersistentManager().GetInstanceIDFromPathAndFileID(file, 2)));
    clip->Reset();
    clip->SetName(name.c_str());
    clip->SetAudioData(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, false, FMOD_SOUND_TYPE_WAV,
                       FMOD_SOUND_FORMAT_PCM16);
    auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name.c_str());
    const std::vector<UInt8> inner = BuildAssetBundleFile(file, bundle, {{"Assets/Sound/" + name + ".wav", clip}});
    DestroySingleObject(bundle);
    DestroySingleObject(clip);
    SetManagerPtrInContext(ManagerContext::kAudioManager, mixer);
    return BuildWebStreamContainer({{file, std::vector<uint8_t>(inner.begin(), inner.end())}},
                                   WebStreamContainerOptions());
}

BundleLoading::BundleLoading()
{
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    InitializeKestoWebStreams();
}

BundleLoading::~BundleLoading()
{
    ReleasePreloadManager();
    CleanupPersistentManager();
    CleanupKestoWebStreams();
}
} // namespace testsupport
