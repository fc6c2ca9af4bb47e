// Starts a program with no standard input handle, the way Windows starts a
// process whose parent gives it none: without_input.exe <program> [arguments]
#include <windows.h>

int main() {
  // The command line after this program's own name, quoted or not.
  wchar_t* rest = GetCommandLineW();
  const bool quoted = *rest == L'"';
  for (++rest; *rest != L'\0' && (quoted ? *rest != L'"' : *rest != L' '); ++rest) {}
  if (quoted && *rest == L'"') ++rest;
  while (*rest == L' ') ++rest;
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = nullptr;
  start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, rest, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) return 125;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
