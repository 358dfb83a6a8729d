/*
 * Keeps an append-only log of strings on the component and hands it out as a separate UTF-8 copy.
 */
#include "game/subscenes/SubSceneScreen.h"

namespace game
{
void SubSceneScreen::Record(const std::string& call)
{
    // Created on the first record; until then the list is null and Calls() returns an empty
    // vector.
    if (m_Calls == nullptr)
        m_Calls = CallList::New();
    m_Calls->Add(brask::String::New(call));
}

std::vector<std::string> SubSceneScreen::Calls()
{
    std::vector<std::string> calls;
    if (m_Calls != nullptr)
        for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
            calls.push_back(m_Calls->get_Item(i)->ToUTF8());
    return calls;
}

void SubSceneScreen::Register(brask::ClassBuilder<SubSceneScreen>& c)
{
    c.Name("", "SubSceneScreen").Field("m_Calls", &SubSceneScreen::m_Calls);
}
BRASK_REGISTER_AT_STARTUP(SubSceneScreen)
} // namespace game
