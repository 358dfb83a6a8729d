#include "tools/builders/PlayDataBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Graphics/PlaceholderClasses.h" // Texture2D
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/audio/AudioFixtures.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/FontFaceMetrics.h"
#include "tools/builders/LightMeshes.h"
#include "tools/navmesh/NavMeshSceneWriters.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/playdata/SpeakerSound.h"

namespace builders
{

namespace
{
// Path ids of resources.assets.
constexpr SInt32 kMarkerObject = 1;
constexpr SInt32 kMarkerTransform = 2;
constexpr SInt32 kNetPrefabObject = 3;
constexpr SInt32 kNetPrefabTransform = 4;
constexpr SInt32 kNetPrefabViews = 5; // and 6
// Path ids of mainData: the managers take 1 to 7, the probe scene 8 to 15, then the resource
// directory, the "Diffuse" shader and the shader registry, then the multiplayer manager, the
// master-server interface, the navigation layers and the 2D physics settings (the player finds
// the managers by class, so their ids need only be free).
constexpr SInt32 kResourceDirectoryPathID = 16;
constexpr SInt32 kNetworkManagerPathID = kResourceDirectoryPathID + 3;
constexpr SInt32 kMasterServerPathID = kNetworkManagerPathID + 1;
constexpr SInt32 kNavMeshLayersPathID = kNetworkManagerPathID + 2;
constexpr SInt32 kPhysics2DSettingsPathID = kNetworkManagerPathID + 3;
// Path ids of the spatial option's objects in mainData.
constexpr SInt32 kSpatialPathID = 30;
// A reference to the built-in resource file's shader.
PPtr<Shader> BuiltinShaderReference(const RegisteredBuiltinShader& builtin)
{
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
        if (builtin.resourceName == row.name)
            return PPtr<Shader>::FromInstanceID(
                GetPersistentManager().GetInstanceIDFromPathAndFileID(kBuiltinResourcesFile, row.localIdentifier));
    return PPtr<Shader>();
}
} // namespace

void BuildPlayResources(FileBuild& build)
{
    // An inactive game object: a prefab that scripts load by path.
    auto* marker = build.Produce<GameObject>(kMarkerObject);
    marker->SetName("Marker");
    GameObject::AddComponentInternal(*marker, *build.Produce<Transform>(kMarkerTransform));

    // The network manager's instantiable prefab: two views observing the transform, reliable delta
    // state (their ids come from the instantiating peer).
    auto* prefab = build.Produce<GameObject>(kNetPrefabObject);
    prefab->SetName("NetPrefab");
    auto* transform = build.Produce<Transform>(kNetPrefabTransform);
    GameObject::AddComponentInternal(*prefab, *transform);
    for (SInt32 i = 0; i < 2; ++i)
    {
        auto* view = build.Produce<NetworkView>(kNetPrefabViews + i);
        GameObject::AddComponentInternal(*prefab, *view);
        view->Reset();
        view->SetObserved(transform);
        view->SetStateSynchronization(1);
    }
    // Stored active, so its clones are (an asset itself is never active).
    prefab->Activate();
}

// The built-in font "Arial.ttf": a dynamic font on the bytes of Liberation Sans (metric-compatible
// with Arial), its cache texture and its material on "Font.shader".
constexpr const char* kBuiltinFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr SInt32 kBuiltinFontMaterial = 10100;
constexpr SInt32 kBuiltinFontShader = 10101;
constexpr SInt32 kBuiltinFont = 10102;
constexpr SInt32 kBuiltinFontTexture = 10103;
// The toolkit's atlas shader and its three clipped variants, then the other shaders the toolkit
// and the game look up by name.
constexpr SInt32 kAtlasShaders = 10110;
constexpr SInt32 kNamedShaders = 10120;
constexpr int kBuiltinFontSize = 16;

void BuildBuiltinFont(FileBuild& build)
{
    auto* shader = build.Produce<Shader>(kBuiltinFontShader);
    shader->SetScriptDontDirty(kFontShaderText);
    shader->SetName("Font.shader");
    auto* texture = build.Produce<Texture2D>(kBuiltinFontTexture);
    texture->SetName("Arial.ttf");
    auto* material = build.Produce<Material>(kBuiltinFontMaterial);
    material->SetName("Arial.ttf");
    material->SetShader(shader);
    // The shader is not parsed here, so the material has no "_MainTex" slot that SetTexture could
    // fill (it would drop the texture); the saved value is written directly, as a loaded material
    // carries it.
    material->GetSavedProperties().m_TexEnvs[Fennic::FastPropertyName("_MainTex")].m_Texture = PPtr<Texture>(texture);
    auto* font = build.Produce<Font>(kBuiltinFont);
    font->SetName("Arial.ttf");
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(kBuiltinFontSize);
    font->SetMaterial(material);
    font->SetTexture(texture);
    font->GetFontNames() = {"Arial"};
    std::ifstream in(kBuiltinFontFile, std::ios::binary);
    font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->GetFontData().empty())
    {
        std::fprintf(stderr, "%s could not be read; the built-in font has no glyphs of its own\n", kBuiltinFontFile);
        return;
    }
    SetFaceMetrics(*font, kBuiltinFontSize);
}

