/*
 * Runs the sponsor mission screen: a popup with a row of sponsor logos, the selected sponsor's
 * missions, a character card and the season's remaining time. Switching the screen on switches on
 * the popup, whose OnEnable slides it in, sets up the logos and selects the chain sponsor. A logo
 * click goes through UpdateSponsorLogoBtn to SetSponsorMission, which rebuilds the list, card and
 * voice. Replies arrive as screen calls and reach the loaded screen through s_Screen, set in Awake
 * and cleared in OnDestroy. SelectSponsorId is the state that the list, the claim button and the
 * logo marks share.
 */
#include "game/shop/SponsorMissionPopup.h"

#include <string>

#include "game/core/ScreenCall.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/login/QelOfferwallManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/MissionReplies.h" // kMissionComplete
#include "game/shop/MissionViews.h"   // S, Text
#include "game/shop/SponsorManager.h"
#include "game/shop/SponsorMissionLists.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;

using missionviews::S;

// Switches the whole object that carries the component, not the component alone; a missing
// component is passed over.
void SetActive(KestoEngine::Component* component, bool active)
{
    if (brask::IsAlive(component))
        brask::Ref<GameObject>(component->get_gameObject())->SetActive(active);
}

// A slide enabled as `forward`, played from its start in that direction.
void Play(zunda::TweenPosition* tween, bool forward)
{
    if (!brask::IsAlive(tween))
        return;
    // The direction is given before Reset, so the slide goes back to the start that belongs to
    // this direction.
    tween->set_enabled(forward);
    tween->Play(forward);
    tween->Reset();
}

System::DateTime AtSeconds(double seconds)
{
    return System::DateTime::FromTicks(static_cast<int64_t>(seconds * System::DateTime::kTicksPerSecond));
}

// The screen that is loaded now, or null; get_Instance checks that it is still alive before giving
// it out.
brask::StaticRef<SponsorMissionUI> s_Screen;

// The replies' calls on the loaded screen: a sponsor update patches the listed entries of every
// held sponsor and rebinds the rows; a chain update rebinds them; a claim rebuilds the list.
bool CarryOutSponsorCall(const ScreenCall& call)
{
    // False tells the caller that the call was not carried out, here because no screen is loaded.
    SponsorMissionUI* screen = SponsorMissionUI::get_Instance();
    if (screen == nullptr)
        return false;
    SponsorMissionPopup* popup = screen->Popup();
    // The two redraw kinds need the popup. Without it they match no branch and end in the final
    // false, while a refresh is tested further on inside UpdateMissionPopup.
    if (call.kind == ScreenCallKind::SponsorPopup_Redraw && popup != nullptr)
    {
        // Every held record is offered with all of its 18 entries; UpdateMissionItemData ignores
        // those that are not in the list on show. The rows are bound again once, after all the
        // data is in place.
        for (const BasicSponsorMission& record : SponsorManager::SMissionList())
            for (int32_t i = 0; i < SponsorManager::c_nSponsorEntries; ++i)
                popup->UpdateMissionItemData(record.sponsor_id, record.status[i], record.val[i], i);
        popup->UpdateScrollMissionItem();
    }
    else if (call.kind == ScreenCallKind::SponsorSubScene_Redraw && popup != nullptr)
        popup->UpdateScrollMissionItem();
    else if (call.kind == ScreenCallKind::SponsorPopup_Refresh)
        screen->UpdateMissionPopup();
    else if (call.kind == ScreenCallKind::SponsorMissionUI_LeaveChangeMode)
    {
        screen->SelectSponsorChange();
        screen->ChangePopupShow(false);
    }
    else
        return false;
    return true;
}
} // namespace

// ---- SponsorLogo -----------------------------------------------------------------------------

void SponsorLogo::Init()
{
    // Zero stands for no sponsor: UpdateSponsorLogoBtn ignores a selection of 0.
    SMissionSponsorId = 0;
    CMissionSponsorId = 0;
}

