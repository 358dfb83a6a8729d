// Writes the scene the procedural-texture acceptance loads into the running player:
//   make-procedural-fixtures <folder>
// - "procedural.kesto", "procedural-cached.kesto", "procedural-material-first.kesto" and
//   "procedural.bundle": see
// tests/Acceptance/ProceduralFixtures.h.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/ProceduralFixtures.h"
#include "tools/builders/SubstancePackageBuilder.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
const unsigned kColourInput = 1, kTintInput = 2;

SubstanceInput ColourInput(const char* name, unsigned id, unsigned output, const float (&value)[4])
{
    SubstanceInput in;
    in.name = name;
    in.internalType = 3;
    in.internalIdentifier = id;
    in.internalIndex = id - 1;
    in.alteredTexturesUID = {output};
    for (int i = 0; i < 4; ++i)
        in.value.scalar[i] = value[i];
    return in;
}

// The package "Quads" of the one graph "Quad", as the acceptance expects it.
SubstanceArchive* ProducePackage(accept::FixtureScene& scene, SInt32 pathID)
{
    builders::SubstanceGraph graph;
    graph.name = "Quad";
    graph.inputs.push_back({kColourInput, 3, "colour", {1, 0, 1, 1}});
    graph.inputs.push_back({kTintInput, 3, "tint", {0, 0, 0, 1}});
    builders::SubstanceGraphOutput colour;
    colour.identifier = accept::kProceduralColourOutput;
    colour.colorInput = kColourInput;
    builders::SubstanceGraphOutput tint;
    tint.identifier = accept::kProceduralTintOutput;
    tint.colorInput = kTintInput;
    graph.outputs = {colour, tint};
    auto* package = scene.Produce<SubstanceArchive>(ClassID(SubstanceArchive), pathID);
    package->SetName("Quads");
    package->SetPackageData(builders::BuildSubstancePackage({graph}));
    return package;
}

// A generated material of the graph with the textures of its two outputs (Format 1 and 0) under
// texturePathID and the one after.
ProceduralMaterial* ProduceMaterial(accept::FixtureScene& scene, SubstanceArchive* package, const char* name,
                                    int behavior, UInt8 hash, SInt32 materialPathID, SInt32 texturePathID)
{
    auto* material = scene.Produce<ProceduralMaterial>(ClassID(ProceduralMaterial), materialPathID);
    material->SetName(name);
    material->SetLoadingBehavior(behavior);
    material->GetHash().bytes[0] = hash;
    material->SetSubstancePackage(package);
    material->SetPrototypeName("Quad");
    const float magenta[4] = {1, 0, 1, 1}, black[4] = {0, 0, 0, 1};
    material->GetSubstanceInputs() = {ColourInput("colour", kColourInput, accept::kProceduralColourOutput, magenta),
                                      ColourInput("tint", kTintInput, accept::kProceduralTintOutput, black)};
    for (const auto& [output, format] :
         {std::pair{accept::kProceduralColourOutput, 1}, std::pair{accept::kProceduralTintOutput, 0}})
    {
        auto* texture = scene.Produce<ProceduralTexture>(ClassID(ProceduralTexture), texturePathID++);
        texture->SetName((std::string(name) + " " + std::to_string(output)).c_str());
        texture->SetSubstanceTextureUID(uint64_t(output) << 32);
        texture->SetFormat(format);
        texture->SetMipmaps(1);
        texture->SetAlphaSourceIsGrayscale(false);
        texture->SetSubstanceMaterialPPtr(material);
        material->GetTextureReferences().push_back(texture);
    }
    return material;
}

// materialsFirst stores the materials before the package and textures they reference.
bool WriteProceduralScene(const std::string& path, const std::vector<const char*>& names, int behavior, UInt8 hash,
                          bool materialsFirst = false)
{
    const SInt32 base = materialsFirst ? 20 : 0;
    accept::FixtureScene scene(path);
    SubstanceArchive* package = ProducePackage(scene, base + 1);

    // The scene's renderer uses both materials, so the level load keeps them.
    auto* holder = scene.Produce<GameObject>(ClassID(GameObject), base + 2);
    holder->SetName("Procedural quads");
    GameObject::AddComponentInternal(*holder, *scene.Produce<Transform>(ClassID(Transform), base + 3));
    auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), base + 4);
    renderer->SetMaterialCount(2);
    GameObject::AddComponentInternal(*holder, *renderer);
    holder->SetSelfActive(true);

    // A level load awakes each object on the loading thread as it reads it, resolving references
    // among the objects read before: the package and the textures come first in the file, unless
    // the scene is asked for in the other order.
    SInt32 texturePathID = base + 5, materialPathID = materialsFirst ? 1 : 9;
    int slot = 0;
    for (const char* name : names)
    {
        ProceduralMaterial* material =
            ProduceMaterial(scene, package, name, behavior, hash, materialPathID++, texturePathID);
        texturePathID += 2;
        renderer->SetMaterial(material, slot++);
    }
    return scene.Write();
}

// A bundle of one inner file "CAB-procedural": the bundle object, then the material "Procedural
// Bundled" as main asset, its package and its textures, in that order.
bool WriteProceduralBundle(const std::string& path)
{
    const std::string inner = "CAB-procedural";
    accept::FixtureScene objects(inner); // gives the objects their ids in the inner file
    ProceduralMaterial* material = ProduceMaterial(objects, nullptr, "Procedural Bundled", kLoadGenerate, 0, 2, 4);
    SubstanceArchive* package = ProducePackage(objects, 3);
    material->SetSubstancePackage(package);
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName("procedural");
    const std::vector<UInt8> file =
        BuildAssetBundleFile(inner, bundle,
                             {{"Assets/Procedural.mat", material},
                              {"Assets/Quads.sbsar", package},
                              {"Assets/Procedural 10.asset", material->GetTextureReferences()[0].Resolve()},
                              {"Assets/Procedural 11.asset", material->GetTextureReferences()[1].Resolve()}});
    const std::vector<uint8_t> container =
        BuildWebStreamContainer({{inner, std::vector<uint8_t>(file.begin(), file.end())}}, WebStreamContainerOptions());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(container.data()), std::streamsize(container.size()));
    return bool(out);
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-procedural-fixtures", [](const std::filesystem::path& folder) {
        return WriteProceduralScene((folder / accept::kProceduralScene).string(), {"Procedural A", "Procedural B"},
                                    kLoadGenerate, 0) &&
               WriteProceduralScene((folder / accept::kProceduralCachedScene).string(), {"Procedural Cached"},
                                    kLoadGenerateCached, 0x42) &&
               WriteProceduralScene((folder / accept::kProceduralMaterialFirstScene).string(), {"Procedural First"},
                                    kLoadGenerate, 0, true) &&
               WriteProceduralBundle((folder / accept::kProceduralBundle).string());
    });
}
