#pragma once
// The buttons' icons of the screens' atlas: each a white pictogram drawn from a glyph of the icon
// font at content-build time (builders::IconFont) into a square cell of its own, named
// "btnicon_<what>", which the widget showing it tints. A tree shows one with AddButtonIcon; an
// icon more is a row more in ButtonIcons() (ButtonIcons.cpp).
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "scripting-api/math/Shapes.h" // KestoEngine::Color
#include "tools/content/SceneObjects.h"
#include "zunda/UISprite.h"

namespace content
{
struct PatchScreen;

struct ButtonIcon
{
    const char* sprite; // its name in the atlas
    char32_t glyph;     // its codepoint in the icon font
    // A badge's disc behind the white glyph (a reward's or a product's icon, which the game shows
    // untinted on light and dark boxes alike); clear for a bare glyph the widget tints.
    KestoEngine::Color disc = KestoEngine::Color(0, 0, 0, 0);
};

// The side of an icon's cell in the atlas, in pixels, and the cells' row in it.
constexpr int kButtonIconCell = 48;
constexpr int kButtonIconTop = 512;

constexpr const char* kIconMail = "btnicon_mail";
constexpr const char* kIconShop = "btnicon_shop";
constexpr const char* kIconCollection = "btnicon_collection";
constexpr const char* kIconOption = "btnicon_option";
constexpr const char* kIconSponsor = "btnicon_sponsor";
constexpr const char* kIconCards = "btnicon_cards";
constexpr const char* kIconClub = "btnicon_club";
constexpr const char* kIconFriend = "btnicon_friend";
constexpr const char* kIconGacha = "btnicon_gacha";
constexpr const char* kIconChat = "btnicon_chat";
constexpr const char* kIconSchedule = "btnicon_schedule";
constexpr const char* kIconMarket = "btnicon_market";
constexpr const char* kIconFormation = "btnicon_formation";
constexpr const char* kIconEnchant = "btnicon_enchant";
constexpr const char* kIconEvolution = "btnicon_evolution";
constexpr const char* kIconSell = "btnicon_sell";
constexpr const char* kIconStone = "btnicon_stone";
constexpr const char* kIconBack = "btnicon_back";
constexpr const char* kIconForward = "btnicon_forward";
constexpr const char* kIconHome = "btnicon_home";
constexpr const char* kIconProfile = "btnicon_profile";
constexpr const char* kIconGold = "btnicon_gold";
constexpr const char* kIconCash = "btnicon_cash";
constexpr const char* kIconStamina = "btnicon_stamina";
constexpr const char* kIconGamePoints = "btnicon_gp";
constexpr const char* kIconBattlePoints = "btnicon_bp";
constexpr const char* kIconCheck = "btnicon_check";
constexpr const char* kIconFilter = "btnicon_filter";
constexpr const char* kIconSort = "btnicon_sort";
constexpr const char* kIconPlus = "btnicon_plus";
constexpr const char* kIconSearch = "btnicon_search";
constexpr const char* kIconLock = "btnicon_lock";
constexpr const char* kIconStar = "btnicon_star";
// A refresh of a list (the transfer market's free refreshes left).
constexpr const char* kIconRefresh = "btnicon_refresh";
// A check box's empty square, under its check mark.
constexpr const char* kIconCheckBox = "btnicon_checkbox";
// The manager kinds' icons, under the names the game gives them (a manager slot's corner, the
// manager selection's position).
constexpr const char* kIconManagerSponsor = "Main1_cardIcon_sponsor";
constexpr const char* kIconManagerTrainer = "Main1_cardIcon_trainer";
constexpr const char* kIconManagerScouter = "Main1_cardIcon_scouter";

// The rewards' badges, one for each kind a reward row, a reward box's slot or a package's slot
// shows with a picture of its own (a card, an item and a skin show their own pictures).
constexpr const char* kRewardIconGold = "rewardicon_gold";
constexpr const char* kRewardIconCrystal = "rewardicon_crystal";
constexpr const char* kRewardIconStamina = "rewardicon_stamina";
constexpr const char* kRewardIconBattlePoints = "rewardicon_bp";
constexpr const char* kRewardIconGamePoints = "rewardicon_gp";
constexpr const char* kRewardIconFriendPoints = "rewardicon_fp";
constexpr const char* kRewardIconExp = "rewardicon_exp";
constexpr const char* kRewardIconTicket = "rewardicon_ticket";
constexpr const char* kRewardIconCardBox = "rewardicon_cardbox";
constexpr const char* kRewardIconItemBox = "rewardicon_itembox";
constexpr const char* kRewardIconEventBox = "rewardicon_eventbox";
constexpr const char* kRewardIconBuff = "rewardicon_buff";
constexpr const char* kRewardIconDimensionStone = "rewardicon_vstone";
constexpr const char* kRewardIconGlobe = "rewardicon_globe";
constexpr const char* kRewardIconSkin = "rewardicon_skin";
// The side of a badge shown beside a price or a count, saying what it counts.
constexpr float kPriceIconSize = 32.0f;
// How far left of a centred count its badge stands (a count of up to six digits clears it), and
// how far left of a count growing rightwards from its left end.
constexpr float kCountIconX = 60.0f;
constexpr float kBadgeBeforeX = 22.0f;
// A story chapter's story mark on its list row: its story scenes not all seen yet (a book on a
// bright disc), or all seen (the same book on a grey disc).
constexpr const char* kIconChapterStory = "chapter_story";
constexpr const char* kIconChapterStorySeen = "chapter_story_dis";
// The reward box's title icons: a match's reward, a chapter's (league's) reward, a mission's.
constexpr const char* kTitleIconReward = "titleicon_reward";
constexpr const char* kTitleIconLeague = "titleicon_league";
constexpr const char* kTitleIconMission = "titleicon_mission";

// The badge of a reward kind by its name as the reward slots' children are named ("GOLD", "CASH",
// ...), or null for a kind that shows a picture of its own. Inline, as the trees that name them
// are built by the game's test worlds too.
inline const char* RewardKindIcon(const char* kind)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"GOLD", kRewardIconGold},         {"CASH", kRewardIconCrystal},    {"CRY", kRewardIconCrystal},
        {"ST", kRewardIconStamina},        {"BP", kRewardIconBattlePoints}, {"LP", kRewardIconBattlePoints},
        {"GP", kRewardIconGamePoints},     {"FP", kRewardIconFriendPoints}, {"EXP", kRewardIconExp},
        {"TICKET", kRewardIconTicket},     {"CARDBOX", kRewardIconCardBox}, {"ITEMBOX", kRewardIconItemBox},
        {"EVENTBOX", kRewardIconEventBox}, {"BUFF", kRewardIconBuff},       {"VSTONE", kRewardIconDimensionStone},
        {"PVPGLOBE", kRewardIconGlobe},
    };
    for (const auto& [name, icon] : kinds)
        if (std::strcmp(name, kind) == 0)
            return icon;
    return nullptr;
}

