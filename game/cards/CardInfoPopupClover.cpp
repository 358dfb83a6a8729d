// The card detail's clover count and its explanation popup.
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// The descriptions stand this far apart; each dot sits this far above its label's centre.
constexpr float kCloverDescGap = 12.0f;
constexpr float kCloverDotOffset = 3.0f;

brask::String* CloverText(const std::string& key)
{
    return TableHolders::GetText(brask::String::New(key));
}
} // namespace

void CardInfoPopup::RenderClover()
{
    // A missing card counts as 0 clovers, so the button hides just as it does for a card with
    // none.
    const int32_t clovers = m_Card != nullptr ? m_Card->get_CloverCntWithSkinInc() : 0;
    if (brask::IsAlive(m_CloverBtnObj.Get()))
        m_CloverBtnObj->SetActive(clovers != 0);
    if (brask::IsAlive(m_CloverLabel.Get()))
        m_CloverLabel->set_text(brask::String::New(std::to_string(clovers)));
}

void CardInfoPopup::OnClickCloverBtn()
{
    if (!brask::IsAlive(m_CloverInfoPopupObj.Get()))
        return;
    // The popup is activated before its first layout runs; later openings reuse the texts and
    // positions already set.
    m_CloverInfoPopupObj->SetActive(true);
    InitCloverInfoPopup();
}

void CardInfoPopup::OnClickCloverInfoCloseBtn()
{
    if (brask::IsAlive(m_CloverInfoPopupObj.Get()))
        m_CloverInfoPopupObj->SetActive(false);
}

void CardInfoPopup::InitCloverInfoPopup()
{
    if (m_IsInitCloverInfoPopup)
        return;
    // Set before the work, so the layout is done a single time even when some labels or dots are
    // absent.
    m_IsInitCloverInfoPopup = true;
    if (brask::IsAlive(m_CloverInfoPopupTitleLabel.Get()))
        m_CloverInfoPopupTitleLabel->set_text(CloverText("ui_ch_clover_title"));
    // Order matters: each label is placed from the one before it, so that one must already have
    // its text and position.
    for (int32_t c = 0; m_CloverInfoPopupDescLabels != nullptr && c < m_CloverInfoPopupDescLabels->get_Count(); ++c)
    {
        zunda::UILabel* label = m_CloverInfoPopupDescLabels->get_Item(c).Get();
        if (!brask::IsAlive(label))
            continue;
        // Text keys count from 1 while the list counts from 0: entry 0 reads ui_ch_clover_info_1,
        // entry 1 reads ui_ch_clover_info_2.
        label->set_text(CloverText("ui_ch_clover_info_" + std::to_string(c + 1)));
        auto* at = static_cast<KestoEngine::Transform*>(label->get_transform());
        // The first label keeps its scene position as the anchor, and so does a label whose
        // predecessor is gone.
        if (c > 0 && brask::IsAlive(m_CloverInfoPopupDescLabels->get_Item(c - 1).Get()))
            UIUtil::RepositionObj(
                static_cast<KestoEngine::Transform*>(m_CloverInfoPopupDescLabels->get_Item(c - 1)->get_transform()), at,
                kCloverDescGap);
        // The dot comes last because it is aligned to the label's final place; labels beyond the
        // dot list simply get none.
        if (m_CloverInfoPopupDots != nullptr && c < m_CloverInfoPopupDots->get_Count() &&
            m_CloverInfoPopupDots->get_Item(c) != nullptr)
            UIUtil::RepositionObjCenterY(at, m_CloverInfoPopupDots->get_Item(c).Get(), kCloverDotOffset);
    }
}
} // namespace game
