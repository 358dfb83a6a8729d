/*
 * Turns rows, cards and enumeration values into sprite, atlas, resource and text names, and
 * applies some of them directly to sprites and transforms. Names are joined from fixed words and
 * the output of Member, then passed through Str, so a changed word or enumerator spelling breaks
 * the match with the asset of that name. Equipped skins are resolved in two places with different
 * fallbacks: GetPictureId for card pictures and SetCharThumbnailImgSpr for thumbnails. The heroine
 * methods share one value stored in PlayerState, which SetHeroinBodySelenaInfo fills for the
 * others to read.
 */
#include "game/resources/ResourceManager.h"
#include "game/resources/SpriteNames.h"

#include "game/core/UIValues.h"

#include <string_view>

#include "game/cards/RarityStarsHelper.h"
#include "game/core/NeighbourServices.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/match/Card.h" // eHELPCARD
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/CharacterTables.h" // ElementIconSprName
#include "game/tables/TableHolders.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/Component.h"    // TypeOf
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIFont.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The names of images and bundles are asked for again each turn: each is made once and kept.
brask::String* Str(std::string_view text)
{
    return uivalues::KeptName(text);
}
// Gives the enumerator's own spelling, or its number in digits when EnumName knows no name for the
// value. An unknown element 99 therefore gives a name such as "cap4_99" instead of a failure.
template <class E> std::string Member(E value)
{
    const char* name = EnumName(value);
    return name ? name : std::to_string(static_cast<int32_t>(value));
}
// The text of a table entry; a member without one is a missing key.
template <class E> brask::String* TextOf(const std::map<E, std::string>& table, E key)
{
    const auto found = table.find(key);
    if (found == table.end())
        brask::Throw<System::Collections::Generic::KeyNotFoundException>(
            "The given key was not present in the dictionary.");
    return services::GetText(Str(found->second));
}
KestoEngine::Texture2D* LoadTexture(const std::string& path)
{
    // The cast checks nothing at run time, so the type handed to Load is what the result's kind
    // rests on. Keep the two in step.
    return static_cast<KestoEngine::Texture2D*>(
        KestoEngine::Resources::Load(Str(path), KestoEngine::TypeOf<KestoEngine::Texture2D>()));
}
// The skin slots of a character row.
constexpr uint8_t c_SkinSlots = 3;
// The skin row of a special skin slot, or null. A slot beyond the character's skin list comes
// from the server's data: it is logged and counts as no skin.
CharacterSkin* SpecialSkinOf(Character* info, uint8_t equipSpecialSkinIdx)
{
    // Callers come here only with a slot other than 0. Slots 1 to 3 pick the matching skin id,
    // while slot 4 is logged and gives null. A 0 would slip past this test and be read as slot 3
    // by the last branch below.
    if (equipSpecialSkinIdx > c_SkinSlots)
    {
        KestoEngine::Debug::Log(
            Str(FormatValues("Skin slot {0} is beyond the skins of character {1}: its own picture shows",
                             int64_t{equipSpecialSkinIdx}, int64_t{info->get_Ch_ID()})));
        return nullptr;
    }
    const int32_t skinId = equipSpecialSkinIdx == 1   ? info->get_Ch_Skin1()
                           : equipSpecialSkinIdx == 2 ? info->get_Ch_Skin2()
                                                      : info->get_Ch_Skin3();
    return TableHolders::GetCharacterSkin(skinId);
}
} // namespace

namespace
{
const std::map<eChType, std::string>& ChTypeTexts()
{
    // Built on the first call and never deleted, so the pointers that Ctor stores stay valid until
    // the process ends, whatever the order of shutdown. The other three tables work the same way.
    static const auto* table = new std::map<eChType, std::string>{
        {eChType::PHY, "ui_ch_type_phy"}, {eChType::BAL, "ui_ch_type_bal"}, {eChType::INT, "ui_ch_type_int"},
        {eChType::SPD, "ui_ch_type_spd"}, {eChType::ABI, "ui_ch_type_abi"}, {eChType::ATK, "ui_ch_type_atk"},
        {eChType::SUP, "ui_ch_type_sup"}};
    return *table;
}
const std::map<eChElement, std::string>& ChElementTexts()
{
    static const auto* table = new std::map<eChElement, std::string>{{eChElement::fire, "ui_ch_reg_red"},
                                                                     {eChElement::electric, "ui_ch_reg_lightning"},
                                                                     {eChElement::wind, "ui_ch_reg_green"},
                                                                     {eChElement::light, "ui_ch_reg_shine"},
                                                                     {eChElement::darkness, "ui_ch_reg_darkness"}};
    return *table;
}
const std::map<eChPosition, std::string>& ChPositionTexts()
{
    static const auto* table = new std::map<eChPosition, std::string>{
        {eChPosition::FW, "ui_ch_pos_fw"}, {eChPosition::MF, "ui_ch_pos_mf"}, {eChPosition::DF, "ui_ch_pos_df"},
        {eChPosition::GK, "ui_ch_pos_gk"}, {eChPosition::SP, "ui_ch_pos_sp"}, {eChPosition::TR, "ui_ch_pos_tr"},
        {eChPosition::CT, "ui_ch_pos_ct"}};
    return *table;
}
const std::map<eChGender, std::string>& ChGenderTexts()
{
    static const auto* table =
        new std::map<eChGender, std::string>{{eChGender::man, "ui_ch_man"}, {eChGender::woman, "ui_ch_female"}};
    return *table;
}
} // namespace

