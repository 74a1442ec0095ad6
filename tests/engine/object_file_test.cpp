// Scene and template files: ids and references, nested templates with overrides, cloning,
// and clear errors for broken files.
#include "tests/support/world_fixture.h"

#include "engine/io/load_failures.h"
#include "engine/io/resources.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Size is an ordinary member of this enum as far as files are concerned: the BadEnum case expects
// the message to list Calm, Angry, Size. Adding or renaming an entry changes that text, so the
// case has to change with it.
ENGINE_ENUM(Mood, Calm, Angry, Size)

struct Tuning {
    float speed = 1;
    std::vector<int> steps;
    // The strings given here are the keys a file uses. Because Tuning describes itself, a "tuning"
    // object inside a Sample is read key by key, and an error inside it carries the whole path,
    // such as tuning.steps[1].
    static void Describe(TypeInfo<Tuning>& t) { t.Field("speed", &Tuning::speed).Field("steps", &Tuning::steps); }
};

// Holds one field of each kind the loader is tested on. The defaults differ from the values the
// tests load, so a field that was silently skipped shows up as a failed comparison rather than
// passing by luck.
class Sample : public Behaviour {
public:
    int hp = 10;
    float speed = 1.5f;
    bool angry = false;
    std::string title;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint = Color::white();
    Tuning tuning;
    // The pointer fields are filled from strings that start with "@" and an id. The declared type
    // decides what is taken from the object found: target gets the object, pivot its transform and
    // buddy the Sample component on it.
    Ptr<GameObject> target;
    Ptr<Transform> pivot;
    Ptr<Sample> buddy;
    std::vector<Ptr<GameObject>> list;
    // Written in files as a plain resource path without "@". It refers to a template outside the
    // object's own tree, so cloning leaves it pointing at that template.
    Ptr<GameObject> prefab;

    static void Describe(TypeInfo<Sample>& t) {
        t.Field("hp", &Sample::hp)
            .Field("speed", &Sample::speed)
            .Field("angry", &Sample::angry)
            .Field("title", &Sample::title)
            .Field("mood", &Sample::mood)
            .Field("offset", &Sample::offset)
            .Field("tint", &Sample::tint)
            .Field("tuning", &Sample::tuning)
            .Field("target", &Sample::target)
            .Field("pivot", &Sample::pivot)
            .Field("buddy", &Sample::buddy)
            .Field("list", &Sample::list)
            .Field("prefab", &Sample::prefab);
    }
};

class Derived : public Sample {
public:
    int extra = 0;
    // Inherit brings in the fields Sample described, which is why a file may set "hp" on a
    // component of type "Derived".
    static void Describe(TypeInfo<Derived>& t) { t.Inherit<Sample>().Field("extra", &Derived::extra); }
};

class ObjectFileTest : public WorldTest {
protected:
    // The base SetUp runs first because it prepares the world these tests use. The names
    // registered here are the ones files put under "type"; a name without a registration gives the
    // "unknown component type" error that the broken cases look for.
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<Sample>("Sample");
        RegisterComponent<Derived>("Derived");
    }
    // Loads a template and returns the error it logged ("" when it loaded).
    std::string BrokenTemplate(const std::string& name, const std::string& json) {
        // The count taken before loading separates a new error from those of earlier calls in the
        // same test. Without it, a broken file that logged nothing would appear to have logged the
        // previous file's error.
        size_t before = errors().size();
        GameObject* t = LoadTemplate(name, json);
        EXPECT_EQ(t, nullptr);
        return errors().size() > before ? errors().back() : std::string();
    }
};

TEST_F(ObjectFileTest, FieldsOfEveryKindLoad) {
    GameObject* t = LoadTemplate("Full", R"({"name": "Full", "tag": "Zombie", "layer": "Ignore Raycast",
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Sample", "hp": 25, "speed": 2, "angry": true, "title": "boss",
                        "mood": "Angry", "offset": [0, 1, 0], "tint": "#ff000080",
                        "tuning": {"speed": 3.5, "steps": [1, 2]}, "target": "@head", "pivot": "@head",
                        "buddy": "@head/Eye", "list": ["@head", null], "enabled": false}],
        "children": [{"name": "Head", "id": "head", "children": [{"name": "Eye", "components": [{"type": "Sample"}]}]}]})");
    // ASSERT rather than EXPECT, because everything below dereferences t. AllErrors puts the
    // loader's own message into the failure output.
    ASSERT_NE(t, nullptr) << AllErrors();
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(t->tag(), "Zombie");
    // The file gives the layer by name and the object stores its number; "Ignore Raycast" is layer
    // 2.
    EXPECT_EQ(t->layer(), 2);
    auto* s = t->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hp, 25);
    EXPECT_FLOAT_EQ(s->speed, 2.0f);
    EXPECT_TRUE(s->angry);
    EXPECT_EQ(s->title, "boss");
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->offset, Vector3(0, 1, 0));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s->tuning.speed, 3.5f);
    EXPECT_EQ(s->tuning.steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(s->enabled());
    GameObject* head = &t->transform().Find("Head")->gameObject();
    // The root's components name "@head" before the text reaches the child that carries that id,
    // so references have to resolve whatever the order in the file. The id is "head" while the
    // object's name is "Head"; Find goes by the name.
    EXPECT_EQ(s->target.get(), head);
    EXPECT_EQ(s->pivot.get(), &head->transform());
    // A reference may go on from the id with a child path: "@head/Eye" starts at the object with
    // the id head and steps down to its child Eye.
    EXPECT_EQ(s->buddy.get(), head->transform().Find("Eye")->gameObject().GetComponent<Sample>());
    // A null entry keeps its slot in the list, so the size is 2 and later entries would not shift
    // down.
    ASSERT_EQ(s->list.size(), 2u);
    EXPECT_EQ(s->list[0].get(), head);
    EXPECT_EQ(s->list[1].get(), nullptr);
}

