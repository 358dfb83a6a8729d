#pragma once
// RemainTimeShown: what a package box's remaining-time label was last given, kept by the box
// (packagebox::ShowRemainTime reads and writes it).
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game::packagebox
{
// What a box's remaining-time label was last given: the unit and number shown, the unit's text
// key and the text the table gave for it, and the label's text after it was set. While all of them
// stand the label's text would come out the same, and it is not formatted again. All zero (as a
// script object's fields start) until the label is first given its text.
struct RemainTimeShown
{
    bool given;
    int32_t unit;
    int32_t number;
    brask::Ref<brask::String> key;
    brask::Ref<brask::String> format;
    brask::Ref<brask::String> text;
};
} // namespace game::packagebox
