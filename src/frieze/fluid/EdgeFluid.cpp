#include "frieze/fluid/EdgeFluid.h"

#include "core/serialize/CSerializerObject.h"
#include "physics/PolyPointList.h"

namespace TYG
{
    EdgeFluid::EdgeFluid()
    {
        m_points.resize(kCornerCount);
        m_uvs.resize(kCornerCount);
        m_colors.resize(kColorCount);
        m_cushionProcesses.resize(kCushionProcessCount);
        m_localAABB.invalidate();
    }

    void EdgeFluid::appendProcessPoints(PolyPointList& list, uint32_t flags, uint32_t processIndex) const
    {
        const EdgeProcessData* process = nullptr;
        const bool isCushion = (flags & kSurfaceProcess) == 0 && (flags & kCushionProcess) != 0;
        if ((flags & kSurfaceProcess) != 0)
            process = &m_surfaceProcess;
        else if (isCushion && processIndex < m_cushionProcesses.size())
            process = &m_cushionProcesses[processIndex];
        if (process == nullptr)
            return;
        // The last step's point is the next process's start, or the end a cushion line adds.
        const int32_t count = process->m_stepCount - 1 > 1 ? process->m_stepCount - 1 : 1;
        Vec2d point = process->m_start;
        for (int32_t i = 0; i < count; ++i)
        {
            list.addPoint(point, -1);
            point = point + process->m_step;
        }
        if (isCushion)
            list.addPoint(process->m_end, -1);
    }

    bool EdgeFluid::hasValidShape() const
    {
        return m_points.size() == kCornerCount && m_uvs.size() == kCornerCount && m_colors.size() == kColorCount &&
               m_cushionProcesses.size() == kCushionProcessCount && m_divisionCount <= kMaxDivisionCount &&
               m_heightTableSize <= kMaxDivisionCount;
    }

    void EdgeFluid::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_points, flags);
        serializer->Serialize(nullptr, m_uvs, flags);
        serializer->Serialize(nullptr, m_colors, flags);
        serializer->serializeVec2d(nullptr, m_uvSpeed);
        serializer->serializeU32(nullptr, m_heightTableSize);
        serializer->serializeF32(nullptr, m_depth);
        serializer->serializeU32(nullptr, m_divisionCount);
        serializer->serializeF32(nullptr, m_length);
        serializer->serializeF32(nullptr, m_worldLength);
        serializer->serializeF32(nullptr, m_thickness);
        serializer->serializeF32(nullptr, m_angle);
        serializer->serializeVec3d(nullptr, m_shift);
        serializer->serializeVec2d(nullptr, m_uvShift);
        serializer->Serialize(nullptr, m_cushionProcesses, flags);
        serializer->SerializeObject(nullptr, m_surfaceProcess, flags);
        serializer->SerializeObject(nullptr, m_localAABB, flags);
        serializer->SerializeObject(nullptr, m_worldAABB, flags);
        if (serializer->isReading() && !hasValidShape())
        {
            // Cooked data from outside: the simulation and the drawing index the corners,
            // colours, cushion processes and height tables by these counts.
            serializer->setError();
            m_points.resize(kCornerCount);
            m_uvs.resize(kCornerCount);
            m_colors.resize(kColorCount);
            if (m_cushionProcesses.size() != kCushionProcessCount)
            {
                // Fresh storage of its own: a vector placed empty in a block would keep its
                // placed flag while growing, and never give the storage back.
                vector<EdgeProcessData, MemoryId::ID_VECTOR> own;
                own.resize(kCushionProcessCount);
                m_cushionProcesses.swap(own);
            }
            if (m_divisionCount > kMaxDivisionCount)
                m_divisionCount = kMaxDivisionCount;
            if (m_heightTableSize > kMaxDivisionCount)
                m_heightTableSize = kMaxDivisionCount;
        }
        serializer->CloseObjectGroup();
    }
}
