/*
 * Reaches the hit object's transform through its collider, null on a miss.
 */
#include "RaycastHit2D.h"

#include "Collider2D.h"
#include "platform/engine/Transform.h"

namespace overhill {

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace overhill
