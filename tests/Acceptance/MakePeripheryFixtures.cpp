// Writes the scenes and the compute shader file the periphery acceptance loads into the running
// player (see PeripheryFixtures.h):
//   make-periphery-fixtures <folder>
#include <algorithm>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureObjects.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PeripheryFixtures.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/content/OcclusionRooms.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
using accept::AddQuad;
using accept::Colour;
using accept::MakeMaterial;
using accept::MakeObject;
using accept::MakeQuadMesh;

// The camera into the scene's 64 x 64 target (path ids 1 to 4).
Camera* MakeCamera(accept::FixtureScene& scene, const char* name, const Vector3f& position)
{
    // Path ids 1 to 4 are taken once this returns, so a scene that calls it numbers its own
    // objects from 5 upwards. A second call in one scene would ask for the same ids again.
    return accept::MakeTargetCamera(scene, name, accept::kPeripheryTargetSize, position);
}

// A flat colour in the forward base pass, opaque.
std::string FlatColourShader(const std::string& name)
{
    // Both stages live in one text, and the VERTEX and FRAGMENT guards select the part to compile.
    // `_glesVertex` and `glstate_matrix_mvp` are matched by name, so they must keep this spelling.
    const std::string vertex2 = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                                "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n";
    // GLSL ES 3.00 drops `attribute` and `gl_FragColor`, so this variant reads its input through
    // `in` and the fragment stage declares its own output. The maths must stay the same in both
    // variants, or the picture would depend on the graphics level.
    const std::string vertex3 = "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 "
                                "glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                "#endif\n";
    const std::string gles2 =
        vertex2 + "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = _Color; }\n#endif";
    const std::string gles3 = vertex3 + "#ifdef FRAGMENT\n#version 300 es\nuniform lowp vec4 _Color;\nout lowp vec4 "
                                        "_glesFragColor;\nvoid main() { _glesFragColor = _Color; }\n#endif";
    // `_Color` defaults to white, and each material overrides it through its saved properties, so
    // one shader can serve several differently coloured materials. Cull Off makes the winding of
    // the quads irrelevant. The name is pasted in unescaped and so must not contain a quote.
    return "Shader \"" + name +
           "\" {\nProperties {\n    _Color (\"Main Color\", Color) = (1,1,1,1)\n}\nSubShader {\n    Tags { "
           "\"Queue\"=\"Geometry\" }\n" +
           builders::BuildPassText("        Tags { \"LightMode\"=\"ForwardBase\" }\n        Cull Off\n", gles2, gles3) +
           "}\n}\n";
}

