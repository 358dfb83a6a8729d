#include "tools/content/PatchScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "game/cards/FormationUIContent.h" // the formation places' picture names
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/TeamRank.h"
#include "game/resources/SpriteNames.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/builders/IconFont.h"
#include "tools/content/PanelForms.h"
#include "tools/content/BattleFlipbooks.h"
#include "tools/content/GuideArrowFlipbook.h"
#include "tools/content/SparkleFlipbooks.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/MatchStartLevels.h" // the thumbnails' glow frames
#include "tools/content/RevealTree.h"       // the reveal's star glow frames
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/text/Font.h"
#include "zunda/UIAnchor.h"
#include "zunda/UIAtlas.h"
#include "zunda/UICamera.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
// The labels' font: a Debian font the project's dependencies install.
constexpr const char* kLabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLabelFontSize = 24;
// The face of the captions and marks drawn into the atlas.
constexpr const char* kCaptionFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

constexpr int kAtlasWidth = 512;
// The generated pictures in the upper 512 rows, the buttons' icons under them, the reveal's rarity
// captions from row 1024, the team grades' marks from row 1800, the club's buildings and rank
// laurels from row 1840 and the reward boxes' backs and the fair weather's sun from row 1944. No two
// pictures share a pixel: the atlas is not built when they do (CheckAtlasCellsApart).
constexpr int kAtlasHeight = 2048;

// One generated picture of the atlas: its rectangle (pixels, y down from the top), the width of
// its sliced border (0 for a simple sprite) and how it is drawn: the coverage and colour of each
// pixel, given its centre relative to the rectangle's top-left corner.
struct Picture
{
    std::string name;
    int x, y, width, height;
    int border;
    std::function<KestoEngine::Color(float x, float y)> paint;
};

float Coverage(float signedDistance)
{
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float r)
{
    return std::hypot(x - cx, y - cy) - r;
}

// A five-pointed star of `outer` radius about (cx, cy), its points' inner radius `inner`; the
// distance is measured along the ray from the centre (close enough for a picture's edge).
float Star(float x, float y, float cx, float cy, float outer, float inner)
{
    constexpr float kPi = 3.14159265f;
    const float angle = std::atan2(y - cy, x - cx) + kPi / 2.0f;
    const float sector = 2.0f * kPi / 5.0f;
    // 0 at a point, 1 halfway between two points.
    const float t = std::fabs(std::remainder(angle, sector)) / (sector / 2.0f);
    return std::hypot(x - cx, y - cy) - (outer + (inner - outer) * t);
}

float RoundedBox(float x, float y, float w, float h, float r)
{
    const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// `top` painted over `bottom` with `cover` of its own alpha.
KestoEngine::Color Over(KestoEngine::Color bottom, KestoEngine::Color top, float cover)
{
    const float a = top.a * cover;
    const float outA = a + bottom.a * (1.0f - a);
    if (outA <= 0.0f)
        return KestoEngine::Color(0, 0, 0, 0);
    auto mix = [&](float t, float b) { return (t * a + b * bottom.a * (1.0f - a)) / outA; };
    return KestoEngine::Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), outA);
}

const KestoEngine::Color kClear(0, 0, 0, 0);
const KestoEngine::Color kWhite(1, 1, 1, 1);
const KestoEngine::Color kInk(0.12f, 0.1f, 0.12f, 1);

// A face with hair, eyes and a smile; `wink` closes the right eye.
KestoEngine::Color Face(float x, float y, bool wink)
{
    const KestoEngine::Color hair(0.45f, 0.22f, 0.12f, 1);
    const KestoEngine::Color skin(0.99f, 0.85f, 0.72f, 1);
    const KestoEngine::Color cheek(0.98f, 0.6f, 0.6f, 1);
    KestoEngine::Color c = Over(kClear, hair, Coverage(Circle(x, y, 64, 62, 60)));
    // The fringe leaves the face's lower part free.
    c = Over(c, skin, Coverage(std::max(Circle(x, y, 64, 74, 48), 46.0f - y)));
    c = Over(c, cheek, 0.6f * Coverage(Circle(x, y, 38, 92, 8)));
    c = Over(c, cheek, 0.6f * Coverage(Circle(x, y, 90, 92, 8)));
    c = Over(c, kInk, Coverage(std::hypot((x - 44) / 0.8f, y - 76) - 7));
    if (wink)
        c = Over(c, kInk, Coverage(std::max(std::fabs(Circle(x, y, 84, 82, 9)) - 1.5f, y - 80.0f)));
    else
        c = Over(c, kInk, Coverage(std::hypot((x - 84) / 0.8f, y - 76) - 7));
    // The smile: the lower half of a ring.
    c = Over(c, kInk, Coverage(std::max(std::fabs(Circle(x, y, 64, 92, 16)) - 2.0f, 96.0f - y)));
    return c;
}

// The panel: a white rounded square, sliced at its rounded corners, which its widgets tint.
constexpr int kPanelSize = 40;
constexpr int kPanelBorder = kPanelRim;
KestoEngine::Color RoundedPanel(float x, float y)
{
    return Over(kClear, kWhite, Coverage(RoundedBox(x, y, kPanelSize, kPanelSize, kPanelBorder)));
}

// A football: white with a dark centre patch and five patches at the rim.
KestoEngine::Color Ball(float x, float y)
{
    const float r = 30;
    KestoEngine::Color c = Over(kClear, kInk, Coverage(Circle(x, y, 32, 32, r + 1.5f)));
    c = Over(c, kWhite, Coverage(Circle(x, y, 32, 32, r)));
    float patch = Circle(x, y, 32, 32, 9);
    for (int i = 0; i < 5; ++i)
    {
        const float a = static_cast<float>(i) * 1.2566371f - 1.5707963f;
        patch = std::min(patch, Circle(x, y, 32 + 27 * std::cos(a), 32 + 27 * std::sin(a), 8));
    }
    return Over(c, kInk, Coverage(std::max(patch, Circle(x, y, 32, 32, r))));
}

// The Wi-Fi mark: a dot and three arcs opening upwards; `on` draws it white, else grey with a
// red stroke across.
KestoEngine::Color Wifi(float x, float y, bool on)
{
    const KestoEngine::Color colour = on ? kWhite : KestoEngine::Color(0.55f, 0.55f, 0.6f, 1);
    const float cx = 24, cy = 40;
    float d = Circle(x, y, cx, cy, 4);
    const float angle = std::atan2(x - cx, cy - y); // 0 straight up
    for (float radius : {12.0f, 22.0f, 32.0f})
        d = std::min(d, std::max(std::fabs(Circle(x, y, cx, cy, radius)) - 3.0f, (std::fabs(angle) - 0.8f) * radius));
    KestoEngine::Color c = Over(kClear, colour, Coverage(d));
    if (!on)
    {
        // The stroke from the top-right to the bottom-left corner.
        const float stroke = std::fabs((x - 6) + (y - 42)) * 0.70710677f - 2.5f;
        c = Over(c, KestoEngine::Color(0.9f, 0.2f, 0.2f, 1), Coverage(std::max(stroke, Circle(x, y, 24, 24, 22))));
    }
    return c;
}

