#pragma once
// The deferred path's built-in shaders for the OpenGL ES 2.0 and 3.0 devices.
//
// The light buffer: without HDR it starts white and each light multiplies it by 2^-L (L its
// lighting: diffuse in rgb, specular in a), so a final pass reads the summed lighting back as
// -log2 of the buffer; with HDR it starts black and each light adds L. The normals buffer holds
// the world normal as 0.5 n + 0.5 in rgb and the specular power in a.
// - "Hidden/Internal-PrePassLighting": pass 0 the buffer without HDR, pass 1 with it. A light
//   drawn as a mesh finds its view ray from the vertex, one drawn as a quad ("_LightAsQuad" 1)
//   from the normal the engine gives each corner; the depth at the pixel puts the point on the
//   ray. Point and spot lights fade by "_LightTextureB0" at (d / range)², read from its alpha
//   (the falloff is an alpha-only texture, whose colour reads 0), spot lights are cut by their
//   cookie "_LightTexture0" through "_LightMatrix0"; directional lights shine along -"_LightDir".
// - "Hidden/Internal-PrePassCollectShadows": the main directional light's screen-space shadow,
//   its shadow strength where the shadow map is nearer than the point, 1 elsewhere.
// - "Hidden/Internal-CombineDepthNormals": the depth-normals texture from the normals buffer and
//   the depth texture: view normal xy in rg, linear depth / far encoded in ba.
// - "Hidden/Camera-DepthTexture" and "Hidden/Camera-DepthNormalTexture": opaque objects' depth,
//   and their view normal and depth in the same encoding as the combine shader's.
#include <string>
#include <vector>

