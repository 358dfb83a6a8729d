// Writes the scene the particle acceptance loads into the running player:
//   make-particle-fixtures <folder>
// - "sparks.kesto": the game object "Sparks" with its particle system (see ParticleFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/ParticleFixtures.h"

namespace
{
// Values drawn per particle between scale * low and scale * high.
void SetTwoConstants(MinMaxCurve& curve, float scale, float low, float high)
{
    curve.scalar = scale;
    curve.minMaxState = kMMCTwoConstants;
    curve.maxCurve() = AnimationCurve();
    curve.minCurve() = AnimationCurve();
    SetPolynomialCurveToValue(curve.maxCurve(), curve.polyCurves.max, high);
    SetPolynomialCurveToValue(curve.minCurve(), curve.polyCurves.min, low);
    curve.BuildCurves();
}

bool WriteSparksScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* sparks = scene.Produce<GameObject>(ClassID(GameObject), 1);
    sparks->SetName("Sparks");
    auto* transform = scene.Produce<Transform>(ClassID(Transform), 2);
    transform->SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
    GameObject::AddComponentInternal(*sparks, *transform);
    auto* system = scene.Produce<ParticleSystem>(ClassID(ParticleSystem), 3);
    ParticleSystemReadOnlyState& state = system->GetReadOnlyState();
    state.randomSeed = accept::kSparksSeed;
    state.playOnAwake = true;
    state.looping = true;
    state.lengthInSec = 5.0f;
    ParticleSystemEmissionData& emission = system->GetEmissionModule().GetEmissionData();
    emission.rate.scalar = 20.0f;
    emission.burstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstParticleCount[0] = 5;
    InitialModule& initial = system->GetInitialModule();
    SetTwoConstants(initial.GetLifeTimeCurve(), 1.2f, 0.25f, 1.0f);
    SetTwoConstants(initial.GetSpeedCurve(), 5.0f, 0.25f, 1.0f);
    SetTwoConstants(initial.GetSizeCurve(), 1.0f, 0.25f, 1.0f);
    GameObject::AddComponentInternal(*sparks, *system);
    sparks->SetSelfActive(true);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-particle-fixtures", [](const std::filesystem::path& folder) {
        return WriteSparksScene((folder / accept::kSparksScene).string());
    });
}
