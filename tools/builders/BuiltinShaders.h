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

// "Unlit/Transparent Colored" and its clipped variants, the toolkit's atlas shaders: the main
// texture times the vertex colour, blended over what is drawn, both faces, without depth writes or
// lighting. The clipped variants read the panel's clip rectangle from "_MainTex_ST" (the vertex's
// panel position times its scale plus its offset runs from -1 to 1 across the rectangle; the
// texture coordinates stay as they are): "(AlphaClip)" drops what lies outside, "(SoftClip)" fades
// it out over the softness, "_ClipSharpness" being the rectangle's half size over the softness.
inline std::string BuildAtlasShaderText(const char* variant)
{
    const std::string name = std::string("Unlit/Transparent Colored") + variant;
    const bool clipped = variant[0] != '\0';
    const bool soft = std::string(variant) == " (SoftClip)";
    // The fragment's alpha factor for a clip position `clip`.
    const std::string factor =
        !clipped ? "1.0"
        : soft ? "clamp(min((1.0 - abs(clip.x)) * _ClipSharpness.x, (1.0 - abs(clip.y)) * _ClipSharpness.y), 0.0, 1.0)"
               : "(max(abs(clip.x), abs(clip.y)) > 1.0 ? 0.0 : 1.0)";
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
    return text;
}
} // namespace builders
