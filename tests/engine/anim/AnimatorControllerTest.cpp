// Controller files: the errors name the file and the member.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"

using namespace engine;

namespace {

// Builds a controller document around a list of states. Both arguments are pasted in as raw JSON
// text, so each has to be a complete array. The default parameter list is empty, which makes any
// parameter a state names unknown unless the case passes a list of its own.
std::string States(const std::string& states, const std::string& params = "[]") {
    return R"({"parameters": )" + params + R"(, "states": )" + states + "}";
}

// One bool and one trigger, and no float, so a single list serves both the unknown-name cases and
// the wrong-type cases: 'Run' exists but cannot stand in for a trigger or a float.
const std::string kParams = R"([{"name": "Run", "type": "bool"}, {"name": "Go", "type": "trigger"}])";

// Each document holds one mistake, and the whole message is compared, so both the path to the
// member and the wording are fixed here. Indexes in a path count from 0 in file order:
// states[1].transitions[0].to is the first transition of the second state.
TEST(AnimControllerParse, ErrorsNameFileAndMember) {
    struct Case {
        std::string json;
        // Holds the message without the file prefix; the loop puts "anim/Test.json: " in front of
        // it.
        std::string error;
    } cases[] = {
        {States(
             R"([{"name": "Idle", "length": 1}, {"name": "Run", "length": 1, "transitions": [{"to": "Rn"}]}])"),
         "states[1].transitions[0].to: unknown state 'Rn'"},
        {States(R"([{"name": "A", "length": 1, "transitions": [{"to": "A", "when": [{"bool": "Runn"}]}]}])",
                kParams),
         "states[0].transitions[0].when[0].bool: unknown parameter 'Runn'"},
        {States(R"([{"name": "A", "length": 1, "transitions": [{"to": "A", "when": [{"trigger": "Run"}]}]}])",
                kParams),
         "states[0].transitions[0].when[0].trigger: 'Run' is a bool, not a trigger"},
        {States(R"([{"name": "A", "length": 1, "transitions": [{"to": "A", "exitime": 1}]}])"),
         "states[0].transitions[0].exitime: unknown member"},
        {States(R"([{"name": "A", "length": 1, "transitions": [{"to": "A", "canTransitionToSelf": true}]}])"),
         "states[0].transitions[0].canTransitionToSelf: unknown member"},
        {States(R"([{"name": "A", "length": 1, "speedParam": "Run"}])", kParams),
         "states[0].speedParam: 'Run' is a bool, not a float"},
        {States(R"([{"name": "A", "length": 1, "events": [{"time": 1.5, "name": "hit"}]}])"),
         "states[0].events[0].time: must be a normalised time from 0 to 1"},
        {States(R"([{"name": "A", "length": 1}, {"name": "A", "length": 2}])"),
         "states[1].name: duplicate state 'A'"},
        {States(R"([{"name": "A"}])"), "states[0].length: missing"},
        {States(R"([{"name": "A", "length": 0}])"), "states[0].length: must be above 0"},
        {States(R"([{"name": "A", "length": 1, "hooks": [{"type": "F", "funcIndex": 1, "other": 2}]}])"),
         "states[0].hooks[0].other: a hook carries one number; it already has 'funcIndex'"},
        {States(R"([{"name": "A", "length": 1, "curves": {"opacity": [[0.5, 1], [0.2, 0]]}}])"),
         "states[0].curves.opacity[1][0]: keys must be in time order"},
        {States(R"([{"name": "A", "length": 1, "curves": {"paths": {"a//b": {"opacity": [[0, 1]]}}}}])"),
         "states[0].curves.paths.a//b: expected a path of names separated by '/'"},
        {States(R"([{"name": "A", "length": 1, "curves": {"paths": {"a": {"paths": {}}}}}])"),
         "states[0].curves.paths.a.paths: unknown member"},
        {States(R"([{"name": "A", "length": 1}])", R"([{"name": "X", "type": "int"}])"),
         "parameters[0].type: expected \"trigger\", \"bool\" or \"float\", found 'int'"},
        {R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})",
         "defaultState: unknown state 'B'"},
        {R"({"anyState": [{"to": "Z"}], "states": [{"name": "A", "length": 1}]})",
         "anyState[0].to: unknown state 'Z'"},
        {R"({"states": []})", "states: at least one state is needed"},
    };
    for (const Case& c : cases) {
        auto r = AnimatorController::Parse(c.json, "anim/Test.json");
        // The document is streamed on failure because the cases have no names; it is the only way
        // to tell which one was accepted.
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error(), "anim/Test.json: " + c.error);
    }
    // The text stops inside the array, so it fails as JSON before there are members to name. Only
    // the start of the message is compared, which leaves the byte offset and the parser's own
    // words free to change.
    auto bad = AnimatorController::Parse(R"({"states": [)", "anim/Test.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().rfind("anim/Test.json: malformed JSON at byte", 0), 0u) << bad.error();
}

