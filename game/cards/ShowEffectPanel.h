#pragma once
// ShowEffectPanel: what the reveal's two content panels share, the falling rarity stars. The star
// row has one child per possible star, named "0", "1", …; each star has a TweenScale, a child "Bg"
// (the star sprite, with a TweenAlpha) and a child "Eff" (its glow flip-book). One star falls every
// 0.2 s after the one before has landed, with a camera shake from the first star until the last is
// on its way and a starfall sound as each lands (the special one for more than 4 stars); when the
// last has landed the reveal's RarityStarEnd is set and the glows run across the stars in order and
// start over at the first, without end. ShowEffectCard and ShowEffectStone draw the content.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class CCameraShakeLocal;
class ShowEffect;

class ShowEffectPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShowEffectPanel, KestoEngine::ZedaDurerurod)
public:
    // A star falls this long after the one before has landed.
    static constexpr float kStarGap = 0.2f;
    // A glow flip-book below the star row plays again this long after it ends.
    static constexpr float kGlowRestartDelay = 0.5f;

    brask::Ref<CCameraShakeLocal> m_CameraL;
    brask::Ref<ShowEffect> m_Effect;
    float m_WidthPerStar;
    bool m_bStarted;
    // The index of the last star shown; -1 when none.
    int32_t showingStar;

    void Ctor();
    // The star coroutine: one run shows one star.
    brask::Enumerator ShowStar(int32_t rarity);
    void StartStarGlow();

    // Steps reached by name: a star's scale tween has ended, the camera shake has ended.
    void OnNextStar(zunda::UITweener* tw);
    void OnLastStar(zunda::UITweener* tw);
    void OnShakeEnd();

    // The star row of the panel.
    virtual KestoEngine::GameObject* StarRow() { return nullptr; }
    // The star named `index` of the row, or null.
    KestoEngine::GameObject* StarAt(int32_t index);

protected:
    // Once: the star spacing, and every glow below the star row restarting itself after it ends.
    void StartStars(float widthPerStar);
    // Hides every star (giving each "Bg" the sprite when there is one), moves the row so `count`
    // stars are centred and starts the sequence when there is at least one.
    void PrepareStars(int32_t count, brask::String* starSprite);

private:
    void PlayStarfallSound();
    // The number of stars of the running sequence.
    int32_t m_StarCount;
};
} // namespace game
