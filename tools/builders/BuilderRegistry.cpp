/*
 * Looks a content kind up in one static table, runs its builder function on a fresh FileBuild, and
 * turns the collected objects into serialized-file bytes, a file on disk or a bundle container.
 * The builder fills the build's object list and, for a bundle, its asset list; the writers then
 * read those live objects. Destruction therefore comes last, through DestroyBuiltObjects, which
 * first shows the build to the one process-wide witness.
 */
#include "tools/builders/BuilderRegistry.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/builders/BundleBuilders.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/builders/ShaderBuilders.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace builders
{
// FileBuild has no destructor that frees its objects, so whoever runs a builder on it must finish
// with DestroyBuiltObjects, on failure paths too.
FileBuild::FileBuild(std::string path, BuildOptions options) : m_Path(std::move(path)), m_Options(options) {}

Object* FileBuild::Produce(int classID, SInt32 pathID)
{
    // The instance id is derived from this build's path, so the file has to be written under the
    // same path for references between its objects to resolve to these path ids.
    const int instanceID = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, pathID);
    Object* object = Object::Produce(classID, instanceID);
    object->Reset();
    m_Objects.push_back({pathID, object});
    return object;
}

// The object is neither reset nor given an instance id here, and a path id already in the list is
// not detected.
void FileBuild::Add(SInt32 pathID, Object* object)
{
    m_Objects.push_back({pathID, object});
}

SInt32 FileBuild::NextFreePathID() const
{
    // Starting from 0 makes an empty build yield 1; ids 2, 7 and 3 yield 8, so gaps are not
    // reused.
    SInt32 highest = 0;
    for (const auto& [pathID, object] : m_Objects)
        highest = std::max(highest, pathID);
    return highest + 1;
}

void FileBuild::AddBundleAsset(const std::string& assetPath, Object* object)
{
    m_BundleAssets.push_back({assetPath, object});
}

const std::vector<BuilderEntry>& AllBuilders()
{
    // Built on the first call and constant afterwards, so the entry pointers FindBuilder hands out
    // stay valid.
    static const std::vector<BuilderEntry> kBuilders = {
        {"mainData", OutputKind::kSerializedFile, &BuildMainData},
        {"resources", OutputKind::kSerializedFile, &BuildPlayResources},
        {"kesto default resources", OutputKind::kSerializedFile, &BuildBuiltinResources},
        {"hero", OutputKind::kBundle, &BuildHeroBundle},
        {"shader pair", OutputKind::kSerializedFile, &BuildShaderPair},
        {"compute shader", OutputKind::kSerializedFile, &BuildComputeShader},
    };
    return kBuilders;
}

// The match is exact and case-sensitive: "hero" is found, "Hero" gives null.
const BuilderEntry* FindBuilder(const std::string& kind)
{
    for (const BuilderEntry& entry : AllBuilders())
        if (kind == entry.kind)
            return &entry;
    return nullptr;
}

namespace
{
// Shared by all builds in the process; setting a new witness replaces the previous one.
void (*s_DestroyWitness)(const FileBuild& build) = nullptr;
} // namespace

void SetDestroyWitness(void (*witness)(const FileBuild& build))
{
    s_DestroyWitness = witness;
}

// The build's lists keep their pointers after this call, so its objects must not be read, nor the
// build destroyed again.
void DestroyBuiltObjects(FileBuild& build)
{
    if (s_DestroyWitness != nullptr)
        s_DestroyWitness(build);
    // As a scene unload does: every game object is told first, while all of them still live, so a
    // behaviour that woke while the file was built (an enabled terrain makes its native instance
    // then) has its OnDestroy and frees what it made; then each object goes.
    for (const auto& [pathID, object] : build.Objects())
        if (auto* gameObject = dynamic_pptr_cast<GameObject*>(object))
            gameObject->WillDestroyGameObject();
    for (const auto& [pathID, object] : build.Objects())
        DestroySingleObject(object);
}

namespace
{
// A bundle kind is refused just like an unknown one: "hero" exists in the table but yields null
// here.
const BuilderEntry* FindFileBuilder(const std::string& kind)
{
    const BuilderEntry* entry = FindBuilder(kind);
    if (entry == nullptr || entry->output != OutputKind::kSerializedFile)
    {
        std::fprintf(stderr, "no serialized-file builder for \"%s\"\n", kind.c_str());
        return nullptr;
    }
    return entry;
}
} // namespace

bool BuildSerializedFile(const std::string& kind, const std::string& path, const BuildOptions& options,
                         std::vector<UInt8>& bytes)
{
    const BuilderEntry* entry = FindFileBuilder(kind);
    if (entry == nullptr)
        return false;
    FileBuild build(path, options);
    entry->build(build);
    // The bytes must be taken while the objects live. When the kind is refused, `bytes` is left as
    // the caller passed it.
    bytes = SerializedFileWriter::BuildFromObjects(path, build.Objects());
    DestroyBuiltObjects(build);
    return true;
}

bool WriteSerializedFile(const std::string& kind, const std::string& path, const BuildOptions& options)
{
    const BuilderEntry* entry = FindFileBuilder(kind);
    if (entry == nullptr)
        return false;
    FileBuild build(path, options);
    entry->build(build);
    // With the resource side files the objects' data may live in.
    const bool written = SerializedFileWriter::WriteObjectsToFile(path, build.Objects());
    // Runs before the result is examined, so a failed write frees the objects as well.
    DestroyBuiltObjects(build);
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return written;
}

bool BuildBundleContainer(const std::string& kind, std::vector<uint8_t>& container, const std::string& tag,
                          const std::vector<AssetBundleScriptInfo>& scripts)
{
    const BuilderEntry* entry = FindBuilder(kind);
    if (entry == nullptr || entry->output != OutputKind::kBundle)
    {
        std::fprintf(stderr, "no bundle builder for \"%s\"\n", kind.c_str());
        return false;
    }
    // With kind "hero" and tag "-2" this is "CAB-hero-2". The name serves both as the build's path
    // and as the inner file's name, which keeps ids and references consistent.
    const std::string first = "CAB-" + kind + tag;
    FileBuild build(first, BuildOptions());
    entry->build(build);
    // The bundle object is not added to the build, so DestroyBuiltObjects never reaches it and
    // both exits below destroy it separately.
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(kind.c_str());
    bundle->m_ScriptCompatibility = scripts;
    // Asset order is the order of the AddBundleAsset calls. Three assets need the build's first
    // three objects to be those same objects at path ids 2, 3 and 4; objects after them are not
    // checked.
    std::vector<AssetBundleAsset> assets;
    for (const auto& [assetPath, object] : build.BundleAssets())
        assets.push_back({assetPath, object});
    // The bundle file numbers its assets from 2 in list order: the builder's path ids must agree.
    for (size_t i = 0; i < assets.size(); ++i)
        if (build.Objects().size() <= i || build.Objects()[i].first != SInt32(i) + 2 ||
            build.Objects()[i].second != assets[i].object)
        {
            std::fprintf(stderr, "bundle \"%s\": asset %zu is not the object at path id %zu\n", kind.c_str(), i, i + 2);
            DestroySingleObject(bundle);
            DestroyBuiltObjects(build);
            return false;
        }
    // `file` holds its own bytes, so the objects can go before the container is packed.
    const std::vector<UInt8> file = BuildAssetBundleFile(first, bundle, assets);
    DestroySingleObject(bundle);
    DestroyBuiltObjects(build);
    container =
        BuildWebStreamContainer({{first, std::vector<uint8_t>(file.begin(), file.end())}}, WebStreamContainerOptions());
    return true;
}
} // namespace builders
