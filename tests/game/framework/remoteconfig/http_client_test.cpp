// The desktop HTTP client against a server on loopback: answers come on a later frame on the main
// thread; failures, time-outs, cancelled requests and a destroyed client deliver what they should.
#include <gtest/gtest.h>

#include "engine/platform/http_client.h"
#include "tests/support/loopback_server.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

// An empty response means that no callback has come. The frame of -1 and the default thread id
// cannot be mistaken for a real delivery.
struct Answer {
    std::optional<engine::HttpResponse> response;
    std::int64_t frame = -1;
    std::thread::id thread;
};

// Records the answer with the frame and thread it came on. The callback holds run and answer by
// reference, so both must outlive the request or be protected by cancelling it or destroying the
// client. The id returned is the one Cancel takes.
engine::HttpRequestId Get(RemoteConfigRun& run, engine::HttpClient& client, engine::HttpRequest request, Answer& answer) {
    return client.Get(std::move(request), [&](engine::HttpResponse r) {
        answer.response = std::move(r);
        answer.frame = run.Frame();
        answer.thread = std::this_thread::get_id();
    });
}

TEST(HttpClient, AnswersOnTheMainThreadOnALaterFrame) {
    LoopbackServer server;
    server.SetReply({200, "hello"});
    RemoteConfigRun run;
    auto client = engine::MakeDesktopHttpClient(run.scene);
    // Moves off frame 0, so that a later frame can be told from the frame of the request.
    run.Step(3);
    Answer answer;
    Get(run, *client, {server.Url("/a")}, answer);
    // Even if the answer is already there, it waits for the next frame.
    while (server.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server has seen the request, and 20 ms more let its answer reach the client. No frame
    // runs meanwhile, so the response must still be empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(answer.response);
    ASSERT_TRUE(run.StepUntil([&] { return answer.response.has_value(); }, 1000, true));
    EXPECT_GT(answer.frame, 3);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(answer.response->outcome, engine::HttpOutcome::Received);
    EXPECT_EQ(answer.response->status, 200);
    EXPECT_EQ(answer.response->body, "hello");
}

TEST(HttpClient, ReportsStatusRefusalTimeOutAndOversizedAnswers) {
    LoopbackServer notFound, silent, big;
    notFound.SetReply({404, "gone"});
    silent.SetSilent(true);
    // 5000 bytes, five times the limit of 1000 that the request for this server sets below.
    big.SetReply({200, std::string(5000, 'x')});
    RefusingPort refusing;
    RemoteConfigRun run;
    auto client = engine::MakeDesktopHttpClient(run.scene);

    Answer a404, refused, timedOut, tooBig, badScheme;
    Get(run, *client, {notFound.Url()}, a404);
    Get(run, *client, {refusing.Url()}, refused);
    // The second field is the time-out in seconds, here short because it passes in real time. In
    // the next request the third field is the largest body accepted.
    Get(run, *client, {silent.Url(), 0.2}, timedOut);
    Get(run, *client, {big.Url(), 0, 1000}, tooBig);
    Get(run, *client, {"file:///etc/hostname"}, badScheme);
    // All five requests are under way together, and each has its own Answer, so the order in which
    // they finish does not matter.
    ASSERT_TRUE(run.StepUntil(
        [&] { return a404.response && refused.response && timedOut.response && tooBig.response && badScheme.response; }, 5000, true));
    // An error status is still an answer: the client reports Received and leaves it to the caller
    // to judge the 404. Failed is for requests that gave no usable answer.
    EXPECT_EQ(a404.response->outcome, engine::HttpOutcome::Received);
    EXPECT_EQ(a404.response->status, 404);
    EXPECT_EQ(refused.response->outcome, engine::HttpOutcome::Failed);
    EXPECT_FALSE(refused.response->error.empty());
    EXPECT_EQ(timedOut.response->outcome, engine::HttpOutcome::TimedOut);
    EXPECT_EQ(tooBig.response->outcome, engine::HttpOutcome::Failed);
    EXPECT_NE(tooBig.response->error.find("larger than 1000 bytes"), std::string::npos);
    EXPECT_EQ(badScheme.response->outcome, engine::HttpOutcome::Failed);
}

TEST(HttpClient, ACancelledRequestOrADestroyedClientDeliversNothing) {
    LoopbackServer server;
    server.SetReply({200, "x"});
    LoopbackServer silent;
    silent.SetSilent(true);
    RemoteConfigRun run;
    auto client = engine::MakeDesktopHttpClient(run.scene);
    Answer cancelled, kept;
    // Cancelled straight after it was made, before a frame could deliver anything.
    client->Cancel(Get(run, *client, {server.Url()}, cancelled));
    Get(run, *client, {server.Url()}, kept);
    // The kept request goes to the same server and shows that answers do come through. The 20
    // further frames give a cancelled one its chance to turn up late.
    ASSERT_TRUE(run.StepUntil([&] { return kept.response.has_value(); }, 1000, true));
    run.StepUntil([] { return false; }, 20, true);
    EXPECT_FALSE(cancelled.response);

    // A transfer still waiting for a silent server is dropped at once with its client.
    Answer pending, answered;
    // The cancelled request may or may not have reached the server, so the wait below compares
    // with the count so far and not with a fixed number.
    const int served = server.Requests();
    Get(run, *client, {silent.Url()}, pending);
    Get(run, *client, {server.Url()}, answered);
    while (silent.Requests() == 0 || server.Requests() == served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One request is still waiting and the other has had time to be answered, but no frame has run
    // since. Destroying the client must drop both, and the frames after it would bring out any
    // delivery left over.
    client.reset();
    run.Step(5);
    EXPECT_FALSE(pending.response);
    EXPECT_FALSE(answered.response);
}

}  // namespace
}  // namespace wattway_test
