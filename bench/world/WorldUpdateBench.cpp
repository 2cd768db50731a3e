#include "BenchPairs.h"
#include "application/Singletons.h"
#include "core/memory/MemoryId.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "render/Camera.h"
#include "render/FrustumDesc.h"
#include "RecordingGFXAdapter.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/ActorComponent.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

// One world-update frame over a level of active actors, its update (gathering, ordering, the
// range-state walk and the components' updates) and its draw pass timed apart. The update is set
// against two floors: the same component updates in a plain contiguous loop, and the fair one,
// the same components each allocated on its own and called through their virtual Update, with
// one box test per actor, as any engine that keeps actors on the heap pays.

namespace
{
    using namespace TYG;

    constexpr int kActorCount = 10000;
    constexpr int kComponentsPerActor = 3;
    constexpr float kDt = 1.0f / 30.0f;

    /// A component with a little arithmetic of its own in Update.
    class BenchComponent : public ActorComponent
    {
    public:
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override
        {
            m_phase += dt * m_speed;
            if (m_phase > 1.0f)
                m_phase -= 1.0f;
            m_value = m_value * 0.9f + m_phase * m_phase;
        }

        float m_speed = 1.0f;
        float m_phase = 0.0f;
        float m_value = 0.0f;
    };

    FrustumDesc boxFrustum(float x0, float x1, float y0, float y1)
    {
        FrustumDesc frustum;
        frustum.setPlane(0, Vec3d(-1.0f, 0.0f, 0.0f), -x0);
        frustum.setPlane(1, Vec3d(1.0f, 0.0f, 0.0f), x1);
        frustum.setPlane(2, Vec3d(0.0f, -1.0f, 0.0f), -y0);
        frustum.setPlane(3, Vec3d(0.0f, 1.0f, 0.0f), y1);
        frustum.setPlane(4, Vec3d(0.0f, 0.0f, -1.0f), 1000.0f);
        return frustum;
    }

    /// The engine pieces a frame needs, and a level of actors all in one camera's sight.
    struct Level
    {
        Level()
        {
            ThreadInfo::registerThreadEngineIndex(0);
            String8::createPool();
            view.createCamera();
            Camera& camera = *view.getCamera();
            camera.setUpdateFrustumEnlargeRange(10.0f);
            camera.setLoadingFrustumEnlargeRange(20.0f);
            camera.setFrustumsFromView(boxFrustum(-1000.0f, 1000.0f, -600.0f, 600.0f));
            view.setActive(true);
            View::addToViews(&view);

            std::mt19937 random(11);
            std::uniform_real_distribution<float> x(-990.0f, 990.0f), y(-590.0f, 590.0f), speed(0.5f, 2.0f);
            actors.reserve(kActorCount);
            for (int i = 0; i < kActorCount; ++i)
            {
                Actor* actor = new (MemoryId::ID_NEW) Actor;
                for (int c = 0; c < kComponentsPerActor; ++c)
                {
                    auto* component = new (MemoryId::ID_COMPONENTS) BenchComponent;
                    component->m_speed = speed(random);
                    actor->addComponent(component);
                }
                actor->onLoaded(1);
                const Vec3d min(x(random), y(random), 0.0f);
                actor->setAABB3d(AABB3d(min, min + Vec3d(4.0f, 4.0f, 0.0f)));
                worldUpdate.createElement(actor);
                actor->getWorldUpdateElement()->setAllowUpdate(true);
                worldUpdate.registerElement(actor, false);
                actors.push_back(actor);
            }
            frame(); // everything enters the update once
        }

        ~Level()
        {
            for (Actor* actor : actors)
            {
                worldUpdate.unregisterElementNow(actor);
                worldUpdate.destroyElement(actor);
                delete actor;
            }
            View::removeFromViews(&view);
        }

        void frame()
        {
            singletons.incrementFrameCounter();
            worldUpdate.update(kDt);
            worldUpdate.draw();
            worldUpdate.flushPendingUnregistrations();
        }

