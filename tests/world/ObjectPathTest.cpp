#include "world/ObjectPath.h"

#include "WorldTestEnv.h"

#include "core/serialize/CSerializerObjectBinary.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    using TYG::ObjectPath;
    using TYG::ObjectRef;
    using TYG::String8;

    // Levels written compactly: "^" a parent level, anything else a named level.
    std::string describeLevels(const ObjectPath& path)
    {
        std::string out;
        for (uint32_t i = 0; i < path.getNumLevels(); ++i)
        {
            const ObjectPath::Level& level = path.getLevel(i);
            if (i > 0)
                out += ",";
            out += level.isParent ? std::string("^") : std::string(level.name.cStr(), level.name.getLen());
            if (level.isParent)
            {
                EXPECT_TRUE(level.name.isEmpty());
            }
        }
        return out;
    }

    std::string text(const ObjectPath& path)
    {
        std::string out;
        path.toString(out);
        return out;
    }

    TEST(ObjectPathTest, ParsesTheTextForm)
    {
        struct Case
        {
            const char* text;
            bool absolute;
            const char* levels;
            const char* strId;
            const char* written;  // null: the text itself
        };
        const Case cases[] = {
            {"a|b|c", false, "a,b", "c", nullptr},
            {"x.isc|y", true, "x.isc", "y", nullptr},
            {"y|x.isc", false, "y", "x.isc", nullptr},
            {"world/level1.isc|door_group|door_3", true, "world/level1.isc,door_group", "door_3", nullptr},
            {"||z", false, "^,^", "z", "..|..|z"},
            {"./z", false, "", "./z", nullptr},
            {".|..|a", false, "^,^", "a", "..|..|a"},
            {"..|a|b", false, "^,a", "b", nullptr},
            {"...|a", false, "...", "a", nullptr},
            {"lever", false, "", "lever", nullptr},
            {"a|", false, "a", "", nullptr},
            {"", false, "", "", nullptr},
            // ".isc" only after the first separator does not make a path absolute.
            {"a|b.isc|c", false, "a,b.isc", "c", nullptr},
            // Case-sensitive: ".ISC" is a plain name.
            {"X.ISC|y", false, "X.ISC", "y", nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            ObjectPath path{String8(c.text)};
            EXPECT_EQ(path.getIsAbsolute(), c.absolute);
            EXPECT_EQ(describeLevels(path), c.levels);
            EXPECT_STREQ(path.getStrId().cStr() != nullptr ? path.getStrId().cStr() : "", c.strId);
            EXPECT_EQ(text(path), c.written != nullptr ? c.written : c.text);
        }
    }

    TEST(ObjectPathTest, TextWithoutSeparatorKeepsTheAbsoluteFlag)
    {
        ObjectPath path;
        path.setIsAbsolute(true);
        path.addLevel({String8("old"), false});
        path.setStrId("old_name");
        path.fromString("plain.isc");
        EXPECT_TRUE(path.getIsAbsolute());
        EXPECT_EQ(path.getNumLevels(), 0u);
        EXPECT_EQ(text(path), "plain.isc");

        path.fromString("a|b");
        EXPECT_FALSE(path.getIsAbsolute());
    }

    TEST(ObjectPathTest, ToStringAppends)
    {
        ObjectPath path{String8("..|lever")};
        String8 out("prefix:");
        path.toString(out);
        EXPECT_STREQ(out.cStr(), "prefix:..|lever");
    }

    TEST(ObjectPathTest, EqualityComparesFlagTargetAndLevelsFromTheBack)
    {
        struct Case
        {
            const char* a;
            const char* b;
            bool equal;
        };
        const Case cases[] = {
            {"x.isc|s|o", "x.isc|s|o", true},
            {"a|b|o", "a|b|o", true},
            {"x.isc|o", "x.isc|O", false},     // names compare exactly
            {"a|b|o", "a|c|o", false},
            {"a|b|o", "b|o", false},           // one ran out first
            {"b|o", "a|b|o", false},
            {"..|o", "o|", false},
            {"..|o", "..|o", true},
            {"x.isc|o", "o", false},           // absolute against relative
            {"a|o", "a|o", true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
            const ObjectPath a{String8(c.a)};
            const ObjectPath b{String8(c.b)};
            EXPECT_EQ(a == b, c.equal);
            EXPECT_EQ(b == a, c.equal);
        }

        // Same levels and name, one absolute and one relative.
        ObjectPath relative{String8("a|b|o")};
        ObjectPath absolute = relative;
        absolute.setIsAbsolute(true);
        EXPECT_FALSE(relative == absolute);
    }

    TEST(ObjectPathTest, EqualityUsesCachedHandlesWhenBothAreSet)
    {
        ObjectPath a{String8("a|o")};
        ObjectPath b{String8("a|other")};
        a.setObjRef(ObjectRef(0x01000010u));
        EXPECT_FALSE(a == b);  // one cache only: names decide
        b.setObjRef(ObjectRef(0x01000010u));
        EXPECT_TRUE(a == b);
        b.setObjRef(ObjectRef(0x01000020u));
        EXPECT_FALSE(a == b);

        // Renaming drops the cache.
        b.setStrId("o");
        EXPECT_FALSE(b.getObjRef().isValid());
        EXPECT_TRUE(a == b);
    }

    TEST(ObjectPathTest, ClearAndInvalidate)
    {
        ObjectPath path{String8("x.isc|s|o")};
        path.setObjRef(ObjectRef(0x01000010u));
        EXPECT_TRUE(path.isValid());
        path.invalidate();
        EXPECT_FALSE(path.isValid());
        EXPECT_FALSE(path.getObjRef().isValid());
        EXPECT_EQ(path.getNumLevels(), 2u);

        path.setStrId("o");
        path.clear();
        EXPECT_EQ(path.getNumLevels(), 0u);
        EXPECT_FALSE(path.isValid());
        EXPECT_TRUE(path.getIsAbsolute());
    }

    TEST(ObjectPathTest, ArchiveFormIsLevelsNameAndFlag)
    {
        ObjectPath path{String8("x.isc|..|o")};
        path.setObjRef(ObjectRef(0x01000010u));  // never written
        const std::vector<unsigned char> bytes = TYG::test::writeBinary(path, 0x80);
        const std::vector<unsigned char> expected = {
            0, 0, 0, 2,                                       // level count
            0, 0, 0, 5, 'x', '.', 'i', 's', 'c', 0, 0, 0, 0,  // name, not parent
            0, 0, 0, 0, 0, 0, 0, 1,                           // empty name, parent
            0, 0, 0, 1, 'o',                                  // strId
            0, 0, 0, 1,                                       // absolute
        };
        EXPECT_EQ(bytes, expected);

        ObjectPath read;
        read.setObjRef(ObjectRef(0x01000020u));
        ASSERT_TRUE(TYG::test::readBinary(bytes, read, 0x40));
        EXPECT_EQ(text(read), "x.isc|..|o");
        EXPECT_TRUE(read.getIsAbsolute());
        EXPECT_FALSE(read.getObjRef().isValid());
        EXPECT_EQ(read.getLevel(1).isParent, true);
    }

    TEST(ObjectPathTest, ByteRoundTrip)
    {
        ObjectPath source{String8("world/level1.isc|door_group|..|door_3")};
        TYG::test::roundTrip<ObjectPath>(TYG::test::writeBinary(source, 0x80));
        ObjectPath empty;
        TYG::test::roundTrip<ObjectPath>(TYG::test::writeBinary(empty, 0x80));
    }

    TEST(ObjectPathTest, TruncatedOrHugeLevelCountIsRefused)
    {
        ObjectPath source{String8("a|b|c")};
        std::vector<unsigned char> bytes = TYG::test::writeBinary(source, 0x80);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            ObjectPath read;
            std::vector<unsigned char> shortBytes(bytes.begin(), bytes.begin() + cut);
            EXPECT_FALSE(TYG::test::readBinary(shortBytes, read, 0x40)) << "cut at " << cut;
        }
        std::vector<unsigned char> huge = {0xFF, 0xFF, 0xFF, 0xF0};
        ObjectPath read;
        EXPECT_FALSE(TYG::test::readBinary(huge, read, 0x40));
        EXPECT_EQ(read.getNumLevels(), 0u);
    }

    TEST(ObjectPathTest, SerializerSlotWritesThePathsOwnForm)
    {
        ObjectPath path{String8("x.isc|o")};
        TYG::ArchiveMemory viaSlot(false);
        TYG::CSerializerObjectBinary serializer;
        serializer.Init(&viaSlot, false);
        const uint32_t start = viaSlot.getSize();
        serializer.SerializeField(nullptr, path);
        std::vector<unsigned char> slotBytes(viaSlot.getData() + start, viaSlot.getData() + viaSlot.getSize());
        EXPECT_EQ(slotBytes, TYG::test::writeBinary(path, 0x80));
    }
}

