#pragma once
// ItemCollectionSet: one row of the collection book's stone page: the stone slots (ItemColInfo)
// of one item collection, in display order.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class ItemColInfo;

class ItemCollectionSet : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ItemCollectionSet, KestoEngine::ZedaDurerurod)
public:
    using SlotArray = brask::Array<brask::Ref<ItemColInfo>>;
    using IdArray = brask::Array<int32_t>;

    brask::Ref<SlotArray> m_ItemColInfos;

    // Slot i gets the item row of id i (none without a row) and the tap's action; slots past the
    // ids keep what they show. Ids past the last slot are reported and left out.
    void SetData(IdArray* itemColSet, System::MulticastDelegate* popupOpen);
};
} // namespace game
