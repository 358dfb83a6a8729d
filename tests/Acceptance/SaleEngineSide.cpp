#include "tests/Acceptance/SaleEngineSide.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeTap.h"
#include "game/network/NetworkManager.h"
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace saleaccept
{
namespace
{
game::SellTap* Tab()
{
    game::SellTap* tab = game::SellTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}

std::string Text(zunda::UILabel* label)
{
    return brask::IsAlive(label) && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
}

game::InvenCard* Held(long long handle)
{
    return game::PlayerState::Instance().inventory.GetCard(handle);
}
} // namespace

void PriceCard(long long handle, int gold, int gp)
{
    if (game::InvenCard* card = Held(handle); card != nullptr && card->get_CharInfo() != nullptr)
    {
        card->get_CharInfo()->set_Ch_Price(gold);
        card->get_CharInfo()->set_Ch_Base_Gp(gp);
    }
}

bool SellTabShown()
{
    return Tab() != nullptr && Tab()->get_gameObject()->get_activeInHierarchy();
}

int SelectNumber(long long handle)
{
    game::InvenCard* card = Held(handle);
    return card != nullptr && card->get_CardListRenderData() != nullptr
               ? card->get_CardListRenderData()->get_SelectNum()
               : -1;
}

void TapSellButton()
{
    if (Tab() != nullptr && brask::IsAlive(Tab()->m_SellBtn.Get()))
        Tab()->m_SellBtn->get_gameObject()->SendMessage(brask::String::New("OnClick"),
                                                        KestoEngine::SendMessageOptions::DontRequireReceiver);
}

int ExpectedGold()
{
    return Tab() != nullptr ? Tab()->get_ExpectedGold() : -1;
}

int ExpectedGp()
{
    return Tab() != nullptr ? Tab()->get_ExpectedGp() : -1;
}

std::string GoldLabel()
{
    return Tab() != nullptr ? Text(Tab()->m_ExpectedGoldLabel.Get()) : "";
}

std::string GainGoldText()
{
    return Tab() != nullptr ? Text(Tab()->m_GetGoldGpDisplay->m_GoldLabel.Get()) : "";
}

std::string GainGpText()
{
    return Tab() != nullptr ? Text(Tab()->m_GetGoldGpDisplay->m_GpLabel.Get()) : "";
}

bool GainShown()
{
    return Tab() != nullptr && Tab()->m_GetGoldGpDisplay->get_gameObject()->get_activeSelf();
}
void SetLevel(long long handle, int lv)
{
    if (game::InvenCard* card = Held(handle))
        card->set_Lv(static_cast<uint16_t>(lv));
}

namespace
{
game::UpgradeTap* Upgrade()
{
    game::UpgradeTap* tab = game::UpgradeTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}
} // namespace

bool UpgradeTabShown()
{
    return Upgrade() != nullptr && Upgrade()->get_gameObject()->get_activeInHierarchy();
}

void TapPopupMainButton()
{
    if (Upgrade() != nullptr && brask::IsAlive(Upgrade()->m_CardManagePopupUI.Get()))
        Upgrade()->m_CardManagePopupUI->OnClickMainBtn();
}

int UpgradeStep()
{
    return Upgrade() != nullptr ? static_cast<int>(Upgrade()->get_CurStep()) : -1;
}

int UpgradeMaterials()
{
    return Upgrade() != nullptr ? Upgrade()->get_CurIdx() : -1;
}

bool UpgradeReady()
{
    return Upgrade() != nullptr && brask::IsAlive(Upgrade()->m_MatActiveCtrlsObj.Get()) &&
           Upgrade()->m_MatActiveCtrlsObj->get_activeSelf();
}

void TapUpgradeButton()
{
    if (Upgrade() != nullptr && brask::IsAlive(Upgrade()->m_UpgradeBtn.Get()))
        Upgrade()->m_UpgradeBtn->get_gameObject()->SendMessage(brask::String::New("OnClick"),
                                                               KestoEngine::SendMessageOptions::DontRequireReceiver);
}

long long DetailCard()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    auto* popup = brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (popup == nullptr || !popup->get_gameObject()->get_activeSelf() || popup->get_CardInfo() == nullptr)
        return 0;
    return popup->get_CardInfo()->get_Handle();
}

int AwaitedReplies()
{
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    return brask::IsAlive(manager) ? manager->GetWaitResponseMsgListCount() : -1;
}

void SetGold(long long gold)
{
    game::PlayerAssetManager::get_Instance().set_Gold(gold);
}

namespace
{
game::EnchantTap* Enchant()
{
    game::EnchantTap* tab = game::EnchantTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}
} // namespace

bool EnchantTabShown()
{
    return Enchant() != nullptr && Enchant()->get_gameObject()->get_activeInHierarchy();
}

void TapEnchantPopupMainButton()
{
    if (Enchant() != nullptr && brask::IsAlive(Enchant()->m_CardManagePopupUI.Get()))
        Enchant()->m_CardManagePopupUI->OnClickMainBtn();
}

int EnchantStep()
{
    return Enchant() != nullptr ? static_cast<int>(Enchant()->get_CurStep()) : -1;
}

int EnchantMaterials()
{
    return Enchant() != nullptr ? Enchant()->get_CurIdx() : -1;
}

void TapEnchantButton()
{
    if (Enchant() != nullptr && brask::IsAlive(Enchant()->m_EnchantBtn.Get()))
        Enchant()->m_EnchantBtn->get_gameObject()->SendMessage(brask::String::New("OnClick"),
                                                               KestoEngine::SendMessageOptions::DontRequireReceiver);
}

long long EnchantBase()
{
    game::InvenCard* base = Enchant() != nullptr ? Enchant()->get_BaseCard() : nullptr;
    return base != nullptr ? base->get_Handle() : 0;
}
} // namespace saleaccept
