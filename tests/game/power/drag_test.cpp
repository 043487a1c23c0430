// The drag gesture: the swipe getter's events, the cable's reach, and the tilt by direction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/power/effect_requests.h"
#include "game/power/swipe_getter.h"
#include "game/power/touch_getter.h"
#include "tests/game/power/power_fixture.h"

namespace {

using power_test::PowerRoom;

// The steps form one continuous sequence, so their order matters: each feeds its input, takes one
// sample and reads the result. Moved and stationary both fold to Touching, and a cancel folds to
// Ended at the last known position, as no new one comes with it.
TEST(TouchGetterReads, TheFirstTouchsPhaseFoldedToFourAndItsPositionOnlyWhileThere) {
    engine::Scene scene;
    EXPECT_EQ(TouchGetter::GetTouch(scene), TouchInfo::None);  // no touch model at all
    auto& input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    struct Step {
        std::function<void()> feed;
        TouchInfo info;
        glm::vec3 position;
    };
    const std::vector<Step> steps{
        {[] {}, TouchInfo::None, TouchGetter::zeroVec},
        {[&] { input.PressDown({10, 20}); }, TouchInfo::Began, {10, 20, 0}},
        {[&] { input.MoveTo({30, 40}); }, TouchInfo::Touching, {30, 40, 0}},   // moved
        {[] {}, TouchInfo::Touching, {30, 40, 0}},                              // stationary
        {[&] { input.Release({50, 60}); }, TouchInfo::Ended, {50, 60, 0}},
        {[] {}, TouchInfo::None, TouchGetter::zeroVec},  // not where the finger was last
        {[&] { input.PressDown({70, 80}); }, TouchInfo::Began, {70, 80, 0}},
        {[&] { input.Cancel(); }, TouchInfo::Ended, {70, 80, 0}},  // taken away by the system
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed();
        input.Sample();
        EXPECT_EQ(TouchGetter::GetTouch(scene), steps[i].info) << "step " << i;
        EXPECT_EQ(TouchGetter::GetTouchPositon(scene), steps[i].position) << "step " << i;
    }
}

TEST(Reach, APlugIsHeldAtTheCablesReachPlusTen) {
    PowerRoom room;
    // No cable simulation here (the cable is never initialised): only the drag limit holds it.
    auto [device, plug] = room.AddDevice({0, 0, 0}, {3, 0, 0}, 10.0f);
    room.Frames(2);
    // The target lies about 30 from the device, beyond the limit of 18, so the plug must stop
    // short. The last argument, false, keeps the finger down, so the plug is still being carried
    // when it is measured.
    room.Drag(*plug, {30, 1.5f, 2}, 30, 120, false);
    const glm::vec3 centre = device->GetTransform().Position();
    EXPECT_NEAR(glm::distance(plug->GetTransform().Position(), centre), 18.0f, 0.3f);  // 0.8 x 10 + 10
    const glm::vec3 held = PlayerController::ClampToReach({30, 1.5f, 2}, centre, 18.0f);
    // The expected point takes its direction from the origin, which works because the device
    // stands there. The target in the next check is about 3.9 from the centre, inside 18, and must
    // come back untouched.
    EXPECT_LT(glm::distance(held, centre + glm::normalize(glm::vec3(30, 1.5f, 2)) * 18.0f), 1e-4f);
    EXPECT_EQ(PlayerController::ClampToReach({3, 1.5f, 2}, centre, 18.0f), glm::vec3(3, 1.5f, 2));
    EXPECT_GT(room.controller->TotalDraggingTime(), 2.0f);
}

struct TiltCase {
    Direction direction;
    glm::vec3 drag;
    glm::vec3 drop;
};
class Tilt : public ::testing::TestWithParam<TiltCase> {};

// Indexes by the enum's value, so the names must stay in the order of Direction's values; a new
// direction needs a name here, or the read runs past the array.
std::string TiltName(const ::testing::TestParamInfo<TiltCase>& info) {
    static const char* const names[] = {"Left", "Right", "Up", "Down", "Foward", "Back", "Center"};
    return names[static_cast<int>(info.param.direction)];
}

// q and -q are the same rotation, hence the abs. The dot is the cosine of half the angle between
// them, so 0.9995 allows about 3.6 degrees.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 0.9995f; }

TEST_P(Tilt, ThePlugLeansToItsPinsWhileCarriedAndLiesThatWayWhenDropped) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0}, 10.0f, GetParam().direction);
    room.Frames(2);
    room.Drag(*plug, {2, 1.5f, 2}, 20, 60, false);
    EXPECT_EQ(PlayerController::DragTilt(GetParam().direction), GetParam().drag);
    // The tilt is on the body object's local rotation, not on the plug's own transform. After the
    // release a single frame must be enough to reach the drop pose.
    EXPECT_TRUE(SameRotation(plug->BodyObject().GetTransform().LocalRotation(), engine::QuatFromEuler(GetParam().drag)));
    room.input->Release();
    room.Frames(1);
    EXPECT_EQ(PlayerController::DropTilt(GetParam().direction), GetParam().drop);
    EXPECT_TRUE(SameRotation(plug->BodyObject().GetTransform().LocalRotation(), engine::QuatFromEuler(GetParam().drop)));
}

