#include "physics/PolyLine.h"

#include "application/Singletons.h"
#include "core/math/Vec3d.h"
#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/path/Path.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PolyPointList.h"
#include "world/Actor.h"

#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::poly_line_test
{
    namespace
    {
        using Points = std::vector<Vec2d>;

        PolyPointList listOf(const Points& points, bool looping = false)
        {
            PolyPointList list;
            for (const Vec2d& p : points)
                list.addPoint(p);
            list.initLooping(looping);
            return list;
        }

        Points pointsOf(const PolyPointList& list)
        {
            Points points;
            for (uint32_t i = 0; i < list.getPosCount(); ++i)
                points.push_back(list.getPosAt(i));
            return points;
        }

        std::string text(const Points& points)
        {
            std::string s;
            for (const Vec2d& p : points)
                s += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
            return s;
        }

        class PolyLineTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
            }
            void TearDown() override { GameMaterialManager::destroy(); }

            std::unique_ptr<PolyLine> make(const Points& points, bool looping = false)
            {
                auto poly = std::make_unique<PolyLine>();
                for (const Vec2d& p : points)
                    poly->addPoint(p);
                poly->setLoop(looping);
                poly->forceRecomputeData();
                return poly;
            }

            std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
            Singletons m_singletons;
        };

        // A binary serializer whose properties the test chooses (0x10 off: the 0x400 block is
        // never visited).
        struct ChosenProperties : CSerializerObjectBinary
        {
            explicit ChosenProperties(uint32_t properties) { m_properties = properties; }
        };

        std::vector<unsigned char> write(PolyLine& poly, uint32_t properties, uint32_t flags)
        {
            ArchiveMemory archive(false);
            ChosenProperties s(properties);
            s.Init(&archive, false);
            poly.Serialize(&s, flags);
            EXPECT_FALSE(s.hasError());
            return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
        }

        bool read(const std::vector<unsigned char>& bytes, PolyLine& poly, uint32_t properties, uint32_t flags)
        {
            ArchiveMemory archive(bytes.data(), static_cast<uint32_t>(bytes.size()));
            ChosenProperties s(properties);
            s.Init(&archive, false);
            poly.Serialize(&s, flags);
            return !s.hasError() && s.getRemainingBytes() == 0;
        }
    }

    TEST_F(PolyLineTest, AddPointPlacesByIndexAndRemoveIgnoresBadIndices)
    {
        const Vec2d a(1, 1), b(2, 2), x(9, 9);
        struct Case
        {
            int32_t index;
            Points expected;
        };
        const Case cases[] = {
            {-1, {a, b, x}}, {-7, {a, b, x}}, {2, {a, b, x}}, {5, {a, b, x}}, {0, {x, a, b}}, {1, {a, x, b}},
        };
        for (const Case& c : cases)
        {
            PolyPointList list = listOf({a, b});
            list.addPoint(x, c.index);
            EXPECT_EQ(text(pointsOf(list)), text(c.expected)) << "index " << c.index;
            const PolyLineEdge& added = list.getEdgeAt(c.index == 0 ? 0 : c.index == 1 ? 1 : 2);
            EXPECT_EQ(added.getScale(), 1.0f);
            EXPECT_FALSE(added.getGameMaterial().isValid());
            EXPECT_EQ(added.getLength(), 0.0f) << "no recompute";
        }

        PolyPointList list = listOf({a, b, x});
        list.removePointAt(3);
        list.removePoint(99);
        EXPECT_EQ(text(pointsOf(list)), text({a, b, x}));
        list.removePointAt(1);
        EXPECT_EQ(text(pointsOf(list)), text({a, x}));

        // One point: no edge, nothing to sum.
        PolyPointList single = listOf({a});
        single.recompute();
        EXPECT_EQ(single.getVectorsCount(), 0u);
        EXPECT_EQ(single.getTotalLength(), 0.0f);
        EXPECT_EQ(PolyPointList().getVectorsCount(), 0u);
    }

    TEST_F(PolyLineTest, LoopRequestsToggleOnceWhenChecked)
    {
        const Vec2d a(0, 0), b(4, 0), c(4, 3);
        const Vec2d nearA(0.000005f, -0.000005f);
        struct Case
        {
            const char* what;
            Points points;
            bool looping;
            std::vector<bool> requests;
            Points expected;
            bool expectedLooping;
        };
        const Case cases[] = {
            {"closing appends a copy of the first point", {a, b, c}, false, {true}, {a, b, c, a}, true},
            {"a second request changes nothing more", {a, b, c}, false, {true, true}, {a, b, c, a}, true},
            {"a contrary request does not cancel", {a, b, c}, false, {true, false}, {a, b, c, a}, true},
            {"asking for the current state asks nothing", {a, b, c}, false, {false}, {a, b, c}, false},
            {"closing onto a matching last point adds none", {a, b, nearA}, false, {true}, {a, b, nearA}, true},
            {"opening 3 points drops the last", {a, b, a}, true, {false}, {a, b}, false},
            {"opening 2 points drops none", {a, b}, true, {false}, {a, b}, false},
            {"one point drops the request only", {a}, false, {true}, {a}, false},
        };
        for (const Case& k : cases)
        {
            PolyPointList list = listOf(k.points, k.looping);
            for (bool wanted : k.requests)
                EXPECT_EQ(list.setLoop(wanted), k.looping) << k.what;
            list.checkLoop();
            EXPECT_EQ(text(pointsOf(list)), text(k.expected)) << k.what;
            EXPECT_EQ(list.isLooping(), k.expectedLooping) << k.what;
            EXPECT_FALSE(list.isLoopChangePending()) << k.what;
            // Checked again, nothing is pending any more.
            list.checkLoop();
            EXPECT_EQ(list.getPosCount(), k.expected.size()) << k.what;
        }

        // initLooping sets the state and forgets the request; setLooping keeps it.
        PolyPointList list = listOf({a, b, c});
        list.setLoop(true);
        list.setLooping(true);
        EXPECT_TRUE(list.isLoopChangePending());
        list.initLooping(true);
        list.checkLoop();
        EXPECT_EQ(list.getPosCount(), 3u);
        EXPECT_TRUE(list.isLooping());
    }

    TEST_F(PolyLineTest, RecomputeBuildsEdgesAndALoopFollowsItsFirstPoint)
    {
        // 3-4-5 triangle, closed at the next recompute.
        std::unique_ptr<PolyLine> poly = make({{0, 0}, {4, 0}, {4, 3}}, true);
        ASSERT_EQ(poly->getPosCount(), 4u);
        EXPECT_EQ(poly->getVectorsCount(), 3u);
        EXPECT_FLOAT_EQ(poly->getEdgeData().getTotalLength(), 12.0f);
        EXPECT_FALSE(poly->needsRecompute());

        poly->setPosAt({1, 0}, 0);
        EXPECT_TRUE(poly->needsRecompute());
        EXPECT_EQ(poly->getPosAt(3).x(), 0.0f) << "marked only";
        poly->update(1.0f / 30.0f);
        EXPECT_FALSE(poly->needsRecompute());
        EXPECT_EQ(poly->getPosAt(3).x(), 1.0f);
        EXPECT_EQ(poly->getPosAt(3).y(), 0.0f);
        const PolyLineEdge& closing = poly->getEdgeAt(2);
        EXPECT_FLOAT_EQ(closing.getVector().x(), -3.0f);
        EXPECT_FLOAT_EQ(closing.getVector().y(), -3.0f);
        EXPECT_FLOAT_EQ(closing.getLength(), 4.2426405f);
        EXPECT_FLOAT_EQ(poly->getEdgeData().getTotalLength(), 3.0f + 3.0f + 4.2426405f);
        EXPECT_EQ(poly->getAABB().getMin(), Vec2d(1, 0));
        EXPECT_EQ(poly->getAABB().getMax(), Vec2d(4, 3));

        // Two equal points: a zero edge with no direction, and no normal.
        std::unique_ptr<PolyLine> flat = make({{2, 2}, {2, 2}, {5, 2}});
        const PolyLineEdge& zero = flat->getEdgeAt(0);
        EXPECT_EQ(zero.getLength(), 0.0f);
        EXPECT_EQ(zero.getDirection(), Vec2d::Zero);
        Vec3d normal(7, 7, 7);
        EXPECT_FALSE(zero.getNormal(normal));
        EXPECT_EQ(normal.x(), 7.0f);
        ASSERT_TRUE(flat->getEdgeAt(1).getNormal(normal));
        EXPECT_EQ(normal.x(), 0.0f);
        EXPECT_EQ(normal.y(), 1.0f);
        EXPECT_EQ(normal.z(), 0.0f);
        // The last record is no edge and is left alone.
        EXPECT_EQ(flat->getEdgeAt(2).getLength(), 0.0f);

        // Scales never go below 0.
        struct ScaleCase
        {
            float given, stored;
        };
        for (const ScaleCase& c : {ScaleCase{-1.0f, 0.0f}, ScaleCase{0.0f, 0.0f}, ScaleCase{2.5f, 2.5f}})
        {
            flat->getMutableEdgeData().setPointScaleAt(1, c.given);
            EXPECT_EQ(flat->getEdgeData().getPointScaleAt(1), c.stored) << c.given;
        }
        flat->getMutableEdgeData().resetPointScales();
        EXPECT_EQ(flat->getEdgeData().getPointScaleAt(1), 1.0f);

        // An empty polyline keeps its mark; resize adds default points at the origin.
        PolyLine empty;
        empty.forceRecomputeData();
        EXPECT_TRUE(empty.needsRecompute());
        empty.resize(2);
        EXPECT_EQ(empty.getPosAt(1), Vec2d::Zero);
        empty.update(0.0f);
        EXPECT_FALSE(empty.needsRecompute());
    }

    TEST_F(PolyLineTest, RecomputeTakesTheOwnerActorsDepth)
    {
        Actor owner;
        owner.setPos(Vec3d(0, 0, 3.5f));
        std::unique_ptr<PolyLine> poly = make({{0, 0}, {1, 0}});
        poly->setOwnerActor(owner.getRef());
        EXPECT_EQ(poly->getOwnerActor(), &owner);
        poly->forceRecomputeData();
        EXPECT_EQ(poly->getDepth(), 3.5f);

        PolyLine unowned;
        EXPECT_EQ(unowned.getOwnerActor(), nullptr);
        unowned.setOwnerActor(unowned.getRef()); // a polyline is no actor
        EXPECT_EQ(unowned.getOwnerActor(), nullptr);
    }

    TEST_F(PolyLineTest, SettingAMaterialClearsTheCachedTemplate)
    {
        GameMaterial_Template stone, ice;
        stone.setFile(Path("world/materials/stone.gmt"));
        ice.setFile(Path("world/materials/ice.gmt"));
        GameMaterialManager* manager = GameMaterialManager::get();
        manager->registerMaterial(&stone);
        manager->registerMaterial(&ice);

        std::unique_ptr<PolyLine> poly = make({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_EQ(poly->getEdgeAt(0).getGameMaterialTemplate(), nullptr);
        poly->setGameMaterial(stone.getFile().getStringID());
        EXPECT_EQ(poly->getEdgeAt(0).getGameMaterialTemplate(), &stone);
        EXPECT_EQ(poly->getEdgeAt(2).getGameMaterialTemplate(), &stone);

        // The template stays cached while the id is unchanged...
        manager->unregisterMaterial(&stone);
        EXPECT_EQ(poly->getEdgeAt(0).getGameMaterialTemplate(), &stone);
        // ...and is looked up again once a material is set.
        poly->setGameMaterial(stone.getFile().getStringID());
        EXPECT_EQ(poly->getEdgeAt(0).getGameMaterialTemplate(), nullptr);
        poly->setGameMaterialAt(ice.getFile().getStringID(), 1);
        EXPECT_EQ(poly->getEdgeAt(1).getGameMaterialTemplate(), &ice);
        EXPECT_EQ(poly->getEdgeAt(0).getGameMaterialTemplate(), nullptr);
    }

    TEST_F(PolyLineTest, ConnectionsMoveTheFirstPointAndPutItBackExactly)
    {
        std::unique_ptr<PolyLine> first = make({{0, 0}, {10, 0}});
        std::unique_ptr<PolyLine> second = make({{10.1f, 0.3f}, {20, 0}});
        PolyLine::Connection& joint = second->getConnection();
        EXPECT_EQ(joint.getCurrent(), second.get());
        EXPECT_FALSE(joint.isPreviousIdValid());

        joint.setPrevious(first.get(), {10, 0});
        EXPECT_EQ(second->getPrevious(), first.get());
        EXPECT_EQ(first->getNext(), second.get());
        EXPECT_EQ(second->getPosAt(0), Vec2d(10, 0));
        EXPECT_FLOAT_EQ(second->getEdgeAt(0).getLength(), 10.0f) << "edge 0 follows the join";
        EXPECT_EQ(joint.getSavedFirstPos(), Vec2d(10.1f, 0.3f));

        first->getConnection().reset();
        EXPECT_EQ(second->getPosAt(0), Vec2d(10.1f, 0.3f));
        EXPECT_EQ(second->getEdgeAt(0).getVector(), Vec2d(20, 0) - Vec2d(10.1f, 0.3f));
        EXPECT_EQ(second->getPrevious(), nullptr);
        EXPECT_EQ(first->getNext(), nullptr);

        // Resetting the later one unlinks the earlier one and forgets the id; no point moves.
        joint.setPreviousId(3);
        joint.connectPrevious(first.get());
        EXPECT_EQ(first->getNext(), second.get());
        EXPECT_EQ(second->getPosAt(0), Vec2d(10.1f, 0.3f));
        joint.reset();
        EXPECT_EQ(first->getNext(), nullptr);
        EXPECT_EQ(joint.getPreviousId(), -1);

        // A polyline going away leaves no neighbour pointing at it.
        joint.link(first.get());
        first.reset();
        EXPECT_EQ(second->getPrevious(), nullptr);
        std::unique_ptr<PolyLine> third = make({{30, 0}, {40, 0}});
        third->getConnection().link(second.get());
        third.reset();
        EXPECT_EQ(second->getNext(), nullptr);
    }

    TEST_F(PolyLineTest, CopiesGeometryTranslationAndIdentity)
    {
        std::unique_ptr<PolyLine> source = make({{0, 0}, {2, 0}, {2, 2}}, true);
        source->setDepth(4.0f);
        source->recomputeData();

        PolyLine target;
        target.copyGeometry(*source);
        EXPECT_EQ(text(pointsOf(target.getEdgeData())), text(pointsOf(source->getEdgeData())));
        EXPECT_TRUE(target.isLooping());
        EXPECT_EQ(target.getDepth(), 4.0f);
        EXPECT_EQ(target.getAABB(), source->getAABB());
        EXPECT_EQ(target.getEdgeData().getTotalLength(), source->getEdgeData().getTotalLength());
        EXPECT_TRUE(target.needsRecompute());

        // Points and box move; the edges keep their vectors.
        target.translate({1, -1});
        EXPECT_EQ(target.getPosAt(2), Vec2d(3, 1));
        EXPECT_EQ(target.getAABB().getMin(), Vec2d(1, -1));
        EXPECT_EQ(target.getEdgeAt(0).getVector(), Vec2d(2, 0));

        // A copy has its own handle and no neighbours: going, it leaves the original's joins.
        std::unique_ptr<PolyLine> next = make({{2.5f, 0}, {5, 0}});
        next->getConnection().setPrevious(source.get(), {2, 0});
        {
            PolyLine copy(*source);
            EXPECT_TRUE(copy.getRef() != source->getRef());
            EXPECT_EQ(copy.getRef().getObject(), &copy);
            EXPECT_EQ(copy.getConnection().getCurrent(), &copy);
            EXPECT_EQ(copy.getNext(), nullptr);
            EXPECT_EQ(text(pointsOf(copy.getEdgeData())), text(pointsOf(source->getEdgeData())));
        }
        EXPECT_EQ(source->getNext(), next.get());
        EXPECT_EQ(next->getPrevious(), source.get());
        EXPECT_EQ(next->getPosAt(0), Vec2d(2, 0));

        // The handle leaves the id server once; the destructor does not free it again.
        PolyLine* gone = new PolyLine;
        const ObjectRef ref = gone->getRef();
        gone->unregisterRefOnce();
        gone->unregisterRefOnce();
        EXPECT_TRUE(gone->isRefUnregistered());
        EXPECT_EQ(ref.getObject(), nullptr);
        delete gone;
        PolyLine reusedA, reusedB;
        EXPECT_TRUE(reusedA.getRef() != reusedB.getRef()) << "a slot freed twice is handed out twice";
        EXPECT_EQ(reusedA.getRef().getObject(), &reusedA);
        EXPECT_EQ(reusedB.getRef().getObject(), &reusedB);

        // Stuck actors are listed once each.
        const ActorRef a(101u), b(202u);
        target.addStickedActor(a);
        target.addStickedActor(b);
        target.addStickedActor(a);
        EXPECT_EQ(target.getStickedActors().size(), 2u);
        target.removeStickedActor(a);
        target.removeStickedActor(a);
        ASSERT_EQ(target.getStickedActors().size(), 1u);
        EXPECT_EQ(target.getStickedActors()[0], b);
    }

    TEST_F(PolyLineTest, PointInsideCastsTowardTheNearestSide)
    {
        const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        std::unique_ptr<PolyLine> closed = make(square, true);
        // Open, the closing segment from the last point to the first stands in for the loop.
        std::unique_ptr<PolyLine> open = make(square, false);
        // A notch: the right half above y = 5 is outside.
        std::unique_ptr<PolyLine> notched = make({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, true);
        struct Case
        {
            const char* what;
            PolyLine* poly;
            Vec2d point;
            bool inside;
        };
        const Case cases[] = {
            {"ray to the right", closed.get(), {8, 4}, true},
            {"ray up", closed.get(), {5, 8}, true},
            {"ray to the left", closed.get(), {2, 5}, true},
            {"ray down", closed.get(), {5, 2}, true},
            {"the centre: every side as near", closed.get(), {5, 5}, false},
            {"right and bottom as near", closed.get(), {7, 3}, false},
            {"left and bottom as near: down wins", closed.get(), {3, 3}, true},
            {"right and top as near: up wins", closed.get(), {7, 7}, true},
            {"right of the box", closed.get(), {10.5f, 5}, false},
            {"below the box", closed.get(), {5, -0.001f}, false},
            {"open, ray to the left", open.get(), {2, 5}, true},
            {"open, ray down", open.get(), {5, 2}, true},
            {"open, ray to the right", open.get(), {8, 4}, true},
            {"in the notch", notched.get(), {8, 7}, false},
            {"beside the notch", notched.get(), {8, 3}, true},
            {"above the notch's floor, left part", notched.get(), {2, 7}, true},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.poly->isPointInside(c.point), c.inside) << c.what;
    }

    TEST_F(PolyLineTest, SerializedFormCarriesDerivedDataOnlyInBinaryLoadAndSavePasses)
    {
        std::unique_ptr<PolyLine> source = make({{1, 1}, {3, 4}, {6, 4}}, false);
        source->getConnection().setPreviousId(7);
        source->getConnection().moveFirstPoint({0, 0});
        source->forceRecomputeData();
        PolyPointList& points = source->getMutableEdgeData();
        points.setPointScaleAt(1, 0.5f);
        points.getMutableEdgeData()[1].setFriezeFlag(true);
        points.getMutableEdgeData()[2].setFriezeMode(PolyLineEdge::eFriezeModeNotDrawn);
        source->setGameMaterial(StringID("world/materials/stone.gmt"));

        struct Case
        {
            uint32_t properties;
            uint32_t writeFlags;
            uint32_t readFlags;
            bool derived;
            size_t bytes;
        };
        // Data version, count, 3 x (pos, scale, flag, mode [, vector, direction, length, material]), looping
        // [, total], box [, previous id, saved point].
        const Case cases[] = {
            {0x11, 0x80, 0x40, true, 4 + 4 + 3 * 44 + 4 + 4 + 16 + 12},
            {0x11, 0xC0, 0xC0, true, 4 + 4 + 3 * 44 + 4 + 4 + 16 + 12},
            {0x11, 0x0C, 0x0C, false, 4 + 4 + 3 * 20 + 4 + 16},
            {0x11, 0x08, 0x08, false, 4 + 4 + 3 * 20 + 4 + 16},
            {0x01, 0xC0, 0xC0, false, 4 + 4 + 3 * 20 + 4 + 16},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << std::hex << "properties " << c.properties << " flags " << c.writeFlags);
            const std::vector<unsigned char> bytes = write(*source, c.properties, c.writeFlags);
            EXPECT_EQ(bytes.size(), c.bytes);
            PolyLine copy;
            ASSERT_TRUE(read(bytes, copy, c.properties, c.readFlags));
            ASSERT_EQ(copy.getPosCount(), 3u);
            for (uint32_t i = 0; i < 3; ++i)
            {
                const PolyLineEdge& was = source->getEdgeAt(i);
                const PolyLineEdge& is = copy.getEdgeAt(i);
                EXPECT_EQ(is.getPos(), was.getPos());
                EXPECT_EQ(is.getScale(), was.getScale());
                EXPECT_EQ(is.getFriezeFlag(), was.getFriezeFlag());
                EXPECT_EQ(is.getFriezeMode(), was.getFriezeMode());
                EXPECT_EQ(is.getVector(), c.derived ? was.getVector() : Vec2d::Zero);
                EXPECT_EQ(is.getDirection(), c.derived ? was.getDirection() : Vec2d::Zero);
                EXPECT_EQ(is.getLength(), c.derived ? was.getLength() : 0.0f);
                EXPECT_EQ(is.getGameMaterial().isValid(), c.derived);
            }
            EXPECT_EQ(copy.getAABB(), source->getAABB());
            EXPECT_EQ(copy.getEdgeData().getTotalLength(), c.derived ? source->getEdgeData().getTotalLength() : 0.0f);
            EXPECT_EQ(copy.getConnection().getPreviousId(), c.derived ? 7 : -1);
            EXPECT_EQ(copy.getConnection().getSavedFirstPos(), c.derived ? Vec2d(1, 1) : Vec2d::Zero);
            EXPECT_EQ(write(copy, c.properties, c.writeFlags), bytes) << "written again";
        }
        // The engine's byte round trip.
        const std::vector<unsigned char> written = TYG::Test::writeBinary(*source, 0x80);
        TYG::Test::roundTrip<PolyLine>(written);

        // Every cut of the stream is refused, and nothing reads past it.
        for (size_t cut = 0; cut < written.size(); ++cut)
        {
            PolyLine partial;
            EXPECT_FALSE(TYG::Test::readBinary(std::vector<unsigned char>(written.begin(), written.begin() + cut),
                                               partial, 0x40))
                << "cut at " << cut;
        }
        // A count far beyond the stream is refused before anything is allocated for it.
        std::vector<unsigned char> forged = written;
        forged[0] = 0x7F;
        PolyLine refused;
        EXPECT_FALSE(TYG::Test::readBinary(forged, refused, 0x40));
    }

    TEST_F(PolyLineTest, ReadInPlaceIntoAGarbageBlockStartsFromDefaults)
    {
        // Placed in memory that holds garbage: the constructor must set every member.
        alignas(16) unsigned char storage[sizeof(PolyLine) + 16];
        std::memset(storage, 0xA5, sizeof(storage));
        SerializerAlocator allocator;
        allocator.setMemBuffer(reinterpret_cast<char*>(storage), sizeof(storage));
        PolyLine* placed = allocator.allocObj<PolyLine>();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->getPosCount(), 0u);
        EXPECT_FALSE(placed->isLooping());
        EXPECT_FALSE(placed->getEdgeData().isLoopChangePending());
        EXPECT_EQ(placed->getEdgeData().getTotalLength(), 0.0f);
        EXPECT_TRUE(placed->needsRecompute());
        EXPECT_FALSE(placed->isRefUnregistered());
        EXPECT_EQ(placed->getOwnerFrise(), nullptr);
        EXPECT_EQ(placed->getPhysBody(), nullptr);
        EXPECT_EQ(placed->getPhysShape(), nullptr);
        EXPECT_EQ(placed->getSpeedLoss(), 0.0f);
        EXPECT_EQ(placed->getDepth(), 0.0f);
        EXPECT_TRUE(placed->getAABB().isZero());
        EXPECT_EQ(placed->getOwnerActor(), nullptr);
        EXPECT_TRUE(placed->getStickedActors().empty());
        EXPECT_EQ(placed->getPrevious(), nullptr);
        EXPECT_EQ(placed->getNext(), nullptr);
        EXPECT_EQ(placed->getConnection().getCurrent(), placed);
        EXPECT_EQ(placed->getConnection().getPreviousId(), -1);
        EXPECT_EQ(placed->getConnection().getSavedFirstPos(), Vec2d::Zero);
        EXPECT_EQ(placed->getObjectType(), BaseObject::ePolyLine);
        placed->~PolyLine();

        // Point lists placed as a vector's storage in garbage start empty and open.
        alignas(16) unsigned char listStorage[3 * sizeof(PolyPointList)];
        std::memset(listStorage, 0xA5, sizeof(listStorage));
        allocator.setMemBuffer(reinterpret_cast<char*>(listStorage), sizeof(listStorage));
        vector<PolyPointList, MemoryId::ID_VECTOR> lists;
        ASSERT_TRUE(allocator.allocVector(lists, 3));
        for (uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(lists[i].getPosCount(), 0u);
            EXPECT_FALSE(lists[i].isLooping());
            EXPECT_FALSE(lists[i].isLoopChangePending());
            EXPECT_EQ(lists[i].getTotalLength(), 0.0f);
        }

        // A whole load-in-place read into a caller's block of garbage, edges placed there too.
        std::unique_ptr<PolyLine> source = make({{0, 0}, {1, 2}, {3, 2}}, true);
        source->getMutableEdgeData().setPointScaleAt(2, 3.0f);
        ArchiveMemory out(false);
        CSerializerLoadInPlace writer;
        writer.Init(&out, false);
        source->Serialize(&writer, 0x80);
        const uint32_t counted = writer.getMemCount();
        writer.Close();
        ASSERT_FALSE(writer.hasError());

        std::vector<char> block(counted, char(0x5A));
        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerLoadInPlace reader;
        reader.Init(&in, false, block.data());
        PolyLine* root = reader.loadInPlace<PolyLine>();
        ASSERT_EQ(static_cast<void*>(root), static_cast<void*>(block.data()));
        root->Serialize(&reader, 0x40);
        ASSERT_FALSE(reader.hasError());
        EXPECT_EQ(text(pointsOf(root->getEdgeData())), text(pointsOf(source->getEdgeData())));
        EXPECT_TRUE(root->isLooping());
        EXPECT_EQ(root->getEdgeAt(2).getScale(), 3.0f);
        EXPECT_EQ(root->getEdgeAt(1).getVector(), source->getEdgeAt(1).getVector());
        EXPECT_EQ(root->getEdgeAt(3).getGameMaterial().isValid(), false);
        const char* edges = reinterpret_cast<const char*>(&root->getEdgeAt(0));
        EXPECT_TRUE(edges >= block.data() && edges < block.data() + block.size()) << "edges in the block";
        // Written again, the same bytes.
        ArchiveMemory again(false);
        CSerializerLoadInPlace rewriter;
        rewriter.Init(&again, false);
        root->Serialize(&rewriter, 0x80);
        rewriter.Close();
        EXPECT_EQ(std::vector<unsigned char>(again.getData(), again.getData() + again.getSize()),
                  std::vector<unsigned char>(out.getData(), out.getData() + out.getSize()));
        root->~PolyLine();
    }
}
