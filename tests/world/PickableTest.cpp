#include "world/Pickable.h"

#include "WorldTestEnv.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/StringID.h"
#include "events/EventFlip.h"
#include "events/MultiEvent.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/TemplatePickable.h"
#include "world/World.h"
#include "world/WorldManager.h"
#include "world/WorldUpdateElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::pickable_test
{
    namespace
    {
        std::vector<unsigned char> bytesOf(const ArchiveMemory& archive)
        {
            return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
        }

        std::vector<unsigned char> writePickable(Pickable& object, uint32_t flags)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            object.SerializeImpl(&s, flags);
            EXPECT_FALSE(s.hasError());
            return bytesOf(archive);
        }

        bool readPickable(Pickable& object, const std::vector<unsigned char>& bytes, uint32_t flags)
        {
            ArchiveMemory archive(bytes.data(), static_cast<uint32_t>(bytes.size()));
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            object.SerializeImpl(&s, flags);
            return !s.hasError() && s.getRemainingBytes() == 0;
        }

        void fillFields(Pickable& p)
        {
            p.setLocalInitialZ(2.5f);
            p.setLocalInitialScale(Vec2d(2.0f, 3.0f));
            p.setLocalInitialFlip(true);
            p.set19x9ScaleFactor(Vec2d(1.5f, 1.25f));
            p.setUserFriendly("door_3");
            ObjectPath dependency;
            dependency.fromString("..|lever");
            p.getUpdateDependencyList().push_back(dependency);
            p.setStartForcedPaused(true);
            p.disable();
            p.setLocalInitialPos2D(Vec2d(10.0f, -20.0f));
            p.setOffset19x9(Vec2d(4.0f, 5.0f));
            p.setLocalInitialRot(0.5f);
            p.setDeviceSpeed(6);
            p.setInstanceDataFile(Path("world/props/door_inst.isd"));
            p.setIdentityIndex(7);
        }

        // Counts the hooks the lifecycle and the event handling call.
        class ProbePickable : public Pickable
        {
        public:
            void onFlipChanged() override { ++m_flipChanges; }
            void acquireTemplate() override { ++m_acquires; }
            int m_flipChanges = 0;
            int m_acquires = 0;
        };

        // Takes a template handed in by the test, as the actor takes the database's.
        class TemplatedPickable : public Pickable
        {
        public:
            explicit TemplatedPickable(TemplatePickable* templ) : m_templ(templ) {}
            void acquireTemplate() override { setTemplate(m_templ); }
            TemplatePickable* m_templ;
        };

        // An actor without a template never starts paused by itself: this holder says it does.
        class PausedHolder : public SubSceneActor
        {
        public:
            bool startsPaused() const override { return true; }
        };
    }

    class PickableTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            m_view.setViewport({0, 0, 1280, 720});
            View::setMainView(&m_view);
        }
        void TearDown() override
        {
            View::setMainView(nullptr);
            WorldTest::TearDown();
        }
        void setViewport(int32_t w, int32_t h) { m_view.setViewport({0, 0, w, h}); }

        View m_view;
    };

    TEST_F(PickableTest, NewObjectHasOnlyTheSerializableBitAndNeutralFields)
    {
        Pickable p;
        EXPECT_EQ(p.getStateBits(), 0x2u);
        EXPECT_TRUE(p.isEnabled());
        EXPECT_EQ(p.getScale(), Vec2d(1.0f, 1.0f));
        EXPECT_EQ(p.getLocalInitialScale(), Vec2d(1.0f, 1.0f));
        EXPECT_EQ(p.getDeviceSpeed(), -1);
        EXPECT_EQ(p.getScene(), nullptr);
        EXPECT_EQ(p.getObjectType(), BaseObject::eBaseObject);
        EXPECT_FALSE(p.getUserFriendlyID().isValid());
        EXPECT_EQ(p.GetObjectClassCRC(), StrToCRC("Pickable"));
        EXPECT_TRUE(p.getRef().isValid());
    }

    // Each flag set selects which groups move; the identity index always does.
    TEST_F(PickableTest, FieldMasksSelectTheGroups)
    {
        Pickable source;
        fillFields(source);
        const size_t full = writePickable(source, 0x80).size();
        struct Case
        {
            uint32_t flags;
            int64_t sizeDelta; // against a plain 0x80 write
        };
        // Omitted under 0x800 / 0x1000: pos2D 8 + offset 8 + angle 4 + device mask 4 + path.
        const int64_t omitted =
            static_cast<int64_t>(full) - static_cast<int64_t>(writePickable(source, 0x80 | 0x800).size());
        EXPECT_GT(omitted, 24);
        const Case cases[] = {
            {0x80 | 0x800, -omitted},
            {0x80 | 0x1000, -omitted},
            {0x80 | 0x10000, 12},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.flags);
            EXPECT_EQ(static_cast<int64_t>(writePickable(source, c.flags).size()), static_cast<int64_t>(full) + c.sizeDelta);
        }

        // Read back under 0x800: the initial position stays untouched, the index still arrives.
        Pickable reduced;
        ASSERT_TRUE(readPickable(reduced, writePickable(source, 0x80 | 0x800), 0x40 | 0x800));
        EXPECT_EQ(reduced.getLocalInitialPos2D(), Vec2d());
        EXPECT_EQ(reduced.getDeviceSpeed(), -1);
        EXPECT_EQ(reduced.getIdentityIndex(), 7u);
        EXPECT_EQ(reduced.getLocalInitialZ(), 2.5f);
        EXPECT_TRUE(reduced.isEnabled()); // data writes never carry the persistent part

        // A checkpoint write (0x08) holds the enabled flag and the identity index only.
        ArchiveMemory expected(false);
        CSerializerObjectBinary s;
        s.Init(&expected, false);
        bool enabled = false;
        uint32_t index = 7;
        s.serializeBool(nullptr, enabled);
        s.serializeU32(nullptr, index);
        EXPECT_EQ(writePickable(source, 0x08), bytesOf(expected));
        Pickable restored;
        ASSERT_TRUE(readPickable(restored, bytesOf(expected), 0x04));
        EXPECT_FALSE(restored.isEnabled());
    }

    TEST_F(PickableTest, PositionWrittenUnder0x10000IsDroppedOnRead)
    {
        Pickable source;
        fillFields(source);
        source.setPos(Vec3d(100.0f, 200.0f, 3.0f));
        Pickable copy;
        ASSERT_TRUE(readPickable(copy, writePickable(source, 0x10080), 0x10040));
        EXPECT_EQ(copy.getPos(), Vec3d());
        EXPECT_EQ(copy.getLocalInitialPos2D(), Vec2d(10.0f, -20.0f));
        EXPECT_EQ(copy.getIdentityIndex(), 7u);
    }

    TEST_F(PickableTest, ByteRoundTripIsStable)
    {
        Pickable source;
        fillFields(source);
        const std::vector<unsigned char> first = writePickable(source, 0x80);

        Pickable a;
        ASSERT_TRUE(readPickable(a, first, 0x40));
        const std::vector<unsigned char> second = writePickable(a, 0x80);
        Pickable b;
        ASSERT_TRUE(readPickable(b, second, 0x40));
        EXPECT_EQ(writePickable(b, 0x80), second);
        EXPECT_EQ(second, first);

        EXPECT_EQ(b.getUserFriendly(), String8("door_3"));
        EXPECT_EQ(b.getLocalInitialScale(), Vec2d(2.0f, 3.0f));
        EXPECT_TRUE(b.getLocalInitialFlip());
        EXPECT_FLOAT_EQ(b.getLocalInitialRot(), 0.5f);
        EXPECT_EQ(b.getDeviceSpeed(), 6);
        EXPECT_EQ(b.getInstanceDataFile(), Path("world/props/door_inst.isd"));
        ASSERT_EQ(b.getUpdateDependencyList().size(), 1u);
        EXPECT_EQ(b.getUpdateDependencyList()[0].getStrId(), String8("lever"));
    }

    TEST_F(PickableTest, TruncatedDataIsReportedNotOverread)
    {
        Pickable source;
        fillFields(source);
        std::vector<unsigned char> bytes = writePickable(source, 0x80);
        for (size_t keep : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1})
        {
            std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
            Pickable target;
            EXPECT_FALSE(readPickable(target, cut, 0x40)) << keep;
        }
    }

    TEST_F(PickableTest, LifecycleSetsAndClearsItsBits)
    {
        WorldManager manager;
        World world;
        world.setPos(Vec3d(100.0f, 0.0f, 1.0f));
        Scene scene;
        scene.setWorld(&world);
        auto p = std::make_unique<Pickable>();
        p->setLocalInitialPos(Vec3d(5.0f, 6.0f, 2.0f));
        p->setLocalInitialScale(Vec2d(-2.0f, 3.0f));

        p->prepareForLoad();
        ASSERT_NE(p->getWorldUpdateElement(), nullptr);
        scene.registerPickable(p.get());
        p->onLoaded(1);
        EXPECT_TRUE(p->isOnLoadedDone());
        EXPECT_EQ(p->getScale(), Vec2d(2.0f, 3.0f)); // absolute at load
        EXPECT_EQ(p->getPos(), Vec3d(105.0f, 6.0f, 3.0f));
        EXPECT_EQ(p->getAABB(), AABB(Vec2d(105.0f, 6.0f)));
        EXPECT_EQ(p->getAABB3d(), AABB3d(Vec3d(105.0f, 6.0f, 3.0f)));

        // A second onLoaded only refreshes the name id.
        p->setLocalInitialScale(Vec2d(-1.0f, -1.0f));
        p->setUserFriendly("a");
        p->onLoaded(1);
        EXPECT_EQ(p->getLocalInitialScale(), Vec2d(-1.0f, -1.0f));

        p->onFinalizeLoad(false);
        p->onSceneActive();
        p->onBecomeActive();
        EXPECT_EQ(p->getStateBits(), 0x2u | 0x4u | 0x10u | 0x20u | 0x100u);

        p->onSceneInactive(); // deactivates first
        EXPECT_EQ(p->getStateBits(), 0x2u | 0x4u | 0x10u);
        p->unloadResources(false);
        EXPECT_EQ(p->getStateBits(), 0x2u | 0x4u | 0x4000u);
        EXPECT_EQ(m_idServer->getObject(p->getRef()), nullptr);
        p->onDestroy(false);
        EXPECT_EQ(p->getStateBits(), 0x2u | 0x4000u);
        EXPECT_EQ(p->getWorldUpdateElement(), nullptr);
        scene.unregisterPickable(p.get());
        p.reset(); // the released ref is not freed twice
    }

    TEST_F(PickableTest, OnLoadedAppliesWideScreenFactorsAbove1p8)
    {
        struct Case
        {
            int32_t w, h;
            bool wide;
        };
        const Case cases[] = {{2436, 1125, true}, {1920, 1080, false}, {1280, 720, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.w);
            setViewport(c.w, c.h);
            Pickable p;
            p.setLocalInitialScale(Vec2d(2.0f, 2.0f));
            p.set19x9ScaleFactor(Vec2d(1.5f, 0.5f));
            p.setLocalInitialPos2D(Vec2d(10.0f, 10.0f));
            p.setOffset19x9(Vec2d(3.0f, -4.0f));
            p.onLoaded(1);
            EXPECT_EQ(p.getLocalInitialScale(), c.wide ? Vec2d(3.0f, 1.0f) : Vec2d(2.0f, 2.0f));
            EXPECT_EQ(p.getLocalInitialPos2D(), c.wide ? Vec2d(13.0f, 6.0f) : Vec2d(10.0f, 10.0f));
        }
    }

    TEST_F(PickableTest, TemplateNameIsMadeUniqueInTheScene)
    {
        Scene scene;
        Pickable door, door1;
        door.setUserFriendly("door");
        door1.setUserFriendly("door@1");
        scene.registerPickable(&door);
        scene.registerPickable(&door1);

        ProbePickable p;
        p.setTemplatePath(Path("world/props/door.tpl"));
        scene.registerPickable(&p);
        p.onLoaded(1);
        EXPECT_EQ(p.m_acquires, 1);
        EXPECT_TRUE(p.isTemplateAcquired());
        EXPECT_EQ(p.getUserFriendly(), String8("door@2"));
        EXPECT_EQ(p.getUserFriendlyID(), StringID("door@2"));

        // The instance file wins over the template; names given in the list count as taken.
        String8 out;
        vector<String8> taken;
        taken.push_back(String8("lamp"));
        p.makeUniqueUserFriendly(out, nullptr, String8("lamp@9"), &taken);
        EXPECT_EQ(out, String8("lamp@1"));
        scene.unregisterPickable(&p);
        scene.unregisterPickable(&door1);
        scene.unregisterPickable(&door);
    }

    TEST_F(PickableTest, RequestDestructionQueuesOnceAndTheFlushDeletes)
    {
        Scene scene;
        scene.setActive(true);
        Actor* doomed = new (MemoryId::ID_NEW) Actor();
        Actor kept;
        Pickable plain; // neither actor nor frieze: the queues ignore it
        scene.registerPickable(doomed);
        scene.registerPickable(&kept);
        scene.registerPickable(&plain);
        doomed->onSceneActive();
        const ObjectRef doomedRef = doomed->getRef();

        doomed->requestDestruction();
        EXPECT_TRUE(doomed->isDestructionRequested());
        EXPECT_FALSE(doomed->isEnabled());
        EXPECT_TRUE(doomed->isPendingUnregister());
        EXPECT_EQ(scene.getPickableList().size(), 3u); // removal waits for the flush
        doomed->enable();
        doomed->requestDestruction();
        EXPECT_TRUE(doomed->isEnabled()); // the second request changes nothing

        // A plain unregister of a queued object only widens its destroy flag.
        scene.unregisterPickable(&kept, false);
        scene.unregisterPickable(doomed, false);
        plain.requestDestruction();
        EXPECT_FALSE(plain.isPendingUnregister());

        scene.flushPendingUnregister();
        EXPECT_FALSE(scene.hasPendingUnregister());
        ASSERT_EQ(scene.getPickableList().size(), 1u);
        EXPECT_EQ(scene.getPickableList()[0], &plain);
        EXPECT_EQ(m_idServer->getObject(doomedRef), nullptr); // deleted
        EXPECT_EQ(kept.getScene(), nullptr);
        EXPECT_FALSE(kept.isPendingUnregister());
        scene.unregisterPickable(&plain);
    }

    TEST_F(PickableTest, OnLoadResetActivatesOnlyInAnActiveScene)
    {
        for (bool active : {false, true})
        {
            SCOPED_TRACE(active);
            Scene scene;
            scene.setActive(active);
            Pickable p;
            scene.registerPickable(&p);
            p.onLoadReset(true, 1);
            EXPECT_TRUE(p.isOnLoadedDone());
            EXPECT_TRUE(p.isOnFinalizeLoadedDone());
            EXPECT_EQ(p.getIsSceneActive(), active);
            p.onSceneInactive();
            scene.unregisterPickable(&p);
        }
    }

    // level0 > outer (single piece or not) > middle > inner > object.
    TEST_F(PickableTest, SinglePieceIsAnsweredAtAnyDepth)
    {
        struct Case
        {
            bool outer, middle, inner;
            bool innerInside; // inner.isInsideSinglePiece()
            bool alwaysActive;
        };
        const Case cases[] = {
            {false, false, false, false, false},
            {true, false, false, true, true},
            {false, true, false, true, true},
            {false, false, true, false, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.outer << c.middle << c.inner);
            Scene top, outerScene, middleScene, innerScene;
            SubSceneActor outer, middle, inner;
            top.registerPickable(&outer);
            outer.setSubScene(&outerScene);
            outerScene.registerPickable(&middle);
            middle.setSubScene(&middleScene);
            middleScene.registerPickable(&inner);
            inner.setSubScene(&innerScene);
            outer.setIsSinglePiece(c.outer);
            middle.setIsSinglePiece(c.middle);
            inner.setIsSinglePiece(c.inner);

            EXPECT_FALSE(outer.isInsideSinglePiece());
            EXPECT_EQ(inner.isInsideSinglePiece(), c.innerInside);
            EXPECT_EQ(inner.isSinglePiece() || inner.isInsideSinglePiece(), c.alwaysActive);

            // Activation with a holder goes through the holder's answers.
            Pickable object;
            innerScene.registerPickable(&object);
            object.onSceneActive();
            EXPECT_TRUE(object.getIsSceneActive());
            object.onSceneInactive();
            innerScene.unregisterPickable(&object);
            middleScene.unregisterPickable(&inner); // scenes own what they list
            outerScene.unregisterPickable(&middle);
            top.unregisterPickable(&outer);
            inner.setSubScene(nullptr);
            middle.setSubScene(nullptr);
            outer.setSubScene(nullptr);
        }

        struct MaskCase
        {
            uint32_t mode, mask;
        };
        const MaskCase masks[] = {{0, 3}, {1, 5}, {2, 0xFFFFFFFFu}, {3, 2}, {4, 4}, {5, 1}, {6, 0xFFFFFFFFu}};
        SubSceneActor holder;
        EXPECT_EQ(holder.getViewMode(), 2u);
        for (const MaskCase& m : masks)
        {
            holder.setViewMode(m.mode);
            EXPECT_EQ(holder.getViewMask(), m.mask) << m.mode;
        }
    }

    TEST_F(PickableTest, ViewMaskGoesToTheElementUnlessAlreadyNarrowed)
    {
        SubSceneActor holder;
        holder.setViewMode(0); // mask 3
        Actor object;
        WorldUpdateElement element(&object);
        object.setWorldUpdateElement(&element);
        EXPECT_EQ(element.getViewMask(), 0xFFFFFFFFu);

        holder.applyViewMask(&object, false);
        EXPECT_EQ(element.getViewMask(), 3u);
        holder.setViewMode(1); // mask 5
        holder.applyViewMask(&object, false);
        EXPECT_EQ(element.getViewMask(), 3u);
        holder.applyViewMask(&object, true);
        EXPECT_EQ(element.getViewMask(), 5u);

        // Sub-scene actors carry their own mode: a holder leaves them alone.
        SubSceneActor nested;
        WorldUpdateElement nestedElement(&nested);
        nested.setWorldUpdateElement(&nestedElement);
        holder.applyViewMask(&nested, true);
        EXPECT_EQ(nestedElement.getViewMask(), 0xFFFFFFFFu);

        nested.setWorldUpdateElement(nullptr);
        object.setWorldUpdateElement(nullptr);
    }

    TEST_F(PickableTest, FlipEventsFollowTheirDirection)
    {
        struct Case
        {
            uint32_t direction;
            bool start, expected;
            int changes;
        };
        const Case cases[] = {
            {0, true, false, 1}, {1, false, true, 1}, {2, false, true, 1}, {2, true, false, 1}, {7, true, true, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.direction);
            ProbePickable p;
            p.setIsFlipped(c.start);
            p.m_flipChanges = 0;
            EventFlip flip;
            flip.setForceDirection(static_cast<EventFlip::ForceDirection>(c.direction));
            p.onEvent(&flip);
            EXPECT_EQ(p.getIsFlipped(), c.expected);
            EXPECT_EQ(p.m_flipChanges, c.changes);
        }

        // A multi-event hands each of its events through in order.
        ProbePickable p;
        MultiEvent multi;
        for (int i = 0; i < 3; ++i)
            multi.getEventList().push_back(new EventFlip);
        p.onEvent(&multi);
        EXPECT_TRUE(p.getIsFlipped());
        EXPECT_EQ(p.m_flipChanges, 3);
    }

    TEST_F(PickableTest, IdentityTextKeysTheCheckpoint)
    {
        Scene scene;
        scene.setPath(Path("world/level1.isc"));
        Pickable p;
        p.setUserFriendly("door_3");
        p.setTemplatePath(Path("world/props/door.tpl"));
        p.setIdentityIndex(7);
        scene.registerPickable(&p);

        const String8 identity = p.getIdentityString();
        EXPECT_STREQ(identity.cStr(), "world/level1.isc|door_3[door](level1)7");
        EXPECT_EQ(p.getIdentityId(), StrToCRC("world/level1.isc|door_3[door](level1)7"));

        // Outside a scene the scene part is empty.
        Pickable loose;
        loose.setUserFriendly("x");
        loose.setIdentityIndex(0);
        String8 looseText = loose.getIdentityString();
        const std::string text = looseText.cStr() != nullptr ? looseText.cStr() : "";
        EXPECT_EQ(text.substr(text.size() - 5), "[]()0");
        scene.unregisterPickable(&p);
    }

    TEST_F(PickableTest, IdentityLongerThanTheBufferIsKeptWhole)
    {
        Scene scene;
        scene.setPath(Path("a.isc"));
        Pickable p;
        p.setUserFriendly(String8(std::string(600, 'n').c_str()));
        scene.registerPickable(&p);
        const String8 identity = p.getIdentityString();
        EXPECT_GT(identity.getLen(), 600u);
        const std::string text = identity.cStr();
        EXPECT_EQ(text.substr(text.size() - 6), "[](a)0");
        scene.unregisterPickable(&p);
    }
}

