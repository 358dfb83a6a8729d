// The notice pop-up's blur (applyBlurEffectWithValue:) on a 2048 x 1536 image at radius 5 and at
// radius 40, and on 512 x 384 at radius 20, on a scale-1 screen. The box passes cost the same per
// pixel whatever the radius, so BM_BlurRadius40 prints its time against radius 5 measured in the
// same run ("ratio", goal 1.5), and BM_BlurPerPixelSmall the per-pixel time of 512 x 384 against
// 2048 x 1536 ("ratio", goal 1.5). In the smoke run the images are small.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
constexpr double kGoal = 1.5;

std::shared_ptr<UIImage> Picture(int width, int height)
{
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
            p[3] = 255;
        }
    return UIImage::imageWithRGBA(width, height, std::move(px));
}

void ScaleOneScreen()
{
    uikit::DeviceProfile profile;
    profile.screen = {2048, 1536, 1, 1};
    uikit::ResetShell(profile);
}

// Seconds for `rounds` blurs.
double Time(const UIImage& image, double radius, int rounds)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(UIImageEffects::applyBlurEffectWithValue(image, radius));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Side(int full)
{
    return IsBenchmarkSmokeRun() ? full / 16 : full;
}

void BM_BlurRadius40(benchmark::State& state)
{
    ScaleOneScreen();
    const std::shared_ptr<UIImage> image = Picture(Side(2048), Side(1536));
    double wide = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(UIImageEffects::applyBlurEffectWithValue(*image, 40));
        wide += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double narrow = Time(*image, 5, static_cast<int>(state.iterations()));
    ReportGoal(state, "ratio", narrow > 0 ? wide / narrow : 0, Goal::AtMost, kGoal);
}
BENCHMARK(BM_BlurRadius40)->Unit(benchmark::kMillisecond);

void BM_BlurPerPixelSmall(benchmark::State& state)
{
    ScaleOneScreen();
    const std::shared_ptr<UIImage> small = Picture(Side(512), Side(384));
    const std::shared_ptr<UIImage> large = Picture(Side(2048), Side(1536));
    double smallSeconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(UIImageEffects::applyBlurEffectWithValue(*small, 20));
        smallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The large image for a sixteenth of the rounds: the same number of pixels.
    const int rounds = std::max<int>(1, static_cast<int>(state.iterations() / 16));
    const double largeSeconds = Time(*large, 20, rounds);
    const double smallPerPixel = smallSeconds / (static_cast<double>(state.iterations()) * 512 * 384);
    const double largePerPixel = largeSeconds / (static_cast<double>(rounds) * 2048 * 1536);
    ReportGoal(state, "ratio", largePerPixel > 0 ? smallPerPixel / largePerPixel : 0, Goal::AtMost, kGoal);
}
BENCHMARK(BM_BlurPerPixelSmall)->Unit(benchmark::kMillisecond);
} // namespace
