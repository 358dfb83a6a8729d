// Writes the scene the particle acceptance loads into the running player:
//   make-particle-fixtures <folder>
// - "sparks.kesto": the game object "Sparks" with its particle system (see ParticleFixtures.h).
// - "particle-quad.kesto", "particle-pair.kesto", "particle-modules.kesto": drawn particles under a camera rendering
// into
//   a texture (see ParticleFixtures.h).
// - "legacy-quad.kesto", "legacy-bounce.kesto", "legacy-autodestruct.kesto": the legacy particle
//   components (see ParticleFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/ParticleFixtures.h"
#include "tools/content/VertexColourShader.h"

namespace
{
// Values drawn per particle between scale * low and scale * high.
void SetTwoConstants(MinMaxCurve& curve, float scale, float low, float high)
{
    // The scalar multiplies the two curves, which therefore hold fractions: scale 1.2 with low
    // 0.25 and high 1 gives values from 0.3 to 1.2.
    curve.scalar = scale;
    curve.minMaxState = kMMCTwoConstants;
    // Both curves are emptied first so that no earlier keys remain beside the constant.
    curve.maxCurve() = AnimationCurve();
    curve.minCurve() = AnimationCurve();
    // Each call takes an animation curve together with its polynomial form, so max must be paired
    // with max and min with min.
    SetPolynomialCurveToValue(curve.maxCurve(), curve.polyCurves.max, high);
    SetPolynomialCurveToValue(curve.minCurve(), curve.polyCurves.min, low);
    // Comes last because it works on the state, scalar and curves set above; a change made after
    // it would need another call.
    curve.BuildCurves();
}

// Taking the array by reference to three ints makes a colour of another length fail to compile.
// The channels run from 0 to 255, so 51 becomes 0.2, and alpha is fixed at 1.
ColorRGBAf Colour(const int (&rgb)[3])
{
    return ColorRGBAf(float(rgb[0]) / 255.0f, float(rgb[1]) / 255.0f, float(rgb[2]) / 255.0f, 1.0f);
}

// The object is activated before it is returned, so the components callers add afterwards join an
// active object. That is why the helpers below finish a component's settings before attaching it.
GameObject* MakeObject(accept::FixtureScene& scene, const char* name, SInt32 goID, SInt32 transformID,
                       const Vector3f& position)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), goID);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), transformID);
    transform->SetLocalPosition(position);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return go;
}

// The camera into the 64 x 64 target and the particles' material (path ids 1 to 6).
Material* WriteCameraAndMaterial(accept::FixtureScene& scene)
{
    auto* target = scene.Produce<RenderTexture>(ClassID(RenderTexture), 1);
    target->SetName("Particle Target");
    target->SetWidth(accept::kParticleTargetSize);
    target->SetHeight(accept::kParticleTargetSize);
    GameObject* camera = MakeObject(scene, "Particle Camera", 2, 3, Vector3f(0.0f, 0.0f, -10.0f));
    auto* cam = scene.Produce<Camera>(ClassID(Camera), 4);
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height, so the square target shows x and y from -1
    // to 1. Two units over 64 pixels make 32 pixels per unit: a particle of size 0.5 would cover
    // 16 pixels.
    cam->SetOrthographicSize(1.0f);
    cam->SetClearFlags(Camera::kSolidColor);
    cam->SetBackgroundColor(Colour(accept::kParticleBackground));
    cam->SetTargetTexture(target);
    GameObject::AddComponentInternal(*camera, *cam);
    auto* shader = scene.Produce<Shader>(ClassID(Shader), 5);
    // The shader text is set before the material refers to the shader. Cull Off shows a particle
    // from either side, and ZWrite Off keeps particles from hiding one another through the depth
    // buffer.
    shader->SetScriptDontDirty(content::VertexColourShaderText("Test/Particle Vertex Colour", "Cull Off ZWrite Off"));
    shader->SetName("Test/Particle Vertex Colour");
    auto* material = scene.Produce<Material>(ClassID(Material), 6);
    material->SetName("Particle Vertex Colour");
    material->SetShader(shader);
    return material;
}

