/*
 * Lays out the detail popup of one card and handles its tabs, stats, info page, lock button and
 * closing. Open stores the card and the caller's options in members, and the render methods read
 * them from there, so it has to run before a tab is drawn. While the popup is enabled, a single
 * static adapter forwards server replies to it and ignores them when it is hidden. Closing either
 * happens at once through Close or runs the opening slide backward and ends in OnCloseFinished;
 * both hide the object and then call the stored close callback once.
 */
#include "game/cards/CardInfoPopup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/cards/CardStatCtrls.h" // DisplayCardStats
#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CardGrowthReplies.h" // BuildCardLock, ApplyCardLock
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // CardInfoScreen
#include "game/tables/CharacterTables.h"
#include "game/tables/CollectionsRows.gen.h" // ColPlayerInfo
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

constexpr float kPanelFadeSeconds = 0.3f;
// Opening the story tab while the tutorial waits in this state moves the tutorial on.
constexpr int32_t kStoryTabTutorialStep = 9;
// Opening fades the panels up from this alpha and closing fades them down to it, so one picks up
// where the other ends.
constexpr float kPanelHiddenAlpha = 0.01f;
// Counted from the end of the slide-in, not from the opening.
constexpr float kSpecialInfoShowSeconds = 3.0f;
// The type description's parent is centred a little below its middle.
constexpr float kTypeDescCentreOffset = -2.5f;
// The order is fixed by PointIndex: three forwards at 0 to 2, three midfielders at 3 to 5, three
// defenders at 6 to 8 and the goalkeeper at 9. Moving a name here means changing the offsets
// there.
constexpr const char* kPointNames[] = {"FW0", "FW1", "FW2", "MF0", "MF1", "MF2", "DF0", "DF1", "DF2", "GK0"};

std::string PopupKeyText(const std::string& key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(S(key)))->ToUTF8();
}

void SetPopupText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(S(text));
}

// Null passes through this helper and the lookups below it, so a chain such as Child(Child(popup,
// "Content"), "Special") ends in null when a step is missing, and the caller checks once at the
// end.
GameObject* ObjectOf(Transform* t)
{
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}

Transform* Child(Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(S(name)) : nullptr;
}

Transform* Child(GameObject* parent, const char* name)
{
    return brask::IsAlive(parent) ? Child(static_cast<Transform*>(parent->get_transform()), name) : nullptr;
}

template <class C> C* ComponentOf(Transform* t)
{
    return t != nullptr ? brask::Ref<GameObject>(ObjectOf(t))->GetComponent<C>() : nullptr;
}

// The index of a point in m_PositionPointDic for a line and its positionW; -1 when none.
int32_t PointIndex(eChPosition line, int32_t w)
{
    // MF with w = 1 gives 3 + 1 = 4, the entry "MF1". A w outside the line's range gives -1, which
    // makes RenderStats leave the position undrawn instead of lighting a point of the next line.
    switch (line)
    {
        case eChPosition::FW: return w >= 0 && w < 3 ? w : -1;
        case eChPosition::MF: return w >= 0 && w < 3 ? 3 + w : -1;
        case eChPosition::DF: return w >= 0 && w < 3 ? 6 + w : -1;
        case eChPosition::GK: return w == 0 ? 9 : -1;
        default: return -1;
    }
}

std::string Lower(const char* name)
{
    std::string text = name != nullptr ? name : "";
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF. A null name has already become an empty text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The stone enchant popup over the detail is closed with its close action; with `manageToo` the
// stone management screen is left as well.
void CloseStonePopups(bool manageToo)
{
    // The two hooks are function pointers that may be unset, so each is checked before its call.
    // The enchant popup lies on top and goes first.
    if (CardScreens().closeStoneEnchantPopup != nullptr)
        CardScreens().closeStoneEnchantPopup();
    if (manageToo && CardScreens().closeStoneManage != nullptr)
        CardScreens().closeStoneManage();
}

// The popup the replies see while it is active.
class ActivePopup : public CardInfoScreen
{
public:
    // The other overrides ask this before they touch the popup, so a reply that arrives after the
    // popup was hidden or destroyed has no effect.
    bool IsShown() override { return brask::IsAlive(popup.Get()) && popup->get_gameObject()->get_activeSelf(); }
    void Hide() override
    {
        if (IsShown())
            popup->get_gameObject()->SetActive(false);
    }
    void Close() override
    {
        if (IsShown())
            popup->Close();
    }
    void RefreshChainStartBtn() override
    {
        if (IsShown() && brask::IsAlive(popup->m_CharChainPopup.Get()))
            popup->m_CharChainPopup->RefreshStartBtn(true);
    }
    void OnRecvMiniCollection(const SC_MiniCollection& msg) override
    {
        if (IsShown() && brask::IsAlive(popup->m_CharChainPopup.Get()))
            popup->m_CharChainPopup->Open(&msg);
    }
    void OnEquipSkin() override
    {
        if (IsShown())
            popup->OnEquipSkin();
    }
    void RefreshVornStone(bool bUpdateVornStonePopup) override
    {
        if (IsShown())
            popup->RefreshVornStone(bUpdateVornStonePopup);
    }
    void OnClickVornStoneSlot(uint8_t slotIdx) override
    {
        if (IsShown())
            popup->OnClickVornStoneSlot(slotIdx);
    }
    void OnRecvCollectionInfo() override
    {
        if (IsShown())
            popup->OnRecvCollectionInfo();
    }
    void InitCollectionCardInfo() override
    {
        if (IsShown())
            popup->InitCollectionCardInfo();
    }
    // The server's update of the shown card: a re-layout that keeps the tab and the list.
    void Relayout() override
    {
        // Without the open performance the checked tab is drawn again instead of the stats tab
        // being chosen, and the null list does not replace a list that is already set. The mute,
        // credit, owned and forum options go back to the values passed here.
        if (IsShown())
            popup->Open(popup->get_CardInfo(), false, false, nullptr, false, false, true, false, true);
    }
    // A global: the collector scans it.
    static inline brask::StaticRef<CardInfoPopup> popup;
};
// One adapter serves whichever popup was enabled last; OnEnable and OnDisable exchange just the
// popup it points to.
ActivePopup s_Active;
} // namespace

// Null while no popup is enabled, so callers have to check the result.
CardInfoPopup* CardInfoPopup::get_Instance()
{
    return ActivePopup::popup.Get();
}

void CardInfoPopup::Ctor()
{
    // The lists exist from construction on, so Open can walk the panel list even when it holds
    // nothing.
    m_AlphaPanelObjs = ObjectList::New();
    m_PositionPointDic = ObjectList::New();
    m_PossiblePlayMentSound = true;
    m_bForumOpen = true;
}

void CardInfoPopup::Awake()
{
    // A new list replaces the constructor's, so the points found here start at index 0.
    m_PositionPointDic = ObjectList::New();
    for (const char* name : kPointNames)
    {
        Transform* point = Child(m_PositionPointsObj.Get(), name);
        // A point that is not found is added as null, not skipped; otherwise the later points
        // would move down and no longer match PointIndex.
        m_PositionPointDic->Add(ObjectOf(point));
    }
    struct Tab
    {
        zunda::UICheckbox* box;
        const char* method;
    };
    // Each tab box reports to its handler by method name. The handler gets true when its tab is
    // chosen and false when it is left, so one method both draws and hides the page.
    for (const Tab& tab :
         {Tab{m_StatsRadioBtn.Get(), "OnActivateStats"}, Tab{m_SkillRadioBtn.Get(), "OnActivateSkill"},
          Tab{m_VornStoneRadioBtn.Get(), "OnActivateVornStone"}, Tab{m_StoryRadioBtn.Get(), "OnActivateStory"}})
        if (brask::IsAlive(tab.box))
            tab.box->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, tab.method);
    RecordPlayVoiceBtnOriginZ();
}

