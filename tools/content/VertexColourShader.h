#pragma once
// The text of a one-pass, unlit shader that draws the vertex colour in the forward base pass, for
// the sample scenes and the acceptance scenes that check drawn colours: name is the shader's name, state the pass's
// render-state line ("Cull Off ZWrite Off", or empty for the defaults).
#include <string>

namespace content
{
inline std::string VertexColourShaderText(const std::string& name, const std::string& state)
{
    const char* const pass = R"SHADER(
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
void main() { color = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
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
void main() { color = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }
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
    std::string text =
        "Shader \"" + name + "\" {\nSubShader {\n    Pass {\n        Tags { \"LightMode\"=\"ForwardBase\" }\n";
    if (!state.empty())
        text += "        " + state + "\n";
    text += pass;
    text += "    }\n}\nFallback Off\n}\n";
    return text;
}
} // namespace content
