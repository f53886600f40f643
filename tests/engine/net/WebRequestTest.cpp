// WebRequest against a loopback server: replies, forms and headers, failures and their texts,
// time-outs, abort, redirects, decoders, and the frame on which results appear.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/content/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/tasks/MainLoop.h"
#include "engine/tasks/Task.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using nettest::LoopbackServer;

namespace {

// Runs WebRequest against a loopback HTTP server and checks what a caller can see from the main
// loop. SetUp installs the routes, whose handlers run on the server's own threads and copy what
// they receive into the echoed strings under the mutex. A test sends a request, steps frames until
// its operation is done, and then reads the result, error text and body. The /slow route waits on
// the server's gate, so a test decides whether that answer ever comes.
class WebRequestTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    auto& s = server.server();
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("\xEF\xBB\xBFhello world", "text/plain");
    });
    // Reads `binary` without the lock, which holds only as long as no test changes it after the
    // fixture is built.
    s.Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(binary, "application/octet-stream");
    });
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m);
      echoedBody = req.body;
      echoedType = req.get_header_value("Content-Type");
      echoedToken = req.get_header_value("X-Token");
      // The marker keeps a missing field apart from one that was sent empty.
      echoedData = req.has_param("data") ? req.get_param_value("data") : "<none>";
      res.set_content("ok", "text/plain");
    });
    s.Get("/headers", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m);
      echoedType = req.get_header_value("Content-Type");
      echoedQuery = req.has_param("location") ? req.get_param_value("location") : "<none>";
      res.set_content("ok", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>nope</html>", "text/html");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("trace", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.gate.Wait();
      res.set_content("late", "text/plain");
    });
    // /r1 reaches /text in two hops, while /loop points back at itself and can end only at the
    // client's redirect limit.
    s.Get("/r1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/r2"); });
    s.Get("/r2", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  }
  void TearDown() override {
    // The gate opens before the wait so that a handler still parked in /slow can return instead of
    // holding its server thread through the teardown.
    server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // Sends and steps until done; returns the number of frames it took.
  int SendAndWait(const WebRequestPtr& req) {
    auto op = req->SendWebRequest();
    int frames = 0;
    EXPECT_TRUE(StepUntil([&] {
      // Counts each time the condition is asked, the last one included. The EXPECT around it does
      // not stop the calling test, so a test that needs a successful reply has to check result()
      // itself.
      ++frames;
      return op->isDone();
    })) << req->url();
    return frames;
  }

  LoopbackServer server;
  std::string binary = nettest::PatternBody(70000);
  // Guards the echoed strings below: server threads write them and the test thread reads them.
  std::mutex m;
  std::string echoedBody, echoedType, echoedToken, echoedData, echoedQuery;
};

TEST_F(WebRequestTest, GetsTextAndBytesInALaterFrame) {
  auto req = WebRequest::Get(server.Url("/text"));
  auto op = req->SendWebRequest();
  EXPECT_FALSE(op->isDone()) << "never completes inside the call";
  // No frame has been stepped since the send, so the state must still be InProgress however
  // quickly the loopback server answers.
  EXPECT_EQ(req->result(), WebRequestResult::InProgress);
  EXPECT_TRUE(StepUntil([&] { return op->isDone(); }));
  EXPECT_EQ(req->result(), WebRequestResult::Success);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), "hello world") << "byte-order mark dropped from the text";
  // Three bytes of byte-order mark plus the eleven of "hello world".
  EXPECT_EQ(req->data().size(), 14u) << "but kept in the bytes";
  // The server sent "X-Reply"; the lookup must ignore case.
  EXPECT_EQ(req->GetResponseHeader("x-reply"), "yes");
  EXPECT_EQ(req->downloadProgress(), 1.0f);

  auto bin = WebRequest::Get(server.Url("/bytes"));
  SendAndWait(bin);
  ASSERT_EQ(bin->result(), WebRequestResult::Success);
  EXPECT_EQ(bin->data(), binary);
  EXPECT_EQ(bin->downloadedBytes(), binary.size());
}