namespace deferredshaders
{
// One pass with a gles and a gles3 program made from the same GLSL: `varyings` (declarations
// without their storage word), the vertex program's declarations and body (the attributes
// _glesVertex and, with `normals`, _glesNormal at hand), and the fragment program's declarations
// and body, in which sample(t, uv) reads a texture and `result` is the colour written.
inline std::string Program(bool gles3, bool normals, const std::vector<std::string>& varyings, const std::string& vdecl,
                           const std::string& vbody, const std::string& fdecl, const std::string& fbody,
                           const std::string& keyword = "")
{
    std::string out, in;
    for (const std::string& v : varyings)
    {
        out += (gles3 ? "out " : "varying ") + v + ";\n";
        in += (gles3 ? "in " : "varying ") + v + ";\n";
    }
    const std::string version =
        std::string(gles3 ? "#version 300 es\n" : "") + (keyword.empty() ? "" : "#define " + keyword + "\n");
    const std::string attribute = gles3 ? "in " : "attribute ";
    std::string text = "#ifdef VERTEX\n" + version + attribute + "highp vec4 _glesVertex;\n";
    if (normals)
        text += attribute + "highp vec3 _glesNormal;\n";
    text += out + vdecl + "void main() { " + vbody + " }\n#endif\n#ifdef FRAGMENT\n" + version +
            "precision highp float;\n" + in +
            (gles3 ? "#define sample texture\nout highp vec4 _glesFragColor;\n" : "#define sample texture2D\n") +
            fdecl + "void main() { vec4 result; " + fbody +
            (gles3 ? " _glesFragColor = result; }\n#endif" : " gl_FragColor = result; }\n#endif");
    return text;
}

// With `keywords`, one sub-program per keyword and device, the keyword defined in its text.
inline std::string Pass(const std::string& state, bool normals, const std::vector<std::string>& varyings,
                        const std::string& vdecl, const std::string& vbody, const std::string& fdecl,
                        const std::string& fbody, const std::vector<std::string>& keywords = {""})
{
    const std::string binds = std::string("                Bind \"vertex\" Vertex\n") +
                              (normals ? "                Bind \"normal\" Normal\n" : "");
    std::string text = "    Pass {\n" + state + "        Program \"vp\" {\n";
    for (bool gles3 : {false, true})
        for (const std::string& keyword : keywords)
        {
            text += std::string("            SubProgram \"") + (gles3 ? "gles3" : "gles") + " \" {\n";
            if (!keyword.empty())
                text += "                Keywords { \"" + keyword + "\" }\n";
            text += binds + (gles3 ? "                \"!!GLES3\n" : "                \"!!GLES\n") +
                    Program(gles3, normals, varyings, vdecl, vbody, fdecl, fbody, keyword) + "\"\n            }\n";
        }
    return text + "        }\n    }\n";
}

// The point at the pixel in view space (z negative ahead) from a view ray and the depth texture.
constexpr const char* kViewPointFromDepth =
    "uniform highp sampler2D _CameraDepthTexture;\nuniform highp vec4 _ZBufferParams;\nuniform highp vec4 "
    "_ScreenParams;\n"
    "highp vec3 ViewPoint(highp vec3 ray, highp vec2 uv) { highp float d = sample(_CameraDepthTexture, uv).r; "
    "highp float eye = 1.0 / (_ZBufferParams.z * d + _ZBufferParams.w); return ray * (eye / -ray.z); }\n";

constexpr const char* kMvp = "uniform highp mat4 glstate_matrix_mvp;\n";

inline std::string LightingPass(bool hdr)
{
    const std::string state = std::string("        ZWrite Off Fog { Mode Off }\n") +
                              (hdr ? "        Blend One One\n" : "        Blend DstColor Zero\n");
    const std::string vdecl =
        std::string(kMvp) + "uniform highp mat4 glstate_matrix_modelview0;\nuniform highp float _LightAsQuad;\n";
    const std::string vbody =
        "gl_Position = glstate_matrix_mvp * _glesVertex; highp vec3 v = (glstate_matrix_modelview0 "
        "* _glesVertex).xyz; ray = mix(v, _glesNormal, _LightAsQuad);";
    const std::string fdecl =
        std::string(kViewPointFromDepth) +
        "uniform highp mat4 _CameraToWorld;\nuniform sampler2D _CameraNormalsTexture;\nuniform highp vec4 "
        "_LightPos;\nuniform highp vec4 _LightDir;\nuniform highp vec4 _LightColor;\nuniform highp mat4 "
        "_LightMatrix0;\nuniform sampler2D _LightTextureB0;\nuniform sampler2D _LightTexture0;\n";
    std::string fbody =
        "highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy; highp vec3 p = ViewPoint(ray, uv); highp vec3 world = "
        "(_CameraToWorld * vec4(p.x, p.y, -p.z, 1.0)).xyz; highp vec3 n = normalize(sample(_CameraNormalsTexture, "
        "uv).rgb * 2.0 - 1.0); highp vec3 toLight; highp float atten = 1.0;\n"
        "#if defined(DIRECTIONAL)\n toLight = -_LightDir.xyz;\n#else\n highp vec3 d = _LightPos.xyz - world; highp "
        "float dd = dot(d, d); toLight = d * inversesqrt(max(dd, 1e-8)); atten = sample(_LightTextureB0, vec2(dd * "
        "_LightPos.w)).a;\n#endif\n"
        "#if defined(SPOT)\n highp vec4 c = _LightMatrix0 * vec4(world, 1.0); atten *= c.w > 0.0 ? "
        "sample(_LightTexture0, c.xy / c.w).a : 0.0;\n#endif\n"
        "highp vec4 l = vec4(_LightColor.rgb * max(0.0, dot(n, toLight)) * atten, 0.0);";
    fbody += hdr ? " result = l;" : " result = exp2(-l);";
    return Pass(state, true, {"highp vec3 ray"}, vdecl, vbody, fdecl, fbody, {"POINT", "SPOT", "DIRECTIONAL"});
}

inline std::string LightingShaderText()
{
    return "Shader \"Hidden/Internal-PrePassLighting\" {\nProperties {\n    _LightTexture0 (\"\", any) = \"\" {}\n"
           "    _LightTextureB0 (\"\", 2D) = \"\" {}\n}\nSubShader {\n" +
           LightingPass(false) + LightingPass(true) + "}\nFallback Off\n}\n";
}

inline std::string CollectShadowsShaderText()
{
    const std::string state = "        ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n";
    const std::string fdecl = std::string(kViewPointFromDepth) +
                              "uniform highp mat4 _CameraToWorld;\nuniform highp mat4 _World2Shadow;\nuniform highp "
                              "sampler2D _ShadowMapTexture;\nuniform highp vec4 _LightShadowData;\n";
    const std::string fbody =
        "highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy; highp vec3 p = ViewPoint(ray, uv); highp vec4 world = "
        "_CameraToWorld * vec4(p.x, p.y, -p.z, 1.0); highp vec4 s = _World2Shadow * world; highp vec3 c = s.xyz / "
        "s.w; highp float lit = c.z <= sample(_ShadowMapTexture, c.xy).r ? 1.0 : 0.0; result = "
        "vec4(mix(_LightShadowData.x, 1.0, lit));";
    return "Shader \"Hidden/Internal-PrePassCollectShadows\" {\nSubShader {\n" +
           Pass(state, true, {"highp vec3 ray"}, kMvp,
                "gl_Position = glstate_matrix_mvp * _glesVertex; ray = _glesNormal;", fdecl, fbody) +
           "}\nFallback Off\n}\n";
}

// Linear depth / far in two 8-bit channels.
constexpr const char* kEncodeDepth =
    "highp vec2 EncodeDepth(highp float v) { highp vec2 e = fract(vec2(1.0, 255.0) * min(v, 0.99999)); e.x -= e.y / "
    "255.0; return e; }\n";

inline std::string CombineDepthNormalsShaderText()
{
    const std::string state = "        ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n";
    const std::string fdecl =
        std::string("uniform highp sampler2D _CameraDepthTexture;\nuniform sampler2D _CameraNormalsTexture;\nuniform "
                    "highp vec4 _ZBufferParams;\nuniform highp vec4 _ProjectionParams;\nuniform highp mat4 "
                    "_WorldToCamera;\n") +
        kEncodeDepth;
    const std::string fbody =
        "highp float d = sample(_CameraDepthTexture, uv).r; highp float eye = 1.0 / (_ZBufferParams.z * d + "
        "_ZBufferParams.w); highp vec3 n = (_WorldToCamera * vec4(sample(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0, "
        "0.0)).xyz; result = vec4(n.xy * 0.5 + 0.5, EncodeDepth(eye * _ProjectionParams.w));";
    return "Shader \"Hidden/Internal-CombineDepthNormals\" {\nSubShader {\n" +
           Pass(state, false, {"highp vec2 uv"}, kMvp,
                "gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesVertex.xy;", fdecl, fbody) +
           "}\nFallback Off\n}\n";
}

inline std::string DepthTextureShaderText()
{
    return "Shader \"Hidden/Camera-DepthTexture\" {\nSubShader {\n    Tags { \"RenderType\"=\"Opaque\" }\n" +
           Pass("        Fog { Mode Off }\n", false, {}, kMvp, "gl_Position = glstate_matrix_mvp * _glesVertex;", "",
                "result = vec4(0.0);") +
           "}\nFallback Off\n}\n";
}

inline std::string DepthNormalTextureShaderText()
{
    const std::string vdecl =
        std::string(kMvp) + "uniform highp mat4 glstate_matrix_modelview0;\nuniform highp vec4 _ProjectionParams;\n";
    const std::string vbody = "gl_Position = glstate_matrix_mvp * _glesVertex; n = (glstate_matrix_modelview0 * "
                              "vec4(_glesNormal, 0.0)).xyz; depth = -(glstate_matrix_modelview0 * _glesVertex).z * "
                              "_ProjectionParams.w;";
    return "Shader \"Hidden/Camera-DepthNormalTexture\" {\nSubShader {\n    Tags { \"RenderType\"=\"Opaque\" }\n" +
           Pass("        Fog { Mode Off }\n", true, {"highp vec3 n", "highp float depth"}, vdecl, vbody, kEncodeDepth,
                "highp vec3 m = normalize(n); result = vec4(m.xy * 0.5 + 0.5, EncodeDepth(depth));") +
           "}\nFallback Off\n}\n";
}
} // namespace deferredshaders
