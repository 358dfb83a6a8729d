#pragma once
// ResourceManager: the one place where design data (character rows, held cards, the game's
// enumerations) become the names of what shows them: sprite and atlas names, built-in picture and
// font resources, text keys, and display colours. Names are composed from fixed words and the
// enumeration members as spelled (lower-case elements such as fire, upper-case positions such as
// FW). A plain singleton without per-player state: its four text-key tables are built once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/Chapter.h" // eCHAPTER (the free chapter has its own colour)
#include "game/core/Season.h"
#include "game/core/Singleton.h"
#include "game/player/TeamRank.h"           // eTEAMRANK
#include "game/tables/ChaptersRows.gen.h"   // eSTORYMODE
#include "game/tables/CharactersRows.gen.h" // eChElement, eChType, eChGender, eChTeamID, Character
#include "game/tables/ChainsRows.gen.h"     // eCnEffect
#include "game/tables/ClubsRows.gen.h"      // eCLUBBUILD
#include "game/tables/MatchesRows.gen.h"    // eWEATHER
#include "game/tables/SkillsRows.gen.h"     // eSKEFFECT
#include "scripting-api/math/Shapes.h"      // Color
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Texture2D;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UIFont;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
class Selena;
enum class eHELPCARD : int32_t;

// The mission kinds, as their colours tell them apart.
enum class eMission : int32_t
{
    MISSION = 0,
    CMISSION = 1,
    SMISSION = 2,
    SMISSION_SEASON = 3,
    MAX = 4,
};

class ResourceManager : public brask::Object
{
    BRASK_CLASS(ResourceManager, brask::Object)
public:
    static ResourceManager* get_Instance() { return Singleton<ResourceManager>::get_Instance(); }
    void Ctor();

    static constexpr float THUMBNAIL_IMG_WIDTH = 104.0f;
    static constexpr float THUMBNAIL_IMG_HEIGHT = 104.0f;
    static constexpr float DEFAULT_SCREEN_WIDTH = 1138.0f;
    static constexpr const char* c_Title2BackGround = "title2_bg0{0}";

    // ---- Texts of the current language (DBManager.GetText). A member without a table entry
    // (HER, nothing, NONE, PVP) raises KeyNotFoundException.
    brask::String* GetChTypeText(eChType type);
    brask::String* GetChElementText(eChElement element);
    brask::String* GetChPositionText(eChPosition position);
    brask::String* GetChGenderText(eChGender gender);
    // The text of "ui_ch_affiliation_{0}" with the team's number.
    brask::String* GetChTeamText(eChTeamID teamID);
    // The text of "lt_tip_{0:d4}" (tip 7 is the key lt_tip_0007).
    brask::String* GetLoadingTip(int32_t idx);
    // The text of "kakaotalk_message" with the player's nickname as {0}.
    brask::String* GetAppInviteMsg();
    // Text keys of the club buildings; "" for any other value.
    brask::String* GetClubBuildName(eCLUBBUILD eBuild);
    brask::String* GetClubBuildSkillName(eCLUBBUILD eBuild);

    // ---- Card pictures: the picture id (special skin, else basic skin's evolution character,
    // else the character itself) and "_CS" or "_CO". A special skin index beyond the character's
    // skin list comes from the server: it gives the character's own picture, with a log.
    brask::String* GetCardImageCSName(InvenCard* card);
    brask::String* GetCardImageCSName(Character* CharacterInfo, uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx);
    brask::String* GetCardImageCOName(InvenCard* card);
    brask::String* GetCardImageCOName(Character* CharacterInfo, uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx);
    // The built-in texture "Cards/{id}_CS"; null when missing.
    KestoEngine::Texture2D* LoadCharCardImg(int32_t id);

    // ---- Card frames and backs
    brask::String* GetCharCardFrameImgSprName(eChElement element, int32_t rarity, bool isManager);
    brask::String* GetCardFrameBackSpriteName(eChElement element, int32_t rarity, bool isManager, bool hasEffLayer);
    brask::String* GetGKElementIconName(eChElement element);
    KestoEngine::Texture2D* LoadCharCardFrameImg(eChElement element, bool isManager);
    KestoEngine::Texture2D* LoadCharCardBackImg(eChElement element, int32_t rarity, bool isManager);

    // ---- Thumbnails
    brask::String* GetCharThumbnailImgSprName(int32_t id);
    brask::String* GetThumbnailAtlasName(int32_t seasonNum);
    // "{thumbnail sprite},{star value},{evolution step}": the key of the match's atlas builder.
    brask::String* GetBattleCharThumbnailImgSprName(Character* charInfo, int32_t upgValueCnt);
    brask::String* GetThumbnailStarSprName(bool isBig, int32_t evolStep);
    brask::String* GetFullSizeCardStarSprName(int32_t evolStep);
    // The target shows the character's thumbnail from its season's atlas: the special skin's
    // picture and season when one is equipped (the character's own when the skin row is missing
    // or gives 0), else the basic skin's evolution character's, else the character's own. With
    // bAttachRarityStars the star parent (starParent, else the target's parent) carries a
    // RarityStarsHelper over the target with the card's rarity and evolution step. While the
    // season's thumbnails are dropped (inside a match) a card the battle atlas holds is drawn from
    // it, under its battle thumbnail name (the stars are part of that picture).
    void SetCharThumbnailImgSpr(zunda::UISprite* target, Character* charInfo, int32_t upgValueCnt,
                                bool bAttachRarityStars, KestoEngine::Transform* starParent, uint8_t equipBasicSkinIdx,
                                uint8_t equipSpecialSkinIdx);
    void SetCharThumbnailImgSpr(zunda::UISprite* target, InvenCard* card, bool bAttachRarityStars,
                                KestoEngine::Transform* starParent);
    // The target shows boss-point icon `id` ("Trans_Ev_Icon_{id}"; the player's own icon when
    // absent) from the "BossIcon" atlas.
    void SetBossPointIconSpr(zunda::UISprite* target, std::optional<int32_t> id = std::nullopt);
    // The target shows `iconName` from the "SkillIcon" atlas.
    void SetSkillIconSpr(zunda::UISprite* target, brask::String* iconName);

