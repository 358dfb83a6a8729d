#pragma once
// Four signed distances that grow or shrink a rectangle on each side: borders, margins, paddings
// and overflows of the immediate-mode GUI styles. The script class KestoEngine.RectOffset keeps one
// of these as its native value.
#include "Runtime/Serialize/SerializeTypes.h"

struct RectOffset
{
    SInt32 left = 0;
    SInt32 right = 0;
    SInt32 top = 0;
    SInt32 bottom = 0;

    SInt32 GetHorizontal() const { return left + right; }
    SInt32 GetVertical() const { return top + bottom; }

    bool operator==(const RectOffset& o) const
    {
        return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
    }
    bool operator!=(const RectOffset& o) const { return !(*this == o); }

    static const char* GetTypeString() { return "RectOffset"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Stream form: four signed 32-bit integers in this order.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};
