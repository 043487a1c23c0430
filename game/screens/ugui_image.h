#pragma once
// A kit image over the engine's image (taken on first use; added when missing).
#include <memory>

#include "engine/ui/image.h"
#include "game/screens/ui_parts.h"

namespace QuillonUtilities {

class UGUIImage : public UGUIParts {
public:
    engine::Image& GetImage();
    const std::shared_ptr<engine::Sprite>& Sprite() { return GetImage().GetSprite(); }
    // Only when different.
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    engine::Color GetColor() const override;
    void SetColor(const engine::Color& color) override;

private:
    engine::Image* image = nullptr;
};

}  // namespace QuillonUtilities
