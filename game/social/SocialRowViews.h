#pragma once
// What the club member, club history, club board and forum rows draw alike: the row shading, the
// ace card's thumbnail of a display-only card, the player's own entries, and the server's dates
// ("yyyy-MM-dd HH:mm:ss" in UTC+9) as moments of the device's local time.
#include <cstdint>

#include "game/social/ClubMember.h" // eBBSListType
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // System::DateTime

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game::rows
{
// Background alpha of an ODD row (EVEN rows are clear).
constexpr float c_ShadedAlpha = 0.4f;

// ODD rows get the shaded background, EVEN rows none.
void ShadeRow(zunda::UISprite* bg, eBBSListType type);
// A display-only card of the character (handle 0, level 1, owner NONE, the two skins) drawn into
// the sprite without rarity stars; nothing when the character has no row.
void DrawAceThumbnail(zunda::UISprite* target, int32_t charId, uint8_t basicSkin, uint8_t specialSkin);
// The account handle is the player's own.
bool IsMine(int32_t accountSid);
// A server date as local time; a text that does not match gives 0001-01-01 00:00.
System::DateTime ServerDateToLocal(brask::String* serverDate);
// A local moment as "yyyy-MM-dd HH:mm".
brask::String* MinuteText(System::DateTime local);
// Shows or hides the object (nothing without one).
void Show(KestoEngine::GameObject* obj, bool shown);
// The key's text formatted with one argument in its "{0}".
brask::String* TextWithArg(const char* key, brask::String* arg);
} // namespace game::rows
