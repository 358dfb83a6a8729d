// The kit's effect units: what each built-in unit type does to a block of stereo frames, and the
// parameters it takes. The acoustics are the kit's own: low- and high-pass are the textbook
// biquads in direct form I (a block run in four or eight segments side by side), echo a feedback
// delay line, distortion a soft clip, chorus three delayed taps, and the SFX reverb one feedback
// comb.
#include "stand-ins/audio-kit/KitInternal.h"

#include <algorithm>
#include <cmath>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The response table in floats, after the doubles in the same block.
float* FloatResponse(const UnitState& unit)
{
    return reinterpret_cast<float*>(unit.response + 4 * kBiquadSegmentFrames);
}

// The response table of a biquad (see UnitState::response), made once.
bool SizeResponse(UnitState& unit)
{
    if (unit.response != nullptr)
        return true;
    unit.response = static_cast<double*>(
        KitAlloc(size_t(kBiquadSegmentFrames) * 4 * (sizeof(double) + sizeof(float)), FMOD_MEMORY_NORMAL));
    return unit.response != nullptr;
}

bool Biquad(UnitState& unit, bool lowPass)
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
    if (!SizeResponse(unit))
        return false;
    // The filter run with no input from y[-1] = 1 (and y[-2] = 0), and from y[-2] = 1.
    const double a1 = unit.a[0], a2 = unit.a[1];
    double* fromLast = unit.response;
    double* fromSecond = unit.response + 2 * kBiquadSegmentFrames;
    double l1 = 1.0, l2 = 0.0, s1 = 0.0, s2 = 1.0;
    for (unsigned m = 0; m < kBiquadSegmentFrames; ++m)
    {
        const double l = (0.0 - a2 * l2) - a1 * l1;
        const double r = (0.0 - a2 * s2) - a1 * s1;
        l2 = l1;
        l1 = l;
        s2 = s1;
        s1 = r;
        fromLast[2 * m] = fromLast[2 * m + 1] = l;
        fromSecond[2 * m] = fromSecond[2 * m + 1] = r;
    }
    float* narrow = FloatResponse(unit);
    for (unsigned i = 0; i < 4 * kBiquadSegmentFrames; ++i)
        narrow[i] = float(unit.response[i]);
    return true;
}

// One step of the recursion, for one value or for lanes of them: y[n] (then in y1) from x[n] and
// the history, the history moved on. The kit's biquads weigh x[n] and x[n-2] alike (b0 = b2), so
// their sum, exact in doubles, takes one multiply. The last output enters last: the chain from one
// step to the next is one multiply and one subtraction.
template <class T>
inline __attribute__((always_inline)) void BiquadStep(const T& x, T& x1, T& x2, T& y1, T& y2, const T& b0, const T& b1,
                                                      const T& a1, const T& a2)
{
    const T y = ((b0 * (x + x2) + b1 * x1) - a2 * y2) - a1 * y1;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
}

// The biquad over `count` stereo frames, one frame after the other.
void BiquadFrames(UnitState& unit, float* frames, unsigned count)
{
    // Coefficients and history in locals: both channels' recursions run side by side in
    // registers, two independent chains.
    const double b0 = unit.b[0], b1 = unit.b[1], a1 = unit.a[0], a2 = unit.a[1];
    double* hl = unit.history[0]; // x[n-1], x[n-2], y[n-1], y[n-2]
    double* hr = unit.history[1];
    double lx1 = hl[0], lx2 = hl[1], ly1 = hl[2], ly2 = hl[3];
    double rx1 = hr[0], rx2 = hr[1], ry1 = hr[2], ry2 = hr[3];
    for (unsigned f = 0; f < count; ++f)
    {
        const double lx = frames[2 * f], rx = frames[2 * f + 1];
        BiquadStep(lx, lx1, lx2, ly1, ly2, b0, b1, a1, a2);
        BiquadStep(rx, rx1, rx2, ry1, ry2, b0, b1, a1, a2);
        frames[2 * f] = float(ly1);
        frames[2 * f + 1] = float(ry1);
    }
    hl[0] = lx1;
    hl[1] = lx2;
    hl[2] = ly1;
    hl[3] = ly2;
    hr[0] = rx1;
    hr[1] = rx2;
    hr[2] = ry1;
    hr[3] = ry2;
}

