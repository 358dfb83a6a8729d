#pragma once
// Improved gradient noise in two dimensions (the reference permutation, z = 0).
class PerlinNoise
{
public:
    static float Noise(float x, float y);
};
