#pragma once
// RarityStarsHelper: the component a card thumbnail carries for its rarity stars. On start it makes
// the star row (the prefab "Prefab/RarityStars", or "Prefab/RarityStarsForRenderTexture" on the
// render-texture layer 11) over the thumbnail's background, sized to it, and hands it the rarity
// and evolution step; values set before that wait for the row.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class RarityStarsBehaviour;

class RarityStarsHelper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RarityStarsHelper, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_PrefabPath = "Prefab/RarityStars";
    static constexpr const char* c_RenderTexturePrefabPath = "Prefab/RarityStarsForRenderTexture";
    // The layer of objects drawn into a render texture.
    static constexpr int32_t c_RenderTextureLayer = 11;

    brask::Ref<RarityStarsBehaviour> m_Stars;
    int32_t m_Value;
    int32_t m_EvolStep;
    brask::Ref<KestoEngine::GameObject> m_BackGroundObj;

    void SetValue(int32_t value, int32_t evolStep);
    void Start();
    // The row it made; null until Start.
    RarityStarsBehaviour* get_Stars() { return m_Stars.Get(); }
    KestoEngine::GameObject* get_BackGroundObj() { return m_BackGroundObj.Get(); }
    void set_BackGroundObj(KestoEngine::GameObject* value) { m_BackGroundObj = value; }
};
} // namespace game
