#pragma once
// BasicStatDisplayBehaviour: one of a card's four basic stats (POW, TEC, PHY, SPD) as a number and
// a gauge: the current value, the plus points added to the stat (blinking), and a guide gauge for
// the value at the card's absolute maximum level. A gauge is full at the stat value 350; the plus
// gauge starts where the main gauge ends. Without a separate plus label the value label swings
// between the plus text and the value at every swing of its alpha tween.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class Character;
class InvenCard;

// A stat's value for a character at a level with a number of upgrades.
using StatCalculator = int32_t (*)(int32_t curLv, Character* charInfo, int32_t upgCnt);

class BasicStatDisplayBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BasicStatDisplayBehaviour, KestoEngine::ZedaDurerurod)
public:
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    static constexpr KestoEngine::Color StatValColor{252.0f / 255.0f, 195.0f / 255.0f, 0.0f, 1.0f};
    static constexpr KestoEngine::Color PlusValColor{188.0f / 255.0f, 254.0f / 255.0f, 0.0f, 1.0f};

    brask::Ref<zunda::UILabel> m_ValLabel;
    brask::Ref<zunda::UILabel> m_PlusValLabel;
    brask::Ref<zunda::UISprite> m_MainGauge;
    brask::Ref<SpriteList> m_GuideGauges;
    brask::Ref<zunda::UISprite> m_PlusGauge;
    float m_MaxGaugeLen;
    bool m_HasMaxGaugeLen;
    bool m_PingPongFlag;
    brask::Ref<brask::String> m_CurValStr;
    brask::Ref<brask::String> m_PlusValStr;

    // incByOutside counts only from 1 on.
    void Display(int32_t curValue, int32_t plusValue, InvenCard* cardInfo, StatCalculator calculator,
                 int32_t incByOutside);
    void SetGaugeValue(zunda::UISprite* gauge, int32_t val, bool isPlusGauge);
    void OnPingPonged(zunda::UITweener* tween);
};
} // namespace game
