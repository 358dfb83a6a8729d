#include "zunda/UITexture.h"

#include <string>

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h" // Material, Shader
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
namespace
{
// The shader of a made material when none is set.
constexpr const char* kDefaultShader = "Unlit/Texture";
// A shader whose name holds this draws premultiplied colours.
constexpr const char* kPremultipliedMark = "Premultiplied";
} // namespace

void UITexture::Ctor()
{
    UIWidget::Ctor();
    mRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    mPMA = -1;
}

void UITexture::set_uvRect(Rect value)
{
    if (mRect != value)
    {
        mRect = value;
        MarkAsChanged();
    }
}

UITexture::Shader* UITexture::get_shader()
{
    if (mShader == nullptr)
    {
        Material* mat = get_material();
        if (brask::IsAlive(mat))
            mShader = mat->get_shader();
        if (mShader == nullptr)
            mShader = Shader::Find(brask::String::New(kDefaultShader));
    }
    return mShader.Get();
}

void UITexture::set_shader(Shader* value)
{
    if (brask::ReferencesEqual(mShader.Get(), value))
        return;
    mShader = value;
    if (mMat != nullptr)
        mMat->set_shader(value);
    mPMA = -1;
}

bool UITexture::get_hasDynamicMaterial()
{
    return mDynamicMat != nullptr;
}

UITexture::Material* UITexture::MakeMaterial(Shader* shader)
{
    Material* mat = Material::New(shader);
    mat->set_hideFlags(KestoEngine::HideFlags::DontSave);
    mDynamicMat = mat;
    return mat;
}

UIWidget::Material* UITexture::get_material()
{
    if (!mCreatingMat && mMat == nullptr)
    {
        mCreatingMat = true;
        Texture* tex = get_mainTexture();
        if (brask::IsAlive(tex))
        {
            if (mShader == nullptr)
                mShader = Shader::Find(brask::String::New(kDefaultShader));
            Material* mat = MakeMaterial(mShader.Get());
            mat->set_mainTexture(tex);
            UIWidget::set_material(mat);
            // Known again from the made material's shader at the next fill: a shader set before the
            // texture arrived may well be a premultiplied one.
            mPMA = -1;
        }
        mCreatingMat = false;
    }
    return mMat.Get();
}

void UITexture::set_material(Material* value)
{
    if (mDynamicMat != nullptr && !brask::ReferencesEqual(mDynamicMat.Get(), value))
    {
        ZundaTools::Destroy(mDynamicMat.Get());
        mDynamicMat = nullptr;
    }
    UIWidget::set_material(value);
    mPMA = -1;
}

bool UITexture::get_premultipliedAlpha()
{
    if (mPMA == -1)
    {
        Material* mat = get_material();
        Shader* shader = brask::IsAlive(mat) ? mat->get_shader() : nullptr;
        brask::String* name = brask::IsAlive(shader) ? shader->get_name() : nullptr;
        mPMA = name != nullptr && name->ToUTF8().find(kPremultipliedMark) != std::string::npos ? 1 : 0;
    }
    return mPMA == 1;
}

bool UITexture::UpdateIsIdle()
{
    return UIWidget::UpdateIsIdle() || (mMat == nullptr && mTexture == nullptr && mTex == nullptr);
}

UIWidget::Texture* UITexture::get_mainTexture()
{
    return mTexture != nullptr ? mTexture.Get() : UIWidget::get_mainTexture();
}

void UITexture::set_mainTexture(Texture* value)
{
    if (mPanel != nullptr && mMat != nullptr)
        mPanel->RemoveWidget(this);
    if (mMat == nullptr)
    {
        Shader* shader = get_shader();
        // Asking for the shader may already have made the material for the old texture.
        if (mMat == nullptr)
            mMat = MakeMaterial(shader);
    }
    ForgetPanel();
    mTex = value;
    mTexture = value;
    mMat->set_mainTexture(value);
    if (get_enabled())
        CreatePanel();
}

void UITexture::MakePixelPerfect()
{
    Texture* tex = get_mainTexture();
    if (brask::IsAlive(tex))
    {
        get_cachedTransform()->set_localScale(Vector3(static_cast<float>(tex->get_width()) * mRect.width(),
                                                      static_cast<float>(tex->get_height()) * mRect.height(), 1.0f));
    }
    UIWidget::MakePixelPerfect();
}

void UITexture::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    verts->Add(Vector3(1.0f, 0.0f, 0.0f));
    verts->Add(Vector3(1.0f, -1.0f, 0.0f));
    verts->Add(Vector3(0.0f, -1.0f, 0.0f));
    verts->Add(Vector3(0.0f, 0.0f, 0.0f));
    uvs->Add(Vector2(mRect.xMax(), mRect.yMax()));
    uvs->Add(Vector2(mRect.xMax(), mRect.yMin()));
    uvs->Add(Vector2(mRect.xMin(), mRect.yMin()));
    uvs->Add(Vector2(mRect.xMin(), mRect.yMax()));
    const Color32 c = FillColor(get_premultipliedAlpha());
    for (int i = 0; i < 4; ++i)
        cols->Add(c);
}

bool UITexture::RefillColors(BetterList<Color32>* cols)
{
    FillOneColor(cols, 0, cols->size, FillColor(get_premultipliedAlpha()));
    return true;
}

void UITexture::OnDestroy()
{
    UIWidget::OnDestroy();
    ZundaTools::Destroy(mDynamicMat.Get());
}

void UITexture::Register(brask::ClassBuilder<UITexture>& c)
{
    using Self = UITexture;
    c.Name("", "UITexture")
        .Field("mRect", &Self::mRect, BRASK_FIELD_PRIVATE)
        .Field("mShader", &Self::mShader, BRASK_FIELD_PRIVATE)
        .Field("mTexture", &Self::mTexture, BRASK_FIELD_PRIVATE)
        .Field("mDynamicMat", &Self::mDynamicMat, BRASK_FIELD_PRIVATE)
        .Field("mCreatingMat", &Self::mCreatingMat, BRASK_FIELD_PRIVATE)
        .Field("mPMA", &Self::mPMA, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_uvRect", &Self::get_uvRect)
        .Method("set_uvRect", &Self::set_uvRect)
        .Method("get_shader", &Self::get_shader)
        .Method("set_shader", &Self::set_shader)
        .Method("get_material", &Self::get_material)
        .Method("set_material", &Self::set_material)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("set_mainTexture", &Self::set_mainTexture)
        .Method("MakePixelPerfect", &Self::MakePixelPerfect)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUITextureClasses()
{
    brask::ClassOf<UITexture>();
}
} // namespace zunda
