#pragma once
// How gtest prints the engine's value types in a failed check: "(1.5, -2)" instead of a dump of
// their bytes. Found by argument-dependent lookup, so a test only includes this header.
#include <ostream>

namespace engine {

struct Color;
struct Rect;
struct Vector2;
struct Vector3;

void PrintTo(const Vector2& v, std::ostream* os);
void PrintTo(const Vector3& v, std::ostream* os);
void PrintTo(const Color& c, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);

}  // namespace engine