void CardInfoPopup::OnEnable()
{
    // The adapter gets its popup before it is published as the current screen, so a call coming
    // through the screen already finds the popup.
    ActivePopup::popup = this;
    CardInfoScreen::set_Instance(&s_Active);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void CardInfoPopup::OnDisable()
{
    m_CollectionCardInfo = nullptr;
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
    // The popup can be hidden between a lock request and its answer, so it stops listening here
    // too and not just when the reply arrives.
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK));
    // The info page is taken down with the popup: the waiting close timer is dropped and both
    // tweens are stopped, so neither goes on with a half-finished slide or fade when the popup is
    // shown again.
    CancelInvoke(S("CloseSpecialCharInfoPopup"));
    if (m_SpecialCharInfoPopupObj != nullptr)
    {
        if (zunda::TweenPosition* slide = m_SpecialCharInfoPopupObj->GetComponent<zunda::TweenPosition>())
            slide->set_enabled(false);
        if (zunda::TweenAlpha* fade = m_SpecialCharInfoPopupObj->GetComponent<zunda::TweenAlpha>())
            fade->set_enabled(false);
        m_SpecialCharInfoPopupObj->SetActive(false);
    }
    // If another popup was enabled in the meantime, the adapter belongs to that one and its
    // registration must stay.
    if (ActivePopup::popup.Get() != this)
        return;
    ActivePopup::popup = nullptr;
    CardInfoScreen::set_Instance(nullptr);
}

bool CardInfoPopup::IsOwnedCard()
{
    // The inventory itself is asked, so a card that has since left it no longer counts. This is
    // separate from m_IsOwned, which just keeps what the caller of Open said.
    return m_Card != nullptr && m_Card->get_Handle() != 0 &&
           PlayerState::Instance().inventory.GetCard(m_Card->get_Handle()) != nullptr;
}

// Shows a card, either as a fresh opening (bDoOpenPerform) or as a re-layout of an open popup. A
// fresh opening plays the fades and the slide, takes over the caller's list and goes to the stats
// tab. A re-layout keeps the tab and a list already set, and refreshes the remaining points on the
// card's list entry. A null card returns before anything is changed, so the former card stays on
// show.
void CardInfoPopup::Open(InvenCard* card, bool isNew, bool bDoOpenPerform, CardListUI* cardListUI, bool bMute,
                         bool bHideIllustCv, bool bNoticeIfMute, bool isOwned, bool bForumOpen)
{
    // 1.
    if (card == nullptr)
        return;
    // 2.
    if (m_CloseBtn != nullptr)
        m_CloseBtn->set_isEnabled(true);
    // Kept for RenderStats, which runs later, possibly from a tab click, and uses it to decide
    // whether the forum button is enabled.
    m_bForumOpen = bForumOpen;
    // 3. A character without a voice is muted whatever the caller asks.
    Character* row = card->get_CharInfo();
    const bool noVoice = row == nullptr || row->get_Ch_Sound_ID() == 0;
    const bool muted = bMute || noVoice;
    // Muted and null sound differ in one case: a card that has a voice but is muted by the caller
    // with bNoticeIfMute set gives muted = true and m_NullSound = false. Without a voice both are
    // true whatever the flags say.
    m_NullSound = noVoice || (muted && !bNoticeIfMute);
    m_PossiblePlayMentSound = true;
    // 4.
    if (bDoOpenPerform || m_CardListUI == nullptr)
        m_CardListUI = cardListUI;
    else if (auto* entry = brask::Cast<CardListUIContent>(card->get_CardListRenderData()->get_TargetContent());
             brask::IsAlive(entry))
        entry->PrintRemainSpecializePoint();
    // 5., 6.
    m_IsOwned = isOwned;
    // The card has to be stored before the lock button, the tabs and the affection row are
    // refreshed, since those methods read the member and take no card.
    m_Card = card;
    // The evolution materials are checked anew for every opening.
    m_HasMatCard = nullptr;
    const bool isManager = card->get_IsManager();
    m_PlayVoiceIdx = 0;
    // 7.
    m_VoiceMuted = muted;
    if (m_PlayVoiceBtn != nullptr)
    {
        // A button may tint another object than its own; the speaker picture is looked for on that
        // target first and on the button's object when no target is set.
        brask::Ref<GameObject> target = m_PlayVoiceBtn->tweenTarget;
        if (target == nullptr)
            target = m_PlayVoiceBtn->get_gameObject();
        if (zunda::UISprite* sprite = target->GetComponent<zunda::UISprite>())
            sprite->set_spriteName(S(muted ? "card_btn_speaker_dis" : "card_btn_speaker"));
    }
    // 8.
    brask::Ref<GameObject> illustration =
        m_FullSizeCard != nullptr ? static_cast<GameObject*>(m_FullSizeCard->get_gameObject()) : nullptr;
    if (bDoOpenPerform)
    {
        // The panels are set to the hidden alpha by hand after the fade has begun, so it starts
        // from there even when a panel was fully visible before.
        for (const brask::Ref<GameObject>& panel : *m_AlphaPanelObjs)
        {
            if (!brask::IsAlive(panel.Get()))
                continue;
            zunda::TweenAlpha* fade = zunda::TweenAlpha::Begin(panel.Get(), kPanelFadeSeconds, 1.0f);
            fade->from = kPanelHiddenAlpha;
            fade->set_alpha(kPanelHiddenAlpha);
        }
        if (illustration != nullptr)
            if (zunda::TweenPosition* slide = illustration->GetComponent<zunda::TweenPosition>())
            {
                // Closing leaves OnCloseFinished bound to this same tween. If it stayed, the end
                // of the opening slide would hide the popup again.
                slide->onFinished = nullptr;
                // The card is put at the slide's start before the popup is activated, so it does
                // not flash up at its resting place first.
                brask::Ref<Transform>(illustration->get_transform())->set_localPosition(slide->from);
                // Closing plays this tween backward, so the forward direction has to be chosen
                // again.
                slide->Play(true);
                slide->Reset();
            }
    }
    // 9.
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    RefreshFavoriteBtnSpr();
    // The new mark is passed on just with the open performance, so a later re-layout does not
    // present the same card as new once more.
    if (m_FullSizeCard != nullptr && CardScreens().showFullSizeCard != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), card, bDoOpenPerform ? isNew : false);
    // 10.
    SetPopupText(m_CurLvLabel.Get(), FormatValues(PopupKeyText("ui_ch_level"), int32_t{card->get_Lv()}));
    SetPopupText(m_MaxLvLabel.Get(), FormatValues(PopupKeyText("ui_ch_maxlevel"), int32_t{card->get_CurMaxLv()}));
    // The label shows what is still missing: 500 required with 120 gained gives 380. At the
    // maximum level it is a plain 0.
    SetPopupText(m_ReqExpLabel.Get(), FormatValues(PopupKeyText("ui_ch_nextlevel"),
                                                   card->get_IsMaxLv() ? 0 : card->get_ReqExp() - card->get_Exp()));
    if (m_ExpProgressBar != nullptr)
        m_ExpProgressBar->set_sliderValue(card->get_ExpRate());
    if (m_LimitBreak != nullptr)
        m_LimitBreak->SetLimitBreakCnt(card->get_LimitBreakCnt());
    // 11.
    if (isManager)
    {
        // A manager card has no tabs, so the tab buttons are hidden and the manager page is drawn
        // directly.
        SetActive(m_RadioBtnsRootObj.Get(), false);
        if (m_ManagerContentObj != nullptr)
            if (brask::Ref<Transform> parent =
                    brask::Ref<Transform>(m_ManagerContentObj->get_transform())->get_parent();
                parent != nullptr)
                UIUtil::ActivateChildWithName(parent.Get(), S("Manager"));
        RenderManager();
    }
    else
    {
        SetActive(m_RadioBtnsRootObj.Get(), true);
        SetActive(m_ManagerContentObj.Get(), false);
        // A fresh opening starts on the stats tab, whichever tab was left open for the card
        // before.
        if (bDoOpenPerform)
            SelectStatsTab();
        else
        {
            // On a re-layout the checked tab's own handler is called with true. That redraws the
            // page for the changed card without touching the check boxes, and the loop ends at the
            // first checked box.
            for (zunda::UICheckbox* box :
                 {m_StatsRadioBtn.Get(), m_SkillRadioBtn.Get(), m_VornStoneRadioBtn.Get(), m_StoryRadioBtn.Get()})
                if (brask::IsAlive(box) && box->get_isChecked())
                {
                    if (box->onStateChange != nullptr)
                        box->onStateChange->Invoke(true);
                    break;
                }
        }
        // The badges tell that specialize points can be spent, so they need a card that is in the
        // inventory and has points left. A card the user does not own gets no badge even if it has
        // points.
        const bool owned = IsOwnedCard();
        if (m_NoticeSpecializePoints != nullptr)
            for (const brask::Ref<GameObject>& badge : *m_NoticeSpecializePoints)
            {
                if (!brask::IsAlive(badge.Get()))
                    continue;
                const bool shown = owned && card->get_IsCanSpecializeMore();
                badge->SetActive(shown);
                if (shown)
                    if (zunda::UILabel* label = ComponentOf<zunda::UILabel>(Child(badge.Get(), "Label")))
                        label->set_text(S(std::to_string(card->get_CurRemainSpecializePoint())));
            }
    }
    // 12. Credits: only in the first language.
    OptionManager* options = OptionManager::get_Instance();
    // A missing option manager counts as the first language, so the credits are shown then.
    const bool credits = options == nullptr || static_cast<int32_t>(options->Language) == 0;
    for (zunda::UILabel* label : {m_FullScreenCardBackILLUSTLabel.Get(), m_FullScreenCardBackCVLabel.Get()})
    {
        if (!brask::IsAlive(label))
            continue;
        // The label's parent is switched when there is one, so whatever sits beside the label
        // under that parent comes and goes with it.
        brask::Ref<Transform> parent = brask::Ref<Transform>(label->get_transform())->get_parent();
        SetActive(parent != nullptr ? ObjectOf(parent.Get()) : label->get_gameObject(), credits);
    }
    if (credits && row != nullptr)
    {
        // Hidden credits keep their labels visible but replace both names with the same notice, so
        // nothing of the real names stays from the card shown before.
        if (bHideIllustCv)
        {
            SetPopupText(m_FullScreenCardBackILLUSTLabel.Get(), PopupKeyText("ui_ch_title_info_hidden"));
            SetPopupText(m_FullScreenCardBackCVLabel.Get(), PopupKeyText("ui_ch_title_info_hidden"));
        }
        else
        {
            if (m_FullScreenCardBackILLUSTLabel != nullptr)
                m_FullScreenCardBackILLUSTLabel->set_text(TableHolders::GetText(row->get_Ch_Illust_Symbol()));
            if (m_FullScreenCardBackCVLabel != nullptr)
                m_FullScreenCardBackCVLabel->set_text(TableHolders::GetText(row->get_Ch_Cv_Symbol()));
        }
    }
    // 13.
    SetTeamAffectionInfo();
    // 14. Special and legend badge; a card that is both shows as special.
    const bool special = row != nullptr && row->get_Ch_Special() == 1;
    const bool legend = row != nullptr && row->get_Ch_Legend() == 1;
    SetActive(m_SpecialCharBtnObj.Get(), special || legend);
    // The badge and the info page share their objects between the two kinds, so icon and texts are
    // written anew for the card at hand.
    if (special || legend)
    {
        Transform* page = Child(Child(m_SpecialCharInfoPopupObj.Get(), "Content"), "Special");
        const char* icon = special ? "spacial_icon" : "legend_icon";
        if (zunda::UISprite* back = ComponentOf<zunda::UISprite>(Child(m_SpecialCharBtnObj.Get(), "Background")))
            back->set_spriteName(S(icon));
        if (zunda::UISprite* pageIcon = ComponentOf<zunda::UISprite>(Child(page, "Icon")))
            pageIcon->set_spriteName(S(icon));
        const char* keys[4] = {"ui_ch_title_special_title", "ui_ch_title_special_material", "ui_ch_title_special_sell",
                               ""};
        const char* legendKeys[4] = {"ui_ch_title_legend_title", "ui_ch_title_legend_leading",
                                     "ui_ch_title_legend_performance", "ui_ch_title_legend_hard"};
        // Special is tested first here as it is for the icon and the stored flag below, so the
        // three agree for a card that is both.
        const char* const* chosen = special ? keys : legendKeys;
        const char* labels[4] = {"TitleLabel", "DescLabel0", "DescLabel1", "DescLabel2"};
        for (int i = 0; i < 4; ++i)
            SetPopupText(ComponentOf<zunda::UILabel>(Child(page, labels[i])),
                         *chosen[i] != 0 ? PopupKeyText(chosen[i]) : "");
        // The explanation opens by itself the first time a card of its kind is shown. Each kind
        // has its own stored flag, so having seen the special page does not suppress the legend
        // page.
        const char* pref = special ? c_ViewSpecialCharInfo : c_ViewLegendCharInfo;
        if (KestoEngine::PlayerPrefs::GetInt(S(pref), 0) == 0)
        {
            OpenSpecialCharInfoPopup(false);
            KestoEngine::PlayerPrefs::SetInt(S(pref), 1);
        }
    }
    // 15.
    RenderClover();
    // The adapter carries the character's ID for code that knows just the screen interface.
    s_Active.CharacterId = card->get_ID();
}