// Two stereo frames of doubles: left and right of one segment, then of another.
typedef double Lanes __attribute__((vector_size(32)));

// (Lanes go by reference: a 32-byte vector by value changes the calling convention with AVX.)
void LoadFrames(Lanes& lanes, const float* frames, unsigned first, unsigned second)
{
    lanes = Lanes{frames[2 * first], frames[2 * first + 1], frames[2 * second], frames[2 * second + 1]};
}

void StoreFrames(float* frames, unsigned first, unsigned second, const Lanes& y)
{
    frames[2 * first] = float(y[0]);
    frames[2 * first + 1] = float(y[1]);
    frames[2 * second] = float(y[2]);
    frames[2 * second + 1] = float(y[3]);
}

// The history the next block starts from: the last two inputs (left, right) and the true last
// two outputs of the last segment.
void KeepHistory(UnitState& unit, double lx1, double rx1, double lx2, double rx2, const double (&y)[2][2])
{
    double* wl = unit.history[0];
    double* wr = unit.history[1];
    wl[0] = lx1;
    wr[0] = rx1;
    wl[1] = lx2;
    wr[1] = rx2;
    wl[2] = y[0][0];
    wr[2] = y[0][1];
    wl[3] = y[1][0];
    wr[3] = y[1][1];
}

// The biquad over four segments of `segment` stereo frames each (at most kBiquadSegmentFrames),
// run side by side: a recursion's frames wait on each other, four segments' do not. The first
// segment starts from the unit's history; each later one from rest (its inputs before it are
// known, its outputs not yet), and is then given what the filter's ringing from the true end of
// the segment before adds: its last two outputs times the response table, the filter being
// linear. The outputs equal the frame-by-frame run's to the last few bits of a double.
// Built for AVX and without, the loader picking by the processor; not in the thread-sanitized build
// nor in the fuzz build (coverage feedback), whose loader would run the picking code while it
// relocates the library, before that code's calls into the sanitizer's runtime are bound (the
// process ends there with a crash).
#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define KESTO_PICKING_CODE_INSTRUMENTED 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(KESTO_PICKING_CODE_INSTRUMENTED)
#define KESTO_AVX_CLONES
#else
#define KESTO_AVX_CLONES __attribute__((target_clones("avx", "default")))
#endif
KESTO_AVX_CLONES void BiquadSegments(UnitState& unit, float* frames, unsigned segment)
{
    const unsigned S = segment;
    const Lanes b0 = Lanes{} + unit.b[0], b1 = Lanes{} + unit.b[1];
    const Lanes a1 = Lanes{} + unit.a[0], a2 = Lanes{} + unit.a[1];
    const double* hl = unit.history[0];
    const double* hr = unit.history[1];
    // Segments 0 and 1 in the first lanes, 2 and 3 in the others.
    Lanes ax1{hl[0], hr[0], frames[2 * (S - 1)], frames[2 * (S - 1) + 1]};
    Lanes ax2{hl[1], hr[1], frames[2 * (S - 2)], frames[2 * (S - 2) + 1]};
    Lanes ay1{hl[2], hr[2], 0.0, 0.0}, ay2{hl[3], hr[3], 0.0, 0.0};
    Lanes bx1, bx2, by1{}, by2{};
    LoadFrames(bx1, frames, 2 * S - 1, 3 * S - 1);
    LoadFrames(bx2, frames, 2 * S - 2, 3 * S - 2);
    for (unsigned m = 0; m < S; ++m)
    {
        Lanes ax, bx;
        LoadFrames(ax, frames, m, S + m);
        LoadFrames(bx, frames, 2 * S + m, 3 * S + m);
        BiquadStep(ax, ax1, ax2, ay1, ay2, b0, b1, a1, a2);
        BiquadStep(bx, bx1, bx2, by1, by2, b0, b1, a1, a2);
        StoreFrames(frames, m, S + m, ay1);
        StoreFrames(frames, 2 * S + m, 3 * S + m, by1);
    }
    // Each segment's true last two outputs (left, right), from the one before it.
    const double* fromLast = unit.response;
    const double* fromSecond = unit.response + 2 * kBiquadSegmentFrames;
    double last[4][2][2] = {{{ay1[0], ay1[1]}, {ay2[0], ay2[1]}},
                            {{ay1[2], ay1[3]}, {ay2[2], ay2[3]}},
                            {{by1[0], by1[1]}, {by2[0], by2[1]}},
                            {{by1[2], by1[3]}, {by2[2], by2[3]}}};
    for (unsigned j = 1; j < 4; ++j)
        for (unsigned ch = 0; ch < 2; ++ch)
        {
            const double y1 = last[j - 1][0][ch], y2 = last[j - 1][1][ch];
            last[j][0][ch] += fromLast[2 * (S - 1)] * y1 + fromSecond[2 * (S - 1)] * y2;
            last[j][1][ch] += fromLast[2 * (S - 2)] * y1 + fromSecond[2 * (S - 2)] * y2;
        }
    // The ringing added to the later segments, two frames at a time.
    for (unsigned j = 1; j < 4; ++j)
    {
        const double* before = &last[j - 1][0][0];
        const Lanes y1{before[0], before[1], before[0], before[1]};
        const Lanes y2{before[2], before[3], before[2], before[3]};
        float* out = frames + 2 * size_t(j) * S;
        unsigned m = 0;
        for (; m + 1 < S; m += 2)
        {
            Lanes l, r;
            __builtin_memcpy(&l, fromLast + 2 * m, sizeof l);
            __builtin_memcpy(&r, fromSecond + 2 * m, sizeof r);
            Lanes z;
            LoadFrames(z, out, m, m + 1);
            const Lanes y = z + (l * y1 + r * y2);
            StoreFrames(out, m, m + 1, y);
        }
        for (; m < S; ++m)
            for (unsigned ch = 0; ch < 2; ++ch)
                out[2 * m + ch] = float(double(out[2 * m + ch]) +
                                        (fromLast[2 * m] * before[ch] + fromSecond[2 * m] * before[2 + ch]));
    }
    KeepHistory(unit, bx1[2], bx1[3], bx2[2], bx2[3], last[3]);
}