namespace TYG::test::pickable_test
{
    TEST_F(PickableTest, TemplateByteRoundTripAndLayerClamp)
    {
        TemplatePickable source;
        source.getItemList().push_back(String8("alpha"));
        source.getItemList().push_back(String8("beta"));
        source.setFlag(true);
        source.setIsLowUpdate(true);
        source.setUpdateLayer(3);

        auto write = [](TemplatePickable& t) {
            ArchiveMemory archive(false);
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            t.SerializeImpl(&s, 0x80);
            return bytesOf(archive);
        };
        auto read = [](TemplatePickable& t, const std::vector<unsigned char>& bytes) {
            ArchiveMemory archive(bytes.data(), static_cast<uint32_t>(bytes.size()));
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            t.SerializeImpl(&s, 0x40);
            return !s.hasError() && s.getRemainingBytes() == 0;
        };
        const std::vector<unsigned char> first = write(source);
        TemplatePickable a, b;
        ASSERT_TRUE(read(a, first));
        const std::vector<unsigned char> second = write(a);
        ASSERT_TRUE(read(b, second));
        EXPECT_EQ(write(b), second);
        EXPECT_EQ(second, first);
        EXPECT_TRUE(b.getIsLowUpdate());
        EXPECT_EQ(b.getUpdateLayer(), 3u);
        TemplatePickable::StringList items;
        b.getItems(items);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1], String8("beta"));

        for (uint32_t layer : {4u, 5u, 0xFFFFFFFFu})
        {
            TemplatePickable t;
            t.setUpdateLayer(layer);
            t.onTemplateLoaded(false);
            EXPECT_EQ(t.getUpdateLayer(), layer <= 4 ? layer : 0u);
        }
    }

    TEST_F(PickableTest, OnLoadedTakesTheTemplateSettingsAndFollowsTheHolder)
    {
        WorldManager manager;
        TemplatePickable templ;
        templ.setIsLowUpdate(true);
        templ.setUpdateLayer(2);

        PausedHolder holder;
        Scene subScene;
        holder.setSubScene(&subScene);
        holder.prepareForLoad();
        holder.setUpdateLayer(2);

        TemplatedPickable p(&templ);
        p.setTemplatePath(Path("world/props/crate.tpl"));
        p.prepareForLoad();
        subScene.registerPickable(&p);
        p.onLoaded(1);

        WorldUpdateElement* element = p.getWorldUpdateElement();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(p.getTemplate(), &templ);
        EXPECT_TRUE(element->getLowUpdate());
        EXPECT_EQ(element->getUpdateLayer(), 2u);
        EXPECT_EQ(element->getParent(), holder.getWorldUpdateElement());
        EXPECT_FALSE(p.isEnabled()); // the holder starts paused
        EXPECT_EQ(p.getUserFriendly(), String8("crate"));

        p.shutdown(true);
        EXPECT_EQ(p.getStateBits(), 0x2u);
        EXPECT_EQ(p.getTemplate(), nullptr);
        p.onDestroy(false); // nothing left to do once shut down
        manager.unregisterWorldUpdateElement(&p);
        manager.unregisterWorldUpdateElement(&holder);
        subScene.unregisterPickable(&p);
        holder.setSubScene(nullptr);
    }

    TEST_F(PickableTest, TwoDObjectLoadsAtItsInitialScreenPosition)
    {
        setViewport(2048, 1536);
        Pickable p;
        p.setIs2D(true);
        p.setLocalInitialPos(Vec3d(640.0f, 360.0f, 0.0f));
        p.setLocalInitialScale(Vec2d(1.0f, 1.0f));
        p.onLoaded(1);
        EXPECT_EQ(p.getPos(), Vec3d(1024.0f, 576.0f, 0.0f));
        EXPECT_EQ(p.getScale(), Vec2d(1.6f, 1.6f));
    }
}
