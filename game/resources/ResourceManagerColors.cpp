// The display colours of ResourceManager: opaque colours from 8-bit components.
#include "game/resources/ResourceManager.h"

namespace game
{
namespace
{
// Dividing by the float 255.0f avoids integer division, which would turn every component below 255
// into 0: 106 becomes about 0.416, and 255 becomes exactly 1. Nothing is clamped, so callers must
// keep the components within 0 to 255. Being constexpr, it lets the two constants below be built
// at compile time.
constexpr KestoEngine::Color Rgb(int r, int g, int b)
{
    return KestoEngine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}
constexpr KestoEngine::Color kWhite = Rgb(255, 255, 255);
constexpr KestoEngine::Color kBlack = Rgb(0, 0, 0);
} // namespace

// An element without a case of its own gets white, so a new element shows untinted until a case is
// added here and in the two match-text functions below, which list the same five elements.
KestoEngine::Color ResourceManager::GetElementColor(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return Rgb(255, 106, 41);
        case eChElement::electric: return Rgb(124, 201, 255);
        case eChElement::wind: return Rgb(206, 243, 35);
        case eChElement::light: return Rgb(255, 238, 95);
        case eChElement::darkness: return Rgb(164, 124, 255);
        default: return kWhite;
    }
}
// Four of the five are paler than the GetElementColor entry for the same element: fire is (255,
// 216, 170) here against (255, 106, 41) there.
KestoEngine::Color ResourceManager::GetMatchTextColor(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return Rgb(255, 216, 170);
        case eChElement::electric: return Rgb(174, 225, 255);
        case eChElement::wind: return Rgb(234, 255, 1);
        case eChElement::light: return Rgb(255, 254, 135);
        case eChElement::darkness: return Rgb(228, 170, 255);
        default: return kWhite;
    }
}
// The dark partner of GetMatchTextColor. For an unlisted element both return white, so the two
// colours no longer contrast.
KestoEngine::Color ResourceManager::GetMatchTextEffColor(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return Rgb(144, 5, 5);
        case eChElement::electric: return Rgb(6, 58, 165);
        case eChElement::wind: return Rgb(55, 113, 4);
        case eChElement::light: return Rgb(133, 81, 15);
        case eChElement::darkness: return Rgb(51, 35, 175);
        default: return kWhite;
    }
}
// CRY and CARD are listed although they are plain white, because the default here is black, unlike
// in the element colours.
KestoEngine::Color ResourceManager::GetRewardColor(eMissionRewardType RewardType)
{
    switch (RewardType)
    {
        case eMissionRewardType::GOLD: return Rgb(217, 181, 41);
        case eMissionRewardType::CRY:
        case eMissionRewardType::CARD: return kWhite;
        case eMissionRewardType::GP: return Rgb(128, 182, 252);
        case eMissionRewardType::FP: return Rgb(185, 254, 0);
        case eMissionRewardType::CARDBOX:
        case eMissionRewardType::ITEMBOX: return Rgb(254, 248, 107);
        default: return kBlack;
    }
}
// The two box types share one colour in GetRewardColor, so this outline is what tells them apart.
// A type listed in neither function gets black from both.
KestoEngine::Color ResourceManager::GetRewardOutLineColor(eMissionRewardType RewardType)
{
    switch (RewardType)
    {
        case eMissionRewardType::CARDBOX: return Rgb(138, 0, 227);
        case eMissionRewardType::ITEMBOX: return Rgb(188, 13, 0);
        default: return kBlack;
    }
}
KestoEngine::Color ResourceManager::GetMissionBGColor(eMission type)
{
    switch (type)
    {
        case eMission::CMISSION: return Rgb(164, 249, 0);
        case eMission::SMISSION: return Rgb(0, 216, 255);
        case eMission::SMISSION_SEASON: return Rgb(255, 0, 0);
        default: return kWhite;
    }
}
// Covers the same three mission types as GetMissionBGColor; an unlisted one gets white from both.
KestoEngine::Color ResourceManager::GetMissionOutLineColor(eMission type)
{
    switch (type)
    {
        case eMission::CMISSION: return Rgb(82, 124, 0);
        case eMission::SMISSION: return Rgb(111, 130, 255);
        case eMission::SMISSION_SEASON: return Rgb(139, 0, 0);
        default: return kWhite;
    }
}
KestoEngine::Color ResourceManager::GetBuffTypeTextColor(bool bBuff)
{
    return bBuff ? Rgb(88, 221, 255) : Rgb(255, 86, 28);
}
KestoEngine::Color ResourceManager::GetBuffTypeOutLineColor(bool bBuff)
{
    return bBuff ? Rgb(0, 75, 158) : Rgb(142, 34, 0);
}
// NONE is a real case with its own green, distinct from the white given to a value outside the
// list.
KestoEngine::Color ResourceManager::GetWeatherColor(eWEATHER eWeather)
{
    switch (eWeather)
    {
        case eWEATHER::NONE: return Rgb(100, 160, 22);
        case eWEATHER::HOT: return Rgb(255, 156, 0);
        case eWEATHER::RAIN: return Rgb(76, 118, 212);
        case eWEATHER::GRAVITY: return Rgb(124, 58, 199);
        case eWEATHER::WIND: return Rgb(181, 17, 9);
        case eWEATHER::GRAVE: return Rgb(59, 59, 59);
        default: return kWhite;
    }
}
KestoEngine::Color ResourceManager::GetStoryModeColor(eSTORYMODE eMode, eCHAPTER eChapter)
{
    // The chapter is tested before the mode, so FREE overrides it: HELL in the FREE chapter gives
    // (255, 166, 95), not the HELL colour.
    if (eChapter == eCHAPTER::FREE)
        return Rgb(255, 166, 95);
    switch (eMode)
    {
        case eSTORYMODE::HELL: return Rgb(252, 92, 255);
        case eSTORYMODE::CHALLENGE: return Rgb(255, 137, 119);
        case eSTORYMODE::NORMAL: return Rgb(123, 199, 228);
        default: return kWhite;
    }
}
} // namespace game
