/*
 * Exercises a typed key-value store kept as JSON in a data folder, using real files in temporary
 * directories. The basic path is to set values, call Save, then construct a second store on the
 * same folder, because construction is where the file is read. Other tests put damaged text, a
 * FIFO, a symlink or a directory where the store expects its own file, then check the values, the
 * files left behind and the captured log. The last test kills a forked writer during its run and
 * checks that the file it leaves holds one whole version.
 */
#include "platform/preferences_store.h"

#include "test_support.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::PreferencesStore;
using platform_test::LogCapture;
using platform_test::TempFolder;

// GoogleTest builds a new fixture for each test, so files do not leak from one test to the next.
// Tests that loop over cases make their own scratch folder per round, because this one lives for
// the whole test.
class PreferencesStoreTest : public ::testing::Test {
protected:
    std::filesystem::path StoreFile() const { return folder.Path() / "prefs.json"; }
    std::filesystem::path BackupFile() const { return folder.Path() / "prefs.json.bak"; }

    TempFolder folder;
};

// The inner scope destroys the writing store before the second one is built, so the values checked
// afterwards come from disk and not from memory.
TEST_F(PreferencesStoreTest, TypedValuesSurviveASaveAndReopen) {
    {
        PreferencesStore store(folder.Path());
        store.SetString("Language", "Korean \xed\x95\x9c");
        store.SetString("Empty", "");
        store.SetInt("Min", std::numeric_limits<int>::min());
        store.SetInt("Max", std::numeric_limits<int>::max());
        store.SetFloat("Volume", 0.1f);
        // JSON has no number for NaN or infinity, so these two survive only if the store writes
        // them in some other form.
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("Inf", -std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetString("Language"), "Korean \xed\x95\x9c");
    // A stored empty string must stay distinct from an absent key. If the two were confused, the
    // next check would get "default" back.
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);  // exactly the same float
    // NaN compares unequal to itself, so an equality check would fail even on the right value.
    EXPECT_TRUE(std::isnan(store.GetFloat("NaN")));
    EXPECT_EQ(store.GetFloat("Inf"), -std::numeric_limits<float>::infinity());
}

