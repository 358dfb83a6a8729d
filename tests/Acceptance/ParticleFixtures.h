#pragma once
// The files make-particle-fixtures writes for the particle acceptance.
namespace accept
{
// One game object "Sparks" at (0, 1, 0) with a looping, play-on-awake particle system of seed
// kSparksSeed: 20 particles a second, with a start lifetime of 0.3 to 1.2 s, speed of 1.25 to 5
// and size of 0.25 to 1 drawn per particle, and a burst of 5 at loop time 0.
constexpr const char* kSparksScene = "sparks.kesto";
constexpr unsigned kSparksSeed = 4711;

// "particle-quad.kesto": the camera "Particle Camera" at (0, 0, -10) looking along +z,
// orthographic of size 1, clearing to kParticleBackground, renders into the 64 x 64 texture
// "Particle Target". "Quad" at the origin has a play-on-awake system that bursts one particle of
// start size kQuadParticleSize, speed 0, rotation 0 and colour kQuadParticleColour at loop time 0 (shape
// off, lifetime 100 s), drawn as a billboard by its renderer with the vertex-colour shader (both
// faces, no depth writes).
constexpr const char* kParticleQuadScene = "particle-quad.kesto";
constexpr int kParticleTargetSize = 64;
constexpr float kQuadParticleSize = 0.5f;
constexpr int kQuadParticleColour[3] = {255, 0, 0};
constexpr int kParticleBackground[3] = {0, 0, 255};

// "particle-pair.kesto": the same camera and target. "Parent" at the origin bursts one green
// particle (kParentColour) and has the renderer; its child "Child" at kChildOffset (farther from
// the camera, overlapping the parent's particle on the right) bursts one red particle
// (kChildColour) and has no renderer. Both simulate in world space.
constexpr const char* kParticlePairScene = "particle-pair.kesto";
constexpr int kParentColour[3] = {0, 255, 0};
constexpr int kChildColour[3] = {255, 0, 0};
constexpr float kChildOffset[3] = {0.25f, 0.0f, 1.0f};

// "particle-modules.kesto": the same camera and target. "Mover" at the origin bursts one white
// particle of start size kQuadParticleSize (lifetime 100 s) whose colour over lifetime is
// kMoverColour, size over lifetime kMoverSizeScale and velocity over lifetime kMoverVelocity,
// all constants.
constexpr const char* kParticleModulesScene = "particle-modules.kesto";
constexpr int kMoverColour[3] = {255, 0, 0};
constexpr float kMoverSizeScale = 0.5f;
constexpr float kMoverVelocity[3] = {1.0f, 0.0f, 0.0f};

// "legacy-quad.kesto": the same camera and target. kLegacyQuadObject at the origin has a one-shot,
// world-space ellipsoid emitter of zero extent that bursts one particle of size kQuadParticleSize
// and no velocity (life 100 s), drawn white (no animator) as a billboard by its legacy renderer
// with the vertex-colour shader.
constexpr const char* kLegacyQuadScene = "legacy-quad.kesto";
constexpr const char* kLegacyQuadObject = "Legacy Quad";

// "legacy-bounce.kesto": kLegacyFountainObject at height kLegacyDropHeight bursts one particle of
// size kLegacyDropSize (life 100 s, no start velocity); its animator pulls it down at
// kLegacyGravity and its world collider (bounce 1, messages on) bounces it off the static box
// collider of kLegacyGroundObject, whose top is the plane y = 0.
constexpr const char* kLegacyBounceScene = "legacy-bounce.kesto";
constexpr const char* kLegacyFountainObject = "Fountain";
constexpr const char* kLegacyGroundObject = "Ground";
constexpr float kLegacyDropHeight = 0.5f;
constexpr float kLegacyDropSize = 0.1f;
constexpr float kLegacyGravity = 10.0f;

// "legacy-autodestruct.kesto": kLegacyPuffObject bursts three particles of life 1 s from a one-shot
// emitter; its animator destroys the game object once they have died.
constexpr const char* kLegacyAutodestructScene = "legacy-autodestruct.kesto";
constexpr const char* kLegacyPuffObject = "Puff";
} // namespace accept
