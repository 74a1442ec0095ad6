// Materials: files and their bad input, a renderer's own instance, and one instance shared by
// every part of a composed model so that it flashes as a whole.
#include "engine/io/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::HasSubstr;

namespace {

// One red pixel.
const std::string kRedPixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff"
    "\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// Compares each channel with a tolerance, because values such as 128 / 255 need not come out bit
// for bit the same. The text names the failing case when several colours are checked in a loop.
void ExpectColor(Color actual, Color expected, const std::string& what = "") {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

class RenderMaterialTest : public WorldTest {};

TEST_F(RenderMaterialTest, MaterialFileSetsColoursTextureQueueAndBlending) {
    // Written before the material is loaded, because loading the material also loads the texture
    // it names. The material gives the path without the extension.
    WriteResource("Graphics/Materials/number_7.png", kRedPixelPng);
    WriteResource("Graphics/Materials/Digit.json",
                  R"({"color": [1, 0.5, 0, 1], "emission": "#ff000080", "texture": "Graphics/Materials/number_7",
                      "transparent": true})");
    Material* digit = Resources::Load<Material>("Graphics/Materials/Digit");
    ASSERT_NE(digit, nullptr) << AllErrors();
    EXPECT_EQ(digit->name(), "Digit");
    ExpectColor(digit->color(), {1, 0.5f, 0, 1});
    // The hex form carries alpha in its last two digits: 0x80 is 128, so alpha is 128 / 255, about
    // 0.502. The colour is read here by its property name and further down through the constant.
    ExpectColor(digit->GetColor("_EmissionColor"), {1, 0, 0, 128 / 255.0f});
    ASSERT_NE(digit->mainTexture(), nullptr);
    EXPECT_EQ(digit->mainTexture()->width(), 1);
    EXPECT_TRUE(digit->transparent());
    // The file gives no queue, so 3000 follows from "transparent" alone.
    EXPECT_EQ(digit->renderQueue(), 3000) << "transparent materials draw after the opaque ones";

    // The opposite case: an explicit queue, and everything else left to the defaults of white, no
    // emission and opaque.
    WriteResource("Graphics/Materials/Plain.json", R"({"renderQueue": 2450})");
    Material* plain = Resources::Load<Material>("Graphics/Materials/Plain");
    ASSERT_NE(plain, nullptr);
    ExpectColor(plain->color(), Color::white());
    ExpectColor(plain->GetColor(Material::kEmissionColor), Color::black());
    EXPECT_EQ(plain->renderQueue(), 2450);
    EXPECT_FALSE(plain->transparent());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// One bad file and the text its error must contain. The name serves as file name and as test name,
// so it has to be unique and made of characters that are valid in a test name.
struct BadMaterial {
    const char* name;
    const char* json;
    const char* complaint;
};

class BadMaterialTest : public RenderMaterialTest, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterialTest, FailsNamingTheFile) {
    WriteResource(std::string("Graphics/Materials/") + GetParam().name + ".json", GetParam().json);
    // A bad file gives null rather than a half-filled material, even when only one key is wrong.
    EXPECT_EQ(Resources::Load<Material>(std::string("Graphics/Materials/") + GetParam().name), nullptr);
    // Exactly one error: a problem must not be reported twice on its way up. As an ASSERT it also
    // guards the indexing below.
    ASSERT_EQ(errors().size(), 1u) << AllErrors();
    EXPECT_THAT(errors()[0], HasSubstr(std::string("Graphics/Materials/") + GetParam().name + ".json"));
    EXPECT_THAT(errors()[0], HasSubstr(GetParam().complaint));
}

// The rows go from text that does not parse, through a wrong top-level type, to single keys with
// bad values. An unknown key such as "colour" is an error and not ignored, so a misspelling cannot
// pass unnoticed. In the last row the material itself is well formed, yet a texture that cannot be
// found makes it fail, and the message names the texture as well as the material.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMaterialTest,
    ::testing::Values(BadMaterial{"Truncated", R"({"color": [1, 0)", "not valid JSON"},
                      BadMaterial{"NotAnObject", R"([1, 0, 0])", "expected an object"},
                      BadMaterial{"ShortColour", R"({"color": [1, 0]})", "color"},
                      BadMaterial{"BadHex", R"({"emission": "#zz0000"})", "emission"},
                      BadMaterial{"UnknownKey", R"({"colour": [1, 1, 1]})", "colour"},
                      BadMaterial{"QueueNotANumber", R"({"renderQueue": "late"})", "renderQueue"},
                      BadMaterial{"MissingTexture", R"({"texture": "Graphics/Materials/nothing"})",
                                  "Graphics/Materials/nothing"}),
    [](const ::testing::TestParamInfo<BadMaterial>& info) { return std::string(info.param.name); });

// An absent file is an ordinary answer that callers test for, unlike a file that exists but is
// bad, which logs an error.
TEST_F(RenderMaterialTest, AMissingMaterialIsNullAndNoError) {
    EXPECT_EQ(Resources::Load<Material>("Graphics/Materials/NotThere"), nullptr);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(RenderMaterialTest, ARenderersOwnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    WriteResource("Graphics/Materials/Light.json", R"({"color": [0.2, 0.2, 0.2, 1]})");
    Material* asset = Resources::Load<Material>("Graphics/Materials/Light");
    ASSERT_NE(asset, nullptr);
    auto* left = GameObject::Create("Left")->AddComponent<MeshRenderer>();
    auto* right = GameObject::Create("Right")->AddComponent<MeshRenderer>();
    left->SetSharedMaterial(asset);
    right->SetSharedMaterial(asset);

    // The first call to material() copies the shared material and puts the copy in its place. Code
    // that wants to change a look without touching the asset has to go through this call.
    Material* own = left->material();
    ASSERT_NE(own, asset);
    EXPECT_EQ(left->material(), own) << "made once, then kept";
    EXPECT_EQ(left->sharedMaterial(), own) << "the renderer now draws with its instance";
    ExpectColor(own->color(), {0.2f, 0.2f, 0.2f, 1}, "an instance starts as a copy");
    own->SetColor({1, 0, 0, 1});
    own->SetRenderQueue(3100);

    ExpectColor(asset->color(), {0.2f, 0.2f, 0.2f, 1}, "the asset");
    // 2000 is the queue of a material that names none. The 3100 set on the copy must not have
    // reached the asset.
    EXPECT_EQ(asset->renderQueue(), 2000);
    EXPECT_EQ(right->sharedMaterial(), asset);

    // The handle turns false once its object is destroyed. The raw pointer could not be tested
    // after that, because it would dangle.
    const Ptr<Material> handle(own);
    DestroyImmediate(&left->gameObject());
    EXPECT_FALSE(handle) << "an instance goes with its renderer";
}

TEST_F(RenderMaterialTest, ARendererWithoutMaterialGetsAWhiteInstance) {
    auto* renderer = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // Has to be checked first, since the call to material() on the next line creates the instance.
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    ASSERT_NE(renderer->material(), nullptr);
    ExpectColor(renderer->material()->color(), Color::white());
}

class MaterialGroupTest : public RenderMaterialTest {
protected:
    void SetUp() override {
        RenderMaterialTest::SetUp();
        WriteResource("Graphics/Materials/Skin.json", R"({"color": [0.4, 0.6, 0.4, 1], "transparent": true})");
        // Head and Arm point at Body through its id and name no material. Eyes uses the same
        // material file but stands outside the group, so it shows whether a change leaks from the
        // group to the shared asset.
        zombie_ = LoadTemplate("Zombie", R"({"name": "Zombie", "children": [
            {"name": "Body", "id": "body", "components": [{"type": "MeshRenderer", "mesh": "Capsule",
                "material": "Graphics/Materials/Skin"}],
             "children": [
                {"name": "Head", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "materialGroup": "@body"}]},
                {"name": "Arm", "components": [{"type": "MeshRenderer", "mesh": "Box", "materialGroup": "@body"}]}]},
            {"name": "Eyes", "components": [{"type": "MeshRenderer", "mesh": "Quad",
                "material": "Graphics/Materials/Skin"}]}]})");
        ASSERT_NE(zombie_, nullptr) << AllErrors();
    }
    // Both the object at the path and its renderer must exist, because the results are used
    // without a null check.
    static MeshRenderer* Part(GameObject* zombie, const char* path) {
        return zombie->transform().Find(path)->gameObject().GetComponent<MeshRenderer>();
    }
    GameObject* zombie_ = nullptr;
};

