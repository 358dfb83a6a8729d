// Writes the scenes the shadow and skybox acceptance loads into the running player (see
// ShadowFixtures.h):
//   make-shadow-fixtures <folder>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/FixtureObjects.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/ShadowFixtures.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/content/SampleShaders.h"

namespace
{
using accept::AddQuad;
using accept::Colour;
using accept::MakeMaterial;
using accept::MakeObject;
using accept::MakeQuadMesh;

// Gives the caster, skybox and filter scenes the same target size. The half-resolution scene
// builds its camera by hand instead.
Camera* MakeCamera(accept::FixtureScene& scene, const char* name, const Vector3f& position, const Vector3f& degrees)
{
    return accept::MakeTargetCamera(scene, name, accept::kShadowTargetSize, position, degrees);
}

// A quad in the xz plane at height y, facing up.
Mesh* MakeFloorQuad(accept::FixtureScene& scene, SInt32 pathID, float half, float y)
{
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), pathID);
    // The corners run around the square from (-half, -half) in x and z, and the height is baked
    // into the vertices, so objects using this mesh can stay at the origin.
    const Vector3f corners[4] = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    mesh->SetVertices(corners, 4);
    // Both triangles are wound so that the cross product of their first two edges points to +y;
    // reversing the order would turn the quad to face down.
    const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The camera looking down on the ground and the caster above it, in the material of that shader
// tinted kGroundColour, under one light with hard shadows of strength 0.75 at a very high
// resolution (its texels fine enough for the default bias).
struct CasterScene
{
    // Callers fill this struct with a positional brace list, so the order of the fields matters.
    const char* camera;
    // The full shader source, not the name of a shader.
    std::string shader;
    const char* material;
    const char* lightName;
    int lightType;
    Vector3f lightPosition, lightDegrees;
};

// The numbers passed along are the objects' path ids and must stay distinct within the scene.
// Objects and renderers are given ids that leave the following one free, so keep that spacing when
// adding to the scene.
bool WriteCasterScene(const std::string& path, const CasterScene& c)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, c.camera, Vector3f(0, 5, 0), Vector3f(90, 0, 0));
    camera->SetOrthographic(true);
    // The size is half the view's height, so 6 units are visible from top to bottom: the 10 unit
    // ground runs past both edges and the 2 unit caster takes a third.
    camera->SetOrthographicSize(3.0f);
    camera->SetFar(20.0f);
    // Ground and caster share this material, so the one colour set below tints both, and the
    // shadow is the only thing that darkens part of the ground.
    Material* material = MakeMaterial(scene, 10, c.shader, c.material);
    material->GetSavedProperties().m_Colors[Material::Name("_Color")] = Colour(accept::kGroundColour);
    GameObject* ground = MakeObject(scene, "Ground", 20, Vector3f(0, 0, 0));
    AddQuad(scene, *ground, 22, MakeFloorQuad(scene, 24, 5.0f, 0.0f), material);
    GameObject* caster = MakeObject(scene, "Caster", 30, Vector3f(0, 0, 0));
    // The caster hangs at y = 3, two units below the camera and three above the ground.
    AddQuad(scene, *caster, 32, MakeFloorQuad(scene, 34, 1.0f, 3.0f), material);
    GameObject* go = MakeObject(scene, c.lightName, 40, c.lightPosition, c.lightDegrees);
    auto* light = scene.Produce<Light>(ClassID(Light), 42);
    light->SetType(c.lightType);
    // Range and spot angle are set whatever the light's type. For a lamp at y = 8 the ground is 8
    // away, well within 20, and a 60 degree cone has a radius of about 4.6 there and 2.9 at the
    // caster, which it covers whole.
    light->SetRange(20.0f);
    light->SetSpotAngle(60.0f);
    light->SetShadows(1);
    light->GetShadowSettingsForWriting().m_Strength = accept::kShadowStrength;
    light->GetShadowSettingsForWriting().m_Resolution = 3;
    GameObject::AddComponentInternal(*go, *light);
    return scene.Write();
}

