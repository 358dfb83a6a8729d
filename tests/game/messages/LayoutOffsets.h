#pragma once
// Field offsets of the generated message and record types, for tests that hold them against
// offsets kept by hand from the protocol's layout tables.
#include <string>

namespace layout_offsets
{
// The offset the generated field table gives a field, or -1 when the type has no such field.
template <class T> int OffsetOf(const char* name)
{
    for (int i = 0; i < T::kFieldCount; ++i)
        if (std::string(T::kFields[i].name) == name)
            return T::kFields[i].offset;
    return -1;
}

struct OffsetCase
{
    const char* type;
    const char* field;
    int offset; // in the record, or from the frame start for a message
    int actual;
};
} // namespace layout_offsets

#define OFFSET_CASE(T, field, offset) \
    { \
#T, field, offset, layout_offsets::OffsetOf < T>(field) \
    }
