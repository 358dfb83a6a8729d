#pragma once
// A club emblem under a parent: the EmblemBehaviour with its flag background and, drawn over it,
// its mark, each a sprite the emblem names at run time. Any maker with Object and Behaviour builds
// it; a maker that paints with the screens' atlas (a level with its art) shows the emblem drawn
// for none chosen until the code names another.
#include "game/social/EmblemBehaviour.h"
#include "scripting-api/math/Shapes.h" // Color
#include "zunda/UISprite.h"

namespace content
{
template <class Maker> game::EmblemBehaviour* ClubEmblem(Maker& m, typename Maker::Node parent, const char* name)
{
    constexpr float kFlagSize = 48.0f;
    constexpr float kMarkSize = 32.0f;
    constexpr int kFlagDepth = 5;
    typename Maker::Node node = m.Object(name, parent, true);
    auto* emblem = m.template Behaviour<game::EmblemBehaviour>(node);
    typename Maker::Node flag = m.Object("FlagBg", node, true);
    typename Maker::Node symbol = m.Object("Symbol", node, true);
    emblem->m_EmblemFlagBg = m.template Behaviour<zunda::UISprite>(flag);
    emblem->m_EmblemSymbol = m.template Behaviour<zunda::UISprite>(symbol);
    if constexpr (requires {
                      m.Paint(emblem->m_EmblemFlagBg.Get(), flag, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                  })
    {
        const KestoEngine::Color white(1, 1, 1, 1);
        m.Paint(emblem->m_EmblemFlagBg.Get(), flag, "Club_flag_bg_05", 0.0f, 0.0f, kFlagSize, kFlagSize, kFlagDepth,
                white);
        m.Paint(emblem->m_EmblemSymbol.Get(), symbol, "Club_flag_emblem_03", 0.0f, 0.0f, kMarkSize, kMarkSize,
                kFlagDepth + 1, white);
    }
    emblem->m_EmblemSymbol->set_depth(emblem->m_EmblemFlagBg->get_depth() + 1);
    return emblem;
}
} // namespace content
