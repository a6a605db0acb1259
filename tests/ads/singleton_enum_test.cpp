// The singleton templates (created once, also under a race; null once destroyed) and the
// named enumerations.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/singleton.h"
#include "kalimo/ads/ads_network.h"

namespace {

// Counts runs of the Service constructor. Atomic, so that a second construction on a racing thread
// would be counted correctly.
std::atomic<int> g_constructed{0};

class Service : public Singleton<Service> {
  public:
    explicit Service(Token) { ++g_constructed; }
    int value = 7;
};

class Hosted : public KMSingleton<Hosted> {
  public:
    explicit Hosted(Token) {}
    // No test calls this directly, so hooks counts the calls made by the template.
    void onInstance() { ++hooks; }
    int hooks = 0;
};

TEST(Singleton, CreatedOnceEvenWhenThreadsRace) {
    // Another test may already have created or destroyed the Service, so both the instance and the
    // count start afresh here.
    Service::resetInstance();
    g_constructed = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start: each writes only its own slot, so no lock is needed, and the
    // joins below come before any slot is read.
    std::vector<Service*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Service::getInstance(); });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(g_constructed.load(), 1);
    for (Service* s : seen) {
        EXPECT_EQ(s, seen[0]);
    }
    EXPECT_EQ(seen[0]->value, 7);
}

TEST(Singleton, DestroyedStaysGoneUntilReset) {
    Service::resetInstance();
    ASSERT_NE(Service::getInstance(), nullptr);
    Service::destroyInstance();
    EXPECT_TRUE(Service::isDestroyed());
    // Destroyed is not the same as never created: getInstance returns null and does not build a
    // new one until resetInstance.
    EXPECT_EQ(Service::getInstance(), nullptr);
    Service::resetInstance();
    EXPECT_NE(Service::getInstance(), nullptr);
}

TEST(Singleton, HookRunsOnceAfterCreation) {
    Hosted::resetInstance();
    Hosted* h = Hosted::getInstance();
    ASSERT_NE(h, nullptr);
    Hosted::getInstance();
    // Two calls to getInstance, one run of the hook. It is read before destroyInstance, after
    // which h must not be used.
    EXPECT_EQ(h->hooks, 1);
    Hosted::destroyInstance();
    EXPECT_EQ(Hosted::getInstance(), nullptr);
}

TEST(AdsNetworkEnum, ValuesNamesAndFind) {
    struct Case {
        int value;
        // A reference, so that the check on find compares the address of the constant itself and
        // not of a copy.
        const AdsNetwork& constant;
        const char* name;
    };
    const Case cases[] = {{0, AdsNetwork::NONE, "AdsNetwork::NONE"},
                          {1, AdsNetwork::ADMOB, "AdsNetwork::ADMOB"},
                          {2, AdsNetwork::UNITY, "AdsNetwork::UNITY"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant.value(), c.value);
        EXPECT_EQ(c.constant.name(), c.name);
        EXPECT_EQ(&AdsNetwork::find(c.value), &c.constant);
    }
    // Values just outside 0 to 2, on either side, fall back to NONE.
    EXPECT_EQ(&AdsNetwork::find(3), &AdsNetwork::NONE);
    EXPECT_EQ(&AdsNetwork::find(-1), &AdsNetwork::NONE);
    // Copies compare by value and do not join the constants.
    AdsNetwork copy = AdsNetwork::ADMOB;
    EXPECT_TRUE(copy == AdsNetwork::ADMOB);
    EXPECT_EQ(AdsNetwork::all().size(), 3u);
}

}  // namespace
