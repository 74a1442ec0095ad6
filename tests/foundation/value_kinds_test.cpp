/*
 * Checks which JSON values the typed readers of a data row accept, what they return and what they
 * refuse with GameDataError. The reader cases build a one-key row through Row and call a reader on
 * it. The last two tests look at what an error reports and at the shape checks made on sections
 * and on parsed text.
 */
#include <deque>

#include <gtest/gtest.h>

#include "foundation/data/data_row.h"

namespace game {
namespace {
using nlohmann::json;

DataRow Row(const json& value) {
    // A deque's push_back leaves existing elements where they are, whereas a growing vector would
    // move them and leave earlier rows dangling. Being static, it also outlives the rows handed
    // back.
    static std::deque<json> keep;  // rows refer to their JSON, which must not move
    keep.push_back(value);
    return DataRow(keep.back(), "Data/data", "StageData", 4);
}

TEST(ValueKinds, IntTakesOnlyJsonIntegersThatFit) {
    EXPECT_EQ(Row({{"v", 3}}).Int("v"), 3);
    EXPECT_EQ(Row({{"v", -2147483648LL}}).Int("v"), -2147483648LL);
    // The JSON type decides, not the value: 3.0 is stored as a float and refused although it is
    // whole. 2147483648 is one past the largest 32-bit int.
    for (const json& bad : {json(3.0), json("3"), json(2147483648LL), json(true), json(nullptr)})
        EXPECT_THROW(Row({{"v", bad}}).Int("v"), GameDataError) << bad.dump();
}

TEST(ValueKinds, NumberTakesIntegersDecimalsAndNumericText) {
    EXPECT_FLOAT_EQ(Row({{"v", 1}}).Number("v"), 1.0f);
    EXPECT_FLOAT_EQ(Row({{"v", 1.25}}).Number("v"), 1.25f);
    EXPECT_FLOAT_EQ(Row({{"v", "1.25"}}).Number("v"), 1.25f);
    EXPECT_FLOAT_EQ(Row({{"v", "-0.5"}}).Number("v"), -0.5f);
    for (const json& bad : {json("abc"), json(""), json("1.5x"), json(true), json::array()})
        EXPECT_THROW(Row({{"v", bad}}).Number("v"), GameDataError) << bad.dump();
}

TEST(ValueKinds, HundredthsAndIntAsFloat) {
    // The stored integer is divided by 100, so 2550 reads as 25.5; a value already written as 25.5
    // is refused.
    EXPECT_FLOAT_EQ(Row({{"v", 2550}}).Hundredths("v"), 25.5f);
    EXPECT_FLOAT_EQ(Row({{"v", 15}}).Hundredths("v"), 0.15f);
    EXPECT_THROW(Row({{"v", 25.5}}).Hundredths("v"), GameDataError);
    EXPECT_FLOAT_EQ(Row({{"v", 3}}).IntAsFloat("v"), 3.0f);
    EXPECT_THROW(Row({{"v", 3.0}}).IntAsFloat("v"), GameDataError);
}

TEST(ValueKinds, FlagIsOnlyOneAndFlagNonZeroIsAnythingButZero) {
    EXPECT_TRUE(Row({{"v", 1}}).Flag("v"));
    EXPECT_FALSE(Row({{"v", 2}}).Flag("v"));
    EXPECT_FALSE(Row({{"v", 0}}).Flag("v"));
    EXPECT_TRUE(Row({{"v", 2}}).FlagNonZero("v"));
    EXPECT_FALSE(Row({{"v", 0}}).FlagNonZero("v"));
    EXPECT_THROW(Row({{"v", true}}).Flag("v"), GameDataError);
}

TEST(ValueKinds, TextTakesOnlyStrings) {
    EXPECT_EQ(Row({{"v", "Bridge"}}).Text("v"), "Bridge");
    EXPECT_THROW(Row({{"v", 5}}).Text("v"), GameDataError);
}

TEST(ValueKinds, ErrorsNameSourceSectionRowAndKey) {
    try {
        Row({{"zombieCount", 3.0}}).Int("zombieCount");
        FAIL() << "no error";
    } catch (const GameDataError& e) {
        EXPECT_EQ(e.section(), "StageData");
        EXPECT_EQ(e.row(), 4);
        EXPECT_EQ(e.key(), "zombieCount");
        EXPECT_STREQ(e.what(), "Data/data: section \"StageData\", row 4, key \"zombieCount\": expected a whole number, got 3.0");
    }
    try {
        Row(json::object()).Text("name");
        FAIL() << "no error";
    } catch (const GameDataError& e) {
        EXPECT_EQ(e.key(), "name");
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
}

TEST(ValueKinds, DocumentSectionsMustHaveTheirShape) {
    json root = json::parse(R"({"rows": [{"a": 1}, 5], "settings": [], "table": {}})");
    DataDocument document(root, "Data/data");
    EXPECT_THROW(document.Rows("missing"), GameDataError);
    EXPECT_THROW(document.Rows("table"), GameDataError);
    EXPECT_THROW(document.Settings("settings"), GameDataError);
    try {
        document.Rows("rows");
        FAIL() << "no error";
    } catch (const GameDataError& e) {
        // Row numbers count from zero: the object {"a": 1} is row 0, and the bare 5, which is no
        // object, is row 1.
        EXPECT_EQ(e.row(), 1);
    }
    EXPECT_THROW(ParseDataText("{\"a\": ", "Data/data"), GameDataError);
    // Well-formed JSON, but the top level has to be an object, not an array.
    EXPECT_THROW(ParseDataText("[1, 2]", "Data/data"), GameDataError);
}

}  // namespace
}  // namespace game
