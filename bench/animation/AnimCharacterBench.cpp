#include "BenchPairs.h"
#include "AnimCharacterFixture.h"
#include "animation/AnimFrameInfo.h"
#include "animation/AnimInfo.h"
#include "animation/AnimTrack.h"
#include "core/math/Scalar.h"
#include "core/random/Seeder.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

// One frame of 100 characters' 2D poses: each character plays two tracks, the second at half
// weight, over a 30-bone tree. The engine side is the animation info's computeFrame over a real
// sub-animation set, the way the visual update job calls it; the baseline is the same key
// interpolation, layer blend and local-to-global walk written as one plain loop over flat arrays.
// Both share one skeleton and its tracks; each character keeps its own pose and start frame.

namespace
{
    using namespace TYG;
    using TYG::Test::AnimCharacter;

    constexpr uint32_t kCharacters = 100;
    constexpr uint32_t kBones = 30;
    constexpr uint32_t kLayers = 2;
    constexpr float kLoopFrames = 30.0f;
    constexpr float kLayerWeight[kLayers] = {1.0f, 0.5f};
    constexpr uint16_t kKeyStep[kLayers] = {3, 5}; // each bone keyed every few frames, 0 to 30

    /// A body: a spine with a head, two arms with hands, two legs with feet and a tail.
    const std::vector<int32_t>& boneParents()
    {
        static const std::vector<int32_t> s_parents = {
            -1, 0, 1, 2, 3,        // root and spine
            4, 5,                  // neck, head
            4, 7, 8, 9,            // left arm
            4, 11, 12, 13,         // right arm
            0, 15, 16, 17,         // left leg
            0, 19, 20, 21,         // right leg
            0, 23, 24, 25,         // tail
            10, 14, 18,            // a finger on each hand, a toe
        };
        return s_parents;
    }

    /// A key decoded to floats, as a hand-written player would keep it.
    struct FlatKey
    {
        float px, py, angle, sx, sy;
    };

    /// One track as flat arrays: bone b's keys are [start[b], start[b] + count[b]).
    struct FlatTrack
    {
        std::vector<float> frames;
        std::vector<FlatKey> keys;
        std::vector<uint32_t> start;
        std::vector<uint32_t> count;
    };

    float wrapPi(float a)
    {
        while (a < -kPi)
            a += 2.0f * kPi;
        while (a > kPi)
            a -= 2.0f * kPi;
        return a;
    }

    /// The characters, their frame infos and the same data again as flat arrays.
    struct Crowd
    {
        Crowd()
        {
            static const bool s_process = [] {
                ThreadInfo::registerThreadEngineIndex(0);
                String8::createPool();
                return true;
            }();
            (void)s_process;

            character = std::make_unique<AnimCharacter>(kBones, boneParents());
            std::mt19937 random(20261217u);
            std::uniform_int_distribution<int> angle(-4000, 4000); // about +-0.77 rad
            std::uniform_int_distribution<int> pos(-8000, 8000);   // +-0.24 with a range of 1
            std::uniform_int_distribution<int> scale(3400, 4800);  // 0.83 to 1.17
            for (uint32_t layer = 0; layer < kLayers; ++layer)
            {
                std::vector<std::vector<AnimTrackBonePAS>> keys(kBones);
                for (uint32_t b = 0; b < kBones; ++b)
                {
                    for (uint32_t f = 0; f <= uint32_t(kLoopFrames); f += kKeyStep[layer])
                    {
                        AnimTrackBonePAS key;
                        key.frame = uint16_t(f);
                        key.angle = int16_t(angle(random));
                        key.posX = int16_t(pos(random));
                        key.posY = int16_t(pos(random));
                        key.scaleX = int16_t(scale(random));
                        key.scaleY = int16_t(scale(random));
                        keys[b].push_back(key);
                    }
                }
                AnimTrack* track = character->addTrack(keys);
                track->m_posRange = 1.0f;
                track->m_lastFrame = kLoopFrames;
                flatten(*track, flat[layer]);
            }

            Seeder* seeder = Seeder::getSharedSeeder();
            seeder->SetSeed(4242u);
            seeder->Reset();
            // Whole start frames, and steps of 2: a key-cache miss at a fraction just past a key
            // holds that key for one sampling (the sampling tests' "fresh search" case) where the
            // plain loop interpolates, and the two poses would differ.
            frameInfos.resize(kCharacters);
            for (uint32_t c = 0; c < kCharacters; ++c)
            {
                starts[c][0] = std::floor(seeder->GetFloat(0.0f, kLoopFrames));
                starts[c][1] = std::floor(seeder->GetFloat(0.0f, kLoopFrames));
                infos.push_back(std::make_unique<AnimInfo>());
                AnimInfo& info = *infos.back();
                for (uint32_t layer = 0; layer < kLayers; ++layer)
                {
                    AnimFrameInfo fi;
                    fi.subAnimIndex = int32_t(layer);
                    fi.weight = kLayerWeight[layer];
                    frameInfos[c].push_back(fi);
                }
                info.setSubAnimSet(character->set());
                info.setVecAnimFrameInfo(&frameInfos[c]);
            }
            for (uint32_t b = 0; b < kBones; ++b)
            {
                const AnimBoneDyn& dyn = character->skeleton->getDefaultPose()[b];
                restX[b] = dyn.m_localPos.x();
                restY[b] = dyn.m_localPos.y();
                restAngle[b] = dyn.m_localAngle;
                restSx[b] = dyn.m_scale.x();
                restSy[b] = dyn.m_scale.y();
            }
            pose.resize(kCharacters * kBones);
            check();
        }

