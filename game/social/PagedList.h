#pragma once
// What the club members panel, the club board and the character forum do alike with their lists:
// rows cloned from a prefab under the table (named by their key, their button message aimed at
// the screen), the rows of one kind destroyed at once, the scroll put back to the top, and the
// merge of a page: duplicates by id dropped (the first kept), the rest ordered, and at most ten
// entries more than before the request kept.
#include <algorithm> // std::stable_sort
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility> // std::declval
#include <vector>

#include "game/player/ReplyOutcomes.h"
#include "game/social/BBSData.h" // eBBSDataType
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIInput;
class UITable;
} // namespace zunda

namespace game::paged
{
// A page adds at most this many entries.
constexpr int32_t c_PageGrowth = 10;

// A clone of `prefab` under the table at local position zero and scale one, named by the key
// with `digits` digits; its root button message targets `target` when given.
KestoEngine::GameObject* CloneRow(KestoEngine::GameObject* prefab, zunda::UITable* table, int32_t key, int digits,
                                  KestoEngine::GameObject* target);
// The clipping panel on the table's parent keeps its range with the centre's y at 0 and moves to
// (0, 0, −1).
void ResetScroll(zunda::UITable* table);
// The draggable panel on the table's parent goes back to its start.
void ResetDrag(zunda::UITable* table);
void Reposition(zunda::UITable* table);

// Texts compared by their UTF-16 units, as the lists' date orders compare them.
bool TextLess(brask::String* a, brask::String* b);

// The table's transform; null without a table.
KestoEngine::Transform* TableTransform(zunda::UITable* table);

// Destroys at once every object under the table (inactive ones included) that carries a T.
template <class T> void DestroyRows(zunda::UITable* table)
{
    KestoEngine::Transform* under = TableTransform(table);
    if (under == nullptr)
        return;
    brask::Ref<brask::Array<brask::Ref<T>>> found = under->template GetComponentsInChildren<T>(true);
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
        if (T* row = (*found)[i].Get(); brask::IsAlive(row))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(row->get_gameObject()));
}

// The list without repeated ids (the first kept; `merge(kept, repeat)` sees each repeat), ordered
// by `before` (stable), cut to `held` + 10 entries.
template <class T, class Id, class Before, class Merge>
System::Collections::Generic::List<brask::Ref<T>>* ArrangePage(System::Collections::Generic::List<brask::Ref<T>>* list,
                                                               int32_t held, Id idOf, Before before, Merge merge)
{
    std::vector<T*> kept;
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
    {
        T* entry = list->get_Item(i).Get();
        auto first = std::find_if(kept.begin(), kept.end(), [&](T* k) { return idOf(k) == idOf(entry); });
        if (first == kept.end())
            kept.push_back(entry);
        else
            merge(*first, entry);
    }
    std::stable_sort(kept.begin(), kept.end(), before);
    if (static_cast<int64_t>(kept.size()) > static_cast<int64_t>(held) + c_PageGrowth)
        kept.resize(static_cast<size_t>(held + c_PageGrowth));
    auto* result = System::Collections::Generic::List<brask::Ref<T>>::New();
    for (T* entry : kept)
        result->Add(entry);
    return result;
}

// ArrangePage for the lists shown newest first: descending by the date text, repeats dropped.
template <class T, class Id, class Date>
System::Collections::Generic::List<brask::Ref<T>>*
ArrangeNewestFirst(System::Collections::Generic::List<brask::Ref<T>>* list, int32_t held, Id idOf, Date dateOf)
{
    return ArrangePage(
        list, held, idOf, [&](T* a, T* b) { return TextLess(dateOf(b), dateOf(a)); }, [](T*, T*) {});
}

// A board's or forum's input after its post's builder (BuildBBSAdd, BuildClubBBSAdd) checked the
// typed post: the builder's new text for the input (`input`, null when it stays) masks a refused
// word where the builder also opened a box, and otherwise (an empty post) empties the input and
// shows its hint again.
void LeavePostInput(zunda::UIInput* write, brask::String* input, const char* hint, const ReplyOutcomes& out);
// The input emptied, with the hint's text as its default text.
void ResetPostInput(zunda::UIInput* write, const char* hint);

// The frame of a list reply of Msg as the game server client delivers it: it starts in the
// receive buffer `Msg::kPackedSize` bytes before the reply's attached-info offset (several frames
// may share the buffer) and runs at most to the buffer's end. False when there is none.
template <class Msg>
bool ReplyFrameOf(const Msg* msg, int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& frameLength)
{
    size_t length = 0;
    const uint8_t* buffer = ServerLink::RecvBuf(length);
    const int64_t start = static_cast<int64_t>(attachedInfoStartOffset) - Msg::kPackedSize;
    if (msg == nullptr || buffer == nullptr || start < 0 || static_cast<size_t>(start) >= length)
        return false;
    frame = buffer + start;
    frameLength = length - static_cast<size_t>(start);
    return true;
}

// Calls f(record) for each record attached to a list reply of Msg (its frame as ReplyFrameOf finds it).
template <class Rec, class Msg, class F> void ForEachReplyRecord(Msg* msg, int32_t attachedInfoStartOffset, F&& f)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (ReplyFrameOf(msg, attachedInfoStartOffset, frame, length))
        ForEachTailRecord<Rec>(*msg, frame, length, msg->count, f);
}

// The record of a tapped row of kind Item when it is a closing row that asks for more (MORE), else
// null.
template <class Item> auto MoreRowOf(KestoEngine::GameObject* row) -> decltype(std::declval<Item>().get_BBSData())
{
    Item* item = brask::IsAlive(row) ? row->GetComponent<Item>() : nullptr;
    auto* r = item != nullptr ? item->get_BBSData() : nullptr;
    return r != nullptr && r->get_DataType() == eBBSDataType::MORE ? r : nullptr;
}

// The slide-in parts of a screen (a list of SimpleComeOutBehaviour): the end of the first one's
// closing runs `onEndClose`.
template <class Parts> void WireSlideEnd(Parts* parts, System::Action* onEndClose)
{
    if (parts != nullptr && parts->get_Count() > 0)
        parts->get_Item(0)->set_OnEndCloseFunc(onEndClose);
}
// Every part plays its opening or closing; a screen without parts ends its closing at once.
template <class Parts, class End> void SlideAll(Parts* parts, bool open, End endClose)
{
    for (int32_t i = 0; parts != nullptr && i < parts->get_Count(); ++i)
    {
        if (open)
            parts->get_Item(i)->setOpen();
        else
            parts->get_Item(i)->setClose();
    }
    if (!open && (parts == nullptr || parts->get_Count() == 0))
        endClose();
}

// The row object kept under `key`, or a new one from `make()` kept there.
template <class Make>
KestoEngine::GameObject*
KeyedRow(System::Collections::Generic::Dictionary<int32_t, brask::Ref<KestoEngine::GameObject>>* rows, int32_t key,
         Make make)
{
    brask::Ref<KestoEngine::GameObject> row;
    if (rows->TryGetValue(key, row) && brask::IsAlive(row.Get()))
        return row.Get();
    KestoEngine::GameObject* made = make();
    if (made != nullptr)
        rows->set_Item(key, made);
    return made;
}

} // namespace game::paged
