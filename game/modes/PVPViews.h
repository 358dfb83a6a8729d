#pragma once
// What the PvP screens' components draw the same way: a card thumbnail by character, a country
// icon (global server only), a widget's alpha, a score's league badge and name, the player's
// user id, and a child sprite or label found by name.
#include <cstdint>
#include <string>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game::pvpviews
{
bool GlobalServer();
// Shows or hides the object; nothing without one.
void SetShown(KestoEngine::GameObject* obj, bool shown);
int32_t OwnSid();
zunda::UISprite* SpriteAt(KestoEngine::Transform* parent, const std::string& path);
zunda::UILabel* LabelAt(KestoEngine::Transform* parent, const std::string& path);
// The thumbnail of the character `charId` (nothing when it has no row).
void Thumbnail(zunda::UISprite* target, int32_t charId, int32_t upgValueCnt, bool bAttachRarityStars, uint8_t basicSkin,
               uint8_t specialSkin);
// The icon is shown only on the global server for a non-empty country, with the country's sprite
// at its own size; `allowed` false hides it too.
void CountryIcon(zunda::UISprite* icon, brask::String* country, bool allowed = true);
// The alpha of the widget (label or sprite) on the object; nothing without one.
void SetAlpha(KestoEngine::Transform* t, float alpha);
// The badge sprite and the name of the league tier of a score.
brask::String* LeagueBadge(int64_t score);
brask::String* LeagueName(int64_t score);
} // namespace game::pvpviews
