/*
 * Loads the mail level for a test and gives it short ways to make mails, find their rows and stand
 * in for the connection. A test usually calls Load(), opens the panel, puts mails into the shared
 * manager, reloads the read tab and runs a frame before it asks for a row. Connect() is needed
 * only where a tap should send something. All of it sits in an unnamed namespace, so a test file
 * that includes it gets its own fixture, flags and counter.
 */
#pragma once
// The mailbox screen's test world: the mail level as tools/content builds it, read back as a level
// load does, its read tab and rows; once Connect() is called, the game connection stands in as a
// link that takes each request (`s_Sent` counts them) or, while `s_Refusing`, refuses it as a
// connection with one of its kind still awaited does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Util.h" // eRewardType
#include "game/lobby/MailListItem.h"
#include "game/lobby/MailPanel.h"
#include "game/player/Inventory.h"
#include "game/player/MailManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/MailScreenTree.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
// The stand-in connection: takes the requests or refuses them.
bool s_Refusing = false;
// Refused requests are not counted, so an unchanged count after a tap shows that nothing more went
// out.
int s_Sent = 0;
// The link reports itself active even while it refuses, so a refusal is met at the send and not
// before it.
bool LinkActivated()
{
    return true;
}
bool LinkSend(game::NetMessage*, bool)
{
    if (s_Refusing)
        return false;
    ++s_Sent;
    return true;
}

using game::eMailSealState;
using game::eRewardType;
using game::Mail_ReadTab;
using game::MailData;
using Kind = Mail_ReadTab::ReceiveStep::Kind;

// True only when the object and its parents are all active; null counts as inactive. The attribute
// keeps files that include this header without using the helper free of unused-function warnings.
[[maybe_unused]] bool Active(KestoEngine::GameObject* go)
{
    return go != nullptr && go->get_activeInHierarchy();
}

[[maybe_unused]] bool Active(KestoEngine::Component* c)
{
    return c != nullptr && Active(brask::Ref<KestoEngine::GameObject>(c->get_gameObject()).Get());
}

// The last two fields have defaults, so most specs name just four values. A higher day makes a
// later mail.
struct MailSpec
{
    int64_t handle;
    eRewardType type;
    int32_t count;
    eMailSealState state;
    bool cash = false;
    int day = 1;
};

// The texts come from the handle, so mail 1 reads "sender1" and "subject1" and a check can tell
// whose row it sees. Expiry is left alone; a test that needs it sets it on the result.
[[maybe_unused]] MailData* NewMail(const MailSpec& m)
{
    MailData* mail = MailData::New(m.handle, brask::String::New("sender" + std::to_string(m.handle)),
                                   System::DateTime::New(2015, 1, m.day, 10, 0, 0));
    mail->Subject = brask::String::New("subject" + std::to_string(m.handle));
    mail->RewardType = m.type;
    mail->RewardCount = m.count;
    mail->SealState = m.state;
    mail->IsCash = m.cash;
    return mail;
}

// The specs' order is kept, so a test that wants the newest first has to list them that way.
[[maybe_unused]] game::MailManager::Mails Mails(const std::vector<MailSpec>& specs)
{
    game::MailManager::Mails mails;
    for (const MailSpec& s : specs)
        mails.push_back(game::MailManager::MailRef(NewMail(s)));
    return mails;
}

class MailScreen : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        game::MailManager::Instance().ResetForTests();

        // The reset is static, so what the tab pages keep there would otherwise carry over from
        // the test before.
        game::TabPageBehaviour::ResetForTests();
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::MailManager::Instance().ResetForTests();
        BuiltScenes::TearDown();
    }

    // The stand-in connection takes the screen's requests from here on.
    static void Connect()
    {
        // Both are file-wide and outlive a test, so they start afresh with each connection.
        s_Refusing = false;
        s_Sent = 0;
        game::ServerLink::Install(&LinkActivated, &LinkSend);
    }
    // Null when the level, its card or the card's panel is not found, which is why tests assert on
    // the result before using it.
    game::MailPanel* Load()
    {
        LoadBuiltScene(
            [](builders::FileBuild& build) {
                content::SceneObjects scene(build);
                content::BuildMailCard(scene, scene.Object("MailLevel", true));
            },
            "mail.level");
        Frame();
        KestoEngine::GameObject* level = KestoEngine::GameObject::Find(brask::String::New("MailLevel"));
        auto* card = level != nullptr ? level->GetComponent<game::SubScene_Mail>() : nullptr;
        return card != nullptr ? brask::Cast<game::MailPanel>(card->m_MailPanel.Get()) : nullptr;
    }
    game::Mail_ReadTab* ReadTab(game::MailPanel* panel)
    {
        return panel->m_ReadMailTab->GetComponent<game::Mail_ReadTab>();
    }
    // The bound rows under the list, by the handle of their mail.
    game::MailListItem* Row(game::Mail_ReadTab* tab, int64_t handle)
    {
        // Null when no bound row has the mail, which tests also use to show that a row is gone.
        // Entries without a mail are passed over.
        auto* rows = tab->m_DragPanel->mList.Get();
        for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
            if (auto* row = brask::Cast<game::MailListItem>(rows->get_Item(i).Get()))
                if (row->get_Mail() != nullptr && row->get_Mail()->Handle == handle)
                    return row;
        return nullptr;
    }
    // The children are named after the reward kinds, such as "GOLD" or "CASH".
    static KestoEngine::Transform* KindChild(game::MailListItem* row, const char* name)
    {
        return row->m_RewardObj->get_transform()->Find(brask::String::New(name));
    }
    // Looks at each child's own flag, unlike Active(), so a hidden parent does not empty the
    // result.
    static std::vector<std::string> ActiveKinds(game::MailListItem* row)
    {
        std::vector<std::string> names;
        KestoEngine::Transform* holder = row->m_RewardObj->get_transform();
        for (int32_t i = 0; i < holder->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> child = holder->GetChild(i)->get_gameObject();
            if (child->get_activeSelf())
                names.push_back(child->get_name()->ToUTF8());
        }
        return names;
    }
};
} // namespace
