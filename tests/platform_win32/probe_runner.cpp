/*
 * Runs desktop-probe.exe with one pipe as its standard input and another taking both its output
 * and its errors. One thread writes the input and another collects the output, while the calling
 * thread waits up to 30 s for the process to end and ends it otherwise. The result carries the
 * exit code and the output; when the probe cannot start, exitCode stays -1 and the output stays
 * empty.
 */
#include "tests/platform_win32/probe_runner.h"

#include <windows.h>

#include <thread>

#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {

ProbeResult RunProbe(const std::wstring& arguments, const std::string& input) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  // Only the child's ends are inherited; this process keeps the read end of the output pipe to
  // itself.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  CreatePipe(&inputRead, &inputWrite, &inherit, 0);
  // If the child inherited this write end, its standard input would never reach end of file.
  SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::wstring command = L"\"" + TestFolder() + L"desktop_probe\\desktop-probe.exe\" " + arguments;
  PROCESS_INFORMATION process{};
  ProbeResult result;
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // This process's copies of the child's ends are closed on both paths. Once the child is gone no
  // write end stays open, so the reader's ReadFile fails and its loop ends.
  CloseHandle(writeEnd);
  CloseHandle(inputRead);
  if (!started) {
    CloseHandle(inputWrite);
    CloseHandle(readEnd);
    return result;
  }
  // Written from a thread of its own, so that a probe that answers as it
  // reads never blocks on a full pipe; closing the pipe ends its input.
  std::thread writer([&] {
    DWORD written = 0;
    if (!input.empty()) WriteFile(inputWrite, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(inputWrite);
  });
  std::thread reader([&] {
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &count, nullptr) && count > 0) result.output.append(buffer, count);
  });
  if (!WaitUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000)) {
    // Exit code 99 marks a probe that was ended after 30 s.
    TerminateProcess(process.hProcess, 99);  // hung: ends the pipe too
  }
  writer.join();
  // Both threads are joined before the exit code is read and the handles they use are closed.
  reader.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  result.exitCode = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(readEnd);
  return result;
}

}  // namespace gw::win32::test
