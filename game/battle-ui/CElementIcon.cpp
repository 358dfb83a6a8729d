/*
 * Registers the element and its flag as fields, without methods.
 */
#include "game/battle-ui/CElementIcon.h"

namespace game
{
void CElementIcon::Register(brask::ClassBuilder<CElementIcon>& c)
{
    c.Name("", "CElementIcon").Field("element", &CElementIcon::element).Field("bEnable", &CElementIcon::bEnable);
}
} // namespace game
