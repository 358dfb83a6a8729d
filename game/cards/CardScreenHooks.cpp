/*
 * Connects the card screens to the rest of the game by filling the function table that
 * CardScreens() returns. InstallCardScreenServices has to run before a screen calls one of these
 * hooks. Screens pass their views as plain base components, and the hooks here find the concrete
 * type, ignoring a view of another class. Managers and screens are looked up at the time of each
 * call, so they need not exist when the table is filled. Card stats come from a temporary match
 * card that ScratchCard builds with its job and passive skills, after which ComputeGameStats
 * copies the results out.
 */
#include "game/cards/CardScreenHooks.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/ServerLink.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/CardSkill.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // CardManageScreen
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/effects/Shakes.h"              // CCameraShakeLocal
#include "game/ui-widgets/effects/TeamAffectionEffect.h" // TeamAffectionInfoPopup

namespace game
{
namespace
{
// Only a passive or item skill of the card's own section with a passive condition counts; each of
// its effects records itself on the match card.
void ApplySkill(Card* card, Skill* skill, int32_t skLv)
{
    // Level 0 or below counts as not learned, so callers can pass empty slots and unraised skills
    // without checking.
    if (skill == nullptr || skLv <= 0)
        return;
    if (skill->get_Sk_Type() != eSkType::passive && skill->get_Sk_Type() != eSkType::item)
        return;
    if (skill->get_Sk_Target_Section() != 1 || !skill->IsHaveConditionSkill(eSKCONDITION::SK_Con_Passive))
        return;
    // The CardSkill lives only for this call; what lasts is what its effects record on the match
    // card.
    brask::Ref<CardSkill> cardSkill = CardSkill::New();
    cardSkill->CreatePassiveSkill(card, skill, nullptr);
    if (cardSkill->SkillEffectList == nullptr)
        return;
    // Each effect is told its own index i in the list along with the skill level. Null entries are
    // passed over without shifting the indexes of the others.
    for (int32_t i = 0; i < cardSkill->SkillEffectList->get_Count(); ++i)
        if (SK_Eff_Base* effect = cardSkill->SkillEffectList->get_Item(i).Get())
            effect->ExecuteSkillEffect(cardSkill.Get(), i, skLv);
}

// The specialized skills up to the first empty slot, then every stone's skills.
void CreateSkills(Card* match, InvenCard* card)
{
    // ScratchCard calls this after Init and InsertJobSkill, so clearing here leaves only the
    // effects added below in the list.
    match->ListSKEffect->Clear();
    Character* row = card->get_CharInfo();
    // A card without a row or without skill ids gets 0 slots, which skips the first loop; its
    // stones are still read.
    const int32_t slots =
        row != nullptr && row->m_Skill_IDs != nullptr ? static_cast<int32_t>(row->m_Skill_IDs->Length()) : 0;
    // Counting starts at 1, so index 0 of m_Skill_IDs is not applied here. With four ids, slots 1,
    // 2 and 3 are tried; if slot 2 is empty, slot 3 is not looked at.
    for (int32_t i = 1; i < slots; ++i)
    {
        Skill* skill = card->GetSpecializedSkill(i);
        if (skill == nullptr)
            break;
        ApplySkill(match, skill, card->GetSpecializeLv(i));
    }
    for (int32_t j = 0; j < InvenCard::get_MaxVornStoneSlotCnt(); ++j)
    {
        VornStone* stone = card->GetVornStone(j);
        // Unlike the skill slots, an empty stone slot does not end the loop: stones in slots 0 and
        // 2 both count when slot 1 is empty.
        if (stone == nullptr || stone->get_ItemInfo() == nullptr)
            continue;
        brask::Ref<VornStone::SkillLevelList> levels = stone->get_SkillLevels();
        // The null test sits in the loop condition, so a stone without a level list adds nothing.
        // ApplySkill filters these skills by the same rules as the card's own.
        for (int32_t k = 0; levels != nullptr && k < levels->get_Count(); ++k)
            ApplySkill(match, levels->get_Item(k)->get_SkillData(), levels->get_Item(k)->get_Level());
    }
}

// A player's match card of the card with its job skills (their ids into `jobs`) and passive
// skills put on.
Card* ScratchCard(InvenCard* card, Card::IntList* jobs)
{
    // The character row is needed for everything that follows, so a card without one gives null
    // and callers must test for it.
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return nullptr;
    Card* match = Card::New();
    // The card is attached before Init, and the passive skills go on last because CreateSkills
    // empties the effect list before filling it.
    match->data = card;
    match->Init(brask::ClassOf<Player>());
    match->InsertJobSkill(jobs);
    CreateSkills(match, card);
    return match;
}

bool ComputeGameStats(InvenCard* card, int32_t /*stoneSlots*/, CardGameStats& out)
{
    // ScratchCard fills this list with the job skill ids while it builds the card; they are copied
    // to out.jobSkills at the end.
    brask::Ref<Card::IntList> jobs = Card::IntList::New();
    brask::Ref<Card> match = ScratchCard(card, jobs.Get());
    // On false, out keeps whatever it held before. The unnamed slot count has no influence, since
    // CreateSkills goes by the maximum number of stone slots.
    if (match == nullptr)
        return false;
    // These values are read only after ScratchCard has put the skills on, so they are taken from a
    // card that already carries them.
    out.attack = match->get_ATK();
    out.steal = match->get_STEAL();
    out.pass = match->get_PASS();
    out.actionSpeed = match->get_ActionSpeed();
    out.criticalChance = match->get_CriticalChance();
    out.defence = match->get_DEF();
    out.maxHP = match->get_MaxHP();
    out.counterChance = match->get_CounterChance();
    out.mental = match->get_Mental();
    out.rateDamage = match->GetRateDamage();
    out.plusCritical = match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_PlusCritical);
    // The increase and decrease totals are added, so a decrease lowers the result only when its
    // total is negative: 10 and -4 give 6. The two sums below work the same way.
    out.counterResist = match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRateCounterResist) +
                        match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_DecRateCounterResist);
    out.criticalResist = match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRateCriticalResist) +
                         match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_DecRateCriticalResist);
    out.penetration = match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRatePenetration) +
                      match->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_DecRatePenetration);
    // The caller may reuse one CardGameStats, so ids from an earlier card are removed first.
    out.jobSkills.clear();
    for (int32_t i = 0; i < jobs->get_Count(); ++i)
        out.jobSkills.push_back(jobs->get_Item(i));
    return true;
}

