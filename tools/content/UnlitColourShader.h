#pragma once
// The text of "Test/Unlit Colour": one colour ("_Color"), unlit, both faces, in the forward base
// pass, through the model-view-projection matrix; for the sample scenes, the drawing acceptances and their fixtures.

namespace content
{
inline const char* const kUnlitColourShader = R"SHADER(Shader "Test/Unlit Colour" {
Properties {
    _Color ("Main Color", Color) = (1,1,1,1)
}
SubShader {
    Pass {
        Tags { "LightMode"="ForwardBase" }
        Cull Off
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
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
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
uniform lowp vec4 _Color;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = _Color; }
#endif"
            }
        }
    }
}
Fallback Off
})SHADER";
} // namespace content
