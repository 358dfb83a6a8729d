#pragma once
// The lobby's small widgets in the scenes: the maker their trees (LobbyWidgetsTree.h) are built
// with in the screens' look, the widgets the lobby builder places on its pages, and the prefabs
// the game's resources hold (the maintenance banner).
#include "tools/content/ScreenBoxMaker.h"

namespace game
{
class NoticeBubble;
class EventBanner;
class GiftBoxBehaviour;
} // namespace game

namespace content
{
// ScreenBoxMaker's objects, labels and positions; sprites drawn at the widgets' depth on the
// object itself, and touch boxes without a button's face.
class LobbyWidgetMaker : public ScreenBoxMaker
{
public:
    static constexpr int kSpriteDepth = 6;
    LobbyWidgetMaker(SceneObjects& scene, const PatchScreen& screen) : ScreenBoxMaker(scene, screen), m_Screen(screen)
    {
    }
    zunda::UISprite* SpriteOn(Node go, const char* sprite, float w, float h, const KestoEngine::Color& colour,
                              int layer);
    void Tap(Node go, float w, float h);

private:
    const PatchScreen& m_Screen;
};

struct LobbyWidgets
{
    GameObject* buffList = nullptr;
    game::GiftBoxBehaviour* giftBox = nullptr;
    game::NoticeBubble* noticeBubble = nullptr;
};
// The home page's buff row (under the top bar, on the left), gift box (on the right) and notice
// bubble (beside the heroine), under
// `homePage`; the notice line of the battle page's banner on `bannerNode`; and, on the strip's
// home-page content `homeContent`, the place of the direct-league button the beginner's arrow
// points at: `directLeague`, where the home page shows the button itself (the strip lies behind
// the page's daylight, so the button stands on the page in front of it).
LobbyWidgets BuildLobbyWidgets(SceneObjects& scene, const PatchScreen& screen, GameObject* homePage,
                               GameObject* bannerNode, game::EventBanner* banner, GameObject* homeContent,
                               const Vector3f& directLeague);
// The maintenance banner prefab ("Prefab/Main/MaintenanceItem"); its root comes first, so the
// path id the build gives next names it.
void BuildMaintenanceItemPrefab(SceneObjects& scene, const PatchScreen& art);
} // namespace content
