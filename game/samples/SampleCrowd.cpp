/*
 * Each frame, looks up all navigation agents afresh and gives a new goal to those that are idle or
 * nearly there. With centreX 0 and halfWidth 10, an agent stopping at x = 9.5 is sent to -10, and
 * at -9.5 back to 10.
 */
#include "game/samples/SampleCrowd.h"

#include <vector>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/NavMesh/NavMeshAgent.h"

namespace game
{
void SampleCrowd::Update()
{
    std::vector<::Object*> agents;
    ::Object::FindObjectsOfType(ClassID(NavMeshAgent), &agents);
    for (::Object* object : agents)
    {
        auto* agent = static_cast<NavMeshAgent*>(object);
        if (!agent->IsActive() || !agent->InCrowd())
            continue;
        // A path still being searched has no remaining distance yet: its goal stays until it has.
        if (agent->HasPath() && agent->GetRemainingDistance() > turnDistance)
            continue;
        const Vector3f position = agent->GetGameObject().GetTransformPtr()->GetPosition();
        const Vector3f goal(GoalX(position.x, centreX, halfWidth), position.y, position.z);
        // An agent without a path is asked again only if its requested goal lies more than 0.1
        // away (0.01 squared). Otherwise a pending search would be restarted each frame.
        if (agent->HasPath() || SqrMagnitude(agent->GetRequestedDestination() - goal) > 0.01f)
            agent->SetDestination(goal);
    }
}

void SampleCrowd::Register(brask::ClassBuilder<SampleCrowd>& c)
{
    using Self = SampleCrowd;
    c.Name("", "SampleCrowd")
        .Field("centreX", &Self::centreX)
        .Field("halfWidth", &Self::halfWidth)
        .Field("turnDistance", &Self::turnDistance)
        .Method("Update", &Self::Update);
}
} // namespace game
