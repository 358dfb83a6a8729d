#pragma once
// GiftBoxBehaviour: the home page's gift box. With boxes left and the cool-down over it glows and
// counts the boxes left ("3/10"); during the cool-down it counts down ("1:05:09"); with none left
// it offers more. The box data is the shop's (CashPriceManager), filled by SC_UpdateGiftBox.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenAlpha;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
enum class eGiftBoxState : int32_t
{
    NONE = 0,
    WAIT = 1,
    CAN_OPEN = 2,
};

class GiftBoxBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GiftBoxBehaviour, KestoEngine::ZedaDurerurod)
public:
    // The total shown after the boxes left.
    static constexpr int32_t MAX_GIFT_CNT = 10;
    static constexpr const char* kClosedSprite = "giftBox_normal";
    static constexpr const char* kNoneLeftText = "ui_giftbox_title";

    // The box picture, carrying its sprite animation.
    brask::Ref<zunda::UISprite> m_Background;
    brask::Ref<zunda::TweenAlpha> m_Eff;
    brask::Ref<zunda::UILabel> m_InfoLabel;
    eGiftBoxState m_State;

    void Refresh();
    void UpdateState();
    brask::Enumerator UpdateTmRoutine();
    void OnEnable();
    void OnDisable();
    void Stop();
    void OnClickGiftBox();
};
} // namespace game
BRASK_ENUM(game::eGiftBoxState)
