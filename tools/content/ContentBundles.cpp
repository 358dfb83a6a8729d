#include "tools/content/ContentBundles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace content
{
namespace
{
constexpr SInt32 kFirstAssetPathID = 2;
constexpr int kTextureSide = 4;
constexpr int kClipSamples = 64;
constexpr int kClipRate = 8000;

void PutLE(Bytes& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A mono 16-bit PCM WAV file of the samples at `rate`.
Bytes WavFile(const Bytes& samples, uint32_t rate)
{
    Bytes wav = {'R', 'I', 'F', 'F'};
    PutLE(wav, static_cast<uint32_t>(36 + samples.size()), 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(static_cast<uint8_t>(c));
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2); // PCM
    PutLE(wav, 1, 2); // mono
    PutLE(wav, rate, 4);
    PutLE(wav, rate * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    for (char c : std::string("data"))
        wav.push_back(static_cast<uint8_t>(c));
    PutLE(wav, static_cast<uint32_t>(samples.size()), 4);
    wav.insert(wav.end(), samples.begin(), samples.end());
    return wav;
}

// A mono 16-bit PCM WAV file whose samples follow the seed text.
Bytes WavBytes(const std::string& seed)
{
    Bytes samples;
    for (int i = 0; i < kClipSamples; ++i)
    {
        const uint8_t c = seed.empty() ? 0 : static_cast<uint8_t>(seed[i % seed.size()]);
        PutLE(samples, static_cast<uint16_t>((i * 997 + c * 131) & 0xffff), 2);
    }
    return WavFile(samples, kClipRate);
}

// A tune of eight notes of a quarter second each on a pentatonic scale, the notes picked by the
// characters of the name, so each piece of music sounds its own. Each note is a sine with its
// octave above, rising in 10 ms and fading towards its end, so the notes do not click; the peak is
// half the full scale. As music loops, the tune starts and ends at silence.
Bytes TuneBytes(const std::string& name)
{
    constexpr uint32_t kRate = 22050;
    constexpr int kNotes = 8;
    constexpr int kNoteSamples = kRate / 4;
    constexpr double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
    constexpr double kPi = 3.14159265358979323846;
    Bytes samples;
    samples.reserve(size_t{kNotes} * kNoteSamples * 2);
    unsigned pick = 7;
    for (int note = 0; note < kNotes; ++note)
    {
        for (char c : name)
            pick = pick * 31 + static_cast<unsigned char>(c) + static_cast<unsigned>(note);
        const double frequency = kScale[pick % std::size(kScale)];
        for (int i = 0; i < kNoteSamples; ++i)
        {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / 0.010);
            const double release = 1.0 - static_cast<double>(i) / kNoteSamples;
            const double wave = 0.8 * std::sin(2 * kPi * frequency * t) + 0.2 * std::sin(4 * kPi * frequency * t);
            const double value = 0.5 * attack * release * wave;
            PutLE(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767))), 2);
        }
    }
    return WavFile(samples, kRate);
}

// The objects of one inner file: produced under their path ids, destroyed when the file is written.
class InnerFile
{
public:
    explicit InnerFile(std::string path) : m_Path(std::move(path)) {}
    ~InnerFile()
    {
        for (const AssetBundleAsset& asset : m_Assets)
            DestroySingleObject(asset.object);
        if (m_Bundle != nullptr)
            DestroySingleObject(m_Bundle);
    }
    InnerFile(const InnerFile&) = delete;
    InnerFile& operator=(const InnerFile&) = delete;

    template <class T> T* Produce(int classID, const std::string& assetPath)
    {
        const SInt32 pathID = kFirstAssetPathID + static_cast<SInt32>(m_Assets.size());
        auto* object = static_cast<T*>(
            Object::Produce(classID, GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, pathID)));
        object->Reset();
        m_Assets.push_back({assetPath, object});
        return object;
    }
    std::vector<UInt8> Write(const std::string& name, bool withBundle)
    {
        if (withBundle)
        {
            m_Bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
            m_Bundle->Reset();
            m_Bundle->SetName(name.c_str());
        }
        return BuildAssetBundleFile(m_Path, m_Bundle, m_Assets);
    }

