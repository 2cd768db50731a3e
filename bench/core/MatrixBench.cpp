#include "core/math/Matrix44.h"
#include "core/math/Transform2d.h"

#include <benchmark/benchmark.h>

#include <vector>

// Each engine operation runs beside a plain scalar loop over the same data, so
// one run shows what the vector layout buys.
namespace
{
    constexpr int kCount = 1024;

    std::vector<simd_tyg::Matrix44> makeMatrices()
    {
        std::vector<simd_tyg::Matrix44> v(kCount);
        for (int i = 0; i < kCount; ++i)
        {
            simd_tyg::Matrix44::setRotationZ(v[i], 0.01f * i);
            v[i].setRow(3, simd_tyg::Vector4(float(i), 1.0f, 2.0f, 1.0f));
        }
        return v;
    }

    void BM_Matrix44Mul(benchmark::State& state)
    {
        const std::vector<simd_tyg::Matrix44> a = makeMatrices();
        simd_tyg::Matrix44 b;
        simd_tyg::Matrix44::setRotationX(b, 0.3f);
        std::vector<simd_tyg::Matrix44> out(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                simd_tyg::Matrix44::mul(out[i], a[i], b);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_Matrix44Mul);

    void BM_Matrix44MulScalarLoop(benchmark::State& state)
    {
        const std::vector<simd_tyg::Matrix44> a = makeMatrices();
        simd_tyg::Matrix44 b;
        simd_tyg::Matrix44::setRotationX(b, 0.3f);
        std::vector<simd_tyg::Matrix44> out(kCount);
        const float* bf = b.data();
        for (auto _ : state)
        {
            for (int n = 0; n < kCount; ++n)
            {
                const float* af = a[n].data();
                float* of = out[n].data();
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        of[i * 4 + j] = af[i * 4] * bf[j] + af[i * 4 + 1] * bf[4 + j] + af[i * 4 + 2] * bf[8 + j] + af[i * 4 + 3] * bf[12 + j];
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_Matrix44MulScalarLoop);

    std::vector<TYG::Vec2d> makePoints()
    {
        std::vector<TYG::Vec2d> v(kCount);
        for (int i = 0; i < kCount; ++i)
            v[i].set(float(i % 37) - 18.0f, float(i % 11) * 0.5f);
        return v;
    }

    void BM_Transform2dTransformPos(benchmark::State& state)
    {
        const TYG::Transform2d t(TYG::Vec2d(3.0f, -4.0f), 0.7f, TYG::Vec2d(2.0f, 0.5f), true);
        const std::vector<TYG::Vec2d> in = makePoints();
        std::vector<TYG::Vec2d> out(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                out[i] = t.transformPos(in[i]);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_Transform2dTransformPos);

    void BM_Transform2dScalarLoop(benchmark::State& state)
    {
        const TYG::Transform2d t(TYG::Vec2d(3.0f, -4.0f), 0.7f, TYG::Vec2d(2.0f, 0.5f), true);
        const float ax = t.getRot().getAxisX().x(), ay = t.getRot().getAxisX().y();
        const float bx = t.getRot().getAxisY().x(), by = t.getRot().getAxisY().y();
        const float px = t.getPos().x(), py = t.getPos().y();
        const std::vector<TYG::Vec2d> in = makePoints();
        std::vector<float> out(kCount * 2);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
            {
                const float x = in[i].x(), y = in[i].y();
                out[2 * i] = ax * x + bx * y + px;
                out[2 * i + 1] = ay * x + by * y + py;
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_Transform2dScalarLoop);

    void BM_Transform2dInverseTransformPos(benchmark::State& state)
    {
        const TYG::Transform2d t(TYG::Vec2d(3.0f, -4.0f), 0.7f, TYG::Vec2d(2.0f, 0.5f), true);
        const std::vector<TYG::Vec2d> in = makePoints();
        std::vector<TYG::Vec2d> out(kCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount; ++i)
                out[i] = t.inverseTransformPos(in[i]);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_Transform2dInverseTransformPos);
}
