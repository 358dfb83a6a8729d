/*
 * Places the home page's small widgets by running the generic trees of lobbywidgets with a maker
 * that draws into the scene. The trees create and position nodes, then call back SpriteOn and Tap
 * for pictures and touch boxes; pointers the lobby builder needs return in LobbyWidgets.
 */
#include "tools/content/LobbyWidgets.h"

#include "tools/content/LobbyWidgetsTree.h"

namespace content
{
namespace
{
// The buff row's and the gift box's places on the home page.
constexpr float kBuffRowX = -480;
constexpr float kBuffRowY = 150;
// The gift box stands clear of the right page arrow at the page's edge.
constexpr float kGiftBoxX = 430;
constexpr float kGiftBoxY = 40;
// The notice bubble beside the heroine's head.
constexpr float kNoticeBubbleX = 250;
constexpr float kNoticeBubbleY = 150;
} // namespace

zunda::UISprite* LobbyWidgetMaker::SpriteOn(Node go, const char* sprite, float w, float h,
                                            const KestoEngine::Color& colour, int layer)
{
    // Passes on the position the node already has, so a tree must position it first, as Picture
    // does. Layer -1 gives depth 5, behind the default 6.
    return AddSprite(Scene(), m_Screen, go, sprite, go->GetTransformPtr()->GetLocalPosition(), Vector3f(w, h, 1),
                     kSpriteDepth + layer, colour);
}

void LobbyWidgetMaker::Tap(Node go, float w, float h)
{
    auto* box = static_cast<BoxCollider*>(Scene().Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
}

LobbyWidgets BuildLobbyWidgets(SceneObjects& scene, const PatchScreen& screen, GameObject* homePage,
                               GameObject* bannerNode, game::EventBanner* banner, GameObject* homeContent,
                               const Vector3f& directLeague)
{
    LobbyWidgetMaker m(scene, screen);
    LobbyWidgets made;
    made.buffList = lobbywidgets::BuffListTree(m, homePage, kBuffRowX, kBuffRowY);
    made.giftBox = lobbywidgets::GiftBoxTree(m, homePage, kGiftBoxX, kGiftBoxY);
    made.noticeBubble = lobbywidgets::NoticeBubbleTree(m, homePage, kNoticeBubbleX, kNoticeBubbleY);
    // Stores its label in banner->LabelNotice, so banner must not be null.
    lobbywidgets::EventBannerParts(m, bannerNode, banner);
    GameObject* controls = m.Object("MainPageCtrls", homeContent, true);
    // A bare marker without sprite or touch box; directLeague.z is not used.
    m.Position(m.Object("BtnDirectLeague", controls, true), directLeague.x, directLeague.y);
    return made;
}

void BuildMaintenanceItemPrefab(SceneObjects& scene, const PatchScreen& art)
{
    LobbyWidgetMaker m(scene, art);
    // The null parent makes the banner a root object.
    lobbywidgets::MaintenanceItemTree(m, nullptr);
}
} // namespace content
