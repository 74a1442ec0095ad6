/*
 * Checks that ParseCommandLine turns bad input into an exact error text and good input into
 * options. Both tests go through Parse, which builds the argument array a program would receive.
 * Messages are compared in full, so rewording one in the parser breaks the first test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

ParseResult Parse(std::initializer_list<const char*> args) {
    // The first slot is the program's name, which the parser must skip. No null pointer ends the
    // array, so the parser has to stop at the count.
    std::vector<const char*> argv{"barricade"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, UnusableCommandLinesAreRefusedWithTheReason) {
    // A text that starts with two dashes is not taken as a value, so --mode followed by --data-dir
    // lacks one. A single dash does pass as a value: -1 fails as a number instead. 4294967296 is
    // one more than 32 bits can hold, and 12ab shows that the whole text must be numeric.
    const struct {
        std::initializer_list<const char*> args;
        const char* error;
    } cases[] = {
        {{"--hedless"}, "unknown flag: --hedless"},
        {{"-x"}, "unknown flag: -x"},
        {{"stray"}, "unknown argument: stray"},
        {{"--mode", "--data-dir", "X"}, "--mode needs a value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a path, not an empty text"},
        {{"--resources", ""}, "--resources needs a path, not an empty text"},
        {{"--playtest", ""}, "--playtest needs a path, not an empty text"},
        {{"--seed", "4294967296"}, "--seed needs a number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295"},
        {{"--seed", "12ab"}, "--seed needs a number from 0 to 4294967295"},
        {{"--frames", "0"}, "--frames needs a positive number"},
        {{"--screen", "800"}, "--screen needs WxH"},
    };
    for (const auto& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_EQ(r.error, c.error) << *c.args.begin();
    }
}

TEST(CommandLine, EveryFlagReadsItsValue) {
    ParseResult r = Parse({"--headless", "--scene", "Bridge", "--frames", "30", "--seed", "4294967295", "--data-dir",
                           "/tmp/d", "--resources", "/tmp/r", "--screen", "1024x768", "--locale", "ko_KR", "--offline",
                           "--stage", "3", "--mode", "Single"});
    // Stops here on an error, since the options of a refused line would only add misleading
    // failures.
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Bridge");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "/tmp/r");
    EXPECT_EQ(o.screenWidth, 1024);
    EXPECT_EQ(o.screenHeight, 768);
    // These flags have no field of their own and are looked up by name. --offline stands without a
    // value, and the --stage after it is still read as a flag.
    EXPECT_EQ(o.Extra("--locale"), "ko_KR");
    EXPECT_TRUE(o.HasExtra("--offline"));
    EXPECT_EQ(o.Extra("--stage"), "3");
    EXPECT_EQ(o.Extra("--mode"), "Single");
    // A flag that was not given yields no value at all, which differs from an empty text.
    EXPECT_EQ(o.Extra("--country"), std::nullopt);
    // With the 4294967295 above, this covers both ends of the seed's range.
    EXPECT_EQ(Parse({"--seed", "0"}).options.seed, 0u);
}

}  // namespace
}  // namespace app
