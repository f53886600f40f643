// ScopedFileSizeLimit: makes every write past `bytes` in a file fail (EFBIG) while it lives.
//
//   { engine::testing::ScopedFileSizeLimit limit(4); EXPECT_FALSE(WriteFileAtomically(p, "too long")); }
//
// A real write failure that works for any user, root included (the tests run as root in CI, so
// a read-only folder would not stop them). SIGXFSZ is ignored meanwhile so the failing write
// returns an error instead of ending the process. The whole process is affected: use it only
// around the call under test.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace engine::testing {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedSignal_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace engine::testing
