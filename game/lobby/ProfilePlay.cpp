/*
 * Turns an array of player numbers, indexed by ePROFILE, into labelled rows on the profile popup.
 * SetPlayInfo offers each id to the groups in arProfilePlay, and the group whose IsThisGroup
 * accepts it draws it through SetPlayItem. A shared table, kStats, gives the child to find and the
 * text keys for title and value. After the whole array is dealt out, SetPlayEnd runs on each
 * group, so a group can add a figure worked out from m_CollectionCount, which must be set on it
 * beforehand.
 */
#include "game/lobby/ProfilePlay.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/PVPManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
brask::String* PlayStr(const std::string& text)
{
    return brask::String::New(text);
}

// The localised text for a key, as UTF-8 so that FormatValues can fill in its placeholders.
std::string PlayText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(PlayStr(key)))->ToUTF8();
}

// What each statistic shows: its child inside its group, its title key and its value key (null:
// not shown, or drawn by a rule of its own).
struct StatRow
{
    // Found by name under the group's own transform, so two groups can use the same name: "Gold"
    // and "GP" each appear twice in the table, once for the economy group and once for the arena
    // group.
    const char* child;
    const char* title;
    const char* value;
};
// The table is read by the enum's number, so the rows must stand in the order of ePROFILE. A new
// id before PROFILE_MAX needs its row at the same place; a row left out in the middle would shift
// the later ones onto wrong ids, and the compiler would fill the end with null rows without
// complaint.
constexpr int32_t kStatCount = static_cast<int32_t>(ePROFILE::PROFILE_MAX);
constexpr std::array<StatRow, kStatCount> kStats = {{
    /* GOLD */ {"Gold", "ui_profile_gold_title", "ui_profile_gold"},
    /* HONOR */ {"GP", "ui_profile_honor_title", "ui_profile_honor"},
    /* MATCH */ {"PlayCount", "ui_profile_max_game_title", "ui_profile_max_game"},
    /* RAID */ {nullptr, nullptr, nullptr},
    /* MISSION */ {"MissionCount", "ui_profile_mission_title", "ui_profile_mission"},
    /* S_MISSION */ {"SMissionCount", "ui_profile_day_mission_title", "ui_profile_day_mission"},
    /* CARD */ {"CardCount", "ui_profile_get_title", "ui_profile_get"},
    /* MANAGER */ {"ManagerCount", "ui_profile_manager_title", "ui_profile_manager"},
    /* SUPER_RARE */ {"SuperRareCount", "ui_profile_superrare_title", "ui_profile_superrare"},
    /* COLO_CHAMPLEVEL */ {"ChampionLevel", "ui_profile_arena_champion_title", "ui_profile_arena_champion"},
    /* CHALLENGE */ {nullptr, nullptr, nullptr},
    /* COLO_HIGH_MATCH */ {"Match", "ui_profile_arena_game_title", "ui_profile_arena_game"},
    /* COLO_HIGH_SCORE */ {"Score", "ui_profile_arena_score_title", "ui_profile_arena_score"},
    /* INTERATION_RANKING */ {"Ranking", "ui_profile_ranking_title", "ui_profile_ranking"},
    /* INTERATION_BESTSCORE */ {"BestScore", "ui_profile_best_grade_title", "ui_profile_best_grade"},
    /* INTERATION_TOURNAMENT */ {"Tournament", "ui_profile_tournament_title", "ui_profile_tournament"},
    /* ARENA_WIN_COUNT */ {"WinCount", "ui_profile_pvp_arena_win_title", "ui_profile_pvp_arena_win"},
    /* ARENA_MAX_WIN_COUNT */
    {"MaxVictories", "ui_profile_pvp_arena_successive_title", "ui_profile_pvp_arena_successive"},
    /* ARENA_GOLD */ {"Gold", "ui_profile_pvp_arena_gold_get", "ui_profile_pvp_arena_gold"},
    /* ARENA_GP */ {"GP", "ui_profile_pvp_arena_gp_get", "ui_profile_pvp_arena_gp"},
    /* INTERATION_BESTLEAGUE */ {"BestLeague", "ui_profile_best_league_title", nullptr},
    /* COLLECTION_RATE */ {"CollectionCount", "ui_profile_collection_title", "ui_profile_collection"},
}};

// Null for an id outside the table, so callers test the row before they read its keys. A row can
// exist and still hold null keys, as RAID and CHALLENGE do.
const StatRow* RowOf(ePROFILE eType)
{
    const int32_t i = static_cast<int32_t>(eType);
    return i >= 0 && i < kStatCount ? &kStats[i] : nullptr;
}

void SetPlayText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// Null when the parent, the named child or its label component is missing; SetPlayText then skips
// the text, so an incomplete layout loses a label and nothing else.
zunda::UILabel* LabelUnder(KestoEngine::Transform* parent, const char* name)
{
    if (parent == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> at = parent->Find(PlayStr(name));
    if (at == nullptr)
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->GetComponent<zunda::UILabel>();
}

bool Among(ePROFILE eType, std::initializer_list<ePROFILE> ids)
{
    for (ePROFILE id : ids)
        if (id == eType)
            return true;
    return false;
}
} // namespace

