#include "zunda/UIAtlas.h"

namespace zunda
{
void UIAtlas::Register(brask::ClassBuilder<UIAtlas>& c)
{
    c.Name("", "UIAtlas");
}
BRASK_REGISTER_AT_STARTUP(UIAtlas)
} // namespace zunda
