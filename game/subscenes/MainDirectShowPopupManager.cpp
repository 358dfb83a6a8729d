#include "game/subscenes/MainDirectShowPopupManager.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void MainDirectShowPopupManager::Lists()
{
    if (m_Objects == nullptr)
    {
        m_Objects = ObjectList::New();
        m_Priorities = PriorityList::New();
    }
}

int32_t MainDirectShowPopupManager::get_Count()
{
    Lists();
    return m_Objects->get_Count();
}

void MainDirectShowPopupManager::AddObject(KestoEngine::GameObject* obj, int32_t priority)
{
    Lists();
    brask::Ref<KestoEngine::GameObject> popup = obj;
    if (popup == nullptr)
        return;
    popup->SetActive(false);
    for (int32_t i = 0; i < m_Objects->get_Count(); ++i)
        if (m_Objects->get_Item(i) == popup)
            return;
    int32_t at = m_Objects->get_Count();
    while (at > 0 && m_Priorities->get_Item(at - 1) > priority)
        --at;
    m_Objects->Insert(at, popup);
    m_Priorities->Insert(at, priority);
}

void MainDirectShowPopupManager::PlayShowPopup()
{
    Lists();
    if (m_Objects->get_Count() == 0)
        return;
    brask::Ref<KestoEngine::GameObject> first = m_Objects->get_Item(0);
    if (first != nullptr)
        first->SetActive(true);
}

void MainDirectShowPopupManager::ShowNextPopup(KestoEngine::GameObject* obj)
{
    Lists();
    brask::Ref<KestoEngine::GameObject> done = obj;
    for (int32_t i = 0; i < m_Objects->get_Count(); ++i)
        if (m_Objects->get_Item(i) == done)
        {
            m_Objects->RemoveAt(i);
            m_Priorities->RemoveAt(i);
            break;
        }
    PlayShowPopup();
}

void MainDirectShowPopupManager::Register(brask::ClassBuilder<MainDirectShowPopupManager>& c)
{
    c.Name("", "MainDirectShowPopupManager")
        .Field("m_Objects", &MainDirectShowPopupManager::m_Objects)
        .Field("m_Priorities", &MainDirectShowPopupManager::m_Priorities);
}
} // namespace game
