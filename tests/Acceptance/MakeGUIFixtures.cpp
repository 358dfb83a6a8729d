// Writes the scene the GUI acceptance loads into the running player:
//   make-gui-fixtures <folder>
// - "textmesh.kesto": the text mesh "HI" (see GUIFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/GUIFixtures.h"

namespace
{
bool WriteTextMeshScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), 1);
    go->SetName("Text");
    go->SetLayer(accept::kTextMeshLayer);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), 2);
    GameObject::AddComponentInternal(*go, *transform);
    auto* text = scene.Produce<TextMesh>(ClassID(TextMesh), 3);
    text->SetText("HI");
    text->SetFontSize(accept::kTextMeshFontSize);
    text->SetCharacterSize(10.0F);
    text->SetAnchor(4);
    text->SetAlignment(1);
    GameObject::AddComponentInternal(*go, *text);
    auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), 4);
    GameObject::AddComponentInternal(*go, *renderer);
    go->SetSelfActive(true);
    const bool written = scene.Write();
    // Waking the text mesh laid its text out into the cache; the writer's process ends here.
    TextMeshGenerator2::Flush();
    return written;
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-gui-fixtures", [](const std::filesystem::path& folder) {
        return WriteTextMeshScene((folder / accept::kTextMeshScene).string());
    });
}
