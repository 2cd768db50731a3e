#include "frieze/Frise.h"

#include "application/Singletons.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "physics/PhysShape.h"
#include "physics/PhysWorld.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kCollinearTolerance = 1e-4f;
        constexpr float kClosedListTolerance = 0.1f;
        constexpr float kJoinTolerance = 0.1f;

        // Removes each middle point of three that lie on one line the path runs straight along;
        // a point where the path turns back stays. Starts over after each removal.
        void removeCollinearPoints(PolyPointList& list)
        {
            bool removed = true;
            while (removed)
            {
                removed = false;
                for (uint32_t i = 2; i < list.getPosCount(); ++i)
                {
                    const Vec2d& a = list.getPosAt(i - 2);
                    const Vec2d& b = list.getPosAt(i - 1);
                    const Vec2d& c = list.getPosAt(i);
                    const Vec2d ab = b - a;
                    const Vec2d ac = c - a;
                    const float cross = ab.x() * ac.y() - ab.y() * ac.x();
                    if (std::fabs(cross) < kCollinearTolerance && ab.dot(c - b) >= 0.0f)
                    {
                        list.removePointAt(i - 1);
                        removed = true;
                        break;
                    }
                }
            }
        }
    }

    void Frise::resetCollisionData(uint32_t count)
    {
        createCollisionData();
        if (m_collisionData != nullptr)
            m_collisionData->m_localCollisionLists.resize(count);
    }

    void Frise::deleteCollisionData()
    {
        if (m_collisionData == nullptr)
            return;
        // Bodies leave the world with the flag, so that the next enable puts new ones in.
        disableCollision();
        for (uint64_t i = 0; i < m_collisionData->m_worldPolylines.size(); ++i)
            destroyCollisionPolyline(static_cast<uint32_t>(i));
        releaseCollisionData();
    }

    void Frise::destroyCollisionPolyline(uint32_t index)
    {
        if (m_collisionData == nullptr || index >= m_collisionData->m_worldPolylines.size())
            return;
        PolyLine*& entry = m_collisionData->m_worldPolylines[index];
        PolyLine* polyline = entry;
        // Cleared so that nothing reads a deleted polyline through the record.
        entry = nullptr;
        if (polyline == nullptr)
            return;
        if (polyline->getPhysBody() != nullptr)
        {
            const Singletons* singletons = Singletons::get();
            if (PhysWorld* world = singletons != nullptr ? singletons->getPhysWorld() : nullptr)
                world->deallocBody(polyline->getPhysBody());
            polyline->setPhysBody(nullptr);
        }
        if (PhysShape* shape = polyline->getPhysShape())
        {
            polyline->setPhysShape(nullptr);
            delete shape;
        }
        // Polylines read in place live in the load block.
        if ((m_recordsInBlock & kCollisionInBlock) != 0)
            polyline->~PolyLine();
        else
            delete polyline;
    }

    void Frise::finalizeCollisionData()
    {
        if (m_collisionData == nullptr)
            return;
        vector<PolyPointList, MemoryId::ID_VECTOR>& lists = m_collisionData->m_localCollisionLists;
        uint64_t i = 0;
        while (i < lists.size())
        {
            PolyPointList& list = lists[i];
            if (list.getPosCount() < 2)
            {
                lists.erase(lists.begin() + i, 1);
                continue;
            }
            removeCollinearPoints(list);
            const uint32_t count = list.getPosCount();
            if (list.getPosAt(0).IsEqual(list.getPosAt(count - 1), kClosedListTolerance))
            {
                if (count > 2)
                    list.initLooping(true);
                else
                {
                    lists.erase(lists.begin() + i, 1);
                    continue;
                }
            }
            ++i;
        }
        if (lists.size() > 0)
            createCollisionPolylines(static_cast<uint32_t>(lists.size()));
        else
            deleteCollisionData();
    }

    void Frise::createCollisionPolylines(uint32_t count)
    {
        if (m_collisionData == nullptr)
            return;
        vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = m_collisionData->m_worldPolylines;
        // Polyline i is made from list i: earlier ones would shift the pairing.
        if (polylines.size() > 0)
        {
            disableCollision();
            for (uint64_t i = 0; i < polylines.size(); ++i)
                destroyCollisionPolyline(static_cast<uint32_t>(i));
            polylines.clear();
        }
        const vector<PolyPointList, MemoryId::ID_VECTOR>& lists = m_collisionData->m_localCollisionLists;
        if (count > lists.size())
            count = static_cast<uint32_t>(lists.size());
        if (!polylines.reserve(count))
            return;
        const bool skipRegistration = m_buildState != nullptr && m_buildState->skipPhysicsRegistration != 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            PolyLine* polyline = new (MemoryId::ID_FRIEZE) PolyLine;
            if (polyline == nullptr)
                continue;
            polyline->setDepth(getDepth());
            polyline->setPointsList(lists[i]);
            // Edges and bounds from the points: queries read them.
            polyline->forceRecomputeData();
            if (!skipRegistration)
                initCollisionPolyline(polyline);
            polylines.push_back(polyline); // room reserved above
        }
        if (isActive() && !m_collisionDisabled)
        {
            // The new bodies are all out of the world, whatever the flag says.
            m_collisionInWorld = false;
            enableCollision();
        }
    }

    void Frise::initCollisionPolyline(PolyLine* polyline)
    {
        if (polyline == nullptr)
            return;
        polyline->setOwnerFrise(this);
        polyline->setDepth(getDepth());
        registerCollisionPolyline(polyline);
    }

    void Frise::collectOpenPolylines(const vector<Frise*>& friezes, SafeArray<PolyLine*, 8, MemoryId::ID_SAFE_ARRAY>& out)
    {
        for (uint64_t f = 0; f < friezes.size(); ++f)
        {
            const Frise* frieze = friezes[f];
            if (frieze == nullptr || frieze->m_collisionData == nullptr)
                continue;
            const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = frieze->m_collisionData->m_worldPolylines;
            for (uint64_t i = 0; i < polylines.size(); ++i)
            {
                PolyLine* polyline = polylines[i];
                if (polyline != nullptr && !polyline->isLooping() &&
                    (polyline->getPrevious() == nullptr || polyline->getNext() == nullptr))
                    out.push_back(polyline);
            }
        }
    }

    void Frise::connectPolylines(const vector<Frise*>& friezes)
    {
        SafeArray<PolyLine*, 8, MemoryId::ID_SAFE_ARRAY> open;
        collectOpenPolylines(friezes, open);
        for (uint32_t i = 0; i < open.size(); ++i)
        {
            PolyLine* polyline = open[i];
            const PolyLine::Connection& connection = polyline->getConnection();
            if (!connection.isPreviousIdValid())
                continue;
            // The index comes from data: one outside the array names nothing.
            const int32_t k = connection.getPreviousId();
            if (k < 0 || static_cast<uint32_t>(k) >= open.size())
                continue;
            PolyLine* previous = open[static_cast<uint32_t>(k)];
            // A polyline joined to itself would make an endless chain.
            if (previous == polyline || polyline->getPosCount() == 0 || previous->getPosCount() == 0)
                continue;
            if (polyline->getPosAt(0).IsEqual(previous->getPosAt(previous->getPosCount() - 1), kJoinTolerance))
                polyline->getConnection().connectPrevious(previous);
        }
    }
}