// The built-in "Soft.psd", the spot lights' default cookie: a square alpha texture, fully lit
// within half its radius and falling smoothly to nothing at the rim; the border pixels and all
// beyond the rim are 0, so the clamped cookie lights nothing outside the cone.
constexpr int kSpotCookieSide = 64;

void BuildDefaultSpotCookie(Texture2D& texture)
{
    if (!texture.InitTexture(kSpotCookieSide, kSpotCookieSide, kTexFormatAlpha8, Texture2D::kMipmapMask, 1))
        throw std::runtime_error("the default spot cookie could not be made");
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    texture.GetSettings().m_FilterMode = kTexFilterBilinear;
    uint8_t* alpha = texture.GetRawImageData();
    const float half = kSpotCookieSide * 0.5F;
    for (int y = 0; y < kSpotCookieSide; ++y)
        for (int x = 0; x < kSpotCookieSide; ++x)
        {
            const float dx = (x + 0.5F - half) / (half - 1.0F);
            const float dy = (y + 0.5F - half) / (half - 1.0F);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float t = std::clamp((r - 0.5F) / 0.5F, 0.0F, 1.0F);
            const float value = 1.0F - t * t * (3.0F - 2.0F * t);
            const bool border = x == 0 || y == 0 || x == kSpotCookieSide - 1 || y == kSpotCookieSide - 1;
            alpha[y * kSpotCookieSide + x] = border ? 0 : static_cast<uint8_t>(std::lround(value * 255.0F));
        }
    texture.RebuildMipMap();
}

void BuildBuiltinResources(FileBuild& build)
{
    BuildBuiltinFont(build);
    Shader* spriteShader = nullptr;
    int spriteMaterialRow = 0;
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
    {
        const std::string className = row.className;
        if (row.localIdentifier >= kBuiltinFontMaterial && row.localIdentifier <= kBuiltinFontTexture)
            continue; // made above
        if (className == "Texture2D")
        {
            auto* texture = build.Produce<Texture2D>(row.localIdentifier);
            texture->SetName(row.name);
            if (std::string(row.name) == "Soft.psd")
                BuildDefaultSpotCookie(*texture);
        }
        else if (className == "Shader" && std::string(row.name) == "Internal-ErrorShader.shader")
        {
            // Stored as text: the player parses it for its own device when it loads.
            auto* shader = build.Produce<Shader>(row.localIdentifier);
            shader->SetScriptDontDirty(kErrorShaderText);
            shader->SetName(row.name);
        }
        else if (className == "Shader" && std::string(row.name) == "Internal-Clear.shader")
        {
            auto* shader = build.Produce<Shader>(row.localIdentifier);
            shader->SetScriptDontDirty(BuildClearShaderText());
            shader->SetName(row.name);
        }
        else if (className == "Shader" && std::string(row.name).rfind("Internal-GUITexture", 0) == 0)
        {
            for (const auto& [name, text] : GUIShaders())
                if (name == row.name)
                {
                    auto* shader = build.Produce<Shader>(row.localIdentifier);
                    shader->SetScriptDontDirty(text);
                    shader->SetName(row.name);
                }
        }
        else if (className == "Shader" && std::string(row.name) == "Sprites-Default.shader")
        {
            auto* shader = build.Produce<Shader>(row.localIdentifier);
            shader->SetScriptDontDirty(BuildSpritesDefaultShaderText());
            shader->SetName(row.name);
            spriteShader = shader;
        }
        else if (className == "Material" && std::string(row.name) == "Sprites-Default.mat")
            spriteMaterialRow = row.localIdentifier;
        else if (className == "Shader")
        {
            for (const RegisteredBuiltinShader& builtin : RegisteredBuiltinShaders())
                if (builtin.resourceName == row.name)
                {
                    auto* shader = build.Produce<Shader>(row.localIdentifier);
                    shader->SetScriptDontDirty(builtin.text);
                    shader->SetName(row.name);
                }
        }
        else if (className == "Mesh" && IsLightMeshName(row.name))
        {
            auto* mesh = build.Produce<Mesh>(row.localIdentifier);
            BuildLightMesh(row.name, *mesh);
        }
        else if (className == "MonoScript")
        {
            // The engine's own scripts live in its script assembly.
            auto* script = build.Produce<MonoScript>(row.localIdentifier);
            script->Init("", row.name, "KestoEngine", "KestoEngine.dll", false);
            script->SetName(row.name);
        }
    }
    // The sprite renderers' default material: the sprite shader, its texture coming from each
    // renderer's property block.
    if (spriteShader != nullptr && spriteMaterialRow != 0)
    {
        auto* material = build.Produce<Material>(spriteMaterialRow);
        material->SetName("Sprites-Default");
        material->SetShader(spriteShader);
    }
}

