#pragma once
// The game world's answers on the account itself, in the world's database (each one transaction):
//   - CS_GuestExistData: whether the member uid a guest binds to already has an account of the
//     world (error 0 with its nickname: the client asks whose data to keep) or not (kNoMemberData);
//     an empty uid kGuestBindRefused;
//   - CS_GuestBind: the bind. Keeping the guest's data (choice 0) makes the member uid sign in to
//     the guest's account (an account the uid had before keeps its rows but loses the uid); taking
//     the member's (choice 1) leaves both accounts as they are: the client signs in again with the
//     member uid. An empty uid, or choice 1 for a uid with no account, kGuestBindRefused;
//   - CS_Tutorial_Reset: every tutorial reset (the step back to the first, no feature tutorial done),
//     SC_Tutorial_Reset 0; the client then starts again from the title.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

constexpr uint8_t kNoMemberData = 2;
// SC_GuestExistData's and SC_GuestBind's refusal (the client's data-error boxes).
constexpr uint8_t kGuestBindRefused = 3;

void ServeTheAccount(LoopbackGameServer& server);
} // namespace servers
