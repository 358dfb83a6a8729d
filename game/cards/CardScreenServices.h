#pragma once
// What the card screens use of the areas above them: the resource manager's sprite names and
// thumbnails, the message-box manager's shared card detail popup, the game server client's
// requests and receivers, the full-size card and the lobby's line-up. Those areas link the card
// screens, so the card screens reach them through these slots, which the start-up fills
// (InstallCardScreenServices, game/cards/CardScreenHooks.h). An empty slot does nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Object;
class ZedaDurerurod;
} // namespace KestoEngine

namespace zunda
{
class UISprite;
}

namespace game
{
class CardInfoPopup;
class Character;
class InvenCard;
class NetMessage;
class TeamFormation;
enum class eChGender : int32_t;
enum class eChTeamID : int32_t;
enum class eChType : int32_t;
enum class eCnEffect : int32_t;

// A player card's game stats as a match computes them (the card's present position bonus, its
// specialized skills and its stones' skills counted), and its job skills.
struct CardGameStats
{
    int32_t attack = 0, steal = 0, pass = 0, actionSpeed = 0, defence = 0, maxHP = 0;
    float criticalChance = 0, counterChance = 0, mental = 0, rateDamage = 0;
    // Totals of the effects PlusCritical; counter resist (33 + 95); critical resist (34 + 96);
    // penetration (32 + 94).
    float plusCritical = 0, counterResist = 0, criticalResist = 0, penetration = 0;
    std::vector<int32_t> jobSkills;
};

struct CardScreenServices
{
    // "thumb_star_" + colour + size (ResourceManager.GetThumbnailStarSprName).
    brask::String* (*starSpriteName)(bool isBig, int32_t evolStep) = nullptr;
    // The card's thumbnail on the sprite with rarity stars attached and no separate star parent.
    void (*thumbnail)(zunda::UISprite* target, InvenCard* card) = nullptr;
    // The character's thumbnail on the sprite: no upgrade count, no rarity stars, no skins.
    void (*charThumbnail)(zunda::UISprite* target, Character* charInfo) = nullptr;
    // The character's thumbnail in its special skin `specialSkin` (1-based): no upgrade count, no
    // rarity stars.
    void (*skinThumbnail)(zunda::UISprite* target, Character* charInfo, uint8_t specialSkin) = nullptr;
    // The chain effect's icon sprite (ResourceManager.GetChainEffIconSprName).
    brask::String* (*chainEffIcon)(eCnEffect effect, bool completed, bool small) = nullptr;
    // The local camera shake (CCameraShakeLocal) is enabled and shakes with the strength.
    void (*startCameraShake)(KestoEngine::ZedaDurerurod* shake, float strength) = nullptr;
    // The evolution popup (EvolutionPopupBehaviour) opens for the card with the chosen materials;
    // when it opened, the detail's full-size card releases its high-resolution picture.
    bool (*openEvolutionPopup)(KestoEngine::ZedaDurerurod* popup, KestoEngine::ZedaDurerurod* fullSizeCard,
                               InvenCard* card, System::Collections::Generic::List<brask::Ref<InvenCard>>* matCards,
                               System::Collections::Generic::List<bool>* hasMatCard, bool bShortageGold) = nullptr;
    // The message-box manager's notice box opens with the title and text keys (no action).
    void (*openNotice)(const char* titleKey, const char* textKey) = nullptr;
    // The message-box manager's notice box opens the gold-shortage notice with the title and text
    // keys, its yes/no box as the next box (OpenShortageGoldNotice).
    void (*openShortageGoldNotice)(const char* titleKey, const char* textKey) = nullptr;
    // The character type's icon sprite (ResourceManager.GetChTypeIconSprName).
    brask::String* (*charTypeIcon)(eChType type) = nullptr;
    // The card detail popup the message-box manager holds, or null.
    CardInfoPopup* (*heldCardInfoPopup)() = nullptr;
    // Registers the receiver for the reply's command, then sends the request (NetworkManager).
    void (*sendRequest)(KestoEngine::Object* receiver, int32_t replyCommand, NetMessage* msg) = nullptr;
    void (*stopReceiving)(KestoEngine::Object* receiver, int32_t replyCommand) = nullptr;
    // Computes the card's game stats; false when nothing can compute them.
    bool (*computeGameStats)(InvenCard* card, int32_t stoneSlots, CardGameStats& out) = nullptr;
    // A scratch match card of the card carrying its specialized and stone passive skills (the
    // detail's skill carousel hands it to the skill entries); null without a character row.
    brask::Object* (*scratchCardWithSkills)(InvenCard* card) = nullptr;
    // The character forum opens for the character (MsgBoxManager.CharForumPopup).
    void (*openCharForum)(int32_t chId) = nullptr;
    // The card-management screen re-marks its active tab after a lock change (CardManageMain).
    void (*refreshCardManageFavorite)() = nullptr;
    // The full-size card shows the card, with its new-card mark.
    void (*showFullSizeCard)(KestoEngine::ZedaDurerurod* fullSizeCard, InvenCard* card, bool isNew) = nullptr;
    // The full-size card: whether its high-resolution picture is downloading; the download of it
    // (with `fresh`, of a new picture for the card it shows now), the button object disabled
    // meanwhile; its rarity effect layer shown or hidden.
    bool (*fullSizeCardDownloading)(KestoEngine::ZedaDurerurod* fullSizeCard) = nullptr;
    void (*fullSizeCardDownload)(KestoEngine::ZedaDurerurod* fullSizeCard, KestoEngine::GameObject* disabledBtn,
                                 bool fresh) = nullptr;
    void (*fullSizeCardRareLayer)(KestoEngine::ZedaDurerurod* fullSizeCard, bool shown) = nullptr;
    // The story page's rows: the gender's icon and text, the team's emblem and text
    // (ResourceManager).
    void (*genderProperty)(eChGender gender, brask::Ref<brask::String>& sprName,
                           brask::Ref<brask::String>& text) = nullptr;
    void (*teamProperty)(eChTeamID team, brask::Ref<brask::String>& sprName, brask::Ref<brask::String>& text) = nullptr;
    // The formation the lobby's team view shows, when the lobby and its team view exist.
    TeamFormation* (*lobbyFormation)() = nullptr;
    // The card detail's team-affection popup (TeamAffectionInfoPopup) is shown for the card.
    void (*openTeamAffection)(KestoEngine::ZedaDurerurod* popup, InvenCard* card) = nullptr;
    // The stone enchant popup (VSEnchantPopupUI), when open, is closed with its close action; true
    // when it was open.
    bool (*closeStoneEnchantPopup)() = nullptr;
    // The stone management screen (VornStoneScreen), when shown, is left; true when it was shown.
    bool (*closeStoneManage)() = nullptr;
    // Whether there is a stone management screen; it opens on its sell page with `sellF`, for the
    // card's stone slot when given, on its composition page with `compoF`.
    bool (*hasStoneManage)() = nullptr;
    void (*openStoneManage)(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF,
                            bool lastOpen) = nullptr;
    // The message-box manager's yes/no box with a ready description text (OpenByFullStrDesc).
    void (*openYesNoWithText)(System::Action* onYes, const char* titleKey, brask::String* text, const char* yesKey,
                              const char* noKey, bool callOnClose) = nullptr;
    // The skill icon on the sprite, from the skill icon atlas (ResourceManager.SetSkillIconSpr).
    void (*skillIcon)(zunda::UISprite* target, brask::String* iconName) = nullptr;
    // While a match runs, the match card's cool-down and the match's Vorn cost of its active
    // skill; false outside a match or when the object is no match card.
    bool (*matchSkillCost)(brask::Object* matchCard, int32_t& coolTime, float& vornCost) = nullptr;
    // The skin list box (MsgBoxSkinList) opens for the character, shown from the card detail.
    void (*openSkinList)(KestoEngine::ZedaDurerurod* box, int32_t charNumber, CardInfoPopup* popup) = nullptr;
    // The card the full-size card shows, or null.
    InvenCard* (*shownFullSizeCard)(KestoEngine::ZedaDurerurod* fullSizeCard) = nullptr;
    // The specialization popup (SpecializePopupBehaviour) opens for the card.
    void (*openSpecializePopup)(KestoEngine::ZedaDurerurod* popup, InvenCard* card) = nullptr;
    // The card stone popup (VornStonePopup) opens for the card's touched stone slot.
    void (*openStonePopup)(KestoEngine::ZedaDurerurod* popup, KestoEngine::ZedaDurerurod* slot,
                           InvenCard* card) = nullptr;
};

CardScreenServices& CardScreens();
} // namespace game
