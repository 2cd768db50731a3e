#include "events/JobAsyncCheckPointSave.h"
#include "events/JobFluidForce.h"
#include "events/JobSoftCollisionForce.h"
#include "game_management/GameManager.h"
#include "world/Pickable.h"
#include "world/Scheduler.h"

#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace TYG::test
{
    namespace
    {
        // Records, in one shared log, the order in which pickables store their state.
        class SavingPickable : public Pickable
        {
        public:
            SavingPickable(int id, std::vector<int>& log) : m_id(id), m_log(log) {}
            void storeSnapshot() override { m_log.push_back(m_id); }
            int m_id;
            std::vector<int>& m_log;
        };

        class CheckpointSaveJobsTest : public WorldTest
        {
        protected:
            void SetUp() override
            {
                createScheduler();
                for (JobAsyncCheckPointSave& job : m_jobs)
                    job.setAsManaged(true);
            }
            void TearDown() override { destroyScheduler(); }

            void makePickables(int count)
            {
                for (int i = 0; i < count; ++i)
                {
                    m_pickables.push_back(std::make_unique<SavingPickable>(i, m_log));
                    m_list.push_back(m_pickables.back().get());
                }
            }

            std::vector<int> m_log;
            std::vector<std::unique_ptr<SavingPickable>> m_pickables;
            CheckpointPickableList m_list;
            JobAsyncCheckPointSave m_jobs[2];
            GameManager m_manager;
        };

        TEST_F(CheckpointSaveJobsTest, TwoJobsSplitTheListAndTheLastOneTellsTheManager)
        {
            struct Case
            {
                int pickables;
                std::pair<uint32_t, uint32_t> first, second;
            };
            const Case cases[] = {{5, {0, 3}, {3, 5}}, {4, {0, 2}, {2, 4}}, {1, {0, 1}, {1, 1}}, {0, {0, 0}, {0, 0}}};
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.pickables);
                m_log.clear();
                m_list.clear();
                m_pickables.clear();
                m_manager.setCheckpointSaved(false);
                makePickables(c.pickables);

                JobAsyncCheckPointSave::postSave(m_jobs, 2, &m_list);

                const contextCheckpointSave& a = m_jobs[0].getContext();
                const contextCheckpointSave& b = m_jobs[1].getContext();
                EXPECT_EQ(std::make_pair(a.getIndexStart(), a.getIndexEnd()), c.first);
                EXPECT_EQ(std::make_pair(b.getIndexStart(), b.getIndexEnd()), c.second);
                EXPECT_FALSE(a.getCallManagerAtEnd());
                EXPECT_TRUE(b.getCallManagerAtEnd());
                EXPECT_EQ(a.getList(), &m_list);
                // Every pickable once, in list order, and the flag raised even with nothing to save.
                std::vector<int> expected;
                for (int i = 0; i < c.pickables; ++i)
                    expected.push_back(i);
                EXPECT_EQ(m_log, expected);
                EXPECT_TRUE(m_manager.isCheckpointSaved());
            }
        }

        TEST_F(CheckpointSaveJobsTest, OnlyTheFlaggedJobRaisesTheManagerFlag)
        {
            makePickables(3);
            JobAsyncCheckPointSave job;
            job.setAsManaged(true);
            job.getContext().setList(&m_list, 1, 3);
            Scheduler::get()->endJob(&job);
            EXPECT_EQ(m_log, (std::vector<int>{1, 2}));
            EXPECT_FALSE(m_manager.isCheckpointSaved());

            // An empty range does nothing but the flag.
            m_log.clear();
            job.getContext().setList(&m_list, 2, 2);
            job.getContext().setCallManagerAtEnd(true);
            Scheduler::get()->endJob(&job);
            EXPECT_TRUE(m_log.empty());
            EXPECT_TRUE(m_manager.isCheckpointSaved());
        }

        TEST_F(CheckpointSaveJobsTest, ARangePastTheListIsCutToIt)
        {
            makePickables(2);
            m_jobs[0].getContext().setList(&m_list, 1, 9);
            m_jobs[0].execute(true);
            EXPECT_EQ(m_log, (std::vector<int>{1}));
        }

        TEST_F(CheckpointSaveJobsTest, AssignmentCopiesTheContextAndTheManagedMark)
        {
            makePickables(2);
            JobAsyncCheckPointSave copy;
            m_jobs[1].getContext().setList(&m_list, 0, 2);
            m_jobs[1].getContext().setCallManagerAtEnd(true);
            copy = m_jobs[1];
            EXPECT_TRUE(copy.isManaged());
            EXPECT_EQ(copy.getContext().getList(), &m_list);
            EXPECT_EQ(copy.getContext().getIndexEnd(), 2u);
            EXPECT_TRUE(copy.getContext().getCallManagerAtEnd());
        }

        template <class Context>
        struct RecordingSimulation
        {
            std::vector<std::pair<uint32_t, uint32_t>> ranges;
            std::vector<uint32_t> buffers;
            void record(const Context& c)
            {
                ranges.emplace_back(c.indexStart, c.indexEnd);
                buffers.push_back(c.bufferIndex);
            }
        };

        class RecordingSoftCollision : public ZB2_SoftCollisionSimulation,
                                       public RecordingSimulation<contextSoftCollisionExecuteForce>
        {
        public:
            void executeForce(const contextSoftCollisionExecuteForce& c) override { record(c); }
        };

        class RecordingFluid : public ZB2_SoftCollisionSimulationFluid, public RecordingSimulation<contextFluidExecuteForce>
        {
        public:
            void executeForce(const contextFluidExecuteForce& c) override { record(c); }
        };

        TEST(ForceJobs, ParticlesSplitWithTheOddOneInTheFirstRange)
        {
            struct Case
            {
                uint32_t particles;
                std::pair<uint32_t, uint32_t> first, second;
            };
            const Case cases[] = {{5, {0, 3}, {3, 5}}, {4, {0, 2}, {2, 4}}, {1, {0, 1}, {1, 1}}, {0, {0, 0}, {0, 0}}};
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.particles);
                contextFluidExecuteForce first, second;
                ZB2_SoftCollisionSimulation::splitForceRanges(c.particles, first, second);
                EXPECT_EQ(std::make_pair(first.indexStart, first.indexEnd), c.first);
                EXPECT_EQ(std::make_pair(second.indexStart, second.indexEnd), c.second);
                EXPECT_EQ(first.bufferIndex, 0u);
                EXPECT_EQ(second.bufferIndex, 1u);
            }
        }

        TEST(ForceJobs, EndingAJobComputesItsRangeOnItsSimulation)
        {
            createScheduler();
            RecordingSoftCollision soft;
            JobSoftCollisionForce softJob;
            softJob.setAsManaged(true);
            softJob.setSimulation(&soft);
            contextSoftCollisionExecuteForce softFirst, softSecond;
            ZB2_SoftCollisionSimulation::splitForceRanges(5, softFirst, softSecond);
            softJob.setContext(softSecond);
            Scheduler::get()->endJob(&softJob);
            Scheduler::get()->waitTag(softJob.getTag(), true);
            EXPECT_EQ(soft.ranges, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 5}}));
            EXPECT_EQ(soft.buffers, (std::vector<uint32_t>{1}));

            RecordingFluid fluid;
            JobFluidForce fluidJob;
            fluidJob.setAsManaged(true);
            fluidJob.setSimulation(&fluid);
            fluidJob.setContext(contextFluidExecuteForce{2, 4, 1});
            Scheduler::get()->endJob(&fluidJob);
            EXPECT_EQ(fluid.ranges, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 4}}));

            // Without a simulation there is nothing to compute.
            JobFluidForce idle;
            idle.execute(true);
            destroyScheduler();
        }

        TEST(ForceJobs, EveryJobClassAnswersNoTag)
        {
            EXPECT_EQ(JobAsyncCheckPointSave().getTag(), 0xFFFFFFFFu);
            EXPECT_EQ(JobSoftCollisionForce().getTag(), 0xFFFFFFFFu);
            EXPECT_EQ(JobFluidForce().getTag(), 0xFFFFFFFFu);
        }
    }
}