// The projected colour where "_Projector" maps the vertex into [0, 1]², nothing elsewhere; drawn
// over the geometry at equal depth.
std::string ProjectedShader()
{
    // This part is valid in both GLSL versions and is therefore shared. The division by w comes
    // before the range test: (1, 1, 0, 2) becomes (0.5, 0.5) and is painted, while (3, 1, 0, 2)
    // becomes (1.5, 0.5) and is discarded.
    const std::string body = "vec2 p = puv.xy / puv.w; if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) "
                             "discard;";
    // `puv` is declared ahead of the stage guards so that both stages see the same varying. The
    // GLSL ES 3.00 text below has to declare it twice, as `out` in the vertex stage and as `in` in
    // the fragment stage, with matching type and name.
    const std::string gles2 =
        "varying highp vec4 puv;\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "uniform highp mat4 _Projector;\nvoid main() { puv = _Projector * _glesVertex; gl_Position = "
        "glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\nvoid main() { " +
        body + " gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n#endif";
    const std::string gles3 =
        "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nout highp vec4 puv;\nuniform highp mat4 "
        "glstate_matrix_mvp;\nuniform highp mat4 _Projector;\nvoid main() { puv = _Projector * _glesVertex; "
        "gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n#version 300 es\nin highp vec4 "
        "puv;\nout lowp vec4 _glesFragColor;\nvoid main() { " +
        body + " _glesFragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n#endif";
    // The pass redraws geometry that is already in the depth buffer, using the same position
    // formula. Its fragments therefore arrive at equal depth, which LEqual accepts and a strict
    // Less would reject. ZWrite Off leaves the stored depth as it was.
    return "Shader \"Test/Projected\" {\nSubShader {\n    Tags { \"Queue\"=\"Geometry\" }\n" +
           builders::BuildPassText("        Cull Off ZWrite Off ZTest LEqual\n", gles2, gles3) + "}\n}\n";
}

// Sets up three nested areas seen straight on. The orthographic camera of size 1 shows -1 to 1,
// which the plane fills. The projector of size 0.5 covers -0.5 to 0.5, so on a 64 pixel target it
// paints pixels 16 to 48 in each direction. The ignored quad covers 0 to 0.5, pixels 32 to 48,
// which is one quarter of the projected square.
bool WriteProjectorScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, "Projector Camera", Vector3f(0, 0, -10));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);

    Material* grey = MakeMaterial(scene, 10, FlatColourShader("Test/Flat Colour"), "Plane Colour");
    grey->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kPlaneColour);
    // The second material borrows the first one's shader, so the scene holds a single copy of it.
    // The two differ just in name and `_Color`.
    Material* green = scene.Produce<Material>(ClassID(Material), 12);
    green->SetName("Ignored Colour");
    green->SetShader(grey->GetShader());
    green->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kIgnoredColour);

    GameObject* plane = MakeObject(scene, "Plane", 20, Vector3f(0, 0, 0));
    AddQuad(scene, *plane, 22, MakeQuadMesh(scene, 24, -1, -1, 1, 1), grey);
    // The quad stands at z -1, between the camera and the plane, and wholly inside the projected
    // square. Its own colour can survive there only if the projector skips its layer.
    GameObject* ignored = MakeObject(scene, "Ignored", 30, Vector3f(0, 0, -1));
    ignored->SetLayer(accept::kIgnoredLayer);
    AddQuad(scene, *ignored, 32, MakeQuadMesh(scene, 34, 0, 0, 0.5f, 0.5f), green);

    Material* projected = MakeMaterial(scene, 40, ProjectedShader(), "Projected");
    // From z -5 the clip planes reach from z -4.9 to z 15. Both the plane at 0 and the ignored
    // quad at -1 lie in that range, so it is the layer mask, not the distance, that tells them
    // apart.
    GameObject* go = MakeObject(scene, "Projector", 50, Vector3f(0, 0, -5));
    auto* projector = scene.Produce<Projector>(ClassID(Projector), 52);
    projector->SetOrthographic(true);
    projector->SetOrthographicSize(0.5f);
    projector->SetNearClipPlane(0.1f);
    projector->SetFarClipPlane(20.0f);
    // SetLayer above takes a layer's index, while this takes a mask with one bit per layer. Index
    // 8, for example, would become 256. The index must stay below 32 for the shift to be defined.
    projector->SetIgnoreLayers(1u << accept::kIgnoredLayer);
    projector->SetMaterial(PPtr<Material>(projected));
    GameObject::AddComponentInternal(*go, *projector);
    return scene.Write();
}

