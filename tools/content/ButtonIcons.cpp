#include "tools/content/ButtonIcons.h"

#include "tools/content/PatchScreen.h"

namespace content
{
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
    };
    return icons;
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
