#pragma once
// CharChainManager: the player's character chains: the chain mission completed per base
// character (eight flags, of which flags 0-3 are the chain positions 1-4 the server reports as
// bits) and the chain mission running now (character, position, progress), which the login
// answer and the chain replies set.
#include <cstdint>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
struct BasicCompletedCharChain;
class CS_CharacterChain;
class CnMissionInfo;
class InvenCard;

class CharChainManager : public brask::Object
{
    BRASK_CLASS(CharChainManager, brask::Object)
public:
    static constexpr int32_t kMissionCnt = 8;
    // The chain positions a character has (1-4).
    static constexpr int32_t kChainPositions = 4;

    static CharChainManager* get_Instance() { return Singleton<CharChainManager>::get_Instance(); }
    static void ResetForTests() { Singleton<CharChainManager>::ResetForTests(); }
    void Ctor();
    // A new array of eight flags, set for the missions completed for that base character (all
    // false when nothing is stored).
    brask::Array<bool>* GetData(int32_t card_id);
    // Stores the flags of a base character (the first eight entries count).
    void SetData(int32_t card_id, brask::Array<bool>* flags);
    // The record's position bits become the character's flags (bit p - 1 for position p); a
    // record without bits removes the character's entry.
    void SetData(const BasicCompletedCharChain& record);
    // Marks chain position `position` (1-4) of the character completed when `completed` is 1;
    // other positions or values change nothing.
    void SetData(int32_t card_id, int32_t position, int32_t completed);
    // All four chain positions of the character are completed.
    bool IsFullCompleted(int32_t card_id);
    // Forgets every completed chain (the running chain stays).
    void Clear();
    // No chain runs: character 0, position 0, progress 0.
    void ClearCurChain();
    // The mission of the running chain: chain row of the character's base row, link
    // CurChainPosition - 1; null when a row is missing or the position is not 1-4.
    CnMissionInfo* get_CurChainMissionInfo();
    // After a won match: whether the running chain mission was achieved, from the player's held
    // cards, the friend's lent card (or null) and the rival's cards (null entries skipped). The
    // main character must be among the player's cards; a partner counts there and as the lent
    // card when the effect's mission flags have bit 1, among the rival's when they have bit 2.
    // When achieved, CS_CharacterChain command 2 of the running chain is sent and true returned.
    bool CheckChainMission(const std::vector<InvenCard*>& userCardList, InvenCard* friendCard,
                           const std::vector<InvenCard*>& enemyCardList);

    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::Array<bool>>>> m_Data;
    int32_t CurChainCharBaseID;
    int32_t CurChainPosition;
    int32_t CurChainValue;
};

// chain_command: 0 start, 2 progress report, 3 completed (from the server only).
constexpr uint8_t kChainStart = 0;
constexpr uint8_t kChainProgress = 2;
constexpr uint8_t kChainCompleted = 3;
CS_CharacterChain* BuildCharacterChain(uint8_t command, uint8_t position, int32_t character);
} // namespace game
