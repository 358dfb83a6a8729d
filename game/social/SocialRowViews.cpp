/*
 * Small drawing and conversion helpers shared by the social rows. The drawing ones check that
 * their target is alive first, so a row lacking a part can still be drawn with the rest. Dates
 * pass through two steps: ServerDateToLocal turns the server's text into a local moment, and
 * MinuteText turns that into the shown text.
 */
#include "game/social/SocialRowViews.h"

#include <cstdio>
#include <string>

#include "game/core/UpdatePatchManager.h" // ParseMaintenanceEndTime: the same exact date pattern
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/social/TypedText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISprite.h"

namespace game::rows
{
void ShadeRow(zunda::UISprite* bg, eBBSListType type)
{
    // The alpha is set for both types, so a background drawn shaded before becomes clear when its
    // row is drawn again as EVEN.
    if (brask::IsAlive(bg))
        bg->set_alpha(type == eBBSListType::ODD ? c_ShadedAlpha : 0.0f);
}

void DrawAceThumbnail(zunda::UISprite* target, int32_t charId, uint8_t basicSkin, uint8_t specialSkin)
{
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(target) || !brask::IsAlive(resources))
        return;
    // The card exists just to carry the character and skins to the thumbnail drawing; it isn't
    // added to any inventory here.
    InvenCard* card = InvenCard::New(0, charId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    card->set_CardOwner(eINVENCARD_OWN::NONE);
    card->set_EquipBasicSkinIdx(basicSkin);
    card->set_EquipSpecialSkinIdx(specialSkin);
    resources->SetCharThumbnailImgSpr(target, card, false, nullptr);
}

bool IsMine(int32_t accountSid)
{
    return accountSid == PlayerState::Instance().assets.AssetInfo().UserHandle;
}

System::DateTime ServerDateToLocal(brask::String* serverDate)
{
    // The server writes its own zone's time (UTC+9) without the zone.
    const std::string text = (serverDate != nullptr ? serverDate->ToUTF8() : std::string()) + " +09:00";
    return UpdatePatchManager::ParseMaintenanceEndTime(brask::String::New(text));
}

brask::String* MinuteText(System::DateTime local)
{
    // A four-digit year gives 16 characters and the terminator, well within the buffer. Seconds
    // are dropped, not rounded.
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", local.get_Year(), local.get_Month(), local.get_Day(),
                  local.get_Hour(), local.get_Minute());
    return brask::String::New(text);
}

void Show(KestoEngine::GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}

brask::String* TextWithArg(const char* key, brask::String* arg)
{
    // A null argument is formatted as an empty text, so "{0}" disappears instead of staying
    // visible.
    return brask::String::New(FormatText(TextOf(key), {arg != nullptr ? arg->ToUTF8() : std::string()}));
}
} // namespace game::rows
