// Set-if-missing and always-set on the store, and the JSON member check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/DataHelper.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"

namespace coretest {

// Checks the helper that reads and writes the key-value store, and its test for a member in a JSON
// value. InitData writes only when the key is absent, SetData writes regardless, and the results
// are read back through the harness's store, which exists only after Launch.
class DataHelperTest : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    engine::Harness h;
};

TEST_F(DataHelperTest, InitDataKeepsAnExistingValueAndSetDataReplacesIt) {
    DataHelper::InitData("i", 5);
    DataHelper::InitData("i", 9);
    DataHelper::InitData("f", 1.5f);
    DataHelper::InitData("f", 2.5f);
    DataHelper::InitData("t", "first");
    // A literal and a std::string go to the same kind of entry, so the second call finds the first
    // one's value.
    DataHelper::InitData("t", std::string("second"));
    EXPECT_EQ(h.Store().GetInt("i"), 5);
    EXPECT_FLOAT_EQ(h.Store().GetFloat("f"), 1.5f);
    EXPECT_EQ(h.Store().GetText("t"), "first");

    DataHelper::SetData("i", 9);
    DataHelper::SetData("f", 2.5);
    DataHelper::SetData("t", "second");
    EXPECT_EQ(h.Store().GetInt("i"), 9);
    EXPECT_FLOAT_EQ(h.Store().GetFloat("f"), 2.5f);
    EXPECT_EQ(h.Store().GetText("t"), "second");
}

TEST_F(DataHelperTest, InitDataDoesNotOverwriteAKeyOfAnotherType) {
    h.Store().SetText("level", "abc");
    // Presence is judged by key, whatever type is stored. The text stays, and reading it as an int
    // gives 0.
    DataHelper::InitData("level", 1);
    EXPECT_EQ(h.Store().GetText("level"), "abc");
    EXPECT_EQ(DataHelper::GetIntData("level"), 0);
}

TEST_F(DataHelperTest, GetIntDataIsZeroWhenMissingAndIsExistSeesEveryType) {
    EXPECT_EQ(DataHelper::GetIntData("nothing"), 0);
    EXPECT_FALSE(DataHelper::IsExist("nothing"));
    DataHelper::SetData("n", -3);
    // Zero and the empty text below are real values, so their keys count as existing.
    DataHelper::SetData("x", 0.0f);
    DataHelper::SetData("s", "");
    EXPECT_EQ(DataHelper::GetIntData("n"), -3);
    EXPECT_TRUE(DataHelper::IsExist("n"));
    EXPECT_TRUE(DataHelper::IsExist("x"));
    EXPECT_TRUE(DataHelper::IsExist("s"));
}

TEST(JsonDataContainsKey, OnlyAnObjectWithThatMember) {
    using nlohmann::json;
    // A null member counts as present. An array holding such an object, a string equal to the
    // name, a null value and a name in different case do not.
    const struct {
        json data;
        bool expected;
    } cases[] = {
        {json::parse(R"({"videoClaim":0})"), true},  {json::parse(R"({"videoClaim":null})"), true},
        {json::parse(R"({"name":"Boy"})"), false},   {json::parse(R"([{"videoClaim":1}])"), false},
        {json::parse(R"("videoClaim")"), false},     {json(), false},
        {json::parse(R"({"VideoClaim":1})"), false},
    };
    for (auto& c : cases)
        EXPECT_EQ(DataHelper::JsonDataContainsKey(c.data, "videoClaim"), c.expected) << c.data.dump();
    // The check also accepts nlohmann's ordered_json, a different type from json.
    EXPECT_TRUE(DataHelper::JsonDataContainsKey(nlohmann::ordered_json::parse(R"({"a":1})"), "a"));
}

} // namespace coretest
