#pragma once
// Screens of the lobby's sub-scenes as the cards and the lobby reach them, by name, in tests:
// ScreenProbe keeps each opening it is asked for ("Open(true)"); MarketScreenProbe keeps each
// OpenByLobby as the opening it asks for ("Open(true, 2, true)", "Open(false, 1, true)"), and an
// opening shows the screen's object. ScreenProbes.cpp registers both: add it to the test program.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace lobbytest
{
class ScreenProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ScreenProbe, KestoEngine::ZedaDurerurod)
public:
    using CallList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    // Kept on the object (the collector scans it), made on the first call.
    brask::Ref<CallList> m_Calls;

    void Open(bool flag) { Record(flag ? "Open(true)" : "Open(false)"); }
    void Record(const std::string& call);
    std::vector<std::string> Calls();
};

class MarketScreenProbe : public ScreenProbe
{
    BRASK_CLASS(MarketScreenProbe, ScreenProbe)
public:
    void OpenByLobby(int32_t marketType);
};
} // namespace lobbytest
