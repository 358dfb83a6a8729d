#pragma once
// A club emblem under a parent: the EmblemBehaviour with its flag background and, drawn over it,
// its mark, each a sprite the emblem names at run time. Any maker with Object and Behaviour builds it.
#include "game/social/EmblemBehaviour.h"
#include "zunda/UISprite.h"

namespace content
{
template <class Maker> game::EmblemBehaviour* ClubEmblem(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node = m.Object(name, parent, true);
    auto* emblem = m.template Behaviour<game::EmblemBehaviour>(node);
    emblem->m_EmblemFlagBg = m.template Behaviour<zunda::UISprite>(m.Object("FlagBg", node, true));
    emblem->m_EmblemSymbol = m.template Behaviour<zunda::UISprite>(m.Object("Symbol", node, true));
    emblem->m_EmblemSymbol->set_depth(emblem->m_EmblemFlagBg->get_depth() + 1);
    return emblem;
}
} // namespace content