#if defined(__x86_64__)
// Four stereo frames of doubles (four segments' left and right), and the same in floats.
typedef double WideLanes __attribute__((vector_size(64)));
typedef float WideFloats __attribute__((vector_size(32)));
typedef float WideFloats16 __attribute__((vector_size(64)));

#define KESTO_AVX512 __attribute__((target("avx512f")))

// The stereo frames `at`, `at` + S, + 2S and + 3S, as doubles. (Built in registers: four 8-byte
// stores read back as one vector would stall the load on each.)
KESTO_AVX512 inline void LoadWide(WideLanes& lanes, const float* frames, size_t at, size_t S)
{
    const float* p = frames + 2 * at;
    const size_t step = 2 * S;
    const __m128 low = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p))),
                                    reinterpret_cast<const __m64*>(p + step));
    const __m128 high = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p + 2 * step))),
                                     reinterpret_cast<const __m64*>(p + 3 * step));
    const __m256 both = _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
    lanes = __builtin_convertvector(reinterpret_cast<WideFloats>(both), WideLanes);
}

KESTO_AVX512 inline void StoreWide(float* frames, size_t at, size_t S, const WideLanes& y)
{
    const __m256 narrow = reinterpret_cast<__m256>(__builtin_convertvector(y, WideFloats));
    const __m128 low = _mm256_castps256_ps128(narrow), high = _mm256_extractf128_ps(narrow, 1);
    float* p = frames + 2 * at;
    const size_t step = 2 * S;
    _mm_storel_pi(reinterpret_cast<__m64*>(p), low);
    _mm_storeh_pi(reinterpret_cast<__m64*>(p + step), low);
    _mm_storel_pi(reinterpret_cast<__m64*>(p + 2 * step), high);
    _mm_storeh_pi(reinterpret_cast<__m64*>(p + 3 * step), high);
}

// BiquadStep in fused multiply-adds: five operations a step instead of eight, each rounded once.
KESTO_AVX512 inline void WideStep(const WideLanes& x, WideLanes& x1, WideLanes& x2, WideLanes& y1, WideLanes& y2,
                                  const WideLanes& b0, const WideLanes& b1, const WideLanes& a1, const WideLanes& a2)
{
    const __m512d feed = _mm512_fmadd_pd(__m512d(b0), __m512d(x + x2), __m512d(b1 * x1));
    const __m512d fed = _mm512_fnmadd_pd(__m512d(a2), __m512d(y2), feed);
    const WideLanes y = WideLanes(_mm512_fnmadd_pd(__m512d(a1), __m512d(y1), fed));
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
}