CardInfoPopup* HeldCardInfoPopup()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Null when there is no live MsgBoxManager or when the box it holds is not a CardInfoPopup.
    return brask::IsAlive(boxes) ? brask::Cast<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

void SendRequest(KestoEngine::Object* receiver, int32_t replyCommand, NetMessage* msg)
{
    // When the server cannot be reached, nothing is registered or sent, and the caller is not
    // told.
    if (!ServerLink::Screens::Reachable())
        return;
    // The receiver is registered before the message goes out, so a reply cannot arrive ahead of
    // it. Command numbers are cut to 16 bits here and in StopReceiving, so both name the same
    // reply.
    ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(replyCommand), receiver);
    ServerLink::Screens::ReqSendMsg(msg, false);
}

void StopReceiving(KestoEngine::Object* receiver, int32_t replyCommand)
{
    // There is no reachability test here, so a receiver can be removed after the connection is
    // lost. The receiver and command must be those given to SendRequest.
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(replyCommand), receiver);
}

void ShowFullSizeCard(KestoEngine::ZedaDurerurod* view, InvenCard* card, bool isNew)
{
    if (FullSizeCard* full = brask::Cast<FullSizeCard>(view); brask::IsAlive(full))
    {
        // The new flag is set first, so it is already in place when set_CardInfo runs.
        full->set_IsNew(isNew);
        full->set_CardInfo(card);
    }
}

FullSizeCard* FullSizeCardOf(KestoEngine::ZedaDurerurod* view)
{
    // Gives null for a view of another class and for a destroyed one, so callers need only a null
    // test.
    FullSizeCard* full = brask::Cast<FullSizeCard>(view);
    return brask::IsAlive(full) ? full : nullptr;
}

