/*
 * Drives the card evolution popup from preview to result. Open builds a before and an after card,
 * draws both with their materials and cost, and enables the confirm button when nothing is
 * lacking. Confirming only sends the request; the reply arrives through s_EnabledPopup, is stored,
 * and starts the EvolutionEffect performance. OnFinishedEvolution then starts the reveal, and
 * OnFinishPerform closes the popup, opens the evolved card and returns the screen behind it to a
 * fitting state. The back button cuts a running performance short by calling those last two steps
 * itself.
 */
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"

#include <algorithm>
#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/player/ServerLink.h"
#include "game/player/CardGrowthReplies.h" // BuildEvolution
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using brask::String;

String* S(const std::string& text)
{
    return String::New(text);
}

std::string KeyText(const char* key)
{
    return brask::Ref<String>(boxes::Text(S(key)))->ToUTF8();
}

void SetActive(KestoEngine::GameObject* obj, bool active)
{
    if (brask::IsAlive(obj))
        obj->SetActive(active);
}

KestoEngine::GameObject* ObjectOf(KestoEngine::Component* component)
{
    return brask::IsAlive(component) ? static_cast<KestoEngine::GameObject*>(component->get_gameObject()) : nullptr;
}

// The popup the evolution reply reaches while it is enabled.
struct EnabledPopup : EvolutionScreen
{
    // Looks the popup up when the reply arrives instead of holding a pointer, so a reply that
    // finds no live popup is dropped.
    void OnRecvEvolution(int64_t replacedCardHandle, bool isNewCard) override
    {
        if (EvolutionPopupBehaviour* popup = EvolutionPopupBehaviour::get_Instance(); brask::IsAlive(popup))
            popup->OnRecvEvolution(replacedCardHandle, isNewCard);
    }
} s_EnabledPopup;

// Gives 0 for a missing list or an index past its end. Open reads 0 as an empty slot, so the id
// and count lists may differ in length or be shorter than the row of slots.
int32_t EntryOf(System::Collections::Generic::List<int32_t>* list, int32_t i)
{
    return list != nullptr && i < list->get_Count() ? list->get_Item(i) : 0;
}
} // namespace

