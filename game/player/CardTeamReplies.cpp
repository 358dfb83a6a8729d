/*
 * Applies the server's card, team, manager and skill replies to the player's state and then has
 * the affected screens show it. Handlers that change data take the inventory, teams or managers
 * from the shared PlayerState and pass them to an Apply rule; where the rule queues boxes, sends
 * or screen calls, the handler carries them out once the state has changed. SC_CardList and
 * SC_AllTeamData have records behind their fixed part, so their handlers need the reply's frame
 * first. Team numbers count from 0 in the messages and from 1 in TeamFormationManager, so the
 * rules convert on the way in and BuildTeamAbility on the way out.
 */
#include "game/player/CardTeamReplies.h"

#include <memory>

#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PVPManager.h"
#include "game/player/ScreenServices.h"

namespace game
{
namespace
{
// SC_Card's kinds of change.
constexpr int32_t kCardAdd = 0;
constexpr int32_t kCardOverwrite = 1;
constexpr int32_t kCardRemove = 2;
} // namespace

// Finds the card by its handle. The result is false for an overwrite of a card not held and for a
// type outside 0 to 2.
bool ApplyCard(const SC_Card& msg, Inventory& inventory, ReplyOutcomes& out)
{
    switch (msg.type)
    {
        case kCardAdd:
        {
            // A card already held under the handle is refreshed: the inventory keeps one card
            // per handle.
            if (InvenCard* held = inventory.GetCard(msg.card.iHandle))
            {
                // Updates the same object, so pointers to the card stay good, and does not mark it
                // as new.
                held->SetData(msg.card);
                return true;
            }
            InvenCard* card = InvenCard::New(msg.card, eINVENCARD_OWN::USER);
            // Marked before it is added, so the inventory never holds the card without its mark.
            card->set_IsNew(true);
            return inventory.AddCard(card);
        }
        case kCardOverwrite:
        {
            InvenCard* held = inventory.GetCard(msg.card.iHandle);
            // An overwrite never creates a card, unlike an add for an unknown handle.
            if (!held)
                return false;
            held->SetData(msg.card);
            // An open card detail opens again on the card to show its new values.
            if (CardInfoScreen* popup = CardInfoScreen::get_Instance(); popup != nullptr && popup->IsShown())
            {
                // The direct calls run now, on the data set above; the three queued ones wait for
                // CarryOut and then run in this order.
                popup->Relayout();
                out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_Open});
                popup->InitCollectionCardInfo();
                out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_InitCollectionCardInfo});
                popup->RefreshVornStone(true);
                out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_RefreshVornStone});
            }
            return true;
        }
        case kCardRemove:
            // The stones equipped in the card leave the stone inventory with it.
            return inventory.RemoveCard(msg.card.iHandle);
        default: return false;
    }
}

CS_CardList* BuildCardList()
{
    return CS_CardList::New();
}

void ApplyCardList(const SC_CardList& msg, const uint8_t* frame, size_t frameLength, Inventory& inventory)
{
    // Updates the cards the reply names and removes none, so a held card missing from the list
    // stays.
    ForEachTailRecord<BasicCard>(msg, frame, frameLength, msg.card_count,
                                 [&](const BasicCard& card) { inventory.UpdateCard(card); });
    // Set after the last record and before OnRecvCardList, so whoever reacts there finds the
    // inventory filled and marked as ready.
    inventory.set_IsInit(true);
    if (msg.call_client)
        inventory.OnRecvCardList();
}

bool ApplyUpdateCardExp(const SC_UpdateCardExp& msg, Inventory& inventory)
{
    InvenCard* held = inventory.GetCard(msg.card_handle);
    if (!held)
        return false;
    // Both values are the new totals, not gains, so applying the same reply twice does no harm.
    held->set_Lv(msg.current_level);
    held->set_Exp(msg.current_exp);
    return true;
}

void ApplyAllTeamData(const SC_AllTeamData& msg, const uint8_t* frame, size_t frameLength, TeamFormationManager& teams,
                      ReplyOutcomes& out)
{
    ForEachTailRecord<Team>(msg, frame, frameLength, msg.TeamCount, [&](const Team& team) {
        // Each record becomes a new line-up, replacing an older one of its number.
        const int32_t teamIdx = team.iTeamId + 1;
        if (teamIdx < 1 || teamIdx > TeamFormation::kTeamCount)
            return;
        auto formation = TeamFormation::New();
        // Has to run before SetFormation, which is given no number of its own. The move then hands
        // the formation over to the manager.
        formation->FromServerData(team);
        teams.SetFormation(std::move(formation));
    });
    // The support card is kept in two places, PVPManager and the PVP line-up; both are set from
    // the same handle so that they agree.
    PVPManager::Instance().set_SupportCardID(msg.support_card_sid);
    teams.GetFormation(TeamFormation::kPVPTeamIdx)->SetPVPCardData(msg.support_card_sid);
    // A negative index falls back to team 1; otherwise 0 becomes 1 and 2 becomes 3.
    teams.set_MainTeamIdx(static_cast<int8_t>(msg.main_team_index < 0 ? 1 : msg.main_team_index + 1));
    teams.LoadCurTeamIdx();
    // Only queued: the handler carries it out after this returns, when the new line-ups are in
    // place.
    out.sends.push_back({MSG_COMMAND::CS_TEAM_ABILITY, 1});
}