        ~Crowd()
        {
            infos.clear(); // before the set they play
            character.reset();
        }

        static void flatten(const AnimTrack& track, FlatTrack& out)
        {
            for (uint32_t b = 0; b < kBones; ++b)
            {
                const AnimTrackBonesList& list = track.m_bonesLists[b];
                out.start.push_back(uint32_t(out.keys.size()));
                out.count.push_back(list.pasCount);
                for (uint32_t k = 0; k < list.pasCount; ++k)
                {
                    const AnimTrackBonePAS& key = track.m_boneKeys[list.pasStart + k];
                    Vec2d p, s;
                    key.getPos(p, track.m_posRange);
                    key.getScale(s, track.m_scaleRange);
                    out.frames.push_back(float(key.frame));
                    out.keys.push_back({p.x(), p.y(), key.getAngle(track.m_angleRange), s.x(), s.y()});
                }
            }
        }

        /// Frame of layer for character c at step n, in 1/60 s frames looped over the track.
        float frameAt(uint32_t c, uint32_t layer, uint64_t n) const
        {
            return f32_Modulo(starts[c][layer] + float(n % 900u) * 2.0f, kLoopFrames);
        }

        void engineFrame(uint64_t n)
        {
            for (uint32_t c = 0; c < kCharacters; ++c)
            {
                for (uint32_t layer = 0; layer < kLayers; ++layer)
                    frameInfos[c][layer].frame = frameAt(c, layer, n);
                AnimInfo& info = *infos[c];
                info.m_globalData.clear();
                info.computeFrame();
            }
        }

        /// The per-bone state of the baseline, one record per character and bone.
        struct Bone
        {
            float lx, ly, la, sx, sy; // local
            float px, py, angle, c, s, dx, dy;
        };

        void plainFrame(uint64_t n)
        {
            const int32_t* parents = boneParents().data();
            for (uint32_t c = 0; c < kCharacters; ++c)
            {
                Bone* bones = pose.data() + c * kBones;
                for (uint32_t b = 0; b < kBones; ++b)
                {
                    Bone& bone = bones[b];
                    bone.lx = restX[b];
                    bone.ly = restY[b];
                    bone.la = restAngle[b];
                    bone.sx = restSx[b];
                    bone.sy = restSy[b];
                }
                for (uint32_t layer = 0; layer < kLayers; ++layer)
                {
                    const FlatTrack& track = flat[layer];
                    const float f = frameAt(c, layer, n);
                    const float w = kLayerWeight[layer];
                    for (uint32_t b = 0; b < kBones; ++b)
                    {
                        // The two keys around f; before the first or after the last, that one alone.
                        const float* frames = track.frames.data() + track.start[b];
                        const FlatKey* keys = track.keys.data() + track.start[b];
                        const uint32_t count = track.count[b];
                        const uint32_t hi = uint32_t(std::upper_bound(frames, frames + count, f) - frames);
                        const uint32_t i0 = hi == 0 ? 0 : hi - 1;
                        const uint32_t i1 = hi < count ? hi : count - 1;
                        const FlatKey& a = keys[i0];
                        const FlatKey& k = keys[i1];
                        const float t = i0 == i1 ? 0.0f : (f - frames[i0]) / (frames[i1] - frames[i0]);
                        const float u = 1.0f - t;
                        const float px = a.px * u + k.px * t;
                        const float py = a.py * u + k.py * t;
                        const float sx = a.sx * u + k.sx * t;
                        const float sy = a.sy * u + k.sy * t;
                        const float angle = a.angle + t * wrapPi(k.angle - a.angle);

                        Bone& bone = bones[b];
                        bone.lx += px * w;
                        bone.ly += py * w;
                        bone.la = wrapPi(bone.la + angle * w);
                        if (w == 1.0f)
                        {
                            bone.sx *= sx;
                            bone.sy *= sy;
                        }
                        else
                        {
                            bone.sx *= std::pow(std::fabs(sx), w);
                            bone.sy *= std::pow(std::fabs(sy), w);
                        }
                    }
                }
                // Parents come before their children; y grows down from the root's anchor.
                const float rootX = bones[0].lx;
                const float rootY = bones[0].ly;
                for (uint32_t b = 0; b < kBones; ++b)
                {
                    Bone& bone = bones[b];
                    if (parents[b] < 0)
                    {
                        bone.px = bone.lx;
                        bone.py = bone.ly;
                        bone.angle = bone.la;
                    }
                    else
                    {
                        const Bone& parent = bones[parents[b]];
                        const float x = bone.lx * parent.sx;
                        const float y = bone.ly * parent.sy;
                        bone.px = parent.px + x * parent.c + y * parent.s;
                        bone.py = parent.py + y * parent.c - x * parent.s;
                        bone.angle = parent.angle + bone.la;
                    }
                    bone.c = std::cos(bone.angle);
                    bone.s = std::sin(bone.angle);
                }
                for (uint32_t b = 0; b < kBones; ++b)
                {
                    Bone& bone = bones[b];
                    bone.dx = bone.sx * bone.c;
                    bone.dy = bone.sx * bone.s;
                    bone.px -= rootX;
                    bone.py = rootY - bone.py;
                }
            }
        }

