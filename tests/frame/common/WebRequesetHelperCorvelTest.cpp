// The HTTP helper against loopback servers: the envelope record, GET and form POST outcomes, the
// double escape of POST data, what is (not) logged, stopped tasks, and the transfer policy seen
// through the helper (redirect limit, time limit, certificate checks).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/DataBaseCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/WebRequesetHelperCorvel.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using globe::DataBaseCorvel;
using globe::WebRequesetHelperCorvel;
using Reply = DataBaseCorvel<int64_t>;

namespace {

// Adds nothing to its base. It gives the helper's coroutines an owner whose destruction stops
// them.
class TaskHost : public MonoBehaviour {};

// What a helper task called back.
struct Outcome {
  // At most one of the two is set. Both empty means that the task called nothing back, which
  // several tests expect.
  std::optional<Reply> success;
  std::optional<std::string> error;
  int64_t callbackFrame = -1;
};

// A TLS loopback server whose certificate is self-signed, so nothing trusts it.
class UntrustedTlsServer {
 public:
  UntrustedTlsServer()
      : server_(GLOBE_TEST_DIR "/fixtures/WebRequesetHelperCorvel/selfsigned-cert.pem",
                GLOBE_TEST_DIR "/fixtures/WebRequesetHelperCorvel/selfsigned-key.pem") {
    server_.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      ++handled;
      res.set_content(R"({"status":true,"data":1})", "application/json");
    });
    // The port is bound before the thread starts, so Url can name it from then on. The system
    // picks a free one, which keeps parallel runs apart.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits until the server reports that it runs. The deadline keeps a server that never starts
    // from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  // Stopping makes the listening call return, so the join can finish. Destroying a thread that is
  // still joinable would end the program.
  ~UntrustedTlsServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool valid() const { return server_.is_valid(); }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  // Atomic because the server's thread counts and the test's thread reads.
  std::atomic<int> handled{0};

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

// Handlers run on server threads and record what they saw in the fields at the end of the class,
// so both sides take the mutex m around those fields. The gate holds back the /slow replies until
// a test or TearDown opens it.
class WebRequesetHelperCorvelTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SceneManager::CreateScene("Test");
    host = GameObject::Create("host")->AddComponent<TaskHost>();
    auto& s = server.server();
    // Returns a handler that owns a copy of the body. It runs long after SetUp has returned, when
    // a reference to the parameter would dangle.
    auto json = [](std::string body) {
      return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); };
    };
    auto held = [this](const httplib::Request&, httplib::Response& res) {
      server.gate.Wait();
      res.set_content(R"({"status":true})", "application/json");
    };
    s.Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock covers just the recorded fields and is released before the reply is written.
        std::lock_guard lock(m);
        seenToken = req.get_header_value("X-Token");
        seenOrder = req.get_header_value("X-Order");
      }
      // The extra object is not part of the envelope record, so every success on this route also
      // shows that unknown keys are skipped.
      res.set_content(R"({"status":true,"data":1718000000,"code":200,"timestamp":1718000000123,"extra":{"k":[1,2]}})",
                      "application/json");
    });
    s.Get("/nostatus", json(R"({"data":5,"code":7})"));
    s.Get("/empty", json(""));
    s.Get("/plain", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    // The body would parse as an accepted reply. A helper that looked at the body before the HTTP
    // status would report success here.
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(R"({"status":true})", "application/json");
    });
    // Redirects to itself, so a request ends only when the client's redirect limit is reached.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/slow", held);
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m);
        ++posts;
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        seenToken = req.get_header_value("X-Token");
        // The marker tells a form without a data field apart from one whose data field is empty.
        seenData = req.has_param("data") ? req.get_param_value("data") : "<none>";
      }
      res.set_content(R"({"status":true,"data":77,"code":3,"timestamp":9})", "application/json");
    });
    s.Post("/refused", json(R"({"status":false,"data":1,"code":4012})"));
    s.Post("/nostatus", json(R"({"data":1,"code":5})"));
    s.Post("/plain", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    s.Post("/empty", json(""));
    s.Post("/slow", held);
  }
  void TearDown() override {
    // Opened first, because a handler still waiting at the gate would keep its request, and with
    // it the wait for idle, from ending.
    server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  // Runs a helper task on the host to its end.
  void Run(Task task) {
    TaskHandle h = host->StartCoroutine(std::move(task));
    ASSERT_TRUE(StepUntil([&] { return !h.running(); }));
    taskEndFrame = Time::frameCount();
  }
  // The callback keeps a reference to the outcome, so the outcome has to outlive the task. Get and
  // Post meet this by running the task to its end before they return.
  static std::function<void(Reply)> OnSuccess(Outcome& o) {
    return [&o](Reply r) {
      // Checks both fields, so a success after an error is caught as well as a repeated success.
      EXPECT_FALSE(o.success || o.error) << "one callback per request";
      o.success = r;
      o.callbackFrame = Time::frameCount();
    };
  }
  static std::function<void(std::string)> OnError(Outcome& o) {
    return [&o](std::string e) {
      EXPECT_FALSE(o.success || o.error) << "one callback per request";
      o.error = e;
      o.callbackFrame = Time::frameCount();
    };
  }
  Outcome Get(const std::string& url, WebRequesetHelperCorvel::RequestHeaders headers = {}) {
    Outcome o;
    Run(WebRequesetHelperCorvel::GETSend<Reply>(url, OnSuccess(o), OnError(o), std::move(headers)));
    return o;
  }
  Outcome Post(const std::string& url, const std::string& data, WebRequesetHelperCorvel::RequestHeaders headers = {}) {
    Outcome o;
    Run(WebRequesetHelperCorvel::POSTSend<Reply>(url, data, OnSuccess(o), OnError(o), std::move(headers)));
    return o;
  }

  nettest::LoopbackServer server;
  TaskHost* host = nullptr;
  int64_t taskEndFrame = -1;
  std::mutex m;
  int posts = 0;
  std::string seenBody, seenType, seenToken, seenOrder, seenData;
};