void CardInfoPopup::SelectStatsTab()
{
    // Without a tab box there is nothing to report a change, so the page is drawn directly.
    if (!brask::IsAlive(m_StatsRadioBtn.Get()))
    {
        OnActivateStats(true);
        return;
    }
    if (!m_StatsRadioBtn->get_isStarted())
        return; // the tab group's own start selects it
    // A box that is already checked reports no change when it is checked again, so its page is
    // drawn here. An unchecked box is checked instead and draws the page through its handler.
    if (m_StatsRadioBtn->get_isChecked())
        OnActivateStats(true);
    else
        m_StatsRadioBtn->set_isChecked(true);
}

// Closes at once, without the fades and the slide of OnClickCloseBtn, and takes the stone screens
// and the skin list along.
void CardInfoPopup::Close()
{
    CloseStonePopups(true);
    // The skin list opened over the card goes with it (its own close, by name: it is a popup above
    // the card screens).
    if (brask::IsAlive(m_MsgBoxSkinList.Get()))
        brask::Ref<GameObject>(m_MsgBoxSkinList->get_gameObject())
            ->SendMessage(S("OnClickCloseBtn"), KestoEngine::SendMessageOptions::DontRequireReceiver);
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    // The callback is moved out of the member before it runs. It is thus called once per closing,
    // and a callback that opens the popup again can set a new one without having it cleared
    // afterwards.
    brask::Ref<System::Action> onClose = OnCloseFunc;
    OnCloseFunc = nullptr;
    if (onClose != nullptr)
        onClose->Invoke();
}

// Starts the animated closing and tells whether it began. False means that the full-size card is
// still moving; the popup then stays open, although the stone enchant popup has already been
// closed. AppBackButtonClick relies on the result to know whether the back key is still waiting.
bool CardInfoPopup::OnClickCloseBtn()
{
    CloseStonePopups(false);
    brask::Ref<GameObject> illustration =
        m_FullSizeCard != nullptr ? static_cast<GameObject*>(m_FullSizeCard->get_gameObject()) : nullptr;
    if (illustration != nullptr)
        if (zunda::TweenTransform* moving = illustration->GetComponent<zunda::TweenTransform>();
            moving != nullptr && moving->get_enabled())
            return false;
    // Keeps a second click from starting the closing again while the slide runs; Open enables the
    // button for the next card.
    if (m_CloseBtn != nullptr)
        m_CloseBtn->set_isEnabled(false);
    for (const brask::Ref<GameObject>& panel : *m_AlphaPanelObjs)
        if (brask::IsAlive(panel.Get()))
            zunda::TweenAlpha::Begin(panel.Get(), kPanelFadeSeconds, kPanelHiddenAlpha);
    zunda::TweenPosition* slide =
        illustration != nullptr ? illustration->GetComponent<zunda::TweenPosition>() : nullptr;
    // This stands after the refusal above, so a click that does not close the popup does not move
    // the tutorial on.
    if (TutorialService::Current().IsTriggerState(15))
        TutorialService::Current().SetNextStep();
    // With no slide there is no tween end to wait for, so the popup is finished at once and the
    // fades just begun are not seen.
    if (slide == nullptr)
    {
        OnCloseFinished();
        return true;
    }
    // The opening slide is played backward, and its end hides the popup. The handler is bound
    // before the tween starts and is taken off again by the next fresh opening.
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCloseFinished");
    slide->Play(false);
    return true;
}

void CardInfoPopup::OnCloseFinished(zunda::UITweener* /*tween*/)
{
    // Runs at the end of the backward slide, or directly from OnClickCloseBtn when the card has no
    // slide. Hiding comes before the callback, so the callback already finds the popup closed.
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    brask::Ref<System::Action> onClose = OnCloseFunc;
    OnCloseFunc = nullptr;
    if (onClose != nullptr)
        onClose->Invoke();
}