TEST_F(WebRequestTest, PostsFormFieldsAndBodiesWithHeaders) {
  // The caller turns "a b" into a%20b, and the form encoder then escapes the percent sign, giving
  // a%2520b on the wire. The server undoes one layer and sees a%20b. The ampersand in "1&2"
  // becomes %26, otherwise it would split the field in two.
  auto req = WebRequest::Post(server.Url("/echo"), FormFields{{"data", EscapeDataString("a b")}, {"x", "1&2"}});
  req->SetRequestHeader("X-Token", "secret");
  req->SetRequestHeader("x-token", "secret2");  // same header, replaced
  SendAndWait(req);
  ASSERT_EQ(req->result(), WebRequestResult::Success) << req->error();
  {
    // The lock ends with this block because the /echo handler takes the same mutex: holding it
    // across the next send would block the handler and the wait would never finish.
    std::lock_guard lock(m);
    EXPECT_EQ(echoedBody, "data=a%2520b&x=1%262");
    EXPECT_EQ(echoedData, "a%20b") << "the service sees the caller's escaped text after decoding the form";
    EXPECT_EQ(echoedType, "application/x-www-form-urlencoded");
    EXPECT_EQ(echoedToken, "secret2");
  }

  std::map<std::string, std::string> fields{{"data", "v"}};
  auto fromMap = WebRequest::Post(server.Url("/echo"), fields);
  SendAndWait(fromMap);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(echoedBody, "data=v");
  }

  auto raw = WebRequest::Post(server.Url("/echo"), R"({"k":1})", "application/json");
  SendAndWait(raw);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(echoedBody, R"({"k":1})");
    EXPECT_EQ(echoedType, "application/json");
  }

  // A GET with a content-type header and an escaped query, as the weather service is asked.
  auto get = WebRequest::Get(server.Url("/headers?location=" + EscapeURL("39.9,116.4")));
  get->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  SendAndWait(get);
  // No request follows, so this lock can be held to the end of the test body.
  std::lock_guard lock(m);
  EXPECT_EQ(echoedType, "application/x-www-form-urlencoded");
  EXPECT_EQ(echoedQuery, "39.9,116.4");
}

TEST_F(WebRequestTest, RefusesBadHeadersAndSecondSends) {
  auto req = WebRequest::Get(server.Url("/text"));
  EXPECT_THROW(req->SetRequestHeader("", "v"), ArgumentError);
  // A line break in the value would begin a second header line on the wire, and a colon in the
  // name, as in the next case, would end the name early. Both are refused when the header is set,
  // before anything is sent.
  EXPECT_THROW(req->SetRequestHeader("X-A", "v\r\nX-Injected: 1"), ArgumentError);
  EXPECT_THROW(req->SetRequestHeader("X-A:", "v"), ArgumentError);
  SendAndWait(req);
  // A request can be sent once. Even after it has finished, a second send or a late header is an
  // error of state, not of argument.
  EXPECT_THROW(req->SendWebRequest(), InvalidOperationError);
  EXPECT_THROW(req->SetRequestHeader("X-A", "v"), InvalidOperationError);
}

