#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "tools/audio/AudioFixtures.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace content
{
namespace
{
constexpr int kRate = 44100;

// Two seconds of four plucked notes (C, E, G and the high C, half a second apart), each a sine
// dying away over its first quarter second: a phrase whose echo and movement a listener can follow.
std::vector<int16_t> Phrase()
{
    constexpr double kPi = 3.14159265358979323846;
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    std::vector<int16_t> samples(size_t(kRate) * 2, 0);
    for (int note = 0; note < 4; ++note)
        for (int i = 0; i < kRate / 4; ++i)
        {
            const double t = double(i) / kRate;
            const double envelope = std::exp(-t * 14.0) * std::min(1.0, t * 400.0);
            samples[size_t(note) * kRate / 2 + size_t(i)] =
                int16_t(std::lround(20000.0 * envelope * std::sin(2.0 * kPi * notes[note] * t)));
        }
    return samples;
}
} // namespace

void BuildAudioSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    // From above, the listener's forward (+z) up the screen, so the emitter's left and right on
    // the screen are the listener's.
    SampleCamera(scene, Vector3f(0, 20, 0), Vector3f(90, 0, 0), SampleColour(18, 22, 34), 6.0f);
    Shader* shader = SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader);

    GameObject* ear =
        SampleMeshObject(scene, "Ear", Vector3f(0, 0, 0), SampleBoxMesh(scene, "Ear", Vector3f(1, 1, 1.6f)),
                         SampleMaterial(scene, "Ear", shader, SampleColour(235, 235, 240)));
    scene.Component(ear, ClassID(AudioListener));
    // The listener stands in a hall: its reverb zone reaches past the emitter's circle.
    auto* hall = static_cast<AudioReverbZone*>(scene.Component(ear, ClassID(AudioReverbZone)));
    hall->m_MinDistance = 6.0f;
    hall->m_MaxDistance = 12.0f;
    hall->m_ReverbPreset = 8; // the concert hall
    // A ring of markers on the emitter's circle.
    Mesh* marker = SampleBoxMesh(scene, "Marker", Vector3f(0.2f, 0.2f, 0.2f));
    Material* grey = SampleMaterial(scene, "Marker", shader, SampleColour(90, 96, 110));
    for (int i = 0; i < 16; ++i)
    {
        const float angle = 6.2831853f * float(i) / 16.0f;
        SampleMeshObject(scene, "Marker", Vector3f(4.0f * std::sin(angle), 0, 4.0f * std::cos(angle)), marker, grey);
    }

    const std::vector<uint8_t> wav = audiofixtures::Wav(Phrase(), 1, kRate);
    auto* clip = scene.Asset<AudioClip>("Phrase");
    clip->SetAudioData(wav.data(), wav.size(), true, false, AudioClip::kDecompressOnLoad, false, FMOD_SOUND_TYPE_WAV,
                       FMOD_SOUND_FORMAT_PCM16);
    GameObject* emitter = SampleMeshObject(scene, "Emitter", Vector3f(0, 0, 4),
                                           SampleBoxMesh(scene, "Emitter", Vector3f(0.8f, 0.8f, 0.8f)),
                                           SampleMaterial(scene, "Emitter", shader, SampleColour(250, 150, 40)));
    auto* source = static_cast<AudioSource*>(scene.Component(emitter, ClassID(AudioSource)));
    source->SetAudioClip(clip);
    source->SetLoop(true);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(30.0f);
    // A quarter-second echo, each repeat at half the one before.
    auto* echo = static_cast<AudioEchoFilter*>(scene.Component(emitter, ClassID(AudioEchoFilter)));
    echo->m_Delay = 250;
    echo->m_DecayRatio = 0.5f;
    echo->m_WetMix = 0.8f;
    echo->m_DryMix = 1.0f;

    // Once round the listener every four seconds, clockwise seen from above: ahead, right, behind,
    // left.
    SampleTrack circle;
    for (int i = 0; i <= 8; ++i)
    {
        const float angle = 6.2831853f * float(i) / 8.0f;
        circle.positions.emplace_back(4.0f * std::sin(angle), 0.0f, 4.0f * std::cos(angle));
    }
    PlaySampleClip(scene, emitter, SampleLoopClip(scene, "Circle", 4.0f, {circle}));
}
} // namespace content
