#include "core/containers/BaseSacVector.h"
#include "render/FrustumDesc.h"
#include "world/N3dTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

// The world update's tree filled with a level's worth of small boxes: the per-view query
// and the per-frame box updates are what each frame pays.

namespace
{
    using namespace TYG;

    struct Level
    {
        explicit Level(size_t count) : tree(N3dTree::newWorldUpdateTree()), handles(count), boxes(count)
        {
            std::mt19937 random(7);
            std::uniform_real_distribution<float> x(-3500, 2500), y(-2000, 1650), z(-50, 50), size(1, 40);
            for (size_t i = 0; i < count; ++i)
            {
                handles[i].initialize(reinterpret_cast<WorldUpdateElement*>(&handles[i]));
                const Vec3d min(x(random), y(random), z(random));
                boxes[i] = AABB3d(min, min + Vec3d(size(random), size(random), 1.0f));
                tree->insertItem(&handles[i], boxes[i]);
            }
        }
        std::unique_ptr<N3dTree> tree;
        std::vector<N3dTreeElement> handles;
        std::vector<AABB3d> boxes;
    };

    FrustumDesc screenFrustum(float cx, float cy)
    {
        FrustumDesc f;
        f.setPlane(0, Vec3d(-1, 0, 0), -(cx - 60));
        f.setPlane(1, Vec3d(1, 0, 0), cx + 60);
        f.setPlane(2, Vec3d(0, -1, 0), -(cy - 35));
        f.setPlane(3, Vec3d(0, 1, 0), cy + 35);
        f.setPlane(4, Vec3d(0, 0, 1), 100);
        return f;
    }

    void BM_N3dTree_CollectInFrustum(benchmark::State& state)
    {
        Level level(size_t(state.range(0)));
        vector<WorldUpdateElement*> out;
        float cx = -3000;
        for (auto _ : state)
        {
            out.clear();
            level.tree->collectInFrustum(screenFrustum(cx, 0), out);
            benchmark::DoNotOptimize(out.data());
            cx = cx > 2000 ? -3000 : cx + 37;
        }
    }
    BENCHMARK(BM_N3dTree_CollectInFrustum)->Arg(1000)->Arg(20000);

    void BM_N3dTree_UpdateSmallMoves(benchmark::State& state)
    {
        Level level(size_t(state.range(0)));
        float step = 0.5f;
        for (auto _ : state)
        {
            for (size_t i = 0; i < level.handles.size(); ++i)
            {
                level.boxes[i].Translate(Vec3d(step, 0, 0));
                level.tree->updateItem(&level.handles[i], level.boxes[i]);
            }
            step = -step;
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    BENCHMARK(BM_N3dTree_UpdateSmallMoves)->Arg(20000);
}
