#pragma once
// SellTap: the card-management screen's sell tab. The player taps up to twelve cards of the shared
// card list; the tab sums the gold and GP they bring, asks for confirmation when valuable cards are
// among them (recall reward cards, managers, cards wearing Vorn stones, cards above value 3) and
// sends CS_SellCard. The reply shows the tab's own sums in the gain display and reloads the list.
// The sell reply reaches the tab through its static Instance (the SellScreen of the replies).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIButton;
class UIButtonMessage;
class UILabel;
} // namespace zunda

namespace game
{
class CardListUI;
class CardListUIContent;
class CardListUIContentCopy;
class GetGoldGpDisplayBehaviour;

class SellTap : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SellTap, KestoEngine::ZedaDurerurod)
public:
    // The request carries twelve card handles.
    static constexpr int32_t kSlotCnt = 12;
    using SlotList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;

    // ---- Scene references
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<KestoEngine::GameObject> m_NoticeBarObj;
    brask::Ref<zunda::UIButton> m_SellBtn;
    brask::Ref<zunda::UIButton> m_ClearBtn;
    brask::Ref<zunda::UILabel> m_ExpectedGoldLabel;
    brask::Ref<zunda::UILabel> m_ExpectedGpLabel;
    brask::Ref<SlotList> m_ContentList;
    brask::Ref<GetGoldGpDisplayBehaviour> m_GetGoldGpDisplay;
    brask::Ref<KestoEngine::GameObject> m_DefaultGoldDisplayObj;
    brask::Ref<zunda::UIButtonMessage> m_ScreenCoverBtnMsg;
    brask::Ref<zunda::UILabel> m_NoticeBarLabel;
    brask::Ref<zunda::UILabel> m_SellBtnLabel;
    brask::Ref<zunda::UILabel> m_ClearBtnLabel;

    // ---- State
    int32_t m_CurIdx;
    int32_t m_ExpectedGold;
    int32_t m_ExpectedGp;

    static SellTap* get_Instance();
    // Forgets the instance (tests start as a fresh process would).
    static void ResetInstanceForTests();

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    int32_t get_CurIdx() const { return m_CurIdx; }
    int32_t get_ExpectedGold() const { return m_ExpectedGold; }
    void set_ExpectedGold(int32_t value);
    int32_t get_ExpectedGp() const { return m_ExpectedGp; }
    void set_ExpectedGp(int32_t value);

    void OnClickListContent(CardListUIContent* listContent);
    void PutIn(CardListUIContent* listContent);
    // Takes out the card of slot idx and closes the slots up.
    void Remove(int32_t idx);
    void Clear(bool isInit);
    void SetNoticeBarMode(bool flag, bool isInit);
    void OnClickClearBtn() { Clear(false); }
    void OnClickMatContent(KestoEngine::GameObject* matContentObj);
    void OnRefreshFavorite();

    void OnClickSellBtn();
    // The confirmation text for the marks set by the selection; null when none is set.
    static const char* SellWarningText(bool recall, bool player, bool manager, bool item);
    void ConfirmSell();
    void OnRecvSell();
    void StartGetGoldGpDisplay(int32_t gold, int32_t gp);
    void OnClickGetGoldGpDisplay();
    void ScreenCoverOff();

private:
    CardListUIContentCopy* Slot(int32_t idx);
};
} // namespace game
