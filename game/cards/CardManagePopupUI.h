#pragma once
// CardManagePopupUI: the small action box a card screen opens when the player taps a card of a
// list or a slot: the card's entry, name and four stats, a lock button, an information button, a
// cancel button and one main button whose caption and action the calling screen supplies. It
// slides in from the side (an input cover blocks taps while it slides), takes part in the back-key
// stack, and toggles the card's lock with CS_CardLock, changing the card only when the server
// accepts.
#include <functional>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIButton;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class BasicStatDisplayBehaviour;
class CardListUI;
class CardListUIContent;
class InvenCard;
class SC_CardLock;

class CardManagePopupUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardManagePopupUI, KestoEngine::ZedaDurerurod)
public:
    using Action = std::function<void()>;

    brask::Ref<KestoEngine::GameObject> m_ScreenCoverObj;
    brask::Ref<KestoEngine::GameObject> m_BgObj;
    brask::Ref<KestoEngine::GameObject> m_BoxObj;
    brask::Ref<zunda::UIButton> m_MainBtn;
    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<BasicStatDisplayBehaviour> m_POWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_TECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_PHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_SPDDisplayer;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UILabel> m_MainBtnLabel;
    brask::Ref<zunda::UISprite> m_FavoriteBtnSpr;
    brask::Ref<KestoEngine::GameObject> m_NoticeSpecializePointObj;
    brask::Ref<CardListUI> m_CardListUI;
    KestoEngine::Vector3 m_BgPosAtCoverCardList;
    KestoEngine::Vector3 m_BoxPosAtCoverCardList;
    brask::Ref<zunda::UILabel> m_InformBtnLabel;
    brask::Ref<zunda::UILabel> m_CancelBtnLabel;
    bool m_IsInit;
    KestoEngine::Vector3 m_CardContentOriginPos;
    brask::Ref<InvenCard> m_CardInfo;
    bool m_CoverCardListMode;
    bool m_IsOpened;

    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void Init();
    // Without a card the popup stays closed.
    void Open(InvenCard* card, brask::String* mainBtnStr, Action onClickMainBtnFunc, bool isMainBtnEnable,
              Action onCloseFunc);
    void Close(bool bCallOnCloseFunc, bool bImmediately);
    void ResetPos(bool bCoverCardListMode);
    bool get_IsOpened() const { return m_IsOpened; }
    bool get_CoverCardListMode() const { return m_CoverCardListMode; }
    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }

    void OnClickMainBtn();
    void OnClickCloseBtn();
    void OnClickInformBtn();
    void OnClickFavoriteBtn();
    void AppBackButtonClick();
    void OnRecv_SC_CardLock(SC_CardLock* msg);
    // Hides the cover once the box has slid in; deactivates the popup once it has slid out.
    void OnOpenFinished(zunda::UITweener* tween = nullptr);
    void OnCloseFinished(zunda::UITweener* tween = nullptr);

private:
    void RefreshFavoriteIcon();
    void PrintRemainSpecializePoint();
};
} // namespace game