// Eight stereo frames of one segment as they lie in the block (each frame's two floats one 8-byte
// lane), or the same frame of eight segments once turned about.
typedef double FrameTile __attribute__((vector_size(64)));

// Turns eight rows of eight lanes about their diagonal: row k's lane t goes to row t's lane k. The
// lanes are moved as they are (no arithmetic: the floats' bits stay whole). (Eight named rows, not
// an array: the compiler keeps an array of vectors in memory.)
KESTO_AVX512 inline __attribute__((always_inline)) void TurnTile(FrameTile& t0, FrameTile& t1, FrameTile& t2,
                                                                 FrameTile& t3, FrameTile& t4, FrameTile& t5,
                                                                 FrameTile& t6, FrameTile& t7)
{
#define KESTO_TILE_SHUFFLE(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
    const FrameTile s0 = KESTO_TILE_SHUFFLE(t0, t1, 0, 8, 2, 10, 4, 12, 6, 14);
    const FrameTile s1 = KESTO_TILE_SHUFFLE(t0, t1, 1, 9, 3, 11, 5, 13, 7, 15);
    const FrameTile s2 = KESTO_TILE_SHUFFLE(t2, t3, 0, 8, 2, 10, 4, 12, 6, 14);
    const FrameTile s3 = KESTO_TILE_SHUFFLE(t2, t3, 1, 9, 3, 11, 5, 13, 7, 15);
    const FrameTile s4 = KESTO_TILE_SHUFFLE(t4, t5, 0, 8, 2, 10, 4, 12, 6, 14);
    const FrameTile s5 = KESTO_TILE_SHUFFLE(t4, t5, 1, 9, 3, 11, 5, 13, 7, 15);
    const FrameTile s6 = KESTO_TILE_SHUFFLE(t6, t7, 0, 8, 2, 10, 4, 12, 6, 14);
    const FrameTile s7 = KESTO_TILE_SHUFFLE(t6, t7, 1, 9, 3, 11, 5, 13, 7, 15);
    const FrameTile q0 = KESTO_TILE_SHUFFLE(s0, s2, 0, 1, 8, 9, 4, 5, 12, 13);
    const FrameTile q2 = KESTO_TILE_SHUFFLE(s0, s2, 2, 3, 10, 11, 6, 7, 14, 15);
    const FrameTile q1 = KESTO_TILE_SHUFFLE(s1, s3, 0, 1, 8, 9, 4, 5, 12, 13);
    const FrameTile q3 = KESTO_TILE_SHUFFLE(s1, s3, 2, 3, 10, 11, 6, 7, 14, 15);
    const FrameTile q4 = KESTO_TILE_SHUFFLE(s4, s6, 0, 1, 8, 9, 4, 5, 12, 13);
    const FrameTile q6 = KESTO_TILE_SHUFFLE(s4, s6, 2, 3, 10, 11, 6, 7, 14, 15);
    const FrameTile q5 = KESTO_TILE_SHUFFLE(s5, s7, 0, 1, 8, 9, 4, 5, 12, 13);
    const FrameTile q7 = KESTO_TILE_SHUFFLE(s5, s7, 2, 3, 10, 11, 6, 7, 14, 15);
    t0 = KESTO_TILE_SHUFFLE(q0, q4, 0, 1, 2, 3, 8, 9, 10, 11);
    t4 = KESTO_TILE_SHUFFLE(q0, q4, 4, 5, 6, 7, 12, 13, 14, 15);
    t1 = KESTO_TILE_SHUFFLE(q1, q5, 0, 1, 2, 3, 8, 9, 10, 11);
    t5 = KESTO_TILE_SHUFFLE(q1, q5, 4, 5, 6, 7, 12, 13, 14, 15);
    t2 = KESTO_TILE_SHUFFLE(q2, q6, 0, 1, 2, 3, 8, 9, 10, 11);
    t6 = KESTO_TILE_SHUFFLE(q2, q6, 4, 5, 6, 7, 12, 13, 14, 15);
    t3 = KESTO_TILE_SHUFFLE(q3, q7, 0, 1, 2, 3, 8, 9, 10, 11);
    t7 = KESTO_TILE_SHUFFLE(q3, q7, 4, 5, 6, 7, 12, 13, 14, 15);
#undef KESTO_TILE_SHUFFLE
}

