#pragma once
// The engine's built-in shaders in its own shader language, each with programs for both OpenGL ES
// devices ("gles " texts for 2.0, "gles3 " texts for 3.0, which 2.0 skips).
#include <string>

namespace builders
{
// "Internal-ErrorShader.shader": every shader that cannot be used draws with it, in magenta.
constexpr const char* kErrorShaderText = R"SHADER(Shader "Hidden/InternalErrorShader" {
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
            SubProgram "gles " {
                Bind "vertex" Vertex
                Bind "texcoord" TexCoord0
                "!!GLES
varying mediump vec2 uv;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                Bind "texcoord" TexCoord0
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
out mediump vec2 uv;
uniform highp mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
in mediump vec2 uv;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = texture(_MainTex, uv) * _Color; }
#endif"
            }
        }
    }
}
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
    std::string text = "Shader \"Hidden/Internal-Clear\" {\nSubShader {\n";
    for (int flags = 0; flags < 8; ++flags)
    {
        text += "    Pass {\n        ZTest Always Cull Off Fog { Mode Off }\n";
        text += (flags & 1) != 0 ? "        ColorMask RGBA\n" : "        ColorMask 0\n";
        text += (flags & 2) != 0 ? "        ZWrite On\n" : "        ZWrite Off\n";
        if ((flags & 4) != 0)
            text += "        Stencil { Ref 0 Comp Always Pass Replace }\n";
        text += program;
        text += "    }\n";
    }
    text += "}\nFallback Off\n}\n";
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
} // namespace builders
