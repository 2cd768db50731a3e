#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"

#include "BinaryStream.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace TYG
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        // A template with every field off its default, a bone mapping and a bank change.
        void fillTemplate(AnimLightComponent_Template& t)
        {
            t.setUseBase(true);
            t.setSmoothAnim(true);
            t.setDefaultBlendFrames(7);
            t.setDraw2d(true);
            t.setDefaultAnim(StringID("walk"));
            t.setSubSkeletonID(StringID("upper"));
            t.setDefaultColor(Color(0.5f, 0.25f, 0.75f, 1.0f));
            t.setRestoreStateAtCheckpoint(true);
            t.setNotifyAnimUpdate(true);
            t.setScale(Vec2d(2.0f, 3.0f));
            t.setZOffsets(-0.5f, 0.25f);
            t.getBoneList().push_back(BoneMapping{StringID("hand"), StringID("B_Hand_L")});
            t.getBoneList().push_back(BoneMapping{StringID("head"), StringID("B_Head")});
            BankIdChange change;
            change.setName(StringID("winter"));
            change.getRedirects().push_back(IdRedirect{StringID("coat"), StringID("coat_fur")});
            t.getSubAnimTemplate().getBankIdChangeList().push_back(change);
        }
    }

    // What data that sets nothing plays with; the two flags the data cannot turn on.
    TEST(AnimLightComponentTemplateTest, DefaultsAreThoseOfATemplateWithNoFieldsSet)
    {
        AnimLightComponent_Template built;
        AnimLightComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(built, 0x80), read, 0x40));
        for (const AnimLightComponent_Template* t : {&built, &read})
        {
            EXPECT_FALSE(t->getUseBase());
            EXPECT_FALSE(t->getSmoothAnim());
            EXPECT_TRUE(t->getCanonizeTransitions());
            EXPECT_EQ(t->getDefaultBlendFrames(), 0u);
            EXPECT_FALSE(t->getDraw2d());
            EXPECT_FALSE(t->getVisualAABBanimID().isValid());
            EXPECT_FALSE(t->getDefaultAnim().isValid());
            EXPECT_FALSE(t->getSubSkeletonID().isValid());
            EXPECT_EQ(t->getDefaultColor(), Color::white());
            EXPECT_FALSE(t->getStartFlip());
            EXPECT_EQ(t->getBackZOffset(), 0.0f);
            EXPECT_EQ(t->getFrontZOffset(), 0.0f);
            EXPECT_EQ(t->getZOrderExtract(), 0.0f);
            EXPECT_EQ(t->getZAmplify(), 0.0f);
            EXPECT_FALSE(t->getRestoreStateAtCheckpoint());
            EXPECT_FALSE(t->getDisableVisiblePrediction());
            EXPECT_FALSE(t->getNotifyAnimUpdate());
            EXPECT_EQ(t->getScale(), Vec2d(1.0f, 1.0f));
            EXPECT_TRUE(t->getUseZOffset());
            EXPECT_FALSE(t->allowRenderInTexture());
            EXPECT_EQ(t->renderInTectureSizeX(), 2048u);
            EXPECT_EQ(t->renderInTectureSizeY(), 2048u);
            EXPECT_EQ(t->getBoneList().size(), 0u);
            EXPECT_EQ(t->getSubAnimTemplate().getBankIdChangeList().size(), 0u);
            EXPECT_FALSE(t->getIsSynchronous());
        }
        // Without an actor template there is nothing to load into: the load still succeeds.
        EXPECT_TRUE(read.onTemplateLoaded(false));
        EXPECT_FALSE(read.getIsSynchronous());
        read.onTemplateDelete(false);
    }

    // Every field survives a write and a read, and a read then a write keeps the bytes.
    TEST(AnimLightComponentTemplateTest, KeepsItsFieldsAndBytesThroughAReadAndAWrite)
    {
        AnimLightComponent_Template source;
        fillTemplate(source);
        const Bytes bytes = TYG::Test::roundTrip<AnimLightComponent_Template>(TYG::Test::writeBinary(source, 0x80));
        AnimLightComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_TRUE(read.getUseBase());
        EXPECT_TRUE(read.getSmoothAnim());
        EXPECT_EQ(read.getDefaultBlendFrames(), 7u);
        EXPECT_TRUE(read.getDraw2d());
        EXPECT_EQ(read.getDefaultAnim(), StringID("walk"));
        EXPECT_EQ(read.getSubSkeletonID(), StringID("upper"));
        EXPECT_EQ(read.getDefaultColor(), Color(0.5f, 0.25f, 0.75f, 1.0f));
        EXPECT_TRUE(read.getRestoreStateAtCheckpoint());
        EXPECT_TRUE(read.getNotifyAnimUpdate());
        EXPECT_EQ(read.getScale(), Vec2d(2.0f, 3.0f));
        EXPECT_EQ(read.getBackZOffset(), -0.5f);
        EXPECT_EQ(read.getFrontZOffset(), 0.25f);
        ASSERT_EQ(read.getBoneList().size(), 2u);
        EXPECT_EQ(read.getBoneList()[1].genericBone, StringID("head"));
        EXPECT_EQ(read.getBoneList()[1].actualBone, StringID("B_Head"));
        ASSERT_EQ(read.getSubAnimTemplate().getBankIdChangeList().size(), 1u);
        EXPECT_EQ(read.getSubAnimTemplate().getBankIdChangeList()[0].getName(), StringID("winter"));

        // A pass outside the authored masks skips the set template and nothing else.
        AnimLightComponent_Template partial;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(source, 0x04), partial, 0x04));
        EXPECT_EQ(partial.getSubAnimTemplate().getBankIdChangeList().size(), 0u);
        EXPECT_EQ(partial.getScale(), Vec2d(2.0f, 3.0f));
        EXPECT_EQ(partial.getBoneList().size(), 2u);
        EXPECT_LT(TYG::Test::writeBinary(source, 0x04).size(), bytes.size());
    }

    // The template makes its own component, which draws in the lists the template names.
    TEST(AnimLightComponentTemplateTest, MakesItsComponentWhichDrawsWhereTheTemplateSays)
    {
        AnimLightComponent_Template t;
        EXPECT_EQ(t.getComponentClassCRC(), AnimLightComponent::GetClassCRCStatic());
        std::unique_ptr<ActorComponent> made(t.createComponent());
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetObjectClassCRC(), AnimLightComponent::GetClassCRCStatic());
        // No template: neither list.
        EXPECT_FALSE(made->needsDraw());
        EXPECT_FALSE(made->needsDraw2D());
        made->setTemplate(&t);
        EXPECT_TRUE(made->needsDraw());
        EXPECT_FALSE(made->needsDraw2D());
        t.setDraw2d(true);
        EXPECT_FALSE(made->needsDraw());
        EXPECT_TRUE(made->needsDraw2D());
    }
}

