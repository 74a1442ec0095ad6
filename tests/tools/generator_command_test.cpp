// The two generators as the build runs them: a good recipe file writes its files under the output
// root, a bad one fails the command with the entry and key in its message.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// `exitCode` is -1 when the command could not be started or did not exit normally, for example
// when a signal killed it. `output` holds standard output and standard error together.
struct CommandResult {
    int exitCode;
    std::string output;
};

CommandResult RunCommand(const std::string& command) {
    std::string output;
    // popen captures only standard output, so the redirect is needed to see error messages.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::array<char, 512> chunk{};
    // A line longer than the buffer arrives in pieces that are joined here. Reading to the end
    // before pclose keeps the child from blocking on a full pipe.
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        output += chunk.data();
    }
    int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be decoded; WEXITSTATUS has a
    // meaning only when WIFEXITED is true.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class GeneratorCommand : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("barricade_generators_" + std::to_string(::getpid()));
        // Tests in one process use the same folder name, so each starts by clearing it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // command reads it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // Each tool sits in a build folder of its own name: "synth" gives tools/synth/synth under the
    // binary directory.
    std::string Tool(const std::string& name) const {
        return std::string(BARRICADE_BINARY_DIR) + "/tools/" + name + "/" + name;
    }

    std::filesystem::path dir_;
};

TEST_F(GeneratorCommand, SynthWritesEachClipUnderItsFolder) {
    auto recipes = Write("sounds.json", R"({"clips": {
        "bgm_test": {"folder": "BGM", "length": 0.5, "loop": true, "voices": [{"wave": "sine", "freq": 220, "length": 0.5}]},
        "sys_test": {"folder": "SFX", "length": 0.1, "voices": [{"wave": "square", "freq": 880, "length": 0.05}]}}})");
    // The arguments are the recipe file and the output root. The "out" folder does not exist yet,
    // so the tool has to create it and the folders below.
    CommandResult result = RunCommand(Tool("synth") + " " + recipes.string() + " " + (dir_ / "out").string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out/Sound/BGM/bgm_test.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out/Sound/SFX/sys_test.wav"));
}

TEST_F(GeneratorCommand, SynthFailsNamingTheClipAndKey) {
    auto recipes = Write("sounds.json", R"({"clips": {
        "sys_typo": {"folder": "SFX", "length": 0.1, "voices": [{"wave": "sinus", "freq": 880, "length": 0.05}]}}})");
    CommandResult result = RunCommand(Tool("synth") + " " + recipes.string() + " " + (dir_ / "out").string());
    // Asks for exactly 1, so a crash (-1 here) or the shell's 127 for a command it can't find does
    // not count as a proper refusal.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("clip \"sys_typo\", key \"voices[0].wave\""), std::string::npos) << result.output;
    // A rejected recipe must not leave a sound file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out/Sound/SFX/sys_typo.wav"));

    // An unreadable recipe file has no clip or key to name, so this checks a different message
    // with the same exit code.
    result = RunCommand(Tool("synth") + " " + (dir_ / "missing.json").string() + " " + (dir_ / "out").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("cannot be read"), std::string::npos) << result.output;
}

TEST_F(GeneratorCommand, TexgenWritesAndFails) {
    auto good = Write("good.json", R"({"textures": {"Graphics/Materials/number_1": {"width": 8, "height": 12,
        "layers": [{"layer": "text", "text": "1", "font": "segment", "box": [0, 0, 1, 1], "color": "#ffffff"}]}}})");
    CommandResult result = RunCommand(Tool("texgen") + " " + good.string() + " " + (dir_ / "out").string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out/Graphics/Materials/number_1.png"));

    // The layer spells its key "colour", so it both lacks "color" and has a key that is not known.
    // The expected message names "color": the missing key is what gets reported.
    auto bad = Write("bad.json", R"({"textures": {"Graphics/Texture/icon": {"width": 8, "height": 8,
        "layers": [{"layer": "circle", "radius": 0.3, "colour": "#ffffff"}]}}})");
    result = RunCommand(Tool("texgen") + " " + bad.string() + " " + (dir_ / "out").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("texture \"Graphics/Texture/icon\", key \"layers[0].color\""), std::string::npos)
        << result.output;
}

}  // namespace