// The match's flat element pictures, one 16-pixel square each in two rows under the faces: for
// every sprite table of the card panel (frames, backs, element marks and buttons) the five
// elements' colours, the backs darker, also by grade; and the four line marks in grey.
void AddBattlePictures(std::vector<Picture>& pictures)
{
    using game::CardPanelManager;
    brask::String* (*const tables[])(game::eChElement) = {
        &CardPanelManager::GetCardFrameSprName,   &CardPanelManager::GetCardFrameLevel60SprName,
        &CardPanelManager::GetCardBackSprName,    &CardPanelManager::GetBattleElement,
        &CardPanelManager::GetBattleElementIcon,  &CardPanelManager::GetElementSpriteName,
        &CardPanelManager::GetEnableBattleElement};
    std::vector<std::string> names;
    std::vector<KestoEngine::Color> colours;
    for (auto table : tables)
        for (int e = 1; e <= 5; ++e)
        {
            const auto element = static_cast<game::eChElement>(e);
            names.push_back(table(element)->ToUTF8());
            KestoEngine::Color c = game::UIUtil::GetElementColor(element);
            if (table == &CardPanelManager::GetCardBackSprName)
                c = KestoEngine::Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.0f);
            colours.push_back(c);
        }
    // A card's back is its element's back followed by its grade, "1" or "2".
    for (int e = 1; e <= 5; ++e)
        for (const char* grade : {"1", "2"})
        {
            const KestoEngine::Color c = game::UIUtil::GetElementColor(static_cast<game::eChElement>(e));
            names.push_back(CardPanelManager::GetCardBackSprName(static_cast<game::eChElement>(e))->ToUTF8() + grade);
            colours.push_back(KestoEngine::Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.0f));
        }
    // The reveal's card frame and back by element (back 1 up to four stars, 2 above).
    for (int e = 1; e <= 5; ++e)
    {
        const auto element = static_cast<game::eChElement>(e);
        const KestoEngine::Color c = game::UIUtil::GetElementColor(element);
        names.push_back(game::spritenames::CharCardFrameImg(element, 5, false)->ToUTF8());
        colours.push_back(c);
        for (int rarity : {4, 5})
        {
            const float shade = rarity > 4 ? 0.4f : 0.25f;
            names.push_back(game::spritenames::CardFrameBack(element, rarity, false, false)->ToUTF8());
            colours.push_back(KestoEngine::Color(c.r * shade, c.g * shade, c.b * shade, 1.0f));
        }
    }
    for (int line = 0; line <= static_cast<int>(game::eBATTLEPLAY_POSITION::POS_GK); ++line)
    {
        names.push_back(
            CardPanelManager::GetPositionSpriteName(static_cast<game::eBATTLEPLAY_POSITION>(line))->ToUTF8());
        colours.push_back(KestoEngine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    }
    // The head-up display's pictures: the duel status texts (plain and in their English form, the
    // one a localized sprite shows), the Vorn gauge's four segment frames,
    // the command backdrop, the ace-skill bar and the kick-off backdrop (the reward boxes' backs
    // are drawn pictures, AddBoxBackPictures).
    const std::pair<const char*, KestoEngine::Color> hud[] = {
        {"battle_txt_Successful", {1.0f, 0.85f, 0.1f, 1.0f}},
        {"battle_txt_Steal", {0.2f, 0.8f, 1.0f, 1.0f}},
        {"battle_txt_Penetrated", {1.0f, 0.4f, 0.4f, 1.0f}},
        {"battle_txt_Stolen", {0.6f, 0.4f, 1.0f, 1.0f}},
        {"battle_txt_Counterattack", {1.0f, 0.6f, 0.1f, 1.0f}},
        {"battle_txt_Counterattacked", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"vornsSeg_0", {1.0f, 0.9f, 0.3f, 1.0f}},
        {"vornsSeg_1", {1.0f, 0.8f, 0.2f, 1.0f}},
        {"vornsSeg_2", {1.0f, 0.7f, 0.1f, 1.0f}},
        {"vornsSeg_3", {1.0f, 0.8f, 0.2f, 1.0f}},
        {"commandBG", {0.1f, 0.15f, 0.35f, 1.0f}},
        {"skillInfoBar", {0.12f, 0.12f, 0.12f, 1.0f}},
        {"kickOffBG", {0.0f, 0.0f, 0.0f, 1.0f}},
        // The cut-ins' and the battle panel's pictures: the winner coins, the active-skill box's
        // end caps and the flip-books' frames (below).
        {"winCoinEFBlue05", {0.2f, 0.4f, 1.0f, 1.0f}},
        {"winCoinEFOrg05", {1.0f, 0.5f, 0.1f, 1.0f}},
        {"infoBar_left_cap_blue", {0.2f, 0.4f, 1.0f, 1.0f}},
        {"infoBar_left_cap_org", {1.0f, 0.5f, 0.1f, 1.0f}},
        // The lobby's result popup's stamps, the opening effect's banners, bars and turned icon.
        {"result_win", {1.0f, 0.8f, 0.2f, 1.0f}},
        {"result_draw", {0.7f, 0.7f, 0.75f, 1.0f}},
        {"result_lose", {0.4f, 0.4f, 0.8f, 1.0f}},
        {"leagueOpen_txt_league", {1.0f, 0.85f, 0.3f, 1.0f}},
        {"questOpen_txt_quest", {0.4f, 0.9f, 1.0f, 1.0f}},
        {"leagueOpen_listBar", {0.95f, 0.6f, 0.2f, 1.0f}},
        {"questOpen_listBar", {0.2f, 0.6f, 0.95f, 1.0f}},
        {"leagueOpen_listBtn_blue", {0.2f, 0.35f, 1.0f, 1.0f}},
        // The small chain-effect icons of the thumbnails (the weathers' icons are among the
        // buttons' icons, ButtonIcons.cpp).
        {"chemiCon_loveOn_m", {0.99f, 0.35f, 0.55f, 1.0f}},
        {"chemiCon_friendOn_m", {1.0f, 0.93f, 0.25f, 1.0f}},
        {"chemiCon_rivalOn_m", {0.43f, 0.73f, 1.0f, 1.0f}},
        {"chemiCon_rloveOn_m", {0.85f, 0.4f, 1.0f, 1.0f}},
        // The partner badge's two relation icons.
        {"global_icon_friend", {1.0f, 0.78f, 0.27f, 1.0f}},
        {"global_icon_adventurer", {0.75f, 0.75f, 0.8f, 1.0f}},
    };
    for (const auto& [name, colour] : hud)
    {
        names.emplace_back(name);
        colours.push_back(colour);
        if (std::string(name).rfind("battle_txt_", 0) == 0)
        {
            names.push_back(std::string("en_") + name);
            colours.push_back(colour);
        }
    }
    // The one-shot flip-books of the cut-ins and the battle panel: a few frames each, lighter to
    // darker.
    const std::pair<const char*, KestoEngine::Color> flipbooks[] = {
        {"coinFlip_", {0.9f, 0.8f, 0.2f, 1.0f}},     {"coinWinUser_", {0.2f, 0.4f, 1.0f, 1.0f}},
        {"coinWinRival_", {1.0f, 0.5f, 0.1f, 1.0f}}, {"coinEff_", {1.0f, 1.0f, 0.6f, 1.0f}},
        {"ring_", {1.0f, 1.0f, 1.0f, 1.0f}},         {"fightEff_", {1.0f, 0.7f, 0.3f, 1.0f}},
        {"shootOk_", {0.3f, 1.0f, 0.4f, 1.0f}},      {"shootNg_", {0.9f, 0.2f, 0.2f, 1.0f}},
    };
    constexpr int kFlipbookFrames = 4;
    for (const auto& [prefix, colour] : flipbooks)
        for (int f = 0; f < kFlipbookFrames; ++f)
        {
            const float shade = 1.0f - 0.15f * static_cast<float>(f);
            names.push_back(prefix + std::to_string(f));
            colours.push_back(KestoEngine::Color(colour.r * shade, colour.g * shade, colour.b * shade, 1.0f));
        }
    for (int f = 0; f < kThumbMovingFrames; ++f)
    {
        const float shade = 0.6f + 0.4f * static_cast<float>(f % 4) / 3.0f;
        names.push_back(kThumbMovingFramePrefix + std::to_string(f));
        colours.push_back(KestoEngine::Color(0.35f * shade, 0.9f * shade, 1.0f * shade, 1.0f));
    }
    // The all-star room rows' backgrounds by the room's state: open, lost, joined or closed, won
    // (pale, under the rows' dark texts).
    const std::pair<const char*, KestoEngine::Color> rooms[] = {
        {"global_list2-1", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"global_list2-2", {1.0f, 0.86f, 0.86f, 1.0f}},
        {"global_list2-3", {0.84f, 0.85f, 0.88f, 1.0f}},
        {"global_list2-4", {1.0f, 0.94f, 0.72f, 1.0f}},
    };
    for (const auto& [name, colour] : rooms)
    {
        names.emplace_back(name);
        colours.push_back(colour);
    }
    constexpr int kCell = 16;
    constexpr int kPerRow = kAtlasWidth / kCell;
    const auto cellX = [](size_t i) { return static_cast<int>(i % kPerRow) * kCell; };
    const auto cellY = [](size_t i) { return 128 + static_cast<int>(i / kPerRow) * kCell; };
    for (size_t i = 0; i < names.size(); ++i)
    {
        const KestoEngine::Color c = colours[i];
        pictures.push_back({names[i], cellX(i), cellY(i), kCell, kCell, 0, [c](float, float) { return c; }});
    }
    // In the cells after them: a room's seats, taken (a gold dot) or free (a grey ring), and the
    // partner cards' frame of a card of no element (a grey rim round a clear middle, sliced).
    constexpr float kMid = kCell / 2.0f;
    size_t next = names.size();
    pictures.push_back({"global_list_point", cellX(next), cellY(next), kCell, kCell, 0, [](float x, float y) {
                            return Over(kClear, KestoEngine::Color(1.0f, 0.75f, 0.15f, 1),
                                        Coverage(Circle(x, y, kMid, kMid, 6.5f)));
                        }});
    ++next;
    pictures.push_back({"global_list_pointBg", cellX(next), cellY(next), kCell, kCell, 0, [](float x, float y) {
                            return Over(kClear, KestoEngine::Color(0.55f, 0.57f, 0.62f, 1),
                                        Coverage(std::fabs(Circle(x, y, kMid, kMid, 5.5f)) - 1.2f));
                        }});
    ++next;
    // A card's limit-break points: diamonds, lit gold with a darker rim, or an empty slot's grey
    // outline, so that a row of them reads as marks to fill and not as flat blocks.
    const auto diamond = [](float x, float y) { return (std::fabs(x - kMid) + std::fabs(y - kMid)) * 0.7071f - 5.6f; };
    pictures.push_back({"limitBreak_point_sel", cellX(next), cellY(next), kCell, kCell, 0, [diamond](float x, float y) {
                            const float d = diamond(x, y);
                            const KestoEngine::Color rim(0.7f, 0.5f, 0.1f, 1), gold(1.0f, 0.8f, 0.2f, 1);
                            return Over(Over(kClear, rim, Coverage(d)), gold, Coverage(d + 1.2f));
                        }});
    ++next;
    pictures.push_back({"limitBreak_point_dis", cellX(next), cellY(next), kCell, kCell, 0, [diamond](float x, float y) {
                            return Over(kClear, KestoEngine::Color(0.5f, 0.5f, 0.56f, 1),
                                        Coverage(std::fabs(diamond(x, y) + 0.7f) - 0.7f));
                        }});
    ++next;
    pictures.push_back({game::spritenames::FriendElementFrame(game::eChElement::nothing)->ToUTF8(), cellX(next),
                        cellY(next), kCell, kCell, 5, [](float x, float y) {
                            const float box = RoundedBox(x, y, kCell, kCell, 4);
                            return Over(kClear, KestoEngine::Color(0.6f, 0.62f, 0.68f, 1),
                                        Coverage(std::fabs(box + 1.5f) - 1.5f));
                        }});
    // The rarity stars, five-pointed in their colour on a clear cell: the card thumbnails' small
    // and big ones by evolution step, and the reveal's. Each has clear pixels all round it in the
    // atlas (16-304, 232-248, a cell apart), so that the sampled edge of a star drawn larger than
    // its cell fades into nothing rather than into a neighbour's colour.
    const std::pair<const char*, KestoEngine::Color> stars[] = {
        {"thumb_star_gold_s", {1.0f, 0.8f, 0.15f, 1.0f}},
        {"thumb_star_gold_L", {1.0f, 0.8f, 0.15f, 1.0f}},
        {"thumb_star_red_s", {0.95f, 0.25f, 0.2f, 1.0f}},
        {"thumb_star_red_L", {0.95f, 0.25f, 0.2f, 1.0f}},
        {"thumb_star_rainbow_s", {0.55f, 0.95f, 0.95f, 1.0f}},
        {"thumb_star_rainbow_L", {0.55f, 0.95f, 0.95f, 1.0f}},
        {"star", {1.0f, 0.85f, 0.2f, 1.0f}},
        {"star_red", {0.95f, 0.25f, 0.2f, 1.0f}},
        {"star_rainbow", {0.55f, 0.95f, 0.95f, 1.0f}},
    };
    constexpr int kStarsTop = 232;
    for (size_t i = 0; i < std::size(stars); ++i)
    {
        const KestoEngine::Color c = stars[i].second;
        pictures.push_back(
            {stars[i].first, kCell + static_cast<int>(i) * 2 * kCell, kStarsTop, kCell, kCell, 0,
             [c](float x, float y) { return Over(kClear, c, Coverage(Star(x, y, kMid, kMid + 0.5f, 7.5f, 3.2f))); }});
    }
}

// The card stone slots' backgrounds by element ("Fire_itemSlot"...; "Nothing_itemSlot" for a slot
// without element, "MAX_itemSlot" for the extra slot): dark rounded frames with a rim in the
// element's colour, sliced, at 0-336, 408-456.
void AddStoneSlotPictures(std::vector<Picture>& pictures)
{
    constexpr int kSlotSize = 48;
    const std::pair<const char*, KestoEngine::Color> slots[] = {
        {"Nothing_itemSlot", {0.45f, 0.45f, 0.5f, 1.0f}}, {"Fire_itemSlot", {1.0f, 0.3f, 0.2f, 1.0f}},
        {"Electric_itemSlot", {0.2f, 0.8f, 1.0f, 1.0f}},  {"Wind_itemSlot", {0.7f, 1.0f, 0.2f, 1.0f}},
        {"Light_itemSlot", {1.0f, 0.75f, 0.1f, 1.0f}},    {"Darkness_itemSlot", {0.75f, 0.25f, 1.0f, 1.0f}},
        {"MAX_itemSlot", {0.95f, 0.95f, 1.0f, 1.0f}}};
    for (int i = 0; i < 7; ++i)
    {
        const KestoEngine::Color rim = slots[i].second;
        pictures.push_back({slots[i].first, i * kSlotSize, 408, kSlotSize, kSlotSize, 14, [rim](float x, float y) {
                                const float outer = RoundedBox(x, y, kSlotSize, kSlotSize, 12);
                                const KestoEngine::Color inside(0.12f, 0.12f, 0.18f, 1.0f);
                                const KestoEngine::Color framed = Over(kClear, rim, Coverage(outer));
                                return Over(framed, inside, Coverage(outer + 4.0f));
                            }});
    }
}

// What the atlas holds where (pixels, y down): the plain pictures, panels, balls, Wi-Fi marks and
// faces in 0-128 (the reveal's ring at 0,48, its glow at 216,64, the gacha's balls at 88-216,
// 64-128); the 16-pixel cells of the match's and screens' flat pictures from y 128 (six rows),
// the rarity stars at 16-304, 232-248; the gacha's star bursts at 0-72, 256-328. The reveal's and the sealed places'
// pictures below: the star glow's flip-book and the "New" badge at 72-232, 256-280; the Vorn stones at 0-144, 328-376;
// the rune words at 0-384, 376-408; the reveal's rarity captions at 0-480, 1024-1792. The other widgets' places are
// given with their pictures (no two share a pixel: the later painted would wipe the earlier).
void AddRevealPictures(std::vector<Picture>& pictures)
{
    // The star glow: a soft white halo widening and fading over four frames, tinted by nothing.
    constexpr int kGlowSize = 24;
    for (int f = 0; f < reveal::kGlowFrames; ++f)
    {
        const float radius = 6.0f + 2.0f * static_cast<float>(f);
        const float strength = 1.0f - 0.2f * static_cast<float>(f);
        pictures.push_back({reveal::kGlowPrefix + std::to_string(f), 72 + f * kGlowSize, 256, kGlowSize, kGlowSize, 0,
                            [radius, strength](float x, float y) {
                                constexpr float kCentre = kGlowSize / 2.0f;
                                const float r = std::hypot(x - kCentre, y - kCentre) / radius;
                                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                                return KestoEngine::Color(1, 1, 1, strength * a);
                            }});
    }
    // The sealed places' "New" badge: a red pill (its caption is a label over it).
    pictures.push_back({kNewBadgeSprite, 176, 256, 48, 24, 0, [](float x, float y) {
                            return Over(kClear, KestoEngine::Color(0.9f, 0.15f, 0.2f, 1),
                                        Coverage(RoundedBox(x, y, 48, 24, 11)));
                        }});
    // The Vorn stones of the design data: cut gems (a diamond with a paler top facet) in the
    // common, rare and unique stones' colours.
    constexpr int kStoneSize = 48;
    const std::pair<const char*, KestoEngine::Color> stones[] = {{"stone_901", {0.55f, 0.65f, 0.8f, 1.0f}},
                                                                 {"stone_902", {0.2f, 0.8f, 0.75f, 1.0f}},
                                                                 {"stone_903", {0.7f, 0.3f, 0.95f, 1.0f}}};
    for (int i = 0; i < 3; ++i)
    {
        const KestoEngine::Color c = stones[i].second;
        pictures.push_back({stones[i].first, i * kStoneSize, 328, kStoneSize, kStoneSize, 0, [c](float x, float y) {
                                constexpr float kCentre = kStoneSize / 2.0f;
                                const float gem = (std::fabs(x - kCentre) + std::fabs(y - kCentre)) * 0.70710677f - 16;
                                const KestoEngine::Color top(c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f,
                                                             1);
                                KestoEngine::Color out = Over(kClear, c, Coverage(gem));
                                return Over(out, top, Coverage(std::max(gem, y - kCentre + 4)));
                            }});
    }
    // The rune words "runic_01"…"runic_12": white glyphs the stone's element tints, each a
    // stave with strokes picked by the rune's number.
    constexpr int kRuneSize = 32;
    for (int n = 1; n <= kRuneWords; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "runic_%02d", n);
        pictures.push_back({name, (n - 1) * kRuneSize, 376, kRuneSize, kRuneSize, 0, [n](float x, float y) {
                                // The stave, then up to four slanted strokes, one for each bit of n.
                                float d = std::max(std::fabs(x - 16) - 2.0f, std::fabs(y - 16) - 13.0f);
                                for (int bit = 0; bit < 4; ++bit)
                                    if (n & (1 << bit))
                                    {
                                        const float side = bit % 2 == 0 ? 1.0f : -1.0f;
                                        const float cy = bit < 2 ? 9.0f : 21.0f;
                                        const float along = (x - 16) * side;
                                        const float stroke = std::fabs((y - cy) + along * 0.8f) * 0.78f - 1.8f;
                                        d = std::min(d, std::max(stroke, std::max(-along, along - 10.0f)));
                                    }
                                return Over(kClear, kWhite, Coverage(d));
                            }});
    }
}