// A play-on-awake, world-space system that bursts one still, upright particle of the colour at
// loop time 0 and keeps it for the whole test.
ParticleSystem* MakeOneParticleSystem(accept::FixtureScene& scene, GameObject& go, SInt32 pathID, const int (&rgb)[3])
{
    auto* system = scene.Produce<ParticleSystem>(ClassID(ParticleSystem), pathID);
    // This is a reference into the system, as with the modules below, so the assignments change
    // the component itself.
    ParticleSystemReadOnlyState& state = system->GetReadOnlyState();
    // A fixed seed keeps the system's random draws the same from run to run.
    state.randomSeed = 1;
    state.playOnAwake = true;
    // Without looping the burst at time 0 is not repeated, so the count stays at one particle.
    state.looping = false;
    state.lengthInSec = 100.0f;
    // The particle stays where it was emitted and does not follow later moves of the object.
    state.moveWithTransform = false;
    ParticleSystemEmissionData& emission = system->GetEmissionModule().GetEmissionData();
    // A zero rate leaves the burst as the sole source of particles.
    emission.rate.scalar = 0.0f;
    // The count says how many entries of the two burst arrays are in use; entry 0 is filled just
    // below.
    emission.burstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstParticleCount[0] = 1;
    // With the shape off the particle starts at the object's own position instead of somewhere
    // within an emission shape, so its place on the target is known.
    system->GetShapeModule().SetEnabled(false);
    InitialModule& initial = system->GetInitialModule();
    // The lifetime equals the system's length of 100 seconds, and a speed of 0 keeps the particle
    // in place unless another module moves it.
    initial.GetLifeTimeCurve().scalar = 100.0f;
    initial.GetSpeedCurve().scalar = 0.0f;
    initial.GetSizeCurve().scalar = accept::kQuadParticleSize;
    initial.GetRotationCurve().scalar = 0.0f; // upright
    initial.GetColor().minMaxState = kMMGColor;
    // The casts keep the low eight bits, so the constants must lie within 0 to 255; 256 would
    // become 0.
    initial.GetColor().maxColor = ColorRGBA32(uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]), 255);
    initial.GetColor().minColor = initial.GetColor().maxColor;
    // Attached last, since the object is already active and the system is set to play on awake:
    // its seed, burst and starting values must be in place by then.
    GameObject::AddComponentInternal(go, *system);
    return system;
}

// Creates a renderer with a single material. The count makes slot 0 available before SetMaterial
// fills it.
ParticleSystemRenderer* MakeRenderer(accept::FixtureScene& scene, GameObject& go, SInt32 pathID, Material* material)
{
    auto* renderer = scene.Produce<ParticleSystemRenderer>(ClassID(ParticleSystemRenderer), pathID);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    GameObject::AddComponentInternal(go, *renderer);
    return renderer;
}

// The object sits at the origin, the centre of the camera's view, so the particle is drawn in the
// middle of the target over the background colour. Ids 10 to 13 follow the six taken by the camera
// and material helper.
bool WriteQuadScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Material* material = WriteCameraAndMaterial(scene);
    GameObject* quad = MakeObject(scene, "Quad", 10, 11, Vector3f(0.0f, 0.0f, 0.0f));
    MakeOneParticleSystem(scene, *quad, 12, accept::kQuadParticleColour);
    MakeRenderer(scene, *quad, 13, material);
    return scene.Write();
}

// Parent and child each burst one particle in their own colour, but a renderer is made for the
// parent alone. What is drawn of the child's system is thus independent of a material or renderer
// set up here for it.
bool WritePairScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Material* material = WriteCameraAndMaterial(scene);
    GameObject* parent = MakeObject(scene, "Parent", 10, 11, Vector3f(0.0f, 0.0f, 0.0f));
    MakeOneParticleSystem(scene, *parent, 12, accept::kParentColour);
    MakeRenderer(scene, *parent, 13, material);
    const Vector3f offset(accept::kChildOffset[0], accept::kChildOffset[1], accept::kChildOffset[2]);
    GameObject* child = MakeObject(scene, "Child", 20, 21, offset);
    // Keeping the local pose makes the offset given to MakeObject the child's position relative to
    // its parent. With the parent at the origin the world position is the same.
    child->GetTransformPtr()->SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
    MakeOneParticleSystem(scene, *child, 22, accept::kChildColour);
    return scene.Write();
}

