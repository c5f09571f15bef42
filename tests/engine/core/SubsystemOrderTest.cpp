#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Log = std::vector<std::string>;

namespace {

// Subsystems that log their hooks and their end under their name.
template <int Rank>
struct Probe : engine::Subsystem {
    static constexpr int frameRank = Rank;
    Log* log = nullptr;
    std::string name;
    std::function<void()> onInput;  ///< run once, at the next input hook
    void OnInput() override {
        Add("input");
        if (auto fn = std::exchange(onInput, nullptr)) fn();
    }
    void OnTweens() override { Add("tweens"); }
    void OnEndFrame() override { Add("end"); }
    void Add(const char* what) {
        if (log) log->push_back(name + " " + what);
    }
};
using Early = Probe<50000>;
using Middle = Probe<50100>;
using Late = Probe<50200>;

template <typename T>
T& Make(engine::Engine& e, Log& log, const char* name) {
    T& s = e.Get<T>();
    s.log = &log;
    s.name = name;
    return s;
}

// Looks the others up from its destructor, as a subsystem that lets go of what it lent does.
struct Borrower : engine::Subsystem {
    static constexpr int frameRank = 50300;
    Log* log = nullptr;
    ~Borrower() override {
        auto* e = engine::Engine::Current();
        log->push_back(std::string("borrower ends; early ") + (e->Find<Early>() ? "there" : "gone") + ", late " +
                       (e->Find<Late>() ? "there" : "gone"));
        if (Early* early = e->Find<Early>()) early->log->push_back("early still readable: " + early->name);
    }
};
struct Lender : engine::Subsystem {
    static constexpr int frameRank = 50000 - 1;
    Log* log = nullptr;
    ~Lender() override {
        auto* e = engine::Engine::Current();
        log->push_back(std::string("lender ends; borrower ") + (e->Find<Borrower>() ? "there" : "gone") + ", itself " +
                       (e->Find<Lender>() ? "there" : "gone"));
    }
};

// Asks for a subsystem of higher rank (destroyed before it) while it is destroyed.
struct LateAsker : engine::Subsystem {
    static constexpr int frameRank = 49000;
    ~LateAsker() override { engine::Engine::Current()->Get<Late>(); }
};

}  // namespace

TEST(SubsystemOrder, HooksRunByRankWhateverTheOrderOfCreation) {
    Log log;
    engine::Engine e;
    Make<Late>(e, log, "late");
    Make<Early>(e, log, "early");
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"early input", "late input", "early tweens", "late tweens", "early end", "late end"}));

    // A subsystem made by a hook joins the pass it was made in when it ranks after the one
    // running, and the next phase otherwise.
    auto& late = e.Get<Late>();
    late.onInput = [&] { Make<Middle>(e, log, "middle"); };
    log.clear();
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"early input", "late input", "early tweens", "middle tweens", "late tweens", "early end",
                        "middle end", "late end"}));
}

TEST(SubsystemOrder, HookMadeSubsystemRankedLaterRunsInTheSamePass) {
    Log log;
    engine::Engine e;
    Make<Early>(e, log, "early").onInput = [&] { Make<Late>(e, log, "late"); };
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"early input", "late input", "early tweens", "late tweens", "early end", "late end"}));
}

TEST(SubsystemOrder, TeardownGoesByDecreasingRankAndLookupsOfTheGoneReadNull) {
    Log log;
    {
        engine::Engine e;
        // Made in the order that would free the lender first if creation order decided.
        e.Get<Borrower>().log = &log;
        Make<Late>(e, log, "late");
        Make<Early>(e, log, "early");
        e.Get<Lender>().log = &log;
    }
    EXPECT_EQ(log, (Log{"borrower ends; early there, late there", "early still readable: early",
                        "lender ends; borrower gone, itself gone"}));
}

TEST(SubsystemOrderDeathTest, AskingForAGoneSubsystemDuringTeardownStopsWithALogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Engine e;
            e.Get<LateAsker>();
            e.Get<Late>();
        },
        "asked for during engine teardown");
}
