// LD_PRELOAD shim: VDR logs only through syslog and the tests run without a
// syslog daemon, so every openlog also asks for a copy on stderr.
#include <dlfcn.h>
#include <syslog.h>

extern "C" void openlog(const char* ident, int option, int facility) {
  using OpenLog = void (*)(const char*, int, int);
  static OpenLog real = reinterpret_cast<OpenLog>(dlsym(RTLD_NEXT, "openlog"));
  if (real) real(ident, option | LOG_PERROR, facility);
}