void CardInfoPopup::AppBackButtonClick()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // One press of the back key removes one layer. The test below stops at the first stone layer
    // that reports it was closed, so the management screen stays when the enchant popup was on top
    // of it.
    auto shown = [](GameObject* obj) { return brask::IsAlive(obj) && obj->get_activeSelf(); };
    // The topmost layer goes: the stone enchant popup, the stone management screen, the stat
    // explanation, then the popup itself.
    const bool stoneLayerClosed =
        (CardScreens().closeStoneEnchantPopup != nullptr && CardScreens().closeStoneEnchantPopup()) ||
        (CardScreens().closeStoneManage != nullptr && CardScreens().closeStoneManage());
    if (!stoneLayerClosed)
    {
        if (shown(m_StatInfoPopupObj.Get()))
            m_StatInfoPopupObj->SetActive(false);
        else if (OnClickCloseBtn())
            return; // the close animation's end and the popup's leaving the stack clear Waiting
    }
    // Reached when a layer above the popup was closed, and also when OnClickCloseBtn refused
    // because the card was moving. In both cases the popup stays, so nothing else would release
    // the back key.
    if (brask::IsAlive(back))
        back->set_Waiting(false);
}

// ---- Tabs

void CardInfoPopup::OnActivateStats(bool isActive)
{
    // The handler is called for leaving the tab as well as for choosing it. An enchant popup
    // belongs to the stone tab, so it is closed in both cases; just the chosen page is drawn.
    CloseStonePopups(false);
    SetActive(m_StatsContentObj.Get(), isActive);
    if (isActive)
        RenderStats();
}

void CardInfoPopup::OnActivateSkill(bool isActive)
{
    CloseStonePopups(false);
    SetActive(m_SkillContentObj.Get(), isActive);
    if (isActive)
        RenderSkill();
}

void CardInfoPopup::OnActivateVornStone(bool isActive)
{
    // Unlike the other tabs, an open stone enchant popup stays.
    SetActive(m_VornStoneContentObj.Get(), isActive);
    // Drawn when chosen, so the page shows the stones as they are at that moment.
    if (isActive)
        RenderVornStone();
}

void CardInfoPopup::OnActivateStory(bool isActive)
{
    CloseStonePopups(false);
    SetActive(m_StoryContentObj.Get(), isActive);
    if (!isActive)
        return;
    // The page is drawn before the tutorial moves on, so its next step finds the finished story
    // tab.
    RenderStory();
    if (TutorialService::Current().IsTriggerState(kStoryTabTutorialStep))
        TutorialService::Current().SetNextStep();
}

// ---- Stats tab

void CardInfoPopup::RenderStats()
{
    // Draws the stats page in an order that matters: old bonuses are dropped, the formation bonus
    // is worked out and set on the card, and then the game stats are shown. The job skill texts
    // follow, and the info page copies them at the end. It does nothing without a card or its
    // character.
    InvenCard* card = m_Card.Get();
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return;
    Character* row = card->get_CharInfo();
    // 1.
    card->ResetPositionBonusInfo();
    // The stats are computed after the position bonus was dropped, so a bonus left from an earlier
    // drawing or a pressed point does not carry over.
    card->CalcGameStats();
    // 2.
    const char* typeName = EnumName(row->get_Ch_Type());
    // The text keys use the type's name in lower case: a type named "ABC" would look up
    // "ui_character_type_info_abc" for the bracketed name and the same key with "_spec" for the
    // rest.
    const std::string type = Lower(typeName);
    if (m_CharacterTypeIcon != nullptr && CardScreens().charTypeIcon != nullptr)
        m_CharacterTypeIcon->set_spriteName(CardScreens().charTypeIcon(row->get_Ch_Type()));
    const std::string title = "[" + PopupKeyText(FormatValues("ui_character_type_info_{0}", type)) + "] " +
                              PopupKeyText(FormatValues("ui_character_type_info_{0}_spec", type));
    SetPopupText(m_CharacterTypeTitleLabel.Get(), title);
    // 3., 6. (the game stats of the match card, below, list the job skills too)
    CardGameStats stats;
    (void)stats;
    // 5.
    const int32_t w = row->get_Ch_Weather_immune1();
    // The weather number picks both the picture and the text: 2 gives "weatherCon_2" and the key
    // "sk_na_1100002". With 0 the icon's parent is hidden, or the icon itself if it has no parent.
    if (m_WeatherIcon != nullptr)
    {
        brask::Ref<Transform> parent = brask::Ref<Transform>(m_WeatherIcon->get_transform())->get_parent();
        SetActive(parent != nullptr ? ObjectOf(parent.Get()) : m_WeatherIcon->get_gameObject(), w != 0);
        if (w != 0)
            m_WeatherIcon->set_spriteName(S("weatherCon_" + std::to_string(w)));
    }
    if (w != 0)
        SetPopupText(m_WeatherImmuneLabel.Get(), PopupKeyText("sk_na_110000" + std::to_string(w)));
    RenderBasicStats();
    // 7. Formation bonus.
    m_DefaultPositionBonused = nullptr;
    // Just a card owned by the user can get a formation bonus, and just when the lobby formation
    // is available; for other cards the pointer stays null.
    TeamFormation* formation = nullptr;
    if (card->get_CardOwner() == eINVENCARD_OWN::USER && CardScreens().lobbyFormation != nullptr)
        formation = CardScreens().lobbyFormation();
    // Chain effects left on the card would otherwise go on colouring its stats although no
    // formation applies.
    if (formation == nullptr)
        card->ResetChainEff();
    if (formation != nullptr)
    {
        // The two start values mean "not in the formation". Both must have been replaced before a
        // bonus is looked up, so a card outside the formation keeps a null bonus.
        eChPosition pos = eChPosition::NONE;
        int idx = -1;
        formation->GetFormationPosIdx(card, pos, idx);
        if (pos != eChPosition::NONE && idx != -1)
            m_DefaultPositionBonused = row->GetPositionBonused(pos, idx);
    }
    // Null is passed on purpose when there is no bonus. The same value stays in
    // m_DefaultPositionBonused, from which OnReleasePositionPoint restores it after a preview.
    card->SetPositionBonusInfo(m_DefaultPositionBonused.Get());
    // 8.
    SetGameStat();
    // 3., 4. Job skills, after the stats computed them.
    if (CardScreens().computeGameStats != nullptr && CardScreens().computeGameStats(card, 0, stats))
    {
        std::string desc;
        // Skill IDs without a row are skipped. The line break is added before a description and
        // only when text is already there, so the label neither begins nor ends with an empty
        // line.
        for (int32_t id : stats.jobSkills)
            if (Skill* skill = TableHolders::GetSkill(id))
            {
                if (!desc.empty())
                    desc += "\n";
                desc += brask::Ref<brask::String>(skill->GetDescStr(card->get_Lv(), 1))->ToUTF8();
            }
        SetPopupText(m_CharacterTypeDescLabel.Get(), desc);
        // The parent is centred after the text is set, because the number of lines decides its
        // height.
        if (m_CharacterTypeDescLabel != nullptr)
            if (brask::Ref<Transform> parent =
                    brask::Ref<Transform>(m_CharacterTypeDescLabel->get_transform())->get_parent();
                parent != nullptr)
                UIUtil::RepositionObjCenterY(parent.Get(), kTypeDescCentreOffset);
    }
    // The info page repeats icon, title and description of the type. It is filled here in advance
    // by copying the labels above, so this has to stay after they are set.
    Transform* typePage = Child(Child(m_SpecialCharInfoPopupObj.Get(), "Content"), "CharType");
    if (zunda::UISprite* icon = ComponentOf<zunda::UISprite>(Child(typePage, "Icon"));
        icon != nullptr && m_CharacterTypeIcon != nullptr)
        icon->set_spriteName(m_CharacterTypeIcon->get_spriteName());
    SetPopupText(ComponentOf<zunda::UILabel>(Child(typePage, "TitleLabel")), title);
    if (m_CharacterTypeDescLabel != nullptr)
        if (zunda::UILabel* desc = ComponentOf<zunda::UILabel>(Child(typePage, "DescLabel")))
            desc->set_text(m_CharacterTypeDescLabel->get_text());
    // 9. Position points.
    for (const brask::Ref<GameObject>& point : *m_PositionPointDic)
        SetActive(point.Get(), false);
    // Every point was switched off above, so those of the card before do not stay lit. Up to four
    // positions are then read; the first zero ends the list, while a position without a table row
    // is merely skipped.
    for (int32_t i = 0; i < 4; ++i)
    {
        const eChExpertPosition p = static_cast<eChExpertPosition>((*row->m_Positions)[i]);
        if (static_cast<int32_t>(p) == 0)
            break;
        Position* posRow = TableHolders::GetPosition(p);
        if (posRow == nullptr)
            continue;
        const int32_t index = PointIndex(posRow->get_positionH(), posRow->get_positionW());
        // An index of -1 means that the line and column have no point on the board. The last
        // argument is true for the character's main position, which gets its own sprite and
        // colour.
        if (index >= 0)
            SetPosition(posRow, m_PositionPointDic->get_Item(index).Get(), p == row->get_Ch_PositionM());
    }
    // 10. Forum button.
    if (zunda::UIButton* forum = ComponentOf<zunda::UIButton>(Child(m_StatsContentObj.Get(), "CharForumBtn")))
        UIButtonExt::SetEnableWithLabel(
            forum,
            m_bForumOpen && !InvenCard::IsExtraCardID(row->get_Ch_ID(), row->get_Ch_Position(), row->get_Ch_Element()),
            true);
    // 11.
    RenderEvolutionAt(m_EvolutionPlayerTrans.Get());
}