// Returns false, without showing the popup, when the card has no character row or that row leads
// to no evolution. A null hasMatCard means that all materials are held.
bool EvolutionPopupBehaviour::Open(InvenCard* card, CardList* matCards, BoolList* hasMatCard, bool bShortageGold)
{
    // Forgets the previous reply; otherwise OnFinishPerform could open the card of an earlier
    // evolution.
    m_HasRecvMsg = false;
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return false;
    // Works on a copy, so clearing the owner leaves the caller's card as it was. OnClickConfirmBtn
    // later sends this copy's handle.
    m_BeforeCard = InvenCard::New(card, true);
    m_BeforeCard->set_CardOwner(eINVENCARD_OWN::NONE);
    m_MatCards = matCards;
    Character* row = card->get_CharInfo();

    const std::string name = brask::Ref<String>(TableHolders::GetText(row->get_Ch_Name_ID_Symbol()))->ToUTF8();
    const std::string grade = FormatValues(KeyText("ui_detail_stats_popup_grade"), row->get_Ch_Value());
    boxes::SetLabel(m_CharLabel.Get(), S(name + " " + grade));

    Evolution* evolution = TableHolders::GetEvolution(row->get_Ch_Evolution1());
    if (evolution == nullptr)
        return false;

    // A local preview: the result id from the evolution row with the current card's level,
    // experience and upgrade counts carried over. The real card is fetched after the reply, by the
    // handle the server names.
    m_AfterCard = InvenCard::New(0, evolution->get_Evol_Result(), card->get_Lv(), card->get_Exp(),
                                 card->get_LimitBreakCnt(), card->get_POWPlusCnt(), card->get_TECPlusCnt(),
                                 card->get_PHYPlusCnt(), card->get_SPDPlusCnt(), 0, nullptr, nullptr,
                                 card->get_UpgradedValueCnt(), card->get_LvBreakCnt(), card->get_CloverCnt(), true);
    m_AfterCard->set_CardOwner(eINVENCARD_OWN::NONE);

    boxes::SetShown(this, true);
    // The after card is passed along so that a manager's active skill slot can be given the skill
    // it turns into. That is why both cards must exist before the first RenderCard call.
    RenderCard(m_BeforeCard.Get(), m_BeforeFullSizeCard.Get(), m_BeforePOWDisplayer.Get(), m_BeforeTECDisplayer.Get(),
               m_BeforePHYDisplayer.Get(), m_BeforeSPDDisplayer.Get(), m_BeforeSkillSlots.Get(), m_AfterCard.Get());
    RenderCard(m_AfterCard.Get(), m_AfterFullSizeCard.Get(), m_AfterPOWDisplayer.Get(), m_AfterTECDisplayer.Get(),
               m_AfterPHYDisplayer.Get(), m_AfterSPDDisplayer.Get(), m_AfterSkillSlots.Get(), nullptr);
    if (ResourceManager* resources = ResourceManager::get_Instance(); brask::IsAlive(resources))
    {
        if (brask::IsAlive(m_BeforeFakeSpr.Get()))
            resources->SetCharThumbnailImgSpr(m_BeforeFakeSpr.Get(), m_BeforeCard.Get(), false, nullptr);
        if (brask::IsAlive(m_AfterFakeSpr.Get()))
            resources->SetCharThumbnailImgSpr(m_AfterFakeSpr.Get(), m_AfterCard.Get(), false, nullptr);
    }

    // An after slot lights up for a skill the before side lacks or has another of.
    const int32_t afterSlots = m_AfterSkillSlots != nullptr ? m_AfterSkillSlots->get_Count() : 0;
    // Compares what the two rows of slots now hold, so both RenderCard calls have to come first.
    // With skill keys 101 and 205 before and 101 and 206 after, just the second slot lights up.
    for (int32_t i = 0; i < afterSlots; ++i)
    {
        SpecializeSlotBehaviour* after = m_AfterSkillSlots->get_Item(i).Get();
        SpecializeSlotBehaviour* before = m_BeforeSkillSlots != nullptr && i < m_BeforeSkillSlots->get_Count()
                                              ? m_BeforeSkillSlots->get_Item(i).Get()
                                              : nullptr;
        // A dead slot yields no skill, which also keeps StartEff from being called on it.
        Skill* afterSkill = brask::IsAlive(after) ? after->get_SkillInfo() : nullptr;
        Skill* beforeSkill = brask::IsAlive(before) ? before->get_SkillInfo() : nullptr;
        if (afterSkill != nullptr && (beforeSkill == nullptr || beforeSkill->get_Key() != afterSkill->get_Key()))
            after->StartEff();
    }

    boxes::SetLabel(
        m_GoldLabel.Get(),
        S(FormatValues(KeyText("ui_detail_stats_popup_consume"),
                       brask::Ref<String>(UIUtil::ConvertToNumStrWithComma(evolution->get_Evol_Cost()))->ToUTF8())));

    const int32_t slots = m_MatSlots != nullptr ? m_MatSlots->get_Count() : 0;
    // Every slot is written, so none keeps a material from an earlier card. With ids 3001 and
    // 3002, counts 2 and 1, and four slots, the first shows 3001 with "*2", the second shows 3002
    // without text, and the last two are emptied.
    for (int32_t i = 0; i < slots; ++i)
    {
        CardListUIContentCopy* slot = m_MatSlots->get_Item(i).Get();
        if (!brask::IsAlive(slot))
            continue;
        const int32_t id = EntryOf(evolution->get_Evol_Materials(), i);
        const int32_t count = EntryOf(evolution->get_Evol_Material_counts(), i);
        if (id == 0 || count == 0)
        {
            slot->set_CardInfo(nullptr);
            continue;
        }
        // A stand-alone level 1 card made from the material's id, used for display only. The
        // handles sent to the server come from m_MatCards.
        slot->set_CardInfo(InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, true));
        if (count > 1)
            slot->PrintText(S(FormatValues("*{0}", count)));
        // A slot without an entry in hasMatCard counts as held. The fictional mark is read again
        // by StartEvolutionEffect, which stops at the first slot that has it.
        const bool held = hasMatCard != nullptr && i < hasMatCard->get_Count() ? hasMatCard->get_Item(i) : true;
        slot->set_IsFictional(!held);
    }

    // Goes through the whole list, not just the entries that have a slot, so a missing material
    // without a slot still blocks the button.
    bool allHeld = true;
    for (int32_t i = 0; hasMatCard != nullptr && i < hasMatCard->get_Count(); ++i)
        allHeld = allHeld && hasMatCard->get_Item(i);
    // Missing materials take precedence over missing gold: when both are short, the caption speaks
    // of the materials. The button is enabled only when neither is.
    const char* caption = !allHeld        ? "ui_guide_evol_material_fail"
                          : bShortageGold ? "ui_ch_upg_run_fail"
                                          : "ui_lt_arousal_button";
    if (brask::IsAlive(m_ConfirmBtn.Get()))
    {
        boxes::SetLabel(m_ConfirmBtn->GetComponentInChildren<zunda::UILabel>(), S(KeyText(caption)));
        UIButtonExt::SetEnableWithLabel(m_ConfirmBtn.Get(), allHeld && !bShortageGold, true);
    }
    return true;
}