TEST_F(ObjectFileTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    WriteResource("Prefabs/Outer.json", R"({"name": "Outer"})");
    GameObject* t = LoadTemplate("Ref", R"({"name": "Ref", "components": [{"type": "Sample", "hp": 5,
        "target": "@head", "prefab": "Prefabs/Outer"}], "children": [{"name": "Head", "id": "head"}]})");
    ASSERT_NE(t, nullptr) << AllErrors();
    // Two copies of one template show that each gets its own Head as target. With a reference
    // merely copied, both would point at the template's Head.
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    auto* sa = a->GetComponent<Sample>();
    auto* sb = b->GetComponent<Sample>();
    EXPECT_EQ(sa->hp, 5);
    EXPECT_EQ(sa->target.get(), &a->transform().Find("Head")->gameObject());
    EXPECT_EQ(sb->target.get(), &b->transform().Find("Head")->gameObject());
    EXPECT_EQ(sa->prefab.get(), Resources::Load<GameObject>("Prefabs/Outer")) << "references to templates stay";
    // Only the live copy is changed; the template still holds 5. Cloning a must therefore give 99,
    // which proves that the source is the object passed in and not the template it came from.
    sa->hp = 99;
    GameObject* c = Instantiate(a);
    EXPECT_EQ(c->name(), "Ref(Clone)(Clone)");
    EXPECT_EQ(c->GetComponent<Sample>()->hp, 99) << "a live object copies its current values";
    EXPECT_EQ(c->GetComponent<Sample>()->target.get(), &c->transform().Find("Head")->gameObject());
}

TEST_F(ObjectFileTest, NestedTemplatesTakeOverrides) {
    WriteResource("Prefabs/Zombie.json", R"({"name": "Zombie", "components": [{"type": "Sample", "hp": 10}],
        "children": [{"name": "Head", "components": [{"type": "Sample", "hp": 1}]}]})");
    // In "set", a key such as "Sample.hp" names a component and its field on the nested root,
    // while a key such as "Head" opens the same kind of object for that child. "name", "id" and
    // "position" stand beside "set" and apply to the nested root.
    GameObject* t = LoadTemplate("Stage", R"({"name": "Stage", "children": [
        {"template": "Prefabs/Zombie"},
        {"template": "Prefabs/Zombie", "name": "Big", "id": "big", "position": [0, 0, 5],
         "set": {"Sample.hp": 50, "Head": {"Sample.hp": 5, "active": false}}},
        {"name": "Watcher", "components": [{"type": "Sample", "target": "@big/Head"}]}]})");
    ASSERT_NE(t, nullptr) << AllErrors();
    // The first entry gives no name, so it keeps "Zombie" from its own file and can be found by
    // it.
    GameObject* plain = &t->transform().Find("Zombie")->gameObject();
    GameObject* big = &t->transform().Find("Big")->gameObject();
    // Both entries come from the same file. The 10 here shows that the overrides for Big did not
    // leak into its sibling or into the shared template.
    EXPECT_EQ(plain->GetComponent<Sample>()->hp, 10);
    EXPECT_EQ(big->GetComponent<Sample>()->hp, 50);
    GameObject* head = &big->transform().Find("Head")->gameObject();
    EXPECT_EQ(head->GetComponent<Sample>()->hp, 5);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(big->transform().localPosition(), Vector3(0, 0, 5));
    // The id "big" is given where the template is nested, and "@big/Head" reaches from a sibling
    // into the nested content.
    EXPECT_EQ(t->transform().Find("Watcher")->gameObject().GetComponent<Sample>()->target.get(), head);
}

TEST_F(ObjectFileTest, DerivedTypesInheritFields) {
    GameObject* t = LoadTemplate("D", R"({"components": [{"type": "Derived", "hp": 3, "extra": 4}]})");
    ASSERT_NE(t, nullptr) << AllErrors();
    auto* d = t->GetComponent<Derived>();
    EXPECT_EQ(d->hp, 3);
    EXPECT_EQ(d->extra, 4);
    // Asking for the base type finds the derived component, and it is the same object.
    EXPECT_EQ(t->GetComponent<Sample>(), d);
}

