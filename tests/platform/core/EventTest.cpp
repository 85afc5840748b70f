#include "platform/core/Event.h"

#include <gmock/gmock.h>

using Platform::Event;
using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    Event<int>* event = nullptr;

    void OnValue(int v) { journal->push_back(name + " " + std::to_string(v)); }
    void RemovesItself(int v)
    {
        journal->push_back(name + " removes itself at " + std::to_string(v));
        event->Remove(this, &Listener::RemovesItself);
    }
    void AddsAnother(int v);
    Listener* other = nullptr;
};

void Listener::AddsAnother(int v)
{
    journal->push_back(name + " adds at " + std::to_string(v));
    event->Add(other, &Listener::OnValue);
}

} // namespace

TEST(Event, RemoveTakesOutExactlyThatObjectAndMethod)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Remove(&a, &Listener::RemovesItself); // same object, other method: nothing
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("b 1"));
}

TEST(Event, RemoveThenAddKeepsOneCopy)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener a{&journal, "a"};
    for (int i = 0; i < 3; ++i) {
        event.Remove(&a, &Listener::OnValue);
        event.Add(&a, &Listener::OnValue);
    }
    event.Invoke(7);
    EXPECT_THAT(journal, ElementsAre("a 7"));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AHandlerMayRemoveItselfOrAddAnotherDuringAnInvoke)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener remover{&journal, "r", &event};
    Listener adder{&journal, "x", &event};
    Listener late{&journal, "late"};
    adder.other = &late;
    event.Add(&remover, &Listener::RemovesItself);
    event.Add(&adder, &Listener::AddsAnother);

    event.Invoke(1);
    // The handler added during the call waits for the next invoke.
    EXPECT_THAT(journal, ElementsAre("r removes itself at 1", "x adds at 1"));
    journal.clear();
    event.Remove(&adder, &Listener::AddsAnother);
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("late 2"));
}

TEST(Event, FreeFunctionsAndFunctionsByIdAreRemovable)
{
    static int calls = 0;
    calls = 0;
    Event<> event;
    auto bump = +[] { ++calls; };
    event.Add(bump);
    const int id = event.AddFunction([] { calls += 10; });
    event.Invoke();
    event.Remove(bump);
    event.RemoveFunction(id);
    event.Invoke();
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(event.HasSubscribers());
}