void SponsorLogo::SetCMissionSponsor(SponsorPopup* popup, int32_t sponsorId, brask::String* name)
{
    // The name (the sponsor's text key) is not shown: the chain sponsor reads "ui_sp_continuity".
    (void)name;
    // A logo stands either for the chain sponsor or for a daily or season one, so each setter
    // clears the other's id. A leftover id would let the logo answer for two sponsors.
    SMissionSponsorId = 0;
    CMissionSponsorId = sponsorId;
    m_EnableScript = popup;
    if (brask::IsAlive(LabelName.Get()))
        LabelName->set_text(missionviews::Text("ui_sp_continuity"));
}

// Sets the logo up for a daily or season sponsor. The record is read only during the call, so the
// caller may pass a pointer to a local copy; i is the logo's position in the row.
void SponsorLogo::SetSMissionSponsor(SponsorPopup* popup, const BasicSponsorMission* record, int32_t i)
{
    m_EnableScript = popup;
    CMissionSponsorId = 0;
    SMission* row = record != nullptr ? TableHolders::GetSMission(record->sponsor_id) : nullptr;
    if (row == nullptr)
    {
        // Without a record or table row the logo takes its negated position as id, so the one at
        // position 3 gets -3. Such ids differ from logo to logo and cannot equal a real positive
        // sponsor id. The label keeps its earlier text.
        SMissionSponsorId = -i;
        return;
    }
    SMissionSponsorId = record->sponsor_id;
    // A sponsor with a start day shows its own name from the text table; a start day of 0 marks
    // the daily sponsor, which shares one fixed text.
    if (brask::IsAlive(LabelName.Get()))
        LabelName->set_text(row->get_mission_start_day() != 0 ? TableHolders::GetText(row->get_mission_na_id2_Symbol())
                                                              : missionviews::Text("ui_sp_oneday"));
}

void SponsorLogo::SetSelect(bool bSelect)
{
    // The mark is looked up by its path below the logo, so renaming that child in the level would
    // leave the logo without a selection mark, and without an error.
    KestoEngine::Transform* mark = get_transform()->Find(S("Button/sel"));
    if (mark != nullptr)
        brask::Ref<GameObject>(mark->get_gameObject())->SetActive(bSelect);
}

void SponsorLogo::SponsorLogoBtnClick()
{
    // The logo does not mark itself: the popup has to clear the other logos and rebuild the list
    // as well.
    if (brask::IsAlive(m_EnableScript.Get()))
        m_EnableScript->UpdateSponsorLogoBtn(GetSponsorId());
}

// ---- SponsorMissionPopup ---------------------------------------------------------------------

bool SponsorMissionPopup::IsCMissionSponsor(int32_t SponsorId)
{
    // The chain sponsor has the one fixed id 101; every other id is treated as a daily or season
    // sponsor, whether a record for it is held or not.
    return SponsorId == SponsorManager::c_nChainSponsorId;
}

// Builds the small JSON text handed to the offerwall: {"server":2} on the global server,
// {"server":1} elsewhere.
std::string SponsorMissionPopup::FreeCrystalInfo()
{
    return std::string("{\"server\":") + (OptionManager::get_Instance()->get_IsGlobalServer() ? "2" : "1") + "}";
}

void SponsorMissionPopup::Ctor()
{
    // Starts with an empty list, so the loops over the logos have a count to read.
    m_LogoList = Logos::New();
}

void SponsorMissionPopup::Awake()
{
    // The popup waits switched off in its level; the screen's Show switches it on, and its
    // OnEnable shows it. (Switching itself off here would undo that very activation.)
    m_trasform = get_transform();
}

// Switching the object on is what opens the popup, so each activation starts again from the chain
// sponsor.
void SponsorMissionPopup::OnEnable()
{
    Show(true);
}

