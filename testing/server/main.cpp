// jq-test-server: runs the loopback test server with the demo organisation until SIGINT or
// SIGTERM. Prints the ports it listens on and, with --port-file, writes them to a file that a
// script can source once it exists.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Files.h"
#include "testing/server/TestServer.h"

namespace {

constexpr const char* kUsage = "usage: jq-test-server [--port-file FILE] [--lookup-port PORT] [--demo DIR]\n";

struct Arguments {
  std::string portFile;
  jqtest::TestServerOptions options;
};

std::optional<uint16_t> portOf(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

std::optional<Arguments> parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (name == "--port-file") {
      arguments.portFile = value;
    } else if (name == "--demo") {
      arguments.options.demo = value;
    } else if (name == "--lookup-port") {
      const auto port = portOf(value);
      if (!port) return std::nullopt;
      arguments.options.lookupPort = *port;
    } else {
      return std::nullopt;
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = parse(argc, argv);
  if (!arguments) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // Blocked before the server thread starts, so only sigwait below takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string error;
  const auto server = jqtest::TestServer::start(arguments->options, &error);
  if (!server) {
    std::fprintf(stderr, "jq-test-server: %s\n", error.c_str());
    return 1;
  }
  if (!arguments->portFile.empty()) {
    const std::string ports = "lookup_port=" + std::to_string(server->lookupPort()) +
                              "\nlogin_port=" + std::to_string(server->loginPort()) + "\n";
    if (!plat::writeFileAtomically(arguments->portFile, plat::asBytes(ports))) {
      std::fprintf(stderr, "jq-test-server: cannot write %s\n", arguments->portFile.c_str());
      return 1;
    }
  }

  // After the port file, so a reader of this line finds the file whole.
  const auto& organisation = server->organisation();
  std::printf("jq-test-server: lookup 127.0.0.1:%u, login 127.0.0.1:%u (TCP and UDP), organisation %d %s\n",
              server->lookupPort(), server->loginPort(), organisation.orgid, organisation.shortname.c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  std::printf("jq-test-server: stopping on signal %d\n", received);
  return 0;
}