struct Item {
  std::string name;
  static void DescribeJson(JsonRecord<Item>& j) { j.Field("name", &Item::name); }
};

TEST(DataBaseCorvelTest, ReadsTheEnvelopeLeniently) {
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. A parser that went
  // through double would return ...992.
  auto full = JsonUtility::FromJson<Reply>(
      R"({"status":true,"data":9007199254740993,"code":-2,"timestamp":1718000000123,"more":"x"})");
  ASSERT_TRUE(full) << full.Error();
  EXPECT_TRUE(full->status);
  EXPECT_EQ(full->data, 9007199254740993) << "a 64-bit payload beyond double precision";
  EXPECT_EQ(full->code, -2);
  EXPECT_EQ(full->timestamp, 1718000000123);

  // Missing keys keep their defaults, false and 0, and are not a parse error. The capitalised
  // "Status" counts as an unknown key.
  auto bare = JsonUtility::FromJson<Reply>(R"({"Status":true,"data":3})");
  ASSERT_TRUE(bare) << bare.Error();
  EXPECT_FALSE(bare->status) << "keys match exactly: without \"status\" the reply is not accepted";
  EXPECT_EQ(bare->data, 3);
  EXPECT_EQ(bare->code, 0);
  EXPECT_EQ(bare->timestamp, 0);

  // The payload type is a template parameter, so a list of records is read by the same envelope as
  // a number.
  auto nested = JsonUtility::FromJson<DataBaseCorvel<std::vector<Item>>>(
      R"({"status":true,"data":[{"name":"a"},{"name":"b"}]})");
  ASSERT_TRUE(nested) << nested.Error();
  ASSERT_EQ(nested->data.size(), 2u);
  EXPECT_EQ(nested->data[1].name, "b");
}

