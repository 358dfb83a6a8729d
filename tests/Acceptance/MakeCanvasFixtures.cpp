// Writes the scene the canvas drawing acceptance loads into the running player:
//   make-canvas-fixtures <folder>
// - "canvas-overlay.kesto": the overlay canvas of CanvasFixtures.h.
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/FixtureWriter.h"

namespace
{
GameObject* RectObject(accept::FixtureScene& scene, SInt32 id, const std::string& name)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), id);
    go->SetName(name.c_str());
    go->SetLayer(accept::kCanvasLayer);
    GameObject::AddComponentInternal(*go, *scene.Produce<RectTransform>(ClassID(RectTransform), id + 1));
    return go;
}

bool WriteOverlayScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* canvasObject = RectObject(scene, 1, accept::kCanvasObjectName);
    auto* canvas = scene.Produce<Canvas>(ClassID(Canvas), 3);
    canvas->SetRenderMode(Canvas::kScreenSpaceOverlay);
    GameObject::AddComponentInternal(*canvasObject, *canvas);
    SInt32 id = 10;
    for (int i = 0; i < accept::kCanvasElements; ++i, id += 3)
    {
        GameObject* element = RectObject(scene, id, "Quad " + std::to_string(i));
        auto* rt = static_cast<RectTransform*>(element->GetTransformPtr());
        rt->SetParent(canvasObject->GetTransformPtr(), SetParentOption::KeepLocalPose);
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(0, 0));
        rt->SetPivot(Vector2f(0, 0));
        rt->SetSizeDelta(Vector2f(0, 0));
        GameObject::AddComponentInternal(*element, *scene.Produce<CanvasRenderer>(ClassID(CanvasRenderer), id + 2));
        element->SetSelfActive(true);
    }
    canvasObject->SetSelfActive(true);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-canvas-fixtures", [](const std::filesystem::path& folder) {
        return WriteOverlayScene((folder / accept::kCanvasOverlayScene).string());
    });
}