// The base claims no id, so a group must override this to be given any statistic.
bool ProfilePlayBase::IsThisGroup(ePROFILE)
{
    return false;
}

// Lets a caller ask a group for itself by id; null means the id belongs elsewhere.
ProfilePlayBase* ProfilePlayBase::GetProfilePlay(ePROFILE eType)
{
    return IsThisGroup(eType) ? this : nullptr;
}

void ProfilePlayBase::SetPlayItem(ePROFILE eType, uint64_t nValue)
{
    // Fetched anew on each call because GetParent searches below m_transform and gives null while
    // it is unset.
    m_transform = get_transform();
    KestoEngine::Transform* parent = GetParent(eType);
    if (parent == nullptr)
        return;
    SetPlayText(LabelUnder(parent, "LabelType"), GetTitle(eType));
    SetPlayText(LabelUnder(parent, "LabelValue"), GetValue(eType, nValue));
}

KestoEngine::Transform* ProfilePlayBase::GetParent(ePROFILE eType)
{
    const StatRow* row = RowOf(eType);
    if (row == nullptr || row->child == nullptr || m_transform == nullptr)
        return nullptr;
    // Looks up the child by its name, so renaming it in the scene without changing kStats makes
    // the statistic disappear silently.
    return m_transform->Find(PlayStr(row->child));
}

brask::String* ProfilePlayBase::GetTitle(ePROFILE eType)
{
    const StatRow* row = RowOf(eType);
    return row != nullptr && row->title != nullptr ? PlayStr(PlayText(row->title)) : brask::String::Empty();
}

// Builds the value text by id: a league name for the best league, a float put into the format for
// the collection rate, and the plain decimal number for the rest. An id outside the table or
// without a value key gives an empty string.
brask::String* ProfilePlayBase::GetValue(ePROFILE eType, uint64_t nValue)
{
    const StatRow* row = RowOf(eType);
    if (row == nullptr)
        return brask::String::Empty();
    switch (eType)
    {
        // Handled before the value key is looked at, since this row has none: the number is turned
        // into a league name instead of being formatted.
        case ePROFILE::INTERATION_BESTLEAGUE:
            // League points beyond the integer range reach the top league all the same.
            return PVPManager::GetLeagueName(nValue > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nValue));
        case ePROFILE::COLLECTION_RATE: return PlayStr(FormatValues(PlayText(row->value), static_cast<float>(nValue)));
        default:
            if (row->value == nullptr)
                return brask::String::Empty();
            // The whole unsigned range, written as it stands.
            return PlayStr(FormatValues(PlayText(row->value), std::to_string(nValue)));
    }
}

void ProfilePlayBase::ShowGroupTitle(const char* key)
{
    SetPlayText(LabelUnder(get_transform(), "LabelTitle"), PlayStr(PlayText(key)));
}

// Writes Start and IsThisGroup for one group. The ids come in as the variadic part because they
// contain commas, and the alias P exists only inside the generated method, which is what lets the
// lists below say P::GOLD.
#define KESTO_PROFILE_PLAY_GROUP_RULES(Name, TitleKey, ...) \
    void Name::Start() \
    { \
        ShowGroupTitle(TitleKey); \
    } \
    bool Name::IsThisGroup(ePROFILE eType) \
    { \
        using P = ePROFILE; \
        return Among(eType, {__VA_ARGS__}); \
    }
// No id stands in two of these lists, so a value is drawn by one kind of group. RAID and CHALLENGE
// stand in none and are never drawn. A new statistic needs both a row in kStats and a place in one
// list.
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayEconomy, "ui_profile_economy_main", P::GOLD, P::HONOR)
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayGeneral, "ui_profile_normal_main", P::MATCH, P::MISSION, P::S_MISSION)
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayCard, "ui_profile_card_main", P::CARD, P::MANAGER, P::SUPER_RARE,
                               P::COLLECTION_RATE)
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayColosseum, "ui_profile_arena_title", P::COLO_CHAMPLEVEL, P::COLO_HIGH_MATCH,
                               P::COLO_HIGH_SCORE)
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayInteraction, "ui_profile_player_main", P::INTERATION_RANKING,
                               P::INTERATION_BESTSCORE, P::INTERATION_TOURNAMENT, P::INTERATION_BESTLEAGUE)
KESTO_PROFILE_PLAY_GROUP_RULES(ProfilePlayArena, "ui_profile_pvp_arena_title", P::ARENA_WIN_COUNT,
                               P::ARENA_MAX_WIN_COUNT, P::ARENA_GOLD, P::ARENA_GP)
#undef KESTO_PROFILE_PLAY_GROUP_RULES