// Has to run before any of the four text getters backed by a table, since they dereference these
// pointers without a check.
void ResourceManager::Ctor()
{
    m_ChTypeTextDic = &ChTypeTexts();
    m_ChElementTextDic = &ChElementTexts();
    m_ChPositionTextDic = &ChPositionTexts();
    m_ChGenderTextDic = &ChGenderTexts();
}

// ---- Texts

brask::String* ResourceManager::GetChTypeText(eChType type)
{
    return TextOf(*m_ChTypeTextDic, type);
}
brask::String* ResourceManager::GetChElementText(eChElement element)
{
    return TextOf(*m_ChElementTextDic, element);
}
brask::String* ResourceManager::GetChPositionText(eChPosition position)
{
    return TextOf(*m_ChPositionTextDic, position);
}
brask::String* ResourceManager::GetChGenderText(eChGender gender)
{
    return TextOf(*m_ChGenderTextDic, gender);
}
brask::String* ResourceManager::GetChTeamText(eChTeamID teamID)
{
    return services::GetText(Str(FormatValues("ui_ch_affiliation_{0}", int64_t{static_cast<int32_t>(teamID)})));
}
brask::String* ResourceManager::GetLoadingTip(int32_t idx)
{
    return services::GetText(Str(FormatValues("lt_tip_{0:d4}", int64_t{idx})));
}
brask::String* ResourceManager::GetAppInviteMsg()
{
    // The message pattern is itself a translated text, so the place of {0} may differ by language.
    // It is copied to a std::string first because FormatValues works on that.
    const std::string format = services::GetText(Str("kakaotalk_message"))->ToUTF8();
    return Str(FormatValues(format, PlayerAssetManager::get_Instance().get_NickName()));
}
brask::String* ResourceManager::GetClubBuildName(eCLUBBUILD eBuild)
{
    switch (eBuild)
    {
        case eCLUBBUILD::MEETINGROOM: return Str("ui_club_build_conference_title");
        case eCLUBBUILD::STADIUM: return Str("ui_club_build_exercise_title");
        case eCLUBBUILD::LODGING: return Str("ui_club_build_lodging_title");
        case eCLUBBUILD::SHOP: return Str("ui_club_build_shop_title");
        case eCLUBBUILD::RESTAURANT: return Str("ui_club_build_restaurant_title");
        default: return Str("");
    }
}
brask::String* ResourceManager::GetClubBuildSkillName(eCLUBBUILD eBuild)
{
    switch (eBuild)
    {
        case eCLUBBUILD::MEETINGROOM: return Str("ui_club_build_conference_function");
        case eCLUBBUILD::STADIUM: return Str("ui_club_build_exercise_function");
        case eCLUBBUILD::LODGING: return Str("ui_club_build_lodging_function");
        case eCLUBBUILD::SHOP: return Str("ui_club_build_shop_function");
        case eCLUBBUILD::RESTAURANT: return Str("ui_club_build_restaurant_function");
        default: return Str("");
    }
}

// ---- Card pictures

