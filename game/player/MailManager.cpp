/*
 * Keeps the mail list sorted by date and pushes the new-mail count to the badges on screen.
 * Changes to the list do not touch the count: after adding, updating or replacing mails a caller
 * runs RefreshNewMailCount, which recounts and goes through set_NewMailCount to redraw the badges.
 * Badges register themselves while enabled and read count and list back from the shared instance,
 * so both must be current before the count is set.
 */
#include "game/player/MailManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
MailManager& MailManager::Instance()
{
    // Never freed: the mailbox's state lives as long as the process.
    static MailManager* manager = new MailManager();
    return *manager;
}

bool MailManager::NewerFirst(const MailData* a, const MailData* b)
{
    // A dated mail goes before an undated one. Two undated mails, or two of the same date, give
    // false both ways, which the sorted insert and the stable sort need to treat them as equal.
    if (a->HasDate != b->HasDate)
        return a->HasDate;
    return a->HasDate && b->Date < a->Date;
}

void MailManager::AddMail(MailData* mail)
{
    if (mail == nullptr)
        return;
    // Removal comes before the search for a place, because erasing shifts the list and would make
    // a position found earlier invalid. The new mail may land elsewhere if its date differs.
    RemoveMail(mail->Handle);
    // After every mail not older, so that mails of one date keep their order of arrival.
    const auto at = std::upper_bound(MailList.begin(), MailList.end(), mail,
                                     [](const MailData* m, const MailRef& held) { return NewerFirst(m, held.Get()); });
    MailList.insert(at, MailRef(mail));
}

MailData* MailManager::GetMail(int64_t handle) const
{
    for (const MailRef& mail : MailList)
        if (mail != nullptr && mail->Handle == handle)
            return mail.Get();
    return nullptr;
}

bool MailManager::UpdateMail(int64_t handle, eMailSealState seal)
{
    MailData* mail = GetMail(handle);
    if (mail == nullptr)
        return false;
    // DELETE is never stored as a state, so a held mail cannot be found in it through this path.
    if (seal == eMailSealState::DELETE)
        RemoveMail(handle);
    else
        mail->SealState = seal;
    return true;
}

void MailManager::RemoveMail(int64_t handle)
{
    MailList.erase(std::remove_if(MailList.begin(), MailList.end(),
                                  [handle](const MailRef& mail) { return mail != nullptr && mail->Handle == handle; }),
                   MailList.end());
}

void MailManager::ReplaceMails(Mails mails)
{
    // A handle given twice keeps its later record, in the earlier one's place.
    std::unordered_map<int64_t, size_t> firstAt;
    firstAt.reserve(mails.size());
    Mails kept;
    kept.reserve(mails.size());
    for (MailRef& mail : mails)
    {
        if (mail == nullptr)
            continue;
        // The map holds each handle's index in the kept list. Records with handles 7, 9, 7 leave
        // two mails: the third record overwrites index 0, and 9 stays at index 1.
        const auto [it, fresh] = firstAt.emplace(mail->Handle, kept.size());
        if (fresh)
            kept.push_back(std::move(mail));
        else
            kept[it->second] = std::move(mail);
    }
    // Stable, so mails of equal date stay in the order of the records, matching what AddMail does
    // for single arrivals.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const MailRef& a, const MailRef& b) { return NewerFirst(a.Get(), b.Get()); });
    MailList = std::move(kept);
}

void MailManager::RefreshNewMailCount()
{
    const auto count = std::count_if(MailList.begin(), MailList.end(), [](const MailRef& mail) {
        return mail != nullptr && mail->SealState == eMailSealState::NEW;
    });
    set_NewMailCount(static_cast<int32_t>(count));
}

void MailManager::RegisterUpdater(MailUpdater* updater)
{
    // A badge registered twice would be redrawn twice for each count, so a repeat is ignored, as
    // is null.
    if (updater != nullptr && std::find(m_Updaters.begin(), m_Updaters.end(), updater) == m_Updaters.end())
        m_Updaters.push_back(updater);
}

void MailManager::DeregisterUpdater(MailUpdater* updater)
{
    m_Updaters.erase(std::remove(m_Updaters.begin(), m_Updaters.end(), updater), m_Updaters.end());
}

void MailManager::set_NewMailCount(int32_t value)
{
    // Stored before the walk, since UpdateData reads the count back from the manager.
    m_NewMailCount = value;
    // A badge may deregister while it is redrawn: walk a copy.
    const std::vector<MailUpdater*> updaters = m_Updaters;
    for (MailUpdater* updater : updaters)
        updater->UpdateData();
}

void MailUpdater::OnEnable()
{
    MailManager::Instance().RegisterUpdater(this);
    // Draws at once, because counts set while the badge was disabled did not reach it.
    UpdateData();
}

void MailUpdater::OnDisable()
{
    MailManager::Instance().DeregisterUpdater(this);
}

void MailUpdater::UpdateData()
{
    const MailManager& mail = MailManager::Instance();
    const int32_t n = mail.get_NewMailCount();
    if (m_NewCntLabel != nullptr)
    {
        // With 3 new mails among 12 the label reads "[FED83F]3[-]/12", or just "3" without the
        // total.
        const std::string text = m_IsShowTotalCnt
                                     ? FormatValues(c_TotalCntFormat, n, static_cast<int32_t>(mail.MailList.size()))
                                     : std::to_string(n);
        m_NewCntLabel->set_text(brask::String::New(text));
    }
    if (m_NewObj != nullptr)
        m_NewObj->SetActive(n > 0);
}

void MailUpdater::Register(brask::ClassBuilder<MailUpdater>& c)
{
    c.Name("", "MailUpdater")
        .Field("m_NewCntLabel", &MailUpdater::m_NewCntLabel)
        .Field("m_NewObj", &MailUpdater::m_NewObj)
        .Field("m_IsShowTotalCnt", &MailUpdater::m_IsShowTotalCnt)
        .Method("OnEnable", &MailUpdater::OnEnable)
        .Method("OnDisable", &MailUpdater::OnDisable)
        .Method("UpdateData", &MailUpdater::UpdateData);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMailManagerClasses()
{
    brask::ClassOf<MailUpdater>();
}
} // namespace game
