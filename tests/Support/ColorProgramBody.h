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

// A shader named `name` whose one pass draws "_Color" through that body on either device.
#define KESTO_TEST_COLOR_PROGRAM_SHADER(name) \
    "Shader \"" name "\" {\n" \
    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n" \
    " SubShader { Pass { Cull Off\n" \
    "  Program \"vp\" {\n" \
    "   SubProgram \"gles \" { \"!!GLES\n" KESTO_TEST_COLOR_PROGRAM_BODY "\" }\n" \
    "   SubProgram \"gles3 \" { \"!!GLES3\n" KESTO_TEST_COLOR_PROGRAM_BODY "\" }\n" \
    "  }\n" \
    "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n" \
    " } } }\n"