// Tilting the sun 60 degrees moves the shadow out from under the caster: from height 3 it shifts
// by 3 / tan 60, about 1.73, in z. It then covers z from 0.73 to 2.73, while the caster hides the
// ground only up to z = 1 from the camera above.
bool WriteShadowScene(const std::string& path)
{
    return WriteCasterScene(path, {"Shadow Camera", builders::kDiffuseShaderText, "Ground Colour", "Sun",
                                   kLightDirectional, Vector3f(0, 10, 0), Vector3f(60, 0, 0)});
}

// Supplies only the shader and subshader wrapper; the pass with its colour and sky render state
// comes from ColourPass.
std::string OneColourSkyShader()
{
    return "Shader \"Test/Settings Sky\" {\nSubShader {\n" +
           content::ColourPass(accept::kSettingsSkyColour, content::kSkyPassState) + "}\n}\n";
}

// Two skies go into the file, but just one sits on an active object. There is no geometry, so
// whatever the camera shows beyond its clear comes from the sky.
bool WriteSkyboxScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, "Sky Camera", Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Without this clear mode the camera would not draw the Skybox component added to it below.
    camera->SetClearFlags(Camera::kSkybox);
    camera->SetFov(60.0f);
    auto* skybox = scene.Produce<Skybox>(ClassID(Skybox), 6);
    skybox->SetCustomSkybox(
        PPtr<Material>(MakeMaterial(scene, 10, content::SixColourSkyShader(accept::kFaceColours), "Six Sided Sky")));
    GameObject::AddComponentInternal(camera->GetGameObject(), *skybox);
    GameObject* spare = MakeObject(scene, "Spare Sky", 20, Vector3f(0, 0, 0));
    // The inactive object serves as a carrier: its Skybox is the one thing in the scene that
    // refers to the "Settings Sky" material, which puts the material in the file without showing
    // it.
    spare->SetSelfActive(false);
    auto* spareSky = scene.Produce<Skybox>(ClassID(Skybox), 22);
    spareSky->SetCustomSkybox(PPtr<Material>(MakeMaterial(scene, 24, OneColourSkyShader(), "Settings Sky")));
    GameObject::AddComponentInternal(*spare, *spareSky);
    return scene.Write();
}
// A flat colour in the forward base pass.
std::string FlatShader(const int (&c)[3])
{
    // With culling off the quads show from either side, so the winding of their meshes does not
    // matter to this pass.
    return "Shader \"Test/Flat\" {\nSubShader {\n" +
           content::ColourPass(c, "        Tags { \"LightMode\"=\"ForwardBase\" }\n        Cull Off\n") + "}\n}\n";
}

