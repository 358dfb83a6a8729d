// The one-time choice between the Korean and the global service, offered by the patch scene
// while no server is saved.
#include <string>

#include "game/core/OptionManager.h"
#include "game/core/OptionValueNames.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/core/UpdatePatchManager.h"
#include "game/patch/PatchSceneText.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void UpdatePatchManager::ShowServerOptionPopup()
{
    OptionManager* options = OptionManager::get_Instance();
    // A saved choice, a missing box or a box already open ends the call, so repeated calls don't
    // reopen it.
    if (options->IsServerSaved() || m_MsgBoxOption == nullptr || m_MsgBoxOption->IsShown())
        return;
    brask::Ref<MsgBoxOptionSelect::TextList> rows = MsgBoxOptionSelect::TextList::New();
    // The rows follow the order of servers, so a row's number is also its index there.
    for (int32_t server : servers)
        rows->Add(patchtext::Key(FormatValues("option_server_{0}", ServerName(static_cast<eServer>(server))).c_str()));
    // Korean preselects the default server, any other language the global live one.
    const eServer target =
        options->Language == eLanguage::ko ? OptionManager::get_DefaultServer() : eServer::live_global;
    // The row whose server equals target is preselected; with no match row 0 stays. If target is
    // the third entry, selected becomes 2.
    int32_t selected = 0;
    for (int32_t row = 0; row < static_cast<int32_t>(std::size(servers)); ++row)
        if (servers[row] == static_cast<int32_t>(target))
            selected = row;
    m_MsgBoxOption->Open(Action("SaveServerOption"), patchtext::Str("option_setup_server"),
                         patchtext::Str("ui_button_confirm"), rows.Get(), selected);
}

void UpdatePatchManager::SaveServerOption()
{
    OptionManager* options = OptionManager::get_Instance();
    // Reads the saved state anew at each call, so the two log lines show it before and after the
    // save.
    const auto logSaved = [&] {
        patchtext::Log(std::string("SaveServerOption ") + (options->IsServerSaved() ? "True" : "False"));
    };
    logSaved();
    options->SaveServerValue(static_cast<eServer>(m_MsgBoxOption->Result));
    logSaved();
}
} // namespace game
