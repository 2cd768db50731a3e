#include "online/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
    using online::JsonReader;

    /// A reader over a buffer holding exactly the text's bytes: no terminating zero to lean on.
    JsonReader read(const std::string& text)
    {
        std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
        std::memcpy(bytes.get(), text.data(), text.size());
        return JsonReader(bytes.get(), uint32_t(text.size()));
    }

    TEST(JsonReaderTest, ValidityOfTexts)
    {
        struct Case
        {
            const char* text;
            bool valid;
            bool array;
        };
        const Case cases[] = {
            {"[1, 2]", true, true},
            {"{\"a\": 1}", true, false},
            {"  \"text\"  ", true, false},
            {"", false, false},
            {"[1, 2", false, false},
            {"[1] 2", false, false},
            {"{\"a\": }", false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            const JsonReader reader = read(c.text);
            EXPECT_EQ(reader.isValid(), c.valid);
            EXPECT_EQ(reader.isArray(), c.array);
        }
        // A zero byte inside the given length ends nothing: the text is refused.
        const char withZero[] = {'[', '1', ']', 0, ']'};
        EXPECT_FALSE(JsonReader(withZero, sizeof(withZero)).isValid());
        EXPECT_FALSE(JsonReader(nullptr, 4).isValid());
        EXPECT_FALSE(JsonReader(TYG::String8("")).isValid());
        EXPECT_TRUE(JsonReader(TYG::String8("[]")).isArray());
        // Only the given bytes are read.
        EXPECT_TRUE(JsonReader("[1]]]", 3).isArray());
    }

    TEST(JsonReaderTest, TypedGettersAnswerEmptyForOtherTypes)
    {
        const JsonReader root = read("{\"s\": \"text\", \"n\": 42, \"f\": 2.9, \"big\": 1e12, \"neg\": -1e12, "
                                     "\"b\": true, \"z\": null, \"a\": [1], \"o\": {\"k\": 1}}");
        ASSERT_TRUE(root.isValid());
        EXPECT_TRUE(root.getArrayElements().empty());
        const TYG::vector<JsonReader> members = root.getChildren();
        ASSERT_EQ(members.size(), 9u);
        struct Case
        {
            const char* name;
            const char* text;
            int32_t number;
        };
        const Case cases[] = {
            {"s", "text", 0},      {"n", "", 42}, {"f", "", 2}, {"big", "", INT32_MAX}, {"neg", "", INT32_MIN},
            {"b", "", 0},          {"z", "", 0},  {"a", "", 0}, {"o", "", 0},
        };
        for (uint32_t i = 0; i < 9; ++i)
        {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(members[i].getName(), cases[i].name);
            EXPECT_EQ(members[i].getString(), cases[i].text);
            EXPECT_EQ(members[i].getInt(), cases[i].number);
        }
        EXPECT_EQ(root.getName(), "");
        EXPECT_EQ(JsonReader().getName(), "");
        EXPECT_EQ(JsonReader().getString(), "");
        EXPECT_EQ(JsonReader().getInt(), 0);
        EXPECT_TRUE(JsonReader().getChildren().empty());
    }

    TEST(JsonReaderTest, ChildrenOutliveTheRootReader)
    {
        TYG::vector<JsonReader> elements;
        {
            const JsonReader root = read("[{\"name\": \"a\"}, \"b\", [3]]");
            elements = root.getArrayElements();
            ASSERT_EQ(elements.size(), 3u);
            EXPECT_EQ(root.getChildren().size(), 3u);
        }
        // The tree is shared by the copies: it lives as long as any reader of it.
        const TYG::vector<JsonReader> members = elements[0].getChildren();
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0].getString(), "a");
        EXPECT_EQ(elements[0].getName(), "");
        EXPECT_EQ(elements[1].getString(), "b");
        ASSERT_TRUE(elements[2].isArray());
        EXPECT_EQ(elements[2].getArrayElements()[0].getInt(), 3);
        JsonReader copy(elements[2]);
        elements.clear();
        EXPECT_EQ(copy.getChildren()[0].getInt(), 3);
    }
}