TEST_F(WebRequesetHelperCorvelTest, GetParsesTheReplySendsHeadersAndNeverLogsTheirValues) {
  const std::string url = server.Url("/time");
  // The token has a value that occurs nowhere else, so finding it in the log below could only come
  // from the header.
  Outcome o = Get(url, {{"X-Token", "s3cr3t-t0ken"}, {"X-Order", "2"}});
  ASSERT_TRUE(o.success) << o.error.value_or("");
  EXPECT_TRUE(o.success->status);
  EXPECT_EQ(o.success->data, 1718000000);
  EXPECT_EQ(o.success->code, 200);
  EXPECT_EQ(o.success->timestamp, 1718000000123);
  EXPECT_EQ(taskEndFrame, o.callbackFrame + 1) << "the task ends one frame after its callback";
  {
    // The handler wrote these fields on a server thread, hence the lock even though the request
    // has ended.
    std::lock_guard lock(m);
    EXPECT_EQ(seenToken, "s3cr3t-t0ken");
    EXPECT_EQ(seenOrder, "2");
  }
  EXPECT_TRUE(LogContains("GET: " + url));
  EXPECT_TRUE(LogContains(R"("timestamp":1718000000123)")) << "the GET logs its reply body";
  EXPECT_FALSE(LogContains("s3cr3t-t0ken"));
}

// GET hands over any reply that parses, whatever its status field says, and reports transport and
// HTTP errors as text. A body that does not parse reaches neither callback and is only logged.
TEST_F(WebRequesetHelperCorvelTest, GetOutcomes) {
  struct Case {
    std::string url;
    std::optional<int64_t> data;       // onSuccess with this payload
    std::optional<std::string> error;  // onError with this text
  };
  // /nostatus succeeds with status false, so judging the status is left to the caller. /plain has
  // neither data nor error because its body "pong" is not JSON. The last row uses a port on which
  // nothing listens.
  const Case cases[] = {
      {server.Url("/nostatus"), 5, std::nullopt},
      {server.Url("/empty"), std::nullopt, "download data is empty or null"},
      {server.Url("/plain"), std::nullopt, std::nullopt},
      {server.Url("/missing"), std::nullopt, "HTTP/1.1 404 Not Found"},
      {server.Url("/loop"), std::nullopt, "Redirect limit exceeded"},
      {"http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/time", std::nullopt,
       "Cannot connect to destination host"},
  };
  for (const Case& c : cases) {
    ClearLog();
    Outcome o = Get(c.url);
    EXPECT_EQ(o.error, c.error) << c.url;
    EXPECT_EQ(o.success.has_value(), c.data.has_value()) << c.url;
    if (o.success && c.data) {
      EXPECT_EQ(o.success->data, *c.data) << c.url;
      EXPECT_FALSE(o.success->status) << c.url;
    }
    // Only the /plain row gets here. Without this check its silent outcome could not be told from
    // a request that was dropped without a trace.
    if (!c.data && !c.error) {
      EXPECT_GE(CountLogOfType(LogType::Error), 1) << c.url << ": the parse failure is logged";
    }
  }
}

TEST_F(WebRequesetHelperCorvelTest, AnEmptyUrlSendsNothingAndEndsAfterOneFrame) {
  Outcome get;
  // Read before the task starts, so that the one frame it lasts can be counted exactly.
  const int64_t start = Time::frameCount();
  Run(WebRequesetHelperCorvel::GETSend<Reply>("", OnSuccess(get), OnError(get)));
  EXPECT_EQ(taskEndFrame, start + 1);
  EXPECT_FALSE(get.success || get.error);
  // GET writes its address line before it looks at the address, so an empty one still leaves "GET:
  // " with nothing behind it. POST leaves no entry at all.
  ASSERT_EQ(logs().size(), 1u) << LogText();
  EXPECT_EQ(logs()[0].text, "GET: ");

  ClearLog();
  Outcome post = Post("", "x");
  EXPECT_FALSE(post.success || post.error);
  EXPECT_TRUE(logs().empty()) << LogText();
}

