// The kit's effect units: what each built-in unit type does to a block of stereo frames, and the
// parameters it takes. The acoustics are the kit's own: low- and high-pass are the textbook
// biquads in direct form I, echo a feedback delay line, distortion a soft clip, chorus three
// delayed taps, and the SFX reverb one feedback comb.
#include "stand-ins/audio-kit/KitInternal.h"

#include <algorithm>
#include <cmath>

namespace audiokit
{
namespace
{
struct ParamRange
{
    float low, high, initial;
};

// The parameters of each unit type, by index.
int Ranges(FMOD_DSP_TYPE type, const ParamRange** ranges)
{
    static const ParamRange kPass[] = {{10.0f, 22000.0f, 5000.0f}, {1.0f, 10.0f, 1.0f}};
    // delay (ms), decay ratio, max channels, dry mix, wet mix
    static const ParamRange kEcho[] = {
        {10.0f, 5000.0f, 500.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, 16.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}};
    static const ParamRange kDistortion[] = {{0.0f, 1.0f, 0.5f}};
    // dry, wet 1..3, delay (ms), rate (Hz), depth, feedback
    static const ParamRange kChorus[] = {{0.0f, 1.0f, 0.5f},  {0.0f, 1.0f, 0.5f},    {0.0f, 1.0f, 0.5f},
                                         {0.0f, 1.0f, 0.5f},  {0.1f, 100.0f, 40.0f}, {0.0f, 20.0f, 0.8f},
                                         {0.0f, 1.0f, 0.03f}, {0.0f, 1.0f, 0.0f}};
    // Dry Level, Room, Room HF, Decay Time, Decay HF Ratio, Reflections, Reflections Delay, Reverb,
    // Reverb Delay, Diffusion, Density, HF Reference, Room LF, LF Reference
    static const ParamRange kReverb[] = {
        {-10000.0f, 0.0f, 0.0f}, {-10000.0f, 0.0f, -10000.0f},    {-10000.0f, 0.0f, 0.0f}, {0.1f, 20.0f, 1.0f},
        {0.1f, 2.0f, 0.5f},      {-10000.0f, 1000.0f, -10000.0f}, {0.0f, 0.3f, 0.02f},     {-10000.0f, 2000.0f, 0.0f},
        {0.0f, 0.1f, 0.04f},     {0.0f, 100.0f, 100.0f},          {0.0f, 100.0f, 100.0f},  {20.0f, 20000.0f, 5000.0f},
        {-10000.0f, 0.0f, 0.0f}, {20.0f, 1000.0f, 250.0f}};
    switch (type)
    {
        case FMOD_DSP_TYPE_LOWPASS:
        case FMOD_DSP_TYPE_HIGHPASS: *ranges = kPass; return 2;
        case FMOD_DSP_TYPE_ECHO: *ranges = kEcho; return 5;
        case FMOD_DSP_TYPE_DISTORTION: *ranges = kDistortion; return 1;
        case FMOD_DSP_TYPE_CHORUS: *ranges = kChorus; return 8;
        case FMOD_DSP_TYPE_SFXREVERB: *ranges = kReverb; return 14;
        default: *ranges = nullptr; return 0;
    }
}

// A delay line of `frames` stereo frames through the kit's memory (outside the mixer).
bool SizeLine(UnitState& unit, unsigned frames)
{
    if (frames == unit.lineFrames && unit.line != nullptr)
        return true;
    float* line = static_cast<float*>(KitAlloc(size_t(frames) * 2 * sizeof(float), FMOD_MEMORY_NORMAL));
    if (line == nullptr)
        return false;
    std::fill(line, line + size_t(frames) * 2, 0.0f);
    KitFree(unit.line, FMOD_MEMORY_NORMAL);
    unit.line = line;
    unit.lineFrames = frames;
    unit.linePos = 0;
    return true;
}

unsigned MsToFrames(float ms)
{
    return std::max(1u, unsigned(std::lround(double(ms) * kAudioKitMixRate / 1000.0)));
}

void Biquad(UnitState& unit, bool lowPass)
{
    const double w0 = 2.0 * M_PI * double(unit.params[0]) / double(kAudioKitMixRate);
    const double alpha = std::sin(w0) / (2.0 * double(unit.params[1]));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    const double edge = lowPass ? (1.0 - c) : (1.0 + c);
    unit.b[0] = edge / 2.0 / a0;
    unit.b[1] = (lowPass ? edge : -edge) / a0;
    unit.b[2] = edge / 2.0 / a0;
    unit.a[0] = -2.0 * c / a0;
    unit.a[1] = (1.0 - alpha) / a0;
}

// Makes the unit's derived state (coefficients, delay lines) follow its parameters.
bool Prepare(UnitState& unit)
{
    switch (unit.type)
    {
        case FMOD_DSP_TYPE_LOWPASS: Biquad(unit, true); return true;
        case FMOD_DSP_TYPE_HIGHPASS: Biquad(unit, false); return true;
        case FMOD_DSP_TYPE_ECHO: return SizeLine(unit, MsToFrames(unit.params[0]));
        case FMOD_DSP_TYPE_CHORUS: return SizeLine(unit, MsToFrames(unit.params[4] * 3.0f) + 1);
        case FMOD_DSP_TYPE_SFXREVERB:
            // One comb 1,557 frames long (about 35 ms), its feedback set so that the tail falls by
            // 60 dB over the decay time.
            return SizeLine(unit, 1557);
        default: return true;
    }
}

float MilliBel(float level)
{
    return float(std::pow(10.0, double(level) / 2000.0));
}
} // namespace

FMOD_RESULT InitUnit(UnitState& unit, FMOD_DSP_TYPE type)
{
    const ParamRange* ranges = nullptr;
    const int count = Ranges(type, &ranges);
    if (count == 0)
        return FMOD_ERR_UNSUPPORTED;
    unit = UnitState();
    unit.type = type;
    unit.paramCount = count;
    for (int i = 0; i < count; ++i)
        unit.params[i] = ranges[i].initial;
    return Prepare(unit) ? FMOD_OK : FMOD_ERR_MEMORY;
}

void ReleaseUnit(UnitState& unit)
{
    KitFree(unit.line, FMOD_MEMORY_NORMAL);
    unit.line = nullptr;
    unit.lineFrames = 0;
}

FMOD_RESULT SetUnitParameter(UnitState& unit, int index, float value)
{
    const ParamRange* ranges = nullptr;
    const int count = Ranges(unit.type, &ranges);
    if (index < 0 || index >= count || !std::isfinite(value) || value < ranges[index].low || value > ranges[index].high)
        return FMOD_ERR_INVALID_PARAM;
    const float before = unit.params[index];
    unit.params[index] = value;
    if (!Prepare(unit))
    {
        unit.params[index] = before;
        return FMOD_ERR_MEMORY;
    }
    return FMOD_OK;
}

FMOD_RESULT GetUnitParameter(const UnitState& unit, int index, float* value)
{
    if (value == nullptr || index < 0 || index >= unit.paramCount)
        return FMOD_ERR_INVALID_PARAM;
    *value = unit.params[index];
    return FMOD_OK;
}

void ProcessUnit(UnitState& unit, float* frames, unsigned count)
{
    switch (unit.type)
    {
        case FMOD_DSP_TYPE_LOWPASS:
        case FMOD_DSP_TYPE_HIGHPASS:
        {
            // Coefficients and history in locals: both channels' recursions run side by side in
            // registers, two independent chains.
            const double b0 = unit.b[0], b1 = unit.b[1], b2 = unit.b[2], a1 = unit.a[0], a2 = unit.a[1];
            double* hl = unit.history[0]; // x[n-1], x[n-2], y[n-1], y[n-2]
            double* hr = unit.history[1];
            double lx1 = hl[0], lx2 = hl[1], ly1 = hl[2], ly2 = hl[3];
            double rx1 = hr[0], rx2 = hr[1], ry1 = hr[2], ry2 = hr[3];
            for (unsigned f = 0; f < count; ++f)
            {
                const double lx = frames[2 * f], rx = frames[2 * f + 1];
                // The last output enters last: the chain from one sample to the next is one
                // multiply and one subtraction.
                const double ly = (b0 * lx + b1 * lx1 + b2 * lx2 - a2 * ly2) - a1 * ly1;
                const double ry = (b0 * rx + b1 * rx1 + b2 * rx2 - a2 * ry2) - a1 * ry1;
                lx2 = lx1;
                lx1 = lx;
                ly2 = ly1;
                ly1 = ly;
                rx2 = rx1;
                rx1 = rx;
                ry2 = ry1;
                ry1 = ry;
                frames[2 * f] = float(ly);
                frames[2 * f + 1] = float(ry);
            }
            hl[0] = lx1;
            hl[1] = lx2;
            hl[2] = ly1;
            hl[3] = ly2;
            hr[0] = rx1;
            hr[1] = rx2;
            hr[2] = ry1;
            hr[3] = ry2;
            break;
        }
        case FMOD_DSP_TYPE_ECHO:
            // The line holds s[n] = x[n] + decay * e[n]; the echo e[n] is s[n - D]: a comb whose
            // feedback is the decay ratio.
            ProcessComb(unit.line, unit.lineFrames, unit.linePos, frames, count, unit.params[3], unit.params[4],
                        unit.params[1]);
            break;
        case FMOD_DSP_TYPE_DISTORTION:
        {
            const float level = std::min(unit.params[0], 0.999f);
            const float k = 2.0f * level / (1.0f - level);
            for (unsigned i = 0; i < 2 * count; ++i)
                frames[i] = (1.0f + k) * frames[i] / (1.0f + k * std::fabs(frames[i]));
            break;
        }
        case FMOD_DSP_TYPE_CHORUS:
        {
            const unsigned tap = MsToFrames(unit.params[4]);
            for (unsigned f = 0; f < count; ++f)
            {
                float* slot = unit.line + 2 * size_t(unit.linePos);
                for (int ch = 0; ch < 2; ++ch)
                {
                    const float x = frames[2 * f + ch];
                    float wet = 0.0f;
                    for (unsigned t = 1; t <= 3; ++t)
                    {
                        const unsigned back =
                            (unit.linePos + unit.lineFrames - std::min(tap * t, unit.lineFrames - 1)) % unit.lineFrames;
                        wet += unit.params[t] * unit.line[2 * size_t(back) + ch];
                    }
                    slot[ch] = x;
                    frames[2 * f + ch] = unit.params[0] * x + wet / 3.0f;
                }
                unit.linePos = (unit.linePos + 1) % unit.lineFrames;
            }
            break;
        }
        case FMOD_DSP_TYPE_SFXREVERB:
        {
            const float dry = MilliBel(unit.params[0]);
            const float wet = MilliBel(unit.params[1] + unit.params[7]);
            const float feedback = ReverbFeedback(unit.lineFrames, unit.params[3]);
            ProcessComb(unit.line, unit.lineFrames, unit.linePos, frames, count, dry, wet, feedback);
            break;
        }
        default: break;
    }
}

float ReverbFeedback(unsigned combFrames, float decaySeconds)
{
    // -60 dB after decaySeconds: g^(T / comb) = 10^-3.
    const double seconds = double(combFrames) / kAudioKitMixRate;
    return float(std::pow(10.0, -3.0 * seconds / std::max(0.1, double(decaySeconds))));
}

void ProcessComb(float* line, unsigned lineFrames, unsigned& pos, float* frames, unsigned count, float dry, float wet,
                 float feedback)
{
    for (unsigned f = 0; f < count; ++f)
    {
        float* slot = line + 2 * size_t(pos);
        for (int ch = 0; ch < 2; ++ch)
        {
            const float x = frames[2 * f + ch];
            const float tail = slot[ch];
            slot[ch] = x + feedback * tail;
            frames[2 * f + ch] = dry * x + wet * tail;
        }
        pos = (pos + 1) % lineFrames;
    }
}
} // namespace audiokit
