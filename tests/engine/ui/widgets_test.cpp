// Check box, drop-down and text field, driven by touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/check_box.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A touch and its release at one point, in canvas units, with no frame between, so the widgets
// must react within these calls.
void Tap(UiFixture& f, glm::vec2 p) {
    f.ui.PointerDown(p);
    f.ui.PointerUp(p);
}

// Adds a text stretched over its parent. Touches still reach the widget below, since a text is not
// a raycast target by default.
Text& AddLabel(UiFixture& f, GameObject& parent) {
    GameObject& o = CreateUiObject(f.scene, "Label", &parent);
    o.GetComponent<RectTransform>()->Stretch();
    return o.AddComponent<Text>();
}

}  // namespace

TEST(CheckBox, AClickFlipsItAndTheMarkFollows) {
    UiFixture f;
    GameObject& o = f.Box("Check", {100, 100}, {60, 60});
    GameObject& mark = f.Box("Mark", {30, 30}, {40, 40}, &o);
    auto& box = o.AddComponent<CheckBox>();
    box.SetCheckMark(mark.GetComponent<Image>());
    std::vector<bool> seen;
    box.OnValueChanged().AddListener([&](bool on) { seen.push_back(on); });
    // Handing over the mark already brings it in line with the box, which starts off.
    EXPECT_FALSE(mark.GetComponent<Image>()->Enabled());
    Tap(f, {100, 100});
    Tap(f, {100, 100});
    // The two taps have switched it on and off again, so this sets the value it already has.
    box.SetIsOn(false);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Skips the event but not the mark: the picture has to follow the value however it was set.
    box.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.GetComponent<Image>()->Enabled());
    EXPECT_EQ(seen.size(), 2u);
}

TEST(DropDown, OpensOverEverythingChoosesAnOptionAndClosesOnATouchOutside) {
    UiFixture f;
    GameObject& o = f.Box("Drop", {540, 1500}, {300, 80});
    auto& drop = o.AddComponent<DropDown>();
    auto& caption = AddLabel(f, o);
    drop.SetCaption(&caption);
    drop.SetOptions({"A", "B", "C"});
    // Reaches from y 1240 to 1440 and so lies across the whole second row. Without the list being
    // raised above the tree, the touch at 1340 would land here.
    f.Box("Below", {540, 1340}, {400, 200});  // later in the tree, so drawn over the drop-down's place
    std::vector<int> chosen;
    drop.OnValueChanged().AddListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption.GetText(), "A");

    Tap(f, {540, 1500});
    ASSERT_TRUE(drop.IsExpanded());
    // Rows of 80 under the drop-down: "B" is the second, centred 160 below its centre.
    EXPECT_EQ(f.ui.Raycast({540, 1340})->Name(), "Item 1");
    Tap(f, {540, 1340});
    EXPECT_FALSE(drop.IsExpanded());
    EXPECT_EQ(drop.Value(), 1);
    EXPECT_EQ(caption.GetText(), "B");
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    f.scene.RunFrame();  // the closed list goes at the end of the frame
    Tap(f, {540, 1500});
    ASSERT_TRUE(drop.IsExpanded());
    Tap(f, {100, 200});  // the blocker
    // A touch outside only closes the list; the value chosen before stays.
    EXPECT_FALSE(drop.IsExpanded());
    EXPECT_EQ(drop.Value(), 1);
    // The options are 0 to 2, so 7 becomes 2 and the caption shows "C".
    drop.SetValue(7);  // clamped to the last option
    EXPECT_EQ(drop.CaptionText(), "C");
}

TEST(TextField, TakesTypedDigitsWhileFocusedAndEndsTheEditOnATouchElsewhere) {
    UiFixture f;
    GameObject& o = f.Box("Field", {540, 960}, {300, 80});
    auto& field = o.AddComponent<TextField>();
    auto& text = AddLabel(f, o);
    auto& placeholder = AddLabel(f, o);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetContentType(TextField::ContentType::IntegerNumber);
    field.SetCharacterLimit(3);
    std::vector<std::string> ended;
    field.OnEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(placeholder.Enabled());

    f.ui.SubmitText("5");  // not focused: ignored
    EXPECT_EQ(field.GetText(), "");
    Tap(f, {540, 960});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_FALSE(placeholder.Enabled());
    // Filtering comes before the limit: "1a2" leaves "12", then "34" adds the 3 and loses the 4.
    // If the dropped letter counted towards the three, the 3 would not fit.
    f.ui.SubmitText("1a2");
    f.ui.SubmitText("34");
    EXPECT_EQ(field.GetText(), "123");  // letters dropped, cut at three
    f.ui.SubmitKey(UiKey::Backspace);
    EXPECT_EQ(field.GetText(), "12");
    Tap(f, {100, 100});
    EXPECT_FALSE(field.IsFocused());
    // The edit ends once, with the final text, not once per character typed.
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    EXPECT_EQ(text.GetText(), "12");

    Tap(f, {540, 960});
    f.ui.SubmitKey(UiKey::Enter);
    EXPECT_FALSE(field.IsFocused());
    // Enter ends the edit as a touch elsewhere does, and the event comes even though the text has
    // not changed since the last one.
    EXPECT_EQ(ended.size(), 2u);
}
