/*
 * Shows one card at a time in a box that is filled and slid in by Open and slid out by Close,
 * which plays the same tweens backwards. The calling screen's two actions are kept outside the
 * object in a table keyed by the popup: Open writes them, Close and the main button read them, and
 * OnDestroy removes them. The card stays in m_CardInfo after closing, so the information button
 * can hand it on. A lock request is answered later through OnRecv_SC_CardLock, which redraws the
 * icon and the list row.
 */
#include "game/cards/CardManagePopupUI.h"

#include <map>
#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/CardStatCtrls.h" // DisplayCardStats
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CardGrowthReplies.h" // BuildCardLock, ApplyCardLock
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

struct Actions
{
    // Run by the main button after the popup has begun to close; onClose is not run in that case.
    CardManagePopupUI::Action onClickMainBtn;
    CardManagePopupUI::Action onClose;
};
// The calling screen's actions, per popup (a field holds only collected values).
std::map<const CardManagePopupUI*, Actions>& ActionTable()
{
    // Allocated once and never freed, so the table is still valid for a popup destroyed during
    // program shutdown, whatever the order of static destruction.
    static auto* table = new std::map<const CardManagePopupUI*, Actions>();
    return *table;
}

void PlayOnce(const char* sound)
{
    if (CSoundManager* sounds = CSoundManager::get_Instance(); brask::IsAlive(sounds))
        sounds->PlaySound(S(sound), true);
}

// Null for a missing object as well as for an object without the tween, so callers treat each
// animation as optional with a single test.
template <class Tween> Tween* TweenOn(GameObject* obj)
{
    return brask::IsAlive(obj) ? obj->GetComponent<Tween>() : nullptr;
}

// Does not test for null; both callers make sure of the card first.
bool IsManagerInven(InvenCard* card)
{
    return card->get_IsManager();
}
} // namespace

// Init calls this too, so the captions are in place at the first Open. Running it again only
// writes the same texts.
void CardManagePopupUI::Start()
{
    if (m_InformBtnLabel != nullptr)
        m_InformBtnLabel->set_text(TableHolders::GetText(S("ui_ch_button_info")));
    if (m_CancelBtnLabel != nullptr)
        m_CancelBtnLabel->set_text(TableHolders::GetText(S("ui_ch_button_cancel")));
}

void CardManagePopupUI::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    Start();
    // Read once, before Open first moves the card. Read again after a manager card was shown, it
    // would take the centred x of 0 for the original position.
    if (m_CardContent != nullptr)
        m_CardContentOriginPos = brask::Ref<Transform>(m_CardContent->get_transform())->get_localPosition();
}

void CardManagePopupUI::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void CardManagePopupUI::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
    // A hidden popup no longer waits for the lock reply.
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK));
}

void CardManagePopupUI::OnDestroy()
{
    // The key is the object's address. Without this, a later popup created at the same address
    // would find the old actions.
    ActionTable().erase(this);
}

void CardManagePopupUI::ResetPos(bool bCoverCardListMode)
{
    if (m_BgObj != nullptr)
        brask::Ref<Transform>(m_BgObj->get_transform())
            ->set_localPosition(bCoverCardListMode ? m_BgPosAtCoverCardList : Vector3{0.0f, 0.0f, 0.0f});
    if (m_BoxObj != nullptr)
    {
        const Vector3 pos = bCoverCardListMode ? m_BoxPosAtCoverCardList : Vector3{0.0f, 0.0f, 0.0f};
        brask::Ref<Transform>(m_BoxObj->get_transform())->set_localPosition(pos);
        // The slide's end point has to follow the box. Otherwise the next Open would slide it back
        // to the position of the previous mode.
        if (zunda::TweenPosition* slide = TweenOn<zunda::TweenPosition>(m_BoxObj.Get()))
            slide->to = pos;
    }
    m_CoverCardListMode = bCoverCardListMode;
}

