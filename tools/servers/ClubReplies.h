#pragma once
// The game server's club answers for one account: three clubs to recommend (a free club, one that
// takes members by approval, and another free one), searched by a part of their names or by id;
// joining a free club makes the account a member at once, applying to the other waits (and can be
// cancelled); the club information is the account's club, or none. The account starts without a
// club.
#include <cstdint>
#include <memory>
#include <vector>

namespace servers
{
struct GameFrame;
class WorldDatabase;
using FrameBytes = std::vector<uint8_t>;

// The recommended clubs' ids and the one that takes members by approval.
constexpr int32_t kFreeClub = 91;
constexpr int32_t kApprovalClub = 92;
constexpr int32_t kSecondFreeClub = 93;

class ClubAnswers
{
public:
    ClubAnswers();
    ~ClubAnswers();
    ClubAnswers(const ClubAnswers&) = delete;
    ClubAnswers& operator=(const ClubAnswers&) = delete;

    // Whether a request of this id is a club request answered here.
    static bool Handles(uint16_t id);
    // The answer to a club request; false for any other request (the frames are left alone). On the
    // answers' own account, or on an account of the world's database (its club and its applications
    // there).
    bool Answer(const GameFrame& request, std::vector<FrameBytes>& frames);
    bool Answer(const GameFrame& request, WorldDatabase& db, int64_t account, std::vector<FrameBytes>& frames);

private:
    struct State;
    static bool AnswerOn(State& s, const GameFrame& request, std::vector<FrameBytes>& frames);
    std::unique_ptr<State> m_State;
};
} // namespace servers
