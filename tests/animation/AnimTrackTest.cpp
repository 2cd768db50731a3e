#include "animation/AnimTrack.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimManager.h"
#include "animation/AnimPartitionEvent.h"
#include "animation/AnimPolylineEvent.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "AnimTrackImage.h"
#include "MemoryFileManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace TYG::test::anim_track_test
{
    using Bytes = std::vector<unsigned char>;

    using Image = TYG::Test::ByteImage;
    constexpr uint32_t kSourceId = TYG::Test::kTrackImageSourceId;
    constexpr uint32_t kSkeletonId = TYG::Test::kTrackImageSkeletonId;

    Bytes goldenTrack() { return TYG::Test::animTrackImage(); }

    /// Every field of a track as text, events included: two tracks with the same text hold the
    /// same structure.
    std::string dump(const AnimTrack& t)
    {
        std::ostringstream out;
        out << "last " << t.m_lastFrame << " ranges " << t.m_angleRange << ' ' << t.m_posRange << ' '
            << t.m_scaleRange << " flags " << t.m_flags << " source " << t.m_sourceId.GetValue() << " time "
            << t.m_sourceTime << '\n';
        out << "bounds " << t.m_bounds.getMin().x() << ' ' << t.m_bounds.getMin().y() << ' '
            << t.m_bounds.getMax().x() << ' ' << t.m_bounds.getMax().y() << " scissor "
            << t.m_scissor.getMin().x() << ' ' << t.m_scissor.getMax().y() << '\n';
        for (const StringID& id : t.m_dependencyIds)
            out << "dep " << id.GetValue() << '\n';
        for (const AnimTrackBML& bml : t.m_bmls)
        {
            out << "bml " << bml.frame;
            for (const TemplateRef& ref : bml.templates)
                out << ' ' << ref.bankId.GetValue() << '/' << ref.templateId.GetValue();
            out << '\n';
        }
        for (const AnimTrackBonePAS& k : t.m_boneKeys)
            out << "pas " << k.frame << ' ' << k.angle << ' ' << k.posX << ' ' << k.posY << ' ' << k.scaleX << ' '
                << k.scaleY << '\n';
        for (const AnimTrackBoneZAL& k : t.m_zalKeys)
            out << "zal " << k.frame << ' ' << k.alpha << ' ' << k.z << '\n';
        for (const AnimTrackPolyline& p : t.m_polylines)
        {
            out << "polyline " << p.frame;
            for (const StringID& id : p.polylines)
                out << ' ' << id.GetValue();
            out << '\n';
        }
        for (const AnimTrackBonesList& l : t.m_bonesLists)
            out << "list " << l.pasStart << ' ' << l.pasCount << ' ' << l.zalStart << ' ' << l.zalCount << '\n';
        for (const AnimTrackFrameEvents& e : t.m_frameEvents)
        {
            out << "events " << e.frame;
            for (const AnimMarkerEvent* ev : e.events)
            {
                out << " [" << ev->GetObjectClassName() << ' ' << ev->getName().GetValue() << ' '
                    << ev->getPosition().x() << ',' << ev->getPosition().y() << ' ' << ev->getBoneParent();
                if (auto* fx = ev->DynamicCast<AnimFXEvent>(AnimFXEvent::GetClassCRCStatic()))
                    out << " action " << fx->getAction();
                if (auto* g = ev->DynamicCast<AnimGameplayEvent>(AnimGameplayEvent::GetClassCRCStatic()))
                    out << " float " << g->getFloatValue();
                if (auto* p = ev->DynamicCast<AnimPolylineEvent>(AnimPolylineEvent::GetClassCRCStatic()))
                    out << " polyline " << p->getPolylineID().GetValue();
                if (auto* p = ev->DynamicCast<AnimPartitionEvent>(AnimPartitionEvent::GetClassCRCStatic()))
                    out << " partition " << p->getPartitionValue();
                out << ']';
            }
            out << '\n';
        }
        for (const AnimTrackFrameSoundEvents& s : t.m_soundEvents)
            out << "sound " << s.id.GetValue() << ' ' << s.value << ' ' << s.flags << '\n';
        for (const Vec2d& p : t.m_rootPositions)
            out << "root " << p.x() << ',' << p.y() << '\n';
        return out.str();
    }

    Bytes write(AnimTrack& track)
    {
        ArchiveMemory archive(false);
        EXPECT_TRUE(track.serialize(archive));
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    bool read(const Bytes& bytes, AnimTrack& track)
    {
        return track.loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }

    template <class T>
    T* addEvent(AnimTrackFrameEvents& entry, const char* name)
    {
        T* event = new (MemoryId::ID_ANIMATION) T;
        event->setName(StringID(name));
        entry.events.push_back(event);
        return event;
    }

    /// Built in code: three bones, keys, switches and one event of each class.
    void buildTrack(AnimTrack& t)
    {
        t.m_lastFrame = 23.0f;
        t.m_angleRange = 6.5f;
        t.m_posRange = 100.0f;
        t.m_scaleRange = 4.0f;
        t.m_flags = 2;
        t.m_sourceId = StringID("anims/jump.anm");
        t.m_sourceTime = 987654321ull;
        t.m_bounds = AABB(Vec2d(-5.0f, -6.0f), Vec2d(7.0f, 8.0f));
        t.m_scissor = AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f));
        t.m_dependencyIds.push_back(StringID("hero.skl"));
        t.m_dependencyIds.push_back(StringID("hero.pbk"));
        t.m_boneKeys.resize(3);
        for (uint16_t i = 0; i < 3; ++i)
            t.m_boneKeys[i] = AnimTrackBonePAS{uint16_t(i * 4), int16_t(-300 * i), int16_t(i), int16_t(-i), 9000, -9000};
        t.m_zalKeys.resize(2);
        t.m_zalKeys[0] = AnimTrackBoneZAL{1, -7, 0.125f};
        t.m_zalKeys[1] = AnimTrackBoneZAL{20, 255, -3.0f};
        t.m_bonesLists.resize(3);
        t.m_bonesLists[0] = AnimTrackBonesList{0, 2, 0, 0};
        t.m_bonesLists[1] = AnimTrackBonesList{2, 1, 0, 2};
        t.m_bonesLists[2] = AnimTrackBonesList{};
        t.m_bmls.resize(2);
        t.m_bmls[0].frame = 0.0f;
        t.m_bmls[1].frame = 12.0f;
        t.m_bmls[1].templates.push_back(TemplateRef{StringID("bank"), StringID("arm")});
        t.m_bmls[1].templates.push_back(TemplateRef{StringID("bank"), StringID("leg")});
        t.m_polylines.resize(1);
        t.m_polylines[0].frame = 3.0f;
        t.m_polylines[0].polylines.push_back(StringID("ground"));
        t.m_frameEvents.resize(2);
        t.m_frameEvents[0].frame = 2.0f;
        addEvent<AnimFXEvent>(t.m_frameEvents[0], "dust")->setAction(0);
        addEvent<AnimAnimationEvent>(t.m_frameEvents[0], "start")->setBoneParent(2);
        t.m_frameEvents[1].frame = 18.0f;
        addEvent<AnimGameplayEvent>(t.m_frameEvents[1], "hit")->setFloatValue(0.5f);
        addEvent<AnimPolylineEvent>(t.m_frameEvents[1], "grab")->setPolylineID(StringID("ledge"));
        addEvent<AnimPartitionEvent>(t.m_frameEvents[1], "split")->setPosition(Vec2d(1.0f, -1.0f));
        t.m_soundEvents.push_back(AnimTrackFrameSoundEvents{StringID("step"), 2.0f, 9});
        t.m_rootPositions.push_back(Vec2d(0.0f, 0.0f));
        t.m_rootPositions.push_back(Vec2d(0.5f, 0.25f));
    }

    /// A live animation manager: tracks register their paths with it.
    class AnimTrackTest : public ::testing::Test
    {
    protected:
        AnimManager m_anims;
    };

    TEST_F(AnimTrackTest, ACreatedTrackIsEmptyAndLastsOneFrameMoreThanItsLastFrame)
    {
        AnimTrack track;
        EXPECT_EQ(track.m_lastFrame, 0.0f);
        EXPECT_FALSE(track.m_bounds.isValid());
        EXPECT_FALSE(track.m_scissor.isValid());
        EXPECT_FALSE(track.m_sourceId.isValid());
        EXPECT_EQ(track.m_sourceTime, 0u);
        EXPECT_EQ(track.m_flags, 0u);
        EXPECT_EQ(track.m_boneKeys.size(), 0u);
        EXPECT_EQ(AnimTrackBonePAS().scaleX, 1);
        EXPECT_EQ(AnimTrackBonePAS().scaleY, 1);

        struct Case
        {
            float lastFrame;
            float seconds;
        };
        const Case cases[] = {{0.0f, 0.016666668f}, {59.0f, 1.0f}, {119.0f, 2.0f}, {29.0f, 0.5f}};
        for (const Case& c : cases)
        {
            track.m_lastFrame = c.lastFrame;
            EXPECT_FLOAT_EQ(track.getDuration(), c.seconds) << c.lastFrame;
        }
        EXPECT_EQ(AnimTrack::kFrameStep, 0.016666668f);
    }

    TEST_F(AnimTrackTest, TheHandAssembledImageReadsFieldForFieldAndWritesBackItsBytes)
    {
        const Bytes golden = goldenTrack();
        AnimTrack track;
        ASSERT_TRUE(read(golden, track));
        EXPECT_EQ(track.m_lastFrame, 59.0f);
        ASSERT_EQ(track.m_bmls.size(), 1u);
        ASSERT_EQ(track.m_bmls[0].templates.size(), 1u);
        EXPECT_EQ(track.m_bmls[0].templates[0].bankId.GetValue(), 0x0B0B0B0Bu);
        EXPECT_EQ(track.m_bmls[0].templates[0].templateId.GetValue(), 0x0C0C0C0Cu);
        ASSERT_EQ(track.m_boneKeys.size(), 2u);
        const AnimTrackBonePAS& key = track.m_boneKeys[0];
        EXPECT_EQ(key.frame, 0);
        EXPECT_EQ(key.angle, 100);
        EXPECT_EQ(key.posX, -2);
        EXPECT_EQ(key.posY, 3);
        EXPECT_EQ(key.scaleX, 32767);
        EXPECT_EQ(key.scaleY, -32768);
        EXPECT_EQ(track.m_boneKeys[1].frame, 10);
        // Frame, z, alpha on the wire; the record keeps them as frame, alpha, z.
        ASSERT_EQ(track.m_zalKeys.size(), 1u);
        EXPECT_EQ(track.m_zalKeys[0].frame, 5);
        EXPECT_EQ(track.m_zalKeys[0].z, 0.5f);
        EXPECT_EQ(track.m_zalKeys[0].alpha, 255);
        EXPECT_EQ(track.m_angleRange, 3.0f);
        EXPECT_EQ(track.m_posRange, 1.0f);
        EXPECT_EQ(track.m_scaleRange, 2.0f);
        ASSERT_EQ(track.m_polylines.size(), 1u);
        EXPECT_EQ(track.m_polylines[0].polylines[0].GetValue(), 0x0D0D0D0Du);
        ASSERT_EQ(track.m_bonesLists.size(), 2u);
        EXPECT_EQ(track.m_bonesLists[1].zalCount, 1);
        ASSERT_EQ(track.m_frameEvents.size(), 2u);
        ASSERT_EQ(track.m_frameEvents[0].events.size(), 2u);
        const auto* fx = track.m_frameEvents[0].events[0]->DynamicCast<AnimFXEvent>(AnimFXEvent::GetClassCRCStatic());
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->getName().GetValue(), 0xE1E1E1E1u);
        EXPECT_EQ(fx->getPosition(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(fx->getBoneParent(), -1);
        EXPECT_EQ(fx->getAction(), 0u);
        const auto* partition = track.m_frameEvents[0].events[1]->DynamicCast<AnimPartitionEvent>(
            AnimPartitionEvent::GetClassCRCStatic());
        ASSERT_NE(partition, nullptr);
        EXPECT_EQ(partition->getBoneParent(), 1);
        EXPECT_EQ(partition->getPartitionValue(), 0.25f);
        EXPECT_EQ(track.m_frameEvents[1].frame, 9.0f);
        EXPECT_EQ(track.m_frameEvents[1].events.size(), 0u);
        ASSERT_EQ(track.m_soundEvents.size(), 1u);
        EXPECT_EQ(track.m_soundEvents[0].value, 1.25f);
        EXPECT_EQ(track.m_soundEvents[0].flags, 3u);
        ASSERT_EQ(track.m_rootPositions.size(), 2u);
        EXPECT_EQ(track.m_rootPositions[1], Vec2d(2.0f, 3.0f));
        EXPECT_EQ(track.m_bounds, AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));
        EXPECT_FALSE(track.m_scissor.isValid());
        EXPECT_EQ(track.m_sourceId.GetValue(), kSourceId);
        ASSERT_EQ(track.m_dependencyIds.size(), 1u);
        EXPECT_EQ(track.m_dependencyIds[0].GetValue(), kSkeletonId);
        EXPECT_EQ(track.m_sourceTime, 0x0102030405060708ull);
        EXPECT_EQ(track.m_flags, 3u);

        // Reading registered both paths; writing takes them back from the registry.
        String8 text;
        m_anims.getPath(StringID(kSourceId)).getString(text);
        EXPECT_STREQ(text.cStr(), "anims/walk.anm");
        m_anims.getPath(StringID(kSkeletonId)).getString(text);
        EXPECT_STREQ(text.cStr(), "hero.skl");
        EXPECT_EQ(write(track), golden);
    }

    TEST_F(AnimTrackTest, ATrackBuiltInCodeComesBackWithTheSameStructure)
    {
        m_anims.setPath(Path("anims/jump.anm"), StringID("anims/jump.anm"));
        m_anims.setPath(Path("chars/hero.skl"), StringID("hero.skl"));
        AnimTrack built;
        buildTrack(built);
        const Bytes bytes = write(built);

        AnimManager fresh; // the reader registers the paths anew
        AnimTrack back;
        ASSERT_TRUE(read(bytes, back));
        EXPECT_EQ(dump(back), dump(built));
        String8 text;
        fresh.getPath(StringID("hero.skl")).getString(text);
        EXPECT_STREQ(text.cStr(), "chars/hero.skl");
        EXPECT_TRUE(fresh.getPath(StringID("hero.pbk")).isEmpty()) << "an id without a path keeps an empty one";
        EXPECT_EQ(write(back), bytes);

        // Reading replaces what a track held.
        ASSERT_TRUE(read(goldenTrack(), back));
        EXPECT_EQ(back.m_bmls.size(), 1u);
        EXPECT_EQ(back.m_frameEvents.size(), 2u);
        EXPECT_EQ(back.m_dependencyIds.size(), 1u);
    }

    TEST_F(AnimTrackTest, ZAlphaKeysKeepTheirValuesThroughTheWireOrder)
    {
        AnimTrack track;
        track.m_zalKeys.resize(2);
        track.m_zalKeys[0] = AnimTrackBoneZAL{7, -128, 1.5f};
        track.m_zalKeys[1] = AnimTrackBoneZAL{65535, 32767, -0.0f};
        const Bytes bytes = write(track);
        // Version, last frame, empty bmls, empty bone keys, then the z/alpha list.
        const size_t at = 16;
        const Bytes firstKey(bytes.begin() + at + 4, bytes.begin() + at + 12);
        EXPECT_EQ(firstKey, Image().u16(7).f32(1.5f).u16(uint16_t(-128)).b);
        AnimTrack back;
        ASSERT_TRUE(read(bytes, back));
        ASSERT_EQ(back.m_zalKeys.size(), 2u);
        EXPECT_EQ(back.m_zalKeys[0].alpha, -128);
        EXPECT_EQ(back.m_zalKeys[0].z, 1.5f);
        EXPECT_EQ(back.m_zalKeys[1].frame, 65535);
        EXPECT_EQ(back.m_zalKeys[1].alpha, 32767);
        EXPECT_TRUE(std::signbit(back.m_zalKeys[1].z));
    }

    TEST_F(AnimTrackTest, MalformedTracksFailWholeAndRegisterNoPath)
    {
        struct Case
        {
            const char* what;
            size_t offset; // in the golden image
            Bytes bytes;   // written over it
        };
        const Bytes golden = goldenTrack();
        // Offsets of the golden image's fields.
        const size_t bonesLists = 4 + 4 + 20 + 28 + 12 + 12 + 16;
        const size_t firstEventType = bonesLists + 20 + 4 + 8;
        ASSERT_EQ(Bytes(golden.begin() + bonesLists, golden.begin() + bonesLists + 6), Image().u32(2).u16(0).b);
        ASSERT_EQ(Bytes(golden.begin() + firstEventType, golden.begin() + firstEventType + 4), Image().u32(1).b);
        const Case cases[] = {
            {"bone list past the position keys", bonesLists + 4, Image().u16(1).u16(2).b},
            {"bone list past the z/alpha keys", bonesLists + 4 + 8 + 4, Image().u16(0).u16(2).b},
            {"event type 0", firstEventType, Image().u32(0).b},
            {"event type 6", firstEventType, Image().u32(6).b},
            {"more key bytes than the file holds", 28, Image().u32(0x10000000u).b},
            {"more events than the file holds", firstEventType - 4, Image().u32(1000).b},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Bytes bad = golden;
            std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
            AnimManager anims;
            AnimTrack track;
            EXPECT_FALSE(read(bad, track));
            EXPECT_EQ(track.m_frameEvents.size(), 0u) << "the events read before the fault are deleted";
            EXPECT_TRUE(anims.getPath(StringID(kSourceId)).isEmpty());
            EXPECT_TRUE(anims.getPath(StringID(kSkeletonId)).isEmpty());
        }
    }

    TEST_F(AnimTrackTest, EveryCutOrChangedByteOfTheImageLoadsOrFailsCleanly)
    {
        const Bytes golden = goldenTrack();
        for (size_t length = 0; length < golden.size(); ++length)
        {
            AnimTrack track;
            EXPECT_FALSE(read(Bytes(golden.begin(), golden.begin() + length), track)) << "cut at " << length;
        }
        uint32_t loaded = 0;
        for (size_t at = 0; at < golden.size(); ++at)
        {
            for (unsigned char value : {0x00, 0x7F, 0x80, 0xFF})
            {
                if (golden[at] == value)
                    continue;
                Bytes changed = golden;
                changed[at] = value;
                AnimTrack track;
                if (read(changed, track))
                {
                    ++loaded;
                    (void)write(track); // a track that loads can be written again
                }
            }
        }
        EXPECT_GT(loaded, 0u) << "most values are plain numbers";
    }

    /// A file manager whose file times a test sets.
    class TimedFileManager : public TYG::Test::MemoryFileManager
    {
    public:
        uint64_t getFileTime(const Path& path) override
        {
            String8 text;
            path.getString(text);
            auto it = m_times.find(text.cStr());
            return it == m_times.end() ? 0 : it->second;
        }
        std::map<std::string, uint64_t> m_times;
    };

    TEST_F(AnimTrackTest, ATrackIsOutdatedOnceItsSourceStampDiffers)
    {
        TimedFileManager files;
        AnimTrack track;
        ASSERT_TRUE(read(goldenTrack(), track));
        files.m_times["anims/walk.anm"] = 0x0102030405060708ull;
        EXPECT_FALSE(track.isOutdated());
        files.m_times["anims/walk.anm"] = 0x0102030405060709ull;
        EXPECT_TRUE(track.isOutdated());
    }
}