void CardManagePopupUI::Open(InvenCard* card, brask::String* mainBtnStr, Action onClickMainBtnFunc,
                             bool isMainBtnEnable, Action onCloseFunc)
{
    // Runs even when no card is given, so captions and the original card position are set up by
    // the first call in any case.
    Init();
    if (card == nullptr)
        return;
    m_IsOpened = true;
    // Blocks taps during the slide; OnOpenFinished takes the cover away.
    SetActive(m_ScreenCoverObj.Get(), true);
    if (zunda::TweenAlpha* fade = TweenOn<zunda::TweenAlpha>(m_BgObj.Get()))
    {
        // Puts the background at its starting alpha at once, so the value left by the last use is
        // not seen before the fade begins.
        fade->set_alpha(fade->from);
        fade->Play(true);
        fade->Reset();
    }
    if (zunda::TweenPosition* slide = TweenOn<zunda::TweenPosition>(m_BoxObj.Get()))
    {
        // Opening and closing share this tween, so each sets its own end handler before playing. A
        // handler left from a close would hide the popup as soon as it had opened.
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnOpenFinished");
        // Makes the slide purely horizontal at the height ResetPos chose. With to at (0, -40) and
        // from at (600, 0), the box starts at (600, -40) and moves only in x.
        slide->from.y = slide->to.y;
        brask::Ref<Transform>(m_BoxObj->get_transform())->set_localPosition(slide->from);
        slide->Play(true);
        slide->Reset();
    }
    PlayOnce("snd_info_open");

    // Set before the refresh calls below, since the favourite icon and the point notice both read
    // m_CardInfo.
    m_CardInfo = card;
    if (m_CardContent != nullptr)
    {
        m_CardContent->set_CardInfo(card);
        m_CardContent->PrintCategory(eSortCategory::LV);
    }
    const bool isPlayer = !IsManagerInven(card);
    if (isPlayer)
        DisplayCardStats(card, m_POWDisplayer.Get(), m_TECDisplayer.Get(), m_PHYDisplayer.Get(), m_SPDDisplayer.Get());
    // The stat displays share a parent, reached here through the POW display. Hiding that parent
    // removes the whole block for a manager card, whose stats are not filled in above.
    if (m_POWDisplayer != nullptr)
        if (brask::Ref<Transform> parent = brask::Ref<Transform>(m_POWDisplayer->get_transform())->get_parent();
            parent != nullptr)
            SetActive(brask::Ref<GameObject>(parent->get_gameObject()).Get(), isPlayer);
    if (m_CardContent != nullptr)
    {
        // Starts from the stored position on every open, so a manager card does not shift the next
        // player card. With an origin of (-120, 30), a manager card sits at (0, 30) and a player
        // card at (-120, 30).
        Vector3 pos = m_CardContentOriginPos;
        if (!isPlayer)
            pos.x = 0.0f;
        brask::Ref<Transform>(m_CardContent->get_transform())->set_localPosition(pos);
    }
    RefreshFavoriteIcon();
    if (m_NameLabel != nullptr)
        m_NameLabel->set_text(card->get_CharName());
    if (m_MainBtnLabel != nullptr)
        m_MainBtnLabel->set_text(mainBtnStr);
    // Replaces both actions of the previous Open, so an empty function given now also clears an
    // old one.
    ActionTable()[this] = Actions{std::move(onClickMainBtnFunc), std::move(onCloseFunc)};
    // Activation runs OnEnable, which puts the popup on the back-key stack.
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    if (m_MainBtn != nullptr)
        UIButtonExt::SetEnableWithLabel(m_MainBtn.Get(), isMainBtnEnable, true);
    PrintRemainSpecializePoint();
}

void CardManagePopupUI::OnOpenFinished(zunda::UITweener* /*tween*/)
{
    SetActive(m_ScreenCoverObj.Get(), false);
}

// Also called directly by Close when the box has no slide tween, so the popup is still hidden
// then.
void CardManagePopupUI::OnCloseFinished(zunda::UITweener* /*tween*/)
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    SetActive(m_ScreenCoverObj.Get(), false);
}

// The first flag decides whether the onClose action runs, the second whether the popup disappears
// without slide, fade or sound. m_IsOpened turns false at once, so the popup counts as closed
// while it is still sliding out.
void CardManagePopupUI::Close(bool bCallOnCloseFunc, bool bImmediately)
{
    m_IsOpened = false;
    if (bImmediately)
        brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    else
    {
        SetActive(m_ScreenCoverObj.Get(), true);
        if (zunda::TweenAlpha* fade = TweenOn<zunda::TweenAlpha>(m_BgObj.Get()))
            fade->Play(false);
        if (zunda::TweenPosition* slide = TweenOn<zunda::TweenPosition>(m_BoxObj.Get()))
        {
            slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCloseFinished");
            slide->Play(false);
        }
        else
            OnCloseFinished();
        PlayOnce("snd_info_close");
    }
    // The action below does not wait for the slide: with an animated close it runs while the box
    // is still moving out.
    if (!bCallOnCloseFunc)
        return;
    auto found = ActionTable().find(this);
    if (found != ActionTable().end() && found->second.onClose)
    {
        // Called through a copy, because the action may open this popup again. Open would then
        // overwrite the table entry while the function stored in it was still running.
        Action onClose = found->second.onClose;
        onClose();
    }
}

void CardManagePopupUI::OnClickCloseBtn()
{
    Close(true, false);
}

void CardManagePopupUI::AppBackButtonClick()
{
    Close(true, false);
}

void CardManagePopupUI::OnClickMainBtn()
{
    // Closes without onClose, so the caller gets one of its two actions and not both. Closing
    // comes first, so an action that reopens the popup is not undone by it.
    Close(false, false);
    auto found = ActionTable().find(this);
    if (found != ActionTable().end() && found->second.onClickMainBtn)
    {
        // Copied for the same reason as in Close: the action may call Open on this popup.
        Action onClick = found->second.onClickMainBtn;
        onClick();
    }
}

void CardManagePopupUI::OnClickInformBtn()
{
    Close(true, false);
    // The calling screen's onClose has already run here. The information popup receives the same
    // card, which Close leaves in m_CardInfo.
    CardInfoPopup* popup = CardScreens().heldCardInfoPopup != nullptr ? CardScreens().heldCardInfoPopup() : nullptr;
    if (brask::IsAlive(popup))
        popup->Open(m_CardInfo.Get(), false, true, m_CardListUI.Get(), false, false, true, false, true);
}