// Lines up the camera at z 0, the blocker at z 5 and the flare source at z 10 on the view axis.
// The flare thus falls in the middle of the target, and the blocker's collider crosses the
// straight line from camera to source.
bool WriteFlareScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, "Flare Camera", Vector3f(0, 0, 0));
    auto* layer = scene.Produce<FlareLayer>(ClassID(FlareLayer), 5);
    GameObject::AddComponentInternal(camera->GetGameObject(), *layer);

    auto* texture = scene.Produce<Texture2D>(ClassID(Texture2D), 10);
    texture->SetName("Sun Texture");
    texture->InitTexture(8, 8, kTexFormatRGBA32);
    // RGBA32 takes four bytes per texel, so 8 x 8 texels are 256 bytes, all set to opaque white.
    // InitTexture has to run first because it sets up the storage written here, and a change of
    // size or format must be repeated in this count.
    std::fill_n(texture->GetRawImageData(), 8 * 8 * 4, uint8_t(255));
    auto* flare = scene.Produce<Flare>(ClassID(Flare), 11);
    flare->SetName("Sun");
    // The elements start from their defaults and the next lines change two of them by index, so
    // `kFlareElements` must be at least 2.
    flare->GetElements().assign(accept::kFlareElements, Flare::FlareElement());
    // Half extents are size × depth / 100: 20 at depth 10 is 2 units, 11 pixels.
    flare->GetElements()[0].m_Size = 20.0f;
    // By the same formula, 10 at depth 10 gives a half extent of 1 unit, about 5.5 pixels, half
    // that of the first element.
    flare->GetElements()[1].m_Size = 10.0f;
    flare->GetElements()[1].m_Position = 1.0f;
    flare->SetTexture(PPtr<Texture>(texture));

    GameObject* source = MakeObject(scene, "Flare Source", 20, Vector3f(0, 0, 10));
    auto* lens = scene.Produce<LensFlare>(ClassID(LensFlare), 22);
    lens->SetFlare(PPtr<Flare>(flare));
    lens->SetFadeSpeed(3.0f);
    GameObject::AddComponentInternal(*source, *lens);

    // The blocker has a collider but no renderer, so it adds nothing to the picture itself. Its
    // box spans -1 to 1 in x and y and z 4.9 to 5.1, which encloses the view axis.
    GameObject* blocker = MakeObject(scene, "Blocker", 30, Vector3f(0, 0, 5));
    auto* box = scene.Produce<BoxCollider>(ClassID(BoxCollider), 32);
    box->SetSize(Vector3f(2, 2, 0.2f));
    GameObject::AddComponentInternal(*blocker, *box);
    return scene.Write();
}

// Puts a white halo of size 1 on the view axis, 10 units ahead of the camera and well within the
// far plane of 100. The scene holds no mesh, so nothing covers the halo or competes with it.
bool WriteHaloScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, "Halo Camera", Vector3f(0, 0, 0));
    camera->SetFar(100.0f);
    GameObject* go = MakeObject(scene, "Halo", 10, Vector3f(0, 0, 10));
    auto* halo = scene.Produce<Halo>(ClassID(Halo), 12);
    halo->SetSize(1.0f);
    halo->SetColor(ColorRGBA32(255, 255, 255, 255));
    GameObject::AddComponentInternal(*go, *halo);
    return scene.Write();
}
} // namespace

// Three colour-coded quads, one per level of one LOD group.
bool WriteLODScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    MakeCamera(scene, "LOD Camera", Vector3f(0, 0, -4));
    GameObject* groupObject = MakeObject(scene, "LOD Group", 10, Vector3f(0, 0, 0));
    auto* group = scene.Produce<LODGroup>(ClassID(LODGroup), 12);
    group->SetSize(accept::kLODGroupSize);
    // The three entries exist up front and the loop fills them by index. `kLODHeights` and
    // `kLODColours` are read with the same index, so they need three entries too, in the order of
    // the levels.
    std::vector<LODGroup::LOD> lods(3);
    Mesh* quad = MakeQuadMesh(scene, 14, -1, -1, 1, 1);
    const std::string shader = FlatColourShader("Test/LOD Colour");
    Shader* flat = nullptr;
    static const char* const kNames[3] = {"LOD 0", "LOD 1", "LOD 2"};
    for (int level = 0; level < 3; ++level)
    {
        // Each level owns a block of ten path ids: level 0 starts at 20, level 1 at 30 and level 2
        // at 40. Inside a block the material takes base, the object base + 2, the filter base + 4
        // and the renderer base + 5. A new component must fit in without meeting the next block.
        const SInt32 base = 20 + level * 10;
        Material* material;
        // The first pass creates the shader along with its material, and later passes reuse it.
        // Calling MakeMaterial for each level would hand over the same shader text three times.
        if (flat == nullptr)
        {
            material = MakeMaterial(scene, base, shader, kNames[level]);
            flat = material->GetShader();
        }
        else
        {
            material = scene.Produce<Material>(ClassID(Material), base);
            material->SetName(kNames[level]);
            material->SetShader(flat);
        }
        material->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kLODColours[level]);
        // The three objects share one mesh and one position, so they would cover each other
        // exactly. The colour in the picture is what reveals the level the group selected.
        GameObject* go = MakeObject(scene, kNames[level], base + 2, Vector3f(0, 0, 0));
        auto* filter = scene.Produce<MeshFilter>(ClassID(MeshFilter), base + 4);
        filter->SetSharedMesh(PPtr<Mesh>(quad));
        GameObject::AddComponentInternal(*go, *filter);
        auto* renderer = scene.Produce<MeshRenderer>(ClassID(MeshRenderer), base + 5);
        renderer->SetSharedMesh(PPtr<Mesh>(quad));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        GameObject::AddComponentInternal(*go, *renderer);
        lods[level].screenRelativeHeight = accept::kLODHeights[level];
        // The group refers to its renderers by pointer, so the renderer has to be produced before
        // its level can be filled in.
        lods[level].renderers.push_back({PPtr<Renderer>(renderer)});
    }
    group->SetLODs(lods);
    GameObject::AddComponentInternal(*groupObject, *group);
    return scene.Write();
}

