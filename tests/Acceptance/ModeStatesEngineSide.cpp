/*
 * Sends the league and arena information requests with a receiver object of its own, pushes the
 * replies as hand-built frames, and reads the state they leave in the PvP and colosseum managers.
 * A reply to such a request reaches ModeStateReceiver, which applies it to its manager and raises
 * a counter. ReceiverApplied exposes that counter, so a case can tell that a reply was applied
 * before it calls ReadLeague or ReadArena. The colosseum part pushes its frames without a request
 * from here and also checks what was saved to the preferences.
 */
#include "tests/Acceptance/ModeStatesEngineSide.h"

#include <cstdio>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/dbmanager/DBManager.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/UserPrefs.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/player/PvpFrames.h"

namespace
{
// Goes up by one for each applied reply and is not reset here, so compare it with a value taken
// before the push.
int g_Applied = 0;
} // namespace

namespace game
{
// Applies the information replies as the PvP screens registered for them do.
class ModeStateReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ModeStateReceiver, KestoEngine::ZedaDurerurod)
public:
    void OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
    {
        PVPLeagueManager::Instance().SetPVPLeagueInfo(*msg);
        ++g_Applied;
    }
    void OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        NetworkManager* net = NetworkManager::get_Instance();
        // The player lines lie in the raw frame behind the message's fixed part, so the frame is
        // looked up again in the receive buffer. If that fails the reply is neither applied nor
        // counted, and ReceiverApplied stays where it was.
        if (net == nullptr || !FrameOf<SC_ArenaInfo>(net->RecvBuf(), attachedInfoStartOffset, frame, length))
            return;
        PVPArenaManager::Instance().SetPVPArenaInfo(*msg, frame, length);
        ++g_Applied;
    }
};
void ModeStateReceiver::Register(brask::ClassBuilder<ModeStateReceiver>& c)
{
    // Each handler is bound under its own name as a string. Renaming a handler, or adding one,
    // needs the matching change here.
    c.Name("", "ModeStateReceiver")
        .Method("OnRecv_SC_GalaxyInfo", &ModeStateReceiver::OnRecv_SC_GalaxyInfo)
        .Method("OnRecv_SC_ArenaInfo", &ModeStateReceiver::OnRecv_SC_ArenaInfo);
}
} // namespace game

