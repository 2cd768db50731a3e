#include "core/template/TemplateSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

// Threads read the instance while another one creates and destroys it (a thread ending
// reaches the id server this way). Only ThreadSanitizer sees a fault here: a plain pointer
// is a data race. Each handshake makes the reader load while the next store is coming.
TEST(TemplateSingleton, OtherThreadsReadTheInstanceWhileItComesAndGoes)
{
    std::atomic<int> seen{0}; // 1: the reader saw an instance, 2: it saw none since
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load())
        {
            const bool present = Manager::getptr() != nullptr;
            int expected = present ? 0 : 1;
            seen.compare_exchange_strong(expected, present ? 1 : 2);
        }
    });
    for (int round = 0; round < 50; ++round)
    {
        seen = 0;
        {
            Manager manager;
            while (seen.load() != 1)
                std::this_thread::yield();
        }
        while (seen.load() != 2)
            std::this_thread::yield();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(Manager::getptr(), nullptr);
}
