// DatagramSocket: a non-blocking IPv4 datagram socket read on a run loop. Operations that can
// fail answer a phone error number (0 = success).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "net/NetAddress.h"

namespace plat::net {

class DatagramSocket {
 public:
  // A new unbound socket; `readable` runs on `loop` in `mode` whenever a datagram waits.
  // nullptr with `*platformError` set when the system refuses one. `loop` must outlive it.
  [[nodiscard]] static std::unique_ptr<DatagramSocket> create(std::function<void()> readable, RunLoop& loop,
                                                              RunLoop::Mode mode, int* platformError);
  // Removes the source and closes the descriptor. On the loop's thread (or while the loop does
  // not run), `readable` is not called afterwards.
  ~DatagramSocket();
  DatagramSocket(const DatagramSocket&) = delete;
  DatagramSocket& operator=(const DatagramSocket&) = delete;

  // Binds to `local` (port 0: the system chooses); 0 or the phone error number.
  [[nodiscard]] int bind(const SockAddrV4& local);

  struct Received {
    Bytes data;
    SockAddrV4 from;
    // 0, or the phone error number of a failed receive (35 when nothing was waiting).
    int platformError = 0;
  };
  // One datagram of at most 64 KB (an empty one is received as empty data with no error).
  Received receive();

  // Sends one datagram; the bytes sent, or -1 with `*platformError` set.
  [[nodiscard]] long sendTo(ByteView bytes, const SockAddrV4& to, int* platformError);

  int native() const noexcept { return fd_; }
  std::optional<SockAddrV4> localAddress() const;

 private:
  DatagramSocket(int fd, RunLoop& loop);

  int fd_;
  RunLoop& loop_;
  RunLoop::SourceId source_ = 0;
  Bytes receiveBuffer_;
};

}  // namespace plat::net
