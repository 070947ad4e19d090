#pragma once
// The fade overlay every scene needs: an overlay canvas above all others with one full-screen
// black Image carrying FadeScript.

namespace zr {

class GameObject;
class World;

// Builds the overlay at the root of the current scene and returns its canvas object.
GameObject& BuildFadeOverlay(World& world);

}  // namespace zr
