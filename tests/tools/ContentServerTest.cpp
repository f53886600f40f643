// The loopback content service, run as a program on a folder of its own: it serves plain files
// below its root and nothing else, answers HEAD and Range requests, misbehaves only when told
// to, binds to loopback only and stops on a signal. Requests are written by hand on a socket, so
// the paths reach the server exactly as written.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include "tests/tools/ToolTestSupport.h"

using namespace tooltest;

namespace {

struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// One request on a fresh connection, read until the server closes it.
Reply Request(int port, const std::string& method, const std::string& path, const std::string& extraHeaders = {}) {
  Reply reply;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return reply;
  }
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n";
  (void)!write(fd, request.data(), request.size());
  std::string raw;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) raw.append(buf, static_cast<size_t>(n));
  close(fd);
  size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos || raw.compare(0, 9, "HTTP/1.1 ") != 0) return reply;
  reply.status = std::stoi(raw.substr(9, 3));
  std::istringstream head(raw.substr(0, end));
  std::string line;
  std::getline(head, line);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  reply.body = raw.substr(end + 4);
  return reply;
}

// A pack folder with a file outside it that nothing may reach.
class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root() / "catalogue.json", "{}");
    WriteFile(root() / "a/b.txt", "0123456789");
    WriteFile(root() / ".build/stamps.json", "{}");
    WriteFile(temp_ / "secret.txt", "secret");
    fs::create_symlink(temp_ / "secret.txt", root() / "escape");
    fs::create_symlink(temp_ / "secret.txt", root() / "a/escape");
    fs::create_symlink(root() / "a/b.txt", root() / "inside");
  }

  fs::path root() const { return temp_ / "pack"; }

  // Starts the server with extra options; the port it reports, or 0.
  int Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {GLOBE_CONTENT_SERVER, "--root", root().string(), "--quiet"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    server_ = std::make_unique<RunningProgram>(argv);
    std::string first = server_->ReadLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    EXPECT_EQ(first.compare(0, prefix.size(), prefix), 0) << first;
    return first.compare(0, prefix.size(), prefix) == 0 ? std::stoi(first.substr(prefix.size())) : 0;
  }

  TempDir temp_;
  std::unique_ptr<RunningProgram> server_;
};

TEST_F(ContentServerTest, ServesOnlyPlainFilesBelowTheRoot) {
  int port = Start();
  ASSERT_GT(port, 0);
  struct Case {
    const char* path;
    int status;
    const char* body;  // null: any body but the secret
  };
  const Case cases[] = {
      {"/a/b.txt", 200, "0123456789"},
      {"/catalogue.json", 200, "{}"},
      {"/inside", 200, "0123456789"},           // a link that stays inside is followed
      {"/missing.txt", 404, nullptr},
      {"/a", 404, nullptr},                     // no directory listings
      {"/", 404, nullptr},
      {"/.build/stamps.json", 404, nullptr},    // the builder's own files stay hidden
      {"/../secret.txt", 403, nullptr},
      {"/a/../../secret.txt", 403, nullptr},
      {"/%2e%2e/secret.txt", 403, nullptr},
      {"/a/%2E%2E/%2E%2E/secret.txt", 403, nullptr},
      {"/escape", 403, nullptr},                // a link that leads out of the root
      {"/a/escape", 403, nullptr},
      {"/a\\..\\..\\secret.txt", 403, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Reply r = Request(port, "GET", c.path);
    EXPECT_EQ(r.status, c.status);
    if (c.body) {
      EXPECT_EQ(r.body, c.body);
    }
    EXPECT_EQ(r.body.find("secret"), std::string::npos);
  }
}

TEST_F(ContentServerTest, AnswersHeadAndRangeRequests) {
  int port = Start();
  ASSERT_GT(port, 0);
  Reply head = Request(port, "HEAD", "/a/b.txt");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], "10");
  EXPECT_EQ(head.body, "");

  Reply range = Request(port, "GET", "/a/b.txt", "Range: bytes=2-4\r\n");
  EXPECT_EQ(range.status, 206);
  EXPECT_EQ(range.body, "234");
  EXPECT_EQ(range.headers["content-range"], "bytes 2-4/10");

  Reply rest = Request(port, "GET", "/a/b.txt", "Range: bytes=7-\r\n");
  EXPECT_EQ(rest.status, 206);
  EXPECT_EQ(rest.body, "789");
}

TEST_F(ContentServerTest, MisbehavesOnlyWhereTold) {
  {
    int port = Start({"--fail-after-bytes", "4"});
    ASSERT_GT(port, 0);
    Reply cut = Request(port, "GET", "/a/b.txt");
    EXPECT_EQ(cut.status, 200);
    EXPECT_EQ(cut.headers["content-length"], "10");  // the whole length is announced ...
    EXPECT_EQ(cut.body, "0123");                     // ... and the connection drops after 4 bytes
    Reply small = Request(port, "GET", "/catalogue.json");
    EXPECT_EQ(small.body, "{}");  // a body within the limit is whole
  }
  {
    int port = Start({"--corrupt", "a/b.txt"});
    ASSERT_GT(port, 0);
    Reply damaged = Request(port, "GET", "/a/b.txt");
    EXPECT_EQ(damaged.status, 200);
    ASSERT_EQ(damaged.body.size(), 10u);
    int differing = 0;
    for (size_t i = 0; i < 10; ++i) differing += damaged.body[i] != "0123456789"[i];
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(Request(port, "GET", "/inside").body, damaged.body);  // the same file by a link
    EXPECT_EQ(Request(port, "GET", "/catalogue.json").body, "{}");
  }
}

TEST_F(ContentServerTest, BindsToLoopbackOnlyAndStopsOnASignal) {
  for (const char* host : {"0.0.0.0", "192.168.1.10", "::", "example.com"}) {
    SCOPED_TRACE(host);
    Finished r = RunProgram({GLOBE_CONTENT_SERVER, "--root", root().string(), "--host", host});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("loopback"), std::string::npos) << r.err;
  }
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    int port = Start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(Request(port, "GET", "/a/b.txt").status, 200);
    EXPECT_EQ(server_->Stop(sig), 0);
    EXPECT_EQ(Request(port, "GET", "/a/b.txt").status, 0);  // nobody listens any more
  }
}

}  // namespace
