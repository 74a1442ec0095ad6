/*
 * Plays a JSON script against a world. The script text is parsed and checked for shape, then its
 * steps go one at a time to a Driver, which picks a handler by action name. Handlers queue backend
 * events and advance the world frame by frame, or compare its state with what the script expects.
 * A step fails by throwing; the loop over the steps catches that, prints the step and ends the
 * run. Held touches and logged errors are kept from step to step.
 */
#include "tools/playtest/playtest_driver.h"

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_driver.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace playtest {

namespace {

using Json = nlohmann::json;

// One pointer for the whole process, empty until RegisterObjectPointer sets it. While it is empty,
// PointOf asks the UI driver instead.
ObjectPointer& Pointer() {
    static ObjectPointer pointer;
    return pointer;
}

// Ends the current step with a message. It derives from std::runtime_error so that RunScriptText
// catches it together with the exceptions of the JSON library.
class StepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kDriverTouch = 9;  // the finger the driver's object steps use

// Carries out the steps of one script. One Driver must serve the whole script, since a release
// needs the point its press stored and noErrors looks back over the earlier steps.
class Driver {
public:
    Driver(engine::World& world, engine::Backend* backend) : world_(world), backend_(backend) {
        // The sink captures this, so the destructor has to remove it before the log can call into
        // a dead Driver. Errors logged before this point are not counted.
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        });
    }
    ~Driver() { engine::Log::RemoveSink(sink_); }

    void RunStep(const Json& step) {
        if (!step.is_object()) throw StepFailed("a step is a JSON object");
        // A step may hold several actions. The JSON library keeps object keys sorted, so they run
        // in alphabetical order, not as written: {"wait": 1, "click": "A"} clicks first. Where
        // order matters, use separate steps.
        for (auto it = step.begin(); it != step.end(); ++it) {
            const std::string& action = it.key();
            if (action == "comment") continue;
            // Set before the call, so that the failure message can name the action that threw.
            action_ = action;
            Dispatch(action, *it);
        }
    }

    const std::string& action() const { return action_; }

private:
    void Dispatch(const std::string& action, const Json& arg) {
        if (action == "wait") return Wait(arg);
        if (action == "waitFor") return WaitFor(arg);
        if (action == "expect") return Expect(arg);
        if (action == "click") return Click(arg);
        if (action == "press") return PressObject(arg, true);
        if (action == "release") return PressObject(arg, false);
        if (action == "drag") return Drag(arg);
        if (action == "touch") return TouchStep(arg);
        if (action == "key") return KeyStep(arg);
        // Pause and focus reach the world at once and run no frame of their own; add a wait to let
        // frames pass after them.
        if (action == "pause") return world_.RaiseApplicationPause(Bool(arg));
        if (action == "focus") return world_.RaiseApplicationFocus(Bool(arg));
        if (action == "screenshot") return Screenshot(arg);
        if (action == "log") {
            std::fprintf(stderr, "playtest: %s\n", arg.dump().c_str());
            return;
        }
        // A misspelt action fails the run instead of being skipped.
        throw StepFailed("unknown action '" + action + "'");
    }

    static bool Bool(const Json& j) {
        if (!j.is_boolean()) throw StepFailed("expected true or false");
        return j.get<bool>();
    }

    // The length of one frame in seconds, from the application's target rate: 30 gives 1/30. A
    // rate of zero or less counts as 60. It is read anew for each frame, so a change of rate
    // during the script takes effect.
    float FrameDelta() const {
        int rate = engine::Application::targetFrameRate();
        return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
    }

    void Frame() {
        world_.Step(FrameDelta());
        // Looked at after the step, so the frame in which the application asks to quit fails the
        // running action, even the last frame of a wait.
        if (engine::Application::quitRequested()) throw StepFailed("the application quit");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    void Seconds(float seconds) {
        // The loop ends by the engine's clock, not by a count of frames. The small margin keeps a
        // rounding error just below the end from costing one more frame.
        const float end = engine::Time::realtimeSinceStartup() + seconds;
        while (engine::Time::realtimeSinceStartup() + 1e-6f < end) Frame();
    }

    void Wait(const Json& arg) {
        // With both keys given, frames wins. A bare number, as in {"wait": 2}, means seconds.
        if (arg.is_object() && arg.contains("frames")) return Frames(arg["frames"].get<int>());
        if (arg.is_object() && arg.contains("seconds")) return Seconds(arg["seconds"].get<float>());
        if (arg.is_number()) return Seconds(arg.get<float>());
        throw StepFailed("wait needs \"seconds\" or \"frames\"");
    }

    void WaitFor(const Json& arg) {
        const float timeout = arg.value("timeout", 10.0f);
        const float end = engine::Time::realtimeSinceStartup() + timeout;
        std::string why;
        for (;;) {
            // Checked before any frame runs, so an expectation that already holds takes no time,
            // and again after the last frame before giving up. A timeout of 0 therefore means a
            // single check. Only a reason returned by Check is retried; an exception from it ends
            // the step at once.
            why = Check(arg);
            if (why.empty()) return;
            if (engine::Time::realtimeSinceStartup() >= end)
                throw StepFailed("still not so after " + std::to_string(timeout) + " s: " + why);
            Frame();
        }
    }

    void Expect(const Json& arg) {
        std::string why = Check(arg);
        if (!why.empty()) throw StepFailed(why);
    }

    // "" when the expectation holds, else why not.
    std::string Check(const Json& arg) {
        // The parts are checked in a fixed order and the first that fails gives the reason. Keys
        // that are absent are not checked, so an empty object holds.
        if (!arg.is_object()) return "an expectation is a JSON object";
        if (arg.contains("noErrors") && arg["noErrors"].get<bool>() && !errors_.empty()) {
            std::string all = std::to_string(errors_.size()) + " error line(s) were written:";
            for (const std::string& e : errors_) all += "\n  " + e;
            return all;
        }
        // A matching scene does not end the check, so one expectation can name both a scene and an
        // object in it.
        if (arg.contains("scene")) {
            const std::string& name = engine::SceneManager::GetActiveScene().name();
            if (name != arg["scene"].get<std::string>()) return "the scene is '" + name + "'";
        }
        if (!arg.contains("object")) return {};
        const std::string path = arg["object"].get<std::string>();
        engine::GameObject* object = FindObject(world_, path);
        const bool wantExists = arg.value("exists", true);
        // With "exists": false a missing object is the wanted result, and the remaining keys are
        // not looked at.
        if (!object) return wantExists ? "no object '" + path + "'" : std::string();
        if (!wantExists) return "'" + path + "' exists";
        if (arg.contains("active") && object->activeInHierarchy() != arg["active"].get<bool>())
            return "'" + path + "' is " + (object->activeInHierarchy() ? "active" : "inactive");
        if (arg.contains("text")) {
            // The shown text is read as a field named "text" from the first component that has
            // one.
            std::optional<Json> text = ReadField(*object, "", "text");
            if (!text) return "'" + path + "' has no component with a text";
            if (*text != arg["text"]) return "'" + path + "' shows " + text->dump();
        }
        if (arg.contains("field")) {
            const Json& f = arg["field"];
            // A field entry without "name" or "equals" makes at() throw, which fails the step even
            // inside waitFor.
            std::optional<Json> value = ReadField(*object, f.value("component", ""), f.at("name").get<std::string>());
            if (!value) return "'" + path + "' has no field '" + f.at("name").get<std::string>() + "'";
            if (!Same(*value, f.at("equals")))
                return "'" + path + "' " + f.at("name").get<std::string>() + " is " + value->dump();
        }
        return {};
    }

    // Numbers match within 0.0001, because a float field seldom equals the decimal in the script:
    // 0.1f is about 0.1000000015 as a double. Arrays of equal length are compared element by
    // element under the same rule, so vectors get the margin too. Anything else must be equal.
    static bool Same(const Json& a, const Json& b) {
        if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
        if (a.is_array() && b.is_array() && a.size() == b.size()) {
            for (size_t i = 0; i < a.size(); ++i)
                if (!Same(a[i], b[i])) return false;
            return true;
        }
        return a == b;
    }

    // A field through the field table; with no component name, the first component that has it.
    static std::optional<Json> ReadField(engine::GameObject& object, const std::string& component, const std::string& name) {
        for (int i = 0; i < object.componentCount(); ++i) {
            engine::Component* c = object.componentAt(i);
            const engine::TypeDescriptor* d = c->descriptor();
            // Components without a descriptor have no field table and are passed over. A named
            // component that lacks the field does not end the search; a later one of the same name
            // may have it.
            if (!d || (!component.empty() && d->name != component)) continue;
            if (const engine::FieldInfo* field = d->FindField(name)) return field->write(c);
        }
        return std::nullopt;
    }

    engine::Backend& Backend() {
        // The backend may be null. Scripts that only wait and check still run then, and the first
        // input step fails.
        if (!backend_) throw StepFailed("input steps need a backend to send them to");
        return *backend_;
    }

    // Only queues the event. The caller must run a Frame afterwards for the world to move on with
    // it.
    void SendTouch(engine::BackendEvent::Type type, int id, engine::Vector2 at) {
        engine::BackendEvent e;
        e.type = type;
        e.touchId = id;
        e.x = at.x;
        e.y = at.y;
        Backend().QueueEvent(e);
    }

    // Fails at once when the object is missing, inactive or cannot be touched. For an object that
    // appears later, put a waitFor before the step.
    engine::Vector2 PointOf(const Json& pathArg) {
        const std::string path = pathArg.get<std::string>();
        engine::GameObject* object = FindObject(world_, path);
        if (!object) throw StepFailed("no object '" + path + "'");
        if (!object->activeInHierarchy()) throw StepFailed("'" + path + "' is not active");
        // A registered pointer replaces the UI driver for every object, with no second try: if it
        // returns nothing, the step fails. It therefore has to answer for UI objects as well.
        std::optional<engine::Vector2> point =
            Pointer() ? Pointer()(*object) : engine::UiDriver::ScreenPointOf(*object);
        if (!point) throw StepFailed("'" + path + "' cannot be touched");
        return *point;
    }

    void Click(const Json& arg) {
        engine::Vector2 at = PointOf(arg);
        SendTouch(engine::BackendEvent::Type::TouchDown, kDriverTouch, at);
        // A frame between down and up lets the world run once with the finger on the object. Both
        // events use the point found at the start, even if the object moves meanwhile.
        Frame();
        SendTouch(engine::BackendEvent::Type::TouchUp, kDriverTouch, at);
        Frame();
    }

    void PressObject(const Json& arg, bool down) {
        std::string path = arg.get<std::string>();
        if (down) {
            engine::Vector2 at = PointOf(arg);
            // The release lifts the finger at this stored point without looking the object up
            // again, so it works even if the press hid or destroyed the object. It must spell the
            // path as the press did.
            held_[path] = at;
            SendTouch(engine::BackendEvent::Type::TouchDown, TouchIdFor(path), at);
        } else {
            auto it = held_.find(path);
            if (it == held_.end()) throw StepFailed("'" + path + "' is not pressed");
            SendTouch(engine::BackendEvent::Type::TouchUp, TouchIdFor(path), it->second);
            held_.erase(it);
        }
        Frame();
    }

    // Each held object gets its own finger, so several can be held at once.
    int TouchIdFor(const std::string& path) {
        auto it = fingers_.find(path);
        if (it != fingers_.end()) return it->second;
        // Numbers go up from 10 in the order paths are first pressed: the first gets 10, the
        // second 11. A released path keeps its number, so the size of the map gives the next
        // unused one.
        int id = 10 + static_cast<int>(fingers_.size());
        fingers_[path] = id;
        return id;
    }

    void Drag(const Json& arg) {
        engine::Vector2 from, to;
        int id = arg.value("id", kDriverTouch + 1);
        if (arg.contains("object")) {
            from = PointOf(arg["object"]);
            const Json& by = arg.at("by");
            // "by" is an offset from the object's touch point, whereas "from" and "to" below are
            // screen points.
            to = from + engine::Vector2(by[0].get<float>(), by[1].get<float>());
        } else {
            from = engine::Vector2(arg.at("from")[0].get<float>(), arg.at("from")[1].get<float>());
            to = engine::Vector2(arg.at("to")[0].get<float>(), arg.at("to")[1].get<float>());
        }
        const float seconds = arg.value("seconds", 0.3f);
        const bool keepHolding = arg.value("hold", false);
        SendTouch(engine::BackendEvent::Type::TouchDown, id, from);
        Frame();
        // One move per frame, rounded down but at least one: 0.11 s at 60 frames a second is 6.6,
        // so 6 moves, and 0.01 s still gives 1. Move i goes i/steps of the way, so the last one is
        // at the end point.
        const int steps = std::max(1, static_cast<int>(seconds / FrameDelta()));
        for (int i = 1; i <= steps; ++i) {
            SendTouch(engine::BackendEvent::Type::TouchMove, id,
                      from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        // With "hold" the finger stays down after the step. It is not entered in held_, so a touch
        // step with phase "up" and the same id lifts it, not a release.
        if (!keepHolding) {
            SendTouch(engine::BackendEvent::Type::TouchUp, id, to);
            Frame();
        }
    }

    void TouchStep(const Json& arg) {
        const std::string phase = arg.at("phase").get<std::string>();
        const engine::Vector2 at(arg.at("at")[0].get<float>(), arg.at("at")[1].get<float>());
        const int id = arg.value("id", 0);
        using T = engine::BackendEvent::Type;
        // Quit only marks an unknown phase here and is refused on the next line, so it is not
        // sent.
        T type = phase == "down" ? T::TouchDown : phase == "move" ? T::TouchMove : phase == "up" ? T::TouchUp : T::Quit;
        if (type == T::Quit) throw StepFailed("a touch phase is down, move or up");
        SendTouch(type, id, at);
        Frame();
    }

    // The frame shown last, as a PNG; only a backend that draws (the window) has one.
    void Screenshot(const Json& arg) {
        if (!arg.is_string() || arg.get<std::string>().empty()) throw StepFailed("screenshot needs a PNG file name");
        // The message for a missing backend, set beforehand because the test below then stops
        // before SaveLastFrame can fill in its own.
        std::string error = "no backend to take it from";
        if (!world_.backend() || !world_.backend()->SaveLastFrame(arg.get<std::string>(), error)) throw StepFailed(error);
    }

    void KeyStep(const Json& arg) {
        const std::string name = arg.is_string() ? arg.get<std::string>() : arg.at("name").get<std::string>();
        engine::KeyCode key = engine::KeyCodeFromName(name);
        if (key == engine::KeyCode::None) throw StepFailed("no key named '" + name + "'");
        auto send = [&](bool down) {
            engine::BackendEvent e;
            e.type = down ? engine::BackendEvent::Type::KeyDown : engine::BackendEvent::Type::KeyUp;
            e.key = static_cast<int>(key);
            Backend().QueueEvent(e);
            Frame();
        };
        // With "down" given, only that half is sent, and the key stays down until a later step
        // sends false.
        if (arg.is_object() && arg.contains("down")) return send(arg["down"].get<bool>());
        send(true);  // a tap: down in one frame, up in the next
        send(false);
    }

    engine::World& world_;
    engine::Backend* backend_;
    std::vector<std::string> errors_;
    std::map<std::string, engine::Vector2> held_;
    std::map<std::string, int> fingers_;
    std::string action_;
    int sink_ = 0;
};

}  // namespace

void RegisterObjectPointer(ObjectPointer pointer) { Pointer() = std::move(pointer); }

// Splits the path at its first slash: "Canvas/Panel/Start" looks for an object named Canvas and
// then for "Panel/Start" below it. Without a slash the object itself is the answer. Returns null
// when nothing matches.
engine::GameObject* FindObject(engine::World& world, const std::string& path) {
    size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    engine::GameObject* found = nullptr;
    // Roots first, so "Canvas/..." means the root named Canvas when there is one.
    world.ForEachObject(true, [&](engine::GameObject& go) {
        if (go.transform().parent() || go.name() != first) return true;
        engine::Transform* t = rest.empty() ? &go.transform() : go.transform().Find(rest);
        if (t) found = &t->gameObject();
        // Returning true goes on to the next object. A root of the right name that lacks the rest
        // of the path does not stop the search.
        return found == nullptr;
    });
    if (found) return found;
    // No root led to the object, so the first name may now match at any depth. This is what lets a
    // single name such as "Start" find a nested button.
    world.ForEachObject(true, [&](engine::GameObject& go) {
        if (go.name() != first) return true;
        engine::Transform* t = rest.empty() ? &go.transform() : go.transform().Find(rest);
        if (t) found = &t->gameObject();
        return found == nullptr;
    });
    return found;
}

int RunScriptText(engine::World& world, engine::Backend* backend, const std::string& text,
                  const std::string& displayName) {
    Json script;
    try {
        script = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::fprintf(stderr, "playtest: %s: not valid JSON: %s\n", displayName.c_str(), e.what());
        return 2;
    }
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        std::fprintf(stderr, "playtest: %s: expected {\"steps\": [...]}\n", displayName.c_str());
        return 2;
    }
    // Made once the script has its proper shape and kept for all the steps. An empty list of steps
    // passes.
    Driver driver(world, backend);
    const Json& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            driver.RunStep(steps[i]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "playtest: %s: step %zu (%s) failed: %s\n", displayName.c_str(), i + 1,
                         driver.action().c_str(), e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "playtest: %s: %zu steps passed\n", displayName.c_str(), steps.size());
    return 0;
}

int RunScriptFile(engine::World& world, engine::Backend* backend, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "playtest: cannot read %s\n", file.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return RunScriptText(world, backend, text.str(), file);
}

}  // namespace playtest
