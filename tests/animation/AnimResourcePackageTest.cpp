#include "AnimResourceStage.h"
#include "BinaryStream.h"

#include "animation/AnimResourcePackage.h"
#include "animation/BankIdChange.h"
#include "animation/TextureBankPath.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "render/GFXMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::anim_resource_package_test
{
    using TYG::Test::AnimResourceStage;

    // The binary serializer without its binary property: what a template load of source data sees.
    class PlainSerializer : public CSerializerObjectBinary
    {
    public:
        PlainSerializer() { m_properties &= ~kPropBinary; }
    };

    std::vector<unsigned char> writePlain(TextureBankPath& bank, uint32_t flags)
    {
        ArchiveMemory archive(false);
        PlainSerializer serializer;
        serializer.Init(&archive, false);
        const uint32_t start = archive.getSize();
        bank.Serialize(&serializer, flags);
        return std::vector<unsigned char>(archive.getData() + start, archive.getData() + archive.getSize());
    }

    TextureBankPath bankPath(const char* name, const char* path, const char* texture = "", const char* shader = "")
    {
        TextureBankPath bank;
        bank.name = StringID(name);
        bank.path = Path(path);
        bank.textureSet.setTexturePath(0, Path(texture));
        bank.shaderPath = Path(shader);
        return bank;
    }

    AnimPathAABB track(const char* name, const char* path, Vec2d min, Vec2d max)
    {
        AnimPathAABB entry;
        entry.name = StringID(name);
        entry.path = Path(path);
        entry.box = AABB(min, max);
        return entry;
    }

    std::vector<uint32_t> namesOf(const AnimResourcePackage::TextureBankPathList& list)
    {
        std::vector<uint32_t> names;
        for (const TextureBankPath& bank : list)
            names.push_back(bank.name.GetValue());
        return names;
    }

    void destroyMaterials(AnimResourcePackage::BankTable& table)
    {
        for (uint32_t i = 0; i < table.size(); ++i)
        {
            delete table.getAt(i).material;
            table.getAt(i).material = nullptr;
        }
    }

    TEST(AnimResourcePackageTest, EveryClassKeepsItsBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        AnimResourcePackage package;
        package.setSkeletonPath(Path("anims/hero.skl"));
        TextureBankPath body = bankPath("body", "anims/body.pbk", "anims/body.tga", "shaders/skin.msh");
        body.textureSet.setTexturePath(3, Path("anims/body_alpha.tga"));
        package.getTextureBankPath().push_back(body);
        package.getTextureBankPath().push_back(bankPath("hat", "anims/hat.pbk"));
        package.getAnimPathAABB().push_back(track("walk", "anims/walk.anm", Vec2d(-1.0f, 0.0f), Vec2d(1.0f, 3.0f)));
        const std::vector<unsigned char> bytes = roundTrip<AnimResourcePackage>(writeBinary(package, 0x80));
        AnimResourcePackage read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        EXPECT_EQ(read.getSkeletonPath(), Path("anims/hero.skl"));
        ASSERT_EQ(read.getTextureBankPath().size(), 2u);
        EXPECT_EQ(read.getTextureBankPath()[0].textureSet.getTexturePath(3), Path("anims/body_alpha.tga"));
        EXPECT_EQ(read.getTextureBankPath()[0].shaderPath, Path("shaders/skin.msh"));
        ASSERT_EQ(read.getAnimPathAABB().size(), 1u);
        EXPECT_EQ(read.getAnimPathAABB()[0].box.getMax().y(), 3.0f);

        BankIdChange change;
        change.setName(StringID("night"));
        change.getRedirects().push_back({StringID("body"), StringID("body_dark")});
        change.getRedirects().push_back({StringID("hat"), StringID("hood")});
        const std::vector<unsigned char> changeBytes = roundTrip<BankIdChange>(writeBinary(change, 0x80));
        BankIdChange readChange;
        ASSERT_TRUE(readBinary(changeBytes, readChange, 0x40));
        EXPECT_EQ(readChange.getName(), StringID("night"));
        ASSERT_EQ(readChange.getRedirects().size(), 2u);
        EXPECT_EQ(readChange.getRedirects()[1].to, StringID("hood"));
    }

    // The three bools are visited second-declared first: 1, 0, 2 after the two lists.
    TEST(AnimResourcePackageTest, ReservedFlagsTravelInTheirOwnOrder)
    {
        AnimResourcePackage package;
        std::vector<unsigned char> bytes = TYG::Test::writeBinary(package, 0x80);
        ASSERT_GE(bytes.size(), 12u);
        const size_t flags = bytes.size() - 12;
        for (size_t i = flags; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i], 0) << i;
        bytes[flags + 3] = 1; // the first bool on the stream: reservedFlag1
        AnimResourcePackage read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_EQ(TYG::Test::writeBinary(read, 0x80), bytes);
    }

    // Source data loaded as a template repeats texture 0 before the set; cooked binary data does not.
    TEST(AnimResourcePackageTest, ATemplateLoadOfSourceDataReadsOneMorePathBeforeTheTextureSet)
    {
        TextureBankPath bank = bankPath("body", "anims/body.pbk", "anims/body.tga", "shaders/skin.msh");
        const std::vector<unsigned char> cooked = TYG::Test::writeBinary(bank, 0x40);
        EXPECT_EQ(cooked, TYG::Test::writeBinary(bank, 0x80)) << "a binary serializer never sees the extra path";
        const std::vector<unsigned char> plainTemplate = writePlain(bank, 0x40);
        const std::vector<unsigned char> plainOther = writePlain(bank, 0x80);
        EXPECT_EQ(plainOther, cooked);
        // The record of "anims/body.tga": u32 + "anims/", u32 + "body.tga", id, flags.
        const size_t pathRecord = 4 + 6 + 4 + 8 + 4 + 4;
        ASSERT_EQ(plainTemplate.size(), cooked.size() + pathRecord);
        // It sits right after name and path, and the set that follows still holds texture 0.
        const size_t before = 4 + (4 + 6 + 4 + 8 + 4 + 4);
        EXPECT_TRUE(std::equal(cooked.begin(), cooked.begin() + before, plainTemplate.begin()));
        EXPECT_TRUE(std::equal(cooked.begin() + before, cooked.end(), plainTemplate.begin() + before + pathRecord));

        // Read back the same way, every field lands where it was.
        ArchiveMemory header(false);
        CSerializerObjectBinary headerWriter;
        headerWriter.Init(&header, false);
        std::vector<unsigned char> stream(header.getData(), header.getData() + header.getSize());
        stream.insert(stream.end(), plainTemplate.begin(), plainTemplate.end());
        ArchiveMemory archive(stream.data(), static_cast<unsigned int>(stream.size()));
        PlainSerializer reader;
        reader.Init(&archive, false);
        TextureBankPath read;
        read.Serialize(&reader, 0x40);
        ASSERT_FALSE(reader.hasError());
        EXPECT_EQ(read.path, Path("anims/body.pbk"));
        EXPECT_EQ(read.textureSet.getTexturePath(0), Path("anims/body.tga"));
        EXPECT_EQ(read.shaderPath, Path("shaders/skin.msh"));
    }

    TEST(AnimResourcePackageTest, RedirectMapsKeepTheLastTargetOfARepeatedId)
    {
        BankIdChange change;
        EXPECT_FALSE(change.getFirstIdRedirect().from.isValid());
        EXPECT_FALSE(change.getFirstIdRedirect().to.isValid());
        change.getRedirects().push_back({StringID("body"), StringID("body_dark")});
        change.getRedirects().push_back({StringID("hat"), StringID("hood")});
        change.getRedirects().push_back({StringID("body"), StringID("body_wet")});
        EXPECT_EQ(change.getFirstIdRedirect().to, StringID("body_dark"));

        StringID id("body");
        EXPECT_FALSE(change.redirect(id)) << "no map before it is built";
        change.buildRedirectMap();
        struct Case
        {
            const char* in;
            bool known;
            const char* out;
        };
        const Case cases[] = {{"body", true, "body_wet"}, {"hat", true, "hood"}, {"hood", false, "hood"}};
        for (const Case& c : cases)
        {
            StringID value(c.in);
            EXPECT_EQ(change.redirect(value), c.known) << c.in;
            EXPECT_EQ(value, StringID(c.out)) << c.in;
        }
        change.freeRedirectMap();
        id = StringID("hat");
        EXPECT_FALSE(change.redirect(id));
    }

    TEST(AnimResourcePackageTest, MergingBankListsPutsTheOtherFirstAndKeepsOnlyOwnNewNames)
    {
        struct Case
        {
            const char* what;
            std::vector<const char*> own;
            std::vector<const char*> other;
            std::vector<const char*> expected;
        };
        const Case cases[] = {
            {"empty other", {"a", "b"}, {}, {"a", "b"}},
            {"other has every name", {"a", "b"}, {"b", "a"}, {"b", "a"}},
            {"mixed", {"a", "b", "c"}, {"d", "b"}, {"d", "b", "a", "c"}},
            {"empty own", {}, {"d"}, {"d"}},
        };
        for (const Case& c : cases)
        {
            AnimResourcePackage package;
            for (const char* name : c.own)
                package.getTextureBankPath().push_back(bankPath(name, "own.pbk"));
            AnimResourcePackage::TextureBankPathList other;
            for (const char* name : c.other)
                other.push_back(bankPath(name, "other.pbk"));
            package.mergeTextureBankPaths(other);
            std::vector<uint32_t> expected;
            for (const char* name : c.expected)
                expected.push_back(StringID(name).GetValue());
            EXPECT_EQ(namesOf(package.getTextureBankPath()), expected) << c.what;
            // Entries taken from other are other's, not the own ones of the same name.
            for (const TextureBankPath& bank : package.getTextureBankPath())
            {
                bool inOther = false;
                for (const char* name : c.other)
                    inOther = inOther || bank.name == StringID(name);
                EXPECT_EQ(bank.path, Path(inOther ? "other.pbk" : "own.pbk")) << c.what;
            }
        }
    }

    class AnimResourcePackageStageTest : public AnimResourceStage
    {
    };

    TEST_F(AnimResourcePackageStageTest, LoadingRegistersSkeletonAndTracksAndMirrorsTheBoxesInY)
    {
        ResourceContainer& container = newContainer();
        AnimResourcePackage package;
        package.getAnimPathAABB().push_back(track("walk", "anims/walk.anm", Vec2d(0.0f, 10.0f), Vec2d(20.0f, 30.0f)));
        package.getAnimPathAABB().push_back(track("run", "anims/run.anm", Vec2d(-5.0f, -2.0f), Vec2d(1.0f, 4.0f)));
        package.getAnimPathAABB().push_back(track("walk", "anims/walk2.anm", Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)));
        package.onLoaded(container);

        EXPECT_FALSE(package.getSkeletonResource().isValid()) << "no skeleton path, no skeleton";
        EXPECT_EQ(container.getResources().size(), 3u) << "both tracks named walk are added";
        ResourceID walk;
        ASSERT_TRUE(package.getTrackResource(StringID("walk"), walk));
        EXPECT_EQ(walk, find("anims/walk2.anm", ResourceType_AnimTrack)) << "the second of the name wins";
        ResourceID missing;
        EXPECT_FALSE(package.getTrackResource(StringID("jump"), missing));
        EXPECT_EQ(package.getTrack(StringID("walk")), nullptr) << "registered, not loaded";

        // (0, 10)-(20, 30) mirrored is (0, -30)-(20, -10); with (-5, -4)-(1, 2) and (0, -1)-(1, 0).
        const AABB& box = package.getGlobalBoundingBox();
        EXPECT_EQ(box.getMin(), Vec2d(-5.0f, -30.0f));
        EXPECT_EQ(box.getMax(), Vec2d(20.0f, 2.0f));

        // A skeleton path is kept; a later package without one leaves the id as it was.
        package.setSkeletonPath(Path("anims/hero.skl"));
        package.onLoaded(container);
        const ResourceID skeleton = package.getSkeletonResource();
        EXPECT_EQ(skeleton, find("anims/hero.skl", ResourceType_AnimSkeleton));
        EXPECT_EQ(package.getSkeleton(), nullptr);
        AnimSkeleton* loaded = putSkeleton("anims/hero.skl");
        EXPECT_EQ(package.getSkeleton(), loaded);
        package.setSkeletonPath(Path());
        package.onLoaded(container);
        EXPECT_EQ(package.getSkeletonResource(), skeleton);
    }

    TEST_F(AnimResourcePackageStageTest, TrackFlagsAnswerForLoadedTracksOnly)
    {
        struct Case
        {
            const char* what;
            uint32_t flags;
            bool scissor;
            bool alpha;
            bool usesScissor;
        };
        const Case cases[] = {
            {"plain", 0u, false, false, false},
            {"alpha", 1u, false, true, false},
            {"facing only", 2u, false, false, false},
            {"scissor", 0u, true, false, true},
        };
        AnimResourcePackage empty;
        EXPECT_FALSE(empty.tracksUsesAlpha());
        EXPECT_FALSE(empty.tracksUsesScissor());
        for (const Case& c : cases)
        {
            ResourceContainer& container = newContainer();
            const std::string path = std::string("anims/") + c.what + ".anm";
            AnimResourcePackage package;
            package.getAnimPathAABB().push_back(track("idle", "anims/idle.anm", Vec2d(), Vec2d()));
            package.getAnimPathAABB().push_back(track(c.what, path.c_str(), Vec2d(), Vec2d()));
            package.onLoaded(container);
            EXPECT_FALSE(package.tracksUsesAlpha()) << c.what << ": nothing loaded";
            AnimTrack* loaded = putTrack(path.c_str(), 2, c.flags, c.scissor);
            EXPECT_EQ(package.getTrack(StringID(c.what)), loaded) << c.what;
            EXPECT_EQ(package.tracksUsesAlpha(), c.alpha) << c.what;
            EXPECT_EQ(package.tracksUsesScissor(), c.usesScissor) << c.what;
            static_cast<AnimTrackResource*>(find(path.c_str(), ResourceType_AnimTrack).getResource())->flushPhysicalData();
        }
    }

    // The object's package passes first with the shared done list: its banks win.
    TEST_F(AnimResourcePackageStageTest, TextureBanksLoadOnceByNameAndTheEarlierPackageWins)
    {
        ResourceContainer& container = newContainer();
        AnimResourcePackage own;
        own.getTextureBankPath().push_back(bankPath("body", "own/body.pbk", "own/body.tga"));
        own.getTextureBankPath().push_back(bankPath("empty", ""));
        own.getTextureBankPath().push_back(bankPath("body", "own/body_again.pbk", "own/again.tga"));
        AnimResourcePackage shared;
        shared.getTextureBankPath().push_back(bankPath("body", "shared/body.pbk", "shared/body.tga"));
        shared.getTextureBankPath().push_back(bankPath("hat", "shared/hat.pbk", ""));

        AnimResourcePackage::BankTable table;
        AnimResourcePackage::NameList done;
        own.loadTextureBanks(container, table, done);
        shared.loadTextureBanks(container, table, done);

        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0], StringID("body"));
        EXPECT_EQ(done[1], StringID("hat"));
        ASSERT_EQ(table.size(), 2u);
        const TextureBankResourceID& body = table.getAt(static_cast<uint32_t>(table.find(StringID("body").GetValue())));
        EXPECT_EQ(body.patchBank, find("own/body.pbk", ResourceType_AnimPatchBank));
        ASSERT_NE(body.material, nullptr);
        EXPECT_EQ(body.material->getTextureResID(0), find("own/body.tga", ResourceType_Texture));
        const TextureBankResourceID& hat = table.getAt(static_cast<uint32_t>(table.find(StringID("hat").GetValue())));
        ASSERT_NE(hat.material, nullptr);
        EXPECT_FALSE(hat.material->getTextureResID(0).isValid());
        EXPECT_FALSE(find("own/body_again.pbk", ResourceType_AnimPatchBank).isValid()) << "a done name does no work";
        EXPECT_FALSE(find("shared/body.pbk", ResourceType_AnimPatchBank).isValid());
        EXPECT_FALSE(find("shared/body.tga", ResourceType_Texture).isValid());
        // The container holds both banks and the one texture.
        EXPECT_EQ(container.getResources().size(), 3u);

        // Finding rebuilds the same table from the registered resources without adding any.
        destroyMaterials(table);
        table.clear();
        done.clear();
        own.findTextureBanks(table, done);
        shared.findTextureBanks(table, done);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table.getAt(0).patchBank, find("own/body.pbk", ResourceType_AnimPatchBank));
        EXPECT_EQ(table.getAt(1).patchBank, find("shared/hat.pbk", ResourceType_AnimPatchBank));
        EXPECT_EQ(container.getResources().size(), 3u);
        destroyMaterials(table);
    }
}
