#pragma once
// ShowEffect: the acquisition reveal of a card or a Vorn stone. A slot flies in over the elemental
// backdrop, the zodiac ring and the middle light (both turning, the other way round, faster every
// frame), opens onto the card panel "Card" or the stone panel "Stone" of m_Reward, whose stars fall
// in one by one; when the last star has landed (RarityStarEnd) the rarity caption stamps in and
// blinks, and the reveal waits for the tap (the button message "OnClickEnd") or closes by itself
// after the caller's end delay. Each step starts the prefab's tweens and names the step the tween's
// end runs; durations and curves are the tweens' own. The reveal only shows, hides and resets the
// parts of its prefab, so one instance serves any number of reveals.
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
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
class InvenCard;
class Item;
class UILocalizeSprite;
class VornStone;

class ShowEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShowEffect, KestoEngine::ZedaDurerurod)
public:
    // Seconds of the short pauses.
    static constexpr float gapF = 0.15f;
    // The ring's largest turn per frame (degrees) and the growth rate of its turn.
    static constexpr float c_deltaLimit = 190.0f;
    static constexpr float c_deltaIncrease = 100.0f;
    // The light's largest turn per frame and its growth rate.
    static constexpr float kLightDeltaLimit = 95.0f;
    static constexpr float kLightDeltaIncrease = 50.0f;
    // The first turn per frame of both, in degrees.
    static constexpr float c_startRotation = 0.01f;

    brask::Ref<KestoEngine::GameObject> m_Elements;
    brask::Ref<KestoEngine::GameObject> m_Zodiacs;
    brask::Ref<KestoEngine::GameObject> m_MidLight;
    brask::Ref<KestoEngine::GameObject> m_SlotParent;
    brask::Ref<KestoEngine::GameObject> m_BackLight;
    brask::Ref<KestoEngine::GameObject> m_Reward;
    brask::Ref<KestoEngine::GameObject> m_StarSpread;
    brask::Ref<KestoEngine::GameObject> m_RarityTextParent;
    brask::Ref<UILocalizeSprite> m_RarityText;
    bool m_CardF;
    brask::Ref<KestoEngine::GameObject> m_Slot;
    int32_t m_Rarity;
    float m_EndDelay;
    brask::Ref<System::Action> m_EndAction;
    brask::Ref<System::Action> m_EndPlayRarityTextInAction;
    brask::Ref<InvenCard> m_InvenCard;
    brask::Ref<VornStone> m_VornStone;
    float dZodiacRotation;
    float dLightRotation;
    bool MidLightRotateStart;
    bool ZodiacRotateStart;
    bool m_RarityStarEnd;

    // A card reveal; endDelay 0 (or none) waits for the player's tap.
    void StartCardAni(InvenCard* card, System::Action* endAction, System::Action* endPlayRarityTextInAction = nullptr,
                      std::optional<float> endDelay = std::nullopt);
    // A stone reveal of the stone item; it always waits for the tap.
    void StartStoneAni(Item* itemInfo, System::Action* endAction);
    void OnClickEnd();
    // Every part back to rest, taps blocked.
    void ResetAni();
    bool get_RarityStarEnd() const { return m_RarityStarEnd; }
    void set_RarityStarEnd(bool value) { m_RarityStarEnd = value; }
    void Update();

    // The chain's steps (tween ends reach them by name).
    void PlayElementIn();
    void PlaySlotIn(zunda::UITweener* tw);
    void PlaySlotScale(zunda::UITweener* tw);
    void PlayBackLightIn();
    void PlayBackLightFlip(zunda::UITweener* tw);
    void ShowReward(zunda::UITweener* tw);
    void PlayZodiacIn(zunda::UITweener* tw);
    void PlayMidLightIn(zunda::UITweener* tw);
    void PlayRotate(zunda::UITweener* tw);
    void PlayMidLightRotate();
    void PlayZodiacRotate();
    // The caption has stamped in.
    void OnRarityTextIn(zunda::UITweener* tw);
    brask::Enumerator PlaySlotOut();
    brask::Enumerator PlayRarityTextIn();
    brask::Enumerator PlayRarityTextFlip();
    brask::Enumerator HideEffect();

    // The caption sprite of a rarity: "newCard_normal" for 1 and 2, "newCard_rare" 3,
    // "newCard_superRare" 4, "newCard_ultraSuperRare" any other.
    static const char* RarityCaptionOf(int32_t rarity);

private:
    void Begin(System::Action* endAction);
    void EnableTaps(bool enabled);
    // The content panel of the reveal in use ("Card" or "Stone" of m_Reward).
    KestoEngine::GameObject* RewardPanel() const;
    // Runs the stored end action once.
    void RunEndAction();
};
} // namespace game