void SponsorMissionPopup::OnDisable()
{
    zunda::UIDraggablePanel* panel =
        brask::IsAlive(m_ScrollParent.Get()) ? m_ScrollParent->GetComponent<zunda::UIDraggablePanel>() : nullptr;
    // Puts the scroll view back to its start, so the next opening does not begin where the last
    // one was left.
    if (brask::IsAlive(panel))
        panel->SetDragAmount(0.0f, 0.0f, false);
}

// Slides the popup in or out. On the way in it also sets up the contents, so they are in place
// while the slide is still running; on the way out the contents stay untouched.
void SponsorMissionPopup::Show(bool bShow)
{
    IsShow = bShow;
    Play(PopupTwPos.Get(), bShow);
    Play(TitleTwPos.Get(), bShow);
    Play(CardTwPos.Get(), bShow);
    // Only the popup's own slide reports its end; the title and card slides run beside it. The
    // callback is replaced on each call, so a slide out cannot end in EndShow.
    if (brask::IsAlive(PopupTwPos.Get()))
        PopupTwPos->onFinished = zunda::UITweener::OnFinished::Create(this, bShow ? "EndShow" : "EndUnshow");
    if (!bShow)
        return;
    // Cleared first because UpdateSponsorLogoBtn returns early for the sponsor already selected. A
    // popup closed on sponsor 101 would otherwise reopen without building its list.
    SelectSponsorId = 0;
    // The logos need their ids before the selection below, which finds its logo by comparing ids.
    SetSponsorLogo();
    UpdateEndTime();
    UpdateSponsorLogoBtn(SponsorManager::c_nChainSponsorId);
}

// The back key is released only when the popup has arrived, so it cannot act on a popup still
// sliding in.
void SponsorMissionPopup::EndShow(zunda::UITweener* tween)
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(false);
}

// The change popup takes over once this one has slid out, so the two do not overlap.
void SponsorMissionPopup::EndUnshow(zunda::UITweener* tween)
{
    if (SponsorMissionUI* screen = SponsorMissionUI::get_Instance())
        screen->ChangePopupShow(true);
}

// Gives each logo its sponsor: position 0 is the chain sponsor, the positions after it follow the
// held sponsor records in order.
void SponsorMissionPopup::SetSponsorLogo()
{
    if (m_LogoList == nullptr)
        return;
    const int32_t logos = m_LogoList->get_Count();
    if (logos > 0 && brask::IsAlive(m_LogoList->get_Item(0).Get()))
    {
        SponsorLogo* chain = m_LogoList->get_Item(0).Get();
        SetActive(chain, true);
        chain->SetCMissionSponsor(this, SponsorManager::c_nChainSponsorId,
                                  S(FormatValues(SponsorManager::c_strSponsorName, SponsorManager::c_nChainSponsorId)));
    }
    // Bounded both by the largest number of logos and by how many the level provides; the chain
    // logo at 0 is not counted in c_nMaxSponsorLogo.
    for (int32_t i = 1; i <= c_nMaxSponsorLogo && i < logos; ++i)
    {
        SponsorLogo* logo = m_LogoList->get_Item(i).Get();
        if (!brask::IsAlive(logo))
            continue;
        // Logo 1 shows record 0, logo 2 record 1 and so on. Past the last record the answer is
        // none, and the logo is set up with a null record.
        const std::optional<BasicSponsorMission> record = SponsorManager::GetSMissionIndex(i - 1);
        logo->SetSMissionSponsor(this, record ? &*record : nullptr, i);
    }
}

// Selects a sponsor by id: marks its logo, clears the mark on the others and rebuilds the
// contents. Both the opening and the logo clicks come through here.
void SponsorMissionPopup::UpdateSponsorLogoBtn(int32_t SelectId)
{
    // A second click on the selected logo is ignored, which avoids rebuilding the list and playing
    // the voice again.
    if (SelectId == 0 || SelectId == SelectSponsorId)
        return;
    const int32_t logos = m_LogoList != nullptr ? m_LogoList->get_Count() : 0;
    for (int32_t i = 0; i < logos; ++i)
    {
        SponsorLogo* logo = m_LogoList->get_Item(i).Get();
        if (!brask::IsAlive(logo))
            continue;
        const bool selected = logo->GetSponsorId() == SelectId;
        logo->SetSelect(selected);
        // The selection moves only when a logo carries the id. For an unknown id all marks go out
        // and the contents are built for the earlier selection.
        if (selected)
            SelectSponsorId = SelectId;
    }
    SetSponsorMission();
}

