#pragma once
// CDownloadTexture: the component that downloads a high-resolution card picture onto the
// UITexture of its object. The picture "<id>_CS" is the bundle UpdateURL + "/iOS/HighTextures/" +
// season + "/<id>_CS.scab" on the image server (season: the design data's season of the id, 0
// without a row); the bundle is built from memory, its main texture set trilinear on a new material
// of the widget (a copy of its material, or "Unlit/Transparent Colored"), then the completion
// action runs. A failed download or data that are no bundle call the failure action and remove the
// component at once; a main asset that is no 2D texture changes nothing. The bundle and its
// objects are unloaded when the component goes. UpdateURL is the setting "HighTextureURL".
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class AssetBundle;
class AssetBundleCreateRequest;
class Material;
class Texture2D;
class WWW;
} // namespace KestoEngine

namespace game
{
class CDownloadTexture : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CDownloadTexture, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* DeviceURL = "/iOS/HighTextures";
    static constexpr const char* kShaderName = "Unlit/Transparent Colored";
    // The image server's base address (the setting "HighTextureURL").
    static brask::String* get_UpdateURL();
    // The picture's address; null for a name without "_CS" or without a number before it.
    static brask::String* AddressOf(brask::String* filename);

    brask::Ref<brask::String> FileName;
    brask::Ref<brask::String> m_URL;
    brask::Ref<KestoEngine::Material> m_Mat;
    brask::Ref<KestoEngine::Texture2D> m_Tex;
    brask::Ref<System::Action> m_ActDownLoad;
    brask::Ref<System::Action> m_ActException;
    brask::Ref<KestoEngine::AssetBundleCreateRequest> CreateAsset;
    brask::Ref<KestoEngine::AssetBundle> m_Bundle;
    brask::Ref<KestoEngine::WWW> m_Download;

    brask::String* get_FileName() { return FileName.Get(); }
    // Refuses (logged, no action called) a name the rule does not make; otherwise starts the
    // download.
    void SetDownLoad(brask::String* filename, System::Action* EndActionDownload, System::Action* ActionException);
    brask::Enumerator StartDownload();
    void OnDestroy();
};
} // namespace game
