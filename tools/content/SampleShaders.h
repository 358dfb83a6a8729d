#pragma once
// Shader texts the sample scenes and the drawing acceptances' fixtures share: a pass of one
// constant colour, the six-coloured sky (one pass a face) and the diffuse surface lit on either
// the forward or the deferred path.
#include <string>

#include "tools/builders/BuiltinShaders.h"
#include "tools/builders/DeferredShaders.h"

namespace content
{
// One pass of a constant colour (0-255 channels) under the render state lines given.
inline std::string ColourPass(const int (&c)[3], const std::string& state)
{
    const std::string colour = "vec4(" + std::to_string(c[0] / 255.0f) + ", " + std::to_string(c[1] / 255.0f) + ", " +
                               std::to_string(c[2] / 255.0f) + ", 1.0)";
    const std::string gles2 = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                              "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                              "#ifdef FRAGMENT\nvoid main() { gl_FragColor = " +
                              colour + "; }\n#endif";
    const std::string gles3 = "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 "
                              "glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                              "#endif\n#ifdef FRAGMENT\n#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() { "
                              "_glesFragColor = " +
                              colour + "; }\n#endif";
    return builders::BuildPassText(state, gles2, gles3);
}

// The render state of a sky's passes: both faces, no depth test or writes.
constexpr const char* kSkyPassState = "        Cull Off ZWrite Off ZTest Always\n";

// The state of a sky drawn behind a scene: both faces, no depth writes, only where nothing nearer
// was drawn.
constexpr const char* kSkyBehindPassState = "        Cull Off ZWrite Off\n";

// "Test/Six Sided Sky": pass i draws the flat colour faces[i] (the skybox's faces +z, -z, +x,
// -x, +y, -y in that order) under `state`, in the background queue.
inline std::string SixColourSkyShader(const int (&faces)[6][3], const char* state = kSkyPassState)
{
    std::string passes;
    for (const auto& c : faces)
        passes += ColourPass(c, state);
    return "Shader \"Test/Six Sided Sky\" {\nSubShader {\n    Tags { \"Queue\"=\"Background\" }\n" + passes + "}\n}\n";
}

// "Test/Diffuse": albedo 0.5 times one diffuse term of each point light, by its forward add pass or
// by its deferred final pass from the light buffer; black where no light reaches. The surface is
// taken to face -z (a wall before a camera looking along +z), so both paths use the normal
// (0, 0, -1).
inline std::string TwoPathDiffuseShader()
{
    using deferredshaders::Pass;
    const std::string mvp = "uniform highp mat4 glstate_matrix_mvp;\n";
    const std::string vbody = "gl_Position = glstate_matrix_mvp * _glesVertex;";
    const std::string add =
        Pass("        Tags { \"LightMode\"=\"ForwardAdd\" }\n        Blend One One\n", false, {"highp vec3 w"},
             mvp + "uniform highp mat4 _Object2World;\n", vbody + " w = (_Object2World * _glesVertex).xyz;",
             "uniform highp mat4 _LightMatrix0;\nuniform sampler2D _LightTexture0;\nuniform highp vec4 "
             "_WorldSpaceLightPos0;\nuniform highp vec4 _LightColor0;\n",
             "highp vec3 lc = (_LightMatrix0 * vec4(w, 1.0)).xyz; highp float atten = sample(_LightTexture0, "
             "vec2(dot(lc, lc))).a; highp float ndl = max(0.0, dot(vec3(0.0, 0.0, -1.0), "
             "normalize(_WorldSpaceLightPos0.xyz - w))); result = vec4(0.5 * _LightColor0.rgb * ndl * atten * 2.0, "
             "1.0);");
    return "Shader \"Test/Diffuse\" {\nSubShader {\n" +
           Pass("        Tags { \"LightMode\"=\"ForwardBase\" }\n", false, {}, mvp, vbody, "",
                "result = vec4(0.0, 0.0, 0.0, 1.0);") +
           add +
           Pass("        Tags { \"LightMode\"=\"PrePassBase\" }\n", false, {}, mvp, vbody, "",
                "result = vec4(0.5, 0.5, 0.0, 0.0);") +
           Pass("        Tags { \"LightMode\"=\"PrePassFinal\" }\n", false, {}, mvp, vbody,
                "uniform sampler2D _LightBuffer;\nuniform highp vec4 _ScreenParams;\n",
                "highp vec3 b = sample(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb;\n#ifdef "
                "HDR_LIGHT_PREPASS_ON\n highp vec3 l = b;\n#else\n highp vec3 l = -log2(max(b, vec3(1.0 / "
                "65536.0)));\n#endif\n result = vec4(0.5 * l, 1.0);",
                {"", "HDR_LIGHT_PREPASS_ON"}) +
           "}\nFallback Off\n}\n";
}
} // namespace content
