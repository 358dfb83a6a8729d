#pragma once
// DownloadTexture: shows an image fetched from `url` on the object's texture widget, pixel-perfect,
// once the request has completed; a failed request changes nothing. The request is disposed
// whatever happens, also when the download is abandoned while it waits.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class DownloadTexture : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DownloadTexture, KestoEngine::ZedaDurerurod)
public:
    // No outside address by default: the request fails and nothing changes.
    brask::Ref<brask::String> url;
    brask::Ref<KestoEngine::Material> mMat;
    brask::Ref<KestoEngine::Texture2D> mTex;

    void Ctor();
    void Start();
    void OnDestroy();
    // The download: the request, a wait until it completes, then the texture on the widget.
    brask::Enumerator Download();
};
} // namespace zunda
