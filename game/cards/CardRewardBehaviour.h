#pragma once
// CardRewardBehaviour: the card renderer of reward lists (the "CARD" child of a reward row). Draws
// the card's thumbnail with its rarity stars, its level in its element's number font on a badge of
// its element's colour, its name and plus count; a new marker; and for a stack of cards the count
// ("*5") instead of the level. The element fonts and colours are one pair of tables shared by every
// reward view, filled once.
#include <cstdint>

#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIFont;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
enum class eChElement : int32_t;

class CardRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(CardRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    using FontTable = System::Collections::Generic::Dictionary<int32_t, brask::Ref<zunda::UIFont>>;
    using ColorTable = System::Collections::Generic::Dictionary<int32_t, KestoEngine::Color>;

    brask::Ref<zunda::UISprite> m_CharImg;
    brask::Ref<zunda::UISprite> m_LevelSpr;
    brask::Ref<zunda::UILabel> m_LevelValLabel;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<KestoEngine::GameObject> m_IsNewObj;
    brask::Ref<zunda::UILabel> m_PlusCntLabel;
    brask::Ref<zunda::UILabel> m_CardCntLabel;
    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsNew;
    uint16_t m_CardCnt;

    // Fills the shared tables once (fire, electric, wind, light and darkness).
    static void Init();
    static FontTable* get_ElementFontDic();
    static ColorTable* get_ElementColorDic();
    // Empties the shared tables.
    static void ResetElementTablesForTests();

    void Awake() { Init(); }
    void SetData(InvenCard* card) override;
    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(InvenCard* value);
    bool get_IsNew() const { return m_IsNew; }
    void set_IsNew(bool value);
    uint16_t get_CardCnt() const { return m_CardCnt; }
    void set_CardCnt(uint16_t value);

private:
    void PrintPlusCnt(int32_t count);
};
} // namespace game