// The data is escaped twice and decoded once by the form parser, so the service receives it still
// escaped. "a b" becomes "a%20b", then "a%2520b" on the wire, and is read back as "a%20b".
TEST_F(WebRequesetHelperCorvelTest, PostSendsTheDataEscapedOnceBeforeTheFormEscape) {
  struct Case {
    std::string data, wire, service;
  };
  // In the second row "&" and "=" are escaped too, so they stay inside the one data field and do
  // not start another. Empty data still sends the field, with nothing after the "=".
  const Case cases[] = {
      {"a b", "data=a%2520b", "a%20b"},
      {"100%&x=1", "data=100%2525%2526x%253D1", "100%25%26x%3D1"},
      {"", "data=", ""},
  };
  for (const Case& c : cases) {
    Outcome o = Post(server.Url("/echo"), c.data);
    ASSERT_TRUE(o.success) << c.data << ": " << o.error.value_or("");
    EXPECT_EQ(o.success->data, 77);
    // Taken after Post has returned and released at the end of the pass. Held during a request, it
    // would block the handler, which needs the same mutex.
    std::lock_guard lock(m);
    EXPECT_EQ(seenBody, c.wire) << c.data;
    EXPECT_EQ(seenData, c.service) << c.data;
    EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
  }
}

TEST_F(WebRequesetHelperCorvelTest, PostLogsOnlyThroughDebugerAndNeverHeaderValues) {
  // EnableLog is a static switch, so the tests that depend on it set it themselves and do not rely
  // on its value at that point.
  globe::Debuger::EnableLog = false;
  Outcome quiet = Post(server.Url("/echo"), "a", {{"X-Token", "p0st-secret"}});
  ASSERT_TRUE(quiet.success);
  EXPECT_TRUE(logs().empty()) << "nothing before sending, and the body only through Debuger: " << LogText();
  {
    std::lock_guard lock(m);
    EXPECT_EQ(seenToken, "p0st-secret");
  }

  // The same request again with the switch on: the reply body appears in the log, the header value
  // still does not.
  globe::Debuger::EnableLog = true;
  Outcome loud = Post(server.Url("/echo"), "a", {{"X-Token", "p0st-secret"}});
  ASSERT_TRUE(loud.success);
  EXPECT_TRUE(LogContains(R"("data":77)")) << LogText();
  EXPECT_FALSE(LogContains("p0st-secret"));
}

TEST_F(WebRequesetHelperCorvelTest, PostFailuresGoToOnError) {
  globe::Debuger::EnableLog = true;
  // Here POST differs from GET: a body that does not parse is handed to onError as well as logged.
  Outcome plain = Post(server.Url("/plain"), "x");
  ASSERT_TRUE(plain.error);
  // The wording belongs to the parser, so the test asks for some text and then looks for that same
  // text in the log.
  EXPECT_FALSE(plain.error->empty());
  EXPECT_TRUE(LogContains(*plain.error)) << "the parse failure is logged through Debuger too";

  EXPECT_EQ(Post(server.Url("/empty"), "x").error, "download data is empty or null");
  // No handler is registered for this path, so the server itself answers with 404.
  EXPECT_EQ(Post(server.Url("/no-such-route"), "x").error, "HTTP/1.1 404 Not Found");
}

// This variant judges the envelope for the caller. Accepted data goes to onSuccess together with
// the code, a refused reply turns into its code as error text, and failures below the envelope
// pass their own text through.
TEST_F(WebRequesetHelperCorvelTest, EnvelopePostUnwrapsTheData) {
  struct Case {
    std::string path;
    bool withSuccess;
    std::optional<std::pair<int64_t, int>> success;
    std::optional<std::string> error;  // "?" for any non-empty text
  };
  // /refused carries data as well, but with status false only its code 4012 gets out. /nostatus is
  // treated the same way, since a missing status reads as false, and gives "5".
  const Case cases[] = {
      {"/echo", true, std::make_pair<int64_t, int>(77, 3), std::nullopt},
      {"/echo", false, std::nullopt, "3"},  // accepted, but nobody takes the data: the code
      {"/refused", true, std::nullopt, "4012"},
      {"/nostatus", true, std::nullopt, "5"},
      {"/plain", true, std::nullopt, "?"},
      {"/empty", true, std::nullopt, "download data is empty or null"},
  };
  for (const Case& c : cases) {
    std::optional<std::pair<int64_t, int>> success;
    std::optional<std::string> error;
    // Stays an empty function in the second row, which is how a caller says that it does not take
    // the data.
    std::function<void(int64_t, int)> onSuccess;
    if (c.withSuccess) onSuccess = [&](int64_t data, int code) { success = std::make_pair(data, code); };
    Run(WebRequesetHelperCorvel::POSTSendWithDataDeserilizedAndTimeUpdate<int64_t>(
        server.Url(c.path), "d", onSuccess, [&](std::string e) { error = e; }));
    EXPECT_EQ(success, c.success) << c.path;
    // An absent expected error does not compare equal to "?", so the successful row takes the
    // other branch and requires that no error was reported.
    if (c.error == "?") {
      ASSERT_TRUE(error) << c.path;
      EXPECT_FALSE(error->empty()) << c.path;
    } else {
      EXPECT_EQ(error, c.error) << c.path;
    }
  }
}