TEST_F(ObjectFileTest, AMissingResourceIsNullAndSilent) {
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/none"), nullptr);
    // A path that climbs with ".." reads as null like the absent names above, and it too logs
    // nothing.
    EXPECT_EQ(Resources::Load<GameObject>("../etc/passwd"), nullptr);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ObjectFileTest, BrokenFilesNameTheFileTheObjectAndTheKey) {
    struct Case {
        const char* name;
        const char* json;
        // Each string must occur somewhere in the one error the file produced. Together they pin
        // the rules: 3.0 is refused for an int, enum names are case sensitive, and list positions
        // in a key path count from 0, so steps[1] is the "x".
        std::vector<std::string> mentions;
    } cases[] = {
        {"NotJson", "{ nope", {"Prefabs/NotJson.json", "not valid JSON"}},
        {"UnknownType", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         {"Prefabs/UnknownType.json", "A/B", "unknown component type 'Nope'"}},
        {"UnknownField", R"({"name": "A", "components": [{"type": "Sample", "hpp": 1}]})",
         {"Prefabs/UnknownField.json", "A", "Sample", "hpp", "unknown field"}},
        {"WrongType", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sample", "hp": "ten"}]}]})",
         {"Prefabs/WrongType.json", "A/B", "Sample", "hp", "expected an integer"}},
        {"FloatForInt", R"({"name": "A", "components": [{"type": "Sample", "hp": 3.0}]})", {"hp", "expected an integer"}},
        {"BadEnum", R"({"name": "A", "components": [{"type": "Sample", "mood": "angry"}]})",
         {"mood", "'angry' is not one of Calm, Angry, Size"}},
        {"NestedKey", R"({"name": "A", "components": [{"type": "Sample", "tuning": {"steps": [1, "x"]}}]})",
         {"tuning.steps[1]", "expected an integer"}},
        {"UnknownKey", R"({"name": "A", "colour": 1})", {"A", "colour", "unknown key"}},
        {"BadRef", R"({"name": "A", "components": [{"type": "Sample", "target": "@ghost"}]})",
         {"Sample", "target", "no object has the id 'ghost'"}},
        {"MissingTemplate", R"({"name": "A", "children": [{"template": "Prefabs/Gone"}]})",
         {"template", "no template at 'Prefabs/Gone'"}},
        {"SelfNested", R"({"name": "A", "children": [{"template": "Prefabs/SelfNested"}]})",
         {"SelfNested"}},
    };
    for (const Case& c : cases) {
        // The case name also becomes the file name under Prefabs, which is what makes SelfNested
        // refer to itself. Renaming that case without changing its JSON would turn it into a
        // missing template.
        std::string error = BrokenTemplate(c.name, c.json);
        for (const std::string& m : c.mentions) EXPECT_THAT(error, HasSubstr(m)) << c.name;
    }
}

TEST_F(ObjectFileTest, ABrokenSceneLeavesTheCurrentSceneRunning) {
    GameObject::Create("Survivor");
    WriteResource("Scenes/Bad.json", R"({"name": "Bad", "children": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    SceneManager::LoadScene("Bad");
    Step();
    // Survivor belongs to the scene that was current before the load. Finding it after the step
    // shows that a scene file that fails to load does not clear the old scene.
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);
    ASSERT_FALSE(errors().empty());
    EXPECT_THAT(errors().back(), AllOf(HasSubstr("Scenes/Bad.json"), HasSubstr("X"), HasSubstr("Nope")));
    SceneManager::LoadScene("Missing");
    Step();
    EXPECT_THAT(errors().back(), HasSubstr("no scene named 'Missing'"));
}

// A program that cannot go on without its content hears of every file that does not load, in
// place of the error line.
TEST_F(ObjectFileTest, FilesThatDoNotLoadGoToTheInstalledHandler) {
    std::vector<std::string> heard;
    // The handler captures heard by reference, so it must be taken out again before this test's
    // locals are gone.
    LoadFailures::SetHandler([&](const std::string& message) { heard.push_back(message); });
    SceneManager::LoadScene("Missing");
    Step();
    SceneManager::LoadSceneAsync("AlsoMissing");
    // The asynchronous load gets two frames, one more than the plain load above.
    Step(2);
    // The text stops right after the colon, so it is not complete JSON. The failure then comes
    // from reading a file that exists, unlike the two missing scenes.
    WriteResource("Prefabs/Cut.json", R"({"name": )");
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Cut"), nullptr);
    // Removed before the ASSERT below, because a failed ASSERT leaves the test at once and would
    // otherwise skip the removal.
    LoadFailures::SetHandler({});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_THAT(heard[0], HasSubstr("no scene named 'Missing'"));
    EXPECT_THAT(heard[1], HasSubstr("no scene named 'AlsoMissing'"));
    EXPECT_THAT(heard[2], HasSubstr("Prefabs/Cut.json"));
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace
