// Writes the scene the canvas drawing acceptance loads into the running player:
//   make-canvas-fixtures <folder>
// - "canvas-overlay.kesto": the overlay canvas of CanvasFixtures.h.
// - "event-holder.kesto": the event holder of CanvasFixtures.h.
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Support/HandAssembledBytes.h"

namespace
{
// Takes two path ids, id for the object and id + 1 for its RectTransform, so the caller's next
// free id is id + 2. The object is returned without being activated: the callers attach their
// remaining component first and then call SetSelfActive themselves.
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
    // Element i owns three ids: 10 + 3i for the object, 11 + 3i for its RectTransform and 12 + 3i
    // for its CanvasRenderer, so element 2 has 16, 17 and 18. One more component per element needs
    // a wider step, or its id would collide with the next element's object.
    SInt32 id = 10;
    for (int i = 0; i < accept::kCanvasElements; ++i, id += 3)
    {
        GameObject* element = RectObject(scene, id, "Quad " + std::to_string(i));
        // The cast is unchecked; it holds because RectObject attached a RectTransform as this
        // object's transform.
        auto* rt = static_cast<RectTransform*>(element->GetTransformPtr());
        rt->SetParent(canvasObject->GetTransformPtr(), SetParentOption::KeepLocalPose);
        // With both anchors on the same point the rectangle does not stretch with its parent, and
        // its size is the size delta alone, here zero by zero.
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(0, 0));
        rt->SetPivot(Vector2f(0, 0));
        rt->SetSizeDelta(Vector2f(0, 0));
        GameObject::AddComponentInternal(*element, *scene.Produce<CanvasRenderer>(ClassID(CanvasRenderer), id + 2));
        element->SetSelfActive(true);
    }
    // The canvas object is switched on after the loop, when its children are parented and have
    // their renderers.
    canvasObject->SetSelfActive(true);
    return scene.Write();
}
// A persistent call's stored fields: target (file 0, path id), method name, mode Int (3), the
// argument cache (no object, no type name, the int, float 0, no string, bool false and its
// padding), call state.
void PutIntCall(std::vector<uint8_t>& bytes, SInt32 targetPathID, const char* method, int value, int callState)
{
    // The bytes carry values without names or tags, so the order of these calls is the layout: a
    // field added, dropped or moved shifts the meaning of what follows it.
    PutInt(bytes, 0);
    PutInt(bytes, targetPathID);
    PutAlignedString(bytes, method);
    PutInt(bytes, 3);
    // The empty object reference takes two ints, file and path id, like the target above.
    PutInt(bytes, 0);
    PutInt(bytes, 0);
    PutAlignedString(bytes, "");
    PutInt(bytes, value);
    PutFloat(bytes, 0.0F);
    PutAlignedString(bytes, "");
    PutInt(bytes, 0); // the bool, aligned to 4
    PutInt(bytes, callState);
}

bool WriteEventScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto script = [&](SInt32 id, const char* name) {
        auto* made = scene.Produce<MonoScript>(ClassID(MonoScript), id);
        made->Init("", name, "", "Assembly-CSharp.dll", false);
        return made;
    };
    MonoScript* holderScript = script(1, "EventHolder");
    MonoScript* targetScript = script(2, "FireTarget");
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), 3);
    go->SetName(accept::kEventObjectName);
    GameObject::AddComponentInternal(*go, *scene.Produce<Transform>(ClassID(Transform), 4));
    constexpr SInt32 kHolder = 5, kTarget = 6;
    // The braced list compiles because both pairs have the same type, an SInt32 with a MonoScript
    // pointer. It binds behaviour 5 to script 1 and behaviour 6 to script 2.
    for (const auto& [id, monoScript] : {std::pair{kHolder, holderScript}, std::pair{kTarget, targetScript}})
    {
        auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), id);
        GameObject::AddComponentInternal(*go, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(monoScript);
    }
    go->SetSelfActive(true);
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        // The callback adds bytes to the holder's body and leaves the other objects' bodies as
        // they are.
        if (pathID != kHolder)
            return;
        // m_OnFire: its persistent call group's list of calls, then the event's type name.
        PutInt(body, 2);
        // The number of calls written here must match the count put before them. Both aim at
        // behaviour 6 and differ in method, argument and call state.
        PutIntCall(body, kTarget, "Fire", 7, 2);
        PutIntCall(body, kTarget, "Never", 8, 0);
        PutAlignedString(body, "");
    });
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-canvas-fixtures", [](const std::filesystem::path& folder) {
        // The && stops at the first failure, so the event scene is not attempted when the overlay
        // scene could not be written.
        return WriteOverlayScene((folder / accept::kCanvasOverlayScene).string()) &&
               WriteEventScene((folder / accept::kEventScene).string());
    });
}
