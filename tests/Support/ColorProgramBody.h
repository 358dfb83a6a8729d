#pragma once
// One GLSL ES 1.00 body, which both OpenGL ES context versions compile, writing the "_Color"
// property; tests put it under each device's kind of sub-program text ("!!GLES", "!!GLES3"), the
// fragment slot holding an empty text of the same kind (the vertex slot's program has both stages).
#define KESTO_TEST_COLOR_PROGRAM_BODY \
    "#ifdef VERTEX\n" \
    "attribute vec4 _glesVertex;\n" \
    "void main() { gl_Position = _glesVertex; }\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform mediump vec4 _Color;\n" \
    "void main() { gl_FragColor = _Color; }\n" \
    "#endif\n"
