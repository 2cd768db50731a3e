#include "render/JobUpdateVisual.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/AnimMeshScene.h"
#include "AnimCharacterFixture.h"
#include "world/Actor.h"
#include "world/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TYG
{
    namespace
    {
        std::string visualFrameText(float frame) { return std::to_string(static_cast<int>(frame)); }

        /// The character's track turns bone "a" by a tenth of a radian per frame: the frame the
        /// scene's working pose was sampled at; 0 before the first pose.
        float posedFrame(const AnimMeshScene* scene)
        {
            const AnimInfo::BoneList& bones = scene->getAnimInfo().getWorkingBoneList();
            return bones.size() < 2 ? 0.0f : std::round(bones[1].m_localAngle * 10.0f);
        }

        /// A chain whose bone "a" is keyed 0 at frame 0 and 1 radian at frame 10, driving scene.
        /// With a component, it plays one entry of the chain and finds its skeleton, so that the
        /// frame's markers have a pose to be sent with.
        struct PosedCharacter
        {
            explicit PosedCharacter(AnimMeshScene* scene, AnimLightComponent* component = nullptr)
            {
                character.addChainTrack({{1, {{0, 0.0f}, {10, 1.0f}}}});
                character.driveInfo(scene->getAnimInfo());
                if (component != nullptr)
                {
                    character.shareSkeletonWith(*component->getSubAnimSet());
                    character.playEntryOn(*component, false);
                }
            }
            void setFrame(float frame) { character.play({{0, frame, 1.0f}}); }
            Test::AnimCharacter character;
        };

        /// Logs each marker it receives with the pose the scene held at that moment.
        class VisualRecordingActor : public Actor
        {
        public:
            void onEvent(Event* event) override
            {
                const auto* marker = static_cast<AnimMarkerEvent*>(event);
                m_log->push_back(std::string(marker->getName() == StringID("step") ? "event step" : "event ?") + "@" +
                                 visualFrameText(posedFrame(m_scene)));
                m_senderIsActor = event->getSender() == getRef();
            }
            std::vector<std::string>* m_log = nullptr;
            AnimMeshScene* m_scene = nullptr;
            bool m_senderIsActor = false;
        };

        /// Its hook moves the actor, as a locked magic box does; its draw logs where the actor is.
        class VisualRecordingComponent : public AnimLightComponent
        {
        public:
            bool postUpdateVisual() override
            {
                m_log->push_back("hook@" + visualFrameText(posedFrame(getAnimMeshScene())));
                GetActor()->setPosAndAngleSilently(Vec3d(5.0f, 0.0f, 0.0f), 0.0f);
                return false; // not read by the job
            }
            void prepareDraw() override
            {
                AnimLightComponent::prepareDraw();
                m_log->push_back("draw@" + visualFrameText(posedFrame(getAnimMeshScene())) + " x" +
                                 visualFrameText(GetActor()->getPos().x()));
            }
            std::vector<std::string>* m_log = nullptr;
        };

        enum class EntryKind { Process, ExecuteTrue, ExecuteFalse, Posted };
    }

    // Every flag pair through every way of running the job: the pose comes before the markers,
    // the markers before the hook, the hook (which moves the actor) before the draw data, and the
    // draw data always shows the last pose computed. The frame's markers go with every pose
    // computed until the next time update collects new ones.
    TEST(JobUpdateVisualTest, RunsPoseEventsHookAndDrawInOrderWhateverTheEntry)
    {
        struct Case
        {
            bool updateAnim;
            bool updateDraw;
            std::vector<std::string> log;
            float workingFrame;
        };
        const Case cases[] = {
            {true, true, {"event step@7", "hook@7", "draw@7 x5"}, 7.0f},
            {true, false, {"event step@7", "hook@7"}, 7.0f},
            {false, true, {"draw@3 x0"}, 3.0f},
            {false, false, {}, 3.0f},
        };
        createScheduler();
        for (const EntryKind run : {EntryKind::Process, EntryKind::ExecuteTrue, EntryKind::ExecuteFalse, EntryKind::Posted})
        {
            for (const Case& c : cases)
            {
                std::vector<std::string> log;
                VisualRecordingActor actor;
                VisualRecordingComponent component;
                component.SetActor(&actor);
                component.onActorLoaded(0);
                component.createMeshScene();
                AnimMeshScene* scene = component.getAnimMeshScene();
                ASSERT_NE(scene, nullptr);
                actor.m_scene = scene;
                actor.m_log = &log;
                component.m_log = &log;
                PosedCharacter posed(scene, &component);
                posed.setFrame(3.0f);
                JobUpdateVisual::process(&component, true, false);
                // The hook moved the actor; put it back so the run below shows its own move.
                actor.setPosAndAngleSilently(Vec3d(0.0f, 0.0f, 0.0f), 0.0f);
                log.clear();

                posed.setFrame(7.0f);
                AnimMarkerEvent marker;
                marker.setName(StringID("step"));
                component.getFrameEvents().push_back(&marker);

                JobUpdateVisual job;
                job.setContext({&component, c.updateAnim, c.updateDraw});
                switch (run)
                {
                    case EntryKind::Process: JobUpdateVisual::process(&component, c.updateAnim, c.updateDraw); break;
                    case EntryKind::ExecuteTrue: job.execute(true); break;
                    case EntryKind::ExecuteFalse: job.execute(false); break;
                    case EntryKind::Posted: EXPECT_TRUE(component.postUpdateJob(c.updateAnim, c.updateDraw)); break;
                }
                const std::string where = "run " + std::to_string(static_cast<int>(run)) + " anim " +
                                          std::to_string(c.updateAnim) + " draw " + std::to_string(c.updateDraw);
                EXPECT_EQ(log, c.log) << where;
                EXPECT_EQ(posedFrame(scene), c.workingFrame) << where;
                if (c.updateAnim)
                {
                    EXPECT_TRUE(actor.m_senderIsActor) << where;
                }

                log.clear();
                JobUpdateVisual::process(&component, true, false);
                EXPECT_EQ(log, (std::vector<std::string>{"event step@7", "hook@7"})) << where;
                component.getFrameEvents().clear();
                component.onActorClearComponents();
            }
        }
        destroyScheduler();
    }

    TEST(JobUpdateVisualTest, ComponentOwnsOneManagedJobFromLoadToClear)
    {
        AnimLightComponent component;
        EXPECT_EQ(component.getUpdateVisualJob(), nullptr);
        EXPECT_FALSE(component.postUpdateJob(true, true)) << "no job before the actor loads";

        component.onActorLoaded(0);
        JobUpdateVisual* job = component.getUpdateVisualJob();
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(job->isManaged());
        EXPECT_FALSE(job->isSynchronizable());
        EXPECT_EQ(job->getTag(), 0xFFFFFFFFu);
        EXPECT_EQ(job->getContext().component, nullptr);
        component.onActorLoaded(1);
        EXPECT_EQ(component.getUpdateVisualJob(), job) << "a reload keeps the job";

        EXPECT_FALSE(component.postUpdateJob(true, true)) << "no scene, nothing to update";
        component.createMeshScene();
        AnimMeshScene* scene = component.getAnimMeshScene();
        ASSERT_NE(scene, nullptr);
        PosedCharacter posed(scene);
        posed.setFrame(4.0f);

        // Posted twice through the scheduler: a managed job survives its runs (ASan sees a free).
        createScheduler();
        EXPECT_TRUE(component.postUpdateJob(true, false));
        EXPECT_TRUE(component.postUpdateJob(false, true));
        destroyScheduler();
        EXPECT_EQ(job->getContext().component, &component);
        EXPECT_FALSE(job->getContext().updateAnim);
        EXPECT_TRUE(job->getContext().updateDraw);
        EXPECT_EQ(posedFrame(scene), 4.0f);
        EXPECT_EQ(scene->getDrawBuildCount(), 1u);

        // Without a scheduler the post still runs at once.
        posed.setFrame(6.0f);
        EXPECT_TRUE(component.postUpdateJob(true, true));
        EXPECT_EQ(posedFrame(scene), 6.0f);
        EXPECT_EQ(scene->getDrawBuildCount(), 2u);

        component.onActorClearComponents();
        EXPECT_EQ(component.getUpdateVisualJob(), nullptr);
        EXPECT_FALSE(component.postUpdateJob(true, true));

        // Nothing to update is no fault.
        JobUpdateVisual::process(nullptr, true, true);
        AnimLightComponent sceneless;
        JobUpdateVisual::process(&sceneless, true, true);
    }
}
