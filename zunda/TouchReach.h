#pragma once
// Whether a touch would reach a button: the question a headless route asks before it taps, and the
// screen check asks of every button it sees.
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Collider;
}

namespace zunda
{
// Whether a touch at `pixel` (the screen's pixels, origin bottom left) reaches `button`: the
// toolkit's touch ray meets its collider, or one under its object, first. A button that another
// piece covers there (a tutorial's touch catcher, a box over the screen) or that stands off the
// screen is not one a person can tap. The look is no touch: the toolkit's current camera, which
// the ray names, is left as it was.
bool TouchReaches(KestoEngine::Collider* button, const KestoEngine::Vector3& pixel);
} // namespace zunda
