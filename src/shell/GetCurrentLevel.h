#pragma once
// GetCurrentLevel: writes a level caption ("LEVEL 3", "LEVEL 3 COMPLETED!", "LEVEL 3 FAILED!")
// into the UI text on its object, once, on its first frame, from the saved level and the
// settings' texts. The completed caption names the saved level itself (it is shown after the
// win has raised it); the others name saved level + 1.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class Text;

class GetCurrentLevel : public Component {
  public:
    enum class TextType : std::int32_t { level, levelCompleted, levelFailed };

    GetCurrentLevel() = default;
    explicit GetCurrentLevel(TextType type) : textType(type) {}

    TextType textType = TextType::level;  // designer-set
    Ref<Text> text;                       // the UI text on this object, taken on the first frame

    // The caption for this type with the saved level and the settings' texts.
    static std::string Caption(TextType type);

    void Start() override;
};

}  // namespace zr