// Pins to the side lean 60 degrees while carried and lie at 90 when dropped, about z for Left and
// Right and about x for Foward and Back. Up and Center stay upright in both.
INSTANTIATE_TEST_SUITE_P(Drag, Tilt,
                         ::testing::Values(TiltCase{Direction::Left, {0, 0, 60}, {0, 0, 90}}, TiltCase{Direction::Right, {0, 0, -60}, {0, 0, -90}},
                                           TiltCase{Direction::Foward, {-60, 0, 0}, {-90, 0, 0}}, TiltCase{Direction::Back, {60, 0, 0}, {90, 0, 0}},
                                           TiltCase{Direction::Up, {0, 0, 0}, {0, 0, 0}}, TiltCase{Direction::Center, {0, 0, 0}, {0, 0, 0}}),
                         TiltName);

TEST(Drag, GrabbingAPlugInASocketPullsItOutEvenWhenPutStraightBack) {
    PowerRoom room;
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    PlugSocket& socket = room.AddSocket<PlugSocket>({3, 0, 4});
    room.InitAll();
    socket.PlugIn(plug);
    room.Frames(30);
    ASSERT_TRUE(device->IsConnecting());
    // Dropped on the socket it came from. The grab counts as one disconnect and the drop as a
    // second connect, the first being PlugIn's above.
    room.DragTo(*plug, socket, 1, 20);
    EXPECT_EQ(device->disconnects, 1);
    EXPECT_EQ(device->connects, 2);
    EXPECT_TRUE(device->IsConnecting());
}

