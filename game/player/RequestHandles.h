#pragma once
// Filling the handle arrays of requests: the handles from element 0 in the order given, zeros
// behind. More handles than the array holds refuse the request (logged with its name), so a
// request never goes out with a selection cut short.
#include <cstddef>
#include <cstdint>
#include <span>

namespace game
{
// False (and the reason logged) when `handles` does not fit `capacity`.
bool FitsHandleArray(const char* request, const char* field, size_t capacity, size_t given);

template <size_t N>
bool FillHandles(int64_t (&array)[N], std::span<const int64_t> handles, const char* request, const char* field)
{
    if (!FitsHandleArray(request, field, N, handles.size()))
        return false;
    for (size_t i = 0; i < N; ++i)
        array[i] = i < handles.size() ? handles[i] : 0;
    return true;
}
} // namespace game
