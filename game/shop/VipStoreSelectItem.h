#pragma once
// VipStoreSelectItem: one cell of the selection box. It draws one selectable good: a character's
// thumbnail with its rarity stars and name, or a Vorn stone with the item's name. A record that
// stands for one of the player's own cards (a handle) marks the card when it stands in a
// formation or carries stones, and the cell then dims.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Select;
class VornStoneBehaviour;

class VipStoreSelectItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VipStoreSelectItem, KestoEngine::ZedaDurerurod)
public:
    // The alpha of a used cell's thumbnail and stars.
    static constexpr float kUsedAlpha = 0.3f;

    brask::Ref<zunda::UISprite> m_CharImg;
    brask::Ref<VornStoneBehaviour> m_Stone;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<KestoEngine::GameObject> m_DeployLabelObj;
    brask::Ref<KestoEngine::GameObject> m_HasStoneLabelObj;
    bool m_IsUsed;
    brask::Ref<Select> Data;

    // Shows a record; null empties the cell.
    void SetData(Select* data);
    Select* get_Data() { return Data.Get(); }
    void set_Data(Select* value) { Data = value; }
    bool get_IsUsed() const { return m_IsUsed; }
    // A change dims the cell to kUsedAlpha (used) or lights it again.
    void set_IsUsed(bool value);
    float get_ImgAlpha();
    void set_ImgAlpha(float value);

private:
    void ShowCharacter(Select* data);
};
} // namespace game
