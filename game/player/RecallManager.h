#pragma once
// RecallManager: the card recall the server offers for a limited time (SC_RecallInfo): the base
// character whose card can be handed back, whether the player has used the offer, its start and
// end on the device clock and its whole length. One for the process.
#include <string>
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
struct BasicRecallInfo;

class RecallManager
{
public:
    static RecallManager& Instance();
    static void ResetForTests();

    // No offer: character 0, not used (the dates stay).
    void Clear();
    // Takes the record as the offer: its character and used flag; the start (server-clock text
    // "yyyy-MM-dd HH:mm:ss", read by fixed positions, separators not checked) moved to the device
    // clock by the server offset; the end at now + remain_time seconds; the length in whole
    // seconds. A start without a date leaves no offer (logged) and returns false.
    bool SetData(const BasicRecallInfo& info, System::DateTime now, System::TimeSpan serverOffset);
    // The device clock is before the offer's end.
    bool IsValidDate(System::DateTime now) const { return now < EndDate; }

    // Whether the lobby's recall box is open, installed where the game starts (the box installs
    // its reply calls there too).
    static inline bool (*IsBoxOpen)() = nullptr;

    int32_t RecallCardBaseID = 0; // 0: no offer
    bool IsRecalled = false;
    System::DateTime StartDate{};
    System::DateTime EndDate{};
    uint32_t TermSec = 0;
};
} // namespace game