// Two cameras into their own targets and the mesh and materials of the one-frame renderers.
bool WriteOneFrameScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    MakeCamera(scene, "Camera A", Vector3f(0, 0, -10));
    // Camera B is put together by hand, since MakeCamera would use ids 1 to 4 again. It has the
    // same position and target size as camera A but a target of its own, so what is drawn for one
    // camera can be told apart from what is drawn for both.
    auto* targetB = scene.Produce<RenderTexture>(ClassID(RenderTexture), 5);
    targetB->SetName("Camera B Target");
    targetB->SetWidth(accept::kPeripheryTargetSize);
    targetB->SetHeight(accept::kPeripheryTargetSize);
    GameObject* goB = MakeObject(scene, "Camera B", 6, Vector3f(0, 0, -10));
    auto* cameraB = scene.Produce<Camera>(ClassID(Camera), 8);
    cameraB->SetClearFlags(Camera::kSolidColor);
    cameraB->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    cameraB->SetTargetTexture(targetB);
    GameObject::AddComponentInternal(*goB, *cameraB);

    Material* red = MakeMaterial(scene, 10, FlatColourShader("Test/One Frame Colour"), "Scene One-Frame");
    red->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kSceneOneFrameColour);
    Material* green = scene.Produce<Material>(ClassID(Material), 12);
    green->SetName("Camera One-Frame");
    green->SetShader(red->GetShader());
    green->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kCameraOneFrameColour);
    GameObject* adder = MakeObject(scene, "Adder", 20, Vector3f(0, 0, 0));
    Mesh* quad = MakeQuadMesh(scene, 24, -1, -1, 1, 1);
    AddQuad(scene, *adder, 22, quad, red);
    // AddQuad created this renderer, so the lookup must come after it. The result is used without
    // a null test, which relies on the component being a MeshRenderer exactly.
    auto* renderer = static_cast<MeshRenderer*>(adder->QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
    // The count is raised before index 1 is assigned, because that slot does not exist earlier.
    // The order is part of the fixture: slot 0 holds the scene's material and slot 1 the camera's.
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(red, 0);
    renderer->SetMaterial(green, 1);
    // While disabled, the renderer draws nothing itself and merely carries the mesh and both
    // materials. Left enabled, its quad would appear in both targets and hide whether the
    // one-frame renderers had worked.
    renderer->SetEnabled(false);
    return scene.Write();
}

