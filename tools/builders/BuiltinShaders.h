#pragma once
// The engine's built-in shaders in its own shader language, each with programs for both OpenGL ES
// devices ("gles " texts for 2.0, "gles3 " texts for 3.0, which 2.0 skips). Each begins with a
// SubShader of Metal programs ("metal_vs" and "metal_fs" texts, entry
// point "xlatMtlMain", uniforms "_mtl_u" at buffer 0): the OpenGL ES devices find no program they
// can run in it and take the next SubShader.
#include <string>
#include <utility>
#include <vector>

#include "tools/builders/DeferredShaders.h"

namespace builders
{
// "Internal-ErrorShader.shader": every shader that cannot be used draws with it, in magenta.
constexpr const char* kErrorShaderText = R"SHADER(Shader "Hidden/InternalErrorShader" {
SubShader {
    Pass {
        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                ConstBuffer "$Globals" 64
                Matrix 0 [glstate_matrix_mvp]
                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(1.0, 0.0, 1.0, 1.0);
  return _mtl_o;
}
"
            }
        }
    }
}
SubShader {
    Pass {
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif"
            }
        }
    }
}
Fallback Off
})SHADER";

// The OpenGL ES passes of "Diffuse": the forward base pass, whose shadow variants darken the colour
// of what lies in the main light's shadow map to its shadow strength ("_LightShadowData".x), its
// alpha left as it is (a shadowed surface is no more see-through than a lit one); the shadow
// caster, which writes depth only, pushed back by "kesto_LightShadowBias"; and the shadow collector,
// which writes the same attenuation into a screen-space shadow texture.
#define DIFFUSE_VERTEX2 \
    "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\nuniform highp mat4 " \
    "glstate_matrix_mvp;\nuniform vec4 _MainTex_ST;\n"
#define DIFFUSE_VERTEX3 \
    "#version 300 es\nin vec4 _glesVertex;\nin vec4 _glesMultiTexCoord0;\nuniform highp mat4 " \
    "glstate_matrix_mvp;\nuniform vec4 _MainTex_ST;\n"
#define DIFFUSE_SHADOW_VERTEX "uniform highp mat4 _Object2World;\nuniform highp mat4 _World2Shadow;\n"
#define DIFFUSE_GLES_PASSES \
    "    Pass {\n" \
    "        Tags { \"LightMode\"=\"ForwardBase\" }\n" \
    "        Program \"vp\" {\n" \
    "            SubProgram \"gles \" {\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                Bind \"texcoord\" TexCoord0\n" \
    "                \"!!GLES\n" \
    "varying mediump vec2 uv;\n#ifdef VERTEX\n" DIFFUSE_VERTEX2 \
    "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = glstate_matrix_mvp * " \
    "_glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = " \
    "texture2D(_MainTex, uv) * _Color; }\n#endif\"\n" \
    "            }\n" \
    "            SubProgram \"gles \" {\n" \
    "                Keywords { \"SHADOWS_SCREEN\" }\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                Bind \"texcoord\" TexCoord0\n" \
    "                \"!!GLES\n" \
    "varying mediump vec2 uv;\nvarying highp vec4 shadowCoord;\n#ifdef VERTEX\n" DIFFUSE_VERTEX2 DIFFUSE_SHADOW_VERTEX \
    "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; shadowCoord = _World2Shadow * " \
    "(_Object2World * _glesVertex); gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\nuniform highp sampler2D " \
    "_ShadowMapTexture;\nuniform highp vec4 _LightShadowData;\n" \
    "void main() { highp vec3 c = shadowCoord.xyz / shadowCoord.w; highp float d = texture2D(_ShadowMapTexture, " \
    "c.xy).r; lowp float lit = c.z <= d ? 1.0 : 0.0; lowp vec4 colour = texture2D(_MainTex, uv) * _Color; " \
    "gl_FragColor = vec4(colour.rgb * mix(_LightShadowData.x, 1.0, lit), colour.a); }\n#endif\"\n" \
    "            }\n" \
    "            SubProgram \"gles \" {\n" \
    "                Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" }\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                Bind \"texcoord\" TexCoord0\n" \
    "                \"!!GLES\n" \
    "#ifdef VERTEX\nvarying mediump vec2 uv;\nvarying highp vec4 shadowCoord;\n" DIFFUSE_VERTEX2 DIFFUSE_SHADOW_VERTEX \
    "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; shadowCoord = _World2Shadow * " \
    "(_Object2World * _glesVertex); gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\n#extension GL_EXT_shadow_samplers : require\nvarying mediump vec2 uv;\nvarying highp vec4 " \
    "shadowCoord;\nuniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\nuniform lowp sampler2DShadow " \
    "_ShadowMapTexture;\nuniform highp vec4 _LightShadowData;\n" \
    "void main() { lowp float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w); lowp vec4 " \
    "colour = " \
    "texture2D(_MainTex, uv) * _Color; gl_FragColor = vec4(colour.rgb * mix(_LightShadowData.x, 1.0, lit), " \
    "colour.a); }\n#endif\"\n" \
    "            }\n" \
    "            SubProgram \"gles3 \" {\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                Bind \"texcoord\" TexCoord0\n" \
    "                \"!!GLES3\n" \
    "#ifdef VERTEX\n" DIFFUSE_VERTEX3 "out mediump vec2 uv;\n" \
    "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = glstate_matrix_mvp * " \
    "_glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\n#version 300 es\nin mediump vec2 uv;\nuniform sampler2D _MainTex;\nuniform lowp vec4 " \
    "_Color;\nout lowp vec4 _glesFragColor;\nvoid main() { _glesFragColor = texture(_MainTex, uv) * _Color; " \
    "}\n#endif\"\n" \
    "            }\n" \
    "            SubProgram \"gles3 \" {\n" \
    "                Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" }\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                Bind \"texcoord\" TexCoord0\n" \
    "                \"!!GLES3\n" \
    "#ifdef VERTEX\n" DIFFUSE_VERTEX3 DIFFUSE_SHADOW_VERTEX "out mediump vec2 uv;\nout highp vec4 shadowCoord;\n" \
    "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; shadowCoord = _World2Shadow * " \
    "(_Object2World * _glesVertex); gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\n#version 300 es\nin mediump vec2 uv;\nin highp vec4 shadowCoord;\nuniform sampler2D " \
    "_MainTex;\nuniform lowp vec4 _Color;\nuniform lowp sampler2DShadow _ShadowMapTexture;\nuniform highp vec4 " \
    "_LightShadowData;\nout lowp vec4 _glesFragColor;\n" \
    "void main() { lowp float lit = texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w); lowp vec4 colour = " \
    "texture(_MainTex, uv) * _Color; _glesFragColor = vec4(colour.rgb * mix(_LightShadowData.x, 1.0, lit), " \
    "colour.a); }\n#endif\"\n" \
    "            }\n" \
    "        }\n" \
    "    }\n" \
    "    Pass {\n" \
    "        Name \"ShadowCaster\"\n" \
    "        Tags { \"LightMode\"=\"ShadowCaster\" }\n" \
    "        Cull Off\n" \
    "        Program \"vp\" {\n" \
    "            SubProgram \"gles \" {\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                \"!!GLES\n" \
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nuniform highp vec4 " \
    "kesto_LightShadowBias;\n" \
    "void main() { highp vec4 p = glstate_matrix_mvp * _glesVertex; p.z = max(p.z + kesto_LightShadowBias.x * p.w, " \
    "-p.w); gl_Position = p; }\n#endif\n" \
    "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(0.0); }\n#endif\"\n" \
    "            }\n" \
    "            SubProgram \"gles3 \" {\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                \"!!GLES3\n" \
    "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nuniform highp " \
    "vec4 kesto_LightShadowBias;\n" \
    "void main() { highp vec4 p = glstate_matrix_mvp * _glesVertex; p.z = max(p.z + kesto_LightShadowBias.x * p.w, " \
    "-p.w); gl_Position = p; }\n#endif\n" \
    "#ifdef FRAGMENT\n#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() { _glesFragColor = vec4(0.0); " \
    "}\n#endif\"\n" \
    "            }\n" \
    "        }\n" \
    "    }\n" \
    "    Pass {\n" \
    "        Name \"ShadowCollector\"\n" \
    "        Tags { \"LightMode\"=\"ShadowCollector\" }\n" \
    "        Program \"vp\" {\n" \
    "            SubProgram \"gles3 \" {\n" \
    "                Bind \"vertex\" Vertex\n" \
    "                \"!!GLES3\n" \
    "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 " \
    "glstate_matrix_mvp;\n" DIFFUSE_SHADOW_VERTEX "out highp vec4 shadowCoord;\n" \
    "void main() { shadowCoord = _World2Shadow * (_Object2World * _glesVertex); gl_Position = glstate_matrix_mvp * " \
    "_glesVertex; }\n#endif\n" \
    "#ifdef FRAGMENT\n#version 300 es\nin highp vec4 shadowCoord;\nuniform highp sampler2D " \
    "_ShadowMapTexture;\nuniform highp vec4 _LightShadowData;\nout lowp vec4 _glesFragColor;\n" \
    "void main() { highp vec3 c = shadowCoord.xyz / shadowCoord.w; lowp float lit = c.z <= " \
    "texture(_ShadowMapTexture, c.xy).r ? 1.0 : 0.0; _glesFragColor = vec4(mix(_LightShadowData.x, 1.0, lit)); " \
    "}\n#endif\"\n" \
    "            }\n" \
    "        }\n" \
    "    }\n"