private:
    std::string m_Path;
    std::vector<AssetBundleAsset> m_Assets;
    ::AssetBundle* m_Bundle = nullptr;
};

void AddMainAsset(InnerFile& file, const BundleSpec& spec)
{
    switch (spec.asset)
    {
        case BundleAsset::Texture:
        {
            auto* texture = file.Produce<Texture2D>(ClassID(Texture2D), "Assets/Texture/" + spec.name + ".png");
            texture->SetName(spec.name.c_str());
            if (!texture->InitTexture(kTextureSide, kTextureSide, kTexFormatRGBA32, 0, 1))
                throw std::runtime_error("the bundle's texture could not be made");
            texture->SetIsReadable(true);
            uint8_t* pixels = texture->GetRawImageData();
            for (int i = 0; i < kTextureSide * kTextureSide * 4; ++i)
                pixels[i] = static_cast<uint8_t>(spec.text.empty() ? i : spec.text[i % spec.text.size()] + i);
            return;
        }
        case BundleAsset::AudioClip:
        case BundleAsset::Music:
        {
            auto* clip = file.Produce<AudioClip>(ClassID(AudioClip), "Assets/Sound/" + spec.name + ".wav");
            clip->SetName(spec.name.c_str());
            const Bytes wav = spec.asset == BundleAsset::Music ? TuneBytes(spec.name) : WavBytes(spec.text);
            clip->SetAudioData(wav.data(), wav.size(), false, false, 0, false, FMOD_SOUND_TYPE_WAV,
                               FMOD_SOUND_FORMAT_NONE);
            return;
        }
        case BundleAsset::Atlas:
        {
            auto* go = file.Produce<GameObject>(ClassID(GameObject), "Assets/Atlas/" + spec.name + ".prefab");
            go->SetName(spec.name.c_str());
            auto* transform = file.Produce<Component>(ClassID(Transform), "Assets/Atlas/" + spec.name + "/transform");
            GameObject::AddComponentInternal(*go, *transform);
            auto* script = file.Produce<MonoScript>(ClassID(MonoScript), "Assets/Atlas/UIAtlas.cs");
            script->Init("", "UIAtlas", "", "Assembly-CSharp.dll", false);
            auto* atlas = file.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), "Assets/Atlas/" + spec.name + "/atlas");
            GameObject::AddComponentInternal(*go, *atlas);
            atlas->GetScriptInternal() = PPtr<MonoScript>(script);
            return;
        }
        case BundleAsset::Text:
        {
            auto* text = file.Produce<TextAsset>(ClassID(TextAsset), "Assets/DB/" + spec.name + ".xml");
            text->SetName(spec.name.c_str());
            text->SetScript(spec.text);
            return;
        }
    }
}
} // namespace

Bytes BuildBundle(const BundleSpec& spec)
{
    if (spec.fault == BundleFault::NotAContainer)
    {
        const std::string text = "not a bundle: " + spec.name;
        return Bytes(text.begin(), text.end());
    }
    const std::string inner = "CAB-" + spec.name;
    std::vector<UInt8> file;
    {
        InnerFile objects(inner);
        AddMainAsset(objects, spec);
        file = objects.Write(spec.name, spec.fault != BundleFault::NoBundleObject);
    }
    WebStreamContainerOptions options;
    options.compressed = spec.container == BundleContainer::Web;
    Bytes container =
        BuildWebStreamContainer(std::vector<WebStreamInnerFile>{{inner, Bytes(file.begin(), file.end())}}, options);
    if (spec.fault == BundleFault::Cut)
        container.resize(container.size() / 2);
    return container;
}
std::string HighTexturePath(const HighTexture& picture)
{
    return "/iOS/HighTextures/" + std::to_string(picture.season) + "/" + std::to_string(picture.pictureId) + "_CS.scab";
}

void AddHighTextures(ContentTree& tree, const std::vector<HighTexture>& pictures)
{
    for (const HighTexture& picture : pictures)
        tree.Put(HighTexturePath(picture),
                 BuildBundle({std::to_string(picture.pictureId) + "_CS", BundleAsset::Texture}));
}
} // namespace content
