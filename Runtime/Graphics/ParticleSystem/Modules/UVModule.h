#pragma once
// Texture-sheet animation: which tile of a sheet of tilesX by tilesY a particle shows over its
// life, over the whole sheet or along one row. At draw time Update gives each particle a sheet
// value in [0, 1); the geometry turns it into a frame, the next frame and the blend between them.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::floor
#include <cstddef>   // size_t

struct ParticleSystemParticles;

class UVModule : public ParticleSystemModule
{
public:
    enum
    {
        kWholeSheet = 0,
        kSingleRow = 1
    };

    UVModule() : ParticleSystemModule(false) {}

    // The sheet values of particles [fromIndex, toIndex).
    void Update(const ParticleSystemParticles& ps, float* sheetValues, size_t fromIndex, size_t toIndex) const;
    // The whole-sheet loop of one evaluation mode (Update picks the curve's own).
    template <ParticleSystemCurveEvalMode mode>
    void UpdateWholeSheetTpl(const ParticleSystemParticles& ps, float* sheetValues, size_t fromIndex,
                             size_t toIndex) const;

    void GetNumTiles(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }

    void CheckConsistency()
    {
        animationType = std::min(std::max(animationType, int(kWholeSheet)), int(kSingleRow));
        tilesX = std::max(tilesX, 1);
        tilesY = std::max(tilesY, 1);
        cycles = cycles >= 2.0f ? std::floor(cycles) : 1.0f;
        rowIndex = std::min(std::max(rowIndex, 0), tilesY - 1);
        frameOverTime.scalar = std::min(std::max(frameOverTime.scalar, 0.0f), 1.0f);
        frameOverTime.BuildCurves();
    }

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }

    MinMaxCurve frameOverTime;
    int tilesX = 1;
    int tilesY = 1;
    int animationType = kWholeSheet;
    int rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};