// Draws one side of the popup. The card must not be null, as it is read without a check, whereas
// the displays, the slots and the full-size card may be missing.
void EvolutionPopupBehaviour::RenderCard(InvenCard* card, FullSizeCard* fullSizeCard,
                                         BasicStatDisplayBehaviour* powDisplay, BasicStatDisplayBehaviour* tecDisplay,
                                         BasicStatDisplayBehaviour* phyDisplay, BasicStatDisplayBehaviour* spdDisplay,
                                         SlotList* skSlots, InvenCard* nextOf)
{
    if (brask::IsAlive(fullSizeCard))
        fullSizeCard->set_CardInfo(card);
    Character* row = card->get_CharInfo();
    // Managers get their stat displays hidden and their skill slots filled from other levels. A
    // card without a character row is drawn as a non-manager.
    const bool manager = row != nullptr && eChPositionExt::IsManager(row->get_Ch_Position());
    struct Stat
    {
        BasicStatDisplayBehaviour* display;
        int32_t value;
        int32_t plus;
        StatCalculator calculator;
    };
    // Pairs each display with its own value, plus count and calculator, so the loop below treats
    // the four stats alike. The order of the entries must follow the order of the struct's fields.
    const Stat stats[] = {
        {powDisplay, card->get_POW(), card->get_POWPlusCnt(), &NumValCalculator::CalcPOW},
        {tecDisplay, card->get_TEC(), card->get_TECPlusCnt(), &NumValCalculator::CalcTEC},
        {phyDisplay, card->get_PHY(), card->get_PHYPlusCnt(), &NumValCalculator::CalcPHY},
        {spdDisplay, card->get_SPD(), card->get_SPDPlusCnt(), &NumValCalculator::CalcSPD},
    };
    for (const Stat& stat : stats)
    {
        if (!brask::IsAlive(stat.display))
            continue;
        stat.display->Display(stat.value, stat.plus, card, stat.calculator, 0);
        SetActive(ObjectOf(stat.display), !manager);
    }
    const int32_t count = skSlots != nullptr ? skSlots->get_Count() : 0;
    Skill* active = card->get_ActiveSkill();
    for (int32_t i = 0; i < count; ++i)
    {
        SpecializeSlotBehaviour* slot = skSlots->get_Item(i).Get();
        if (!brask::IsAlive(slot))
            continue;
        Skill* skill = card->GetSpecializedSkill(i);
        // Three cases: a non-manager's slot shows that slot's own specialize level; a manager's
        // active skill shows the main skill level and, on the before side, the next skill; a
        // manager's other skills share the passive level. The casts keep 8 bits, so manager levels
        // have to stay within 255.
        if (!manager)
            slot->SetData(skill, card->GetSpecializeLv(i), card->get_Lv(), false, std::nullopt, nullptr);
        else if (skill != nullptr && skill == active)
            slot->SetData(skill, 1, card->get_Lv(), true, static_cast<uint8_t>(card->get_MainSkLv()),
                          nextOf != nullptr ? nextOf->get_ActiveSkill() : nullptr);
        else
            slot->SetData(skill, static_cast<uint8_t>(card->get_ManagerPassiveSkLv()), card->get_Lv(), true,
                          std::nullopt, nullptr);
    }
}

// Collects the handles in list order, skipping null entries, and keeps the first kMaxMaterials of
// them. Duplicates are not filtered out.
std::vector<int64_t> EvolutionPopupBehaviour::MaterialHandles(CardList* matCards)
{
    std::vector<int64_t> handles;
    for (int32_t i = 0; matCards != nullptr && i < matCards->get_Count(); ++i)
        if (InvenCard* card = matCards->get_Item(i).Get(); card != nullptr)
            handles.push_back(card->get_Handle());
    if (handles.size() > static_cast<size_t>(kMaxMaterials))
    {
        // Logged before the cut, so the message gives the full number. The text spells out the
        // limit, so a change to kMaxMaterials needs a change here too.
        KestoEngine::Debug::LogWarning(
            S("CS_Evolution: " + std::to_string(handles.size()) + " material cards, the first 40 are sent"));
        handles.resize(kMaxMaterials);
    }
    return handles;
}

