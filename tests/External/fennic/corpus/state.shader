// Render-state commands: every command and value form.
Shader "Corpus/State" {
SubShader {
    Material { Diffuse (1, 1, 1, 1) Ambient [_AmbientColor] Specular (0.5, [_SpecG], 0.5) Emission (0, 0, 0, 0) Shininess [_Shininess] }
    Pass {
        Name "every state"
        LOD 7.8
        Tags { "LightMode" = "Vertex" }
        Tags { LightMode = Always Queue = Overlay }
        ZTest On ZTest LEqual ZTest [_ZTest] ZTest Off
        AlphaTest Greater 0.5 AlphaTest [_AlphaFunc] [_Cutoff] AlphaTest On 0.25 AlphaTest Off
        ColorMask RGB
        ColorMask [_Mask]
        ColorMask Off
        Blend SrcAlpha OneMinusSrcAlpha
        Blend One One, Zero DstAlpha
        Blend [_SrcBlend] [_DstBlend]
        Blend Off
        Blend OneMinusDstColor SrcAlphaSaturate, ConstantColor OneMinusConstantAlpha
        BlendOp RevSub
        BlendOp [_Op], LogicalXor
        ZWrite On ZWrite Off ZWrite [_ZWrite]
        AlphaToMask On AlphaToMask Off AlphaToMask [_A2M]
        Cull Back Cull Off Cull [_Cull] Cull Front
        Offset -1, -1.5
        Offset [_Factor], [_Units]
        Lighting On Lighting Off Lighting True
        SeparateSpecular Off SeparateSpecular On
        Color (1, 0, 0)
        Color (0.25, [_G], 0.75, 0.5)
        Color [_Tint]
        ColorMaterial AmbientAndDiffuse
        ColorMaterial Emission
        GpuProgramID 42
        Material { Diffuse [_Diffuse] }
        Fog { Mode Linear Range 1, 100 Density 0.01 Color (0.5, 0.5, 0.5, 1) }
        Fog { Mode Off Density [_FogDensity] Range [_FogStart], 50 Color [_FogTint] }
        Fog { Mode Exp }
        Fog { Mode Exp2 Mode Global }
        Stencil {
            Ref 2 ReadMask 15 WriteMask [_WriteMask]
            Comp Equal Pass Replace Fail Zero ZFail IncrSat
            CompFront Never PassFront DecrSat FailFront Invert ZFailFront IncrWrap
            CompBack [_StencilComp] PassBack DecrWrap FailBack Keep ZFailBack [_ZFailBack]
            Comp Less Comp GEqual Comp NotEqual Comp LEqual Comp Always Comp Greater
        }
        BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "Color", color
                       Bind "texcoord", texcoord0 Bind "texcoord1", TexCoord1 Bind "tangent", attr3 Bind "texcoord", texcoord }
        BindChannels { Bind "COLOR", Color0 }
    }
}
}
