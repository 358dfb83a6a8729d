#pragma once
// ListExt.Swap on lists and arrays: both indices are checked before anything is written, so an
// index out of range leaves the sequence unchanged.
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
struct ListExt
{
    // Raises ArgumentOutOfRangeException (the list's own check) for an index out of range.
    template <class T> static void Swap(System::Collections::Generic::List<T>* list, int32_t idxA, int32_t idxB)
    {
        if (list == nullptr)
            brask::RaiseNullReference();
        T a = list->get_Item(idxA);
        T b = list->get_Item(idxB);
        list->set_Item(idxA, b);
        list->set_Item(idxB, a);
    }
    // Raises IndexOutOfRangeException for an index out of range.
    template <class T> static void Swap(brask::Array<T>* list, int32_t idxA, int32_t idxB)
    {
        if (list == nullptr)
            brask::RaiseNullReference();
        if (idxA < 0 || idxB < 0 || static_cast<uintptr_t>(idxA) >= list->Length() ||
            static_cast<uintptr_t>(idxB) >= list->Length())
            brask::RaiseIndexOutOfRange();
        T kept = list->Data()[idxA];
        list->Data()[idxA] = list->Data()[idxB];
        list->Data()[idxB] = kept;
    }
};
} // namespace game
