#pragma once
// The game's own dialog box (AlertPrompt) for devices without native message boxes: a dimmed
// screen, a card with the title and the message, and "OK" and neutral press buttons. On its
// own canvas, above the scene's UI and under the fade overlay.

namespace zr {

class AlertPrompt;
class World;

AlertPrompt& BuildAlertPrompt(World& world);

}  // namespace zr
