// Fixed-function texture stages: every combiner form, constant colours and matrices.
Shader "Corpus/Combiners" {
Properties { _MainTex ("Base", 2D) = "white" { } }
SubShader {
    Pass {
        SetTexture [_MainTex]
        SetTexture [_MainTex] { }
        SetTexture [_MainTex] { combine texture * primary double }
        SetTexture [_MainTex] { combine previous lerp(texture) constant }
        SetTexture [_MainTex] { combine texture * primary, texture }
        SetTexture [_Detail] { combine texture quad }
        SetTexture [_Detail] { combine One - texture + primary, previous alpha * constant alpha }
        SetTexture [_Detail] { combine texture +- primary Double }
        SetTexture [_Detail] { combine texture - previous }
        SetTexture [_Detail] { combine texture dot3 primary }
        SetTexture [_Detail] { combine texture dot3rgba primary quad }
        SetTexture [_Detail] { combine texture * constant + previous }
        SetTexture [_Detail] { combine texture * constant + - previous double }
        SetTexture [_Detail] { combine texture * one - constant - primary alpha }
        SetTexture [_Detail] { ConstantColor (1, 0.5, 0, 1) combine constant * previous }
        SetTexture [_Detail] { ConstantColor [_Tint] Matrix [_DetailMatrix] combine texture alpha, one - previous alpha }
        SetTexture [_Detail] { ConstantColor (0, [_Blue], 1) combine constant alpha lerp(previous alpha) texture }
    }
}
}