// "Diffuse": the main texture tinted by "_Color"; the default diffuse material's shader.
constexpr const char* kDiffuseShaderText = R"SHADER(Shader "Diffuse" {
Properties {
    _Color ("Main Color", Color) = (1,1,1,1)
    _MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
        Tags { "LightMode"="ForwardBase" }
        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "texcoord" TexCoord0
                ConstBuffer "$Globals" 80
                Matrix 0 [glstate_matrix_mvp]
                Vector 64 [_MainTex_ST]
                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
                ConstBuffer "$Globals" 16
                Vector 0 [_Color]
                BindCB "$Globals" 0
                SetTexture 0 [_MainTex] 2D 0
                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
  float2 uv;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv) * half4(_mtl_u._Color);
  return _mtl_o;
}
"
            }
        }
    }
}
SubShader {
    Tags { "RenderType"="Opaque" }
)SHADER" DIFFUSE_GLES_PASSES R"SHADER(}
Fallback Off
})SHADER";
// "Internal-Clear.shader": clears the viewport by drawing a quad. Pass n clears what the device
// clear bits n ask (colour 1, depth 2, stencil 4): the vertex colour, the far depth, stencil 0.
// The program puts every vertex on the far plane, so depth writes store 1.
inline std::string BuildClearShaderText()
{
    const char* const program = R"SHADER(
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "color" Color
                "!!GLES
varying lowp vec4 color;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
void main() { color = _glesColor; vec4 p = glstate_matrix_mvp * _glesVertex; gl_Position = vec4(p.xy, p.w, p.w); }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = color; }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "color" Color
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec4 _glesColor;
out lowp vec4 color;
uniform highp mat4 glstate_matrix_mvp;
void main() { color = _glesColor; vec4 p = glstate_matrix_mvp * _glesVertex; gl_Position = vec4(p.xy, p.w, p.w); }
#endif
#ifdef FRAGMENT
#version 300 es
in lowp vec4 color;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = color; }
#endif"
            }
        }
)SHADER";
    // The same in MSL, in a sub-shader of its own ahead of the OpenGL ES one.
    const char* const metalProgram = R"SHADER(
        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "color" Color
                ConstBuffer "$Globals" 64
                Matrix 0 [glstate_matrix_mvp]
                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  half4 color;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.color = half4(_mtl_i._glesColor);
  float4 p = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.gl_Position = float4(p.xy, p.w, p.w);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
  half4 color;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = _mtl_i.color;
  return _mtl_o;
}
"
            }
        }
)SHADER";
    std::string text = "Shader \"Hidden/Internal-Clear\" {\n";
    for (const char* passProgram : {metalProgram, program})
    {
        text += "SubShader {\n";
        for (int flags = 0; flags < 8; ++flags)
        {
            text += "    Pass {\n        ZTest Always Cull Off Fog { Mode Off }\n";
            text += (flags & 1) != 0 ? "        ColorMask RGBA\n" : "        ColorMask 0\n";
            text += (flags & 2) != 0 ? "        ZWrite On\n" : "        ZWrite Off\n";
            if ((flags & 4) != 0)
                text += "        Stencil { Ref 0 Comp Always Pass Replace }\n";
            text += passProgram;
            text += "    }\n";
        }
        text += "}\n";
    }
    text += "Fallback Off\n}\n";
    return text;
}

// "Font.shader": text of the built-in font, the glyph texture's alpha times "_Color", blended over
// what is drawn, both faces, without depth writes.
constexpr const char* kFontShaderText = R"SHADER(Shader "GUI/Text Shader" {
Properties {
    _MainTex ("Font Texture", 2D) = "white" {}
    _Color ("Text Color", Color) = (1,1,1,1)
}
SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                ConstBuffer "$Globals" 80
                Matrix 0 [glstate_matrix_mvp]
                Vector 64 [_MainTex_ST]
                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.tint = half4(_mtl_i._glesColor);
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
                ConstBuffer "$Globals" 16
                Vector 0 [_Color]
                BindCB "$Globals" 0
                SetTexture 0 [_MainTex] 2D 0
                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  half4 c = half4(_mtl_u._Color) * _mtl_i.tint;
  c.w = c.w * _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv).w;
  _mtl_o._glesFragData_0 = c;
  return _mtl_o;
}
"
            }
        }
    }
}
SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES
varying mediump vec2 uv;
varying lowp vec4 tint;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() { gl_FragColor = vec4(_Color.rgb * tint.rgb, _Color.a * tint.a * texture2D(_MainTex, uv).a); }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
out mediump vec2 uv;
out lowp vec4 tint;
uniform highp mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
in mediump vec2 uv;
in lowp vec4 tint;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = vec4(_Color.rgb * tint.rgb, _Color.a * tint.a * texture(_MainTex, uv).a); }
#endif"
            }
        }
    }
}
Fallback Off
})SHADER";

// How a shader drawing a clipping panel's widgets clips them (the toolkit's draw call takes the
// variant named after the panel's clipping): not at all, dropping what lies outside the panel's
// clip rectangle, or fading it out over the softness. The clip position runs from -1 to 1 across
// the rectangle: the vertex's panel position times the scale of "_MainTex_ST" plus its offset;
// "_ClipSharpness" is the rectangle's half size over the softness.
enum class ShaderClip
{
    None,
    Alpha,
    Soft
};

// The clipping a variant's name ends in: " (AlphaClip)" and " (XOR_AlphaClip)" drop, " (SoftClip)"
// fades; any other (none) does not clip.
inline ShaderClip ClipOfVariant(const std::string& variant)
{
    if (variant == " (SoftClip)")
        return ShaderClip::Soft;
    if (variant == " (AlphaClip)" || variant == " (XOR_AlphaClip)")
        return ShaderClip::Alpha;
    return ShaderClip::None;
}

// The fragment's alpha factor of `clip` at the clip position, in GLSL (the varying "clip") or in
// MSL (the stage input's "clip", the uniforms' "_ClipSharpness").
inline std::string ClipFactor(ShaderClip clip, bool metal)
{
    const std::string at = metal ? "_mtl_i.clip" : "clip";
    const std::string sharpness = metal ? "_mtl_u._ClipSharpness" : "_ClipSharpness";
    switch (clip)
    {
        case ShaderClip::Soft:
            return "clamp(min((1.0 - abs(" + at + ".x)) * " + sharpness + ".x, (1.0 - abs(" + at + ".y)) * " +
                   sharpness + ".y), 0.0, 1.0)";
        case ShaderClip::Alpha: return "(max(abs(" + at + ".x), abs(" + at + ".y)) > 1.0 ? 0.0 : 1.0)";
        case ShaderClip::None: break;
    }
    return "1.0";
}

// "Unlit/Transparent Colored" and its clipped variants, the toolkit's atlas shaders: the main
// texture times the vertex colour, blended over what is drawn, both faces, without depth writes or
// lighting. The clipped variants read the panel's clip rectangle from "_MainTex_ST" (the vertex's
// panel position times its scale plus its offset runs from -1 to 1 across the rectangle; the
// texture coordinates stay as they are): "(AlphaClip)" and "(XOR_AlphaClip)" drop what lies
// outside, "(SoftClip)" fades it out over the softness, "_ClipSharpness" being the rectangle's half
// size over the softness.
inline std::string BuildAtlasShaderText(const char* variant)
{
    const std::string name = std::string("Unlit/Transparent Colored") + variant;
    const ShaderClip clipping = ClipOfVariant(variant);
    const bool clipped = clipping != ShaderClip::None;
    const bool soft = clipping == ShaderClip::Soft;
    // The fragment's alpha factor for a clip position `clip`.
    const std::string factor = ClipFactor(clipping, false);
    const std::string clipUniforms = clipped ? "uniform vec4 _MainTex_ST;\n" : "";
    const std::string sharpness = soft ? "uniform mediump vec4 _ClipSharpness;\n" : "";
    const std::string clipOut = clipped ? "clip = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw; " : "";
    std::string text = "Shader \"" + name + R"SHADER(" {
Properties {
    _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
}
SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES
varying mediump vec2 uv;
varying lowp vec4 tint;
varying highp vec2 clip;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
)SHADER" + clipUniforms +
                       "void main() { uv = _glesMultiTexCoord0.xy; tint = _glesColor; clip = vec2(0.0); " + clipOut +
                       R"SHADER(gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
)SHADER" + sharpness +
                       "void main() { vec4 c = texture2D(_MainTex, uv) * tint; c.a *= " + factor +
                       R"SHADER(; gl_FragColor = c; }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
out mediump vec2 uv;
out lowp vec4 tint;
out highp vec2 clip;
uniform highp mat4 glstate_matrix_mvp;
)SHADER" + clipUniforms +
                       "void main() { uv = _glesMultiTexCoord0.xy; tint = _glesColor; clip = vec2(0.0); " + clipOut +
                       R"SHADER(gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