// Rebuilds everything that depends on the selected sponsor: first the list, then the manager's
// card, then the voice. The order matters because the voice is chosen by what the list reports.
void SponsorMissionPopup::SetSponsorMission()
{
    int32_t waiting = 0;
    // The chain sponsor has no row in the sponsor table, so its manager is this constant; other
    // sponsors replace it from their row.
    int32_t manager = c_nCMissionManager;
    if (IsCMissionSponsor(SelectSponsorId))
    {
        // The scroll object is asked for the list component of the matching kind; the sponsor
        // branch below asks the same object for the other one.
        auto* list = brask::IsAlive(m_ScrollParent.Get()) ? m_ScrollParent->GetComponent<CMissionItemList>() : nullptr;
        if (brask::IsAlive(list))
            waiting = list->CreateMissionList(SelectSponsorId);
    }
    else
    {
        auto* list = brask::IsAlive(m_ScrollParent.Get()) ? m_ScrollParent->GetComponent<SMissionItemList>() : nullptr;
        if (brask::IsAlive(list))
            waiting = list->CreateMissionList(SelectSponsorId);
        SMission* row = TableHolders::GetSMission(SelectSponsorId);
        // A sponsor without its row shows an empty list, no card and no voice.
        if (row == nullptr)
            return;
        manager = row->get_mission_manager();
    }
    Character* character = DBManager::get_Instance()->GetCharacter(manager);
    if (brask::IsAlive(m_TexCard.Get()))
    {
        // The card is hidden before the load starts, so the previous manager is not shown while
        // the new picture is on its way. Without a character no load starts and it stays hidden.
        m_TexCard->set_enabled(false);
        ResourceManager* resources = ResourceManager::get_Instance();
        AssetBundleManager* bundles = AssetBundleManager::get_Instance();
        if (character != nullptr && brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(m_TexCard->get_gameObject(),
                                                 resources->GetCardImageCSName(character, 0, 0),
                                                 KestoEngine::TypeOf<zunda::UITexture>(), eASSETSHADER::NONE);
    }
    CSoundManager* sound = CSoundManager::get_Instance();
    // A waiting reward selects the "ready" lines, otherwise the "idle" ones are used. The result
    // of CreateMissionList is 1 or 0, and it is 0 when the list component is missing.
    if (character != nullptr && brask::IsAlive(sound))
        sound->PlayRandomCharSound(character->get_Ch_ID(), S(waiting == 1 ? "snd_{0}_ready{1}" : "snd_{0}_idle{1}"), 1,
                                   3, true, nullptr, false);
}

// Shows how much of the season is left, as a bar and as text. Show calls it while opening, so the
// values are those of that moment.
void SponsorMissionPopup::UpdateEndTime()
{
    if (!brask::IsAlive(m_SliderTime.Get()) || !brask::IsAlive(m_SliderTimeLabel.Get()))
        return;
    const System::DateTime end = AtSeconds(SponsorManager::get_SeasonEndTime());
    // The bar measures the remaining time against the season's length, which get_SeasonTermSec
    // keeps above zero.
    UIUtil::SetRemainTime(m_SliderTime.Get(), end, SponsorManager::get_SeasonTermSec(), false);
    m_SliderTimeLabel->set_text(UIUtil::ConvertToRemainTimeForReset(end));
}

// Patches the status and progress of one entry in the list's data. Sponsor and position together
// name the entry, since each sponsor numbers its own from 0. The order of the list stays as it was
// built, even when a mission becomes complete.
void SponsorMissionPopup::UpdateMissionItemData(int32_t mission_id, uint8_t mission_status, int32_t mission_value,
                                                int32_t mission_index)
{
    auto* panel = brask::IsAlive(m_ScrollParent.Get()) ? m_ScrollParent->GetComponent<UIDraggablePanel2>() : nullptr;
    if (!brask::IsAlive(panel) || panel->DataObjectList == nullptr)
        return;
    for (int32_t i = 0; i < panel->DataObjectList->get_Count(); ++i)
    {
        // While the chain list is on show its objects are of another class and give null here, so
        // sponsor updates pass over them.
        auto* entry = MissionDataAs<SMissionItemListData>(panel->DataObjectList->get_Item(i).Get());
        if (entry == nullptr || entry->mission_id != mission_id || entry->index != mission_index)
            continue;
        // Only the data object changes; the visible row follows when UpdateScrollMissionItem binds
        // it again.
        entry->status = mission_status;
        entry->value = mission_value;
    }
}

// Binds the panel's rows to their data objects again without rebuilding the list, so the scroll
// position is not reset here.
void SponsorMissionPopup::UpdateScrollMissionItem()
{
    auto* panel = brask::IsAlive(m_ScrollParent.Get()) ? m_ScrollParent->GetComponent<UIDraggablePanel2>() : nullptr;
    if (brask::IsAlive(panel))
        panel->AllUpdateScrollItem();
}

void SponsorMissionPopup::AllReceiveBtnClick()
{
    // Claiming everything at once exists for daily and season sponsors only; on the chain list the
    // button does nothing.
    if (IsCMissionSponsor(SelectSponsorId))
        return;
    const std::optional<BasicSponsorMission> record = SponsorManager::GetSMission(SelectSponsorId);
    if (!record)
        return;
    // The request goes out only when at least one entry waits: statuses 0, 2, 1 send it, 0, 2, 2
    // do not. This spares the server a request with nothing to claim.
    bool waiting = false;
    for (uint8_t status : record->status)
        waiting = waiting || status == kMissionComplete;
    if (!waiting)
        return;
    CS_SponsorMissionRewardAll* request = CS_SponsorMissionRewardAll::New();
    // One message covers the whole sponsor, so it carries the sponsor's id and no entry positions.
    // No status is changed here; the records change with the server's answer.
    request->sponsor_id = SelectSponsorId;
    ServerLink::ReqSendMsg(request, false);
}

// Opens the offerwall if its manager and plugin are both there; otherwise the click has no effect.
void SponsorMissionPopup::FreeCrystalBtnClick()
{
    QelOfferwallManager* offerwall = QelOfferwallManager::get_Instance();
    QelOfferwallPlugin* plugin = brask::IsAlive(offerwall) ? offerwall->get_OfferwallPlugin() : nullptr;
    if (brask::IsAlive(plugin))
        plugin->showEx(S(FreeCrystalInfo()));
}

// Switches off only the popup, which also runs OnDisable and so resets the scroll; the screen
// around it stays loaded.
void SponsorMissionPopup::BackBtnClick()
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
}

