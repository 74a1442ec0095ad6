// How the battle and the lobby reach the layers beside them (services/, versus/) without
// including them: one small interface a concern, in this folder, each saying who implements it.
// Two kinds:
//   - a service (rewarded videos, sign-in, analytics, the store, the versus room, ...) is reached
//     through Port<Interface>::Get(). The program installs the real one (app/ports.cpp); until
//     then Get() answers with the interface's default, which answers at once as the plain success
//     path does (a video pays, the player is signed in), so foundation's, the battle's and the
//     lobby's own tests need none of the later layers;
//   - a view (the versus match views, the currency-pack shop window) is an abstract component
//     that a scene or template places, reached through a reference or GetComponent.
//
// Adding a service port:
//   1. foundation/ports/<concern>.h declares the interface: only the calls the battle or the lobby
//      make, each virtual with a body that is the default (answer at once, as success would).
//      Where no sensible default exists, make the calls pure and specialise MakeDefaultPort in
//      that header (store.h shows how).
//   2. The manager in services/ or versus/ derives from it and overrides what it does for real.
//   3. app/ports.cpp installs it with one InstallManager<Interface, Manager>() line.
//   4. Callers write Port<Interface>::Get().Call(...); tests install their own with Install(...)
//      and put the default back with Install(nullptr).
// Keep an interface to one concern; a second concern is a second port, not more calls here.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace game {

// The default of a port: the interface's own bodies, unless the interface's header names another
// by specialising this (foundation/ports/store.h).
template <class Interface>
std::unique_ptr<Interface> MakeDefaultPort() {
    return std::make_unique<Interface>();
}

template <class Interface>
class Port {
public:
    // A way to reach the implementation: the managers behind these are components made on first
    // use, which a new world replaces.
    using Provider = std::function<Interface&()>;

    static Interface& Get() {
        Slot& slot = TheSlot();
        if (slot.provider) return slot.provider();
        if (!slot.fallback) slot.fallback = MakeDefaultPort<Interface>();
        return *slot.fallback;
    }

    static void Install(Provider provider) {
        TheSlot().fallback.reset();
        TheSlot().provider = std::move(provider);
    }
    // An implementation the port keeps (a test's own).
    static void Install(std::unique_ptr<Interface> implementation) {
        std::shared_ptr<Interface> kept = std::move(implementation);
        Install([kept]() -> Interface& { return *kept; });
    }
    // An implementation that outlives its installation (a test fixture's member).
    static void Install(Interface& implementation) {
        Install([&implementation]() -> Interface& { return implementation; });
    }
    // The default again, made anew.
    static void Install(std::nullptr_t) { Install(Provider()); }

private:
    struct Slot {
        Provider provider;
        std::unique_ptr<Interface> fallback;
    };
    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace game
