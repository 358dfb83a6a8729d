#pragma once
// CElementIcon: one element of a battle card's character with a flag (whether the element is lit),
// kept in the card view's element list.
#include "game/tables/CharactersRows.gen.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class CElementIcon : public brask::Object
{
    BRASK_CLASS(CElementIcon, brask::Object)
public:
    // Both zero.
    static CElementIcon* New() { return New(static_cast<eChElement>(0), false); }
    static CElementIcon* New(eChElement _element, bool _bEnable)
    {
        CElementIcon* icon = brask::NewObject<CElementIcon>();
        icon->element = _element;
        icon->bEnable = _bEnable;
        return icon;
    }

    eChElement element;
    bool bEnable;
};
} // namespace game