precision mediump float;
in mediump vec2 uv;
in lowp vec4 tint;
in highp vec2 clip;
uniform sampler2D _MainTex;
)SHADER" + sharpness + "out lowp vec4 _glesFragColor;\nvoid main() { vec4 c = texture(_MainTex, uv) * tint; c.a *= " +
                       factor + R"SHADER(; _glesFragColor = c; }
#endif"
            }
        }
    }
}
Fallback Off
}
)SHADER";
    // The Metal sub-shader comes first (the OpenGL ES devices pass over it).
    const std::string metalFactor = ClipFactor(clipping, true);
    const std::string metal =
        std::string(R"SHADER(SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                ConstBuffer "$Globals" 80
                Matrix 0 [glstate_matrix_mvp]
                Vector 64 [_MainTex_ST]
                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
  float2 clip;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.tint = half4(_mtl_i._glesColor);
)SHADER") +
        (clipped ? "  _mtl_o.clip = _mtl_i._glesVertex.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;\n"
                 : "  _mtl_o.clip = float2(0.0);\n") +
        R"SHADER(  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
                ConstBuffer "$Globals" 16
                Vector 0 [_ClipSharpness]
                BindCB "$Globals" 0
                SetTexture 0 [_MainTex] 2D 0
                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
  float2 clip;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ClipSharpness;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  half4 c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv) * _mtl_i.tint;
)SHADER" +
        "  c.w = c.w * half(" + metalFactor + R"SHADER();
  _mtl_o._glesFragData_0 = c;
  return _mtl_o;
}
"
            }
        }
    }
}
)SHADER";
    text.insert(text.find("SubShader {"), metal);
    return text;
}

// One pass of a shader of these builders: its render state lines, and the bodies of its two
// programs (the "gles " and the "gles3 " text, each with its VERTEX and FRAGMENT parts) reading
// the vertex position, colour and first texture coordinates.
inline std::string BuildPassText(const std::string& state, const std::string& gles2, const std::string& gles3)
{
    return "    Pass {\n" + state + R"SHADER(
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES
)SHADER" + gles2 +
           R"SHADER("
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES3
)SHADER" + gles3 +
           R"SHADER("
            }
        }
    }
)SHADER";
}

// The two programs of a textured pass: the vertex program hands on the texture coordinates (with
// "_MainTex_ST" when `tiled`) and the vertex colour as `uv` and `tint`; the fragment program
// declares `uniforms` and ends with `body`, GLSL in which `sample(t, uv)` reads texture t and
// `result` is the colour written. With a `clip`, the vertex program also hands on the clip
// position (from "_MainTex_ST", which a clipped draw call sets to its rectangle, so such a pass is
// never `tiled`) and the fragment's alpha is multiplied by the clip's factor after `body`.
inline std::string TexturedProgram(bool gles3, bool tiled, const std::string& uniforms, const std::string& body,
                                   ShaderClip clip = ShaderClip::None)
{
    const bool clipped = clip != ShaderClip::None;
    const std::string uvOut =
        tiled ? "_glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw" : "_glesMultiTexCoord0.xy";
    const std::string tiling = tiled || clipped ? "uniform vec4 _MainTex_ST;\n" : "";
    const std::string clipOut = clipped ? " clip = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;" : "";
    const std::string clipUniforms =
        (clip == ShaderClip::Soft ? "uniform mediump vec4 _ClipSharpness;\n" : "") + uniforms;
    const std::string clippedBody = body + (clipped ? " result.a *= " + ClipFactor(clip, false) + ";" : "");
    if (!gles3)
        return "varying mediump vec2 uv;\nvarying lowp vec4 tint;\n" +
               std::string(clipped ? "varying highp vec2 clip;\n" : "") +
               "#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
               "attribute vec4 _glesColor;\nattribute vec4 _glesMultiTexCoord0;\nuniform highp mat4 "
               "glstate_matrix_mvp;\n" +
               tiling + "void main() { uv = " + uvOut + ";" + clipOut +
               " tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n"
               "precision mediump float;\n#define sample texture2D\n" +
               clipUniforms + "void main() { vec4 result; " + clippedBody + " gl_FragColor = result; }\n#endif";
    return "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\nin vec4 _glesColor;\nin vec4 _glesMultiTexCoord0;\n"
           "out mediump vec2 uv;\nout lowp vec4 tint;\n" +
           std::string(clipped ? "out highp vec2 clip;\n" : "") + "uniform highp mat4 glstate_matrix_mvp;\n" + tiling +
           "void main() { uv = " + uvOut + ";" + clipOut +
           " tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n"
           "#version 300 es\nprecision mediump float;\nin mediump vec2 uv;\nin lowp vec4 tint;\n" +
           std::string(clipped ? "in highp vec2 clip;\n" : "") + "#define sample texture\n" + clipUniforms +
           "out lowp vec4 _glesFragColor;\nvoid main() { vec4 result; " + clippedBody +
           " _glesFragColor = result; }\n#endif";
}

inline std::string TexturedPass(const std::string& state, bool tiled, const std::string& uniforms,
                                const std::string& body, ShaderClip clip = ShaderClip::None)
{
    return BuildPassText(state, TexturedProgram(false, tiled, uniforms, body, clip),
                         TexturedProgram(true, tiled, uniforms, body, clip));
}

// A Metal texture read in the bodies of MetalTexturedSubShader: `texture` at `coord`.
inline std::string MetalSample(const std::string& texture, const std::string& coord)
{
    return texture + ".sample(_mtlsmp_" + texture + ", " + coord + ")";
}

// The Metal counterpart of TexturedPass, a whole sub-shader with the same `tags` and pass `state`:
// the vertex program hands on the texture coordinates (with "_MainTex_ST" when `tiled`) and the
// vertex colour; the fragment program reads `textures` (texture and sampler unit i for the i-th)
// and the vector uniforms `vectorUniforms`, and ends with `body`, MSL in which `uv`, `tint` and the
// uniforms struct `_mtl_u` are at hand and `result` (half4) is the colour written. With a `clip`,
// as TexturedPass: the clip position handed on, the alpha multiplied by the clip's factor.
inline std::string MetalTexturedSubShader(const std::string& tags, const std::string& state, bool tiled,
                                          const std::vector<std::string>& textures,
                                          std::vector<std::string> vectorUniforms, const std::string& body,
                                          ShaderClip clip = ShaderClip::None)
{
    const bool clipped = clip != ShaderClip::None;
    const bool withST = tiled || clipped;
    if (clip == ShaderClip::Soft)
        vectorUniforms.push_back("_ClipSharpness");
    std::string text = "SubShader {\n" + tags + "    Pass {\n" + state + R"SHADER(        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
)SHADER";
    text += withST ? "                ConstBuffer \"$Globals\" 80\n" : "                ConstBuffer \"$Globals\" 64\n";
    text += "                Matrix 0 [glstate_matrix_mvp]\n";
    if (withST)
        text += "                Vector 64 [_MainTex_ST]\n";
    text += R"SHADER(                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
)SHADER";
    if (clipped)
        text += "  float2 clip;\n";
    text += R"SHADER(};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
)SHADER";
    if (withST)
        text += "  float4 _MainTex_ST;\n";
    text += R"SHADER(};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
)SHADER";
    text += tiled ? "  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;\n"
                  : "  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;\n";
    if (clipped)
        text += "  _mtl_o.clip = _mtl_i._glesVertex.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;\n";
    text += R"SHADER(  _mtl_o.tint = half4(_mtl_i._glesColor);
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
)SHADER";
    if (!vectorUniforms.empty())
    {
        text += "                ConstBuffer \"$Globals\" " + std::to_string(16 * vectorUniforms.size()) + "\n";
        for (size_t i = 0; i < vectorUniforms.size(); ++i)
            text += "                Vector " + std::to_string(16 * i) + " [" + vectorUniforms[i] + "]\n";
        text += "                BindCB \"$Globals\" 0\n";
    }
    std::string parameters;
    for (size_t unit = 0; unit < textures.size(); ++unit)
    {
        const std::string index = std::to_string(unit);
        text += "                SetTexture " + index + " [" + textures[unit] + "] 2D " + index + "\n";
        parameters += "texture2d<half> " + textures[unit] + " [[texture(" + index + ")]], sampler _mtlsmp_" +
                      textures[unit] + " [[sampler(" + index + ")]], ";
    }
    text += R"SHADER(                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_Position [[position]];
  float2 uv;
  half4 tint;
)SHADER";
    if (clipped)
        text += "  float2 clip;\n";
    text += R"SHADER(};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
)SHADER";
    if (vectorUniforms.empty())
        text += "  float4 unused;\n";
    for (const std::string& vector : vectorUniforms)
        text += "  float4 " + vector + ";\n";
    text += "};\nfragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], " + parameters +
            R"SHADER(constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.uv;
  half4 tint = _mtl_i.tint;
  half4 result;
  )SHADER" + body +
            (clipped ? "\n  result.w = result.w * half(" + ClipFactor(clip, true) + ");" : "") +
            R"SHADER(
  _mtl_o._glesFragData_0 = result;
  return _mtl_o;
}
"
            }
        }
    }
}
)SHADER";
    return text;
}

// A textured shader's two sub-shaders: Metal first (the OpenGL ES devices pass over it), then the
// OpenGL ES one of TexturedPass; the `metal...` arguments are MetalTexturedSubShader's (a vector
// uniform, none when empty). Without `withMetal`, only the OpenGL ES one. Both clip as `clip` says.
inline std::string TexturedSubShaders(const std::string& tags, const std::string& state, bool tiled,
                                      const std::string& uniforms, const std::string& body,
                                      const std::vector<std::string>& metalTextures, const std::string& metalVector,
                                      const std::string& metalBody, bool withMetal = true,
                                      ShaderClip clip = ShaderClip::None)
{
    std::vector<std::string> metalVectors;
    if (!metalVector.empty())
        metalVectors.push_back(metalVector);
    return (withMetal ? MetalTexturedSubShader(tags, state, tiled, metalTextures, metalVectors, metalBody, clip)
                      : std::string()) +
           "SubShader {\n" + tags + TexturedPass(state, tiled, uniforms, body, clip) + "}\n";
}

