// Program blocks: every sub-program statement, platform filters and repeated blocks.
Shader "Corpus/Programs" {
SubShader {
    Program "vp" { SubProgram "d3d9 " { "ignored first" } }
    Pass {
        Program "vp" {
            SubProgram "gles " {
                Keywords { "DIRECTIONAL" "SHADOWS_OFF" "CORPUS_ON" }
                Bind "vertex" Vertex
                Bind "color" Color
                Bind "normal" Normal
                Bind "texcoord" TexCoord0
                Bind "texcoord1" TexCoord1
                Bind "tangent" Attr15
                Matrix 0 [glstate_matrix_mvp]
                Matrix 4 [_Object2World] 3
                MatrixHalf 8 [_World2Object]
                MatrixHalf 9 [_Skin] 2
                Vector 12 [_MainTex_ST]
                Vector 13 [_Color] 3
                Float 14 [_Gloss]
                Int 15 [_Steps]
                ScalarInt 16 [_Count]
                ScalarBool 17 [_Flag]
                ScalarHalf 18 [_Half]
                ScalarShort 19 [_Short]
                VectorInt 20 [_IV] 2
                VectorBool 21 [_BV] 3
                VectorHalf 22 [_HV] 4
                VectorShort 23 [_SV] 1
                SetBuffer 2 [_Particles]
                BindCB "$Globals" 0
                ConstBuffer "$Globals" 96
                Vector 0 [_CBColor]
                Matrix 16 [_CBMatrix]
                ConstBuffer "Second" 16
                VectorHalf 0 [_InSecond] 2
                SetTexture 0 [_MainTex] 2D 1
                SetTexture 3 [_Cube] Cube
                SetTexture [_Volume] 3D
                "!!GLES
#ifdef VERTEX
void main() {}
#endif"
            }
            SubProgram "glesdesktop " { "skipped on OpenGL ES 2.0" }
            SubProgram "d3d9 gles " { Keywords { } "both" }
            SubProgram { Keywords { "CORPUS_OFF" } "no platform" }
        }
        Program "fp" { }
        Program "gp" { SubProgram { "geometry" } }
        Program "hp" { SubProgram { Keywords { "A" } Keywords { "CORPUS_HULL" } "hull" } }
        Program "dp" { SubProgram { "domain" "domain, second text" } }
    }
    Pass {
        Program "vp" { SubProgram { "replaced" } }
        Program "vp" { SubProgram { "replacement" } }
        Program "vertex" { SubProgram { "wrong type" } }
    }
}
}
