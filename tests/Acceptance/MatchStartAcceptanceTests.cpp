// The match start in the running player, after the login road on the loopback world (a child
// process, as the lobby's), walked as the player walks it: the battle page's normal tile, the
// chapter of the played match, its row ("matchinfo" with its title and battle panel), the panel's
// go button, the partner chosen on the friend screen (its title and the partner title drawn apart
// on the title bar's strip, nothing of the lobby under the partner title, the partner's row with
// its card drawn), and "team_preview" on the held team 3 of ten cards with its ace, its eleven
// thumbnails drawn at their lines in the frame read back, each showing its card's picture, and the
// support card's kind caption lettered. The start button tapped
// sends, behind its ping, exactly one CS_MatchStart with the match, the partner's sid and team_id 2; a second tap
// within the second sends nothing; the server's acceptance loads the battle with both sides set up. A refusal
// (SC_MatchStartFail, reason 0) shows its notice, the view stays, and a tap once the second has passed sends again. A
// reply held until after the view's back button closed it (let go two seconds after the tap, inside the watchdog) loads
// the view's sub-scene again and the match starts from it. The arena, reached by the PvP tile, the first opponent's try
// and the match information's battle button: team 5 with its support card dragged by a finger to the midfield's front,
// one CS_ArenaMatchStart with the target's sid, the place stored per user and used by the next opening.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/MatchScoreBoard.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/core/AsClass.h"
#include "game/lobby/FriendListPanel.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/messages/Records.gen.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/GameList.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MainMatchInfo.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/match/User.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/network/NetworkManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/modes/MenuCardThumb.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/UserPrefs.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/modes/MenuContent.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/TableHolders.h"
#include "zunda/UIGrid.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn, Find
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/MatchInfoRoad.h"
#include "tests/Acceptance/ShellTap.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/AtlasBundles.h" // AtlasCellColour
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr int32_t kFramesPerSecond = 30;
// The held team the view opens on (team 3, "iTeamId" 2 on the wire).
constexpr int8_t kTeamNumber = 3;
constexpr uint16_t kCostLimit = 1000;
// The arena's target (the world's first arena opponent) and the held spare defender (handle 10,
// beside the line-up) as the support card.
constexpr int32_t kTargetSid = servers::kFirstArenaOpponent;
constexpr int64_t kSpareHandle = 10;
// The arena's tries: the globes the account holds, and their refill's time.
constexpr int32_t kArenaGlobes = 5;
constexpr int32_t kGlobeRefillMs = 20 * 60 * 1000;
// The held reply is let go two seconds after the press, by a ping of this timestamp.
constexpr double kReleaseAfter = 2.0;
// The held midfielders (the design data's fourth to sixth held cards), made immune to the rain in
// the rain match.
constexpr int32_t kRainImmune[] = {fixture::kHeldFirstId + 3, fixture::kHeldFirstId + 4, fixture::kHeldFirstId + 5};

using matchinforoad::Child;
using matchinforoad::Name;
using matchinforoad::PassUntil;
using matchinforoad::Tap;

KestoEngine::Transform* StartButton(game::MainBattleTeamFormationView* view)
{
    return brask::IsAlive(view) ? Child(brask::Ref<KestoEngine::Transform>(view->get_transform()).Get(), "BtnStart")
                                : nullptr;
}

// The screen pixel (from the bottom left) of a point of the scene, as the camera of its layer sees it.
bool ScreenPixel(KestoEngine::Transform* of, const KestoEngine::Vector3& world, float& x, float& y)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(of->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(world);
    x = p.x;
    y = p.y;
    return true;
}

// A point of an object to look at: its centre moved by `offset` (in the object's own units).
struct Probe
{
    KestoEngine::Transform* at;
    KestoEngine::Vector3 offset;
};

// Whether each probed object draws where it stands: the presented frame under the probed point,
// read back, changes when the objects are hidden for a frame. `shot` names the frames saved
// ("<shot>.png", "<shot>_hidden.png"). A point off every camera counts as not drawn.
std::vector<bool> DrawnWhereTheyStand(const std::string& out, const std::string& shot, const std::vector<Probe>& probes)
{
    struct Seen
    {
        bool onScreen;
        int x;
        int y;
        std::array<unsigned char, 4> shown;
    };
    (void)accept::RunPasses(1);
    labelaccept::SavePresentedFrame(out + "/" + shot + ".png");
    std::vector<Seen> seen;
    for (const Probe& probe : probes)
    {
        float x = 0;
        float y = 0;
        Seen s{ScreenPixel(probe.at, probe.at->TransformPoint(probe.offset), x, y),
               static_cast<int>(x),
               static_cast<int>(y),
               {}};
        if (s.onScreen)
            s.shown = labelaccept::PresentedPixel(s.x, s.y);
        seen.push_back(s);
    }
    for (const Probe& probe : probes)
        brask::Ref<KestoEngine::GameObject>(probe.at->get_gameObject())->SetActive(false);
    (void)accept::RunPasses(1);
    labelaccept::SavePresentedFrame(out + "/" + shot + "_hidden.png");
    std::vector<bool> drawn;
    for (const Seen& s : seen)
        drawn.push_back(s.onScreen && labelaccept::PresentedPixel(s.x, s.y) != s.shown);
    for (const Probe& probe : probes)
        brask::Ref<KestoEngine::GameObject>(probe.at->get_gameObject())->SetActive(true);
    (void)accept::RunPasses(1);
    return drawn;
}

// The player's thumbnails drawn where they stand, by their centres. One line per line of the
// team ("POS_0 4 of 4 drawn"), forwards first.
std::vector<std::string> ThumbnailsSeen(const std::string& out, game::MainBattleTeamFormationView* view)
{
    std::vector<Probe> probes;
    std::vector<int> lineOf;
    for (int line = 0; line < 4; ++line)
    {
        KestoEngine::Transform* at = Child(view->m_ParentUserCards.Get(), ("POS_" + std::to_string(line)).c_str());
        for (int i = 0; at != nullptr && i < at->get_childCount(); ++i)
        {
            KestoEngine::Transform* t = at->GetChild(i);
            if (t->GetComponent<game::MenuCardThumbBase>() == nullptr)
                continue;
            probes.push_back({t, KestoEngine::Vector3(0, 0, 0)});
            lineOf.push_back(line);
        }
    }
    const std::vector<bool> drawn = DrawnWhereTheyStand(out, "team_preview", probes);
    std::vector<std::string> lines;
    for (int line = 0; line < 4; ++line)
    {
        int shown = 0;
        int count = 0;
        for (size_t i = 0; i < probes.size(); ++i)
            if (lineOf[i] == line)
            {
                ++count;
                shown += drawn[i] ? 1 : 0;
            }
        lines.push_back("POS_" + std::to_string(line) + " " + std::to_string(shown) + " of " + std::to_string(count) +
                        " drawn");
    }
    return lines;
}

