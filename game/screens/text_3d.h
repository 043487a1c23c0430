#pragma once
// Kit text parts for texts in the 3D scene (labels over stage objects), the counterparts of the
// screen texts in ugui_text.h with the same rules: setting Text, FontSize, Alignment or Color
// writes only when it differs; Alignment is the nine-position anchor, 0 upper left ... 8 lower
// right, row by row.
//
// Two implementations: Text3D over the engine's world text, and RichText3D, the rich text
// package's 3D form, which keeps the package's alignment codes and draws with the font of its own
// asset (SetFont does nothing).
#include <memory>
#include <string>

#include "engine/ui/world_text.h"
#include "game/screens/ui_parts.h"

namespace QuillonUtilities {

class AbstractText3D : public UIParts {
public:
    std::string GetText() { return GetWorldText().GetText(); }
    void SetText(const std::string& text);
    float FontSize() { return GetWorldText().FontSize(); }
    void SetFontSize(float size);
    virtual int Alignment() = 0;
    virtual void SetAlignment(int alignment) = 0;
    virtual void SetFont(std::shared_ptr<engine::Font> font) = 0;

    // The world text on the same object, added on first use.
    engine::WorldText& GetWorldText();
    engine::Color GetColor() const override;
    void SetColor(const engine::Color& color) override;

private:
    engine::WorldText* text = nullptr;
};

class Text3D : public AbstractText3D {
public:
    int Alignment() override { return static_cast<int>(GetWorldText().Alignment()); }
    void SetAlignment(int alignment) override;
    void SetFont(std::shared_ptr<engine::Font> font) override;
};

class RichText3D : public AbstractText3D {
public:
    int Alignment() override;
    void SetAlignment(int alignment) override;
    void SetFont(std::shared_ptr<engine::Font>) override {}

    int AlignmentCode() const { return alignmentCode_; }
    void SetAlignmentCode(int code);

private:
    int alignmentCode_ = 514;  // middle centre, the world text's own default
};

}  // namespace QuillonUtilities
