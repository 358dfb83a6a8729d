/*
 * Forms a key from the tip's number and returns the text the text service gives for it.
 */
#include "game/core/ResourceManager.h"

#include "game/core/NeighbourServices.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues

namespace game
{
brask::String* ResourceManager::GetLoadingTip(int32_t idx)
{
    return services::GetText(brask::String::New(FormatValues("lt_tip_{0:d4}", int64_t{idx})));
}
} // namespace game
