/*
 * Switches the bar between two notices by the current text language and opens the purchase-terms
 * page from its button.
 */
#include "game/shop/PurchaseBottomNoticeBar.h"

#include "game/core/AppSettings.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovraManager.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
void Shown(KestoEngine::GameObject* go, bool shown)
{
    if (brask::IsAlive(go))
        go->SetActive(shown);
}
} // namespace

void PurchaseBottomNoticeBar::Refresh(bool bShowBtn)
{
    // The language is read on each call, so a change of language shows only after the next
    // Refresh.
    const bool korean = OptionManager::get_Instance()->Language == eLanguage::ko;
    // The two notices get opposite values, so one is on whenever the other is off.
    Shown(m_CoolingoffObj.Get(), korean);
    Shown(m_NormalNoticeObj.Get(), !korean);
    // In other languages `bShowBtn` has no effect and the button object keeps its last state.
    if (korean)
        Shown(m_CoolingoffBtnObj.Get(), bShowBtn);
}

void PurchaseBottomNoticeBar::OnClickBtn()
{
    QelDovraManager* accounts = QelDovraManager::get_Instance();
    // Without a live account manager the click does nothing.
    if (brask::IsAlive(accounts))
        accounts->ShowUserAgreeTerms(brask::String::New(AppTextSetting(kTermsUrlSetting, kTermsUrlBuiltIn)));
}

void PurchaseBottomNoticeBar::Register(brask::ClassBuilder<PurchaseBottomNoticeBar>& c)
{
    using Self = PurchaseBottomNoticeBar;
    c.Name("", "PurchaseBottomNoticeBar")
        .Field("m_NormalNoticeObj", &Self::m_NormalNoticeObj)
        .Field("m_CoolingoffObj", &Self::m_CoolingoffObj)
        .Field("m_CoolingoffBtnObj", &Self::m_CoolingoffBtnObj)
        .Method("Refresh", &Self::Refresh)
        .Method("OnClickBtn", &Self::OnClickBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPurchaseBottomNoticeBarClasses()
{
    brask::ClassOf<PurchaseBottomNoticeBar>();
}
} // namespace game