// "Unlit/Texture", the texture widget's default shader: the main texture as it is (tiled by its
// offset and scale), opaque, without lighting.
inline std::string BuildUnlitTextureShaderText()
{
    return R"SHADER(Shader "Unlit/Texture" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "white" {}
}
)SHADER" +
           TexturedSubShaders("    Tags { \"Queue\"=\"Geometry\" \"RenderType\"=\"Opaque\" }\n",
                              "        Lighting Off Fog { Mode Off }\n", true, "uniform sampler2D _MainTex;\n",
                              "result = vec4(sample(_MainTex, uv).rgb, 1.0);", {"_MainTex"}, "",
                              "result = half4(" + MetalSample("_MainTex", "uv") + ".rgb, 1.0);") +
           "Fallback Off\n}\n";
}

// "Unlit/Depth Cutout", the draw call's depth pass: no colour, only depth, where the main texture
// is not (nearly) transparent, so that what lies behind a widget's opaque part is hidden.
inline std::string BuildDepthCutoutShaderText()
{
    return R"SHADER(Shader "Unlit/Depth Cutout" {
Properties {
    _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
}
)SHADER" +
           TexturedSubShaders("    Tags { \"Queue\"=\"Background\" \"IgnoreProjector\"=\"True\" }\n",
                              "        Lighting Off Cull Off ZWrite On ColorMask 0 Fog { Mode Off }\n", false,
                              "uniform sampler2D _MainTex;\n",
                              "result = sample(_MainTex, uv); if (result.a < 0.01) discard;", {"_MainTex"}, "",
                              "result = " + MetalSample("_MainTex", "uv") +
                                  "; if (result.a < half(0.01)) discard_fragment();") +
           "Fallback Off\n}\n";
}

// "Custom/Combine RGB and Alpha" and its three tints, for atlases shipped as a colour texture and a
// separate alpha map: the colour of "_MainTex", its alpha times the alpha map's grey level
// ("_AlphaMap", white when none is given, so a texture with its own alpha keeps it), times the
// vertex colour, blended over what is drawn like the toolkit's atlas shader. "(White)" and
// "(Black)" draw the shape in white or black, "(Blur)" the colour and alpha averaged over the
// texel and its four neighbours. `withMetal` false leaves out the Metal sub-shader, for a bundle
// built for the OpenGL ES devices, which take only programs of their own, as the atlas shaders are
// written. A `clip` variant (" (AlphaClip)", " (SoftClip)", after the tint) clips to a panel's
// rectangle as the atlas shader's clipped variants do, for the widgets of a clipping panel.
inline std::string BuildCombineShaderText(const char* tint, bool withMetal = true, const char* clip = "")
{
    const std::string variant = tint;
    const bool blur = variant == " (Blur)";
    const std::string sampleBody =
        blur ? "vec2 d = 1.5 * _MainTex_TexelSize.xy; "
               "vec4 c = (sample(_MainTex, uv) + sample(_MainTex, uv + vec2(d.x, 0.0)) + "
               "sample(_MainTex, uv - vec2(d.x, 0.0)) + sample(_MainTex, uv + vec2(0.0, d.y)) + "
               "sample(_MainTex, uv - vec2(0.0, d.y))) * 0.2; "
               "float a = (sample(_AlphaMap, uv).r + sample(_AlphaMap, uv + vec2(d.x, 0.0)).r + "
               "sample(_AlphaMap, uv - vec2(d.x, 0.0)).r + sample(_AlphaMap, uv + vec2(0.0, d.y)).r + "
               "sample(_AlphaMap, uv - vec2(0.0, d.y)).r) * 0.2; "
             : "vec4 c = sample(_MainTex, uv); float a = sample(_AlphaMap, uv).r; ";
    const std::string colour = variant == " (White)" ? "vec3(1.0)" : variant == " (Black)" ? "vec3(0.0)" : "c.rgb";
    const std::string uniforms = std::string("uniform sampler2D _MainTex;\nuniform sampler2D _AlphaMap;\n") +
                                 (blur ? "uniform mediump vec4 _MainTex_TexelSize;\n" : "");
    // The same in MSL: the blur's five texels, or the one.
    const char* const offsets[] = {"uv", "uv + float2(d.x, 0.0)", "uv - float2(d.x, 0.0)", "uv + float2(0.0, d.y)",
                                   "uv - float2(0.0, d.y)"};
    std::string metalColour, metalAlpha;
    for (int texel = 0; texel < (blur ? 5 : 1); ++texel)
    {
        metalColour += (texel == 0 ? "" : " + ") + MetalSample("_MainTex", offsets[texel]);
        metalAlpha += (texel == 0 ? "" : " + ") + MetalSample("_AlphaMap", offsets[texel]) + ".r";
    }
    const std::string metalSample = blur ? "float2 d = 1.5 * _mtl_u._MainTex_TexelSize.xy; half4 c = (" + metalColour +
                                               ") * half(0.2); half a = (" + metalAlpha + ") * half(0.2); "
                                         : "half4 c = " + metalColour + "; half a = " + metalAlpha + "; ";
    const std::string metalRgb = variant == " (White)" ? "half3(1.0)" : variant == " (Black)" ? "half3(0.0)" : "c.rgb";
    const std::string tags =
        "    Tags { \"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\" }\n";
    const std::string state =
        "        Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n        Blend SrcAlpha OneMinusSrcAlpha\n";
    return "Shader \"Custom/Combine RGB and Alpha" + variant + clip + R"SHADER(" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "white" {}
    _AlphaMap ("Alpha Map (R)", 2D) = "white" {}
}
)SHADER" +
           TexturedSubShaders(
               tags, state, false, uniforms, sampleBody + "result = vec4(" + colour + ", c.a * a) * tint;",
               {"_MainTex", "_AlphaMap"}, blur ? "_MainTex_TexelSize" : "",
               metalSample + "result = half4(" + metalRgb + ", c.a * a) * tint;", withMetal, ClipOfVariant(clip)) +
           "Fallback Off\n}\n";
}

// "GUI/Text Shader" with a `clip` variant (" (AlphaClip)", " (SoftClip)"): the font's glyph texture's
// alpha times "_Color" and the vertex colour, as the font's own shader draws it, clipped to a
// panel's rectangle as the atlas shader's clipped variants are, for the labels of a clipping panel
// (the toolkit's draw call takes the variant named after the font material's shader). The glyphs'
// texture coordinates are taken as they are: a clipped draw call sets "_MainTex_ST" to its rectangle.
inline std::string BuildFontShaderText(const char* clip)
{
    const std::string tags =
        "    Tags { \"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\" }\n";
    const std::string state =
        "        Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n        Blend SrcAlpha OneMinusSrcAlpha\n";
    return std::string("Shader \"GUI/Text Shader") + clip + R"SHADER(" {
Properties {
    _MainTex ("Font Texture", 2D) = "white" {}
    _Color ("Text Color", Color) = (1,1,1,1)
}
)SHADER" +
           TexturedSubShaders(tags, state, false, "uniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\n",
                              "result = vec4(_Color.rgb * tint.rgb, _Color.a * tint.a * sample(_MainTex, uv).a);",
                              {"_MainTex"}, "_Color",
                              "result = half4(_mtl_u._Color) * tint; result.w = result.w * " +
                                  MetalSample("_MainTex", "uv") + ".w;",
                              true, ClipOfVariant(clip)) +
           "Fallback Off\n}\n";
}

// An additive overlay of one textured pass: the built-in flare and halo shaders, reading
// `texture`; `body` and `metalBody` are TexturedSubShaders' GLSL and MSL bodies.
inline std::string BuildAdditiveShaderText(const std::string& name, const std::string& state,
                                           const std::string& texture, const std::string& body,
                                           const std::string& metalBody)
{
    return "Shader \"" + name + "\" {\n" +
           TexturedSubShaders("    Tags { \"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" "
                              "\"RenderType\"=\"Overlay\" }\n",
                              "        " + state + " Fog { Mode Off }\n        Blend One One\n", false,
                              "uniform sampler2D " + texture + ";\n", body, {texture}, "", metalBody) +
           "Fallback Off\n}\n";
}

// "Internal-Flare.shader": the lens flares' sprites, drawn over what the camera drew without depth
// test or writes, adding "_FlareTexture" times the vertex colour.
inline std::string BuildFlareShaderText()
{
    return BuildAdditiveShaderText("Hidden/Internal-Flare", "Lighting Off Cull Off ZTest Always ZWrite Off",
                                   "_FlareTexture", "result = sample(_FlareTexture, uv) * tint;",
                                   "result = " + MetalSample("_FlareTexture", "uv") + " * tint;");
}

// "Internal-Halo.shader": the halos' glowing squares, depth-tested without depth writes, adding the
// vertex colour times the fall-off of "_HaloFalloff" (its alpha, 1 at the centre and 0 outside the
// disc).
inline std::string BuildHaloShaderText()
{
    return BuildAdditiveShaderText("Hidden/Internal-Halo", "Lighting Off Cull Off ZWrite Off", "_HaloFalloff",
                                   "result = sample(_HaloFalloff, uv).a * tint;",
                                   "result = " + MetalSample("_HaloFalloff", "uv") + ".a * tint;");
}