TEST_F(WebRequesetHelperCorvelTest, AStoppedTaskCallsNothingBackAndDropsItsRequest) {
  Outcome o;
  TaskHandle h = host->StartCoroutine(WebRequesetHelperCorvel::GETSend<Reply>(server.Url("/slow"), OnSuccess(o), OnError(o)));
  // Two frames get the request under way, and the closed gate holds its reply back, so the task is
  // stopped in the middle of a transfer.
  StepFrames(2);
  ASSERT_TRUE(h.running());
  // Destroy takes effect at the end of the frame, so one step is needed before the handle can
  // report that the task stopped.
  Object::Destroy(host->gameObject());
  StepFrames(1);
  EXPECT_FALSE(h.running());
  // The gate is still closed here, so no reply can have ended the transfer. Opening it first would
  // make this check pass for the wrong reason.
  EXPECT_TRUE(StepUntil([] { return net::ActiveTransferCount() == 0; })) << "the transfer is aborted";
  server.gate.Open();
  // The handler may answer now, and these frames give a late callback the time to arrive if there
  // were one.
  StepFrames(3);
  EXPECT_FALSE(o.success || o.error);
}

TEST_F(WebRequesetHelperCorvelTest, RequestsTimeOut) {
  // The gate stays closed until TearDown, so the limit of 200 ms is the only way for these
  // requests to end.
  WebRequesetHelperCorvel::requestTimeoutMilliseconds = 200;
  EXPECT_EQ(Get(server.Url("/slow")).error, "Request timeout");
  EXPECT_EQ(Post(server.Url("/slow"), "x").error, "Request timeout");
}

TEST_F(WebRequesetHelperCorvelTest, ARefusedHeaderSendsNothingAndDoesNotRevealItsValue) {
  // The second value contains a line break, which would start another header line if it were sent.
  // The valid header before it must not lead to a partly built request going out.
  Outcome o = Post(server.Url("/echo"), "x", {{"X-Ok", "1"}, {"X-Token", "l1ne\r\nX-Injected: 1"}});
  ASSERT_TRUE(o.error);
  // The error names the header so that the caller can find it, while its value stays out of both
  // the error and the log.
  EXPECT_NE(o.error->find("X-Token"), std::string::npos) << *o.error;
  EXPECT_EQ(o.error->find("l1ne"), std::string::npos) << *o.error;
  EXPECT_FALSE(LogContains("l1ne"));
  std::lock_guard lock(m);
  EXPECT_EQ(posts, 0);
}

TEST_F(WebRequesetHelperCorvelTest, CertificatesAreChecked) {
  UntrustedTlsServer tls;
  // Checked first, because a server without a usable certificate would also make the connection
  // fail, and the expected error would then prove nothing about trust.
  ASSERT_TRUE(tls.valid()) << "the fixture certificate and key load";
  Outcome o = Get(tls.Url("/time"));
  EXPECT_EQ(o.error, "Unable to complete SSL connection");
  EXPECT_FALSE(o.success);
  // The count rises in the route handler, which runs after the TLS handshake. Zero shows that the
  // client gave up during the handshake and not after sending its request.
  EXPECT_EQ(tls.handled.load(), 0) << "no request reaches a server whose certificate is not trusted";
}

}  // namespace
