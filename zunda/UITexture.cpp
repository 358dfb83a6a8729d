#include "zunda/UITexture.h"

#include "scripting-api/rendering/Graphics.h" // Material, Shader
#include "zunda/UIAtlas.h"

namespace zunda
{
void UITexture::Register(brask::ClassBuilder<UITexture>& c)
{
    c.Name("", "UITexture")
        .Field("m_Atlas", &UITexture::m_Atlas)
        .Field("m_ShaderName", &UITexture::m_ShaderName)
        .Field("mMat", &UITexture::mMat)
        .Method("get_atlas", &UITexture::get_atlas)
        .Method("set_atlas", &UITexture::set_atlas)
        .Method("get_shaderName", &UITexture::get_shaderName)
        .Method("set_shaderName", &UITexture::set_shaderName)
        .Method("get_material", &UITexture::get_material)
        .Method("set_material", &UITexture::set_material);
}
BRASK_REGISTER_AT_STARTUP(UITexture)
} // namespace zunda