// The view's own widgets drawn where they stand, each looked at on a point of its art that no
// thumbnail covers: the pitch beside the lines, the ace and support panels under their skill
// texts, the start button, both toggles, the top bar, the first index dot and the switch buttons.
// One line: "widgets" and the names, a bare one marked "-name".
std::string WidgetsSeen(const std::string& out, game::MainBattleTeamFormationView* view)
{
    KestoEngine::Transform* self = brask::Ref<KestoEngine::Transform>(view->get_transform()).Get();
    const struct
    {
        const char* name;
        KestoEngine::Transform* at;
        KestoEngine::Vector3 offset;
    } widgets[] = {
        {"pitch", Child(view->m_ParentBack.Get(), "BG/GroundUser"), KestoEngine::Vector3(235, 0, 0)},
        {"ace", view->m_ParentLeftPanel.Get(), KestoEngine::Vector3(0, -180, 0)},
        {"support", view->m_ParentRightPanel.Get(), KestoEngine::Vector3(0, -180, 0)},
        {"start", Child(self, "BtnStart"), KestoEngine::Vector3(-80, 0, 0)},
        {"mine", Child(self, "Toggles/BtnUser"), KestoEngine::Vector3(-50, 0, 0)},
        {"rival", Child(self, "Toggles/BtnRival"), KestoEngine::Vector3(-50, 0, 0)},
        {"top", view->m_ParentTopInfo.Get(), KestoEngine::Vector3(300, 0, 0)},
        {"dot", Child(view->m_ParentBack.Get(), "FormationIndex/Index0"), KestoEngine::Vector3(0, 0, 0)},
        {"left", Child(view->m_ParentBack.Get(), "BtnLeft"), KestoEngine::Vector3(-20, 0, 0)},
        {"right", Child(view->m_ParentBack.Get(), "BtnRight"), KestoEngine::Vector3(20, 0, 0)},
    };
    std::vector<Probe> probes;
    std::string line = "widgets";
    for (const auto& w : widgets)
    {
        if (w.at == nullptr)
            return line + " no " + w.name;
        probes.push_back({w.at, w.offset});
    }
    const std::vector<bool> drawn = DrawnWhereTheyStand(out, "team_preview_widgets", probes);
    for (size_t i = 0; i < probes.size(); ++i)
        line += std::string(drawn[i] ? " " : " -") + widgets[i].name;
    return line;
}

// The friend level's strip behind the screen's titles (its backdrop colour), as the frame shows it.
constexpr std::array<uint8_t, 3> kTitleStripColour{26, 36, 51};

// The partner choice as drawn once its parts have slid in, in three lines: whether the screen's
// title and the partner title are drawn apart ("titles apart"); what lies under the partner
// title, seen with it hidden for a frame ("under the partner title the strip", or the number of
// its pixels showing something else, the lobby's captions); and which parts of the partner's row
// draw where they stand ("row" and the names, a bare one marked "-name").
std::vector<std::string> SelectionSeen(const std::string& out, game::FriendListPanel* panel)
{
    std::vector<std::string> lines;
    auto labelOf = [](KestoEngine::GameObject* go) {
        KestoEngine::Transform* at = Child(brask::Ref<KestoEngine::Transform>(go->get_transform()).Get(), "Label");
        return at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
    };
    zunda::UILabel* title = labelOf(panel->m_TitleBarObj.Get());
    zunda::UILabel* partner = labelOf(panel->m_SelectionTitleObj.Get());
    (void)accept::RunPasses(1);
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect titleRect{}, partnerRect{};
    const bool drawn = frame != nullptr && title != nullptr && partner != nullptr &&
                       framepixels::DrawnOnScreen(*frame, title, titleRect) &&
                       framepixels::DrawnOnScreen(*frame, partner, partnerRect);
    lines.push_back(!drawn                                         ? "titles not drawn"
                    : framepixels::Overlap(titleRect, partnerRect) ? "titles overlap"
                                                                   : "titles apart");
    if (!drawn)
        return lines;
    labelaccept::SavePresentedFrame(out + "/partner_choice.png");
    panel->m_SelectionTitleObj->SetActive(false);
    (void)accept::RunPasses(1);
    frame = labelaccept::PresentedFrame();
    const int area = (partnerRect.x1 - partnerRect.x0) * (partnerRect.y1 - partnerRect.y0);
    const int other = area - framepixels::CountShown(*frame, partnerRect, kTitleStripColour);
    lines.push_back("under the partner title " +
                    (other == 0 ? std::string("the strip") : std::to_string(other) + " other pixels"));
    panel->m_SelectionTitleObj->SetActive(true);
    (void)accept::RunPasses(1);

    game::MenuFriendListItem* row = (*panel->m_FriendListItems)[0].Get();
    auto at = [](auto* widget) { return brask::Ref<KestoEngine::Transform>(widget->get_transform()).Get(); };
    const struct
    {
        const char* name;
        KestoEngine::Transform* at;
        KestoEngine::Vector3 offset;
    } parts[] = {
        {"background", Child(at(row), "Bg"), KestoEngine::Vector3(-0.45f, 0, 0)},
        // The card's back, beside the middle its picture covers once loaded, and its frame's rim.
        {"back", at(row->m_SprCardBg.Get()), KestoEngine::Vector3(0.45f, 0.45f, 0)},
        {"frame", at(row->m_Frame.Get()), KestoEngine::Vector3(0.48f, 0, 0)},
        {"level", at(row->m_LvTitleSpr.Get()), KestoEngine::Vector3(0, 0, 0)},
    };
    std::vector<Probe> probes;
    for (const auto& part : parts)
    {
        if (part.at == nullptr)
            return lines;
        probes.push_back({part.at, part.offset});
    }
    const std::vector<bool> shown = DrawnWhereTheyStand(out, "partner_row", probes);
    std::string line = "row";
    for (size_t i = 0; i < probes.size(); ++i)
        line += std::string(shown[i] ? " " : " -") + parts[i].name;
    lines.push_back(line);
    return lines;
}

