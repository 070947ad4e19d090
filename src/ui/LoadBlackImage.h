#pragma once
// LoadBlackImage: sets up the loading overlay Image on its object from the shell's load
// settings: shown only for the plain (black) loading style, in loadSettings.loadingColor.
// Applied when created, on the first frame and in the first Update, which then disables
// the component.

#include "platform/core/Component.h"

namespace zr {

class LoadBlackImage : public Component {
  public:
    void Init();

    void Awake() override { Init(); }
    void Start() override { Init(); }
    void Update() override;
};

}  // namespace zr