// Two rooms along the camera's view joined by one door whose portal is closed, baked into the
// scene settings: the near room's box and the far room's box are the data's two objects, the door
// its one gate. With `oldVersion` the settings hold the same data baked in an older layout.
bool WriteOcclusionScene(const std::string& path, bool oldVersion)
{
    accept::FixtureScene scene(path);
    MakeCamera(scene, "Occlusion Camera", Vector3f(0, 0, 0));
    // An on-screen camera drawing nothing: the scene rebuilds its occlusion state before the first
    // on-screen camera of a pass, after the off-screen ones.
    GameObject* screen = MakeObject(scene, "Screen Camera", 60, Vector3f(0, 0, 0));
    auto* screenCamera = scene.Produce<Camera>(ClassID(Camera), 62);
    // An empty mask selects no layer, and with kDontClear the camera also leaves the screen's
    // contents alone.
    screenCamera->SetCullingMask(0);
    screenCamera->SetClearFlags(Camera::kDontClear);
    GameObject::AddComponentInternal(*screen, *screenCamera);
    Material* nearColour = MakeMaterial(scene, 10, FlatColourShader("Test/Room Colour"), "Near Room");
    nearColour->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kNearRoomColour);
    Material* farColour = scene.Produce<Material>(ClassID(Material), 12);
    farColour->SetName("Far Room");
    farColour->SetShader(nearColour->GetShader());
    farColour->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kFarRoomColour);

    auto quadRenderer = [](GameObject& go) {
        return static_cast<MeshRenderer*>(go.QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
    };
    GameObject* nearBox = MakeObject(scene, "Near Box", 20, Vector3f(-1, 0, 3));
    AddQuad(scene, *nearBox, 22, MakeQuadMesh(scene, 24, -0.5f, -0.5f, 0.5f, 0.5f), nearColour);
    GameObject* farBox = MakeObject(scene, "Far Box", 30, Vector3f(2, 0, 10));
    AddQuad(scene, *farBox, 32, MakeQuadMesh(scene, 34, -1, -1, 1, 1), farColour);
    GameObject* door = MakeObject(scene, "Door", 40, Vector3f(0, 0, 5));
    auto* portal = scene.Produce<OcclusionPortal>(ClassID(OcclusionPortal), 42);
    portal->SetOpen(false);
    GameObject::AddComponentInternal(*door, *portal);

    // These boxes repeat the world bounds of the two quads: the near one is centred on (-1, 0, 3)
    // with half size 0.5, giving x -1.5 to -0.5, and the far one on (2, 0, 10) with half size 1,
    // giving x 1 to 3. Moving or resizing a quad means changing its box as well.
    const occlusionbake::Input input = content::TwoRoomsWithADoor(
        occlusionbake::MakeBox(-1.5f, -0.5f, 3, -0.5f, 0.5f, 3), occlusionbake::MakeBox(1, -1, 10, 3, 1, 10));
    const std::vector<uint8_t> current = occlusionbake::Bake(input);
    auto* settings = scene.Produce<SceneSettings>(ClassID(SceneSettings), 50);
    settings->SetPVSData(current.data(), current.size());
    // The baked data knows its objects by index, so this order must match the order of the boxes
    // passed to the bake. Swapped entries would apply the near room's visibility to the far box
    // and the reverse.
    settings->SetPVSObjectsArray({PPtr<Renderer>(quadRenderer(*nearBox)), PPtr<Renderer>(quadRenderer(*farBox))});
    settings->SetPVSPortalsArray({PPtr<OcclusionPortal>(portal)});
    if (!oldVersion)
        return scene.Write();
    // The settings write only data the kit accepts: the old layout goes into their stored body in
    // place of the current one (the same size).
    const std::vector<uint8_t> old = occlusionbake::Bake(input, Umbra::kTomeVersion - 1);
    // The callback receives the stored body of each object by path id, and 50 is the settings
    // object produced above. The baked bytes are located by content, so no offset into the body is
    // assumed. Equal sizes matter because the copy overwrites in place and any length stored
    // before the data stays as it is.
    return scene.Write([&](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID != 50)
            return;
        auto at = std::search(body.begin(), body.end(), current.begin(), current.end());
        if (at != body.end())
            std::copy(old.begin(), old.end(), at);
    });
}

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-periphery-fixtures", [](const std::filesystem::path& folder) {
        // The chain stops at the first writer that returns false, so later files are not written,
        // while those already finished stay in the folder. The two occlusion scenes differ just in
        // the flag that selects the older layout.
        return WriteProjectorScene((folder / accept::kProjectorScene).string()) &&
               WriteFlareScene((folder / accept::kFlareScene).string()) &&
               WriteHaloScene((folder / accept::kHaloScene).string()) &&
               WriteLODScene((folder / accept::kLODScene).string()) &&
               WriteOneFrameScene((folder / accept::kOneFrameScene).string()) &&
               WriteOcclusionScene((folder / accept::kOcclusionScene).string(), false) &&
               WriteOcclusionScene((folder / accept::kOldOcclusionScene).string(), true) &&
               builders::WriteSerializedFile("compute shader", (folder / accept::kComputeFile).string(), {});
    });
}
