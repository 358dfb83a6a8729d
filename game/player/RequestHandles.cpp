/*
 * Compares a handle count with an array's capacity and logs an error when the count is larger.
 */
#include "game/player/RequestHandles.h"

#include <string>

#include "scripting-api/services/Debug.h"

namespace game
{
bool FitsHandleArray(const char* request, const char* field, size_t capacity, size_t given)
{
    // An exact fit passes: with capacity 5, 5 handles are accepted and 6 are refused.
    if (given <= capacity)
        return true;
    KestoEngine::Debug::LogError(brask::String::New(std::string(request) + " holds at most " +
                                                    std::to_string(capacity) + " handles in " + field + "; " +
                                                    std::to_string(given) + " were given, so it is not sent"));
    return false;
}
} // namespace game
