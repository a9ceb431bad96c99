// The blocking pump: it dispatches what is pending, sleeps until a message
// or its time limit, and never spins.
#include <windows.h>

#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/event_pump.h"
#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {
namespace {

constexpr UINT kTestMessage = WM_APP + 7;

// A message-only window that counts what it is sent.
class Counter {
 public:
  Counter() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"GemwrightPumpCounter";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Counter() { DestroyWindow(window_); }
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;

  HWND Handle() const { return window_; }
  int messages = 0;
  int ticks = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Counter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == kTestMessage) ++self->messages;
    if (self && message == WM_TIMER) ++self->ticks;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  HWND window_;
};

// The process's processor time, user and kernel, in milliseconds.
double ProcessorMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

class EventPumpTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_NE(counter.Handle(), nullptr);
    PumpThreadMessages(0);  // nothing left over from earlier tests
  }
  Counter counter;
};

TEST_F(EventPumpTest, DispatchesEverythingPendingWithoutWaiting) {
  for (int i = 0; i < 3; ++i) PostMessageW(counter.Handle(), kTestMessage, 0, 0);
  const ULONGLONG start = GetTickCount64();
  PumpThreadMessages(5000);
  EXPECT_EQ(counter.messages, 3);
  EXPECT_LT(GetTickCount64() - start, 1000u);
}

TEST_F(EventPumpTest, ZeroOnlyDispatchesWhatIsPending) {
  // A time limit of zero or less: each call dispatches the messages already
  // posted, and returns at once rather than wait for the next.
  for (const std::int32_t limit : {0, -5}) {
    SCOPED_TRACE(limit);
    counter.messages = 0;
    for (int i = 0; i < 2; ++i) PostMessageW(counter.Handle(), kTestMessage, 0, 0);
    const ULONGLONG start = GetTickCount64();
    PumpThreadMessages(limit);
    EXPECT_EQ(counter.messages, 2);
    PumpThreadMessages(limit);  // nothing pending now
    EXPECT_LT(GetTickCount64() - start, 100u);
  }
}

TEST_F(EventPumpTest, EndsOnTimeWhenNothingComes) {
  // On a thread of its own, which has no window: the windows of earlier tests
  // on this thread may still get late messages from the window server.
  ULONGLONG elapsed = 0;
  std::thread([&elapsed] {
    const ULONGLONG start = GetTickCount64();
    PumpThreadMessages(300);
    elapsed = GetTickCount64() - start;
  }).join();
  EXPECT_GE(elapsed, 280u);  // the tick counter's own steps
  EXPECT_LT(elapsed, 1500u);
}

TEST_F(EventPumpTest, EndsWhenAMessageIsPostedAndDispatchesIt) {
  std::thread poster([window = counter.Handle()] {
    Sleep(100);
    PostMessageW(window, kTestMessage, 0, 0);
  });
  const ULONGLONG start = GetTickCount64();
  PumpThreadMessages(10000);
  const ULONGLONG elapsed = GetTickCount64() - start;
  poster.join();
  EXPECT_EQ(counter.messages, 1);
  EXPECT_LT(elapsed, 5000u);
}

TEST_F(EventPumpTest, EndsAtATimerTick) {
  SetTimer(counter.Handle(), 1, 100, nullptr);
  const ULONGLONG start = GetTickCount64();
  PumpThreadMessages(10000);
  const ULONGLONG elapsed = GetTickCount64() - start;
  KillTimer(counter.Handle(), 1);
  EXPECT_EQ(counter.ticks, 1);
  EXPECT_LT(elapsed, 5000u);
}

TEST_F(EventPumpTest, WaitingCostsNoProcessorTime) {
  const double before = ProcessorMs();
  const ULONGLONG start = GetTickCount64();
  PumpThreadMessages(1000);
  const double used = ProcessorMs() - before;
  EXPECT_GE(GetTickCount64() - start, 980u);
  EXPECT_LT(used, 100.0) << "a wait of one second used " << used << " ms of processor time";
}

}  // namespace
}  // namespace gw::win32::test
