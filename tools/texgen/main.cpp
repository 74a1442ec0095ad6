// texgen: paints every texture of a texture recipe file into <output root>/<path>.png.
#include "tools/synth/recipe/recipe_error.h"
#include "tools/texgen/png_writer.h"
#include "tools/texgen/texture_painter.h"
#include "tools/texgen/texture_recipe_parser.h"

#include <exception>
#include <filesystem>
#include <iostream>

// Exits with 2 for wrong usage, 1 for a failure and 0 on success. The whole recipe list is loaded
// before the first texture is painted; if a write fails later, the files already written stay.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: texgen <textures.json> <output resource root>\n";
        return 2;
    }
    try {
        auto recipes = tools::LoadTextureRecipes(argv[1]);
        std::filesystem::path root = argv[2];
        for (const tools::TextureRecipe& recipe : recipes) {
            tools::WritePng(tools::PaintTexture(recipe), root / recipe.RelativePath());
        }
        std::cout << "texgen: wrote " << recipes.size() << " textures under " << root.string() << "\n";
    } catch (const tools::RecipeError& error) {
        // Recipe faults get the input path put in front; write errors go to the handler below, as
        // WritePng already names the path.
        std::cerr << "texgen: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "texgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