TEST(Drag, OnceAMouseHasSpottedAPlugEveryPlugInOfTheStageLosesPowerAtOnceUntilTheNextInit) {
    PowerRoom room;
    auto [device, devicePlug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    Plug* plug = devicePlug;  // a lambda may not capture a structured binding before clang 16
    PlugSocket& socket = room.AddSocket<PlugSocket>({3, 0, 4});
    room.InitAll();
    room.Frames(5);
    int plugIns = 0;
    // Sets the flag during the event, before the plug goes in, so this very plug-in already loses
    // its power: one connect followed at once by one disconnect. The flag stays set for the next
    // drag.
    room.controller->OnPlugIn.Add([&](Plug* p) {
        EXPECT_EQ(p, plug);
        EXPECT_FALSE(p->IsInSocket());  // raised before the plug goes in
        ++plugIns;
        room.controller->IsFoundMouse = true;
    });
    const EffectRequests& effects = EffectRequests::Of(room.scene);

    room.DragTo(*plug, socket);
    EXPECT_EQ(plugIns, 1);
    EXPECT_EQ(plug->ConnectingSocket(), &socket);
    EXPECT_EQ(device->connects, 1);
    EXPECT_EQ(device->disconnects, 1);
    EXPECT_FALSE(device->IsConnecting());
    EXPECT_EQ(effects.CountOf("FitEff"), 0u);

    room.DragTo(*plug, socket);  // out (a loss) and back in (a gain and a loss)
    EXPECT_EQ(plugIns, 2);
    EXPECT_EQ(device->disconnects, 3);
    EXPECT_FALSE(device->IsConnecting());

    // Init clears the flag, the dragging time and the listeners of OnPlugIn. The count therefore
    // stays at 2 on the last drag, the plug keeps its power, and the first FitEff is requested.
    room.controller->Init();
    EXPECT_FALSE(room.controller->IsFoundMouse);
    EXPECT_EQ(room.controller->TotalDraggingTime(), 0.0f);
    room.DragTo(*plug, socket);
    EXPECT_EQ(plugIns, 2);  // the stage's listeners went with the Init
    EXPECT_TRUE(device->IsConnecting());
    ASSERT_EQ(effects.CountOf("FitEff"), 1u);
    EXPECT_LT(glm::distance(effects.Requests().back().position, socket.GetTransform().Position() + glm::vec3(0, 1, 0)), 1e-4f);
}

// Records the swipe getter's events as text.
class Gestures : public ::testing::Test {
protected:
    // Each handler adds one word, so the vector holds the events in the order they were raised and
    // a test can compare the whole sequence.
    Gestures() {
        room.Frames(1);
        swipe = SwipeGetter::Instance();
        swipe->onTap.Add([this](glm::vec2) { events.push_back("tap"); });
        swipe->onSwipe.Add([this](glm::vec2) { events.push_back("swipe"); });
        swipe->onTouchStart.Add([this](glm::vec2) { events.push_back("start"); });
        swipe->onTouchEnd.Add([this](glm::vec2) { events.push_back("end"); });
    }
    // One frame for the press, one for each move and one for the release. Positions are counted
    // from the start, so a touch travels step x moves: (1, 0) three times is 3 pixels, a tap,
    // while (8, 0) ten times is 80, past the threshold of 10.
    void Touch(glm::vec2 from, glm::vec2 step, int moves) {
        room.input->PressDown(from);
        room.Frames(1);
        for (int i = 1; i <= moves; ++i) {
            room.input->MoveTo(from + step * static_cast<float>(i));
            room.Frames(1);
        }
        room.input->Release();
        room.Frames(1);
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    PowerRoom room;
    SwipeGetter* swipe = nullptr;
    std::vector<std::string> events;
};

TEST_F(Gestures, AShortTouchIsATapThenAnEnd) {
    Touch({500, 500}, {1, 0}, 3);
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(Count("tap"), 1);
    EXPECT_EQ(Count("swipe"), 0);
    EXPECT_EQ(events.back(), "end");
}

TEST_F(Gestures, ALongTouchSwipesWithTheMeanOfTheLastFiveMovesAndEndsWithoutATap) {
    Touch({300, 500}, {8, 0}, 10);
    EXPECT_EQ(Count("tap"), 0);
    EXPECT_GT(Count("swipe"), 3);
    EXPECT_EQ(events.back(), "end");
}

TEST_F(Gestures, EachSwipeCarriesTheMeanOfTheLastFiveMoves) {
    std::vector<float> swipes;
    swipe->onSwipe.Add([&](glm::vec2 d) { swipes.push_back(d.x); });
    // Moves of 1, 2, 3, ... pixels: 1+2+3+4 reaches the threshold of 10, so the fifth move is the
    // first swipe, and each swipe averages the five moves up to it (the press frame's standstill
    // has left the buffer by then).
    glm::vec2 at{300, 500};
    room.input->PressDown(at);
    room.Frames(1);
    for (int i = 1; i <= 8; ++i) {
        at.x += static_cast<float>(i);
        room.input->MoveTo(at);
        room.Frames(1);
    }
    // The expected values are in pixels, which needs a rate of 1, so that is checked first. Eight
    // moves give four swipes: (1+2+3+4+5)/5 = 3 on the fifth, then 4, 5 and (4+5+6+7+8)/5 = 6.
    ASSERT_FLOAT_EQ(swipe->ScreenSizeRate(), 1.0f);
    EXPECT_EQ(swipes, (std::vector<float>{3, 4, 5, 6}));
    room.input->Release();
    room.Frames(1);
    EXPECT_EQ(swipe->DeltaPosition(), glm::vec2(0.0f));
    EXPECT_EQ(Count("tap"), 0);
}

TEST_F(Gestures, ATouchThatStartsWhileInputIsOffRaisesNothing) {
    swipe->CanTouch = false;
    Touch({500, 500}, {8, 0}, 6);
    // Input comes back only after the lift, so the whole touch is ignored. The next touch must
    // still work, which shows that no half-begun gesture is left over.
    swipe->CanTouch = true;
    EXPECT_TRUE(events.empty());
    Touch({500, 500}, {1, 0}, 2);
    EXPECT_EQ(Count("tap"), 1);
}

TEST_F(Gestures, TurningInputOffMidwayEndsTheGestureAtTheNextMove) {
    room.input->PressDown({500, 500});
    room.Frames(2);
    swipe->CanTouch = false;
    room.input->MoveTo({520, 500});
    room.Frames(1);
    // The 20-pixel move ends the gesture instead of swiping, and the later release adds no second
    // end.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    room.input->Release();
    room.Frames(1);
    swipe->CanTouch = true;
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Gestures, TurningInputOffJustBeforeTheFingerLiftsStillEndsTheGestureAndDropsThePlug) {
    auto [device, plug] = room.AddDevice({-6, 0, 0}, {-3, 0, 0});
    room.Frames(2);
    room.Drag(*plug, {2, 1.5f, 2}, 10, 5, false);
    ASSERT_TRUE(room.controller->IsDraging());
    // Drops the events of the drag itself, so that only the lift's are compared.
    events.clear();
    swipe->CanTouch = false;  // after this frame's move: the next thing the gesture sees is the lift
    room.input->Release();
    room.Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    EXPECT_FALSE(room.controller->IsDraging());
    swipe->CanTouch = true;
    room.input->PressDown({100, 100});  // a new touch off every plug carries nothing
    room.Frames(1);
    room.input->Release();
    room.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start", "tap", "end"}));
}

}  // namespace
