#pragma once
// The least form of the screens a sub-scene carries (mail panel, club panel, store boxes ...):
// the component the sub-scene's content sets on its card, recording what the card asks of it
// ("Open(true)", "Show(true)", "Start" ...) until the screens themselves exist.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class SubSceneScreen : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SubSceneScreen, KestoEngine::ZedaDurerurod)
public:
    using CallList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    brask::Ref<CallList> m_Calls;

    void Record(const std::string& call);
    std::vector<std::string> Calls();
};
} // namespace game
