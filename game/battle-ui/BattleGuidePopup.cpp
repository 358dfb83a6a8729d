/*
 * Turns the guide's pages and carries out its closing. Awake sets the page state; the two page
 * buttons clamp m_nCurPage, then call UpdateSprGuide and UpdatePageLabel, which redraw from that
 * field. While enabled, the popup is registered with AppBackButtonManager, and AppBackButtonClick
 * takes the same path as the close button. The popup manager's cached reference is cleared at
 * closing and again in OnDestroy, both times only if it still points to this popup.
 */
#include "game/battle-ui/BattleGuidePopup.h"

#include <string>

#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// Zero-based index of the last page: indexes run 0..4, and the total shown is kLastPage + 1 = 5.
constexpr int32_t kLastPage = 4;
} // namespace

void BattleGuidePopup::Awake()
{
    if (m_DontShowBtn.Get() != nullptr)
        m_DontShowBtn->set_isChecked(false);
    m_nCurPage = 0;
    // Holds the last index, not the page count; RightPageBtnClick compares against it directly.
    m_nTotalPage = kLastPage;
    if (m_LabelTotalPage.Get() != nullptr)
        m_LabelTotalPage->set_text(brask::String::New(std::to_string(kLastPage + 1)));
    // Both draw from m_nCurPage, so they must come after it is set to 0.
    UpdateSprGuide();
    UpdatePageLabel();
}

void BattleGuidePopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

// Takes back the entry OnEnable made, so a disabled popup is no longer in the back key's list.
void BattleGuidePopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void BattleGuidePopup::OnDestroy()
{
    // The manager goes with the scene; a popup destroyed before it clears its cache.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    // The cache may already hold another popup; the comparison leaves that entry alone.
    if (popups != nullptr && popups->m_BattleGuidePopup.Get() == this)
        popups->set_BattleGuidePopup(nullptr);
}

brask::String* BattleGuidePopup::GetGuideSprName(int32_t nCurPage)
{
    return UIUtil::ConvertToLocalizeSpriteName(brask::String::New(FormatValues("GuidePopup_{0:d2}", nCurPage + 1)),
                                               true);
}

void BattleGuidePopup::UpdateSprGuide()
{
    if (m_TexGuide.Get() == nullptr)
        return;
    // Without a bundle manager the old picture stays, while the page number still changes.
    if (AssetBundleManager* bundles = AssetBundleManager::get_Instance())
        bundles->ExecutePlayTextureAssetLoad(m_TexGuide->get_gameObject(), GetGuideSprName(m_nCurPage),
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
}

void BattleGuidePopup::UpdatePageLabel()
{
    if (m_LabelCurPage.Get() != nullptr)
        m_LabelCurPage->set_text(brask::String::New(std::to_string(m_nCurPage + 1)));
}

void BattleGuidePopup::LeftPageBtnClick()
{
    // At index 0, 0 - 1 is below 0, so the index stays 0: the pages do not wrap around.
    m_nCurPage = m_nCurPage - 1 < 0 ? 0 : m_nCurPage - 1;
    UpdateSprGuide();
    UpdatePageLabel();
}

void BattleGuidePopup::RightPageBtnClick()
{
    // From index 3, 4 > 4 is false and the page becomes 4; from 4, 5 > 4 holds and it stays 4.
    m_nCurPage = m_nCurPage + 1 > m_nTotalPage ? m_nTotalPage : m_nCurPage + 1;
    UpdateSprGuide();
    UpdatePageLabel();
}

// Reads the box itself and stores the answer at once, so the choice does not depend on how the
// popup is closed later.
void BattleGuidePopup::OnActivate()
{
    const bool ticked = m_DontShowBtn.Get() != nullptr && m_DontShowBtn->get_isChecked();
    KestoEngine::PlayerPrefs::SetInt(brask::String::New(PopupPanelManager::c_SaveGuidePopup), ticked ? 1 : 0);
}

void BattleGuidePopup::CloseBtnClick()
{
    // 1.
    get_gameObject()->SetActive(false);
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    if (popups != nullptr)
    {
        // 2.
        popups->CloseGuideBtnClick();
        // 3.
        if (m_DontShowBtn.Get() != nullptr && m_DontShowBtn->get_isChecked())
            popups->ShowGuideBtn(false);
    }
    // 4.
    KestoEngine::Object::Destroy(get_gameObject());
    // Clears the cache without waiting for OnDestroy, whose own comparison then finds nothing left
    // to clear.
    if (popups != nullptr && popups->m_BattleGuidePopup.Get() == this)
        popups->set_BattleGuidePopup(nullptr);
}

void BattleGuidePopup::AppBackButtonClick()
{
    CloseBtnClick();
}

void BattleGuidePopup::Register(brask::ClassBuilder<BattleGuidePopup>& c)
{
    using Self = BattleGuidePopup;
    c.Name("", "BattleGuidePopup")
        .Field("m_DontShowBtn", &Self::m_DontShowBtn)
        .Field("m_LabelCurPage", &Self::m_LabelCurPage)
        .Field("m_LabelTotalPage", &Self::m_LabelTotalPage)
        .Field("m_TexGuide", &Self::m_TexGuide)
        .Field("m_nCurPage", &Self::m_nCurPage)
        .Field("m_nTotalPage", &Self::m_nTotalPage)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("UpdateSprGuide", &Self::UpdateSprGuide)
        .Method("UpdatePageLabel", &Self::UpdatePageLabel)
        .Method("GetGuideSprName", &Self::GetGuideSprName)
        .Method("LeftPageBtnClick", &Self::LeftPageBtnClick)
        .Method("RightPageBtnClick", &Self::RightPageBtnClick)
        .Method("OnActivate", &Self::OnActivate)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game