// The end of an eight-segment run: each segment's true last two outputs from the one before it,
// the ringing of each segment's true end added to the next, in floats (the sum is not fed back: the
// history stays in doubles, so its rounding stays that of a float output, a few parts in ten
// million of the sound), and the history for the next block (the last two inputs of the last
// segment, left and right).
KESTO_AVX512 void FinishEightSegments(UnitState& unit, float* frames, size_t S, const WideLanes& ay1,
                                      const WideLanes& ay2, const WideLanes& by1, const WideLanes& by2, double lx1,
                                      double rx1, double lx2, double rx2, const MixInto* into, size_t mixAt)
{
    // Each segment's true last two outputs (left, right), from the one before it.
    const double* fromLast = unit.response;
    const double* fromSecond = unit.response + 2 * kBiquadSegmentFrames;
    double last[8][2][2];
    for (unsigned k = 0; k < 4; ++k)
        for (unsigned ch = 0; ch < 2; ++ch)
        {
            last[k][0][ch] = ay1[2 * k + ch];
            last[k][1][ch] = ay2[2 * k + ch];
            last[4 + k][0][ch] = by1[2 * k + ch];
            last[4 + k][1][ch] = by2[2 * k + ch];
        }
    for (unsigned j = 1; j < 8; ++j)
        for (unsigned ch = 0; ch < 2; ++ch)
        {
            const double y1 = last[j - 1][0][ch], y2 = last[j - 1][1][ch];
            last[j][0][ch] += fromLast[2 * (S - 1)] * y1 + fromSecond[2 * (S - 1)] * y2;
            last[j][1][ch] += fromLast[2 * (S - 2)] * y1 + fromSecond[2 * (S - 2)] * y2;
        }
    // The ringing added to the later segments, eight frames at a time, in fused multiply-adds of floats.
    // Mixed into the parent's block instead, each finished frame goes there in the same pass (times the
    // volume, a product and a sum of their own as in the parent's add) and the segment is left as is;
    // the first segment, finished already, in a pass of its own.
    const float* narrowLast = FloatResponse(unit);
    const float* narrowSecond = narrowLast + 2 * kBiquadSegmentFrames;
    const WideFloats16 volume = WideFloats16{} + (into != nullptr ? into->volume : 0.0f);
    const bool add = into != nullptr && into->add;
    if (into != nullptr)
    {
        float* to = into->to + mixAt;
        size_t i = 0;
        for (; i + 15 < 2 * S; i += 16)
        {
            WideFloats16 y, t{};
            __builtin_memcpy(&y, frames + i, sizeof y);
            if (add)
                __builtin_memcpy(&t, to + i, sizeof t);
            t = WideFloats16(_mm512_add_ps(__m512(t), _mm512_mul_ps(__m512(y), __m512(volume))));
            __builtin_memcpy(to + i, &t, sizeof t);
        }
        MixFrames(*into, mixAt + i, frames + i, 2 * S - i);
    }
    for (unsigned j = 1; j < 8; ++j)
    {
        const double* before = &last[j - 1][0][0];
        const float l1 = float(before[0]), r1 = float(before[1]), l2 = float(before[2]), r2 = float(before[3]);
        const WideFloats16 y1{l1, r1, l1, r1, l1, r1, l1, r1, l1, r1, l1, r1, l1, r1, l1, r1};
        const WideFloats16 y2{l2, r2, l2, r2, l2, r2, l2, r2, l2, r2, l2, r2, l2, r2, l2, r2};
        float* out = frames + 2 * size_t(j) * S;
        float* to = into != nullptr ? into->to + mixAt + 2 * size_t(j) * S : nullptr;
        size_t m = 0;
        for (; m + 7 < S; m += 8)
        {
            WideFloats16 l, r, z;
            __builtin_memcpy(&l, narrowLast + 2 * m, sizeof l);
            __builtin_memcpy(&r, narrowSecond + 2 * m, sizeof r);
            __builtin_memcpy(&z, out + 2 * m, sizeof z);
            z = WideFloats16(_mm512_fmadd_ps(__m512(l), __m512(y1), _mm512_fmadd_ps(__m512(r), __m512(y2), __m512(z))));
            if (to == nullptr)
            {
                __builtin_memcpy(out + 2 * m, &z, sizeof z);
                continue;
            }
            WideFloats16 t{};
            if (add)
                __builtin_memcpy(&t, to + 2 * m, sizeof t);
            t = WideFloats16(_mm512_add_ps(__m512(t), _mm512_mul_ps(__m512(z), __m512(volume))));
            __builtin_memcpy(to + 2 * m, &t, sizeof t);
        }
        const size_t tail = m;
        for (; m < S; ++m)
        {
            out[2 * m] += narrowLast[2 * m] * l1 + narrowSecond[2 * m] * l2;
            out[2 * m + 1] += narrowLast[2 * m] * r1 + narrowSecond[2 * m] * r2;
        }
        if (into != nullptr)
            MixFrames(*into, mixAt + 2 * (size_t(j) * S + tail), out + 2 * tail, 2 * (S - tail));
    }
    KeepHistory(unit, lx1, rx1, lx2, rx2, last[7]);
}