TEST_F(WebRequestTest, FailuresCarryTheirKindAndTextAndNoContent) {
  struct Case {
    std::string url;
    WebRequestResult result;
    std::string error;
    // Stays 0 when no HTTP reply was received. /loop reports 302, the status of the last redirect
    // it got, although its kind is ConnectionError.
    long code;
  };
  // The case counts on nothing listening here, so the connection itself fails.
  const int closed = nettest::UnusedPort();
  const Case cases[] = {
      {server.Url("/missing"), WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found", 404},
      {server.Url("/broken"), WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error", 500},
      {"http://127.0.0.1:" + std::to_string(closed) + "/x", WebRequestResult::ConnectionError,
       "Cannot connect to destination host", 0},
      {"ftp://127.0.0.1/x", WebRequestResult::ConnectionError, "Unsupported protocol", 0},
      {"file:///etc/hostname", WebRequestResult::ConnectionError, "Unsupported protocol", 0},
      {server.Url("/loop"), WebRequestResult::ConnectionError, "Redirect limit exceeded", 302},
  };
  for (const Case& c : cases) {
    auto req = WebRequest::Get(c.url);
    SendAndWait(req);
    EXPECT_TRUE(req->isDone()) << c.url;
    EXPECT_EQ(req->result(), c.result) << c.url;
    EXPECT_EQ(req->error(), c.error) << c.url;
    EXPECT_EQ(req->responseCode(), c.code) << c.url;
    EXPECT_TRUE(req->data().empty()) << c.url << ": an error page is not content";
    EXPECT_EQ(req->text(), "") << c.url;
  }
}

TEST_F(WebRequestTest, FollowsAFewRedirects) {
  auto req = WebRequest::Get(server.Url("/r1"));
  SendAndWait(req);
  EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
  EXPECT_EQ(req->text(), "hello world");
}

TEST_F(WebRequestTest, TimesOut) {
  auto req = WebRequest::Get(server.Url("/slow"));
  // The gate stays closed during the wait, so only the time-out can end this request.
  req->timeoutMilliseconds = 300;
  SendAndWait(req);
  EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(req->error(), "Request timeout");
  EXPECT_TRUE(req->data().empty());
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndNothingArrivesAfterwards) {
  auto req = WebRequest::Get(server.Url("/slow"));
  auto op = req->SendWebRequest();
  int completions = 0;
  op->OnCompleted([&](AsyncOperation&) { ++completions; });
  StepFrames(2);
  ASSERT_FALSE(op->isDone());
  // No frame is stepped between this call and the checks below: Abort itself must finish the
  // operation and run the completion callback, exactly once.
  req->Abort();
  EXPECT_TRUE(req->isDone());
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(req->error(), "Request aborted");
  EXPECT_EQ(completions, 1);
  server.gate.Open();  // the server answers now; the answer must be ignored
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(req->error(), "Request aborted");
  EXPECT_TRUE(req->data().empty());

  auto early = WebRequest::Get(server.Url("/text"));
  // An abort before the send is remembered. The send still returns an unfinished operation, which
  // fails on the next frame, so callers can attach a completion callback in this case too.
  early->Abort();
  auto earlyOp = early->SendWebRequest();
  EXPECT_FALSE(earlyOp->isDone());
  StepFrames(1);
  EXPECT_TRUE(earlyOp->isDone());
  EXPECT_EQ(early->error(), "Request aborted");
}

TEST_F(WebRequestTest, DroppingARunningRequestCancelsIt) {
  std::weak_ptr<WebRequest> weak;
  {
    // `req` is the sole strong reference the test holds. If the running transfer or its operation
    // kept the request alive, `weak` would not expire after the block.
    auto req = WebRequest::Get(server.Url("/slow"));
    weak = req;
    req->SendWebRequest();
    StepFrames(1);
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(StepUntilIdle()) << "the transfer stopped although the server never answered";
}

TEST_F(WebRequestTest, AwaitingTaskSeesTheResult) {
  // A task polls the request once per frame, as the system's request helpers do.
  struct Probe {
    std::string text;
    bool done = false;
  } probe;
  // Captures nothing and takes its inputs as parameters, which are copied into the coroutine
  // frame. `probe` goes in by address and must outlive the task.
  auto run = [](std::string url, Probe* p) -> Task {
    // Held by the coroutine frame across the await; dropping it there would cancel the transfer.
    auto req = WebRequest::Get(url);
    co_await req->SendWebRequest();
    p->text = req->text();
    // Set last, so the text is already in place when the waiting test sees the flag.
    p->done = true;
  };
  Tasks::Start(run(server.Url("/text"), &probe), nullptr, "probe");
  EXPECT_TRUE(StepUntil([&] { return probe.done; }));
  EXPECT_EQ(probe.text, "hello world");
}

TEST_F(WebRequestTest, DecodersTurnBodiesIntoAssets) {
  // A decoder gets the raw body and returns the finished object, here handed to the registry by
  // Adopt.
  WebRequestDecoders::Register("Test.Upper", [](const std::string& bytes, const WebRequest&) -> Object* {
    if (bytes.empty()) return nullptr;
    return ObjectRegistry::Adopt(std::make_unique<TextAsset>("decoded", bytes));
  });
  auto req = WebRequest::Get(server.Url("/bytes"));
  req->SetDecoder("Test.Upper");
  SendAndWait(req);
  ASSERT_EQ(req->result(), WebRequestResult::Success) << req->error();
  ASSERT_NE(req->assetAs<TextAsset>(), nullptr);
  EXPECT_EQ(req->assetAs<TextAsset>()->bytes(), binary);

  auto none = WebRequest::Get(server.Url("/bytes"));
  // An unknown decoder name is not refused here. It shows up once the request completes, as a
  // DataProcessingError that names the decoder.
  none->SetDecoder("Test.NothingRegistered");
  SendAndWait(none);
  EXPECT_EQ(none->result(), WebRequestResult::DataProcessingError);
  EXPECT_NE(none->error().find("Test.NothingRegistered"), std::string::npos) << none->error();
  EXPECT_EQ(none->asset(), nullptr);

  WebRequestDecoders::Register("Test.Refuses", [](const std::string&, const WebRequest&) -> Object* {
    // The exception must not escape into the main loop; its message becomes part of the request's
    // error text.
    throw FormatError("not an image");
  });
  auto bad = WebRequest::Get(server.Url("/text"));
  bad->SetDecoder("Test.Refuses");
  SendAndWait(bad);
  EXPECT_EQ(bad->result(), WebRequestResult::DataProcessingError);
  EXPECT_NE(bad->error().find("not an image"), std::string::npos) << bad->error();

  // These requests are never sent. The checks cover only which decoder and audio type the helpers
  // choose.
  EXPECT_EQ(WebRequestTexture::GetTexture("http://x/")->decoderKind(), WebRequestDecoders::kTexture);
  auto clip = WebRequestAudio::GetAudioClip("http://x/", AudioType::MPEG);
  EXPECT_EQ(clip->decoderKind(), WebRequestDecoders::kAudioClip);
  EXPECT_EQ(clip->audioType(), AudioType::MPEG);
}

}  // namespace
