#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/ActorsManager.h"
#include "world/Bind.h"
#include "ProbeComponents.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::actor_snapshot_test
{
    namespace
    {
        /// Never registered in any factory: a stream naming it cannot be read back.
        class StrayComponent : public ProbeComponent
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(StrayComponent, ProbeComponent)
        };

        class TemplatedActor : public Actor
        {
        public:
            Actor_Template* requestTemplate(const Path&) override { return m_template; }
            Actor_Template* m_template = nullptr;
        };

        Bind* makeBind()
        {
            auto* bind = new Bind;
            bind->m_parentPath.fromString("..|door");
            bind->setInitialPositionOffset(Vec3d(1.0f, 2.0f, 3.0f));
            bind->setInitialAngleOffset(0.75f);
            bind->m_wideScreenPosOffset = Vec3d(4.0f, 0.0f, 0.0f);
            bind->m_type = Bind::BoneName;
            bind->m_typeData = 0x1234u;
            bind->m_useParentFlip = true;
            bind->m_removeWithParent = true;
            return bind;
        }

        void addProbe(Actor& actor, ProbeComponent* probe, uint32_t value)
        {
            probe->m_value = value;
            actor.addComponent(probe);
        }

        using ActorSnapshotTest = GameWorldTest;
    }

    TEST_F(ActorSnapshotTest, ActorWithComponentsAndBindSurvivesTheBytes)
    {
        Actor actor;
        addProbe(actor, new ProbeComponent, 7);
        addProbe(actor, new ProbeComponentB, 9);
        actor.setDataBind(makeBind());

        const std::vector<unsigned char> written = writeBinary(actor, CSerializerObject::kFlagSave);
        Actor copy;
        ASSERT_TRUE(readBinary(written, copy, CSerializerObject::kFlagLoad));
        EXPECT_EQ(writeBinary(copy, CSerializerObject::kFlagSave), written);

        ASSERT_EQ(copy.GetAllComponents().size(), 2u);
        EXPECT_EQ(copy.GetAllComponents()[0]->GetObjectClassCRC(), ProbeComponent::GetClassCRCStatic());
        EXPECT_EQ(copy.GetAllComponents()[1]->GetObjectClassCRC(), ProbeComponentB::GetClassCRCStatic());
        EXPECT_EQ(static_cast<ProbeComponent*>(copy.GetAllComponents()[1])->m_value, 9u);
        const Bind* bind = copy.getDataBind();
        ASSERT_NE(bind, nullptr);
        EXPECT_EQ(bind->m_type, Bind::BoneName);
        EXPECT_EQ(bind->m_typeData, 0x1234u);
        EXPECT_TRUE(bind->m_useParentFlip);
        EXPECT_FALSE(bind->m_useParentScale);
        EXPECT_TRUE(bind->m_removeWithParent);
        EXPECT_TRUE(bind->m_parentPath == actor.getDataBind()->m_parentPath);
    }

    TEST_F(ActorSnapshotTest, BindAloneAndItsLoadFixUp)
    {
        Bind* original = makeBind();
        original->m_isRuntime = true;       // never written
        original->setPosOffset(Vec3d(9.0f, 9.0f, 9.0f));
        const std::vector<unsigned char> written = writeBinary(*original, CSerializerObject::kFlagSave);

        Bind copy;
        ASSERT_TRUE(readBinary(written, copy, CSerializerObject::kFlagLoad));
        EXPECT_EQ(writeBinary(copy, CSerializerObject::kFlagSave), written);
        EXPECT_FALSE(copy.m_isRuntime);
        EXPECT_FALSE(copy.m_parentRef.isValid());
        // Loading starts the current offsets at the initial ones (no wide-screen shift here).
        EXPECT_FLOAT_EQ(copy.getInitialPosOffset().x(), 1.0f);
        EXPECT_FLOAT_EQ(copy.getPosOffset().x(), 1.0f);
        EXPECT_FLOAT_EQ(copy.getPosOffset().z(), 3.0f);
        EXPECT_FLOAT_EQ(copy.getAngleOffset(), 0.75f);
        EXPECT_FLOAT_EQ(copy.m_wideScreenPosOffset.x(), 4.0f);
        delete original;
    }

    TEST_F(ActorSnapshotTest, UnknownComponentClassFailsTheRead)
    {
        Actor actor;
        addProbe(actor, new ProbeComponent, 1);
        addProbe(actor, new StrayComponent, 2);
        addProbe(actor, new ProbeComponentB, 3);
        const std::vector<unsigned char> written = writeBinary(actor, CSerializerObject::kFlagSave);

        Actor copy;
        EXPECT_FALSE(readBinary(written, copy, CSerializerObject::kFlagLoad));
        for (uint64_t i = 0; i < copy.GetAllComponents().size(); ++i)
            EXPECT_NE(copy.GetAllComponents()[i], nullptr);
    }

    TEST_F(ActorSnapshotTest, SavingDropsOnlyARunTimeBind)
    {
        for (bool runtime : {true, false})
        {
            SCOPED_TRACE(runtime ? "run-time bind" : "data bind");
            Actor parent, child;
            Bind* bind = makeBind();
            bind->m_isRuntime = runtime;
            child.bindToParent(bind, !runtime);
            parent.getChildrenBindHandler().addChild(&child, false);
            ASSERT_TRUE(child.getParent().isValid());

            const std::vector<unsigned char> written = writeBinary(child, CSerializerObject::kFlagSave);

            EXPECT_EQ(child.getParentBind() != nullptr, !runtime);
            EXPECT_EQ(parent.getChildrenBindHandler().getChildren().size(), runtime ? 0u : 1u);
            Actor copy;
            ASSERT_TRUE(readBinary(written, copy, CSerializerObject::kFlagLoad));
            EXPECT_EQ(copy.getDataBind() != nullptr, !runtime);
            child.unbindFromParent();
        }
    }

    class ActorSnapshotManagerTest : public ActorSnapshotTest
    {
    protected:
        void SetUp() override
        {
            ActorSnapshotTest::SetUp();
            if (IsSkipped())
                return;
            m_template.getComponents().push_back(new ProbeComponent_Template);
            static_cast<ProbeComponent_Template*>(m_template.getComponents()[0])->m_tag = "tA";
            m_actor.m_template = &m_template;
            m_actor.setTemplatePath(Path("world/actors/probe.act"));
            m_actor.onLoaded(1);
            probe()->m_value = 5;
        }
        void TearDown() override
        {
            m_actor.onDestroy(false);
            m_singletons.setActorsManager(nullptr);
            ActorSnapshotTest::TearDown();
        }
        ProbeComponent* probe() { return static_cast<ProbeComponent*>(m_actor.GetAllComponents()[0]); }

        ActorsManager m_manager;
        Actor_Template m_template;
        TemplatedActor m_actor;
    };

    TEST_F(ActorSnapshotManagerTest, StoreThenRestoreBringsThePersistentStateBack)
    {
        m_singletons.setActorsManager(&m_manager);
        m_manager.registerActor(&m_actor);
        m_actor.storeSnapshot();
        ProbeComponent* before = probe();
        m_actor.disable();
        before->m_value = 99;
        probeJournal().clear();

        m_actor.restoreSnapshot();

        EXPECT_TRUE(m_actor.isEnabled());
        EXPECT_EQ(probe(), before); // read in place, the sub-lists stay valid
        EXPECT_EQ(probe()->m_value, 5u);
        EXPECT_EQ(probeJournalText(), "tA.checkpointLoaded");
    }

    TEST_F(ActorSnapshotManagerTest, RestoreWithoutCheckpointStillNotifies)
    {
        for (bool withManager : {false, true})
        {
            SCOPED_TRACE(withManager ? "registered, nothing stored" : "no actors manager");
            m_singletons.setActorsManager(withManager ? &m_manager : nullptr);
            if (withManager)
                m_manager.registerActor(&m_actor);
            m_actor.disable();
            probeJournal().clear();

            m_actor.restoreSnapshot();

            EXPECT_FALSE(m_actor.isEnabled());
            EXPECT_EQ(probeJournalText(), "tA.checkpointLoaded");
        }
    }

    TEST_F(ActorSnapshotManagerTest, ReloadReadsTheRegistrationState)
    {
        m_singletons.setActorsManager(&m_manager);
        m_manager.registerActor(&m_actor);
        probe()->m_value = 42;
        ActorHotReload record;
        Actor::fillReloadRecord(&m_actor, record, false, true);
        EXPECT_EQ(record.m_flags, ActorHotReload::kWasEnabled | ActorHotReload::kCallerBit1);

        m_actor.onReload(record, 1);

        ASSERT_EQ(m_actor.GetAllComponents().size(), 1u);
        EXPECT_EQ(probe()->m_value, 5u);
        EXPECT_NE(m_actor.getActorStateBits() & Actor::kComponentsLoaded, 0);
        EXPECT_EQ(m_actor.getUpdateComponents().size(), 1u);
    }
}