// Enables the colour, size and velocity modules on the one-particle system with constant values,
// so the particle's look and place at a given time follow from simple arithmetic.
bool WriteModulesScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Material* material = WriteCameraAndMaterial(scene);
    GameObject* mover = MakeObject(scene, "Mover", 10, 11, Vector3f(0.0f, 0.0f, 0.0f));
    // The colour module multiplies the start colour, so starting from white leaves exactly the
    // module's colour.
    const int white[3] = {255, 255, 255};
    ParticleSystem* system = MakeOneParticleSystem(scene, *mover, 12, white);
    ColorModule& colour = system->GetColorModule();
    colour.SetEnabled(true);
    colour.gradient.minMaxState = kMMGColor;
    colour.gradient.maxColor = ColorRGBA32(uint8_t(accept::kMoverColour[0]), uint8_t(accept::kMoverColour[1]),
                                           uint8_t(accept::kMoverColour[2]), 255);
    SizeModule& size = system->GetSizeModule();
    size.SetEnabled(true);
    size.curve.minMaxState = kMMCScalar;
    // A factor on the start size: the particle is drawn at kQuadParticleSize times
    // kMoverSizeScale.
    size.curve.scalar = accept::kMoverSizeScale;
    VelocityModule& velocity = system->GetVelocityModule();
    velocity.SetEnabled(true);
    // The particle's own speed is 0, so these three constants are its whole velocity: after t
    // seconds it has moved t times kMoverVelocity from the origin. The pointers let one loop set
    // up the separate x, y and z curves.
    MinMaxCurve* axes[3] = {&velocity.x, &velocity.y, &velocity.z};
    for (int k = 0; k < 3; ++k)
    {
        axes[k]->minMaxState = kMMCScalar;
        axes[k]->scalar = accept::kMoverVelocity[k];
    }
    MakeRenderer(scene, *mover, 13, material);
    return scene.Write();
}

// Builds its object by hand instead of through MakeObject and activates it last, after the system
// is attached. There is no camera, material or renderer, so this scene is about the simulation and
// not the picture.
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
    // At 20 a second over a 5 second loop this emits 100 particles, and the burst below adds 5 at
    // the start of each loop.
    emission.rate.scalar = 20.0f;
    emission.burstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstParticleCount[0] = 5;
    InitialModule& initial = system->GetInitialModule();
    // The drawn ranges are a lifetime of 0.3 to 1.2 seconds, a speed of 1.25 to 5 and a size of
    // 0.25 to 1. The random seed decides the values within them.
    SetTwoConstants(initial.GetLifeTimeCurve(), 1.2f, 0.25f, 1.0f);
    SetTwoConstants(initial.GetSpeedCurve(), 5.0f, 0.25f, 1.0f);
    SetTwoConstants(initial.GetSizeCurve(), 1.0f, 0.25f, 1.0f);
    GameObject::AddComponentInternal(*sparks, *system);
    sparks->SetSelfActive(true);
    return scene.Write();
}
// A world-space ellipsoid emitter of zero extent and no start velocity: particles of the size
// and life, count a second (one burst of count when oneShot).
EllipsoidParticleEmitter* MakeLegacyEmitter(accept::FixtureScene& scene, GameObject& go, SInt32 pathID, float size,
                                            float energy, float count, bool oneShot)
{
    auto* emitter = scene.Produce<EllipsoidParticleEmitter>(ClassID(EllipsoidParticleEmitter), pathID);
    emitter->SetEllipsoid(Vector3f(0.0f, 0.0f, 0.0f));
    // Size, energy and emission each take a lower and an upper bound; passing the same number
    // twice removes the random spread.
    emitter->SetSize(size, size);
    emitter->SetEnergy(energy, energy);
    emitter->SetEmission(count, count);
    emitter->SetOneShot(oneShot);
    GameObject::AddComponentInternal(go, *emitter);
    return emitter;
}

