#pragma once
// The two draw buttons of a gacha tab. RareGacha1Layout: the one-draw button, showing how the next
// draw is paid (crystals, friend points, a ticket or mileage) or that it is free, with the bar
// counting down to the next free draw. RareGacha10Layout: the ten-draw button and its price.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class TweenAlpha;
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class TweenAlphaGroup;

class RareGacha1Layout : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RareGacha1Layout, KestoEngine::ZedaDurerurod)
public:
    static constexpr KestoEngine::Color CashColor{112 / 255.0f, 165 / 255.0f, 254 / 255.0f, 1.0f};
    static constexpr KestoEngine::Color TicketColor{245 / 255.0f, 65 / 255.0f, 29 / 255.0f, 1.0f};
    static constexpr KestoEngine::Color FriendColor{203 / 255.0f, 254 / 255.0f, 0.0f, 1.0f};
    static constexpr KestoEngine::Color MileageColor{253 / 255.0f, 239 / 255.0f, 1 / 255.0f, 1.0f};

    int32_t m_TabType; // GachaSceneTab::eTabType
    int32_t m_TabColor;
    brask::Ref<KestoEngine::GameObject> m_MileageIconObj;
    brask::Ref<KestoEngine::GameObject> m_CashIconObj;
    brask::Ref<KestoEngine::GameObject> m_FriendIconObj;
    brask::Ref<KestoEngine::GameObject> m_TicketIconObj;
    brask::Ref<KestoEngine::GameObject> m_MileageTitleObj;
    brask::Ref<KestoEngine::GameObject> m_NormalTitleObj;
    brask::Ref<KestoEngine::GameObject> m_TicketTitleObj;
    brask::Ref<zunda::UISlider> m_FreeProgressBar;
    brask::Ref<zunda::TweenAlpha> m_FreeProgressBarTw;
    brask::Ref<zunda::UILabel> m_FreeProgressBarLabel;
    brask::Ref<KestoEngine::GameObject> m_FreeIconObj;
    brask::Ref<TweenAlphaGroup> m_FreeIconTw;
    brask::Ref<zunda::UILabel> m_FreeIconLabel;
    brask::Ref<zunda::UILabel> m_ValueLabel;

    void OnEnable();
    void FixedUpdate();
    // True when the free state is on screen.
    bool UpdateFreeGachaTime(bool bForced);
    void MileageOnOff(bool flag);
    void NormalCashOnOff(bool flag);
    void FriendOnOff(bool flag);
    void TicketOnOff(bool flag);

private:
    bool IsFriendTab() const { return m_TabType == 1; }
};

class RareGacha10Layout : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RareGacha10Layout, KestoEngine::ZedaDurerurod)
public:
    static constexpr KestoEngine::Color CashColor{112 / 255.0f, 165 / 255.0f, 254 / 255.0f, 1.0f};
    static constexpr KestoEngine::Color FriendColor{203 / 255.0f, 254 / 255.0f, 0.0f, 1.0f};
    static constexpr int32_t c_CashPrice = 300;
    static constexpr int32_t c_FriendPrice = 2000;

    int32_t m_TabType;
    brask::Ref<KestoEngine::GameObject> m_CashIconObj;
    brask::Ref<KestoEngine::GameObject> m_FriendIconObj;
    brask::Ref<KestoEngine::GameObject> m_NormalTitleObj;
    brask::Ref<KestoEngine::GameObject> m_FriendTitleObj;
    brask::Ref<zunda::UILabel> m_ValueLabel;

    void OnEnable();
    void FriendOnOff(bool flag);
    void NormalCashOnOff(bool flag);
};
} // namespace game
