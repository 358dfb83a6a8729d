/*
 * Draws a card's present stats, limit-break count and experience onto a stat panel and blanks the
 * widgets for expected gains. Print is the entry: it checks the card, shows or hides the four stat
 * rows, has DisplayCardStats fill them and then draws the rest from the same card.
 * DisplayCardStats is a free function, so other card screens can pass their own rows.
 */
#include "game/cards/CardStatCtrls.h"

#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void Clear(zunda::UILabel* label)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(""));
}

// Switches the row's whole game object, so everything under a hidden row goes with it; a missing
// row is skipped.
void Show(BasicStatDisplayBehaviour* row, bool shown)
{
    if (brask::IsAlive(row))
        brask::Ref<KestoEngine::GameObject>(row->get_gameObject())->SetActive(shown);
}
} // namespace

// The caller passes a non-null card, as Print ensures; each row is optional. The rows are neither
// shown nor hidden here, which is up to the caller. The formula goes in as a function pointer
// beside the finished total.
void DisplayCardStats(InvenCard* card, BasicStatDisplayBehaviour* pow, BasicStatDisplayBehaviour* tec,
                      BasicStatDisplayBehaviour* phy, BasicStatDisplayBehaviour* spd)
{
    if (brask::IsAlive(pow))
        pow->Display(card->get_POW(), card->get_POWPlusCnt(), card, &NumValCalculator::CalcPOW,
                     card->get_IncPOWByOutside());
    if (brask::IsAlive(tec))
        tec->Display(card->get_TEC(), card->get_TECPlusCnt(), card, &NumValCalculator::CalcTEC,
                     card->get_IncTECByOutside());
    if (brask::IsAlive(phy))
        phy->Display(card->get_PHY(), card->get_PHYPlusCnt(), card, &NumValCalculator::CalcPHY,
                     card->get_IncPHYByOutside());
    if (brask::IsAlive(spd))
        spd->Display(card->get_SPD(), card->get_SPDPlusCnt(), card, &NumValCalculator::CalcSPD,
                     card->get_IncSPDByOutside());
}

void CardStatCtrls::Print(InvenCard* cardInfo)
{
    // Checked before any widget is touched, so a refused card leaves the previous values whole
    // rather than half replaced.
    if (cardInfo == nullptr || cardInfo->get_CharInfo() == nullptr)
    {
        KestoEngine::Debug::LogError(
            brask::String::New("CardStatCtrls.Print: the card has no character row; the stat panel is left as it is"));
        return;
    }
    // For a manager card the rows are only hidden: they get no new numbers, and the next player
    // card shows and fills them again.
    const bool isPlayer = !cardInfo->get_IsManager();
    for (BasicStatDisplayBehaviour* row :
         {m_POWDisplayer.Get(), m_TECDisplayer.Get(), m_PHYDisplayer.Get(), m_SPDDisplayer.Get()})
        Show(row, isPlayer);
    if (isPlayer)
        DisplayCardStats(cardInfo, m_POWDisplayer.Get(), m_TECDisplayer.Get(), m_PHYDisplayer.Get(),
                         m_SPDDisplayer.Get());
    if (m_LimitBreak != nullptr)
        m_LimitBreak->SetLimitBreakCnt(cardInfo->get_LimitBreakCnt());
    // These labels and the expected bar below may still hold a preview for another card, so each
    // Print resets them.
    for (zunda::UILabel* label : {m_POWIncLabel.Get(), m_TECIncLabel.Get(), m_PHYIncLabel.Get(), m_SPDIncLabel.Get()})
        Clear(label);
    if (m_ReqExpLabel != nullptr)
    {
        // At the top level the label shows 0 and the requirement is not read. Otherwise a
        // get_ReqExp of 500 with a get_Exp of 120 gives 380, which is formatted into the text.
        const int32_t missing = cardInfo->get_IsMaxLv() ? 0 : cardInfo->get_ReqExp() - cardInfo->get_Exp();
        m_ReqExpLabel->set_text(brask::String::New(FormatValues(
            brask::Ref<brask::String>(TableHolders::GetText(brask::String::New("ui_ch_nextlevel")))->ToUTF8(),
            missing)));
    }
    if (m_ExpProgressBar != nullptr)
        m_ExpProgressBar->set_sliderValue(cardInfo->get_ExpRate());
    if (m_ExpectedExpProgressBar != nullptr)
        m_ExpectedExpProgressBar->set_sliderValue(0.0f);
    Clear(m_ExpectedLvUpLabel.Get());
}

void CardStatCtrls::Register(brask::ClassBuilder<CardStatCtrls>& c)
{
    using Self = CardStatCtrls;
    c.Name("", "CardStatCtrls")
        .Field("m_POWDisplayer", &Self::m_POWDisplayer)
        .Field("m_TECDisplayer", &Self::m_TECDisplayer)
        .Field("m_PHYDisplayer", &Self::m_PHYDisplayer)
        .Field("m_SPDDisplayer", &Self::m_SPDDisplayer)
        .Field("m_LimitBreak", &Self::m_LimitBreak)
        .Field("m_POWIncLabel", &Self::m_POWIncLabel)
        .Field("m_TECIncLabel", &Self::m_TECIncLabel)
        .Field("m_PHYIncLabel", &Self::m_PHYIncLabel)
        .Field("m_SPDIncLabel", &Self::m_SPDIncLabel)
        .Field("m_ReqExpLabel", &Self::m_ReqExpLabel)
        .Field("m_ExpProgressBar", &Self::m_ExpProgressBar)
        .Field("m_ExpectedExpProgressBar", &Self::m_ExpectedExpProgressBar)
        .Field("m_ExpectedLvUpLabel", &Self::m_ExpectedLvUpLabel)
        .Method("Print", &Self::Print);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardStatCtrlsClasses()
{
    brask::ClassOf<CardStatCtrls>();
}
} // namespace game
