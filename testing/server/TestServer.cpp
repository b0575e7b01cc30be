/*
 * Runs the test server on its own thread. start() loads the demo organisation, opens the
 * listeners, records their ports and launches serve(). serve() polls the task queue's wake
 * descriptor together with the engine's descriptors, lets the engine handle its entries, then runs
 * queued tasks, so every engine call happens on that thread. Each setter, push and fault wraps its
 * engine call in onServer, which blocks the caller until the server thread has run it. The
 * destructor sets the stop flag and wakes poll(), so the loop ends without waiting out the
 * timeout.
 */
#include "testing/server/TestServer.h"

#include <poll.h>

#include <span>
#include <utility>

#include "testing/server/ServerEngine.h"

namespace jqtest {
namespace {

// How often the loop looks at its stop flag when nothing wakes it.
constexpr int kPollMilliseconds = 500;

}  // namespace

std::filesystem::path TestServer::defaultDemoFolder() { return JQ_DEMO_DIR; }

std::unique_ptr<TestServer> TestServer::start(const TestServerOptions& options, std::string* error) {
  // An empty demo path means the project's built-in folder.
  const auto folder = options.demo.empty() ? defaultDemoFolder() : options.demo;
  auto organisation = DemoOrganisation::load(folder / "organisation.json", error);
  if (!organisation) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<TestServer> server(new TestServer(std::move(*organisation)));
  if (!server->tasks_.valid()) {
    if (error) *error = "cannot make the server's wake-up descriptor";
    return nullptr;
  }
  if (!server->engine_->open(options.lookupPort, error)) return nullptr;
  // With lookupPort 0 the system picks the ports, so the bound numbers are read back here for
  // tests to connect to.
  server->lookupPort_ = server->engine_->port(Listener::Lookup);
  server->loginPort_ = server->engine_->port(Listener::Login);
  // The raw pointer stays valid because the destructor joins the thread before the server goes
  // away.
  server->thread_ = plat::Thread("jq-test-server", [raw = server.get()] { raw->serve(); });
  return server;
}

// organisation_ is declared before engine_, so this copy is made before the parameter is moved
// into the engine.
TestServer::TestServer(DemoOrganisation organisation)
    : organisation_(organisation),
      engine_(std::make_unique<ServerEngine>(log_, roster_, record_, std::move(organisation))) {}

TestServer::~TestServer() {
  // The flag is set before the wake-up, so the loop sees it as soon as poll() returns.
  stopping_.store(true);
  tasks_.wake();
  thread_.join();
}

void TestServer::serve() {
  std::vector<pollfd> fds;
  while (!stopping_.load()) {
    fds.clear();
    // The wake descriptor is always first, so subspan(1) hands the engine exactly the entries
    // preparePoll appended.
    fds.push_back({tasks_.wakeFd(), POLLIN, 0});
    engine_->preparePoll(fds);
    // The engine looks at descriptors only when poll() reports something, but queued tasks run
    // every round, including after a timeout.
    if (::poll(fds.data(), fds.size(), kPollMilliseconds) > 0) engine_->handle(std::span(fds).subspan(1));
    tasks_.runPending();
  }
}

void TestServer::setLoginResults(const LoginResults& results) {
  // The lambdas capture arguments by reference, which holds because onServer returns only after
  // the server thread has run them.
  onServer([&] { engine_->desk().setResults(results); });
}

void TestServer::setLoginJson(std::optional<std::string> text) {
  onServer([&] { engine_->desk().setJson(std::move(text)); });
}

void TestServer::setAnswerTcpHeartbeat(bool on) {
  onServer([&] { engine_->setAnswerTcpHeartbeat(on); });
}

void TestServer::setAnswerStopTcp(bool on) {
  onServer([&] { engine_->setAnswerStopTcp(on); });
}

void TestServer::setPasswordResult(int8_t result) {
  onServer([&] { engine_->setPasswordResult(result); });
}

void TestServer::setChatClock(std::optional<double> epochSeconds) {
  onServer([&] { engine_->clock().freeze(epochSeconds); });
}

void TestServer::setHistoryPageRows(size_t rows) {
  // History page size belongs to the enterprise desk; directory, customer and sign-in pages are
  // set through the engine.
  onServer([&] { engine_->enterprise().setRowsPerPage(rows); });
}

void TestServer::setDirectoryPageRows(size_t rows) {
  onServer([&] { engine_->setPageRows(rows); });
}

// Both of these pushes go over UDP only, through the same path as sendUdp.
bool TestServer::push25(int32_t jqid) { return sendUdp(jqid, ServerPackets::connectTcp()); }

bool TestServer::pushRequireLogin(int32_t jqid, int8_t kind) {
  return sendUdp(jqid, ServerPackets::requireLogin(kind));
}

bool TestServer::pushFtpAddress(int32_t jqid, const std::string& json, Link link) {
  return onServer([&] { return engine_->deliver(jqid, link, ServerPackets::ftpAddress(json)); });
}

bool TestServer::pushSync(int32_t jqid, const SyncNotice& notice, Link link) {
  return onServer([&] { return engine_->deliver(jqid, link, ServerPackets::synchronization(notice)); });
}

bool TestServer::sendUdp(int32_t jqid, const plat::Bytes& packet) {
  return onServer([&] { return engine_->deliver(jqid, Link::Udp, packet); });
}

bool TestServer::sendTcp(int32_t jqid, const plat::Bytes& packet) {
  return onServer([&] { return engine_->deliver(jqid, Link::Tcp, packet); });
}

void TestServer::queueForTcp(int32_t jqid, plat::Bytes packet) {
  onServer([&] { engine_->queueForTcp(jqid, std::move(packet)); });
}

bool TestServer::pushOfflineMessage(int32_t jqid, const OfflineMessage& message, Link link) {
  // jqid is both the receiver written in the packet and the JQ number it is delivered to.
  return onServer([&] { return engine_->deliver(jqid, link, ServerPackets::offlineMessage(jqid, message)); });
}

void TestServer::refuseConnections(Listener listener) {
  onServer([&] { engine_->refuse(listener); });
}

void TestServer::acceptThenClose(Listener listener) {
  // Unlike refuseConnections, this keeps listening and arms a fault that closes each accepted
  // connection.
  onServer([&] { engine_->faults().acceptThenClose(listener, true); });
}

void TestServer::garbageBeforeNextFrame(Link link) {
  onServer([&] { engine_->faults().garbageBeforeNextFrame(link); });
}

void TestServer::badChecksumOnNextFrame(Link link) {
  onServer([&] { engine_->faults().badChecksumOnNextFrame(link); });
}

void TestServer::splitNextFrame(std::vector<size_t> cutsAt) {
  onServer([&] { engine_->faults().splitNextFrame(std::move(cutsAt)); });
}

void TestServer::joinNextTwoFrames(Link link) {
  onServer([&] { engine_->faults().joinNextTwoFrames(link); });
}

void TestServer::oversizeNextDatagram() {
  onServer([&] { engine_->faults().oversizeNextDatagram(); });
}

void TestServer::dropAnswers(int count) {
  onServer([&] { engine_->faults().dropAnswers(count); });
}

void TestServer::holdOutput(bool on) {
  onServer([&] { engine_->hold(on); });
}

size_t TestServer::heldCount() {
  return onServer([&] { return engine_->heldCount(); });
}

size_t TestServer::releaseHeld(size_t count) {
  return onServer([&] { return engine_->releaseHeld(count); });
}

bool TestServer::clear() {
  // The engine's reset decides what returns to normal; the result is false when a listener cannot
  // listen again.
  return onServer([&] { return engine_->reset(); });
}

}  // namespace jqtest