MonoManager* BuildMainDataManagers(FileBuild& build, const std::vector<std::string>& levels,
                                   const std::vector<ResourcePath>& extraResources)
{
    auto* player = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    player->companyName = "Kesto";
    player->productName = "Kesto";
    player->defaultScreenOrientation = 3;
    auto* settings = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    settings->levels = levels;
    settings->m_Version = "4.6.1f1";
    build.Add(1, player);
    build.Add(2, Object::Produce(ClassID(InputManager)));
    build.Add(3, settings);
    // The graphics settings list the built-in shaders the engine finds by name.
    auto* graphics = static_cast<GraphicsSettings*>(Object::Produce(ClassID(GraphicsSettings)));
    for (const RegisteredBuiltinShader& builtin : RegisteredBuiltinShaders())
        graphics->GetAlwaysIncludedShaders().push_back(BuiltinShaderReference(builtin));
    build.Add(4, graphics);
    build.Add(5, Object::Produce(ClassID(QualitySettings)));
    build.Add(6, Object::Produce(ClassID(TimeManager)));
    // The engine's own script assembly first, then the game's.
    auto* scripts = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    scripts->GetAssemblyNames() = {"KestoEngine.dll", "Assembly-CSharp.dll"};
    build.Add(7, scripts);
    // The multiplayer manager with its defaults (send rate 15) and the one instantiable prefab; it
    // opens no socket until a session starts. The master-server interface beside it.
    PersistentManager& files = GetPersistentManager();
    auto* network = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    NetworkManager::AssetToPrefab prefabs;
    prefabs[KestoGUID(kNetPrefabGUID[0], kNetPrefabGUID[1], kNetPrefabGUID[2], kNetPrefabGUID[3])] =
        PPtr<GameObject>::FromInstanceID(files.GetInstanceIDFromPathAndFileID(kResourcesFile, kNetPrefabObject));
    network->SetAssetToPrefab(prefabs);
    build.Add(kNetworkManagerPathID, network);
    build.Add(kMasterServerPathID, Object::Produce(ClassID(MasterServerInterface)));
    // The navigation area table with its defaults ("Default", "Not Walkable", "Jump").
    auto* layers = static_cast<NavMeshLayers*>(Object::Produce(ClassID(NavMeshLayers)));
    navmesh::WriteDefaultNavMeshLayers(*layers);
    build.Add(kNavMeshLayersPathID, layers);
    // The 2D physics settings with their defaults (gravity (0, -9.81), 8 and 3 iterations).
    auto* physics2D = static_cast<Physics2DSettings*>(Object::Produce(ClassID(Physics2DSettings)));
    physics2D->Reset();
    build.Add(kPhysics2DSettingsPathID, physics2D);

    // The resource directory: paths into resources.assets, read by Resources.Load.
    auto* resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
    resources->GetContainer().insert(
        {kMarkerResourcePath, PPtr<Object>::FromInstanceID(files.GetInstanceIDFromPathAndFileID(kResourcesFile, 1))});
    resources->GetContainer().insert(
        {kNetPrefabResourcePath,
         PPtr<Object>::FromInstanceID(files.GetInstanceIDFromPathAndFileID(kResourcesFile, kNetPrefabObject))});
    // The directory holds its paths lower-cased, as Resources.Load looks them up.
    for (const ResourcePath& extra : extraResources)
        resources->GetContainer().insert(
            {ToLower(extra.path),
             PPtr<Object>::FromInstanceID(files.GetInstanceIDFromPathAndFileID(kResourcesFile, extra.pathID))});
    build.Add(kResourceDirectoryPathID, resources);

    // The shader name registry with the shaders the build ships by name: "Diffuse", which the
    // default diffuse material uses, the toolkit's atlas shader with its clipped variants, and the
    // rest the toolkit and the game look up (NamedShaders).
    auto* diffuse = build.Produce<Shader>(kResourceDirectoryPathID + 1);
    diffuse->SetScriptDontDirty(kDiffuseShaderText);
    auto* registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
    registry->AddShader(diffuse, "Diffuse");
    SInt32 atlasShaderID = kAtlasShaders;
    for (const char* variant : {"", " (AlphaClip)", " (SoftClip)", " (XOR_AlphaClip)"})
    {
        auto* atlas = build.Produce<Shader>(atlasShaderID++);
        atlas->SetScriptDontDirty(BuildAtlasShaderText(variant));
        registry->AddShader(atlas, std::string("Unlit/Transparent Colored") + variant);
    }
    SInt32 namedShaderID = kNamedShaders;
    for (const auto& [name, text] : NamedShaders())
    {
        auto* shader = build.Produce<Shader>(namedShaderID++);
        shader->SetScriptDontDirty(text);
        registry->AddShader(shader, name);
    }
    // The built-in shaders the engine finds by name (flares, halos) stay in the built-in resource
    // file; the registry names them by reference.
    for (const RegisteredBuiltinShader& builtin : RegisteredBuiltinShaders())
        registry->AddShader(BuiltinShaderReference(builtin), builtin.name);
    build.Add(kResourceDirectoryPathID + 2, registry);
    return scripts;
}