// The built-in shaders found by name in the shader name registry: their resource names, the names
// they are registered under and their texts.
struct RegisteredBuiltinShader
{
    std::string resourceName;
    std::string name;
    std::string text;
};
// "Hidden/BlitCopy", the engine's full-screen copy: "_MainTex" as it is, without depth test,
// depth writes, culling or blending.
inline std::string BuildBlitCopyShaderText()
{
    return R"SHADER(Shader "Hidden/BlitCopy" {
Properties {
    _MainTex ("Texture", any) = "" {}
}
)SHADER" +
           TexturedSubShaders("", "        ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n", false,
                              "uniform sampler2D _MainTex;\n", "result = sample(_MainTex, uv);", {"_MainTex"}, "",
                              "result = half4(" + MetalSample("_MainTex", "uv") + ");") +
           "Fallback Off\n}\n";
}

// "Hidden/Shadow-ScreenBlur" and "Hidden/Shadow-ScreenBlurRotated": the soft-shadow blur of a
// screen-space shadow texture, the mean of "_MainTex" at the eight "_BlurOffsets" around each
// pixel (the rotated form turns the pattern a quarter for every other pixel row).
inline std::string BuildShadowBlurShaderText(bool rotated)
{
    std::string uniforms = "uniform sampler2D _MainTex;\n";
    for (int i = 0; i < 8; ++i)
        uniforms += "uniform highp vec4 _BlurOffsets" + std::to_string(i) + ";\n";
    std::string body =
        "highp vec2 turn = " +
        std::string(rotated ? "mod(floor(gl_FragCoord.y), 2.0) > 0.5 ? vec2(-1.0, 1.0) : vec2(1.0)" : "vec2(1.0)") +
        "; result = vec4(0.0);";
    for (int i = 0; i < 8; ++i)
        body += " result += sample(_MainTex, uv + _BlurOffsets" + std::to_string(i) + ".xy * turn);";
    body += " result *= 0.125;";
    const std::string name = rotated ? "Hidden/Shadow-ScreenBlurRotated" : "Hidden/Shadow-ScreenBlur";
    return "Shader \"" + name + "\" {\nProperties {\n    _MainTex (\"Base\", 2D) = \"white\" {}\n}\nSubShader {\n" +
           TexturedPass("        ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n", false, uniforms, body) +
           "}\nFallback Off\n}\n";
}

inline std::vector<RegisteredBuiltinShader> RegisteredBuiltinShaders()
{
    return {
        {"Internal-Flare.shader", "Hidden/Internal-Flare", BuildFlareShaderText()},
        {"Internal-Halo.shader", "Hidden/Internal-Halo", BuildHaloShaderText()},
        {"Internal-BlitCopy.shader", "Hidden/BlitCopy", BuildBlitCopyShaderText()},
        {"Shadow-ScreenBlur.shader", "Hidden/Shadow-ScreenBlur", BuildShadowBlurShaderText(false)},
        {"Shadow-ScreenBlurRotated.shader", "Hidden/Shadow-ScreenBlurRotated", BuildShadowBlurShaderText(true)},
        {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting", deferredshaders::LightingShaderText()},
        {"Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows",
         deferredshaders::CollectShadowsShaderText()},
        {"Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals",
         deferredshaders::CombineDepthNormalsShaderText()},
        {"Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture", deferredshaders::DepthTextureShaderText()},
        {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture",
         deferredshaders::DepthNormalTextureShaderText()},
    };
}

// "UI/Default" and "UI/Default Font", the canvas user interface's materials: the batch vertex's
// colour times "_Color" times the main texture (the font takes only the texture's alpha), blended
// over what is drawn, both faces, no depth writes, the depth test from the global
// "kesto_GUIZTestMode" (always for overlays, less-equal for canvases in a scene), and the stencil
// and colour-mask properties that masks set.
inline std::string BuildUIShaderText(bool font)
{
    const std::string name = font ? "UI/Default Font" : "UI/Default";
    const std::string colour = font ? "vec4(tint.rgb * _Color.rgb, tint.a * _Color.a * TEX(_MainTex, uv).a)"
                                    : "TEX(_MainTex, uv) * tint * _Color";
    auto fragment = [&](const char* sample) {
        std::string c = colour;
        for (size_t at = c.find("TEX"); at != std::string::npos; at = c.find("TEX"))
            c.replace(at, 3, sample);
        return c;
    };
    return "Shader \"" + name + R"SHADER(" {
Properties {
    _MainTex ("Texture", 2D) = "white" {}
    _Color ("Tint", Color) = (1,1,1,1)
    _StencilComp ("Stencil Comparison", Float) = 8
    _Stencil ("Stencil ID", Float) = 0
    _StencilOp ("Stencil Operation", Float) = 0
    _StencilWriteMask ("Stencil Write Mask", Float) = 255
    _StencilReadMask ("Stencil Read Mask", Float) = 255
    _ColorMask ("Color Mask", Float) = 15
}
SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
        Stencil {
            Ref [_Stencil]
            Comp [_StencilComp]
            Pass [_StencilOp]
            ReadMask [_StencilReadMask]
            WriteMask [_StencilWriteMask]
        }
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        ZTest [kesto_GUIZTestMode]
        Blend SrcAlpha OneMinusSrcAlpha
        ColorMask [_ColorMask]
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES
varying mediump vec2 uv;
varying lowp vec4 tint;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { uv = _glesMultiTexCoord0.xy; tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() { gl_FragColor = )SHADER" +
           fragment("texture2D") + R"SHADER(; }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
out mediump vec2 uv;
out lowp vec4 tint;
uniform highp mat4 glstate_matrix_mvp;
void main() { uv = _glesMultiTexCoord0.xy; tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
precision mediump float;
in mediump vec2 uv;
in lowp vec4 tint;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = )SHADER" +
           fragment("texture") + R"SHADER(; }
#endif"
            }
        }
    }
}
Fallback Off
}
)SHADER";
}

// The terrain's splat passes: "_Control"'s four channels weigh the four layers "_Splat0" to
// "_Splat3" (each tiled by its own scale and offset) on the terrain's texture coordinates. The
// first pass draws the weighted sum opaque; the add pass ("...-AddPass", one queue later) adds
// the next four layers on top. Both carry the tag "SplatCount" "4" the terrain's materials look
// for, and "_MainTex" for the base map; the normal maps are declared for the materials only.
inline std::string BuildTerrainSplatShaderText(bool addPass)
{
    const std::string name =
        addPass ? "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" : "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass";
    const std::string tags = std::string("    Tags { \"SplatCount\"=\"4\" \"Queue\"=\"") +
                             (addPass ? "Geometry-99" : "Geometry-100") + "\" \"RenderType\"=\"Opaque\" }\n";
    const std::string state = addPass
                                  ? "        Tags { \"LightMode\"=\"ForwardBase\" }\n        Blend One One ZWrite Off "
                                    "ZTest LEqual Lighting Off Fog { Mode Off }\n"
                                  : "        Tags { \"LightMode\"=\"ForwardBase\" }\n        Lighting Off Fog { Mode "
                                    "Off }\n";
    const std::string uniforms = "uniform sampler2D _Control;\nuniform sampler2D _Splat0;\nuniform sampler2D "
                                 "_Splat1;\nuniform sampler2D _Splat2;\nuniform sampler2D _Splat3;\nuniform vec4 "
                                 "_Splat0_ST;\nuniform vec4 _Splat1_ST;\nuniform vec4 _Splat2_ST;\nuniform vec4 "
                                 "_Splat3_ST;\n";
    // The first pass writes an opaque alpha; the add pass adds none to it.
    const std::string alpha = addPass ? "0.0" : "1.0";
    const std::string body =
        "vec4 w = sample(_Control, uv); vec3 c = w.r * sample(_Splat0, uv * _Splat0_ST.xy + _Splat0_ST.zw).rgb + "
        "w.g * sample(_Splat1, uv * _Splat1_ST.xy + _Splat1_ST.zw).rgb + w.b * sample(_Splat2, uv * _Splat2_ST.xy "
        "+ _Splat2_ST.zw).rgb + w.a * sample(_Splat3, uv * _Splat3_ST.xy + _Splat3_ST.zw).rgb; result = vec4(c, " +
        alpha + ");";
    const std::string metalBody = "half4 w = " + MetalSample("_Control", "uv") + "; result = half4(w.x * " +
                                  MetalSample("_Splat0", "uv") + ".xyz + w.y * " + MetalSample("_Splat1", "uv") +
                                  ".xyz + w.z * " + MetalSample("_Splat2", "uv") + ".xyz + w.w * " +
                                  MetalSample("_Splat3", "uv") + ".xyz, " + alpha + ");";
    return "Shader \"" + name + R"SHADER(" {
Properties {
    _Control ("Control (RGBA)", 2D) = "white" {}
    _Splat3 ("Layer 3 (A)", 2D) = "white" {}
    _Splat2 ("Layer 2 (B)", 2D) = "white" {}
    _Splat1 ("Layer 1 (G)", 2D) = "white" {}
    _Splat0 ("Layer 0 (R)", 2D) = "white" {}
    _Normal3 ("Normal 3 (A)", 2D) = "black" {}
    _Normal2 ("Normal 2 (B)", 2D) = "black" {}
    _Normal1 ("Normal 1 (G)", 2D) = "black" {}
    _Normal0 ("Normal 0 (R)", 2D) = "black" {}
    _MainTex ("BaseMap (RGB)", 2D) = "white" {}
}
)SHADER" +
           TexturedSubShaders(tags, state, false, uniforms, body,
                              {"_Control", "_Splat0", "_Splat1", "_Splat2", "_Splat3"}, "", metalBody) +
           "Fallback Off\n}\n";
}

