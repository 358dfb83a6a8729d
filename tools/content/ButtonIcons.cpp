#include "tools/content/ButtonIcons.h"

#include <cstdio>

#include "tools/content/PatchScreen.h"

namespace content
{
namespace
{
using KestoEngine::Color;
const Color kGoldDisc(0.86f, 0.66f, 0.12f, 1);
const Color kCrystalDisc(0.16f, 0.6f, 0.86f, 1);
const Color kStaminaDisc(0.85f, 0.25f, 0.35f, 1);
const Color kLeagueDisc(0.55f, 0.36f, 0.8f, 1);
// The club buildings by the names their pictures carry, and the levels a building has.
const char* const kClubBuildings[] = {"meetingroom", "stadium", "lodging", "shop", "restaurant"};
constexpr int kClubBuildingLevels = 6;
} // namespace

const std::vector<ButtonIcon>& ButtonIcons()
{
    // Font Awesome's codepoints (its 4.7 names beside them).
    static const std::vector<ButtonIcon> icons = {
        {kIconMail, 0xf0e0},           // envelope
        {kIconShop, 0xf07a},           // shopping-cart
        {kIconCollection, 0xf02d},     // book
        {kIconOption, 0xf013},         // cog
        {kIconSponsor, 0xf2b5},        // handshake-o
        {kIconCards, 0xf2c2},          // id-card
        {kIconClub, 0xf132},           // shield
        {kIconFriend, 0xf0c0},         // users
        {kIconGacha, 0xf06b},          // gift
        {kIconChat, 0xf086},           // comments
        {kIconSchedule, 0xf073},       // calendar
        {kIconMarket, 0xf0ec},         // exchange
        {kIconFormation, 0xf009},      // th-large
        {kIconEnchant, 0xf0e7},        // bolt
        {kIconEvolution, 0xf0aa},      // arrow-circle-up
        {kIconSell, 0xf0d6},           // money
        {kIconStone, 0xf1b2},          // cube
        {kIconBack, 0xf053},           // chevron-left
        {kIconHome, 0xf015},           // home
        {kIconProfile, 0xf007},        // user
        {kIconGold, 0xf155},           // usd
        {kIconCash, 0xf219},           // diamond
        {kIconStamina, 0xf004},        // heart
        {kIconGamePoints, 0xf091},     // trophy
        {kIconBattlePoints, 0xf06d},   // fire
        {kIconCheck, 0xf00c},          // check
        {kIconFilter, 0xf0b0},         // filter
        {kIconSort, 0xf0dc},           // sort
        {kIconPlus, 0xf067},           // plus
        {kIconSearch, 0xf002},         // search
        {kIconLock, 0xf023},           // lock
        {kIconCheckBox, 0xf096},       // square-o
        {kIconStar, 0xf005},           // star
        {kIconManagerSponsor, 0xf0b1}, // briefcase
        {kIconManagerTrainer, 0xf19d}, // graduation-cap
        {kIconManagerScouter, 0xf1e5}, // binoculars
        {kIconForward, 0xf054},        // chevron-right
        // The rewards' badges: a white glyph on a disc of the kind's colour.
        {kRewardIconGold, 0xf155, kGoldDisc},                               // usd
        {kRewardIconCrystal, 0xf219, kCrystalDisc},                         // diamond
        {kRewardIconStamina, 0xf004, kStaminaDisc},                         // heart
        {kRewardIconBattlePoints, 0xf06d, Color(0.9f, 0.42f, 0.12f, 1)},    // fire
        {kRewardIconGamePoints, 0xf091, kLeagueDisc},                       // trophy
        {kRewardIconFriendPoints, 0xf0c0, Color(0.86f, 0.36f, 0.6f, 1)},    // users
        {kRewardIconExp, 0xf148, Color(0.2f, 0.62f, 0.32f, 1)},             // level-up
        {kRewardIconTicket, 0xf145, Color(0.55f, 0.3f, 0.8f, 1)},           // ticket
        {kRewardIconCardBox, 0xf24d, Color(0.16f, 0.55f, 0.58f, 1)},        // clone
        {kRewardIconItemBox, 0xf187, Color(0.55f, 0.38f, 0.22f, 1)},        // archive
        {kRewardIconEventBox, 0xf06b, Color(0.85f, 0.2f, 0.3f, 1)},         // gift
        {kRewardIconBuff, 0xf0c3, Color(0.45f, 0.65f, 0.12f, 1)},           // flask
        {kRewardIconDimensionStone, 0xf1b2, Color(0.48f, 0.28f, 0.72f, 1)}, // cube
        {kRewardIconGlobe, 0xf0ac, Color(0.2f, 0.45f, 0.8f, 1)},            // globe
        {kRewardIconSkin, 0xf1fc, Color(0.8f, 0.45f, 0.2f, 1)},             // paint-brush
        {kTitleIconReward, 0xf06b, kGoldDisc},                              // gift
        {kTitleIconLeague, 0xf091, kGoldDisc},                              // trophy
        {kTitleIconMission, 0xf11e, Color(0.2f, 0.55f, 0.35f, 1)},          // flag-checkered
        // The pictures the game names itself: the card slots' purchase question, a card's type and
        // gender on its detail, the emblem of a card of no club, the detail's favourite heart.
        {"subMenu_shop_04", 0xf009, Color(0.3f, 0.4f, 0.6f, 1)}, // th-large
        {"CV_type01", 0xf0e7, Color(0.8f, 0.25f, 0.2f, 1)},      // bolt: physical
        {"CV_type02", 0xf24e, Color(0.25f, 0.6f, 0.35f, 1)},     // balance-scale: balanced
        {"CV_type03", 0xf0eb, Color(0.25f, 0.45f, 0.8f, 1)},     // lightbulb-o: intelligent
        {"CV_type04", 0xf0e4, Color(0.9f, 0.6f, 0.1f, 1)},       // tachometer: speed
        {"CV_type05", 0xf005, Color(0.6f, 0.3f, 0.75f, 1)},      // star: ability
        {"CV_type06", 0xf05b, Color(0.85f, 0.3f, 0.45f, 1)},     // crosshairs: attack
        {"CV_type07", 0xf132, Color(0.2f, 0.55f, 0.6f, 1)},      // shield: support
        {"CV_type08", 0xf0a3, Color(0.85f, 0.7f, 0.15f, 1)},     // certificate: hero
        {"CV_gender01", 0xf222, Color(0.25f, 0.45f, 0.8f, 1)},   // mars
        {"CV_gender02", 0xf221, Color(0.85f, 0.35f, 0.55f, 1)},  // venus
        {"emblem_0", 0xf132, Color(0.45f, 0.48f, 0.55f, 1)},     // shield
        // The match weathers' icons ("weatherCon_" and the weather's number), each on a disc of the
        // weather's colour; fair weather's (0, a match without weather) is a drawn sun
        // (AddSunPicture, PatchScreen.cpp).
        {"weatherCon_1", 0xf2c7, Color(1.0f, 0.45f, 0.15f, 1)}, // thermometer-full: heat
        {"weatherCon_2", 0xf0e9, Color(0.25f, 0.55f, 1.0f, 1)}, // umbrella: rain
        {"weatherCon_3", 0xf063, Color(0.55f, 0.3f, 0.85f, 1)}, // arrow-down: gravity
        {"weatherCon_4", 0xf0c2, Color(0.35f, 0.7f, 0.45f, 1)}, // cloud: gale
        {"weatherCon_5", 0xf186, Color(0.35f, 0.4f, 0.3f, 1)},  // moon-o: grave
        // A card's effect marks in the match: raised or lowered by a skill.
        {"skillcon_buff", 0xf062, Color(0.2f, 0.62f, 0.32f, 1)},   // arrow-up
        {"skillcon_debuff", 0xf063, Color(0.8f, 0.22f, 0.22f, 1)}, // arrow-down
        // The goalkeeper's mark on a match card, on a disc of the card's element colour.
        {"cardFrame_goalKeeper_red", 0xf256, Color(0.9f, 0.25f, 0.2f, 1)},    // hand-paper-o
        {"cardFrame_goalKeeper_blue", 0xf256, Color(0.2f, 0.55f, 0.95f, 1)},  // hand-paper-o
        {"cardFrame_goalKeeper_green", 0xf256, Color(0.3f, 0.7f, 0.3f, 1)},   // hand-paper-o
        {"cardFrame_goalKeeper_yellow", 0xf256, Color(0.85f, 0.7f, 0.1f, 1)}, // hand-paper-o
        {"cardFrame_goalKeeper_violet", 0xf256, Color(0.6f, 0.3f, 0.85f, 1)}, // hand-paper-o
        // The lobby's package bubble's monthly packages, Superb (10) and Legend (11), whose boxes'
        // titles are the same pictures.
        {"package_mainNavi03", 0xf0a3, kGoldDisc},                   // certificate
        {"package_mainNavi04", 0xf091, Color(0.6f, 0.3f, 0.85f, 1)}, // trophy
        // A card's or a stone's favourite mark, off and on.
        {"icon_like_off", 0xf08a, Color(0.45f, 0.48f, 0.55f, 1)}, // heart-o
        {"icon_like_on", 0xf004, Color(0.9f, 0.3f, 0.45f, 1)},    // heart
        // The card detail's voice button: the speaker, and the speaker silenced when the card has
        // no voice or the sound is off.
        {"card_btn_speaker", 0xf028},     // volume-up
        {"card_btn_speaker_dis", 0xf026}, // volume-off
        {kIconRefresh, 0xf021},           // refresh
    };
    return icons;
}

const std::vector<ButtonIcon>& ClubBuildingIcons()
{
    static const std::vector<ButtonIcon> icons = {
        {"Club_art_meetingroom00", 0xf0e6, Color(0.55f, 0.4f, 0.3f, 1)}, // comments-o
        {"Club_art_stadium00", 0xf1e3, Color(0.25f, 0.6f, 0.3f, 1)},     // futbol-o
        {"Club_art_lodging00", 0xf236, Color(0.35f, 0.45f, 0.7f, 1)},    // bed
        {"Club_art_shop00", 0xf290, Color(0.75f, 0.55f, 0.2f, 1)},       // shopping-bag
        {"Club_art_restaurant00", 0xf0f5, Color(0.7f, 0.3f, 0.35f, 1)},  // cutlery
    };
    return icons;
}

const std::vector<ButtonIcon>& ClubRankLaurelIcons()
{
    static const std::vector<ButtonIcon> icons = {
        {"deco_laurel", 0xf18c, kGoldDisc},                            // pagelines
        {"deco_laurel_silver", 0xf18c, Color(0.72f, 0.74f, 0.78f, 1)}, // pagelines
    };
    return icons;
}

const std::vector<ButtonIcon>& ChapterStoryIcons()
{
    static const std::vector<ButtonIcon> icons = {
        {kIconChapterStory, 0xf02d, Color(0.2f, 0.55f, 0.9f, 1)},       // book
        {kIconChapterStorySeen, 0xf02d, Color(0.45f, 0.48f, 0.55f, 1)}, // book
    };
    return icons;
}

const std::vector<IconAlias>& IconAliases()
{
    // The shop's gold and crystal products by their table ids; the purchase questions' stamina
    // and league points; the monthly package boxes' titles; a club building's every level on the
    // club screen and in its popup ("Club_art_stadium01", "Club_pop_art_stadium00"...).
    static const std::vector<std::pair<std::string, std::string>> buildings = [] {
        std::vector<std::pair<std::string, std::string>> names;
        for (const char* building : kClubBuildings)
        {
            const std::string icon = std::string("Club_art_") + building + "00";
            for (const char* prefix : {"Club_art_", "Club_pop_art_"})
                for (int level = 0; level < kClubBuildingLevels; ++level)
                {
                    char name[48];
                    std::snprintf(name, sizeof name, "%s%s%02d", prefix, building, level);
                    if (name != icon)
                        names.emplace_back(name, icon);
                }
        }
        return names;
    }();
    static const std::vector<IconAlias> aliases = [] {
        std::vector<IconAlias> all = {
            {"shop_gold01", kRewardIconGold},
            {"shop_crystal01", kRewardIconCrystal},
            {"shop_crystal02", kRewardIconCrystal},
            {"shop_crystal03", kRewardIconCrystal},
            {"shop_crystal10", kRewardIconCrystal},
            {"shop_crystal11", kRewardIconCrystal},
            {"shop_crystal12", kRewardIconCrystal},
            {"shop_crystal13", kRewardIconCrystal},
            {"shop_crystal14", kRewardIconCrystal},
            {"subMenu_shop_02", kRewardIconStamina},
            {"subMenu_shop_03", kRewardIconBattlePoints},
            {"package03_title", "package_mainNavi03"},
            {"package04_title", "package_mainNavi04"},
        };
        for (const auto& [name, icon] : buildings)
            all.push_back({name.c_str(), icon.c_str()});
        return all;
    }();
    return aliases;
}

bool SameIconCell(const std::string& a, const std::string& b)
{
    const auto iconOf = [](const std::string& name) {
        for (const IconAlias& alias : IconAliases())
            if (name == alias.sprite)
                return std::string(alias.icon);
        return name;
    };
    return a != b && iconOf(a) == iconOf(b);
}

int ButtonIconX(size_t index, int atlasWidth)
{
    const size_t perRow = static_cast<size_t>(atlasWidth / kButtonIconCell);
    return static_cast<int>(index % perRow) * kButtonIconCell;
}

int ButtonIconY(size_t index, int atlasWidth)
{
    const size_t perRow = static_cast<size_t>(atlasWidth / kButtonIconCell);
    return kButtonIconTop + static_cast<int>(index / perRow) * kButtonIconCell;
}

zunda::UISprite* AddButtonIcon(SceneObjects& scene, const PatchScreen& screen, GameObject* button, const char* sprite,
                               const Vector3f& position, float size, int depth, KestoEngine::Color colour)
{
    return AddSprite(scene, screen, scene.Object("Icon", true, button), sprite, position, Vector3f(size, size, 1),
                     depth, colour);
}
} // namespace content