// The lobby's gift box at 144-384, 328-376, beside the Vorn stones: closed ("giftBox_normal"), and
// the four frames of its opening flip-book ("giftBox_open_"), the lid rising and the box
// brightening.
void AddLobbyWidgetPictures(std::vector<Picture>& pictures)
{
    constexpr int kBoxSize = 48;
    constexpr int kLeft = 144;
    constexpr int kTop = 328;
    const KestoEngine::Color kBox(0.85f, 0.25f, 0.3f, 1.0f);
    const KestoEngine::Color kRibbon(1.0f, 0.85f, 0.3f, 1.0f);
    auto box = [kBox, kRibbon](float lift, float light) {
        return [=](float x, float y) {
            const KestoEngine::Color body(kBox.r + light, kBox.g + light, kBox.b + light, 1.0f);
            // The box's body under its lid, the lid `lift` pixels above it; the ribbon down the middle.
            KestoEngine::Color c = Over(kClear, body, Coverage(RoundedBox(x - 4, y - 18, 40, 26, 4)));
            c = Over(c, body, Coverage(RoundedBox(x - 2, y - 8 + lift, 44, 10, 3)));
            const bool ribbon = std::fabs(x - kBoxSize / 2.0f) < 4 && c.a > 0;
            return ribbon ? kRibbon : c;
        };
    };
    pictures.push_back({"giftBox_normal", kLeft, kTop, kBoxSize, kBoxSize, 0, box(0, 0)});
    for (int f = 0; f < 4; ++f)
        pictures.push_back({"giftBox_open_" + std::to_string(f), kLeft + kBoxSize * (f + 1), kTop, kBoxSize, kBoxSize,
                            0, box(2.0f * static_cast<float>(f), 0.04f * static_cast<float>(f))});
}

std::vector<std::shared_ptr<const builders::IconCell>> DrawIconCells(const std::vector<ButtonIcon>& icons);
Picture IconPicture(const ButtonIcon& icon, const std::shared_ptr<const builders::IconCell>& cell, int left, int top);

// The story chapter rows' story marks (ChapterStoryIcons), badges of the icons' size right of the
// club members' rank laurels at 352-448, 1892-1940.
void AddChapterStoryPictures(std::vector<Picture>& pictures)
{
    constexpr int kLeft = 352;
    constexpr int kTop = 1892;
    static const std::vector<std::shared_ptr<const builders::IconCell>> cells = DrawIconCells(ChapterStoryIcons());
    for (size_t i = 0; i < cells.size(); ++i)
        pictures.push_back(
            IconPicture(ChapterStoryIcons()[i], cells[i], kLeft + static_cast<int>(i) * kButtonIconCell, kTop));
}

// The club emblems. An emblem's flag ("Club_flag_bg_01"...) is a rounded shield in
// its colour, its mark ("Club_flag_emblem_01"...) a white figure over it, 32 pixels each at
// 0-384, 464-496; the pickers offer as many as the atlas holds, and the emblem drawn for none
// chosen (flag 5, mark 3) is among them. The five buildings (ClubBuildingIcons) are badges of
// the icons' size in a row at 256-496, 1840-1888, each under the names of its every level on the
// club screen and in its popup as well (IconAliases); the members' two rank laurels
// (ClubRankLaurelIcons) under them at 256-352, 1892-1940.
void AddClubPictures(std::vector<Picture>& pictures)
{
    constexpr int kBuildingLeft = 256;
    constexpr int kBuildingTop = 1840;
    static const std::vector<std::shared_ptr<const builders::IconCell>> buildings = DrawIconCells(ClubBuildingIcons());
    for (size_t i = 0; i < buildings.size(); ++i)
    {
        const Picture building = IconPicture(ClubBuildingIcons()[i], buildings[i],
                                             kBuildingLeft + static_cast<int>(i) * kButtonIconCell, kBuildingTop);
        pictures.push_back(building);
        for (const IconAlias& alias : IconAliases())
            if (building.name == alias.icon)
            {
                Picture same = building;
                same.name = alias.sprite;
                pictures.push_back(same);
            }
    }
    constexpr int kLaurelTop = 1892;
    static const std::vector<std::shared_ptr<const builders::IconCell>> laurels = DrawIconCells(ClubRankLaurelIcons());
    for (size_t i = 0; i < laurels.size(); ++i)
        pictures.push_back(IconPicture(ClubRankLaurelIcons()[i], laurels[i],
                                       kBuildingLeft + static_cast<int>(i) * kButtonIconCell, kLaurelTop));
    constexpr int kEmblemSize = 32;
    constexpr int kEmblemTop = 464;
    constexpr int kEmblems = 6;
    const KestoEngine::Color flags[kEmblems] = {{0.8f, 0.2f, 0.2f, 1},  {0.2f, 0.45f, 0.85f, 1},
                                                {0.2f, 0.65f, 0.3f, 1}, {0.9f, 0.7f, 0.15f, 1},
                                                {0.5f, 0.25f, 0.7f, 1}, {0.15f, 0.6f, 0.65f, 1}};
    using Figure = float (*)(float x, float y);
    const Figure marks[kEmblems] = {
        [](float x, float y) { return Circle(x, y, 16, 16, 8); },
        [](float x, float y) { return Star(x, y, 16, 16, 11, 5); },
        [](float x, float y) { return (std::fabs(x - 16) + std::fabs(y - 16) - 10) * 0.7f; },
        [](float x, float y) { return std::fabs(Circle(x, y, 16, 16, 8)) - 2.5f; },
        [](float x, float y) {
            return std::min(RoundedBox(x - 13, y - 6, 6, 20, 1), RoundedBox(x - 6, y - 13, 20, 6, 1));
        },
        [](float x, float y) { return RoundedBox(x - 8, y - 8, 16, 16, 2); },
    };
    for (int i = 0; i < kEmblems; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Club_flag_bg_%02d", i + 1);
        const KestoEngine::Color c = flags[i];
        pictures.push_back({name, i * kEmblemSize, kEmblemTop, kEmblemSize, kEmblemSize, 0, [c](float x, float y) {
                                return Over(kClear, c, Coverage(RoundedBox(x - 2, y - 2, 28, 28, 8)));
                            }});
        std::snprintf(name, sizeof name, "Club_flag_emblem_%02d", i + 1);
        const Figure figure = marks[i];
        pictures.push_back({name, (kEmblems + i) * kEmblemSize, kEmblemTop, kEmblemSize, kEmblemSize, 0,
                            [figure](float x, float y) { return Over(kClear, kWhite, Coverage(figure(x, y))); }});
    }
}

