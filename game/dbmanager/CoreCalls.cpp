/*
 * Forwards each call unchanged to the Util function of the same name, so that callers need not
 * include Util.h.
 */
#include "game/dbmanager/CoreCalls.h"

#include "game/core/Util.h"

namespace game::corecalls
{
bool IsEncAsset(ByteArray* bytes)
{
    return Util::IsEncAsset(bytes);
}
brask::String* GetMD5Value(ByteArray* bytes)
{
    return Util::GetMD5Value(bytes);
}
ByteArray* LoadFromPath(brask::String* totalPath)
{
    return Util::LoadFromPath(totalPath);
}
uint16_t FoldCase(uint16_t c)
{
    return Util::FoldCase(c);
}
} // namespace game::corecalls
