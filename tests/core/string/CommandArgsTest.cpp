#include "core/string/CommandArgs.h"

#include "application/SystemAdapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using TYG::CommandArgs;
    using TYG::String8;
    using Couples = std::vector<std::pair<std::string, std::string>>;

    Couples couplesOf(const CommandArgs& args)
    {
        Couples result;
        for (uint32_t i = 0; i < args.getCount(); ++i)
            result.emplace_back(args.getCouple(i).key.cStr(), args.getCouple(i).value.cStr());
        return result;
    }

    TEST(CommandArgsTest, ParsesEntriesIntoCouples)
    {
        struct Case
        {
            const char* text;
            Couples couples;
        };
        const Case cases[] = {
            {"map=A;Fps=30", {{"map", "A"}, {"fps", "30"}}},
            {"level1", {{"map", "level1"}}},
            {"name=\"a b\"", {{"name", "a b"}}},
            {"  Key = spaced value ;x=1", {{"key", "spaced value"}, {"x", "1"}}},
            {"a=b=c", {{"a", "bc"}}}, // every '=' is dropped
            {"a=1;b", {{"a", "1"}}},   // a final one-character entry is skipped
            {"a=1;", {{"a", "1"}}},
            {"a=1;;b=2", {{"a", "1"}, {"map", ""}, {"b", "2"}}},
            {"a=1;b;c=2", {{"a", "1"}, {"map", "b"}, {"c", "2"}}},
            {"x", {}},
            {"", {}},
            {"k=1;K=2", {{"k", "1"}, {"k", "2"}}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(couplesOf(CommandArgs("map", c.text)), c.couples) << '"' << c.text << '"';
    }

    TEST(CommandArgsTest, TypedQueries)
    {
        const CommandArgs args("map", "map=A;Fps=30;n=12abc;on=1;off=0;empty=;word=false;k=first;K=second");
        EXPECT_EQ(args.find("FPS"), 1);
        EXPECT_EQ(args.find("fps"), 1);
        EXPECT_EQ(args.find("missing"), -1);

        String8 value("unchanged");
        EXPECT_FALSE(args.get("missing", value));
        EXPECT_STREQ(value.cStr(), "unchanged");
        EXPECT_TRUE(args.get("Map", value));
        EXPECT_STREQ(value.cStr(), "A");
        EXPECT_TRUE(args.get("k", value));
        EXPECT_STREQ(value.cStr(), "first"); // the first of repeated keys wins

        struct IntCase
        {
            const char* key;
            int32_t expected;
        };
        for (const IntCase& c : {IntCase{"fps", 30}, IntCase{"n", 12}, IntCase{"missing", -1}, IntCase{"map", 0}})
            EXPECT_EQ(args.getInt(c.key, -1), c.expected) << c.key;

        struct BoolCase
        {
            const char* key;
            bool expected;
        };
        for (const BoolCase& c : {BoolCase{"on", true}, BoolCase{"off", false}, BoolCase{"empty", false},
                                  BoolCase{"word", true}, BoolCase{"missing", false}, BoolCase{"fps", true}})
            EXPECT_EQ(args.getBool(c.key), c.expected) << c.key;
    }

    class TestSystemAdapter : public TYG::SystemAdapter
    {
    public:
        String8 getDateString() override { return String8("12-31_23-59"); }
        void showMessage(const String8&, const String8&) override {}

    protected:
        uint32_t showMessageBox(const String8&, const String8&, uint32_t, uint32_t defaultAnswer) override
        {
            return defaultAnswer;
        }
    };

    uint32_t trailingNumber(const String8& name)
    {
        const std::string text = name.cStr();
        return static_cast<uint32_t>(std::strtoul(text.substr(text.rfind('_') + 1).c_str(), nullptr, 10));
    }

    TEST(CommandArgsTest, UniqueNamesCountUp)
    {
        TestSystemAdapter adapter;
        const String8 first = TYG::makeUniqueName("BaseScene_");
        const String8 second = TYG::makeUniqueName("BaseScene_");
        const std::string expectedStart = "BaseScene__unknown user_12-31_23-59_";
        EXPECT_EQ(std::string(first.cStr()).rfind(expectedStart, 0), 0u) << first.cStr();
        EXPECT_EQ(std::string(first.cStr()).size(), expectedStart.size() + std::to_string(trailingNumber(first)).size());
        EXPECT_EQ(trailingNumber(second), trailingNumber(first) + 1);
    }
}