bool ApplyUpdateTeam(const SC_UpdateTeam& msg, TeamFormationManager& teams, ReplyOutcomes& out)
{
    (void)out;
    // Changes the held line-up in place, where ApplyAllTeamData puts in a new one. A team that is
    // not held is not created, and the result is false.
    TeamFormation* f = teams.GetFormation(msg.updated_team.iTeamId + 1);
    if (f)
        f->FromServerData(msg.updated_team);
    // A live formation tab reloads whether or not the team is held.
    if (FormationScreen* tab = FormationScreen::get_Instance())
        tab->Load();
    return f != nullptr;
}

bool ApplyMainTeam(const SC_MainTeam& msg, TeamFormationManager& teams)
{
    if (msg.error_code != 0)
        return false;
    // The message counts teams from 0, so id 0 selects team 1. This comes before the tab is told,
    // so it finds the new main team.
    teams.set_MainTeamIdx(static_cast<int8_t>(msg.main_team_id + 1));
    if (FormationScreen* tab = FormationScreen::get_Instance())
        tab->OnRecvSelectMainTeam();
    return true;
}

CS_TeamAbility* BuildTeamAbility(TeamFormationManager& teams)
{
    CS_TeamAbility* msg = CS_TeamAbility::New();
    for (const auto& [teamIdx, formation] : teams.FormationList())
        if (teamIdx >= 1 && teamIdx <= TeamFormation::kTeamCount)
            msg->ability[teamIdx - 1] = formation->CalcTeamCapacity();
    return msg;
}

void ApplyUpdateManager(const SC_UpdateManager& msg, ManagementManager& managers, ReplyOutcomes& out)
{
    managers.FromServerData(msg.updated_manager);
    out.screenCalls.push_back({ScreenCallKind::ManagementMain_Refresh});
}

void ApplyUseSkill(const SC_UseSkill& msg, ManagementManager& managers)
{
    // The slot is found by the card's handle and takes the remaining cooldown from the server, not
    // one counted here.
    managers.UpdateSlot(msg.card_handle, msg.remain_cooltime);
}

// The server's reason is the index into the table, so the order of the texts is part of the
// protocol: inserting one in the middle would shift all later messages.
const char* UseSkillFailText(int32_t failReason)
{
    static const char* const kTexts[] = {
        "ui_n_info_req_gold", "ui_n_info_req_st", "ui_n_info_req_sp", "ui_n_error_exist",
        "ui_n_error_manager", "ui_n_error_slot",  "ui_n_error_skill", "ui_n_error_skill_cooltime",
    };
    // Reasons 0 to 7 have a text: 7 gives the cooldown message, while 8 or -1 gives the unknown
    // one instead of reading outside the table.
    if (failReason < 0 || failReason >= static_cast<int32_t>(std::size(kTexts)))
        return "ui_n_error_skill_unknown";
    return kTexts[failReason];
}

void ApplyUseSkillFail(const SC_UseSkillFail& msg, ReplyOutcomes& out)
{
    out.boxes.push_back({"Notice", "ui_n_sc_fail_skill", UseSkillFailText(msg.fail_reason), ""});
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void OnRecv_SC_CardList(SC_CardList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without its frame the list is dropped whole, and the inventory is not marked as initialised.
    if (!ServerLink::ReplyFrameOf<SC_CardList>(attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ApplyCardList(*msg, frame, length, P.inventory);
}

void OnRecv_SC_UpdateCardExp(SC_UpdateCardExp* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUpdateCardExp(*msg, P.inventory);
}

void OnRecv_SC_UpdateTeam(SC_UpdateTeam* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyUpdateTeam(*msg, P.teams, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MainTeam(SC_MainTeam* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyMainTeam(*msg, P.teams);
}

void OnRecv_SC_UseSkill(SC_UseSkill* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUseSkill(*msg, P.managers);
}

void OnRecv_SC_UseSkillFail(SC_UseSkillFail* msg)
{
    ReplyOutcomes out;
    ApplyUseSkillFail(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AllTeamData(SC_AllTeamData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without the frame nothing is applied: the main team and support card stay as they were too,
    // though they are in the fixed part.
    if (!ServerLink::ReplyFrameOf<SC_AllTeamData>(attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyAllTeamData(*msg, frame, length, P.teams, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdateManager(SC_UpdateManager* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyUpdateManager(*msg, P.managers, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Card(SC_Card* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    // The result is ignored on purpose here, and the card must be gone before the stone screen
    // reloads: CarryOutScreenCall acts at once, not with the queued calls.
    ApplyCard(*msg, P.inventory, out);
    // The stone screen reloads its list whether or not the card was held.
    if (msg->type == 2)
        CarryOutScreenCall({ScreenCallKind::VornStoneManageMain_OnRecvDel});
    ServerLink::Screens::CarryOut(out);
}
} // namespace

// Connects each local handler to its reply. The two with an offset parameter are the ones that
// read records behind the message.
void InstallCardTeamReplies()
{
    InstallReply<&OnRecv_SC_CardList>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateCardExp>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateTeam>(GameReplies());
    InstallReply<&OnRecv_SC_MainTeam>(GameReplies());
    InstallReply<&OnRecv_SC_UseSkill>(GameReplies());
    InstallReply<&OnRecv_SC_UseSkillFail>(GameReplies());
    InstallReply<&OnRecv_SC_AllTeamData>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateManager>(GameReplies());
    InstallReply<&OnRecv_SC_Card>(GameReplies());
}
} // namespace game