// Closes by way of the lobby menu, the same path the screen's back button takes, and does not
// touch the popup directly.
void SponsorMissionPopup::CloseBtnClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->ShowSponsorMissionPopup(false);
}

// ---- SponsorMissionUI ------------------------------------------------------------------------

SponsorMissionUI* SponsorMissionUI::get_Instance()
{
    SponsorMissionUI* screen = s_Screen.Get();
    // A destroyed object can still sit in the reference, so callers get null instead of a dead
    // screen.
    return brask::IsAlive(screen) ? screen : nullptr;
}

SponsorMissionPopup* SponsorMissionUI::Popup()
{
    // The component is looked up on every call and may be null, which each caller has to test.
    return brask::IsAlive(m_MissionPopup.Get()) ? m_MissionPopup->GetComponent<SponsorMissionPopup>() : nullptr;
}

void SponsorMissionUI::Awake()
{
    // The screen waits switched off in its level until Show switches it on; switching itself off
    // here would undo that very activation.
    s_Screen = this;
    // From here on these four kinds of call are routed to CarryOutSponsorCall. It finds the screen
    // through s_Screen, which is why that is set first.
    InstallScreenCalls({ScreenCallKind::SponsorPopup_Redraw, ScreenCallKind::SponsorSubScene_Redraw,
                        ScreenCallKind::SponsorPopup_Refresh, ScreenCallKind::SponsorMissionUI_LeaveChangeMode},
                       &CarryOutSponsorCall);
    m_transform = get_transform();
}