// The programs of the terrain's tree and detail shaders: all read the vertex position, colour and
// two texture coordinate sets, and the declarations in `extraAttributes` ("mediump vec3 _glesNormal",
// "highp vec4 _glesTANGENT") besides; `vertexDecl`/`fragmentDecl` declare uniforms, `vertexBody`
// sets `uv`, `tint` and gl_Position, `fragmentBody` sets `result` (it may discard).
inline std::string TreeProgram(bool gles3, const std::string& vertexDecl, const std::string& vertexBody,
                               const std::string& fragmentDecl, const std::string& fragmentBody,
                               const std::vector<std::string>& extraAttributes = {})
{
    const std::string in = gles3 ? "in " : "attribute ";
    const std::string out = gles3 ? "out " : "varying ";
    const std::string fin = gles3 ? "in " : "varying ";
    std::string text = "#ifdef VERTEX\n";
    text += gles3 ? "#version 300 es\n" : "";
    for (const std::string& attribute : extraAttributes)
        text += in + attribute + ";\n";
    text += in + "highp vec4 _glesVertex;\n" + in + "lowp vec4 _glesColor;\n" + in +
            "highp vec4 _glesMultiTexCoord0;\n" + in + "highp vec4 _glesMultiTexCoord1;\n" + out +
            "mediump vec2 uv;\n" + out + "lowp vec4 tint;\nuniform highp mat4 glstate_matrix_mvp;\n" + vertexDecl +
            "void main() { " + vertexBody + " }\n#endif\n#ifdef FRAGMENT\n";
    text += gles3 ? "#version 300 es\n" : "";
    text += "precision mediump float;\n" + fin + "mediump vec2 uv;\n" + fin + "lowp vec4 tint;\n" + fragmentDecl;
    text += gles3 ? "#define sample texture\nout lowp vec4 _glesFragColor;\n" : "#define sample texture2D\n";
    text += "void main() { vec4 result; " + fragmentBody +
            (gles3 ? " _glesFragColor = result; }" : " gl_FragColor = result; }");
    return text + "\n#endif";
}

// One pass of those programs; `extraBinds` binds the extra attributes that need a binding (the
// normal; the tangent binds by its name).
inline std::string TreePass(const std::string& state, const std::string& vertexDecl, const std::string& vertexBody,
                            const std::string& fragmentDecl, const std::string& fragmentBody,
                            const std::vector<std::string>& extraAttributes = {}, const std::string& extraBinds = "")
{
    std::string text = "    Pass {\n" + state + "        Program \"vp\" {\n";
    for (bool gles3 : {false, true})
    {
        text += std::string("            SubProgram \"") + (gles3 ? "gles3 " : "gles ") +
                "\" {\n                Bind \"vertex\" Vertex\n                Bind \"color\" Color\n"
                "                Bind \"texcoord\" TexCoord0\n                Bind \"texcoord1\" TexCoord1\n" +
                extraBinds + "                \"" + (gles3 ? "!!GLES3\n" : "!!GLES\n") +
                TreeProgram(gles3, vertexDecl, vertexBody, fragmentDecl, fragmentBody, extraAttributes) +
                "\"\n            }\n";
    }
    return text + "        }\n    }\n";
}

// "Hidden/TerrainEngine/BillboardTree": the terrain's far trees, one quad per tree whose four
// corners all sit on the tree's root. The second texture coordinates are the corner's offset in the
// billboard plane, spanned by the snapshot camera's right axis ("_TreeBillboardCameraRight") and the
// world's up, so the quad stands upright and faces the camera as the atlas picture does; the first are
// the atlas column and the side (below or above the root's middle) that picks the row. A quad
// farther than the tree distance ("_TreeBillboardDistances".x, squared) collapses to its root.
// The picture is tinted by the vertex colour and cut where the atlas is empty.
inline std::string BuildBillboardTreeShaderText()
{
    const std::string vertexDecl =
        "uniform highp vec4 _TreeBillboardCameraRight;\n"
        "uniform highp vec4 _TreeBillboardCameraPos;\nuniform highp vec4 _TreeBillboardDistances;\n";
    const std::string vertexBody =
        "highp vec4 p = _glesVertex; highp vec2 d = p.xz - _TreeBillboardCameraPos.xz; highp float keep = "
        "step(dot(d, d), _TreeBillboardDistances.x); p.xyz += keep * (_TreeBillboardCameraRight.xyz * "
        "_glesMultiTexCoord1.x + vec3(0.0, 1.0, 0.0) * _glesMultiTexCoord1.y); uv = vec2(_glesMultiTexCoord0.x, "
        "step(0.0, _glesMultiTexCoord0.y)); tint = _glesColor; gl_Position = glstate_matrix_mvp * p;";
    const std::string fragmentDecl = "uniform sampler2D _MainTex;\n";
    const std::string fragmentBody =
        "result = sample(_MainTex, uv) * tint; if (result.a < 0.3) discard; result.a = 1.0;";
    return R"SHADER(Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
}
SubShader {
    Tags { "Queue"="AlphaTest" "IgnoreProjector"="True" "RenderType"="TreeBillboard" }
)SHADER" +
           TreePass("        Lighting Off Cull Off ZWrite On Fog { Mode Off }\n", vertexDecl, vertexBody, fragmentDecl,
                    fragmentBody) +
           "}\nFallback Off\n}\n";
}

// "Nature/Tree Soft Occlusion Leaves": a tree prefab's material, drawn from the prefab's mesh at the
// tree's root. The mesh is scaled by "_Scale", turned by the wind bend "_TerrainEngineBendTree" and
// squashed towards the plane across the view ("_SquashPlaneNormal", the plane's offset in w) by
// 1 - "_SquashAmount"; the main texture is tinted by "_Color", cut below "_Cutoff", and lit by the
// first tree light ("_TerrainTreeLightColors0") over a fixed ambient share. Its billboard shader
// draws the same mesh into the billboard atlas.
inline std::string BuildTreeShaderText()
{
    const std::string vertexDecl = "uniform highp mat4 _TerrainEngineBendTree;\nuniform highp vec4 _Scale;\n"
                                   "uniform highp vec4 _SquashPlaneNormal;\nuniform highp float _SquashAmount;\n"
                                   "uniform lowp vec4 _Color;\n";
    const std::string vertexBody =
        "highp vec4 p = vec4(_glesVertex.xyz * _Scale.xyz, 1.0); p.xyz = (_TerrainEngineBendTree * vec4(p.xyz, "
        "0.0)).xyz; highp float d = dot(_SquashPlaneNormal.xyz, p.xyz) + _SquashPlaneNormal.w; p.xyz -= "
        "_SquashPlaneNormal.xyz * d * (1.0 - _SquashAmount); uv = _glesMultiTexCoord0.xy; tint = _glesColor * "
        "_Color; gl_Position = glstate_matrix_mvp * p;";
    const std::string fragmentDecl =
        "uniform sampler2D _MainTex;\nuniform float _Cutoff;\nuniform vec4 _TerrainTreeLightColors0;\n";
    const std::string fragmentBody =
        "vec4 c = sample(_MainTex, uv) * tint; if (c.a < _Cutoff) discard; result = vec4(c.rgb * (0.5 + 0.5 * "
        "min(_TerrainTreeLightColors0.rgb, vec3(1.0))), 1.0);";
    return R"SHADER(Shader "Nature/Tree Soft Occlusion Leaves" {
Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Main Texture", 2D) = "white" {}
    _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
}
SubShader {
    Tags { "Queue"="AlphaTest" "IgnoreProjector"="True" "RenderType"="TreeTransparentCutout" }
)SHADER" +
           TreePass("        Tags { \"LightMode\"=\"ForwardBase\" }\n        Lighting Off Cull Off Fog { Mode Off }\n",
                    vertexDecl, vertexBody, fragmentDecl, fragmentBody) +
           "}\nDependency \"BillboardShader\" = \"Hidden/Nature/Tree Soft Occlusion Leaves Rendertex\"\nFallback "
           "Off\n}\n";
}

// "Hidden/Nature/Tree Soft Occlusion Leaves Rendertex": the tree's mesh as the billboard atlas
// shows it, tinted by "_Color", cut where the texture's alpha is below half of
// 1 / "_HalfOverCutoff" (the source material's cutoff), written opaque.
inline std::string BuildTreeBillboardShaderText()
{
    const std::string vertexDecl = "uniform lowp vec4 _Color;\n";
    const std::string vertexBody = "uv = _glesMultiTexCoord0.xy; tint = _glesColor * _Color; gl_Position = "
                                   "glstate_matrix_mvp * _glesVertex;";
    const std::string fragmentDecl = "uniform sampler2D _MainTex;\nuniform float _HalfOverCutoff;\n";
    const std::string fragmentBody =
        "vec4 c = sample(_MainTex, uv) * tint; if (c.a * _HalfOverCutoff < 0.5) discard; result = vec4(c.rgb, 1.0);";
    return R"SHADER(Shader "Hidden/Nature/Tree Soft Occlusion Leaves Rendertex" {
Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Main Texture", 2D) = "white" {}
    _HalfOverCutoff ("0.5 / alpha cutoff", Float) = 1
}
SubShader {
)SHADER" +
           TreePass("        Lighting Off Cull Off Fog { Mode Off }\n", vertexDecl, vertexBody, fragmentDecl,
                    fragmentBody) +
           "}\nFallback Off\n}\n";
}

