#pragma once
// EnchantTap: the card-management screen's enchant tab. The player picks a base card from the shared
// card list, then up to eight materials; the tab decides which list cards may be materials, sums what
// they bring (cost, experience, limit breaks, clovers, plus-bonus chance, the disassemble material,
// a recall reward card) and previews it on the base card. The server decides the outcome.
//
// Steps: no base card, base chosen, materials chosen, request answered. The tab is reached by the
// enchant reply through its static Instance (the EnchantScreen of the replies).
#include <cstdint>

#include "game/cards/PlusBonusResultEffectBehaviour.h" // PlusBonusResultInfo
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h" // List
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class TweenAlpha;
class UIButton;
class UIButtonMessage;
class UILabel;
} // namespace zunda

namespace game
{
class CardDisassemblePopupBehaviour;
class CardLvUpEffect;
class EnchantBasePerfomBehaviour;
class CardListUI;
class CardListUIContent;
class CardListUIContentCopy;
class CardManagePopupUI;
class CardStatCtrls;
class InvenCard;
class SC_Enchant;
class ShowEffect;
class TweenAlphaGroup;

enum class eSortCategory : int32_t;

enum class eEnchantStep : int32_t
{
    NOT_SELECT = 0,
    BASE_SELECT = 1,
    MAT_SELECT = 2,
    SELECT_COMPLETE = 3,
};

class EnchantTap : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EnchantTap, KestoEngine::ZedaDurerurod)
public:
    // The request carries eight material handles.
    static constexpr int32_t kMatSlotCnt = 8;

    using SlotList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;

    // ---- Scene references
    brask::Ref<CardManagePopupUI> m_CardManagePopupUI;
    brask::Ref<CardDisassemblePopupBehaviour> m_CardDisassemblePopup;
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<zunda::UILabel> m_ExpectedGoldLabel;
    brask::Ref<zunda::UILabel> m_ExpectedExpLabel;
    brask::Ref<CardListUIContentCopy> m_BaseContent;
    brask::Ref<zunda::TweenAlpha> m_BaseLimitBreakTween;
    brask::Ref<zunda::TweenAlpha> m_BaseLimitBreakTween2;
    // The material slots in display order (at most kMatSlotCnt).
    brask::Ref<SlotList> m_MatContentList;
    brask::Ref<KestoEngine::GameObject> m_BaseNoticeBarObj;
    brask::Ref<CardStatCtrls> m_BaseStatCtrls;
    brask::Ref<KestoEngine::GameObject> m_MatNoticeBarObj;
    brask::Ref<KestoEngine::GameObject> m_MatActiveCtrlsObj;
    brask::Ref<zunda::UIButton> m_EnchantBtn;
    brask::Ref<EnchantBasePerfomBehaviour> m_BaseEnchantEffects;
    brask::Ref<CardLvUpEffect> m_CardLvUpEffect;
    brask::Ref<zunda::TweenAlpha> m_TwBaseClover;
    brask::Ref<zunda::UILabel> m_BaseCloverLabel;
    brask::Ref<TweenAlphaGroup> m_ExpectedPlusBonusEffTw;
    brask::Ref<PlusBonusResultEffectBehaviour> m_PlusBonusResultEffect;
    // A full-screen cover blocking input while the result shows; calls a method of this tab by name.
    brask::Ref<zunda::UIButtonMessage> m_ScreenCoverBtnMsg;
    brask::Ref<zunda::UILabel> m_BaseNoticeLabel;
    brask::Ref<zunda::UILabel> m_MatNoticeLabel;
    brask::Ref<zunda::UILabel> m_EnchantBtnLabel;
    brask::Ref<ShowEffect> m_ShowEffect;

    static constexpr KestoEngine::Color m_EnoughGoldFontColor{254.0f / 255.0f, 198.0f / 255.0f, 71.0f / 255.0f, 1.0f};
    static constexpr KestoEngine::Color m_ShortageGoldFontColor{254.0f / 255.0f, 90.0f / 255.0f, 0.0f, 1.0f};

    // ---- State
    int32_t m_CurIdx;
    int32_t m_ExpectedGold;
    int32_t m_ExpectedExp;
    int32_t m_ExpectedLimitBreakCnt;
    int32_t m_ExpectedCloverCnt;
    int32_t m_ExpectedPlusBonusRate;
    int32_t m_DisassembleMediumCnt;
    brask::Ref<InvenCard> m_RecallRewardCard;
    eEnchantStep m_CurStep;
    PlusBonusResultInfo m_PlusBonusResultInfo;
    // A copy of the base card taken when the request is sent (the recall reward card applied).
    brask::Ref<InvenCard> m_PerformCard;
    int32_t m_RecallRewardCardEvolStep;

    static EnchantTap* get_Instance();
    // Forgets the instance (tests start as a fresh process would).
    static void ResetInstanceForTests();

    void Ctor();

    // ---- Lifecycle
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // ---- Steps
    eEnchantStep get_CurStep() const { return m_CurStep; }
    int32_t get_CurIdx() const { return m_CurIdx; }
    void SetStep(eEnchantStep step, bool isInit = false);
    // Empties the material slots (and the base slot with isIncludeBase) and every expectation.
    void Clear(bool isInit, bool isIncludeBase);
    void PrintBase(InvenCard* card, bool isIncludeClover);

    // ---- Choosing cards
    void OnClickListContentForSelectBase(CardListUIContent* listContent);
    void OnSelectListContentAsBase(CardListUIContent* listContent);
    void OnClickBaseContent(KestoEngine::GameObject* baseContentObj);
    void OnClickListContentForSelectMat(CardListUIContent* listContent);
    void PutInMat(CardListUIContent* listContent);
    // Takes out the material of slot idx and closes the slots up.
    void RemoveMat(int32_t idx);
    void OnClickMatContent(KestoEngine::GameObject* matContentObj);
    void OnListUISorted(eSortCategory category);
    void OnRefreshFavorite();

    // ---- Request and reply
    void OnClickEnchantBtn();
    void ConfirmEnchant();
    void OnRecvEnchant(SC_Enchant* msg);
    // ---- The result of an ordinary reply
    // Fills the base card's experience level by level from the copy taken at the request to the
    // updated card, on the clock (0.75 s a level, the part of it left for a partial level), with
    // the level-up effect at each new level; a tap on the cover skips to the end.
    brask::Enumerator EnchantResultRoutine();
    // The base effects' end: the result sequence starts.
    void StartResultRoutine();
    // The first material's arrival: the base effects play, ping-ponging once per material.
    void PlayBaseEffects();
    void OnClickScreenCover();
    // The plus-bonus result popup's cover only blocks input.
    void OnClickPlusBonusResult() {}
    void StartPlusBonusResultEffect();
    // The level-up effect over the base slot for the level; its end redraws the base clover.
    void StartLvUpEffect(int32_t lv);
    // The level-up effect's end action.
    void RedrawBaseClover() { PrintBaseClover(nullptr); }
    void SetScreenCoverClickFunc(const char* funcName);
    void ScreenCoverOff();

    // ---- Material rules
    // True when the list card may not be taken as a material now.
    bool CheckFuncOnBaseSelect(InvenCard* contentCard);
    static bool IsDisassemblableCondition(InvenCard* baseCard, InvenCard* matCard);
    static bool IsRecallRewardableCondition(InvenCard* baseCard, InvenCard* matCard);
    // The limit breaks one material brings to the base card.
    static int32_t GetExpectedLimitBreakCnt(InvenCard* baseCard, InvenCard* matCard);
    // Whether the material earns the same-element experience bonus; with bPrint the slot shows it.
    bool CheckSameElementBonus(CardListUIContentCopy* content, bool bPrint);
    // The material's plus-bonus rate in percent; with bPrint the slot shows it.
    int32_t CalcPlusBonusRate(CardListUIContentCopy* content, bool bPrint);

    // ---- Preview
    InvenCard* get_BaseCard();
    // A dummy copy of the base card with the chosen recall reward card's effect; none without a base.
    InvenCard* GetBaseCardAffectedRecallReward();
    // Prints the stat increases; returns the limit breaks that will really be added.
    int32_t PrintBaseLvAfterEnchantLabel(InvenCard* baseCardForCalc);

    int32_t get_ExpectedGold() const { return m_ExpectedGold; }
    void set_ExpectedGold(int32_t value);
    int32_t get_ExpectedExp() const { return m_ExpectedExp; }
    void set_ExpectedExp(int32_t value);
    int32_t get_ExpectedLimitBreakCnt() const { return m_ExpectedLimitBreakCnt; }
    void set_ExpectedLimitBreakCnt(int32_t value);
    int32_t get_ExpectedCloverCnt() const { return m_ExpectedCloverCnt; }
    void set_ExpectedCloverCnt(int32_t value);
    int32_t get_ExpectedPlusBonusRate() const { return m_ExpectedPlusBonusRate; }
    void set_ExpectedPlusBonusRate(int32_t value);
    int32_t get_DisassembleMediumCnt() const { return m_DisassembleMediumCnt; }
    void set_DisassembleMediumCnt(int32_t value);
    InvenCard* get_RecallRewardCard() { return m_RecallRewardCard.Get(); }
    void set_RecallRewardCard(InvenCard* value);
    int32_t get_RecallRewardCardEvolStep() const { return m_RecallRewardCardEvolStep; }

    void RefreshEnchantBtnLabel();
    void PrintBaseExpectedExpInfo();
    void PrintBaseExpectedLimitBreakInfo();
    void PrintBaseClover(InvenCard* card);
    void PrintBaseExpectedPlusBonusRateInfo();
    void PrintBaseAffectedRecallReward();

private:
    int32_t SlotCnt();
    CardListUIContentCopy* Slot(int32_t idx);
    // The list's marks: deployed cards, favourites, numbered cards and refused materials greyed.
    void RefreshListMarks();
    // The end of the result: the updated base printed, BASE_SELECT, the cover off, the plus bonus.
    void FinishResult();
};
} // namespace game