        IdServer idServer;
        Singletons singletons;
        TYG::Test::RecordingGFXAdapter gfx;
        WorldUpdate worldUpdate;
        View view;
        std::vector<Actor*> actors;
    };

    void setPerActor(benchmark::State& state)
    {
        // Shown as the time one actor costs.
        state.counters["per_actor"] =
            benchmark::Counter(kActorCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void BM_WorldUpdate_PlainComponentLoop(benchmark::State& state)
    {
        std::vector<BenchComponent> components(kActorCount * kComponentsPerActor);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> speed(0.5f, 2.0f);
        for (BenchComponent& component : components)
            component.m_speed = speed(random);
        for (auto _ : state)
        {
            for (BenchComponent& component : components)
                component.Update(kDt);
            benchmark::ClobberMemory();
        }
        setPerActor(state);
    }
    BENCHMARK(BM_WorldUpdate_PlainComponentLoop)->Unit(benchmark::kMicrosecond);

    /// An actor as a plain heap-based engine keeps it: its box and its components, each on its own.
    struct HeapActor
    {
        AABB3d box;
        std::vector<ActorComponent*> components;
        bool seen = false;
    };

    void BM_WorldUpdate_HeapVirtualBaseline(benchmark::State& state)
    {
        // Allocated in the level's order (actor, then its components) so the heap interleaves alike.
        const FrustumDesc frustum = boxFrustum(-1000.0f, 1000.0f, -600.0f, 600.0f);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(-990.0f, 990.0f), y(-590.0f, 590.0f), speed(0.5f, 2.0f);
        std::vector<HeapActor*> actors;
        actors.reserve(kActorCount);
        for (int i = 0; i < kActorCount; ++i)
        {
            auto* actor = new HeapActor;
            for (int c = 0; c < kComponentsPerActor; ++c)
            {
                auto* component = new BenchComponent;
                component->m_speed = speed(random);
                actor->components.push_back(component);
            }
            const Vec3d min(x(random), y(random), 0.0f);
            actor->box = AABB3d(min, min + Vec3d(4.0f, 4.0f, 0.0f));
            actors.push_back(actor);
        }
        for (auto _ : state)
        {
            for (HeapActor* actor : actors)
            {
                actor->seen = frustum.isInFrustum(actor->box);
                for (ActorComponent* component : actor->components)
                    component->Update(kDt);
            }
            benchmark::ClobberMemory();
        }
        setPerActor(state);
        for (HeapActor* actor : actors)
        {
            for (ActorComponent* component : actor->components)
                delete component;
            delete actor;
        }
    }
    BENCHMARK(BM_WorldUpdate_HeapVirtualBaseline)->Unit(benchmark::kMicrosecond);

    // The frame's update half: gathering, ordering, the walk and the components' updates.
    void BM_WorldUpdate_Update(benchmark::State& state)
    {
        auto level = std::make_unique<Level>();
        for (auto _ : state)
        {
            level->singletons.incrementFrameCounter();
            level->worldUpdate.update(kDt);
            state.PauseTiming();
            level->worldUpdate.draw();
            level->worldUpdate.flushPendingUnregistrations();
            state.ResumeTiming();
        }
        setPerActor(state);
    }
    BENCHMARK(BM_WorldUpdate_Update)->Unit(benchmark::kMicrosecond);
    TYG_BENCH_PAIR("BM_WorldUpdate_Update", "BM_WorldUpdate_HeapVirtualBaseline");

    // The frame's draw half, over what the update collected.
    void BM_WorldUpdate_Draw(benchmark::State& state)
    {
        auto level = std::make_unique<Level>();
        for (auto _ : state)
        {
            state.PauseTiming();
            level->singletons.incrementFrameCounter();
            level->worldUpdate.update(kDt);
            state.ResumeTiming();
            level->worldUpdate.draw();
            level->worldUpdate.flushPendingUnregistrations();
        }
        setPerActor(state);
    }
    BENCHMARK(BM_WorldUpdate_Draw)->Unit(benchmark::kMicrosecond);
}