int32_t ResourceManager::GetPictureId(Character* info, uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx)
{
    if (info == nullptr)
        brask::Throw<System::NullReferenceException>("Object reference not set to an instance of an object");
    // The special skin wins over the basic one. For special slot 2 with a row, that row's picture
    // is returned even when a basic skin is equipped too.
    if (equipSpecialSkinIdx != 0)
    {
        // Tells apart the two reasons for a null skin. Slot 4 is out of range and ends with the
        // character's own picture, ignoring any basic skin; slot 2 without a row goes on to the
        // basic skin below.
        const bool beyond = equipSpecialSkinIdx > c_SkinSlots;
        if (CharacterSkin* skin = SpecialSkinOf(info, equipSpecialSkinIdx))
            return skin->get_image_id();
        if (beyond)
            return info->get_Ch_Image_ID();
    }
    // Basic skin indices count from 1, with 0 for none, while GetEvolChar counts from 0: index 1
    // asks for GetEvolChar(0). If that gives null, the character's own picture is used.
    if (equipBasicSkinIdx != 0)
        if (Character* evolved = info->GetEvolChar(equipBasicSkinIdx - 1))
            return evolved->get_Ch_Image_ID();
    return info->get_Ch_Image_ID();
}
brask::String* ResourceManager::GetCardImageCSName(Character* CharacterInfo, uint8_t equipBasicSkinIdx,
                                                   uint8_t equipSpecialSkinIdx)
{
    return Str(std::to_string(GetPictureId(CharacterInfo, equipBasicSkinIdx, equipSpecialSkinIdx)) + "_CS");
}
brask::String* ResourceManager::GetCardImageCSName(InvenCard* card)
{
    return GetCardImageCSName(card->get_CharInfo(), card->get_EquipBasicSkinIdx(), card->get_EquipSpecialSkinIdx());
}
brask::String* ResourceManager::GetCardImageCOName(Character* CharacterInfo, uint8_t equipBasicSkinIdx,
                                                   uint8_t equipSpecialSkinIdx)
{
    return Str(std::to_string(GetPictureId(CharacterInfo, equipBasicSkinIdx, equipSpecialSkinIdx)) + "_CO");
}
brask::String* ResourceManager::GetCardImageCOName(InvenCard* card)
{
    return GetCardImageCOName(card->get_CharInfo(), card->get_EquipBasicSkinIdx(), card->get_EquipSpecialSkinIdx());
}
KestoEngine::Texture2D* ResourceManager::LoadCharCardImg(int32_t id)
{
    return LoadTexture(FormatValues("Cards/{0}_CS", int64_t{id}));
}

// ---- Card frames and backs

brask::String* spritenames::CharCardFrameImg(eChElement element, int32_t rarity, bool isManager)
{
    if (isManager)
        return Str(std::string("cap4_manager") + (rarity >= 5 ? "_gold" : "_silver"));
    return Str("cap4_" + Member(element));
}
// The manager endings are capitalised here, "_Gold" and "_Silver", unlike those of the frame
// names. For players, the ending "2" needs both rarity 5 or more and no effect layer: fire at
// rarity 5 gives "back_fire2", or "back_fire1" with the layer.
brask::String* spritenames::CardFrameBack(eChElement element, int32_t rarity, bool isManager, bool hasEffLayer)
{
    if (isManager)
        return Str(std::string("back_manager") + (rarity >= 5 ? "_Gold" : "_Silver"));
    return Str("back_" + Member(element) + (rarity <= 4 || hasEffLayer ? "1" : "2"));
}
// Forwards to spritenames, as several methods below do, so code that calls the free functions and
// code that holds the manager get the same name.
brask::String* ResourceManager::GetCharCardFrameImgSprName(eChElement element, int32_t rarity, bool isManager)
{
    return spritenames::CharCardFrameImg(element, rarity, isManager);
}
brask::String* ResourceManager::GetCardFrameBackSpriteName(eChElement element, int32_t rarity, bool isManager,
                                                           bool hasEffLayer)
{
    return spritenames::CardFrameBack(element, rarity, isManager, hasEffLayer);
}
// The colour words do not follow from the element names (electric is blue, darkness is violet), so
// each is written out instead of being built with Member.
brask::String* ResourceManager::GetGKElementIconName(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return Str("cardFrame_goalKeeper_red");
        case eChElement::electric: return Str("cardFrame_goalKeeper_blue");
        case eChElement::wind: return Str("cardFrame_goalKeeper_green");
        case eChElement::light: return Str("cardFrame_goalKeeper_yellow");
        case eChElement::darkness: return Str("cardFrame_goalKeeper_violet");
        default: return Str("");
    }
}
// The loaded textures use the prefix "cap3_", not the "cap4_" of the sprite names, and all
// managers share one frame whatever their rarity.
KestoEngine::Texture2D* ResourceManager::LoadCharCardFrameImg(eChElement element, bool isManager)
{
    return LoadTexture("Cards/Frame/cap3_" + (isManager ? std::string("manager") : Member(element)));
}
// Numbering differs from CardFrameBack: below rarity 5 there is no digit at all. Fire at rarity 4
// loads "Cards/Frame/back_fire", and a manager at rarity 5 loads "Cards/Frame/back_manager2".
KestoEngine::Texture2D* ResourceManager::LoadCharCardBackImg(eChElement element, int32_t rarity, bool isManager)
{
    return LoadTexture("Cards/Frame/" + (isManager ? std::string("back_manager") : "back_" + Member(element)) +
                       (rarity >= 5 ? "2" : ""));
}

// ---- Thumbnails