// The biquad over eight segments of `segment` stereo frames each (at most kBiquadSegmentFrames),
// as BiquadSegments does four: with 32 registers of eight doubles, two chains of four segments
// each run side by side without the registers spilling, each step in fused multiply-adds, and the
// ringing added in floats (FinishEightSegments). The outputs stay within a few float roundings of
// the frame-by-frame run's. For processors with AVX-512, picked at run time.
KESTO_AVX512 void BiquadEightSegments(UnitState& unit, float* frames, unsigned segment, const MixInto* into,
                                      size_t mixAt)
{
    const size_t S = segment;
    const WideLanes b0 = WideLanes{} + unit.b[0], b1 = WideLanes{} + unit.b[1];
    const WideLanes a1 = WideLanes{} + unit.a[0], a2 = WideLanes{} + unit.a[1];
    const double* hl = unit.history[0];
    const double* hr = unit.history[1];
    // Segments 0 to 3 in the first lanes, 4 to 7 in the others; each but the first from rest,
    // with its inputs before it.
    WideLanes ax1, ax2, bx1, bx2;
    LoadWide(ax1, frames, S - 1, S);
    LoadWide(ax2, frames, S - 2, S);
    ax1 = __builtin_shufflevector(ax1, ax1, 0, 1, 0, 1, 2, 3, 4, 5);
    ax2 = __builtin_shufflevector(ax2, ax2, 0, 1, 0, 1, 2, 3, 4, 5);
    ax1[0] = hl[0];
    ax1[1] = hr[0];
    ax2[0] = hl[1];
    ax2[1] = hr[1];
    LoadWide(bx1, frames, 4 * S - 1, S);
    LoadWide(bx2, frames, 4 * S - 2, S);
    WideLanes ay1{hl[2], hr[2]}, ay2{hl[3], hr[3]}, by1{}, by2{};
    for (size_t m = 0; m < S; ++m)
    {
        WideLanes ax, bx;
        LoadWide(ax, frames, m, S);
        LoadWide(bx, frames, 4 * S + m, S);
        WideStep(ax, ax1, ax2, ay1, ay2, b0, b1, a1, a2);
        WideStep(bx, bx1, bx2, by1, by2, b0, b1, a1, a2);
        StoreWide(frames, m, S, ay1);
        StoreWide(frames, 4 * S + m, S, by1);
    }
    FinishEightSegments(unit, frames, S, ay1, ay2, by1, by2, bx1[6], bx1[7], bx2[6], bx2[7], into, mixAt);
}

