#pragma once
// eTEAMRANK: the team ranks of a total team strength (the sum of the cards' four stats), shared by
// the rank marks of the screens and the entry conditions of special matches.
#include <cstdint>

namespace game
{
enum class eTEAMRANK : int32_t
{
    D = 0,
    C = 1,
    B = 2,
    A = 3,
    AA = 4,
    AAA = 5,
    S = 6,
    SS = 7,
    SSS = 8,
    MAX = 9,
};

// The lowest strength of each rank from C up (D below 1000), compared in single precision.
inline constexpr float kTeamRankFloors[] = {1000.0f, 2000.0f, 3500.0f, 5000.0f, 6500.0f, 8000.0f, 10000.0f, 12000.0f};

// At least 12000 SSS, 10000 SS, 8000 S, 6500 AAA, 5000 AA, 3500 A, 2000 B, 1000 C, else D.
inline eTEAMRANK TeamRankOf(int32_t nTotalCapacity)
{
    const float capacity = static_cast<float>(nTotalCapacity);
    int32_t rank = 0;
    for (float floor : kTeamRankFloors)
        if (capacity >= floor)
            ++rank;
    return static_cast<eTEAMRANK>(rank);
}

// The member's name ("D" ... "SSS"); empty outside the ranks.
inline const char* TeamRankName(int32_t rank)
{
    static const char* const kNames[] = {"D", "C", "B", "A", "AA", "AAA", "S", "SS", "SSS"};
    return rank >= 0 && rank < static_cast<int32_t>(eTEAMRANK::MAX) ? kNames[rank] : "";
}
} // namespace game