void ProfilePlayCard::SetPlayEnd()
{
    // Without a database the total counts as 0, which leads to a rate of 0 below.
    DBManager* db = DBManager::get_Instance();
    const int32_t total = db != nullptr ? db->GetTotalCollectionCardCount() : 0;
    // No collectable card gives no rate rather than a division by zero.
    const float rate = total > 0 ? static_cast<float>(m_CollectionCount) / static_cast<float>(total) * 100.0f : 0.0f;
    // The cast drops the fraction, so the rate is shown in whole percent: 37 cards of 120 give
    // 30.83 and are drawn as 30. It goes through the ordinary SetPlayItem, so the row's title is
    // set as well.
    SetPlayItem(ePROFILE::COLLECTION_RATE, rate > 0.0f ? static_cast<uint64_t>(rate) : 0);
}

void ProfilePlayInteraction::SetPlayItem(ePROFILE eType, uint64_t nValue)
{
    ProfilePlayBase::SetPlayItem(eType, nValue);
    // The same number is drawn twice, as a score and as the league it stands for. The inner call
    // comes back to this method with INTERATION_BESTLEAGUE, which fails the test, so it goes one
    // level deep and no further.
    if (eType == ePROFILE::INTERATION_BESTSCORE)
        SetPlayItem(ePROFILE::INTERATION_BESTLEAGUE, nValue);
}

void ProfilePlay::Start()
{
    SetPlayText(LabelTitle.Get(), PlayStr(PlayText("ui_profile_play_main_title")));
}

// Keeps its own copy of the values, deals them out by id and then lets each group finish. It can
// be called again with new numbers, as the array is replaced and the labels are overwritten.
void ProfilePlay::SetPlayInfo(const uint64_t* ProfilePlayValue, size_t count, int32_t CollectionCount)
{
    m_transform = get_transform();
    // A null pointer is treated as an empty list, so nothing is read from it and the closing pass
    // still runs.
    if (ProfilePlayValue == nullptr)
        count = 0;
    m_arPlayValue = brask::Array<uint64_t>::New(count);
    std::copy_n(ProfilePlayValue, count, m_arPlayValue->begin());
    m_CollectionCount = CollectionCount;
    const uintptr_t groups = arProfilePlay != nullptr ? arProfilePlay->Length() : 0;
    for (size_t i = 0; i < count; ++i)
        for (uintptr_t g = 0; g < groups; ++g)
        {
            ProfilePlayBase* group = (*arProfilePlay)[g].Get();
            // Empty or destroyed entries in the scene's array are passed over.
            if (!brask::IsAlive(group))
                continue;
            group->m_CollectionCount = CollectionCount;
            const auto id = static_cast<ePROFILE>(static_cast<int32_t>(i));
            // The server may send more values than the table has rows; the extra ones stay in
            // m_arPlayValue but are offered to no group.
            if (i < static_cast<size_t>(kStatCount) && group->IsThisGroup(id))
                group->SetPlayItem(id, (*m_arPlayValue)[i]);
        }
    // A separate pass after all the values, so what SetPlayEnd draws replaces a value sent for the
    // same id. The count is set again here because with no values the loop above never runs.
    for (uintptr_t g = 0; g < groups; ++g)
        if (ProfilePlayBase* group = (*arProfilePlay)[g].Get(); brask::IsAlive(group))
        {
            group->m_CollectionCount = CollectionCount;
            group->SetPlayEnd();
        }
}

void ProfilePlayBase::Register(brask::ClassBuilder<ProfilePlayBase>& c)
{
    using Self = ProfilePlayBase;
    c.Name("", "ProfilePlayBase")
        .Field("m_transform", &Self::m_transform)
        .Field("m_CollectionCount", &Self::m_CollectionCount);
}

// The class name is turned into the registered name by the preprocessor, so renaming a group also
// changes the name it is registered under.
#define KESTO_REGISTER_PROFILE_PLAY_GROUP(Group) \
    void Group::Register(brask::ClassBuilder<Group>& c) \
    { \
        c.Name("", #Group).Method("Start", &Group::Start); \
    }
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayEconomy)
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayGeneral)
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayCard)
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayColosseum)
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayInteraction)
KESTO_REGISTER_PROFILE_PLAY_GROUP(ProfilePlayArena)
#undef KESTO_REGISTER_PROFILE_PLAY_GROUP

void ProfilePlay::Register(brask::ClassBuilder<ProfilePlay>& c)
{
    using Self = ProfilePlay;
    c.Name("", "ProfilePlay")
        .Field("m_transform", &Self::m_transform)
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("arProfilePlay", &Self::arProfilePlay)
        .Field("m_arPlayValue", &Self::m_arPlayValue)
        .Field("m_CollectionCount", &Self::m_CollectionCount)
        .Method("Start", &Self::Start);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterProfilePlayClasses()
{
    brask::ClassOf<ProfilePlayBase>();
    brask::ClassOf<ProfilePlayEconomy>();
    brask::ClassOf<ProfilePlayGeneral>();
    brask::ClassOf<ProfilePlayCard>();
    brask::ClassOf<ProfilePlayColosseum>();
    brask::ClassOf<ProfilePlayInteraction>();
    brask::ClassOf<ProfilePlayArena>();
    brask::ClassOf<ProfilePlay>();
}
} // namespace game