// The player's thumbnails showing their card pictures: "pictures N of M", N the thumbnails whose
// picture's middle shows the colour of its sprite's cell in the season's thumbnail atlas.
std::string PicturesSeen(game::MainBattleTeamFormationView* view)
{
    (void)accept::RunPasses(1);
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    int shown = 0;
    int count = 0;
    for (int line = 0; line < 4 && frame != nullptr; ++line)
    {
        KestoEngine::Transform* at = Child(view->m_ParentUserCards.Get(), ("POS_" + std::to_string(line)).c_str());
        for (int i = 0; at != nullptr && i < at->get_childCount(); ++i)
        {
            auto* thumb = at->GetChild(i)->GetComponent<game::MenuCardThumbBase>();
            if (thumb == nullptr)
                continue;
            ++count;
            zunda::UISprite* picture = thumb->SprTexCard.Get();
            framepixels::PixelRect rect{};
            if (picture == nullptr || picture->get_spriteName() == nullptr ||
                !framepixels::QuadOnScreen(*frame, picture, rect))
                continue;
            const std::array<uint8_t, 3> cell = content::AtlasCellColour(picture->get_spriteName()->ToUTF8());
            shown += framepixels::Shows(*frame, (rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2, cell) ? 1 : 0;
        }
    }
    return "pictures " + std::to_string(shown) + " of " + std::to_string(count);
}

// The support card's kind caption as drawn: "caption" and its sprite, then "lettered" when its
// strip shows both the kind's colour and the word's dark letters over parts of it, "flat" when it
// shows one colour only.
std::string CaptionSeen(game::MainBattleTeamFormationView* view)
{
    KestoEngine::Transform* at = Child(view->m_ParentRightPanel.Get(), "Card/Type");
    zunda::UISprite* caption = at != nullptr ? at->GetComponent<zunda::UISprite>() : nullptr;
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    if (caption == nullptr || frame == nullptr || !framepixels::QuadOnScreen(*frame, caption, rect))
        return "caption not drawn";
    // The friend's green and the letters' ink, as the screens' atlas paints them.
    constexpr std::array<uint8_t, 3> kFriendGreen{77, 230, 128};
    constexpr std::array<uint8_t, 3> kInk{20, 26, 41};
    const int area = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
    const int green = framepixels::CountShown(*frame, rect, kFriendGreen);
    const int ink = framepixels::CountShown(*frame, rect, kInk);
    const bool lettered = 10 * green > 3 * area && 20 * ink > area && 2 * ink < area;
    return "caption " + caption->get_spriteName()->ToUTF8() + (lettered ? " lettered" : " flat");
}

// The player's road to the pre-match view: the battle page's normal tile, the chapter of the
// fixture's match, its row ("matchinfo" with its title and battle panel), the panel's go button,
// the partner's row of the friend selection, and "team_preview" on the held team. Writes what it
// saw to `lines`; `view` stays null when the road broke (the failure is asserted).
void WalkToTheView(const std::string& out, std::vector<std::string>& lines, game::MainBattleTeamFormationView*& view)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);
    game::MainMatchInfo* info = nullptr;
    ASSERT_NO_FATAL_FAILURE(matchinforoad::WalkToTheMatchInfo(out, fixture::kMatchId, info));
    // The shown title and battle panel: the active children of their parents.
    auto shownChild = [](KestoEngine::Transform* parent) {
        std::string names;
        for (int i = 0; parent != nullptr && i < parent->get_childCount(); ++i)
            if (brask::Ref<KestoEngine::GameObject>(parent->GetChild(i)->get_gameObject())->get_activeSelf())
                names += (names.empty() ? "" : ",") + Name(parent->GetChild(i));
        return names;
    };
    const std::string panelName = shownChild(info->ParentBattleInfo.Get());
    lines.push_back("matchinfo " + std::to_string(info->m_nMatchId) + " title " +
                    shownChild(info->ParentTitleMatchType.Get()) + " panel " + panelName + " name " +
                    (info->LabelName != nullptr ? info->LabelName->get_text()->ToUTF8() : std::string("-")));
    ASSERT_TRUE(Tap(out, Child(info->ParentBattleInfo.Get(), (panelName + "/BtnGo").c_str())));
    game::FriendListPanel* panel = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            panel = brask::Cast<game::FriendListPanel>(menu->Slot("FriendListPanel"));
            return panel != nullptr && panel->get_gameObject()->get_activeSelf() &&
                   (*panel->m_FriendListItems)[0]->get_gameObject()->get_activeSelf();
        },
        10.0))
        << "the friend rows never came";
    // The screen's parts slide in for a quarter of a second.
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 2));
    for (const std::string& seen : SelectionSeen(out, panel))
        lines.push_back(seen);
    // The first of the world's partners is chosen by a tap on its row; its sid is kept for the test.
    KestoEngine::Transform* friendRow = Child(panel->m_Grid->get_transform(), "FriendItem_0");
    ASSERT_NE(friendRow, nullptr);
    game::MenuFriendListItem* first = friendRow->GetComponent<game::MenuFriendListItem>();
    ASSERT_TRUE(first != nullptr && first->FriendInfo != nullptr);
    road::WriteLines(out, "row", {std::to_string(first->FriendInfo->SID)});
    ASSERT_TRUE(Tap(out, friendRow));
    ASSERT_TRUE(PassUntil(
        [&] {
            game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
            view = lobby != nullptr ? lobby->get_teamformationView() : nullptr;
            return view != nullptr && view->IsOpen && view->m_UserCardObjectList->get_Count() > 0;
        },
        30.0))
        << "the team view never opened";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    KestoEngine::Transform* lit = view->m_ParentBack->Find(brask::String::New("FormationIndex/Index2/On"));
    lines.push_back("team " + std::to_string(view->m_nTeamIndex) +
                    (lit != nullptr && brask::Ref<KestoEngine::GameObject>(lit->get_gameObject())->get_activeSelf()
                         ? " lit"
                         : " dark"));
    lines.push_back("thumbnails " + std::to_string(view->m_UserCardObjectList->get_Count()));
    lines.push_back(std::string("partner ") +
                    (view->m_Friend != nullptr ? std::to_string(view->m_Friend->SID) : std::string("none")));
    for (const std::string& seen : ThumbnailsSeen(out, view))
        lines.push_back(seen);
    lines.push_back(PicturesSeen(view));
    lines.push_back(CaptionSeen(view));
    lines.push_back(WidgetsSeen(out, view));
}

