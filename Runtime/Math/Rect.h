#pragma once
// An axis-aligned rectangle by its lower-left corner and size: normalized viewports, pixel
// rectangles of cameras and the window, GUI areas.
#include <algorithm> // std::max, std::min

template <class T> class RectT
{
public:
    T x, y, width, height;

    RectT() : x(0), y(0), width(0), height(0) {}
    RectT(T inX, T inY, T inWidth, T inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    T GetXMax() const { return x + width; }
    T GetYMax() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const RectT& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const RectT& o) const { return !(*this == o); }

    // Intersection with bounds; a rectangle outside them keeps its position clamped into them
    // and has no size.
    void Clamp(const RectT& bounds)
    {
        const T left = std::max(x, bounds.x);
        const T bottom = std::max(y, bounds.y);
        const T right = std::min(GetXMax(), bounds.GetXMax());
        const T top = std::min(GetYMax(), bounds.GetYMax());
        x = std::min(left, bounds.GetXMax());
        y = std::min(bottom, bounds.GetYMax());
        width = std::max(right - x, T(0));
        height = std::max(top - y, T(0));
    }

    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

typedef RectT<float> Rectf;
