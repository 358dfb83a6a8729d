#pragma once
// ShowEffectStone: the reveal's Vorn stone panel. Shows the stone, its rune word tinted in its
// element's colour, the element icon and rarity text (when the panel has them) and lets the item's
// stars fall (ShowEffectPanel). Given no stone it hides itself.
#include "game/cards/ShowEffectPanel.h"
#include "scripting-api/math/Shapes.h" // Color

namespace zunda
{
class UISprite;
}

namespace game
{
class VornStone;
enum class eChElement : int32_t;

class ShowEffectStone : public ShowEffectPanel
{
    BRASK_CLASS(ShowEffectStone, ShowEffectPanel)
public:
    static constexpr float kWidthPerStar = 20.25f;

    brask::Ref<zunda::UISprite> m_StoneSpr;
    brask::Ref<zunda::UISprite> m_RuneSpr;
    brask::Ref<KestoEngine::GameObject> m_RarityStars;
    // Optional: children "ElementIcon" (UISprite) and "RarityLabel" (UILabel).
    brask::Ref<KestoEngine::GameObject> m_RarityElementObj;
    brask::Ref<VornStone> m_StoneInfo;

    void Ctor();
    void Start();
    VornStone* get_StoneInfo() { return m_StoneInfo.Get(); }
    // Shows the panel and draws the stone; none hides the panel.
    void set_StoneInfo(VornStone* value);
    void SetRarityStar(int32_t rarity);
    KestoEngine::GameObject* StarRow() override { return m_RarityStars.Get(); }

    // The rune colour of an element: fire red, electric sky blue, wind lime, light amber, darkness
    // violet; any other element white.
    static KestoEngine::Color GetRuneColor(eChElement element);
    // Empties the shared colour table (it fills again on the next look-up).
    static void ResetRuneColorsForTests();

private:
    void Render();
};
} // namespace game
