#pragma once
// MsgBoxRecall: the recall box, root of its own sub-scene "recall" over the lobby. For the
// server's recall offer (RecallManager) it shows the offered character with its evolution forms
// and the time left (START), lets the player pick one of his cards of that character in the
// selection box's card mode (SELECT), previews the card before and after (PREVIEW) with a
// confirmation panel that sends the recall, and shows the result (RESULT); a refusal or a card
// that may not be recalled is told on a page of its own (NOTICE), which closes back to the page
// that raised it. Back from the card list always leads to the offer.
//
// MsgBoxRecallNotice is the recall explanation panel, which the sticker opens.
// InstallRecallBoxCalls lets the game server client's recall reply reach the open box.
#include <cstdint>
#include <map>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenPosition;
class UIGrid;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
class MsgBoxSelectItem;
class RecallCharContent;
class Select;
class Vipstore;

enum class eRecallState : int32_t
{
    START = 0,
    NOTICE = 1,
    SELECT = 2,
    PREVIEW = 3,
    RESULT = 4,
};

class MsgBoxRecallNotice : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxRecallNotice, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};

class MsgBoxRecall : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxRecall, KestoEngine::ZedaDurerurod)
public:
    using SpriteArray = brask::Array<brask::Ref<zunda::UISprite>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;

    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_TitleNoticeLabel;
    brask::Ref<zunda::TweenPosition> m_TwSticker;
    brask::Ref<KestoEngine::GameObject> m_BackBtnObj;
    brask::Ref<KestoEngine::GameObject> m_MsgBoxRecallNoticeObj;
    brask::Ref<KestoEngine::GameObject> m_RecallStartObj;
    brask::Ref<zunda::UILabel> m_RecallStartCharNameLabel;
    brask::Ref<zunda::UISlider> m_RecallStartRemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RecallStartRemainTimeLabel;
    brask::Ref<zunda::UIGrid> m_RecallStartCharImgsGrid;
    brask::Ref<SpriteArray> m_RecallStartCharImgs;
    brask::Ref<KestoEngine::GameObject> m_NoticeObj;
    brask::Ref<zunda::UILabel> m_NoticeLabel;
    brask::Ref<MsgBoxSelectItem> m_MsgBoxSelectItem;
    brask::Ref<KestoEngine::GameObject> m_RecallPreviewObj;
    brask::Ref<RecallCharContent> m_RecallPreviewBefore;
    brask::Ref<RecallCharContent> m_RecallPreviewAfter;
    brask::Ref<KestoEngine::GameObject> m_MsgBoxBuyObj;
    brask::Ref<zunda::UISprite> m_MsgBoxBuyCharImg;
    brask::Ref<KestoEngine::GameObject> m_RecallResultObj;
    brask::Ref<RecallCharContent> m_RecallResultChar;
    brask::Ref<CardList> m_RecallTargetCardList;
    brask::Ref<InvenCard> m_SelectedCard;
    eRecallState CurState;
    eRecallState PrevState;

    void Open();
    void OnClickSelectBtn();
    void OnSelectItem(Vipstore* storeInfo, Select* selectItem);
    void OnClickChangeBtn();
    void OnClickMsgBoxBuyYesBtn();
    void OnClickMsgBoxBuyCloseBtn();
    // The server's answer to the recall: 0 is success.
    void OnRecvRecallUpdate(int32_t errorCode);
    void OnClickNoticeCloseBtn();
    void OnClickBackBtn();
    void OnClickResultConfirmBtn();
    void OnClickCloseBtn();
    void OnClickSticker();
    void OnClickMsgBoxRecallNoticeCloseBtn();
    void FixedUpdate();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();

    void SetState(eRecallState state);
    void UpdateEndTime();

private:
    void RenderStartState();
    void RenderSelectState();
    void RenderPreviewState();
    void Notice(const char* txt_id);
    // The page object of each state, filled on the first opening (C++ side only: page objects
    // are held by the fields above as well).
    KestoEngine::GameObject* PageOf(eRecallState state);
};

// The lobby's recall box while its sub-scene is loaded; null otherwise.
MsgBoxRecall* LobbyRecallBox();
// Where the game starts: the recall reply's calls ("MsgBoxRecall.…") reach the open box.
void InstallRecallBoxCalls();
} // namespace game

BRASK_ENUM(game::eRecallState)