    // ---- Icons and labels (null or "" where a value has no name, as each says)
    brask::String* GetChTypeIconSprName(eChType type);
    brask::String* GetChGenderIconSprName(eChGender gender);
    brask::String* GetChElementPositionSmallSprName(eChElement element, eChPosition position);
    brask::String* GetChElementPositionSprName(eChElement element, eChPosition position, bool isManager);
    brask::String* GetChTeamEmblemSprName(eChTeamID teamID);
    brask::String* GetTeamMarkName(int32_t nTeamId);                   // "" for other numbers
    brask::String* GetRarityTxtSprName(int32_t rarity);                // null beyond 1..7
    brask::String* GetManagerBigIconSprName(eChPosition pos);          // null beyond SP, TR, CT
    brask::String* GetManagerIconSprName(eChPosition pos);             // null beyond SP, TR, CT
    brask::String* GetManagerElementIconSprName(eChPosition position); // "" beyond SP, TR, CT
    brask::String* GetElementIconSprName(eChElement element);
    brask::String* GetFriendElementIconSprName(eChElement element);
    brask::String* GetFriendElementFrameSprName(eChElement element);
    brask::String* GetManagerElementFrameSprName();
    brask::String* GetHelpCardTypeSprName(std::optional<eHELPCARD> HelpCard);
    brask::String* GetCashSprName(int32_t idx);
    brask::String* GetGoldSprName(int32_t idx);
    brask::String* GetBuffIconName(eSKEFFECT effectType);
    brask::String* GetBoxBackSprName(int32_t rarity);                         // null beyond 1..8
    brask::String* GetGachaStopBallSprName(int32_t rarity, int32_t& outStep); // null, 0 beyond 1..8
    brask::String* GetChainEffIconSprName(eCnEffect effType, bool bCompleted, bool bSmall);
    brask::String* GetCountryIconSprName(brask::String* countryCode);
    brask::String* GetBattleBackgroundName(brask::String* background);
    brask::String* GetClubBuildSpriteName(eCLUBBUILD eBuild, int32_t nLevel);
    brask::String* GetPopupClubBuildSpriteName(eCLUBBUILD eBuild, int32_t nLevel);
    brask::String* GetBackgroundName(eChTeamID eTeamID);

    // ---- Team rank
    eTEAMRANK GetTeamRank(int32_t nTotalCapacity);
    // The sprite becomes "RankMark_" and the lower-case rank name.
    void SetSprTeamCapacity(zunda::UISprite* SprTeamCapacity, int32_t nTotalCapacity);

    // ---- Fonts: "ElementFont/{element}NumFont" as a toolkit font; null when missing or another kind.
    zunda::UIFont* GetElementNumFont(eChElement element);

    // ---- Sprite geometry
    // The sprite's local scale becomes (width, height, 1) of its atlas entry's inner rectangle.
    void SetSpriteOriginScale(zunda::UISprite* SprImg);
    // Moves the card picture by its art's facing: x = +0.125 × x scale for rotation 1 (L), −0.125 ×
    // for 2 (R), else 0; y and z stay.
    void AdjustPositionFriendListCardImg(KestoEngine::Transform* imgTr, Character* charInfo, CharacterSkin* skinInfo);
    void AdjustPositionFriendListCardImg(KestoEngine::Transform* imgTr, InvenCard* card);

    // ---- Lobby heroine and time of day
    // True from 19:00 to 05:59 of the device's local clock.
    bool IsNight();
    void SetHeroinBodySelenaInfo();
    brask::String* GetHeroineBodySprName();
    bool IsBaseHeroinBodySelenaInfo();
    eSEASON GetSeason() { return CurrentSeason(); }

    // ---- Colours (opaque)
    KestoEngine::Color GetElementColor(eChElement element);
    KestoEngine::Color GetMatchTextColor(eChElement element);
    KestoEngine::Color GetMatchTextEffColor(eChElement element);
    KestoEngine::Color GetRewardColor(eMissionRewardType RewardType);
    KestoEngine::Color GetRewardOutLineColor(eMissionRewardType RewardType);
    KestoEngine::Color GetMissionBGColor(eMission type);
    KestoEngine::Color GetMissionOutLineColor(eMission type);
    KestoEngine::Color GetBuffTypeTextColor(bool bBuff);
    KestoEngine::Color GetBuffTypeOutLineColor(bool bBuff);
    KestoEngine::Color GetWeatherColor(eWEATHER eWeather);
    KestoEngine::Color GetStoryModeColor(eSTORYMODE eMode, eCHAPTER eChapter);

private:
    // The picture id of the card picture rule.
    int32_t GetPictureId(Character* info, uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx);

    // The text-key tables, shared and never changed.
    const std::map<eChType, std::string>* m_ChTypeTextDic = nullptr;
    const std::map<eChElement, std::string>* m_ChElementTextDic = nullptr;
    const std::map<eChPosition, std::string>* m_ChPositionTextDic = nullptr;
    const std::map<eChGender, std::string>* m_ChGenderTextDic = nullptr;
};
} // namespace game
