#pragma once
// ResourceLoadAssetCompo: loads one stored bundle into memory for AssetBundleManager. It reads the
// stored bytes, downloads the file when it is missing (and, for a texture, again when its MD5
// differs from the patch list's), builds the bundle, registers it, lets the manager dress the
// waiting widgets, and then removes itself and its load object.
//
// Consecutive downloads of one load are bounded by AssetBundleManager::m_MaxBundleDownloads. A
// load that ends without a bundle (file not listed, download failed, bytes not a bundle, bound
// reached) retires its in-flight record, so a later request for the name starts anew; one that
// completed leaves the name's record alone, which by then is a later load's if any.
#include <cstdint>

#include "game/core/AssetBundleManager.h" // eASSETSHADER
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class AssetBundle;
class AudioSource;
class Transform;
} // namespace KestoEngine

namespace game
{
class StringAudioClipAction;

class ResourceLoadAssetCompo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ResourceLoadAssetCompo, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    // What the bundle is for: the texture widget type (an atlas) or the audio clip type (a sound).
    brask::Ref<System::Type> m_Type;
    brask::Ref<brask::String> m_LoadName;
    brask::Ref<KestoEngine::AudioSource> m_AudioSource;
    eASSETSHADER m_eColor;
    // A sound load's receiver of its clip (the music), in place of playing it.
    brask::Ref<StringAudioClipAction> m_EndActionLoadComplete;
    bool m_bDestroy;
    bool m_bOneShot;
    // Downloads started by this load, and whether one is running now.
    int32_t m_nDownLoads;
    bool m_bWaitDownLoad;
    // The bundle is registered and the waiters dressed: the in-flight record of the name is gone, and
    // one made after it (a request for the name once the bundle was unloaded again) is another load's.
    bool m_bHandedOver = false;

    // Keeps the transform, the type, the name and the tint; sounds play one-shot unless
    // SetAudioSource says otherwise.
    void CreateLoadCompo(System::Type* type, brask::String* FileName, eASSETSHADER eColor);
    void SetAudioSource(KestoEngine::AudioSource* AudioSrc, bool OneShot);
    void SetAudioclipLoadCompleteAction(StringAudioClipAction* endAction);
    void Start();
    // The completion of this load's own downloads: reads again.
    void EndResourceDownLoad();
    // A texture is done; a sound goes to its receiver, or is played by the sound manager.
    void ExecuteLoadAsset(KestoEngine::AssetBundle* assetbundle);
    // Removes the finished load; notices a download that ended without completing.
    void FixedUpdate();
    void OnDestroy();

    brask::Enumerator AssetLoadCoroutine();

private:
    bool IsTexture();
    bool IsSound();
    // Starts a download of the name unless the bound is reached (then the load fails).
    void DownLoadAgain();
    // The load ends without a bundle: the record is retired and the load object removed.
    void Fail();
};
} // namespace game