// The uniforms the detail renderer sets on its one-frame renderers, and the wave and distance terms
// its three shaders share. Positions are the terrain's own (the renderer's matrix only moves them to
// the terrain), and so is "_CameraPosition" (w: 1 / the squared detail distance). The wave moves a
// vertex sideways by "_WaveAndDistance".z (the amount) times its colour's alpha, so grass bends at
// its tips and not at its roots; "_WaveAndDistance".x is the running phase, .y the speed term.
// Objects fade out towards the detail distance, and a billboard beyond it collapses to its root.
inline std::string DetailVertexDecl()
{
    return "uniform highp vec4 _CameraPosition;\nuniform highp vec4 _WaveAndDistance;\nuniform lowp vec4 "
           "_WavingTint;\nuniform highp vec4 _CameraRight;\nuniform highp vec4 _CameraUp;\nuniform highp float "
           "_maxDistanceSqr;\n";
}

// Sets `p` (the moved position), `w` (the wave, -1..1), `weight` and `fade`; `billboard` spreads the
// quad's corners ("_glesTANGENT".xy, sideways and up) along the camera's right and up.
inline std::string DetailVertexWave(bool billboard)
{
    std::string text = "highp vec4 p = _glesVertex; highp vec3 d = p.xyz - _CameraPosition.xyz; highp float d2 = "
                       "dot(d, d); ";
    if (billboard)
        text += "p.xyz += step(d2, _maxDistanceSqr) * (_CameraRight.xyz * _glesTANGENT.x + _CameraUp.xyz * "
                "_glesTANGENT.y); ";
    text += "highp float weight = _glesColor.a; highp float w = sin(_WaveAndDistance.x * 6.0 + dot(_glesVertex.xz, "
            "vec2(0.37, 0.21)) * (0.5 + _WaveAndDistance.y)); p.xz += vec2(w, 0.5 * w) * (_WaveAndDistance.z * "
            "0.02 * weight); highp float fade = clamp(2.0 * (1.0 - d2 * _CameraPosition.w), 0.0, 1.0); ";
    return text;
}

// The waving shaders' two passes: the first draws what the texture and the fade leave at or above
// "_Cutoff" opaque and writes depth; the second blends the softer rest over it without writing
// depth. The vertex colour is tinted towards "_WavingTint" (by its alpha) as the wave swings.
inline std::string DetailWavingPasses(bool billboard)
{
    const std::vector<std::string> attributes =
        billboard ? std::vector<std::string>{"highp vec4 _glesTANGENT"} : std::vector<std::string>{};
    const std::string vertexBody =
        DetailVertexWave(billboard) +
        "uv = _glesMultiTexCoord0.xy; tint = vec4(_glesColor.rgb * mix(vec3(1.0), _WavingTint.rgb, _WavingTint.a * "
        "weight * (0.5 + 0.5 * w)), fade); gl_Position = glstate_matrix_mvp * p;";
    const std::string fragmentDecl = "uniform sampler2D _MainTex;\nuniform float _Cutoff;\n";
    const std::string opaque = "vec4 c = sample(_MainTex, uv) * tint; if (c.a < _Cutoff) discard; result = "
                               "vec4(c.rgb, 1.0);";
    const std::string soft = "vec4 c = sample(_MainTex, uv) * tint; if (c.a >= _Cutoff) discard; result = c;";
    return TreePass("        Tags { \"LightMode\"=\"ForwardBase\" }\n        Lighting Off Cull Off Fog { Mode Off "
                    "}\n",
                    DetailVertexDecl(), vertexBody, fragmentDecl, opaque, attributes) +
           TreePass("        Tags { \"LightMode\"=\"ForwardBase\" }\n        Lighting Off Cull Off ZWrite Off Blend "
                    "SrcAlpha OneMinusSrcAlpha Fog { Mode Off }\n",
                    DetailVertexDecl(), vertexBody, fragmentDecl, soft, attributes);
}