void DownloadFullSizeCard(KestoEngine::ZedaDurerurod* view, KestoEngine::GameObject* disabledBtn, bool fresh)
{
    if (FullSizeCard* full = FullSizeCardOf(view))
    {
        // fresh selects the update download instead of the ordinary start; disabledBtn is passed
        // along in both cases.
        if (fresh)
            full->UpdateNewTextureDownLoad(disabledBtn);
        else
            full->StartTextureDownLoad(disabledBtn);
    }
}

void ShowRareLayer(KestoEngine::ZedaDurerurod* view, bool shown)
{
    // The layer has a lifetime of its own, so it is checked separately from the card.
    if (FullSizeCard* full = FullSizeCardOf(view); full != nullptr && brask::IsAlive(full->m_RareEffLayerObj.Get()))
        full->m_RareEffLayerObj->SetActive(shown);
}

void OpenTeamAffection(KestoEngine::ZedaDurerurod* view, InvenCard* card)
{
    if (TeamAffectionInfoPopup* popup = brask::Cast<TeamAffectionInfoPopup>(view); brask::IsAlive(popup))
    {
        // The popup's object is made active before Open, so Open does not run on an inactive
        // object.
        brask::Ref<KestoEngine::GameObject>(popup->get_gameObject())->SetActive(true);
        popup->Open(card);
    }
}

void OpenCharForum(int32_t chId)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->CharForumPopup.Get()))
        boxes->CharForumPopup->Open(true, chId);
}

bool CloseStoneEnchantPopup()
{
    VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance();
    // True means that this call closed a popup that was showing. A missing or hidden popup gives
    // false and is left alone.
    if (popup == nullptr || !popup->IsShown())
        return false;
    popup->Close(true, false);
    return true;
}

bool HasStoneManage()
{
    // Tells only whether the stone screen exists, not whether it is shown.
    return VornStoneScreen::get_Instance() != nullptr;
}

void OpenStoneManage(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen)
{
    // Without a stone screen the request is dropped silently; HasStoneManage lets a caller find
    // that out first. An empty slotIdx is passed on as empty and is not turned into slot 0.
    if (VornStoneScreen* screen = VornStoneScreen::get_Instance())
        screen->Open(sellF, card, slotIdx, compoF, lastOpen);
}

void OpenYesNoWithText(System::Action* onYes, const char* titleKey, brask::String* text, const char* yesKey,
                       const char* noKey, bool callOnClose)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The description arrives as a finished string, while the title and both button keys are C
    // strings that are wrapped here.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->OpenByFullStrDesc(onYes, brask::String::New(titleKey), text, brask::String::New(yesKey),
                                           brask::String::New(noKey), callOnClose);
}

bool CloseStoneManage()
{
    VornStoneScreen* screen = VornStoneScreen::get_Instance();
    // Same contract as CloseStoneEnchantPopup: true only when a shown screen was closed by this
    // call.
    if (screen == nullptr || !screen->IsShown())
        return false;
    screen->Close();
    return true;
}

// The lobby's team view shows the player's present team.
TeamFormation* LobbyFormation()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    // The view serves only as a condition. The team returned comes from PlayerState, and null
    // means that there is no lobby or no team view in it.
    if (lobby == nullptr || lobby->get_teamformationView() == nullptr)
        return nullptr;
    return PlayerState::Instance().teams.CurTeamFormation();
}

bool MatchSkillCost(brask::Object* matchCard, int32_t& coolTime, float& vornCost)
{
    BattlePlayManager* match = BattlePlayManager::get_Instance();
    // The order matters: matchCard must be known to be non-null before its class is read, and the
    // class test is what makes the cast below valid. On false, coolTime and vornCost are not
    // written.
    if (match == nullptr || matchCard == nullptr ||
        !brask_class_is_subclass_of(matchCard->GetClass(), brask::ClassOf<Card>(), true))
        return false;
    Card* card = static_cast<Card*>(matchCard);
    coolTime = card->get_CoolTime();
    // The cooldown comes from the card alone, but the cost needs the running match, which is why a
    // BattlePlayManager is required.
    vornCost = match->GetRateNeedSkillVorns(card);
    return true;
}
} // namespace

