/*
 * Taps the card detail's buttons and reports its popups, skills page and skin list as plain bools
 * and strings. Each call finds the detail afresh through the message box manager, so a test holds
 * no engine pointer between steps. Buttons are tapped at their place on the screen, while answers
 * come from the live objects, apart from the ace skill's findings and the focused entry's ink,
 * which come from the drawn screen. A missing or hidden object ends in a plain answer such as
 * false or "hidden".
 */
#include "tests/Acceptance/CardDetailPopupsEngineSide.h"

#include "game/cards/CardInfoPopup.h"

#include <algorithm>

#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/SkinListContent.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "tests/Acceptance/LabelEngineSide.h"
#include "tools/screencheck/ScreenCheck.h"
#include "zunda/UILabel.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"

namespace detailpopupsaccept
{
namespace
{
// A detail that exists but is hidden is returned too, so callers that need it on the screen ask
// Shown about one of its parts.
game::CardInfoPopup* Detail()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

// Asks about the whole hierarchy: an object switched on under a hidden parent is not shown.
bool Shown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeInHierarchy();
}

// A tap through the screen at the shown button's place.
bool Tap(KestoEngine::Component* button)
{
    if (!brask::IsAlive(button) || !Shown(button->get_gameObject()))
        return false;
    // The scale comes from a default device profile, not from the running screen.
    return battleaccept::TapOn(button->get_transform(), uikit::DeviceProfile{}.screen.scale);
}

game::SpecializePopupBehaviour* Popup()
{
    game::CardInfoPopup* detail = Detail();
    return detail != nullptr ? brask::Cast<game::SpecializePopupBehaviour>(detail->m_SpecializePopup.Get()) : nullptr;
}
} // namespace

bool TapStatInfoButton()
{
    game::CardInfoPopup* detail = Detail();
    if (detail == nullptr || !Shown(detail->m_StatsContentObj.Get()))
        return false;
    brask::Ref<KestoEngine::Transform> button =
        brask::Ref<KestoEngine::Transform>(detail->m_StatsContentObj->get_transform())
            ->Find(brask::String::New("StatInfoBtn"));
    return button != nullptr && Shown(button->get_gameObject()) &&
           battleaccept::TapOn(button.Get(), uikit::DeviceProfile{}.screen.scale);
}

bool StatInfoShown()
{
    game::CardInfoPopup* detail = Detail();
    return detail != nullptr && Shown(detail->m_StatInfoPopupObj.Get());
}

bool TapStatInfoPanel()
{
    // StatInfoShown has to come first: it proves the detail and the panel are there before they
    // are dereferenced.
    return StatInfoShown() &&
           battleaccept::TapOn(Detail()->m_StatInfoPopupObj->get_transform(), uikit::DeviceProfile{}.screen.scale);
}

void ChooseSkillTab()
{
    // The tap's result is dropped; a tab that did not open is noticed only by what the caller
    // reads next.
    if (game::CardInfoPopup* detail = Detail())
        Tap(detail->m_SkillRadioBtn.Get());
}

std::vector<std::string> AceSkillAsDrawn()
{
    game::CardInfoPopup* detail = Detail();
    if (detail == nullptr)
        return {};
    // A dead label, a hidden one and a null text all become "-", so the name is at index 0, the
    // description at 1, and findings start at 2. An empty text stays empty.
    auto text = [](zunda::UILabel* label) {
        brask::String* shown = brask::IsAlive(label) && Shown(label->get_gameObject()) ? label->get_text() : nullptr;
        return shown != nullptr ? shown->ToUTF8() : std::string("-");
    };
    std::vector<std::string> lines{text(detail->m_AceEffNameLabel.Get()), text(detail->m_AceEffDescLabel.Get())};
    // The whole screen as drawn is looked at; only the findings on the ace skill's texts are kept.
    for (const screencheck::Finding& finding : screencheck::CheckUnder("card-detail-skills", nullptr, nullptr))
        if (finding.path.find("/Skill/Ace/") != std::string::npos)
            lines.push_back(finding.path + ": " + finding.rule + ": " + finding.detail);
    return lines;
}