// The legacy counterpart of WriteQuadScene: the same camera, material and particle size, with an
// emitter and a ParticleRenderer in place of the particle system. One particle with an energy of
// 100 seconds stays in the middle of the view.
bool WriteLegacyQuadScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Material* material = WriteCameraAndMaterial(scene);
    GameObject* quad = MakeObject(scene, accept::kLegacyQuadObject, 10, 11, Vector3f(0.0f, 0.0f, 0.0f));
    MakeLegacyEmitter(scene, *quad, 12, accept::kQuadParticleSize, 100.0f, 1.0f, true);
    auto* renderer = scene.Produce<ParticleRenderer>(ClassID(ParticleRenderer), 13);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    GameObject::AddComponentInternal(*quad, *renderer);
    return scene.Write();
}

// One particle falls from the drop height onto a box and bounces. Ids 1 to 5 belong to the
// fountain and 6 to 8 to the ground; there is no camera, so the scene is judged by motion and
// messages, not by pixels.
bool WriteLegacyBounceScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* fountain =
        MakeObject(scene, accept::kLegacyFountainObject, 1, 2, Vector3f(0.0f, accept::kLegacyDropHeight, 0.0f));
    MakeLegacyEmitter(scene, *fountain, 3, accept::kLegacyDropSize, 100.0f, 1.0f, true);
    auto* animator = scene.Produce<ParticleAnimator>(ClassID(ParticleAnimator), 4);
    // The constant is a magnitude and the minus sign points it down. The particle starts at rest,
    // so it covers a height h in about sqrt(2h / g) seconds: 5 units at 10 units per second
    // squared take one second.
    animator->SetForce(Vector3f(0.0f, -accept::kLegacyGravity, 0.0f));
    animator->SetDoesAnimateColor(false);
    GameObject::AddComponentInternal(*fountain, *animator);
    auto* collider = scene.Produce<WorldParticleCollider>(ClassID(WorldParticleCollider), 5);
    // A factor of 1 returns the particle at the speed it arrived with, so it climbs back towards
    // the drop height instead of settling.
    collider->SetBounceFactor(1.0f);
    collider->SetSendCollisionMessage(true);
    GameObject::AddComponentInternal(*fountain, *collider);
    GameObject* ground = MakeObject(scene, accept::kLegacyGroundObject, 6, 7, Vector3f(0.0f, 0.0f, 0.0f));
    auto* box = scene.Produce<BoxCollider>(ClassID(BoxCollider), 8);
    box->SetSize(Vector3f(10.0f, 1.0f, 10.0f));
    // The box is 1 thick and centred at y = -0.5, so its top face lies at -0.5 + 0.5 = 0 and the
    // drop height is measured straight from the ground.
    box->SetCenter(Vector3f(0.0f, -0.5f, 0.0f));
    GameObject::AddComponentInternal(*ground, *box);
    return scene.Write();
}

// A single burst of three particles lives one second. With no further emission the system then
// runs empty, which is the condition for autodestruct to remove the object.
bool WriteLegacyAutodestructScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* puff = MakeObject(scene, accept::kLegacyPuffObject, 1, 2, Vector3f(0.0f, 0.0f, 0.0f));
    MakeLegacyEmitter(scene, *puff, 3, 0.1f, 1.0f, 3.0f, true);
    auto* animator = scene.Produce<ParticleAnimator>(ClassID(ParticleAnimator), 4);
    // The flag sits on the animator, so the animator has to be on the same object as the emitter
    // it watches.
    animator->SetAutodestruct(true);
    GameObject::AddComponentInternal(*puff, *animator);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-particle-fixtures", [](const std::filesystem::path& folder) {
        // The first scene that cannot be written ends the chain, and the writer then reports false
        // without attempting the rest.
        return WriteSparksScene((folder / accept::kSparksScene).string()) &&
               WriteQuadScene((folder / accept::kParticleQuadScene).string()) &&
               WritePairScene((folder / accept::kParticlePairScene).string()) &&
               WriteModulesScene((folder / accept::kParticleModulesScene).string()) &&
               WriteLegacyQuadScene((folder / accept::kLegacyQuadScene).string()) &&
               WriteLegacyBounceScene((folder / accept::kLegacyBounceScene).string()) &&
               WriteLegacyAutodestructScene((folder / accept::kLegacyAutodestructScene).string());
    });
}
