// The multicast event's rules, one case per row: add order, snapshot during a raise, `=` replaces,
// `-=` removes the last match, a dead owner's subscriber is skipped and pruned.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Each row's arrange function subscribes handlers that append tagged text to one string; the loop
// then raises the event with 1 and 2 and compares the text and the remaining subscriber count.
// Handlers run after arrange has returned, so they may refer only to things that outlive it: the
// loop's event and string, the test's keys, and values copied into the handler.
class EventTest : public engine::testing::EngineTest {};

struct Case {
  const char* rule;
  // Sets the event up (and may act on it between raises); `out` collects what the handlers did.
  std::function<void(Event<int>& e, std::string& out)> arrange;
  const char* expected;  // what two raises, with 1 then 2, wrote
  size_t countAfter;     // subscribers left after the raises
};

TEST_F(EventTest, RulesTable) {
  // Neither key has an owner, so the number alone tells them apart.
  const HandlerKey a{nullptr, 1}, b{nullptr, 2};
  // Holds out by reference, so the string must still exist at every raise. Tag "b:" raised with 2
  // appends "b:2 ".
  auto write = [](std::string& out, const char* tag) {
    return Event<int>::Fn([&out, tag](int v) { out += tag + std::to_string(v) + " "; });
  };
  const std::vector<Case> cases = {
      {"no subscriber: a raise does nothing", [](Event<int>&, std::string&) {}, "", 0},
      {"add order",
       [&](Event<int>& e, std::string& out) { e += write(out, "x"); e += write(out, "y"); e += write(out, "z"); },
       "x1 y1 z1 x2 y2 z2 ", 3},
      {"adding during a raise counts from the next raise",
       [&](Event<int>& e, std::string& out) {
         // Raise 1 writes h1 and adds w too late for that raise; raise 2 writes h2, then late2.
         // Without the v == 1 test, raise 2 would add a second copy and leave 3 subscribers.
         e += [&, w = write(out, "late")](int v) {
           out += "h" + std::to_string(v) + " ";
           if (v == 1) e += w;
         };
       },
       "h1 h2 late2 ", 2},
      {"removing during a raise counts from the next raise",
       [&](Event<int>& e, std::string& out) {
         // In raise 1 the key b is removed before its handler's turn, yet k1 is still written. In
         // raise 2 the removal finds no match and only r2 appears.
         e += [&](int v) { out += "r" + std::to_string(v) + " "; e -= b; };
         e += Keyed(b, write(out, "k"));
       },
       "r1 k1 r2 ", 1},
      {"assignment replaces every subscriber",
       [&](Event<int>& e, std::string& out) { e += write(out, "old"); e += write(out, "old2"); e = write(out, "new"); },
       "new1 new2 ", 1},
      {"assigning an empty handler leaves none",
       [&](Event<int>& e, std::string& out) { e += write(out, "old"); e = Event<int>::Fn(); }, "", 0},
      {"removal takes the last match only",
       [&](Event<int>& e, std::string& out) {
         e += Keyed(a, write(out, "a1:"));
         e += Keyed(b, write(out, "b:"));
         // Shares key a with the first handler, so the removal below has two candidates; a1
         // surviving shows that the later one went.
         e += Keyed(a, write(out, "a2:"));
         e -= a;
       },
       "a1:1 b:1 a1:2 b:2 ", 2},
      {"removal without a match changes nothing",
       [&](Event<int>& e, std::string& out) { e += Keyed(a, write(out, "a")); e -= b; }, "a1 a2 ", 1},
      {"a dead owner's subscriber is skipped and pruned",
       [&](Event<int>& e, std::string& out) {
         GameObject* go = GameObject::Create("owner");
         e += write(out, "p");
         e += OwnedBy<int>(go, 7, write(out, "dead"));
         // Same number 7 as the dead subscriber but another owner, so its survival shows that
         // owners are judged separately.
         e += OwnedBy<int>(GameObject::Create("other"), 7, write(out, "live"));
         Object::DestroyImmediate(go);
         EXPECT_EQ(e.Count(), 3u);  // still listed until a raise
       },
       "p1 live1 p2 live2 ", 2},
      {"an owner destroyed during a raise is skipped from then on",
       [&](Event<int>& e, std::string& out) {
         GameObject* go = GameObject::Create("owner");
         // Captures go as a plain pointer, so the v == 1 test is needed to keep raise 2 from
         // destroying it again. The owned handler comes later in the same raise and is already
         // skipped there, hence no o1.
         e += [&out, go](int v) { out += "kill" + std::to_string(v) + " "; if (v == 1) Object::DestroyImmediate(go); };
         e += OwnedBy<int>(go, 1, write(out, "o"));
       },
       "kill1 kill2 ", 1},
      {"an owned subscriber comes off by its key",
       [&](Event<int>& e, std::string& out) {
         GameObject* go = GameObject::Create("owner");
         e += OwnedBy<int>(go, 3, write(out, "o"));
         e -= HandlerKey{go, 3};
       },
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Event<int> e;
    std::string out;
    c.arrange(e, out);
    e(1);
    e(2);
    EXPECT_EQ(out, c.expected);
    // Read after the raises because dead subscribers are pruned by a raise, not when their owner
    // dies.
    EXPECT_EQ(e.Count(), c.countAfter);
  }
}

}  // namespace
