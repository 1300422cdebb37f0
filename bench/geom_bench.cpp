// Costs of the geometry value types on the coach's hot paths: angle
// normalisation, which every angle construction and operation runs, and
// the vector operations the world model uses on every player each cycle.
#include <tulk/geom/angle_deg.h>
#include <tulk/geom/vector_2d.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Angles spread over several turns both ways, so every branch of the
// normalisation is taken.
std::vector<double> sampleAngles()
{
    std::vector<double> angles;
    for (int i = 0; i < 256; ++i) {
        angles.push_back(-1100.0 + i * 8.7);
    }
    return angles;
}

std::vector<tulk::Vector2D> samplePoints()
{
    std::vector<tulk::Vector2D> points;
    for (int i = 0; i < 256; ++i) {
        points.emplace_back(-52.5 + i * 0.41, -34.0 + (i * 37 % 256) * 0.266);
    }
    return points;
}

void BM_AngleNormalise(benchmark::State & state)
{
    const std::vector<double> angles = sampleAngles();
    for (auto _ : state) {
        for (double a : angles) {
            benchmark::DoNotOptimize(tulk::AngleDeg(a));
        }
    }
    state.SetItemsProcessed(state.iterations() * angles.size());
}
BENCHMARK(BM_AngleNormalise);

void BM_AngleAdd(benchmark::State & state)
{
    const std::vector<double> angles = sampleAngles();
    tulk::AngleDeg sum;
    for (auto _ : state) {
        for (double a : angles) {
            sum += a;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * angles.size());
}
BENCHMARK(BM_AngleAdd);

void BM_VectorDistAndDir(benchmark::State & state)
{
    const std::vector<tulk::Vector2D> points = samplePoints();
    const tulk::Vector2D ball(10.0, -5.0);
    for (auto _ : state) {
        for (const tulk::Vector2D & p : points) {
            benchmark::DoNotOptimize(p.dist(ball));
            benchmark::DoNotOptimize((ball - p).th());
        }
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(BM_VectorDistAndDir);

void BM_VectorRotateAndSetLength(benchmark::State & state)
{
    const std::vector<tulk::Vector2D> points = samplePoints();
    for (auto _ : state) {
        for (const tulk::Vector2D & p : points) {
            tulk::Vector2D v = p.rotatedVector(30.0);
            v.setLength(1.2);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(BM_VectorRotateAndSetLength);

}  // namespace