// "r g b" of the frame under the point `dx` units right of the thumbnail's centre.
std::string PixelBeside(KestoEngine::Transform* thumb, float dx)
{
    float x = 0;
    float y = 0;
    if (!ScreenPixel(thumb, thumb->TransformPoint(KestoEngine::Vector3(dx, 0, 0)), x, y))
        return "no camera";
    const std::array<unsigned char, 4> p = labelaccept::PresentedPixel(static_cast<int>(x), static_cast<int>(y));
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// "<sprite> r g b" of the frame under the centre of `sprite`'s widget.
std::string SpriteDrawn(zunda::UISprite* sprite)
{
    brask::Ref<KestoEngine::Transform> at = sprite->get_transform();
    const std::string pixel = PixelBeside(at.Get(), 0);
    return brask::Ref<brask::String>(sprite->get_spriteName())->ToUTF8() + " " + pixel;
}

// The first rarity star a thumbnail shows (the big star, or the first small one), as
// "<sprite> r g b" of the frame under its centre; "none" without one.
std::string FirstStarDrawn(game::MenuCardThumbBase* thumb)
{
    game::RarityStarsHelper* helper = thumb->GetComponent<game::RarityStarsHelper>();
    game::RarityStarsBehaviour* row = helper != nullptr ? helper->get_Stars() : nullptr;
    if (row == nullptr)
        return "none";
    std::vector<zunda::UISprite*> stars{row->m_BigStar.Get()};
    for (int32_t i = 0; row->m_Stars != nullptr && i < row->m_Stars->get_Count(); ++i)
        stars.push_back(row->m_Stars->get_Item(i).Get());
    for (zunda::UISprite* star : stars)
        if (star != nullptr && brask::Ref<KestoEngine::GameObject>(star->get_gameObject())->get_activeInHierarchy())
            return SpriteDrawn(star);
    return "none";
}

// The badges, rarity stars and chain icons of the team's thumbnails, forwards then midfield: per
// thumbnail "<line> <index> badge <sprite r g b | none> stars <first star's sprite r g b | none>
// chains <icon r g b, ...>" (shown ones only).
void SeeTheBadgesAndChains(const std::string& out, game::MainBattleTeamFormationView* view,
                           std::vector<std::string>& lines)
{
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 4));
    labelaccept::SavePresentedFrame(out + "/badges.png");
    for (const char* line : {"POS_0", "POS_1"})
    {
        KestoEngine::Transform* parent = Child(view->m_ParentUserCards.Get(), line);
        ASSERT_NE(parent, nullptr);
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            game::MenuCardThumbBase* thumb = parent->GetChild(i)->GetComponent<game::MenuCardThumbBase>();
            if (thumb == nullptr)
                continue;
            std::string seen = std::string(line) + " " + std::to_string(i) + " badge ";
            KestoEngine::Transform* badge = thumb->ParentWeatherImmunity.Get();
            seen += badge != nullptr && badge->get_gameObject()->get_activeInHierarchy()
                        ? SpriteDrawn(thumb->SprWeatherImmunity.Get())
                        : std::string("none");
            seen += " stars " + FirstStarDrawn(thumb);
            seen += " chains";
            brask::Ref<KestoEngine::Transform> grid = thumb->ChainEffGrid->get_transform();
            for (int32_t c = 0; c < grid->get_childCount(); ++c)
            {
                brask::Ref<KestoEngine::Transform> icon = grid->GetChild(c);
                if (icon->get_gameObject()->get_activeInHierarchy())
                    seen += " " + SpriteDrawn(icon->GetComponent<zunda::UISprite>()) + ",";
            }
            lines.push_back(seen);
        }
    }
}

// A rain match (its own row of the design data's match turned to rain here): the weather widget's
// icon and its rain panel; then the player's first two midfield thumbnails tapped, A then B, and
// each one's moving state, z, own panel and the frame at its right edge (the moving rim).
void SeeTheRainAndPickTwo(const std::string& out, game::MainBattleTeamFormationView* view,
                          std::vector<std::string>& lines)
{
    game::MatchWeather* widget = view->m_MatchWeather.Get();
    ASSERT_TRUE(brask::IsAlive(widget));
    lines.push_back("icon " + brask::Ref<brask::String>(widget->SprIcon->get_spriteName())->ToUTF8());
    ASSERT_NE(widget->arEffectList, nullptr);
    KestoEngine::GameObject* rain = (*widget->arEffectList)[static_cast<uintptr_t>(game::eWEATHER::RAIN)].Get();
    ASSERT_TRUE(brask::IsAlive(rain));
    KestoEngine::Transform* label = Child(brask::Ref<KestoEngine::Transform>(rain->get_transform()).Get(), "LabelEff");
    ASSERT_NE(label, nullptr);
    lines.push_back(std::string("rain ") + (rain->get_activeInHierarchy() ? "shown " : "hidden ") +
                    brask::Ref<brask::String>(label->GetComponent<zunda::UILabel>()->get_text())->ToUTF8());
    KestoEngine::Transform* midfield = Child(view->m_ParentUserCards.Get(), "POS_1");
    ASSERT_TRUE(midfield != nullptr && midfield->get_childCount() >= 3);
    KestoEngine::Transform* a = midfield->GetChild(0);
    KestoEngine::Transform* b = midfield->GetChild(1);
    ASSERT_TRUE(Tap(out, a));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 2));
    ASSERT_TRUE(Tap(out, b));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 2));
    labelaccept::SavePresentedFrame(out + "/moving.png");
    for (KestoEngine::Transform* t : {a, b})
    {
        game::MenuCardThumbBase* thumb = t->GetComponent<game::MenuCardThumbBase>();
        lines.push_back(std::string(thumb->get_IsMoving() ? "moving" : "resting") + " z " +
                        std::to_string(static_cast<int>(t->get_localPosition().z)) + " panel " +
                        (t->GetComponent<zunda::UIPanel>() != nullptr ? "own" : "none") + " edge " +
                        PixelBeside(t, 48));
    }
}

// ---- The child: logs in, walks to the view and taps its start; with MATCHSTART_CASE "refusal"
// the first start is refused and the second, once the lock has ended, accepted.
bool BattleLoaded()
{
    return PassUntil(
        [] {
            game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
            return scenes != nullptr && scenes->eLoadScene == game::eSCENE::BATTLE;
        },
        30.0);
}

// The match's score box once it has started: "names <own> | <other side's>", each name with
// "fits" when its printed line stays within the box's room for it on one line.
std::string ScoreBoxNames()
{
    game::MatchScoreBoard* board = nullptr;
    const auto text = [](zunda::UILabel* label) {
        return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
    };
    PassUntil(
        [&] {
            board = static_cast<game::MatchScoreBoard*>(
                KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<game::MatchScoreBoard>()));
            return board != nullptr && !text(board->LabelRivalName.Get()).empty();
        },
        30.0);
    if (board == nullptr)
        return "no score box";
    const auto shown = [&](zunda::UILabel* label) {
        const float width = label->get_relativeSize().x * label->get_transform()->get_localScale().x;
        const bool oneLine = label->get_processedText()->ToUTF8().find('\n') == std::string::npos;
        return text(label) + (oneLine && width <= static_cast<float>(label->get_lineWidth()) ? " fits" : " overflows");
    };
    return "names " + shown(board->LabelUserName.Get()) + " | " + shown(board->LabelRivalName.Get());
}

std::string NoticeShown()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (boxes == nullptr || boxes->MsgBoxNotice == nullptr || !boxes->MsgBoxNotice->IsShown())
        return "none";
    auto text = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string("-"); };
    return text(boxes->MsgBoxNotice->get_TitleID()) + "/" + text(boxes->MsgBoxNotice->get_DescID());
}