// The low-pass over eight segments of `segment` stereo frames each, a multiple of eight, as
// BiquadEightSegments runs a biquad, with less work a step: the low-pass weighs its inputs 1, 2, 1
// (times b0), so its feed b0 * ((x[n] + x[n-1]) + (x[n-1] + x[n-2])) takes two sums, one of them
// the step before's, and one multiply, done in floats over all sixteen lanes of a step at once;
// only the feedback runs in doubles. The feed's rounding is a few float roundings of the input
// and the low-pass's feedback gives it back at most at the gain it gives the input (its gain at
// rest is 1), so the outputs stay within a few float roundings of the input of the double run's. (A
// high-pass's feed takes the differences of nearly equal inputs, which its feedback then raises
// by as much as its gain to a slow sound, 53 at 1 kHz and half a million at 10 Hz: its feed stays
// in doubles.) The eight segments' frames are read and written eight steps at a time as whole
// rows of eight frames and turned about in registers.
KESTO_AVX512 void LowPassEightSegments(UnitState& unit, float* frames, unsigned segment, const MixInto* into,
                                       size_t mixAt)
{
    const size_t S = segment;
    const WideFloats16 g = WideFloats16{} + float(unit.b[0]);
    const WideLanes a1 = WideLanes{} + unit.a[0], a2 = WideLanes{} + unit.a[1];
    const double* hl = unit.history[0];
    const double* hr = unit.history[1];
    // Each segment's two inputs before it: the history's for the first, the frames before the
    // others (which start from rest).
    float before1[16], before2[16];
    before1[0] = float(hl[0]);
    before1[1] = float(hr[0]);
    before2[0] = float(hl[1]);
    before2[1] = float(hr[1]);
    for (size_t k = 1; k < 8; ++k)
        for (size_t ch = 0; ch < 2; ++ch)
        {
            before1[2 * k + ch] = frames[2 * (k * S - 1) + ch];
            before2[2 * k + ch] = frames[2 * (k * S - 2) + ch];
        }
    WideFloats16 x1, x2;
    __builtin_memcpy(&x1, before1, sizeof x1);
    __builtin_memcpy(&x2, before2, sizeof x2);
    WideFloats16 s1 = x1 + x2;
    WideLanes ay1{hl[2], hr[2]}, ay2{hl[3], hr[3]}, by1{}, by2{};
#define KESTO_LOW_PASS_STEP(frame) \
    do \
    { \
        const WideFloats16 x = (WideFloats16)(frame); /* the same bits, as floats */ \
        const WideFloats16 s = x + x1; \
        const WideFloats16 feed = g * (s + s1); \
        x2 = x1; \
        x1 = x; \
        s1 = s; \
        const __m512d fa = \
            _mm512_maskz_cvtps_pd(0xFF, __m256(__builtin_shufflevector(feed, feed, 0, 1, 2, 3, 4, 5, 6, 7))); \
        const __m512d fb = \
            _mm512_maskz_cvtps_pd(0xFF, __m256(__builtin_shufflevector(feed, feed, 8, 9, 10, 11, 12, 13, 14, 15))); \
        const WideLanes ya = \
            WideLanes(_mm512_fnmadd_pd(__m512d(a1), __m512d(ay1), _mm512_fnmadd_pd(__m512d(a2), __m512d(ay2), fa))); \
        const WideLanes yb = \
            WideLanes(_mm512_fnmadd_pd(__m512d(a1), __m512d(by1), _mm512_fnmadd_pd(__m512d(a2), __m512d(by2), fb))); \
        ay2 = ay1; \
        ay1 = ya; \
        by2 = by1; \
        by1 = yb; \
        const WideFloats low = __builtin_convertvector(ya, WideFloats); \
        const WideFloats high = __builtin_convertvector(yb, WideFloats); \
        (frame) = (FrameTile)__builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); \
    } while (false)
    const size_t row = 2 * S;
    for (size_t m = 0; m < S; m += 8)
    {
        float* const at = frames + 2 * m;
        FrameTile t0, t1, t2, t3, t4, t5, t6, t7;
        __builtin_memcpy(&t0, at, sizeof t0);
        __builtin_memcpy(&t1, at + row, sizeof t1);
        __builtin_memcpy(&t2, at + 2 * row, sizeof t2);
        __builtin_memcpy(&t3, at + 3 * row, sizeof t3);
        __builtin_memcpy(&t4, at + 4 * row, sizeof t4);
        __builtin_memcpy(&t5, at + 5 * row, sizeof t5);
        __builtin_memcpy(&t6, at + 6 * row, sizeof t6);
        __builtin_memcpy(&t7, at + 7 * row, sizeof t7);
        TurnTile(t0, t1, t2, t3, t4, t5, t6, t7);
        KESTO_LOW_PASS_STEP(t0);
        KESTO_LOW_PASS_STEP(t1);
        KESTO_LOW_PASS_STEP(t2);
        KESTO_LOW_PASS_STEP(t3);
        KESTO_LOW_PASS_STEP(t4);
        KESTO_LOW_PASS_STEP(t5);
        KESTO_LOW_PASS_STEP(t6);
        KESTO_LOW_PASS_STEP(t7);
        TurnTile(t0, t1, t2, t3, t4, t5, t6, t7);
        __builtin_memcpy(at, &t0, sizeof t0);
        __builtin_memcpy(at + row, &t1, sizeof t1);
        __builtin_memcpy(at + 2 * row, &t2, sizeof t2);
        __builtin_memcpy(at + 3 * row, &t3, sizeof t3);
        __builtin_memcpy(at + 4 * row, &t4, sizeof t4);
        __builtin_memcpy(at + 5 * row, &t5, sizeof t5);
        __builtin_memcpy(at + 6 * row, &t6, sizeof t6);
        __builtin_memcpy(at + 7 * row, &t7, sizeof t7);
    }