void CardInfoPopup::RenderBasicStats()
{
    // The four displayers are handed over together; the shared card code decides what goes into
    // each.
    if (m_Card != nullptr)
        DisplayCardStats(m_Card.Get(), m_POWDisplayer.Get(), m_TECDisplayer.Get(), m_PHYDisplayer.Get(),
                         m_SPDDisplayer.Get());
}

void CardInfoPopup::SetGameStat()
{
    // Also called while a position point is pressed and when it is released, so it takes the bonus
    // from the card as it is set at that moment. The printed numbers come from computeGameStats;
    // the bonuses read here just decide the colour and the blinking. If the stats cannot be
    // computed, the labels keep their former texts.
    InvenCard* card = m_Card.Get();
    if (card == nullptr)
        return;
    CardGameStats s;
    if (CardScreens().computeGameStats == nullptr || !CardScreens().computeGameStats(card, 0, s))
        return;
    Position* pb = card->get_PositionBonusInfo();
    EffectDB* ce = card->get_ChainEffBonusInfo();
    // The two helpers take a getter and return 0 when the card has no position bonus or no chain
    // effect, so the sums below need no null checks.
    auto p = [&](float (Position::*get)()) { return pb != nullptr ? (pb->*get)() : 0.0f; };
    auto c = [&](float (EffectDB::*get)()) { return ce != nullptr ? (ce->*get)() : 0.0f; };
    // Most stats add the position's share and the chain effect's share; steal, pass and mental
    // have a position share alone. With 0.1 from the position and nothing from a chain the sum is
    // 0.1, which is enough to mark the stat.
    const float atk = p(&Position::get_ATK) + c(&EffectDB::get_ATK);
    const float steal = p(&Position::get_STEAL);
    const float pass = p(&Position::get_PASS);
    const float spd = p(&Position::get_SPD) + c(&EffectDB::get_SPD);
    const float swift = p(&Position::get_SWIFT) + c(&EffectDB::get_SWIFT);
    const float def = p(&Position::get_DEF) + c(&EffectDB::get_DEF);
    const float hp = p(&Position::get_HP) + c(&EffectDB::get_HP);
    const float counter = p(&Position::get_COUNTER) + c(&EffectDB::get_COUNTER);
    const float mental = p(&Position::get_MENTAL);
    // A bonus above zero puts the buff colour code in front of the number. Zero and negative sums
    // are not marked.
    auto buff = [](float bonus) { return std::string(bonus > 0.0f ? m_StatBuffColor : ""); };
    SetPopupText(m_AttackLabel.Get(), FormatValues("{0}{1}", buff(atk), s.attack));
    SetPopupText(m_StealLabel.Get(), FormatValues("{0}{1}", buff(steal), s.steal));
    SetPopupText(m_PassLabel.Get(), FormatValues("{0}{1}", buff(pass), s.pass));
    SetPopupText(m_ActionSpeedLabel.Get(), FormatValues("{0}{1}", buff(spd), s.actionSpeed));
    // The chance is a fraction shown as a percentage with one decimal: 0.125 becomes 12.5%.
    SetPopupText(m_CriticalChanceLabel.Get(), FormatValues("{0}{1:f1}%", buff(swift), s.criticalChance * 100.0f));
    // The label includes a base of one half on top of the card's own part, so a plusCritical of
    // 0.25 is shown as 75.0%.
    SetPopupText(m_CriticalDamageLabel.Get(), FormatValues("{0:f1}%", (s.plusCritical + 0.5f) * 100.0f));
    SetPopupText(m_DefenceLabel.Get(), FormatValues("{0}{1}", buff(def), s.defence));
    SetPopupText(m_HitPointLabel.Get(), FormatValues("{0}{1}", buff(hp), s.maxHP));
    // This chance is shown as a whole number on a scale of 1000 and not as a percentage: 0.25
    // becomes 250. The cast drops the remaining fraction.
    SetPopupText(m_ReflexesLabel.Get(),
                 FormatValues("{0}{1}", buff(counter), static_cast<int32_t>(s.counterChance * 1000.0f)));
    SetPopupText(m_RecoveryLabel.Get(), FormatValues("{0}{1:f2}", buff(mental), s.mental));
    SetPopupText(m_CounterResistLabel.Get(), FormatValues("{0:f1}%", s.counterResist * 100.0f));
    SetPopupText(m_CriticalResistLabel.Get(), FormatValues("{0:f1}%", s.criticalResist * 100.0f));
    SetPopupText(m_DecDamageLabel.Get(), FormatValues("{0:f1}%", s.rateDamage * 100.0f));
    // The shown penetration stops at 100.0%: a value of 1.2 is displayed like 1.0.
    SetPopupText(m_PenetrationLabel.Get(),
                 FormatValues("{0:f1}%", (s.penetration >= 1.0f ? 1.0f : s.penetration) * 100.0f));
    // Stats without a bonus are passed too, since this call is also what ends the blinking when a
    // bonus has gone.
    CheckflickerGameStat(m_AttackLabel.Get(), atk);
    CheckflickerGameStat(m_StealLabel.Get(), steal);
    CheckflickerGameStat(m_PassLabel.Get(), pass);
    CheckflickerGameStat(m_ActionSpeedLabel.Get(), spd);
    CheckflickerGameStat(m_DefenceLabel.Get(), def);
    CheckflickerGameStat(m_HitPointLabel.Get(), hp);
    CheckflickerGameStat(m_CriticalChanceLabel.Get(), swift);
    CheckflickerGameStat(m_ReflexesLabel.Get(), counter);
    CheckflickerGameStat(m_RecoveryLabel.Get(), mental);
}

// Makes a stat label blink while it has a bonus and brings it back to rest otherwise. A label
// without a tween cannot blink but still gets its full alpha.
void CardInfoPopup::CheckflickerGameStat(zunda::UILabel* statLabel, float bonus)
{
    if (!brask::IsAlive(statLabel))
        return;
    zunda::TweenAlpha* tween = brask::Ref<GameObject>(statLabel->get_gameObject())->GetComponent<zunda::TweenAlpha>();
    if (bonus > 0.0f)
    {
        if (tween == nullptr)
            return;
        tween->style = zunda::UITweener::Style::PingPong;
        // The blinking restarts from its beginning with each refresh, so labels refreshed together
        // by SetGameStat start together.
        tween->Reset();
        tween->set_enabled(true);
        tween->Play(true);
        return;
    }
    // A tween stopped in mid-swing would leave the label half transparent, so the alpha is set
    // back by hand.
    statLabel->set_alpha(1.0f);
    if (tween != nullptr)
        tween->set_enabled(false);
}

void CardInfoPopup::SetPosition(Position* posInfo, GameObject* targetObj, bool isMainPos)
{
    // A point that Awake did not find is null in the list and is passed over here.
    if (posInfo == nullptr || !brask::IsAlive(targetObj))
        return;
    targetObj->SetActive(true);
    if (zunda::UISprite* sprite = targetObj->GetComponentInChildren<zunda::UISprite>())
        sprite->set_spriteName(S(isMainPos ? "CV_soccerBoard_point_main" : "CV_soccerBoard_point_sub"));
    if (zunda::UILabel* label = targetObj->GetComponentInChildren<zunda::UILabel>())
    {
        label->set_color(isMainPos ? KestoEngine::Color(254.0f / 255.0f, 99.0f / 255.0f, 0.0f, 1.0f)
                                   : KestoEngine::Color(0.843f, 0.729f, 0.275f, 1.0f));
        const char* name = EnumName(posInfo->get_position());
        // The label has to hold the enum's own name: OnPressPositionPoint reads this text and
        // parses it back into the position. A translated or decorated name would break the
        // preview.
        label->set_text(S(name != nullptr ? name : ""));
    }
}