// The arena: the battle page's PvP tile tapped opens the PvP list on its arena page (the login's
// mode), the first opponent's try asks for its target and the match information's battle button
// opens the view on the PvP line-up (team 5) with the held spare defender as the support card; that
// card dragged to the midfield's front, the start tapped, the stored place, and the view opened again.
void RunTheArena(const std::string& out, game::LobbyScreen* lobby)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(game::eCONTENT::PVP));
    ASSERT_TRUE(Tap(out, Child(menu->gameContents->get_transform(), tileName.c_str()))) << tileName;
    KestoEngine::Transform* page = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            game::SubSceneManager* scenes = game::SubSceneManager::get_Instance();
            auto* card = brask::IsAlive(scenes)
                             ? dynamic_cast<game::SubScene_PVP*>(scenes->GetLoadedSubScene(game::eSUBSCENE::PVP))
                             : nullptr;
            auto* screen =
                brask::IsAlive(card) ? dynamic_cast<game::GameListLEAGUEInfo*>(card->PVPLeagueInfo.Get()) : nullptr;
            page = screen != nullptr ? screen->ParentPVPArena.Get() : nullptr;
            return page != nullptr &&
                   brask::Ref<KestoEngine::GameObject>(page->get_gameObject())->get_activeInHierarchy() &&
                   !game::PVPArenaManager::Instance().ArenaPlayerList.empty();
        },
        30.0))
        << "the PvP tile opened no arena page";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    ASSERT_TRUE(Tap(out, Child(page, "ArenaItem0/Try")));
    game::MainMatchInfo* info = nullptr;
    KestoEngine::Transform* go = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            game::SubSceneManager* scenes = game::SubSceneManager::get_Instance();
            auto* card =
                brask::IsAlive(scenes)
                    ? dynamic_cast<game::SubScene_MatchInfo*>(scenes->GetLoadedSubScene(game::eSUBSCENE::MATCHINFO))
                    : nullptr;
            info = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
            go = info != nullptr ? lobbytaps::ShownDescendant(info->ParentBattleInfo.Get(), "BtnGo") : nullptr;
            return go != nullptr;
        },
        30.0))
        << "the try opened no match information";
    ASSERT_EQ(game::PVPArenaManager::Instance().ArenaMatchTargetSID, kTargetSid);
    ASSERT_TRUE(game::PVPManager::Instance().GetPVPTargetAceInfo() != nullptr) << "the target never came";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    ASSERT_TRUE(Tap(out, go));
    game::MainBattleTeamFormationView* view = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            view = lobby->get_teamformationView();
            return view != nullptr && view->IsOpen && view->m_UserCardObjectList->get_Count() > 0;
        },
        30.0));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    std::vector<std::string> lines{"team " + std::to_string(view->m_nTeamIndex),
                                   "rival thumbnails " + std::to_string(view->m_RivalCardObjectList->get_Count()),
                                   "support " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                                       std::to_string(view->get_ThumbFriendCardIndex())};
    // The support thumbnail dragged by a finger to the midfield, well left of its first place (the
    // drag takes the finger's first few pixels to start), and let go there.
    game::MenuCardThumbBase* support = game::MenuCardThumbBase::get_PrevMovingThumb();
    ASSERT_NE(support, nullptr);
    KestoEngine::Transform* from = view->m_ParentUserCards->Find(brask::String::New("POS_2"));
    KestoEngine::Transform* to = view->m_ParentUserCards->Find(brask::String::New("POS_1"));
    KestoEngine::Transform* held = brask::Ref<KestoEngine::Transform>(support->get_transform()).Get();
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    ASSERT_TRUE(ScreenPixel(held, held->get_position(), x0, y0));
    ASSERT_TRUE(ScreenPixel(
        held,
        from->TransformPoint(KestoEngine::Vector3(-320.0f, to->get_localPosition().y - from->get_localPosition().y, 0)),
        x1, y1));
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(held->get_gameObject()->get_layer());
    accept::DragScreenPixels(x0, y0, x1, y1, 10, static_cast<float>(camera->get_pixelHeight()),
                             uikit::DeviceProfile{}.screen.scale);
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    lines.push_back("moved " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                    std::to_string(view->get_ThumbFriendCardIndex()));
    ASSERT_TRUE(Tap(out, StartButton(view)));
    ASSERT_TRUE(accept::RunPasses(3));
    lines.push_back("pos " + std::to_string(game::UserPrefs::GetInt("SavePvPSupportCardPos5", -1)) + " index " +
                    std::to_string(game::UserPrefs::GetInt("SavePvPSupportCardIndex5", -1)) + " key " +
                    game::UserPrefs::Key("SavePvPSupportCardPos5"));
    // The next opening for team 5 places the support card where it was stored.
    view->SetPVPView(brask::String::New(""));
    lines.push_back("again " + std::to_string(view->get_ThumbFriendCardPos()) + " " +
                    std::to_string(view->get_ThumbFriendCardIndex()));
    road::WriteLines(out, "start", lines);
    road::WriteLines(out, "done", {"yes"});
}