brask::String* ResourceManager::GetCharThumbnailImgSprName(int32_t id)
{
    return Str(std::to_string(id) + "_CI");
}
brask::String* ResourceManager::GetThumbnailAtlasName(int32_t seasonNum)
{
    return Str("ThumbnailSeason" + std::to_string(seasonNum));
}
brask::String* ResourceManager::GetBattleCharThumbnailImgSprName(Character* charInfo, int32_t upgValueCnt)
{
    // A special card that is not a recall reward shows only its base value; upgrades are not
    // added. The same test decides the stars in SetCharThumbnailImgSpr, so the two must change
    // together.
    const bool plainSpecial =
        charInfo->get_Ch_Sorttype_Enum() == eChSortType::SPECIAL_CARD && !charInfo->get_IsRecallReward();
    const int32_t stars = plainSpecial ? charInfo->get_Ch_Value() : upgValueCnt + charInfo->get_Ch_Value();
    // With picture 1001, base value 4, 2 upgrades and evolution step 1, an ordinary card gives
    // "1001_CI,6,1", while a plain special card gives "1001_CI,4,1". The picture id is the
    // character's own; equipped skins play no part in this key.
    return Str(GetCharThumbnailImgSprName(charInfo->get_Ch_Image_ID())->ToUTF8() + "," + std::to_string(stars) + "," +
               std::to_string(charInfo->GetCurEvolStep(false)));
}
namespace
{
// Whether the sprite draws from the atlas of that name already.
bool HasAtlasNamed(zunda::UISprite* target, brask::String* name)
{
    // A sprite without an atlas counts as not matching, so the callers go on to assign one.
    zunda::UIAtlas* atlas = target->get_atlas();
    return atlas != nullptr && atlas->get_name()->Equals(name);
}
} // namespace

// Works in three stages: choose season and picture from the equipped skin, choose the atlas to
// draw from, then set up the stars if asked. A null character leaves the target untouched,
// including whatever it showed before.
void ResourceManager::SetCharThumbnailImgSpr(zunda::UISprite* target, Character* charInfo, int32_t upgValueCnt,
                                             bool bAttachRarityStars, KestoEngine::Transform* starParent,
                                             uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx)
{
    if (charInfo == nullptr)
        return;
    // Season and picture are kept as a pair, because the picture is looked up in the atlas of its
    // own season. They are replaced together or not at all.
    int32_t season = charInfo->get_Ch_Season();
    int32_t picture = charInfo->get_Ch_Image_ID();
    // Unlike GetPictureId, an equipped special skin that proves unusable does not fall back to the
    // basic skin: the basic branch is an else, so the character's own season and picture stay.
    if (equipSpecialSkinIdx != 0)
    {
        CharacterSkin* skin = SpecialSkinOf(charInfo, equipSpecialSkinIdx);
        if (skin != nullptr && skin->get_Ch_Season() != 0 && skin->get_image_id() != 0)
        {
            season = skin->get_Ch_Season();
            picture = skin->get_image_id();
        }
    }
    else if (equipBasicSkinIdx != 0)
    {
        Character* evolved = charInfo->GetEvolChar(equipBasicSkinIdx - 1);
        // A row with a 0 in either field is ignored whole; taking only the other value would pair
        // a picture with the wrong season's atlas.
        if (evolved != nullptr && evolved->get_Ch_Season() != 0 && evolved->get_Ch_Image_ID() != 0)
        {
            season = evolved->get_Ch_Season();
            picture = evolved->get_Ch_Image_ID();
        }
    }
    ThumbnailAtlasManager* atlases = ThumbnailAtlasManager::get_Instance();
    if (atlases->GetThumbnailAtlas(season) == nullptr)
        // Inside a match the season thumbnails are dropped: the battle atlas holds the picture of
        // each card of both teams and the rewards, its rarity stars drawn in.
        if (zunda::UIAtlas* battle = atlases->GetBattleAtlas(); battle != nullptr)
        {
            brask::Ref<brask::String> battleName = GetBattleCharThumbnailImgSprName(charInfo, upgValueCnt);
            // The battle atlas is used only when it has an entry for this exact picture, star
            // count and evolution step. Otherwise control falls through to the season atlas below,
            // as it does when there is no battle atlas.
            if (battle->GetSprite(battleName.Get()) != nullptr)
            {
                target->set_atlas(battle);
                target->set_spriteName(battleName.Get());
                // Returns before the star code on purpose: a RarityStarsHelper here would draw a
                // second set over the stars already in the picture.
                return;
            }
        }
    brask::Ref<brask::String> atlasName = GetThumbnailAtlasName(season);
    // The atlas is assigned only when its name differs, so a target that is set again to a card of
    // the same season changes only its sprite name.
    if (!HasAtlasNamed(target, atlasName.Get()))
        target->set_atlas(atlases->GetThumbnailAtlas(season));
    target->set_spriteName(GetCharThumbnailImgSprName(picture));
    // Without the flag the method just stops. A RarityStarsHelper left by an earlier call is
    // neither removed nor updated.
    if (!bAttachRarityStars)
        return;
    // The helper sits on the parent and not on the target. A target at the top of the hierarchy
    // with no starParent given therefore gets its picture but no stars.
    KestoEngine::Transform* parent = starParent != nullptr ? starParent : target->get_transform()->get_parent();
    if (parent == nullptr)
        return;
    RarityStarsHelper* stars = parent->GetComponent<RarityStarsHelper>();
    // An existing helper is reused, so setting the same cell repeatedly does not pile up
    // components.
    if (stars == nullptr)
        stars = parent->get_gameObject()->AddComponent<RarityStarsHelper>();
    stars->set_BackGroundObj(target->get_gameObject());
    // With base value 5 and 2 upgrades, a plain special card is given 5 stars at evolution step 0,
    // and any other card 7 stars at its current step.
    if (charInfo->get_Ch_Sorttype_Enum() == eChSortType::SPECIAL_CARD && !charInfo->get_IsRecallReward())
        stars->SetValue(charInfo->get_Ch_Value(), 0);
    else
        stars->SetValue(upgValueCnt + charInfo->get_Ch_Value(), charInfo->GetCurEvolStep(false));
}
void ResourceManager::SetCharThumbnailImgSpr(zunda::UISprite* target, InvenCard* card, bool bAttachRarityStars,
                                             KestoEngine::Transform* starParent)
{
    SetCharThumbnailImgSpr(target, card->get_CharInfo(), card->get_UpgradedValueCnt(), bAttachRarityStars, starParent,
                           card->get_EquipBasicSkinIdx(), card->get_EquipSpecialSkinIdx());
}
void ResourceManager::SetBossPointIconSpr(zunda::UISprite* target, std::optional<int32_t> id)
{
    // Only an absent id means the player's own icon; an id of 0 is passed on as it is. The
    // argument of value_or is evaluated in either case, so PlayerAssetManager is asked even when
    // an id is given.
    uivalues::SetBossPointIconSprite(target, id.value_or(PlayerAssetManager::get_Instance().get_BossPointIcon()));
}
void ResourceManager::SetSkillIconSpr(zunda::UISprite* target, brask::String* iconName)
{
    brask::Ref<brask::String> atlasName = Str(ThumbnailAtlasManager::c_SkillIconName);
    // The icon atlas is requested only when the target does not draw from it yet; the sprite name
    // is set every time.
    if (!HasAtlasNamed(target, atlasName.Get()))
        target->set_atlas(ThumbnailAtlasManager::get_Instance()->GetSkillIconAtlas());
    target->set_spriteName(iconName);
}
// Steps 0, 1 and 2 give gold, red and rainbow: step 1, big, is "thumb_star_red_L". Another step
// leaves the colour word empty, so step 3, small, gives "thumb_star__s". Note the upper-case L
// against the lower-case s.
brask::String* ResourceManager::GetThumbnailStarSprName(bool isBig, int32_t evolStep)
{
    const char* colour = evolStep == 0 ? "gold" : evolStep == 1 ? "red" : evolStep == 2 ? "rainbow" : "";
    return Str(std::string("thumb_star_") + colour + (isBig ? "_L" : "_s"));
}
// Here the gold star has no colour word: step 0, like any step other than 1 and 2, gives plain
// "star".
brask::String* ResourceManager::GetFullSizeCardStarSprName(int32_t evolStep)
{
    return Str(std::string("star") + (evolStep == 1 ? "_red" : evolStep == 2 ? "_rainbow" : ""));
}

