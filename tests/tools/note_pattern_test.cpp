/*
 * Checks the two steps that turn written music into numbers: a note name into a frequency, and a
 * pattern string into timed notes. Bad input must throw std::invalid_argument in both, and the
 * pattern error quotes the offending token so that a recipe's author can find it.
 */
#include "tools/synth/note_pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(NoteFrequency, EqualTemperamentFromA4) {
    EXPECT_DOUBLE_EQ(tools::NoteFrequency("A4"), 440.0);
    EXPECT_NEAR(tools::NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(tools::NoteFrequency("C#4"), tools::NoteFrequency("Db4"), 1e-9);
    EXPECT_NEAR(tools::NoteFrequency("A3"), 220.0, 1e-9);
    // The second argument shifts by semitones: 12 doubles the frequency, and B3 plus 1 is C4,
    // because octave numbers change at C.
    EXPECT_NEAR(tools::NoteFrequency("A4", 12), 880.0, 1e-9);
    EXPECT_NEAR(tools::NoteFrequency("B3", 1), tools::NoteFrequency("C4"), 1e-9);
}

TEST(NoteFrequency, RejectsWhatIsNotANote) {
    for (const char* bad : {"", "H4", "A", "A9", "A#", "Ax4", "a4", "C44"}) {
        EXPECT_THROW(tools::NoteFrequency(bad), std::invalid_argument) << bad;
    }
}

TEST(NotePattern, StepsRestsTiesChordsAndAccents) {
    // "|" takes no step, newlines separate like spaces.
    tools::NotePattern pattern = tools::ParseNotePattern("C4 - . E4+G4 |\n x! . A4 - -");
    EXPECT_EQ(pattern.steps, 9);
    ASSERT_EQ(pattern.notes.size(), 4u);
    EXPECT_EQ(pattern.notes[0].step, 0);
    EXPECT_EQ(pattern.notes[0].steps, 2);
    EXPECT_EQ(pattern.notes[1].step, 3);
    EXPECT_EQ(pattern.notes[1].frequencies.size(), 2u);
    EXPECT_EQ(pattern.notes[2].step, 4);
    // A hit has no pitch of its own, so its frequency list is empty.
    EXPECT_TRUE(pattern.notes[2].frequencies.empty());
    EXPECT_TRUE(pattern.notes[2].accent);
    EXPECT_FALSE(pattern.notes[0].accent);
    EXPECT_EQ(pattern.notes[3].step, 6);
    EXPECT_EQ(pattern.notes[3].steps, 3);
}

TEST(NotePattern, ErrorsNameTheToken) {
    try {
        tools::ParseNotePattern("C4 D4 Q4");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Q4"), std::string::npos) << error.what();
    }
    // A tie needs a note directly before it, so it fails at the start and after a rest. A pattern
    // without steps fails too.
    EXPECT_THROW(tools::ParseNotePattern("- C4"), std::invalid_argument);
    EXPECT_THROW(tools::ParseNotePattern("C4 . -"), std::invalid_argument);
    EXPECT_THROW(tools::ParseNotePattern("  | "), std::invalid_argument);
}

}  // namespace