TEST(MatchStartChild, DISABLED_Run)
{
    const std::string out = road::Env("MATCHSTART_OUT");
    ASSERT_FALSE(out.empty());
    const bool refusal = road::Env("MATCHSTART_CASE") == "refusal";
    const bool held = road::Env("MATCHSTART_CASE") == "held";
    const bool arena = road::Env("MATCHSTART_CASE") == "arena";
    const bool rain = road::Env("MATCHSTART_CASE") == "rain";
    std::string failure;
    ASSERT_NE(road::OpenTheLobby(road::Env("MATCHSTART_HOME"), road::Env("MATCHSTART_INFO"), kRoadSeconds,
                                 kLoginSeconds, failure),
              nullptr)
        << failure;
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    ASSERT_NE(lobby, nullptr);
    // Team 3 is the one the player plays (as the formation tab leaves it).
    game::PlayerState::Instance().teams.set_CurTeamIdx(kTeamNumber);
    // The loopback account's cost limit is 0; the player's rank gives one above the team's cost.
    game::PlayerState::Instance().assets.AssetInfo().Cost = kCostLimit;
    if (arena)
    {
        RunTheArena(out, lobby);
        return;
    }
    if (rain)
    {
        game::DBManager::get_Instance()
            ->GetGameMatch(fixture::kMatchId)
            ->set_match_weather(static_cast<int32_t>(game::eWEATHER::RAIN));
        // The midfielders' characters withstand the rain here (the design data has no immune card).
        for (int32_t id : kRainImmune)
        {
            game::Character* character = game::TableHolders::GetCharacter(id);
            ASSERT_TRUE(character != nullptr && character->get_Ch_Weather_immunes() != nullptr);
            character->get_Ch_Weather_immunes()->Add(static_cast<int32_t>(game::eWEATHER::RAIN));
        }
        // The chained forward has completed its first chain, "AFF" (as a chain record stores it),
        // whose partner, the second held card, carries the chain id the chain names (the design
        // data's own).
        game::CharChainManager::get_Instance()->SetData(fixture::kHeldFirstId, 1, 1);
        ASSERT_EQ(game::TableHolders::GetCharacter(fixture::kHeldFirstId + 1)->get_Ch_Chain_Id(),
                  fixture::kHeldFirstId + 1);
    }
    game::MainBattleTeamFormationView* view = nullptr;
    std::vector<std::string> lines;
    WalkToTheView(out, lines, view);
    road::WriteLines(out, "start", lines);
    if (::testing::Test::HasFatalFailure() || view == nullptr)
        return;
    if (rain)
    {
        SeeTheBadgesAndChains(out, view, lines);
        SeeTheRainAndPickTwo(out, view, lines);
        road::WriteLines(out, "start", lines);
        road::WriteLines(out, "done", {"yes"});
        return;
    }
    // The start button tapped twice within the lock.
    const double pressed = KestoEngine::Time::get_time();
    ASSERT_TRUE(Tap(out, StartButton(view)));
    ASSERT_TRUE(accept::RunPasses(3));
    // An accepted start can have replaced the lobby already (the loopback reply is quick): the view
    // went with it, and no second tap can reach it. While it stands, the second tap meets the lock.
    bool locked = true;
    if (brask::IsAlive(view) && view->IsOpen)
    {
        ASSERT_TRUE(KestoEngine::Time::get_time() < pressed + 1.0) << "the second tap comes within the second";
        ASSERT_TRUE(Tap(out, StartButton(view)));
        locked = !brask::IsAlive(view) || view->m_StartBtnClick;
    }
    lines.push_back(std::string("locked ") + (locked ? "yes" : "no"));
    game::BattleInfo* battle = game::BattleInfo::get_Instance();
    lines.push_back("user cards " + std::to_string(battle->get_UserPlayer()->m_CardList->get_Count()));
    lines.push_back("rival cards " + std::to_string(battle->get_RivalPlayer()->m_CardList->get_Count()));
    if (refusal)
    {
        // The refusal's notice; the view stays; a press once the second has passed starts again.
        PassUntil([] { return NoticeShown() != "none"; }, 5.0);
        lines.push_back("notice " + NoticeShown());
        ASSERT_TRUE(PassUntil([&] { return !view->m_StartBtnClick; }, 5.0));
        lines.push_back("unlocked after " +
                        std::to_string(static_cast<int>((KestoEngine::Time::get_time() - pressed) * 10.0 + 0.5)));
        lines.push_back(std::string("view ") + (view->IsOpen ? "open" : "closed"));
        // The notice's close button, tapped.
        ASSERT_TRUE(Tap(out, Child(brask::Ref<KestoEngine::Transform>(
                                       game::MsgBoxManager::get_Instance()->MsgBoxNotice->get_transform())
                                       .Get(),
                                   "BtnClose")));
        ASSERT_TRUE(PassUntil([] { return NoticeShown() == "none"; }, 2.0));
        ASSERT_TRUE(Tap(out, StartButton(view)));
    }
    if (held)
    {
        // The reply is held: once the lock has ended the view is closed as the list's back button
        // closes it; two seconds after the press the test is told (the file "release") to let the
        // reply go, and the view's sub-scene loads again for the match to start from it.
        ASSERT_TRUE(PassUntil([&] { return !view->m_StartBtnClick; }, 5.0));
        // The view's own back button.
        ASSERT_TRUE(Tap(out, Child(brask::Ref<KestoEngine::Transform>(view->get_transform()).Get(), "BtnPrev")));
        const bool gone = PassUntil([&] { return lobby->get_teamformationView() == nullptr; }, 5.0);
        lines.push_back(std::string("view ") + (gone ? "closed" : "open"));
        ASSERT_TRUE(PassUntil([&] { return KestoEngine::Time::get_time() >= pressed + kReleaseAfter; }, 5.0));
        road::WriteLines(out, "release", {"yes"});
        // The view's sub-scene is asked for again with the start as its opening action, which the
        // loaded view runs (the action is then used up) before the battle replaces the lobby.
        bool asked = false;
        PassUntil(
            [&] {
                asked = asked || static_cast<bool>(game::SubSceneCard::OpenFunc(game::eSUBSCENE::TEAM_PREVIEW));
                game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
                return scenes != nullptr && scenes->eLoadScene == game::eSCENE::BATTLE;
            },
            10.0);
        const bool ran = !game::SubSceneCard::OpenFunc(game::eSUBSCENE::TEAM_PREVIEW);
        lines.push_back(std::string("team_preview ") + (asked && ran ? "again" : "not loaded"));
    }
    lines.push_back(std::string("battle ") + (BattleLoaded() ? "yes" : "no"));
    if (!refusal && !held)
        lines.push_back(ScoreBoxNames());
    road::WriteLines(out, "start", lines);
    road::WriteLines(out, "done", {"yes"});
}

class MatchStartAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("matchstart"); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    // The game server with the held team as team 3, its partners the world's recommended players and
    // the match start the world's (the stamina spent on the server's clock), as the content server
    // program installs them; `more` puts a test's fault in front. The child run with `testCase` to
    // its end; its "start" lines, the chosen partner's sid in `partnerSid`.
    std::vector<std::string>
    RunTheChild(const std::string& testCase,
                const std::function<void(servers::LoopbackGameServer&, const std::string&)>& more = nullptr,
                int8_t teamNumber = kTeamNumber)
    {
        // The game server runs here: the partners' answer and the team's number are scripted per case, which the
        // content server program's world does not give.
        server = road::StartTheGameServer();
        if (server == nullptr)
            return {"the game port is held"};
        game::Team team = fixture::HeldTeamRecord();
        team.iTeamId = static_cast<int8_t>(teamNumber - 1);
        server->SetHeldCards(fixture::HeldRecords(), {team}, teamNumber - 1);
        // The fixture's match played before (its chapter is listed).
        game::BasicMatch played{};
        played.MatchId = fixture::kMatchId;
        const servers::LoopbackGameServer::Responder partners =
            server->Answering(static_cast<uint16_t>(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND));
        servers::ServeTheMatchRoad(*server, servers::MatchRoadAccount{{played}, nullptr, {}, false});
        // The social world's own partners again (the match road's answer has one partner only).
        server->Respond(static_cast<uint16_t>(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND), partners);
        server->SetNormalMatches({played});
        server->SetPlayerStamina(50);
        const std::string out = testfolders::NewFolder("matchstart-" + testCase);
        if (more)
            more(*server, out);
        const std::string home = s_World->Folder() + "/home";
        std::filesystem::create_directories(home);
        std::string log;
        if (!road::RunChildToItsEnd("MatchStartChild.DISABLED_Run",
                                    {"MATCHSTART_HOME=" + home, "MATCHSTART_INFO=" + s_World->InfoPath(),
                                     "MATCHSTART_OUT=" + out, "MATCHSTART_CASE=" + testCase},
                                    out, kChildSeconds, log) ||
            road::ReadLines(out, "done") != std::vector<std::string>{"yes"})
            return {"the child did not end: " + log};
        const std::vector<std::string> row = road::ReadLines(out, "row");
        partnerSid = row.size() == 1 ? std::stoi(row[0]) : 0;
        return road::ReadLines(out, "start");
    }
    std::vector<Bytes> Starts() const
    {
        return fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START));
    }
    static inline road::LoopbackWorld* s_World = nullptr;
    std::unique_ptr<servers::LoopbackGameServer> server;
    int32_t partnerSid = 0;
};

