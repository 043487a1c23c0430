// Hit testing order, input blocking, and the pointer event sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_panel.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Records every pointer event it gets as "<name>:<event>".
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler,
                 public PointerEnterHandler, public PointerExitHandler {
public:
    // Keeps a reference to the test's vector, so the vector must exist for as long as events can
    // arrive. Several recorders may share one log, which then shows the order of events across
    // objects.
    Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }

private:
    void Add(const char* what) { log_.push_back(GetGameObject().Name() + ":" + what); }
    std::vector<std::string>& log_;
};

// Name of the topmost element at a canvas point, or "none" when nothing is hit. The tests call it
// straight after a change, without a Layout of their own, so hit testing must see the current
// state.
std::string Top(UiFixture& f, glm::vec2 p) {
    GameObject* o = f.ui.Raycast(p);
    return o ? o->Name() : "none";
}

}  // namespace

TEST(HitTest, TheLastDrawnGraphicUnderThePointIsTopmost) {
    UiFixture f;
    GameObject& back = f.Box("Back", {500, 500}, {400, 400});
    f.Box("Front", {500, 500}, {100, 100});
    f.Box("Child", {0, 0}, {50, 50}, &back);  // drawn after Back, before Front
    EXPECT_EQ(Top(f, {500, 500}), "Front");
    // Back covers 300 to 700 on both axes. Child is centred on Back's lower left corner and ends
    // at 325, so this point belongs to Back alone.
    EXPECT_EQ(Top(f, {340, 340}), "Back");
    EXPECT_EQ(Top(f, {10, 10}), "none");

    const auto hits = f.ui.RaycastAll({500, 500});
    // Hits are listed front to back: Front, then Back. Child does not reach the centre.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].graphic->GetGameObject().Name(), "Back");
}

TEST(HitTest, HigherSortOrderCanvasesComeFirstWhateverTheirSceneOrder) {
    UiFixture f;
    f.Box("Low", {500, 500}, {100, 100});
    GameObject& popupRoot = f.scene.CreateObject("Popup");
    // The popup's canvas is created after the fixture's own, so scene order alone could also
    // explain the first result. The second check, with -1, rules that out: the later canvas must
    // then lose.
    popupRoot.AddComponent<Canvas>().SetSortOrder(10);
    f.canvas.SetSortOrder(0);
    f.Box("High", {500, 500}, {100, 100}, &popupRoot);
    EXPECT_EQ(Top(f, {500, 500}), "High");
    popupRoot.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(Top(f, {500, 500}), "Low");
}

TEST(HitTest, PassThroughGraphicsInactiveObjectsAndNonBlockingGroups) {
    UiFixture f;
    f.Box("Under", {500, 500}, {300, 300});
    GameObject& label = f.Box("Label", {500, 500}, {300, 300});
    // Label has the same rectangle as Under and is drawn after it, so only the switched off
    // raycast target lets the point through.
    label.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Top(f, {500, 500}), "Under");

    GameObject& hidden = f.Box("Hidden", {500, 500}, {300, 300});
    hidden.SetActive(false);
    EXPECT_EQ(Top(f, {500, 500}), "Under");

    GameObject& group = CreateUiObject(f.scene, "Group", &f.root);
    // Stretched over the root, so that positions inside the group match those on the canvas and
    // InGroup lies exactly over Under.
    group.GetComponent<RectTransform>()->Stretch();
    f.Box("InGroup", {500, 500}, {300, 300}, &group);
    EXPECT_EQ(Top(f, {500, 500}), "InGroup");
    // The setting is on the group but must reach the graphic below it in the tree.
    group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(Top(f, {500, 500}), "Under");
    // A group at opacity 0 still blocks: opacity is for the eye only.
    group.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    group.GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Top(f, {500, 500}), "InGroup");
}

TEST(HitTest, AMaskClipsTouchesToItsRectangle) {
    UiFixture f;
    GameObject& view = f.Box("View", {500, 500}, {200, 200});
    view.AddComponent<RectMask>();
    f.Box("Wide", {100, 100}, {800, 50}, &view);  // centred on the view, far wider than it
    EXPECT_EQ(Top(f, {550, 500}), "Wide");
    // Wide runs from x = 100 to 900, so the point is on it, but the mask ends at x = 600.
    EXPECT_EQ(Top(f, {800, 500}), "none");
}

TEST(PointerEvents, PressAndReleaseOnOneElementClicksAndEntersAndLeaves) {
    UiFixture f;
    std::vector<std::string> log;
    GameObject& a = f.Box("A", {300, 300}, {200, 200});
    a.AddComponent<Recorder>(log);
    f.ui.PointerDown({300, 300});
    f.ui.PointerUp({310, 310});
    // The small move from 300 to 310 stays on the element and still counts as a click. Exit comes
    // last because a lifted finger no longer points at anything.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    log.clear();
    f.ui.PointerDown({300, 300});
    f.ui.PointerMove({700, 700});  // slides off
    f.ui.PointerUp({700, 700});
    // Sliding off sends exit at once. The release still goes to the element that was pressed, so
    // each down gets its up, but there is no click.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:up"}));
}

