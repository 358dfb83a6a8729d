// Outer structure: properties of every kind, categories, sub-shaders, pass kinds and the
// shader-level lines.
Shader "Corpus/Structure" {
Properties {
    _Color ("Main Color", Color) = (1, 0.5, 0.25, 1)
    _Offsets ("Offsets", Vector) = (1, 2, 3)
    _Packed ("Packed", Float) = (0.5, 0.5, 0, 0)
    _Gloss ("Gloss", Float) = 0.75
    _Steps ("Steps", Int) = 3
    [HideInInspector] [PerRendererData] [Header(Surface)] [Space] _Cutoff ("Cutoff", Range(0, 1)) = 0.5
    _Cube ("Reflection", Cube) = "_Skybox" { TexGen CubeReflect Matrix [_Rotation] LightmapMode 3D }
    _Volume ("Volume", 3D) = "gray" { }
    _Any ("Any", Any) = "black" { TexGen ObjectLinear }
    _Rect ("Rect", Rect) = "bump" { TexGen SphereMap TexGen EyeLinear }
    _MainTex ("Base (RGB)", 2D) = "white"
}
Category {
    Tags { Queue = Transparent "IgnoreProjector" = "True" }
    ZWrite Off
    Category {
        Cull Front
        SubShader {
            Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
            LOD 300
            Pass { Name "base" Tags { "LightMode" = "ForwardBase" } }
            Name "second"
            GrabPass { }
            GrabPass { "_Screen" Name "grabbed" Tags { "Grab" = "Yes" } Tags { "Grab" = "No" "Extra" = "1" } }
            UsePass "Corpus/Other/SHADOWCASTER"
        }
    }
    SubShader { LOD 100 Pass { } }
}
SubShader { Pass { Name "outside" } }
CustomEditor "CorpusEditor"
Dependency "BaseMap" = "Corpus/Base"
Dependency "Detail" = "Corpus/Detail"
Fallback "Corpus/Simple", 2
Fallback "Corpus/Fallback"
Fallback Off
}