// Previews the stats as if the card played at the pressed point. It lasts until
// OnReleasePositionPoint puts the formation's bonus back.
void CardInfoPopup::OnPressPositionPoint(GameObject* obj)
{
    if (m_Card == nullptr || !brask::IsAlive(obj))
        return;
    zunda::UILabel* label = obj->GetComponentInChildren<zunda::UILabel>();
    if (label == nullptr)
        return;
    eChExpertPosition pos{};
    // A text that is no position name leaves the card's bonus and the shown stats as they are.
    if (!EnumParse(brask::Ref<brask::String>(label->get_text())->ToUTF8().c_str(), pos))
        return;
    m_Card->SetPositionBonusInfo(TableHolders::GetPosition(pos));
    SetGameStat();
}

void CardInfoPopup::OnReleasePositionPoint(GameObject* /*obj*/)
{
    if (m_Card == nullptr)
        return;
    // Restores what RenderStats worked out, which may be null; then the preview's bonus simply
    // goes away.
    m_Card->SetPositionBonusInfo(m_DefaultPositionBonused.Get());
    SetGameStat();
}

void CardInfoPopup::SetTeamAffectionInfo()
{
    Transform* row = ParentTeamAffection.Get();
    if (row == nullptr || m_Card == nullptr)
        return;
    InvenCard* card = m_Card.Get();
    // The inventory decides for the user's cards and for cards without an owner: if they are not
    // in it, the row stays hidden. Cards of other owners pass on, although they are not in the
    // inventory either.
    const bool inInventory = IsOwnedCard();
    const eINVENCARD_OWN owner = card->get_CardOwner();
    SetActive(ObjectOf(row), inInventory);
    if (!inInventory && (owner == eINVENCARD_OWN::USER || owner == eINVENCARD_OWN::NONE))
        return;
    if (card->get_IsManager())
    {
        SetActive(ObjectOf(row), false);
        return;
    }
    // Needed because the row was switched off above for a card that is not in the inventory, such
    // as a rival's.
    SetActive(ObjectOf(row), true);
    Skill* skill = TableHolders::GetSkill(c_TeamAffectionSkillId);
    Character* charRow = card->get_CharInfo();
    // The user's affection is kept per character number, not per card, so two cards with the same
    // number show the same hearts.
    BasicTeamAffection* record =
        charRow != nullptr ? PlayerAssetManager::get_Instance().GetBasicTeamAffection(charRow->get_Ch_Number())
                           : nullptr;
    if (owner == eINVENCARD_OWN::USER && record != nullptr)
    {
        SetTeamAffectionSprite(row, skill, record->get_love());
        return;
    }
    // A rival's affection comes with the card itself. A value of 0 is treated like a missing
    // record and falls through to the empty row.
    if (owner == eINVENCARD_OWN::RIVAL && card->RivalLove() != 0)
    {
        SetTeamAffectionSprite(row, skill, card->RivalLove());
        return;
    }
    // With no affection to show, the row still explains the effect, using the text for an
    // affection of 0, and all three hearts are switched off.
    if (zunda::UILabel* label = ComponentOf<zunda::UILabel>(Child(row, "LabelEffect"));
        label != nullptr && skill != nullptr)
        label->set_text(skill->GetDescStr(1, 0));
    Transform* hearts = Child(row, "Heart");
    for (int i = 0; i < 3; ++i)
        SetActive(ObjectOf(Child(hearts, ("Enable" + std::to_string(i)).c_str())), false);
}

void CardInfoPopup::SetTeamAffectionSprite(Transform* parent, Skill* skillData, int32_t nLove)
{
    if (zunda::UILabel* label = ComponentOf<zunda::UILabel>(Child(parent, "LabelEffect"));
        label != nullptr && skillData != nullptr)
        label->set_text(skillData->GetDescStr(1, nLove));
    Transform* hearts = Child(parent, "Heart");
    for (int i = 0; i < 3; ++i)
    {
        Transform* heart = Child(hearts, ("Enable" + std::to_string(i)).c_str());
        // A heart holds 10 points. With an affection of 14 the first heart has x = 14 and is
        // capped at full, the second has x = 4 and is filled to 0.4, and the third has x = -6 and
        // is hidden.
        const int32_t x = nLove - 10 * i;
        SetActive(ObjectOf(heart), x > 0);
        if (x > 0)
            if (zunda::UISprite* sprite = ComponentOf<zunda::UISprite>(heart))
                sprite->set_fillAmount(std::min(1.0f, static_cast<float>(x) * 0.1f));
    }
}

void CardInfoPopup::TeamAffectionPopupClick()
{
    if (m_Card != nullptr && TeamAffectionPopup != nullptr && CardScreens().openTeamAffection != nullptr)
        CardScreens().openTeamAffection(TeamAffectionPopup.Get(), m_Card.Get());
}

void CardInfoPopup::OpenSpecialCharInfoPopup(bool isForCharType)
{
    GameObject* popup = m_SpecialCharInfoPopupObj.Get();
    if (!brask::IsAlive(popup))
        return;
    // The same popup object serves two pages; the choice is made before it is shown, so the wrong
    // page does not appear first.
    if (Transform* content = Child(popup, "Content"))
        UIUtil::ActivateChildWithName(content, S(isForCharType ? "CharType" : "Special"));
    popup->SetActive(true);
    // Closing switches the collider off and uses that as its mark. Without this line the next call
    // to close would take the popup for one already closing and return.
    if (KestoEngine::Collider* collider = popup->GetComponent<KestoEngine::Collider>())
        collider->set_enabled(true);
    if (zunda::TweenAlpha* fade = popup->GetComponent<zunda::TweenAlpha>())
    {
        // The last fade-out ended at alpha 0, or may still be running if the popup is opened again
        // quickly, so it is stopped and the popup made fully visible.
        fade->set_alpha(1.0f);
        fade->set_enabled(false);
    }
    // A timer left from an opening shortly before would close this one too early.
    CancelInvoke(S("CloseSpecialCharInfoPopup"));
    if (zunda::TweenPosition* slide = popup->GetComponent<zunda::TweenPosition>())
    {
        // The handler starts the closing timer. It is bound on the first opening and kept; without
        // a slide tween no timer starts, and the popup waits for another call to close it.
        if (slide->onFinished == nullptr)
            slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnSpecialCharInfoSlidIn");
        slide->Reset();
        slide->set_enabled(true);
        slide->Play(true);
    }
}

void CardInfoPopup::OnSpecialCharInfoSlidIn(zunda::UITweener* /*tween*/)
{
    // The waiting time starts once the slide has ended, so the page can be read for the full three
    // seconds.
    Invoke(S("CloseSpecialCharInfoPopup"), kSpecialInfoShowSeconds);
}

void CardInfoPopup::CloseSpecialCharInfoPopup()
{
    // Closing may come before the timer runs out, so the timer is dropped first and cannot fire
    // into a later opening.
    CancelInvoke(S("CloseSpecialCharInfoPopup"));
    GameObject* popup = m_SpecialCharInfoPopupObj.Get();
    if (!brask::IsAlive(popup) || !popup->get_activeSelf())
        return;
    KestoEngine::Collider* collider = popup->GetComponent<KestoEngine::Collider>();
    // The disabled collider is the sign that a fade-out is under way; a second call must not
    // restart the fade from full alpha.
    if (collider != nullptr && !collider->get_enabled())
        return; // already closing
    if (collider != nullptr)
        collider->set_enabled(false);
    if (zunda::TweenAlpha* fade = popup->GetComponent<zunda::TweenAlpha>())
    {
        // Hiding the object is left to the end of the fade. With no fade tween the popup is hidden
        // at once in the branch below.
        if (fade->onFinished == nullptr)
            fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnSpecialCharInfoFadedOut");
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->Reset();
        fade->set_enabled(true);
        fade->Play(true);
    }
    else
        popup->SetActive(false);
}

void CardInfoPopup::OnSpecialCharInfoFadedOut(zunda::UITweener* /*tween*/)
{
    // The object is switched off when nothing is visible any more; the next opening restores alpha
    // and collider.
    SetActive(m_SpecialCharInfoPopupObj.Get(), false);
}