void SponsorMissionUI::OnEnable()
{
    // The back key belongs to this screen only while it is enabled; OnDisable gives it up again,
    // so the pair has to stay balanced.
    boxes::RegisterBackKey(this);
}

void SponsorMissionUI::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void SponsorMissionUI::OnDestroy()
{
    // Cleared only if it still names this screen. When a new screen wakes before the old one is
    // destroyed, the old one must not wipe the new entry.
    if (s_Screen.Get() == this)
        s_Screen = nullptr;
}

void SponsorMissionUI::Show(bool bShow)
{
    if (!bShow)
    {
        // Closing unloads the whole sub-scene instead of hiding the screen, so the next opening
        // starts from a freshly loaded one.
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
            manager->UnloadSubScene(eSUBSCENE::SPONSOR, false);
        return;
    }
    // The screen is switched on before the popup, so its Awake has filled s_Screen by the time the
    // popup's OnEnable runs. A popup that is already active is not shown a second time.
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    if (!brask::IsAlive(m_MissionPopup.Get()))
        return;
    brask::Ref<GameObject>(m_MissionPopup->get_gameObject())->SetActive(true);
}

void SponsorMissionUI::BackBtnClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->ShowSponsorMissionPopup(false);
}

// Starts the popup's slide in or out without switching its object on or off.
void SponsorMissionUI::MissionPopupShow(bool bShow)
{
    if (SponsorMissionPopup* popup = Popup())
        popup->Show(bShow);
}

void SponsorMissionUI::UpdateMissionPopup()
{
    SponsorMissionPopup* popup = Popup();
    // IsShow follows the last call of Show, so a popup that has slid out is not rebuilt; it gets
    // fresh contents when it is shown again.
    if (popup != nullptr && popup->IsShow)
        popup->UpdateMissionPopup();
}

// ---- SponsorListItem -------------------------------------------------------------------------

void SponsorListItem::Awake()
{
    m_transform = get_transform();
    // Both looks are children found by name. They must be found before SetSelect, which switches
    // them; a missing one is simply skipped there.
    m_ParentNormal = m_transform->Find(S("Normal"));
    m_ParentSelect = m_transform->Find(S("Select"));
    SetSelect(false);
}

// Shows one of the two looks and hides the other, so the item never displays both at once.
void SponsorListItem::SetSelect(bool bSelect)
{
    SetActive(m_ParentNormal.Get(), !bSelect);
    SetActive(m_ParentSelect.Get(), bSelect);
}

void SponsorListItem::SponsorListItemClick()
{
    // The item only reports its id; what the pick means is decided by the screen. Without a loaded
    // screen the click is lost.
    if (SponsorMissionUI* screen = SponsorMissionUI::get_Instance())
        screen->SponsorItemClick(m_MissionId);
}

// ---- Registration ----------------------------------------------------------------------------

void SponsorLogo::Register(brask::ClassBuilder<SponsorLogo>& c)
{
    using Self = SponsorLogo;
    c.Name("", "SponsorLogo")
        .Field("LabelName", &Self::LabelName)
        .Field("m_EnableScript", &Self::m_EnableScript)
        .Field("SMissionSponsorId", &Self::SMissionSponsorId)
        .Field("CMissionSponsorId", &Self::CMissionSponsorId)
        .Method("Init", &Self::Init)
        .Method("SponsorLogoBtnClick", &Self::SponsorLogoBtnClick);
}