        /// Both sides must pose the same bones: a few frames, every character, every bone.
        void check()
        {
            for (uint64_t n = 0; n < 20 && error.empty(); n += 7)
            {
                engineFrame(n);
                plainFrame(n);
                for (uint32_t c = 0; c < kCharacters && error.empty(); ++c)
                {
                    const AnimInfo::BoneList& working = infos[c]->getWorkingBoneList();
                    if (working.size() != kBones)
                    {
                        error = "the engine posed no bones";
                        break;
                    }
                    for (uint32_t b = 0; b < kBones; ++b)
                    {
                        const Bone& bone = pose[c * kBones + b];
                        const Vec2d& p = working[b].m_pos;
                        if (std::fabs(p.x() - bone.px) > 1e-4f || std::fabs(p.y() - bone.py) > 1e-4f)
                        {
                            char text[160];
                            std::snprintf(text, sizeof text, "frame %u character %u bone %u: engine (%g, %g), plain (%g, %g)",
                                          unsigned(n), c, b, p.x(), p.y(), bone.px, bone.py);
                            error = text;
                            break;
                        }
                    }
                }
            }
        }

        std::unique_ptr<AnimCharacter> character;
        std::vector<std::unique_ptr<AnimInfo>> infos;
        std::vector<AnimFrameInfoList> frameInfos;
        float starts[kCharacters][kLayers] = {};
        FlatTrack flat[kLayers];
        float restX[kBones] = {}, restY[kBones] = {}, restAngle[kBones] = {}, restSx[kBones] = {}, restSy[kBones] = {};
        std::vector<Bone> pose;
        std::string error; // empty when both sides agree
    };

    void setCounters(benchmark::State& state)
    {
        // Shown as the time one character costs; the goal is the crowd under a tenth of the
        // 33.3 ms frame, 33 us per character.
        state.counters["per_character"] =
            benchmark::Counter(kCharacters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void BM_AnimCharacters_PlainLoop(benchmark::State& state)
    {
        Crowd crowd;
        if (!crowd.error.empty())
        {
            state.SkipWithError(crowd.error.c_str());
            return;
        }
        uint64_t n = 0;
        for (auto _ : state)
        {
            crowd.plainFrame(n++);
            benchmark::DoNotOptimize(crowd.pose.data());
            benchmark::ClobberMemory();
        }
        setCounters(state);
    }
    BENCHMARK(BM_AnimCharacters_PlainLoop)->Unit(benchmark::kMicrosecond);

    void BM_AnimCharacters_ComputeFrame(benchmark::State& state)
    {
        Crowd crowd;
        if (!crowd.error.empty())
        {
            state.SkipWithError(crowd.error.c_str());
            return;
        }
        uint64_t n = 0;
        for (auto _ : state)
        {
            crowd.engineFrame(n++);
            benchmark::ClobberMemory();
        }
        setCounters(state);
    }
    BENCHMARK(BM_AnimCharacters_ComputeFrame)->Unit(benchmark::kMicrosecond);
    TYG_BENCH_PAIR("BM_AnimCharacters_ComputeFrame", "BM_AnimCharacters_PlainLoop");
}
