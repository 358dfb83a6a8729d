#pragma once
// One offer of the match shop: match tickets for gold or cash, with the match's name and ace, the
// price, and a cool time after which it can be bought again. A full ticket stock (more than 99
// after buying) disables it. Its buy button never sends by itself: too little gold leads to the
// gold shop, too little cash to a notice, otherwise the purchase confirmation owns the request.
#include <cstdint>
#include <optional>

#include "game/messages/Records.gen.h" // BasicMatchMakret
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class Character;

class MatchShopListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchShopListItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t MAX_REMAIN_COUNT = 99;

    brask::Ref<zunda::UILabel> m_LabelCount;
    brask::Ref<zunda::UILabel> m_LabelCost;
    brask::Ref<KestoEngine::GameObject> m_Gold;
    brask::Ref<KestoEngine::GameObject> m_Crystal;
    brask::Ref<zunda::UISprite> m_Frame;
    brask::Ref<KestoEngine::GameObject> m_CardInfoObj;
    brask::Ref<KestoEngine::GameObject> m_RarityStarObj;
    brask::Ref<zunda::UITexture> m_CardImgTexture;
    brask::Ref<zunda::UILabel> m_MatchName;
    brask::Ref<zunda::UISprite> m_SprCardBg;
    brask::Ref<KestoEngine::GameObject> m_BuyBtn;
    brask::Ref<KestoEngine::GameObject> m_DisBuyBtn;
    brask::Ref<zunda::UILabel> m_DisNotice;
    brask::Ref<KestoEngine::GameObject> m_Cover;
    brask::Ref<KestoEngine::GameObject> m_RemainTime;
    brask::Ref<zunda::UILabel> m_RemainTimeSec;

    BasicMatchMakret m_Info{};
    brask::Ref<Character> m_Character;
    bool m_HasResetTime = false;
    System::DateTime m_ResetTime;
    // The cool time runs (counted down each frame by Update until it reaches 0).
    bool m_CoolTimeRunning = false;

    // -0.5 x the star grid's cell width, taken on first use.
    static float& WidthPerStar();

    void SetData(BasicMatchMakret data);
    void OnClickBuyBtn();
    void OnClickMatchShop();
    void MatchShopLongPress() { OnClickMatchShop(); }
    void SetCard(Character* character);
    void SetRarityStar(int32_t cnt, int32_t evolStep);
    // The cool time's frame: the seconds left shown, or at 0 the offer made buyable again.
    void UpdateCoolTime();
    void Update();
    static void ResetForTests() { WidthPerStar() = 0.0f; }
    bool IsFull() const { return m_Info.count + m_Info.remain_count > MAX_REMAIN_COUNT; }
};
} // namespace game
