#pragma once
// CollectionManager: the player's state of every card collection as the server last reported it
// (which characters of each collection are owned, and in which form, and whether the reward was
// taken). The collection book draws from it and the card detail asks it for one character's
// state. A plain singleton for the whole run; the records stay in the order they arrived.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "game/core/Singleton.h"
#include "game/messages/Messages.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Character;
class ColPlayerInfo;

// One collection record as the list holds it.
struct CollectionRecord
{
    BRASK_STRUCT(CollectionRecord)
    BasicCollection info;
    bool operator==(const CollectionRecord& other) const
    {
        return info.id == other.info.id && info.reward == other.info.reward &&
               std::equal(std::begin(info.card), std::end(info.card), std::begin(other.info.card));
    }
};

class CollectionManager : public brask::Object
{
    BRASK_CLASS(CollectionManager, brask::Object)
public:
    using RecordList = System::Collections::Generic::List<CollectionRecord>;

    static CollectionManager* get_Instance() { return Singleton<CollectionManager>::get_Instance(); }
    static void ResetForTests() { Singleton<CollectionManager>::ResetForTests(); }
    void Ctor();

    void Clear();
    // Stores the record under its id, replacing an earlier one in its place.
    void AddInfo(const BasicCollection& info);
    // The record of a collection, or none.
    std::optional<BasicCollection> GetInfo(int32_t id);
    // Marks the collection's reward taken; false when no record of it is held.
    bool SetRewardTaken(int32_t id);
    int32_t Count() { return m_CollectionStates->get_Count(); }

    // The state of one character (0 not owned, 1 owned, 2 owned evolved) in the first held
    // collection, in arrival order, that lists it: a slot whose normal or evolved character is
    // it, before the collection's first empty slot. `outInfo` becomes that slot; without a match
    // the result is 0 and `outInfo` a new slot of the character alone.
    uint8_t GetCollectionState(Character* charInfo, brask::Ref<ColPlayerInfo>& outInfo);
    uint8_t GetCollectionState(int32_t characterId, brask::Ref<ColPlayerInfo>& outInfo);

private:
    int32_t IndexOf(int32_t id);

    brask::Ref<RecordList> m_CollectionStates;
};

// The collections' request; its reply replaces the records above.
CS_CollectionList* BuildCollectionList();
} // namespace game
