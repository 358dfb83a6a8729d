#include "zunda/UITexture.h"

#include "zunda/UIAtlas.h"

namespace zunda
{
void UITexture::Register(brask::ClassBuilder<UITexture>& c)
{
    c.Name("", "UITexture")
        .Field("m_Atlas", &UITexture::m_Atlas)
        .Field("m_ShaderName", &UITexture::m_ShaderName)
        .Method("get_atlas", &UITexture::get_atlas)
        .Method("set_atlas", &UITexture::set_atlas)
        .Method("get_shaderName", &UITexture::get_shaderName)
        .Method("set_shaderName", &UITexture::set_shaderName);
}
BRASK_REGISTER_AT_STARTUP(UITexture)
} // namespace zunda