void CardInfoPopup::OnClickStatInfoBtn()
{
    SetActive(m_StatInfoPopupObj.Get(), true);
}

void CardInfoPopup::OnClickStatInfoPopup()
{
    SetActive(m_StatInfoPopupObj.Get(), false);
}

void CardInfoPopup::OnClickCharForumBtn()
{
    // The forum is opened by character ID; without a card or a forum hook the click does nothing.
    if (m_Card != nullptr && CardScreens().openCharForum != nullptr)
        CardScreens().openCharForum(m_Card->get_ID());
}

// ---- Lock button

void CardInfoPopup::RefreshFavoriteBtnSpr()
{
    if (!brask::IsAlive(m_FavoriteBtnObj.Get()))
        return;
    // A true result also means that m_Card is not null, which the sprite line below relies on.
    // Cards that are not in the inventory cannot be locked, so their button is hidden altogether.
    const bool owned = IsOwnedCard();
    m_FavoriteBtnObj->SetActive(owned);
    if (owned)
        if (zunda::UISprite* sprite = m_FavoriteBtnObj->GetComponentInChildren<zunda::UISprite>())
            sprite->set_spriteName(S(m_Card->get_Favorite() != 0 ? "icon_like_on" : "icon_like_off"));
}

void CardInfoPopup::OnClickFavoriteBtn()
{
    if (m_Card == nullptr || CardScreens().sendRequest == nullptr)
        return;
    // Just the request goes out here. The button's sprite stays as it is until the reply has been
    // applied, so it shows the state the server confirmed.
    CardScreens().sendRequest(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK), BuildCardLock(*m_Card));
}

void CardInfoPopup::OnRecv_SC_CardLock(SC_CardLock* msg)
{
    // The popup stops listening before it looks at the reply, so a null or refused answer ends the
    // wait as well.
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_CARD_LOCK));
    // The applier's three refresh calls are this popup's lock button, the card's row and the card
    // screen below.
    ReplyOutcomes out;
    // The card may have been exchanged for another since the request, so the handle of the card
    // now shown goes along. If the reply is not applied, nothing is refreshed.
    if (msg == nullptr || m_Card == nullptr ||
        !ApplyCardLock(*msg, m_Card->get_Handle(), Inventory::get_Instance(), out))
        return;
    RefreshFavoriteBtnSpr();
    // The popup may have been opened without a card list; the second argument tells the shared
    // refresh whether there is one.
    CardListUIContent::RefreshLockMarks(m_Card.Get(), m_CardListUI != nullptr);
}

void CollectionCardInfo::Register(brask::ClassBuilder<CollectionCardInfo>& c)
{
    c.Name("", "CollectionCardInfo")
        .Field("state", &CollectionCardInfo::state)
        .Field("info", &CollectionCardInfo::info);
}

