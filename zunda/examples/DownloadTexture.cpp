/*
 * Fetches an image over the web and shows it on the texture widget of the same object. Start runs
 * Download as a coroutine, which yields until the request is done and then puts the texture on a
 * material made for this component alone. mMat and mTex keep both objects so that OnDestroy can
 * destroy them with the component.
 */
#include "zunda/examples/DownloadTexture.h"

#include "scripting-api/core/Object.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/web/WWW.h"
#include "zunda/UITexture.h"

namespace zunda
{
namespace
{
// Disposes the request when the download's frame goes: at its end, on an error raised in it, or
// when the enumerator is disposed while it waits.
struct DisposeRequest
{
    brask::Ref<KestoEngine::WWW> www;
    ~DisposeRequest()
    {
        if (www != nullptr)
            www->Dispose();
    }
};

// An empty error string counts as success, the same as a null one.
bool Failed(KestoEngine::WWW* www)
{
    brask::String* error = www->get_error();
    return error != nullptr && error->Length() > 0;
}
} // namespace

void DownloadTexture::Ctor()
{
    url = brask::String::New("");
}

void DownloadTexture::Start()
{
    StartCoroutine(Download());
}

brask::Enumerator DownloadTexture::Download()
{
    DisposeRequest request{KestoEngine::WWW::New(url != nullptr ? url.Get() : brask::String::New(""))};
    while (!request.www->get_isDone())
        co_yield nullptr;
    // A failed request leaves mTex null, which skips the widget entirely. The texture is taken
    // before the frame ends, because that disposes the request.
    mTex = Failed(request.www.Get()) ? nullptr : request.www->get_texture();
    if (mTex != nullptr)
        if (UITexture* widget = GetComponent<UITexture>())
        {
            // Working on a copy keeps the downloaded image off other widgets that share the source
            // material.
            KestoEngine::Material* source = widget->get_material();
            mMat = source != nullptr ? KestoEngine::Material::New(source)
                                     : KestoEngine::Material::New(
                                           KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
            widget->set_material(mMat.Get());
            mMat->set_mainTexture(mTex.Get());
            widget->MakePixelPerfect();
        }
}

void DownloadTexture::OnDestroy()
{
    if (mMat != nullptr)
        KestoEngine::Object::Destroy(mMat.Get());
    if (mTex != nullptr)
        KestoEngine::Object::Destroy(mTex.Get());
}

void DownloadTexture::Register(brask::ClassBuilder<DownloadTexture>& c)
{
    c.Name("", "DownloadTexture")
        .Field("url", &DownloadTexture::url)
        .Field("mMat", &DownloadTexture::mMat, BRASK_FIELD_PRIVATE)
        .Field("mTex", &DownloadTexture::mTex, BRASK_FIELD_PRIVATE)
        .Constructor(&DownloadTexture::Ctor)
        .Method("Start", &DownloadTexture::Start)
        .Method("OnDestroy", &DownloadTexture::OnDestroy);
}
} // namespace zunda