// Sends the request and leaves the popup as it is; the performance waits for OnRecvEvolution.
// Before the first successful card check in Open there is no before card, and the click does
// nothing.
void EvolutionPopupBehaviour::OnClickConfirmBtn()
{
    if (m_BeforeCard == nullptr)
        return;
    CS_Evolution* msg = BuildEvolution(m_BeforeCard->get_Handle(), MaterialHandles(m_MatCards.Get()));
    if (msg != nullptr)
        ServerLink::ReqSendMsg(msg, false);
}

void EvolutionPopupBehaviour::OnRecvEvolution(int64_t replacedCardHandle, bool isNewCard)
{
    // These three values outlive the performance: OnFinishPerform uses them to find the evolved
    // card and to tell the card popup whether it is new.
    m_HasRecvMsg = true;
    m_RecvReplacedHandle = replacedCardHandle;
    m_RecvIsNewCard = isNewCard;
    SetActive(m_ScreenCoverObj.Get(), true);
    StartEvolutionEffect();
}

void EvolutionPopupBehaviour::StartEvolutionEffect()
{
    // The active state of this object is also what OnAppBackButtonClick reads to learn that the
    // performance is running.
    SetActive(ObjectOf(m_Evolution.Get()), true);
    brask::Ref<EvolutionEffect::CardList> mats = EvolutionEffect::CardList::New();
    // Takes the pictures from the slots rather than from m_MatCards, which gives one entry per
    // kind of material: a slot marked "*2" adds a single card. The first empty or fictional slot
    // ends the list, so a filled slot behind a gap is not shown.
    for (int32_t i = 0; m_MatSlots != nullptr && i < m_MatSlots->get_Count(); ++i)
    {
        CardListUIContentCopy* slot = m_MatSlots->get_Item(i).Get();
        if (!brask::IsAlive(slot) || slot->get_CardInfo() == nullptr || slot->get_IsFictional())
            break;
        mats->Add(slot->get_CardInfo());
    }
    if (brask::IsAlive(m_Evolution.Get()))
        m_Evolution->StartEvolutionEffect(m_BeforeCard.Get(), m_AfterCard.Get(), mats.Get(),
                                          boxes::ActionOf(this, StaticClass(), "OnEffectFinished"));
}

// With true the reveal starts and calls OnFinishPerform at its end. With false no reveal follows,
// so the caller has to run OnFinishPerform itself, as the back button does.
void EvolutionPopupBehaviour::OnFinishedEvolution(bool bDoNextPerform)
{
    if (bDoNextPerform && brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->StartCardAni(m_AfterCard.Get(), boxes::ActionOf(this, StaticClass(), "OnFinishPerform"), nullptr,
                                   std::nullopt);
    SetActive(ObjectOf(m_Evolution.Get()), false);
    SetActive(m_ScreenCoverObj.Get(), false);
}

void EvolutionPopupBehaviour::OnFinishPerform()
{
    boxes::SetShown(this, false);
    // Without a reply there is no valid handle, so the card popup is opened only after one.
    if (m_HasRecvMsg)
    {
        brask::Ref<KestoEngine::Transform> parent = brask::Ref<KestoEngine::Transform>(get_transform())->get_parent();
        CardInfoPopup* cardPopup = parent != nullptr ? parent->GetComponent<CardInfoPopup>() : nullptr;
        InvenCard* evolved = PlayerState::Instance().inventory.GetCard(m_RecvReplacedHandle);
        // Needs both a CardInfoPopup on the direct parent and the evolved card in the inventory;
        // if either is missing, the step is skipped and the screens below are still updated.
        if (brask::IsAlive(cardPopup) && evolved != nullptr)
            cardPopup->Open(evolved, m_RecvIsNewCard, true, nullptr, false, false, true, false, true);
    }
    // At most one of the three branches acts, in this order: an open team formation goes back, an
    // open management selection closes, or the card management scene is told that the evolution is
    // over.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
    {
        MainBattleTeamFormationView* formation = lobby->get_teamformationView();
        ManagementScreen* management = ManagementScreen::get_Instance();
        SimpleComeOutBehaviour* selection = management != nullptr ? management->get_ManagementSelection() : nullptr;
        LoadSceneManager* scenes = LoadSceneManager::get_Instance();
        if (MainBattleTeamFormationViewExt::IsOpenSafe(formation))
            lobby->onGotoBack();
        else if (brask::IsAlive(selection) && selection->IsOpen)
            selection->setClose();
        else if (brask::IsAlive(scenes) && scenes->eLoadScene == eSCENE::MAIN_CARDMANAGE &&
                 CardManageScreen::get_Instance() != nullptr)
            CardManageScreen::get_Instance()->OnEvolutionFinished();
    }
    // Comes last and runs whichever branch was taken, even with no reply or no lobby.
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

void EvolutionPopupBehaviour::OnAppBackButtonClick()
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->StopSound();
    KestoEngine::GameObject* effectObj = ObjectOf(m_Evolution.Get());
    KestoEngine::Collider* reveal =
        brask::IsAlive(m_ShowEffect.Get()) ? m_ShowEffect->GetComponent<KestoEngine::Collider>() : nullptr;
    // The performance has two phases with separate signs: the effect object is active during the
    // first, and the reveal's collider is enabled during the second. Either one means there is
    // something to cut short.
    const bool performing =
        (brask::IsAlive(effectObj) && effectObj->get_activeSelf()) || (brask::IsAlive(reveal) && reveal->get_enabled());
    if (!performing)
    {
        OnClickCancelBtn();
        return;
    }
    // Skips the reveal but not the outcome. OnRecvEvolution stored the result before it started
    // the effect, so OnFinishPerform can still open the evolved card.
    OnFinishedEvolution(false);
    OnFinishPerform();
}

void EvolutionPopupBehaviour::OnClickCancelBtn()
{
    boxes::SetShown(this, false);
}

// The popup enabled last becomes the one that receives replies.
void EvolutionPopupBehaviour::OnEnable()
{
    s_Instance = this;
    EvolutionScreen::set_Instance(&s_EnabledPopup);
}

void EvolutionPopupBehaviour::OnDisable()
{
    // Clears the registration only while it is still this popup's own. If A is enabled, then B,
    // and A is disabled afterwards, B stays registered and keeps receiving replies.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
        EvolutionScreen::set_Instance(nullptr);
    }
    // Closing may interrupt a performance at any step, so the effect, the cover and the reveal are
    // all put back here, whether or not this popup was the registered one.
    if (brask::IsAlive(m_Evolution.Get()))
        m_Evolution->ResetEffect();
    SetActive(ObjectOf(m_Evolution.Get()), false);
    SetActive(m_ScreenCoverObj.Get(), false);
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->ResetAni();
}