std::string FocusedSkillEntryInk()
{
    game::CardInfoPopup* detail = Detail();
    if (detail == nullptr || !Shown(detail->m_CurSkFocusedObj.Get()))
        return "no entry";
    auto* entry = detail->m_CurSkFocusedObj->GetComponent<game::SkillInfoBehaviour>();
    zunda::UILabel* name = brask::IsAlive(entry) ? entry->m_NameLabel.Get() : nullptr;
    if (!brask::IsAlive(name) || name->get_text() == nullptr)
        return "no entry";
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr)
        return "no frame";
    // A glyph counts as drawn with a few of its pixels darker than the plate just left of it.
    constexpr int kInkMargin = 60;
    // Holds one count of dark pixels per glyph, so a name of five glyphs with one left undrawn
    // ends in "4/5".
    const std::vector<int> ink = labelaccept::GlyphInk(*frame, name, nullptr, kInkMargin, true);
    const auto inked = std::count_if(ink.begin(), ink.end(), [](int pixels) { return pixels > 0; });
    return name->get_text()->ToUTF8() + ": " + std::to_string(inked) + "/" + std::to_string(ink.size());
}

bool TapSpecializeButton()
{
    game::CardInfoPopup* detail = Detail();
    return detail != nullptr && Tap(detail->m_OpenSpecializePopupBtn.Get());
}

std::string SpecializePopup()
{
    game::SpecializePopupBehaviour* popup = Popup();
    if (!brask::IsAlive(popup) || !Shown(popup->get_gameObject()))
        return "hidden";
    game::InvenCard* card = popup->get_CardInfo();
    // "shown 0" tells of a popup that is up without a card.
    return "shown " + std::to_string(card != nullptr ? card->get_ID() : 0);
}

void CloseSpecializePopup()
{
    // The thirty passes run only for a live popup, and the tap is left out when they fail. A popup
    // that is alive but hidden still takes them; Tap then finds its button not shown.
    if (game::SpecializePopupBehaviour* popup = Popup(); brask::IsAlive(popup) && accept::RunPasses(30))
        Tap(popup->get_transform()->Find(brask::String::New("CancelBtn")));
}

bool TapSkinButton()
{
    game::CardInfoPopup* detail = Detail();
    if (detail == nullptr)
        return false;
    brask::Ref<KestoEngine::Transform> button =
        brask::Ref<KestoEngine::Transform>(detail->get_transform())->Find(brask::String::New("Panel/SkinBtn"));
    return button != nullptr && Tap(button.Get());
}

void ShowSpecialSkins()
{
    game::CardInfoPopup* detail = Detail();
    auto* box = detail != nullptr ? brask::Cast<game::MsgBoxSkinList>(detail->m_MsgBoxSkinList.Get()) : nullptr;
    // The handler is called directly, without a tap on the screen.
    if (brask::IsAlive(box))
        box->OnActivateSpecialSkin(true);
}

std::vector<std::string> SkinList()
{
    game::CardInfoPopup* detail = Detail();
    auto* box = detail != nullptr ? brask::Cast<game::MsgBoxSkinList>(detail->m_MsgBoxSkinList.Get()) : nullptr;
    if (!brask::IsAlive(box))
        return {"none"};
    if (!Shown(box->get_gameObject()))
        return {"hidden"};
    std::vector<std::string> lines = {"shown"};
    // Hidden entries keep their line, so entry i is at index i + 1. The order of the checks
    // matters: "missing" wins over "owned", and an entry with neither marker shown counts as "for
    // sale".
    for (const brask::Ref<game::SkinListContent>& entry : *box->m_ContentList)
    {
        if (!Shown(entry->get_gameObject()))
            lines.push_back("-");
        else if (Shown(entry->m_NotExistObj.Get()))
            lines.push_back("missing");
        else if (Shown(entry->m_OwnObj.Get()))
            lines.push_back(entry->get_IsSelected() ? "owned+" : "owned");
        else
            lines.push_back("for sale");
    }
    return lines;
}
} // namespace detailpopupsaccept