// `sprite`, a picture a tree placed, shows the atlas's `icon` instead, unstretched; on a bare
// tree (no art) it only carries the name. Nothing for a null sprite or icon.
inline void ShowIcon(zunda::UISprite* sprite, const char* icon)
{
    if (sprite == nullptr || icon == nullptr)
        return;
    sprite->mSpriteName = brask::String::New(icon);
    sprite->mType = zunda::UISprite::Type::Simple;
}

// Every icon the atlas holds, in cell order.
const std::vector<ButtonIcon>& ButtonIcons();
// The club's five buildings on the club screen, each a glyph of its own on a disc of the
// building's colour, drawn in a row of their own (AddClubPictures); every level and the popup show
// the same picture (IconAliases).
const std::vector<ButtonIcon>& ClubBuildingIcons();
// The club members' rank laurels, drawn either side of the first three ranks' numbers: gold for
// the first, silver for the second and (tinted bronze by the row) the third; in a row of their own
// under the buildings' (AddClubPictures).
const std::vector<ButtonIcon>& ClubRankLaurelIcons();

// A story chapter row's story marks (kIconChapterStory, kIconChapterStorySeen), drawn in a row of
// their own beside the rank laurels (AddChapterStoryPictures).
const std::vector<ButtonIcon>& ChapterStoryIcons();

// The names the game gives a picture the atlas holds under another name (each of the shop's
// crystal products shows the crystal badge): the name and the icon of ButtonIcons() it shows.
struct IconAlias
{
    const char* sprite;
    const char* icon;
};
const std::vector<IconAlias>& IconAliases();
// Whether the sprites `a` and `b` are one cell under two names (an icon and its alias, or two
// aliases of one icon): an atlas holds them at the same place on purpose.
bool SameIconCell(const std::string& a, const std::string& b);

// Where the icons' cells lie in an atlas `atlasWidth` pixels wide: the icon at `index` of
// ButtonIcons(), in rows from kButtonIconTop.
int ButtonIconX(size_t index, int atlasWidth);
int ButtonIconY(size_t index, int atlasWidth);

// The icon `sprite` on a new child "Icon" of `button`, `size` pixels square at `position`, drawn
// at `depth` in `colour`.
zunda::UISprite* AddButtonIcon(SceneObjects& scene, const PatchScreen& screen, GameObject* button, const char* sprite,
                               const Vector3f& position, float size, int depth,
                               KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1));
} // namespace content
