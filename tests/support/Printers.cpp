/*
 * Writes the fields with the stream's own number format, so two floats that differ beyond its
 * precision print alike in a failed check.
 */
#include "support/Printers.h"

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

void PrintTo(const Vector2& v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ')'; }

void PrintTo(const Vector3& v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

// Channels print as stored, with no scaling to 0-255.
void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{x " << r.x << ", y " << r.y << ", width " << r.width << ", height " << r.height << '}';
}

}  // namespace engine