inline std::string DetailShaderHeader(const char* name)
{
    return std::string("Shader \"") + name + R"SHADER(" {
Properties {
    _WavingTint ("Fade Color", Color) = (0.7, 0.6, 0.5, 0)
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    _WaveAndDistance ("Wave and distance", Vector) = (12, 3.6, 1, 1)
    _Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
    Tags { "Queue"="Geometry+200" "IgnoreProjector"="True" "RenderType"="Grass" }
)SHADER";
}

// "Hidden/TerrainEngine/Details/BillboardWavingDoublePass": billboard grass, every vertex of a
// quad on its object's root, the corner offsets in the tangents.
inline std::string BuildDetailBillboardShaderText()
{
    return DetailShaderHeader("Hidden/TerrainEngine/Details/BillboardWavingDoublePass") + DetailWavingPasses(true) +
           "}\nFallback Off\n}\n";
}

// "Hidden/TerrainEngine/Details/WavingDoublePass": grass meshes placed, turned and scaled on the
// terrain, waving like the billboards.
inline std::string BuildDetailWavingShaderText()
{
    return DetailShaderHeader("Hidden/TerrainEngine/Details/WavingDoublePass") + DetailWavingPasses(false) +
           "}\nFallback Off\n}\n";
}

// "Hidden/TerrainEngine/Details/Vertexlit": still detail meshes (stones, shrubs) lit per vertex by
// the main light ("_WorldSpaceLightPos0", "_LightColor0") over the ambient, cut below "_Cutoff".
inline std::string BuildDetailVertexLitShaderText()
{
    const std::string vertexDecl = DetailVertexDecl() +
                                   "uniform highp vec4 _WorldSpaceLightPos0;\nuniform lowp vec4 "
                                   "_LightColor0;\nuniform lowp vec4 glstate_lightmodel_ambient;\n";
    const std::string vertexBody =
        DetailVertexWave(false) +
        "lowp float diffuse = max(0.0, dot(normalize(_glesNormal), normalize(_WorldSpaceLightPos0.xyz))); uv = "
        "_glesMultiTexCoord0.xy; tint = vec4(_glesColor.rgb * min(glstate_lightmodel_ambient.rgb * 2.0 + "
        "_LightColor0.rgb * diffuse, vec3(1.0)), fade); gl_Position = glstate_matrix_mvp * p;";
    const std::string fragmentDecl = "uniform sampler2D _MainTex;\nuniform float _Cutoff;\n";
    const std::string fragmentBody =
        "vec4 c = sample(_MainTex, uv) * tint; if (c.a < _Cutoff) discard; result = vec4(c.rgb, 1.0);";
    return std::string(R"SHADER(Shader "Hidden/TerrainEngine/Details/Vertexlit" {
Properties {
    _MainTex ("Main Texture", 2D) = "white" {}
    _Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
    Tags { "Queue"="Geometry+200" "RenderType"="Opaque" }
)SHADER") +
           TreePass("        Tags { \"LightMode\"=\"ForwardBase\" }\n        Lighting Off Fog { Mode Off }\n",
                    vertexDecl, vertexBody, fragmentDecl, fragmentBody, {"mediump vec3 _glesNormal"},
                    "                Bind \"normal\" Normal\n") +
           "}\nFallback Off\n}\n";
}

// The shaders besides "Diffuse" and the atlas shaders that the toolkit and the game find by name,
// with their texts: the texture widget's, the depth pass's, the canvas's two, the alpha-map
// atlases' four, each with its two clipped variants (a picture of such an atlas on a clipping
// panel), the font shader's two clipped variants (a label on a clipping panel), the terrain's two
// splat passes, its billboard shader, the tree shader with its billboard shader, and the three
// detail shaders.
inline std::vector<std::pair<std::string, std::string>> NamedShaders()
{
    std::vector<std::pair<std::string, std::string>> shaders = {
        {"Unlit/Texture", BuildUnlitTextureShaderText()},
        {"Unlit/Depth Cutout", BuildDepthCutoutShaderText()},
        {"UI/Default", BuildUIShaderText(false)},
        {"UI/Default Font", BuildUIShaderText(true)},
    };
    for (const char* tint : {"", " (White)", " (Black)", " (Blur)"})
        for (const char* clip : {"", " (AlphaClip)", " (SoftClip)"})
            shaders.emplace_back(std::string("Custom/Combine RGB and Alpha") + tint + clip,
                                 BuildCombineShaderText(tint, true, clip));
    for (const char* clip : {" (AlphaClip)", " (SoftClip)"})
        shaders.emplace_back(std::string("GUI/Text Shader") + clip, BuildFontShaderText(clip));
    shaders.emplace_back("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", BuildTerrainSplatShaderText(false));
    shaders.emplace_back("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", BuildTerrainSplatShaderText(true));
    shaders.emplace_back("Hidden/TerrainEngine/BillboardTree", BuildBillboardTreeShaderText());
    // The billboard shader first: the tree shader's dependency resolves by name as it is parsed.
    shaders.emplace_back("Hidden/Nature/Tree Soft Occlusion Leaves Rendertex", BuildTreeBillboardShaderText());
    shaders.emplace_back("Nature/Tree Soft Occlusion Leaves", BuildTreeShaderText());
    shaders.emplace_back("Hidden/TerrainEngine/Details/BillboardWavingDoublePass", BuildDetailBillboardShaderText());
    shaders.emplace_back("Hidden/TerrainEngine/Details/Vertexlit", BuildDetailVertexLitShaderText());
    shaders.emplace_back("Hidden/TerrainEngine/Details/WavingDoublePass", BuildDetailWavingShaderText());
    return shaders;
}
// The four built-in GUI shaders. Each draws GUI vertices (position, colour, texture coordinates)
// blended over what is drawn, without depth test, depth writes or culling. "Internal-GUITexture"
// draws "_MainTex" tinted by the vertex colour. The clipped ones also multiply the alpha by the
// GUI clip texture ("_GUIClipTexture") at "_GUIClipTextureMatrix" times the eye-space position; a
// coordinate outside 0..1 (an infinite or not-a-number one included) is outside the clip
// rectangle. "Internal-GUITextureClip" (backgrounds and images) and "Internal-GUITextureBlit" draw
// the tinted texture, "Internal-GUITextureClipText" the colour "_Color" with the alpha of
// "_MainTex" (the font texture).
inline std::string GUIProgram(bool gles3, bool clipped, const std::string& uniforms, const std::string& body)
{
    const std::string in = gles3 ? "in " : "attribute ";
    const std::string varyingOut = gles3 ? "out " : "varying ";
    const std::string varyingIn = gles3 ? "in " : "varying ";
    const std::string version = gles3 ? "#version 300 es\n" : "";
    const std::string clipVarying = clipped ? "highp vec2 clipUV;\n" : "";
    std::string text =
        "#ifdef VERTEX\n" + version + in + "vec4 _glesVertex;\n" + in + "vec4 _glesColor;\n" + in +
        "vec4 _glesMultiTexCoord0;\n" + varyingOut + "mediump vec2 uv;\n" + varyingOut + "lowp vec4 tint;\n" +
        (clipped ? varyingOut + clipVarying : "") + "uniform highp mat4 glstate_matrix_mvp;\n" +
        (clipped ? "uniform highp mat4 glstate_matrix_modelview0;\nuniform highp mat4 "
                   "_GUIClipTextureMatrix;\n"
                 : "") +
        "void main() { uv = _glesMultiTexCoord0.xy; tint = _glesColor; " +
        (clipped ? "clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy; " : "") +
        "gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n" + version +
        "precision mediump float;\n" + varyingIn + "mediump vec2 uv;\n" + varyingIn + "lowp vec4 tint;\n" +
        (clipped ? varyingIn + clipVarying : "") +
        (gles3 ? "#define sample texture\nout lowp vec4 _glesFragColor;\n" : "#define sample texture2D\n") + uniforms +
        (clipped ? "uniform sampler2D _GUIClipTexture;\n" : "") + "void main() { vec4 result; " + body;
    if (clipped)
        text += " bool inside = clipUV.x >= 0.0 && clipUV.x <= 1.0 && clipUV.y >= 0.0 && clipUV.y <= 1.0;"
                " result.a *= inside ? sample(_GUIClipTexture, clipUV).a : 0.0;";
    text += gles3 ? " _glesFragColor = result; }\n#endif" : " gl_FragColor = result; }\n#endif";
    return text;
}

// The Metal sub-shader of a GUI shader, the same programs in MSL (`clipped` and `text` as
// BuildGUIShaderText's), with the GUI pass `state` under `tags`.
inline std::string MetalGUISubShader(const std::string& tags, const std::string& state, bool clipped, bool text)
{
    std::string shader = "SubShader {\n" + tags + "    Pass {\n" + state + R"SHADER(        Program "vp" {
            SubProgram "metal " {
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "texcoord" TexCoord0
)SHADER";
    shader += clipped ? "                ConstBuffer \"$Globals\" 192\n                Matrix 0 [glstate_matrix_mvp]\n"
                        "                Matrix 64 [glstate_matrix_modelview0]\n"
                        "                Matrix 128 [_GUIClipTextureMatrix]\n"
                      : "                ConstBuffer \"$Globals\" 64\n                Matrix 0 [glstate_matrix_mvp]\n";
    const std::string varyings = std::string("  float4 gl_Position [[position]];\n  float2 uv;\n  half4 tint;\n") +
                                 (clipped ? "  float2 clipUV;\n" : "");
    shader += R"SHADER(                BindCB "$Globals" 0
                "metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
)SHADER" + varyings +
              "};\nstruct xlatMtlShaderUniform {\n  float4x4 glstate_matrix_mvp;\n" +
              (clipped ? "  float4x4 glstate_matrix_modelview0;\n  float4x4 _GUIClipTextureMatrix;\n" : "") +
              R"SHADER(};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.tint = half4(_mtl_i._glesColor);
)SHADER";
    if (clipped)
        shader += "  _mtl_o.clipUV = (_mtl_u._GUIClipTextureMatrix * (_mtl_u.glstate_matrix_modelview0 * "
                  "_mtl_i._glesVertex)).xy;\n";
    shader += R"SHADER(  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
            }
        }
        Program "fp" {
            SubProgram "metal " {
)SHADER";
    if (text)
        shader += "                ConstBuffer \"$Globals\" 16\n                Vector 0 [_Color]\n"
                  "                BindCB \"$Globals\" 0\n";
    shader += "                SetTexture 0 [_MainTex] 2D 0\n";
    std::string parameters = "texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], ";
    if (clipped)
    {
        shader += "                SetTexture 1 [_GUIClipTexture] 2D 1\n";
        parameters +=
            "texture2d<half> _GUIClipTexture [[texture(1)]], sampler _mtlsmp__GUIClipTexture [[sampler(1)]], ";
    }
    shader += R"SHADER(                "metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
)SHADER" + varyings +
              R"SHADER(};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
)SHADER" + (text ? "  float4 _Color;\n" : "  float4 unused;\n") +
              "};\nfragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], " + parameters +
              R"SHADER(constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  half4 result;
)SHADER";
    shader += text ? "  result = half4(half3(_mtl_u._Color.xyz), half(_mtl_u._Color.w) * " +
                         MetalSample("_MainTex", "_mtl_i.uv") + ".w);\n"
                   : "  result = " + MetalSample("_MainTex", "_mtl_i.uv") + " * _mtl_i.tint;\n";
    if (clipped)
        shader += "  float2 clipUV = _mtl_i.clipUV;\n"
                  "  bool inside = clipUV.x >= 0.0 && clipUV.x <= 1.0 && clipUV.y >= 0.0 && clipUV.y <= 1.0;\n"
                  "  result.w = result.w * (inside ? " +
                  MetalSample("_GUIClipTexture", "clipUV") + ".w : half(0.0));\n";
    shader += R"SHADER(  _mtl_o._glesFragData_0 = result;
  return _mtl_o;
}
"
            }
        }
    }
}
)SHADER";
    return shader;
}

inline std::string BuildGUIShaderText(const std::string& name, bool clipped, bool text)
{
    const std::string uniforms =
        text ? "uniform sampler2D _MainTex;\nuniform lowp vec4 _Color;\n" : "uniform sampler2D _MainTex;\n";
    const std::string body = text ? "result = vec4(_Color.rgb, _Color.a * sample(_MainTex, uv).a);"
                                  : "result = sample(_MainTex, uv) * tint;";
    const std::string properties = text ? "    _MainTex (\"Font Texture\", 2D) = \"white\" {}\n    _Color "
                                          "(\"Text Color\", Color) = (1,1,1,1)\n"
                                        : "    _MainTex (\"Texture\", 2D) = \"white\" {}\n";
    const std::string tags = "    Tags { \"Queue\"=\"Overlay\" \"IgnoreProjector\"=\"True\" }\n";
    const std::string state = "        Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n        Blend "
                              "SrcAlpha OneMinusSrcAlpha\n";
    // The Metal sub-shader comes first (the OpenGL ES devices pass over it).
    return "Shader \"" + name + "\" {\nProperties {\n" + properties + "}\n" +
           MetalGUISubShader(tags, state, clipped, text) + "SubShader {\n" + tags +
           BuildPassText(state, GUIProgram(false, clipped, uniforms, body), GUIProgram(true, clipped, uniforms, body)) +
           "}\nFallback Off\n}\n";
}

// The built-in sprite shader "Sprites/Default": the sprite texture "_MainTex" tinted by the vertex
// colour (the sprite renderer's colour), blended over what is drawn, in the transparent queue,
// without culling or depth writes; the same GUI vertex and fragment programs on every device.
inline std::string BuildSpritesDefaultShaderText()
{
    const std::string tags = "    Tags { \"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" "
                             "\"RenderType\"=\"Transparent\" \"PreviewType\"=\"Plane\" }\n";
    const std::string state = "        Lighting Off Cull Off ZTest LEqual ZWrite Off Fog { Mode Off }\n        Blend "
                              "SrcAlpha OneMinusSrcAlpha\n";
    const std::string uniforms = "uniform sampler2D _MainTex;\n";
    const std::string body = "result = sample(_MainTex, uv) * tint;";
    // The Metal sub-shader comes first (the OpenGL ES devices pass over it).
    return "Shader \"Sprites/Default\" {\nProperties {\n    _MainTex (\"Sprite Texture\", 2D) = \"white\" {}\n}\n" +
           MetalGUISubShader(tags, state, false, false) + "SubShader {\n" + tags +
           BuildPassText(state, GUIProgram(false, false, uniforms, body), GUIProgram(true, false, uniforms, body)) +
           "}\nFallback Off\n}\n";
}

// The GUI shaders by their built-in resource names.
inline std::vector<std::pair<std::string, std::string>> GUIShaders()
{
    return {
        {"Internal-GUITexture.shader", BuildGUIShaderText("Hidden/Internal-GUITexture", false, false)},
        {"Internal-GUITextureClip.shader", BuildGUIShaderText("Hidden/Internal-GUITextureClip", true, false)},
        {"Internal-GUITextureBlit.shader", BuildGUIShaderText("Hidden/Internal-GUITextureBlit", true, false)},
        {"Internal-GUITextureClipText.shader", BuildGUIShaderText("Hidden/Internal-GUITextureClipText", true, true)},
    };
}

} // namespace builders