// The lobby's pictures that the widgets above left out. The daily calendar's reward kinds, 24-pixel
// cells at 232-376, 256-328 (six to a row): gold (a coin), crystals (a cut gem), GP (a laurel star),
// friend points (a heart), the card and stone boxes (a lidded box); then the top bar's league
// badges ("pvpCon_Bronze"...), shields in their league's colour. The page's night background
// ("panel_pm", named like the day one "panel" with the night suffix) is the day one's rounded
// panel, tinted by its widget, at 384-424, 320-360.
void AddLobbyLeftoverPictures(std::vector<Picture>& pictures)
{
    constexpr int kCell = 24;
    constexpr int kLeft = 232;
    constexpr int kTop = 256;
    constexpr int kPerRow = 6;
    constexpr float kMid = kCell / 2.0f;
    int cell = 0;
    auto add = [&](const std::string& name, std::function<KestoEngine::Color(float, float)> paint) {
        pictures.push_back({name, kLeft + (cell % kPerRow) * kCell, kTop + (cell / kPerRow) * kCell, kCell, kCell, 0,
                            std::move(paint)});
        ++cell;
    };
    add("MissonReward_txt_gold", [](float x, float y) {
        const KestoEngine::Color gold(1.0f, 0.8f, 0.2f, 1), rim(0.75f, 0.5f, 0.1f, 1);
        const KestoEngine::Color coin = Over(kClear, rim, Coverage(Circle(x, y, kMid, kMid, 11)));
        return Over(coin, gold, Coverage(Circle(x, y, kMid, kMid, 8.5f)));
    });
    add("crystal_icon_m2", [](float x, float y) {
        const KestoEngine::Color blue(0.35f, 0.75f, 1.0f, 1), pale(0.75f, 0.92f, 1.0f, 1);
        const float gem = (std::fabs(x - kMid) + std::fabs(y - kMid) * 0.8f) * 0.75f - 7.5f;
        return Over(Over(kClear, blue, Coverage(gem)), pale, Coverage(std::max(gem, y - kMid + 2)));
    });
    add("honor_icon_s", [](float x, float y) {
        const KestoEngine::Color laurel(0.4f, 0.8f, 0.4f, 1), star(1.0f, 0.95f, 0.6f, 1);
        const KestoEngine::Color ring =
            Over(kClear, laurel, Coverage(std::max(std::fabs(Circle(x, y, kMid, kMid, 9.5f)) - 1.8f, 6.0f - y)));
        return Over(ring, star, Coverage(Star(x, y, kMid, kMid + 1, 7, 3)));
    });
    add("friendShip_icon_s", [](float x, float y) {
        // Two discs over a turned square make the heart.
        const float lobes = std::min(Circle(x, y, 8, 9, 5), Circle(x, y, 16, 9, 5));
        const float point = (std::fabs(x - kMid) + std::fabs(y - 12.5f)) * 0.70710677f - 5.5f;
        return Over(kClear, KestoEngine::Color(1.0f, 0.4f, 0.55f, 1), Coverage(std::min(lobes, point)));
    });
    const std::pair<const char*, KestoEngine::Color> boxes[] = {{"randomBox_card", {0.85f, 0.45f, 0.2f, 1}},
                                                                {"randomBox_stone", {0.45f, 0.4f, 0.85f, 1}}};
    for (const auto& [name, colour] : boxes)
        add(name, [c = colour](float x, float y) {
            const KestoEngine::Color lid(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
            const KestoEngine::Color body = Over(kClear, c, Coverage(RoundedBox(x - 3, y - 9, 18, 13, 2)));
            return Over(body, lid, Coverage(RoundedBox(x - 2, y - 5, 20, 5, 1.5f)));
        });
    const std::pair<const char*, KestoEngine::Color> leagues[] = {
        {"pvpCon_Bronze", {0.8f, 0.5f, 0.25f, 1}},   {"pvpCon_Silver", {0.8f, 0.82f, 0.88f, 1}},
        {"pvpCon_Gold", {1.0f, 0.8f, 0.2f, 1}},      {"pvpCon_Platinum", {0.6f, 0.9f, 0.85f, 1}},
        {"pvpCon_Diamond", {0.45f, 0.75f, 1.0f, 1}}, {"pvpCon_Champions", {0.9f, 0.3f, 0.3f, 1}},
        {"pvpCon_Gallaxy", {0.6f, 0.35f, 0.9f, 1}}};
    for (const auto& [name, colour] : leagues)
        add(name, [c = colour](float x, float y) {
            // A shield: a rounded top half over a point, with a pale band across.
            const float top = RoundedBox(x - 3, y - 2, 18, 12, 3);
            const float point = std::max((std::fabs(x - kMid) + (y - 10.0f)) * 0.70710677f - 6.0f, 10.0f - y);
            const float shield = std::min(top, point);
            const KestoEngine::Color band(c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f, 1);
            return Over(Over(kClear, c, Coverage(shield)), band, Coverage(std::max(shield, std::fabs(y - 9) - 1.5f)));
        });
    // The mail rows' expiry clock, in a free cell of the atlas's right edge (the grid's next cell
    // holds the skill glow's first frame): a pale face in a dark rim, its hands at three o'clock.
    pictures.push_back(
        {"mail_clock", 480, 504, kCell, kCell, 0, [](float x, float y) {
             const KestoEngine::Color rim(0.2f, 0.25f, 0.4f, 1), face(0.92f, 0.94f, 1.0f, 1),
                 hand(0.15f, 0.18f, 0.3f, 1);
             const KestoEngine::Color dial = Over(Over(kClear, rim, Coverage(Circle(x, y, kMid, kMid, 10.5f))), face,
                                                  Coverage(Circle(x, y, kMid, kMid, 8.5f)));
             const float upright = std::max(std::fabs(x - kMid) - 1.0f, std::max(kMid - 6.5f - y, y - kMid));
             const float across = std::max(std::fabs(y - kMid) - 1.0f, std::max(kMid - x, x - kMid - 5.5f));
             return Over(dial, hand, Coverage(std::min(upright, across)));
         }});
    pictures.push_back({"panel_pm", 384, 320, kPanelSize, kPanelSize, kPanelBorder, RoundedPanel});
}

// A formation place's pictures, 24-pixel cells at 336-504, 408-456: by position (the forwards
// red, the midfielders green, the defenders blue, the keeper yellow, the support place violet)
// the place's own background, a dark tile rimmed in the position's colour, and its focus frame,
// a bright ring with a clear middle; then the ace mark (a gold star), the lock icon (a padlock)
// and the position bonus marks (a plus on a green disc, on a gold one for the main position).
void AddFormationPictures(std::vector<Picture>& pictures)
{
    constexpr int kCell = 24;
    constexpr int kLeft = 336;
    constexpr int kTop = 408;
    constexpr int kPerRow = 7;
    int cell = 0;
    auto add = [&](const std::string& name, std::function<KestoEngine::Color(float, float)> paint) {
        pictures.push_back({name, kLeft + (cell % kPerRow) * kCell, kTop + (cell / kPerRow) * kCell, kCell, kCell, 0,
                            std::move(paint)});
        ++cell;
    };
    using game::eChPosition;
    const std::pair<eChPosition, KestoEngine::Color> positions[] = {{eChPosition::FW, {0.9f, 0.3f, 0.25f, 1}},
                                                                    {eChPosition::MF, {0.3f, 0.75f, 0.35f, 1}},
                                                                    {eChPosition::DF, {0.25f, 0.5f, 0.95f, 1}},
                                                                    {eChPosition::GK, {0.95f, 0.75f, 0.2f, 1}},
                                                                    {eChPosition::PVP, {0.7f, 0.35f, 0.9f, 1}}};
    for (const auto& [pos, c] : positions)
    {
        add(game::FormationUIContent::BgSprName(pos, true), [c](float x, float y) {
            const KestoEngine::Color fill(c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, 1);
            const float box = RoundedBox(x, y, kCell, kCell, 6);
            return Over(Over(kClear, c, Coverage(box)), fill, Coverage(box + 2.0f));
        });
        add(game::FormationUIContent::BgSprName(pos, false), [c](float x, float y) {
            const KestoEngine::Color bright(c.r * 0.6f + 0.4f, c.g * 0.6f + 0.4f, c.b * 0.6f + 0.4f, 1);
            return Over(kClear, bright, Coverage(std::fabs(RoundedBox(x, y, kCell, kCell, 6) + 2.0f) - 1.5f));
        });
    }
    add(kFormationAceSprite, [](float x, float y) {
        return Over(kClear, KestoEngine::Color(1.0f, 0.8f, 0.15f, 1), Coverage(Star(x, y, 12, 13, 11, 5)));
    });
    add(kFormationLockSprite, [](float x, float y) {
        // The shackle, an arc over the body, and the body with its keyhole.
        const KestoEngine::Color metal(0.8f, 0.82f, 0.86f, 1);
        const float shackle = std::max(std::fabs(Circle(x, y, 12, 10, 5.5f)) - 1.5f, y - 11.0f);
        const float body = RoundedBox(x - 5, y - 11, 14, 11, 2);
        KestoEngine::Color out = Over(kClear, metal, Coverage(std::min(shackle, body)));
        return Over(out, kInk, Coverage(Circle(x, y, 12, 16, 1.6f)));
    });
    for (int bonus = 1; bonus <= 2; ++bonus)
    {
        const KestoEngine::Color disc =
            bonus == 1 ? KestoEngine::Color(0.3f, 0.75f, 0.35f, 1) : KestoEngine::Color(1.0f, 0.75f, 0.15f, 1);
        add(game::FormationUIContent::BonusSprName(bonus), [disc](float x, float y) {
            const float plus = std::min(RoundedBox(x - 10.5f, y - 5, 3, 14, 1), RoundedBox(x - 5, y - 10.5f, 14, 3, 1));
            return Over(Over(kClear, disc, Coverage(Circle(x, y, 12, 12, 11))), kWhite, Coverage(plus));
        });
    }
}

// The small card panels', sort buttons', run panel's and team view's pictures, in the corners the
// others leave: the partners' element marks ("propertyCon_M_fire"...; a disc in the element's
// colour with a white figure) at 384-504, 360-384 and their card frames ("cardM_frame_fire"...; a
// rim in the element's colour round a clear middle, sliced) at 384-504, 384-408; the element icons
// (the daily package box's weekday, "propertyCon_fire"...: the marks again) at 32-152, 208-232;
// the result layers' backgrounds ("results_layerPopupBg", "_blue", "_violet"; dark panels
// brightening upwards, rimmed, sliced) at 424-496, 320-360; the sort direction arrows
// ("thumb_listBox_alignUp", "...Down") at 384-432, 464-488; the pitch's arcs (the halfway circle's
// lower half, the penalty arc's upper half) at 464-496, 464-496; and the team capacity grades'
// marks ("RankMark_d" up to "RankMark_sss"; a badge from grey to gold with its grade's letters) at
// 0-360, 1800-1840 and the unknown grade's at 144-160, 496-512; a cross ("mark_cross") at 360-400,
// 1800-1840.
void AddTeamViewPictures(std::vector<Picture>& pictures)
{
    using game::eChElement;
    constexpr int kCell = 24;
    constexpr float kMid = kCell / 2.0f;
    using Figure = float (*)(float x, float y);
    const std::pair<eChElement, Figure> marks[] = {
        // A flame-like diamond, a slanted bolt, a ring, a star and a crescent.
        {eChElement::fire,
         [](float x, float y) { return (std::fabs(x - kMid) * 1.4f + std::fabs(y - kMid) - 7) * 0.6f; }},
        {eChElement::electric,
         [](float x, float y) {
             return std::max(std::fabs((x - kMid) + (y - kMid) * 0.45f) - 1.8f, std::fabs(y - kMid) - 6.5f);
         }},
        {eChElement::wind, [](float x, float y) { return std::fabs(Circle(x, y, kMid, kMid, 4.5f)) - 1.6f; }},
        {eChElement::light, [](float x, float y) { return Star(x, y, kMid, kMid + 0.5f, 7, 3); }},
        {eChElement::darkness,
         [](float x, float y) { return std::max(Circle(x, y, kMid, kMid, 6), -Circle(x, y, kMid + 3, kMid - 2, 5)); }},
    };
    // The marks' elements as the enumeration names them (the element icons' names).
    const char* const kElementNames[] = {"fire", "electric", "wind", "light", "darkness"};
    for (int i = 0; i < 5; ++i)
    {
        const eChElement element = marks[i].first;
        const KestoEngine::Color c = game::UIUtil::GetElementColor(element);
        const KestoEngine::Color rim(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1);
        const Figure figure = marks[i].second;
        const auto mark = [c, rim, figure](float x, float y) {
            KestoEngine::Color out = Over(kClear, rim, Coverage(Circle(x, y, kMid, kMid, 11)));
            out = Over(out, c, Coverage(Circle(x, y, kMid, kMid, 9.5f)));
            return Over(out, kWhite, Coverage(figure(x, y)));
        };
        pictures.push_back(
            {game::spritenames::FriendElementIcon(element)->ToUTF8(), 384 + i * kCell, 360, kCell, kCell, 0, mark});
        pictures.push_back(
            {std::string("propertyCon_") + kElementNames[i], 32 + i * kCell, 208, kCell, kCell, 0, mark});
        pictures.push_back({game::spritenames::FriendElementFrame(element)->ToUTF8(), 384 + i * kCell, 384, kCell,
                            kCell, 8, [c](float x, float y) {
                                const float box = RoundedBox(x, y, kCell, kCell, 6);
                                const KestoEngine::Color light(c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f,
                                                               1);
                                KestoEngine::Color out = Over(kClear, c, Coverage(std::fabs(box + 2.0f) - 2.0f));
                                return Over(out, light, Coverage(std::fabs(box + 2.0f) - 0.6f));
                            }});
    }
    const std::pair<const char*, KestoEngine::Color> layers[] = {
        {"results_layerPopupBg", {0.75f, 0.5f, 0.2f, 1}},
        {"results_layerPopupBg_blue", {0.25f, 0.45f, 0.9f, 1}},
        {"results_layerPopupBg_violet", {0.6f, 0.3f, 0.85f, 1}}};
    constexpr int kLayerHeight = 40;
    for (int i = 0; i < 3; ++i)
    {
        const KestoEngine::Color c = layers[i].second;
        pictures.push_back({layers[i].first, 424 + i * kCell, 320, kCell, kLayerHeight, 8, [c](float x, float y) {
                                const float box = RoundedBox(x, y, kCell, kLayerHeight, 6);
                                // Darker at the bottom, the hue's own colour at the top.
                                const float t = 0.35f + 0.45f * (1.0f - y / kLayerHeight);
                                const KestoEngine::Color fill(c.r * t, c.g * t, c.b * t, 1);
                                const KestoEngine::Color rim(c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f,
                                                             1);
                                const KestoEngine::Color out = Over(kClear, rim, Coverage(box));
                                return Over(out, fill, Coverage(box + 1.5f));
                            }});
    }
    for (int up = 1; up >= 0; --up)
        pictures.push_back({up ? "thumb_listBox_alignUp" : "thumb_listBox_alignDown", 384 + (1 - up) * kCell, 464,
                            kCell, kCell, 0, [up](float x, float y) {
                                // A head pointing up (or down) over a stem.
                                const float v = up ? y : kCell - y;
                                const float head =
                                    std::max((std::fabs(x - kMid) * 0.9f + (4.0f - v) * 0.5f) - 0.5f, v - 13.0f);
                                const float stem = RoundedBox(x - 9.5f, v - 12.0f, 5, 9, 1);
                                return Over(kClear, kWhite, Coverage(std::min(head * 1.1f, stem)));
                            }});
    constexpr int kArcWidth = 32;
    constexpr int kArcHeight = 16;
    // The halfway circle's lower half (its centre on the picture's top edge) and the penalty
    // arc's upper half (its centre on the bottom edge).
    pictures.push_back({"pitch_centreArc", 464, 464, kArcWidth, kArcHeight, 0, [](float x, float y) {
                            return Over(kClear, kWhite, Coverage(std::fabs(Circle(x, y, 16, 0, 14)) - 1.0f));
                        }});
    pictures.push_back({"pitch_boxArc", 464, 480, kArcWidth, kArcHeight, 0, [](float x, float y) {
                            return Over(kClear, kWhite, Coverage(std::fabs(Circle(x, y, 16, kArcHeight, 14)) - 1.0f));
                        }});
    // The grades D, C, B in grey, green and blue; A, AA, AAA in violet and S, SS, SSS in gold, each
    // badge with its grade's letters in white (dark on the gold), in cells of their own at 0-360,
    // 1800-1840 (a row clear of the captions above, which the filtering would blend in): a badge
    // without its letters is a flat square beside the power it grades.
    constexpr int kGradeSize = 40;
    const char32_t* const kGradeLetters[] = {U"D", U"C", U"B", U"A", U"AA", U"AAA", U"S", U"SS", U"SSS"};
    const builders::IconFont gradeFace(kCaptionFontFile);
    for (int rank = 0; rank <= 8; ++rank)
    {
        const KestoEngine::Color c = rank == 0   ? KestoEngine::Color(0.55f, 0.55f, 0.6f, 1)
                                     : rank == 1 ? KestoEngine::Color(0.35f, 0.75f, 0.4f, 1)
                                     : rank == 2 ? KestoEngine::Color(0.3f, 0.55f, 0.95f, 1)
                                     : rank <= 5 ? KestoEngine::Color(0.7f, 0.4f, 0.95f, 1)
                                                 : KestoEngine::Color(1.0f, 0.78f, 0.2f, 1);
        const KestoEngine::Color ink = rank >= 6 ? KestoEngine::Color(0.25f, 0.15f, 0.02f, 1) : kWhite;
        const auto letters = std::make_shared<const builders::LineCell>(
            gradeFace.DrawLine(kGradeLetters[rank], kGradeSize, kGradeSize, 9));
        pictures.push_back(
            {game::spritenames::TeamRankMark(static_cast<game::eTEAMRANK>(rank))->ToUTF8(), rank * kGradeSize, 1800,
             kGradeSize, kGradeSize, 0, [c, ink, letters](float x, float y) {
                 const float badge = RoundedBox(x - 1, y - 1, kGradeSize - 2, kGradeSize - 2, 8);
                 const KestoEngine::Color rim(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1);
                 const KestoEngine::Color out = Over(Over(kClear, rim, Coverage(badge)), c, Coverage(badge + 3.0f));
                 return Over(out, ink,
                             static_cast<float>(letters->At(static_cast<int>(x), static_cast<int>(y))) / 255.0f);
             }});
    }
    // The cross, two round-ended bars across each other, at 360-400, 1800-1840.
    pictures.push_back({kCrossSprite, 9 * kGradeSize, 1800, kGradeSize, kGradeSize, 0, [](float x, float y) {
                            constexpr float kMid = kGradeSize / 2.0f;
                            const float u = x - kMid, v = y - kMid;
                            const float half = kMid - 5.0f;
                            const auto bar = [half](float along, float across) {
                                return std::hypot(std::max(std::fabs(along) - half, 0.0f), across) - 3.5f;
                            };
                            const float d = std::min(bar((u + v) * 0.7071f, (u - v) * 0.7071f),
                                                     bar((u - v) * 0.7071f, (u + v) * 0.7071f));
                            return Over(kClear, kWhite, Coverage(d));
                        }});
    // The mark of a grade not told (the rival's outside player-versus-player): a grey badge with
    // a question mark.
    constexpr int kRankSize = 16;
    pictures.push_back({kUnknownRankSprite, 9 * kRankSize, 496, kRankSize, kRankSize, 0, [](float x, float y) {
                            const KestoEngine::Color grey(0.5f, 0.52f, 0.58f, 1), rim(0.28f, 0.3f, 0.34f, 1);
                            const float badge = RoundedBox(x - 1, y - 1, 14, 14, 4);
                            KestoEngine::Color out =
                                Over(Over(kClear, rim, Coverage(badge)), grey, Coverage(badge + 1.5f));
                            // The hook: a ring's upper and right part, then the stem and the dot.
                            const float hook = std::max(std::fabs(Circle(x, y, 8, 6, 2.8f)) - 1.1f,
                                                        std::min(y - 6.5f, x - 8.0f) > 0 ? 1.0f : -1.0f);
                            const float stem = RoundedBox(x - 7, y - 8.5f, 2, 2.5f, 0.5f);
                            const float dot = Circle(x, y, 8, 12.5f, 1.1f);
                            return Over(out, kWhite, Coverage(std::min(std::min(hook, stem), dot)));
                        }});
}

// The letters the help-card captions spell, five by seven dots each, one row of dots a string
// from the top ('#' a dot).
const std::pair<char, std::array<const char*, 7>> kCaptionLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

// Whether the dot (column, row) of `letter` is set; false for a letter the table lacks.
bool CaptionDot(char letter, int column, int row)
{
    for (const auto& [c, rows] : kCaptionLetters)
        if (c == letter)
            return rows[static_cast<size_t>(row)][column] == '#';
    return false;
}

// The reveal's rarity captions ("newCard_normal" "NORMAL" … "newCard_ultraSuperRare" "ULTRA
// SUPER RARE"), plain and in their English form (the one a localized sprite shows): a rounded plate
// in the rarity's colour with a darker rim and its words in dark letters of the captions' face,
// 480 by 96 (the widget's proportions) one under another at 0-480, 1024-1792.
void AddRevealCaptionPictures(std::vector<Picture>& pictures)
{
    constexpr int kWidth = 480, kHeight = 96, kTop = 1024;
    constexpr int kRim = 5, kTextMargin = 18;
    const struct
    {
        const char* name;
        const char32_t* words;
        KestoEngine::Color colour;
    } captions[] = {
        {"newCard_normal", U"NORMAL", {0.9f, 0.92f, 0.95f, 1.0f}},
        {"newCard_rare", U"RARE", {0.35f, 0.65f, 1.0f, 1.0f}},
        {"newCard_superRare", U"SUPER RARE", {1.0f, 0.78f, 0.15f, 1.0f}},
        {"newCard_ultraSuperRare", U"ULTRA SUPER RARE", {1.0f, 0.3f, 0.75f, 1.0f}},
    };
    const builders::IconFont face(kCaptionFontFile);
    for (size_t i = 0; i < std::size(captions); ++i)
    {
        const auto letters =
            std::make_shared<const builders::LineCell>(face.DrawLine(captions[i].words, kWidth, kHeight, kTextMargin));
        const KestoEngine::Color colour = captions[i].colour;
        const auto paint = [letters, colour](float x, float y) {
            const KestoEngine::Color rim(colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, 1);
            const KestoEngine::Color ink(0.08f, 0.06f, 0.14f, 1);
            const float box = RoundedBox(x, y, kWidth, kHeight, 24);
            KestoEngine::Color out = Over(Over(kClear, rim, Coverage(box)), colour, Coverage(box + kRim));
            return Over(out, ink, static_cast<float>(letters->At(static_cast<int>(x), static_cast<int>(y))) / 255.0f);
        };
        // Each form a cell of its own, the English one under the plain one.
        const int top = kTop + static_cast<int>(i) * 2 * kHeight;
        pictures.push_back({captions[i].name, 0, top, kWidth, kHeight, 0, paint});
        pictures.push_back({std::string("en_") + captions[i].name, 0, top + kHeight, kWidth, kHeight, 0, paint});
    }
}

// The help-card captions ("txtimg_friend" "FRIEND", "txtimg_hero" "HERO"): a rounded strip in the
// kind's colour with its word in dark letters across the middle, each dot two pixels square. The
// widgets stretch them to six times as wide as high, so the cells are 96 by 16, at 160-352, 496-512.
void AddHelpCardCaptions(std::vector<Picture>& pictures)
{
    // A letter's place: its five dots' columns and a gap.
    constexpr int kWidth = 96, kHeight = 16, kDot = 2, kColumns = 6, kLetter = kColumns * kDot;
    const struct
    {
        const char* name;
        const char* word;
        KestoEngine::Color colour;
    } captions[] = {
        {"txtimg_friend", "FRIEND", {0.3f, 0.9f, 0.5f, 1.0f}},
        {"txtimg_hero", "HERO", {0.9f, 0.3f, 0.9f, 1.0f}},
    };
    for (size_t i = 0; i < std::size(captions); ++i)
    {
        const std::string word = captions[i].word;
        const KestoEngine::Color colour = captions[i].colour;
        const float left = (kWidth - static_cast<float>(word.size() * kLetter - kDot)) / 2.0f;
        const float top = (kHeight - 7.0f * kDot) / 2.0f;
        pictures.push_back(
            {captions[i].name, 160 + static_cast<int>(i) * kWidth, 496, kWidth, kHeight, 0,
             [word, colour, left, top](float x, float y) {
                 const KestoEngine::Color ink(0.08f, 0.1f, 0.16f, 1);
                 KestoEngine::Color out = Over(kClear, colour, Coverage(RoundedBox(x, y, kWidth, kHeight, 5)));
                 const int column = static_cast<int>(std::floor((x - left) / kDot));
                 const int row = static_cast<int>(std::floor((y - top) / kDot));
                 const int letter = column / kColumns;
                 if (x < left || y < top || row >= 7 || letter >= static_cast<int>(word.size()) ||
                     column % kColumns == kColumns - 1)
                     return out;
                 return CaptionDot(word[static_cast<size_t>(letter)], column % kColumns, row) ? ink : out;
             }});
    }
}

// The guide arrow's frames (GuideArrowFlipbook.h) at 340-506, 900-932: a gold arrow pointing right
// with a dark rim, its shaft and head standing further right frame by frame.
void AddGuideArrowPictures(std::vector<Picture>& pictures)
{
    namespace ga = guidearrow;
    constexpr float kWidth = static_cast<float>(ga::kArrow.width);
    constexpr float kHeight = static_cast<float>(ga::kArrow.height);
    for (int f = 0; f < ga::kArrow.frames; ++f)
    {
        const float nudge = ga::kNudge[f];
        pictures.push_back({ga::kArrow.prefix + std::to_string(f), 340 + f * 42, 900, ga::kArrow.width,
                            ga::kArrow.height, 0, [nudge](float x, float y) {
                                constexpr float kMiddle = kHeight / 2.0f;
                                // The tip stands 8 pixels in from the cell's right edge in the
                                // furthest frame; the head is 16 long and 26 high, the shaft 8 high.
                                const float tip = kWidth - 8.0f - ga::kNudge[2] + nudge;
                                const float base = tip - 16.0f;
                                constexpr float kHalfHead = 13.0f;
                                const float slope = std::hypot(16.0f, kHalfHead);
                                const float head = std::max(
                                    base - x, (std::fabs(y - kMiddle) * 16.0f - kHalfHead * (tip - x)) / slope);
                                const float shaft =
                                    RoundedBox(x - (nudge + 2.0f), y - (kMiddle - 4.0f), base - nudge, 8.0f, 1.0f);
                                const float d = std::min(head, shaft);
                                const KestoEngine::Color rim(0.35f, 0.2f, 0.02f, 1);
                                const KestoEngine::Color gold(1.0f, 0.82f, 0.2f, 1);
                                return Over(Over(kClear, rim, Coverage(d - 1.5f)), gold, Coverage(d + 0.5f));
                            }});
    }
}

// The sparkles' frames (SparkleFlipbooks.h) in the row under the guide arrow's, at 340-508,
// 934-954: the gold stars first, then the shop's glints.
void AddSparklePictures(std::vector<Picture>& pictures)
{
    namespace sp = sparkles;
    constexpr int kCell = sp::kStar.width;
    constexpr float kCentre = kCell / 2.0f;
    for (int f = 0; f < sp::kStar.frames; ++f)
    {
        const float outer = sp::kRadius[f];
        KestoEngine::Color gold(1.0f, 0.85f, 0.25f, sp::kStrength[f]);
        pictures.push_back(
            {sp::kStar.prefix + std::to_string(f), 340 + f * 21, 934, kCell, kCell, 0, [outer, gold](float x, float y) {
                 return Over(kClear, gold, Coverage(Star(x, y, kCentre, kCentre, outer, outer * 0.45f)));
             }});
    }
    for (int f = 0; f < sp::kShopGlint.frames; ++f)
    {
        const float outer = sp::kRadius[f];
        const float strength = sp::kStrength[f];
        pictures.push_back(
            {sp::kShopGlint.prefix + std::to_string(f), 340 + (sp::kStar.frames + f) * 21, 934, kCell, kCell, 0,
             [outer, strength](float x, float y) {
                 // Four thin points on the axes round a small round core.
                 constexpr float kPi = 3.14159265f;
                 const float sector = kPi / 2.0f;
                 const float t =
                     std::fabs(std::remainder(std::atan2(y - kCentre, x - kCentre), sector)) / (sector / 2.0f);
                 const float edge =
                     std::hypot(x - kCentre, y - kCentre) - (outer + (outer * 0.2f - outer) * std::sqrt(t));
                 const KestoEngine::Color glint(0.85f, 0.95f, 1.0f, strength);
                 return Over(kClear, glint, Coverage(std::min(edge, Circle(x, y, kCentre, kCentre, outer * 0.3f))));
             }});
    }
}

// The match's flip-books' frames (BattleFlipbooks.h) and the still picture under a hit's number,
// in the places the other pictures leave: the gauge's glow at 152-232, 212-228 and the skill's at
// 256-368, 304-328 (white-gold and pale blue rims round a clear middle, sliced, the bar or button
// edge as far in from the cell's edge as the glow reaches out); the ball-owner marker's frames at
// 292-428, 214-246 and the red burst at 440-472, 214-246; the hit's rings at 74-226, 280-328; the
// word "CRITICAL" in dots three pixels square, outlined, at 186-486, 986-1014; the support play's
// strips at 0-244, 1840-1940, two a row.
void AddBattleFlipbookPictures(std::vector<Picture>& pictures)
{
    namespace fb = battleflipbooks;
    // A glow's strength by frame: the gauge's pulse rises and falls, the skill's flares and dies.
    constexpr float kGaugePulse[fb::kGaugeFull.frames] = {0.45f, 0.75f, 1.0f, 0.75f};
    constexpr float kSkillFlare[fb::kSkillReady.frames] = {0.5f, 0.85f, 1.0f, 0.3f};
    const auto glow = [](int cell, float reach, float corner, KestoEngine::Color colour, float strength) {
        return [=](float x, float y) {
            const float core = static_cast<float>(cell) - 2.0f * reach;
            const float d = RoundedBox(x - reach, y - reach, core, core, corner);
            if (d <= 0.0f)
                return kClear;
            const float fall = std::clamp(1.0f - d / reach, 0.0f, 1.0f);
            KestoEngine::Color c = colour;
            c.a = strength * fall * fall;
            return c;
        };
    };
    for (int f = 0; f < fb::kGaugeFull.frames; ++f)
        pictures.push_back({fb::kGaugeFull.prefix + std::to_string(f), 152 + f * 20, 212, fb::kGaugeFull.width,
                            fb::kGaugeFull.height, fb::kGaugeFull.border,
                            glow(fb::kGaugeFull.width, fb::kGaugeGlowReach, 0.5f,
                                 KestoEngine::Color(1.0f, 0.9f, 0.45f, 1), kGaugePulse[f])});
    for (int f = 0; f < fb::kSkillReady.frames; ++f)
        pictures.push_back({fb::kSkillReady.prefix + std::to_string(f), 256 + f * 28, 304, fb::kSkillReady.width,
                            fb::kSkillReady.height, fb::kSkillReady.border,
                            glow(fb::kSkillReady.width, fb::kSkillGlowReach, 3.0f,
                                 KestoEngine::Color(0.55f, 0.85f, 1.0f, 1), kSkillFlare[f])});
    // The ball-owner marker: the football small in the middle, its ring of gold swelling and
    // shrinking round it.
    constexpr int kMarker = fb::kBallOwner.width;
    constexpr float kRing[fb::kBallOwner.frames] = {11.0f, 12.5f, 14.0f, 12.5f};
    for (int f = 0; f < fb::kBallOwner.frames; ++f)
    {
        const float ring = kRing[f];
        pictures.push_back({fb::kBallOwner.prefix + std::to_string(f), 292 + f * 36, 214, kMarker, kMarker, 0,
                            [ring](float x, float y) {
                                constexpr float kCentre = kMarker / 2.0f;
                                // The ball's picture is 64 pixels with a radius of 30: drawn with
                                // a radius of 9 here.
                                constexpr float kShrink = 30.0f / 9.0f;
                                const KestoEngine::Color gold(1.0f, 0.8f, 0.2f, 1);
                                KestoEngine::Color c = Over(
                                    kClear, gold, Coverage(std::fabs(Circle(x, y, kCentre, kCentre, ring)) - 1.2f));
                                return Over(c, Ball(32 + (x - kCentre) * kShrink, 32 + (y - kCentre) * kShrink), 1.0f);
                            }});
    }
    // The burst under a normal hit's number: an eight-pointed red star with a darker rim.
    constexpr int kBurst = 32;
    pictures.push_back({fb::kDamageBurst, 440, 214, kBurst, kBurst, 0, [](float x, float y) {
                            constexpr float kCentre = kBurst / 2.0f;
                            constexpr float kPi = 3.14159265f;
                            const float sector = 2.0f * kPi / 8.0f;
                            const float t = std::fabs(std::remainder(std::atan2(y - kCentre, x - kCentre), sector)) /
                                            (sector / 2.0f);
                            const float edge = std::hypot(x - kCentre, y - kCentre) - (15.0f + (9.0f - 15.0f) * t);
                            const KestoEngine::Color rim(0.5f, 0.08f, 0.06f, 1);
                            const KestoEngine::Color red(0.88f, 0.22f, 0.15f, 1);
                            return Over(Over(kClear, rim, Coverage(edge)), red, Coverage(edge + 1.5f));
                        }});
    // The hit's burst: a gold ring widening, thinning and fading.
    constexpr int kHit = fb::kHit.width;
    constexpr float kHitRadius[fb::kHit.frames] = {9.0f, 15.0f, 21.0f};
    constexpr float kHitWidth[fb::kHit.frames] = {3.0f, 2.2f, 1.4f};
    constexpr float kHitAlpha[fb::kHit.frames] = {1.0f, 0.75f, 0.4f};
    for (int f = 0; f < fb::kHit.frames; ++f)
    {
        const float radius = kHitRadius[f], width = kHitWidth[f], alpha = kHitAlpha[f];
        pictures.push_back({fb::kHit.prefix + std::to_string(f), 74 + f * 52, 280, kHit, kHit, 0,
                            [radius, width, alpha](float x, float y) {
                                constexpr float kCentre = kHit / 2.0f;
                                const KestoEngine::Color gold(1.0f, 0.85f, 0.35f, alpha);
                                return Over(kClear, gold,
                                            Coverage(std::fabs(Circle(x, y, kCentre, kCentre, radius)) - width));
                            }});
    }
    // The support play's strip: a dark blue band under its line, gold along its long edges,
    // brightening to its middle frames and fading after them.
    constexpr float kStripStrength[fb::kSupportStrip.frames] = {0.45f, 0.75f, 1.0f, 1.0f, 0.75f, 0.45f};
    for (int f = 0; f < fb::kSupportStrip.frames; ++f)
    {
        const float strength = kStripStrength[f];
        pictures.push_back({fb::kSupportStrip.prefix + std::to_string(f), (f % 2) * (fb::kSupportStrip.width + 4),
                            1840 + (f / 2) * (fb::kSupportStrip.height + 4), fb::kSupportStrip.width,
                            fb::kSupportStrip.height, 0, [strength](float, float y) {
                                constexpr float kEdge = 3.0f;
                                const bool edge = y < kEdge || y > fb::kSupportStrip.height - kEdge;
                                const KestoEngine::Color gold(1.0f, 0.8f, 0.25f, strength);
                                const KestoEngine::Color band(0.08f, 0.14f, 0.36f, 0.85f * strength);
                                return edge ? gold : band;
                            }});
    }
    // "CRITICAL": five by seven dots a letter, a column of dots between letters, each dot three
    // pixels square, ringed by a dark outline two pixels wide.
    constexpr int kWordWidth = fb::kCriticalText.width, kWordHeight = fb::kCriticalText.height, kDot = 3, kColumns = 6;
    const std::string word = "CRITICAL";
    const float left = (kWordWidth - static_cast<float>(word.size() * kColumns * kDot - kDot)) / 2.0f;
    const float top = (kWordHeight - 7.0f * kDot) / 2.0f;
    const auto ink = [word, left, top](float x, float y) {
        if (x < left || y < top)
            return false;
        const int column = static_cast<int>(std::floor((x - left) / kDot));
        const int row = static_cast<int>(std::floor((y - top) / kDot));
        const int letter = column / kColumns;
        if (row >= 7 || letter >= static_cast<int>(word.size()) || column % kColumns == kColumns - 1)
            return false;
        return CaptionDot(word[static_cast<size_t>(letter)], column % kColumns, row);
    };
    const std::pair<KestoEngine::Color, KestoEngine::Color> looks[fb::kCriticalText.frames] = {
        {{1.0f, 1.0f, 0.92f, 1}, {0.8f, 0.12f, 0.1f, 1}}, {{1.0f, 0.8f, 0.15f, 1}, {0.45f, 0.08f, 0.05f, 1}}};
    for (int f = 0; f < fb::kCriticalText.frames; ++f)
    {
        const auto [fill, outline] = looks[f];
        pictures.push_back({fb::kCriticalText.prefix + std::to_string(f), 186 + f * 152, 986, kWordWidth, kWordHeight,
                            0, [ink, fill, outline](float x, float y) {
                                if (ink(x, y))
                                    return fill;
                                for (float dx : {-2.0f, 0.0f, 2.0f})
                                    for (float dy : {-2.0f, 0.0f, 2.0f})
                                        if (ink(x + dx, y + dy))
                                            return outline;
                                return kClear;
                            }});
    }
}

// Under the buttons' icons, in the corners their rows leave: the special match rows' count caps
// ("Event_labelCap_green" for a quest's plays left, "Event_labelCap_red" for a chapter's resets;
// pale pills the count is printed on, 60 by 24) at 300-420, 960-984, below the icons' ninth row
// (which ends at 944 and holds the icons past the eightieth); a specialized skill's
// plate by its type ("proF_activeBg", "proF_passiveBg"; a dark panel rimmed in the type's colour
// that its labels are printed on, drawn at its own size, 92 by 80) at 0-184, 944-1024; and the
// type's cap ("skillCap_active", "skillCap_passive"; a tab in the type's colour over the plate's
// top edge, 48 by 12) at 192-288, 944-956. The types' colours are the slot's labels'.
void AddCapPictures(std::vector<Picture>& pictures)
{
    constexpr int kCountWidth = 60, kCountHeight = 24;
    const std::pair<const char*, KestoEngine::Color> counts[] = {{"Event_labelCap_green", {0.62f, 0.9f, 0.6f, 1}},
                                                                 {"Event_labelCap_red", {1.0f, 0.66f, 0.62f, 1}}};
    for (int i = 0; i < 2; ++i)
    {
        const KestoEngine::Color c = counts[i].second;
        const KestoEngine::Color rim(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
        pictures.push_back(
            {counts[i].first, 300 + i * kCountWidth, 960, kCountWidth, kCountHeight, 0, [c, rim](float x, float y) {
                 const float pill = RoundedBox(x, y, kCountWidth, kCountHeight, 11);
                 return Over(Over(kClear, rim, Coverage(pill)), c, Coverage(pill + 1.5f));
             }});
    }
    constexpr int kPlateWidth = 92, kPlateHeight = 80, kCapWidth = 48, kCapHeight = 12;
    const std::pair<const char*, KestoEngine::Color> types[] = {
        {"active", {254.0f / 255.0f, 137.0f / 255.0f, 0.0f, 1}},
        {"passive", {107.0f / 255.0f, 228.0f / 255.0f, 254.0f / 255.0f, 1}}};
    for (int i = 0; i < 2; ++i)
    {
        const KestoEngine::Color rim = types[i].second;
        pictures.push_back({std::string("proF_") + types[i].first + "Bg", i * kPlateWidth, 944, kPlateWidth,
                            kPlateHeight, 0, [rim](float x, float y) {
                                const float box = RoundedBox(x, y, kPlateWidth, kPlateHeight, 10);
                                const KestoEngine::Color inside(0.12f, 0.13f, 0.2f, 1.0f);
                                return Over(Over(kClear, rim, Coverage(box)), inside, Coverage(box + 3.0f));
                            }});
        pictures.push_back({std::string("skillCap_") + types[i].first, 192 + i * kCapWidth, 944, kCapWidth, kCapHeight,
                            0, [rim](float x, float y) {
                                return Over(kClear, rim, Coverage(RoundedBox(x, y, kCapWidth, kCapHeight, 5)));
                            }});
    }
}

// The closed reward boxes' backs by rarity step (bronze, silver, gold, violet), which the clear
// screen, the goal popup and the gacha show before a box opens: a chest of the step's colour with a
// darker rim, its lid a shade darker above a seam, a light clasp on the seam; the body below keeps
// the step's colour whole, in the atlas's last free rows.
void AddBoxBackPictures(std::vector<Picture>& pictures)
{
    constexpr int kBox = 64;
    constexpr int kTop = 1944;
    constexpr float kSeam = 18;
    const KestoEngine::Color steps[] = {
        {0.7f, 0.45f, 0.2f, 1.0f}, {0.75f, 0.75f, 0.8f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, {0.8f, 0.3f, 0.9f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        const KestoEngine::Color face = steps[i];
        const KestoEngine::Color rim(face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, 1);
        const KestoEngine::Color lid(face.r * 0.82f, face.g * 0.82f, face.b * 0.82f, 1);
        const KestoEngine::Color clasp(0.96f, 0.94f, 0.88f, 1);
        pictures.push_back({"gotchaBox_" + std::to_string(i + 1), i * kBox, kTop, kBox, kBox, 0,
                            [face, rim, lid, clasp](float x, float y) {
                                const float edge = RoundedBox(x, y, kBox, kBox, 10);
                                KestoEngine::Color out = Over(kClear, rim, Coverage(edge));
                                out = Over(out, y < kSeam ? lid : face, Coverage(edge + 4));
                                // The seam, two pixels of the rim's colour across the inside.
                                out = Over(out, rim, Coverage(std::fabs(y - kSeam) - 1) * Coverage(edge + 4));
                                const float plate = RoundedBox(x - (kBox / 2.0f - 6), y - (kSeam - 6), 12, 12, 3);
                                out = Over(out, rim, Coverage(plate));
                                return Over(out, clasp, Coverage(plate + 2));
                            }});
    }
}

// Fair weather's icon ("weatherCon_0"): a yellow sun, its disc and eight pointed rays, on a disc of
// the sky's blue with a darker rim. Font Awesome's sun, a ring with its rays, read as a settings
// cog at the icon's size. Beside the boxes' backs.
void AddSunPicture(std::vector<Picture>& pictures)
{
    constexpr int kCell = kButtonIconCell;
    constexpr float kPi = 3.14159265f;
    pictures.push_back({"weatherCon_0", 256, 1944, kCell, kCell, 0, [](float x, float y) {
                            constexpr float kCentre = kCell / 2.0f;
                            const KestoEngine::Color sky(0.3f, 0.62f, 0.92f, 1);
                            const KestoEngine::Color rim(0.18f, 0.37f, 0.55f, 1);
                            const KestoEngine::Color sun(1.0f, 0.84f, 0.18f, 1);
                            const float disc = Circle(x, y, kCentre, kCentre, kCentre - 3);
                            KestoEngine::Color out = Over(kClear, rim, Coverage(disc));
                            out = Over(out, sky, Coverage(disc + 2.5f));
                            // The rays: each narrows from 3 pixels either side at radius 11 to a
                            // point at 19, measured across the ray's line.
                            const float dx = x - kCentre, dy = y - kCentre;
                            const float r = std::hypot(dx, dy);
                            const float step = kPi / 4.0f;
                            const float angle = std::atan2(dy, dx);
                            const float off = angle - step * std::round(angle / step);
                            const float across = std::fabs(std::sin(off)) * r;
                            const float half = 3.0f * std::clamp((19.0f - r) / 8.0f, 0.0f, 1.0f);
                            const float ray = r < 10.0f ? 1.0f : across - half;
                            out = Over(out, sun, Coverage(std::max(ray, r - 19.0f)));
                            return Over(out, sun, Coverage(Circle(x, y, kCentre, kCentre, 9.0f)));
                        }});
    // The weather display's backdrop ("weatherBg"): a white disc the weather's colour tints, its edge
    // soft, a ring of that colour round the icon's disc where a flat plate stood as a square.
    constexpr int kBackdrop = 64;
    pictures.push_back({"weatherBg", 256 + kCell + 8, 1944, kBackdrop, kBackdrop, 0, [](float x, float y) {
                            constexpr float kCentre = kBackdrop / 2.0f;
                            return Over(kClear, kWhite, Coverage(Circle(x, y, kCentre, kCentre, kCentre - 2)));
                        }});
}

// The glyphs of `icons` drawn from the icon font into cells of kButtonIconCell pixels.
std::vector<std::shared_ptr<const builders::IconCell>> DrawIconCells(const std::vector<ButtonIcon>& icons)
{
    // The glyph keeps a few pixels clear of its cell's edge, so bilinear filtering of a
    // scaled icon never takes in its neighbour's ink.
    // A badge's glyph keeps inside its disc.
    constexpr int kMargin = 3;
    constexpr int kBadgeMargin = 12;
    const builders::IconFont font;
    std::vector<std::shared_ptr<const builders::IconCell>> drawn;
    for (const ButtonIcon& icon : icons)
        drawn.push_back(std::make_shared<builders::IconCell>(
            font.Draw(icon.glyph, kButtonIconCell, icon.disc.a > 0 ? kBadgeMargin : kMargin)));
    return drawn;
}

// The picture of `icon`, its glyph drawn in `cell`, at (x, y): the glyph's coverage in white, on
// the icon's disc where it has one.
Picture IconPicture(const ButtonIcon& icon, const std::shared_ptr<const builders::IconCell>& cell, int left, int top)
{
    const KestoEngine::Color disc = icon.disc;
    return {icon.sprite, left, top, kButtonIconCell, kButtonIconCell, 0, [cell, disc](float x, float y) {
                const float cover = static_cast<float>(cell->At(static_cast<int>(x), static_cast<int>(y))) / 255.0f;
                if (disc.a <= 0)
                    return KestoEngine::Color(1, 1, 1, cover);
                // The disc with a darker rim, the glyph in white over it.
                constexpr float kCentre = kButtonIconCell / 2.0f;
                constexpr float kRadius = kCentre - 3;
                const float distance = Circle(x, y, kCentre, kCentre, kRadius);
                const KestoEngine::Color rim(disc.r * 0.6f, disc.g * 0.6f, disc.b * 0.6f, 1);
                KestoEngine::Color out = Over(kClear, rim, Coverage(distance));
                out = Over(out, disc, Coverage(distance + 2.5f));
                return Over(out, kWhite, cover);
            }};
}

// The buttons' icons (ButtonIcons.h): each glyph's coverage in white, drawn once per run of the
// writer and shared by every scene's atlas.
void AddButtonIconPictures(std::vector<Picture>& pictures)
{
    static const std::vector<std::shared_ptr<const builders::IconCell>> cells = DrawIconCells(ButtonIcons());
    for (size_t i = 0; i < cells.size(); ++i)
        pictures.push_back(
            IconPicture(ButtonIcons()[i], cells[i], ButtonIconX(i, kAtlasWidth), ButtonIconY(i, kAtlasWidth)));
    // An alias is the same cell under the game's name for it.
    const size_t icons = pictures.size() - cells.size();
    for (const IconAlias& alias : IconAliases())
        for (size_t i = 0; i < cells.size(); ++i)
            if (std::strcmp(ButtonIcons()[i].sprite, alias.icon) == 0)
            {
                Picture same = pictures[icons + i];
                same.name = alias.sprite;
                pictures.push_back(same);
            }
}

// One of the small panels at (x, y): its rims and two texels of middle.
Picture SmallPanel(const SmallPanelForm& form, int x, int y)
{
    const int size = form.border * 2 + 2;
    const auto border = static_cast<float>(form.border);
    return {form.name, x, y, size, size, form.border, [size, border](float px, float py) {
                const auto side = static_cast<float>(size);
                return Over(kClear, kWhite, Coverage(RoundedBox(px, py, side, side, border)));
            }};
}

std::vector<Picture> Pictures()
{
    std::vector<Picture> pictures = {
        {"white", 0, 0, 8, 8, 0, [](float, float) { return kWhite; }},
        {"panel", 8, 0, kPanelSize, kPanelSize, kPanelBorder, RoundedPanel},
        {"bar", 48, 0, 32, 24, 10,
         [](float x, float y) { return Over(kClear, kWhite, Coverage(RoundedBox(x, y, 32, 24, 10))); }},
        // The rounded panel with narrower rims, for widgets thinner than the panel's two rims
        // (PanelFor): 48-88, 24-48.
        SmallPanel(kSmallPanels[0], 50, 26),
        SmallPanel(kSmallPanels[1], 70, 26),
        SmallPanel(kSmallPanels[2], 70, 38),
        {"ball", 88, 0, 64, 64, 0, Ball},
        {"wifi_on", 152, 0, 48, 48, 0, [](float x, float y) { return Wifi(x, y, true); }},
        {"wifi_off", 200, 0, 48, 48, 0, [](float x, float y) { return Wifi(x, y, false); }},
        {"face_smile", 256, 0, 128, 128, 0, [](float x, float y) { return Face(x, y, false); }},
        {"face1_wink", 384, 0, 128, 128, 0, [](float x, float y) { return Face(x, y, true); }},
    };
    // The gacha's landed balls by rarity step (the names the resource manager gives): discs in
    // bronze, silver, gold and violet.
    const KestoEngine::Color stopBalls[] = {
        {0.8f, 0.5f, 0.25f, 1.0f}, {0.85f, 0.85f, 0.9f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {0.85f, 0.35f, 0.95f, 1.0f}};
    constexpr int kStopBallSize = 32;
    for (int step = 1; step <= 4; ++step)
    {
        const KestoEngine::Color c = stopBalls[step - 1];
        pictures.push_back({"stopball_" + std::to_string(step), 88 + (step - 1) * kStopBallSize, 64, kStopBallSize,
                            kStopBallSize, 0, [c](float x, float y) {
                                constexpr float kCentre = kStopBallSize / 2.0f;
                                return Over(kClear, c, Coverage(Circle(x, y, kCentre, kCentre, kCentre - 1)));
                            }});
    }
    // The acquisition reveal's zodiac ring (a double circle with twelve marks) and its soft glow,
    // white, tinted by their widgets.
    constexpr int kRevealPictureSize = 64;
    pictures.push_back({"revealRing", 0, 48, kRevealPictureSize, kRevealPictureSize, 0, [](float x, float y) {
                            constexpr float kCentre = kRevealPictureSize / 2.0f;
                            const float r = std::hypot(x - kCentre, y - kCentre);
                            float ink =
                                std::max(Coverage(std::fabs(r - 30.0f) - 1.2f), Coverage(std::fabs(r - 24.0f) - 0.8f));
                            const float turn = std::atan2(y - kCentre, x - kCentre) * 6.0f / 3.14159265f;
                            if (r > 24.0f && r < 30.0f && std::fabs(turn - std::round(turn)) < 0.12f)
                                ink = 1.0f;
                            return Over(kClear, kWhite, ink);
                        }});
    pictures.push_back({"revealGlow", 216, 64, 40, 40, 0, [](float x, float y) {
                            const float r = std::hypot(x - 20.0f, y - 20.0f) / 20.0f;
                            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                            return KestoEngine::Color(1, 1, 1, a * a);
                        }});
    // The gacha's flying balls: the normal ball by rarity step in the landed balls' colours, the
    // special ball (step 4) in its violet, each with a pale core.
    constexpr int kFlyBallSize = 32;
    for (int step = 1; step <= 4; ++step)
    {
        const KestoEngine::Color c = stopBalls[step - 1];
        pictures.push_back({step < 4 ? "flyball_" + std::to_string(step) : std::string("flyball_special"),
                            88 + (step - 1) * kFlyBallSize, 96, kFlyBallSize, kFlyBallSize, 0, [c](float x, float y) {
                                constexpr float kCentre = kFlyBallSize / 2.0f;
                                const KestoEngine::Color ball =
                                    Over(kClear, c, Coverage(Circle(x, y, kCentre, kCentre, kCentre - 3)));
                                return Over(ball, kWhite, 0.6f * Coverage(Circle(x, y, kCentre, kCentre, 5)));
                            }});
    }
    // The gacha balls' star bursts ("star_yellow", "star_blue" for the special ball): four frames
    // each, the star growing and fading, in the rows under the flip-books.
    const std::pair<const char*, KestoEngine::Color> bursts[] = {{"star_yellow_", {1.0f, 0.9f, 0.3f, 1.0f}},
                                                                 {"star_blue_", {0.35f, 0.7f, 1.0f, 1.0f}}};
    constexpr int kStarSize = 24;
    constexpr int kStarFrames = 4;
    constexpr int kStarColumns = 3;
    for (int b = 0; b < 2; ++b)
        for (int f = 0; f < kStarFrames; ++f)
        {
            KestoEngine::Color c = bursts[b].second;
            c.a = 1.0f - 0.2f * static_cast<float>(f);
            const float outer = 6.0f + 2.0f * static_cast<float>(f);
            const int cell = b * kStarFrames + f;
            pictures.push_back(
                {bursts[b].first + std::to_string(f), (cell % kStarColumns) * kStarSize,
                 256 + (cell / kStarColumns) * kStarSize, kStarSize, kStarSize, 0, [c, outer](float x, float y) {
                     constexpr float kCentre = kStarSize / 2.0f;
                     return Over(kClear, c, Coverage(Star(x, y, kCentre, kCentre, outer, outer * 0.45f)));
                 }});
        }
    AddRevealPictures(pictures);
    AddBattlePictures(pictures);
    AddLobbyWidgetPictures(pictures);
    AddStoneSlotPictures(pictures);
    AddClubPictures(pictures);
    AddChapterStoryPictures(pictures);
    AddFormationPictures(pictures);
    AddLobbyLeftoverPictures(pictures);
    AddTeamViewPictures(pictures);
    AddBattleFlipbookPictures(pictures);
    AddGuideArrowPictures(pictures);
    AddSparklePictures(pictures);
    AddButtonIconPictures(pictures);
    AddBoxBackPictures(pictures);
    AddSunPicture(pictures);
    AddCapPictures(pictures);
    AddRevealCaptionPictures(pictures);
    // The help cards' captions stay the atlas's last sprites: in the player the list's last sprite
    // draws nothing (a fault not found yet), and no button's icon may be it.
    AddHelpCardCaptions(pictures);
    return pictures;
}

uint8_t Byte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Each picture's edge texels copied one texel outwards, into the atlas's unused texels around it:
// a sprite drawn larger than its cell samples half a texel past its edge, and with a clear texel
// there a flat plate stretched over a popup (the 8-texel "white") fades out along its sides over
// tens of pixels. A texel another picture holds stays that picture's; of two pictures reaching
// an unused texel, the first listed keeps it.
void ExtrudeEdges(uint8_t* pixels, const std::vector<Picture>& pictures)
{
    std::vector<bool> held(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, false);
    // Atlas coordinates run top-down, the image's rows bottom-up.
    auto at = [](int x, int y) { return static_cast<size_t>(kAtlasHeight - 1 - y) * kAtlasWidth + x; };
    for (const Picture& p : pictures)
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x)
                held[at(x, y)] = true;
    for (const Picture& p : pictures)
        for (int y = p.y - 1; y <= p.y + p.height; ++y)
            for (int x = p.x - 1; x <= p.x + p.width; ++x)
            {
                if (x < 0 || y < 0 || x >= kAtlasWidth || y >= kAtlasHeight || held[at(x, y)])
                    continue;
                const int fromX = std::clamp(x, p.x, p.x + p.width - 1);
                const int fromY = std::clamp(y, p.y, p.y + p.height - 1);
                std::copy_n(pixels + at(fromX, fromY) * 4, 4, pixels + at(x, y) * 4);
                held[at(x, y)] = true;
            }
}

Texture2D* AtlasTexture(SceneObjects& scene, const std::vector<Picture>& pictures)
{
    auto* texture = scene.Asset<Texture2D>("PatchAtlas");
    texture->InitTexture(kAtlasWidth, kAtlasHeight, kTexFormatRGBA32);
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->GetSettings().m_FilterMode = kTexFilterBilinear;
    uint8_t* pixels = texture->GetRawImageData();
    std::fill(pixels, pixels + kAtlasWidth * kAtlasHeight * 4, 0);
    for (const Picture& p : pictures)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
            {
                const KestoEngine::Color c = p.paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Image rows run bottom-up; the atlas's rows top-down.
                uint8_t* out = pixels + (static_cast<size_t>(kAtlasHeight - 1 - (p.y + y)) * kAtlasWidth + p.x + x) * 4;
                out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
            }
    ExtrudeEdges(pixels, pictures);
    return texture;
}

Material* MaterialOn(SceneObjects& scene, const char* name, const std::string& shaderText, Texture* texture)
{
    auto* shader = scene.Asset<Shader>(name);
    shader->SetScriptDontDirty(shaderText);
    auto* material = scene.Asset<Material>(name);
    material->SetShader(shader);
    // The shader is parsed when the player loads it, so the material has no slot yet: the saved
    // value is written as a loaded material carries it.
    material->GetSavedProperties().m_TexEnvs[Fennic::FastPropertyName("_MainTex")].m_Texture = PPtr<Texture>(texture);
    return material;
}
} // namespace

void Place(GameObject* go, const Vector3f& position, const Vector3f& size)
{
    go->GetTransformPtr()->SetLocalPosition(position);
    go->GetTransformPtr()->SetLocalScale(size);
}

PatchScreen BuildScreenArt(SceneObjects& scene)
{
    PatchScreen screen;
    GameObject* root = screen.root = scene.Object("UI Root");
    auto* uiRoot = scene.Behaviour<zunda::UIRoot>(root);
    uiRoot->scalingStyle = zunda::UIRoot::Scaling::FixedSize;
    uiRoot->manualHeight = kPatchScreenHeight;
    Place(root, Vector3f(0, 0, 0),
          Vector3f(2.0f / kPatchScreenHeight, 2.0f / kPatchScreenHeight, 2.0f / kPatchScreenHeight));

    GameObject* cameraObject = scene.Object("Camera", true, root);
    auto* camera = static_cast<Camera*>(scene.Component(cameraObject, ClassID(Camera)));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    camera->SetNear(-10.0f);
    camera->SetFar(10.0f);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.07f, 0.11f, 0.2f, 1));
    camera->SetCullingMask(1u << 0);
    scene.Behaviour<zunda::UICamera>(cameraObject);
    // The centre anchor under the camera: the boxes and notices opened over a scene stand under
    // the first active anchor, in front of the screen.
    scene.Behaviour<zunda::UIAnchor>(scene.Object("Anchor", true, cameraObject))->side = zunda::UIAnchor::Side::Center;

    screen.panel = scene.Object("Panel", true, root);
    scene.Behaviour<zunda::UIPanel>(screen.panel);

    screen.atlas = BuildScreenAtlas(scene);
    return screen;
}

void CheckAtlasCellsApart(const std::vector<AtlasCell>& cells, int width, int height)
{
    const auto place = [](const AtlasCell& c) {
        return "\"" + c.name + "\" (" + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
               std::to_string(c.width) + "x" + std::to_string(c.height) + ")";
    };
    // The icon each cell shows: its own name, or the icon its alias names.
    std::unordered_map<std::string, std::string> aliases;
    for (const IconAlias& alias : IconAliases())
        aliases.emplace(alias.sprite, alias.icon);
    std::vector<const std::string*> icons;
    for (const AtlasCell& c : cells)
    {
        if (c.width <= 0 || c.height <= 0 || c.x < 0 || c.y < 0 || c.x + c.width > width || c.y + c.height > height)
            throw std::logic_error("the atlas picture " + place(c) + " lies outside the atlas's " +
                                   std::to_string(width) + "x" + std::to_string(height) + " pixels");
        const auto alias = aliases.find(c.name);
        icons.push_back(alias != aliases.end() ? &alias->second : &c.name);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
        {
            const AtlasCell& a = cells[i];
            const AtlasCell& b = cells[j];
            const bool apart =
                a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            if (!apart && !(a.name != b.name && *icons[i] == *icons[j]))
                throw std::logic_error("the atlas pictures " + place(a) + " and " + place(b) +
                                       " share pixels: the later painted would wipe the earlier");
        }
}

zunda::UIAtlas* BuildScreenAtlas(SceneObjects& scene)
{
    const std::vector<Picture> pictures = Pictures();
    std::vector<AtlasCell> cells;
    for (const Picture& p : pictures)
        cells.push_back({p.name, p.x, p.y, p.width, p.height});
    CheckAtlasCellsApart(cells, kAtlasWidth, kAtlasHeight);
    Texture2D* atlasTexture = AtlasTexture(scene, pictures);
    Material* atlasMaterial = MaterialOn(scene, "PatchAtlas", builders::BuildAtlasShaderText(""), atlasTexture);
    zunda::UIAtlas* atlas = scene.Behaviour<zunda::UIAtlas>(scene.Object("PatchAtlas"));
    atlas->material = SceneObjects::Handle<KestoEngine::Material>(atlasMaterial);
    atlas->sprites = zunda::UIAtlas::SpriteList::New();
    for (const Picture& p : pictures)
    {
        zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
        sprite->name = brask::String::New(p.name.c_str());
        sprite->outer = KestoEngine::Rect(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
                                          static_cast<float>(p.height));
        sprite->inner =
            KestoEngine::Rect(static_cast<float>(p.x + p.border), static_cast<float>(p.y + p.border),
                              static_cast<float>(p.width - 2 * p.border), static_cast<float>(p.height - 2 * p.border));
        atlas->sprites->Add(sprite);
    }
    return atlas;
}

PatchScreen BuildPatchScreen(SceneObjects& scene)
{
    PatchScreen screen = BuildScreenArt(scene);
    screen.font = BuildScreenFont(scene);
    return screen;
}

zunda::UIFont* BuildScreenFont(SceneObjects& scene)
{
    // The font: its bytes, its glyph cache texture and a material drawing the cache.
    auto* fontTexture = scene.Asset<Texture2D>("PatchFont");
    Material* fontMaterial = MaterialOn(scene, "PatchFont", builders::kFontShaderText, fontTexture);
    auto* font = scene.Asset<::Font>("DejaVu Sans");
    font->SetConvertCase(::Font::kDynamicFont);
    font->SetFontSize(kLabelFontSize);
    font->SetMaterial(fontMaterial);
    font->SetTexture(fontTexture);
    font->GetFontNames() = {"DejaVu Sans"};
    std::ifstream in(kLabelFontFile, std::ios::binary);
    font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->GetFontData().empty())
        std::fprintf(stderr, "%s could not be read; the patch scene's labels have no glyphs\n", kLabelFontFile);
    zunda::UIFont* uiFont = scene.Behaviour<zunda::UIFont>(scene.Object("PatchFont"));
    // Through the setters, as a font is edited: the glyphs' vertical offset is saved worked out.
    uiFont->set_dynamicFont(SceneObjects::Handle<KestoEngine::Font>(font));
    uiFont->set_dynamicFontSize(kLabelFontSize);
    return uiFont;
}

PatchScreen BuildLevelArt(SceneObjects& scene)
{
    PatchScreen art;
    art.atlas = BuildScreenAtlas(scene);
    art.font = BuildScreenFont(scene);
    return art;
}

zunda::UISprite* AddSprite(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* sprite,
                           const Vector3f& position, const Vector3f& size, int depth, KestoEngine::Color colour)
{
    auto* widget = scene.Behaviour<zunda::UISprite>(go);
    PaintSprite(widget, screen, go, sprite, position, size, depth, colour);
    return widget;
}

void PaintSprite(zunda::UISprite* widget, const PatchScreen& screen, GameObject* go, const char* sprite,
                 const Vector3f& position, const Vector3f& size, int depth, KestoEngine::Color colour)
{
    Place(go, position, size);
    widget->mAtlas = screen.atlas;
    widget->mSpriteName = brask::String::New(sprite);
    std::string name = sprite;
    // A panel thinner than its two rims takes the form of the widest rims that fit.
    if (name == "panel")
    {
        name = PanelFor(size.x, size.y);
        widget->mSpriteName = brask::String::New(name);
    }
    // The panels, bars, small card frames and result layers keep their rims as they stretch.
    const bool sliced = name == "panel" || IsSmallPanel(name.c_str()) || name == "bar" ||
                        name.rfind("cardM_frame_", 0) == 0 || name.rfind("results_layerPopupBg", 0) == 0;
    widget->mType = sliced ? zunda::UISprite::Type::Sliced : zunda::UISprite::Type::Simple;
    widget->mColor = colour;
    widget->mDepth = depth;
}

void AddStarBurstInFront(SceneObjects& scene, GameObject* go)
{
    constexpr float kInFront = -5;
    Place(go, Vector3f(0, 0, kInFront), Vector3f(1, 1, 1));
    AddStarBurst(scene, go);
}

void AddStarBurst(SceneObjects& scene, GameObject* go)
{
    // The burst's look in the root's units (pixels of a 640-pixel-high screen); the system
    // simulates in world space, whose unit is half the screen's height.
    constexpr float kWorldPerPixel = 2.0f / kPatchScreenHeight;
    constexpr int kStars = 24;
    constexpr float kStarPixels = 28;
    constexpr float kSpeedPixels = 420; // per second
    constexpr float kLifeSeconds = 0.7f;
    constexpr int kTexture = 32;
    auto* texture = scene.Asset<Texture2D>("StarSpread");
    texture->InitTexture(kTexture, kTexture, kTexFormatRGBA32);
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->GetSettings().m_FilterMode = kTexFilterBilinear;
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kTexture; ++y)
        for (int x = 0; x < kTexture; ++x)
        {
            constexpr float kCentre = kTexture / 2.0f;
            const float cover =
                Coverage(Star(x + 0.5f, y + 0.5f, kCentre, kCentre, kCentre - 1, (kCentre - 1) * 0.45f));
            uint8_t* out = pixels + (static_cast<size_t>(y) * kTexture + x) * 4;
            out[0] = out[1] = out[2] = 255;
            out[3] = Byte(cover);
        }
    Material* material = MaterialOn(scene, "StarSpread", builders::BuildAtlasShaderText(""), texture);

    auto* system = static_cast<ParticleSystem*>(scene.Component(go, ClassID(ParticleSystem)));
    ParticleSystemReadOnlyState& state = system->GetReadOnlyState();
    state.playOnAwake = false;
    state.looping = false;
    state.lengthInSec = 1.0f;
    state.moveWithTransform = false;
    ParticleSystemEmissionData& emission = system->GetEmissionModule().GetEmissionData();
    emission.rate.scalar = 0.0f;
    emission.burstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstParticleCount[0] = kStars;
    ShapeModule& shape = system->GetShapeModule();
    shape.SetEnabled(true);
    shape.type = kShapeSphere;
    shape.radius = 0.01f;
    InitialModule& initial = system->GetInitialModule();
    initial.GetLifeTimeCurve().scalar = kLifeSeconds;
    initial.GetSpeedCurve().scalar = kSpeedPixels * kWorldPerPixel;
    initial.GetSizeCurve().scalar = kStarPixels * kWorldPerPixel;
    initial.GetColor().minMaxState = kMMGColor;
    initial.GetColor().maxColor = ColorRGBA32(255, 236, 140, 255);
    initial.GetColor().minColor = initial.GetColor().maxColor;
    auto* renderer = static_cast<ParticleSystemRenderer*>(scene.Component(go, ClassID(ParticleSystemRenderer)));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
}

