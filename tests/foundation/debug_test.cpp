/*
 * Checks what Debug writes to the error log, which an ErrorLogCapture collects in each test. The
 * font size and the registered types are static, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "foundation/util/debug.h"
#include "tests/foundation/error_log_capture.h"

namespace game {
namespace {

struct Registered {};
struct NotRegistered {};

TEST(Debug, OnlyErrorsAreWrittenAndAnErrorEndsWithOneLineFeed) {
    testing::ErrorLogCapture log;
    Debug::Log("info");
    Debug::LogWarning("warning");
    Debug::LogFormat("{0}", {"x"});
    Debug::LogBold("bold");
    Debug::LogError("Load fail");
    Debug::LogError("Load fail\n");
    Debug::LogErrorFormat("{0} of {1} {2}", {"3", "5"});
    // LogError adds its line feed even after one in the message, hence two; LogErrorFormat adds
    // none and leaves {2} as it stands, having just two arguments.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Load fail\n", "Load fail\n\n", "3 of 5 {2}"}));
}

TEST(Debug, AFontSizeOtherThanTheDefaultWrapsTheMessage) {
    testing::ErrorLogCapture log;
    Debug::FontSize = 20;
    Debug::LogError("big");
    Debug::FontSize = Debug::DEFAULT_SIZE;
    EXPECT_EQ(log.lines, (std::vector<std::string>{"<size=20>big</size>\n"}));
}

TEST(Debug, ObjectMessagesOnlyForRegisteredTypes) {
    testing::ErrorLogCapture log;
    Registered registered;
    NotRegistered other;
    Debug::Add(registered);
    // Adding a type twice keeps one entry, so the single Remove is enough to silence it again.
    Debug::Add(registered);
    EXPECT_EQ(Debug::registeredTypes().size(), 1u);
    Debug::LogError(other, "quiet");
    Debug::LogError(registered, "loud");
    Debug::Remove(registered);
    Debug::LogError(registered, "quiet again");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[Registered]: loud\n") << "named as the class is written, not mangled";
}

}  // namespace
}  // namespace game
