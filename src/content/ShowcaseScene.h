#pragma once
// The renderer's showcase: a short drive down a curved road past a crowd of zombies, with the
// sky, fog, blob shadows, a particle burst, nitro flames, a trail and UI on top. Runs with
// `zedrally --showcase`; the render tests and the render benchmark use it too.

#include "platform/app/App.h"

namespace zr {

// How many zombie figures the showcase puts along the road (the benchmark asks for more).
struct ShowcaseOptions {
    int zombies = 36;
};

// Registers the showcase as scene 0 and loads it.
void BuildShowcaseScene(World& world, const AppOptions& options);
void BuildShowcaseScene(World& world, const ShowcaseOptions& showcase);

}  // namespace zr