void BuildMainData(FileBuild& build)
{
    MonoManager* scripts = BuildMainDataManagers(build, {"Assets/Scenes/Title.kesto"});

    // The first scene: one game object "Probe" with the probe script (game::PlayProbe, linked into
    // the player), whose lifecycle calls and coroutine steps show in the player's log.
    auto* script = build.Produce<MonoScript>(8);
    script->Init("", "PlayProbe", "", "Assembly-CSharp.dll", false);
    // The script manager lists the build's scripts: the running scripts bundles are checked against.
    scripts->GetScriptInstanceIDs().insert(script->GetInstanceID());
    auto* probe = build.Produce<GameObject>(9);
    probe->SetName("Probe");
    GameObject::AddComponentInternal(*probe, *build.Produce<Transform>(10));
    auto* behaviour = build.Produce<ZedaDurerurod>(11);
    GameObject::AddComponentInternal(*probe, *behaviour);
    behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
    probe->Activate();
    if (build.Options().sound)
    {
        const std::vector<uint8_t> wav = audiofixtures::Wav(playdata::SpeakerSamples(), 2, playdata::kSpeakerRate);
        auto* clip = build.Produce<AudioClip>(12);
        clip->SetName("Speaker");
        // No audio manager here: the clip keeps its bytes and makes no sound.
        clip->SetAudioData(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, false,
                           FMOD_SOUND_TYPE_WAV, FMOD_SOUND_FORMAT_PCM16);
        auto* speaker = build.Produce<GameObject>(13);
        speaker->SetName("Speaker");
        GameObject::AddComponentInternal(*speaker, *build.Produce<Transform>(14));
        auto* source = build.Produce<AudioSource>(15);
        source->SetAudioClip(clip);
        GameObject::AddComponentInternal(*speaker, *source);
        speaker->Activate();
    }
    if (build.Options().spatial)
    {
        SInt32 id = kSpatialPathID;
        auto* ear = build.Produce<GameObject>(id++);
        ear->SetName("Ear");
        GameObject::AddComponentInternal(*ear, *build.Produce<Transform>(id++));
        GameObject::AddComponentInternal(*ear, *build.Produce<AudioListener>(id++));
        ear->Activate();

        // One second of a 10 kHz tone: a whole number of periods, so the loop has no seam.
        const std::vector<uint8_t> wav =
            audiofixtures::Wav(audiofixtures::Tone(playdata::kEmitterToneHz, playdata::kEmitterRate, 1,
                                                   playdata::kEmitterRate, playdata::kEmitterAmplitude),
                               1, playdata::kEmitterRate);
        auto* clip = build.Produce<AudioClip>(id++);
        clip->SetName("Emitter");
        clip->SetAudioData(wav.data(), wav.size(), true, false, AudioClip::kDecompressOnLoad, false,
                           FMOD_SOUND_TYPE_WAV, FMOD_SOUND_FORMAT_PCM16);
        auto* emitter = build.Produce<GameObject>(id++);
        emitter->SetName("Emitter");
        auto* transform = build.Produce<Transform>(id++);
        transform->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
        GameObject::AddComponentInternal(*emitter, *transform);
        auto* source = build.Produce<AudioSource>(id++);
        source->SetAudioClip(clip);
        source->SetLoop(true);
        GameObject::AddComponentInternal(*emitter, *source);
        auto* lowPass = build.Produce<AudioLowPassFilter>(id++);
        lowPass->SetCutoffFrequency(1000.0f);
        lowPass->GetCustomLowpassLevelCurve().GetKeys().clear();
        lowPass->CheckConsistency(); // its one curve key now stands for the 1,000 Hz cut-off
        lowPass->SetEnabled(false);
        GameObject::AddComponentInternal(*emitter, *lowPass);
        emitter->Activate();
    }
}
} // namespace builders