namespace statesaccept
{
namespace
{
game::ModeStateReceiver* Receiver()
{
    // Created on first use and then held by the static reference, so all requests share one
    // receiver object.
    static brask::Ref<game::ModeStateReceiver> s_Receiver;
    if (s_Receiver == nullptr)
        s_Receiver = KestoEngine::GameObject::New(brask::String::New("ModeStateReceiver"))
                         ->AddComponent<game::ModeStateReceiver>();
    return s_Receiver.Get();
}

int32_t Own()
{
    // Read at each call, so a frame built from it carries the handle the player has at that
    // moment.
    return game::PlayerState::Instance().assets.AssetInfo().UserHandle;
}

void Send(game::ePVPTYPE type)
{
    // The type is set before sending because SendPVPInfoMsg is given only the receiver. It stays
    // set afterwards, so the last request decides the manager's type.
    game::PVPManager::Instance().PVPType = type;
    game::PVPManager::Instance().SendPVPInfoMsg(Receiver());
}
} // namespace

void RegisterReceiver()
{
    game::ModeStateReceiver::StaticClass();
}

void SendLeagueInfo()
{
    Send(game::ePVPTYPE::LEAGUE);
}

void SendArenaInfo()
{
    Send(game::ePVPTYPE::ARENA);
}

int ReceiverApplied()
{
    return g_Applied;
}

void PushGalaxyInfo(int32_t score)
{
    // Sixteen entries start at 16 and seven are lowered to 8. The indices take one from each
    // neighbouring pair, such as 0 of 0/1 and 3 of 2/3, except for the pair 6/7.
    std::vector<uint8_t> finals(16, 16);
    for (int i : {0, 3, 4, 9, 11, 12, 15})
        finals[static_cast<size_t>(i)] = 8;
    replyaccept::Push({pvp_frames::GalaxyInfoFrame(finals, Own(), 6, 8, 1, score)});
}

League ReadLeague()
{
    League l;
    const game::PVPLeagueManager& league = game::PVPLeagueManager::Instance();
    l.list8 = league.List8;
    // Without a target slot the field keeps its default from League.
    if (const game::GalaxySlot* target = league.GetMatchTargetSlotInfo())
        l.targetSlot = target->slot_index;
    // The score is read from the player's assets and from the PvP manager, so a case can see
    // whether both were updated.
    l.assetScore = game::PlayerState::Instance().assets.AssetInfo().PVPScore;
    l.managerScore = game::PVPManager::Instance().get_PVPScore();
    return l;
}

void PushArenaInfo(int32_t count, int32_t whole, bool half)
{
    FrameBuilder b(241);
    // The announced count is independent of the lines that follow, so a frame can promise more
    // than it holds. A count of 3 with whole 2 and half set carries players 31 and 32 and then a
    // cut third line.
    b.I16(2).I32(0).I32(count);
    for (int32_t i = 0; i < whole; ++i)
        b.I32(31 + i).I32(0).I32(0).I32(0).U8(0).Zeros(2).Text("rival", 40).Zeros(3).I32(0).Zeros(2).Text("", 60);
    if (half)
        b.Zeros(60);
    replyaccept::Push({b.Finish()});
}

void PushArenaTargetInfo()
{
    // The team plays character 10101, the lines' placeholders are 10501-10504 (rows added where
    // the downloaded tables lack them); position 2 is empty.
    game::DBManager* db = game::DBManager::get_Instance();
    // Without a table manager the rows are skipped, but the frame is still pushed.
    if (db != nullptr)
    {
        db->Init();
        for (int32_t id : {10101, 10501, 10502, 10503, 10504})
            if (db->m_Characters != nullptr && game::TableHolders::GetCharacter(id) == nullptr)
            {
                game::Character* row = game::Character::New();
                row->set_Ch_ID(id);
                db->m_Characters->set_Item(id, row);
            }
    }
    FrameBuilder b(243);
    b.I32(31).U8(0);
    // Eleven team cards with handles 70 to 80, except that position 2 gets handle 0 and id 0 in
    // place of handle 72. Six empty cards follow.
    for (int i = 0; i < 11; ++i)
        pvp_frames::CardEx(b, i == 2 ? 0 : 70 + i, i == 2 ? 0 : 10101);
    for (int i = 0; i < 6; ++i)
        pvp_frames::Card(b, 0, 0);
    replyaccept::Push({b.Finish()});
}

Arena ReadArena()
{
    Arena a;
    const game::PVPArenaManager& arena = game::PVPArenaManager::Instance();
    for (const game::BasicArenaPlayer& p : arena.ArenaPlayerList)
        a.players.push_back(p.target_sid);
    // Counts only cards owned by the rival. The null test comes first because positions may be
    // empty.
    for (const game::InvenCardRef& card : arena.TargetTeam)
        a.rivalCards += card != nullptr && game::RawOf(card)->Owner() == game::eINVENCARD_OWN::RIVAL ? 1 : 0;
    // Position 2 is the one PushArenaTargetInfo leaves empty. The loop tries elements 0 to 5 and
    // stops at the first match; a card with a handle is a real one and is not tested.
    game::InvenCard* at2 = game::RawOf(arena.TargetTeam[2]);
    // The placeholder: no handle, the forward line's id for the ace's element (whichever it is).
    for (int e = 0; at2 != nullptr && at2->get_Handle() == 0 && e < 6 && !a.placeholderAt2; ++e)
        a.placeholderAt2 =
            game::InvenCard::IsExtraCardID(at2->get_ID(), game::eChPosition::FW, static_cast<game::eChElement>(e));
    // Counts every card present whoever owns it, so a placeholder counts here even if it is not
    // counted as a rival's card.
    for (const game::InvenCardRef& card : arena.TargetTeam)
        a.filled += card != nullptr ? 1 : 0;
    return a;
}

void PushColosseum(int32_t rank)
{
    FrameBuilder count(401);
    count.I32(90000);
    FrameBuilder info(177);
    // The player's rank is the second field, after a fixed 2.
    info.I32(2).I32(rank).I32(4).I32(350).I32(0).I32(0).I32(9).I32(900).I32(12).I32(400);
    for (int32_t i = 0; i < 5; ++i)
        pvp_frames::ColosseumRank(info, 100 + i, 0, 0);
    // The 3 announces the friend entries below and must match their number.
    info.I32(0).I32(3);
    // Friends 71 and 73 share the value 3 and differ in the next one, 50 against 90, while 72 has
    // 5. The order ReadColosseum returns therefore also shows how a tie was settled.
    pvp_frames::ColosseumRank(info, 71, 3, 50);
    pvp_frames::ColosseumRank(info, 72, 5, 10);
    pvp_frames::ColosseumRank(info, 73, 3, 90);
    replyaccept::Push({count.Finish(), info.Finish()});
}

Colosseum ReadColosseum()
{
    Colosseum c;
    const game::ColosseumManager& colosseum = game::ColosseumManager::Instance();
    // The ids keep the manager's order, which is part of what a case can check.
    for (const game::BasicColosseumRank& r : colosseum.arFriendRankList)
        c.friends.push_back(r.sid);
    c.isSetInfo = colosseum.IsSetInfo;
    c.rank = colosseum.Rank;
    return c;
}

bool ReadSavedColosseum(int32_t& rank, std::string& endSeason)
{
    const std::string file = ::PlayerPrefs::GetPreferencesFile();
    // Written out first, so the values read below come from the file and not from memory. On
    // failure both output arguments are left untouched.
    if (file.empty() || !game::UserPrefs::Sync())
        return false;
    // Read back from the file.
    ::PlayerPrefs::SetPreferencesFile(file);
    // The default of -1 marks a rank that was never saved.
    rank = game::UserPrefs::GetInt("ColosseumRank", -1);
    endSeason = game::UserPrefs::GetString("ColosseumEndSeasonDate");
    return true;
}

void PushLoginAnswer()
{
    replyaccept::Push({AllBasicDataFrame(1, 0, {})});
}

std::string EndSeasonText()
{
    const System::DateTime end = game::ColosseumManager::Instance().EndSeason;
    // The text takes 19 characters and a terminator for a four-digit year, so 32 bytes leave room.
    // Zero padding keeps the width fixed, which lets it be compared as plain text.
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", end.get_Year(), end.get_Month(), end.get_Day(),
                  end.get_Hour(), end.get_Minute(), end.get_Second());
    return text;
}
} // namespace statesaccept
