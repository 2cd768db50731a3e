#include "platform/sdk/Foundation/NSJSONSerialization.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::Sdk::NSJSONSerialization;

    TEST(NSJSONSerializationTest, ReadsTopLevelTextMembersOfWellFormedDocuments)
    {
        struct Case
        {
            const char* text;
            bool parses;
            const char* id; // expected "id" member; null when absent
        };
        const Case cases[] = {
            {R"({"id":"42"})", true, "42"},
            {" { \"a\" : [1, 2.5e-3, true, null, {\"id\": \"x\"}], \"id\" : \"7\" } ", true, "7"},
            {R"({"id":"a\"b\\c"})", true, "a\"b\\c"},
            {R"({"id":17})", true, nullptr},
            {R"([{"id":"1"}])", true, nullptr},
            {"{}", true, nullptr},
            {"", false, nullptr},
            {R"({"id":"1")", false, nullptr},
            {R"({"id":"1"} trailing)", false, nullptr},
            {R"({"id" "1"})", false, nullptr},
            {R"({"id":"1",})", false, nullptr},
            {R"({"id":01x})", false, nullptr},
            {"{\"id\":\"line\nbreak\"}", false, nullptr},
            {"{\"id\":\"tab\there\"}", false, nullptr},
            {"\f{\"id\":\"1\"}", false, nullptr},
            {"{\"id\":\v\"1\"}", false, nullptr},
            {"\t{\r\n\"id\":\"1\"}\n", true, "1"},
            {"{\"id\":\"a\\tb\"}", true, "a\tb"},
            {R"({"id":"\u0041\u00e9"})", true, "A\xc3\xa9"},
            {R"({"id":"1", "id":"2", "id":3})", true, "2"},
        };
        for (const Case& c : cases)
        {
            const auto members = NSJSONSerialization::topLevelTextMembers(c.text);
            ASSERT_EQ(members.has_value(), c.parses) << c.text;
            if (!members)
                continue;
            const auto id = members->find("id");
            if (c.id == nullptr)
                EXPECT_EQ(id, members->end()) << c.text;
            else
            {
                ASSERT_NE(id, members->end()) << c.text;
                EXPECT_EQ(id->second, c.id) << c.text;
            }
        }
    }

    TEST(NSJSONSerializationTest, RefusesNestingDeeperThanItsLimit)
    {
        EXPECT_TRUE(NSJSONSerialization::topLevelTextMembers(std::string(60, '[') + std::string(60, ']')));
        // 65 nested arrays reach depth 64, the deepest allowed; one more is refused.
        EXPECT_TRUE(NSJSONSerialization::topLevelTextMembers(std::string(65, '[') + std::string(65, ']')));
        EXPECT_FALSE(NSJSONSerialization::topLevelTextMembers(std::string(66, '[') + std::string(66, ']')));
        EXPECT_FALSE(NSJSONSerialization::topLevelTextMembers("{\"a\":" + std::string(65, '[') + std::string(65, ']') + "}"));
        EXPECT_FALSE(NSJSONSerialization::topLevelTextMembers(std::string(100000, '[') + std::string(100000, ']')));
    }
}