void CardManagePopupUI::OnClickFavoriteBtn()
{
    // The card is dereferenced to build the request, so it has to be there. Without a send hook
    // the button does nothing.
    if (m_CardInfo == nullptr || CardScreens().sendRequest == nullptr)
        return;
    // The icon is not touched here; it changes when the reply has been applied.
    CardScreens().sendRequest(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK), BuildCardLock(*m_CardInfo));
}

void CardManagePopupUI::OnRecv_SC_CardLock(SC_CardLock* msg)
{
    // One request is answered by one reply, so the popup stops listening first, whether or not the
    // reply can be applied.
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK));
    // The applier's three refresh calls are this popup's icon, the card's row and the card screen
    // below.
    ReplyOutcomes out;
    // Checks the reply against the handle of the card held now. When the applier returns false,
    // the icon and the list row stay as they are.
    if (msg == nullptr || m_CardInfo == nullptr ||
        !ApplyCardLock(*msg, m_CardInfo->get_Handle(), Inventory::get_Instance(), out))
        return;
    RefreshFavoriteIcon();
    CardListUIContent::RefreshLockMarks(m_CardInfo.Get(), m_CardListUI != nullptr);
}

void CardManagePopupUI::RefreshFavoriteIcon()
{
    // Any value other than zero counts as a favourite.
    if (m_FavoriteBtnSpr != nullptr && m_CardInfo != nullptr)
        m_FavoriteBtnSpr->set_spriteName(S(m_CardInfo->get_Favorite() != 0 ? "icon_like_on" : "icon_like_off"));
}

void CardManagePopupUI::PrintRemainSpecializePoint()
{
    if (m_NoticeSpecializePointObj == nullptr)
        return;
    // The notice is only for a player card with a non-zero handle; no card, handle 0 or a manager
    // card hides it. With 3 points left it shows "3"; with 0 it is hidden and its label is not
    // touched.
    if (m_CardInfo != nullptr && m_CardInfo->get_Handle() != 0 && !IsManagerInven(m_CardInfo.Get()))
    {
        const int32_t n = m_CardInfo->get_CurRemainSpecializePoint();
        m_NoticeSpecializePointObj->SetActive(n > 0);
        if (n > 0)
            if (zunda::UILabel* label = m_NoticeSpecializePointObj->GetComponentInChildren<zunda::UILabel>())
                label->set_text(S(std::to_string(n)));
        return;
    }
    m_NoticeSpecializePointObj->SetActive(false);
}

// OnOpenFinished and OnCloseFinished are registered because the slide tween calls them by name.
// The caller's actions are not fields and so do not appear here.
void CardManagePopupUI::Register(brask::ClassBuilder<CardManagePopupUI>& c)
{
    using Self = CardManagePopupUI;
    c.Name("", "CardManagePopupUI")
        .Field("m_ScreenCoverObj", &Self::m_ScreenCoverObj)
        .Field("m_BgObj", &Self::m_BgObj)
        .Field("m_BoxObj", &Self::m_BoxObj)
        .Field("m_MainBtn", &Self::m_MainBtn)
        .Field("m_CardContent", &Self::m_CardContent)
        .Field("m_POWDisplayer", &Self::m_POWDisplayer)
        .Field("m_TECDisplayer", &Self::m_TECDisplayer)
        .Field("m_PHYDisplayer", &Self::m_PHYDisplayer)
        .Field("m_SPDDisplayer", &Self::m_SPDDisplayer)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_MainBtnLabel", &Self::m_MainBtnLabel)
        .Field("m_FavoriteBtnSpr", &Self::m_FavoriteBtnSpr)
        .Field("m_NoticeSpecializePointObj", &Self::m_NoticeSpecializePointObj)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_BgPosAtCoverCardList", &Self::m_BgPosAtCoverCardList)
        .Field("m_BoxPosAtCoverCardList", &Self::m_BoxPosAtCoverCardList)
        .Field("m_InformBtnLabel", &Self::m_InformBtnLabel)
        .Field("m_CancelBtnLabel", &Self::m_CancelBtnLabel)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CardContentOriginPos", &Self::m_CardContentOriginPos, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_CoverCardListMode", &Self::m_CoverCardListMode, BRASK_FIELD_PRIVATE)
        .Field("m_IsOpened", &Self::m_IsOpened, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnClickMainBtn", &Self::OnClickMainBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickInformBtn", &Self::OnClickInformBtn)
        .Method("OnClickFavoriteBtn", &Self::OnClickFavoriteBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnRecv_SC_CardLock", &Self::OnRecv_SC_CardLock)
        .Method("OnOpenFinished", &Self::OnOpenFinished)
        .Method("OnCloseFinished", &Self::OnCloseFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardManagePopupUIClasses()
{
    brask::ClassOf<CardManagePopupUI>();
}
} // namespace game
