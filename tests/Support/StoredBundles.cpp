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
namespace
{
// The main asset of a stored bundle: made under the inner file's second path id.
template <class T> T* NewMainAsset(const std::string& file, const std::string& name)
{
    auto* asset = static_cast<T*>(
        Object::Produce(T::GetClassIDStatic(), GetPersistentManager().GetInstanceIDFromPathAndFileID(file, 2)));
    asset->Reset();
    asset->SetName(name.c_str());
    return asset;
}

// The container of one inner file `file` holding the bundle object named `name` and `asset`
// (stored under `assetPath`) as its main asset; both objects go once written.
std::vector<uint8_t> StoredBundle(const std::string& file, const std::string& name, const std::string& assetPath,
                                  Object* asset)
{
    auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name.c_str());
    const std::vector<UInt8> inner = BuildAssetBundleFile(file, bundle, {{assetPath, asset}});
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
    return BuildWebStreamContainer({{file, std::vector<uint8_t>(inner.begin(), inner.end())}},
                                   WebStreamContainerOptions());
}
} // namespace

std::vector<uint8_t> StoredTextBundle(const std::string& file, const std::string& name, const std::string& text)
{
    auto* asset = NewMainAsset<TextAsset>(file, name);
    asset->SetScript(text);
    return StoredBundle(file, name, "Assets/DB/" + name + ".xml", asset);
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
    auto* clip = NewMainAsset<AudioClip>(file, name);
    clip->SetAudioData(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, false, FMOD_SOUND_TYPE_WAV,
                       FMOD_SOUND_FORMAT_PCM16);
    std::vector<uint8_t> bytes = StoredBundle(file, name, "Assets/Sound/" + name + ".wav", clip);
    SetManagerPtrInContext(ManagerContext::kAudioManager, mixer);
    return bytes;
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
