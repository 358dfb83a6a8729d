// Script classes of the start-up acceptance: two behaviours that say when they wake.
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
// Each behaviour prints one fixed line from Awake; the execution-order test looks up both lines in
// the journal and compares their positions, so these texts must stay in step with that test's
// table.
class WakeRecorderA : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WakeRecorderA, KestoEngine::ZedaDurerurod)
public:
    void Awake() { printf_console("WakeRecorderA: Awake\n"); }
};

void WakeRecorderA::Register(brask::ClassBuilder<WakeRecorderA>& c)
{
    c.Name("", "WakeRecorderA").Method("Awake", &WakeRecorderA::Awake);
}

class WakeRecorderB : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WakeRecorderB, KestoEngine::ZedaDurerurod)
public:
    void Awake() { printf_console("WakeRecorderB: Awake\n"); }
};

void WakeRecorderB::Register(brask::ClassBuilder<WakeRecorderB>& c)
{
    c.Name("", "WakeRecorderB").Method("Awake", &WakeRecorderB::Awake);
}
} // namespace game

namespace accept
{
// StaticClass is called for its effect alone and its result dropped; a further recorder class
// needs its own call here.
void RegisterTestScripts()
{
    game::WakeRecorderA::StaticClass();
    game::WakeRecorderB::StaticClass();
}
} // namespace accept
