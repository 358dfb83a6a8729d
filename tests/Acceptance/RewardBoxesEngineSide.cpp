/*
 * Finds, reads and taps the player's pop-up boxes for tests that run inside the player process.
 * Each call looks its box up afresh, through the box manager or by a search for the class, and
 * keeps nothing between calls, so the yes/no queries can be polled pass after pass until they turn
 * true. Actions only send a tap; the caller then waits on a query to see its effect. Some actions
 * and readers use the box manager unchecked, so the matching query has to have succeeded first.
 */
#include "tests/Acceptance/RewardBoxesEngineSide.h"

#include <vector>

#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/LabelEngineSide.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/login/screen/LoginManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "zunda/UIButtonMessage.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"

namespace rewardaccept
{
namespace
{
// Null both before the manager exists and while it holds no reward box, so callers test one
// pointer.
game::MsgBoxRewardBehaviour* Box()
{
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr ? manager->MsgBoxReward.Get() : nullptr;
}

game::DupLoginPopup* Popup()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* found =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOfClass(game::DupLoginPopup::StaticClass()));
    // The search was by this class, which is what makes the cast of the first element valid;
    // further popups are ignored.
    return found != nullptr && found->Length() > 0 ? reinterpret_cast<game::DupLoginPopup*>((*found)[0].Get())
                                                   : nullptr;
}

// Takes a slash-separated path below `root`, such as "Box/DescLabel". A missing child and a
// missing component both give null, but `root` itself must not be null.
template <class T> T* ComponentAt(KestoEngine::Transform* root, const char* path)
{
    KestoEngine::Transform* at = root->Find(brask::String::New(path));
    return at != nullptr ? at->get_gameObject()->GetComponent<T>() : nullptr;
}

game::MsgBoxManager* Boxes()
{
    return game::MsgBoxManager::get_Instance();
}

// A tap on a button through the touch screen, where the camera that draws it shows it.
void Tap(KestoEngine::Transform* button)
{
    // The scale comes from a default-constructed profile, not from the running device, so the tap
    // position assumes that profile's screen.
    battleaccept::TapOn(button, uikit::DeviceProfile{}.screen.scale);
}

} // namespace

// True even while the box is hidden; RewardBoxShown also asks for visibility.
bool RewardBoxReady()
{
    return Box() != nullptr;
}

bool RewardBoxShown()
{
    game::MsgBoxRewardBehaviour* box = Box();
    return box != nullptr && box->IsShown();
}

bool ShowsOneGold(const std::string& label, float x)
{
    game::MsgBoxRewardBehaviour* box = Box();
    // The position is compared exactly, so a grid even a fraction away from `x` does not count.
    if (box == nullptr || !box->IsShown() || box->m_Grid->get_transform()->get_localPosition().x != x)
        return false;
    int shown = 0;
    // Counts active rows rather than the list's length, so inactive entries do not count as
    // rewards.
    for (int32_t i = 0; i < box->m_RewardListItems->get_Count(); ++i)
        if (box->m_RewardListItems->get_Item(i)->get_gameObject()->get_activeSelf())
            ++shown;
    // Reads the first entry without a count check, so a shown box must have at least one row.
    KestoEngine::Transform* gold =
        box->m_RewardListItems->get_Item(0)->get_transform()->Find(brask::String::New("GOLD"));
    if (shown != 1 || gold == nullptr || !gold->get_gameObject()->get_activeSelf())
        return false;
    auto* text = gold->Find(brask::String::New("RewardLabel"))->get_gameObject()->GetComponent<zunda::UILabel>();
    // The whole label has to match, prefix included: "*500" passes where "500" would not.
    return text != nullptr && text->get_text() != nullptr && text->get_text()->ToUTF8() == label;
}

void Confirm()
{
    if (game::MsgBoxRewardBehaviour* box = Box())
        Tap(box->get_transform()->Find(brask::String::New("BtnConfirm")));
}
bool LimitBoxShown()
{
    return Boxes() != nullptr && Boxes()->MsgBoxLodgeLimitOver->IsShown();
}

// Returns the raw text with its colour codes, as in "[-] 11[C5FE00]/7[-]". After three more slots
// a caller therefore searches for "/10[-]".
std::string LimitLine()
{
    brask::String* text = Boxes()->MsgBoxLodgeLimitOver->m_CurLimitLabel->get_text();
    return text != nullptr ? text->ToUTF8() : std::string();
}

void TapLimitExpansion()
{
    // The expansion button is taken by position, as the first in the box's list, so reordering
    // that list changes what is tapped.
    Tap(Boxes()->MsgBoxLodgeLimitOver->m_BtnList->get_Item(0)->get_transform());
}

bool ShopBoxShown()
{
    return Boxes() != nullptr && Boxes()->MsgBoxYN_Shop->IsShown();
}

void TapShopYes()
{
    Tap(Boxes()->MsgBoxYN_Shop->get_transform()->Find(brask::String::New("BtnYes")));
}

