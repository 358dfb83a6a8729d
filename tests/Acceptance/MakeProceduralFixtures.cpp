// Writes the scene the procedural-texture acceptance loads into the running player:
//   make-procedural-fixtures <folder>
// - "procedural.kesto", "procedural-cached.kesto" and "procedural-material-first.kesto": see
// tests/Acceptance/ProceduralFixtures.h.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/ProceduralFixtures.h"
#include "tools/builders/SubstancePackageBuilder.h"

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

// materialsFirst stores the materials before the package and textures they reference.
bool WriteProceduralScene(const std::string& path, const std::vector<const char*>& names, int behavior, UInt8 hash,
                          bool materialsFirst = false)
{
    const SInt32 base = materialsFirst ? 20 : 0;
    accept::FixtureScene scene(path);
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
    auto* package = scene.Produce<SubstanceArchive>(ClassID(SubstanceArchive), base + 1);
    package->SetName("Quads");
    package->SetPackageData(builders::BuildSubstancePackage({graph}));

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
        auto* material = scene.Produce<ProceduralMaterial>(ClassID(ProceduralMaterial), materialPathID++);
        renderer->SetMaterial(material, slot++);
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
    }
    return scene.Write();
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
                                    kLoadGenerate, 0, true);
    });
}