TEST(PointerEvents, EventsBubbleToTheNearestParentThatTakesThem) {
    UiFixture f;
    std::vector<std::string> log;
    GameObject& button = f.Box("Button", {300, 300}, {200, 200});
    button.AddComponent<Recorder>(log);
    GameObject& icon = f.Box("Icon", {0, 0}, {50, 50}, &button);
    (void)icon;
    f.ui.PointerDown({300, 300});
    f.ui.PointerUp({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST(InputBlocking, AButtonTakesTheTouchSoTheTouchPanelNeverStartsADrag) {
    UiFixture f;
    // Created before the button, so the panel lies beneath it.
    GameObject& panelObject = CreateUiObject(f.scene, "TouchPanel", &f.root);
    auto& panel = panelObject.AddComponent<TouchPanel>();
    int clicks = 0, downs = 0, moves = 0;
    panel.OnDown().AddListener([&](glm::vec2) { ++downs; });
    panel.OnMove().AddListener([&](glm::vec2, glm::vec2) { ++moves; });
    GameObject& b = f.Box("Button", {540, 200}, {300, 120});
    auto& button = b.AddComponent<Button>();
    button.OnClick().AddListener([&] { ++clicks; });

    f.ui.PointerDown({540, 200});
    // The button covers y 140 to 260, so both moves are over the panel. The touch still belongs to
    // the button that took the press, and the panel hears nothing of it.
    f.ui.PointerMove({540, 400});
    f.ui.PointerMove({540, 800});
    f.ui.PointerUp({540, 800});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(clicks, 0);  // released elsewhere

    // A disabled button still covers the panel.
    button.SetInteractable(false);
    f.ui.PointerDown({540, 200});
    f.ui.PointerUp({540, 200});
    // The disabled button gives no click of its own, yet it does not hand the touch down to the
    // panel either.
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);

    // Outside the button the panel gets the touch and follows the drag.
    f.ui.PointerDown({540, 1200});
    f.ui.PointerMove({600, 1300});
    f.ui.PointerMove({650, 1350});
    f.ui.PointerUp({650, 1350});
    // The counters run through the whole test, so 1 and 2 mean that this last touch alone reached
    // the panel: one press and one call for each move.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 2);
    EXPECT_FALSE(panel.IsPressed());
}

TEST(InputBlocking, ANonInteractableGroupStopsClicksButStillBlocks) {
    UiFixture f;
    int clicks = 0;
    GameObject& group = CreateUiObject(f.scene, "Group", &f.root);
    group.GetComponent<RectTransform>()->Stretch();
    auto& cg = group.AddComponent<CanvasGroup>();
    GameObject& b = f.Box("Button", {540, 960}, {300, 120}, &group);
    b.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    // The button's own setting is left alone: it is disabled through its parent group.
    cg.SetInteractable(false);
    f.ui.PointerDown({540, 960});
    f.ui.PointerUp({540, 960});
    EXPECT_EQ(clicks, 0);
    // The group's setting also shows in the button's state, not just in the missing click.
    EXPECT_EQ(b.GetComponent<Button>()->CurrentState(), Selectable::State::Disabled);
    cg.SetInteractable(true);
    f.ui.PointerDown({540, 960});
    f.ui.PointerUp({540, 960});
    // Switching the group back on is enough for the next touch to click; the two earlier calls
    // added nothing.
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, ADragOverAButtonScrollsTheContentAndCancelsTheClick) {
    UiFixture f;
    GameObject& view = f.Box("View", {540, 960}, {600, 200});
    auto& scroll = view.AddComponent<ScrollView>();
    // Without inertia the content stops where the finger lets go, so the positions below are
    // exact.
    scroll.SetInertia(false);
    GameObject& content = CreateUiObject(f.scene, "Content", &view, {0, 0.5f}, {0, 0}, {1500, 200});
    // With the pivot on the left edge, the content's anchored x is the offset of that edge from
    // the view's left edge: 0 at the start, negative once scrolled.
    content.GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    scroll.SetContent(content.GetComponent<RectTransform>());
    int clicks = 0;
    GameObject& item = CreateUiObject(f.scene, "Item", &content, {0, 0.5f}, {100, 0}, {150, 150});
    item.AddComponent<Image>();
    item.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });

    // The item sits at canvas x 240 + 100 .. 250 (content starts at the view's left edge, 240).
    f.ui.PointerDown({400, 960});
    f.ui.PointerMove({380, 960});
    f.ui.PointerMove({300, 960});
    f.ui.PointerUp({300, 960});
    // The item moves with the content and now covers x 240 to 390, so the finger is lifted while
    // still over it. The click is missing because of the drag, not because the finger left the
    // button.
    EXPECT_EQ(clicks, 0);
    // The whole way from the press counts, 300 - 400 = -100, including the first short step.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->AnchoredPosition().x, -100, 1e-3f);
    // The content can travel by its width less the view's, 1500 - 600 = 900, and 100 of that is
    // used.
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 100.0f / 900.0f, 1e-4f);

    // Never past the ends.
    f.ui.PointerDown({400, 960});
    // 600 to the right from -100 would leave the content at 500; it is held at the start instead.
    f.ui.PointerMove({1000, 960});
    f.ui.PointerUp({1000, 960});
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-5f);

    // A tap without a drag still clicks the item.
    f.ui.PointerDown({420, 960});
    // Two units of movement do not make a drag. The content is back at its start, so the item
    // covers x 340 to 490 and both points lie on it.
    f.ui.PointerUp({422, 960});
    EXPECT_EQ(clicks, 1);
}