// The camera is made directly rather than through MakeCamera, so it is given no render target
// here.
bool WriteHalfResolutionScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* go = MakeObject(scene, "Screen Camera", 2, Vector3f(0, 0, -10));
    auto* camera = scene.Produce<Camera>(ClassID(Camera), 4);
    camera->SetClearFlags(Camera::kSolidColor);
    // The right half of the view has no geometry and shows this black.
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    GameObject::AddComponentInternal(*go, *camera);
    GameObject* half = MakeObject(scene, "Left Half", 20, Vector3f(0, 0, 0));
    auto* mesh = scene.Produce<Mesh>(ClassID(Mesh), 24);
    // The right edge lies at x = 0, the centre of the view, so the quad fills exactly the left
    // half at any ordinary aspect ratio. The view is only 2 units high, and the 100 unit reach
    // takes the other edges far outside it.
    const Vector3f corners[4] = {{-100, -100, 0}, {0, -100, 0}, {0, 100, 0}, {-100, 100, 0}};
    mesh->SetVertices(corners, 4);
    const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    AddQuad(scene, *half, 22, mesh, MakeMaterial(scene, 10, FlatShader(accept::kLeftHalfColour), "Left Half Colour"));
    return scene.Write();
}
// 1 - "_MainTex": the filter's inverting copy.
std::string InvertShader()
{
    // Subtracting a vector whose alpha is 0 inverts the colour alone and leaves the result opaque:
    // a texel of (0.25, 0.5, 1) becomes (0.75, 0.5, 0) with alpha 1. The GLES 3 text must keep the
    // same arithmetic.
    const std::string gles2 = "varying mediump vec2 uv;\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 "
                              "_glesMultiTexCoord0;\nuniform highp mat4 glstate_matrix_mvp;\nvoid main() { uv = "
                              "_glesMultiTexCoord0.xy; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                              "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvoid main() { gl_FragColor = vec4(1.0) - "
                              "vec4(texture2D(_MainTex, uv).rgb, 0.0); }\n#endif";
    const std::string gles3 = "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nin vec4 _glesMultiTexCoord0;\nout "
                              "mediump vec2 uv;\nuniform highp mat4 glstate_matrix_mvp;\nvoid main() { uv = "
                              "_glesMultiTexCoord0.xy; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                              "#ifdef FRAGMENT\n#version 300 es\nin mediump vec2 uv;\nuniform sampler2D _MainTex;\nout "
                              "lowp vec4 _glesFragColor;\nvoid main() { _glesFragColor = vec4(1.0) - "
                              "vec4(texture(_MainTex, uv).rgb, 0.0); }\n#endif";
    // The pass state makes the copy write each pixel it covers, whatever depth is already there,
    // and leave depth unchanged. The property has to keep the name _MainTex, which both fragment
    // programs sample.
    return "Shader \"Test/Invert\" {\nProperties {\n    _MainTex (\"Base\", 2D) = \"white\" {}\n}\nSubShader {\n" +
           builders::BuildPassText("        ZTest Always Cull Off ZWrite Off\n", gles2, gles3) + "}\n}\n";
}

// Divides the view into areas of known colour: the opaque quad fills x from -1 to 0 over the full
// height, the transparent one x and y from 0 to 1, and the background stays visible below the
// latter.
bool WriteFilterScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    Camera* camera = MakeCamera(scene, "Filter Camera", Vector3f(0, 0, -10), Vector3f(0, 0, 0));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(Colour(accept::kFilterBackground));
    GameObject* opaque = MakeObject(scene, "Opaque", 20, Vector3f(0, 0, 0));
    AddQuad(scene, *opaque, 22, MakeQuadMesh(scene, 24, -1, -1, 0, 1),
            MakeMaterial(scene, 26, FlatShader(accept::kFilterOpaqueColour), "Opaque Colour"));
    GameObject* transparent = MakeObject(scene, "Transparent", 30, Vector3f(0, 0, 0));
    Material* late = MakeMaterial(scene, 36, FlatShader(accept::kFilterTransparentColour), "Transparent Colour");
    // Only the queue makes this quad count as transparent and draw after the opaque one. Its
    // shader is the same flat colour, with no blending in the state passed for it.
    late->SetCustomRenderQueue(3000);
    AddQuad(scene, *transparent, 32, MakeQuadMesh(scene, 34, 0, 0, 1, 1), late);
    GameObject* holder = MakeObject(scene, "Invert Holder", 40, Vector3f(0, 0, 0));
    // As with the spare sky, the inactive holder only keeps a material in the file; the "Invert"
    // shader is an image copy, not a sky.
    holder->SetSelfActive(false);
    auto* sky = scene.Produce<Skybox>(ClassID(Skybox), 42);
    sky->SetCustomSkybox(PPtr<Material>(MakeMaterial(scene, 44, InvertShader(), "Invert")));
    GameObject::AddComponentInternal(*holder, *sky);
    return scene.Write();
}
// The additive light's colour darkened by its shadow: the spot light's map sampled at
// "_World2Shadow", the point light's cube of encoded distances at the direction from the light.
// The caster writes depth, or for a point light its distance over the range packed into RGBA.
std::string LocalLitShader()
{
    const std::string world = "uniform highp mat4 _Object2World;\n";
    const std::string vertex2 = "attribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" + world;
    const std::string vertex3 =
        "#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" + world;
    // The inverse of Encode: each channel weighs 255 times less than the one before it.
    const std::string decode = "highp float Decode(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, "
                               "1.0 / 16581375.0)); }\n";
    // Each channel holds the fraction left over by the one before it, and the subtraction removes
    // from a channel the part its neighbour carries. For 0.5 all four fractions are 0.5, and the
    // first three become 0.5 - 0.5 / 255 = 127 / 255, which an 8 bit channel stores exactly;
    // Decode adds them up to 0.5 again.
    const std::string encode =
        "highp vec4 Encode(highp float v) { highp vec4 e = fract(vec4(1.0, 255.0, 65025.0, "
        "16581375.0) * v); return e - e.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0); }\n";
    struct Variant
    {
        // A list of keywords that already carry their quotes, or an empty string for the variant
        // without shadows.
        const char* keywords;
        std::string gles2, gles3;
    };
    const std::string fragment2 = "uniform lowp vec4 _Color;\nuniform highp vec4 _LightShadowData;\n";
    const std::string fragment3 =
        "#version 300 es\nuniform lowp vec4 _Color;\nuniform highp vec4 _LightShadowData;\nout lowp "
        "vec4 _glesFragColor;\n";
    // Expects the code before it to have set lit. At 1 the full colour passes; at 0 it is scaled
    // by _LightShadowData.x, so a value of 0.25 there would keep a quarter of the light.
    const std::string finish2 = " gl_FragColor = _Color * mix(_LightShadowData.x, 1.0, lit); }\n#endif";
    const std::string finish3 = " _glesFragColor = _Color * mix(_LightShadowData.x, 1.0, lit); }\n#endif";
    // Assigns sc and reads _World2Shadow without declaring them, so each variant has to declare
    // both before appending this. The closing #endif ends the variant's VERTEX block.
    const std::string spotVertex =
        "void main() { highp vec4 w = _Object2World * _glesVertex; sc = _World2Shadow * w; gl_Position = "
        "glstate_matrix_mvp * _glesVertex; }\n#endif\n";
    // Despite its name, toLight runs from the light to the vertex, which is the direction needed
    // to look up the cube. The variant must declare it and _LightPositionRange first.
    const std::string pointVertex =
        "void main() { highp vec4 w = _Object2World * _glesVertex; toLight = w.xyz - _LightPositionRange.xyz; "
        "gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n";
    // The depth variant divides by w and compares by itself, while the native one leaves both to a
    // shadow sampler. The cube variant compares distances over the range, with 3 percent off
    // against self-shadowing. With the lamp at y = 8 and range 20, ground straight below has 0.4,
    // tested as 0.388: against its own stored 0.4 it is lit, against the caster's 0.25 it is in
    // shadow.
    const std::vector<Variant> variants = {
        {"",
         "#ifdef VERTEX\n" + vertex2 +
             "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef "
             "FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = _Color; }\n#endif",
         "#ifdef VERTEX\n" + vertex3 +
             "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef "
             "FRAGMENT\n#version 300 es\nuniform lowp vec4 _Color;\nout lowp vec4 _glesFragColor;\nvoid main() { "
             "_glesFragColor = _Color; }\n#endif"},
        {"\"SHADOWS_DEPTH\"",
         "#ifdef VERTEX\nvarying highp vec4 sc;\n" + vertex2 + "uniform highp mat4 _World2Shadow;\n" + spotVertex +
             "#ifdef FRAGMENT\nvarying highp vec4 sc;\n" + fragment2 +
             "uniform highp sampler2D _ShadowMapTexture;\nvoid main() { highp vec3 c = sc.xyz / sc.w; lowp float lit = "
             "c.z <= texture2D(_ShadowMapTexture, c.xy).r ? 1.0 : 0.0;" +
             finish2,
         "#ifdef VERTEX\n" + vertex3 + "uniform highp mat4 _World2Shadow;\nout highp vec4 sc;\n" + spotVertex +
             "#ifdef FRAGMENT\n" + fragment3 +
             "in highp vec4 sc;\nuniform highp sampler2D _ShadowMapTexture;\nvoid main() "
             "{ highp vec3 c = sc.xyz / sc.w; lowp float lit = c.z <= texture(_ShadowMapTexture, c.xy).r ? 1.0 "
             ": 0.0;" +
             finish3},
        {"\"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\"",
         "#ifdef VERTEX\nvarying highp vec4 sc;\n" + vertex2 + "uniform highp mat4 _World2Shadow;\n" + spotVertex +
             "#ifdef FRAGMENT\n#extension GL_EXT_shadow_samplers : require\nvarying highp vec4 sc;\n" + fragment2 +
             "uniform lowp sampler2DShadow _ShadowMapTexture;\nvoid main() { lowp float lit = "
             "shadow2DProjEXT(_ShadowMapTexture, sc);" +
             finish2,
         "#ifdef VERTEX\n" + vertex3 + "uniform highp mat4 _World2Shadow;\nout highp vec4 sc;\n" + spotVertex +
             "#ifdef FRAGMENT\n" + fragment3 +
             "in highp vec4 sc;\nuniform lowp sampler2DShadow _ShadowMapTexture;\nvoid "
             "main() { lowp float lit = textureProj(_ShadowMapTexture, sc);" +
             finish3},
        {"\"SHADOWS_CUBE\"",
         "#ifdef VERTEX\nvarying highp vec3 toLight;\n" + vertex2 + "uniform highp vec4 _LightPositionRange;\n" +
             pointVertex + "#ifdef FRAGMENT\nvarying highp vec3 toLight;\n" + fragment2 +
             "uniform highp vec4 _LightPositionRange;\nuniform highp samplerCube _ShadowMapTexture;\n" + decode +
             "void main() { highp float d = length(toLight) * _LightPositionRange.w; lowp float lit = d * 0.97 <= "
             "Decode(textureCube(_ShadowMapTexture, toLight)) ? 1.0 : 0.0;" +
             finish2,
         "#ifdef VERTEX\n" + vertex3 + "uniform highp vec4 _LightPositionRange;\nout highp vec3 toLight;\n" +
             pointVertex + "#ifdef FRAGMENT\n" + fragment3 +
             "in highp vec3 toLight;\nuniform highp vec4 _LightPositionRange;\nuniform "
             "highp samplerCube _ShadowMapTexture;\n" +
             decode +
             "void main() { highp float d = length(toLight) * _LightPositionRange.w; lowp float lit = d * 0.97 <= "
             "Decode(texture(_ShadowMapTexture, toLight)) ? 1.0 : 0.0;" +
             finish3},
    };
    // Blending one to one adds the lamp's light to what the base pass left, and that is black.
    std::string add =
        "    Pass {\n        Tags { \"LightMode\"=\"ForwardAdd\" \"ShadowSupport\"=\"True\" }\n        Blend One "
        "One\n        Program \"vp\" {\n";
    for (const Variant& v : variants)
    {
        // The variant without shadows gets no Keywords line at all, rather than an empty one.
        const std::string keywords =
            *v.keywords != 0 ? std::string("                Keywords { ") + v.keywords + " }\n" : "";
        // The program source stands inside a quoted string of the shader text, so the GLSL must
        // not contain a double quote.
        add += "            SubProgram \"gles \" {\n" + keywords +
               "                Bind \"vertex\" Vertex\n                \"!!GLES\n" + v.gles2 + "\"\n            }\n";
        add += "            SubProgram \"gles3 \" {\n" + keywords +
               "                Bind \"vertex\" Vertex\n                \"!!GLES3\n" + v.gles3 + "\"\n            }\n";
    }
    add += "        }\n    }\n";
    // The caster: depth, pushed back by the bias; for a point light also its distance in colour.
    const std::string depth2 =
        "#ifdef VERTEX\n" + vertex2 +
        "uniform highp vec4 kesto_LightShadowBias;\nvoid main() { highp "
        "vec4 p = glstate_matrix_mvp * _glesVertex; p.z += kesto_LightShadowBias.x * p.w; gl_Position = "
        "p; }\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(0.0); }\n#endif";
    // Multiplying the bias by p.w cancels the later perspective divide, so the shift in normalised
    // depth is the same at any distance. The colour is a constant because only the depth is of use
    // here.
    const std::string depth3 =
        "#ifdef VERTEX\n" + vertex3 +
        "uniform highp vec4 kesto_LightShadowBias;\nvoid main() { highp "
        "vec4 p = glstate_matrix_mvp * _glesVertex; p.z += kesto_LightShadowBias.x * p.w; gl_Position = "
        "p; }\n#endif\n#ifdef FRAGMENT\n#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() { "
        "_glesFragColor = vec4(0.0); }\n#endif";
    // The cap at 0.999 matters because Encode keeps only fractions: 1.0 would give 0 in each
    // channel and decode as a distance of 0, turning the farthest surface into the nearest. There
    // is no bias here; the receiving side allows for it with its factor of 0.97.
    const std::string cube2 = "#ifdef VERTEX\nvarying highp vec3 toLight;\n" + vertex2 +
                              "uniform highp vec4 "
                              "_LightPositionRange;\n" +
                              pointVertex +
                              "#ifdef FRAGMENT\nvarying highp vec3 toLight;\nuniform "
                              "highp vec4 _LightPositionRange;\n" +
                              encode +
                              "void main() { gl_FragColor = "
                              "Encode(min(length(toLight) * _LightPositionRange.w, 0.999)); }\n#endif";
    // The output is highp, unlike the lowp colour of the depth caster, since its channels carry a
    // packed number.
    const std::string cube3 = "#ifdef VERTEX\n" + vertex3 +
                              "uniform highp vec4 _LightPositionRange;\nout highp vec3 "
                              "toLight;\n" +
                              pointVertex +
                              "#ifdef FRAGMENT\n#version 300 es\nin highp vec3 toLight;\nuniform "
                              "highp vec4 _LightPositionRange;\nout highp vec4 _glesFragColor;\n" +
                              encode +
                              "void main() { "
                              "_glesFragColor = Encode(min(length(toLight) * _LightPositionRange.w, 0.999)); }\n#endif";
    // Culling is off so that the flat caster is drawn into the map whichever side faces the light.
    std::string caster =
        "    Pass {\n        Tags { \"LightMode\"=\"ShadowCaster\" }\n        Cull Off\n        Program \"vp\" {\n";
    // Two variants are enough for four receivers: both spot light variants read the depth that the
    // plain caster writes, and only the cube needs distances in colour.
    for (const auto& [keywords, gles2, gles3] :
         {std::tuple<std::string, std::string, std::string>{"", depth2, depth3},
          std::tuple<std::string, std::string, std::string>{"\"SHADOWS_CUBE\"", cube2, cube3}})
    {
        const std::string k = keywords.empty() ? "" : "                Keywords { " + keywords + " }\n";
        caster += "            SubProgram \"gles \" {\n" + k +
                  "                Bind \"vertex\" Vertex\n                \"!!GLES\n" + gles2 + "\"\n            }\n";
        caster += "            SubProgram \"gles3 \" {\n" + k +
                  "                Bind \"vertex\" Vertex\n                \"!!GLES3\n" + gles3 + "\"\n            }\n";
    }
    caster += "        }\n    }\n";
    // A black base pass leaves the lamp as the only source of colour, yet still draws the quads
    // before the additive pass.
    const int black[3] = {0, 0, 0};
    return "Shader \"Test/Local Lit\" {\nProperties {\n    _Color (\"Main Color\", Color) = (1,1,1,1)\n}\nSubShader "
           "{\n" +
           content::ColourPass(black, "        Tags { \"LightMode\"=\"ForwardBase\" }\n") + add + caster + "}\n}\n";
}

