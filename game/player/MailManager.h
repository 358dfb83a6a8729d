#pragma once
// MailManager: the mailbox's state: the mails by handle, newest first by their sent date (mails
// without a readable date last), the count of new ones, whose setting refreshes every registered
// badge, and the mail an open, delete or take request is about (the remembered handle), which
// the replies to those requests act on.
//
// MailUpdater: the new-mail badge of a menu button: the count (or "new/total" in the new-count
// colour) on its label, the new-mark while there are new mails. Missing parts are skipped.
#include <cstdint>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/MailData.h"
#include "game/player/RootedAllocator.h"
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
    using MailRef = brask::Ref<MailData>;
    using Mails = std::vector<MailRef, RootedAllocator<MailRef>>;

    static MailManager& Instance();
    void ResetForTests() { *this = MailManager(); }

    // ---- The store
    // Puts the mail in its place by date; one already held with its handle is replaced.
    void AddMail(MailData* mail);
    // The held mail with the handle, or null.
    MailData* GetMail(int64_t handle) const;
    // DELETE removes the mail; another state is stored. False when no mail has the handle.
    bool UpdateMail(int64_t handle, eMailSealState seal);
    void RemoveMail(int64_t handle);
    // Replaces every mail with these (a handle given twice keeps the later one), sorted once.
    void ReplaceMails(Mails mails);
    // The new count becomes the number of mails in state NEW.
    void RefreshNewMailCount();
    // Whether a comes before b in the list: the later sent date first, a dated mail before an
    // undated one.
    static bool NewerFirst(const MailData* a, const MailData* b);

    // ---- The mail a request is about
    void Remember(int64_t handle)
    {
        m_Remembered = handle;
        m_HasRemembered = true;
    }
    void Forget() { m_HasRemembered = false; }
    bool IsRemembered(int64_t handle) const { return m_HasRemembered && m_Remembered == handle; }
    bool HasRemembered() const { return m_HasRemembered; }

    // Adds the badge unless it is there; removes it when it is there.
    void RegisterUpdater(MailUpdater* updater);
    void DeregisterUpdater(MailUpdater* updater);

    int32_t get_NewMailCount() const { return m_NewMailCount; }
    // Stores the count and calls UpdateData of every registered badge.
    void set_NewMailCount(int32_t value);

    // Newest first.
    Mails MailList;

private:
    int64_t m_Remembered = 0;
    bool m_HasRemembered = false;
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