void InstallCardScreenServices()
{
    // s is a reference to the shared table, so each assignment below takes effect for every screen
    // at once. Running the function again just stores the same hooks again.
    CardScreenServices& s = CardScreens();
    s.starSpriteName = [](bool isBig, int32_t evolStep) {
        return ResourceManager::get_Instance()->GetThumbnailStarSprName(isBig, evolStep);
    };
    s.thumbnail = [](zunda::UISprite* target, InvenCard* card) {
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(target, card, true, nullptr);
    };
    // The skin is the last argument; charThumbnail below makes the same call with 0 there.
    s.skinThumbnail = [](zunda::UISprite* target, Character* charInfo, uint8_t specialSkin) {
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(target, charInfo, 0, false, nullptr, 0, specialSkin);
    };
    s.charThumbnail = [](zunda::UISprite* target, Character* charInfo) {
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(target, charInfo, 0, false, nullptr, 0, 0);
    };
    s.chainEffIcon = [](eCnEffect effect, bool completed, bool small) {
        return ResourceManager::get_Instance()->GetChainEffIconSprName(effect, completed, small);
    };
    s.startCameraShake = [](KestoEngine::ZedaDurerurod* shake, float strength) {
        // A destroyed shake or one of another class is ignored, and the test makes the static_cast
        // below valid.
        if (!brask::IsAlive(shake) ||
            !brask_class_is_subclass_of(shake->GetClass(), brask::ClassOf<CCameraShakeLocal>(), true))
            return;
        auto* local = static_cast<CCameraShakeLocal*>(shake);
        local->set_enabled(true);
        local->StartShake(strength, false);
    };
    s.openEvolutionPopup = [](KestoEngine::ZedaDurerurod* popup, KestoEngine::ZedaDurerurod* fullSizeCard,
                              InvenCard* card, EvolutionPopupBehaviour::CardList* matCards,
                              EvolutionPopupBehaviour::BoolList* hasMatCard, bool bShortageGold) {
        // The hook returns false both for an unusable popup and when the popup's own Open refuses.
        if (!brask::IsAlive(popup) ||
            !brask_class_is_subclass_of(popup->GetClass(), brask::ClassOf<EvolutionPopupBehaviour>(), true))
            return false;
        if (!static_cast<EvolutionPopupBehaviour*>(popup)->Open(card, matCards, hasMatCard, bShortageGold))
            return false;
        // The full-size picture is cleared only once the popup has opened, so a refused opening
        // leaves the card's picture in place. The full-size card is optional and does not change
        // the result.
        if (brask::IsAlive(fullSizeCard) &&
            brask_class_is_subclass_of(fullSizeCard->GetClass(), brask::ClassOf<FullSizeCard>(), true))
            static_cast<FullSizeCard*>(fullSizeCard)->HighImgTextureClear();
        return true;
    };
    s.openNotice = [](const char* titleKey, const char* textKey) {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->Open(nullptr, brask::String::New(titleKey), brask::String::New(textKey));
    };
    s.openShortageGoldNotice = [](const char* titleKey, const char* textKey) {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->OpenShortageGoldNotice(boxes->MsgBoxYN.Get(), brask::String::New(titleKey),
                                                        brask::String::New(textKey));
    };
    s.charTypeIcon = [](eChType type) { return ResourceManager::get_Instance()->GetChTypeIconSprName(type); };
    s.heldCardInfoPopup = &HeldCardInfoPopup;
    s.sendRequest = &SendRequest;
    s.stopReceiving = &StopReceiving;
    s.showFullSizeCard = &ShowFullSizeCard;
    s.fullSizeCardDownloading = [](KestoEngine::ZedaDurerurod* view) {
        FullSizeCard* full = FullSizeCardOf(view);
        // A missing, destroyed or differently typed view counts as not downloading.
        return full != nullptr && full->get_IsDownloading();
    };
    s.fullSizeCardDownload = &DownloadFullSizeCard;
    s.fullSizeCardRareLayer = &ShowRareLayer;
    s.genderProperty = [](eChGender gender, brask::Ref<brask::String>& sprName, brask::Ref<brask::String>& text) {
        // A row without a known gender shows an empty row (the text table knows only these two).
        if (gender != eChGender::man && gender != eChGender::woman)
        {
            // Both outputs are written on this path too, so a caller that reuses its strings does
            // not keep the previous card's gender.
            sprName = brask::String::New("");
            text = brask::String::New("");
            return;
        }
        sprName = ResourceManager::get_Instance()->GetChGenderIconSprName(gender);
        text = ResourceManager::get_Instance()->GetChGenderText(gender);
    };
    s.teamProperty = [](eChTeamID team, brask::Ref<brask::String>& sprName, brask::Ref<brask::String>& text) {
        sprName = ResourceManager::get_Instance()->GetChTeamEmblemSprName(team);
        text = ResourceManager::get_Instance()->GetChTeamText(team);
    };
    s.lobbyFormation = &LobbyFormation;
    s.computeGameStats = &ComputeGameStats;
    s.openTeamAffection = &OpenTeamAffection;
    s.openCharForum = &OpenCharForum;
    s.closeStoneEnchantPopup = &CloseStoneEnchantPopup;
    s.closeStoneManage = &CloseStoneManage;
    s.hasStoneManage = &HasStoneManage;
    s.openStoneManage = &OpenStoneManage;
    s.openStonePopup = [](KestoEngine::ZedaDurerurod* popup, KestoEngine::ZedaDurerurod* slot, InvenCard* card) {
        auto* stones = brask::Cast<VornStonePopup>(popup);
        auto* caller = brask::Cast<VornStoneSlotBehaviour>(slot);
        // Both the popup and the calling slot must be live and of the right class; if either is
        // not, nothing opens.
        if (brask::IsAlive(stones) && brask::IsAlive(caller))
            stones->Open(caller, card);
    };
    s.openYesNoWithText = &OpenYesNoWithText;
    s.skillIcon = [](zunda::UISprite* target, brask::String* iconName) {
        ResourceManager::get_Instance()->SetSkillIconSpr(target, iconName);
    };
    s.matchSkillCost = &MatchSkillCost;
    s.scratchCardWithSkills = [](InvenCard* card) -> brask::Object* {
        // The job ids are needed only while the card is built and are dropped afterwards. The card
        // is returned as a plain Object, which matchSkillCost accepts, and is null when the card
        // has no character row.
        brask::Ref<Card::IntList> jobs = Card::IntList::New();
        return ScratchCard(card, jobs.Get());
    };
    s.openSkinList = [](KestoEngine::ZedaDurerurod* box, int32_t charNumber, CardInfoPopup* popup) {
        if (auto* skins = brask::Cast<MsgBoxSkinList>(box); brask::IsAlive(skins))
            skins->Open(charNumber, popup);
    };
    s.shownFullSizeCard = [](KestoEngine::ZedaDurerurod* fullSizeCard) -> InvenCard* {
        auto* card = brask::Cast<FullSizeCard>(fullSizeCard);
        // Null can mean either that the view is unusable or that it holds no card.
        return brask::IsAlive(card) ? card->get_CardInfo() : nullptr;
    };
    s.openSpecializePopup = [](KestoEngine::ZedaDurerurod* popup, InvenCard* card) {
        if (auto* specialize = brask::Cast<SpecializePopupBehaviour>(popup); brask::IsAlive(specialize))
            specialize->Open(card);
    };
    s.refreshCardManageFavorite = [] {
        // Does nothing when the card-management screen does not exist, so a favourite can be
        // changed from elsewhere.
        if (CardManageScreen* screen = CardManageScreen::get_Instance())
            screen->OnRefreshFavorite();
    };
}
} // namespace game
