#pragma once
// CharChainManager: the chain missions the player has completed, eight flags per base character.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CharChainManager : public brask::Object
{
    BRASK_CLASS(CharChainManager, brask::Object)
public:
    static constexpr int32_t kMissionCnt = 8;

    static CharChainManager* get_Instance() { return Singleton<CharChainManager>::get_Instance(); }
    void Ctor();
    // A new array of eight flags, set for the missions completed for that base character (all
    // false when nothing is stored).
    brask::Array<bool>* GetData(int32_t card_id);
    // Stores the flags of a base character (the first eight entries count).
    void SetData(int32_t card_id, brask::Array<bool>* flags);

    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::Array<bool>>>> m_Data;
};
} // namespace game
