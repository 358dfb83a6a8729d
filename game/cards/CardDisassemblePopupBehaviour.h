#pragma once
// CardDisassemblePopupBehaviour: the notice that an enchantment broke down limit breaks. It shows
// the base card and, beside it, one level-1 card of the same character for each limit break given
// back, centred in their grid. The box itself is the plain yes/no box.
#include <cstdint>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace game
{
class CardListUIContentCopy;
class InvenCard;

class CardDisassemblePopupBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(CardDisassemblePopupBehaviour, MsgBoxYNBehaviour)
public:
    using ContentList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;

    // Entry 0 is the base card, entries 1, 2, ... the cards given back; all children of one grid.
    brask::Ref<ContentList> m_CardContentList;

    void Open(InvenCard* baseCard, int32_t limitBreakCnt);
};
} // namespace game
