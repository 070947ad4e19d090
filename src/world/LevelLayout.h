#pragma once
// LevelLayout: sits on the root of a built level and keeps what it was built from: the
// template and the level's paths (objects under its "Paths" holder, in template order).

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/LevelTemplate.h"

namespace zr {

class SplinePath;

class LevelLayout : public Component {
  public:
    std::shared_ptr<const LevelTemplate> levelTemplate;
    std::vector<Ref<SplinePath>> paths;

    // The first path whose object is active (the one the environment chose), or null.
    SplinePath* DrivenPath() const;
    // The template's seed (0 without a template).
    std::uint32_t Seed() const { return levelTemplate ? levelTemplate->Seed : 0; }
};

}  // namespace zr
