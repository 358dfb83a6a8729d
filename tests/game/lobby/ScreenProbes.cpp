/*
 * Keeps the openings that tests ask of a screen as plain texts, in the order they came. Record
 * makes the list on the first call, and Calls copies it out, empty if nothing was asked. The
 * Register functions publish the methods by name to the class library.
 */
#include "tests/game/lobby/ScreenProbes.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace lobbytest
{
void ScreenProbe::Record(const std::string& call)
{
    if (m_Calls == nullptr)
        m_Calls = CallList::New();
    m_Calls->Add(brask::String::New(call));
}

std::vector<std::string> ScreenProbe::Calls()
{
    std::vector<std::string> calls;
    if (m_Calls != nullptr)
        for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
            calls.push_back(m_Calls->get_Item(i)->ToUTF8());
    return calls;
}

void MarketScreenProbe::OpenByLobby(int32_t marketType)
{
    // Type 0 returns before the object is activated; type 2 records "Open(true, 2, true)" and
    // shows it.
    if (marketType == 0)
    {
        Record("Open(false, 1, true)");
        return;
    }
    Record("Open(true, " + std::to_string(marketType) + ", true)");
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
}

void ScreenProbe::Register(brask::ClassBuilder<ScreenProbe>& c)
{
    c.Name("", "LobbyTests+ScreenProbe").Field("m_Calls", &ScreenProbe::m_Calls).Method("Open", &ScreenProbe::Open);
}

void MarketScreenProbe::Register(brask::ClassBuilder<MarketScreenProbe>& c)
{
    c.Name("", "LobbyTests+MarketScreenProbe").Method("OpenByLobby", &MarketScreenProbe::OpenByLobby);
}
} // namespace lobbytest
