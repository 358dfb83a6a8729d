#pragma once
// Turns sampled video frames into textures: through the video texture cache, or, when the
// platform has none, by uploading each frame into one of two texture names in turn.
#include <cstdint>

struct CMVideoSampling
{
    void* cvTextureCache = nullptr;        // the cache, or none
    void* cvTextureCacheTexture = nullptr; // the texture made from the last frame
    void* cvImageBuffer = nullptr;         // the last frame's pixel buffer, retained
    unsigned glTex[2] = {0, 0};            // only without a cache
};

void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// The frame's texture (an OpenGL ES name, or a Metal texture), 0 on failure; the frame's size
// goes to the outputs.
intptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, void* sampleBuffer, uint64_t* width, uint64_t* height);
intptr_t CMVideoSampling_LastSampledTexture(CMVideoSampling* sampling);