// A getter treats a value of another type like a missing key and converts nothing: the text "12"
// is not parsed as 12, and the int 3 is not widened to 3.0f.
TEST_F(PreferencesStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    PreferencesStore store(folder.Path());
    store.SetString("Name", "12");
    store.SetInt("Count", 3);
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    EXPECT_EQ(store.GetString("Count", "none"), "none");
    EXPECT_EQ(store.GetFloat("Count", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_FALSE(store.HasKey("Missing"));
    store.SetFloat("Name", 1.5f);  // another type replaces the value
    EXPECT_EQ(store.GetString("Name", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("Name"), 1.5f);
}

TEST_F(PreferencesStoreTest, OnlyAnExplicitSaveWrites) {
    {
        PreferencesStore store(folder.Path());
        store.SetInt("Kept", 1);
        ASSERT_TRUE(store.Save());
        // Both changes after the save, one set and one delete, stay in memory. The destructor at
        // the end of this scope must not flush them, or the reopened store would lose Kept and
        // gain NotSaved.
        store.SetInt("NotSaved", 2);
        store.DeleteKey("Kept");
    }
    PreferencesStore reopened(folder.Path());
    EXPECT_TRUE(reopened.HasKey("Kept"));
    EXPECT_FALSE(reopened.HasKey("NotSaved"));
}

TEST_F(PreferencesStoreTest, DeleteOneAndDeleteAllPersist) {
    {
        PreferencesStore store(folder.Path());
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        store.DeleteKey("B");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferencesStore store(folder.Path());
        EXPECT_TRUE(store.HasKey("A"));
        EXPECT_FALSE(store.HasKey("B"));
        // This store loaded A and C from disk, so the check in the third store shows that a save
        // replaces the old file's entries and does not merge with them.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("A"));
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("C"));
}

TEST_F(PreferencesStoreTest, FileIsAnObjectOfTypedEntriesAndKeepsThePreviousVersion) {
    PreferencesStore store(folder.Path());
    store.SetInt("Version", 1);
    ASSERT_TRUE(store.Save());
    // The second save is what produces the backup: the file holding only Version 1 becomes
    // prefs.json.bak, while prefs.json holds Version 2 and Text.
    store.SetInt("Version", 2);
    store.SetString("Text", "x");
    ASSERT_TRUE(store.Save());

    auto current = nlohmann::json::parse(platform_test::ReadText(StoreFile()));
    EXPECT_EQ(current["Version"], (nlohmann::json{{"type", "int"}, {"value", 2}}));
    EXPECT_EQ(current["Text"], (nlohmann::json{{"type", "string"}, {"value", "x"}}));
    auto previous = nlohmann::json::parse(platform_test::ReadText(BackupFile()));
    EXPECT_EQ(previous, (nlohmann::json{{"Version", {{"type", "int"}, {"value", 1}}}}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json.tmp"));
}

TEST_F(PreferencesStoreTest, UnusableStoreFallsBackToTheBackupAndIsKeptAside) {
    // The garbage text is built with its length, 4 odd bytes plus 8 characters, because its first
    // byte is NUL and a plain C string would end there. 4294967296 is 2 to the power 32, which a
    // careless cast to a 32-bit int would turn into 0. The last case shows that a single
    // unexpected member in an entry makes the whole file unusable.
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", R"({"Gold": {"type": "int", "val)"},
        {"garbage", std::string("\x00\x13\xff\xfe garbage", 12)},
        {"empty", ""},
        {"top level is an array", "[1, 2]"},
        {"value of the wrong type", R"({"Gold": {"type": "int", "value": "ten"}})"},
        {"unknown type", R"({"Gold": {"type": "long", "value": 10}})"},
        {"int out of range", R"({"Gold": {"type": "int", "value": 4294967296}})"},
        {"extra member", R"({"Gold": {"type": "int", "value": 1, "tag": 0}})"},
    };
    for (const auto& [name, damaged] : damages) {
        SCOPED_TRACE(name);
        TempFolder scratch;
        {
            // Two saves leave Gold 20 in the store file and Gold 10 in the backup. Reading 10
            // after the damage therefore proves which file the value came from.
            PreferencesStore store(scratch.Path());
            store.SetInt("Gold", 10);
            ASSERT_TRUE(store.Save());
            store.SetInt("Gold", 20);
            ASSERT_TRUE(store.Save());
        }
        platform_test::WriteText(scratch / "prefs.json", damaged);

        LogCapture log;
        PreferencesStore store(scratch.Path());
        EXPECT_EQ(store.GetInt("Gold"), 10) << "the backup's value";
        EXPECT_TRUE(log.ErrorContains("prefs.json")) << "the fallback is logged as an error";
        // The name kept aside has a further part after "bad-", so it is found by prefix. Exactly
        // one match means the damaged file was set aside once.
        auto aside = platform_test::FilesStartingWith(scratch.Path(), "prefs.json.bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(platform_test::ReadText(aside[0]), damaged) << "the damaged file is kept as it was";

        // The next save writes a good store again.
        ASSERT_TRUE(store.Save());
        // A fresh store reads back what the save just wrote, so the value recovered from the
        // backup has become the stored value again.
        EXPECT_EQ(PreferencesStore(scratch.Path()).GetInt("Gold"), 10);
    }
}

// A FIFO (or any file that is not a plain one) in the store's place used to block the start-up.
TEST_F(PreferencesStoreTest, ANonRegularStoreIsRefusedAtOnceAndTheBackupRead) {
    {
        PreferencesStore store(folder.Path());
        store.SetInt("Gold", 10);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Save());
    }
    // Gives the backup the same content as the store, so Gold is 10 there before the store file is
    // removed.
    std::filesystem::copy_file(StoreFile(), BackupFile(), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(StoreFile());
    // Opening a FIFO for reading normally waits until some process opens it for writing. None does
    // here, so a store that opened it in the plain way would hang the test instead of failing a
    // check.
    ASSERT_EQ(mkfifo(StoreFile().c_str(), 0600), 0);
    LogCapture log;
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Gold"), 10);
    EXPECT_TRUE(log.ErrorContains("is not a regular file")) << (log.errors.empty() ? "" : log.errors.front());
}

// Nothing planted in the data folder is written through: not a link where the temporary file
// used to go, not a link in the store's own place. The files are the player's alone.
TEST_F(PreferencesStoreTest, SavesNeverWriteThroughALinkAndArePrivate) {
    TempFolder outside;
    const std::filesystem::path target = outside / "target.txt";
    // The link target sits in a separate folder and gets its text again each round, so a write
    // that followed the link would show up as changed text. With the link at prefs.json, the
    // constructor also meets content that is not JSON, and the save must still succeed.
    for (const char* planted : {"prefs.json.tmp", "prefs.json"}) {
        SCOPED_TRACE(planted);
        TempFolder scratch;
        platform_test::WriteText(target, "not yours");
        std::filesystem::create_symlink(target, scratch / planted);
        PreferencesStore store(scratch.Path());
        store.SetInt("Gold", 7);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(platform_test::ReadText(target), "not yours");
        // This looks at the path itself without following it, so the save has to put a real file
        // in place of the link.
        EXPECT_FALSE(std::filesystem::is_symlink(scratch / "prefs.json"));
        EXPECT_EQ(PreferencesStore(scratch.Path()).GetInt("Gold"), 7);
        // The mask drops bits such as set-user-ID and leaves the nine access bits, which must be
        // exactly 0600: read and write for the owner and nothing for anyone else.
        EXPECT_EQ(std::filesystem::status(scratch / "prefs.json").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(PreferencesStoreTest, AKeyFromTheFileCannotForgeLogLines) {
    // In the raw string \n is two characters, which JSON parsing turns into a real line break
    // inside the key. The wrong value type makes the entry fail, which brings the key into an
    // error message, where the break must appear escaped again.
    platform_test::WriteText(StoreFile(), R"({"Gold\nERROR forged": {"type": "int", "value": "x"}})");
    LogCapture log;
    PreferencesStore store(folder.Path());
    ASSERT_TRUE(log.ErrorContains("entry \"Gold\\nERROR forged\"")) << (log.errors.empty() ? "" : log.errors.front());
    for (const std::string& line : log.errors) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(PreferencesStoreTest, BothFilesUnusableStartsEmptyWithErrorsAndLosesNeither) {
    platform_test::WriteText(StoreFile(), "{broken");
    platform_test::WriteText(BackupFile(), "also broken");
    LogCapture log;
    PreferencesStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_GE(log.errors.size(), 2u);
    // The two prefixes do not overlap, since "prefs.json.bak.bad-" does not begin with
    // "prefs.json.bad-". Each count therefore stands for one of the two files.
    EXPECT_EQ(platform_test::FilesStartingWith(folder.Path(), "prefs.json.bad-").size(), 1u);
    EXPECT_EQ(platform_test::FilesStartingWith(folder.Path(), "prefs.json.bak.bad-").size(), 1u);
}

TEST_F(PreferencesStoreTest, MissingStoreWithABackupReadsTheBackup) {
    platform_test::WriteText(BackupFile(), R"({"Gold": {"type": "int", "value": 5}})");
    LogCapture log;
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Gold"), 5);
    // A missing store file calls for at least a warning here, whereas the tests with a damaged
    // file demand an error.
    EXPECT_FALSE(log.warnings.empty());
}

TEST_F(PreferencesStoreTest, FailedSaveIsReportedAndTheNextSaveWritesEverything) {
    // The store is constructed while the folder is still empty, so only Save meets the obstacle.
    // Nothing is set again before the retry, so a failed save must keep the values in memory.
    PreferencesStore store(folder.Path());
    store.SetInt("Gold", 1);
    // A folder in the store's place (with something in it) blocks the rename.
    std::filesystem::create_directories(folder.Path() / "prefs.json" / "inside");
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.ErrorContains("cannot save"));
    }
    std::filesystem::remove_all(folder.Path() / "prefs.json");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(folder.Path()).GetInt("Gold"), 1);
}

TEST_F(PreferencesStoreTest, BrokenUtf8IsRepairedAndSaidSoRatherThanFailingTheSave) {
    PreferencesStore store(folder.Path());
    LogCapture log;
    // The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD, whose three bytes are ef bf
    // bd, and the error is logged by the setter, before any save.
    store.SetString("Name", "ab\xff");
    EXPECT_FALSE(log.errors.empty());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(folder.Path()).GetString("Name"), "ab\xef\xbf\xbd");
}

// The versions a child writes: an int, a text whose length changes and a float, all tied to i.
std::string PayloadOf(int version) { return std::string(static_cast<std::size_t>(version * 97 % 6000), static_cast<char>('a' + version % 26)); }

// Body of the forked child: it saves versions 1 to 200 and reports each number once its save has
// returned. The payload length jumps about, from 5917 characters at version 61 to 14 at version
// 62, so leftovers of a longer file would show. It leaves through _exit so that the child never
// returns into the test framework or runs the parent's exit handlers.
[[noreturn]] void SaveManyTimes(const std::filesystem::path& folder, int reportFd) {
    PreferencesStore store(folder);
    for (int version = 1; version <= 200; ++version) {
        store.SetInt("version", version);
        store.SetString("payload", PayloadOf(version));
        store.SetFloat("ratio", static_cast<float>(version) / 7.0f);
        // The set of keys changes as well: "odd" is missing at versions 3, 6, 9 and so on, and
        // present at the others.
        if (version % 3 == 0) store.DeleteKey("odd"); else store.SetInt("odd", version);
        if (!store.Save()) _exit(2);
        // Reporting comes after Save, so a number the parent reads is a lower bound for what the
        // disk must hold. Reporting first would make the parent expect saves that may never have
        // finished.
        if (write(reportFd, &version, sizeof version) != sizeof version) _exit(3);
    }
    _exit(0);
}

TEST_F(PreferencesStoreTest, StoreSurvivesAProcessKilledAtRandomPointsOfItsSaves) {
    // The fixed seed repeats the same kill points and delays on each run, though process timing
    // still varies.
    std::mt19937 random(20261226);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder scratch;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // With 0 the parent reads no report, so the kill may land before the first save. The delay
        // of up to 3 milliseconds moves the kill away from the moment just after a report and into
        // a later save.
        const int killAfter = std::uniform_int_distribution<int>(0, 199)(random);
        const int jitterMicroseconds = std::uniform_int_distribution<int>(0, 3000)(random);

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveManyTimes(scratch.Path(), pipeFds[1]);
        }
        // The parent must close its copy of the write end. Otherwise read would wait forever if
        // the child ended early, because the pipe would still have an open writer.
        close(pipeFds[1]);
        int confirmed = 0;
        while (confirmed < killAfter) {
            int version = 0;
            if (read(pipeFds[0], &version, sizeof version) != sizeof version) break;
            confirmed = version;
        }
        usleep(static_cast<useconds_t>(jitterMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before its files are examined, and leaves no zombie
        // behind.
        waitpid(child, &status, 0);
        close(pipeFds[0]);

        if (!std::filesystem::exists(scratch / "prefs.json")) {
            EXPECT_EQ(confirmed, 0) << "a confirmed save left no store";
            continue;
        }
        // The file is parsed directly before a store opens it, because the constructor would fall
        // back to the backup and hide a torn file. The false argument yields a discarded value
        // instead of an exception.
        auto parsed = nlohmann::json::parse(platform_test::ReadText(scratch / "prefs.json"), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "the store file does not parse";

        LogCapture log;
        PreferencesStore store(scratch.Path());
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        int version = store.GetInt("version");
        // The child goes on saving during the delay, so a later version is fine: with 40
        // confirmed, 41 or 42 may be on disk, but 39 would mean a lost save.
        EXPECT_GE(version, confirmed) << "a save that returned was lost";
        ASSERT_GE(version, 1);
        ASSERT_LE(version, 200);
        EXPECT_EQ(store.GetString("payload"), PayloadOf(version)) << "a mix of two versions";
        // The same expression as in the child gives the same float, so exact equality is right
        // here.
        EXPECT_EQ(store.GetFloat("ratio"), static_cast<float>(version) / 7.0f);
        EXPECT_EQ(store.HasKey("odd"), version % 3 != 0);
    }
}

}  // namespace