namespace TYG
{
    // The small accessors that read the template, the counter of direct updates and the generic
    // bone names taken from the template when the actor loads.
    TEST(AnimLightComponentTemplateTest, TheComponentReadsItsTemplateAndMapsGenericBones)
    {
        AnimLightComponent_Template t;
        fillTemplate(t);
        AnimLightComponent light;
        EXPECT_FALSE(light.isUseBase());
        EXPECT_TRUE(light.getCanonizeTransitions());
        light.resetColor();
        EXPECT_EQ(light.getColor(), Color::white());
        EXPECT_EQ(light.getFlags(), AnimLightComponent::kDefaultFlags);
        EXPECT_EQ(light.getVertexFormat(), 0x4005u);

        light.setTemplate(&t);
        EXPECT_TRUE(light.isUseBase());
        EXPECT_EQ(light.getDefaultAnimation(), StringID("walk"));
        light.resetColor();
        EXPECT_EQ(light.getColor(), Color(0.5f, 0.25f, 0.75f, 1.0f));

        light.setForceDirectUpdate(true, false);
        light.setForceDirectUpdate(true, false);
        light.setForceDirectUpdate(false, true);
        EXPECT_EQ(light.getForceDirectUpdateCount(), 1);
        EXPECT_NE(light.getFlags() & AnimLightComponent::kFlagForceDirectUpdate, 0u);

        light.setInactive(true);
        EXPECT_EQ(light.getPlayRate(), 0.0f);
        light.setInactive(false);
        EXPECT_EQ(light.getPlayRate(), 1.0f);
        light.setDisableVisiblePrediction(true);
        EXPECT_TRUE(light.getDisableVisiblePrediction());

        light.onActorLoaded(0);
        EXPECT_EQ(light.getBoneFromGeneric(StringID("hand")), StringID("B_Hand_L"));
        EXPECT_EQ(light.getBoneFromGeneric(StringID("tail")), StringID("tail"));
        light.onActorClearComponents();
    }
}

