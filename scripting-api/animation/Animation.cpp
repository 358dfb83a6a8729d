#include "scripting-api/animation/Animation.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
ICallSlot<bool (*)(brask::Object*)> s_GetIsPlaying{nullptr, "KestoEngine.Animation::get_isPlaying()"};
} // namespace

bool Animation::get_isPlaying()
{
    return s_GetIsPlaying.Get()(this);
}

void Animation::Register(brask::ClassBuilder<Animation>& c)
{
    c.Name("KestoEngine", "Animation", brask::kEngineImage).Method("get_isPlaying", &Animation::get_isPlaying);
}
BRASK_REGISTER_AT_STARTUP(Animation)
} // namespace KestoEngine
