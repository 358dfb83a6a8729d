#include "game/player/MailManager.h"

#include <algorithm>
#include <string>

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

void MailManager::RegisterUpdater(MailUpdater* updater)
{
    if (updater != nullptr && std::find(m_Updaters.begin(), m_Updaters.end(), updater) == m_Updaters.end())
        m_Updaters.push_back(updater);
}

void MailManager::DeregisterUpdater(MailUpdater* updater)
{
    m_Updaters.erase(std::remove(m_Updaters.begin(), m_Updaters.end(), updater), m_Updaters.end());
}

void MailManager::set_NewMailCount(int32_t value)
{
    m_NewMailCount = value;
    // A badge may deregister while it is redrawn: walk a copy.
    const std::vector<MailUpdater*> updaters = m_Updaters;
    for (MailUpdater* updater : updaters)
        updater->UpdateData();
}

void MailUpdater::OnEnable()
{
    MailManager::Instance().RegisterUpdater(this);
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
BRASK_REGISTER_AT_STARTUP(MailUpdater)
} // namespace game