namespace TYG
{
    namespace
    {
        // Two entries off their defaults, as a checkpoint would hold them mid-blend.
        void fillPersistent(AnimLightComponent::FrameInfoList& entries)
        {
            AnimLightFrameInfo walk;
            walk.frameInfo.setSubAnimIdx(1, 0.0f);
            walk.frameInfo.setCurTime(0.25f);
            walk.frameInfo.setIsLooped(true);
            walk.weight = 0.5f;
            walk.useBoneOrder = false;
            entries.push_back(walk);
            entries.push_back(AnimLightFrameInfo());
        }
    }

    // A default entry is what an archive's entries start as; an entry keeps its fields through
    // the serializer.
    TEST(AnimLightComponentTemplateTest, APlayingEntryStartsEmptyAndKeepsItsFields)
    {
        const AnimLightFrameInfo fresh;
        EXPECT_EQ(fresh.frameInfo.getSubAnimSet(), nullptr);
        EXPECT_EQ(fresh.frameInfo.getSubAnimIdx(), -1);
        EXPECT_EQ(fresh.frameInfo.getCursor(), 0.0f);
        EXPECT_EQ(fresh.frameInfo.getPlayRate(), 1.0f);
        EXPECT_EQ(fresh.frameInfo.getCurrentTime(), 0.0f);
        EXPECT_FALSE(fresh.frameInfo.getIsLooped() || fresh.frameInfo.getIsProcedural() || fresh.frameInfo.getIsReversed());
        EXPECT_EQ(fresh.weight, 1.0f);
        EXPECT_TRUE(fresh.useBoneOrder);

        AnimLightComponent::FrameInfoList entries;
        fillPersistent(entries);
        AnimLightFrameInfo read;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(entries[0], 0x80), read, 0x40));
        EXPECT_EQ(read.frameInfo.getSubAnimIdx(), 1);
        EXPECT_EQ(read.frameInfo.getCurrentTime(), 0.25f);
        EXPECT_TRUE(read.frameInfo.getIsLooped());
        EXPECT_EQ(read.weight, 0.5f);
        EXPECT_FALSE(read.useBoneOrder);
    }

    // The persistent pass (mask 0x0C) carries the request and the entries only; an authored
    // pass carries the instance data and never the entries.
    TEST(AnimLightComponentTemplateTest, TheComponentsPassesCarryOnlyTheirOwnBlocks)
    {
        AnimLightComponent source;
        fillPersistent(source.getFrameInfos());
        source.setBasicRender(false);

        // Persistent: the two ids, the blend frames, the count and two entries, nothing more.
        Bytes persistent;
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.Init(&archive, false);
            const uint32_t start = archive.getSize(); // after the stream's version
            source.SerializePersistent(&writer, 0x0C);
            persistent.assign(archive.getData() + start, archive.getData() + archive.getSize());
        }
        const Bytes whole = TYG::Test::writeBinary(source, 0x0C);
        ASSERT_GE(whole.size(), persistent.size());
        EXPECT_TRUE(std::equal(persistent.begin(), persistent.end(), whole.end() - std::ptrdiff_t(persistent.size())));

        AnimLightComponent restored;
        ASSERT_TRUE(TYG::Test::readBinary(whole, restored, 0x0C));
        ASSERT_EQ(restored.getNumPlayingSubAnims(), 2u);
        EXPECT_EQ(restored.getFrameInfos()[0].weight, 0.5f);
        EXPECT_EQ(restored.getPendingBlendFrames(), 0xFFFFFFFFu);
        EXPECT_TRUE(restored.getBasicRender()) << "the persistent pass touched authored data";

        AnimLightComponent authored;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(source, 0x80), authored, 0x40));
        EXPECT_EQ(authored.getNumPlayingSubAnims(), 0u) << "an authored pass carried the entries";
        EXPECT_FALSE(authored.getBasicRender());
        TYG::Test::roundTrip<AnimLightComponent>(TYG::Test::writeBinary(source, 0x80));
    }
}
