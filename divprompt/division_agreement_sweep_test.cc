// The two long divisions compared on every dividend 0..65535 with every
// divisor 0..65535: the meant range and the zero divisor that divprompt
// passes on as typed.  Built for the sanitizers, a sample of them, as the
// sweeps take (tests/sweep.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "divprompt/division.h"
#include "divtotal/division.h"
#include "tests/sweep.h"

TEST(DivisionAgreementSweep, SameResultsOverEvery16BitPair) {
  unsigned threads =
      std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  const std::vector<bool>& whole = dvtest::whole_divisors();
  std::atomic<bool> failed{false};
  std::vector<std::string> found(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      auto agree = [&](std::uint32_t a, std::uint32_t b) {
        std::uint32_t r_total, r_prompt;
        std::uint32_t q_total = divtotal::division(a, b, r_total);
        std::uint32_t q_prompt = divprompt::division(a, b, r_prompt);
        if (q_total == q_prompt && r_total == r_prompt) return true;
        std::ostringstream s;
        s << a << " / " << b << ": divtotal gives " << q_total << " reste "
          << r_total << ", divprompt " << q_prompt << " reste " << r_prompt;
        found[t] = s.str();
        failed = true;
        return false;
      };
      for (std::uint32_t b = t; b <= 65535; b += threads) {
        if (failed.load(std::memory_order_relaxed)) return;
        if (whole[b]) {
          for (std::uint32_t a = 0; a <= 65535; ++a)
            if (!agree(a, b)) return;
        } else {
          std::uint32_t dividends[24];
          std::size_t n = dvtest::sampled_dividends(b, dividends);
          for (std::size_t i = 0; i < n; ++i)
            if (!agree(dividends[i], b)) return;
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  for (const std::string& f : found) EXPECT_EQ(f, "");
}
