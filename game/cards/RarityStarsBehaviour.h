#pragma once
// RarityStarsBehaviour: the row of star sprites that shows a card's rarity, coloured by its
// evolution step (the prefab "Prefab/RarityStars"). From rarity 5 on, one big star stands for five
// and small stars follow it from slot 1; below that, the small stars from slot 0. An optional
// effect star flashes over one star (the upgrade tab marks the star it just added), and Alpha fades
// every widget of the row at once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class TweenAlpha;
class UISprite;
class UIWidget;
} // namespace zunda

namespace game
{
class RarityStarsBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RarityStarsBehaviour, KestoEngine::ZedaDurerurod)
public:
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    using WidgetList = System::Collections::Generic::List<brask::Ref<zunda::UIWidget>>;

    brask::Ref<SpriteList> m_Stars;
    brask::Ref<zunda::UISprite> m_BigStar;
    brask::Ref<zunda::TweenAlpha> m_StarEff;
    brask::Ref<WidgetList> m_Widgets;

    void SetValue(int32_t value, int32_t evolStep);
    // Flashes the effect star over star idx (4 the big star, above 4 the small star idx - 4).
    void StartEff(int32_t idx);
    void StopEff();
    // Every widget under the row, inactive ones included.
    void ConstructWidgetList();
    float get_Alpha();
    void set_Alpha(float value);
};
} // namespace game
