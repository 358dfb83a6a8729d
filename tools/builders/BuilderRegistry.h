#pragma once
// The registry of content builders. A builder makes the objects of one file under their path ids
// (so references between them are the ids the reader gives them), adds resource paths and, for a
// bundle, the bundle's asset paths; the registry writes the result as a serialized file or as an
// asset-bundle container. Every kind is listed in BuilderRegistry.cpp, the one table of content.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Misc/AssetBundle.h" // AssetBundleScriptInfo
#include "Runtime/Serialize/SerializeTypes.h"

class Object;

namespace builders
{
struct BuildOptions
{
    // The first scene also has the "Speaker" playing a clip on awake.
    bool sound = false;
    // The first scene also has the listener "Ear" at the origin and the 3D "Emitter" at (3, 0, 0)
    // looping a 10 kHz tone, with a disabled low-pass filter at 1,000 Hz.
    bool spatial = false;
};

class FileBuild
{
public:
    FileBuild(std::string path, BuildOptions options);

    // A new object of the class, known to the persistent manager as (path, pathID), reset.
    Object* Produce(int classID, SInt32 pathID);
    template <class T> T* Produce(SInt32 pathID) { return static_cast<T*>(Produce(T::kClassID, pathID)); }
    // An object made without an id of this file (a global manager), stored at `pathID`.
    void Add(SInt32 pathID, Object* object);
    // A bundle's asset under its user-visible path (stored lower-cased); the first is the main asset.
    void AddBundleAsset(const std::string& assetPath, Object* object);

    // One more than the highest path id used so far (1 in an empty build): where a builder that
    // adds to another's objects begins.
    SInt32 NextFreePathID() const;

    const std::string& Path() const { return m_Path; }
    const BuildOptions& Options() const { return m_Options; }
    const std::vector<std::pair<SInt32, Object*>>& Objects() const { return m_Objects; }
    const std::vector<std::pair<std::string, Object*>>& BundleAssets() const { return m_BundleAssets; }

private:
    std::string m_Path;
    BuildOptions m_Options;
    std::vector<std::pair<SInt32, Object*>> m_Objects;
    std::vector<std::pair<std::string, Object*>> m_BundleAssets;
};

using BuildFunction = void (*)(FileBuild& build);

enum class OutputKind
{
    kSerializedFile, // the objects as one serialized file
    kBundle,         // the bundle assets as the first inner file of an LZMA asset-bundle container
};

struct BuilderEntry
{
    const char* kind;
    OutputKind output;
    BuildFunction build;
};

// Every registered kind, in table order; null for an unknown kind.
const std::vector<BuilderEntry>& AllBuilders();
const BuilderEntry* FindBuilder(const std::string& kind);

// The bytes of `kind` built as a serialized file at `path` (kSerializedFile kinds).
bool BuildSerializedFile(const std::string& kind, const std::string& path, const BuildOptions& options,
                         std::vector<UInt8>& bytes);
// Writes it to `path`; false (reported on stderr) for an unknown kind or a failed write.
bool WriteSerializedFile(const std::string& kind, const std::string& path, const BuildOptions& options);
// The asset-bundle container of `kind` (kBundle kinds): its first inner file is "CAB-" + kind + tag
// (a tag lets one process open several copies). `scripts` is the script check the bundle records.
bool BuildBundleContainer(const std::string& kind, std::vector<uint8_t>& container, const std::string& tag = "",
                          const std::vector<AssetBundleScriptInfo>& scripts = {});

// Destroys what the last build made (the objects stay alive until then, for tests that compare).
void DestroyBuiltObjects(FileBuild& build);
// Shown each build's objects just before DestroyBuiltObjects destroys them (null: nobody):
// make-play-data's --script-list reads the script assets of the files it writes.
void SetDestroyWitness(void (*witness)(const FileBuild& build));
} // namespace builders
