#include "BenchPairs.h"
#include "PrimitiveDrawAdapter.h"
#include "application/Singletons.h"
#include "core/math/Color.h"
#include "core/memory/MemoryId.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "files/path/Path.h"
#include "render/Quad3DPrim.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

// A frame of 1,000 textured quads: each actor's texture component rebuilding its quad from the
// actor (placement, tint, rotation, UV scroll, box) and filing it into the main Z-list, against
// a plain loop filling the same quad records from a flat array of transforms and filing them.

namespace
{
    using namespace TYG;

    constexpr int kActorCount = 1000;
    constexpr float kDt = 1.0f / 30.0f;

    class TemplateActor : public Actor
    {
    public:
        Actor_Template* requestTemplate(const Path&) override { return m_template; }
        Actor_Template* m_template = nullptr;
    };

    struct Placement
    {
        Vec3d pos;
        float angle;
    };

    std::vector<Placement> placements()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-600.0f, 600.0f), y(-300.0f, 300.0f), angle(-3.0f, 3.0f);
        std::vector<Placement> out(kActorCount);
        for (Placement& p : out)
            p = {Vec3d(x(random), y(random), 1.0f), angle(random)};
        return out;
    }

    /// The engine pieces a frame needs: one view, a Z-list and a loaded texture.
    struct Frame
    {
        Frame() : texture(Path("bench/quad.tga"))
        {
            ThreadInfo::registerThreadEngineIndex(0);
            String8::createPool();
            texture.setPhysicallyLoaded(true);
            view.setZlistID(adapter.getZListManager().acquireZlistID());
            views.push_back(&view);
        }

        IdServer idServer;
        Singletons singletons;
        TYG::test::PrimitiveDrawAdapter adapter;
        Texture texture;
        View view;
        vector<View*> views;
    };

    void setPerActor(benchmark::State& state)
    {
        state.counters["per_actor"] =
            benchmark::Counter(kActorCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void BM_TextureQuads_PlainLoopBaseline(benchmark::State& state)
    {
        Frame frame;
        GFX_MATERIAL material;
        material.setTexture(0, &frame.texture);
        material.getUVAnim(0).scrollSpeed = Vec2d(0.1f, 0.0f);
        material.getUVAnim(1).scrollSpeed = Vec2d(0.1f, 0.0f);
        const std::vector<Placement> places = placements();
        std::vector<Quad3DPrim> quads(kActorCount);
        for (Quad3DPrim& quad : quads)
            quad.setMaterial(&material);
        const Color tint(1.0f, 1.0f, 0.5f, 0.25f);
        const Vec2d size(32.0f, 16.0f);
        GFX_ZlistManager& zlists = frame.adapter.getZListManager();
        for (auto _ : state)
        {
            zlists.resetAllZlists();
            for (int i = 0; i < kActorCount; ++i)
            {
                Quad3DPrim& quad = quads[i];
                const Placement& p = places[i];
                quad.m_pos = p.pos;
                quad.m_size = size;
                quad.m_color = tint.getAsU32();
                quad.m_rotation = Vec3d(0.0f, 0.0f, p.angle);
                Vec2d uv0 = quad.getUV0() + material.getUVAnim(0).scrollSpeed * kDt;
                Vec2d uv1 = quad.getUV1() + material.getUVAnim(1).scrollSpeed * kDt;
                const float cx = (uv0.x() + uv1.x()) * 0.5f;
                if (std::fabs(cx) > 8.0f)
                {
                    const float shift = cx > 0.0f ? 8.0f : -8.0f;
                    uv0 = Vec2d(uv0.x() - shift, uv0.y());
                    uv1 = Vec2d(uv1.x() - shift, uv1.y());
                }
                quad.m_uvData.setUV0(uv0);
                quad.m_uvData.setUV1(uv1);
                AABB box(size * -0.5f, size * 0.5f);
                box.Rotate(p.angle);
                box.Translate(Vec2d(p.pos.x(), p.pos.y()));
                quad.m_aabb = box;
                zlists.AddPrimitiveInZList<ZLIST_REGULAR>(frame.views, &quad, p.pos.z(), ObjectRef());
            }
            benchmark::ClobberMemory();
        }
        setPerActor(state);
    }
    BENCHMARK(BM_TextureQuads_PlainLoopBaseline)->Unit(benchmark::kMicrosecond);

    void BM_TextureQuads_ComponentUpdateAndBatch(benchmark::State& state)
    {
        Frame frame;
        Actor_Template actorTemplate;
        auto* quadTemplate = new TextureGraphicComponent_Template;
        quadTemplate->setSize(Vec2d(32.0f, 16.0f));
        quadTemplate->setDefaultColor(Color(1.0f, 1.0f, 0.5f, 0.25f));
        quadTemplate->getMaterial().setTexture(0, &frame.texture);
        quadTemplate->getMaterial().getUVAnim(0).scrollSpeed = Vec2d(0.1f, 0.0f);
        quadTemplate->getMaterial().getUVAnim(1).scrollSpeed = Vec2d(0.1f, 0.0f);
        actorTemplate.getComponents().push_back(quadTemplate);

        std::vector<std::unique_ptr<TemplateActor>> actors;
        std::vector<TextureGraphicComponent*> components;
        for (const Placement& p : placements())
        {
            auto actor = std::make_unique<TemplateActor>();
            actor->m_template = &actorTemplate;
            actor->setTemplatePath(Path("bench/quad.act"));
            actor->setLocalInitialPos(p.pos);
            actor->onLoaded(1);
            actor->setAngle(p.angle);
            components.push_back(actor->GetComponent<TextureGraphicComponent>());
            actors.push_back(std::move(actor));
        }
        if (components.empty() || components[0] == nullptr)
        {
            state.SkipWithError("the actors did not load their quads");
            return;
        }
        GFX_ZlistManager& zlists = frame.adapter.getZListManager();
        for (auto _ : state)
        {
            zlists.resetAllZlists();
            for (TextureGraphicComponent* component : components)
            {
                component->Update(kDt);
                component->batchPrimitives(frame.views);
            }
            benchmark::ClobberMemory();
        }
        setPerActor(state);
        actors.clear();
    }
    BENCHMARK(BM_TextureQuads_ComponentUpdateAndBatch)->Unit(benchmark::kMicrosecond);
    TYG_BENCH_PAIR("BM_TextureQuads_ComponentUpdateAndBatch", "BM_TextureQuads_PlainLoopBaseline");
}