#undef KESTO_LOW_PASS_STEP
    FinishEightSegments(unit, frames, S, ay1, ay2, by1, by2, x1[14], x1[15], x2[14], x2[15], into, mixAt);
}

bool HasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}
#else
void BiquadEightSegments(UnitState&, float*, unsigned, const MixInto*, size_t) {}
void LowPassEightSegments(UnitState&, float*, unsigned, const MixInto*, size_t) {}
constexpr bool HasAvx512()
{
    return false;
}
#endif

// The biquad over a block: in runs of eight or four segments while the block has room for them,
// the rest frame by frame. With `into`, the output goes into the parent's block instead: the
// eight-segment runs mix each frame there as they finish it, the others after their run.
void BiquadBlock(UnitState& unit, float* frames, unsigned count, const MixInto* into)
{
    constexpr unsigned kLeastSegment = 16;
    // Taps of 1, 2, 1 times b0 (b1 is 2 b0 to the bit: both are the same quotient, halved for b0).
    const bool lowPass = unit.b[1] == 2.0 * unit.b[0] && unit.b[2] == unit.b[0];
    size_t at = 0; // floats from the block's start
    if (unit.response != nullptr && HasAvx512())
        while (count >= 8 * kLeastSegment)
        {
            const unsigned segment = std::min(kBiquadSegmentFrames, count / 8);
            if (lowPass && segment % 8 == 0)
                LowPassEightSegments(unit, frames + at, segment, into, at);
            else
                BiquadEightSegments(unit, frames + at, segment, into, at);
            at += 2 * size_t(segment) * 8;
            count -= segment * 8;
        }
    const size_t rest = at;
    while (unit.response != nullptr && count >= 4 * kLeastSegment)
    {
        const unsigned segment = std::min(kBiquadSegmentFrames, count / 4);
        BiquadSegments(unit, frames + at, segment);
        at += 2 * size_t(segment) * 4;
        count -= segment * 4;
    }
    BiquadFrames(unit, frames + at, count);
    if (into != nullptr)
        MixFrames(*into, rest, frames + rest, at + 2 * size_t(count) - rest);
}

// Makes the unit's derived state (coefficients, delay lines) follow its parameters.
bool Prepare(UnitState& unit)
{
    switch (unit.type)
    {
        case FMOD_DSP_TYPE_LOWPASS: return Biquad(unit, true);
        case FMOD_DSP_TYPE_HIGHPASS: return Biquad(unit, false);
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
    KitFree(unit.response, FMOD_MEMORY_NORMAL);
    unit.response = nullptr;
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
        case FMOD_DSP_TYPE_HIGHPASS: BiquadBlock(unit, frames, count, nullptr); break;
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

bool ProcessUnitInto(UnitState& unit, float* frames, unsigned count, const MixInto& into)
{
    if (unit.type != FMOD_DSP_TYPE_LOWPASS && unit.type != FMOD_DSP_TYPE_HIGHPASS)
        return false;
    BiquadBlock(unit, frames, count, &into);
    return true;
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