// The Part's bytes of CS_MatchStart for the fixture's match, the partner `partnerSid` and team 3.
Bytes MatchStartBytes(int32_t partnerSid)
{
    const uint32_t match = static_cast<uint32_t>(fixture::kMatchId);
    const uint32_t sid = static_cast<uint32_t>(partnerSid);
    return Bytes{0x11,
                 0x00,
                 0x0F,
                 0x00,
                 0x00,
                 0x00,
                 static_cast<uint8_t>(match),
                 static_cast<uint8_t>(match >> 8),
                 static_cast<uint8_t>(match >> 16),
                 static_cast<uint8_t>(match >> 24),
                 static_cast<uint8_t>(sid),
                 static_cast<uint8_t>(sid >> 8),
                 static_cast<uint8_t>(sid >> 16),
                 static_cast<uint8_t>(sid >> 24),
                 0x02};
}

// The road's lines (the child walked from the lobby to the view): "matchinfo" for the fixture's
// match with the title and battle panel of one mode, the view on team 3 with the partner and the
// eleven thumbnails drawn at their lines (forwards with the partner, a forward's card of the
// world's first recommended player `partnerSid`, midfield, defence, keeper).
constexpr size_t kRoadLines = 14;
void ExpectTheRoad(const std::vector<std::string>& start, int32_t partnerSid)
{
    EXPECT_GT(partnerSid, 0) << "the world's first partner row carries a player of the world";
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ASSERT_GE(start.size(), kRoadLines) << shown;
    std::istringstream info(start[0]);
    std::string word, match, title, panel;
    info >> word >> match >> word >> title >> word >> panel;
    EXPECT_EQ(match, std::to_string(fixture::kMatchId)) << start[0];
    EXPECT_FALSE(title.empty()) << start[0];
    EXPECT_EQ(title, panel) << "one mode's title and battle panel: " << start[0];
    EXPECT_NE(start[0].find(std::string("name ") + fixture::kRivalClubName), std::string::npos)
        << "the match's name in its text, its rival club's: " << start[0];
    EXPECT_EQ(std::vector<std::string>(start.begin() + 1, start.begin() + kRoadLines),
              (std::vector<std::string>{
                  "titles apart", "under the partner title the strip", "row background back frame level", "team 3 lit",
                  "thumbnails 11", "partner " + std::to_string(partnerSid), "POS_0 4 of 4 drawn", "POS_1 3 of 3 drawn",
                  "POS_2 3 of 3 drawn", "POS_3 1 of 1 drawn", "pictures 11 of 11", "caption txtimg_friend lettered",
                  "widgets pitch ace support start mine rival top dot left right"}))
        << shown;
}

TEST_F(MatchStartAcceptance, TheViewsStartSendsOneMatchStartAndTheAcceptanceLoadsTheBattle)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::vector<std::string> start = RunTheChild("accepted");
    ExpectTheRoad(start, partnerSid);
    ASSERT_EQ(start.size(), kRoadLines + 5);
    const std::vector<std::string> after(start.begin() + kRoadLines, start.end());
    EXPECT_EQ(after, (std::vector<std::string>{"locked yes", "user cards 11", after[2], "battle yes", after[4]}));
    EXPECT_NE(after[2], "rival cards 0") << "the match's rival handed to the battle";
    // The score box names the other side by the club the match row names, as the world's text
    // table gives it, and each name stays on its line within the box.
    EXPECT_NE(after[4].find(std::string(" | ") + fixture::kRivalClubName + " fits"), std::string::npos) << after[4];
    EXPECT_NE(after[4].find(" fits | "), std::string::npos) << after[4];
    const std::vector<Bytes> starts = Starts();
    ASSERT_EQ(starts.size(), 1u) << "one start, the second press inside the lock sent nothing";
    EXPECT_EQ(starts[0], MatchStartBytes(partnerSid));
}

// Whether "r g b" lies within 40 of `want` in each channel.
bool Near(const std::string& rgb, std::array<int, 3> want)
{
    const std::array<int, 3> got = road::Rgb(rgb);
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > 40)
            return false;
    return true;
}

// The rain match's thumbnails: the rain-immune midfielders show the rain badge ("weatherCon_2",
// its white umbrella on a blue disc, read at its centre), the forwards none; every card shows its
// rarity stars drawn over its picture (the gold star read at the first one's centre); the chained
// forward lights its completed chains' icons, each drawn in its colour.
void ExpectTheBadgesAndChains(const std::vector<std::string>& seen)
{
    const std::map<std::string, std::array<int, 3>> colours = {
        {"weatherCon_2", {240, 245, 255}},       {"chemiCon_loveOn_m", {252, 89, 140}},
        {"chemiCon_friendOn_m", {255, 237, 64}}, {"chemiCon_rivalOn_m", {110, 186, 255}},
        {"chemiCon_rloveOn_m", {217, 102, 255}}, {"thumb_star_gold", {255, 204, 38}}};
    int chained = 0;
    for (const std::string& line : seen)
    {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string row, index, word, sprite;
        in >> row >> index >> word >> sprite;
        if (row == "POS_1")
        {
            EXPECT_EQ(sprite, "weatherCon_2") << "a rain-immune midfielder shows the rain badge";
            const std::string rest = line.substr(line.find(sprite) + sprite.size() + 1);
            EXPECT_TRUE(Near(rest.substr(0, rest.find(" stars")), colours.at("weatherCon_2"))) << "the badge is drawn";
        }
        else
        {
            EXPECT_EQ(sprite, "none") << "a forward is not immune";
        }
        // The first star: "<sprite> r g b".
        std::istringstream star(line.substr(line.find(" stars ") + 7));
        std::string starSprite, r, g, b;
        star >> starSprite >> r >> g >> b;
        EXPECT_EQ(starSprite.rfind("thumb_star_gold_", 0), 0u) << "the card's rarity stars show, gold";
        EXPECT_TRUE(Near(r + " " + g + " " + b, colours.at("thumb_star_gold"))) << "its star is drawn over the picture";
        // Each shown chain icon: "<sprite> r g b,".
        std::string icons = line.substr(line.find(" chains") + 7);
        while (icons.find(',') != std::string::npos)
        {
            std::istringstream icon(icons.substr(0, icons.find(',')));
            std::string name, r, g, b;
            icon >> name >> r >> g >> b;
            ASSERT_EQ(colours.count(name), 1u) << name;
            EXPECT_TRUE(Near(r + " " + g + " " + b, colours.at(name))) << name << " is drawn";
            ++chained;
            icons = icons.substr(icons.find(',') + 1);
        }
    }
    EXPECT_GE(chained, 1) << "the chained card's completed chains show";
}

