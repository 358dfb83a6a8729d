#pragma once
// The look of the patch scene: a toolkit root scaled to a 640-pixel-high screen with its
// orthographic camera (which also takes the touches) and one panel; a generated atlas (flat
// panels, progress bars, the heroine's two faces, the Wi-Fi marks and a ball for the logo and the
// busy mark, and the match's card frames, backs and element marks in the elements' colours) drawn
// with the toolkit's atlas shader; and a toolkit font on a dynamic engine font
// with the bytes of a Debian font, drawn with the font shader. Everything lives in the scene file.
#include <string>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "scripting-api/math/Shapes.h"
#include "tools/content/SceneObjects.h"

namespace zunda
{
class UIAtlas;
class UIFont;
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace content
{
struct PatchScreen
{
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    zunda::UIAtlas* atlas = nullptr;
    zunda::UIFont* font = nullptr;
};

// The sealed places' "New" badge and the number of rune words ("runic_01"…) the screens' atlas
// holds.
constexpr const char* kNewBadgeSprite = "newBadge";
constexpr int kRuneWords = 12;
// A formation place's ace mark and lock icon in the screens' atlas.
constexpr const char* kFormationAceSprite = "formation_ace";
constexpr const char* kFormationLockSprite = "formation_lock";

// The team capacity's mark for a grade not told.
constexpr const char* kUnknownRankSprite = "RankMark_unknown";
// A white cross (an X) the widget tints: a beaten rival's card crossed out.
constexpr const char* kCrossSprite = "mark_cross";

// The screen's height in the root's units (pixels of a 640-pixel-high screen).
constexpr int kPatchScreenHeight = 640;

// A picture's place in an atlas: its name and its rectangle (pixels, y down from the top).
struct AtlasCell
{
    std::string name;
    int x, y, width, height;
};
// Stops the content build with a std::logic_error naming them when a cell lies outside an atlas
// `width` by `height` pixels or two cells share a pixel (the later painted would wipe the
// earlier one's picture); an icon and its aliases (SameIconCell) are one cell under several names.
void CheckAtlasCellsApart(const std::vector<AtlasCell>& cells, int width, int height);

// The root, camera, panel and atlas (no font).
PatchScreen BuildScreenArt(SceneObjects& scene);
// The root, camera, panel, atlas and font.
PatchScreen BuildPatchScreen(SceneObjects& scene);
// The screen's atlas alone (for prefabs stored outside a screen's scene).
zunda::UIAtlas* BuildScreenAtlas(SceneObjects& scene);
// The screen's font alone (for prefabs stored outside a screen's scene).
zunda::UIFont* BuildScreenFont(SceneObjects& scene);
// The screens' atlas and font alone, for a level that carries its own (no root, camera or panel).
PatchScreen BuildLevelArt(SceneObjects& scene);

// Places `go` at `position` (root units, origin at the screen's centre) with `size`.
void Place(GameObject* go, const Vector3f& position, const Vector3f& size);
// A sprite of the atlas on `go`, at `position` with `size`, drawn at `depth` in `colour`; sliced
// for the panels, bars, small card frames and result layers, simple for the pictures. A "panel"
// takes the form PanelFor (PanelForms.h) gives for its size.
zunda::UISprite* AddSprite(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* sprite,
                           const Vector3f& position, const Vector3f& size, int depth,
                           KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1));
// The same look given to a sprite widget already on `go` (a sprite of a class of its own).
void PaintSprite(zunda::UISprite* widget, const PatchScreen& screen, GameObject* go, const char* sprite,
                 const Vector3f& position, const Vector3f& size, int depth, KestoEngine::Color colour);
// A star burst on `go`: a particle system that, played, throws pale gold stars out from its centre
// (the star picture of its own small texture, drawn with the atlas shader). Nothing plays on
// load: the object's owner plays it.
void AddStarBurst(SceneObjects& scene, GameObject* go);
// The same with `go` at its parent's centre, in front of the screen's widgets: draw calls of
// different materials go back to front by their distance from the camera.
void AddStarBurstInFront(SceneObjects& scene, GameObject* go);
// Draw calls of different panels and materials go back to front by their distance from the
// camera: a screen's backdrop stands this far behind its root, so the pictures of other atlases
// (the card thumbnails in a list's own panel) draw over it.
constexpr float kScreenBackdropZ = 5;
// A backdrop of `colour` over the whole screen on a new child "Backdrop" of `root`, behind
// everything else of a level shown as a screen of its own (card management, the gacha), so the
// lobby under it does not show through. The backdrop takes the touches that miss the screen's
// buttons (TakeTouches): none reaches a button of the lobby hidden under it. A popup's see-through
// shade takes them as well (the popup closes by its own buttons): none reaches the dimmed screen
// behind. `takesTouches` false leaves them to what lies under it.
zunda::UISprite* AddScreenBackdrop(SceneObjects& scene, const PatchScreen& screen, GameObject* root,
                                   KestoEngine::Color colour, bool takesTouches = true);
// A touch box on the picture `go` as large as the picture (its object's scale is the picture's
// size), sending nothing: a backdrop's, so that a touch on it reaches nothing under it.
void TakeTouches(SceneObjects& scene, GameObject* go);
// The depth of a backdrop drawn in the batch of its screen's own panel: below every widget of the
// screen, so that it comes first in the batch whatever order the screen's widgets register in.
constexpr int kBackdropUnderTheScreenDepth = -1000;
// A label of the screen's font on `go`, its text `text` at `fontSize` pixels, wrapped at
// `lineWidth` pixels (0: no wrap), centred on `position`; a static label when the text names text
// keys ("<@key>"), so that it prints their texts.
zunda::UILabel* AddLabel(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* text,
                         const Vector3f& position, int fontSize, int lineWidth, int depth,
                         KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1));
// The same look given to a label widget already on `go` (one a shared tree made bare).
void PaintLabel(zunda::UILabel* label, const PatchScreen& screen, GameObject* go, const char* text,
                const Vector3f& position, int fontSize, int lineWidth, int depth,
                KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1));
// The same with a label class of its own (a static label that reads its text keys).
template <class T>
T* AddLabelOf(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* text,
              const Vector3f& position, int fontSize, int lineWidth, int depth,
              KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1))
{
    auto* label = scene.Behaviour<T>(go);
    PaintLabel(label, screen, go, text, position, fontSize, lineWidth, depth, colour);
    return label;
}
// A caption of the game's text table on `go`: a static label showing the text of `key` ("<@key>")
// in the player's language, laid out as AddLabel's.
zunda::UILabel* AddCaption(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* key,
                           const Vector3f& position, int fontSize, int lineWidth, int depth,
                           KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1));
// A texture widget on its own object under `parent`, at `position` with `size`: its picture comes
// from a bundle at run time.
zunda::UITexture* AddPicture(SceneObjects& scene, GameObject* parent, const char* name, const Vector3f& position,
                             const Vector3f& size, int depth);
} // namespace content
