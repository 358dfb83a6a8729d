#pragma once
// MailManager: the mailbox's state as the badges read it: the mails listed last and the count of
// new ones, whose setting refreshes every registered badge. (The mail screens add the requests and
// the list's handling.)
//
// MailUpdater: the new-mail badge of a menu button: the count (or "new/total" in the new-count
// colour) on its label, the new-mark while there are new mails. Missing parts are skipped.
#include <cstdint>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod

namespace zunda
{
class UILabel;
}
namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MailUpdater;

class MailManager
{
public:
    static MailManager& Instance();
    void ResetForTests() { *this = MailManager(); }

    // Adds the badge unless it is there; removes it when it is there.
    void RegisterUpdater(MailUpdater* updater);
    void DeregisterUpdater(MailUpdater* updater);

    int32_t get_NewMailCount() const { return m_NewMailCount; }
    // Stores the count and calls UpdateData of every registered badge.
    void set_NewMailCount(int32_t value);

    std::vector<BasicMailListNode> MailList;

private:
    std::vector<MailUpdater*> m_Updaters;
    int32_t m_NewMailCount = 0;
};

class MailUpdater : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MailUpdater, KestoEngine::ZedaDurerurod)
public:
    // The new count in the colour FED83F, a slash and the number of mails.
    static constexpr const char* c_TotalCntFormat = "[FED83F]{0}[-]/{1}";

    brask::Ref<zunda::UILabel> m_NewCntLabel;
    brask::Ref<KestoEngine::GameObject> m_NewObj;
    bool m_IsShowTotalCnt;

    void OnEnable();
    void OnDisable();
    virtual void UpdateData();
};
} // namespace game