TEST_F(MaterialGroupTest, APartsGroupFlashesTogetherAndNoOtherZombieChanges) {
    // Two copies of one template: their "@body" links have to lead to each copy's own body, or a
    // hit on one zombie would colour the other.
    GameObject* first = Instantiate(zombie_);
    GameObject* second = Instantiate(zombie_);
    Material* skin = Resources::Load<Material>("Graphics/Materials/Skin");

    Material* look = Part(first, "Body")->material();
    EXPECT_EQ(Part(first, "Body/Head")->material(), look) << "a grouped part hands out the group's instance";
    look->SetColor({1, 0, 0, 0.5f});
    // Reads sharedMaterial() and not material(), because the latter may create an instance and so
    // change the very thing that is being checked.
    for (const char* part : {"Body", "Body/Head", "Body/Arm"})
        ExpectColor(Part(first, part)->sharedMaterial()->color(), {1, 0, 0, 0.5f}, part);
    EXPECT_EQ(Part(first, "Eyes")->sharedMaterial(), skin) << "a part outside the group keeps its own";
    // The second zombie had no call to material(), so its parts must still draw with the asset
    // itself.
    for (const char* part : {"Body", "Body/Head", "Body/Arm"})
        EXPECT_EQ(Part(second, part)->sharedMaterial(), skin) << "the other zombie's " << part;
    ExpectColor(skin->color(), {0.4f, 0.6f, 0.4f, 1});
}

TEST_F(MaterialGroupTest, GivingAGroupedPartItsOwnMaterialTakesItOut) {
    GameObject* zombie = Instantiate(zombie_);
    MeshRenderer* head = Part(zombie, "Body/Head");
    auto* other = new Material("Other");
    const std::unique_ptr<Material> owner(other);
    // Done before the group has an instance. The head must stay out when the body makes one on the
    // next line.
    head->SetSharedMaterial(other);
    Part(zombie, "Body")->material()->SetColor(Color::black());
    EXPECT_EQ(head->sharedMaterial(), other);
    // The arm turning black shows that the group still works for the parts that remain in it.
    ExpectColor(Part(zombie, "Body/Arm")->sharedMaterial()->color(), Color::black());
}

}  // namespace
