#pragma once
// The Vorn stone view (VornStoneBehaviour) as the screens place it: on the given node, the stone's
// gem "StoneSpr", its rune "RuneSpr" over the gem's middle and the enchant level "LvLabel" at the
// gem's top left, each one depth step above the last. Generic over the screens' makers: it uses
// Behaviour, Sprite and Label, and sizes the pictures by their transforms.
#include "game/stones/VornStoneBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::stoneview
{
// The rune covers the middle half of the gem.
constexpr float kRuneShare = 0.5f;

template <class Maker>
zunda::UISprite* Picture(Maker& m, typename Maker::Node parent, const char* name, float size, int depth)
{
    zunda::UISprite* sprite = m.Sprite(parent, name, 0.0f, 0.0f);
    sprite->get_transform()->set_localScale(KestoEngine::Vector3(size, size, 1.0f));
    sprite->set_depth(depth);
    return sprite;
}

// The view on `node`: a gem `size` wide drawn from `depth` up.
template <class Maker>
game::VornStoneBehaviour* StoneViewTree(Maker& m, typename Maker::Node node, float size, int depth)
{
    auto* view = m.template Behaviour<game::VornStoneBehaviour>(node);
    view->m_StoneSpr = Picture(m, node, "StoneSpr", size, depth);
    view->m_RuneSpr = Picture(m, node, "RuneSpr", size * kRuneShare, depth + 1);
    // The view names the gem's and the rune's pictures: drawn as they are, not as a frame's rim.
    view->m_StoneSpr->mType = zunda::UISprite::Type::Simple;
    view->m_RuneSpr->mType = zunda::UISprite::Type::Simple;
    zunda::UILabel* level = m.Label(node, "LvLabel", -size * 0.35f, size * 0.4f);
    level->set_depth(depth + 2);
    level->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    view->m_StoneLv = level;
    return view;
}
} // namespace content::stoneview