void SponsorPopup::Register(brask::ClassBuilder<SponsorPopup>& c)
{
    // Registers the members that belong to the common popup base.
    c.Name("", "SponsorPopup")
        .Field("m_trasform", &SponsorPopup::m_trasform)
        .Field("IsShow", &SponsorPopup::IsShow)
        .Method("ClearGridItemListDirect", &SponsorPopup::ClearGridItemListDirect);
}

void SponsorChangePopup::Register(brask::ClassBuilder<SponsorChangePopup>& c)
{
    c.Name("", "SponsorChangePopup");
}

void SponsorMissionPopup::Register(brask::ClassBuilder<SponsorMissionPopup>& c)
{
    using Self = SponsorMissionPopup;
    // Show refers to EndShow and EndUnshow by name, so both have to be listed here under exactly
    // those names.
    c.Name("", "SponsorMissionPopup")
        .Constructor(&Self::Ctor)
        .Field("m_TexCard", &Self::m_TexCard)
        .Field("m_LogoList", &Self::m_LogoList)
        .Field("m_ScrollParent", &Self::m_ScrollParent)
        .Field("PopupTwPos", &Self::PopupTwPos)
        .Field("TitleTwPos", &Self::TitleTwPos)
        .Field("CardTwPos", &Self::CardTwPos)
        .Field("SelectSponsorId", &Self::SelectSponsorId)
        .Field("m_SliderTime", &Self::m_SliderTime)
        .Field("m_SliderTimeLabel", &Self::m_SliderTimeLabel)
        .Field("m_BtnFreeCry", &Self::m_BtnFreeCry)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Show", &Self::Show)
        .Method("EndShow", &Self::EndShow)
        .Method("EndUnshow", &Self::EndUnshow)
        .Method("AllReceiveBtnClick", &Self::AllReceiveBtnClick)
        .Method("FreeCrystalBtnClick", &Self::FreeCrystalBtnClick)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick);
}

void SponsorMissionUI::Register(brask::ClassBuilder<SponsorMissionUI>& c)
{
    using Self = SponsorMissionUI;
    // Name, fields and methods are registered together; s_Screen is a file-level static and does
    // not appear among the fields.
    c.Name("", "SponsorMissionUI")
        .Field("m_transform", &Self::m_transform)
        .Field("m_MissionPopup", &Self::m_MissionPopup)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Show", &Self::Show)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("MissionPopupShow", &Self::MissionPopupShow)
        .Method("UpdateMissionPopup", &Self::UpdateMissionPopup)
        .Method("ChangePopupShow", &Self::ChangePopupShow)
        .Method("UpdateChangeSponsor", &Self::UpdateChangeSponsor)
        .Method("SponsorItemClick", &Self::SponsorItemClick)
        .Method("SelectSponsorChange", &Self::SelectSponsorChange);
}

void SponsorListItem::Register(brask::ClassBuilder<SponsorListItem>& c)
{
    using Self = SponsorListItem;
    c.Name("", "SponsorListItem")
        .Field("m_transform", &Self::m_transform)
        .Field("m_ParentNormal", &Self::m_ParentNormal)
        .Field("m_ParentSelect", &Self::m_ParentSelect)
        .Field("m_MissionId", &Self::m_MissionId)
        .Method("Awake", &Self::Awake)
        .Method("SponsorListItemClick", &Self::SponsorListItemClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSponsorMissionPopupClasses()
{
    // The common base SponsorPopup is listed before SponsorMissionPopup, which the logos accept as
    // a SponsorPopup.
    brask::ClassOf<SponsorLogo>();
    brask::ClassOf<SponsorPopup>();
    brask::ClassOf<SponsorChangePopup>();
    brask::ClassOf<SponsorMissionPopup>();
    brask::ClassOf<SponsorMissionUI>();
    brask::ClassOf<SponsorListItem>();
}
} // namespace game
