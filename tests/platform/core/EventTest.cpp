/*
 * Checks how Event adds, removes and calls its handlers, including changes made while an Invoke is
 * running. A handler can be identified by object and method, by function pointer or by a returned
 * id, or it can be held through a Connection that ends the subscription when it is reset or
 * destroyed. Handlers write to a journal, so the tests can see who was called, with which value
 * and in what order.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>

namespace EventTest {
namespace {

using Platform::Event;
using ::testing::ElementsAre;

// The members are filled in order by brace initialisation, so tests that need no event leave it
// null. RemovesItself and AddsAnother use that pointer and need it set.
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
    // Has to be set before AddsAnother runs, since its address is what gets subscribed.
    Listener* other = nullptr;
};

void Listener::AddsAnother(int v)
{
    journal->push_back(name + " adds at " + std::to_string(v));
    event->Add(other, &Listener::OnValue);
}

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
    // The first Remove finds nothing and does no harm. Each later round takes out the copy from
    // the round before, so one is left at the end.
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
    // Without this the second invoke would add the late handler once more. The remover is already
    // gone, so the late one is the last left.
    event.Remove(&adder, &Listener::AddsAnother);
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("late 2"));
}

TEST(Event, FreeFunctionsAndFunctionsByIdAreRemovable)
{
    // Static so that a lambda without captures can change it; one with captures does not convert
    // to a function pointer.
    static int calls = 0;
    // A static keeps its value between runs, so it is reset in case the test is repeated in one
    // process.
    calls = 0;
    Event<> event;
    // The plus sign turns the lambda into a plain function pointer, which can be given to Remove
    // again later.
    auto bump = +[] { ++calls; };
    event.Add(bump);
    const int id = event.AddFunction([] { calls += 10; });
    event.Invoke();
    event.Remove(bump);
    event.RemoveFunction(id);
    event.Invoke();
    // The first invoke adds 1 and 10; the second must add nothing.
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(event.HasSubscribers());
}

/// A subscriber that keeps its subscription as a member, as components do.
struct Subscriber {
    std::vector<std::string>* journal;
    std::string name;
    // Declared last and so destroyed first: the subscription ends while the journal pointer and
    // the name are still intact.
    Platform::Connection connection{};

    void OnValue(int v) { journal->push_back(name + " " + std::to_string(v)); }
};

TEST(EventConnection, EndsWithItsOwner)
{
    std::vector<std::string> journal;
    Event<int> event;
    {
        Subscriber subscriber{&journal, "s", {}};
        // The event is given this object's address, so a subscriber has to connect from the place
        // where it will stay.
        subscriber.connection = event.Connect(&subscriber, &Subscriber::OnValue);
        event.Invoke(1);
        EXPECT_EQ(event.Count(), 1u);
    }
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("s 1"));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventConnection, AHandlerDisconnectedByAnEarlierHandlerIsNotCalledInThatInvoke)
{
    std::vector<std::string> journal;
    Event<int> event;
    Subscriber later{&journal, "later", {}};
    // The returned connection must be kept in a variable; dropping it would end the subscription
    // at once.
    Platform::Connection first = event.Connect([&](int v) {
        journal.push_back("first " + std::to_string(v));
        // The later handler was subscribed when the invoke began, yet it must be skipped. Calling
        // it from a list copied beforehand would break this.
        later.connection.Reset();
    });
    later.connection = event.Connect(&later, &Subscriber::OnValue);

    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("first 1", "first 2"));
    EXPECT_FALSE(later.connection.Connected());
}

TEST(EventConnection, AHandlerRemovedByAnEarlierHandlerIsNotCalledInThatInvoke)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener later{&journal, "later"};
    // The same rule as for a reset connection, here with the handler taken out by its object and
    // method.
    Platform::Connection first = event.Connect([&](int) { event.Remove(&later, &Listener::OnValue); });
    event.Add(&later, &Listener::OnValue);

    event.Invoke(1);
    EXPECT_TRUE(journal.empty());
    // The one left is the connected lambda.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventConnection, MovingKeepsOneSubscription)
{
    std::vector<std::string> journal;
    Event<int> event;
    Subscriber subscriber{&journal, "s", {}};
    Platform::Connection original = event.Connect(&subscriber, &Subscriber::OnValue);
    // Ownership passes from original to moved to assigned. A connection moved from reads as not
    // connected, so its destructor has nothing left to end.
    Platform::Connection moved = std::move(original);
    Platform::Connection assigned;
    assigned = std::move(moved);

    event.Invoke(1);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(original.Connected());
    EXPECT_FALSE(moved.Connected());
    EXPECT_TRUE(assigned.Connected());

    // Assigning over a live connection ends the old subscription.
    assigned = event.Connect([&](int v) { journal.push_back("lambda " + std::to_string(v)); });
    event.Invoke(2);
    EXPECT_THAT(journal, ElementsAre("s 1", "lambda 2"));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventConnection, MayOutliveItsEvent)
{
    std::vector<std::string> journal;
    Subscriber subscriber{&journal, "s", {}};
    {
        Event<int> event;
        // The event is destroyed first here, the reverse of the usual order. The connection must
        // notice this, and Reset must then do nothing.
        subscriber.connection = event.Connect(&subscriber, &Subscriber::OnValue);
    }
    EXPECT_FALSE(subscriber.connection.Connected());
    subscriber.connection.Reset();
}

TEST(EventConnection, ConnectionsAndRemoveByIdentityDoNotTouchEachOther)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener listener{&journal, "l"};
    Platform::Connection anonymous = event.Connect([&](int v) { journal.push_back("a " + std::to_string(v)); });
    event.Add(&listener, &Listener::OnValue);
    // Removing an identity never takes out an anonymous connection, and ending one leaves the other.
    event.Remove(&listener, &Listener::OnValue);
    // By now no handler matches. The repeat shows that a failed search does not fall back on the
    // connection without an identity.
    event.Remove(&listener, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_THAT(journal, ElementsAre("a 1"));
}

TEST(EventConnection, AHandlerTheEventDroppedReadsAsEndedAndEndingItLeavesLaterHandlers)
{
    // The event may drop a connected handler itself: by identity, or all at once.
    const std::vector<std::pair<const char*, void (*)(Event<int>&, Subscriber&)>> drops{
        {"Remove", [](Event<int>& event, Subscriber& s) { event.Remove(&s, &Subscriber::OnValue); }},
        {"Clear", [](Event<int>& event, Subscriber&) { event.Clear(); }},
    };
    for (const auto& [name, drop] : drops) {
        SCOPED_TRACE(name);
        std::vector<std::string> journal;
        Event<int> event;
        Subscriber dropped{&journal, "dropped", {}};
        dropped.connection = event.Connect(&dropped, &Subscriber::OnValue);
        drop(event, dropped);
        EXPECT_FALSE(dropped.connection.Connected());

        // Later handlers may take the dropped one's memory; ending the old connection must not end them.
        std::vector<Platform::Connection> later;
        for (int i = 0; i < 4; ++i) {
            // The index is captured by value because the handlers run after the loop has ended.
            later.push_back(event.Connect(
                [&journal, i](int v) { journal.push_back("later " + std::to_string(i) + " " + std::to_string(v)); }));
        }
        // The subscription it stood for is already gone, so this must change nothing; all four
        // later handlers are still expected below.
        dropped.connection.Reset();
        event.Invoke(1);
        EXPECT_THAT(journal, ElementsAre("later 0 1", "later 1 1", "later 2 1", "later 3 1"));
    }
}

} // namespace
} // namespace EventTest