#include "world/Actor.h"
#include "physics/PolyLine.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"

#include "files/path/Path.h"

#include <memory>

namespace
{
    using namespace TYG;

    // level1.isc holds door_group, whose sub-scene holds door_3 and the lever's group.
    class ObjectPathSceneTest : public test::WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            top.setPath(Path("world/level1.isc"));
            name(group, "door_group");
            name(door, "door_3");
            name(lever, "lever");
            name(nested, "inner_group");
            name(deep, "deep");
            top.registerPickable(&lever);
            top.registerPickable(&group);
            group.setSubScene(&groupScene);
            groupScene.registerPickable(&door);
            groupScene.registerPickable(&nested);
            nested.setSubScene(&nestedScene);
            nestedScene.registerPickable(&deep);
        }

        // Scenes own the objects they list: these stack objects leave before the scenes go.
        void TearDown() override
        {
            top.unregisterPickable(&lever);
            top.unregisterPickable(&group);
            groupScene.unregisterPickable(&door);
            groupScene.unregisterPickable(&nested);
            nestedScene.unregisterPickable(&deep);
        }

        static void name(Pickable& object, const char* text) { object.setUserFriendly(String8(text)); }

        Scene top, groupScene, nestedScene;
        SubSceneActor group, nested;
        Actor door, lever, deep;
    };

    std::string textOf(const ObjectPath& path)
    {
        std::string out;
        path.toString(out);
        return out;
    }

    TEST_F(ObjectPathSceneTest, AbsolutePathNamesTheSceneChain)
    {
        ObjectPath path;
        ASSERT_TRUE(buildAbsoluteObjectPath(&deep, path));
        EXPECT_EQ(textOf(path), "world/level1.isc|door_group|inner_group|deep");
        EXPECT_TRUE(path.getIsAbsolute());
        EXPECT_EQ(path.getObjRef(), deep.getRef());

        Actor loose;
        name(loose, "loose");
        ASSERT_TRUE(buildAbsoluteObjectPath(&loose, path));
        EXPECT_EQ(textOf(path), "loose");
        EXPECT_TRUE(path.getIsAbsolute());

        PolyLine line;
        EXPECT_FALSE(buildAbsoluteObjectPath(&line, path));
    }

    TEST_F(ObjectPathSceneTest, RelativePathsBuildAndResolve)
    {
        struct Case
        {
            Pickable* from;
            Pickable* to;
            const char* text;
        };
        const Case cases[] = {
            {&door, &lever, "..|lever"},
            {&lever, &door, "door_group|door_3"},
            {&deep, &door, "..|door_3"},
            {&deep, &lever, "..|..|lever"},
            {&lever, &deep, "door_group|inner_group|deep"},
            {&door, &door, "door_3"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            ObjectPath path;
            ASSERT_TRUE(buildRelativeObjectPath(c.from, c.to, path));
            EXPECT_FALSE(path.getIsAbsolute());
            EXPECT_EQ(textOf(path), c.text);

            // Resolved through the scenes from the text alone, then cached.
            ObjectPath parsed{String8(c.text)};
            EXPECT_EQ(resolveRelativeObjectPath(c.from, parsed), c.to);
            EXPECT_EQ(parsed.getObjRef(), c.to->getRef());
            EXPECT_EQ(SceneObjectPathUtils::getObjectFromPath(c.from, parsed), c.to);
        }
    }

    TEST_F(ObjectPathSceneTest, ResolutionMisses)
    {
        const char* misses[] = {"..|..|lever", "nowhere|door_3", "door_group|missing", "..|door_3"};
        for (const char* text : misses)
        {
            SCOPED_TRACE(text);
            ObjectPath path{String8(text)};
            EXPECT_EQ(resolveRelativeObjectPath(&door, path), nullptr);
            EXPECT_FALSE(path.getObjRef().isValid());
        }
        // Sub-scene actor names match without case.
        ObjectPath upper{String8("DOOR_GROUP|door_3")};
        EXPECT_EQ(resolveRelativeObjectPath(&lever, upper), &door);

        // Absolute paths are not resolved relatively, nor relative ones absolutely.
        ObjectPath absolute;
        buildAbsoluteObjectPath(&door, absolute);
        EXPECT_EQ(resolveRelativeObjectPath(&lever, absolute), nullptr);
        EXPECT_EQ(resolveAbsoluteObjectPath(upper), nullptr);
    }

    TEST_F(ObjectPathSceneTest, StaleCacheFallsBackToTheNames)
    {
        ObjectPath path{String8("door_group|door_3")};
        {
            Actor gone;
            path.setObjRef(gone.getRef());
        }
        EXPECT_EQ(resolveRelativeObjectPath(&lever, path), &door);
        EXPECT_EQ(path.getObjRef(), door.getRef());
    }

    TEST_F(ObjectPathSceneTest, CachedAbsolutePathResolves)
    {
        ObjectPath path;
        ASSERT_TRUE(buildAbsoluteObjectPath(&door, path));
        ASSERT_TRUE(path.getObjRef().isValid());
        EXPECT_EQ(path.getObjRef().getObject(), &door);
        EXPECT_TRUE(door.IsClassCRC(Pickable::GetClassCRCStatic()));
        EXPECT_EQ(resolveAbsoluteObjectPath(path), &door);

        ObjectPath relative;
        ASSERT_TRUE(makeRelativeObjectPath(path, path, relative));
        EXPECT_EQ(textOf(relative), "door_3");

        ObjectPath other{String8("other.isc|x")};
        EXPECT_FALSE(makeRelativeObjectPath(path, other, relative));
        EXPECT_FALSE(relative.isValid());
    }

    TEST_F(ObjectPathSceneTest, NestingDeeperThanTheTableIsRefused)
    {
        constexpr uint32_t kDepth = ObjectPath::kMaxSceneDepth + 1;
        std::vector<std::unique_ptr<Scene>> scenes;
        std::vector<std::unique_ptr<SubSceneActor>> holders;
        scenes.push_back(std::make_unique<Scene>());
        for (uint32_t i = 1; i < kDepth; ++i)
        {
            holders.push_back(std::make_unique<SubSceneActor>());
            scenes.push_back(std::make_unique<Scene>());
            scenes[i - 1]->registerPickable(holders.back().get());
            holders.back()->setSubScene(scenes[i].get());
        }
        Actor target;
        name(target, "target");
        scenes.back()->registerPickable(&target);

        ObjectPath path{String8("old|name")};
        EXPECT_FALSE(buildAbsoluteObjectPath(&target, path));
        EXPECT_EQ(path.getNumLevels(), 0u);
        EXPECT_FALSE(path.isValid());

        // One scene fewer fits exactly.
        scenes[kDepth - 2]->registerPickable(&target);
        EXPECT_TRUE(buildAbsoluteObjectPath(&target, path));
        EXPECT_EQ(path.getNumLevels(), ObjectPath::kMaxSceneDepth);
        scenes.back()->unregisterPickable(&target);
        scenes[kDepth - 2]->unregisterPickable(&target);
        for (uint32_t i = 1; i < kDepth; ++i)
            scenes[i - 1]->unregisterPickable(holders[i - 1].get());
        holders.front()->setSubScene(nullptr);
    }

    // Two worlds whose top scenes are found through the world manager, without cached handles.
    TEST_F(ObjectPathSceneTest, AbsolutePathsResolveThroughTheWorldList)
    {
        WorldManager manager;
        World first, second;
        Scene otherTop;
        otherTop.setPath(Path("world/level2.isc"));
        Actor otherDoor;
        name(otherDoor, "door_3");
        otherTop.registerPickable(&otherDoor);
        first.addScene(&top);
        second.addScene(&otherTop);
        manager.addWorld(&first);
        manager.addWorld(&second);

        struct Case
        {
            const char* text;
            Pickable* expected;
        };
        const Case cases[] = {
            {"world/level2.isc|door_3", &otherDoor},
            {"WORLD/Level1.isc|door_group|door_3", &door}, // case-blind top scene and levels
            {"world/level1.isc|DOOR_GROUP|inner_group|deep", &deep},
            {"world/level1.isc|lever", &lever},
            {"world/level3.isc|lever", nullptr},
            {"world/level1.isc|no_group|door_3", nullptr},
            {"world/level1.isc|door_group|missing", nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            ObjectPath path{String8(c.text)};
            ASSERT_FALSE(path.getObjRef().isValid());
            EXPECT_EQ(resolveAbsoluteObjectPath(path), c.expected);
            if (c.expected != nullptr)
                EXPECT_EQ(path.getObjRef(), c.expected->getRef());
            else
                EXPECT_FALSE(path.getObjRef().isValid());
        }
        EXPECT_EQ(getSceneFromAbsolutePath(ObjectPath{String8("world/level1.isc|door_group|x")}), &groupScene);

        // The same top scene file in both worlds: the first world in index order wins.
        otherTop.setPath(Path("world/level1.isc"));
        ObjectPath shadowed{String8("world/level1.isc|door_3")};
        EXPECT_EQ(resolveAbsoluteObjectPath(shadowed), nullptr); // level1's door_3 is in the group
        manager.removeWorld(&first);
        manager.addWorld(&first);
        EXPECT_EQ(resolveAbsoluteObjectPath(shadowed), &otherDoor);
        otherTop.setPath(Path("world/level2.isc"));

        // Relative paths made from text alone need the top scene lookup too.
        ObjectPath from{String8("world/level1.isc|door_group|inner_group|deep")};
        ObjectPath to{String8("world/level1.isc|lever")};
        ObjectPath relative;
        ASSERT_TRUE(makeRelativeObjectPath(from, to, relative));
        EXPECT_EQ(textOf(relative), "..|..|lever");

        ObjectPath built;
        ASSERT_TRUE(buildRelativeObjectPath(&deep, &door, built));
        EXPECT_EQ(textOf(built), "..|door_3");
        // Objects of different worlds have no relative path.
        EXPECT_FALSE(buildRelativeObjectPath(&deep, &otherDoor, built));

        manager.removeWorld(&first);
        manager.removeWorld(&second);
        EXPECT_EQ(manager.getWorldCount(), 0u);
        EXPECT_EQ(resolveAbsoluteObjectPath(ObjectPath{String8("world/level1.isc|lever")}), nullptr);
        otherTop.unregisterPickable(&otherDoor);
        // A world deletes its root scene: these live on the stack and in the fixture.
        first.removeScene(&top);
        second.removeScene(&otherTop);
    }
}
