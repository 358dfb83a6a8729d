#pragma once
// EvolutionPopupBehaviour: the card evolution popup of the card detail. It shows the card before
// and after evolution side by side (full-size card, four stats, skill slots), the material cards
// the evolution takes with the ones the player lacks greyed, the gold cost, and a confirm button
// whose caption says why it is disabled. Confirmed, it sends the evolution request; the reply plays
// the evolution performance, then the evolved card's reveal, then the popup closes, reopens the
// card detail on the evolved card and returns the screen underneath to where it was.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class BasicStatDisplayBehaviour;
class CardListUIContentCopy;
class EvolutionEffect;
class FullSizeCard;
class InvenCard;
class ShowEffect;
class SpecializeSlotBehaviour;

class EvolutionPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EvolutionPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    using SlotList = System::Collections::Generic::List<brask::Ref<SpecializeSlotBehaviour>>;
    using MatSlotList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using BoolList = System::Collections::Generic::List<bool>;
    // The request has room for this many material handles.
    static constexpr int32_t kMaxMaterials = 40;

    brask::Ref<zunda::UILabel> m_CharLabel;
    brask::Ref<FullSizeCard> m_BeforeFullSizeCard;
    brask::Ref<BasicStatDisplayBehaviour> m_BeforePOWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_BeforeTECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_BeforePHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_BeforeSPDDisplayer;
    brask::Ref<SlotList> m_BeforeSkillSlots;
    brask::Ref<zunda::UISprite> m_BeforeFakeSpr;
    brask::Ref<FullSizeCard> m_AfterFullSizeCard;
    brask::Ref<BasicStatDisplayBehaviour> m_AfterPOWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_AfterTECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_AfterPHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_AfterSPDDisplayer;
    brask::Ref<SlotList> m_AfterSkillSlots;
    brask::Ref<zunda::UISprite> m_AfterFakeSpr;
    brask::Ref<MatSlotList> m_MatSlots;
    brask::Ref<zunda::UILabel> m_GoldLabel;
    brask::Ref<zunda::UIButton> m_ConfirmBtn;
    brask::Ref<EvolutionEffect> m_Evolution;
    brask::Ref<KestoEngine::GameObject> m_ScreenCoverObj;
    brask::Ref<ShowEffect> m_ShowEffect;

    // The enabled popup, or null.
    static EvolutionPopupBehaviour* get_Instance() { return s_Instance.Get(); }

    // Fills and shows the popup; false (hidden) for a card without an evolution.
    bool Open(InvenCard* card, CardList* matCards, BoolList* hasMatCard, bool bShortageGold);
    // The evolution reply (the reply handler calls it only while Instance is set).
    void OnRecvEvolution(int64_t replacedCardHandle, bool isNewCard);
    void OnAppBackButtonClick();
    // Sends the evolution request of the before card with MaterialHandles of the chosen cards.
    void OnClickConfirmBtn();
    // The handles of the non-null cards, in order; beyond the request's 40 only the first 40 (the
    // rest is logged).
    static std::vector<int64_t> MaterialHandles(CardList* matCards);
    void OnClickCancelBtn();
    void OnEnable();
    void OnDisable();
    // The performance's end (with the reveal or without), and the popup's close after it.
    void OnFinishedEvolution(bool bDoNextPerform);
    void OnFinishPerform();
    void OnEffectFinished() { OnFinishedEvolution(true); }

    InvenCard* get_BeforeCard() { return m_BeforeCard.Get(); }
    InvenCard* get_AfterCard() { return m_AfterCard.Get(); }

private:
    void RenderCard(InvenCard* card, FullSizeCard* fullSizeCard, BasicStatDisplayBehaviour* powDisplay,
                    BasicStatDisplayBehaviour* tecDisplay, BasicStatDisplayBehaviour* phyDisplay,
                    BasicStatDisplayBehaviour* spdDisplay, SlotList* skSlots, InvenCard* nextOf);
    void StartEvolutionEffect();

    brask::Ref<InvenCard> m_BeforeCard;
    brask::Ref<InvenCard> m_AfterCard;
    brask::Ref<CardList> m_MatCards;
    // The kept reply: the evolved card's handle and whether it is new.
    bool m_HasRecvMsg;
    int64_t m_RecvReplacedHandle;
    bool m_RecvIsNewCard;
    static inline brask::StaticRef<EvolutionPopupBehaviour> s_Instance;
};
} // namespace game
