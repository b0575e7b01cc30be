// StreamSocket: an IPv4 stream socket whose events arrive on a run loop (the phone's CFSocket
// with data, connect and write callbacks). Callbacks run on that loop's thread. Operations
// that can fail answer a phone error number (0 = success).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "net/NetAddress.h"

namespace plat::net {

class StreamSocket : public std::enable_shared_from_this<StreamSocket> {
 public:
  struct Callbacks {
    // The connect finished: 0, or the phone error number why not.
    std::function<void(int platformError)> onConnect;
    // Received bytes; an empty view once, at the end of the stream, after which the socket
    // stops reading. A connection that fails while reading (reset by the peer) ends the same
    // way, after a system log line naming the error.
    std::function<void(ByteView data)> onData;
    // The socket became writable (once after each successful connect).
    std::function<void()> onWritable;
  };

  // A new non-blocking IPv4 stream socket whose events go to `callbacks` on `loop` in `mode`;
  // nullptr with `*platformError` set when the system refuses one. `loop` must outlive it.
  [[nodiscard]] static std::shared_ptr<StreamSocket> create(Callbacks callbacks, RunLoop& loop,
                                                            RunLoop::Mode mode, int* platformError);
  ~StreamSocket();
  StreamSocket(const StreamSocket&) = delete;
  StreamSocket& operator=(const StreamSocket&) = delete;

  // Any thread. Starts connecting (through a test redirect, if set); the result arrives as
  // onConnect, also when the connect completes at once. Returns 0, or the phone error number
  // when the connect failed at once (9 on an invalidated socket).
  [[nodiscard]] int connect(const SockAddrV4& address);

  struct SendResult {
    size_t sent = 0;
    int platformError = 0;  // 0 when every byte went out
  };
  // Sends every byte, waiting for room in the socket's buffer (bounded by `timeoutSeconds` of
  // real time); reports what was sent and why the rest was not (60 when the time ran out).
  [[nodiscard]] SendResult send(ByteView bytes, double timeoutSeconds = 10.0);

  bool isValid() const noexcept { return fd_ >= 0; }
  int native() const noexcept { return fd_; }
  std::optional<SockAddrV4> localAddress() const;
  // Stops the events and closes the descriptor; callbacks are not called afterwards, also not
  // for events the loop had already collected. Call it on the loop's thread (or while the loop
  // does not run), and not while another thread sends.
  void invalidate();

 private:
  StreamSocket(int fd, Callbacks callbacks, RunLoop& loop);
  void onReady(unsigned ready);
  void finishConnect();
  void readOnce();
  void endStream();

  std::atomic<int> fd_;
  Callbacks callbacks_;
  RunLoop& loop_;
  RunLoop::SourceId source_ = 0;
  Bytes readBuffer_;
};

}  // namespace plat::net
