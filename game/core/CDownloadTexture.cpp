/*
 * Fetches a picture bundle from the web and shows its main texture on the widget of the same
 * object. SetDownLoad turns the name into an address, stores it with the two actions in fields and
 * starts StartDownload, which reads those fields, so they must be set first. The web request is
 * disposed on each way out of the coroutine, while the bundle stays loaded until OnDestroy because
 * the shown texture belongs to it.
 */
#include "game/core/CDownloadTexture.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "game/core/AppSettings.h"
#include "game/core/NeighbourServices.h"
#include "game/core/UpdatePatchManager.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(S(line));
}

// The picture id before the first "_CS"; false when there is none or it is no decimal integer.
bool PictureId(const std::string& name, int32_t& id)
{
    // "1234_CS" gives 1234; "_CS" alone and "12a_CS" are refused. What follows "_CS" is not looked
    // at, and `id` is written only on success.
    const size_t at = name.find("_CS");
    if (at == std::string::npos || at == 0)
        return false;
    const std::string digits = name.substr(0, at);
    // strtol would also accept leading blanks and a sign, so "-5_CS" has to be refused here.
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    // strtol reports overflow through errno and does not clear it on success, hence the reset.
    // Where long has 64 bits, "2147483648_CS" converts without an error and only the INT32_MAX
    // test refuses it.
    errno = 0;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (errno != 0 || value > INT32_MAX)
        return false;
    id = static_cast<int32_t>(value);
    return true;
}
} // namespace

brask::String* CDownloadTexture::get_UpdateURL()
{
    return S(AppTextSetting("HighTextureURL", UpdatePatchManager::c_BuiltInUpdateURL));
}

brask::String* CDownloadTexture::AddressOf(brask::String* filename)
{
    const std::string name = filename != nullptr ? filename->ToUTF8() : std::string();
    int32_t id = 0;
    if (!PictureId(name, id))
        return nullptr;
    const int32_t season = services::HighTextureSeason(id);
    // DeviceURL brings its own leading slash. The file part keeps the name as given: "007_CS" asks
    // for the season of 7 but ends in "/007_CS.scab".
    return S(get_UpdateURL()->ToUTF8() + DeviceURL + "/" + std::to_string(season) + "/" + name + ".scab");
}

void CDownloadTexture::SetDownLoad(brask::String* filename, System::Action* EndActionDownload,
                                   System::Action* ActionException)
{
    // Checked before any field is written, so a refused name leaves the values of an earlier call
    // alone.
    brask::Ref<brask::String> address = AddressOf(filename);
    if (address == nullptr)
    {
        KestoEngine::Debug::LogError(S("CDownloadTexture: \"" + (filename != nullptr ? filename->ToUTF8() : "") +
                                       "\" is no picture name (<id>_CS)"));
        return;
    }
    m_URL = address;
    FileName = filename;
    m_ActDownLoad = EndActionDownload;
    m_ActException = ActionException;
    StartCoroutine(StartDownload());
}

brask::Enumerator CDownloadTexture::StartDownload()
{
    m_Download = KestoEngine::WWW::New(m_URL.Get());
    co_yield m_Download.Get();
    brask::Ref<brask::String> error = m_Download->get_error();
    if (error != nullptr && error->Length() > 0)
    {
        // The action runs while the component is still whole. DestroyImmediate comes after the
        // last use of a field, because it runs OnDestroy at once; the failure branch further down
        // keeps the same order.
        if (m_ActException != nullptr)
            m_ActException->Invoke();
        Log("CDownloadTexture: " + error->ToUTF8());
        m_Download->Dispose();
        m_Download = nullptr;
        KestoEngine::Object::DestroyImmediate(this);
        co_return;
    }
    CreateAsset = KestoEngine::AssetBundle::CreateFromMemory(m_Download->get_bytes());
    while (CreateAsset != nullptr && !CreateAsset->get_isDone())
        co_yield nullptr;
    m_Bundle = CreateAsset != nullptr ? CreateAsset->get_assetBundle() : nullptr;
    if (m_Bundle == nullptr)
    {
        if (m_ActException != nullptr)
            m_ActException->Invoke();
        m_Download->Dispose();
        m_Download = nullptr;
        KestoEngine::Object::DestroyImmediate(this);
        Log("m_ActException");
        co_return;
    }
    m_Tex = brask::Cast<KestoEngine::Texture2D>(m_Bundle->get_mainAsset());
    if (m_Tex != nullptr)
    {
        m_Tex->set_filterMode(KestoEngine::FilterMode::Trilinear);
        zunda::UITexture* widget = get_gameObject()->GetComponent<zunda::UITexture>();
        if (widget != nullptr)
        {
            KestoEngine::Material* own = widget->get_material();
            // The widget gets a new material in both cases: setting the texture on a shared one
            // would change every other widget that draws with it.
            m_Mat = own == nullptr ? KestoEngine::Material::New(KestoEngine::Shader::Find(S(kShaderName)))
                                   : KestoEngine::Material::New(own);
            widget->set_material(m_Mat.Get());
            m_Mat->set_mainTexture(m_Tex.Get());
        }
        // Outside the widget test, so completion is reported even when the object has no
        // UITexture.
        if (m_ActDownLoad != nullptr)
            m_ActDownLoad->Invoke();
        Log("Complete m_ActDownLoad");
    }
    m_Download->Dispose();
    m_Download = nullptr;
}

void CDownloadTexture::OnDestroy()
{
    // Null when the download failed or gave no bundle; those paths also come here, through
    // DestroyImmediate.
    if (m_Bundle != nullptr)
        m_Bundle->Unload(true);
    m_Bundle = nullptr;
    CreateAsset = nullptr;
    m_Mat = nullptr;
    m_Tex = nullptr;
}

void CDownloadTexture::Register(brask::ClassBuilder<CDownloadTexture>& c)
{
    using Self = CDownloadTexture;
    c.Name("", "CDownloadTexture")
        .Field("FileName", &Self::FileName)
        .Field("m_URL", &Self::m_URL, BRASK_FIELD_PRIVATE)
        .Field("m_Mat", &Self::m_Mat, BRASK_FIELD_PRIVATE)
        .Field("m_Tex", &Self::m_Tex, BRASK_FIELD_PRIVATE)
        .Field("m_ActDownLoad", &Self::m_ActDownLoad, BRASK_FIELD_PRIVATE)
        .Field("m_ActException", &Self::m_ActException, BRASK_FIELD_PRIVATE)
        .Field("CreateAsset", &Self::CreateAsset, BRASK_FIELD_PRIVATE)
        .Field("m_Bundle", &Self::m_Bundle, BRASK_FIELD_PRIVATE)
        .Field("m_Download", &Self::m_Download, BRASK_FIELD_PRIVATE)
        .Method("get_FileName", &Self::get_FileName)
        .Method("SetDownLoad", &Self::SetDownLoad)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCDownloadTextureClasses()
{
    brask::ClassOf<CDownloadTexture>();
}
} // namespace game