zunda::UISprite* AddScreenBackdrop(SceneObjects& scene, const PatchScreen& screen, GameObject* root,
                                   KestoEngine::Color colour, bool takesTouches)
{
    // Wider than any screen and twice its height: a flat picture stretched this far blends with its
    // neighbours in the atlas along its edges (the screen's bottom edge faded into what lies under
    // it), which then stand off the screen. The lowest depth of the level's widgets.
    constexpr float kBackdropWidth = 2000;
    constexpr float kBackdropHeight = 2 * kPatchScreenHeight;
    constexpr int kBackdropDepth = 1;
    GameObject* go = scene.Object("Backdrop", true, root);
    zunda::UISprite* backdrop = AddSprite(scene, screen, go, "white", Vector3f(0, 0, kScreenBackdropZ),
                                          Vector3f(kBackdropWidth, kBackdropHeight, 1), kBackdropDepth, colour);
    if (takesTouches)
        TakeTouches(scene, go);
    return backdrop;
}

void TakeTouches(SceneObjects& scene, GameObject* go)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(1, 1, 0));
    box->SetIsTrigger(true);
}

void PaintLabel(zunda::UILabel* label, const PatchScreen& screen, GameObject* go, const char* text,
                const Vector3f& position, int fontSize, int lineWidth, int depth, KestoEngine::Color colour)
{
    Place(go, position, Vector3f(static_cast<float>(fontSize), static_cast<float>(fontSize), 1));
    label->mFont = screen.font;
    label->mText = brask::String::New(text);
    label->mMaxLineWidth = lineWidth;
    label->mColor = colour;
    label->mDepth = depth;
}

zunda::UITexture* AddPicture(SceneObjects& scene, GameObject* parent, const char* name, const Vector3f& position,
                             const Vector3f& size, int depth)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, position, size);
    auto* texture = scene.Behaviour<zunda::UITexture>(go);
    texture->mDepth = depth;
    return texture;
}

zunda::UILabel* AddLabel(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* text,
                         const Vector3f& position, int fontSize, int lineWidth, int depth, KestoEngine::Color colour)
{
    // A text naming text keys is a static label's, which prints each key's text.
    if (std::strstr(text, "<@") != nullptr)
        return AddLabelOf<game::UIStaticLabel>(scene, screen, go, text, position, fontSize, lineWidth, depth, colour);
    return AddLabelOf<zunda::UILabel>(scene, screen, go, text, position, fontSize, lineWidth, depth, colour);
}

zunda::UILabel* AddCaption(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* key,
                           const Vector3f& position, int fontSize, int lineWidth, int depth, KestoEngine::Color colour)
{
    const std::string tag = std::string("<@") + key + ">";
    return AddLabelOf<game::UIStaticLabel>(scene, screen, go, tag.c_str(), position, fontSize, lineWidth, depth,
                                           colour);
}
} // namespace content