// Spot and point scenes differ only in the light's type, so the same lamp runs through both kinds
// of shadow map.
bool WriteLocalLightScene(const std::string& path, int type)
{
    // The lamp hangs straight above the caster, 5 from it and 8 from the ground, so the shadow is
    // 8 / 5 = 1.6 times as large. It reaches 1.6 from the centre and shows as a border around the
    // caster, which covers only 1.
    return WriteCasterScene(
        path, {"Local Camera", LocalLitShader(), "Local Lit", "Lamp", type, Vector3f(0, 8, 0), Vector3f(90, 0, 0)});
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-shadow-fixtures", [](const std::filesystem::path& folder) {
        // Scenes are written in this order up to the first failure, which skips the rest and
        // becomes the result handed back to FixtureWriterMain.
        return WriteShadowScene((folder / accept::kShadowScene).string()) &&
               WriteSkyboxScene((folder / accept::kSkyboxScene).string()) &&
               WriteHalfResolutionScene((folder / accept::kHalfResolutionScene).string()) &&
               WriteFilterScene((folder / accept::kFilterScene).string()) &&
               WriteLocalLightScene((folder / accept::kSpotScene).string(), kLightSpot) &&
               WriteLocalLightScene((folder / accept::kPointScene).string(), kLightPoint);
    });
}