// The method names listed here are also used as strings in this class, for tween ends, tab changes
// and the timer that calls CloseSpecialCharInfoPopup. Renaming a method means changing both
// spellings.
void CardInfoPopup::Register(brask::ClassBuilder<CardInfoPopup>& c)
{
    using Self = CardInfoPopup;
    c.Name("", "CardInfoPopup")
        .Field("m_AlphaPanelObjs", &Self::m_AlphaPanelObjs)
        .Field("m_FullSizeCard", &Self::m_FullSizeCard)
        .Field("m_FullScreenCardBackILLUSTLabel", &Self::m_FullScreenCardBackILLUSTLabel)
        .Field("m_FullScreenCardBackCVLabel", &Self::m_FullScreenCardBackCVLabel)
        .Field("m_PlayVoiceBtn", &Self::m_PlayVoiceBtn)
        .Field("m_CloseBtn", &Self::m_CloseBtn)
        .Field("m_CurLvLabel", &Self::m_CurLvLabel)
        .Field("m_MaxLvLabel", &Self::m_MaxLvLabel)
        .Field("m_ReqExpLabel", &Self::m_ReqExpLabel)
        .Field("m_ExpProgressBar", &Self::m_ExpProgressBar)
        .Field("m_LimitBreak", &Self::m_LimitBreak)
        .Field("m_RadioBtnsRootObj", &Self::m_RadioBtnsRootObj)
        .Field("m_StatsRadioBtn", &Self::m_StatsRadioBtn)
        .Field("m_SkillRadioBtn", &Self::m_SkillRadioBtn)
        .Field("m_VornStoneRadioBtn", &Self::m_VornStoneRadioBtn)
        .Field("m_StoryRadioBtn", &Self::m_StoryRadioBtn)
        .Field("m_StatsContentObj", &Self::m_StatsContentObj)
        .Field("m_SkillContentObj", &Self::m_SkillContentObj)
        .Field("m_VornStoneContentObj", &Self::m_VornStoneContentObj)
        .Field("m_StoryContentObj", &Self::m_StoryContentObj)
        .Field("m_ManagerContentObj", &Self::m_ManagerContentObj)
        .Field("m_CharacterTypeIcon", &Self::m_CharacterTypeIcon)
        .Field("m_CharacterTypeTitleLabel", &Self::m_CharacterTypeTitleLabel)
        .Field("m_CharacterTypeDescLabel", &Self::m_CharacterTypeDescLabel)
        .Field("m_WeatherIcon", &Self::m_WeatherIcon)
        .Field("m_WeatherImmuneLabel", &Self::m_WeatherImmuneLabel)
        .Field("m_POWDisplayer", &Self::m_POWDisplayer)
        .Field("m_TECDisplayer", &Self::m_TECDisplayer)
        .Field("m_PHYDisplayer", &Self::m_PHYDisplayer)
        .Field("m_SPDDisplayer", &Self::m_SPDDisplayer)
        .Field("m_AttackLabel", &Self::m_AttackLabel)
        .Field("m_StealLabel", &Self::m_StealLabel)
        .Field("m_PassLabel", &Self::m_PassLabel)
        .Field("m_ActionSpeedLabel", &Self::m_ActionSpeedLabel)
        .Field("m_CriticalChanceLabel", &Self::m_CriticalChanceLabel)
        .Field("m_CriticalDamageLabel", &Self::m_CriticalDamageLabel)
        .Field("m_DefenceLabel", &Self::m_DefenceLabel)
        .Field("m_HitPointLabel", &Self::m_HitPointLabel)
        .Field("m_ReflexesLabel", &Self::m_ReflexesLabel)
        .Field("m_RecoveryLabel", &Self::m_RecoveryLabel)
        .Field("m_CounterResistLabel", &Self::m_CounterResistLabel)
        .Field("m_CriticalResistLabel", &Self::m_CriticalResistLabel)
        .Field("m_DecDamageLabel", &Self::m_DecDamageLabel)
        .Field("m_PenetrationLabel", &Self::m_PenetrationLabel)
        .Field("m_StatInfoPopupObj", &Self::m_StatInfoPopupObj)
        .Field("m_PositionPointsObj", &Self::m_PositionPointsObj)
        .Field("m_NoticeSpecializePoints", &Self::m_NoticeSpecializePoints)
        .Field("m_FavoriteBtnObj", &Self::m_FavoriteBtnObj)
        .Field("ParentTeamAffection", &Self::ParentTeamAffection)
        .Field("TeamAffectionPopup", &Self::TeamAffectionPopup)
        .Field("m_SpecialCharBtnObj", &Self::m_SpecialCharBtnObj)
        .Field("m_SpecialCharInfoPopupObj", &Self::m_SpecialCharInfoPopupObj)
        .Field("m_StoryLabel", &Self::m_StoryLabel)
        .Field("m_AcquisitionRouteLabel", &Self::m_AcquisitionRouteLabel)
        .Field("m_ChainItems", &Self::m_ChainItems)
        .Field("m_CharChainPopup", &Self::m_CharChainPopup)
        .Field("m_AceEffNameLabel", &Self::m_AceEffNameLabel)
        .Field("m_AceEffDescLabel", &Self::m_AceEffDescLabel)
        .Field("m_AceEffNotExistLabel", &Self::m_AceEffNotExistLabel)
        .Field("m_SpecializeSlots", &Self::m_SpecializeSlots)
        .Field("m_OpenSpecializePopupBtn", &Self::m_OpenSpecializePopupBtn)
        .Field("m_CurSkObj", &Self::m_CurSkObj)
        .Field("m_CurSkSpinEffObj", &Self::m_CurSkSpinEffObj)
        .Field("m_CurSkArrowObjs", &Self::m_CurSkArrowObjs)
        .Field("m_LeftRightArrowObjs", &Self::m_LeftRightArrowObjs)
        .Field("m_CurSkGrid", &Self::m_CurSkGrid)
        .Field("m_CurSkInfoList", &Self::m_CurSkInfoList)
        .Field("m_CurSkFocusedObj", &Self::m_CurSkFocusedObj, BRASK_FIELD_PRIVATE)
        .Field("m_ActiveSkillInfo", &Self::m_ActiveSkillInfo)
        .Field("m_PassiveSkillInfo", &Self::m_PassiveSkillInfo)
        .Field("m_ActiveSkillCoolTimeLabel", &Self::m_ActiveSkillCoolTimeLabel)
        .Field("m_ManagerStoryLabel", &Self::m_ManagerStoryLabel)
        .Field("m_EvolutionManagerTrans", &Self::m_EvolutionManagerTrans)
        .Field("m_EvolutionPlayerTrans", &Self::m_EvolutionPlayerTrans)
        .Field("m_SexPropertyObj", &Self::m_SexPropertyObj)
        .Field("m_TeamPropertyObj", &Self::m_TeamPropertyObj)
        .Field("m_SkinPropertyObj", &Self::m_SkinPropertyObj)
        .Field("m_FullScreenCardBackTw", &Self::m_FullScreenCardBackTw)
        .Field("m_FullScreenCardBackNormalRadioBtn", &Self::m_FullScreenCardBackNormalRadioBtn)
        .Field("m_FullScreenCardBackEvolutionRadioBtn", &Self::m_FullScreenCardBackEvolutionRadioBtn)
        .Field("m_OriginFullSizeCardPosZ", &Self::m_OriginFullSizeCardPosZ, BRASK_FIELD_PRIVATE)
        .Field("m_DummyCard", &Self::m_DummyCard, BRASK_FIELD_PRIVATE)
        .Field("m_EvolutionObjTrans", &Self::m_EvolutionObjTrans)
        .Field("m_MatContents", &Self::m_MatContents)
        .Field("m_EvolutionGoldObj", &Self::m_EvolutionGoldObj)
        .Field("m_EvolutionGoldLabel", &Self::m_EvolutionGoldLabel)
        .Field("m_EvolutionBtn", &Self::m_EvolutionBtn)
        .Field("m_EvolutionableObj", &Self::m_EvolutionableObj)
        .Field("m_EvolutionCompletedObj", &Self::m_EvolutionCompletedObj)
        .Field("m_EvolutionPopup", &Self::m_EvolutionPopup)
        .Field("m_HasMatCard", &Self::m_HasMatCard, BRASK_FIELD_PRIVATE)
        .Field("m_MatCards", &Self::m_MatCards, BRASK_FIELD_PRIVATE)
        .Field("m_EvolutionGold", &Self::m_EvolutionGold, BRASK_FIELD_PRIVATE)
        .Field("m_NullSound", &Self::m_NullSound, BRASK_FIELD_PRIVATE)
        .Field("m_PossiblePlayMentSound", &Self::m_PossiblePlayMentSound, BRASK_FIELD_PRIVATE)
        .Field("m_PositionPointDic", &Self::m_PositionPointDic, BRASK_FIELD_PRIVATE)
        .Field("m_Card", &Self::m_Card, BRASK_FIELD_PRIVATE)
        .Field("m_CollectionCardInfo", &Self::m_CollectionCardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_CardListUI", &Self::m_CardListUI, BRASK_FIELD_PRIVATE)
        .Field("m_IsOwned", &Self::m_IsOwned, BRASK_FIELD_PRIVATE)
        .Field("m_PlayVoiceIdx", &Self::m_PlayVoiceIdx, BRASK_FIELD_PRIVATE)
        .Field("m_bForumOpen", &Self::m_bForumOpen, BRASK_FIELD_PRIVATE)
        .Field("m_DefaultPositionBonused", &Self::m_DefaultPositionBonused, BRASK_FIELD_PRIVATE)
        .Field("m_VoiceMuted", &Self::m_VoiceMuted, BRASK_FIELD_PRIVATE)
        .Field("OnCloseFunc", &Self::OnCloseFunc)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Open", &Self::Open)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnCloseFinished", &Self::OnCloseFinished)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("CreateCardInfoSpeechBubble", &Self::CreateCardInfoSpeechBubble)
        .Method("OnActivateStats", &Self::OnActivateStats)
        .Method("OnActivateSkill", &Self::OnActivateSkill)
        .Method("OnActivateVornStone", &Self::OnActivateVornStone)
        .Method("OnActivateStory", &Self::OnActivateStory)
        .Method("OnPressPositionPoint", &Self::OnPressPositionPoint)
        .Method("OnReleasePositionPoint", &Self::OnReleasePositionPoint)
        .Method("CloseSpecialCharInfoPopup", &Self::CloseSpecialCharInfoPopup)
        .Method("OnSpecialCharInfoSlidIn", &Self::OnSpecialCharInfoSlidIn)
        .Method("OnSpecialCharInfoFadedOut", &Self::OnSpecialCharInfoFadedOut)
        .Method("OnClickSpecialCharBtn", &Self::OnClickSpecialCharBtn)
        .Method("OnClickCharType", &Self::OnClickCharType)
        .Method("OnClickSpecialCharInfoPopup", &Self::OnClickSpecialCharInfoPopup)
        .Method("OnClickStatInfoBtn", &Self::OnClickStatInfoBtn)
        .Method("OnClickStatInfoPopup", &Self::OnClickStatInfoPopup)
        .Method("OnClickCharForumBtn", &Self::OnClickCharForumBtn)
        .Method("TeamAffectionPopupClick", &Self::TeamAffectionPopupClick)
        .Method("OnClickFavoriteBtn", &Self::OnClickFavoriteBtn)
        .Method("OnRecv_SC_CardLock", &Self::OnRecv_SC_CardLock)
        .Method("SetForceStoryTab", &Self::SetForceStoryTab)
        .Method("Start", &Self::Start)
        .Method("OnTapSpecializeSlot", &Self::OnTapSpecializeSlot)
        .Method("OnRecv_SC_Item_Equip", &Self::OnRecv_SC_Item_Equip)
        .Method("OnCurSkLeftClick", &Self::OnCurSkLeftClick)
        .Method("OnCurSkRightClick", &Self::OnCurSkRightClick)
        .Method("OnClickFullSizeCard", &Self::OnClickFullSizeCard)
        .Method("OnFullSizeCardTweenFinished", &Self::OnFullSizeCardTweenFinished)
        .Method("OnFullScreenCardBackTweenFinished", &Self::OnFullScreenCardBackTweenFinished)
        .Method("OnActivateNormalMode", &Self::OnActivateNormalMode)
        .Method("OnActivateEvolutionMode", &Self::OnActivateEvolutionMode)
        .Method("OnEquipSkin", &Self::OnEquipSkin)
        .Method("OnClickEvolutionBtn", &Self::OnClickEvolutionBtn)
        .Method("OnClickPlayVoiceBtn", &Self::OnClickPlayVoiceBtn)
        .Method("OnClickCloverBtn", &Self::OnClickCloverBtn)
        .Method("OnClickCloverInfoCloseBtn", &Self::OnClickCloverInfoCloseBtn)
        .Field("m_CloverBtnObj", &Self::m_CloverBtnObj)
        .Field("m_CloverLabel", &Self::m_CloverLabel)
        .Field("m_CloverInfoPopupObj", &Self::m_CloverInfoPopupObj)
        .Field("m_CloverInfoPopupTitleLabel", &Self::m_CloverInfoPopupTitleLabel)
        .Field("m_CloverInfoPopupDots", &Self::m_CloverInfoPopupDots)
        .Field("m_CloverInfoPopupDescLabels", &Self::m_CloverInfoPopupDescLabels)
        .Field("m_IsInitCloverInfoPopup", &Self::m_IsInitCloverInfoPopup, BRASK_FIELD_PRIVATE)
        .Method("CardInfoSpeechBubble", &Self::CardInfoSpeechBubble)
        .Field("PrefabSpeechBubble", &Self::PrefabSpeechBubble)
        .Field("PrefabMentSoundPopup", &Self::PrefabMentSoundPopup);
    // The skin, skill and stone parts add their members to the same builder, so they end up in
    // this one class.
    RegisterSkinParts(c);
    RegisterSkillParts(c);
    RegisterStoneParts(c);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardInfoPopupClasses()
{
    brask::ClassOf<CardInfoPopup>();
}
} // namespace game