void EvolutionPopupBehaviour::Register(brask::ClassBuilder<EvolutionPopupBehaviour>& c)
{
    using Self = EvolutionPopupBehaviour;
    // OnEffectFinished and OnFinishPerform are handed to ActionOf as strings, so their registered
    // names must match those strings exactly.
    c.Name("", "EvolutionPopupBehaviour")
        .Field("m_CharLabel", &Self::m_CharLabel)
        .Field("m_BeforeFullSizeCard", &Self::m_BeforeFullSizeCard)
        .Field("m_BeforePOWDisplayer", &Self::m_BeforePOWDisplayer)
        .Field("m_BeforeTECDisplayer", &Self::m_BeforeTECDisplayer)
        .Field("m_BeforePHYDisplayer", &Self::m_BeforePHYDisplayer)
        .Field("m_BeforeSPDDisplayer", &Self::m_BeforeSPDDisplayer)
        .Field("m_BeforeSkillSlots", &Self::m_BeforeSkillSlots)
        .Field("m_BeforeFakeSpr", &Self::m_BeforeFakeSpr)
        .Field("m_AfterFullSizeCard", &Self::m_AfterFullSizeCard)
        .Field("m_AfterPOWDisplayer", &Self::m_AfterPOWDisplayer)
        .Field("m_AfterTECDisplayer", &Self::m_AfterTECDisplayer)
        .Field("m_AfterPHYDisplayer", &Self::m_AfterPHYDisplayer)
        .Field("m_AfterSPDDisplayer", &Self::m_AfterSPDDisplayer)
        .Field("m_AfterSkillSlots", &Self::m_AfterSkillSlots)
        .Field("m_AfterFakeSpr", &Self::m_AfterFakeSpr)
        .Field("m_MatSlots", &Self::m_MatSlots)
        .Field("m_GoldLabel", &Self::m_GoldLabel)
        .Field("m_ConfirmBtn", &Self::m_ConfirmBtn)
        .Field("m_Evolution", &Self::m_Evolution)
        .Field("m_ScreenCoverObj", &Self::m_ScreenCoverObj)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Method("OnClickConfirmBtn", &Self::OnClickConfirmBtn)
        .Method("OnClickCancelBtn", &Self::OnClickCancelBtn)
        .Method("OnAppBackButtonClick", &Self::OnAppBackButtonClick)
        .Method("OnEffectFinished", &Self::OnEffectFinished)
        .Method("OnFinishPerform", &Self::OnFinishPerform)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEvolutionPopupBehaviourClasses()
{
    brask::ClassOf<EvolutionPopupBehaviour>();
}
} // namespace game