TEST_F(MatchStartAcceptance, ARainMatchsViewShowsTheRainAndOnlyTheLastTappedThumbnailMovesRaised)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::vector<std::string> start = RunTheChild("rain");
    ExpectTheRoad(start, partnerSid);
    // The forwards' and the midfielders' thumbnails, then the rain and the two taps.
    ASSERT_GE(start.size(), kRoadLines + 4 + 6);
    const size_t thumbs = start.size() - kRoadLines - 4;
    ExpectTheBadgesAndChains(std::vector<std::string>(start.begin() + kRoadLines, start.begin() + kRoadLines + thumbs));
    const size_t after = kRoadLines + thumbs;
    EXPECT_EQ(start[after], "icon weatherCon_2");
    EXPECT_EQ(start[after + 1], "rain shown 15%") << "the rain skill's value";
    const std::string resting = start[after + 2];
    const std::string moving = start[after + 3];
    EXPECT_EQ(resting.substr(0, resting.find(" edge")), "resting z 0 panel none") << "A put down again";
    EXPECT_EQ(moving.substr(0, moving.find(" edge")), "moving z -1 panel own") << "B picked up";
    // The moving rim's cyan at B's edge, not at A's.
    const std::array<int, 3> rimB = road::Rgb(moving.substr(moving.find(" edge ") + 6));
    const std::array<int, 3> rimA = road::Rgb(resting.substr(resting.find(" edge ") + 6));
    EXPECT_TRUE(rimB[0] < 130 && rimB[1] > 180 && rimB[2] > 200) << moving;
    EXPECT_FALSE(rimA[0] < 130 && rimA[1] > 180 && rimA[2] > 200) << resting;
}

TEST_F(MatchStartAcceptance, ARefusedStartShowsItsNoticeKeepsTheViewAndAPressAfterTheSecondSendsAgain)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    // The first start meets a refusal of reason 0, a fault the world's state does not give (it
    // refuses only for want of stamina): only that answer is scripted, in front of the world's.
    auto answered = std::make_shared<std::atomic<int>>(0);
    const std::vector<std::string> start =
        RunTheChild("refusal", [answered](servers::LoopbackGameServer& server, const std::string&) {
            const servers::LoopbackGameServer::Responder worlds =
                server.Answering(static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START));
            server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START),
                           [answered, worlds](const servers::GameFrame& request) {
                               if (answered->fetch_add(1) > 0)
                                   return worlds(request);
                               game::SC_MatchStartFail* fail = game::SC_MatchStartFail::New();
                               fail->match_id = fixture::kMatchId;
                               fail->reason = 0;
                               return std::vector<Bytes>{servers::LoopbackGameServer::Frame(fail)};
                           });
        });
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ExpectTheRoad(start, partnerSid);
    ASSERT_EQ(start.size(), kRoadLines + 7) << shown;
    const std::vector<std::string> after(start.begin() + kRoadLines, start.end());
    EXPECT_EQ(after[0], "locked yes");
    EXPECT_EQ(after[3], "notice ui_n_error_enter_title/ui_n_error_enter");
    EXPECT_EQ(after[4], "unlocked after 11")
        << "tenths of a second after the first tap began (its touch ends 0.1 s in)";
    EXPECT_EQ(after[5], "view open");
    EXPECT_EQ(after[6], "battle yes");
    const std::vector<Bytes> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], MatchStartBytes(partnerSid));
    EXPECT_EQ(starts[1], MatchStartBytes(partnerSid));
}
TEST_F(MatchStartAcceptance, AReplyHeldPastTheViewsCloseLoadsTheViewAgainAndStartsFromIt)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    // A fault: the world's acceptance is held back (a slow answer), let go when the child says so
    // (its file "release").
    std::jthread releaser;
    const std::vector<std::string> start =
        RunTheChild("held", [&releaser](servers::LoopbackGameServer& server, const std::string& out) {
            server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_MATCH_START));
            releaser = std::jthread([&server, out](std::stop_token stop) {
                while (!stop.stop_requested() && !std::filesystem::exists(out + "/release"))
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                server.Release(static_cast<uint16_t>(MSG_COMMAND::SC_MATCH_START));
            });
        });
    releaser = std::jthread();
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ExpectTheRoad(start, partnerSid);
    ASSERT_EQ(start.size(), kRoadLines + 6) << shown;
    const std::vector<std::string> after(start.begin() + kRoadLines, start.end());
    EXPECT_EQ(after[0], "locked yes");
    EXPECT_EQ(after[3], "view closed");
    EXPECT_EQ(after[4], "team_preview again");
    EXPECT_EQ(after[5], "battle yes");
    EXPECT_EQ(Starts().size(), 1u);
}
TEST_F(MatchStartAcceptance, TheArenaStartsWithTheTargetAndKeepsTheSupportPlaceForTheNextOpening)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::vector<std::string> start = RunTheChild(
        "arena",
        [](servers::LoopbackGameServer& server, const std::string&) {
            // An account at the league's level with globes to try, its PvP line-up (team 5) with the
            // spare defender as its support card, as the content server program's --pvp-team makes it;
            // the world's arena and its opponents' line-ups, as the program serves them.
            server.SetPlayerHomeLevel(static_cast<uint16_t>(game::MenuContent::c_LeagueOpenLevel));
            server.SetPlayerGlobes(kArenaGlobes, kGlobeRefillMs);
            server.SetPvpSupportCard(kSpareHandle);
            servers::ServeThePvpArena(server);
            // The acceptance stays back: the view is opened again before the battle would load.
            server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_MATCH_START));
        },
        5);
    std::string shown;
    for (const std::string& line : start)
        shown += line + "; ";
    ASSERT_EQ(start.size(), 6u) << shown;
    EXPECT_EQ(start[0], "team 5");
    EXPECT_EQ(start[1], "rival thumbnails 11");
    EXPECT_EQ(start[2], "support 2 3") << "the spare defender joins the defence";
    EXPECT_EQ(start[3], "moved 1 0");
    EXPECT_EQ(start[4].substr(0, 18), "pos 1 index 0 key ");
    EXPECT_NE(start[4].find("K_"), std::string::npos) << start[4];
    EXPECT_NE(start[4].find("_SavePvPSupportCardPos5"), std::string::npos) << start[4];
    EXPECT_EQ(start[5], "again 1 0");
    const std::vector<Bytes> starts =
        fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(MSG_COMMAND::CS_ARENA_MATCH_START));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (Bytes{0xF4, 0x00, 0x0A, 0x00, 0x00, 0x00, static_cast<uint8_t>(kTargetSid),
                                static_cast<uint8_t>(kTargetSid >> 8), 0x00, 0x00}));
}
} // namespace
