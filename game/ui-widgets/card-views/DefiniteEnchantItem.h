#pragma once
// DefiniteEnchantItem: one row of the guaranteed-enchant list: the material character's thumbnail,
// how many are needed and the level reached, with an optional colour accent.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Justenc;

class DefiniteEnchantItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DefiniteEnchantItem, KestoEngine::ZedaDurerurod)
public:
    using Colors = brask::Array<KestoEngine::Color>;

    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<zunda::UILabel> m_CntLabel;
    brask::Ref<zunda::UILabel> m_EvolveCnt;

    void Ctor();
    // Shows the enchant's row, or hides the row without one. An accent of 1 or 2 colours the
    // level with its outline; other values leave the level's colours as they are.
    void SetData(Justenc* enc, int32_t colorInd);
    // The thumbnail of a level-1 card of the character, with its rarity stars.
    static void ShowMaterialThumbnail(zunda::UISprite* sprite, int32_t characterId);

private:
    brask::Ref<Colors> m_EvolColor;
    KestoEngine::Color m_EvolColor_o;
};
} // namespace game
