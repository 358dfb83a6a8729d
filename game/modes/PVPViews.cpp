/*
 * Draws on widgets the caller hands in and keeps no state of its own; the managers it needs are
 * fetched at call time. A missing widget or manager leaves the drawing undone. Lookups by path end
 * in null instead of failing, so the result of SpriteAt can go straight into Thumbnail or
 * CountryIcon. Scores come in as 64-bit numbers and are narrowed in one place before the league
 * lookups.
 */
#include "game/modes/PVPViews.h"

#include <algorithm>
#include <limits>

#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game::pvpviews
{
bool GlobalServer()
{
    OptionManager* options = OptionManager::get_Instance();
    return options != nullptr && options->get_IsGlobalServer();
}

void SetShown(KestoEngine::GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}

int32_t OwnSid()
{
    return PlayerState::Instance().assets.AssetInfo().UserHandle;
}

zunda::UISprite* SpriteAt(KestoEngine::Transform* parent, const std::string& path)
{
    return screens::On<zunda::UISprite>(screens::Child(parent, path));
}

zunda::UILabel* LabelAt(KestoEngine::Transform* parent, const std::string& path)
{
    return screens::On<zunda::UILabel>(screens::Child(parent, path));
}

void Thumbnail(zunda::UISprite* target, int32_t charId, int32_t upgValueCnt, bool bAttachRarityStars, uint8_t basicSkin,
               uint8_t specialSkin)
{
    DBManager* db = DBManager::get_Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(target) || !brask::IsAlive(db) || !brask::IsAlive(resources))
        return;
    // A character without a row leaves the sprite as it was, so a reused widget keeps its earlier
    // picture.
    if (Character* character = db->GetCharacter(charId))
        resources->SetCharThumbnailImgSpr(target, character, upgValueCnt, bAttachRarityStars, nullptr, basicSkin,
                                          specialSkin);
}

void CountryIcon(zunda::UISprite* icon, brask::String* country, bool allowed)
{
    if (!brask::IsAlive(icon))
        return;
    const bool shown = allowed && GlobalServer() && country != nullptr && country->Length() > 0;
    // Switched before the resource check, so an icon that must be hidden is hidden even without a
    // resource manager.
    brask::Ref<KestoEngine::GameObject>(icon->get_gameObject())->SetActive(shown);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!shown || !brask::IsAlive(resources))
        return;
    icon->set_spriteName(resources->GetCountryIconSprName(country));
    icon->MakePixelPerfect();
}

void SetAlpha(KestoEngine::Transform* t, float alpha)
{
    if (zunda::UIWidget* widget = screens::On<zunda::UIWidget>(t))
        widget->set_alpha(alpha);
}

namespace
{
int32_t Score(int64_t score)
{
    // Clamped because a plain cast could wrap: 3,000,000,000 becomes 2,147,483,647 here and not a
    // negative score in the wrong league.
    return static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

brask::String* LeagueBadge(int64_t score)
{
    return PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(Score(score)));
}

brask::String* LeagueName(int64_t score)
{
    return PVPManager::GetLeagueName(Score(score));
}
} // namespace game::pvpviews