// ---- Icons and labels

brask::String* ResourceManager::GetChTypeIconSprName(eChType type)
{
    // The 0 is a fixed part of the name and not padding: value 3 gives "CV_type03", while a value
    // of 10 would give "CV_type010". The gender icons follow the same pattern.
    return Str("CV_type0" + std::to_string(static_cast<int32_t>(type)));
}
brask::String* ResourceManager::GetChGenderIconSprName(eChGender gender)
{
    return Str("CV_gender0" + std::to_string(static_cast<int32_t>(gender)));
}
brask::String* ResourceManager::GetChElementPositionSmallSprName(eChElement element, eChPosition position)
{
    // Fire and FW give "fire_FWs"; the trailing s is what separates the small icon from the one of
    // the next method.
    return Str(Member(element) + "_" + Member(position) + "s");
}
brask::String* ResourceManager::GetChElementPositionSprName(eChElement element, eChPosition position, bool isManager)
{
    // A manager's icon leaves out the element, so SP gives just "SP" where a fire forward gives
    // "fire_FW".
    return Str(isManager ? Member(position) : Member(element) + "_" + Member(position));
}
brask::String* ResourceManager::GetChTeamEmblemSprName(eChTeamID teamID)
{
    return Str("emblem_" + Member(teamID));
}
// Takes a raw number, so the list filters it before the cast. Without it, Member would write an
// unknown number as digits and the result would name an emblem nobody listed.
// GetChTeamEmblemSprName has no such filter.
brask::String* ResourceManager::GetTeamMarkName(int32_t nTeamId)
{
    switch (nTeamId)
    {
        case 1:
        case 2:
        case 11:
        case 12:
        case 21:
        case 22:
        case 31:
        case 32:
        case 41:
        case 42: return Str("emblem_" + Member(static_cast<eChTeamID>(nTeamId)));
        default: return Str("");
    }
}
brask::String* ResourceManager::GetRarityTxtSprName(int32_t rarity)
{
    static const char* const names[] = {"type_common2",  "type_uncommon2", "type_rare2",  "type_superR2",
                                        "type_superUR2", "type_ultimaeR2", "type_legend2"};
    // The range test comes before the array is read, since only the chosen side of the conditional
    // is evaluated. Rarity 1 reads names[0] and rarity 7 reads names[6]; adding a name means
    // raising the upper limit too.
    return rarity >= 1 && rarity <= 7 ? Str(names[rarity - 1]) : nullptr;
}
brask::String* ResourceManager::GetManagerBigIconSprName(eChPosition pos)
{
    switch (pos)
    {
        case eChPosition::SP: return Str("Main1_cardBg_sponsor");
        case eChPosition::TR: return Str("Main1_cardBg_trainer");
        case eChPosition::CT: return Str("Main1_cardBg_scouter");
        default: return nullptr;
    }
}
brask::String* ResourceManager::GetManagerIconSprName(eChPosition pos)
{
    switch (pos)
    {
        case eChPosition::SP: return Str("Main1_cardIcon_sponsor");
        case eChPosition::TR: return Str("Main1_cardIcon_trainer");
        case eChPosition::CT: return Str("Main1_cardIcon_scouter");
        default: return nullptr;
    }
}
brask::String* ResourceManager::GetManagerElementIconSprName(eChPosition position)
{
    // Turns the null of GetManagerIconSprName into an empty name, for callers that use the result
    // without a null check.
    brask::String* name = GetManagerIconSprName(position);
    return name ? name : Str("");
}
brask::String* ResourceManager::GetElementIconSprName(eChElement element)
{
    return ElementIconSprName(element);
}
brask::String* spritenames::FriendElementIcon(eChElement element)
{
    return Str("propertyCon_M_" + Member(element));
}
brask::String* spritenames::FriendElementFrame(eChElement element)
{
    return Str("cardM_frame_" + Member(element));
}
brask::String* ResourceManager::GetFriendElementIconSprName(eChElement element)
{
    return spritenames::FriendElementIcon(element);
}
brask::String* ResourceManager::GetFriendElementFrameSprName(eChElement element)
{
    return spritenames::FriendElementFrame(element);
}
brask::String* ResourceManager::GetManagerElementFrameSprName()
{
    return Str("cardM_frame_nothing");
}
brask::String* ResourceManager::GetHelpCardTypeSprName(std::optional<eHELPCARD> HelpCard)
{
    // An empty optional compares unequal to every value, so no card at all ends in the empty name
    // without a separate test.
    if (HelpCard == eHELPCARD::FRIEND)
        return Str("txtimg_friend");
    if (HelpCard == eHELPCARD::HERO)
        return Str("txtimg_hero");
    return Str("");
}
brask::String* ResourceManager::GetCashSprName(int32_t idx)
{
    // Pads to two digits: index 3 gives "shop_crystal03" and index 12 gives "shop_crystal12".
    return Str(FormatValues("shop_crystal{0:d2}", int64_t{idx}));
}
brask::String* ResourceManager::GetGoldSprName(int32_t idx)
{
    return Str(FormatValues("shop_gold{0:d2}", int64_t{idx}));
}
brask::String* ResourceManager::GetBuffIconName(eSKEFFECT effectType)
{
    return Str(BattleSkillManager::IsSkillEffectBuff(effectType) ? "skillcon_buff" : "skillcon_debuff");
}
brask::String* ResourceManager::GetBoxBackSprName(int32_t rarity)
{
    int32_t step = 0;
    // Called only for the step it writes; the returned ball name is dropped. Box and ball thus
    // share one rarity table: rarity 3 gives step 2, hence "gotchaBox_2" beside "stopball_2".
    GetGachaStopBallSprName(rarity, step);
    return step == 0 ? nullptr : Str("gotchaBox_" + std::to_string(step));
}
brask::String* ResourceManager::GetGachaStopBallSprName(int32_t rarity, int32_t& outStep)
{
    // Rarities 1 and 2 share step 1, 3 gives 2, 4 gives 3, and 5 to 8 share step 4. The
    // out-of-range test must stay first, because the later tests would take 0 for step 1 and 9 for
    // step 4. outStep is written on every path.
    outStep = rarity <= 0 || rarity > 8 ? 0 : rarity <= 2 ? 1 : rarity == 3 ? 2 : rarity == 4 ? 3 : 4;
    return outStep == 0 ? nullptr : Str("stopball_" + std::to_string(outStep));
}
// The words are not the enumerator names: FOE is "rlove", so a completed small one gives
// "chemiCon_rloveOn_m". An effect outside the four leaves the word out, as in "chemiCon_On".
brask::String* spritenames::ChainEffIcon(eCnEffect effType, bool bCompleted, bool bSmall)
{
    const char* kind = effType == eCnEffect::AFF   ? "love"
                       : effType == eCnEffect::FRI ? "friend"
                       : effType == eCnEffect::RIV ? "rival"
                       : effType == eCnEffect::FOE ? "rlove"
                                                   : "";
    return Str(std::string("chemiCon_") + kind + (bCompleted ? "On" : "Off") + (bSmall ? "_m" : ""));
}
brask::String* ResourceManager::GetChainEffIconSprName(eCnEffect effType, bool bCompleted, bool bSmall)
{
    return spritenames::ChainEffIcon(effType, bCompleted, bSmall);
}
brask::String* ResourceManager::GetCountryIconSprName(brask::String* countryCode)
{
    // A null code is treated as empty text and gives the bare prefix "flag_icon_" instead of a
    // null access. The battle background below does the same.
    return Str("flag_icon_" + (countryCode ? countryCode->ToUTF8() : std::string()));
}
brask::String* ResourceManager::GetBattleBackgroundName(brask::String* background)
{
    return Str("battle_" + (background ? background->ToUTF8() : std::string()));
}
namespace
{
// The asset names spell the building in lower case, while the enumerators are upper case. Only A
// to Z are changed, so the result does not depend on the locale and digits pass through.
std::string LowerBuildName(eCLUBBUILD eBuild)
{
    std::string name = Member(eBuild);
    for (char& c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}
} // namespace
brask::String* ResourceManager::GetClubBuildSpriteName(eCLUBBUILD eBuild, int32_t nLevel)
{
    // Levels count from 1 but the pictures from 00: SHOP at level 1 gives "Club_art_shop00" and at
    // level 3 "Club_art_shop02".
    return Str(FormatValues("Club_art_{0}{1:d2}", LowerBuildName(eBuild), int64_t{nLevel - 1}));
}
brask::String* ResourceManager::GetPopupClubBuildSpriteName(eCLUBBUILD eBuild, int32_t nLevel)
{
    return Str(FormatValues("Club_pop_art_{0}{1:d2}", LowerBuildName(eBuild), int64_t{nLevel - 1}));
}
brask::String* ResourceManager::GetBackgroundName(eChTeamID eTeamID)
{
    // Two names do not follow the team's spelling: champions uses "saint" and etc uses
    // "spaceTime". Any team not listed gets the tiger background, so the result is never empty.
    switch (eTeamID)
    {
        case eChTeamID::champions: return Str("match_artBg_saint");
        case eChTeamID::etc: return Str("match_artBg_spaceTime");
        case eChTeamID::metro: return Str("match_artBg_metro");
        case eChTeamID::minerva: return Str("match_artBg_minerva");
        case eChTeamID::cartina: return Str("match_artBg_cartina");
        case eChTeamID::nadir: return Str("match_artBg_nadir");
        case eChTeamID::heavens: return Str("match_artBg_heavens");
        case eChTeamID::yggdrasil: return Str("match_artBg_yggdrasil");
        case eChTeamID::krusen: return Str("match_artBg_krusen");
        case eChTeamID::hellion: return Str("match_artBg_hellion");
        default: return Str("match_artBg_tiger");
    }
}

// ---- Team rank

eTEAMRANK ResourceManager::GetTeamRank(int32_t nTotalCapacity)
{
    return TeamRankOf(nTotalCapacity);
}
brask::String* spritenames::TeamRankMark(eTEAMRANK rank)
{
    // Indexed by the numeric value of eTEAMRANK, so the order of the words must follow the
    // enumeration: value 4 gives "RankMark_aa". A value outside 0 to 8 shows the lowest mark,
    // "RankMark_d".
    static const char* const ranks[] = {"d", "c", "b", "a", "aa", "aaa", "s", "ss", "sss"};
    const auto grade = static_cast<int32_t>(rank);
    return Str(std::string("RankMark_") + (grade >= 0 && grade <= 8 ? ranks[grade] : ranks[0]));
}
void ResourceManager::SetSprTeamCapacity(zunda::UISprite* SprTeamCapacity, int32_t nTotalCapacity)
{
    SprTeamCapacity->set_spriteName(spritenames::TeamRankMark(GetTeamRank(nTotalCapacity)));
}

// ---- Fonts

zunda::UIFont* ResourceManager::GetElementNumFont(eChElement element)
{
    return static_cast<zunda::UIFont*>(KestoEngine::Resources::Load(Str("ElementFont/" + Member(element) + "NumFont"),
                                                                    KestoEngine::TypeOf<zunda::UIFont>()));
}

// ---- Sprite geometry

void ResourceManager::SetSpriteOriginScale(zunda::UISprite* SprImg)
{
    // Atlas and sprite name must be set before the call, because the size comes from the entry
    // they select. Without an atlas or a matching entry the scale stays as it was.
    zunda::UIAtlas* atlas = SprImg->get_atlas();
    if (atlas == nullptr)
        return;
    zunda::UIAtlas::Sprite* entry = atlas->GetSprite(SprImg->get_spriteName());
    if (entry == nullptr)
        return;
    SprImg->get_transform()->set_localScale(KestoEngine::Vector3(entry->inner.width(), entry->inner.height(), 1.0f));
}
void ResourceManager::AdjustPositionFriendListCardImg(KestoEngine::Transform* imgTr, Character* charInfo,
                                                      CharacterSkin* skinInfo)
{
    if (imgTr == nullptr || (charInfo == nullptr && skinInfo == nullptr))
        return;
    // The skin's facing wins when both rows are given, since its art is what shows. The guard
    // above ensures that charInfo is not null when there is no skin.
    const eChRotation rotation = skinInfo ? skinInfo->get_Ch_Rotation() : charInfo->get_Ch_Rotation();
    KestoEngine::Vector3 position = imgTr->get_localPosition();
    // The shift is a share of the current width, so the scale has to be final before this call:
    // with an x scale of 200, L moves the picture to 25 and R to -25. The x is set outright and
    // not added, so repeated calls do not drift.
    const float scaleX = imgTr->get_localScale().x;
    position.x = rotation == eChRotation::L ? 0.125f * scaleX : rotation == eChRotation::R ? -0.125f * scaleX : 0.0f;
    imgTr->set_localPosition(position);
}
void ResourceManager::AdjustPositionFriendListCardImg(KestoEngine::Transform* imgTr, InvenCard* card)
{
    Character* basic = nullptr;
    CharacterSkin* special = nullptr;
    Character* info = card->get_CharInfo();
    // GetSkin reports the equipped rows through its last two arguments. A special row takes
    // precedence in the overload called next; without a basic row the card's own character
    // supplies the facing.
    info->GetSkin(card->get_EquipBasicSkinIdx(), card->get_EquipSpecialSkinIdx(), basic, special);
    AdjustPositionFriendListCardImg(imgTr, basic ? basic : info, special);
}

// ---- Lobby heroine and time of day

bool ResourceManager::IsNight()
{
    // The hour is read once, so both comparisons see the same moment. Hour 18 still counts as day
    // and hour 6 is the first of the day.
    const int32_t hour = System::DateTime::get_Now().get_Hour();
    return hour < 6 || hour > 18;
}
void ResourceManager::SetHeroinBodySelenaInfo()
{
    ManagementManager& managers = PlayerState::Instance().managers;
    Selena* heroine = managers.GetMainHeroineSelenaInfo();
    // Each fallback is tried only when the step before gave null: the chosen heroine, then the
    // base one, then the initial base one. The last result is stored even if it is null too.
    if (heroine == nullptr)
        heroine = ManagementManager::GetMainBaseHeroineSelenaInfo();
    if (heroine == nullptr)
        heroine = ManagementManager::GetInitMainBaseHeroineSelenaInfo();
    managers.set_MainHeroinBodySelenaInfo(heroine);
}
brask::String* ResourceManager::GetHeroineBodySprName()
{
    // Reads what SetHeroinBodySelenaInfo stored, so that has to have run with a result; a null
    // raises the exception. The image is chosen at each call, so a caller has to ask again for the
    // picture to change at nightfall.
    Selena* heroine = PlayerState::Instance().managers.get_MainHeroinBodySelenaInfo();
    if (heroine == nullptr)
        brask::Throw<System::NullReferenceException>("Object reference not set to an instance of an object");
    return IsNight() ? heroine->get_Sn_Image_pm() : heroine->get_Sn_Image_am();
}
bool ResourceManager::IsBaseHeroinBodySelenaInfo()
{
    Selena* heroine = PlayerState::Instance().managers.get_MainHeroinBodySelenaInfo();
    if (heroine == nullptr)
        brask::Throw<System::NullReferenceException>("Object reference not set to an instance of an object");
    // A heroine with id 0 is the base one. A missing heroine is an error here and not a "no".
    return heroine->get_Sn_id() == 0;
}
} // namespace game

namespace game
{
void ResourceManager::Register(brask::ClassBuilder<ResourceManager>& c)
{
    // Only the class name is registered; no field or method of this class is made available by
    // name here.
    c.Name("", "ResourceManager");
}
} // namespace game
