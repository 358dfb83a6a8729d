/*
 * Fills the picture, name and number labels of one card entry in a single call, SetCard. The
 * character shown and the numbers shown may come from different places: the reward preview swaps
 * the character, while the numbers are read from the card passed in. Each widget is optional and
 * is skipped if it is not alive.
 */
#include "game/cards/RecallCharContent.h"

#include <string>

#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}
} // namespace

void RecallCharContent::SetCard(InvenCard* card, bool isForRecallReward)
{
    // A null card leaves the whole entry as it was, including what an earlier card wrote.
    if (card == nullptr)
        return;
    Character* character = card->get_CharInfo();
    // The swap may yield null; picture and name are then not written and keep their earlier
    // content, while the labels below are still filled.
    if (isForRecallReward && character != nullptr)
        character = character->GetRecallReward();
    ResourceManager* resources = ResourceManager::get_Instance();
    // The upgrade count passed with the picture is the handed card's, even when the character is
    // its reward.
    if (character != nullptr && brask::IsAlive(m_CharImg.Get()) && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(m_CharImg.Get(), character, card->get_UpgradedValueCnt(), false, nullptr, 0,
                                          0);
    if (character != nullptr && brask::IsAlive(m_CharNameLabel.Get()))
        m_CharNameLabel->set_text(TableHolders::GetText(character->get_Ch_Name_ID_Symbol()));
    SetText(m_CloverLabel.Get(), std::to_string(card->get_CloverCnt()));
    SetText(m_CurLvLabel.Get(), std::to_string(card->get_Lv()));
    SetText(m_MaxLvLabel.Get(), std::to_string(card->get_CurMaxLv()));
    SetText(m_LimitBreakLabel.Get(), std::to_string(card->get_LimitBreakCnt()));
    // The sign is part of the text, so a count of 3 reads "+3" and 0 reads "+0".
    SetText(m_PlusLabel.Get(), "+" + std::to_string(card->get_TotalPlusCnt()));
}

void RecallCharContent::Register(brask::ClassBuilder<RecallCharContent>& c)
{
    using Self = RecallCharContent;
    c.Name("", "RecallCharContent")
        .Field("m_CharImg", &Self::m_CharImg)
        .Field("m_CharNameLabel", &Self::m_CharNameLabel)
        .Field("m_CloverLabel", &Self::m_CloverLabel)
        .Field("m_CurLvLabel", &Self::m_CurLvLabel)
        .Field("m_MaxLvLabel", &Self::m_MaxLvLabel)
        .Field("m_LimitBreakLabel", &Self::m_LimitBreakLabel)
        .Field("m_PlusLabel", &Self::m_PlusLabel)
        .Method("SetCard", &Self::SetCard);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRecallCharContentClasses()
{
    brask::ClassOf<RecallCharContent>();
}
} // namespace game
