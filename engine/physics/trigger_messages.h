// Delivery of one trigger hook for one side of a contact.
#pragma once

namespace engine {

class Collider;

enum class TriggerMessage { Enter, Stay, Exit };

// Calls the hook with `other` on every active and enabled component of `self`'s object, then on
// those of its rigidbody's object when that is another object. Objects being destroyed hear
// nothing; a hook that switches things off stops the rest from hearing.
void SendTriggerMessage(TriggerMessage message, Collider& self, Collider& other);

}  // namespace engine
