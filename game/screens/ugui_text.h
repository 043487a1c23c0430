#pragma once
// Kit text parts. Setting Text, FontSize, Alignment or Color writes only when it differs.
// Alignment is a nine-position anchor: 0 upper left ... 8 lower right, row by row.
//
// Two screen-text implementations: UGUIText over the engine's text, and UGUIRichText, the rich
// text package's form, which keeps its own alignment codes (257, 258, 260, 513, 514, 516, 1025,
// 1026, 1028 for the nine positions; any other code reads as 0) and whose SetFont does nothing.
#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "game/screens/ui_parts.h"

namespace QuillonUtilities {

class AbstractUGUIText : public UGUIParts {
public:
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual float FontSize() = 0;
    virtual void SetFontSize(float size) = 0;
    virtual int Alignment() = 0;
    virtual void SetAlignment(int alignment) = 0;
    virtual void SetFont(std::shared_ptr<engine::Font> font) = 0;

    engine::Text& GetEngineText();
    engine::Color GetColor() const override;
    void SetColor(const engine::Color& color) override;

private:
    engine::Text* text = nullptr;
};

class UGUIText : public AbstractUGUIText {
public:
    std::string GetText() override { return GetEngineText().GetText(); }
    void SetText(const std::string& text) override;
    float FontSize() override { return GetEngineText().FontSize(); }
    void SetFontSize(float size) override;
    int Alignment() override { return static_cast<int>(GetEngineText().Alignment()); }
    void SetAlignment(int alignment) override;
    void SetFont(std::shared_ptr<engine::Font> font) override;
};

class UGUIRichText : public AbstractUGUIText {
public:
    static constexpr int kAlignmentCodes[9] = {257, 258, 260, 513, 514, 516, 1025, 1026, 1028};
    // The nine-position anchor of a package code, or -1 for a code that is none of them.
    static constexpr int AnchorOfCode(int code) {
        for (int i = 0; i < 9; ++i) {
            if (kAlignmentCodes[i] == code) return i;
        }
        return -1;
    }

    std::string GetText() override { return GetEngineText().GetText(); }
    void SetText(const std::string& text) override;
    float FontSize() override { return GetEngineText().FontSize(); }
    void SetFontSize(float size) override;
    int Alignment() override;
    void SetAlignment(int alignment) override;
    // The package draws with the font of its own asset.
    void SetFont(std::shared_ptr<engine::Font>) override {}

    int AlignmentCode() const { return alignmentCode_; }
    void SetAlignmentCode(int code);

private:
    int alignmentCode_ = 257;
};

}  // namespace QuillonUtilities