TEST(AnimControllerParse, ReadsHooksEventsAndDefaults) {
    auto r = AnimatorController::Parse(R"({
      "defaultState": "B",
      "parameters": [{"name": "S", "type": "float", "default": 2.5}, {"name": "T", "type": "trigger"}],
      "anyState": [{"to": "A", "when": [{"trigger": "T"}], "canTransitionToSelf": true}],
      "states": [
        {"name": "A", "length": 0.5, "loop": true, "speed": 2, "speedParam": "S",
         "events": [{"time": 0.8, "name": "late"}, {"time": 0.2, "name": "early"}, {"time": 0.8, "name": "late2"}],
         "hooks": [{"type": "FuncStateMachine", "funcIndex": 3}, {"type": "AnimStateMachine", "nextState": 2, "text": "x"},
                   {"type": "Plain"}]},
        {"name": "B", "length": 1, "transitions": [{"to": "A", "exitTime": 0.9}]}
      ]})",
                                       "t.json");
    ASSERT_TRUE(r.ok()) << r.error();
    const AnimatorController& c = *r.value();
    // State references are resolved to indexes: "B" is the second state, so the default is 1 even
    // though A comes first in the file.
    EXPECT_EQ(c.DefaultState(), 1);
    EXPECT_FLOAT_EQ(c.Parameters()[0].defaultValue, 2.5f);
    const AnimState& a = c.States()[0];
    // This is an index into Parameters(), where S comes first. A valid 0 must therefore not be
    // mistaken for "no parameter".
    EXPECT_EQ(a.speedParam, 0);
    ASSERT_EQ(a.events.size(), 3u);
    // The file lists the times 0.8, 0.2, 0.8, and parsing sorts them by time. The sort has to be
    // stable, or the two events at 0.8 could change places.
    EXPECT_EQ(a.events[0].name, "early");
    EXPECT_EQ(a.events[1].name, "late") << "equal times keep file order";
    EXPECT_EQ(a.events[2].name, "late2");
    ASSERT_EQ(a.hooks.size(), 3u);
    EXPECT_EQ(a.hooks[0].kind, "FuncStateMachine");
    // A hook's single number keeps the member name it was written under, so one value field can
    // serve funcIndex, nextState and others.
    EXPECT_EQ(a.hooks[0].valueName, "funcIndex");
    EXPECT_EQ(a.hooks[0].value, 3);
    EXPECT_EQ(a.hooks[1].value, 2);
    EXPECT_EQ(a.hooks[1].text, "x");
    // A hook may carry no number at all; the empty valueName is what marks that case, not the
    // value.
    EXPECT_TRUE(a.hooks[2].valueName.empty());
    EXPECT_TRUE(c.AnyStateTransitions()[0].canTransitionToSelf);
    EXPECT_FLOAT_EQ(*c.States()[1].transitions[0].exitTime, 0.9f);
}

} // namespace
