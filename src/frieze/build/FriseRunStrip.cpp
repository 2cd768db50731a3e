#include "frieze/Frise.h"

#include "application/LogMessage.h"
#include "core/math/Scalar.h"
#include "core/math/Vec3d.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/VertexAnim.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace TYG
{
    /// The working state of one corner; every pointer refers to the run's caller.
    struct Frise::CornerBuildData
    {
        const edgeFrieze* next = nullptr;
        const edgeFrieze* prev = nullptr;
        const edgeRun* run = nullptr;
        const FriseConfig* config = nullptr;
        uint16_t* upIndex = nullptr;
        uint16_t* downIndex = nullptr;
        const float* uScale = nullptr;
        Vec2d* uvDown = nullptr;
        Vec2d* uvUp = nullptr;
        float* accUp = nullptr;
        float* accDown = nullptr;
        // The corner's own members, set by buildCorner from the side that lies outside.
        uint16_t* pivot = nullptr;
        uint16_t* moving = nullptr;
        Vec2d* outerUV = nullptr;
        float* outerAcc = nullptr;
        float outerZ = 0.0f;
        uint32_t outerColor = 0;
        Vec2d outerStart;
        Vec2d outerEnd;
        Vec2d center;
        Vec2d sharp;
        const uint32_t* runPosition = nullptr; // of next within the run
    };

    namespace
    {
        // One vertex list holds at most this many vertices: indices are 16-bit.
        constexpr uint32_t kMaxVertexCount = Frise::IndexList::kMaxVertexCount;

        void setVertex(VertexPCT& vertex, const Vec3d& pos, uint32_t color, const Vec2d& uv)
        {
            vertex.setData(pos, uv, color);
        }

        void setVertex(VertexPNC3T& vertex, const Vec3d& pos, uint32_t color, const Vec2d& uv)
        {
            vertex.setData(pos, color, uv);
            vertex.m_vector0 = GFX_Vector4();
            vertex.m_vector1 = GFX_Vector4();
            vertex.m_uv2 = Vec2d();
        }

        float signOf(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

        bool isLastOfRun(const Frise::CornerBuildData& data)
        {
            return data.runPosition != nullptr && *data.runPosition + 1 == data.run->edgeCount;
        }
    }

    uint32_t Frise::getCornerStepCount(float a, float b, float c)
    {
        const float steps = std::floor(0.5f + a * b * c);
        // Past the vertex limit the build fails anyway; the bound keeps the cast defined.
        if (!(steps >= 1.0f))
            return 1;
        return steps >= static_cast<float>(kMaxVertexCount) ? kMaxVertexCount : static_cast<uint32_t>(steps);
    }

    float Frise::getChordLength(float angle, float radius) { return 2.0f * radius * f32_Sin(angle * 0.5f); }

    float Frise::getCornerSegmentU(float, float coeff, const Vec2d& vector, float uScale)
    {
        return vector.norm() * coeff * uScale;
    }

    template <class Vertex>
    vector<Vertex, MemoryId::ID_VECTOR>* Frise::getVertexList() const
    {
        if (m_meshBuildData == nullptr)
            return nullptr;
        if constexpr (std::is_same_v<Vertex, VertexPCT>)
            return &m_meshBuildData->m_staticVertices;
        else
            return &m_meshBuildData->m_animVertices;
    }

    template <class Vertex>
    bool Frise::appendVertices(uint32_t count, uint32_t& first)
    {
        vector<Vertex, MemoryId::ID_VECTOR>* vertices = getVertexList<Vertex>();
        if (vertices == nullptr || m_buildState == nullptr || m_buildState->vertexLimitReached)
            return false;
        const uint64_t size = vertices->size();
        if (size + count > kMaxVertexCount)
        {
            m_buildState->vertexLimitReached = true;
            return false;
        }
        // reserve grows geometrically, where resize alone would reallocate to the exact size
        // on every pair.
        if (!vertices->reserve(size + count) || !vertices->resize(size + count))
            return false;
        first = static_cast<uint32_t>(size);
        return true;
    }

    bool Frise::dropMeshOnVertexLimit()
    {
        if (m_buildState == nullptr || !m_buildState->vertexLimitReached)
            return false;
        logMessage("Frise: the mesh passes %u vertices; its build is dropped", kMaxVertexCount);
        if (m_meshBuildData != nullptr)
        {
            m_meshBuildData->m_staticVertices.clear();
            m_meshBuildData->m_animVertices.clear();
            for (IndexList& list : m_meshBuildData->m_staticIndexLists)
                list.m_indices.clear();
            for (IndexList& list : m_meshBuildData->m_animIndexLists)
                list.m_indices.clear();
        }
        return true;
    }

    // ---- Vertex animation

    void Frise::setVertexAnimData(const VertexAnim& anim, float angle, VertexPNC3T& vertex)
    {
        float* sums = m_buildState != nullptr ? m_buildState->vertexAnimPhase : nullptr;
        const float timeOffset = sums != nullptr ? sums[0] : 0.0f;
        const float phaseX = sums != nullptr ? sums[1] : 0.0f;
        const float phaseY = sums != nullptr ? sums[2] : 0.0f;
        const float used = anim.useFixedAngle ? anim.fixedAngle.Radians() : angle;
        vertex.m_vector0 = GFX_Vector4(anim.frequencyX, anim.frequencyY, phaseX, phaseY);
        vertex.m_vector1 = GFX_Vector4(anim.amplitudeX, anim.amplitudeY, timeOffset, used);
        vertex.m_uv2 = Vec2d();
        // Successive up-row vertices are phase-shifted like a travelling wave.
        if (sums != nullptr)
        {
            sums[0] += anim.timeStep;
            sums[1] += anim.phaseStepX;
            sums[2] += anim.phaseStepY;
        }
    }

    void Frise::setVertexAnimFromEdgeVector(const VertexAnim& anim, const edgeFrieze& edge, VertexPNC3T& vertex)
    {
        setVertexAnimData(anim, std::atan2(edge.sightNormalized.y(), edge.sightNormalized.x()), vertex);
    }

    void Frise::setVertexAnimFromCornerNormal(const VertexAnim& anim, const edgeFrieze& edge, VertexPNC3T& vertex)
    {
        setVertexAnimData(anim, std::atan2(-edge.cornerNormal.x(), edge.cornerNormal.y()), vertex);
    }

    void Frise::setVertexAnimFromDirection(const VertexAnim& anim, const Vec2d& direction, VertexPNC3T& vertex)
    {
        setVertexAnimData(anim, std::atan2(direction.y(), direction.x()), vertex);
    }

    void Frise::clearVertexAnimData(VertexPNC3T& vertex)
    {
        vertex.m_vector0 = GFX_Vector4();
        vertex.m_vector1 = GFX_Vector4();
        vertex.m_uv2 = Vec2d();
    }

    void Frise::copyVertexAnimData(VertexPNC3T& vertex, const VertexPNC3T& source)
    {
        vertex.m_vector0 = source.m_vector0;
        vertex.m_vector1 = source.m_vector1;
        vertex.m_uv2 = source.m_uv2;
    }

    // ---- Quads

    template <class Vertex>
    void Frise::addQuadIndicesImpl(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const
    {
        const vector<Vertex, MemoryId::ID_VECTOR>* vertices = getVertexList<Vertex>();
        if (vertices == nullptr || vertices->size() < 2)
            return;
        const uint32_t count = static_cast<uint32_t>(vertices->size());
        const uint16_t a = downIndex;
        const uint16_t b = upIndex;
        const uint16_t c = static_cast<uint16_t>(count - 2);
        const uint16_t d = static_cast<uint16_t>(count - 1);
        if (a >= count || b >= count)
            return;
        // Split along the fading side so the alpha gradient does not fold across the quad.
        bool flag = diagonal;
        isAlphaLower((*vertices)[a].m_color, (*vertices)[c].m_color, flag);
        vector<uint16_t, MemoryId::ID_VECTOR>& indices = list.m_indices;
        if (flag)
        {
            for (uint16_t index : {a, b, c, b, d, c})
                indices.push_back(index);
        }
        else
        {
            for (uint16_t index : {a, b, d, a, d, c})
                indices.push_back(index);
        }
        downIndex = c;
        upIndex = d;
    }

    void Frise::addQuadIndices(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const
    {
        addQuadIndicesImpl<VertexPCT>(list, downIndex, upIndex, diagonal);
    }

    void Frise::addQuadIndicesAnimated(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const
    {
        addQuadIndicesImpl<VertexPNC3T>(list, downIndex, upIndex, diagonal);
    }

    void Frise::addQuad(IndexList& list, const Vec2d points[4], const Vec2d uvs[4], const uint32_t colors[4],
                        bool diagonal, const float* zOffsets)
    {
        uint32_t first = 0;
        if (!appendVertices<VertexPCT>(4, first))
            return;
        vector<VertexPCT, MemoryId::ID_VECTOR>& vertices = *getVertexList<VertexPCT>();
        for (uint32_t i = 0; i < 4; ++i)
        {
            Vec3d pos = (i & 1u) != 0 ? getUpPos3d(points[i]) : getDownPos3d(points[i]);
            if (zOffsets != nullptr)
                pos.z() += zOffsets[i];
            setVertex(vertices[first + i], pos, colors[i], uvs[i]);
        }
        uint16_t down = static_cast<uint16_t>(first);
        uint16_t up = static_cast<uint16_t>(first + 1);
        addQuadIndices(list, down, up, diagonal);
    }

    void Frise::addQuadAnimated(const VertexAnim& anim, IndexList& list, const Vec2d points[4], const Vec2d uvs[4],
                                const uint32_t colors[4], bool diagonal, const float* zOffsets, bool animate1,
                                bool animate3)
    {
        uint32_t first = 0;
        if (!appendVertices<VertexPNC3T>(4, first))
            return;
        vector<VertexPNC3T, MemoryId::ID_VECTOR>& vertices = *getVertexList<VertexPNC3T>();
        Vec2d direction = points[2] - points[0];
        direction.normalize();
        for (uint32_t i = 0; i < 4; ++i)
        {
            Vec3d pos = (i & 1u) != 0 ? getUpPos3d(points[i]) : getDownPos3d(points[i]);
            if (zOffsets != nullptr)
                pos.z() += zOffsets[i];
            setVertex(vertices[first + i], pos, colors[i], uvs[i]);
            if ((i == 1 && animate1) || (i == 3 && animate3))
                setVertexAnimFromDirection(anim, direction, vertices[first + i]);
        }
        uint16_t down = static_cast<uint16_t>(first);
        uint16_t up = static_cast<uint16_t>(first + 1);
        addQuadIndicesAnimated(list, down, up, diagonal);
    }

    // ---- Strip pairs

    void Frise::advanceRunUV(const edgeRun& run, const edgeFrieze& edge, Vec2d& uvUp, Vec2d& uvDown, float uScale,
                             float accUp, float accDown)
    {
        const float a = edge.uLength * run.uStretch * uScale;
        uvUp.x() += a + accUp;
        uvDown.x() += a + accDown;
    }

    template <class Vertex>
    void Frise::openStripImpl(const FriseConfig& config, const edgeFrieze& edge, bool atStop, uint32_t upColor,
                              uint32_t downColor, uint16_t& upIndex, uint16_t& downIndex, const Vec2d& uvUp,
                              const Vec2d& uvDown, const edgeFrieze* previous)
    {
        m_buildState->buildFlags |= BuildState::kFlagScratch;
        uint32_t d = 0;
        if (!appendVertices<Vertex>(2, d))
            return;
        Vec2d down = atStop ? edge.stopDown : edge.startDown;
        Vec2d up = atStop ? edge.stopUp : edge.startUp;
        if constexpr (std::is_same_v<Vertex, VertexPCT>)
        {
            if (!atStop && previous != nullptr && isEdgeVisualHole(*previous))
                getPointStripEnds(&config, edge, down, up);
        }
        vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
        setVertex(vertices[d], getDownPos3d(down), downColor, uvDown);
        setVertex(vertices[d + 1], getUpPos3d(up), upColor, uvUp);
        if constexpr (std::is_same_v<Vertex, VertexPNC3T>)
            setVertexAnimFromEdgeVector(config.vertexAnim, edge, vertices[d + 1]);
        downIndex = static_cast<uint16_t>(d);
        upIndex = static_cast<uint16_t>(d + 1);
    }

    // ---- Corners

    void Frise::centerCornerUV(CornerBuildData& data, float& vertexU, float a, float b) const
    {
        float c = a + b;
        if (!data.prev->isCollapsed())
        {
            if (data.next->isCollapsed() && isLastOfRun(data))
                a = c;
            data.outerUV->x() -= a;
            vertexU = data.outerUV->x();
            c = b;
        }
        *data.outerAcc -= c;
    }

    template <class Vertex>
    void Frise::buildCornerImpl(CornerBuildData& data, IndexList& list)
    {
        const edgeFrieze& next = *data.next;
        const edgeFrieze& prev = *data.prev;
        const float g = next.cornerAngle;
        if (g == 0.0f)
            return;
        vector<Vertex, MemoryId::ID_VECTOR>* vertices = getVertexList<Vertex>();
        if (vertices == nullptr)
            return;
        if (g <= 0.0f)
        {
            data.pivot = data.upIndex;
            data.moving = data.downIndex;
            data.outerZ = m_buildState->zOffsetB;
            data.outerStart = prev.stopDown;
            data.center = next.cornerUp;
            data.outerEnd = next.startDown;
            data.sharp = next.cornerDown;
            data.outerUV = data.uvDown;
            data.outerAcc = data.accDown;
        }
        else
        {
            data.pivot = data.downIndex;
            data.moving = data.upIndex;
            data.outerZ = m_buildState->zOffsetA;
            data.outerStart = prev.stopUp;
            data.center = next.cornerDown;
            data.outerEnd = next.startUp;
            data.sharp = next.cornerUp;
            data.outerUV = data.uvUp;
            data.outerAcc = data.accUp;
        }
        const uint16_t outer = *data.moving;
        if (outer >= vertices->size() || *data.pivot >= vertices->size())
            return;
        data.outerColor = (*vertices)[outer].m_color;
        list.m_indices.push_back(*data.pivot);
        list.m_indices.push_back(*data.moving);

        const uint32_t firstNew = static_cast<uint32_t>(vertices->size());
        if (!data.config->isSmooth)
            buildCornerSharpImpl<Vertex>(data, list);
        else if (prev.heightStop == next.heightStart)
            buildCornerArcImpl<Vertex>(data, list);
        else
            buildCornerCurveImpl<Vertex>(data, list);
        if (m_buildState->vertexLimitReached || *data.moving >= vertices->size())
            return;

        Vertex& last = (*vertices)[*data.moving];
        setVertex(last, Vec3d(data.outerEnd.x(), data.outerEnd.y(), data.outerZ), data.outerColor, *data.outerUV);
        list.m_indices.push_back(*data.moving);
        if constexpr (std::is_same_v<Vertex, VertexPNC3T>)
        {
            // The corner's rim waves with the outer vertex it grows from.
            for (uint32_t i = firstNew; i < vertices->size(); ++i)
                copyVertexAnimData((*vertices)[i], (*vertices)[outer]);
        }
    }

    template <class Vertex>
    void Frise::buildCornerSharpImpl(CornerBuildData& data, IndexList& list)
    {
        uint32_t first = 0;
        if (!appendVertices<Vertex>(2, first))
            return;
        vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
        const float g = data.next->cornerAngle;
        const float stretch = data.run->uStretch;
        const float c = getCornerSegmentU(g, stretch, data.sharp - data.outerStart, *data.uScale);
        const float d = data.prev->heightStop == data.next->heightStart
                            ? c
                            : getCornerSegmentU(g, stretch, data.outerEnd - data.sharp, *data.uScale);
        centerCornerUV(data, vertices[*data.moving].m_uv.x(), c, d);
        *data.moving = static_cast<uint16_t>(first);
        data.outerUV->x() += c;
        setVertex(vertices[first], Vec3d(data.sharp.x(), data.sharp.y(), data.outerZ), data.outerColor, *data.outerUV);
        for (uint16_t index : {static_cast<uint16_t>(first), *data.pivot, static_cast<uint16_t>(first)})
            list.m_indices.push_back(index);
        *data.moving = static_cast<uint16_t>(first + 1);
        data.outerUV->x() += d;
    }

    template <class Vertex>
    void Frise::buildCornerArcImpl(CornerBuildData& data, IndexList& list)
    {
        const float g = data.next->cornerAngle;
        const float a = f32_Abs(g);
        const uint32_t steps = getCornerStepCount(a, data.config->smoothFactor, data.next->scale);
        const float stepAngle = a / static_cast<float>(steps);
        const float stepU = getChordLength(stepAngle, data.next->heightStart) * data.run->uStretch * *data.uScale;
        const float half = stepU * static_cast<float>(steps) * 0.5f;

        uint32_t first = 0;
        if (!appendVertices<Vertex>(steps, first))
            return;
        vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
        centerCornerUV(data, vertices[*data.moving].m_uv.x(), half, half);
        *data.moving = static_cast<uint16_t>(first);

        const float angle = -stepAngle * signOf(g);
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        Vec2d point = data.outerStart;
        for (uint32_t i = 1; i < steps; ++i)
        {
            data.outerUV->x() += stepU;
            const Vec2d local = point - data.center;
            point = data.center + Vec2d(local.x() * cs - local.y() * sn, local.x() * sn + local.y() * cs);
            const uint16_t m = *data.moving;
            setVertex(vertices[m], Vec3d(point.x(), point.y(), data.outerZ), data.outerColor, *data.outerUV);
            for (uint16_t index : {m, *data.pivot, m})
                list.m_indices.push_back(index);
            *data.moving = static_cast<uint16_t>(m + 1);
        }
        data.outerUV->x() += stepU;
    }

    template <class Vertex>
    void Frise::buildCornerCurveImpl(CornerBuildData& data, IndexList& list)
    {
        const edgeFrieze& next = *data.next;
        const edgeFrieze& prev = *data.prev;
        const uint32_t steps = getCornerStepCount(f32_Abs(next.cornerAngle), data.config->smoothFactor,
                                                  getCornerCurveFactor(next, prev));
        const float tStep = 1.0f / static_cast<float>(steps);
        uint32_t first = 0;
        if (!appendVertices<Vertex>(steps, first))
            return;
        vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
        const Vec2d p0 = data.outerStart;
        const Vec2d p3 = data.outerEnd;
        Vec2d p1 = p0;
        Vec2d p2 = p3;
        getBezierCornerTangents(prev, next, p1, p2, 1.0f, 1.0f);

        const float scale = data.run->uStretch * *data.uScale;
        Vec2d uv = *data.outerUV;
        float sum = 0.0f;
        const uint16_t before = *data.moving;
        *data.moving = static_cast<uint16_t>(first);
        Vec2d previous = p0;
        for (uint32_t i = 1; i < steps; ++i)
        {
            const float t = static_cast<float>(i) * tStep;
            const float s = 1.0f - t;
            const Vec2d point = p0 * (s * s * s) + p1 * (3.0f * t * s * s) + p2 * (3.0f * t * t * s) + p3 * (t * t * t);
            const float du = (point - previous).norm() * scale;
            uv.x() += du;
            sum += du;
            const uint16_t m = *data.moving;
            setVertex(vertices[m], Vec3d(point.x(), point.y(), data.outerZ), data.outerColor, uv);
            for (uint16_t index : {m, *data.pivot, m})
                list.m_indices.push_back(index);
            *data.moving = static_cast<uint16_t>(m + 1);
            previous = point;
        }
        sum += (p3 - previous).norm() * scale;
        const float half = sum * 0.5f;
        centerCornerUV(data, vertices[before].m_uv.x(), half, half);
        if (!prev.isCollapsed())
        {
            const float shift = next.isCollapsed() && isLastOfRun(data) ? 2.0f * half : half;
            for (uint32_t i = first; i + 1 < first + steps; ++i)
                vertices[i].m_uv.x() -= shift;
        }
        data.outerUV->x() += sum;
    }

    // ---- Runs

    template <class Vertex>
    void Frise::buildRunStripEdgesImpl(const FriseConfig& config, const EdgeList& edges, const edgeRun& run,
                                       IndexList& list, uint32_t upColor, uint32_t downColor, float uScale,
                                       uint16_t& upIndex, uint16_t& downIndex, Vec2d& uvUp, Vec2d& uvDown,
                                       float& accUp, float& accDown)
    {
        constexpr bool kAnimated = std::is_same_v<Vertex, VertexPNC3T>;
        const uint32_t n = m_buildState->edgeCount;
        BuildState& state = *m_buildState;
        const edgeFrieze* prev = &edges[run.idEdgeStart % n];
        for (uint32_t i = 1; i < run.edgeCount && !state.vertexLimitReached; ++i)
        {
            const edgeFrieze& next = edges[(run.idEdgeStart + i) % n];
            if (isEdgeVisualHole(*prev))
            {
                state.buildFlags &= static_cast<uint8_t>(~BuildState::kFlagScratch);
                advanceRunUV(run, *prev, uvUp, uvDown, uScale, accUp, accDown);
                prev = &next;
                continue;
            }
            const bool nextHole = isEdgeVisualHole(next);
            if (!prev->isCollapsed())
            {
                if ((state.buildFlags & BuildState::kFlagScratch) == 0)
                    openStripImpl<Vertex>(config, *prev, false, upColor, downColor, upIndex, downIndex, uvUp, uvDown,
                                          nullptr);
                advanceRunUV(run, *prev, uvUp, uvDown, uScale, accUp, accDown);
                Vec2d down = prev->stopDown;
                Vec2d up = prev->stopUp;
                if (!kAnimated && nextHole)
                    getPointStripEndsAt(&config, *prev, down, up, next.idPoint);
                uint32_t d = 0;
                if (!appendVertices<Vertex>(2, d))
                    return;
                vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
                setVertex(vertices[d], getDownPos3d(down), downColor, uvDown);
                setVertex(vertices[d + 1], getUpPos3d(up), upColor, uvUp);
                if constexpr (kAnimated)
                    setVertexAnimFromCornerNormal(config.vertexAnim, next, vertices[d + 1]);
                addQuadIndicesImpl<Vertex>(list, downIndex, upIndex, next.cornerAngle < 0.0f);
                accUp = 0.0f;
                accDown = 0.0f;
            }
            if (nextHole)
            {
                state.buildFlags &= static_cast<uint8_t>(~BuildState::kFlagScratch);
            }
            else
            {
                if ((state.buildFlags & BuildState::kFlagScratch) == 0)
                    openStripImpl<Vertex>(config, *prev, true, upColor, downColor, upIndex, downIndex, uvUp, uvDown,
                                          nullptr);
                CornerBuildData data;
                data.next = &next;
                data.prev = prev;
                data.run = &run;
                data.config = &config;
                data.upIndex = &upIndex;
                data.downIndex = &downIndex;
                data.uScale = &uScale;
                data.uvDown = &uvDown;
                data.uvUp = &uvUp;
                data.accUp = &accUp;
                data.accDown = &accDown;
                data.runPosition = &i;
                buildCornerImpl<Vertex>(data, list);
            }
            prev = &next;
        }
        if (isEdgeVisualHole(*prev))
            advanceRunUV(run, *prev, uvUp, uvDown, uScale, accUp, accDown);
    }

    template <class Vertex>
    void Frise::buildRunStripImpl(const FriseConfig& config, const EdgeList& edges, const edgeRun& run,
                                  IndexList& list, const uint32_t colors[4], float uScale, uint16_t& upIndex,
                                  uint16_t& downIndex, Vec2d& uvUp, Vec2d& uvDown)
    {
        constexpr bool kAnimated = std::is_same_v<Vertex, VertexPNC3T>;
        if (m_buildState == nullptr || getVertexList<Vertex>() == nullptr || run.edgeCount == 0)
            return;
        BuildState& state = *m_buildState;
        const uint32_t n = state.edgeCount;
        if (n == 0 || edges.size() < n)
            return;
        const uint32_t upColor = colors[0];
        const uint32_t downColor = colors[1];
        const uint32_t endUpColor = colors[2];
        const uint32_t endDownColor = colors[3];
        const bool looping = m_pointsList.isLooping();

        state.buildFlags &= static_cast<uint8_t>(~BuildState::kFlagScratch);
        float accUp = 0.0f;
        float accDown = 0.0f;

        const uint32_t firstIndex = run.idEdgeStart % n;
        const edgeFrieze& f = edges[firstIndex];
        if (!isEdgeVisualHole(f) && !f.isCollapsed())
        {
            const bool afterHole = (firstIndex != 0 || looping) && isEdgeVisualHole(edges[(firstIndex + n - 1) % n]);
            if (afterHole)
            {
                state.buildFlags |= BuildState::kFlagScratch;
                uint32_t d = 0;
                if (!appendVertices<Vertex>(2, d))
                    return;
                Vec2d down;
                Vec2d up;
                if constexpr (kAnimated)
                {
                    down = f.startDown - f.sightNormalized * (config.visualOffset * state.height);
                    up = down + (f.startUp - f.startDown);
                }
                else
                {
                    getPointStripEnds(&config, f, down, up);
                }
                vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
                setVertex(vertices[d], getDownPos3d(down), downColor, uvDown);
                setVertex(vertices[d + 1], getUpPos3d(up), upColor, uvUp);
                if constexpr (kAnimated)
                    setVertexAnimFromEdgeVector(config.vertexAnim, f, vertices[d + 1]);
                downIndex = static_cast<uint16_t>(d);
                upIndex = static_cast<uint16_t>(d + 1);
            }
            else
            {
                openStripImpl<Vertex>(config, f, false, endUpColor, endDownColor, upIndex, downIndex, uvUp, uvDown,
                                      nullptr);
            }
        }

        buildRunStripEdgesImpl<Vertex>(config, edges, run, list, upColor, downColor, uScale, upIndex, downIndex, uvUp,
                                       uvDown, accUp, accDown);
        if (state.vertexLimitReached)
            return;

        const uint32_t lastIndex = (run.idEdgeStart + run.edgeCount - 1) % n;
        const edgeFrieze& l = edges[lastIndex];
        if (l.isCollapsed() || isEdgeVisualHole(l))
            return;
        if ((state.buildFlags & BuildState::kFlagScratch) == 0)
        {
            const edgeFrieze* before = (lastIndex != 0 || looping) ? &edges[(lastIndex + n - 1) % n] : nullptr;
            openStripImpl<Vertex>(config, l, false, upColor, downColor, upIndex, downIndex, uvUp, uvDown,
                                  kAnimated ? nullptr : before);
        }
        Vec2d down = l.stopDown;
        Vec2d up = l.stopUp;
        const edgeFrieze& after = edges[(lastIndex + 1) % n];
        if ((lastIndex + 1 < n || looping) && isEdgeVisualHole(after))
        {
            if constexpr (kAnimated)
            {
                down = l.stopDown + l.sightNormalized * (config.visualOffset * state.height);
                up = down + (l.stopUp - l.stopDown);
            }
            else
            {
                getPointStripEndsAt(&config, l, down, up, after.idPoint);
            }
        }
        const float a = l.uLength * run.uStretch * uScale;
        uvUp.x() += a + accUp;
        uvDown.x() += a + accDown;
        uint32_t d = 0;
        if (!appendVertices<Vertex>(2, d))
            return;
        vector<Vertex, MemoryId::ID_VECTOR>& vertices = *getVertexList<Vertex>();
        setVertex(vertices[d], getDownPos3d(down), endDownColor, uvDown);
        setVertex(vertices[d + 1], getUpPos3d(up), endUpColor, uvUp);
        if constexpr (kAnimated)
            setVertexAnimFromEdgeVector(config.vertexAnim, l, vertices[d + 1]);
        addQuadIndicesImpl<Vertex>(list, downIndex, upIndex, accUp - accDown < 0.0f);
    }

    void Frise::buildRunStrip(const FriseConfig& config, const EdgeList& edges, const edgeRun& run, IndexList& list,
                              uint32_t upColor, uint32_t downColor, uint32_t endUpColor, uint32_t endDownColor,
                              float uScale, uint16_t& upIndex, uint16_t& downIndex, Vec2d& uvUp, Vec2d& uvDown)
    {
        const uint32_t colors[4] = {upColor, downColor, endUpColor, endDownColor};
        buildRunStripImpl<VertexPCT>(config, edges, run, list, colors, uScale, upIndex, downIndex, uvUp, uvDown);
    }

    void Frise::buildRunStripAnimated(const FriseConfig& config, const EdgeList& edges, const edgeRun& run,
                                      IndexList& list, uint32_t upColor, uint32_t downColor, uint32_t endUpColor,
                                      uint32_t endDownColor, float uScale, uint16_t& upIndex, uint16_t& downIndex,
                                      Vec2d& uvUp, Vec2d& uvDown)
    {
        const uint32_t colors[4] = {upColor, downColor, endUpColor, endDownColor};
        buildRunStripImpl<VertexPNC3T>(config, edges, run, list, colors, uScale, upIndex, downIndex, uvUp, uvDown);
    }
}
