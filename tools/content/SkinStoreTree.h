#pragma once
// The skin store as the "skin_store" level holds it, generic over the maker (scene build or
// runtime objects): "SkinStoreMain" with its close button, the selection box
// of the characters with skins and, in front of it, the store's own skin list box.
#include "game/shop/SkinStoreMain.h"
#include "tools/content/BoxButton.h"
#include "tools/content/SkinListTree.h"
#include "tools/content/VipStoreTree.h" // SelectItemBoxTree, Cover

namespace content::skinstore
{
// The skin list box stands in front of the selection box it opens from (whose cover stands 5
// units in front of the store, its cells one more).
constexpr float kSkinListInFront = 10.0f;
// The skin list's cover is opaque: it stands over the whole selection box, whose element filters
// would show through an inner box's translucent cover.
const KestoEngine::Color kSkinListCover(boxtree::kCoverColour.r, boxtree::kCoverColour.g, boxtree::kCoverColour.b,
                                        1.0f);

template <class Maker> game::SkinStoreMain* SkinStoreTree(Maker& m, typename Maker::Node parent)
{
    // Shown with its level: the level's loading opens it by message, which a hidden object would not get.
    typename Maker::Node node = m.Object("SkinStoreMain", parent, true);
    auto* store = m.template Behaviour<game::SkinStoreMain>(node);
    // The selection box is the store's page: its close closes the store (one close on the screen,
    // where a close of the store's own stood beside the box's and the skin list's edge cut it).
    store->m_MsgBoxSelectItem = vipstore::SelectItemBoxTree(m, node);
    if (KestoEngine::Transform* close =
            store->m_MsgBoxSelectItem->get_transform()->Find(brask::String::New("BtnClose")))
    {
        auto* message = close->template GetComponent<zunda::UIButtonMessage>();
        if (message != nullptr)
            message->target = m.Handle(node);
        skintree::CloseButtonPlate(m, node, close);
    }
    typename Maker::Node skinList{};
    store->m_MsgBosSkinList = skintree::SkinListBoxTree(m, node, &skinList);
    vipstore::Cover(m, skinList, kSkinListInFront, skintree::kSkinListWidth, skintree::kSkinListHeight, kSkinListCover);
    return store;
}
} // namespace content::skinstore
