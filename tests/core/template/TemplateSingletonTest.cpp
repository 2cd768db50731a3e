#include "core/template/TemplateSingleton.h"

#include <gtest/gtest.h>

namespace
{
    struct Other
    {
        virtual ~Other() = default;
        int m_other = 1;
    };

    // A second, polymorphic base first, so the singleton base sits at an offset.
    class Manager : public Other, public TYG::TemplateSingleton<Manager>
    {
    public:
        virtual int value() const { return 42; }
    };
}

TEST(TemplateSingleton, LivesExactlyAsLongAsTheLatestInstance)
{
    EXPECT_EQ(Manager::getptr(), nullptr);
    {
        Manager first;
        EXPECT_EQ(Manager::getptr(), &first);
        EXPECT_EQ(Manager::getptr()->value(), 42);
        {
            Manager second;
            EXPECT_EQ(Manager::getptr(), &second);
        }
        // The second was current: its end clears the instance though the first still lives.
        EXPECT_EQ(Manager::getptr(), nullptr);

        auto* third = new Manager;
        EXPECT_EQ(Manager::getptr(), third);
        delete third;
        EXPECT_EQ(Manager::getptr(), nullptr);
    }
    EXPECT_EQ(Manager::getptr(), nullptr);
}

TEST(TemplateSingleton, AnOlderInstanceDoesNotClearANewerOne)
{
    auto* older = new Manager;
    Manager newer;
    delete older;
    EXPECT_EQ(Manager::getptr(), &newer);
}
