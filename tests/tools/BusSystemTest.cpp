/*
 * Pins down the rules of the bus's handler lists: a raise calls entries in subscription order, an
 * entry is a receiver together with an operation, and equal entries are kept apart. Probes write
 * their calls into the fixture's journal, so a test compares the whole sequence and not just a
 * number. Mutator changes a list from inside a raise. The lists are static, hence the clearing
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/BusSystem.h"

namespace zr {
namespace {

// Records every call as "<name>:<amount>" into a shared journal.
struct Probe {
    std::string name;
    // Not owned; the journal has to outlive the probe.
    std::vector<std::string>* journal;
    void Note(std::int32_t amount) { journal->push_back(name + ":" + std::to_string(amount)); }
    void Other(std::int32_t amount) {
        journal->push_back(name + "/other:" + std::to_string(amount));
    }
    void Ping() { journal->push_back(name); }
};

struct DerivedProbe : Probe {};

class BusSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { BusSystem::ClearAll(); }
    void TearDown() override { BusSystem::ClearAll(); }
    std::vector<std::string> journal;
};

TEST_F(BusSystemTest, RaiseWithoutHandlersDoesNothing) {
    BusSystem::CallAddMoneys(5);
    BusSystem::CallSetSpline(nullptr);
    BusSystem::CallMovePlayerPosition(nullptr, 1.0f, Ease::Linear);
    BusSystem::CallDeActivateAllCollectFeedbacks();
    EXPECT_TRUE(BusSystem::OnAddMoneys.IsEmpty());
}

TEST_F(BusSystemTest, DuplicatesAreCalledPerEntryAndUnsubscribeRemovesTheLastEqualPair) {
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    auto& list = BusSystem::OnAddMoneys;
    list.Subscribe(&a, &Probe::Note);
    list.Subscribe(&b, &Probe::Note);
    list.Subscribe(&a, &Probe::Other);
    // The same pair as the first entry, so one raise calls it twice, at both of its places.
    list.Subscribe(&a, &Probe::Note);
    BusSystem::CallAddMoneys(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b:7", "a/other:7", "a:7"}));

    // Only the last (a, Note) goes; (a, Other) and (b, Note) are different pairs.
    journal.clear();
    // The order tells which entry went: removing the first one instead would give b, a/other, a.
    list.Unsubscribe(&a, &Probe::Note);
    BusSystem::CallAddMoneys(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a/other:1"}));

    journal.clear();
    list.Unsubscribe(&a, &Probe::Note);
    list.Unsubscribe(&a, &Probe::Note);   // no longer there: no-op
    list.Unsubscribe(&b, &Probe::Other);  // never there: no-op
    BusSystem::CallAddMoneys(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:2", "a/other:2"}));

    list.Unsubscribe(&b, &Probe::Note);
    list.Unsubscribe(&a, &Probe::Other);
    EXPECT_TRUE(list.IsEmpty());
}

// Note is declared in Probe, so &DerivedProbe::Note is the same member pointer as &Probe::Note and
// the unsubscribe finds the entry.
TEST_F(BusSystemTest, DerivedReceiverWithBaseOperationIsTheSamePair) {
    DerivedProbe d;
    d.name = "d";
    d.journal = &journal;
    BusSystem::OnAddMoneys.Subscribe(&d, &Probe::Note);
    BusSystem::OnAddMoneys.Unsubscribe(&d, &DerivedProbe::Note);
    EXPECT_TRUE(BusSystem::OnAddMoneys.IsEmpty());
}

// A handler that changes the list while it is being raised.
struct Mutator {
    std::vector<std::string>* journal;
    Probe* late;
    Probe* victim;
    void SelfRemove() {
        journal->push_back("self");
        BusSystem::OnUpgradePower.Unsubscribe(this, &Mutator::SelfRemove);
    }
    void AddLate() {
        journal->push_back("adder");
        BusSystem::OnUpgradePower.Subscribe(late, &Probe::Ping);
        // Removes itself after adding, so later raises do not add the late probe again.
        BusSystem::OnUpgradePower.Unsubscribe(this, &Mutator::AddLate);
    }
    void RemoveVictim() {
        journal->push_back("remover");
        BusSystem::OnUpgradePower.Unsubscribe(victim, &Probe::Ping);
    }
};

TEST_F(BusSystemTest, RaiseWalksTheListAsItWasWhenTheRaiseBegan) {
    Probe late{"late", &journal};
    Probe victim{"victim", &journal};
    Mutator m{&journal, &late, &victim};
    auto& list = BusSystem::OnUpgradePower;
    list.Subscribe(&m, &Mutator::SelfRemove);
    list.Subscribe(&m, &Mutator::AddLate);
    list.Subscribe(&m, &Mutator::RemoveVictim);
    list.Subscribe(&victim, &Probe::Ping);

    BusSystem::CallUpgradePower();
    // The victim is still called although the remover ran before it, and the late probe is not
    // called although it is already subscribed.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "adder", "remover", "victim"}));

    journal.clear();
    BusSystem::CallUpgradePower();
    // Now the changes show: self, adder and victim are gone, and late stands at the end. The
    // remover's second unsubscribe finds nothing to remove.
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "late"}));
}

TEST_F(BusSystemTest, ClearDuringRaiseFinishesTheWalk) {
    struct Clearer {
        int calls = 0;
        void Run() {
            ++calls;
            BusSystem::OnGetCombo.Clear();
        }
    } first, second;
    BusSystem::OnGetCombo.Subscribe(&first, &Clearer::Run);
    BusSystem::OnGetCombo.Subscribe(&second, &Clearer::Run);
    // The first handler empties the list, yet the second still runs. The next raise finds no
    // entries, so both counts stay at 1.
    BusSystem::CallGetCombo();
    BusSystem::CallGetCombo();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(BusSystemTest, ArgumentsArrivePassedOnUnchanged) {
    struct Brake {
        float duration = 0, multiplier = 0;
        // Starts as a non-null marker that is never dereferenced, so the later null can only have
        // come from the call.
        Transform* target = reinterpret_cast<Transform*>(1);
        Ease ease = Ease::Unset;
        void OnBrake(float d, float m) { duration = d, multiplier = m; }
        void OnMove(Transform* t, float d, Ease e) { target = t, duration = d, ease = e; }
    } brake;
    BusSystem::OnHitBrake.Subscribe(&brake, &Brake::OnBrake);
    BusSystem::CallHitBrake(0.25f, 2.0f);
    EXPECT_EQ(brake.duration, 0.25f);
    EXPECT_EQ(brake.multiplier, 2.0f);
    BusSystem::OnMovePlayerPosition.Subscribe(&brake, &Brake::OnMove);
    // The duration differs from the 0.25 left by the brake call, so a stale value would be
    // noticed.
    BusSystem::CallMovePlayerPosition(nullptr, 3.0f, Ease::InOutBack);
    EXPECT_EQ(brake.target, nullptr);
    EXPECT_EQ(brake.duration, 3.0f);
    EXPECT_EQ(brake.ease, Ease::InOutBack);
}

}  // namespace
}  // namespace zr
