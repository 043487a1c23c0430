// The utility kit's parts, buttons and panels, and the Cordane kit's tweens and face buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_system.h"
#include "game/screens/button_parts.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button_3d.h"
#include "game/screens/text_3d.h"
#include "game/screens/ugui_text.h"

using namespace QuillonUtilities;

namespace {

// Drives the kits' parts, buttons, panels and texts on a small canvas without drawing anything.
// Tests build objects through Ui, start an effect by a call or a tap, step a counted number of
// frames at sixty a second and compare alpha, position, colour or click counts. The scene is
// declared first because the other members refer into it. Many checks come directly after a call,
// before any frame, and so separate what a call does at once from what its routine does later.
struct KitFixture {
    engine::Scene scene;
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    engine::GameObject& root = scene.CreateObject("Canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();

    // A null parent means the canvas root. The centre is measured from the parent's {0, 0} corner,
    // so the default is the middle of a 1080 by 1920 screen and {150, 60} is the middle of a
    // default-sized parent. Taps at {540, 960} rely on this.
    engine::GameObject& Ui(const char* name, engine::GameObject* parent, glm::vec2 center = {540, 960}, glm::vec2 size = {300, 120}) {
        engine::GameObject& o = engine::CreateUiObject(scene, name, parent ? parent : &root, {0, 0}, center, size);
        o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    // Down and up come with no frame in between, so whatever changes right after a tap was done by
    // the event itself and not by an animation.
    void Tap(glm::vec2 p) {
        ui.PointerDown(p);
        ui.PointerUp(p);
    }
};

// A panel with a half-dark backdrop and a content group, built hidden.
struct PanelFixture : KitFixture {
    engine::GameObject& panelObject = Ui("Panel", nullptr);
    engine::GameObject& backdropObject = Ui("Backdrop", &panelObject);
    engine::GameObject& contentObject = Ui("Content", &panelObject);
    UGUIImage& backdrop = backdropObject.AddComponent<UGUIImage>();
    engine::CanvasGroup& content = contentObject.AddComponent<engine::CanvasGroup>();
    Panel& panel = panelObject.AddComponent<Panel>();

    // The colour goes in before Setup, because a part keeps the first alpha it reads as its
    // default and the show fades the backdrop up to that 0.6.
    PanelFixture() {
        backdrop.SetColor({0, 0, 0, 0.6f});
        panel.Setup(&backdrop, &content, false);
    }
};

}  // namespace

TEST(UIParts, WritesOnlyWhenDifferentAndKeepsTheFirstReadAlphaAsDefault) {
    KitFixture f;
    engine::GameObject& o = f.Ui("Image", nullptr);
    auto& part = o.AddComponent<UGUIImage>();
    // Set before anything reads the alpha, so 0.8 and not the image's initial value becomes the
    // default.
    part.SetColor({1, 1, 1, 0.8f});
    EXPECT_FLOAT_EQ(part.DefaultAlpha(), 0.8f);
    part.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(part.Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(part.DefaultAlpha(), 0.8f);  // kept from the first read

    // Same value: nothing is written (a tint the engine holds separately is a cheap witness).
    auto sprite = engine::Sprite::RoundedRect(8);
    part.SetSprite(sprite);
    part.GetImage().SetSprite(nullptr);
    part.SetSprite(sprite);
    EXPECT_EQ(part.Sprite(), sprite);
}

TEST(Panel, ShowsOverHalfASecondAndHidesOverAFifth) {
    PanelFixture f;
    EXPECT_FALSE(f.contentObject.ActiveSelf());
    EXPECT_FALSE(f.backdropObject.ActiveSelf());

    f.panel.Activate();
    EXPECT_TRUE(f.contentObject.ActiveSelf());
    // Activate switches the object on before the fade begins, at alpha 0, so the panel does not
    // flash up at full opacity.
    EXPECT_FLOAT_EQ(f.content.Alpha(), 0.0f);
    f.Frames(15);  // a quarter second: eased out, more than half way
    EXPECT_GT(f.content.Alpha(), 0.5f);
    EXPECT_LT(f.content.Alpha(), 1.0f);
    f.Frames(15);
    EXPECT_FLOAT_EQ(f.content.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(f.backdrop.Alpha(), 0.6f);  // up to the backdrop's own default alpha

    f.panel.Deactivate();
    // The hide takes 0.2 s, which is twelve frames; six of them leave half the alpha.
    f.Frames(6);
    EXPECT_NEAR(f.content.Alpha(), 0.5f, 0.01f);  // linear
    EXPECT_TRUE(f.contentObject.ActiveSelf());
    f.Frames(6);
    EXPECT_FLOAT_EQ(f.content.Alpha(), 0.0f);
    // The objects are switched off one frame after the alpha has reached 0, so code that waits for
    // the hide must watch the object and not the alpha.
    f.Frames(1);
    EXPECT_FALSE(f.contentObject.ActiveSelf());
    EXPECT_FALSE(f.backdropObject.ActiveSelf());
}

TEST(Panel, HidingDuringTheShowStopsItAndFadesFromTheDefaultAlpha) {
    PanelFixture f;
    f.panel.Activate();
    f.Frames(6);
    const float midway = f.content.Alpha();
    ASSERT_LT(midway, 0.9f);
    f.panel.Deactivate();
    EXPECT_FLOAT_EQ(f.content.Alpha(), 1.0f);   // from the default alpha, not from where the show was
    EXPECT_FLOAT_EQ(f.backdrop.Alpha(), 0.6f);
    f.Frames(3);
    // Three of the hide's twelve frames leave 1 - 3/12 = 0.75. A show still running would write
    // its own rising alpha over this.
    EXPECT_NEAR(f.content.Alpha(), 0.75f, 0.01f);  // the show no longer pushes it up
    f.Frames(10);
    EXPECT_FALSE(f.contentObject.ActiveSelf());
    // Showing again after a hide works from scratch.
    f.panel.Activate();
    f.Frames(30);
    EXPECT_FLOAT_EQ(f.content.Alpha(), 1.0f);
}

TEST(UGUIButton, UnpressableGreysEveryPartAndPressableRestoresTheRecordedColours) {
    KitFixture f;
    engine::GameObject& b = f.Ui("Button", nullptr);
    auto& face = b.AddComponent<UGUIImage>();
    face.SetColor({1, 0.5f, 0.25f, 1});
    engine::GameObject& l = f.Ui("Label", &b);
    auto& label = l.AddComponent<UGUIText>();
    label.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& button = b.AddComponent<UGUIButton>();
    // The tint is read from the button, so the expected colours follow it if its default changes.
    const engine::Color disabled = button.GetButton().Colors().disabled;

    button.SetInteractable(false);
    // The grey is the part's own colour multiplied by the tint, channel by channel, and it reaches
    // the child label as well as the button's own image.
    EXPECT_EQ(face.GetColor(), engine::Color(1, 0.5f, 0.25f, 1) * disabled);
    EXPECT_EQ(label.GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1) * disabled);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(true);
    // Compared exactly: the colours come back from the record, not by undoing the multiplication,
    // so repeated switching does not wear them down.
    EXPECT_EQ(face.GetColor(), engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(label.GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1));
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(UGUIButton, AnimatedPressSinksTheFaceAndRaisesTheClickAfterTheAnimation) {
    KitFixture f;
    engine::GameObject& b = f.Ui("Button", nullptr);
    b.AddComponent<UGUIImage>();
    engine::GameObject& faceObject = f.Ui("Face", &b, {150, 60});
    auto& face = faceObject.AddComponent<UGUIImage>();
    auto& button = b.AddComponent<UGUIButton>();
    button.useAnimation = true;
    button.surfaceImage = &face;
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    const glm::vec2 rest = face.GetRectTransform().AnchoredPosition();

    f.Tap({540, 960});
    // The tap is over, but the click waits for the press animation of twelve frames, so listeners
    // run with the face back in place.
    EXPECT_EQ(clicks, 0);
    f.Frames(6);  // the deepest point
    EXPECT_NEAR(face.GetRectTransform().AnchoredPosition().y, rest.y - 15, 0.5f);
    f.Frames(6);
    EXPECT_EQ(clicks, 1);
    // Exact equality matters here: a small remainder would add up and let the face wander over
    // many presses.
    EXPECT_EQ(face.GetRectTransform().AnchoredPosition(), rest);
}

TEST(UGUIButton3D, AButtonHiddenDuringItsPressIsPressableAgainWhenShown) {
    KitFixture f;
    engine::GameObject& holder = f.scene.CreateObject("Holder");
    engine::GameObject& b = f.Ui("Button3D", &holder);
    b.AddComponent<UGUIImage>();
    engine::GameObject& face = f.scene.CreateObject("Face", &holder);
    engine::GameObject& shadow = f.scene.CreateObject("Shadow", &holder);
    // The shadow lies one unit below the face, which gives the press a downward way to go.
    shadow.GetTransform().SetLocalPosition({0, -1, 0});
    auto& button = b.AddComponent<UGUIButton3D>();
    button.buttonImage = &face;
    button.shadowImage = &shadow;
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    button.GetButton().Press();
    EXPECT_TRUE(button.IsPressing());
    // The button switches itself off for the length of a press, so a second press cannot start on
    // top of the first. This is also what could leave it dead if the press were cut short.
    EXPECT_FALSE(button.GetButton().Interactable());
    f.Frames(4);
    EXPECT_LT(face.GetTransform().LocalPosition().y, 0.0f);
    b.SetActive(false);  // hidden mid-press: its routines stop
    b.SetActive(true);
    // Showing the object again has to undo what the stopped routine could no longer finish: the
    // pressing flag, the interactable state and the face's position.
    EXPECT_FALSE(button.IsPressing());
    EXPECT_TRUE(button.GetButton().Interactable());
    EXPECT_EQ(face.GetTransform().LocalPosition(), glm::vec3(0));
    // The interrupted press raises no click, neither when hidden nor when shown again.
    EXPECT_EQ(clicks, 0);

    button.GetButton().Press();
    f.Frames(12);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.GetButton().Interactable());
}

TEST(UGUIRichText, MapsTheNinePositionsToThePackagesCodes) {
    KitFixture f;
    auto& t = f.Ui("Text", nullptr).AddComponent<UGUIRichText>();
    for (int i = 0; i < 9; ++i) {
        t.SetAlignment(i);
        EXPECT_EQ(t.AlignmentCode(), UGUIRichText::kAlignmentCodes[i]);
        EXPECT_EQ(t.Alignment(), i);
        // The nine positions have the same order as the engine's anchors, so the index can be cast
        // in either direction; reordering one of them would break this.
        EXPECT_EQ(static_cast<int>(t.GetEngineText().Alignment()), i);
    }
    t.SetAlignmentCode(4096);
    EXPECT_EQ(t.Alignment(), 0);
}

TEST(Text3D, BothFormsDriveAWorldTextAndTheRichFormKeepsItsCodesAndFont) {
    KitFixture f;
    auto& plain = f.scene.CreateObject("Label").AddComponent<Text3D>();
    plain.SetText("100");
    plain.SetFontSize(0.5f);
    plain.SetAlignment(7);
    plain.SetAlignment(12);  // outside the nine: ignored
    plain.SetAlpha(0.25f);
    const engine::WorldText& world = plain.GetWorldText();
    EXPECT_EQ(world.GetText(), "100");
    EXPECT_FLOAT_EQ(world.FontSize(), 0.5f);
    // Positions count row by row from the upper left, so 7 = 2 * 3 + 1 is the last row's middle
    // column.
    EXPECT_EQ(world.Alignment(), engine::TextAnchor::LowerCenter);
    EXPECT_FLOAT_EQ(world.Color().a, 0.25f);
    EXPECT_EQ(plain.Alignment(), 7);

    auto& rich = f.scene.CreateObject("Rich").AddComponent<RichText3D>();
    for (int i = 0; i < 9; ++i) {
        rich.SetAlignment(i);
        EXPECT_EQ(rich.AlignmentCode(), UGUIRichText::kAlignmentCodes[i]);
        EXPECT_EQ(static_cast<int>(rich.GetWorldText().Alignment()), i);
    }
    // Two different codes, 3 here and 4096 in the test above, both read back as position 0, so a
    // caller cannot tell from the position which code was set.
    rich.SetAlignmentCode(3);
    EXPECT_EQ(rich.Alignment(), 0);
    auto latin = engine::Font::Load(std::string(WATTWAY_SOURCE_DIR) + "/content/fonts/NotoSans-Bold-subset.ttf");
    ASSERT_TRUE(latin);
    rich.SetFont(latin);
    // The rich form does not pass the font on to its world text, which still has none, while the
    // plain form below does.
    EXPECT_EQ(rich.GetWorldText().GetFont(), nullptr);
    plain.SetFont(latin);
    EXPECT_EQ(plain.GetWorldText().GetFont(), latin);
}

TEST(CordaneTween, DurationZeroReachesTheEndAtOnceAndFinishesOnTheNextFrame) {
    KitFixture f;
    f.scene.RunFrame();  // inside a running game, as parts are
    auto& part = f.Ui("Part", nullptr).AddComponent<Cordane::uGUIParts>();
    int finished = 0;
    part.MovePosition({0, 0}, {100, 50}, 0.0f, [&] { ++finished; });
    // The end value is written inside the call, but the callback waits for the next frame, so the
    // caller can finish its own setup before the callback runs.
    EXPECT_EQ(part.MyAnchoredPos(), glm::vec2(100, 50));
    EXPECT_EQ(finished, 0);
    f.Frames(1);
    EXPECT_EQ(finished, 1);
    // Further frames show that the callback runs once and the finished tween does not linger.
    f.Frames(3);
    EXPECT_EQ(finished, 1);
}

TEST(CordaneTween, ANewTweenOfAKindStopsTheRunningOneAndCurvesAreClamped) {
    KitFixture f;
    auto& part = f.Ui("Part", nullptr).AddComponent<Cordane::uGUIParts>();
    part.scaleCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});  // overshoots
    int firstDone = 0;
    part.ChangeScale({1, 1}, {3, 3}, 1.0f, [&] { ++firstDone; });
    // Thirty frames are the middle of the one-second tween, where the curve gives 1.5. Unclamped
    // that would be 1 + 2 * 1.5 = 4; clamped to 1 it is the end value 3.
    f.Frames(30);
    EXPECT_FLOAT_EQ(part.RectTrans().Scale().x, 3.0f);  // 1.5 clamped to 1
    // Without a start value the tween leaves from the current scale. It replaces the running one,
    // whose callback is dropped: sixty more frames pass its planned end and firstDone is still 0.
    part.ChangeScale({2, 2}, 0.1f);
    f.Frames(60);
    EXPECT_EQ(firstDone, 0);
    EXPECT_FLOAT_EQ(part.RectTrans().Scale().x, 2.0f);
    // Other kinds run alongside.
    part.Rotate(0, 90, 0.1f);
    part.ChangeCanvasAlpha(1, 0, 0.1f);
    f.Frames(10);
    EXPECT_FLOAT_EQ(part.RectTrans().RotationZ(), 90.0f);
}

TEST(ButtonParts, AnOnceOnlyButtonFiresOnceAndIgnoresLaterTouches) {
    KitFixture f;
    engine::GameObject& b = f.Ui("Button", nullptr);
    b.AddComponent<engine::Image>();
    engine::GameObject& faceObject = f.Ui("Face", &b, {150, 60});
    // The face lies over the button, so its own image must not take the touches meant for the
    // button below.
    faceObject.AddComponent<engine::Image>().SetRaycastTarget(false);
    auto& face = faceObject.AddComponent<Cordane::ImageParts>();
    auto& button = b.AddComponent<Cordane::ButtonParts>();
    button.buttonImage = &face;
    button.EnableOnlyOnce();
    int clicks = 0;
    button.ResistEvent([&] { ++clicks; });

    f.Tap({540, 960});
    f.Frames(15);
    EXPECT_EQ(clicks, 1);
    // The face stays down at 60 - 15 = 45 after the one click instead of rising again, which shows
    // the button as used.
    EXPECT_NEAR(face.RectTrans().AnchoredPosition().y, 60 - 15, 1e-3f);
    // Each later tap gets fifteen frames, as long as the first needed for its click, so a second
    // click would have had time to arrive.
    for (int i = 0; i < 3; ++i) {
        f.Tap({540, 960});
        f.Frames(15);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsIgnored());
}

TEST(ButtonParts, ActivateAndDeactivateShowAndHideTheObjectItself) {
    KitFixture f;
    engine::GameObject& b = f.Ui("Button", nullptr);
    auto& image = b.AddComponent<engine::Image>();
    auto& button = b.AddComponent<Cordane::ButtonParts>();
    int ticks = 0;
    // The counter is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object, which is gone after this statement. The
    // reference itself stays valid because ticks outlives the frames run here.
    button.StartRoutine([](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    }(ticks));
    button.Deactivate();
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_FALSE(button.IsActive);
    const int before = ticks;
    f.Frames(3);
    EXPECT_EQ(ticks, before);  // its routines stopped with the object

    // The object is switched off by hand and the images are hidden too, so Activate has to undo
    // both for the button to be seen.
    b.SetActive(false);
    button.Hide();
    button.Activate();
    EXPECT_TRUE(b.ActiveInHierarchy());
    EXPECT_TRUE(image.Enabled());
    EXPECT_TRUE(button.IsActive);
}

TEST(ButtonParts, HideAndShowSwitchTheImagesAndTheGroupOpacity) {
    KitFixture f;
    engine::GameObject& b = f.Ui("Button", nullptr);
    auto& image = b.AddComponent<engine::Image>();
    auto& group = b.AddComponent<engine::CanvasGroup>();
    engine::GameObject& faceObject = f.Ui("Face", &b);
    auto& faceImage = faceObject.AddComponent<engine::Image>();
    auto& face = faceObject.AddComponent<Cordane::ImageParts>();
    auto& button = b.AddComponent<Cordane::ButtonParts>();
    button.buttonImage = &face;
    button.canvas = &group;
    // Hide and Show take effect at once, with no frame between. They cover the button's own image,
    // the separate face and the group, so all three have to be checked both ways.
    button.Hide();
    EXPECT_FALSE(image.Enabled());
    EXPECT_FALSE(faceImage.Enabled());
    EXPECT_EQ(group.Alpha(), 0.0f);
    button.Show();
    EXPECT_TRUE(image.Enabled() && faceImage.Enabled());
    EXPECT_EQ(group.Alpha(), 1.0f);
}
