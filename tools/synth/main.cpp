// synth: renders every clip of a sound recipe file into <output root>/Sound/{BGM,SFX}/<name>.wav.
#include "tools/synth/clip_renderer.h"
#include "tools/synth/recipe/recipe_error.h"
#include "tools/synth/sound_recipe_parser.h"
#include "tools/synth/wav_writer.h"

#include <exception>
#include <filesystem>
#include <iostream>

// Exit status is 2 for a wrong argument count, 1 for a failure in parsing, rendering or writing,
// and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth <sounds.json> <output resource root>\n";
        return 2;
    }
    try {
        // Every clip is parsed and checked before the first is rendered, so a faulty recipe writes
        // no sound.
        auto clips = tools::LoadSoundRecipes(argv[1]);
        std::filesystem::path root = argv[2];
        for (const tools::SoundClip& clip : clips) {
            tools::WriteWav(tools::RenderClip(clip), root / clip.RelativePath());
        }
        std::cout << "synth: wrote " << clips.size() << " clips under " << root.string() << "\n";
    } catch (const tools::RecipeError& error) {
        // Caught ahead of std::exception, its base; the message names entry and key but not the
        // file.
        std::cerr << "synth: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
