#pragma once
// UITexture: the toolkit's texture widget. Until the toolkit's drawing exists it records what is
// put on it: the atlas whose texture it shows, the material it draws with and the name of the
// combining shader; enabling is the behaviour's own switch.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Material;
}

namespace zunda
{
class UIAtlas;

class UITexture : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UITexture, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UIAtlas> m_Atlas;
    brask::Ref<brask::String> m_ShaderName;
    brask::Ref<KestoEngine::Material> mMat;

    UIAtlas* get_atlas() { return m_Atlas.Get(); }
    void set_atlas(UIAtlas* value) { m_Atlas = value; }
    brask::String* get_shaderName() { return m_ShaderName.Get(); }
    void set_shaderName(brask::String* value) { m_ShaderName = value; }
    KestoEngine::Material* get_material() { return mMat.Get(); }
    void set_material(KestoEngine::Material* value) { mMat = value; }
};
} // namespace zunda