void CloseNotice()
{
    if (Boxes() != nullptr && Boxes()->MsgBoxNotice != nullptr)
        Tap(Boxes()->MsgBoxNotice->get_transform()->Find(brask::String::New("BtnClose")));
}

// Looks the key up in the game's own texts and compares the result with the label, so the check
// does not depend on the wording.
bool NoticeSays(const char* key)
{
    game::MsgBoxYNBehaviour* notice = Boxes() != nullptr ? Boxes()->MsgBoxNotice.Get() : nullptr;
    if (notice == nullptr || !notice->IsShown() || notice->m_DescLabel == nullptr)
        return false;
    brask::String* shown = notice->m_DescLabel->get_text();
    return shown != nullptr && shown->ToUTF8() == game::services::GetText(brask::String::New(key))->ToUTF8();
}

bool DupLoginPopupShown()
{
    game::DupLoginPopup* popup = Popup();
    // Asks for activity in the hierarchy, because an inactive parent hides a popup that is itself
    // active.
    if (popup == nullptr || !popup->get_gameObject()->get_activeInHierarchy())
        return false;
    auto* label = ComponentAt<zunda::UILabel>(popup->get_transform(), "Box/DescLabel");
    const std::string wanted = game::services::GetText(brask::String::New("error_multi_login_1"))->ToUTF8();
    return label != nullptr && label->get_text() != nullptr && label->get_text()->ToUTF8() == wanted;
}

namespace
{
// The glyphs of `label` drawn dark on its pale box in the last presented frame.
TextInk DarkTextInk(zunda::UILabel* label)
{
    TextInk result;
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (label == nullptr || frame == nullptr)
        return result;
    // One entry per glyph, holding its inked pixels. With "*500" fully drawn, quads and inked are
    // both 4; one glyph without ink leaves quads at 4 and inked at 3.
    const std::vector<int> ink = labelaccept::GlyphInk(*frame, label, nullptr, 60, true);
    result.quads = static_cast<int>(ink.size());
    for (int pixels : ink)
        result.inked += pixels > 0 ? 1 : 0;
    return result;
}
} // namespace

TextInk DupLoginMessageInk()
{
    game::DupLoginPopup* popup = Popup();
    return DarkTextInk(popup != nullptr ? ComponentAt<zunda::UILabel>(popup->get_transform(), "Box/DescLabel")
                                        : nullptr);
}

// Measures the last presented frame, so passes must run after the box opens before its text can be
// found there.
TextInk RewardGoldInk()
{
    game::MsgBoxRewardBehaviour* box = Box();
    if (box == nullptr || box->m_RewardListItems->get_Count() == 0)
        return {};
    return DarkTextInk(
        ComponentAt<zunda::UILabel>(box->m_RewardListItems->get_Item(0)->get_transform(), "GOLD/RewardLabel"));
}

// Stricter than the popup not being shown: the search must find no popup object at all.
bool DupLoginPopupGone()
{
    return Popup() == nullptr;
}

void TapDupLoginButton()
{
    if (game::DupLoginPopup* popup = Popup())
        Tap(popup->get_transform()->Find(brask::String::New("Box/BtnOk")));
}

void ShowServerStopNotice(int minutes)
{
    // Set before the popup is requested, so the end time is already in place when it opens.
    game::OptionManager::get_Instance()->MaintenanceEndTime =
        System::DateTime::get_Now().AddMinutes(static_cast<double>(minutes));
    game::AppBackButtonManager::get_Instance()->ShowServerStopPopup(nullptr);
}

// `hours` must be two characters: "01" matches "01:59:58", while "1" never matches. Minutes and
// seconds are left unchecked because they change as time runs.
bool ServerStopNoticeCountsDown(const std::string& hours)
{
    brask::Array<brask::Ref<KestoEngine::Object>>* found =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOfClass(game::MaintenanceNotice::StaticClass()));
    // Goes through every notice found, since an inactive one may come before the one on screen.
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
    {
        auto* notice = reinterpret_cast<game::MaintenanceNotice*>((*found)[i].Get());
        if (!notice->get_gameObject()->get_activeInHierarchy() || notice->remainTime == nullptr)
            continue;
        brask::String* text = notice->remainTime->get_text();
        const std::string shown = text != nullptr ? text->ToUTF8() : std::string();
        if (shown.size() == 8 && shown.compare(0, 2, hours) == 0 && shown[2] == ':' && shown[5] == ':')
            return true;
    }
    return false;
}

// Tells only which scene the load manager has recorded; LoginSceneUp tells whether the login
// manager exists.
bool LoginSceneAsked()
{
    return game::LoadSceneManager::get_Instance()->eLoadScene == game::eSCENE::LOGIN;
}

bool LoginSceneUp()
{
    return game::LoginManager::get_Instance() != nullptr;
}
} // namespace rewardaccept
