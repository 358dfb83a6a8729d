/*
 * Drives the running lobby to one match's information panel, one screen at a time. Each screen
 * follows the same cycle: PassUntil runs the engine until a lambda finds the wanted widget ready,
 * the lambda leaves that widget in a local, and Tap presses it. Short settling waits stand between
 * finding a row and tapping it. The first failed check ends the walk, so a caller has to look at
 * `info` before it uses the panel.
 */
#include "tests/Acceptance/MatchInfoRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/core/AsClass.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MainMatchInfo.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/subscenes/SubSceneCards.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn, Find
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace matchinforoad
{
namespace
{
constexpr int32_t kFramesPerSecond = 30;
// Shared by every walk in the process and not emptied here, so a later test's lines begin with the
// taps of earlier ones.
std::vector<std::string> g_Taps;
} // namespace

bool PassUntil(const std::function<bool()>& done, double seconds)
{
    // The limit counts the engine's clock, not real time.
    const double until = KestoEngine::Time::get_time() + seconds;
    while (!done())
    {
        // `done` is asked before the clock, so a condition that already holds costs no pass, and
        // one met by the last pass still counts. A false from RunPasses also ends the wait,
        // whatever time is left.
        if (KestoEngine::Time::get_time() > until || !accept::RunPasses(1))
            return false;
    }
    return true;
}

KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* path)
{
    // Null passes through, so a lookup under a parent that does not exist yet gives null and can
    // be asked again on the next pass.
    if (parent == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> found = parent->Find(brask::String::New(path));
    return found.Get();
}

std::string Name(KestoEngine::Transform* t)
{
    return t != nullptr ? brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->get_name()->ToUTF8() : "-";
}

bool Tap(const std::string& out, KestoEngine::Transform* at)
{
    // Recorded before the touch, so a tap that fails is still the last name listed.
    g_Taps.push_back(Name(at));
    fullmatchroad::WriteLines(out, "taps", g_Taps);
    return battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// Returns void because gtest's ASSERT macros return from the function without a value; the panel
// therefore comes back through `info`.
void WalkToTheMatchInfo(const std::string& out, int32_t matchId, game::MainMatchInfo*& info)
{
    info = nullptr;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);
    // The left arrow, tapped once it stands, slides the strip to the battle page.
    ASSERT_TRUE(PassUntil([&] { return lobbytaps::AtRest(menu->leftArrow.Get()); }, 10.0)) << "no left arrow";
    ASSERT_TRUE(Tap(out, menu->leftArrow->get_transform()));
    // 3 * 30 = 90 passes for the strip to slide before the tile is looked up.
    ASSERT_TRUE(accept::RunPasses(3 * kFramesPerSecond));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(game::eCONTENT::NORMAL));
    KestoEngine::Transform* tile = Child(menu->gameContents->get_transform(), tileName.c_str());
    ASSERT_NE(tile, nullptr) << tileName;
    ASSERT_TRUE(Tap(out, tile));
    game::GameList* list = game::GameMenu::GetGameList(game::eCONTENT::NORMAL);
    ASSERT_NE(list, nullptr);
    // The newest chapter's row: the one the recycling list bound to its first record. The chapter
    // is a league reached for the first time: its opening effect covers the lobby and shows the row
    // at its end.
    game::MenuChapterListItem* newest = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            // Until the panel is alive the loop makes no round, and the wait goes on.
            for (int32_t i = 0; brask::IsAlive(list->DragPanel.Get()) && i < list->DragPanel->mList->get_Count(); ++i)
                if (auto* row = game::As<game::MenuChapterListItem>(list->DragPanel->mList->get_Item(i).Get()))
                    if (auto* data = game::As<game::GameListData>(row->get_dataObject());
                        data && data->get_nIndex() == 0)
                        newest = row;
            const bool covered = brask::IsAlive(menu->ScreenCover.Get()) && menu->ScreenCover->get_activeSelf();
            return newest != nullptr && newest->get_gameObject()->get_activeSelf() && !covered;
        },
        10.0))
        << "no chapter listed";
    // The rows fly in before a person taps one.
    ASSERT_TRUE(fullmatchroad::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(Tap(out, brask::Ref<KestoEngine::Transform>(newest->get_transform()).Get()));
    // The chapter view's match slots.
    auto* normal = game::As<game::GameListNORMAL>(list);
    ASSERT_NE(normal, nullptr);
    game::MenuMatchListItem* matchRow = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            KestoEngine::Transform* slots = Child(normal->m_ParentGroupMatch.Get(), "ListPanel/Grid");
            // Without ChapterInfo or the grid no row is looked at.
            for (int32_t i = 0; list->ChapterInfo != nullptr && slots != nullptr && i < slots->get_childCount(); ++i)
                if (auto* row = slots->GetChild(i)->GetComponent<game::MenuMatchListItem>();
                    row != nullptr && row->get_MatchInfo() != nullptr &&
                    row->get_MatchInfo()->get_match_id() == matchId && row->get_gameObject()->get_activeInHierarchy())
                    matchRow = row;
            return matchRow != nullptr;
        },
        5.0))
        << "match " << matchId << " not listed";
    ASSERT_TRUE(fullmatchroad::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(Tap(out, brask::Ref<KestoEngine::Transform>(matchRow->get_transform()).Get()));
    game::MainMatchInfo* shown = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            auto* card = battleaccept::Find<game::SubScene_MatchInfo>();
            shown = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
            // The id is compared too, so a panel filled for another match does not end the wait.
            return brask::IsAlive(shown) && shown->m_nMatchId == matchId;
        },
        30.0))
        << "the match information never came";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    // Set only here, after every check has passed.
    info = shown;
}
} // namespace matchinforoad
